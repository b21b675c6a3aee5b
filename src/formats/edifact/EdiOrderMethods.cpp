// write_Edi and read_Edi bound to the order classes by name.
#include "formats/edifact/EdiOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassInfo.h"

namespace orv::formats::edifact {

using order::Order_Header;
using order::Order_Side;
using platform::CallArgs;
using platform::Value;

namespace {

std::string text(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }
// NIL or another type counts as false, so an omitted flag never starts or closes an interchange.
bool logical(const CallArgs& a, std::size_t i) { return a[i].isLogical() && a[i].logical(); }
Segments segments(const CallArgs& a, std::size_t i) {
  Segments out;
  if (!a[i].isArray()) return out;
  // An element that is not text becomes an empty segment, which keeps the positions of the others;
  // the reader finds no tag in it and passes over it.
  for (const Value& v : *a[i].array()) out.push_back(v.isText() ? v.text() : std::string());
  return out;
}

}  // namespace

// Each lambda reads its arguments by position in the parameter list given after it, so both must
// be changed together.
void registerEdiOrderMethods() {
  platform::extendClass<Order_Header>("write_Edi",
                                      [](Order_Header& o, CallArgs& a) {
                                        // checkOnly is not among the parameters and keeps its
                                        // false, so a call by name is a real write.
                                        EdiMessageCall call;
                                        call.fileName = text(a, 0);
                                        call.newInterchange = logical(a, 1);
                                        call.lastMessage = logical(a, 2);
                                        // The count is at index 4 because xUnused holds index 3,
                                        // which is not read; anything but a number starts the
                                        // count at 0.
                                        call.counter = a[4].isNumber() ? a[4].number() : 0;
                                        call.version = text(a, 5);
                                        call.password = text(a, 6);
                                        const EdiWritten w = writeEdiOrder(o, call);
                                        // writeEdiOrder changes call.counter through its
                                        // reference, so the count can be handed back only after
                                        // the call. A caller passes it in again for the next
                                        // message of the same interchange.
                                        a.assign(4, Value(call.counter));
                                        a.assign(7, Value(w.written));
                                        // Of EdiWritten only the text and the written flag reach
                                        // the caller by name; note, warning and refusal are not
                                        // passed on.
                                        return Value(w.text);
                                      },
                                      {{"cFile", Value()},
                                       {"lNewFile", false},
                                       {"lLast", false},
                                       {"xUnused", Value()},
                                       {"nCount", Value()},
                                       {"cVersion", ""},
                                       {"cPassword", ""},
                                       {"lWritten", Value()}});
  // The side's method has no lWritten argument and answers with the text alone.
  platform::extendClass<Order_Side>(
      "write_Edi", [](Order_Side& s, CallArgs& a) { return Value(writeEdiSide(s, text(a, 0)).text); },
      {{"cFile", Value()}});
  platform::extendClass<Order_Header>("read_Edi",
                                      [](Order_Header& o, CallArgs& a) {
                                        // The separators come from the caller, with the usual
                                        // EDIFACT characters as defaults. cTerminator is not read,
                                        // since the segments arrive already split.
                                        Delimiters d;
                                        d.component = text(a, 3);
                                        d.element = text(a, 4);
                                        d.release = text(a, 5);
                                        // The order is filled in place and must have been cleared
                                        // before: fields absent from the message keep what they
                                        // held. The result is NIL.
                                        readEdiOrder(o, segments(a, 0), segments(a, 1), text(a, 2), d);
                                        return Value();
                                      },
                                      {{"aSegment", Value()},
                                       {"aHead", Value()},
                                       {"cReference", ""},
                                       {"cCompSep", ":"},
                                       {"cElemSep", "+"},
                                       {"cRelease", "?"},
                                       {"cTerminator", "'"}});
  platform::extendClass<Order_Side>("read_Edi",
                                    [](Order_Side& s, CallArgs& a) {
                                      readEdiSide(s, segments(a, 0), text(a, 1), text(a, 2));
                                      // The side itself is returned even when readEdiSide left it
                                      // unchanged, as it does for a side without an order, form or
                                      // individual part.
                                      return Value(s.shared_from_this());
                                    },
                                    {{"aLine", Value()}, {"cElemSep", "+"}, {"cRelease", "?"}});
}

}  // namespace orv::formats::edifact
