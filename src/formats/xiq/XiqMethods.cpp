// read_XML_XIQ of Order_Header and Order_Side and read_XML_XUH of
// Order_Header bound to the order classes by name.
#include "formats/xiq/XiqOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassInfo.h"

namespace orv::formats::xiq {

using order::Order_Header;
using order::Order_Side;
using platform::CallArgs;
using platform::Value;

namespace {
// An argument that is not a text becomes an empty one, which the readers take like an omitted
// argument.
std::string text(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }
}  // namespace

// Has to run before either method is called by name. Each entry unpacks the arguments, calls the
// matching reader and turns its result into a value; the omitted-argument defaults are empty
// texts.
void registerXiqMethods() {
  platform::extendClass<Order_Header>("read_XML_XIQ",
                                      [](Order_Header& o, CallArgs& a) {
                                        // A text answer is why the order is refused.
                                        const std::string refusal = readLensOrder(o, text(a, 0), text(a, 1));
                                        // An empty value means accepted, so callers must test for
                                        // a text and not for true.
                                        return refusal.empty() ? Value() : Value(refusal);
                                      },
                                      {{"cXML", ""}, {"cOrderXML", ""}});
  platform::extendClass<Order_Side>("read_XML_XIQ",
                                    [](Order_Side& s, CallArgs& a) {
                                      // The answer is true whatever was read; whether the side has
                                      // a lens is found in its lOrder.
                                      readLensOrderSide(s, text(a, 0));
                                      return Value(true);
                                    },
                                    {{"cXML", ""}});
  platform::extendClass<Order_Header>("read_XML_XUH",
                                      [](Order_Header& o, CallArgs& a) {
                                        // An empty second text makes the reader take the items
                                        // from the first document.
                                        const std::string refusal =
                                            readOrdLst(o, text(a, 0), text(a, 1), text(a, 2));
                                        return refusal.empty() ? Value() : Value(refusal);
                                      },
                                      {{"cXML", ""}, {"cItemXML", ""}, {"cShapeFolder", ""}});
}

}  // namespace orv::formats::xiq
