#pragma once
// The shape drawing of the local order sheet: the two lens outlines with
// their design details, edge markers and drill holes. The drawing object
// itself belongs to the window layer's shape drawing; the sheet reaches it
// through this interface and a factory the program installs. Without one
// the sheet prints without its drawing (one log line a page).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Value.h"
#include "ui/PresentationSpace.h"

namespace orv::print {

class SheetGraphic {
 public:
  virtual ~SheetGraphic() = default;

  // Set before create; colours are palette numbers.
  std::shared_ptr<ui::PresentationSpace> oPS;
  int nColorFG = 9, nColorBG = 0, nColorDetail = 7, nColorDrill = 3, nColorOriginal = 12, nColorCompare = 2;
  std::string cSide = "R";
  double nScale = 1;
  ui::PagePoint aSize{300, 300};
  std::optional<ui::PagePoint> aCenter;

  virtual void create() = 0;
  // outlines: {right, left} with side "B", each a list of {angle, radius mm}.
  virtual void SetShape(const platform::Value& outlines, const std::string& side, double distance) = 0;
  virtual void DrawShape(const std::string& mode) = 0;
  virtual platform::Value PrepareDetail(const platform::Value& order, const platform::Value& product,
                                        const std::string& side) = 0;
  // details: {right, left}; NIL for a side draws nothing there.
  virtual void DrawDetail(const platform::Value& details, const std::string& mode, bool centric) = 0;
  virtual void DrawEdgeMarker(const std::string& side, const platform::Value& markers,
                              const std::string& mode) = 0;
  // Page units per mm.
  virtual double GetConv() const = 0;
  virtual ui::PagePoint GetCenter(const std::string& side) const = 0;
  // {x1, y1, x2, y2} in page units; number above 0 labels the hole.
  virtual void DrawDrillHole(const platform::Value& coordinates, int number, const std::string& mode) = 0;
};

using SheetGraphicFactory = std::function<std::unique_ptr<SheetGraphic>()>;

// Installs the factory; an empty one leaves the sheets without drawing.
// Returns the previous one.
SheetGraphicFactory setSheetGraphicFactory(SheetGraphicFactory factory);
std::unique_ptr<SheetGraphic> makeSheetGraphic();

}  // namespace orv::print
