#pragma once
// A window as a runtime value: settings expressions reach its members and
// methods by name as they reach any other object's ("oMain:refresh()").
//
// The value holds the window weakly. Windows close while expressions still
// hold the value (a program variable, a code block), so once the window is
// gone every member reads NIL, assignments are dropped and every method does
// nothing and gives NIL.
//
// A window class lists what it offers once:
//
//   const platform::ClassInfo& orderWindowClass() {
//     static const platform::ClassInfo info = ui::WindowClass<OrderWindow>("OrderWindow")
//         .member("cTitle", [](const OrderWindow& w) { return Value(w.title()); })
//         .method("refresh", [](OrderWindow& w, CallArgs&) { w.refresh(); return Value(); })
//         .build();
//     return info;
//   }
//   programVariables().set("oOrder", ui::windowValue(window, orderWindowClass()));
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ClassInfo.h"

namespace orv::ui {

class WindowValue : public platform::Object {
 public:
  // cls must outlive the value (a function-local static table).
  WindowValue(QWidget* window, const platform::ClassInfo& cls) : window_(window), cls_(&cls) {}
  const platform::ClassInfo& classInfo() const override { return *cls_; }
  // Null once the window is destroyed.
  QWidget* window() const { return window_.data(); }

 private:
  QPointer<QWidget> window_;
  const platform::ClassInfo* cls_;
};

template <class W>
class WindowClass {
 public:
  explicit WindowClass(std::string name) : b_(std::move(name)) {}

  // No setter: read-only. The setter may throw EvalError for a value it does
  // not take.
  WindowClass& member(std::string name, std::function<platform::Value(const W&)> get,
                      std::function<void(W&, const platform::Value&)> set = {}) {
    platform::MemberInfo m;
    m.name = std::move(name);
    m.get = [get = std::move(get)](const platform::Object& o) {
      const W* w = target(o);
      return w ? get(*w) : platform::Value();
    };
    if (set) {
      m.set = [set = std::move(set)](platform::Object& o, const platform::Value& v) {
        if (W* w = target(o)) set(*w, v);
      };
    }
    b_.addMember(std::move(m));
    return *this;
  }

  WindowClass& method(std::string name, std::function<platform::Value(W&, platform::CallArgs&)> fn,
                      std::vector<platform::Parameter> params = {}) {
    b_.addMethod(platform::MethodInfo{std::move(name),
                                      [fn = std::move(fn)](platform::Object& o, platform::CallArgs& a) {
                                        W* w = target(o);
                                        return w ? fn(*w, a) : platform::Value();
                                      },
                                      std::move(params)});
    return *this;
  }

  platform::ClassInfo build() { return b_.take(); }

 private:
  static W* target(const platform::Object& o) {
    return dynamic_cast<W*>(static_cast<const WindowValue&>(o).window());
  }
  platform::ClassInfoBuilder b_;
};

// The window as a value of the class cls (built by WindowClass<W>).
inline platform::Value windowValue(QWidget* window, const platform::ClassInfo& cls) {
  return platform::Value(std::make_shared<WindowValue>(window, cls));
}

}  // namespace orv::ui
