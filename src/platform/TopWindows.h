#pragma once
// The program's top-level windows as the window functions of the utilities see
// them. The GUI layer registers each top-level window with hooks that read its
// title and state and raise or restore it; the core never sees Qt. Handles are
// plain numbers, in the order of registration (the newest first, like a
// Z order where the last opened window is on top). The hooks may be called
// from any thread (the running-copy listener calls them): the GUI layer
// forwards them to its own thread.
#include <functional>
#include <string>
#include <vector>

namespace orv::platform {

struct TopWindowHooks {
  std::function<std::string()> title;
  std::function<bool()> isMinimised;
  std::function<void()> restore;  // from minimised
  std::function<void()> raise;    // to the foreground
};

constexpr long kDesktopWindow = 1;  // the parent of every top-level window

// Registers a window and returns its handle (never 0 or kDesktopWindow).
long registerTopWindow(TopWindowHooks hooks);
void unregisterTopWindow(long handle);

// Handles in Z order (topmost first).
std::vector<long> topWindows();
// The hooks of a handle; false when it is no registered window.
bool topWindowHooks(long handle, TopWindowHooks& out);

// The foreground window: set when a window is raised through the hooks or the
// GUI reports an activation.
void setForegroundTopWindow(long handle);
long foregroundTopWindow();

}  // namespace orv::platform
