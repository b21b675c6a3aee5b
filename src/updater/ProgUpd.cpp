/*
 * Runs the update and reports its progress as signals. start hands both INI texts to runUpdate,
 * whose hooks turn the callbacks of the free function into signals, status texts and waits; ended
 * follows once that call returns.
 */
#include "updater/ProgUpd.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "updater/TextFiles.h"
#include "updater/Update.h"

namespace orv::updater {

ProgUpd::ProgUpd(IniText user, IniText main) : userIni(std::move(user)), mainIni(std::move(main)) {}

void ProgUpd::start() {
  runUpdate(userIni, mainIni);
  emit ended();
}

void ProgUpd::runUpdate(IniText& user, const IniText& main) {
  UpdateHooks hooks;
  hooks.status = [this](const std::string& text, bool keep) { addStatus(text, keep); };
  hooks.delay = [](int ms) { delay(ms); };
  hooks.closeWindow = [this] { emit reqCloseWindow(); };
  hooks.nothingFound = [this] { emit nothingFound(); };
  hooks.nothingInstalled = [this] { emit nothingInstalled(); };
  // Qualified because the member of the same name hides the free function.
  orv::updater::runUpdate(user, main, hooks);
}

void ProgUpd::addStatus(const std::string& text, bool keep) {
  emit statusMessage(QString::fromLatin1((statusText + text).c_str()));
  QCoreApplication::processEvents();
  // Text that is not kept appears in one message and is gone from the next, unless DEBUG is on:
  // then it is added further down, so the log holds it too.
  if (keep) statusText += text;
  if (!mainIni.flag("MEROVANT", "DEBUG", false)) return;
  std::remove("Nivora.log");
  if (!keep) statusText += text;
  const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss");
  writeTextFile("log_XUT.txt", stamp.toStdString() + "\r\n" + statusText);
}

void ProgUpd::delay(int ms) {
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  // Zero and negative waits become 1 ms.
  timer.start(ms > 0 ? ms : 1);
  loop.exec();
}

void DiagSignalReporter::report() { qDebug() << "Signal Received" << this; }

}  // namespace orv::updater
