// The tint transition window over the lens page: its layout, the ratio
// list, accepting, cancelling and the ways it closes, its captions in both
// languages, and the lens page's button that opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "LensFixture.h"
#include "config/DefaultSettings.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/TempDir.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/order/OrderWindowFunctions.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/TintTransition.h"

namespace orv::windows::order {
namespace {

using platform::Value;

// The button section is what gives the window its bar. Its two entries become the public buttons
// oB_TintTrans01 (accept) and oB_TintTrans02 (cancel) that the tests press by name.
constexpr const char* kShell =
    "[COLOR]\r\nBACKGROUND=200;210;220\r\n"
    "[TINTTRANSBUTTON]\r\nBUTTON=2\r\nBUTTON01={49,50,51};OK;0;120;\r\nBUTTON02={52,53,54};Cancel;0;70;\r\n";

// A key that is not text gives "?", so it cannot be mistaken for the empty row, whose key is the
// text "".
std::string keyOf(const ui::XG_DesignComboBox* box) {
  const Value k = box->getKey();
  return k.isText() ? k.text() : "?";
}

// The cast is unchecked: pass only the widget that whenShown hands over for "TINTTRANSITION".
TintTransition* window(QWidget* w) { return static_cast<TintTransition*>(w); }

// ASSERT_NE returns from this helper only. The calling handler runs on, so a button that is not
// found fails the test without closing the window.
void press(const char* name) {
  auto* b = ui::publicControl<ui::XG_DesignButton>(name);
  ASSERT_NE(b, nullptr) << name;
  ::orv::test::click(b);
}

TEST(TintTransition, LayoutListAndTitle) {
  test::LensEnv env(test::editionIni(""), "", kShell);
  auto& lens = env.page();
  TintTransition dlg(lens);
  dlg.create();
  EXPECT_TRUE(ui::checkLayoutTable(_TINTTRANSITION::controlTable()).empty());
  struct Place {
    const char* name;
    ui::Pos pos;
    ui::Size size;
  };
  const Place places[] = {{"CBTINTTRANSPOS", {105, -93}, {60, 200}},
                          {"CTINTTRANSPOS", {20, 85}, {80, 22}},
                          {"CTINTTRANSITION", {20, 120}, {200, 22}}};
  const ui::LayoutTable table = _TINTTRANSITION::controlTable();
  // This has to stop the test on a mismatch, because the loop below indexes places, which has
  // three entries, by the table's size.
  ASSERT_EQ(table.size(), 3u);
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(places[i].name);
    EXPECT_EQ(table[i].member, places[i].name);  // made in this order
    EXPECT_EQ(table[i].pos, places[i].pos);
    EXPECT_EQ(table[i].sz, places[i].size);
    EXPECT_EQ(ui::findControl(dlg.oWin, places[i].name)->parentWidget(), dlg.oWin);
  }
  EXPECT_EQ(dlg.CBTINTTRANSPOS->width(), 60);
  EXPECT_EQ(ui::currentSize(dlg.CTINTTRANSITION), (ui::Size{200, 22}));
  EXPECT_EQ(ui::currentPos(dlg.CTINTTRANSITION), (ui::Pos{20, 120}));
  EXPECT_EQ(ui::fromQString(dlg.CBTINTTRANSPOS->itemText(0)), "");
  std::vector<std::string> keys, texts;
  for (const Value& k : dlg.CBTINTTRANSPOS->aKey) keys.push_back(k.text());
  // Keys and texts run in parallel, and a key is the first part of its ratio: index 3 pairs "7"
  // with "7:3". The key is what ends up in cAbsoEdge.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(dlg.CBTINTTRANSPOS->aItem, (std::vector<std::string>{"", "5:5", "6:4", "7:3", "8:2", "9:1"}));
  EXPECT_EQ(ui::fromQString(dlg.windowTitle()), ui::langText(10418));
  EXPECT_TRUE(dlg.CTINTTRANSITION->font().italic());
  EXPECT_TRUE(dlg.CTINTTRANSITION->font().bold());
  // The bar covers the right edge, one pixel beyond it.
  ASSERT_NE(dlg.oControl, nullptr);
  const ui::Size area = ui::drawingArea(dlg.oWin);
  // The bar also overlaps the top and bottom by one pixel. In an area 300 wide and 200 high it
  // starts at (201, -1) and is 100 by 202, so it ends at 301 and 201.
  EXPECT_EQ(ui::currentPos(dlg.oControl), (ui::Pos{area.w - 99, -1}));
  EXPECT_EQ(ui::currentSize(dlg.oControl), (ui::Size{100, area.h + 2}));
}

TEST(TintTransition, CaptionsInGermanAndEnglish) {
  struct Case {
    const char* language;
    const char* label;
    const char* heading;
    const char* title;
  };
  const Case cases[] = {{"de", "Verlauf", "Lage des Verlaufs", "Verlauf der Tönung"},
                        {"en", "Transition", "Position of the transition", "Tint transition"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Each language gets its own environment, with the language section placed ahead of the
    // edition's settings, so the window is created under that language.
    test::LensEnv env(std::string("[LANGUAGE]\r\nLANG_GUI=") + c.language + "\r\n" + test::editionIni(""), "",
                      kShell);
    auto& lens = env.page();
    TintTransition dlg(lens);
    dlg.create();
    EXPECT_EQ(ui::fromQString(dlg.CTINTTRANSPOS->text()), ui::fromQString(QString::fromUtf8(c.label)));
    EXPECT_EQ(ui::fromQString(dlg.CTINTTRANSITION->text()), ui::fromQString(QString::fromUtf8(c.heading)));
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title));
  }
}

