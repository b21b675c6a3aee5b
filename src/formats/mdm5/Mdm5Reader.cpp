// The MDM5 reader: fixed columns, then the sub-records by their heads. Fields
// the lines do not hold keep their values; a line that cannot be read
// completely is reported as the reason to refuse the order.
#include <optional>

#include "catalogue/ProductCodes.h"
#include "formats/mdm5/Columns.h"
#include "formats/mdm5/Mdm5Order.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/ReadRefusal.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/FrameCodes.h"

namespace orv::formats::mdm5 {

using order::Order_Header;
using order::Order_Side;
using platform::Value;

namespace {

// Fills an order and its sides from fixed-column lines and returns the first reason to refuse
// them. readMdm5Order checks the lines with lineFault until one fails, then reads them regardless,
// gathering conversion failures through ReadRefusal, and last derives the record type. In
// readMdm5Side the order of steps matters: the frame size sets the format letter, the shape, edge
// finish and flags may replace it, and translateFrame needs the final one. This constant is both
// the least length of a lens line and the place where the search for sub-records starts.
constexpr std::size_t kFixedPart = 277;

// The number of columns first-last of a part of the line (the record, or
// a sub-record's content named by its head): the columns are wholly a
// number, blanks around it aside, or the order is refused naming them.
double value(std::string_view part, std::size_t first, std::size_t last, std::string_view head = {}) {
  // A failure is noted for the ReadRefusal in force and 0 is returned, so reading goes on. The
  // note begins, for example, "ZF10041 columns 1-4: ".
  std::string why;
  if (const std::optional<double> v = platform::fieldValue(columns(part, first, last), false, &why))
    return *v;
  platform::noteRefusal((head.empty() ? std::string() : std::string(head) + " ") + "columns " +
                        std::to_string(first) + "-" + std::to_string(last) + ": " + why);
  return 0;
}
// The digits' value, negative unless the sign is "+".
double signedValue(char sign, std::string_view part, std::size_t first, std::size_t last, double scale,
                   std::string_view head = {}) {
  // Sign "-" and columns "0150" with a scale of 100 give -1.5.
  const double v = value(part, first, last, head) / scale;
  return sign == '+' ? v : -v;
}
// True for an empty text as well, so columns beyond the end of the line count as blank.
bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The content behind a sub-record's head (content column k is record
// column k + 7). Heads are looked for behind the fixed part only, so a head
// text inside a name or remark field cannot take a sub-record's place.
std::optional<std::string_view> subRecord(std::string_view line, std::string_view head) {
  // The earliest match is at index 277, which is column 278. The heads passed in are seven
  // characters long, so at + 7 cannot pass the end; a head that closes the line gives an empty
  // content, not nullopt.
  if (line.size() <= kFixedPart) return std::nullopt;
  const std::size_t at = line.find(head, kFixedPart);
  if (at == std::string_view::npos) return std::nullopt;
  return line.substr(at + 7);
}

void setRow(Order_Side& s, std::size_t index, std::string_view code, const char* type) {
  // Only rows that already exist are filled. Without aCode, or with too few rows, the code is
  // dropped without a refusal.
  if (!s.aCode || index >= s.aCode->size()) return;
  const std::string c(code);
  (*s.aCode)[index] = Value::newArray({Value(c), Value(type), Value(c)});
}

// Creates or grows the box to two elements and changes it in place; elements behind the second
// stay.
void setBox(shape::records::Form_Side& fs, double width, double height) {
  if (!fs.aBox) fs.aBox = Value::newArray({}).array();
  if (fs.aBox->size() < 2) fs.aBox->resize(2, Value(0.0));
  (*fs.aBox)[0] = Value(width);
  (*fs.aBox)[1] = Value(height);
}

void readFrameSize(Order_Side& s, Order_Header& o, std::string_view c) {
  constexpr std::string_view kHead = "ZF10041";
  // Sizes are sent in hundredths: "5400" gives 54. oFormSide and oForm are used without a test
  // because readMdm5Side returns early when either is absent.
  setBox(*s.oFormSide, value(c, 1, 4, kHead) / 100, value(c, 5, 8, kHead) / 100);
  o.oForm->nDbl = value(c, 9, 12, kHead) / 100;
  s.nPD = signedValue(column(c, 13), c, 14, 17, 100, kHead);
  s.nDH = signedValue(column(c, 18), c, 19, 22, 100, kHead);
  s.oFormSide->nPD = s.nPD;
  s.oFormSide->nHeight = s.nDH;
  // frameSize sends a blank here for format "N". readEdgeFinish later turns a blank format into
  // "M" or "R".
  s.cFormat = std::string(1, column(c, 27));
}

void readTracerShape(Order_Header& o, std::string_view line) {
  if (line.size() <= kFixedPart) return;
  // at counts from 0 while columns count from 1, so the length digits behind "TR1" are columns at
  // + 4 to at + 7.
  const std::size_t at = line.find("TR1", kFixedPart);
  if (at == std::string_view::npos) return;
  // The length includes the seven characters of the head. With 0116 the shape is 109 characters:
  // nine of device mark, sign and correction, then the 100 that are kept below.
  const double length = value(line, at + 4, at + 7, "TR1");
  const std::string_view shape =
      length > 7 ? columns(line, at + 8, at + 7 + static_cast<std::size_t>(length) - 7) : std::string_view();
  // readMdm5Side looks at lForm after the edge finish, so setting it here lets translateFrame run
  // for a tracer shape.
  o.oForm->lForm = true;
  const std::string_view device = shape.substr(0, std::min<std::size_t>(2, shape.size()));
  auto in = [&](std::string_view marks) { return marks.find(device) != std::string_view::npos; };
  // tracerShape sends characters 1 and 4 of cTracer as the mark. The names chosen here therefore
  // go out again as "N3", "W3" and "Q3", which these tests recognise.
  o.cTracer = in("21 N3") ? "NDK3D" : in("25 W3") ? "WCO3D" : in("45 Q3") ? "QAM3D" : "OMA3D";
  o.oForm->cTracerHex = std::string(shape.size() > 9 ? shape.substr(9) : std::string_view());
}

void readEdgeFinish(Order_Side& s, Order_Header& o, std::string_view c, std::string_view line) {
  const char facet = platform::upperAscii(std::string(1, column(c, 7)))[0];
  // Taken before cFormat changes. A letter from the frame size record is kept; only a blank one is
  // replaced below.
  const bool formatBlank = column(s.cFormat, 1) == ' ';
  if (facet == 'A' || facet == 'B' || facet == 'C') {
    s.cFacette = "A";
    if (formatBlank) s.cFormat = "M";
  } else {
    // The facet letter goes to position 1 and the letter of content column 3 to position 6, the
    // two places edgeFinishSecond reads.
    s.cFacette = std::string(1, facet) + "    " + platform::upperAscii(std::string(1, column(c, 3)));
    if (formatBlank) s.cFormat = "R";
  }
  s.cFormat = s.cFormat.substr(0, 9) + (column(c, 4) == 'c' || column(c, 5) == 'C' ? "B" : "N");
  // The sign is one of these five columns, so value reads them whole and signedValue is not used.
  s.oFormSide->nCorr = value(c, 13, 17, "FR10066") / 100;
  // A tracer shape is read only along with an edge finish; the writer sends the two together.
  readTracerShape(o, line);
}

void readFlags(Order_Side& s, std::string_view c, std::size_t& row) {
  if (column(c, 1) == 'J') {
    s.lCTO = true;
    // row is the caller's counter, so this code lands behind the last one found in the fixed part.
    setRow(s, row++, catalogue::GETCTOCODE(), "20");
  }
  // A format that already starts with "N" keeps its further characters. This has to happen before
  // translateFrame, which would otherwise translate the old letter.
  if (column(c, 2) == 'N' && column(s.cFormat, 1) != 'N') s.cFormat = "N";
}

void translateFrame(Order_Side& s, Order_Header& o) {
  shape::records::FrameValues v;
  // cFormat and cFacette must be final by now. The indexes below rely on the order in which this
  // call fills v.
  shape::records::frameValuesFromCodes(s.cFormat, s.cFacette, v);
  shape::records::Form_Side& fs = *s.oFormSide;
  o.oForm->cFTyp = v[0];
  o.oForm->cETyp = v[1];
  // The values the codes translate to, in the program's own number form.
  fs.nPinB = platform::leadingNumber(v[2]);
  fs.nFPinB = platform::leadingNumber(v[3]);
  fs.cBevP = v[4];
  fs.nBevM = platform::leadingNumber(v[5]);
  fs.nGWidth = platform::leadingNumber(v[6]);
  fs.nGDepth = platform::leadingNumber(v[7]);
  o.oForm->lPolish = v[8] == "1";
}

void readFitting(Order_Side& s, Order_Header& o, std::string_view c) {
  individual::Individual_Side& is = *s.oIndividSide;
  constexpr std::string_view kHead = "NP10043";
  is.nCVD = value(c, 4, 6, kHead) / 10;
  // A zero here leaves the other fitting values as they were, the lPanto and lFaceForm flags
  // included.
  if (is.nCVD == 0) return;
  o.lInd = s.nHsar != 0 || s.nHsak != 0;
  is.nPanto = signedValue(column(c, 8), c, 9, 11, 10, kHead);
  is.nFaceForm = signedValue(column(c, 12), c, 13, 15, 10, kHead);
  is.nObjectDist = 38;
  is.nProgLen = 0;
  is.cInitial.clear();
  // The flags keep a sent zero apart from an empty field: "000" sets lPanto with a value of 0,
  // three blanks clear it.
  is.lPanto = !blank(columns(c, 9, 11));
  is.lFaceForm = !blank(columns(c, 13, 15));
}

}  // namespace

void readMdm5Side(Order_Side& s, const std::string& line) {
  const std::shared_ptr<Order_Header> o = s.order();
  // Without an order, a form or the side's two records nothing is changed, and the side is not
  // marked as ordered either.
  if (!o || !o->oForm || !s.oFormSide || !s.oIndividSide) return;
  auto text = [&](std::size_t first, std::size_t last) { return std::string(columns(line, first, last)); };
  s.lOrder = true;
  std::size_t row = 0;
  // The lens code takes row 0 even when blank, because lensCode reads it from there on writing.
  setRow(s, row++, columns(line, 15, 20), "01");
  // Blank codes take no row, so the rest close up: with no tint, the coating stands in row 1. The
  // type in each row tells them apart, not the position.
  for (auto [first, type] : {std::pair{27, "02"}, std::pair{21, "03"}, std::pair{24, "04"}}) {
    const std::string_view code = columns(line, first, first + 2);
    if (!blank(code)) setRow(s, row++, code, type);
  }
  s.cForm = "R";
  s.nDM1 = value(line, 33, 34);
  s.nDM2 = value(line, 35, 36);
  // A round lens has one diameter: "7070" is stored as 70 and 0. The writer leaves the second
  // field blank in both cases.
  if (s.nDM2 == s.nDM1) s.nDM2 = 0;
  s.nSphere = signedValue(column(line, 37), line, 38, 41, 100);
  s.nCylinder = signedValue(column(line, 42), line, 43, 46, 100);
  s.cAxis = text(51, 53);
  s.nAddition = value(line, 47, 50) / 100;
  s.nPrism1 = value(line, 54, 57) / 100;
  s.cBase1 = text(58, 60);
  s.nPrism2 = value(line, 61, 64) / 100;
  s.cBase2 = text(65, 67);
  // Tenths of a millimetre, the scale the writer sends.
  s.nMinEdg = value(line, 90, 92) / 10;
  s.nMinCtr = value(line, 93, 95) / 10;
  // From here to the city the fields belong to the order, so with two lens lines the later one
  // wins.
  o->cRemark = text(96, 135);
  o->cReference = platform::ansiToOem(columns(line, 136, 150));
  // The writer fills columns 136-165 as one reference of 30; on reading, the last 15 go to
  // cOrdNumbX.
  o->cOrdNumbX = platform::ansiToOem(columns(line, 151, 165));
  o->cConsumerName = text(166, 195);
  o->cConsumerStreet = text(196, 225);
  o->cConsumerZIPCode = text(226, 233);
  o->cConsumerCity = text(234, 263);

  if (auto c = subRecord(line, "ZF10041")) readFrameSize(s, *o, *c);
  if (auto c = subRecord(line, "RT10519")) {
    o->oForm->cTracerHex = std::string(c->substr(0, 512));
    o->oForm->lForm = true;
    o->oForm->cTracerTyp = "TBLNAT";
    // Replaces a letter just read from the frame size record, so this step must stay behind it.
    s.cFormat = "N";
  }
  if (auto c = subRecord(line, "FR10066")) readEdgeFinish(s, *o, *c, line);
  if (auto c = subRecord(line, "ZA10017")) readFlags(s, *c, row);
  // The form is shared by both sides, so a shape read from the first line also makes the second
  // side translate its codes.
  if (o->oForm->lForm) translateFrame(s, *o);
  if (auto c = subRecord(line, "NP10043")) readFitting(s, *o, *c);
}

namespace {

// Why a lens line cannot be read completely; empty when it can.
std::string lineFault(std::string_view line, std::size_t n) {
  const std::string which = "lens line " + std::to_string(n);
  // Tested first, so the column checks that follow lie inside the line.
  if (line.size() < kFixedPart)
    return which + " is cut short: " + std::to_string(line.size()) + " of " + std::to_string(kFixedPart) +
           " columns";
  if (columns(line, 1, 2) != "AG") return which + " is no lens record (no \"AG\" in columns 1-2)";
  if (column(line, 12) != '0' && column(line, 12) != '1') return which + " names no side in column 12";
  for (std::size_t at : {37u, 42u})
    if (const char c = column(line, at); c != '+' && c != '-' && c != ' ')
      return which + ": column " + std::to_string(at) + " \"" + std::string(1, c) + "\" is no sign";
  // Diameters, powers, axis, prisms and bases, the two thicknesses: each
  // field on its own, as foreign writers pad every one with blanks.
  static constexpr std::pair<std::size_t, std::size_t> kNumbers[] = {{33, 36}, {38, 41}, {43, 46}, {47, 50},
                                                                     {51, 53}, {54, 57}, {58, 60}, {61, 64},
                                                                     {65, 67}, {90, 92}, {93, 95}};
  // A blank field passes, as does "150" with blanks around it, but "1 50" does not. Columns 33-36
  // hold both diameters, so "70" with a blank second one passes too.
  for (const auto& [first, last] : kNumbers) {
    // Digits, blanks around them aside: a blank between digits would cut the number.
    const std::string_view digits = columns(line, first, last);
    const std::string_view number = platform::allTrimView(digits);
    if (number.find_first_not_of("0123456789") != std::string_view::npos)
      return which + ": columns " + std::to_string(first) + "-" + std::to_string(last) + " \"" +
             std::string(digits) + "\" hold no number";
  }
  return {};
}

}  // namespace

std::string readMdm5Order(Order_Header& o, const std::vector<std::string>& lines,
                          const std::string& opening) {
  std::string refusal = lines.empty() ? "the order has no lens line" : std::string();
  // Stops at the first faulty line; the reason gives its number counted from 1.
  for (std::size_t n = 0; n < lines.size() && refusal.empty(); ++n) refusal = lineFault(lines[n], n + 1);
  {
    std::string why;
    const platform::ReadRefusal gather(why);
    // The customer number goes through a number, which drops its leading zeros: "00012345" is read
    // as 12345.
    o.cCustNumb = platform::numberToText(value(opening, 3, 10), 10);
    if (refusal.empty() && !why.empty()) refusal = "the opening line: " + why;
  }
  // The lines are read even when the order is already refused, so a refused order may be partly
  // filled. The first reason found is the one kept.
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    // Anything but "0" goes to the left side, a line too short for column 12 included; lineFault
    // has refused such lines by then.
    const std::shared_ptr<Order_Side> side = column(line, 12) == '0' ? o.oSideR : o.oSideL;
    if (!side) continue;
    std::string why;
    const platform::ReadRefusal gather(why);
    readMdm5Side(*side, line);
    if (refusal.empty() && !why.empty()) refusal = "lens line " + std::to_string(n + 1) + ", " + why;
  }
  if (!o.oForm) return refusal;
  auto framed = [](const std::shared_ptr<Order_Side>& s) {
    // An absent side counts as "N", so it does not make the order a framed one.
    const char first = s ? column(s->cFormat, 1) : 'N';
    return first != 'N' && first != ' ';
  };
  // "N" is an order without a shape. With one, "E" needs a side whose format letter is neither "N"
  // nor blank. An RT10519 shape sets "N" on its side, so alone it gives "F".
  o.cRecType = !o.oForm->lForm ? "N" : framed(o.oSideR) || framed(o.oSideL) ? "E" : "F";
  return refusal;
}

}  // namespace orv::formats::mdm5
