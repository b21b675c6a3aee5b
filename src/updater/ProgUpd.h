#pragma once
// The installer's worker: runs the update in a thread of its own and talks
// to the window only through queued signals carrying copies of the texts.
#include <QObject>
#include <QString>
#include <string>

#include "updater/IniText.h"

namespace orv::updater {

class ProgUpd : public QObject {
  Q_OBJECT
 public:
  ProgUpd(IniText userIni, IniText mainIni);

  void addStatus(const std::string& text, bool keep = true);
  // Waits while the thread keeps processing its events.
  static void delay(int ms);
  void runUpdate(IniText& userIni, const IniText& mainIni);

  const std::string& statusTextSoFar() const { return statusText; }

 signals:
  void statusMessage(QString text);
  void ended();
  void reqCloseWindow();
  void nothingFound();
  void nothingInstalled();

 public slots:
  void start();

 private:
  IniText userIni;
  IniText mainIni;
  std::string statusText;
};

// Writes a debug line each time a signal it is connected to arrives.
class DiagSignalReporter : public QObject {
  Q_OBJECT
 public:
  explicit DiagSignalReporter(QObject* parent) : QObject(parent) {}
 public slots:
  void report();
};

}  // namespace orv::updater
