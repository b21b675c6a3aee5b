// The info pop-up of the entry pages: the entry cut from the language's info
// text file, the pop-up's size, and the buttons that open it.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "IndividualFixture.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "ui/Events.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualInfoText.h"
#include "windows/individual/IndividualWindowFunctions.h"

namespace orv::windows::individual {
namespace {

const std::string kFile =
    "INFO_01\r\nVertex distance\r\n\r\nMeasured from the cornea\r\nto the back of the lens.\r\n\r\n"
    "INFO_02\r\nTilt\r\n\r\nThe frame's tilt.\r\n"
    "INFO_03\r\nNo empty line\r\nbody at once\r\n"
    "INFO_END\r\n";

TEST(IndividualInfoText, EntryIsCutAtTheNextKey) {
  struct Case {
    const char* key;
    const char* title;
    const char* body;
    int lines;
  };
  const Case cases[] = {
      {"INFO_01", "Vertex distance", "Measured from the cornea\r\nto the back of the lens.\r\n", 5},
      {"INFO_02", "Tilt", "The frame's tilt.", 3},
      {"INFO_03", "No empty line", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto e = infoEntry(kFile, c.key);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->title, c.title);
    EXPECT_EQ(e->body, c.body);
    EXPECT_EQ(e->lines, c.lines);
  }
  EXPECT_FALSE(infoEntry(kFile, "INFO_09"));
  EXPECT_FALSE(infoEntry(kFile, ""));
  // The last entry of a file without a following key runs to its end.
  EXPECT_EQ(infoEntry("INFO_07\r\nLast\r\n\r\nbody", "INFO_07")->body, "body");
}

TEST(IndividualInfoText, WidestLineWithItsMarginAndTwelvePerLine) {
  IndividualEnv env;
  QLabel probe;
  const QFontMetrics m(probe.font());
  const auto w = [&m](const char* t) { return m.horizontalAdvance(QString::fromLatin1(t)); };
  // A title, an empty line and three body lines: 5 lines, 94 high.
  const std::string wideTitle = "A rather long title line\r\n\r\nab\r\ncd\r\nef";
  EXPECT_EQ(infoPanelSize(wideTitle, m), (ui::Size{w("A rather long title line") + 40, 94}));
  // A body line wins only by more than the title's extra 20.
  const std::string wideBody = "T\r\n\r\nA body line much wider than the title\r\n   \r\n";
  EXPECT_EQ(infoPanelSize(wideBody, m),
            (ui::Size{w("A body line much wider than the title") + 20, 12 * 5 + 34}));
  EXPECT_EQ(infoPanelSize("", m), (ui::Size{10, 46}));
}

// The QE2 page of edition KWE has one info button per holder; QE4 none.
TEST(IndividualInfoText, ButtonOpensThePopupBelowItsHolderAndAKeyClosesIt) {
  IndividualEnv env("KWE");
  env.fixture.dir.write("InfoText_en.txt", kFile);
  pub().oLang->cLang = "en";
  FakeOrderWindow host;
  host.productR = individualProduct("QE2");
  Individual w(&host, "QE2", "L1", host.productR, false);
  ASSERT_TRUE(w.lValid);
  for (const char* holder : {"Info1", "Info2", "Info3", "Info4", "Info5", "Info6"})
    EXPECT_TRUE(ui::findControl<ui::XG_DesignButton>(w.control(holder), std::string(holder) + "Button"))
        << holder;
  w.oIndDlg->show();
  auto* button = ui::findControl<ui::XG_DesignButton>(w.control("Info2"), "Info2Button");
  ASSERT_TRUE(button);

  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* title = ui::findControl<QLabel>(w.oIndDlg->oWin, "InfoTitle");
    auto* frame = ui::findControl<QLabel>(w.oIndDlg->oWin, "InfoFrame");
    ASSERT_TRUE(title && frame);
    seen = frame->isVisible();
    EXPECT_EQ(title->text(), "Tilt");
    // Whatever height the wrapped body takes, the top edge stays put.
    EXPECT_EQ(ui::currentPos(frame).y + ui::currentSize(frame).h, ui::currentPos(w.control("Info2")).y + 2);
    EXPECT_EQ(ui::findControl<QLabel>(frame, "InfoBody")->text(), "The frame's tilt.");
    QTest::keyClick(frame, Qt::Key_Space);
  });
  test::click(button);
  test::processEvents();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(ui::findControl(w.oIndDlg->oWin, "InfoFrame"));

