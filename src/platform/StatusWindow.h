#pragma once
// The status window of a long run as program logic sees it: a title, a
// status line, a running light while the run works, and an end that shows
// an error (red) or a message (green) until the user closes it. A run opened
// as cancellable asks cancelled() between its steps. Logic below the windows
// writes through this seam; the GUI installs a factory for its status
// dialog, tests install a recorder, and without either a run shows nothing.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {

// Lamp pictures of the running light and the two ends.
constexpr int kStatusLampGreen = 131;
constexpr int kStatusLampYellow = 132;

class StatusWindow {
 public:
  virtual ~StatusWindow() = default;
  virtual void setTitle(std::string_view title) = 0;
  virtual void setStatus(std::string_view text) = 0;
  // Starts the running light with the lit lamp's picture.
  virtual void startLight(int lit = kStatusLampYellow) { (void)lit; }
  // The ends: the light stops, the lamps turn red or green, the text becomes
  // the status line and the button closes the window.
  virtual void setError(std::string_view text) { setStatus(text); }
  virtual void setMessage(std::string_view text) { setStatus(text); }
  // True once the user asked a cancellable run to stop; never false again.
  virtual bool cancelled() const { return false; }
  // Returns when the user has closed the window (after an end); at once
  // where nobody can close it.
  virtual void waitUntilClosed() {}
  // Ends the window; nothing is shown after it.
  virtual void close() = 0;
};

struct StatusWindowOptions {
  bool cancellable = false;  // shows a cancel button that cancelled() reports
};

using StatusWindowFactory = std::function<std::unique_ptr<StatusWindow>(const StatusWindowOptions&)>;

// A new status window from the installed factory; one that shows nothing
// when none is installed.
std::unique_ptr<StatusWindow> openStatusWindow(const StatusWindowOptions& options = {});
// For the rest of the run; nullptr restores the silent window.
void installStatusWindowFactory(StatusWindowFactory factory);

// A wait that keeps the program's windows alive: task runs on a worker
// while a modal progress window with the title and a cancel button stays
// responsive, and the call returns the task's answer once it has ended. The
// task asks cancelled() while it waits. The GUI installs its progress window;
// without one the task runs where it is called and is never cancelled.
using WaitTask = std::function<bool(const std::function<bool()>& cancelled)>;
using ResponsiveWait = std::function<bool(std::string_view title, const WaitTask& task)>;
bool waitResponsively(std::string_view title, const WaitTask& task);
// For the rest of the run; nullptr restores the wait in place.
void installResponsiveWait(ResponsiveWait wait);

// A status window object handed over by name (its setTitle, setStatus,
// ProgressLED, SetError, SetMessage methods and its lTerminated member);
// null when the value holds no object. Closing is left to its owner.
std::unique_ptr<StatusWindow> statusWindowOf(const Value& window);

}  // namespace orv::platform
