// The EDIFACT ORDERS writer: envelope and order segments here, the lens
// groups of each side in ediSideText.
#include <algorithm>
#include <optional>

#include "catalogue/ProductCodes.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "formats/edifact/CodeConversion.h"
#include "formats/edifact/EdiEditionRules.h"
#include "formats/edifact/EdiOrder.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Clock.h"
#include "platform/FieldCheck.h"
#include "platform/FileValues.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Text.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/records/Form_Header.h"
#include "shape/records/FrameCodes.h"

namespace orv::formats::edifact {

using individual::Individual_Side;
using order::Order_Header;
using order::Order_Side;
using platform::allTrim;
using platform::Value;

namespace {

// Every number of the order goes through these, by its name and in the
// field's unit (scale 10: tenths): stars would add fields to a group, so a
// number its field cannot hold refuses the message (writeEdiOrder's check).
std::string num(std::string_view field, double v, int width, double scale = 1) {
  return platform::numberToField(field, v * scale, width, 0, scale);
}
std::string fixed(std::string_view field, double v, int width, int decimals) {
  return platform::numberToField(field, v, width, decimals);
}
std::string zero(std::string_view field, double v, int width, double scale = 1) {
  return platform::numberToFieldZero(field, v * scale, width, 0, scale);
}
std::string trimmedNum(std::string_view field, double v, int width, double scale = 1) {
  return allTrim(num(field, v, width, scale));
}

// Three digits at least; a thousandth message widens the field rather than
// sending stars, which no reader can count.
std::string messageNumber(double counter) {
  const int digits = static_cast<int>(std::to_string(static_cast<long long>(counter)).size());
  return platform::numberToTextZero(counter, std::max(3, digits));
}
char charAt(const std::string& s, std::size_t i) { return i < s.size() ? s[i] : ' '; }

// A new interchange starts the file afresh, as every user of the outbox
// may go on with it; the others add to it.
bool writeToFile(const std::string& fileName, std::string_view text, bool afresh) {
  return platform::writePlainFile(platform::hostPath(fileName), text,
                                  afresh ? platform::Into::Afresh : platform::Into::Added)
             .error == 0;
}

std::string componentCode(const Order_Side& side, const char* kind) {
  if (!side.aCode) return {};
  const Value code = catalogue::GETPRODUCTCODE(kind, *side.aCode, std::nullopt);
  return code.isText() ? allTrim(code.text()) : std::string();
}

std::string lensCode(const Order_Side& side) {
  if (!side.aCode || side.aCode->empty() || !(*side.aCode)[0].isArray()) return {};
  const platform::Array& row = *(*side.aCode)[0].array();
  return !row.empty() && row[0].isText() ? row[0].text() : std::string();
}

double boxValue(const shape::records::Form_Side& fs, std::size_t i) {
  if (!fs.aBox || fs.aBox->size() <= i || !(*fs.aBox)[i].isNumber()) return 0;
  return (*fs.aBox)[i].number();
}

// Short name: every value goes into a segment through it. A line end in a
// received text would be lost with the envelope's CR LF at the receiver
// (and split a log line), and no syntax level takes a control byte or a
// tab: all of them go as blanks.
std::string esc(std::string_view text) { return escapeEdiValue(platform::recordText(text)); }

std::string groupGLA(const Order_Side& s) {
  // A stored order holds the code padded to its field.
  std::string g =
      "GLA*" + esc(allTrim(lensCode(s))) + "*" + esc(s.cRL) + "*" + num("the diameter", s.nDM1, 2);
  if (s.nDM2 > 0) g += num("the second diameter", s.nDM2, 2);
  g += "*" + trimmedNum("the sphere", s.nSphere, 5, 100) + "*" +
       trimmedNum("the cylinder", s.nCylinder, 5, 100) + "*" + esc(allTrim(s.cAxis)) + "*" +
       trimmedNum("the addition", s.nAddition, 5, 100) + "*" + esc(componentCode(s, "COAT")) + "*" +
       esc(componentCode(s, "HARD")) + "*" + esc(componentCode(s, "TINT")) + "*";
  const std::string option = oldAddOnCodes(optionCodeSet())
                                 ? allTrim(s.aCode ? GETOLDADDONCODE(*s.aCode) : "")
                                 : componentCode(s, "CTO");
  return g + esc(option) + "<:";
}

std::string groupDEZ(const Order_Side& s) {
  return "DEZ*" + trimmedNum("the prism", s.nPrism1, 4, 100) + "*" + esc(allTrim(s.cBase1)) + "*" +
         trimmedNum("the second prism", s.nPrism2, 4, 100) + "*" + esc(allTrim(s.cBase2)) + "*" + "*****" +
         zero("the base curve", s.nBasCurv, 4, 100) + "<:";
}

std::string groupRED(const Order_Side& s, const Order_Header& o) {
  const shape::records::Form_Side& fs = *s.oFormSide;
  const bool right = s.cRL == "R";
  std::string g = "RED*";
  g += s.lCTO ? "M" : " ";
  g += charAt(o.cRecType, 0) == 'E' ? "E*" : "N*";
  g += num("the shape's PD", fs.nPD, 3, 10) + "*" +
       trimmedNum("the horizontal decentration", std::abs(fs.nDecX), 3, 10) + "*";
  g += (fs.nDecX >= 0) == right ? "INN*" : "AUS*";
  g += trimmedNum("the vertical decentration", std::abs(fs.nDecY), 3, 10) + "*" +
       (fs.nDecY >= 0 ? "OBN*" : "UNT*");
  g += num("the bridge width", o.oForm->nDbl, 3, 10) + "*" + zero("the correction value", fs.nCorr, 4, 100) +
       "*" + num("the box height", boxValue(fs, 1), 3, 10) + "*" +
       num("the box width", boxValue(fs, 0), 3, 10) + "*" +
       trimmedNum("the fitting height", fs.nHeight, 4, 10) + "<:";
  return g;
}

std::string groupsIndividual(const Order_Side& s, const individual::Individual_Header& ind) {
  const Individual_Side& is = *s.oIndividSide;
  return "YUZ*" + esc(ind.cType) + "*" + esc(ind.cVersion) + "*" + esc(is.cString) + "<:" + "ILT*" +
         num("the PD", s.nPD, 3, 10) + "*" + "  0" + "*" + num("the vertex distance", is.nCVD, 3, 10) + "*" +
         "G*" + num("the pantoscopic tilt", is.nPanto, 4, 10) + "*" +
         num("the face-form angle", is.nFaceForm, 4, 10) + "*" + "*" + "0000" + "*" + "****" + "<:";
}

// The preference as stored for the type (flags N, M, F or blanks, the form
// the reader stores too), written as the three letters of the comment line.
std::string preferenceLetters(const std::string& stored) {
  const std::string flags = platform::padR(stored, 3);
  std::string out;
  for (const char letter : {'N', 'M', 'F'}) {
    const std::size_t i = out.size();
    out += flags[i] == letter ? letter : ' ';
  }
  return out;
}

// The individual comment line (second KOM group), by type; empty for a type
// without one.
std::string individualComment(const Order_Header& o) {
  const individual::Individual_Header& ind = *o.oIndividual;
  if (!ind.oSideR || !ind.oSideL) return {};
  ind.oSideR->getParameter();
  ind.oSideL->getParameter();
  const Individual_Side& r = *ind.oSideR;
  const Individual_Side& l = *ind.oSideL;
  const Individual_Side& lead = o.oSideR->lOrder ? r : l;
  const double pdR = o.oSideR->nPD, pdL = o.oSideL->nPD;
  // Built only for the types that write them: a value no type writes refuses nothing.
  auto pds = [&] { return num("the right PD", pdR, 3, 10) + num("the left PD", pdL, 3, 10); };
  auto cvds = [&] {
    return zero("the right vertex distance", r.nCVD, 3, 10) + zero("the left vertex distance", l.nCVD, 3, 10);
  };
  auto panto = [&] { return num("the pantoscopic tilt", lead.nPanto, 3, 10); };
  auto faceForm = [&] { return num("the face-form angle", lead.nFaceForm, 4, 10); };
  const std::string& indType = ind.cType;
  if (indType == "ZOR" && olderZorIndividualLine(config::edition()))
    return "0  " + std::string(8, ' ') + faceForm() + "  " + pds();
  if (indType == "ZOR")
    return "FA:" + fixed("the right face-form angle", r.nFaceForm, 4, 1) + "/" +
           fixed("the left face-form angle", l.nFaceForm, 4, 1) +
           " PD:" + allTrim(fixed("the right PD", pdR, 5, 1)) + "/" +
           allTrim(fixed("the left PD", pdL, 5, 1));
  if (indType == "QEV") return cvds() + "  " + panto() + faceForm() + "  " + pds();
  if (indType == "WUF")
    return zero("the vertex distance", lead.nCVD, 3, 10) +
           zero("the object distance", lead.nObjectDist, 3, 10) + "  " + panto() + faceForm() +
           std::string(8, ' ');
  if (indType == "KYB")
    return cvds() + (lead.nHeadIncl > 0 ? num("the head inclination", lead.nHeadIncl, 2) : "  ") +
           preferenceLetters(lead.cPreference) + std::string(6, ' ') + pds();
  if (indType == "KY2")
    return cvds() + "  " + std::string(1, charAt(lead.cPreference, 0)) + "  " +
           num("the right zero height", r.nHeightNull, 3, 10) +
           num("the left zero height", l.nHeightNull, 3, 10) + pds();
  if (indType == "QOD")
    return cvds() + "  " + panto() + faceForm() + num("the progression length", lead.nProgLen, 2) + pds() +
           num("the object distance", lead.nObjectDist, 2);
  if (indType == "QOS")
    return "0  " + std::string(12, ' ') + num("the progression length", lead.nProgLen, 2) + pds();
  return {};
}

std::string groupDIV(const Order_Side& s) {
  const std::string form = allTrim(s.cForm);
  std::string g = "DIV*0000*";
  g += form == "F" ? "A" : form == "O" ? "E" : "R";
  g += num("the diameter", s.nDM1, 2);
  if (s.nDM2 > 0) g += num("the second diameter", s.nDM2, 2);
  if (s.nDM3 > 0) g += "/" + num("the third diameter", s.nDM3, 2);
  g += charAt(s.cControl, 0) == '1' ? "AGLX*" : "X*";
  if (s.nMinCtr > 0)
    g += zero("the centre thickness", s.nMinCtr, 4, 100) + "**";
  else if (s.nMinEdg > 0)
    g += "*" + zero("the edge thickness", s.nMinEdg, 4, 100) + "*";
  else
    g += "**";
  if (charAt(s.cControl, 1) == '1') g += "X";
  g += "***";
  if (!s.lRedPrism) g += "X";
  return g + "**<'";
}

std::string groupFAS(const Order_Side& s, const Order_Header& o) {
  const shape::records::Form_Header& form = *o.oForm;
  const shape::records::Form_Side& fs = *s.oFormSide;
  // A negative pin bevel is none given: the codes then say no pin bevel.
  auto pinBevel = [](std::string_view field, double v) {
    return v < 0 ? std::string() : fixed(field, v, 3, 1);
  };
  shape::records::FrameValues values = {form.cFTyp,
                                        form.cETyp,
                                        pinBevel("the pin bevel", fs.nPinB),
                                        pinBevel("the front pin bevel", fs.nFPinB),
                                        fs.cBevP,
                                        fixed("the bevel value", fs.nBevM, 5, 1),
                                        fixed("the groove width", fs.nGWidth, 3, 1),
                                        fixed("the groove depth", fs.nGDepth, 3, 1),
                                        form.lPolish ? "1" : " "};
  const shape::records::FrameCodes codes = shape::records::frameCodesFromValues(values);
  return "FAS*" + esc(codes.edge) + "*" + esc(codes.frame) + "*" + esc(s.cFlaeche) + "*" +
         trimmedNum("the circumference", fs.nCirc, 5, 100) + "*" +
         num("the largest radius", s.nFmaxrad, 3, 10) + "*" + esc(s.cFrame) + "<'";
}

// The tracer type as the FRM segment carries it; older receivers know the
// 2D/3D names only.
std::string tracerName(const std::string& type) {
  if (config::lensSettings().text("CONFIGURATION", "TRACERTYPE") != "OLD") return allTrim(type);
  if (type == "TBLNAT") return "TBL2D";
  std::string t = type;
  for (const auto& [from, to] : {std::pair{"NAT", "3D "}, {"VCA", "3DO"}, {"KAP", "3D "}, {"VOZ", "3D "}})
    t = platform::strTran(t, from, to);
  return allTrim(t);
}

bool hasDrillHoles(const Order_Side& side, const shape::records::Form_Side* fs) {
  return !allTrim(side.cDrill).empty() || (fs && fs->aDrillhole && !fs->aDrillhole->empty());
}

// The drill holes the reader takes for the right side and mirrors for the
// left. The right side's drill text as held, else the holes of the shape's
// right side (the order window keeps them there). An ordered left side
// whose right side is not ordered or has no holes sends its own holes
// mirrored into the right side's frame: its drill text decoded, else its
// shape side's holes. Line ends as "#CRLF#", which the reader's decoder
// takes and which survive the envelope's CR LF removal.
std::string drillText(const Order_Header& o) {
  const bool leftOnly =
      o.oSideL->lOrder && (!o.oSideR->lOrder || !hasDrillHoles(*o.oSideR, o.oForm->oSideR.get()));
  const Order_Side& side = leftOnly ? *o.oSideL : *o.oSideR;
  const shape::records::Form_Side* fs = (leftOnly ? o.oForm->oSideL : o.oForm->oSideR).get();
  std::string text = side.cDrill;
  std::optional<shape::geometry::DrillList> holes;
  if (leftOnly && !allTrim(text).empty()) {
    // A text in the left side's frame cannot go as it is.
    const bool lines = text.find("DRILLE=") != std::string::npos;
    holes = shape::geometry::DECODEDRILLHOLE(text, "L", lines ? "VCA" : "AUTO").list;
    text.clear();
  }
  if (allTrim(text).empty() && (!holes || holes->empty()) && fs && fs->aDrillhole && !fs->aDrillhole->empty())
    holes = shape::geometry::drillListFrom(Value::newArray(*fs->aDrillhole));
  if (allTrim(text).empty() && holes && !holes->empty()) {
    const shape::geometry::DrillList sent = leftOnly ? shape::geometry::mirrored(*holes) : *holes;
    text = shape::geometry::encodeVcaDrill(&sent, nullptr, o.oForm->nDrMinThk);
  }
  for (const char* end : {"\r\n", "\n", "\r"}) text = platform::strTran(text, end, "#CRLF#");
  return text;
}

// A side's holes in its own frame, as drillText would take them: its drill
// text decoded, else its shape side's list.
shape::geometry::DrillList sideHoles(const Order_Side& side, const shape::records::Form_Side* fs) {
  if (!allTrim(side.cDrill).empty()) {
    const bool lines = side.cDrill.find("DRILLE=") != std::string::npos;
    return shape::geometry::DECODEDRILLHOLE(side.cDrill, side.cRL, lines ? "VCA" : "AUTO").list;
  }
  if (fs && fs->aDrillhole && !fs->aDrillhole->empty())
    return shape::geometry::drillListFrom(Value::newArray(*fs->aDrillhole))
        .value_or(shape::geometry::DrillList{});
  return {};
}

// The format carries one drill element, which the reader gives the right
// lens and mirrors for the left: an order for both eyes whose left holes
// are not the right ones mirrored (as they go, to the message's precision)
// comes back otherwise than it was written.
std::string drillNote(const Order_Header& o) {
  if (!o.oForm->lForm || !o.oSideR->lOrder || !o.oSideL->lOrder) return {};
  const shape::records::Form_Side* formR = o.oForm->oSideR.get();
  const shape::records::Form_Side* formL = o.oForm->oSideL.get();
  const bool right = hasDrillHoles(*o.oSideR, formR), left = hasDrillHoles(*o.oSideL, formL);
  const std::string head = "EDIFACT carries one set of drill holes: ";
  if (!right && !left) return {};
  if (!right)
    return head +
           "the left lens's holes go for both lenses, so the receiver drills the right lens too, with "
           "the holes mirrored";
  if (!left)
    return head +
           "the right lens's holes go for both lenses, so the receiver drills the left lens too, with "
           "the holes mirrored";
  const double thickness = o.oForm->nDrMinThk;
  const shape::geometry::DrillList sent = sideHoles(*o.oSideR, formR);
  const shape::geometry::DrillList own = shape::geometry::mirrored(sideHoles(*o.oSideL, formL));
  if (!sent.empty() && shape::geometry::encodeVcaDrill(&sent, nullptr, thickness) ==
                           shape::geometry::encodeVcaDrill(&own, nullptr, thickness))
    return {};
  return head +
         "the right lens's holes go for both lenses, so the receiver drills the left lens with them "
         "mirrored, not with its own holes";
}

// The lens group carries the lens, the first coating, hard coating and tint
// and one further option (the cut-to-order code, or with the XUH code set
// the old add-on code); every other option of an ordered side is left out,
// and the user is told which.
std::vector<std::string> optionsLeftOut(const Order_Side& s) {
  std::vector<std::string> out;
  if (!s.lOrder || !s.aCode) return out;
  std::vector<std::string> codes;
  for (const Value& slot : *s.aCode)
    if (slot.isArray() && !slot.array()->empty()) codes.push_back(allTrim((*slot.array())[0].text()));
  const std::string codeSet = optionCodeSet();
  const bool oldAddOn = oldAddOnCodes(codeSet);
  const std::vector<std::string> addOn =
      oldAddOn ? oldAddOnParts(codeSet, codes) : std::vector<std::string>{};
  std::vector<std::string> carriedTypes = {"02", "03", "04"};
  if (!oldAddOn) carriedTypes.emplace_back("20");
  for (std::size_t i = 1; i < s.aCode->size(); ++i) {
    const Value& slot = (*s.aCode)[i];
    if (!slot.isArray() || slot.array()->size() < 2) continue;
    const std::string code = allTrim((*slot.array())[0].text());
    const std::string type = allTrim((*slot.array())[1].text());
    if (code.empty()) continue;
    const auto carried = std::find(carriedTypes.begin(), carriedTypes.end(), type);
    if (carried != carriedTypes.end()) {
      carriedTypes.erase(carried);
      continue;
    }
    if (std::find(addOn.begin(), addOn.end(), code) != addOn.end()) continue;
    out.push_back(code);
  }
  return out;
}

// The centration of a lens goes in the RED group, which only an order with a
// shape has (an individual order's ILT group carries its PD): without a
// shape, each value an ordered side holds of it is left out, by the text
// the lens page labels it with.
std::vector<long> valuesLeftOut(const Order_Side& s, const Order_Header& o) {
  if (!s.lOrder || o.oForm->lForm) return {};
  std::vector<long> out;
  const bool individual = o.oIndividual && !allTrim(o.oIndividual->cType).empty();
  if (s.nPD != 0 && !individual) out.push_back(27);
  if (s.nDH != 0) out.push_back(20);
  if (s.nDecentX != 0 || s.nDecentY != 0) out.push_back(40);
  return out;
}

std::string leftOutWarning(const Order_Header& o) {
  std::string warning;
  const auto add = [&](const std::string& line) { warning += (warning.empty() ? "" : " ") + line; };
  for (const Order_Side* s : {o.oSideR.get(), o.oSideL.get()}) {
    const std::string side = config::text(s->cRL == "L" ? 7003 : 7002);
    for (const std::string& code : optionsLeftOut(*s)) add(config::text(98750, {side, code}));
    for (const long value : valuesLeftOut(*s, o)) add(config::text(98751, {side, config::text(value)}));
  }
  return warning;
}

// Segments in a message text: terminators not released by "?".
int segmentCount(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '?')
      ++i;
    else if (text[i] == '\'')
      ++n;
  }
  return n;
}

}  // namespace

