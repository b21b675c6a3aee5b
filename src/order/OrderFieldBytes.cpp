#include "order/OrderFieldBytes.h"

#include <string_view>
#include <vector>

#include "config/Memofield.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::order {

namespace {

using platform::MemberView;
using platform::Object;
using platform::Value;

// The parts of an order its texts live in; other objects (converters,
// settings, connections) hold nothing a file brought.
bool orderPart(const Object& o) {
  const std::string& cls = o.classInfo().name();
  return cls == "Order_Side" || cls == "Form_Header" || cls == "Form_Side" || cls == "Individual_Header" ||
         cls == "Individual_Side";
}

// Texts of several lines: the remarks, a side's remark groups (the first
// of them is the remark) and a side's drill text.
bool keepsLines(std::string_view member) {
  return member == "cRemark" || member == "cRemarkInt" || member == "aKom" || member == "cDrill";
}

bool kept(unsigned char b, bool lines) {
  return (b >= 0x20 && b != 0x7F) || (lines && (b == '\r' || b == '\n'));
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

// The way to a value: a member by its name, or an element of an array
// (1-based), behind the step it was reached by. The steps live on the call
// stack and are spelt only for a text that fails: an order has hundreds of
// texts, nearly all of them good, and the check runs for every order a
// file brings.
struct Step {
  const Step* up;
  const std::string* name;
  std::size_t index;
};

class Walk {
 public:
  std::string found;

  bool object(const Object& o, const Step* up) {
    if (!enter(o)) return true;
    for (const platform::MemberInfo& m : o.classInfo().members()) {
      const Step here{up, &m.name, 0};
      const MemberView v = m.view ? m.view(o) : MemberView{};
      bool good = true;
      switch (v.kind) {
        case MemberView::Plain:
          break;
        case MemberView::Text:
          good = text(*static_cast<const std::string*>(v.at), keepsLines(m.name), here);
          break;
        case MemberView::List:
          good = !v.at || array(*static_cast<const platform::Array*>(v.at), keepsLines(m.name), here);
          break;
        case MemberView::Part:
          good = !v.at || part(*static_cast<const Object*>(v.at), here);
          break;
        case MemberView::Any:
          good = value(*static_cast<const Value*>(v.at), keepsLines(m.name), here);
          break;
        case MemberView::Property:
          // A memo's text is its entries, walked by tag below.
          if (!m.name.starts_with("oMemo")) good = value(m.get(o), keepsLines(m.name), here);
          break;
      }
      if (!good) return false;
    }
    return true;
  }

  // A memo's entries by their tags: the memo is stored as its text.
  bool memo(const config::Memofield* m, const Step& here) {
    if (!m) return true;
    for (const config::Memofield::Entry& e : m->aField) {
      const Step entry{&here, &e.first, 0};
      if (!text(e.first, false, entry) || !text(e.second, false, entry)) return false;
    }
    return true;
  }

 private:
  bool part(const Object& o, const Step& here) { return !orderPart(o) || object(o, &here); }

  bool value(const Value& v, bool lines, const Step& here) {
    if (v.isText()) return text(v.text(), lines, here);
    if (v.isArray() && v.array()) return array(*v.array(), lines, here);
    if (v.isObject() && v.object()) return part(*v.object(), here);
    return true;
  }

  bool array(const platform::Array& a, bool lines, const Step& here) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!value(a[i], lines, Step{&here, nullptr, i + 1})) return false;
    return true;
  }

  bool text(std::string_view t, bool lines, const Step& here) {
    for (char c : t) {
      const auto b = static_cast<unsigned char>(c);
      if (kept(b, lines)) continue;
      found = "the field " + where(&here) + " holds " + byteName(b) + ", which the order fields cannot keep";
      return false;
    }
    return true;
  }

  static std::string where(const Step* s) {
    if (!s) return {};
    std::string w = where(s->up);
    if (!s->name) return w + "[" + std::to_string(s->index) + "]";
    return (w.empty() ? w : w + ":") + *s->name;
  }

  // A part reached twice (a side's shape side is also its shape's) is
  // walked once; an order has a dozen parts, so a short list does.
  bool enter(const Object& o) {
    for (const Object* seen : seen_)
      if (seen == &o) return false;
    seen_.push_back(&o);
    return true;
  }

  std::vector<const Object*> seen_;
};

}  // namespace

std::string unkeptByte(const Order_Header& order) {
  static const std::string kAdress = "oMemoAdress", kSpecial = "oMemoSpecial", kRight = "oSideR",
                           kLeft = "oSideL";
  Walk walk;
  if (!walk.object(order, nullptr)) return walk.found;
  // Memos are no members of the class table; the stores keep them as texts.
  if (!walk.memo(order.oMemoAdress.get(), Step{nullptr, &kAdress, 0})) return walk.found;
  if (!walk.memo(order.oMemoSpecial.get(), Step{nullptr, &kSpecial, 0})) return walk.found;
  for (const auto& [side, name] :
       {std::pair{order.oSideR.get(), &kRight}, std::pair{order.oSideL.get(), &kLeft}}) {
    const Step at{nullptr, name, 0};
    if (side && !walk.memo(side->oMemoSpecial.get(), Step{&at, &kSpecial, 0})) return walk.found;
  }
  return {};
}

}  // namespace orv::order
