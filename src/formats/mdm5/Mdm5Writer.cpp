// The MDM5 writer: the lines are built as texts and appended one write each.
#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue/ProductCodes.h"
#include "formats/mdm5/Columns.h"
#include "formats/mdm5/Mdm5Order.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FieldCheck.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::formats::mdm5 {

using order::Order_Header;
using order::Order_Side;
using platform::padL;
using platform::padR;
using platform::Value;

namespace {

// One record is one line: a line end or a control byte from a received
// text would split it or reach the receiver raw.
std::string oneLine(std::string_view v) { return platform::recordText(v); }
// Builds the MDM5 lines in memory and appends them only when no code was refused. lensLine puts
// the fixed part first and adds the sub-records the order calls for; openingLine and closingLine
// go around the lens lines on request. Positions carry the meaning, so a piece of the wrong width
// shifts the columns behind it. Both write functions hold a FieldCheck while lines are built, and
// writeMdm5Order finishes building before its first append, so a refusal leaves the file
// untouched.
std::string text(std::string_view v, int width) { return padR(oneLine(v), width); }
// Where text cuts a long value, this one reports it to the FieldCheck in force under the given
// field name.
std::string code(std::string_view field, std::string_view v, int width) {
  return platform::fieldText(field, oneLine(v), width);
}
std::string num(double v, int width) { return platform::numberToText(v, width); }
std::string zero(double v, int width) { return platform::numberToTextZero(v, width); }
// Zero counts as plus. The digits are written from the absolute value, so -2.25 becomes "-"
// followed by 225.
std::string sign(double v) { return v < 0 ? "-" : "+"; }
// i counts from 0. Beyond the end the answer is a blank, so short codes need no length test.
char charAt(std::string_view s, std::size_t i) { return column(s, i + 1); }
bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The line is cleaned before CR LF is added; the other way round, the line end would pass through
// the cleaning as well.
bool appendToFile(const std::string& fileName, std::string_view text) {
  // Every field's text, not only the ones that pass oneLine.
  return platform::writePlainFile(platform::hostPath(fileName), oneLine(text) + "\r\n").error == 0;
}

// The customer number trimmed, zero-filled on the left, cut to its first 8.
std::string customer(const Order_Header& o) { return padL(oneLine(platform::allTrim(o.cCustNumb)), 8, '0'); }

// An order without this kind of code gives an empty text, which the line shows as a blank field.
std::string componentCode(const Order_Side& s, const char* kind) {
  if (!s.aCode) return {};
  const Value code = catalogue::GETPRODUCTCODE(kind, *s.aCode, std::nullopt);
  return code.isText() ? code.text() : std::string();
}

std::string lensCode(const Order_Side& s) {
  // The lens code is the first element of row 0. A missing or differently built row gives an empty
  // code instead of an error.
  if (!s.aCode || s.aCode->empty() || !(*s.aCode)[0].isArray()) return {};
  const platform::Array& row = *(*s.aCode)[0].array();
  return !row.empty() && row[0].isText() ? row[0].text() : std::string();
}

// Thickness in tenths of a millimetre: the first three digits of hundredths.
std::string thickness(double mm) { return mm > 0 ? zero(mm * 100, 4).substr(0, 3) : "   "; }

// The pieces must add up to 277 columns, because the reader takes fields by position and looks for
// sub-records only behind them.
std::string fixedPart(const Order_Side& s, const Order_Header& o) {
  std::string l;
  l.reserve(512);
  l += "AG" + text(o.cRefROD, 9) + (s.cRL == "R" ? "0" : "1") + "01";
  // A code cut to its field would order another product.
  l += code("the lens code", lensCode(s), 6) + code("the coating code", componentCode(s, "COAT"), 3) +
       code("the hard coat code", componentCode(s, "HARD"), 3) +
       code("the tint code", componentCode(s, "TINT"), 3) + "   ";
  // Columns 33-36. An equal or zero second diameter is left blank, which the reader takes as a
  // round lens.
  l += num(s.nDM1, 2) + (s.nDM2 == s.nDM1 || s.nDM2 == 0 ? "  " : num(s.nDM2, 2));
  l += sign(s.nSphere) + num(std::abs(s.nSphere) * 100, 4) + sign(s.nCylinder) +
       num(std::abs(s.nCylinder) * 100, 4) + num(s.nAddition * 100, 4) +
       num(platform::leadingNumber(s.cAxis), 3);
  l += num(s.nPrism1 * 100, 4) + num(platform::leadingNumber(s.cBase1), 3) + num(s.nPrism2 * 100, 4) +
       num(platform::leadingNumber(s.cBase2), 3) + num(0, 4) + num(0, 3) + platform::space(12);
  // One column for two flags: lFictiv wins when both are set.
  l += s.lFictiv ? "F" : s.lBalance ? "X" : " ";
  l += "  " + thickness(s.nMinEdg) + thickness(s.nMinCtr) + text(s.cCom, 40);
  // The reference columns are read in ANSI, as foreign senders write them.
  l += text(platform::oemToAnsi(o.cReference), 30) + text(o.cConsumerName, 30) + text(o.cConsumerStreet, 30) +
       text(o.cConsumerZIPCode, 8) + text(o.cConsumerCity, 30);
  // The last 14 columns, 264-277: one for the insurance, ten blanks and three digits.
  l += (o.lInsurance ? " " : "N") + platform::space(10) + "500";
  return l;
}

// The frame size record goes with an individual order, a base curve or a
// shape; PD and fitting height only with a box.
bool hasFrameSize(const Order_Side& s, const Order_Header& o) { return o.lInd || s.nBasCurv > 0 || o.lForm; }

std::string frameSize(const Order_Side& s) {
  std::string r = "ZF10041";
  // Both branches yield 28 columns. With the seven of the head and the six added below, the record
  // has its declared length of 41.
  if (s.nBoxX > 0) {
    r += num(s.nBoxX * 100, 4) + num(s.nBoxY * 100, 4) + num(s.nSW * 100, 4) + "+" + num(s.nPD * 100, 4) +
         "+" + num(s.nDH * 100, 4) + num(s.nFmaxrad * 100, 4);
    // "N" goes out as a blank, and the reader treats a blank format as still to be chosen.
    r += charAt(s.cFormat, 0) == 'N' ? std::string("  ") : std::string(1, charAt(s.cFormat, 0)) + " ";
  } else {
    r += platform::space(28);
  }
  r += s.nPD > 0 ? num(s.nPD * 10, 3) : "   ";
  r += s.nBoxX > 0 ? (s.lBifoTrifo ? "Ph" : "Py") : "  ";
  return r + "N";
}

std::string tracerShape(const Order_Side& s, const Order_Header& o) {
  // 16 is the part before the shape: 3 for "TR1", 4 length digits, 2 mark characters, "H", the
  // sign, 4 digits and "G". A shape of 100 characters is declared as 0116.
  return "TR1" + zero(16 + static_cast<double>(o.cForm.size()), 4) + charAt(o.cTracer, 0) +
         charAt(o.cTracer, 3) + "H" + sign(s.nCorr) + zero(std::abs(s.nCorr) * 100, 4) + "G" + o.cForm;
}

// Columns 16-19 of both edge-finish forms.
std::string bevelDepth(const Order_Side& s, char mark) {
  // The depth stands in characters 3-4 of cFacette and is sent only with one of these marks: "G
  // 12" gives "0012".
  return mark == 'f' || mark == 'P' ? zero(platform::leadingNumber(columns(s.cFacette, 3, 4)), 4) : "0000";
}

std::string edgeFinishFirst(const Order_Side& s) {
  const std::string_view f = s.cFacette;
  // The search for "P " starts behind the first character, where it would be the facet itself. min
  // keeps substr within an empty text.
  const std::string_view rest = f.substr(std::min<std::size_t>(1, f.size()));
  std::string r = "FR10066rf";
  r += contains(rest, "P ") ? 'p' : ' ';
  r += contains(rest, "VB") ? 'c' : ' ';
  r += contains(rest, "HB") ? 'C' : ' ';
  r += ' ';
  // The first match wins, wherever it stands in the text. "A  P " gives "p" above and "a" here.
  r += contains(f, "A ")   ? 'a'
       : contains(f, "S ") ? 'c'
       : contains(f, "F ") ? 'f'
       : contains(f, "G ") ? 'g'
       : contains(f, "P ") ? 'c'
                           : ' ';
  // Unlike the chain above, the mark depends only on the first two characters.
  const std::string_view two = f.substr(0, 2);
  const char mark = two == "P " ? 'f' : two == "S " || two == "G " ? 'P' : ' ';
  r += mark;
  // 15 columns so far, then 4 + 6 + 25 + 1 + 15 make the declared 66.
  r += bevelDepth(s, mark) + "+0000G" + platform::space(25) + "0" + padL("1", 15);
  return r;
}

// Declared 66 long; the flag "2" and a blank are followed by blanks up to it.
std::string edgeFinishSecond(const Order_Side& s) {
  // This form reads fixed positions instead of searching: characters 1 and 6 of cFacette and
  // character 10 of cFormat.
  const char first = charAt(s.cFacette, 0), format = charAt(s.cFormat, 9);
  std::string r = "FR10066rf";
  r += charAt(s.cFacette, 5) == 'P' ? 'p' : ' ';
  // "B" passes this test and the next, so it sets both letters.
  r += format == 'V' || format == 'B' ? 'c' : ' ';
  r += format == 'H' || format == 'B' ? 'C' : ' ';
  r += ' ';
  r += first == 'A'                   ? 'a'
       : first == 'S' || first == 'P' ? 'c'
       : first == 'F'                 ? 'f'
       : first == 'G'                 ? 'g'
                                      : ' ';
  const char mark = first == 'P' ? 'f' : first == 'S' || first == 'G' ? 'P' : ' ';
  r += mark;
  r += bevelDepth(s, mark) + "+0000G" + platform::space(25) + "2";
  return padR(r, 66);
}

std::string fittingIndividual(const Order_Side& s) {
  // Optional values keep their width so that the record stays at 43: without a PD "315" is sent,
  // without a base curve five blanks.
  return "NP10043" + zero(s.nHsar * 10, 3) + zero(s.nHsak * 10, 3) + charAt(s.cDimVor, 0) + sign(s.nVor) +
         zero(std::abs(s.nVor) * 10, 3) + sign(s.nFas) + zero(std::abs(s.nFas) * 10, 3) + "+000" +
         (s.nPD > 0 ? num(std::abs(s.nPD) * 10, 3) : "315") +
         (s.nBasCurv > 0 ? " " + zero(s.nBasCurv * 100, 4) : "     ") + "100" + "Ba" + "+000";
}

std::string fittingBaseCurve(const Order_Side& s) {
  // 7 + 23 + 4 + 9 = 43. The curve stands in columns 31-34, the same place as in
  // fittingIndividual.
  return "NP10043" + platform::space(23) + zero(s.nBasCurv * 100, 4) + platform::space(9);
}

std::string flags(const Order_Side& s, const Order_Header& o) {
  const char form = charAt(s.cForm, 0);
  std::string r = "ZA10017";
  r += form == 'M' ? 'J' : form == 'O' ? 'O' : form == 'F' ? 'F' : 'N';
  char shape = 'N';
  // With a shape, lSpect alone is enough for "J"; otherwise the format letter decides, and a TBL
  // tracer stays at "N". On reading, "N" sets the side's format back to "N".
  if (o.lForm && o.lSpect)
    shape = 'J';
  else if (o.lForm && !contains(o.cTracer, "TBL"))
    shape = charAt(s.cFormat, 0) == 'N' ? 'N' : 'J';
  r += shape;
  r += "NN  0N";
  r += contains(o.cTracer, "BRXCALC") || contains(o.cTracer, "TBL") ? '2' : '1';
  return r + " ";
}

// A value not sent is a run of nines; sent ones are zero-filled.
std::string orNines(double v, const std::string& nines, double scale = 1) {
  // The width comes from the nines: 1.2 with "999" and a scale of 10 gives "012". A value of
  // exactly 0 cannot be sent, as it stands for not sent.
  return v == 0 ? nines : zero(v * scale, static_cast<int>(nines.size()));
}
std::string signedOrNines(double v) {
  // Five columns either way: -1.25 becomes "-0125".
  if (v == 0) return "+9999";
  return v < 0 ? "-" + zero(v * -100, 4) : "+" + zero(v * 100, 4);
}

std::string individualValues(const Order_Side& s) {
  std::string r =
      "IP10141"
      "999"
      "9999"
      "999"
      "9999"
      "-"
      "9999"
      "999";
  // The runs of nines and dashes hold the places of values that are not sent. Together with the 39
  // blanks at the end they bring the record to its declared 141.
  r += orNines(s.nFAN, "9999") + "999" + orNines(s.nHVDP, "999", 10) + "99" + " 99" + "-" + "+99" + "+99" +
       "9999";
  r += orNines(s.nHSEN, "9999") + "----" + "999" + signedOrNines(s.nHVFA) + signedOrNines(s.nHVNA);
  r += "+9999+9999+9999"
       "----------"
       "-";
  return r + platform::space(39);
}

}  // namespace

