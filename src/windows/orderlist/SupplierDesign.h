#pragma once
// The edition's design of the list window's upper left corner as data: a
// panel (bitmap 3, a plain coloured area, or none) and the supplier picture
// (bitmap 2) on it, chosen by the edition code and GRAPHICTYPE.
#include <optional>
#include <string>
#include <string_view>

#include "ui/Geometry.h"

namespace orv::windows::orderlist {

enum class Panel { Bitmap, Plain, None };
enum class PanelColour { Unset, Standard, Background };  // Standard: colour number 0

struct DesignRow {
  int row = 0;  // 1 to 10, the row of the design table that applied
  Panel panel = Panel::Plain;
  PanelColour colour = PanelColour::Standard;
  int x = 1, w = 130, h = 60;  // the picture on the panel
};

// The first row whose test holds. An empty edition code is contained in no
// list, so it takes the last row.
DesignRow designRow(std::string_view edition, std::string_view graphicType);

struct DesignPlacement {
  DesignRow design;
  std::optional<ui::Pos> panelPos;  // none without a panel
  ui::Size panelSize;
  ui::Pos picturePos;  // on the panel, or on the drawing area without one
  ui::Size pictureSize;
};
// Where panel and picture go on a drawing area of height areaHeight.
DesignPlacement placeDesign(std::string_view edition, std::string_view graphicType, int areaHeight);

}  // namespace orv::windows::orderlist
