// The digitiser window: its layout, the stretch to the desktop, the screen
// calibration and the start with a stored calibration and a received
// shape, alone and opened by a tracer thread through the digitiser host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/device/VQ_TracerThread.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/tracer/TableauDlg.h"

namespace orv::windows::tracer {
namespace {

using shape::device::VQ_TracerThread;
using ui::Family;

// A received tableau shape: a circle of radius 25 mm.
std::string circle() {
  // Four digits per degree in hundredths of a millimetre: "2500" is 25.00 mm, and 360 of them make
  // 1440 characters.
  std::string s;
  for (int i = 0; i < 360; ++i) s += "2500";
  return s;
}

// The numbers belong together: 600 px at 7.5 px/mm are 80 mm, so the area reaches 40 mm up and
// down from its centre 300;300, which counts within the area. Across, 7.5 / 0.75 gives 10 px/mm.
constexpr const char* kStored1280 =
    "[SCREEN]\r\nDESKSIZE=1280;1024\r\nSHAPESIZE=600;600\r\nSHAPEPOS=300;100\r\nCENTER=300;300\r\n"
    "SCALESHAPE=7.5\r\nSCALEHORI=0.75\r\n";

// A default installation in a fresh folder on a 1280 x 1024 desktop.
struct TableauEnv {
  explicit TableauEnv(const std::string& userIni = "", const std::string& lensIni = "") {
    // Removed first, so the SHELL.INI read back below can only be the one writeDefaultSettings
    // makes.
    std::filesystem::remove(ui.dir / "SHELL.INI");
    config::writeDefaultSettings(ui.dir.path());
    ui.writeShell(ui.dir.read("SHELL.INI"));
    // Written after the defaults, so the given texts replace both files whole; an empty text
    // leaves a file without settings.
    ui.dir.write("USER.INI", userIni);
    ui.dir.write("MEROVANT.INI", lensIni);
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    // The hook holds a pointer to this object, so the destructor has to put the former one back
    // before log goes.
    saved = platform::setRuntimeLogHook([this](std::string_view l) { log.emplace_back(l); });
  }
  ~TableauEnv() {
    // The QPointer is null if open() was never called or the window has already been deleted.
    // Otherwise the window is closed and its deferred deletion carried out here, while the thread
    // it refers to still exists.
    if (window) {
      window->CloseDlg();
      test::processEvents();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    platform::setRuntimeLogHook(saved);
  }

  TableauDlg& open() {
    window = new TableauDlg(thread);
    window->create();
    test::processEvents();
    return *window;
  }
  // As the tests use them, button 1 starts a new calibration, 2 turns the drawn strokes into the
  // shape, 3 deletes, 4 hands the shape to the thread and closes, and 5 closes without handing
  // anything over.
  ui::XG_DesignButton* button(int n) const {
    return ui::findControl<ui::XG_DesignButton>(window->oControl,
                                                ui::VQ_Controlbar::buttonName("TABLEAU", n));
  }
  std::string screen(std::string_view key) const {
    return pub().oUserIni->GetString("SCREEN", key, "missing");
  }

  test::UiFixture ui;
  VQ_TracerThread thread{nullptr, "TBLNAT"};
  QPointer<TableauDlg> window;
  std::vector<std::string> log;
  platform::RuntimeLogHook saved;
};

struct Rect {
  int x, y, w, h;
  friend bool operator==(const Rect&, const Rect&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "{" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << "}";
}
Rect rectOf(const QWidget* w) {
  const ui::Pos p = ui::currentPos(w);
  const ui::Size s = ui::currentSize(w);
  return {p.x, p.y, s.w, s.h};
}

TEST(TableauDlg, LayoutTableIsSound) {
  // 26 + 1 + 9 + 2 controls make the 38 of the table; families not set here stay at zero.
  ui::FamilyCounts counts{};
  counts[static_cast<int>(Family::Static)] = 26;
  counts[static_cast<int>(Family::LineFrame)] = 1;
  counts[static_cast<int>(Family::Radio)] = 9;
  counts[static_cast<int>(Family::Entry)] = 2;
  const auto problems = ui::checkLayoutTable(_TableauDlg::controlTable(), counts);
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
  EXPECT_EQ(_TableauDlg::controlTable().size(), 38u);

  // The environment comes first because the windows take these captions from the edition in the
  // shared settings when they are constructed.
  TableauEnv env("", "[CONFIGURATION]\r\nTYPE=PEX\r\n");
  _TableauDlg pex;
  EXPECT_EQ(ui::caption(pex.cWidth), ui::langText(12807));
  EXPECT_EQ(ui::caption(pex.cHeight), ui::langText(12808));
  // The shared settings object stays the same, so the second window has to see the new TYPE
  // through it after the file has been rewritten.
  env.ui.dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=XAF\r\n");
  _TableauDlg other;
  EXPECT_EQ(ui::caption(other.cWidth), ui::langText(7132));
}

// The stretch from the 1024 x 768 design, rounded half away from zero; each
// inner panel exactly 2 pixels smaller than its outline; the bar's buttons
// keep their x and size.
TEST(TableauDlg, ResizeStretchesTheDesignToTheDesktop) {
  // On 1280 x 1024 the factors are 1.25 and 1.3333. The options frame at 14, 404 goes to 17.5 and
  // 538.67, rounded to 18 and 539; its 137 x 177 becomes 171.25 x 236, rounded to 171 x 236. The
  // 1024 x 768 row has the factor 1 and shows the design itself.
  struct Case {
    ui::Size desk;
    Rect status, options, side;
  } cases[] = {
      {{1024, 768}, {0, 744, 1024, 24}, {14, 404, 137, 177}, {14, 49, 137, 107}},
      {{1280, 1024}, {0, 992, 1280, 32}, {18, 539, 171, 236}, {18, 65, 171, 143}},
      {{1024, 600}, {0, 581, 1024, 19}, {14, 316, 137, 138}, {14, 38, 137, 84}},
      {{800, 600}, {0, 581, 800, 19}, {11, 316, 107, 138}, {11, 38, 107, 84}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.desk.w) + " x " + std::to_string(c.desk.h));
    TableauEnv env;
    ui::setDesktopSize(c.desk);
    TableauDlg& w = env.open();
    EXPECT_EQ(rectOf(w.oStatic), c.status);
    EXPECT_EQ(rectOf(w.oOptionsFrame), c.options);
    EXPECT_EQ(rectOf(w.oSideFrame), c.side);
    for (auto [outline, inner] : {std::pair<QWidget*, QWidget*>{w.oOptionsFrame, w.oOptions},
                                  {w.oBoxingFrame, w.oBoxing},
                                  {w.oSideFrame, w.oSide},
                                  {w.oModeFrame, w.oMode}}) {
      EXPECT_EQ(ui::currentSize(inner).w, ui::currentSize(outline).w - 2) << inner->objectName().data();
      EXPECT_EQ(ui::currentSize(inner).h, ui::currentSize(outline).h - 2) << inner->objectName().data();
      EXPECT_EQ(ui::currentPos(inner), (ui::Pos{1, 1}));
    }
    const double fy = c.desk.h / 768.0;
    // Design heights of buttons 1 to 5. With the factor 1024 / 768, 700 becomes 933.33 and is
    // expected at 933, and 40 becomes 53.33 and is expected at 53.
    const int ys[] = {700, 640, 580, 520, 40};
    for (int n = 1; n <= 5; ++n) {
      ui::XG_DesignButton* b = env.button(n);
      ASSERT_NE(b, nullptr) << n;
      EXPECT_EQ(ui::currentPos(b).y, static_cast<int>(std::lround(ys[n - 1] * fy))) << n;
    }
    // x and size as an unstretched bar gives them.
    EXPECT_EQ(ui::currentSize(env.button(5)), ui::currentSize(env.button(1)));
  }
}

TEST(TableauDlg, OpensUncalibratedAndTakesTwoCalibrationClicks) {
  TableauEnv env;
  test::MessageRecorder boxes;
  TableauDlg& w = env.open();
  EXPECT_FALSE(w.lScale);
  EXPECT_EQ(ui::caption(w.oStatic), ui::langText(7152));
  // Without a calibration only button 5 works: the window can be closed, but there is nothing to
  // set, delete or hand over.
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(env.button(n)->lDisable) << n;
  EXPECT_FALSE(env.button(5)->lDisable);
  EXPECT_FALSE(w.lRight->lEnable);
  EXPECT_EQ(w.lModeStd->shownBitmap(), 114);
  EXPECT_EQ(w.lRight->shownBitmap(), 115);
  EXPECT_EQ(w.lLeft->shownBitmap(), 117);

  // A second point below the first is refused: the next click is a first point again.
  test::clickAt(w.oWin, {200, 400});
  EXPECT_EQ(ui::caption(w.oStatic), ui::langText(7156));
  test::clickAt(w.oWin, {600, 100});
  EXPECT_EQ(ui::caption(w.oStatic), ui::langText(7155));
  EXPECT_FALSE(w.lScale);
  EXPECT_EQ(env.screen("DESKSIZE"), "missing");

  // The y values count upwards. The second click is the centre, 600;400, and the first lies 400 px
  // left of it and 300 px below. The area is twice the 300 px, so 600, and begins at 600 - 300 =
  // 300 and 400 - 300 = 100. 300 / 400 gives the horizontal factor 0.75, and 600 px over 80 mm
  // give 7.5 px/mm.
  test::clickAt(w.oWin, {200, 100});
  test::clickAt(w.oWin, {600, 400});
  EXPECT_TRUE(w.lScale);
  EXPECT_EQ(ui::caption(w.oStatic), "");
  EXPECT_EQ(env.screen("DESKSIZE"), "1280;1024");
  EXPECT_EQ(env.screen("SHAPESIZE"), "600;600");
  EXPECT_EQ(env.screen("SHAPEPOS"), "300;100");
  EXPECT_EQ(env.screen("SCALESHAPE"), "7.5");
  EXPECT_EQ(env.screen("SCALEHORI"), "0.75");
  EXPECT_EQ(rectOf(w.cShape), (Rect{300, 100, 600, 600}));
  EXPECT_TRUE(w.cShape->isVisible());
  EXPECT_EQ(ui::currentPos(w.cMarkLeft), (ui::Pos{270, 388}));
  EXPECT_EQ(ui::caption(w.cMarkLeft), "T");
  EXPECT_FALSE(env.button(1)->lDisable);
  EXPECT_TRUE(w.lRight->lEnable);
  EXPECT_DOUBLE_EQ(w.nScaleShape, 7.5);

  // Stray clicks while calibrated change nothing.
  test::clickAt(w.oWin, {10, 10});
  test::clickAt(w.oWin, {700, 700});
  EXPECT_EQ(env.screen("SHAPEPOS"), "300;100");

  // A new calibration, confirmed; a refused one keeps the stored one.
  boxes->queueAnswer(platform::MessageAnswer::Yes);
  test::click(env.button(1));
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_EQ(boxes->boxes()[0].text, ui::langText(7154));
  EXPECT_EQ(boxes->boxes()[0].title, ui::langText(6019));
  EXPECT_FALSE(w.lScale);
  EXPECT_FALSE(w.cShape->isVisible());
  EXPECT_TRUE(env.button(1)->lDisable);
  EXPECT_EQ(ui::caption(w.oStatic), ui::langText(7155));
  // Both points have x = 300, so there is no horizontal distance to make a factor from. The
  // refusal leaves SHAPEPOS as stored and the prompt for a first point on show.
  w.ScaleDialog(std::array{ui::Pos{300, 100}, ui::Pos{300, 400}}, true);
  EXPECT_FALSE(w.lScale);
  EXPECT_EQ(env.screen("SHAPEPOS"), "300;100");
  EXPECT_EQ(ui::caption(w.oStatic), ui::langText(7155));
}

TEST(TableauDlg, ConfirmationAnsweredNoChangesNothing) {
  TableauEnv env(kStored1280);
  test::MessageRecorder boxes;
  TableauDlg& w = env.open();
  ASSERT_TRUE(w.lScale);
  boxes->queueAnswer(platform::MessageAnswer::No);
  w.StartScaling();
  EXPECT_TRUE(w.lScale);
  EXPECT_FALSE(env.button(1)->lDisable);
  EXPECT_EQ(ui::caption(w.oStatic), "");
}

TEST(TableauDlg, OpensWithTheStoredCalibrationAndShowsTheReceivedShape) {
  TableauEnv env(kStored1280);
  env.thread.SetTracerString(circle());
  TableauDlg& w = env.open();
  EXPECT_TRUE(w.lScale);
  EXPECT_TRUE(w.lForm);
  EXPECT_EQ(rectOf(w.cShape), (Rect{300, 100, 600, 600}));
  EXPECT_EQ(w.aCenterPos, (ui::Pos{300, 300}));
  EXPECT_DOUBLE_EQ(w.nScaleHori, 0.75);
  ASSERT_EQ(w.aTrcR.size(), 360u);
  EXPECT_NEAR(w.aTrcR[90].radius, 25, 1e-9);
  EXPECT_TRUE(env.button(2)->lDisable);
  EXPECT_FALSE(env.button(3)->lDisable);
  // With a finished shape there are no strokes left to set, so button 2 is off while deleting and
  // handing over are possible.
  EXPECT_FALSE(env.button(4)->lDisable);
  EXPECT_TRUE(w.oWidth->isEnabled());
  EXPECT_TRUE(w.lModeDrh->lEnable);
  EXPECT_EQ(ui::caption(w.oStatic), "");
}

TEST(TableauDlg, StartsFromTheScreenSectionItFinds) {
  // Without any [SCREEN] keys a received shape makes the window calibrate itself, to 924 x 924 px
  // on this desktop. A section made for another desktop, or one whose SHAPEPOS=300 lacks its
  // second number, leaves the window uncalibrated; the row for the other desktop shows this even
  // with a shape received.
  struct Case {
    const char* what;
    std::string userIni;
    bool received;
    bool calibrated;
  } cases[] = {
      {"none", "", false, false},
      {"another desktop",
       "[SCREEN]\r\nDESKSIZE=1024;768\r\nSHAPESIZE=600;600\r\nSHAPEPOS=1;1\r\nCENTER=300;300\r\n"
       "SCALESHAPE=7.5\r\nSCALEHORI=1\r\n",
       true, false},
      {"hand-edited",
       "[SCREEN]\r\nDESKSIZE=1280;1024\r\nSHAPESIZE=600;600\r\nSHAPEPOS=300\r\nCENTER=300;300\r\n"
       "SCALESHAPE=7.5\r\nSCALEHORI=1\r\n",
       false, false},
      {"a received shape and no calibration at all", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableauEnv env(c.userIni);
    // Read after the environment has written the file and before the window opens, so a difference
    // found later comes from the window.
    const std::string before = env.ui.dir.read("USER.INI");
    if (c.received) env.thread.SetTracerString(circle());
    TableauDlg& w = env.open();
    EXPECT_EQ(w.lScale, c.calibrated);
    EXPECT_EQ(env.button(3)->lDisable, !c.calibrated);
    if (!c.calibrated) {
      EXPECT_EQ(ui::caption(w.oStatic), ui::langText(7152));
      EXPECT_EQ(env.ui.dir.read("USER.INI"), before) << "the stored keys stay";
    } else {
      EXPECT_EQ(env.screen("DESKSIZE"), "1280;1024");
      EXPECT_EQ(env.screen("SHAPESIZE"), "924;924");
    }
  }
}

TEST(TableauDlg, TableauModesAndTheirPrompts) {
  TableauEnv env("[TRACER]\r\nTBLMODE=1\r\n");
  TableauDlg& w = env.open();
  EXPECT_EQ(w.nTblMode, 1);
  EXPECT_EQ(ui::caption(w.oStatic), "Click on the left point of the outer red circle !");
  test::clickAt(w.oWin, {300, 500});
  EXPECT_EQ(ui::caption(w.oStatic), "Click on lower part of outer red circle !");
  test::clickAt(w.oWin, {500, 600});  // above: refused in the tableau modes
  EXPECT_EQ(ui::caption(w.oStatic), "Click on the left point of the outer red circle !");
  // Here the centre is put together from both clicks: y = 500 from the left point, x = 500 from
  // the lower one. The square of 534 px reaches 267 px to each side of it. In this mode the second
  // point has to lie below the first, the reverse of mode 0.
  test::clickAt(w.oWin, {300, 500});
  test::clickAt(w.oWin, {500, 300});
  EXPECT_TRUE(w.lScale);
  EXPECT_EQ(rectOf(w.cShape), (Rect{500 - 267, 500 - 267, 534, 534}));

  // A second environment replaces the shared settings of the first, whose window is not used any
  // more. They are destroyed in reverse order, so each puts back the log hook it found.
  TableauEnv text("[TRACER]\r\nTBLMODE=two\r\n");
  EXPECT_EQ(text.open().nTblMode, 0);
  EXPECT_NE(std::find(text.log.begin(), text.log.end(),
                      "digitiser window: [TRACER] TBLMODE=two is no number, mode 0 is used"),
            text.log.end());
}

TEST(TableauDlg, TakesTheOlderScaleFileOverAtStart) {
  TableauEnv env;
  env.ui.dir.write("SCALE.INI", kStored1280);
  TableauDlg& w = env.open();
  EXPECT_FALSE(std::filesystem::exists(env.ui.dir / "SCALE.INI"));
  EXPECT_EQ(env.screen("SHAPESIZE"), "600;600");
  // LENGTHX is not in the older file, yet it is written, with an empty value: an absent key would
  // read "missing".
  EXPECT_EQ(env.screen("LENGTHX"), "");
  EXPECT_TRUE(w.lScale);
}

TEST(TableauDlg, EditionsRearrangeTheGroups) {
  {
    TableauEnv env("", "[CONFIGURATION]\r\nTYPE=KWE\r\n");
    TableauDlg& w = env.open();
    EXPECT_FALSE(w.oOptionsFrame->isVisible());
    EXPECT_FALSE(w.oModeFrame->isVisible());
  }
  {
    TableauEnv env("", "[CONFIGURATION]\r\nTYPE=XAF\r\n");
    // At the design size the factor is 1, so the numbers below are design numbers. The options
    // frame is 107 high here, against 177 when no TYPE is set.
    ui::setDesktopSize({1024, 768});
    TableauDlg& w = env.open();
    EXPECT_FALSE(w.oSideFrame->isVisible());
    EXPECT_TRUE(w.oModeFrame->isVisible());
    EXPECT_EQ(rectOf(w.oOptionsFrame), (Rect{14, 404, 137, 107}));
    EXPECT_EQ(ui::currentPos(w.cSmooth), (ui::Pos{10, 80}));
    EXPECT_FALSE(w.lSmoothLarge->isVisible());
  }
  {
    // The second tableau mode of that edition: smoothing and boxing sit in the bar.
    TableauEnv env("[TRACER]\r\nTBLMODE=2\r\n", "[CONFIGURATION]\r\nTYPE=XAF\r\n");
    ui::setDesktopSize({1024, 768});
    TableauDlg& w = env.open();
    EXPECT_EQ(w.oOptionsFrame->parentWidget(), w.oControl);
    EXPECT_EQ(w.oBoxingFrame->parentWidget(), w.oControl);
    EXPECT_EQ(ui::currentPos(w.oBoxingFrame), (ui::Pos{14, 214 + 220}));
    EXPECT_TRUE(w.oBoxingFrame->isVisible());
  }
  {
    TableauEnv env;
    TableauDlg& w = env.open();
    EXPECT_TRUE(w.oOptionsFrame->isVisible());
    EXPECT_FALSE(w.oModeFrame->isVisible()) << "the modes are the two editions' only";
  }
}

// Runs a tableau reception of the thread in a worker while the GUI thread
// serves events; whileOpen sees the window once it is shown.
void receiveFromWorker(VQ_TracerThread& t, const std::function<void(TableauDlg&)>& whileOpen) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    t.ReceiveShape("TBL");
    done = true;
  });
  bool seen = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < until) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    // The window is looked up by its name because the host creates it, not the test. seen lets
    // whileOpen run once, although later rounds may find the same window again.
    if (auto* w = qobject_cast<TableauDlg*>(test::visibleWindow("TableauDlg")); w && !seen) {
      seen = true;
      whileOpen(*w);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    // The deferred deletions are sent by hand, so that the tests can check afterwards that the
    // window is gone and not just closed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Without this check a window that never came up could pass unnoticed, since the checks in
  // whileOpen would not have run.
  EXPECT_TRUE(seen);
}

TEST(TableauDlg, ATrackerThreadsReceptionShowsTheWindowOnTheGuiThreadAndEndsWithIt) {
  TableauEnv env(kStored1280);
  // The tracer thread reaches the window through an installed host. The installation outlasts the
  // reception, so the test takes it out again at its end.
  installTableauWindow();
  env.thread.SetTracerString(circle());
  std::thread::id shownOn;
  receiveFromWorker(env.thread, [&](TableauDlg& w) {
    shownOn = std::this_thread::get_id();
    EXPECT_TRUE(w.lForm);
    EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
    test::click(ui::findControl<ui::XG_DesignButton>(w.oControl, "oB_Tableau05"));
  });
  EXPECT_EQ(shownOn, std::this_thread::get_id());
  EXPECT_EQ(test::visibleWindow("TableauDlg"), nullptr);
  // Closed with button 05: the thread keeps what it held.
  EXPECT_EQ(env.thread.GetTracerString(), circle());
  EXPECT_TRUE(env.thread.getDrillhole("R").empty());
  shape::device::installDigitiserHost(nullptr);
}

TEST(TableauDlg, AStopRequestDuringTheWaitEndsItAndClosesTheWindow) {
  TableauEnv env;
  installTableauWindow();
  QPointer<TableauDlg> opened;
  receiveFromWorker(env.thread, [&](TableauDlg& w) {
    opened = &w;
    env.thread.terminate();
  });
  // A null QPointer means the window was deleted, not just hidden.
  EXPECT_TRUE(opened.isNull());
  shape::device::installDigitiserHost(nullptr);
}

// Strokes around an outline of 25 mm radius on the stored 1280 x 1024
// calibration (centre 300;300, 7.5 px/mm, horizontal factor 0.75): a
// stroke per 10 degrees, a point per degree.
void drawCircle(TableauDlg& w) {
  const auto at = [](int degree) {
    const double a = degree * 3.14159265358979323846 / 180;
    // 25 mm are 250 px across (10 px/mm) and 187.5 px upwards (7.5 px/mm), so the round outline is
    // drawn as an ellipse in pixels.
    return QPoint(static_cast<int>(std::lround(300 + 250 * std::cos(a))),
                  static_cast<int>(std::lround(300 + 187.5 * std::sin(a))));
  };
  // Each stroke starts where the last one ended, and the final one ends at 360 degrees, the
  // starting point, so the outline closes without a gap.
  for (int d = 0; d < 360; d += 10) test::drag(w.cShape, at(d), at(d + 10), 10);
}

double boxW(const TableauDlg& w) { return shape::device::boxWidth(w.aSmoothTrc); }
double boxH(const TableauDlg& w) { return shape::device::boxHeight(w.aSmoothTrc); }

void typeBox(TableauDlg&, ui::XG_DesignSLE* field, const char* text) {
  field->setData("");
  test::type(field, text);
  test::key(field, Qt::Key_Return);
  test::processEvents();
}

TEST(TableauDlg, DrawnStrokesBecomeTheShapeWithHolesHandedToTheTracerThread) {
  TableauEnv env(kStored1280, "[CONFIGURATION]\r\nTYPE=VQR\r\n");
  installTableauWindow();
  QPointer<TableauDlg> opened;
  receiveFromWorker(env.thread, [&](TableauDlg& w) {
    opened = &w;
    const auto button = [&w](int n) {
      return ui::findControl<ui::XG_DesignButton>(w.oControl, ui::VQ_Controlbar::buttonName("TABLEAU", n));
    };
    ASSERT_FALSE(w.lForm);
    drawCircle(w);
    EXPECT_EQ(w.cStatus, "");
    EXPECT_FALSE(button(2)->lDisable) << "a stroke opens the set button";
    EXPECT_FALSE(w.lRight->lEnable) << "no side change while drawing";
    // Counts the degrees that got a radius. The check asks for more than 300 of the 360, as points
    // rounded to whole pixels can miss single degrees.
    int sampled = 0;
    for (const auto& p : w.aTrcR) sampled += p.radius > 0;
    EXPECT_GT(sampled, 300);

    test::click(button(2));
    ASSERT_TRUE(w.lForm);
    EXPECT_NEAR(boxW(w), 50, 0.5);
    EXPECT_NEAR(boxH(w), 50, 0.5);
    EXPECT_EQ(w.oWidth->getData(), platform::numberToText(boxW(w), 4, 1));

    typeBox(w, w.oWidth, "46");
    EXPECT_EQ(w.oWidth->getData(), "46.0");
    EXPECT_TRUE(w.oHeight->hasFocus());
    typeBox(w, w.oHeight, "38,5");
    EXPECT_EQ(w.oHeight->getData(), "38.5");
    EXPECT_NEAR(boxW(w), 46, 0.05);
    EXPECT_NEAR(boxH(w), 38.5, 0.05);

    w.lModeDrh->setData(true);
    test::clickAt(w.cShape, {400, 300});
    test::drag(w.cShape, {200, 330}, {220, 360});  // no slots: a hole where pressed
    ASSERT_EQ(w.aDrillholeOrg.size(), 2u);
    // A stroke in drill-hole mode does not draw over the shape.
    const auto shape = w.aSmoothTrc;

    w.lModeRot->setData(true);
    test::drag(w.cShape, {500, 100}, {450, 250});
    EXPECT_EQ(w.nRotation, 15);
    EXPECT_EQ(ui::caption(w.oStatic), "ROTATION: 15");
    // The comparison is with the copy taken before the turn, so the rotation has to move the
    // points themselves and not just the angle shown.
    EXPECT_FALSE(w.aSmoothTrc == shape);

    test::click(button(4));
  });
  ASSERT_TRUE(opened.isNull());
  const std::string text = env.thread.GetTracerString();
  ASSERT_EQ(text.size(), 1440u);
  EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
  const platform::Array right = env.thread.getDrillhole("R");
  ASSERT_EQ(right.size(), 2u);
  for (const auto& hole : right) EXPECT_EQ(hole.array()->size(), 7u);
  // The first hole sat right of the centre, on the nasal side of a right lens.
  EXPECT_GT(right[0].array()->at(0).number(), 0);
  EXPECT_DOUBLE_EQ(right[0].array()->at(4).number(), 1);
  EXPECT_DOUBLE_EQ(right[0].array()->at(6).number(), 1.8);
  shape::device::installDigitiserHost(nullptr);
}

TEST(TableauDlg, BoxEntriesOutsideTheLimitsAreRefused) {
  TableauEnv env(kStored1280);
  env.thread.SetTracerString(circle());
  TableauDlg& w = env.open();
  ASSERT_TRUE(w.lForm);
  const auto shape = w.aSmoothTrc;
  const std::string shown = platform::allTrim(platform::numberToText(boxW(w), 4, 1));
  // The limits are 20 and 80, both included. A tenth beyond either is refused: the old width comes
  // back, the focus stays and the shape is untouched. The limits themselves are taken, and the
  // focus goes on to the height.
  for (const char* entry : {"19.9", "80.1"}) {
    typeBox(w, w.oWidth, entry);
    EXPECT_EQ(w.oWidth->getData(), shown) << entry;
    EXPECT_TRUE(w.oWidth->hasFocus()) << entry;
    EXPECT_TRUE(w.aSmoothTrc == shape) << entry;
  }
  for (const char* entry : {"20", "80"}) {
    typeBox(w, w.oWidth, entry);
    EXPECT_TRUE(w.oHeight->hasFocus()) << entry;
  }
  // Taken after the last accepted entry, 80, so this is the shape that the refused rescale below
  // has to leave alone.
  const auto rescaled = w.aSmoothTrc;
  w.oWidth->setData("");
  test::type(w.oWidth, "4x");
  EXPECT_EQ(w.oWidth->getData(), "") << "a letter clears the field";
  // An empty field passes the filter; the rescale it would make is refused
  // and the field shows the box again.
  w.ScaleShape();
  EXPECT_TRUE(w.aSmoothTrc == rescaled);
  EXPECT_EQ(w.oWidth->getData(), platform::numberToText(boxW(w), 4, 1));
}

TEST(TableauDlg, DeleteKeepsTheShapeInDrillHoleModeOnly) {
  TableauEnv env(kStored1280, "[CONFIGURATION]\r\nTYPE=VQR\r\n");
  env.thread.SetTracerString(circle());
  TableauDlg& w = env.open();
  ASSERT_TRUE(w.lForm);
  w.lModeDrh->setData(true);
  test::clickAt(w.cShape, {400, 300});
  ASSERT_EQ(w.aDrillhole.size(), 1u);
  const auto shape = w.aSmoothTrc;
  test::click(env.button(3));
  EXPECT_TRUE(w.aDrillhole.empty());
  EXPECT_TRUE(w.aDrillholeOrg.empty());
  EXPECT_TRUE(w.lForm);
  EXPECT_TRUE(w.aSmoothTrc == shape);
  EXPECT_FALSE(env.button(4)->lDisable);

  w.lModeStd->setData(true);
  test::click(env.button(3));
  // In standard mode the same button takes the shape itself: the smoothed outline equals aTrc
  // again, the tracer text is empty and handing over is off.
  EXPECT_FALSE(w.lForm);
  EXPECT_TRUE(w.aSmoothTrc == w.aTrc);
  EXPECT_TRUE(w.cTracerStr.empty());
  EXPECT_TRUE(env.button(4)->lDisable);
  EXPECT_EQ(w.oWidth->getData(), "");
}

TEST(TableauDlg, DrillHoleStrokesFollowTheSlotAndLimitSettings) {
  // 10 px are 1 mm across (0.75 / 7.5), 7.5 px 1 mm upwards.
  const struct {
    const char* what;
    std::string lensIni;
    QPoint to;
    size_t holes;
    double endX, endY;
  } cases[] = {
      {"no slots: a hole where pressed", "", {403, 360}, 2, 10, 0},
      {"slot nearly vertical", "[DRILL]\r\nSLOT=YES\r\n", {403, 360}, 2, 10, 8},
      {"slot kept oblique", "[DRILL]\r\nSLOT=YES\r\n", {405, 360}, 2, 10.5, 8},
      {"limit reached", "[DRILL]\r\nMAXHOLES=1\r\n", {403, 360}, 1, 10, 0},
  };
  for (const auto& c : cases) {
    TableauEnv env(kStored1280, c.lensIni);
    env.thread.SetTracerString(circle());
    TableauDlg& w = env.open();
    w.lModeDrh->setData(true);
    test::drag(w.cShape, {400, 300}, c.to);
    // A stroke without length makes a hole as well. It is the second one, so with MAXHOLES=1 it is
    // refused and one hole remains.
    test::drag(w.cShape, {200, 300}, {200, 300});
    ASSERT_EQ(w.aDrillholeOrg.size(), c.holes) << c.what;
    const auto& h = w.aDrillholeOrg[0];
    EXPECT_DOUBLE_EQ(h.startX, 10) << c.what;
    EXPECT_DOUBLE_EQ(h.startY, 0) << c.what;
    EXPECT_DOUBLE_EQ(h.endX, c.endX) << c.what;
    EXPECT_DOUBLE_EQ(h.endY, c.endY) << c.what;
    // The left eye's holes are the mirror of those drawn for the right one.
    const platform::Array left = w.getDrillhole("L");
    ASSERT_EQ(left.size(), c.holes);
    EXPECT_DOUBLE_EQ(left[0].array()->at(0).number(), -10) << c.what;
    EXPECT_DOUBLE_EQ(w.getDrillhole("R")[0].array()->at(0).number(), 10) << c.what;
  }
}

TEST(TableauDlg, StrokesOutsideTheShapeOrWithoutACalibrationDoNoHarm) {
  TableauEnv env(kStored1280);
  TableauDlg& w = env.open();
  // Beyond 40 mm (300 px up): the release ends the stroke, nothing is stored.
  test::drag(w.cShape, {300, 300}, {300, 650});
  // The release lay 350 px above the centre, 46.7 mm; the empty cStatus shows that the stroke is
  // over nonetheless.
  EXPECT_EQ(w.cStatus, "");
  int sampled = 0;
  for (const auto& p : w.aTrcR) sampled += p.radius > 0;
  EXPECT_EQ(sampled, 1) << "only the press at the centre";
  // A release over the window around the shape area ends the stroke too.
  test::drag(w.cShape, {300, 300}, {320, 300});
  // The two methods are called directly here, with a release point of 900;900 that lies outside
  // the 600 x 600 area.
  w.StartDrawing({300, 300});
  w.DrawShape({900, 900}, true, "D");
  EXPECT_EQ(w.cStatus, "");

  // Without a calibration there is no scale to turn pixels into millimetres, so a stroke must not
  // stay open and a rescale must leave the outline equal to aTrc.
  TableauEnv bare;
  TableauDlg& u = bare.open();
  ASSERT_FALSE(u.lScale);
  u.StartDrawing({10, 10});
  u.DrawShape({20, 20}, true);
  EXPECT_EQ(u.cStatus, "");
  u.ScaleShape();
  EXPECT_TRUE(u.aSmoothTrc == u.aTrc);
}

// The picture for the docs: ORV_TABLEAU_PNG=OUT.png under xvfb-run with
// QT_QPA_PLATFORM=xcb.
TEST(TableauDlg, Picture) {
  TableauEnv env(kStored1280, "[CONFIGURATION]\r\nTYPE=VQR\r\n");
  TableauDlg& w = env.open();
  ASSERT_TRUE(test::showActive(&w));
  drawCircle(w);
  test::click(env.button(2));
  w.lModeDrh->setData(true);
  test::clickAt(w.cShape, {420, 320});
  test::clickAt(w.cShape, {180, 320});
  ASSERT_EQ(w.aDrillhole.size(), 2u);
  test::processEvents();
  // Without the variable the test still draws, sets the shape and places both holes; only the
  // picture file is left out.
  if (const char* out = std::getenv("ORV_TABLEAU_PNG")) {
    EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::tracer
