// write_XML_KVB of Order_Header and Order_Side and write_XML_KVB_Form of
// Order_Side bound to the order classes by name.
#include "formats/rxorder/RxOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassInfo.h"
#include "shape/records/Form_Side.h"

namespace orv::formats::rxorder {

using order::Order_Header;
using order::Order_Side;
using platform::CallArgs;
using platform::Value;

void registerRxOrderMethods() {
  // The result tells whether the file took the order; the save stops on false.
  platform::extendClass<Order_Header>(
      "write_XML_KVB",
      [](Order_Header& o, CallArgs& a) { return Value(writeRxOrder(o, a[0].isText() ? a[0].text() : "")); },
      {{"cFile", ""}});
  platform::extendClass<Order_Side>("write_XML_KVB",
                                    [](Order_Side& s, CallArgs&) { return Value(rxOrderLens(s)); });
  // Without points the side's stored shape is written.
  platform::extendClass<Order_Side>("write_XML_KVB_Form",
                                    [](Order_Side& s, CallArgs& a) {
                                      static const platform::Array kNone;
                                      const platform::Array& points = a[0].isArray() ? *a[0].array()
                                                                      : s.oFormSide && s.oFormSide->aTrc
                                                                          ? *s.oFormSide->aTrc
                                                                          : kNone;
                                      return Value(rxOrderShape(s, points));
                                    },
                                    {{"aPoints", Value()}});
}

}  // namespace orv::formats::rxorder
