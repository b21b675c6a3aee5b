#include "windows/orderlist/SupplierDesign.h"

#include "platform/Text.h"

namespace orv::windows::orderlist {

namespace {

// "It occurs in the text": a substring test in which an empty code never
// occurs.
bool occursIn(std::string_view code, std::string_view list) {
  return platform::containsText(list, code, platform::EmptyNeedle::NotContained);
}

}  // namespace

DesignRow designRow(std::string_view e, std::string_view g) {
  if (occursIn(e, "VQR KOJ QOD UVO K+W WYK WOX UKX ZEQ XOK KUY JQX UZU JOQ ZOV ORV")) {
    if (g == "XUH") return {1, Panel::Bitmap, PanelColour::Unset, 1, 130, 42};
    return {1, Panel::Bitmap, PanelColour::Standard, 1, 120, 60};
  }
  if (occursIn(e, "WUB")) {
    if (g == "ZUJ") return {2, Panel::Bitmap, PanelColour::Unset, 10, 94, 60};
    return {2, Panel::Bitmap, PanelColour::Unset, 20, 82, 65};
  }
  if (e == "YUF") return {3, Panel::Bitmap, PanelColour::Unset, 1, 91, 65};
  if (e == "KWE") return {4, Panel::Plain, PanelColour::Background, 1, 130, 60};
  if (e == "XUH") return {5, Panel::Plain, PanelColour::Background, 1, 130, 42};
  if (occursIn(e, "UWA#QAY")) {
    if (g == "VQR") return {6, Panel::Plain, PanelColour::Standard, 1, 120, 60};
    return {6, Panel::Plain, PanelColour::Standard, 1, 130, 49};
  }
  if (e == "XAJ") return {7, Panel::Bitmap, PanelColour::Unset, 25, 52, 65};
  if (occursIn("KIW", e)) return {8, Panel::Bitmap, PanelColour::Unset, 15, 83, 60};
  if (e == "OFW") return {9, Panel::None, PanelColour::Unset, 5, 120, 60};
  return {10, Panel::Plain, PanelColour::Standard, 1, 130, 60};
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