TEST(TintTransition, AcceptCancelAndCloseByObjectNames) {
  struct Case {
    const char* name;
    const char* before;
    const char* opensOn;
    const char* choose;  // nullptr: no change
    int leave;           // 1 accept, 2 cancel, 3 close posted to the window, 4 program exit
    const char* after;
  };
  // Only accepting writes to cAbsoEdge. In the last row the stored "3" matches no key, so the
  // window opens on the empty row and accepting it replaces "3" with "".
  const Case cases[] = {
      {"accept unchanged keeps the setting", "7", "7", nullptr, 1, "7"},
      {"a new ratio cancelled", "7", "7", "9", 2, "7"},
      {"a new ratio and a posted close", "7", "7", "9", 3, "7"},
      {"a new ratio and a program exit", "7", "7", "9", 4, "7"},
      {"a new ratio accepted", "7", "7", "9", 1, "9"},
      {"the empty row accepted", "7", "7", "", 1, ""},
      {"a stored value not in the list opens on the empty row", "3", "", nullptr, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LensEnv env(test::editionIni(""), "", kShell);
    auto& lens = env.page();
    lens.cAbsoEdge = c.before;
    QWidget other;
    // No case expects "?", so a handler that never ran shows up as a failure after the call
    // returns.
    std::string opened = "?";
    ::orv::test::whenShown("TINTTRANSITION", [&](QWidget* w) {
      TintTransition* dlg = window(w);
      opened = keyOf(dlg->CBTINTTRANSPOS);
      // This tests the pointer, not the text: "" selects the empty row, while nullptr leaves the
      // selection as it opened.
      if (c.choose) dlg->CBTINTTRANSPOS->setKey(Value(c.choose));
      // A close aimed at another window is handled there; the loop goes on.
      ui::post(&other, ui::ev::Close);
      ::orv::test::processEvents();
      EXPECT_TRUE(w->isVisible());
      // The handler runs inside the window's own modal loop. The close posted to the other widget
      // has been processed by now and must not have ended that loop.
      EXPECT_EQ(ui::modalLoopDepth(), 1);
      if (c.leave == 1) press("oB_TintTrans01");
      if (c.leave == 2) press("oB_TintTrans02");
      if (c.leave == 3) ui::post(w, ui::ev::Close);
      if (c.leave == 4) ui::requestExit();
    });
    // This call blocks until the window is left, so the handler has to be registered before it and
    // has to end the window itself.
    EnterTintTransition(lens);
    // The exit flag is program-wide. It is cleared after every case so that the program exit case
    // does not affect the cases that follow it.
    pub().lPubExit = false;
    EXPECT_EQ(opened, c.opensOn);
    EXPECT_EQ(lens.cAbsoEdge, c.after);
    EXPECT_EQ(ui::modalLoopDepth(), 0);
  }
}

TEST(TintTransition, WithoutTheBarSectionTheFrameCloseCancels) {
  test::LensEnv env(test::editionIni(""), "", "[COLOR]\r\nBACKGROUND=220;220;220\r\n");
  auto& lens = env.page();
  lens.cAbsoEdge = "8";
  ::orv::test::whenShown("TINTTRANSITION", [](QWidget* w) {
    EXPECT_EQ(ui::findControl(w, "oB_TintTrans01"), nullptr);
    // A choice different from the stored "8" is made first, so a frame close that wrongly accepted
    // would leave "5" behind.
    window(w)->CBTINTTRANSPOS->setKey(Value("5"));
    w->close();
  });
  EnterTintTransition(lens);
  EXPECT_EQ(lens.cAbsoEdge, "8");
}

TEST(TintTransition, FocusGivenBack) {
  test::LensEnv env(test::editionIni(""), "", kShell);
  auto& lens = env.page();
  lens.show();
  ASSERT_TRUE(::orv::test::showActive(&lens));
  lens.SphereR->setFocus();
  ::orv::test::processEvents();
  // The focus must really be on the sphere field before the window opens, otherwise the final
  // check would prove nothing.
  ASSERT_EQ(QApplication::focusWidget(), lens.SphereR);
  ::orv::test::whenShown("TINTTRANSITION", [](QWidget*) { press("oB_TintTrans02"); });
  EnterTintTransition(lens);
  ::orv::test::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), lens.SphereR);
}

