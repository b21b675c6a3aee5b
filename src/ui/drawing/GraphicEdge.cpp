#include <cmath>

#include "ui/drawing/Graphic.h"

namespace orv::ui::drawing {

bool Graphic::DrawDashedCircle(PagePoint centre, double diameter) {
  if (!oPS) return true;
  const double r = diameter / 2;
  for (int a = 0; a < 360; a += 6) {
    const double rad = a * M_PI / 180;
    oPS->moveTo({centre.x + r * std::cos(rad), centre.y + r * std::sin(rad)});
    oPS->arc(centre, r, a, 2);
  }
  return true;
}

int Graphic::DrawEdgeMarker(std::string_view, const platform::Value&, std::string_view, std::string_view,
                            bool) {
  return 0;
}

}  // namespace orv::ui::drawing
