#pragma once
// The installer's run: the window in the GUI thread, the update in a worker
// thread of its own. Returns the exit code once the window has closed and
// the worker has ended.
#include <QApplication>

namespace orv::updater {

int runInstaller(QApplication& app);

}  // namespace orv::updater
