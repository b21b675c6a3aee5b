// read_Aufs and write_Aufs bound to the order classes by name.
#include "formats/aufs/AufsOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassInfo.h"

namespace orv::formats::aufs {

using order::Order_Header;
using order::Order_Side;
using platform::CallArgs;
using platform::Value;

void registerAufsMethods() {
  // An alias that is not text becomes empty and a record number that is not numeric becomes 0,
  // which readAufsOrder refuses because records start at 1.
  platform::extendClass<Order_Header>(
      "read_Aufs",
      [](Order_Header& o, CallArgs& a) {
        return Value(readAufsOrder(o, a[0].isText() ? a[0].text() : std::string(),
                                   a[1].isNumber() ? a[1].number() : 0));
      },
      {{"cAufs", ""}, {"nRecNo", 0}});
  // The side variants hand back an empty value, so a script cannot tell whether a record was read.
  platform::extendClass<Order_Side>("read_Aufs", [](Order_Side& s, CallArgs&) {
    readAufsSide(s);
    return Value();
  });
  platform::extendClass<Order_Header>(
      "write_Aufs",
      [](Order_Header& o, CallArgs& a) {
        // Only a logical true stores the shape; a number such as 1 counts as false.
        return Value(writeAufsOrder(o, a[0].isText() ? a[0].text() : std::string(),
                                    a[1].isLogical() && a[1].logical()));
      },
      {{"cFlag", ""}, {"lShape", false}});
  platform::extendClass<Order_Side>("write_Aufs", [](Order_Side& s, CallArgs&) {
    writeAufsSide(s);
    return Value();
  });
}

}  // namespace orv::formats::aufs