  Individual qe4(&host, "QE4", "L1", host.productR, false);
  EXPECT_FALSE(ui::findControl(qe4.control("Info1"), "Info1Button"));
  // Only the taller KWV1 window has the button of its measured values.
  for (const auto& [type, button] : {std::pair{"KWV1", true}, {"KWV", false}, {"KWV2", false}}) {
    Individual kwv(&host, type, "L1", host.productR, false);
    EXPECT_EQ(ui::findControl(kwv.control("Info1"), "Info1Button") != nullptr, button) << type;
  }
}

// The language code comes from the settings; only a plain alphabetic code
// names a file, so the pop-up never reads outside the working folder.
TEST(IndividualInfoText, OnlyAnAlphabeticLanguageCodeNamesTheFile) {
  IndividualEnv env("KWE");
  for (const char* name : {"InfoText_e1.txt", "InfoText_.txt"}) env.fixture.dir.write(name, kFile);
  FakeOrderWindow host;
  Individual w(&host, "QE2", "L1", individualProduct("QE2"), false);
  w.oIndDlg->show();
  for (const char* lang : {"e1", "", "../InfoText_e1", "e n"}) {
    SCOPED_TRACE(lang);
    pub().oLang->cLang = lang;
    bool opened = false;
    QTimer::singleShot(0, [&] {
      if (auto* frame = ui::findControl<QLabel>(w.oIndDlg->oWin, "InfoFrame")) {
        opened = true;
        QTest::keyClick(frame, Qt::Key_Space);
      }
    });
    showIndText(w.oIndDlg.data(), "INFO_02", w.control("Info2"));
    test::processEvents();
    EXPECT_FALSE(opened);
  }
}

// Closing the page while its pop-up waits ends the pop-up and then the
// window, so neither loop keeps running.
TEST(IndividualInfoText, ClosingThePageEndsThePopupAndTheWindow) {
  IndividualEnv env("KWE");
  env.fixture.dir.write("InfoText_en.txt", kFile);
  env.fixture.writeShell(
      "[COLOR]\r\nBACKGROUND=220;220;220\r\nINFO_FOREGROUND=0;0;128\r\nINFO_BACKGROUND=255;255;225\r\n"
      "[INDWINBUTTON]\r\nBUTTON=2\r\nBUTTON01={49,50,51};OK;6021;105;\r\nBUTTON02={52,53,54};Cancel;7136;55;"
      "\r\n");
  pub().oLang->cLang = "en";
  FakeOrderWindow host;
  host.order->oIndividual->cType = "QE2";
  host.productR = individualProduct("QE2");
  bool popupShown = false;
  test::whenShown("_INDIVIDUALQE2", [&popupShown](QWidget* page) {
    if (const char* out = std::getenv("ORV_INDIVIDUAL_QE2_PNG")) {
      EXPECT_TRUE(page->grab().save(out));
    }
    QTimer::singleShot(0, [page, &popupShown] {
      popupShown = ui::findControl<QLabel>(page, "InfoFrame") != nullptr;
      if (const char* out = std::getenv("ORV_INDIVIDUAL_INFO_PNG")) {
        EXPECT_TRUE(page->grab().save(out));
      }
      ui::post(page, ui::ev::Close);
    });
    test::click(ui::findControl(page, "Info1Button"));
  });
  EnterIndividual(host, host.productR);
  EXPECT_TRUE(popupShown);
  EXPECT_FALSE(host.lIndCheck);
}

// The pop-up by name: the page and the holder as window values.
TEST(IndividualInfoText, ByNameWithPageAndHolderAsValues) {
  IndividualEnv env("KWE");
  env.fixture.dir.write("InfoText_en.txt", kFile);
  pub().oLang->cLang = "en";
  FakeOrderWindow host;
  Individual w(&host, "QE2", "L1", individualProduct("QE2"), false);
  w.oIndDlg->show();
  static const platform::ClassInfo cls = ui::WindowClass<QWidget>("Control").build();
  const platform::Value page(std::make_shared<ui::WindowValue>(w.oIndDlg.data(), cls));
  const platform::Value holder(std::make_shared<ui::WindowValue>(w.control("Info3"), cls));
  platform::FunctionRegistry registry;
  registerIndividualWindowFunctions(registry);
  std::string title;
  QTimer::singleShot(0, [&] {
    if (auto* t = ui::findControl<QLabel>(w.oIndDlg->oWin, "InfoTitle")) {
      title = t->text().toStdString();
      QTest::keyClick(t, Qt::Key_Escape);
    }
  });
  test::runNamedCalls(registry, {{"showIndText", {page, "INFO_01", holder}, "NIL"},
                                 {"showIndText", {page, "INFO_09", holder}, "NIL"},
                                 {"showIndText", {platform::Value(), "INFO_01", holder}, "NIL"}});
  EXPECT_EQ(title, "Vertex distance");
}

}  // namespace
}  // namespace orv::windows::individual
