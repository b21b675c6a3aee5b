#include "Installer.h"

#include <QDebug>
#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <cstring>

#include "Dialog.h"
#include "updater/IniText.h"
#include "updater/ProgUpd.h"

namespace orv::updater {

namespace {
constexpr const char* kNothingFound = "No update file(s) found -- ERROR.";
constexpr const char* kNothingInstalled = "No update was installed: every update archive was refused.";
}  // namespace

InstallerArguments readArguments(int argc, char** argv) {
  InstallerArguments a;
  // Other arguments belong to Qt or are not read, as the main program passes none.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) a.help = true;
    if (std::strcmp(argv[i], "--debug") == 0) a.debug = true;
  }
  return a;
}

const char* installerUsage() {
  return "Usage: nivora [--debug] [--help]\n"
         "Installs the program updates waiting in the working folder (the program\n"
         "folder): archives named after PROGRAMFILE of section UPDATE of the main INI\n"
         "file, each signed against its PUBLICKEY. The main program starts it.\n"
         "  --debug  write the debug lines to standard error\n"
         "  --help   show this text and end\n"
         "Ends with 0, or 1 when there was no update file or none could be installed.\n";
}

bool displayAvailable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty()) return !platform.startsWith("offscreen") && !platform.startsWith("minimal");
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runInstaller(QApplication& app, bool display) {
  IniText userIni("user.ini");
  IniText mainIni(mainIniName());

  Dialog window;
  window.setup();
  window.show();
  QCoreApplication::processEvents();

  auto* worker = new ProgUpd(userIni, mainIni);
  auto* thread = new QThread;
  QObject::connect(thread, &QThread::started, worker, &ProgUpd::start);
  QObject::connect(worker, &ProgUpd::ended, worker, &QObject::deleteLater);
  // Direct: a queued quit would wait for the main loop, which may already
  // have left exec() when the last window closed, and wait() below would hang.
  QObject::connect(worker, &QObject::destroyed, thread, &QThread::quit, Qt::DirectConnection);
  QObject::connect(worker, &ProgUpd::statusMessage, &window, &Dialog::updateText);
  QObject::connect(worker, &ProgUpd::reqCloseWindow, &window, &QWidget::close);
  QObject::connect(worker, &ProgUpd::ended, &window, &Dialog::workerEnded);
  // Nothing to install is told once, then the program ends: a window left
  // open would wait for a user who is not there when the program started it.
  bool nothingFound = false;
  QObject::connect(worker, &ProgUpd::nothingFound, &window, [&] {
    nothingFound = true;
    if (display) {
      window.hide();
      QMessageBox box(QMessageBox::Warning, "Nivora", kNothingFound, QMessageBox::Ok);
      box.setObjectName("nivoraNothingFound");
      box.exec();
    } else {
      std::fprintf(stderr, "nivora: %s\n", kNothingFound);
    }
    window.close();
  });
  // Every archive refused: the window keeps the reasons for the user to
  // read and close; without a display they go to standard error.
  bool nothingInstalled = false;
  QObject::connect(worker, &ProgUpd::nothingInstalled, &window, [&] {
    nothingInstalled = true;
    if (display) return;
    std::fprintf(stderr, "nivora: %s\n%s\n", kNothingInstalled, window.text().toLocal8Bit().constData());
    window.close();
  });
  worker->moveToThread(thread);
  window.setWorkerRunning(true);
  thread->start(QThread::InheritPriority);

  qDebug() << "A.exec";
  const int code = app.exec();
  // The window closes only after the worker ended; wait for its thread so
  // nothing is cut off at exit.
  thread->wait();
  delete thread;
  return nothingFound || nothingInstalled ? 1 : code;
}

}  // namespace orv::updater
