#include "app/startup/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/startup/DataFolderCheck.h"
#include "app/startup/Main.h"
#include "app/startup/ProgramStart.h"
#include "catalogue/zu6/Zu6ProductListExport.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Log.h"
#include "data/sql/SQL_Connection.h"
#include "platform/FileChoice.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/runtime/FunctionRegistry.h"
#include "print/GraphicSheet.h"
#include "transfer/ConsultInterface.h"
#include "ui/MessageBoxes.h"
#include "ui/Runtime.h"
#include "ui/WindowTools.h"
#include "ui/dialogs/StatusDlg.h"
#include "ui/dialogs/StatusDlgThread.h"
#include "util/StartupChecks.h"

namespace orv::app {
namespace {

// A termination signal becomes a byte in this pipe, read on the GUI thread.
int gSignalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char c = 1;
  (void)!::write(gSignalPipe[1], &c, 1);
}

int stop(config::VQ_Log& log, int code) {
  util::releaseRunningCopyClaim();
  closeProgramLog(log);
  return code;
}

}  // namespace

void quitOnTerminationSignals(QApplication& app) {
  if (gSignalPipe[0] >= 0 || ::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = onTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char c;
    while (::read(gSignalPipe[0], &c, 1) > 0) {
    }
    APPQUIT();
  });
}

int runProgram(QApplication& app, std::optional<std::string> param1,
               const std::optional<std::string>& param2) {
  ui::installRuntime(app);
  ui::installGuiMessageSink();
  ui::installStatusDialogFactory();
  // The order sheets draw their shapes with the program's drawing object.
  print::installGraphicSheets();
  // The consulting link waits for its program's answer in a responsive window.
  transfer::consultHooks().wait = &ui::StatusDlgThread::runTask;
  // So does the send for the outside order program.
  platform::installResponsiveWait(&ui::StatusDlgThread::runTask);
  // The engine's wait for an index another workstation holds is shown, and
  // the windows stay painted meanwhile.
  ui::installIndexWaitWindow();
  // Logic below the windows picks its files through the program's dialog.
  platform::installFileChooser([](const platform::FileChoiceRequest& r) -> std::optional<std::string> {
    ui::FileDialogRequest d;
    if (!r.title.empty()) d.title = r.title;
    d.folder = r.folder;
    d.mode = r.save ? "SAVE" : "OPEN";
    if (!r.extension.empty()) d.extension = r.extension;
    d.fileName = r.fileName;
    d.filters = r.filters;
    const std::vector<std::string> chosen = ui::VQ_GETFILE(d);
    if (chosen.empty()) return std::nullopt;
    return chosen.front();
  });
  registerProgramFunctions(platform::functions());

  // Nothing is read from or written into a data folder another user may
  // have led the program to by a link.
  if (const std::string refused = dataFolderRefusal(); !refused.empty()) {
    platform::showMessage(refused, "ERROR", platform::MessageIcon::Hand);
    return 1;
  }
  if (!config::writeDefaultSettings(std::filesystem::current_path())) {
    platform::showMessage("The settings files could not be written into the data folder.", "ERROR",
                          platform::MessageIcon::Hand);
    return 1;
  }
  const std::shared_ptr<config::VQ_Log> log = openProgramLog();
  setProgramLog(log);
  // The desktop's quit request (session end) quits as the main window's close does.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [] { APPQUIT(); });
  quitOnTerminationSignals(app);

  APPSYS();
  const RunEnd end = MAIN(std::move(param1), param2);
  pub().oPubUser = platform::Value();
  pub().oSQLConnection.reset();
  setProgramLog(nullptr);
  const int code = end == RunEnd::MissingSettings || end == RunEnd::NoMainWindow ||
                           end == RunEnd::StorageSplit || end == RunEnd::TablesUnusable
                       ? 1
                       : 0;
  return stop(*log, code);
}

}  // namespace orv::app
