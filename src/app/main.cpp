// Orvessa: starts in its data folder (the working directory), writes the
// default settings on the first start and opens the main window.
#include <QApplication>
#include <filesystem>

#include "config/DefaultSettings.h"
#include "config/ProgramSettings.h"
#include "platform/FunctionRegistry.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Runtime.h"
#include "ui/SystemInfo.h"
#include "ui/UiFunctions.h"
#include "ui/VQ_ShellDialog.h"

#ifndef ORV_VERSION
#define ORV_VERSION "0.0.0"
#endif
#ifndef ORV_BUILD_DATE
#define ORV_BUILD_DATE ""
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  orv::ui::installRuntime(app);
  orv::ui::installGuiMessageSink();
  orv::ui::registerUiFunctions(orv::platform::functions());
  orv::setVersionResource({{"ProductName", "Orvessa"},
                           {"ProductVersion", std::string(ORV_BUILD_DATE) + " - " + ORV_VERSION + " - 1"}});

  if (!orv::writeDefaultSettings(std::filesystem::current_path())) {
    orv::platform::showMessage("The settings files could not be written into the data folder.", "ERROR",
                               orv::platform::MessageIcon::Hand);
    return 1;
  }
  orv::ProgramSettingsHooks hooks;
  hooks.createFonts = [] { orv::ui::CREATEFONTS(); };
  const orv::ProgramSettingsResult settings = orv::createProgramSettings(hooks);
  if (!settings.ok) {
    orv::platform::showMessage(
        "Neccessary configuration file not found !!!\r\nPlease contact customer service.", "ERROR",
        orv::platform::MessageIcon::Hand);
    return 1;
  }

  orv::VQ_ShellDialog* shell = orv::CREATESHELLWINDOW("", "LIST");
  if (!shell) return 1;
  orv::ui::setMainWindow(shell);
  orv::ui::onClose(shell, [] { orv::ui::requestExit(); });
  shell->show();
  orv::ui::runMainLoop();
  delete shell;
  return 0;
}
