#pragma once
// The driver of a walk through the real program. The program runs on the GUI
// thread as main() runs it (start-up, main loop, modal loops); the walk runs
// on a thread of its own and reaches the windows only through calls that run
// on the GUI thread, as a user's clicks and keys arrive there. Each step has
// a name, so a failed walk says at which step and why it stopped.
#include <QWidget>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace orv::test {

struct StepFailed {
  std::string step;
  std::string why;
};

class Road {
 public:
  explicit Road(std::filesystem::path shots) : shots_(std::move(shots)) {}

  // Runs walk on the driver thread while the caller's run (the program) runs
  // on this, the GUI thread; returns once both ended. A failed step is
  // reported as a test failure and ends the program.
  void walk(const std::function<void(Road&)>& walk, const std::function<void()>& run);

  // Names the step the walk is in.
  void step(const std::string& name);
  [[noreturn]] void fail(const std::string& why) const;
  const std::string& currentStep() const { return step_; }
  bool programEnded() const { return programEnded_; }

  // Runs fn on the GUI thread and returns its answer.
  template <class F>
  auto gui(F&& fn) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
      onGui([&] { fn(); });
    } else {
      R result{};
      onGui([&] { result = fn(); });
      return result;
    }
  }
  // Starts fn on the GUI thread without waiting for it: a click or key that
  // may open a modal window, whose loop then runs inside fn.
  void act(std::function<void()> fn);

  // Asks probe on the GUI thread until its answer is true (or not null);
  // fails the step with what after timeoutMs.
  template <class F>
  auto waitFor(const std::string& what, F&& probe, int timeoutMs = 15000) -> std::invoke_result_t<F> {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      auto answer = gui(probe);
      if (answer) return answer;
      if (std::chrono::steady_clock::now() > until) fail(what);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Lets the GUI thread handle what is queued for a moment.
  void settle(int ms = 100);

  // Saves a picture of the window as name.png among the run's pictures
  // (on the GUI thread).
  void shoot(QWidget* window, const std::string& name);
  const std::vector<std::filesystem::path>& shots() const { return saved_; }

 private:
  void onGui(const std::function<void()>& fn);
  std::filesystem::path shots_;
  std::vector<std::filesystem::path> saved_;
  std::string step_;
  std::atomic<bool> programEnded_{false};
};

// GUI-thread helpers over the program's windows by object name.

// The visible top-level window with that object name (any case), or one that
// holds a control of that name; null when none.
QWidget* visibleWindow(const std::string& name);
QWidget* windowHolding(const std::string& controlName);
// The visible modal window in front (the innermost modal loop's), or null.
QWidget* modalWindow();
// The control below root, visible or not; null when none.
QWidget* find(const QWidget* root, const std::string& name);
// The text a control shows (entry field, label, drop-down's current entry),
// without the blanks around it.
std::string shownText(const QWidget* control);
// A user's left click into the middle of the control.
void click(QWidget* control);
// Focus into the field, its text replaced by text typed key by key, then Tab.
void typeInto(QWidget* field, const std::string& text);
// Opens the drop-down's list; then the entry at index is picked as with the
// arrow keys and Enter.
void openList(QWidget* comboBox);
bool listOpen(const QWidget* comboBox);
bool pick(QWidget* comboBox, int index);
// The texts of a drop-down's entries, without the blanks around them.
std::vector<std::string> entries(const QWidget* comboBox);
// The order list's rows (the browse below the main window): the row whose
// cells hold text, or -1; the cell of a row under the first heading that
// starts with one of headings; a click into the row.
int listRowOf(QWidget* main, const std::string& text);
bool listHas(QWidget* main, const std::string& text);
// Every row whose cells hold text.
std::vector<int> listRowsOf(QWidget* main, const std::string& text);
std::string listCell(QWidget* main, int row, const std::vector<std::string>& headings);
void clickRow(QWidget* main, int row);
// Whether the window takes a click: shown, enabled and not blocked by a
// modal window or a grab.
bool takesClicks(QWidget* window);

}  // namespace orv::test
