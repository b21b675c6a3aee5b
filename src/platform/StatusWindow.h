#pragma once
// The status window of a long run as program logic sees it: a title and a
// status line. Logic below the windows writes through this seam; the GUI
// installs a factory for its status dialog, tests install a recorder, and
// without either a run shows nothing.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/Value.h"

namespace orv::platform {

class StatusWindow {
 public:
  virtual ~StatusWindow() = default;
  virtual void setTitle(std::string_view title) = 0;
  virtual void setStatus(std::string_view text) = 0;
  // Ends the window; nothing is shown after it.
  virtual void close() = 0;
};

using StatusWindowFactory = std::function<std::unique_ptr<StatusWindow>()>;

// A new status window from the installed factory; one that shows nothing
// when none is installed.
std::unique_ptr<StatusWindow> openStatusWindow();
// For the rest of the run; nullptr restores the silent window.
void installStatusWindowFactory(StatusWindowFactory factory);

// A status window object handed over by name (its setTitle and setStatus
// methods); null when the value holds no object. Closing is left to its
// owner.
std::unique_ptr<StatusWindow> statusWindowOf(const Value& window);

}  // namespace orv::platform
