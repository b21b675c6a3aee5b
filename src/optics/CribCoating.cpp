/*
 * Matches a lens's crib to the coating sizes in the settings and updates the side record and the
 * contour together. adjustCribToCoating settles the type and mode, then either looks up the
 * current size in a table of rows or searches a sorted list for the first size that covers the
 * crib. The list searches can try the candidate contour through the CribEdge callback before they
 * change the crib labels or the contour. ADJUSTCRIB2COAT supplies that callback from the edge
 * evaluation, which also rewrites the thickness labels the check reads.
 */
#include "optics/CribCoating.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "config/SplitText.h"
#include "optics/EdgeThickness.h"
#include "optics/Labels.h"
#include "optics/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/PolarShape.h"
#include "shape/geometry/ShapeMeasures.h"

namespace orv::optics {

namespace {

using platform::Value;
namespace geometry = shape::geometry;

// All codes are negative, so they cannot be confused with 0 or with a positive size reported for
// "INFO".
constexpr double kRoundListEmpty = -1300;
constexpr double kRoundNoneFits = -1301;
constexpr double kOvalListEmpty = -1305;
constexpr double kOvalNoneFits = -1306;
constexpr double kRoundTooThin = -1307;
constexpr double kOvalTooThin = -1308;
// No setting can hold it: tells a key that is there but empty from a missing one.
constexpr std::string_view kAbsent =
    "\x01"
    "absent"
    "\x01";

double number(std::string_view text) { return platform::leadingNumber(text); }

// A whole number right-aligned in two characters; sizes of 100 mm and more keep all their digits.
std::string whole(double x) {
  // Rounding comes before the width is chosen: 99.6 becomes 100 and gets three characters, where
  // the unrounded value would have asked for two.
  const double r = platform::roundHalfAway(x, 0);
  return labelFixed(r, std::fabs(r) >= 100 ? 3 : 2, 0);
}

// One text per numbered key (a value holding ";" stays whole).
std::vector<std::string> entries(const Value& calcIni, std::string_view section, std::string_view key) {
  std::vector<std::string> out;
  for (const std::vector<std::string>& row : settingRows(calcIni, section, key, 3)) {
    std::string text;
    for (size_t i = 0; i < row.size(); ++i) text += (i ? ";" : "") + row[i];
    out.push_back(text);
  }
  return out;
}

// Both are full axes, compared with the CRIB and ELLH labels; they are halved only when a contour
// is generated.
struct Oval {
  double dia = 0, height = 0;
};

std::vector<Oval> ovals(const std::vector<std::string>& texts) {
  std::vector<Oval> out;
  for (const std::string& t : texts) {
    // A text "70/65" becomes diameter 70 and height 65. The indexing below relies on two numbers
    // coming back.
    const std::vector<double> p = config::SPLITTEXT_N(t, "/", true, 2);
    out.push_back({p[0], p[1]});
  }
  // The order decides which pair wins, because the search takes the first that fits. With 65/60,
  // 70/50 and 70/60, a crib of 66 by 55 gets 70/60.
  std::stable_sort(out.begin(), out.end(), [](const Oval& a, const Oval& b) {
    return a.dia != b.dia ? a.dia < b.dia : a.height < b.height;
  });
  return out;
}

std::vector<double> rounds(const std::vector<std::string>& texts) {
  std::vector<double> out;
  out.reserve(texts.size());
  for (const std::string& t : texts) out.push_back(number(t));
  // Ascending order makes the first size that is large enough also the smallest one.
  std::stable_sort(out.begin(), out.end());
  return out;
}

void writeLabel(const Value& side, std::string_view name, std::string text) {
  if (side.isObject()) platform::setMember(side, name, Value(std::move(text)));
}

// For "R" a is the radius, for "O" a and b are the half axes. The count is taken from the lens
// contour so that both have the same number of points. A refusal by the generator becomes nullopt.
std::optional<geometry::PolarShape> crib(std::string_view type, double a, double b, size_t count) {
  geometry::PolarShape out;
  if (!geometry::GENERATECRIBSHAPE(type, a, b, 25, static_cast<long long>(count), out)) return std::nullopt;
  return out;
}

// With CHECKTHK: an edge already too thin, or one the coated crib would make too thin.
bool tooThinCoated(const Value& side, double minimum, const std::optional<geometry::PolarShape>& coated,
                   const platform::Array& shape, const CribEdge& edge) {
  // The recorded thinnest point is tested first, which saves an evaluation when the edge is
  // already below the minimum. An empty label skips this test.
  const Label thinnest = readLabel(side, "THNP");
  if (!thinnest.empty && thinnest.number < minimum) return true;
  if (!coated) return false;
  // A coated edge exactly at the minimum does not pass, and neither does a negative failure code.
  // On success the thickness labels are left describing the coated crib, which the caller then
  // adopts.
  if (edge(*geometry::shapeValue(*coated).array()) > minimum) return false;
  edge(shape);  // the recorded thinnest and thickest points are the lens contour's again
  return true;
}

double listRound(const Value& calcIni, const Value& side, platform::Array& shape, std::string_view coatType,
                 double minimum, const CribEdge& edge) {
  const bool m = readLabel(side, "VQ_MATTYPE").text.starts_with("M");
  const std::vector<double> list = rounds(entries(calcIni, m ? "COATING_MIN" : "COATING", "CRIB"));
  if (list.empty()) return kRoundListEmpty;
  const double current = readLabel(side, "CRIB").number;
  // With sizes 65, 70 and 75 a crib of 68 gets 70, and one of 70 stays as it is.
  const auto fit = std::find_if(list.begin(), list.end(), [current](double d) { return d >= current; });
  if (fit == list.end()) return kRoundNoneFits;
  // Reports before anything is written, so neither the labels nor the contour change.
  if (coatType == "INFO") return *fit;
  // A crib already at a listed size needs no new contour, so the thickness check is skipped as
  // well.
  if (*fit > current) {
    if (coatType == "CHECKTHK" &&
        tooThinCoated(side, minimum, crib("R", *fit / 2, 0, shape.size()), shape, edge))
      return kRoundTooThin;
    // Reached only after the check has passed. The points keep their angles, and each takes half
    // the diameter as its radius.
    writeLabel(side, "CRIB", whole(*fit));
    for (Value& p : shape)
      if (p.isArray() && p.array()->size() >= 2) (*p.array())[1] = *fit / 2;
  }
  return 0;
}

double listOval(const Value& calcIni, const Value& side, platform::Array& shape, std::string_view coatType,
                double minimum, const CribEdge& edge) {
  const bool m = readLabel(side, "VQ_MATTYPE").text.starts_with("M");
  const std::vector<Oval> list = ovals(entries(calcIni, m ? "COATING_MIN" : "COATING", "CRIBELLH"));
  if (list.empty()) return kOvalListEmpty;
  const double dia = readLabel(side, "CRIB").number;
  const double height = readLabel(side, "ELLH").number;
  // One pair must cover both axes; a large diameter does not make up for too small a height.
  const auto fit = std::find_if(list.begin(), list.end(),
                                [&](const Oval& o) { return o.dia >= dia && o.height >= height; });
  if (fit == list.end()) return kOvalNoneFits;
  if (coatType == "INFO") return fit->height;
  // A pair the generator refuses (equal axes, a zero) has no contour to give the lens.
  const std::optional<geometry::PolarShape> oval = crib("O", fit->dia / 2, fit->height / 2, shape.size());
  if (!oval || oval->size() != shape.size()) return kOvalNoneFits;
  // Unlike the round list, a pair equal to the current crib is also checked and written again.
  if (coatType == "CHECKTHK" && tooThinCoated(side, minimum, oval, shape, edge)) return kOvalTooThin;
  writeLabel(side, "CRIB", whole(fit->dia));
  writeLabel(side, "ELLH", whole(fit->height));
  geometry::writeShape(shape, *oval);
  return 0;
}

double standardRows(const Value& calcIni, const Value& side, platform::Array& shape,
                    std::string_view coatType) {
  std::vector<std::vector<std::string>> rows = settingRows(calcIni, "COATING", "CRIB", 3);
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return number(a.empty() ? "" : a[0]) < number(b.empty() ? "" : b[0]);
  });
  const double current = readLabel(side, "CRIB").number;
  // The first column must equal the current crib exactly; there is no search for the next larger
  // size. Without a match nothing changes and the result is 0, in "INFO" too.
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [current](const auto& r) { return !r.empty() && number(r[0]) == current; });
  if (row == rows.end()) return 0;
  const std::string coated = row->size() > 1 ? (*row)[1] : std::string();
  const double size = number(coated);

  const std::optional<geometry::PolarShape> polar = geometry::shapeFrom(Value::newArray(shape));
  const double width = polar && !polar->empty() ? geometry::boxOf(*polar).width() : 0.0;
  if (width != size && coatType == "GEN") {
    // Half the difference goes on each radius: a contour 70 wide and a coated size of 72 move
    // every point out by 1. An oval thus keeps the difference between its axes.
    const double grow = (size - width) / 2;
    for (Value& p : shape)
      if (p.isArray() && p.array()->size() >= 2) (*p.array())[1] = (*p.array())[1].number() + grow;
  }
  // The label correction starts from the recorded crib, not from the measured contour width. From
  // 70 to 72, d is 1 and an ELLH of 60 becomes 62.
  const double d = current != size ? (size - current) / 2 : 0.0;
  const Label ellh = readLabel(side, "ELLH");
  // As in listOval, an oval crib reports its height and not its diameter.
  if (coatType == "INFO") return !ellh.empty ? ellh.number + 2 * d : size;
  writeLabel(side, "CRIB", coated);
  if (d != 0 && !ellh.empty) writeLabel(side, "ELLH", whole(ellh.number + 2 * d));
  return 0;
}

}  // namespace