std::string openingLine(const Order_Header& o, const Mdm5Head& head) {
  // Read once, so that date and time belong to the same moment even around midnight.
  const platform::LocalTime now = platform::localNow();
  const std::string code = head.code ? text(*head.code, 3) : "   ";
  const std::string caption = head.text ? text(*head.text, 4) : "    ";
  // A number "42" becomes "00042", while a missing one stays blank.
  const std::string number = head.number ? padL(oneLine(*head.number), 5, '0') : "     ";
  return "!!" + customer(o) + text(head.ident, 8) + "AGNN" + " " + code + caption + number + "    " +
         zero(now.date.day(), 2) + "." + zero(now.date.month(), 2) + "." + zero(now.date.year() % 100, 2) +
         " " + zero(now.hour, 2) + ":" + zero(now.minute, 2);
}

std::string closingLine(const Order_Header& o, const std::string& ident) {
  // Customer and ident stand in the same columns as in the opening line; only "AENN" tells the two
  // apart.
  return "!!" + customer(o) + text(ident, 8) + "AENN";
}

std::string lensLine(const Order_Side& s) {
  const std::shared_ptr<Order_Header> o = s.order();
  // A side without an order gives an empty text, which both callers take as nothing to write.
  if (!o) return {};
  std::string l = fixedPart(s, *o);
  if (hasFrameSize(s, *o)) l += frameSize(s);
  if (o->lForm) {
    if (contains(o->cTracer, "TBL"))
      l += "RT10519" + oneLine(o->cForm);
    else
      l += tracerShape(s, *o) + edgeFinishFirst(s);
  }
  // Does not depend on lForm, so a line can carry both edge-finish records; the reader uses the
  // first it finds.
  if (o->lSpect && !contains(o->cTracer, "TBL") && !contains(o->cTracer, "TRESKOVA"))
    l += edgeFinishSecond(s);
  // At most one NP10043 record is sent, and an individual order goes before a base curve.
  if (o->lInd)
    l += fittingIndividual(s);
  else if (s.nBasCurv > 0)
    l += fittingBaseCurve(s);
  // 7 + 39 make the declared 46; a drill text of blanks adds no record.
  if (s.cDrill.find_first_not_of(' ') != std::string::npos) l += "BO10046" + text(s.cDrill, 39);
  l += flags(s, *o);
  if (s.lFreeSign) l += individualValues(s);
  return l;
}

