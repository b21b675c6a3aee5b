// write_Dravi bound to the order classes by name.
#include "formats/mo1/Mo1Order.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassInfo.h"

namespace orv::formats::mo1 {

using order::Order_Header;
using order::Order_Side;
using platform::CallArgs;
using platform::Value;

void registerMo1Methods() {
  // 0 when the send file and the shape files were written (Mo1Written).
  platform::extendClass<Order_Header>(
      "write_Dravi",
      [](Order_Header& o, CallArgs& a) { return Value(writeMo1Order(o, a[0].isText() ? a[0].text() : "")); },
      {{"cFileName", ""}, {"xUnused1", Value()}, {"xUnused2", Value()}});
  platform::extendClass<Order_Side>(
      "write_Dravi",
      [](Order_Side& s, CallArgs& a) {
        platform::Array lines;
        for (std::string& l : mo1SideLines(s, a[0].isLogical() && a[0].logical()))
          lines.emplace_back(std::move(l));
        return Value::newArray(std::move(lines));
      },
      {{"lSingle", false}});
}

}  // namespace orv::formats::mo1
