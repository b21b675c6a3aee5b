#include <QApplication>
#include <cstdio>

#include "Installer.h"

namespace {

void dropDebugLines(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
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
