#include "order/OrderFieldBytes.h"

#include <set>
#include <string_view>

#include "order/Order_Header.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::order {

namespace {

using platform::Object;
using platform::Value;

// The parts of an order its texts live in; other objects (converters,
// settings, connections) hold nothing a file brought.
bool orderPart(const Object& o) {
  const std::string& cls = o.classInfo().name();
  return cls == "Order_Side" || cls == "Form_Header" || cls == "Form_Side" || cls == "Individual_Header" ||
         cls == "Individual_Side";
}

// Texts of several lines: the remarks and a side's drill text.
bool keepsLines(std::string_view member) {
  return member == "cRemark" || member == "cRemarkInt" || member == "cDrill";
}

std::string byteName(unsigned char b) {
  const std::string code = "byte " + std::to_string(b);
  switch (b) {
    case 0:
      return "a NUL (" + code + ")";
    case '\t':
      return "a tab (" + code + ")";
    case '\n':
      return "a line feed (" + code + ")";
    case '\r':
      return "a carriage return (" + code + ")";
    case 0x7F:
      return "a DEL (" + code + ")";
    default:
      return "the control " + code;
  }
}

class Walk {
 public:
  std::string found;

  void object(const std::string& where, const Object& o) {
    if (!seen_.insert(&o).second) return;
    for (const platform::MemberInfo& m : o.classInfo().members()) {
      if (!found.empty()) return;
      value(where + m.name, m.get(o), keepsLines(m.name));
    }
  }

 private:
  void value(const std::string& where, const Value& v, bool lines) {
    if (v.isText()) {
      text(where, v.text(), lines);
    } else if (v.isArray() && v.array()) {
      const platform::Array& a = *v.array();
      for (std::size_t i = 0; i < a.size() && found.empty(); ++i)
        value(where + "[" + std::to_string(i + 1) + "]", a[i], lines);
    } else if (v.isObject() && v.object() && orderPart(*v.object())) {
      object(where + ":", *v.object());
    }
  }

  void text(const std::string& where, std::string_view t, bool lines) {
    for (char c : t) {
      const auto b = static_cast<unsigned char>(c);
      if ((b >= 0x20 && b != 0x7F) || (lines && (c == '\r' || c == '\n'))) continue;
      found = "the field " + where + " holds " + byteName(b) + ", which the order fields cannot keep";
      return;
    }
  }

  std::set<const Object*> seen_;
};

}  // namespace

std::string unkeptByte(const Order_Header& order) {
  Walk walk;
  walk.object("", order);
  return walk.found;
}

}  // namespace orv::order
