#pragma once
// Modal windows run their own event loop. A loop ends only when a close
// event aimed at its own window has been handled (a close for another window
// is handled by that window and the loop goes on), when its window is
// destroyed, or when the program-wide exit flag lPubExit is set, which ends
// every running loop (unless the loop was asked to ignore it).
class QWidget;

namespace orv::ui {

// Makes the window application-modal (while it is hidden) or modeless.
void setModal(QWidget* window, bool modal);

// Whether a loop ends when lPubExit is set. A window that must not drop its
// work when the program is asked to end (the calculation in the main window)
// ignores it: its loop then ends only on its own close or its destruction.
enum class PubExit { Ends, Ignored };

// Runs the window's loop. Returns true when a close of the window ended it,
// false when lPubExit or the window's destruction did.
bool runModalLoop(QWidget* window, PubExit onExit = PubExit::Ends);

// Number of modal loops running now (tests, diagnostics).
int modalLoopDepth();

// Runs the program's main loop until lPubExit is set.
void runMainLoop();

// Sets lPubExit and wakes every running loop at once.
void requestExit();

namespace detail {
// Called by the event dispatch after a close of window has been handled.
void windowClosed(QWidget* window);
bool loopWaitsFor(const QWidget* window);
}  // namespace detail

}  // namespace orv::ui
