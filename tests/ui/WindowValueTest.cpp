/*
 * Checks that expressions from settings can reach a live window by name and turn harmless once it
 * is deleted. A class description lists the members and methods on offer, windowValue ties it to
 * one window, and a program variable makes the result visible to compiled actions. A log hook
 * collects runtime messages, so the test can also show that nothing was reported.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "UiFixture.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/Expression.h"
#include "platform/runtime/ProgramVariables.h"
#include "ui/Actions.h"
#include "ui/WindowValue.h"

namespace orv::ui {
namespace {

using platform::CallArgs;
using platform::Value;

class CounterWindow : public QWidget {
 public:
  int refreshes = 0;
};

// The description is a function static, built once on the first call, so the returned reference
// stays valid for the whole run. cTitle has a getter and a setter; nRefreshes has only a getter,
// which makes it read-only.
const platform::ClassInfo& counterWindowClass() {
  static const platform::ClassInfo info =
      WindowClass<CounterWindow>("CounterWindow")
          .member(
              "cTitle", [](const CounterWindow& w) { return Value(w.windowTitle().toStdString()); },
              [](CounterWindow& w, const Value& v) { w.setWindowTitle(QString::fromStdString(v.text())); })
          .member("nRefreshes", [](const CounterWindow& w) { return Value(double(w.refreshes)); })
          .method("refresh",
                  [](CounterWindow& w, CallArgs& a) {
                    // The argument can be read without a check because a call that omits it gets
                    // the declared default of 1.
                    w.refreshes += static_cast<int>(a[0].number());
                    return Value(double(w.refreshes));
                  },
                  {{"nTimes", Value(1.0)}})
          .build();
  return info;
}

// The hook captures this, so the object must stay in place while it is installed. The destructor
// puts the previous hook back before the lines are destroyed.
struct LogCapture {
  LogCapture() {
    saved = platform::setRuntimeLogHook([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { platform::setRuntimeLogHook(saved); }
  std::vector<std::string> lines;
  platform::RuntimeLogHook saved;
};

TEST(WindowValue, SettingsActionsReachTheWindowByNameUntilItIsGone) {
  test::UiFixture f;
  platform::ScopedProgramVariables variables;
  LogCapture log;
  auto* window = new CounterWindow;
  platform::programVariables().set("oCounter", windowValue(window, counterWindowClass()));

  // The comma joins two calls that run in order: 2 from the first and the default 1 from the
  // second make 3.
  const Action refresh = compileAction("oCounter:refresh(2), oCounter:refresh()", "test");
  ASSERT_TRUE(refresh);
  refresh();
  EXPECT_EQ(window->refreshes, 3);  // the declared default fills the missing argument
  const Action rename = compileAction("oCounter:cTitle := \"Orders\"", "test");
  ASSERT_TRUE(rename);
  rename();
  EXPECT_EQ(window->windowTitle(), QString("Orders"));
  EXPECT_EQ(platform::Expression::run("oCounter:nRefreshes").value.number(), 3.0);
  EXPECT_TRUE(log.lines.empty());

  // Names the class does not offer are errors while the window lives.
  const Value held = platform::programVariables().get("oCounter");
  // QWidget has a close slot, but only names in the class description can be called.
  EXPECT_FALSE(platform::callMethod(held, "close").ok());
  EXPECT_FALSE(platform::setMember(held, "nRefreshes", Value(9.0)).ok());  // read-only

  // The window has no parent, so the test must delete it itself. The held value outlives it and
  // from here on finds a null window.
  delete window;
  EXPECT_EQ(static_cast<const WindowValue&>(*held.object()).window(), nullptr);
  const platform::EvalResult title = platform::getMember(held, "cTitle");
  ASSERT_TRUE(title.ok());
  EXPECT_TRUE(title.value.isNil());
  // A call on a deleted window succeeds with nil, in contrast to the unknown name above, which is
  // an error.
  const platform::EvalResult called = platform::callMethod(held, "refresh", {Value(5.0)});
  ASSERT_TRUE(called.ok());
  EXPECT_TRUE(called.value.isNil());
  EXPECT_TRUE(platform::setMember(held, "cTitle", Value(std::string("x"))).ok());
  refresh();  // the compiled actions still run, quietly doing nothing
  rename();
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace orv::ui
