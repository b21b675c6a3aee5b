#pragma once
// The program's run: APPSYS, then MAIN with the command line (the start-up
// steps in their fixed order, the main loop, the end of the run), and
// APPQUIT, the quit handler of the main window, its quit button and the
// desktop's quit request.
#include <memory>
#include <optional>
#include <string>

namespace orv::config {
class VQ_Log;
}

namespace orv::app {

// How a run of MAIN ended.
enum class RunEnd {
  Finished,            // through the main loop
  MissingSettings,     // a necessary settings file is missing
  OtherSession,        // single-user mode: another session online, or a start within the same ten seconds
  ExclusiveElsewhere,  // another session holds exclusive use
  UpdateTakenOver,     // a waiting update archive went to the installer
  OtherCopy,           // another copy runs; its window was raised
  UpdateHandedOver,    // a downloaded update went to the installer
  NoCustomerSettings,  // the required customer settings were not saved
  NoMainWindow,        // the main window could not be made
  NoSqlConnection,     // SQL storage chosen and the database not reached (a message said why)
  StorageSplit,        // the two DATAACCESS keys name two stores (a message said which and what to set)
  TablesUnusable,      // an order or customer table would change what is stored (a message named its field)
};

// The runtime's set-up hook; makes no window.
void APPSYS();

// The program's own log for the run (opened before MAIN, moved to its
// configured folder once the settings exist); may be null.
void setProgramLog(std::shared_ptr<config::VQ_Log> log);

// Runs the program in the working directory (the data folder) and returns
// how the run ended. Steps write "START.LOG" when cParam1 is "LOG".
RunEnd MAIN(std::optional<std::string> cParam1 = std::nullopt,
            const std::optional<std::string>& cParam2 = std::nullopt);

// Asks CHECKQUIT (unless lCheck is false), archives at the end when so
// configured, ends the session thread and sets lPubExit. A refused quit
// changes nothing.
void APPQUIT(bool lCheck = true);

// The web log goes into its zip archive under a stamped name; the copy and
// the log are removed only once the archive holds the copy intact.
void archiveWebLog();

// Ends the session thread (stop request, then wait for its logoff) when one
// runs.
void endSessionThread();

}  // namespace orv::app
