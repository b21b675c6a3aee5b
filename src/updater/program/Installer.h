#pragma once
// The installer's run: the window in the GUI thread, the update in a worker
// thread of its own. Returns the exit code once the window has closed and
// the worker has ended: 0, or 1 when there was no update file to install or
// every one was refused.
#include <QApplication>

namespace orv::updater {

struct InstallerArguments {
  bool help = false;   // --help, -h: print the usage and end
  bool debug = false;  // --debug: the debug lines go to standard error
};

InstallerArguments readArguments(int argc, char** argv);
const char* installerUsage();

// Whether a window can be shown: a display is named and the platform is not
// one that draws nowhere. Without one the program runs on the offscreen
// platform and reports on standard error.
bool displayAvailable();

// display false: a missing update file is told on standard error, not in a
// message box, and so are the refusals of a run that installed nothing.
int runInstaller(QApplication& app, bool display = true);

}  // namespace orv::updater
