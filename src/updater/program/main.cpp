#include <QApplication>
#include <cstdio>

#include "Installer.h"
#include "platform/VersionResource.h"

#ifndef ORV_VERSION
#define ORV_VERSION "0.0.0"
#endif
#ifndef ORV_UPDATE_VERSION
#define ORV_UPDATE_VERSION ""
#endif

namespace {

void dropDebugLines(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  // Its own version is the installed one of a folder that records none.
  orv::platform::setVersionResource(
      {{"ProductName", "Nivora"}, {"FileVersion", ORV_VERSION}, {"UpdateVersion", ORV_UPDATE_VERSION}});
  const auto arguments = orv::updater::readArguments(argc, argv);
  if (arguments.help) {
    std::fputs(orv::updater::installerUsage(), stdout);
    return 0;
  }
  if (!arguments.debug) qInstallMessageHandler(dropDebugLines);
  const bool display = orv::updater::displayAvailable();
  if (!display) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return orv::updater::runInstaller(app, display);
}