TEST(TintTransition, OpenedByTheLensButtonAndByName) {
  test::LensEnv env(test::editionIni(""), "", kShell);
  auto& lens = env.page();
  ui::XG_DesignButton button(nullptr, {0, 0}, {34, 34});
  ui::setPublic("oB_Lens13", &button);
  button.show();
  // The button is published and visible before create runs, so the check below shows that create
  // itself hides it.
  env.order->create();
  EXPECT_FALSE(button.isVisible());  // shown only while a gradient type is chosen
  // The window's own lens page, made by its create.
  ASSERT_NE(env.order->lens(), nullptr);
  // This page is not the one in lens. The button click must change the order window's page, and
  // the call by name further down must change the page passed as its argument.
  Lens& ordered = *env.order->lens();
  ordered.cAbsoEdge = "6";
  ::orv::test::whenShown("TINTTRANSITION", [](QWidget* w) {
    window(w)->CBTINTTRANSPOS->setKey(Value("8"));
    press("oB_TintTrans01");
  });
  // No gradient type is chosen here, so the button is shown by hand to make it clickable.
  button.setVisible(true);
  ::orv::test::click(&button);
  EXPECT_EQ(ordered.cAbsoEdge, "8");

  platform::FunctionRegistry registry;
  registerOrderWindowFunctions(registry);
  ::orv::test::whenShown("TINTTRANSITION", [](QWidget* w) {
    window(w)->CBTINTTRANSPOS->setKey(Value("5"));
    press("oB_TintTrans01");
  });
  static const platform::ClassInfo lensClass = ui::WindowClass<Lens>("Lens").build();
  // The page travels as a wrapped window value. The function returns nil, so its effect can only
  // be read from the page's cAbsoEdge.
  const platform::EvalResult res = registry.call("ENTERTINTTRANSITION", {ui::windowValue(&lens, lensClass)});
  ASSERT_TRUE(res.ok()) << res.error;
  EXPECT_TRUE(res.value.isNil());
  EXPECT_EQ(lens.cAbsoEdge, "5");
}

// ORV_TINT_TRANSITION_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb: the
// window over the lens page.
TEST(TintTransition, PictureOverTheLensPage) {
  // The program's own "SHELL.INI", with the window's bar.
  test::LensEnv env("[LANGUAGE]\r\nLANG_GUI=en\r\n" + test::editionIni(""));
  ::orv::test::TempDir defaults;
  config::writeDefaultSettings(defaults.path());
  // The default shell settings replace the fixture's before the page is first requested, so the
  // page and the window are both built from them.
  env.fixture.writeShell(defaults.read("SHELL.INI"));
  auto& lens = env.page();
  lens.cAbsoEdge = "7";
  // The picture is grabbed from the screen's top left corner, 960 by 720, so the page is moved
  // there first.
  lens.move(0, 0);
  lens.show();
  ASSERT_TRUE(::orv::test::showActive(&lens));
  ::orv::test::whenShown("TINTTRANSITION", [](QWidget* w) {
    EXPECT_NE(ui::findControl(w, "oB_TintTrans01"), nullptr);
    EXPECT_NE(ui::findControl(w, "oB_TintTrans02"), nullptr);
    // The picture is taken inside the handler, while the window is still open. Without the
    // variable the test still checks the bar's buttons and the cancel.
    if (const char* out = std::getenv("ORV_TINT_TRANSITION_PNG")) {
      ::orv::test::processEvents();
      EXPECT_TRUE(
          QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 960, 720).save(QString::fromLocal8Bit(out)));
    }
    press("oB_TintTrans02");
  });
  EnterTintTransition(lens);
  EXPECT_EQ(lens.cAbsoEdge, "7");
}

}  // namespace
}  // namespace orv::windows::order
