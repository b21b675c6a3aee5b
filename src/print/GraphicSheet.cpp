/*
 * Lets the order sheets draw through the program's drawing object by wrapping it in the
 * SheetGraphic interface. A sheet sets the public fields, calls create, and then draws; the calls
 * are passed on to the wrapped object.
 */
#include "print/GraphicSheet.h"

#include "ui/drawing/Graphic.h"

namespace orv::print {
namespace {

class GraphicSheet : public SheetGraphic {
 public:
  // The fields reach g_ only here, so a colour, scale or size changed afterwards has no effect on
  // g_ until create runs again.
  void create() override {
    g_.oPS = oPS;
    g_.nColorFG = nColorFG;
    g_.nColorBG = nColorBG;
    g_.nColorDetail = nColorDetail;
    g_.nColorDrill = nColorDrill;
    g_.nColorOriginal = nColorOriginal;
    g_.nColorCompare = nColorCompare;
    g_.cSide = cSide;
    g_.nScale = nScale;
    g_.aSize = aSize;
    g_.aCenter = aCenter;
    g_.create();
  }
  void SetShape(const platform::Value& outlines, const std::string& side, double distance) override {
    g_.SetShape(outlines, side, distance);
  }
  void DrawShape(const std::string& mode) override { g_.DrawShape({}, mode); }
  platform::Value PrepareDetail(const platform::Value& order, const platform::Value& product,
                                const std::string& side) override {
    return g_.PrepareDetail(order, product, side);
  }
  void DrawDetail(const platform::Value& details, const std::string& mode, bool centric) override {
    g_.DrawDetail(details, mode, centric);
  }
  void DrawEdgeMarker(const std::string& side, const platform::Value& markers,
                      const std::string& mode) override {
    g_.DrawEdgeMarker(side, markers, mode);
  }
  double GetConv() const override { return g_.GetConv(); }
  ui::PagePoint GetCenter(const std::string& side) const override { return g_.centreOf(side); }
  void DrawDrillHole(const platform::Value& coordinates, int number, const std::string& mode) override {
    // The numbers go into a local vector, so what the drawing call does to it does not reach the
    // caller's coordinates.
    std::vector<double> hole = ui::drawing::numbersOf(coordinates);
    g_.DrawDrillHole(hole, number, mode);
  }

 private:
  ui::drawing::Graphic g_;
};

}  // namespace

void installGraphicSheets() {
  // Each call of the factory makes a new object with its own g_, so sheets share no settings.
  setSheetGraphicFactory([] { return std::make_unique<GraphicSheet>(); });
}

}  // namespace orv::print
