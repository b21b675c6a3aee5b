// Orvessa: starts in its data folder (the working directory), writes the
// default settings on the first start and opens the main window.
//
// The order of the start: the public functions and the version; the default
// files of a first start; the program's log; the settings objects, the
// language table and the fonts (with USER.UPD merged); the SQL connection;
// the check for a running copy, before any window exists; the tables (made
// empty on the first start); the main window.
#include <QApplication>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/startup/ProgramStart.h"
#include "catalogue/zu6/Zu6ProductListExport.h"
#include "config/DefaultSettings.h"
#include "config/ProgramSettings.h"
#include "config/VQ_Log.h"
#include "data/DbfOpen.h"
#include "data/SQLInfoLog.h"
#include "data/SQL_Connection.h"
#include "platform/FunctionRegistry.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "production/Status_Single.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Runtime.h"
#include "ui/StatusDlg.h"
#include "ui/TopWindow.h"
#include "ui/VQ_ShellDialog.h"
#include "ui/WindowTools.h"
#include "util/StartupChecks.h"

using orv::ui::CREATESHELLWINDOW;
using orv::ui::VQ_ShellDialog;

using orv::data::registerSQLInfoLog;
using orv::data::setHideDeleted;
using orv::data::SQL_Connection;

using orv::config::createProgramSettings;
using orv::config::ProgramSettingsHooks;
using orv::config::ProgramSettingsResult;
using orv::config::VQ_Log;
using orv::config::writeDefaultSettings;

#ifndef ORV_VERSION
#define ORV_VERSION "0.0.0"
#endif
#ifndef ORV_BUILD_DATE
#define ORV_BUILD_DATE ""
#endif

namespace {

int stop(orv::config::VQ_Log& log, int code) {
  orv::util::releaseRunningCopyClaim();
  orv::app::closeProgramLog(log);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orv;
  QApplication app(argc, argv);
  ui::installRuntime(app);
  ui::installGuiMessageSink();
  ui::installStatusDialogFactory();
  // The product-list export asks for its archive through the program's dialog.
  catalogue::zu6::setZu6SaveFileChooser(
      [](const catalogue::zu6::Zu6SaveFileRequest& r) -> std::optional<std::string> {
        ui::FileDialogRequest d;
        d.title = r.title;
        d.folder = r.folder;
        d.mode = "SAVE";
        d.extension = "EXT";
        d.fileName = r.fileName;
        const std::vector<std::string> chosen = ui::VQ_GETFILE(d);
        if (chosen.empty()) return std::nullopt;
        return chosen.front();
      });
  // For the whole run, before any table opens: records marked deleted are
  // found by no read or seek.
  setHideDeleted(true);
  app::registerProgramFunctions(platform::functions());
  app::setProgramVersion({{"ProductName", "Orvessa"},
                          {"FileVersion", ORV_VERSION},
                          {"ProductVersion", std::string(ORV_BUILD_DATE) + " - " + ORV_VERSION + " - 1"}});

  if (!writeDefaultSettings(std::filesystem::current_path())) {
    platform::showMessage("The settings files could not be written into the data folder.", "ERROR",
                          platform::MessageIcon::Hand);
    return 1;
  }
  const std::shared_ptr<VQ_Log> log = app::openProgramLog();

  ProgramSettingsHooks hooks;
  hooks.createFonts = [] { ui::CREATEFONTS(); };
  hooks.log = log;
  const ProgramSettingsResult settings = createProgramSettings(hooks);
  if (!settings.ok) {
    log->write("Necessary settings file missing: " + settings.missing);
    platform::showMessage("Neccessary configuration file not found !!!\r\nPlease contact customer service.",
                          "ERROR", platform::MessageIcon::Hand);
    return stop(*log, 1);
  }
  if (!settings.userUpdateMerged)
    log->write("USER.UPD could not be merged completely; it is kept for the next start");
  app::settleProgramLog(*log);
  app::mapOutsideLibraries(*pub().oLensIni);

  // Made without connecting: statements without a connection of their own use it.
  pub().oSQLConnection = std::make_shared<SQL_Connection>();
  registerSQLInfoLog();

  if (app::anotherCopyRuns()) {
    log->write("Another copy of the program runs in this data folder; its window was brought to the front");
    return stop(*log, 0);
  }

  app::openProgramTables();
  VQ_ShellDialog* shell = CREATESHELLWINDOW("", "LIST");
  if (!shell) {
    app::closeProgramTables();
    return stop(*log, 1);
  }
  ui::setMainWindow(shell);
  ui::onClose(shell, [] { ui::requestExit(); });
  ui::registerTopWindow(shell);
  shell->show();
  ui::runMainLoop();
  delete shell;
  app::closeProgramTables();
  production::closeStatusHostConnection();
  pub().oSQLConnection.reset();
  return stop(*log, 0);
}
