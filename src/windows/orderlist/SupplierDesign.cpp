#include "windows/orderlist/SupplierDesign.h"

#include "config/EditionTable.h"

namespace orv::windows::orderlist {

namespace {

// How a design rule's codes are matched, as each rule always did: "within"
// searches the list, in which an empty code never occurs; "holds" takes a
// code that contains the listed one.
enum class CodeMatch { Within, Exact, Holds };

// The design rule each edition code (MEROVANT TYPE) takes, tried in order;
// rule 10 when none holds.
struct DesignEditions {
  int row;
  CodeMatch match;
  std::string_view codes;
};
constexpr DesignEditions kDesignEditions[] = {
    {1, CodeMatch::Within, "VQR KOJ QOD UVO K+W WYK WOX UKX ZEQ XOK KUY JQX UZU JOQ ZOV ORV"},
    {2, CodeMatch::Within, "WUB"},
    {3, CodeMatch::Exact, "YUF"},
    {4, CodeMatch::Exact, "KWE"},
    {5, CodeMatch::Exact, "XUH"},
    {6, CodeMatch::Within, "UWA#QAY"},
    {7, CodeMatch::Exact, "XAJ"},
    {8, CodeMatch::Holds, "KIW"},
    {9, CodeMatch::Exact, "OFW"},
};

int designRule(std::string_view edition) {
  for (const DesignEditions& e : kDesignEditions) {
    const bool holds = e.match == CodeMatch::Within  ? config::editionWithin(e.codes, edition)
                       : e.match == CodeMatch::Exact ? edition == e.codes
                                                     : edition.find(e.codes) != std::string_view::npos;
    if (holds) return e.row;
  }
  return 10;
}

}  // namespace

DesignRow designRow(std::string_view e, std::string_view graphicType) {
  switch (designRule(e)) {
    case 1:
      if (graphicType == "XUH") return {1, Panel::Bitmap, PanelColour::Unset, 1, 130, 42};
      return {1, Panel::Bitmap, PanelColour::Standard, 1, 120, 60};
    case 2:
      if (graphicType == "ZUJ") return {2, Panel::Bitmap, PanelColour::Unset, 10, 94, 60};
      return {2, Panel::Bitmap, PanelColour::Unset, 20, 82, 65};
    case 3:
      return {3, Panel::Bitmap, PanelColour::Unset, 1, 91, 65};
    case 4:
      return {4, Panel::Plain, PanelColour::Background, 1, 130, 60};
    case 5:
      return {5, Panel::Plain, PanelColour::Background, 1, 130, 42};
    case 6:
      if (graphicType == "VQR") return {6, Panel::Plain, PanelColour::Standard, 1, 120, 60};
      return {6, Panel::Plain, PanelColour::Standard, 1, 130, 49};
    case 7:
      return {7, Panel::Bitmap, PanelColour::Unset, 25, 52, 65};
    case 8:
      return {8, Panel::Bitmap, PanelColour::Unset, 15, 83, 60};
    case 9:
      return {9, Panel::None, PanelColour::Unset, 5, 120, 60};
    default:
      return {10, Panel::Plain, PanelColour::Standard, 1, 130, 60};
  }
}

DesignPlacement placeDesign(std::string_view edition, std::string_view graphicType, int areaHeight) {
  DesignPlacement p;
  p.design = designRow(edition, graphicType);
  p.pictureSize = {p.design.w, p.design.h};
  if (p.design.panel == Panel::None) {
    p.picturePos = {5, 590};
    return p;
  }
  const int panelHeight = areaHeight - 584;
  p.panelPos = ui::Pos{1, 584};
  p.panelSize = {134, panelHeight};
  p.picturePos = {p.design.x, (panelHeight - p.design.h) / 2};
  return p;
}

}  // namespace orv::windows::orderlist
