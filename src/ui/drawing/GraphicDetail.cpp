#include "ui/drawing/Graphic.h"

namespace orv::ui::drawing {

platform::Value Graphic::PrepareDetail(const platform::Value&, const platform::Value&, std::string_view) {
  return platform::Value();
}

int Graphic::DrawDetail(const platform::Value&, std::string_view, bool) { return 0; }

}  // namespace orv::ui::drawing
