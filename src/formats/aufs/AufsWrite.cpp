// Writing an order into the older program's order table and its shape into
// the shape file.
#include <memory>

#include "data/dbf/DBF_Table.h"
#include "formats/aufs/AufsOrder.h"
#include "formats/aufs/AufsRecord.h"
#include "formats/aufs/ShapeFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/FrameCodes.h"

namespace orv::formats::aufs {

using order::Order_Header;
using order::Order_Side;
using platform::allTrim;
using platform::numberToText;
using platform::Value;

namespace {

std::string cut(const std::string& s, std::size_t from, std::size_t count = std::string::npos) {
  return from < s.size() ? s.substr(from, count) : std::string();
}
bool containsAny(const std::string& s, std::initializer_list<const char*> parts) {
  for (const char* p : parts)
    if (s.find(p) != std::string::npos) return true;
  return false;
}
// A missing box, a short one or an entry that is not a number counts as 0.
double boxValue(const shape::records::Form_Side& fs, std::size_t i) {
  return fs.aBox && fs.aBox->size() > i && (*fs.aBox)[i].isNumber() ? (*fs.aBox)[i].number() : 0;
}

// The stored tracer code of a tracer type.
std::string storedTracer(const std::string& type) {
  // Reverses tracerType up to trailing blanks: "OMAVCA" becomes "OMA3DO", and an unlisted "ABCNAT"
  // becomes "ABC3D ", which reads back as "ABCNAT".
  if (containsAny(type, {"OMA", "VCA"})) return "OMA3DO";
  if (containsAny(type, {"TBL"})) return "TBL2D ";
  return type.substr(0, 3) + "3D ";
}

// Form "O" with diameters 70, 65 and 60 gives "E7065/60", the layout readForm takes apart. A
// diameter of 0 is left out, and an unknown form is written as "R".
std::string blankForm(const Order_Side& s) {
  const char letter = s.cForm == "O" ? 'E' : s.cForm == "F" ? 'A' : s.cForm == "S" ? 'F' : 'R';
  std::string adm(1, letter);
  adm += numberToText(s.nDM1, 2);
  if (s.nDM2 > 0) adm += numberToText(s.nDM2, 2);
  if (s.nDM3 > 0) adm += "/" + numberToText(s.nDM3, 2);
  return adm;
}

// Characters 5-10 take the thickness kind and value, 15-17 its type mark.
std::string thicknessMarks(const std::string& present, const char* kind, double mm, const char* type) {
  // Padding first makes every position below exist. The other characters are kept, among them the
  // "AU" mark and the frame's "X". Empty marks with "RD", 1.5 and "TY2" give four blanks,
  // "RD0150", four blanks and "TY2".
  const std::string t = platform::padR(present, 17);
  return t.substr(0, 4) + kind + platform::numberToTextZero(mm * 100, 4) + t.substr(10, 4) + type +
         t.substr(17);
}

// Runs after the ordered values, so the shape's own distance and height replace those writeSide
// put into the same fields.
void writeShapeSide(const Order_Side& s, const Order_Header& o, AufsRecord& r, const std::string& x) {
  const shape::records::Form_Side& fs = *s.oFormSide;
  const shape::records::Form_Header& f = *o.oForm;
  r.put("fpd" + x, numberToText(fs.nPD, 5, 1));
  r.put("fdh" + x, numberToText(fs.nHeight, 5, 1));
  r.put("fsw", numberToText(f.nDbl, 5, 1));
  r.put("fdezx" + x, fs.nDecX);
  r.put("fdezy" + x, fs.nDecY);
  r.put("fbox" + x, numberToText(boxValue(fs, 0), 4, 1) + "/" + numberToText(boxValue(fs, 1), 4, 1));
  // Stored in hundredths, which readShapeSide divides again: 163.5 is written as 16350.
  r.put("fumfang" + x, numberToText(fs.nCirc * 100, 5));
  r.put("ftrccorr", numberToText(fs.nCorr, 5, 2));
  // A negative pin bevel is none given: the codes then say no pin bevel.
  auto pinBevel = [](double b) { return b < 0 ? std::string() : numberToText(b, 3, 1); };
  // The order of these nine values is the one readShapeSide unpacks by index.
  shape::records::FrameValues v{f.cFTyp,
                                f.cETyp,
                                pinBevel(fs.nPinB),
                                pinBevel(fs.nFPinB),
                                fs.cBevP,
                                numberToText(fs.nBevM, 5, 1),
                                numberToText(fs.nGWidth, 3, 1),
                                numberToText(fs.nGDepth, 3, 1),
                                f.lPolish ? "1" : " "};
  const shape::records::FrameCodes codes = shape::records::frameCodesFromValues(v);
  r.put("fformat" + x, codes.frame);
  r.put("ffacette" + x, codes.edge);
}

// Serves both a new order and a change to the current record; the mode of r decides where values
// go. A side that was not ordered skips its lens values but still gets shape and remark.
void writeSide(const Order_Side& s, const Order_Header& o, AufsRecord& r) {
  if (!s.oFormSide || !o.oForm) return;
  const std::string x = s.cRL == "L" ? "L" : "R";
  if (s.lOrder) {
    r.put("asph" + x, s.nSphere);
    r.put("azyl" + x, s.nCylinder);
    // Axis and bases are texts in the order but go out as numbers: "005" becomes 5 and an empty
    // text 0.
    r.put("aaxe" + x, platform::leadingNumber(s.cAxis));
    r.put("aadd" + x, s.nAddition);
    r.put("aprs1" + x, s.nPrism1);
    r.put("abas1" + x, platform::leadingNumber(s.cBase1));
    r.put("aprs2" + x, s.nPrism2);
    r.put("abas2" + x, platform::leadingNumber(s.cBase2));
    int i = 1;
    for (const std::string* code : {&s.cCode1, &s.cCode2, &s.cCode3, &s.cCode4, &s.cCode5})
      r.put("acode" + std::to_string(i++) + x, *code);
    r.put("adm" + x, blankForm(s));
    r.put("fpd" + x, numberToText(s.nPD, 5, 1));
    r.put("fdh" + x, numberToText(s.nDH, 5, 1));
    // The marks have room for one thickness, so an edge value wins over a centre value. With
    // neither, the field is not touched. The present marks come from the record being written, so
    // a new order starts from empty ones.
    if (s.nMinEdg > 0)
      r.put("abem7" + x, thicknessMarks(r.text("abem7" + x), "RD", s.nMinEdg, "TY2"));
    else if (s.nMinCtr > 0)
      r.put("abem7" + x, thicknessMarks(r.text("abem7" + x), "MD", s.nMinCtr, "TY1"));
    r.put("ibas" + x, s.nBasCurv > 0 ? numberToText(s.nBasCurv, 5, 2) : "");
    // Written once, with the right side: whole into the long field, then split after 25 characters
    // into the two halves that readDrillHoles joins.
    if (x == "R" && !allTrim(s.cDrill).empty()) {
      r.put("mdmcoder", s.cDrill);
      r.put("abem6r", cut(s.cDrill, 0, 25));
      r.put("abem6l", cut(s.cDrill, 25));
    }
  }
  // In a new order this sees the pending status, so writeAufsOrder must put it before the sides
  // are written.
  if (r.text("fstatus").find('1') != std::string::npos) writeShapeSide(s, o, r, x);
  // The order's remark, which the read joins from both halves.
  r.put("abem1" + x, x == "R" ? cut(o.cRemark, 0, 25) : cut(o.cRemark, 25));
}

}  // namespace

// Writes field by field into the record the table stands on; nothing is appended.
void writeAufsSide(Order_Side& s) {
  const std::shared_ptr<Order_Header> o = s.order();
  if (!o) return;
  const std::unique_ptr<data::DBF_Table> table = data::DBF_Table::attach(o->cAufs, false);
  if (!table || table->eof()) return;
  AufsRecord r(*table, AufsRecord::Mode::Current);
  writeSide(s, *o, r);
}

// Collects all fields in a pending record and appends it last, so an early return leaves the table
// as it was.
bool writeAufsOrder(Order_Header& o, const std::string& doFlag, bool storeShape) {
  const std::unique_ptr<data::DBF_Table> table = data::DBF_Table::attach(o.cAufs);
  if (!table || !o.oForm || !o.oSideR || !o.oSideL) return false;
  AufsRecord r(*table, AufsRecord::Mode::Pending);
  r.put("do_flag", doFlag);
  r.put("acode0R", o.cSupplier);
  r.put("akdnr", platform::leadingNumber(o.cCustNumb));
  r.put("akomm", o.cReference);
  r.put("adate", o.dEntryDate);
  r.put("atime", o.cEntryTime);
  r.put("fsysnumm", platform::leadingNumber(o.cOrdNumb));
  r.put("ares3", o.cOrdNumbX);
  if (o.oForm->lForm) {
    // The shape's bytes go first, so no record ever points at bytes that
    // are missing; without stored bytes the record carries no shape status.
    if (storeShape) {
      // The size before appending is where the new bytes will start: with 4000 bytes in the file
      // and a shape of 1200, the record gets offset 4000 and length 1200.
      const std::optional<std::uintmax_t> offset = shapeFileSize(o.cFormfile);
      if (!offset) return false;
      // Bytes already held by the order win over the form's copy.
      if (o.cForm.empty()) o.cForm = o.oForm->cTracerHex;
      o.cTracer = storedTracer(o.oForm->cTracerTyp);
      if (!o.cForm.empty()) {
        if (!appendShapeBytes(o.cFormfile, o.cForm)) return false;
        const double start = static_cast<double>(*offset), length = static_cast<double>(o.cForm.size());
        r.put("fstatus", "11");
        r.put("fcode", o.cTracer);
        // Both sides point at the same block, which holds the whole shape.
        for (const char* name : {"fbegr", "fbegl"}) r.put(name, start);
        for (const char* name : {"fanzr", "fanzl"}) r.put(name, length);
      }
    }
    if (o.lFrame) {
      r.put("abem3r", cut(o.cFrame, 0, 25));
      r.put("abem3l", cut(o.cFrame, 25));
    }
  }
  // Comes after the status and shape fields, which writeSide reads back from the pending record.
  writeSide(*o.oSideR, o, r);
  writeSide(*o.oSideL, o, r);
  // If the table refuses the record, shape bytes appended above stay in the shape file with no
  // record pointing at them.
  return r.append();
}

}  // namespace orv::formats::aufs
