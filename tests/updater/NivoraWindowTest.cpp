// The installer's window, its main INI choice, the signal reporter and a
// whole run in process, closed by the user while the update works.
#include <gtest/gtest.h>
#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "updater/IniText.h"
#include "updater/ProgUpd.h"
#include "updater/program/Dialog.h"
#include "updater/program/Installer.h"

namespace orv::updater {
namespace {
namespace fs = std::filesystem;

QApplication& application() {
  static int argc = 1;
  static char name[] = "nivora-test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

QLabel* labelOf(const QWidget& w) { return w.findChild<QLabel*>("label_MainText"); }

const QString kNote = "\r\nClosing when the update has ended.";

TEST(NivoraWindow, LabelTextsFromConstructionToUpdates) {
  application();
  Dialog w;
  QLabel* label = labelOf(w);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(w.windowTitle(), "Dialog");
  EXPECT_EQ(label->text(), "TextLabel");
  EXPECT_EQ(w.size(), QSize(400, 300));
  EXPECT_EQ(label->geometry(), QRect(30, 20, 331, 201));
  EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_FALSE(label->wordWrap());
  w.setup();
  EXPECT_EQ(w.windowTitle(), "Nivora - Installing Update");
  EXPECT_EQ(label->text(), "Starting Update");
  w.updateText("Start program update\r\nUnzip A.zip...");
  EXPECT_EQ(label->text(), "Start program update\r\nUnzip A.zip...");
}

TEST(NivoraWindow, CloseWaitsForTheWorkerWithANote) {
  application();
  Dialog w;
  w.setup();
  w.show();
  w.setWorkerRunning(true);
  w.updateText("Unzip A.zip...");
  w.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(labelOf(w)->text(), "Unzip A.zip..." + kNote);
  // Later texts keep the note until the window can close.
  w.updateText("Unzip A.zip...Done\r\n");
  EXPECT_EQ(labelOf(w)->text(), "Unzip A.zip...Done\r\n" + kNote);
  w.workerEnded();
  EXPECT_FALSE(w.isVisible());

  // Without a running worker a close is at once, and the end of a worker
  // that nobody asked to close leaves the window open.
  Dialog idle;
  idle.show();
  idle.setWorkerRunning(true);
  idle.workerEnded();
  EXPECT_TRUE(idle.isVisible());
  idle.close();
  EXPECT_FALSE(idle.isVisible());
}

TEST(NivoraWindow, MainIniChoice) {
  const struct {
    std::vector<const char*> present;
    const char* chosen;
  } cases[] = {
      {{}, "Merovant.ini"},
      {{"MEROVANT.INI"}, "Merovant.ini"},
      {{"Plimbet.ini", "Merovant.ini"}, "Plimbet.ini"},
      {{"PLIMBET.INI"}, "Plimbet.ini"},
      {{"VirirurOdoz.ini", "Plimbet.ini"}, "VirirurOdoz.ini"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    test::ScopedCwd cwd(dir.path());
    for (const char* name : c.present)
      dir.write(name, std::string("[UPDATE]\r\nPROGRAMFILE=") + name + "\r\n");
    EXPECT_EQ(mainIniName(), c.chosen);
    // The chosen name opens the file whatever its case on disk.
    if (!c.present.empty()) {
      EXPECT_EQ(IniText(mainIniName()).value("UPDATE", "PROGRAMFILE", ""), c.present.front());
    }
  }
  // A folder of the name is not a file.
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  fs::create_directory(dir / "VirirurOdoz.ini");
  EXPECT_EQ(mainIniName(), "Merovant.ini");
}

TEST(NivoraWindow, SignalReporterWritesALinePerSignal) {
  application();
  static std::vector<std::string> lines;
  lines.clear();
  QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { lines.push_back(text.toStdString()); });
  QObject owner;
  auto* reporter = new DiagSignalReporter(&owner);
  QObject::connect(&owner, &QObject::objectNameChanged, reporter, &DiagSignalReporter::report);
  owner.setObjectName("a");
  owner.setObjectName("b");
  qInstallMessageHandler(previous);
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) {
    EXPECT_EQ(l.rfind("Signal Received ", 0), 0u) << l;
    EXPECT_NE(l.find("DiagSignalReporter(0x"), std::string::npos) << l;
  }
  EXPECT_EQ(owner.findChild<DiagSignalReporter*>(), reporter);
}

TEST(NivoraWindow, ClosedMidRunTheUpdateEndsBeforeTheWindow) {
  QApplication& app = application();
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  dir.write("Merovant.ini", "[UPDATE]\r\nPROGRAMFILE=Upd\r\nALLOWUNSIGNED=YES\r\n");
  dir.write("CURR.VER", "20241231");
  {
    QuaZip zip(QString::fromStdString((dir / "Upd_202501042.zip").string()));
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& [name, data] :
         {std::pair{"CONTROL.TXT", "Orv\r\nCOPY n.dll lib.dll\r\n"}, {"n.dll", "new"}}) {
      QuaZipFile f(&zip);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
      f.write(data);
      f.close();
    }
    zip.close();
  }
  bool asked = false, visibleAfterAsking = false, updatedWhenClosed = false;
  QString labelAfterAsking;
  // The user closes as soon as the worker is searching: it then waits
  // before it unpacks, so the close falls in the middle of the run.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<Dialog*>(w);
      if (!d || asked || !labelOf(*d)->text().contains("Searching update files")) continue;
      asked = true;
      d->close();
      visibleAfterAsking = d->isVisible();
      labelAfterAsking = labelOf(*d)->text();
    }
  });
  // Let go at the end: the application outlives this test and its folder.
  const QMetaObject::Connection closed = QObject::connect(&app, &QGuiApplication::lastWindowClosed, [&] {
    updatedWhenClosed = fs::exists(dir / "Progupdate.txt") && !fs::exists(dir / "CURR.VER");
  });
  poll.start(5);
  EXPECT_EQ(runInstaller(app), 0);
  poll.stop();
  QObject::disconnect(closed);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(visibleAfterAsking);
  EXPECT_TRUE(labelAfterAsking.endsWith("Searching update files ...\r\n" + kNote))
      << labelAfterAsking.toStdString();
  EXPECT_TRUE(updatedWhenClosed);
  EXPECT_EQ(dir.read("lib.dll"), "new");
}

