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

// The walk keeps the way to the value it is at as steps and spells it only
// for a text that fails: an order has hundreds of texts, nearly all of them
// good, and the check runs for every order a file brings.
class Walk {
 public:
  std::string found;

  bool object(const Object& o) {
    if (!enter(o)) return true;
    for (const platform::MemberInfo& m : o.classInfo().members()) {
      path_.push_back({&m.name, 0});
      const bool lines = keepsLines(m.name);
      bool good = true;
      const MemberView v = m.view ? m.view(o) : MemberView{};
      switch (v.kind) {
        case MemberView::Plain:
          break;
        case MemberView::Text:
          good = text(*static_cast<const std::string*>(v.at), lines);
          break;
        case MemberView::List:
          good = !v.at || array(*static_cast<const platform::Array*>(v.at), lines);
          break;
        case MemberView::Part:
          good = !v.at || part(*static_cast<const Object*>(v.at));
          break;
        case MemberView::Any:
          good = value(*static_cast<const Value*>(v.at), lines);
          break;
        case MemberView::Property:
          // A memo's text is its entries, walked by tag below.
          if (!m.name.starts_with("oMemo")) good = value(m.get(o), lines);
          break;
      }
      if (!good) return false;
      path_.pop_back();
    }
    return true;
  }

  // A memo's entries by their tags: the memo is stored as its text.
  bool memo(const std::string& name, const config::Memofield* m) {
    if (!m) return true;
    path_.push_back({&name, 0});
    for (const config::Memofield::Entry& e : m->aField) {
      path_.push_back({&e.first, 0});
      if (!text(e.first, false) || !text(e.second, false)) return false;
      path_.pop_back();
    }
    path_.pop_back();
    return true;
  }

  // Steps a side's part is reached by.
  void step(const std::string* name) { path_.push_back({name, 0}); }
  void unstep() { path_.pop_back(); }

 private:
  // A member by its name (index 0), or an element of an array (1-based).
  struct Step {
    const std::string* name;
    std::size_t index;
  };

  bool part(const Object& o) { return !orderPart(o) || object(o); }

  bool value(const Value& v, bool lines) {
    if (v.isText()) return text(v.text(), lines);
    if (v.isArray() && v.array()) return array(*v.array(), lines);
    if (v.isObject() && v.object()) return part(*v.object());
    return true;
  }

  bool array(const platform::Array& a, bool lines) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      path_.push_back({nullptr, i + 1});
      if (!value(a[i], lines)) return false;
      path_.pop_back();
    }
    return true;
  }

  bool text(std::string_view t, bool lines) {
    for (char c : t) {
      const auto b = static_cast<unsigned char>(c);
      if (kept(b, lines)) continue;
      found = "the field " + where() + " holds " + byteName(b) + ", which the order fields cannot keep";
      return false;
    }
    return true;
  }

  std::string where() const {
    std::string w;
    for (const Step& s : path_) {
      if (s.name) {
        if (!w.empty()) w += ':';
        w += *s.name;
      } else {
        w += "[" + std::to_string(s.index) + "]";
      }
    }
    return w;
  }

  // A part reached twice (a side's shape side is also its shape's) is
  // walked once; an order has a dozen parts, so a list does.
  bool enter(const Object& o) {
    for (const Object* seen : seen_)
      if (seen == &o) return false;
    seen_.push_back(&o);
    return true;
  }

  std::vector<Step> path_;
  std::vector<const Object*> seen_;
};

}  // namespace

std::string unkeptByte(const Order_Header& order) {
  static const std::string kAdress = "oMemoAdress", kSpecial = "oMemoSpecial";
  Walk walk;
  if (!walk.object(order)) return walk.found;
  // Memos are no members of the class table; the stores keep them as texts.
  if (!walk.memo(kAdress, order.oMemoAdress.get())) return walk.found;
  if (!walk.memo(kSpecial, order.oMemoSpecial.get())) return walk.found;
  static const std::string kSides[] = {"oSideR", "oSideL"};
  for (int i = 0; i < 2; ++i) {
    const std::shared_ptr<Order_Side>& side = i == 0 ? order.oSideR : order.oSideL;
    if (!side) continue;
    walk.step(&kSides[i]);
    if (!walk.memo(kSpecial, side->oMemoSpecial.get())) return walk.found;
    walk.unstep();
  }
  return {};
}

}  // namespace orv::order
