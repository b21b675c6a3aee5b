// Reading one record of the older program's order table into an order.
// Unreadable values read as 0 or empty; nothing is reported.
#include <memory>

#include "catalogue/ProductCodes.h"
#include "data/dbf/DBF_Table.h"
#include "formats/aufs/AufsOrder.h"
#include "formats/aufs/AufsRecord.h"
#include "formats/aufs/ShapeFile.h"
#include "individual/IndividualString.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/FrameCodes.h"

namespace orv::formats::aufs {

using order::Order_Header;
using order::Order_Side;
using platform::allTrim;
using platform::Value;

namespace {

double value(std::string_view text) { return platform::leadingNumber(text); }
// substr throws when the start lies past the end; a short field gives an empty text here instead.
std::string cut(const std::string& s, std::size_t from, std::size_t count = std::string::npos) {
  return from < s.size() ? s.substr(from, count) : std::string();
}
// A position past the end reads as a blank, so a short text compares like a padded one.
char charAt(const std::string& s, std::size_t i) { return i < s.size() ? s[i] : ' '; }
std::string threeDigits(double v) { return platform::numberToTextZero(v, 3); }

// Any other flag, an empty one included, counts as "IMPT".
std::string recordState(const std::string& flag) {
  const std::string f = allTrim(flag);
  return f == "D" ? "PREP" : f == "O" ? "ORDR" : f == "A" ? "DELV" : "IMPT";
}

// The stored tracer code as the program names the type.
std::string tracerType(const std::string& code) {
  // "3DO" must be replaced before "3D": "OMA3DO" becomes "OMAVCA", while the other order would
  // give "OMANATO". The comparison with "TBL2D" expects a code already trimmed.
  if (code == "TBL2D") return "TBLNAT";
  return allTrim(platform::strTran(platform::strTran(code, "3DO", "VCA"), "3D", "NAT"));
}

// The order table where it stands; the current work area stays.
std::unique_ptr<data::DBF_Table> currentTable(const Order_Header& o) {
  std::unique_ptr<data::DBF_Table> table = data::DBF_Table::attach(o.cAufs, false);
  return table && !table->eof() ? std::move(table) : nullptr;
}

// The header's flag is tested as well as the record's status, because readAufsOrder clears the
// flag when the announced bytes could not be read.
bool shapeStored(const Order_Header& o, const AufsRecord& r) {
  return o.oForm && o.oForm->lForm && r.text("fstatus").find('1') != std::string::npos;
}

// The option-code conversion of the supplier's older code set, by name: it
// belongs to the EDIFACT format, which this one does not link.
void convertCode(const Value& row, Value& additional, Value& cutToOrder) {
  // The two outputs go by reference. The converted code and type are looked for in the row itself,
  // which the callers inspect after the call.
  platform::ArgList args;
  args.add(row).ref(additional).ref(cutToOrder);
  platform::functions().call("GetNewCodeType", args);
}

Value row(const std::string& code, const char* type) {
  return Value::newArray({Value(code), Value(type), Value(code)});
}

// Fills the side's component rows in the order lens, second code, coating, fifth code, without
// gaps for empty codes. The table is never enlarged: put drops a row past its end, and slots not
// reached keep what they held.
void buildComponents(Order_Side& s) {
  platform::Array& rows = *s.aCode;
  std::size_t n = 0;
  auto put = [&](Value v) {
    if (n < rows.size()) rows[n] = std::move(v);
    ++n;
  };
  put(row(allTrim(s.cCode1 + s.cCode2), "01"));
  if (!allTrim(s.cCode3).empty()) put(row(allTrim(s.cCode3), "02"));
  if (!allTrim(s.cCode4).empty()) {
    // Only the coating passes through the code conversion.
    Value coat = row(allTrim(s.cCode4), "03");
    Value additional, cto;
    convertCode(coat, additional, cto);
    put(coat);
  }
  const std::string fifth = allTrim(s.cCode5);
  if (fifth.empty()) return;
  // A code recognised here skips the conversion and is stored as type "20".
  if (catalogue::CHECKCTOCODE(fifth)) {
    put(row(fifth, "20"));
    s.lCTO = true;
    return;
  }
  Value work = Value::newArray({Value(s.cCode5), Value("??"), Value(s.cCode5)});
  Value additional, cto;
  convertCode(work, additional, cto);
  const Value& type = (*work.array())[1];
  if (type.isText() && type.text() == "??") return;
  // The slots get new arrays built from the results, not the working values themselves.
  put(Value::newArray(*work.array()));
  if (additional.isArray()) put(Value::newArray(*additional.array()));
  // Without a logical answer from the conversion the side's flag stays as it was.
  if (cto.isLogical()) s.lCTO = cto.logical();
}

// Splits the blank text by position: "E7065/60" gives form "O" and diameters 70, 65 and 60. In
// "R70/65" the character after the first diameter is the slash, so the second stays 0 and the
// third is 65. Unknown letters become "R". blankForm builds the same layout when writing.
void readForm(Order_Side& s, const std::string& adm) {
  const char letter = charAt(adm, 0);
  s.cForm = letter == 'E' ? "O" : letter == 'A' ? "F" : letter == 'F' ? "S" : "R";
  s.nDM1 = value(cut(adm, 1, 2));
  s.nDM2 = value(cut(adm, 3, 1)) > 0 ? value(cut(adm, 3, 2)) : 0;
  const std::size_t slash = adm.find('/');
  s.nDM3 = slash == std::string::npos ? 0 : value(cut(adm, slash + 1, 2));
}

// Sets fields of the shared header as well as the side's own. When both sides are read, the left
// comes second and its frame type, edge type and polish flag stand.
void readShapeSide(Order_Side& s, Order_Header& o, const AufsRecord& r, const std::string& x) {
  shape::records::Form_Side& fs = *s.oFormSide;
  s.nSW = r.number("fsw");
  o.oForm->nDbl = s.nSW;
  fs.nHeight = r.number("fdh" + x);
  fs.nPD = r.number("fpd" + x);
  fs.nDecX = r.number("fdezx" + x);
  fs.nDecY = r.number("fdezy" + x);
  // Two four-character numbers around a separator: "52.0/38.5" gives 52 and 38.5.
  const std::string box = r.text("fbox" + x);
  fs.aBox = Value::newArray({Value(value(cut(box, 0, 4))), Value(value(cut(box, 5, 4)))}).array();
  // The field holds hundredths: 16350 becomes 163.5 here, while nFumfang below keeps 16350.
  fs.nCirc = r.number("fumfang" + x) / 100;
  s.nDezx = fs.nDecX;
  s.nDezy = fs.nDecY;
  s.nBoxX = value(cut(box, 0, 4));
  s.nBoxY = value(cut(box, 5, 4));
  s.nFumfang = r.number("fumfang" + x);
  s.nFmaxrad = r.number("fmaxrad" + x);
  s.cFormat = r.text("fformat" + x);
  s.cFacette = r.text("ffacette" + x);
  s.nCorr = r.number("ftrccorr");
  // The positions in v are fixed by the frame code conversion; writeShapeSide fills them in the
  // same order, so a change must be made on both sides.
  shape::records::FrameValues v;
  shape::records::frameValuesFromCodes(s.cFormat, s.cFacette, v);
  o.oForm->cFTyp = v[0];
  o.oForm->cETyp = v[1];
  fs.nPinB = value(v[2]);
  fs.nFPinB = value(v[3]);
  fs.cBevP = v[4];
  fs.nBevM = value(v[5]);
  fs.nGWidth = value(v[6]);
  fs.nGDepth = value(v[7]);
  o.oForm->lPolish = v[8] == "1";
}

// Prefers the single long field and falls back to the two short ones, which are halves of one text
// rather than one per side. That is why the caller reads them once, with the right side.
void readDrillHoles(Order_Side& s, Order_Header& o, const AufsRecord& r) {
  const std::string coder = r.text("mdmcoder");
  s.cDrill = !allTrim(coder).empty() ? coder : r.text("abem6r") + r.text("abem6l");
  if (s.cDrill.empty()) return;
  shape::geometry::DrillList holes = shape::geometry::DECODEDRILLHOLE(allTrim(s.cDrill), "R", "AUTO").list;
  if (holes.empty()) return;
  // The header has one minimum thickness, taken from the first hole.
  o.oForm->nDrMinThk = holes.front().thickness;
  // An end of 0/0 means none was given, so the start is copied: a hole from 20/5 to 0/0 becomes
  // one from 20/5 to 20/5.
  for (shape::geometry::DrillHole& h : holes)
    if (h.endX == 0 && h.endY == 0) {
      h.endX = h.startX;
      h.endY = h.startY;
    }
  const Value list = shape::geometry::drillListValue(holes);
  s.oFormSide->aDrillhole = list.isArray() ? list.array() : nullptr;
}

void readIndividual(Order_Side& s, Order_Header& o, const AufsRecord& r, const std::string& x) {
  const std::string kind = r.text("ires");
  // A value in "ihsar" alone marks the order as individual, but without a kind no further
  // parameters are read.
  if (!kind.empty() || r.number("ihsar" + x) > 0) o.lInd = true;
  if (kind.empty() || !o.oIndividual || !s.oIndividSide) return;
  individual::Individual_Side& is = *s.oIndividSide;
  switch (kind[0]) {
    case '0':
      o.oIndividual->cType = "ZOR";
      // Uses the base curve of the side, so readAufsSide must have read "ibas" before this runs.
      is.nBaseCur = s.nBasCurv;
      is.nCVD = r.number("ihsak" + x);
      is.nFaceForm = r.number("ifas" + x);
      break;
    case '4':
      o.oIndividual->cType = "KYB";
      // Characters 4 and 5 of the kind carry the inclination: "40012" gives 12.
      is.nHeadIncl = value(cut(kind, 3, 2));
      is.nCVD = r.number("ihsak" + x);
      // In the form the type keeps, as the other readers store it.
      is.cPreference =
          individual::preferenceToStored("KYB", std::string(1, charAt(r.text("idimbas" + x), 0)));
      break;
    case '7':
      o.oIndividual->cType = "QEV";
      is.nCVD = r.number("ihsak" + x);
      is.nPanto = r.number("ivor" + x);
      is.nFaceForm = r.number("ifas" + x);
      break;
    default:
      break;
  }
  // Runs after the fields above are set, and also for a kind the switch does not know.
  is.setParameter();
}

}  // namespace

// Finds the table through the order's cAufs and reads whatever record it stands on, so the caller
// must position it first. Without a table, a record or the objects to fill, the side is left
// alone.
void readAufsSide(Order_Side& s) {
  const std::shared_ptr<Order_Header> o = s.order();
  if (!o || !o->oForm || !s.oFormSide || !s.aCode) return;
  const std::unique_ptr<data::DBF_Table> table = currentTable(*o);
  if (!table) return;
  const AufsRecord r(*table, AufsRecord::Mode::Current);
  // Any side not marked "L" reads the right-hand fields.
  const std::string x = s.cRL == "L" ? "L" : "R";
  // The first code decides whether the side was ordered. If it is blank, lOrder and the values
  // stay as they were, hence the need for a cleared order.
  if (allTrim(r.text("acode1" + x)).empty()) return;
  s.lOrder = true;
  s.nSphere = r.number("asph" + x);
  s.nCylinder = r.number("azyl" + x);
  // An axis means something only with a cylinder, so a cylinder of 0 leaves it empty; otherwise 5
  // becomes "005". The prism bases below follow the same rule.
  s.cAxis = s.nCylinder == 0 ? "" : threeDigits(r.number("aaxe" + x));
  s.nAddition = r.number("aadd" + x);
  s.nPrism1 = r.number("aprs1" + x);
  s.cBase1 = s.nPrism1 == 0 ? "" : threeDigits(r.number("abas1" + x));
  s.nPrism2 = r.number("aprs2" + x);
  s.cBase2 = s.nPrism2 == 0 ? "" : threeDigits(r.number("abas2" + x));
  s.cCode1 = r.text("acode1" + x);
  s.cCode2 = r.text("acode2" + x);
  s.cCode3 = r.text("acode3" + x);
  s.cCode4 = r.text("acode4" + x);
  s.cCode5 = r.text("acode5" + x);
  const std::string adm = r.text("adm" + x);
  // The same two characters that readForm stores as nDM1.
  s.nDM = value(cut(adm, 1, 2));
  buildComponents(s);
  readForm(s, adm);
  const std::string marks = r.text("abem7" + x);
  if (cut(marks, 2, 2) == "AU") {
    // The first of the side's flags; the others and the text's width stay.
    if (s.cControl.empty()) s.cControl = " ";
    s.cControl[0] = '1';
  }
  s.nPD = r.number("fpd" + x);
  s.nDH = r.number("fdh" + x);
  s.cCom = r.text("abem1" + x);
  // Characters 5 and 6 name the kind and the next four give hundredths: "RD0150" sets an edge
  // thickness of 1.5, "MD0150" a centre thickness of 1.5.
  const std::string thickness = cut(marks, 4, 2);
  if (thickness == "RD") s.nMinEdg = value(cut(marks, 6, 4)) / 100;
  if (thickness == "MD") s.nMinCtr = value(cut(marks, 6, 4)) / 100;
  s.nBasCurv = r.number("ibas" + x);
  // The shape comes before the drill holes and individual values, and all three rely on the header
  // and side objects checked at the top.
  if (shapeStored(*o, r)) readShapeSide(s, *o, r, x);
  if (x == "R") readDrillHoles(s, *o, r);
  readIndividual(s, *o, r, x);
}

// Stores alias and record number before any check, so they are set even when the read fails. The
// side reads depend on cAufs and on the record selected here.
bool readAufsOrder(Order_Header& o, const std::string& alias, double recNo) {
  o.cAufs = alias;
  o.nRecNo = recNo;
  const std::unique_ptr<data::DBF_Table> table = data::DBF_Table::attach(alias);
  // Written as a negated comparison so that a NaN record number is refused too.
  if (!table || !o.oForm || !o.oSideR || !o.oSideL || !(recNo >= 1) ||
      !table->gotoRecord(static_cast<long>(recNo)) || table->eof())
    return false;
  const AufsRecord r(*table, AufsRecord::Mode::Current);
  o.cSupplier = r.text("acode0R");
  o.cCustNumb = platform::numberToText(r.number("akdnr"), 10);
  o.cReference = r.text("akomm");
  o.dEntryDate = r.date("adate");
  o.cEntryTime = r.text("atime");
  o.dSendDate = r.date("fdatum");
  o.cSendTime = r.text("fzeit");
  o.cOrdType = r.text("acode0L");
  o.cRecStat = recordState(r.text("do_flag"));

  bool ok = true;
  if (r.text("fstatus").find('1') != std::string::npos) {
    // No bytes means the shape could not be read: both shape flags go false and so does the
    // result, but the rest of the order is still read.
    o.cForm = readShapeBytes(o.cFormfile, r.number("fbegr"), r.number("fanzr"));
    o.lForm = o.oForm->lForm = !o.cForm.empty();
    ok = o.lForm;
    if (o.lForm) {
      o.cTracer = allTrim(r.text("fcode"));
      o.oForm->cTracerHex = o.cForm;
      o.oForm->cTracerTyp = tracerType(o.cTracer);
      const std::string frame = r.text("abem3r") + r.text("abem3l");
      // Frame data counts only with a text present and an "X" as the 13th character of the marks.
      o.lFrame = !allTrim(frame).empty() && charAt(r.text("abem7r"), 12) == 'X';
      if (o.lFrame) {
        o.cFrame = frame;
        o.cFrType = std::string(1, charAt(r.text("ffacetter"), 0));
      }
    }
  }
  // The sides must follow the shape block, since shapeStored tests the flag set there.
  readAufsSide(*o.oSideR);
  readAufsSide(*o.oSideL);
  if (o.oForm->lForm) {
    // readAufsSide stops early for a side that was not ordered, but the shape still needs its
    // distance and height, so both sides get them here.
    for (const auto& [side, x] : {std::pair{o.oSideR, "r"}, std::pair{o.oSideL, "l"}}) {
      side->nPD = side->oFormSide->nPD = r.number(std::string("fpd") + x);
      side->nDH = side->oFormSide->nHeight = r.number(std::string("fdh") + x);
    }
  }
  o.cRemark = r.text("abem1r") + r.text("abem1l");
  auto framed = [](const Order_Side& s) {
    const char first = charAt(s.cFormat, 0);
    return first != 'N' && first != ' ';
  };
  // "N" is an order without shape, "E" one with a frame format on at least one side, "F" a shape
  // alone. An empty format reads as a blank and so counts as no frame.
  o.cRecType = !o.oForm->lForm ? "N" : framed(*o.oSideR) || framed(*o.oSideL) ? "E" : "F";
  return ok;
}

}  // namespace orv::formats::aufs
