#pragma once
// The whole run of the program once its QApplication exists: the GUI
// adapter's hooks, the public functions, the default files of a first start,
// the program's log, APPSYS and MAIN. main() is only this call, so a test
// that starts the program in its own process runs the same start.
#include <optional>
#include <string>

class QApplication;

namespace orv::app {

// SIGTERM and SIGINT (the desktop's or the system's request to end) quit as
// the main window's close does, also while a modal window is open.
void quitOnTerminationSignals(QApplication& app);

// Runs in the working directory (the data folder); answers the exit code.
int runProgram(QApplication& app, std::optional<std::string> param1 = std::nullopt,
               const std::optional<std::string>& param2 = std::nullopt);

}  // namespace orv::app
