#include <QApplication>

#include "Installer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return orv::updater::runInstaller(app);
}
