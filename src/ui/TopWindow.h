#pragma once
// Makes a top-level window known to the window functions of the utilities
// (GETWINDOW, CHECKWINDOW, the running-copy check): they see its title and
// state and may restore and raise it, from any thread.
#include <QWidget>

namespace orv::ui {

// Registers the window and returns its handle; the registration ends when
// the window is destroyed. Title and state are kept as the window reports
// changes, so a reader on another thread never waits for the GUI thread;
// restore and raise run on the GUI thread.
long registerTopWindow(QWidget* window);

}  // namespace orv::ui
