// The lens page's one name table: the spellings its files and the filter
// rules use for panel members where the panels' tables name them otherwise.
// Letter case never counts, so only other words are listed here.
#include <array>

#include "catalogue/selection/BrandBoxes.h"
#include "platform/NoCase.h"
#include "windows/selection/PanelClass.h"

namespace orv::windows::selection {
namespace {

namespace brand = catalogue::selection::brand;

// The page's box, the table's box of the same brand or choice.
// clang-format off
constexpr PanelAlias kAliases[] = {
    {"_SELECTIONKWE", brand::kBrenvik, "LMORDIX"},
    {"_SELECTIONKWE", brand::kPexor, "LTALVEK"},
    {"_SELECTIONQOD", brand::kVelt, "LYV"},
    {"_SELECTIONQOD", brand::kTrume, "LMORLET"},
    {"_SELECTIONJQX", brand::kPexor, "LVALDRIN"},
    {"_SELECTIONJQX", brand::kOrbelle, "LCORBANE"},
    // The QOD maker boxes by their place from the top: Kembra, then these.
    {"_SELECTIONQOD", "lMirt", "LMORLET"},
    {"_SELECTIONQOD", "lZR", "LYV"},
    // Sub-groups by their main group and place.
    {"_SELECTIONXUH", "lVetra", "LARVON"},
    {"_SELECTIONXUH", "lQuillon", "LARVON"},
    {"_SELECTIONUWA", "vOdodoRA", "LVELQUA"},
    {"_SELECTIONUWA", "lDravemo", "LVELQUA"},
    {"_SELECTIONUWA", "zEza", "LBIVEX"},
    {"_SELECTIONUWA", "lVarnel", "LBIVEX"},
};
// clang-format on

}  // namespace

std::span<const PanelAlias> panelAliases() { return kAliases; }

std::string_view memberOf(std::string_view className, std::string_view spelling) {
  for (const PanelAlias& a : kAliases)
    if (platform::equalsNoCase(a.className, className) && platform::equalsNoCase(a.spelling, spelling))
      return a.member;
  return spelling;
}

}  // namespace orv::windows::selection