// With nothing to install the user is told once, in a box with OK, and the
// program ends on its own with a code that says so.
TEST(NivoraWindow, NothingToInstallIsToldInABoxAndTheProgramEnds) {
  QApplication& app = application();
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  int boxes = 0;
  QString boxText;
  bool windowShownWithBox = true;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    ++boxes;
    boxText = box->text();
    windowShownWithBox = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<Dialog*>(w) && w->isVisible()) windowShownWithBox = true;
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(5);
  EXPECT_EQ(runInstaller(app, true), 1);
  poll.stop();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(boxText, "No update file(s) found -- ERROR.");
  EXPECT_FALSE(windowShownWithBox);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
}

// Every archive refused: the window stays open with the reasons once the
// run has ended, until the user closes it, and the code says nothing was
// installed.
TEST(NivoraWindow, ARunThatInstalledNothingKeepsItsReasonsOpen) {
  QApplication& app = application();
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  dir.write("Merovant.ini", "[UPDATE]\r\nPROGRAMFILE=Upd\r\nALLOWUNSIGNED=YES\r\n");
  dir.write("CURR.VER", "202501050");
  {
    QuaZip zip(QString::fromStdString((dir / "Upd_202501042.zip").string()));
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo("CONTROL.TXT")));
    f.write("Orv\r\n");
    f.close();
    zip.close();
  }
  QString shown;
  bool openAfterTheRun = false;
  QTimer poll;
  QElapsedTimer since;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<Dialog*>(w);
      if (!d || !labelOf(*d)->text().contains("No update was installed")) continue;
      if (!since.isValid()) since.start();
      // A while after the last word: the run has ended, the window stays.
      if (since.elapsed() < 500) return;
      shown = labelOf(*d)->text();
      openAfterTheRun = d->isVisible();
      d->close();
    }
  });
  poll.start(5);
  EXPECT_EQ(runInstaller(app, true), 1);
  poll.stop();
  EXPECT_TRUE(openAfterTheRun);
  EXPECT_TRUE(shown.contains(
      "Zip contains old Version 202501042, installed version 202501050 - nothing installed, kept as "
      "Upd_202501042.zip.failed\r\n\r\nNo update was installed: every update archive was "
      "refused.\r\n"))
      << shown.toStdString();
  EXPECT_FALSE(shown.contains("Update complete") || shown.contains("Process >"));
}

}  // namespace
}  // namespace orv::updater
