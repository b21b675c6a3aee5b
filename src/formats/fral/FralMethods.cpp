// write_Fral and read_Fral bound to the order classes by name.
#include "formats/fral/FralFile.h"
#include "formats/fral/FralOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FieldCheck.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassInfo.h"

namespace orv::formats::fral {

using order::Order_Header;
using order::Order_Side;
using platform::CallArgs;
using platform::Value;

namespace {

std::string text(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }

}  // namespace

void registerFralMethods() {
  // The result tells whether the file took the order.
  platform::extendClass<Order_Header>(
      "write_Fral", [](Order_Header& o, CallArgs& a) { return Value(writeFralOrder(o, text(a, 0))); },
      {{"cFile", ""}});
  // Called alone, the side's keys go to the header's file at once.
  platform::extendClass<Order_Side>("write_Fral", [](Order_Side& s, CallArgs&) {
    const platform::FieldCheck check;
    writeFralSide(s);
    // A refused value leaves the file as it was.
    if (check.refused()) {
      platform::runtimeLog("FRAL: a side's keys not written: " + check.refusal());
      return Value(false);
    }
    const auto order = s.order();
    const auto file = order ? fralFileOf(*order) : nullptr;
    return Value(file && file->commit());
  });
  platform::extendClass<Order_Header>("read_Fral",
                                      [](Order_Header& o, CallArgs& a) {
                                        // A text answer is why the order is refused.
                                        const std::string refusal =
                                            readFralOrder(o, text(a, 0), a[1].isLogical() && a[1].logical());
                                        if (!refusal.empty()) return Value(refusal);
                                        return Value(o.shared_from_this());
                                      },
                                      {{"cFile", ""}, {"lWholeOrder", false}});
  platform::extendClass<Order_Side>("read_Fral", [](Order_Side& s, CallArgs&) {
    readFralSide(s);
    return Value();
  });
}

}  // namespace orv::formats::fral
