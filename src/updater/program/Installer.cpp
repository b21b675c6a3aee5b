#include "Installer.h"

#include <QDebug>
#include <QThread>

#include "Dialog.h"
#include "updater/IniText.h"
#include "updater/ProgUpd.h"

namespace orv::updater {

int runInstaller(QApplication& app) {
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
  worker->moveToThread(thread);
  window.setWorkerRunning(true);
  thread->start(QThread::InheritPriority);

  qDebug() << "A.exec";
  const int code = app.exec();
  // The window closes only after the worker ended; wait for its thread so
  // nothing is cut off at exit.
  thread->wait();
  delete thread;
  return code;
}

}  // namespace orv::updater
