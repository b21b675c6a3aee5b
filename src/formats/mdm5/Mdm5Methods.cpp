// write_MDM5 and read_MDM5 bound to the order classes by name.
#include "formats/mdm5/Mdm5Order.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassInfo.h"

namespace orv::formats::mdm5 {

using order::Order_Header;
using order::Order_Side;
using platform::CallArgs;
using platform::Value;

namespace {

// Binds the MDM5 writer and reader to the order classes and turns loosely typed call arguments
// into C++ parameters and back. The positions used in each lambda follow the name and default list
// behind it, so both must change together. Results beyond the return value go back through assign
// into the last arguments. Calls by these names depend on registerMdm5Methods having run.
std::string text(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }
// Keeps a missing argument apart from an empty text: a missing head number is written as five
// blanks, an empty one as "00000".
std::optional<std::string> given(const CallArgs& a, std::size_t i) {
  return a[i].isText() ? std::optional(a[i].text()) : std::nullopt;
}
bool logical(const CallArgs& a, std::size_t i) { return a[i].isLogical() && a[i].logical(); }

}  // namespace

void registerMdm5Methods() {
  platform::extendClass<Order_Header>(
      "write_MDM5",
      [](Order_Header& o, CallArgs& a) {
        const Mdm5Head head{given(a, 4), given(a, 5), given(a, 6), text(a, 7)};
        Mdm5Written written;
        // A count that is not a number starts at 0, so an order that is not refused returns 1.
        const double count = writeMdm5Order(o, text(a, 0), logical(a, 1), logical(a, 2),
                                            a[3].isNumber() ? a[3].number() : 0, head, &written);
        // Assigned after a refusal as well. The count also rises when an append failed, so
        // lWritten is what tells the caller that the lines reached the file.
        a.assign(8, Value(written.written));
        a.assign(9, Value(written.refusal));
        a.assign(10, Value(written.leftOut));
        return Value(count);
      },
      {{"cFile", Value()},
       {"lOpening", false},
       {"lClosing", false},
       {"nCount", Value()},
       {"cHeadNumber", Value()},
       {"cHeadCode", Value()},
       {"cHeadText", Value()},
       {"cHeadIdent", ""},
       {"lWritten", Value()},
       {"cRefusal", Value()},
       {"cLeftOut", Value()}});
  platform::extendClass<Order_Side>("write_MDM5",
                                    [](Order_Side& s, CallArgs& a) {
                                      a.assign(1, Value(writeMdm5Side(s, text(a, 0))));
                                      return Value();
                                    },
                                    {{"cFile", Value()}, {"lWritten", Value()}});
  platform::extendClass<Order_Header>("read_MDM5",
                                      [](Order_Header& o, CallArgs& a) {
                                        std::vector<std::string> lines;
                                        // An element that is not text becomes an empty line
                                        // instead of being dropped. The line numbers in a refusal
                                        // thus match the caller's array, and the empty line is
                                        // refused as cut short.
                                        if (a[0].isArray())
                                          for (const Value& v : *a[0].array())
                                            lines.push_back(v.isText() ? v.text() : std::string());
                                        // A text answer is why the order is refused.
                                        const std::string refusal = readMdm5Order(o, lines, text(a, 1));
                                        return refusal.empty() ? Value() : Value(refusal);
                                      },
                                      {{"aLines", Value()}, {"cOpening", ""}});
  platform::extendClass<Order_Side>("read_MDM5",
                                    [](Order_Side& s, CallArgs& a) {
                                      readMdm5Side(s, text(a, 0));
                                      return Value();
                                    },
                                    {{"cLine", ""}});
}

}  // namespace orv::formats::mdm5
