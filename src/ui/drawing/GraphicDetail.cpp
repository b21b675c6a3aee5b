#include <memory>

#include "catalogue/LensProduct.h"
#include "order/Order_Header.h"
#include "ui/drawing/DesignDetail.h"
#include "ui/drawing/Graphic.h"

namespace orv::ui::drawing {

platform::Value Graphic::PrepareDetail(const platform::Value& order, const platform::Value& product,
                                       std::string_view side) {
  const auto o = std::dynamic_pointer_cast<order::Order_Header>(order.isObject() ? order.object() : nullptr);
  if (!o) return platform::Value();
  const std::string s(side.empty() ? std::string_view(cSide) : side);
  auto p = std::dynamic_pointer_cast<catalogue::LensProduct>(product.isObject() ? product.object() : nullptr);
  // Without a product the array holds what the other sources give.
  if (!p) p = std::make_shared<catalogue::LensProduct>(s == "R" ? "R" : "L");
  return prepareDetail(*o, nullptr, nullptr, nullptr, *p, s);
}

int Graphic::DrawDetail(const platform::Value&, std::string_view, bool) { return 0; }

}  // namespace orv::ui::drawing