std::string ediSideText(Order_Side& s) {
  const std::shared_ptr<Order_Header> o = s.order();
  if (!o || !o->oForm || !o->oIndividual || !s.oFormSide || !s.oIndividSide) return {};
  const platform::FieldCheck check;
  const bool shape = o->oForm->lForm;
  const bool individual = !allTrim(o->oIndividual->cType).empty();
  // An eye not ordered goes out only when the message needs a line, with
  // quantity 0.
  std::string t =
      std::string("LIN+") + (s.cRL == "R" ? "1" : "2") + "'" + "QTY+21:" + (s.lOrder ? "1" : "0") + "'";
  t += "FTX+AAA+1++" + groupGLA(s) + groupDEZ(s);
  if (shape) t += groupRED(s, *o);
  std::string comment;
  if (individual) {
    t += groupsIndividual(s, *o->oIndividual);
    comment = individualComment(*o);
  }
  t += groupDIV(s);
  t += "FTX+AAA+1++KOM*" + esc(allTrim(o->cRemark)) + "<:";
  t += "KOM*" + esc(comment) + "<:";
  t += "KOM*" + esc(allTrim(o->cRemarkKey)) + "<:" + "KOM*<'";
  if (shape) t += "FTX+AAA+1++" + groupFAS(s, *o);
  check.handOut(s.cRL == "L" ? "the left lens: " : "the right lens: ");
  return t;
}