std::string mdm5LeftOut(const Order_Side& s) {
  const std::shared_ptr<Order_Header> o = s.order();
  if (!o) return {};
  std::vector<std::string> parts;
  if (const std::string uv = platform::allTrim(componentCode(s, "UV")); !uv.empty())
    parts.push_back("the UV code " + uv + " (the line has no UV field)");
  // The opposite of the case in which frameSize writes its box, PD and fitting height columns.
  if (!(hasFrameSize(s, *o) && s.nBoxX > 0)) {
    if (s.nPD > 0) parts.push_back("the PD " + platform::numberForMessage(s.nPD));
    if (s.nDH > 0) parts.push_back("the fitting height " + platform::numberForMessage(s.nDH));
    // Added to the last part only, so the explanation appears once even when PD and height are
    // both missing.
    if (s.nPD > 0 || s.nDH > 0) parts.back() += " (the frame size record carries them only with a box)";
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out.empty() ? out : (s.cRL == "R" ? "right lens: " : "left lens: ") + out;
}

bool writeMdm5Side(const Order_Side& side, const std::string& file) {
  // Must stand before lensLine runs, since codes are refused while the line is built.
  const platform::FieldCheck check;
  const std::string line = lensLine(side);
  return !check.refused() && !line.empty() && appendToFile(file, line);
}

double writeMdm5Order(Order_Header& o, const std::string& file, bool opening, bool closing, double count,
                      const Mdm5Head& head, Mdm5Written* written) {
  Mdm5Written result;
  std::vector<std::string> lines;
  {
    // Covers the building of the lines only. Its refusal is copied out before the block ends.
    const platform::FieldCheck check;
    if (opening) lines.push_back(openingLine(o, head));
    for (const auto& side : {o.oSideR, o.oSideL}) {
      // The right side comes first, and a side that is not ordered is missing from both the file
      // and the left-out report.
      if (!side || !side->lOrder) continue;
      if (std::string line = lensLine(*side); !line.empty()) lines.push_back(std::move(line));
      if (const std::string left = mdm5LeftOut(*side); !left.empty())
        result.leftOut += (result.leftOut.empty() ? "" : "; ") + left;
    }
    if (closing) lines.push_back(closingLine(o, head.ident));
    result.refusal = check.refusal();
  }
  const std::string order = platform::allTrim(o.cOrdNumbH);
  if (!result.refusal.empty()) {
    platform::runtimeLog("MDM5 export: order " + order + " not written: " + result.refusal);
    if (written) *written = result;
    return count;
  }
  bool ok = true;
  // The append stands before "&& ok", so a failed line does not keep the later ones from being
  // tried.
  for (const std::string& line : lines) ok = appendToFile(file, line) && ok;
  result.written = ok;
  if (!result.leftOut.empty())
    platform::runtimeLog("MDM5 export: order " + order + ": the file leaves out " + result.leftOut);
  if (written) *written = result;
  // Also returned when an append failed; written->written then is false.
  return count + 1;
}

}  // namespace orv::formats::mdm5
