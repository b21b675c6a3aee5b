#pragma once
// The design details of one lens: a detail array of 100 elements (numbered
// from 1, unset elements NIL) gathered from the lens product, a VCA record,
// the order's shape, the order side and a production record, in that order.
// Element meanings and labels are in detailLabel(); the drawing object draws
// the array, DETAIL2TEXT writes it for diagnosis.
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}
namespace orv::catalogue {
class LensProduct;
}
namespace orv::order {
class Order_Header;
}
namespace orv::shape::records {
class Form_Header;
}
namespace orv::production {
class Production_Header;
}
namespace orv::formats::vca {
class VCA_Header;
}

namespace orv::ui::drawing {

constexpr size_t kDetailSize = 100;

// The detail array of the side ("R" or any other value for the left lens).
// form null: the order's shape; vca null: a record made from the order with
// the product on both sides; production null: no calculation values. The
// calculation's request and answer are deciphered with the program's key
// setting and never leave this function.
platform::Value prepareDetail(const order::Order_Header& oOrder, const shape::records::Form_Header* oForm,
                              const production::Production_Header* oProduction,
                              const formats::vca::VCA_Header* oVCA, const catalogue::LensProduct& oProduct,
                              std::string_view cSide);

// The array as 60 lines "LABEL:" padded to 14, the value, CR LF, in the
// fixed label order. Values: texts unchanged; numbers in the runtime's
// default form without its leading blanks (1.5, 2, -0.25); true ".T.",
// false ".F."; unset "NIL"; lists "{a,b}" with their elements so written.
// A shorter array writes its missing elements as unset.
std::string DETAIL2TEXT(const platform::Value& aDetail);

// DETAIL2TEXT by name.
void registerDrawingFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::ui::drawing
