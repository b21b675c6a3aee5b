#include <QApplication>
#include <QDebug>
#include <QThread>

#include "Dialog.h"
#include "platform/Paths.h"
#include "updater/IniText.h"
#include "updater/ProgUpd.h"

using orv::updater::Dialog;
using orv::updater::IniText;
using orv::updater::ProgUpd;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  IniText userIni("user.ini");
  const char* mainName = orv::platform::fileExists("VirirurOdoz.ini") ? "VirirurOdoz.ini"
                         : orv::platform::fileExists("Plimbet.ini")   ? "Plimbet.ini"
                                                                      : "Merovant.ini";
  IniText mainIni(mainName);

  Dialog window;
  window.setup();
  window.show();
  QCoreApplication::processEvents();

  auto* worker = new ProgUpd(userIni, mainIni);
  auto* thread = new QThread;
  QObject::connect(thread, &QThread::started, worker, &ProgUpd::start);
  QObject::connect(worker, &ProgUpd::ended, worker, &QObject::deleteLater);
  QObject::connect(worker, &QObject::destroyed, thread, &QThread::quit);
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
