#include "config/Settings.h"
#include "individual/Individual_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "print/SheetParts.h"
#include "print/sheets/IndividualGroups.h"
#include "print/sheets/SheetBlocks.h"

namespace orv::print::individual {

using platform::Array;
using platform::Value;

namespace {

struct Known {
  const char* name;
  long caption;
};
constexpr Known kKnown[] = {
    {"CVD", 93},          {"PANTOSCOPIC", 10248}, {"OBJECTDIST", 10249},        {"FACEFORMANGLE", 10244},
    {"INSET", 155},       {"INITIAL", 150},       {"PROGRESSIONLENGTH", 10210}, {"DESIGNCODE", 212},
    {"CORRIDORCODE", 211}};

std::string caption(const std::string& section, const Known& k) {
  const std::string p = k.name;
  if (const std::string n = iniText(section, p + "DESCSHLANG"); !n.empty())
    return sheet::text(static_cast<long>(platform::leadingNumber(n)));
  if (std::string t = iniText(section, p + "DESCSHORT"); !t.empty()) return t;
  if (const std::string n = iniText(section, p + "DESCLANG"); !n.empty())
    return sheet::text(static_cast<long>(platform::leadingNumber(n)));
  if (std::string t = iniText(section, p + "DESC"); !t.empty()) return t;
  return sheet::text(k.caption);
}

// Rows 2 and 3 of a known parameter.
std::pair<std::string, std::string> values(const Context& c, const std::string& name, bool objectInMm,
                                           const std::string& design, const std::string& corridor) {
  const Value& s = c.side;
  if (name == "CVD")
    return {value(c.right, "nCVD", 5, 1, number(c.right, "nCVD") != 0),
            value(c.left, "nCVD", 5, 1, number(c.left, "nCVD") != 0)};
  if (name == "PANTOSCOPIC") return {value(s, "nPanto", 5, 1, flag(s, "lPanto")), ""};
  if (name == "OBJECTDIST") {
    const double d = number(s, "nObjectDist");
    if (d == 0) return {"", ""};
    return {objectInMm ? sheet::width(d * 10, 3, 0) : sheet::width(d, 4, 1), ""};
  }
  if (name == "FACEFORMANGLE") return {value(s, "nFaceForm", 5, 1, flag(s, "lFaceForm")), ""};
  if (name == "INSET")
    return {value(c.right, "nInset", 3, 1, flag(c.right, "lInset")),
            value(c.left, "nInset", 3, 1, flag(c.left, "lInset"))};
  if (name == "INITIAL") return {platform::allTrim(text(s, "cInitial")), ""};
  if (name == "PROGRESSIONLENGTH") return {value(s, "nProgLen", 2, 0, number(s, "nProgLen") != 0), ""};
  if (name == "DESIGNCODE") return {design, ""};
  return {corridor, ""};
}

void configured(Context& c) {
  const std::string& section = c.type;
  const std::string design =
      lookUp(iniList(section, "DESIGNCODEKEY"), iniTexts(section, "DESIGNCODETEXT", "DESIGNCODELANG"),
             text(c.side, "cDesignCode"), true);
  const std::string corridor =
      lookUp(iniList(section, "CORRIDORCODEKEY"), iniTexts(section, "CORRIDORCODETEXT", "CORRIDORCODELANG"),
             text(c.side, "cCorrCode"), true);
  const bool mm = config::individualSettings().logical(section, "OBJECTDISTMM", false);
  // One column per known name in list order; more than ten just widen the table.
  std::vector<Array> rows(3);
  for (const std::string& p : ::orv::individual::configuredParameters(c.type))
    for (const Known& k : kKnown) {
      if (p != k.name) continue;
      const auto [row2, row3] = values(c, p, mm, design, corridor);
      rows[0].push_back(caption(section, k));
      rows[1].push_back(row2);
      rows[2].push_back(row3);
      break;
    }
  shape(c, "8.Arial", 50, 150, "L", {sheet::entry("R", 1, "LINEB", true)}, std::move(rows));
}

void fixed(Context& c) {
  std::vector<Array> rows(3);
  for (size_t i = 0; i < 6; ++i) {
    const auto [row2, row3] = values(c, kKnown[i].name, false, "", "");
    rows[0].push_back(sheet::text(kKnown[i].caption));
    rows[1].push_back(row2);
    rows[2].push_back(row3);
  }
  shape(c, "8.Arial", 50, 150, "L",
        {sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("C", 1, "WIDTH", 120.0),
         sheet::entry("R", 1, "LINEB", true)},
        std::move(rows));
}

}  // namespace

bool zuwGroups(Context& c) {
  if (!contains(c.type, "ZUW")) return false;
  if (config::individualSettings().logical(c.type, "SHIFTPRINT", false))
    configured(c);
  else
    fixed(c);
  return true;
}

}  // namespace orv::print::individual
