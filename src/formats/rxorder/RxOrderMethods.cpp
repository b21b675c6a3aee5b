// write_XML_KVB of Order_Header and Order_Side and write_XML_KVB_Form of
// Order_Side bound to the order classes by name.
#include "formats/rxorder/RxOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/FieldCheck.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassInfo.h"
#include "shape/records/Form_Side.h"

namespace orv::formats::rxorder {

using order::Order_Header;
using order::Order_Side;
using platform::CallArgs;
using platform::Value;

namespace {

// A part written by name holds no refused value: empty text, the reason in the log.
template <class Write>
Value checked(const Write& write) {
  const platform::FieldCheck check;
  std::string text = write();
  if (!check.refused()) return Value(std::move(text));
  platform::runtimeLog("rxOrder: no element written: " + check.refusal());
  return Value(std::string());
}

}  // namespace

void registerRxOrderMethods() {
  // The result tells whether the file took the order; the save stops on false.
  platform::extendClass<Order_Header>(
      "write_XML_KVB",
      [](Order_Header& o, CallArgs& a) { return Value(writeRxOrder(o, a[0].isText() ? a[0].text() : "")); },
      {{"cFile", ""}});
  platform::extendClass<Order_Side>(
      "write_XML_KVB", [](Order_Side& s, CallArgs&) { return checked([&] { return rxOrderLens(s); }); });
  // Without points the side's stored shape is written.
  platform::extendClass<Order_Side>("write_XML_KVB_Form",
                                    [](Order_Side& s, CallArgs& a) {
                                      static const platform::Array kNone;
                                      const platform::Array& points = a[0].isArray() ? *a[0].array()
                                                                      : s.oFormSide && s.oFormSide->aTrc
                                                                          ? *s.oFormSide->aTrc
                                                                          : kNone;
                                      return checked([&] { return rxOrderShape(s, points); });
                                    },
                                    {{"aPoints", Value()}});
}

}  // namespace orv::formats::rxorder
