#include "config/Settings.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "print/MemberByName.h"
#include "print/SheetParts.h"
#include "print/sheets/IndividualGroups.h"
#include "print/sheets/SheetBlocks.h"

namespace orv::print::individual {

using platform::Array;
using platform::Value;
using sheet::entry;
using sheet::text;

namespace {

Value firstColumn() { return entry("C", 1, "WIDTH", 160.0); }

std::string f51(const Value& side, const char* name) { return value(side, name, 5, 1, true); }
std::string f20(const Value& side, const char* name) { return value(side, name, 2, 0, true); }

std::string cvd(const Value& side) { return f51(side, "nCVD"); }

bool productType5(const Context& c, const char* code) {
  return memberText(sheet::element(c.v.ownProducts, 1), "cType5") == code ||
         memberText(sheet::element(c.v.ownProducts, 2), "cType5") == code;
}

void groupA(Context& c) {
  const Value& s = c.side;
  const std::string initials = text(s, "cInitial");
  // The caption is written once as characters; the rows hold OEM bytes.
  shape(c, "10.Arial", 50, 180, "L", {captionFont(), captionLine()},
        {{text(93), "Vorneigung", "Objektabst.", "FSW", platform::utf8ToOem("Prog.länge")},
         {cvd(c.right), f51(s, "nPanto"), f20(s, "nObjectDist"), f20(s, "nFaceForm"), f20(s, "nProgLen")},
         {cvd(c.left), "", "", initials.empty() ? "" : "Initialen: ", initials}});
}

void groupB(Context& c) {
  std::vector<Array> rows(2);
  if (inList(c.type, "QO1 QO7")) {
    rows[0].push_back(text(91));
    rows[1].push_back(f20(c.side, "nFaceForm"));
  }
  if (inList(c.type, "QO6 QO7")) {
    rows[0].push_back("Framefit");
    rows[1].push_back(value(c.side, "nFrameFit", 3, 1, true));
  }
  shape(c, "10.Arial", 50, 320, "L", {captionFont(), captionLine()}, std::move(rows));
}

void groupCD(Context& c, long caption, const char* member) {
  shape(c, "10.Arial", 50, 300, "L", {captionFont(), firstColumn(), captionLine()},
        {{text(93), text(92), text(caption)},
         {cvd(c.right), f51(c.side, "nPanto"), f51(c.side, member)},
         {cvd(c.left), "", ""}});
}

void groupE(Context& c) {
  const Value& s = c.side;
  const bool mid = productType5(c, "O");
  std::vector<Array> rows = {{text(10255), text(10248), text(10249), text(10244), "Framefit", text(150)},
                             {cvd(c.right), f51(s, "nPanto"), f51(s, "nObjectDist"), f51(s, "nFaceForm"),
                              value(s, "nFrameFit", 3, 1, true), platform::allTrim(text(s, "cInitial"))},
                             Array(6, Value(""))};
  rows[2][0] = cvd(c.left);
  if (mid) {
    rows[0].push_back("M.I.D.");
    rows[1].push_back(f51(s, "nMID"));
    rows[2].push_back("");
  }
  if (c.type == "QO5") {
    const std::string base =
        lookUp(iniList("QO5", "BASECURVEKEY"), iniTexts("QO5", "BASECURVE", "BASECURVELANG"),
               text(s, "cBasecurve"), true);
    const std::string near = lookUp(iniList("QO5", "NEARTYPEKEY"),
                                    iniTexts("QO5", "NEARTYPE", "NEARTYPELANG"), text(s, "cNearType"), true);
    Array row(mid ? 7 : 6, Value(""));
    row[0] = text(10251) + ": " + near;
    if (mid || !productType5(c, "S")) row[3] = text(6) + ": " + base;
    rows.push_back(std::move(row));
  }
  shape(c, "8.Arial", 50, mid ? 140 : 150, "L", {captionFont(), firstColumn(), captionLine()},
        std::move(rows));
}

void groupF(Context& c) {
  const Value& s = c.side;
  shape(c, "10.Arial", 50, 190, "R",
        {captionFont(), captionLine(), entry("C", 3, "WIDTH", 380.0), entry("C", 3, "ALIGNV", "M")},
        {{text(146), text(145), text(143)},
         {lookUp(c.xajKeys, c.xajTexts, text(s, "cBasecurve"), true), f20(s, "nProgLen"),
          f20(s, "nObjectDist")}});
}

void groupH(Context& c) {
  const Value& s = c.side;
  const bool panto = config::individualSettings().logical(c.type, "PANTO", false);
  std::vector<Array> rows(2);
  if (panto) {
    rows[0].push_back(text(10248));
    rows[1].push_back(f51(s, "nPanto"));
  }
  rows[0].push_back(text(10244));
  rows[1].push_back(f51(s, "nFaceForm"));
  shape(c, "10.Arial", 50, 150, "L", {captionFont(), captionLine()}, std::move(rows));
}

}  // namespace

bool qodGroups(Context& c) {
  if (inList(c.type, "QOD DO5 ZU0"))
    groupA(c);
  else if (inList(c.type, "QO1 QO6 QO7"))
    groupB(c);
  else if (inList(c.type, "QO2 ZOD ZA6 ZO8"))
    groupCD(c, 91, "nFaceForm");
  else if (c.type == "QO3")
    groupCD(c, 94, "nObjectDist");
  else if (inList(c.type, "QO4#QO5"))
    groupE(c);
  else if (c.type == "XAJ")
    groupF(c);
  else if (inList(c.type, "QOS DU0 ZU1 VU0 RU1 VOD ZIZ"))
    shape(c, "10.Arial", 50, 350, "L", {captionFont(), captionLine()},
          {{text(77)}, {f20(c.side, "nProgLen")}});
  else if (contains(c.type, "ZOR"))
    groupH(c);
  else
    return false;
  return true;
}

}  // namespace orv::print::individual
