#pragma once
// The user's hands on the program for a road: clicks, keys, choices and what
// the windows show, each step on the GUI thread and failing the road with
// what was seen.
#include <QApplication>
#include <QWidget>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "acceptance/Road.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::acceptance {

inline QWidget* mainWindow() { return test::visibleWindow("LIST"); }
inline QWidget* orderWindow() { return test::windowHolding("oOrderDlg"); }

// A bar button by its program-wide name, shown and enabled.
inline ui::XG_DesignButton* barButton(const std::string& name) {
  auto* b = ui::publicControl<ui::XG_DesignButton>(name);
  return b && b->isVisible() && !b->lDisable ? b : nullptr;
}

// The order as its store keeps it, found by its reference; null when none
// loads. GUI thread.
inline std::shared_ptr<order::Order_Header> storedOrder(const std::string& reference) {
  const order::OrderStorage& storage = order::orderStorage();
  std::vector<order::ListedOrder> rows;
  std::string error;
  std::shared_ptr<order::Order_Header> o;
  if (!storage.list({"ORDNUMB", "REFERENCE"}, false, rows, error)) return o;
  for (const order::ListedOrder& r : rows) {
    if (platform::allTrim(r.fields[1].text()) != reference) continue;
    o = order::Order_Header::create();
    o->clear();
    storage.bind(*o);
    if (storage.load(*o, order::OrderKey::of(r.fields[0].text())) != 0) o.reset();
    break;
  }
  return o;
}

class Hands {
 public:
  explicit Hands(test::Road& road) : road_(road) {}

  // Clicks the bar button; the click may open a modal window.
  void press(const std::string& button) {
    road_.waitFor("no usable button " + button, [&] { return barButton(button) != nullptr; });
    road_.act([button] { test::click(barButton(button)); });
  }
  // Waits for the window; a message box that comes up instead fails the
  // step with its text.
  QWidget* waitWindow(const std::string& what, const std::function<QWidget*()>& which, int ms = 15000) {
    std::string said;
    QWidget* found = road_.waitFor(
                         what,
                         [&]() -> bool {
                           if (QWidget* box = test::visibleWindow("VQ_DesignConfirmBox"))
                             said = test::shownText(test::find(box, "oText"));
                           return !said.empty() || which();
                         },
                         ms)
                         ? road_.gui(which)
                         : nullptr;
    if (!said.empty()) road_.fail(what + "; the program says \"" + said + "\"");
    return found;
  }
  QWidget* control(QWidget* window, const std::string& name) {
    QWidget* c = road_.gui([&] { return test::find(window, name); });
    if (!c) road_.fail("no control " + name);
    return c;
  }
  void type(QWidget* window, const std::string& field, const std::string& text) {
    QWidget* c = control(window, field);
    road_.gui([&] { test::typeInto(c, text); });
    const std::string shownText = road_.gui([&] { return test::shownText(c); });
    if (shownText.find(text.substr(text.find_first_not_of("+-0"))) == std::string::npos && shownText != text)
      road_.fail(field + " shows \"" + shownText + "\" after typing \"" + text + "\"");
  }
  // Opens the drop-down and picks the entry; the pick may open a modal window.
  void choose(QWidget* window, const std::string& box, int index) {
    QWidget* c = control(window, box);
    road_.gui([&] { test::openList(c); });
    road_.settle(QApplication::doubleClickInterval() + 100);
    if (!road_.gui([&] { return test::listOpen(c); })) road_.fail("the list of " + box + " does not open");
    road_.act([c, index] { test::pick(c, index); });
    road_.settle();
  }
  std::vector<std::string> entries(QWidget* window, const std::string& box) {
    QWidget* c = control(window, box);
    return road_.gui([&] { return test::entries(c); });
  }
  std::string shown(QWidget* window, const std::string& name) {
    QWidget* c = control(window, name);
    return road_.gui([&] { return test::shownText(c); });
  }
  // A message box that comes up is read and answered with its first button
  // (or the button named); none within ms: nothing.
  std::string answerBox(int ms = 1000, const std::string& button = "oButton1") {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      QWidget* box = road_.gui([] { return test::visibleWindow("VQ_DesignConfirmBox"); });
      if (box) {
        const std::string text = road_.gui([&] { return test::shownText(test::find(box, "oText")); });
        static int boxes = 0;
        shoot(box, "message-box-" + std::to_string(++boxes));
        road_.act([box, button] { test::click(test::find(box, button)); });
        road_.waitFor("the message box \"" + text + "\" stays open",
                      [] { return test::visibleWindow("VQ_DesignConfirmBox") == nullptr; });
        return text;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }
  void noBox(const std::string& after) {
    const std::string text = answerBox(500);
    if (!text.empty()) road_.fail("after " + after + " the program says \"" + text + "\"");
  }
  // What the named fields show.
  template <class Names>
  std::map<std::string, std::string> values(QWidget* window, const Names& names) {
    std::map<std::string, std::string> v;
    for (const char* name : names) v[name] = shown(window, name);
    return v;
  }
  void shoot(QWidget* w, const std::string& name) {
    road_.gui([&] { road_.shoot(w, name); });
  }

  test::Road& road_;
};

}  // namespace orv::acceptance
