// The update information window: the layout of a marked text, the clamped
// size, the buttons and their results, and the stored information files.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/update/UpdateInfo.h"

namespace orv::windows::update {
namespace {

// Checks the update window at three levels: the pure layout of a marked text, the clamped outer
// size, and the real window driven by clicks and close events. The layout tests need no window and
// compare lines flattened to strings. The window tests build an Env first, because texts, edition
// type and language come from shared objects behind pub(). Calls that open the window return only
// with its result, so each test arranges the closing action before it makes the call. The last two
// tests build UpdateInfo directly, without waiting for an answer.
constexpr const char* kShell =
    "[COLOR]\r\nBACKGROUND=220;220;220\r\n"
    "[UPDATEINFOBUTTON]\r\nBUTTON=2\r\nBUTTON01={52,53,54};Cancel;0;120;\r\nBUTTON02={49,50,51};OK;0;20;\r\n";

struct Env {
  // The members below are built before this body runs, so the fixture's folder is there to be
  // written to. The file has to be written before the TIniFile that stands for it. QOD is a type
  // without an edition box, and cLang "DE" becomes the ending of the stored information file's
  // name, as in DATABASE_INFO_DE.TXT.
  Env() {
    fixture.dir.write("MEROVANT.INI", "[MEROVANT]\r\nTYPE=QOD\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->cLang = "DE";
  }
  test::UiFixture fixture{kShell};
  test::MessageRecorder boxes;
};

// Looked up by name at the moment of use, since the buttons exist only once the window has been
// built; the test rows can therefore name a button before there is one.
ui::XG_DesignButton* button(const char* name) { return ui::publicControl<ui::XG_DesignButton>(name); }

// Flattens each line to one string, so that a failing comparison prints kind, place and text
// together: a point at 64 reads "1@64:Thinner". The digit is the enum's numeric value, so
// reordering the kinds changes the expected strings.
std::vector<std::string> shownLines(const InfoLayout& l) {
  std::vector<std::string> out;
  for (const auto& line : l.lines)
    out.push_back(std::to_string(static_cast<int>(line.kind)) + "@" + std::to_string(line.y) + ":" +
                  line.text);
  return out;
}

TEST(UpdateInfoLayout, MarkedLinesGiveSizeAndPlaces) {
  struct Case {
    const char* name;
    std::string text, title;
    int width, height;
    std::string heading;
    std::vector<std::string> lines;  // kind (0 sub-heading, 1 point, 2 further line) @ y : text
  };
  const std::vector<Case> cases = {
      {"all markers",
       "W: 600\r\nH1 News\r\nH2 Lenses\r\nNP Thinner\r\nNL and lighter\r\n",
       "",
       600,
       238,
       "News",
       {"0@88:Lenses", "1@64:Thinner", "2@40:and lighter"}},
      {"only the width line", "xx 450", "", 450, 140, "", {}},
      {"two headings, a title", "W: 500\r\nH1 One\r\nH1 Two\r\n", "Title", 500, 140, "Title", {}},
      {"a title without heading", "W: 500\r\nNP x\r\n", "Title", 500, 164, "", {"1@40:x"}},
      // The width line counts for the height but is not shown.
      {"sub-heading as first line", "H2 500\r\nNP x\r\n", "", 500, 214, "", {"1@90:x"}},
      {"short and unknown lines", "W: 500\r\nN\r\nXX other\r\n\r\nNP y\r\n", "", 500, 164, "", {"1@40:y"}},
      {"no digits", "W: wide\r\n", "", 0, 140, "", {}},
      {"empty", "", "", 0, 140, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InfoLayout l = layoutInfoText(c.text, c.title);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.height, c.height);
    EXPECT_EQ(l.heading, c.heading);
    EXPECT_EQ(shownLines(l), c.lines);
  }
}

TEST(UpdateInfoLayout, TheWindowStaysOnTheDesktop) {
  test::UiFixture fixture;  // a desktop of 1280 x 1024
  // The lower bound matters for a text without digits: its layout is 0 x 140, which becomes 300 x
  // 210. Width and height are clamped separately, so 238 survives beside a width of 100000.
  EXPECT_EQ(infoWindowSize(0, 140), (ui::Size{300, 210}));
  EXPECT_EQ(infoWindowSize(100000, 238), (ui::Size{1280, 238}));
  EXPECT_EQ(infoWindowSize(640, 50000), (ui::Size{640, 1024}));
}

TEST(UpdateInfoWindow, ButtonsAndTheirResults) {
  Env env;
  const std::string text = "W: 640\r\nH1 Version 9\r\nH2 What is new\r\nNP Faster\r\nNP Safer\r\n";
  struct Case {
    const char* name;
    bool hideDecline, hideAccept;
    std::function<void(QWidget*)> act;
    bool result;
  };
  // Only the first button gives false. Closing by the frame or by the window's own close event
  // counts as accepting, so a caller must not read true as a click on the second button.
  const std::vector<Case> cases = {
      {"accept", false, false, [](QWidget*) { test::click(button("oB_UpdateInfo02")); }, true},
      {"decline", false, false, [](QWidget*) { test::click(button("oB_UpdateInfo01")); }, false},
      {"frame close", false, false, [](QWidget* w) { w->close(); }, true},
      {"own close event", false, false, [](QWidget* w) { ui::post(w, ui::ev::Close); }, true},
      {"decline hidden", true, false,
       [](QWidget*) {
         EXPECT_FALSE(button("oB_UpdateInfo01")->isVisible());
         test::click(button("oB_UpdateInfo02"));
       },
       true},
      {"information only", false, true,
       [](QWidget*) {
         EXPECT_FALSE(button("oB_UpdateInfo02")->isVisible());
         ui::XG_DesignButton* b = button("oB_UpdateInfo01");
         // With the accept button hidden, the remaining one stands at y 20 and takes text 6008,
         // but its result stays false.
         EXPECT_EQ(ui::currentPos(b).y, 20);
         EXPECT_EQ(ui::fromQString(b->text()), ui::langText(6008));
         test::click(b);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget other;
    // Has to be registered before SHOWINFORMATION, which does not return until the action in here
    // ends the window. Capturing by reference is fine because the row and the other widget outlive
    // that call.
    test::whenShown("UPDATEINFO", [&](QWidget* w) {
      // A close for another window leaves this one open.
      ui::post(&other, ui::ev::Close);
      // Delivers the posted close now; without this the visibility check would pass before the
      // event had been handled at all.
      test::processEvents();
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(ui::fromQString(w->windowTitle()), ui::langText(5043));
      auto* heading = w->findChild<QLabel*>("CHEADING");
      ASSERT_TRUE(heading);
      EXPECT_EQ(ui::fromQString(heading->text()), "Version 9");
      EXPECT_TRUE(w->findChild<QLabel*>("oLine2B"));
      EXPECT_FALSE(w->findChild<QLabel*>("oLine1B"));
      c.act(w);
    });
    // The flag for hiding the accept button comes after the text, apart from the one for decline,
    // and may be left out.
    EXPECT_EQ(SHOWINFORMATION(nullptr, c.hideDecline, text, c.hideAccept), c.result);
  }
}

TEST(UpdateInfoWindow, AHugeOrTallTextGivesAWindowOnTheDesktop) {
  Env env;
  std::string tall = "W: 100000\r\n";
  // Sixty points give a layout height of 140 + 60 * 24 = 1580, beyond the 1024 of the desktop, and
  // the first line asks for far more than its 1280 width.
  for (int i = 0; i < 60; ++i) tall += "NP line " + std::to_string(i) + "\r\n";
  test::whenShown("UPDATEINFO", [](QWidget* w) {
    const ui::Size outer = ui::currentSize(w);
    EXPECT_LE(outer.w, 1280);
    EXPECT_LE(outer.h, 1024);
    auto* scroll = w->findChild<QScrollArea*>("oScroll");
    ASSERT_TRUE(scroll);
    // 140 + 60 * 24 less the empty 30 below the last line and 52 above the
    // heading: taller than the window, so it scrolls.
    EXPECT_EQ(scroll->widget()->height(), 1498);
    EXPECT_GT(scroll->widget()->height(), scroll->viewport()->height());
    test::click(button("oB_UpdateInfo02"));
  });
  EXPECT_TRUE(SHOWINFORMATION(nullptr, false, tall));
}

TEST(UpdateInfoWindow, StoredInformationFiles) {
  Env env;
  platform::FunctionRegistry r;
  registerUpdateWindowFunctions(r);
  // No file: the message, and true all the same; another kind shows nothing.
  EXPECT_TRUE(r.call("SHOWUPDATEINFO", {platform::Value("PROG")}).value.logical());
  EXPECT_EQ(env.boxes->texts(), (std::vector<std::string>{ui::langText(10360)}));
  EXPECT_TRUE(r.call("SHOWUPDATEINFO", {platform::Value("OTHER")}).value.logical());
  // The count is still the one from PROG, so the unknown kind added no message of its own.
  EXPECT_EQ(env.boxes->texts().size(), 1u);

  env.fixture.dir.write("database_info_DE.txt", "W: 500\r\nH1 Catalogue\r\nNP new lenses\r\n");
  test::whenShown("UPDATEINFO", [](QWidget* w) {
    // The heading is the program's text 10362, not the file's "Catalogue": the title passed to the
    // layout wins over the H1.
    EXPECT_EQ(ui::fromQString(w->findChild<QLabel*>("CHEADING")->text()), ui::langText(10362));
    EXPECT_FALSE(button("oB_UpdateInfo02")->isVisible());
    test::click(button("oB_UpdateInfo01"));
  });
  // The click on the first button makes the window itself answer false, yet this function still
  // returns true; its result does not tell what was clicked.
  EXPECT_TRUE(r.call("SHOWUPDATEINFO", {platform::Value("PROD")}).value.logical());
}

// A file at the name the program does not read (a second name of another
// file): the message says what stands there, and no empty text is shown.
TEST(UpdateInfoWindow, AnInformationFileNotReadIsNamedInTheMessage) {
  Env env;
  env.fixture.dir.write("other.txt", "W: 500\r\nH1 Not ours\r\n");
  const auto at = env.fixture.dir.path() / "DATABASE_INFO_DE.TXT";
  // The hard link gives the file a second name, which is what makes the reader refuse it although
  // its content is a well-formed text.
  std::filesystem::create_hard_link(env.fixture.dir.path() / "other.txt", at);
  auto shown = std::make_shared<bool>(false);
  QTimer closer;
  closer.setSingleShot(true);
  // If a window does open, this closes it after 200 ms, so the test fails on the flag instead of
  // waiting for ever. The timer must be started before the call, as nothing after it runs while a
  // window is open.
  QObject::connect(&closer, &QTimer::timeout, [shown] {
    if (QWidget* w = test::visibleWindow("UPDATEINFO")) {
      *shown = true;
      ui::post(w, ui::ev::Close);
    }
  });
  closer.start(200);
  EXPECT_TRUE(SHOWUPDATEINFO("PROD"));
  EXPECT_FALSE(*shown);
  const std::string refused = config::readRefusalText("DATABASE_INFO_DE.TXT", platform::lookAtName(at));
  // An empty reason would mean the link was not seen as refused, and the comparison below would
  // then prove nothing about naming it.
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(env.boxes->texts(), (std::vector<std::string>{ui::langText(10360) + "\r\n" + refused}));
}

// Only the edition named so by MEROVANT TYPE gets its own box and caption.
TEST(UpdateInfoWindow, EditionBoxByMerovantType) {
  Env env;
  // The type has to match as a whole and in the right section: KIW is only the beginning of KIWCH,
  // and the same value under CONFIGURATION does not count.
  const std::pair<const char*, bool> cases[] = {{"[MEROVANT]\r\nTYPE=KIWCH\r\n", true},
                                                {"[MEROVANT]\r\nTYPE=KIW\r\n", false},
                                                {"[MEROVANT]\r\nTYPE=QOD\r\n", false},
                                                {"[CONFIGURATION]\r\nTYPE=KIWCH\r\n", false}};
  for (const auto& [lens, box] : cases) {
    env.fixture.dir.write("MEROVANT.INI", lens);
    // A new object for each row, so that the dialog sees the file just written and not the values
    // of the row before.
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    UpdateInfo dlg(nullptr, layoutInfoText("W: 400\r\nH1 Version 9\r\nNP Faster\r\n"));
    dlg.create(false, false);
    EXPECT_EQ(dlg.findChild<QLabel*>("oEditionBox") != nullptr, box) << lens;
    EXPECT_EQ(dlg.findChild<QLabel*>("oEditionCaption") != nullptr, box) << lens;
  }
}

// The pictures for the docs: ORV_DIALOGS_PNG_DIR=FOLDER under Xvfb, with
// the program's own texts and "SHELL.INI" in German and English.
TEST(UpdateInfoWindow, Pictures) {
  Env env;
  const std::filesystem::path defaults = env.fixture.dir / "defaults";
  config::writeDefaultSettings(defaults);
  auto copy = [&](const std::string& name) {
    std::ifstream in(defaults / name, std::ios::binary);
    env.fixture.dir.write(name, std::string(std::istreambuf_iterator<char>(in), {}));
  };
  copy("SHELL.INI");
  // Replaces the small shell settings of the fixture, so that the window is drawn with the
  // program's default colours and buttons.
  pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  // The umlauts are single bytes (\xe4), not UTF-8. The letters after them, g and s, are no hex
  // digits, so each escape ends where it should; a following a to f would be swallowed by it.
  const std::pair<const char*, const char*> languages[] = {
      {"de",
       "W: 560\r\nH1 Orvessa 9.2\r\nH2 Neu in dieser Version\r\nNP Auftr\xe4ge schneller senden\r\n"
       "NP Neue Gl\xe4ser von Lumora\r\nNL mit Preisen ab Januar\r\n"},
      {"en",
       "W: 560\r\nH1 Orvessa 9.2\r\nH2 New in this version\r\nNP Orders are sent faster\r\n"
       "NP New lenses of Lumora\r\nNL priced from January\r\n"},
  };
  for (const auto& [lang, text] : languages) {
    copy(std::string("LANG_") + lang + ".INI");
    env.fixture.dir.write("USER.INI", std::string("[LANGUAGE]\r\nLANG_GUI=") + lang + "\r\n");
    env.fixture.dir.write("MEROVANT.INI", std::string("[LANGUAGE]\r\nLANG_GUI=") + lang + "\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    // Built after both INI objects, which carry the language of this round, and before the dialog
    // that takes its texts from it.
    pub().oLang = std::make_shared<config::VQ_Language>();
    UpdateInfo dlg(nullptr, layoutInfoText(text));
    dlg.create(false, false);
    dlg.show();
    test::processEvents();
    EXPECT_EQ(ui::fromQString(dlg.findChild<QLabel*>("CHEADING")->text()), "Orvessa 9.2");
    // Without the variable the test still builds both windows and checks their headings; only the
    // saving is left out. German goes to update-info.png, English to update-info-en.png.
    if (const char* dir = std::getenv("ORV_DIALOGS_PNG_DIR")) {
      const std::string name = std::string("update-info") + (std::string(lang) == "de" ? "" : "-en") + ".png";
      EXPECT_TRUE(dlg.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromStdString(name))));
    }
  }
}

}  // namespace
}  // namespace orv::windows::update
