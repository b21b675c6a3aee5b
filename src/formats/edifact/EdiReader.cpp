// The EDIFACT ORDERS reader: order segments here, the private groups of a
// lens item in readEdiSide. What is missing keeps the cleared value; a
// number field that is not wholly a number refuses the order
// (platform::noteRefusal), naming the lens, the group and the field.
#include <array>
#include <optional>

#include "catalogue/ProductCodes.h"
#include "config/Settings.h"
#include "formats/edifact/CodeConversion.h"
#include "formats/edifact/EdiEditionRules.h"
#include "formats/edifact/EdiOrder.h"
#include "individual/IndividualString.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/ReadRefusal.h"
#include "platform/Text.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/records/Form_Header.h"
#include "shape/records/FrameCodes.h"

namespace orv::formats::edifact {

using individual::Individual_Side;
using order::Order_Header;
using order::Order_Side;
using platform::allTrim;
using platform::Array;
using platform::leadingNumber;
using platform::Value;

namespace {

bool hasTag(std::string_view segment, std::string_view tag) { return segment.substr(0, 3) == tag; }

const std::string* firstTagged(const Segments& list, std::string_view tag) {
  for (const std::string& s : list)
    if (hasTag(s, tag)) return &s;
  return nullptr;
}

// Characters from..from+count-1 (1-based), as far as the text reaches.
std::string chars(const std::string& s, std::size_t from, std::size_t count) {
  return from - 1 < s.size() ? s.substr(from - 1, count) : std::string();
}

// A number of the file: the whole text is one, or the order is refused
// naming where it stands (a byte read past would store another value). The
// name is spelt only for a number that fails.
template <class Where>
double number(const std::string& s, const Where& where) {
  std::string why;
  if (const std::optional<double> v = platform::fieldValue(s, true, &why)) return *v;
  platform::noteRefusal(where() + ": " + why);
  return 0;
}

struct Group {
  Segments fields;
  std::string_view lens;  // "the right lens's"
  std::string_view tag;
  std::size_t place = 0;  // of a group that comes more than once (KOM)
  bool has(std::size_t n) const { return fields.size() >= n; }
  // Field n, or the empty text when the group has fewer.
  const std::string& operator[](std::size_t n) const {
    static const std::string kNone;
    return n <= fields.size() ? fields[n - 1] : kNone;
  }
  std::string where(std::size_t n) const {
    return std::string(lens) + " " + std::string(tag) + " group" +
           (place ? " " + std::to_string(place) : "") + ", field " + std::to_string(n);
  }
  // Field n as a number.
  double number(std::size_t n) const {
    return edifact::number((*this)[n], [&] { return where(n); });
  }
  // Characters from..from+count-1 of field n as a number.
  double number(std::size_t n, std::size_t from, std::size_t count) const {
    return edifact::number(chars((*this)[n], from, count), [&] {
      return where(n) + " characters " + std::to_string(from) + "-" + std::to_string(from + count - 1);
    });
  }
  std::string threeDigits(std::size_t n) const { return platform::numberToTextZero(number(n), 3); }
};

// GLA must open the group; any other tag may stand anywhere in its first
// four characters (behind the ":" of a following text component).
bool carries(const std::string& group, std::string_view tag) {
  if (tag == "GLA") return hasTag(group, tag);
  return std::string_view(group).substr(0, 4).find(tag) != std::string_view::npos;
}

void setControl(Order_Side& s, std::size_t i, char c) {
  if (s.cControl.size() < 30) s.cControl = platform::padR(s.cControl, 30);
  s.cControl[i] = c;
}

Value row(const std::string& code, const char* type) {
  return Value::newArray({Value(code), Value(type), Value(code)});
}

void putRow(Order_Side& s, std::size_t& next, Value r) {
  if (!s.aCode) s.aCode = std::make_shared<Array>(Order_Side::kSlots);
  if (next < s.aCode->size()) (*s.aCode)[next++] = std::move(r);
}

void readGLA(Order_Side& s, const Group& g) {
  const std::string code = allTrim(g[2]);
  s.lOrder = !code.empty();
  std::size_t next = 0;
  putRow(s, next, row(code, "01"));
  if (g.has(4)) {
    // Two diameters of two digits each, without a separator.
    const std::string d = allTrim(g[4]);
    const auto where = [&] { return g.where(4); };
    s.nDM1 = number(chars(d, 1, 2), where);
    s.nDM2 = number(chars(d, 3, 2), where);
    if (d.size() > 4)
      platform::noteRefusal(where() + ": " + platform::quotedField(d) + " is more than two diameters");
  }
  if (g.has(5)) s.nSphere = g.number(5) / 100;
  if (g.has(6)) s.nCylinder = g.number(6) / 100;
  if (g.has(7)) s.cAxis = g.threeDigits(7);
  if (g.has(8)) s.nAddition = g.number(8) / 100;
  if (g.has(11) && !allTrim(g[11]).empty()) putRow(s, next, row(allTrim(g[11]), "02"));
  if (g.has(9) && !allTrim(g[9]).empty()) {
    Value coat = row(allTrim(g[9]), "03");
    Value additional, cto;
    GetNewCodeType(*coat.array(), additional, cto);
    putRow(s, next, coat);
  }
  if (g.has(10) && !allTrim(g[10]).empty()) putRow(s, next, row(allTrim(g[10]), "04"));
  if (!g.has(12)) return;
  const std::string& option = g[12];
  Value additional, cto;
  if (catalogue::CHECKCTOCODE(option)) {
    Value r = row(allTrim(option), "20");
    s.lCTO = true;
    GetNewCodeType(*r.array(), additional, cto);
    putRow(s, next, r);
    if (additional.isArray()) putRow(s, next, Value::newArray(*additional.array()));
    return;
  }
  Value work = Value::newArray({Value(option), Value("??"), Value(option)});
  GetNewCodeType(*work.array(), additional, cto);
  if ((*work.array())[1].isText() && (*work.array())[1].text() == "??") return;
  putRow(s, next, Value::newArray(*work.array()));
  if (additional.isArray()) putRow(s, next, Value::newArray(*additional.array()));
  if (cto.isLogical()) s.lCTO = cto.logical();
}

void readDEZ(Order_Side& s, const Group& g) {
  if (g.has(2)) s.nPrism1 = g.number(2) / 100;
  if (g.has(3) && s.nPrism1 > 0) s.cBase1 = g.threeDigits(3);
  if (g.has(4)) s.nPrism2 = g.number(4) / 100;
  if (g.has(5) && s.nPrism2 > 0) s.cBase2 = g.threeDigits(5);
  if (g.has(11)) s.nBasCurv = g.number(11) / 100;
}

void readILT(Order_Side& s, Order_Header& o, const Group& g) {
  Individual_Side& is = *s.oIndividSide;
  if (g.has(2)) is.nPD = s.nPD = g.number(2) / 10;
  if (!g.has(10)) return;
  // The type in characters 1-3, KYB's head inclination behind it.
  const int kind = static_cast<int>(g.number(10, 1, 3));
  if (kind == 2) {
    o.oIndividual->cType = "XAJ";
    is.cBasecurve = chars(g[8], 1, 1);
    is.nInset = g.number(8, 2, 3) / 10;
    is.nProgLen = g.number(6) / 10;
    is.nReadDist = g.number(7) / 10;
  } else if (kind == 4) {
    o.oIndividual->cType = "KYB";
    is.nCVD = g.number(4) / 10;
    is.nHeadIncl = g.number(10, 4, 2);
    // Stored in the form the type's layout keeps, which the writer reads.
    is.cPreference = individual::preferenceToStored("KYB", allTrim(g[8]));
  } else if (kind == 7) {
    o.oIndividual->cType = "QEV";
    is.nCVD = g.number(4) / 10;
    is.nPanto = g.number(6) / 10;
    is.nFaceForm = g.number(7) / 10;
  } else {
    return;
  }
  is.setParameter();
}

void readRED(Order_Side& s, Order_Header& o, const Group& g) {
  shape::records::Form_Side& fs = *s.oFormSide;
  if (g.has(2)) {
    const std::string mark = platform::padR(g[2], 2);
    if (mark[0] == 'M' || mark[0] == '1' || mark[0] == '3') s.lCTO = true;
    if (mark[1] == 'E' || mark[0] == '2' || mark[0] == '3') o.cRecType = "E";
  }
  if (g.has(3) && g.number(3) > 0) s.nPD = g.number(3) / 10;
  if (g.has(5)) {
    const bool inward = g[5].find("IN") != std::string::npos;
    const double amount = g.number(4) / 10;
    fs.nDecX = inward == (s.cRL == "R") ? amount : -amount;
  }
  if (g.has(7)) fs.nDecY = g[7].find("OB") != std::string::npos ? g.number(6) / 10 : -g.number(6) / 10;
  if (g.has(8)) o.oForm->nDbl = g.number(8) / 10;
  if (g.has(9)) fs.nCorr = g.number(9) / 100;
  if (g.has(11)) fs.aBox = std::make_shared<Array>(Array{Value(g.number(11) / 10), Value(g.number(10) / 10)});
  if (g.has(12)) {
    s.nDH = g.number(12) / 10;
    s.oIndividSide->nHeight = s.nDH;
  }
}

void readFAS(Order_Side& s, Order_Header& o, const Group& g, bool editionXAJ) {
  if (!g.has(6)) return;
  s.cFacette = platform::padR(g[2], 10);
  s.cFormat = platform::padR(g[3], 10);
  shape::records::Form_Side& fs = *s.oFormSide;
  fs.nCirc = g.number(5) / 100;
  s.nFmaxrad = g.number(6) / 10;
  if (s.cFormat[0] == 'N')
    o.cRecType = "F";
  else if (editionXAJ)
    o.cRecType = "E";
  shape::records::FrameValues v;
  shape::records::frameValuesFromCodes(s.cFormat, s.cFacette, v);
  // The values the codes translate to, in the program's own number form.
  o.oForm->cFTyp = v[0];
  o.oForm->cETyp = v[1];
  fs.nPinB = leadingNumber(v[2]);
  fs.nFPinB = leadingNumber(v[3]);
  fs.cBevP = v[4];
  fs.nBevM = leadingNumber(v[5]);
  fs.nGWidth = leadingNumber(v[6]);
  fs.nGDepth = leadingNumber(v[7]);
  o.oForm->lPolish = v[8] == "1";
}

double thickness(const Group& g, std::size_t n) {
  return allTrim(g[n]).size() == 3 ? g.number(n) / 10 : g.number(n) / 100;
}

void readDIV(Order_Side& s, const Group& g) {
  if (!g.has(3)) return;
  const std::string& f = g[3];
  if (f.size() >= 2 && f[1] >= '0' && f[1] <= '9') {
    const std::size_t slash = f.find('/');
    const double dm3 = slash == std::string::npos ? 0 : g.number(3, slash + 2, 2);
    if (f[0] == 'R' || f[0] == 'N') s.cForm = "R ";
    if (f[0] == 'E') s.cForm = "O ", s.nDM3 = dm3;
    if (f[0] == 'A') s.cForm = "F ", s.nDM3 = dm3;
  }
  const bool balance = f.find("AGL") != std::string::npos;
  if (balance) s.lBalance = true;
  setControl(s, 0, balance ? '1' : '0');
  if (g.has(4)) s.nMinCtr = thickness(g, 4);
  if (g.has(5)) s.nMinEdg = thickness(g, 5);
  if (g.has(6) && g[6] == "X") setControl(s, 1, '1');
  if (g.has(9) && g[9] == "X") {
    s.lRedPrism = false;
    setControl(s, 2, '1');
  }
}

void readYUZ(Order_Side& s, Order_Header& o, const Group& g) {
  if (g.has(2)) o.oIndividual->cType = g[2];
  if (g.has(3)) o.oIndividual->cVersion = g[3];
  if (g.has(4)) s.oIndividSide->cString = g[4];
}

// An individual line of the XAJ edition in a remark: insets, base curve,
// progression length, object distance and PDs at fixed places.
void readXajRemark(Order_Side& s, Order_Header& o, const Group& g) {
  const std::string& text = g[2];
  if (text.size() < 21 || text[3] != '/' || text[20] != '/') return;
  const bool right = s.cRL == "R";
  Individual_Side& is = *s.oIndividSide;
  o.oIndividual->cType = "XAJ";
  // Inset and PD come in tenths of a millimetre, as on the ILT path.
  is.nInset = g.number(2, right ? 1 : 5, 3) / 10;
  is.cBasecurve = chars(text, 12, 1);
  is.nProgLen = g.number(2, 9, 2);
  is.nObjectDist = g.number(2, 14, 2);
  is.nPD = g.number(2, right ? 17 : 22, 4) / 10;
  is.setParameter();
  s.nPD = is.nPD;
}

void readKOM(Order_Side& s, Order_Header& o, const Segments& groups, bool editionXAJ, std::string_view lens) {
  std::vector<Group> remarks;
  for (const std::string& text : groups)
    if (carries(text, "KOM") && remarks.size() < 4)
      remarks.push_back({SPLITEDI(text, "*"), lens, "KOM", remarks.size() + 1});
  if (!s.aKom || s.aKom->size() < 4) {
    if (!s.aKom) s.aKom = std::make_shared<Array>();
    s.aKom->resize(4, Value(std::string(25, ' ')));
  }
  for (std::size_t n = 0; n < remarks.size(); ++n) {
    const std::string text = GETTEXTEDI(remarks[n][2]);
    (*s.aKom)[n] = Value(text);
    if (n == 0) s.cRemark = text;
    if (n == 2) o.cRemarkKey = text;
  }
  if (!editionXAJ) return;
  for (const Group& g : remarks)
    if (!g[2].empty()) readXajRemark(s, o, g);
}

}  // namespace

void readEdiSide(Order_Side& s, const Segments& item, std::string_view element, std::string_view release) {
  const std::shared_ptr<Order_Header> o = s.order();
  if (!o || !o->oForm || !o->oIndividual || !s.oFormSide || !s.oIndividSide) return;
  const bool editionXAJ = individualLineInRemarks(config::edition());
  const std::string_view lens = s.cRL == "L" ? "the left lens's" : "the right lens's";
  for (const std::string& segment : item) {
    if (!hasTag(segment, "FTX")) continue;
    const Segments elements = SPLITEDI(segment, element, release);
    if (elements.size() < 5) continue;
    const Segments groups = SPLITEDI(elements[4], "<", release);
    // Fields with their separators given back (the writer escapes every value).
    auto first = [&](std::string_view tag) -> std::optional<Group> {
      for (const std::string& text : groups)
        if (carries(text, tag)) {
          Group g{SPLITEDI(text, "*", release), lens, tag};
          for (std::string& field : g.fields) field = GETTEXTEDI(field);
          return g;
        }
      return std::nullopt;
    };
    if (auto g = first("GLA")) readGLA(s, *g);
    if (auto g = first("DEZ")) readDEZ(s, *g);
    if (auto g = first("ILT")) readILT(s, *o, *g);
    if (auto g = first("RED")) readRED(s, *o, *g);
    if (auto g = first("FAS")) readFAS(s, *o, *g, editionXAJ);
    if (auto g = first("DIV")) readDIV(s, *g);
    if (auto g = first("YUZ")) readYUZ(s, *o, *g);
    readKOM(s, *o, groups, editionXAJ, lens);
  }
  // A line the writer had to send for an eye that was not ordered.
  for (const std::string& segment : item)
    if (allTrim(segment) == "QTY" + std::string(element) + "21:0") s.lOrder = false;
}

void readEdiOrder(Order_Header& o, const Segments& message, const Segments& head, std::string_view reference,
                  const Delimiters& d) {
  if (!o.oSideR || !o.oSideL || !o.oForm) return;
  o.cReference = GETTEXTEDI(reference);
  const std::string* dtm = firstTagged(message, "DTM");
  if (!dtm) dtm = firstTagged(head, "DTM");
  if (dtm)
    GETEDIDATE(SPLITEDI(*dtm, d.element, d.release), d.component, d.release, o.dEntryDate, o.cEntryTime);

  auto customer = [&](const Segments& list) {
    const std::string* nad = firstTagged(list, "NAD");
    if (!nad) return;
    const Segments elements = SPLITEDI(*nad, d.element, d.release);
    if (elements.size() < 3) return;
    const std::size_t colon = elements[2].find(':');
    if (colon == std::string::npos) return;
    // The party id as the writer wrote the order's customer number, letters
    // and hyphens with it, in the form the customer store keeps a number
    // (its number type says whether "000815" is customer 815). The import
    // asks the store for it; a longer id is refused by the order's width.
    const std::string id = allTrim(GETTEXTEDI(elements[2].substr(0, colon)));
    const std::optional<double> n = platform::fieldValue(id, false);
    if (n && *n <= 0) return;  // a number not above 0 names nobody
    o.cCustNumb = order::Customer::partyNumber(id, order::Customer().cCustNType);
  };
  customer(message);
  if (allTrim(o.cCustNumb).empty()) customer(head);

  const std::string* unh = firstTagged(message, "UNH");
  if (!unh) unh = firstTagged(head, "UNH");
  if (unh) {
    const Segments elements = SPLITEDI(*unh, d.element, d.release);
    if (elements.size() >= 3 && elements[2].starts_with("TEST__")) o.cOrdType = "T";
  }

  Segments right, left;
  getEdiLine(message, right, left, d.element, d.release);
  if (!right.empty()) readEdiSide(*o.oSideR, right, d.element, d.release);
  if (!left.empty()) readEdiSide(*o.oSideL, left, d.element, d.release);

  if (const std::string* frm = firstTagged(message, "FRM")) {
    shape::records::Form_Header& form = *o.oForm;
    const Segments elements = SPLITEDI(*frm, d.element, d.release);
    if (elements.size() >= 3) {
      std::string shapeText = GETTEXTEDI(elements[2]);
      const config::Settings lens = config::lensSettings();
      if (lens.logical("EDIFACT", "CHECKSHAPE", false) && shapeText.size() % 2 == 1) shapeText.pop_back();
      o.lForm = form.lForm = true;
      form.cTracerTyp = GETTEXTEDI(elements[1]);
      form.cTracerHex = shapeText;
      form.oSideR->nPD = o.oSideR->nPD;
      form.oSideR->nHeight = o.oSideR->nDH;
      form.oSideL->nPD = o.oSideL->nPD;
      form.oSideL->nHeight = o.oSideL->nDH;
    }
    std::string type =
        platform::padR(form.cTracerTyp, std::max<int>(6, static_cast<int>(form.cTracerTyp.size())));
    for (const auto& [from, to] : {std::pair{"2D ", "NAT"}, {"3D ", "NAT"}, {"3DO", "VCA"}})
      type = platform::strTran(type, from, to);
    form.cTracerTyp = type;
    if (elements.size() >= 4 && !elements[3].empty()) {
      // The writer sends a hole list as DRILLE lines; other texts are the
      // fixed-width forms.
      const std::string drill = GETTEXTEDI(elements[3]);
      const bool lines = drill.find("DRILLE=") != std::string::npos;
      const shape::geometry::DrillList holes =
          shape::geometry::DECODEDRILLHOLE(drill, "R", lines ? "VCA" : "AUTO").list;
      if (!holes.empty()) {
        form.oSideR->aDrillhole = shape::geometry::drillListValue(holes).array();
        form.oSideL->aDrillhole = shape::geometry::drillListValue(shape::geometry::mirrored(holes)).array();
      }
    }
  }

  if (allTrim(o.cRecType).empty()) o.cRecType = o.lForm ? "F" : "N";
  o.cRemark = o.oSideR->cRemark;
  if (o.oSideL->cRemark != o.cRemark) {
    o.cRemark += o.oSideL->cRemark;
    o.oSideR->cRemark = o.oSideL->cRemark = o.cRemark;
  }
}

}  // namespace orv::formats::edifact