EdiWritten writeEdiSide(Order_Side& side, const std::string& fileName) {
  // One message reads one state of its settings, each file looked at once.
  const config::SettingsReadScope settingsOnce;
  EdiWritten w;
  const platform::FieldCheck check;
  std::string text = ediSideText(side);
  if ((w.refusal = check.refusal()).empty()) {
    w.text = std::move(text);
    w.written = writeToFile(fileName, w.text, false);
  }
  return w;
}

std::string interchangeEnd(double counter) {
  return platform::upper("UNZ+" + messageNumber(counter) + "+TSL001'");
}

EdiWritten writeEdiOrder(Order_Header& o, EdiMessageCall& call) {
  // One message reads one state of its settings (the code sets, the
  // edition, the user), each file looked at once.
  const config::SettingsReadScope settingsOnce;
  EdiWritten w;
  if (!o.oSideR || !o.oSideL || !o.oForm) return w;
  std::string text;
  const platform::FieldCheck check;
  const double counter = call.counter;
  if (call.newInterchange) {
    const platform::LocalTime now = platform::localNow();
    const std::string stamp =
        platform::numberToTextZero(now.date.year() % 100, 2) +
        platform::numberToTextZero(now.date.month(), 2) + platform::numberToTextZero(now.date.day(), 2) +
        ":" + platform::numberToTextZero(now.hour, 2) + platform::numberToTextZero(now.minute, 2);
    text += platform::upper("UNA:+.? 'UNB+UNOW:5+00000000000:12+00000000000:12+" + stamp + "+TSL001+" +
                            esc(allTrim(call.password)) + ":BB'");
    call.counter = 0;
  }
  call.counter += 1;
  const std::string reference = "A" + messageNumber(call.counter);
  std::string messageType = "ORDERS";
  if (config::lensSettings().text("MEROVANT", "MODE") == "CUSTOMER" &&
      config::storageFor(config::StoragePurpose::Orders) == config::StorageMode::Dbf)
    messageType = "IORD" + config::stationName().substr(0, 2);
  const std::string customer = esc(allTrim(o.cCustNumb));
  const std::size_t messageStart = text.size();
  text += "UNH+" + reference + "+" + esc(messageType) + ":D:" + esc(call.version) + ":UN:DETS01'";
  text += "BGM+220+" + customer + "'";
  const std::string date = o.dEntryDate.empty() ? std::string(8, ' ') : o.dEntryDate.dtos();
  text += "DTM+137:" +
          esc(date + o.cEntryTime.substr(0, 2) + (o.cEntryTime.size() > 3 ? o.cEntryTime.substr(3, 2) : "")) +
          ":203'";
  text += "NAD+BY+" + customer + "::91+++++'";
  // Only the ordered eyes; both, with quantity 0, when neither is.
  const bool none = !o.oSideR->lOrder && !o.oSideL->lOrder;
  if (o.oSideR->lOrder || none) text += ediSideText(*o.oSideR);
  if (o.oSideL->lOrder || none) text += ediSideText(*o.oSideL);
  if (o.oForm->lForm)
    text += "FRM+" + esc(tracerName(o.oForm->cTracerTyp)) + "+" + esc(o.oForm->cTracerHex) + "+" +
            esc(drillText(o)) + "'";
  // The reader keeps a reference at its configured length: send what it
  // will read.
  const std::string ref = allTrim(o.cReference).substr(0, static_cast<std::size_t>(ediReferenceLength()));
  text += "RFF+CR:" + esc(allTrim(ref)) + "'";
  text += "UNS+S'";
  text += "UNT+" + std::to_string(segmentCount(std::string_view(text).substr(messageStart)) + 1) + "+" +
          reference + "'";
  if (call.lastMessage) text += interchangeEnd(call.counter);
  w.warning = leftOutWarning(o);
  w.note = drillNote(o);
  if (!w.warning.empty()) w.note += (w.note.empty() ? "" : "; ") + w.warning;

  // A refused message leaves the file and the count as they were.
  w.refusal = check.refusal();
  if (check.refused() || call.checkOnly) {
    call.counter = counter;
    return w;
  }
  w.written = writeToFile(call.fileName, text, call.newInterchange);
  w.text = std::move(text);
  return w;
}

}  // namespace orv::formats::edifact
