#include <algorithm>
#include <cctype>

#include "config/Edition.h"
#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "print/SheetEdition.h"
#include "print/SheetParts.h"
#include "print/sheets/IndividualGroups.h"
#include "print/sheets/SheetBlocks.h"

namespace orv::print::individual {

using platform::Array;
using platform::Value;
using sheet::entry;
using sheet::text;

namespace {

std::string f51(const Value& side, const char* name, bool shown) { return value(side, name, 5, 1, shown); }

void zit(Context& c) {
  const Value& s = c.side;
  const std::string life = text(s, "cLifeStyle");
  const std::string word = platform::isEmptyText(life) ? "" : life == "S" ? "Spontan" : "Drive";
  shape(c, "8.Arial", 60, 150, "L", {captionFont(), entry("C", 1, "WIDTH", 120.0), captionLine()},
        {{text(93), text(10248), text(10244), text(10249), "Lifestyle"},
         {f51(c.right, "nCVD", number(c.right, "nCVD") != 0), f51(s, "nPanto", flag(s, "lPanto")),
          f51(s, "nFaceForm", flag(s, "lFaceForm")),
          value(s, "nObjectDist", 4, 1, number(s, "nObjectDist") != 0), word},
         {f51(c.left, "nCVD", number(c.left, "nCVD") != 0), "", "", "", ""}});
}

std::string fullPreferences(const std::string& preference) {
  std::string out;
  const long texts[] = {70, 71, 72};
  for (size_t i = 0; i < 3; ++i)
    if (i < preference.size() && preference[i] == '1') out += text(texts[i]) + " / ";
  return out.empty() ? text(7057) : out.substr(0, out.size() - 3);
}

// Tilt and face-form texts: the language list with P, else the one without,
// in lower case.
std::vector<std::string> qe2Texts(const std::string& own, const std::string& other) {
  if (!iniText("QE2", own).empty()) return iniTexts("QE2", "", own);
  if (iniText("QE2", other).empty()) return {};
  std::vector<std::string> texts = iniTexts("QE2", "", other);
  for (std::string& t : texts)
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return texts;
}

// The text at the place of the first reference number equal to the value;
// an element that reads as no number counts as 0.
bool byReference(const std::vector<std::string>& refs, const std::vector<std::string>& texts, double v,
                 std::string& cell) {
  for (size_t i = 0; i < refs.size(); ++i)
    if (platform::leadingNumber(refs[i]) == v) {
      cell = i < texts.size() ? texts[i] : std::string();
      return true;
    }
  return false;
}

void qe2(Context& c) {
  const Value& s = c.side;
  const std::vector<std::string> refCvd = iniList("QE2", "REFCVD"), refPanto = iniList("QE2", "REFPANTO");
  const std::vector<std::string> refFace = iniList("QE2", "REFFACE"), refBody = iniList("QE2", "REFBODY");
  const std::vector<std::string> cvdTexts =
      iniText("QE2", "LANGCVD").empty() ? std::vector<std::string>{} : iniTexts("QE2", "", "LANGCVD");
  const std::vector<std::string> pantoTexts = qe2Texts("LANGPPANTO", "LANGPANTO");
  const std::vector<std::string> faceTexts = qe2Texts("LANGPFACE", "LANGFACE");
  const bool small = sheet::smallQe2Table(config::edition());
  const std::string hand = text(s, "cHand");
  Array row2 = {f51(s, "nCVD", number(s, "nCVD") != 0),
                f51(s, "nPanto", number(s, "nPanto") != 0 || flag(s, "lPanto")),
                f51(s, "nFaceForm", number(s, "nFaceForm") != 0 || flag(s, "lFaceForm")),
                "",
                "",
                value(c.right, "nInset", 3, 1, flag(c.right, "lInset"))};
  std::string cell;
  if (byReference(refCvd, cvdTexts, number(s, "nCVD"), cell)) row2[0] = cell;
  if (byReference(refPanto, pantoTexts, number(s, "nPanto"), cell)) row2[1] = cell;
  if (byReference(refFace, faceTexts, number(s, "nFaceForm"), cell)) row2[2] = cell;
  const std::string body = text(s, "cBodyHeight");
  const double distance = number(s, "nObjectDist");
  const char* const classes[] = {"<160", "160-180", ">180"};
  for (int i = 0; i < 3; ++i)
    if (body == std::string("H") + char('1' + i)) {
      row2[4] = classes[i];
      // Without a first body value the distance counts as differing from it.
      if (distance != 0 && (refBody.empty() || distance != platform::leadingNumber(refBody[0])))
        row2[3] = sheet::trimmed(distance, 5, 1);
    }
  if (distance != 0 && platform::isEmptyText(body)) row2[3] = sheet::trimmed(distance, 5, 1);
  shape(c, small ? "8.Arial" : "10.Arial", 50, 145, "R",
        {captionFont(), sheet::cellEntry(1, 4, "ALIGNH", "M"), sheet::cellEntry(3, 1, "ALIGNV", "L"),
         entry("C", 6, "WIDTH", 100.0), captionLine()},
        {{text(10255), text(10243), text(10244), text(10249), text(10264), text(155)},
         row2,
         {hand == "R"   ? text(10314)
          : hand == "L" ? text(10315)
                        : "",
          "", "", "", "", value(c.left, "nInset", 3, 1, flag(c.left, "lInset"))}});
}

}  // namespace

bool secondGroups(Context& c) {
  const Value& s = c.side;
  if (contains(c.type, "ZIT")) {
    zit(c);
  } else if (c.type == "KYB") {
    shape(
        c, "10.Arial", 50, 190, "L", {captionFont(), captionLine()},
        {{text(93), text(95), text(96)},
         {f51(s, "nCVD", true), value(s, "nHeadIncl", 2, 0, true), fullPreferences(text(s, "cPreference"))}});
  } else if (c.type == "KY2") {
    const std::string p = text(s, "cPreference");
    const char first = p.empty() ? ' ' : p[0];
    shape(c, "10.Arial", 50, 190, "L", {captionFont(), captionLine(), entry("C", 1, "WIDTH", 300.0)},
          {{text(93), text(96)},
           {f51(s, "nCVD", true), text(first == 'N'   ? 70
                                       : first == 'F' ? 72
                                                      : 7057)},
           {"", ""}});
  } else if (c.type == "QEV" || c.type == "WU2") {
    shape(c, "10.Arial", 50, c.type == "QEV" ? 190 : 150, "R",
          {captionFont(), captionLine(), entry("C", 3, "WIDTH", 380.0), entry("C", 3, "ALIGNV", "M")},
          {{text(93), text(127), text(91)},
           {f51(s, "nCVD", true), f51(s, "nPanto", true), f51(s, "nFaceForm", true)}});
  } else if (inList(c.type, "QE2#QE3#QE4")) {
    qe2(c);
  } else if (c.type == "WUF") {
    shape(c, "10.Arial", 50, 150, "R",
          {captionFont(), captionLine(), entry("C", 4, "WIDTH", 380.0), entry("C", 4, "ALIGNV", "M")},
          {{text(143), text(93), text(127), text(91)},
           {f51(s, "nObjectDist", true), f51(s, "nCVD", true), f51(s, "nPanto", true),
            f51(s, "nFaceForm", true)}});
  } else {
    return false;
  }
  return true;
}

}  // namespace orv::print::individual
