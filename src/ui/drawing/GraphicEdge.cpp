#include "ui/drawing/Graphic.h"

namespace orv::ui::drawing {

int Graphic::DrawEdgeMarker(std::string_view, const platform::Value&, std::string_view, std::string_view,
                            bool) {
  return 0;
}

}  // namespace orv::ui::drawing
