#pragma once
// The completion of an imported order after it has its number, the
// workstation's data, its supplier and its product information, and before
// the check: default order type, values of each side's lens product,
// conversions of individual types, the eye-rotation question (through the
// message sink), an edition's control flag, frame data and the reference.
#include <string>

namespace orv::order {
class Order_Header;
}
namespace orv::catalogue {
class LensProduct;
}
namespace orv::shape::records {
class FrameCls;
}

namespace orv::formats::exchange {

struct CompletionContext {
  catalogue::LensProduct& product;
  shape::records::FrameCls& frame;
  std::string edition;     // the station's config::Edition::configuration()
  std::string importType;  // the layout name of the file
  std::string interface;   // the section of INTERFACE.INI of the import
};

// Empty when done; else why the order's frame could not be read from the
// catalogue (its index could not be read to its end), in the user's words.
std::string completeImportedOrder(order::Order_Header& order, const CompletionContext& context);

// A base curve as four digits, hundredths (6.25 gives "0625").
std::string baseCurveCode(double baseCurve);

}  // namespace orv::formats::exchange