double adjustCribToCoating(const Value& calcIni, const Value& vca, std::string_view side,
                           platform::Array& shape, std::string_view coatTypeArg, const CribEdge& edge) {
  std::string coatType(coatTypeArg.empty() ? "GEN" : coatTypeArg);
  // A type in the settings takes precedence over the caller's argument.
  if (const std::string t = settingText(calcIni, "COATING", "TYPE", kAbsent); t != kAbsent) coatType = t;
  const std::string mode = settingText(calcIni, "COATING", "MODE", "STD");
  const double minimum = number(settingText(calcIni, "COATING", "MINTHKCD", "0.2"));
  const Value vcaSide = sideRecord(vca, platform::equalsExact(side, "R") ? "R" : "L");

  // The round sizes of the COATING section switch the whole adjustment on. Without them the result
  // is 0 in every mode, even where oval pairs are listed.
  if (settingRows(calcIni, "COATING", "CRIB", 3).empty()) return 0;
  if (mode != "LIST") return standardRows(calcIni, vcaSide, shape, coatType);
  const std::string cribType = readLabel(vcaSide, "VQ_CRIBTYPE").text;
  if (cribType == "R") return listRound(calcIni, vcaSide, shape, coatType, minimum, edge);
  if (cribType == "O") return listOval(calcIni, vcaSide, shape, coatType, minimum, edge);
  return 0;
}

double ADJUSTCRIB2COAT(const Value& calcIni, const Value& vca, std::string_view side, platform::Array& shape,
                       std::string_view coatType, const Value& backSurf, const Value& frontTab,
                       const Value& log) {
  // Mode "C" makes the evaluation write THNP and its companions without a prefix, the labels
  // tooThinCoated reads. The captures are references, so the callback must not outlive this call.
  const CribEdge edge = [&](const platform::Array& contour) {
    try {
      return EVAL_EDGETHK(calcIni, "C", vca, side, contour, backSurf, frontTab, log);
    } catch (const std::exception&) {
      // Without the edge evaluation the coated edge cannot be shown thick enough.
      return -1000.0;
    }
  };
  return adjustCribToCoating(calcIni, vca, side, shape, coatType, edge);
}

void registerCribCoatingFunctions(platform::FunctionRegistry& r) {
  r.bind("ADJUSTCRIB2COAT", &ADJUSTCRIB2COAT,
         {"oCalcIni", "oVCA", "cSide", "aShape", {"cCoatType", "GEN"}, "oBackSurf", "oFrontTab", "oLog"});
}

}  // namespace orv::optics
