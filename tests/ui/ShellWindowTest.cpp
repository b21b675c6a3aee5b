/*
 * Builds shell windows and control bars from INI text and checks the layout, links, buttons and
 * menus that come out. The second argument of CREATESHELLWINDOW names the section: LIST holds the
 * size, frame and bar, LISTBUTTON the buttons and LISTMENU the menu. UiFixture writes the settings
 * and must exist before the window is made; controls are then found by name, inside a window or
 * through the public list. Recorders collect the message boxes and program launches so that the
 * tests can compare them.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QMenuBar>

#include "UiFixture.h"
#include "config/VQ_Language.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/XbpImageMenu.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignUnderScoreButton.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
using ui::CREATESHELLWINDOW;
using ui::VQ_Controlbar;
using ui::VQ_ShellDialog;
using ui::XbpImageMenu;
using ui::XG_DesignButton;
using ui::XG_DesignUnderScoreButton;

using config::TIniFile;
using config::VQ_Language;

namespace {

using ui::Pos;
using ui::Size;

// Owns the window for the length of a test and deletes it at the end. It may hold a null result of
// CREATESHELLWINDOW, but that must be ruled out before -> is used. It is not to be copied, as both
// copies would delete the same window.
struct Shell {
  explicit Shell(VQ_ShellDialog* s) : window(s) {}
  ~Shell() { delete window; }
  VQ_ShellDialog* operator->() const { return window; }
  VQ_ShellDialog* window;
};

// A LIST section whose window gets an 800 x 600 drawing area (no borders here).
std::string listSection(const std::string& keys) { return "[LIST]\nSIZE=812;631\n" + keys; }

TEST(VQ_ShellDialog, PlacedOnTheDesktopFromTheSettings) {
  test::UiFixture f("[LIST]\nSIZE=800;600\nTITLE=Orders\n[BIG]\nSIZE=1200;900\n");
  // Set before the window is made, because its place is worked out from the desktop: (1280 - 800)
  // / 2 = 240 and (1024 - 600) / 2 = 212.
  ui::setDesktopSize({1280, 1024});
  Shell shell(CREATESHELLWINDOW("", "LIST"));
  ASSERT_TRUE(shell.window);
  EXPECT_EQ(ui::currentPos(shell.window), (Pos{240, 212}));
  EXPECT_EQ(shell->windowTitle(), QString("Orders"));
  EXPECT_FALSE(shell->isVisible());
  ui::setDesktopSize({1024, 768});
  Shell big(CREATESHELLWINDOW("", "BIG"));
  EXPECT_EQ(ui::currentPos(big.window), (Pos{0, 0}));
  // 1200 x 900 does not fit on a desktop of 1024 x 768, so the window is cut down to the desktop,
  // and the borders of 12 and 31 come off to leave 1012 x 737.
  EXPECT_EQ(ui::drawingArea(big->oArea), (Size{1024 - 12, 768 - 31}));
}

TEST(VQ_ShellDialog, PartsOfTheWorkArea) {
  test::UiFixture f(listSection("STATUS=24\nCONTROL=80\nCONTROLH=0\n") +
                    "[LISTBUTTON]\nBUTTON=2\nBUTTON01=;New;0;520;\nBUTTON02=;Quit;0;30;\n");
  Shell shell(CREATESHELLWINDOW("", "LIST"));
  ASSERT_EQ(shell->aSize, (Size{800, 600}));
  // The frame keeps 4 free on each side: 800 - 8 = 792 and 600 - 8 = 592.
  EXPECT_EQ(ui::currentPos(shell->oFrame), (Pos{4, 4}));
  EXPECT_EQ(ui::currentSize(shell->oFrame), (Size{792, 592}));
  EXPECT_EQ(shell->oFrame->frameShape(), QFrame::Box);
  // The bar ends flush with the frame: x 712 + 80 = 792 and y 23 + 569 = 592. With CONTROLH=0 it
  // takes the height that is left.
  EXPECT_EQ(ui::currentPos(shell->oControl), (Pos{712, 23}));
  EXPECT_EQ(ui::currentSize(shell->oControl), (Size{80, 569}));
  EXPECT_EQ(ui::currentPos(shell->oStatus), (Pos{1, 1}));
  EXPECT_EQ(ui::currentSize(shell->oStatus), (Size{790, 24}));
  EXPECT_EQ(ui::currentPos(shell->oStatLine), (Pos{-1, -1}));
  EXPECT_EQ(ui::currentSize(shell->oStatLine), (Size{792, 24}));
  // One pixel is kept free at the frame's edges: the main area starts at 1 + 24 = 25, after the
  // status line, and ends at 25 + 566 = 591. Its width runs from 1 to the bar at 712.
  EXPECT_EQ(ui::currentPos(shell->oMain), (Pos{1, 25}));
  EXPECT_EQ(ui::currentSize(shell->oMain), (Size{711, 566}));
  EXPECT_EQ(shell->oMenu, nullptr);  // no menu section

  // Dragged to another size the parts take the new area; content that
  // filled the main area fills it again, and no size goes below 800 x 600.
  auto* content = new QWidget(shell->oMain);
  // Having exactly the size of the main area is what makes content follow it later; aside is
  // smaller and keeps its 50 x 50.
  ui::place(content, {0, 0}, ui::currentSize(shell->oMain));
  auto* aside = new QWidget(shell->oMain);
  ui::place(aside, {10, 10}, {50, 50});
  shell->show();
  const struct {
    QSize to;
    Size frame;
    Pos bar;
    Size barSize;
    Size main;
  } sizes[] = {
      {{1000, 700}, {992, 692}, {912, 23}, {80, 669}, {911, 666}},
      {{1200, 900}, {1192, 892}, {1112, 23}, {80, 869}, {1111, 866}},
      {{800, 600}, {792, 592}, {712, 23}, {80, 569}, {711, 566}},
      {{640, 480}, {792, 592}, {712, 23}, {80, 569}, {711, 566}},
  };
  // The sizes are applied in turn to one window. For 1000 x 700 the frame is 992 x 692, the bar
  // starts at 992 - 80 = 912 and the main area is 992 - 81 = 911 by 692 - 26 = 666. 640 x 480 is
  // under the minimum, so the last row repeats the figures of 800 x 600.
  for (const auto& c : sizes) {
    SCOPED_TRACE(std::to_string(c.to.width()) + "x" + std::to_string(c.to.height()));
    shell->resize(c.to);
    // Lets pending resize events through before the places are read.
    test::processEvents();
    EXPECT_EQ(ui::currentPos(shell->oFrame), (Pos{4, 4}));
    EXPECT_EQ(ui::currentSize(shell->oFrame), c.frame);
    EXPECT_EQ(ui::currentPos(shell->oControl), c.bar);
    EXPECT_EQ(ui::currentSize(shell->oControl), c.barSize);
    EXPECT_EQ(ui::currentSize(shell->oStatus), (Size{c.frame.w - 2, 24}));
    EXPECT_EQ(ui::currentSize(shell->oStatLine), (Size{c.frame.w, 24}));
    EXPECT_EQ(ui::currentPos(shell->oMain), (Pos{1, 25}));
    EXPECT_EQ(ui::currentSize(shell->oMain), c.main);
    EXPECT_EQ(ui::currentSize(content), c.main);
    EXPECT_EQ(ui::currentSize(aside), (Size{50, 50}));
  }
  // A bar made lower closes its buttons up; made high again it gives them
  // the places of the settings back.
  auto* top = test::control(shell.window, "oB_LIST01");
  ASSERT_TRUE(top);
  EXPECT_EQ(ui::currentPos(top).y, 520);
  // The 800 x 600 minimum would stop the next resize, so it is lifted first. At a height of 400
  // the bar has 400 - 8 - 23 = 369 left, too little for a button at y 520.
  shell->setMinimumSize(0, 0);
  shell->resize(800, 400);
  test::processEvents();
  EXPECT_LT(ui::currentPos(top).y + top->height(), ui::drawingArea(shell->oControl->oControl).h + 1);
  shell->resize(800, 600);
  test::processEvents();
  // The places come from the settings again, 520 and 30, and are not worked out from the closed-up
  // ones.
  EXPECT_EQ(ui::currentPos(top).y, 520);
  EXPECT_EQ(ui::currentPos(test::control(shell.window, "oB_LIST02")).y, 30);
}

TEST(VQ_ShellDialog, FrameStatusAndBarVariants) {
  // The value of FRAME is compared with its case: "no" gives the same layout as a missing key,
  // while "NO" puts oFrame at {0, 2} with 800 x 598. The main area is 2 smaller than the frame
  // both ways, here 798 x 596, before a bar or status line takes its share.
  struct Case {
    const char* keys;
    Pos frame;
    Size frameSize;
    Pos main;
    Size mainSize;
    int barY;
    // 0 means that no bar is expected, and oControl must then be null. With CONTROLH=300 a status
    // line moves the bar from y 0 to 23 and changes its height from 298 to 299.
    int barH;
  } cases[] = {
      {"", {4, 4}, {792, 592}, {1, 1}, {790, 590}, 0, 0},
      {"FRAME=no\n", {4, 4}, {792, 592}, {1, 1}, {790, 590}, 0, 0},
      {"FRAME=NO\n", {0, 2}, {800, 598}, {1, 1}, {798, 596}, 0, 0},
      {"CONTROL=80\nCONTROLH=300\n", {4, 4}, {792, 592}, {1, 1}, {711, 590}, 0, 298},
      {"CONTROL=80\nCONTROLH=300\nSTATUS=24\n", {4, 4}, {792, 592}, {1, 25}, {711, 566}, 23, 299},
  };
  for (const auto& c : cases) {
    test::UiFixture f(listSection(c.keys));
    Shell shell(CREATESHELLWINDOW("", "LIST"));
    ASSERT_TRUE(shell.window) << c.keys;
    EXPECT_EQ(ui::currentPos(shell->oFrame), c.frame) << c.keys;
    EXPECT_EQ(ui::currentSize(shell->oFrame), c.frameSize) << c.keys;
    EXPECT_EQ(ui::currentPos(shell->oMain), c.main) << c.keys;
    EXPECT_EQ(ui::currentSize(shell->oMain), c.mainSize) << c.keys;
    if (c.barH) {
      EXPECT_EQ(ui::currentPos(shell->oControl).y, c.barY) << c.keys;
      EXPECT_EQ(ui::currentSize(shell->oControl).h, c.barH) << c.keys;
    } else {
      EXPECT_EQ(shell->oControl, nullptr);
    }
  }
}

TEST(VQ_ShellDialog, SizeWithoutTwoNumbersIsAConfigurationError) {
  test::UiFixture f("[LIST]\nSIZE=800\n");
  test::MessageRecorder boxes;
  // One number is not a size, so no window is returned, and the single message names both the key
  // and the section.
  EXPECT_EQ(CREATESHELLWINDOW("", "LIST"), nullptr);
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("SIZE"), std::string::npos);
  EXPECT_NE(boxes->texts()[0].find("[LIST]"), std::string::npos);
  // Now the section itself is missing, which yields no window either.
  f.writeShell("[OTHER]\nTITLE=x\n");
  EXPECT_EQ(CREATESHELLWINDOW("", "LIST"), nullptr);
}

TEST(VQ_ShellDialog, StatusLineLinksOpenWithoutACommandShell) {
  // The fields of an ITEM are kind, x, width, target and caption, so ITEM01 becomes a link at x 10
  // that is 120 wide and reads "Manual".
  test::UiFixture f(listSection("STATUS=24\n") +
                    "[STATUSLINE]\nITEM01=LINK;10;120;manual.pdf;Manual\nITEM02=TEXT;200;100;x;Not shown\n"
                    "ITEM03=LINK;300;100;https://example.org/help;Help\n"
                    "ITEM04=LINK;400;100;viewer \"my file.txt\" -q;Viewer\nITEM05=LINK;500;100;;Nothing\n");
  f.dir.write("manual.pdf", "%PDF");
  test::LaunchRecorder launches;
  Shell shell(CREATESHELLWINDOW("", "LIST"));
  auto* link = test::control<XG_DesignUnderScoreButton>(shell.window, "oLink01");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->parentWidget(), shell->oStatLine);
  EXPECT_EQ(ui::currentPos(link), (Pos{10, 0}));
  EXPECT_EQ(ui::currentSize(link), (Size{120, 20}));
  EXPECT_EQ(link->text(), QString("Manual"));
  EXPECT_EQ(ui::findControl(shell.window, "oLink02"), nullptr);  // not a link
  shell->show();
  // Four clicks but three launches: the empty target of ITEM05 starts nothing.
  for (const char* name : {"oLink01", "oLink03", "oLink04", "oLink05"})
    test::click(test::control(shell.window, name));
  const auto l = launches->launches();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_TRUE(l[0].document);
  EXPECT_EQ(l[0].program, "manual.pdf");
  EXPECT_TRUE(l[1].document);
  EXPECT_EQ(l[1].program, "https://example.org/help");
  // This target is neither a file nor a web address but a command line. It is split into program
  // and arguments, and the quotes keep "my file.txt" together as one argument.
  EXPECT_FALSE(l[2].document);
  EXPECT_EQ(l[2].program, "viewer");
  EXPECT_EQ(l[2].arguments, (std::vector<std::string>{"my file.txt", "-q"}));
}

TEST(VQ_Controlbar, ButtonsFromTheButtonSectionByName) {
  test::UiFixture f(
      "[EDITCOMMENTBUTTON]\nBUTTON=2\nBUTTON01=;Save;0;100;\nBUTTON02=;ignored;7002;50\n"
      "[COLOR]\nCONTROLBAR=1;2;3\n");
  QWidget content;
  content.resize(400, 300);
  // The name picks the section: EDITCOMMENT plus BUTTON. The panel inside is 2 smaller both ways,
  // so 100 x 302 leaves 98 x 300.
  VQ_Controlbar bar(&content, {400 - 99, -1}, {100, 302}, "EDITCOMMENT");
  EXPECT_EQ(ui::currentSize(bar.oControl), (Size{98, 300}));
  EXPECT_EQ(bar.oControl->palette().color(QPalette::Window), QColor(1, 2, 3));
  auto* first = ui::publicControl<XG_DesignButton>("oB_EditComment01");
  // Public names are found without regard to case.
  auto* second = ui::publicControl<XG_DesignButton>("OB_EDITCOMMENT02");
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(ui::isPublic("oB_EditComment03"));
  EXPECT_EQ(ui::currentPos(first), (Pos{32, 100}));
  EXPECT_EQ(ui::currentPos(second), (Pos{32, 50}));
  EXPECT_EQ(first->oText->text(), QString("Save"));
  // A text number other than 0 wins over the written caption; with no language table loaded it
  // shows as L_7002.
  EXPECT_EQ(second->oText->text(), QString("L_7002"));
  EXPECT_EQ(ui::currentSize(first->oText).w, 98);
  int runs = 0;  // no action from the settings: the window gives one
  first->setCodeBlock([&] { ++runs; });
  test::click(first);
  EXPECT_EQ(runs, 1);
  bar.setSize({100, 200});
  EXPECT_EQ(ui::currentSize(bar.oControl), (Size{98, 198}));
  EXPECT_EQ(ui::currentPos(first), (Pos{32, 100}));  // buttons stay
}

// Made again, the bar keeps one set of buttons and captions: a button the
// window hides leaves no twin of the first set visible below it.
TEST(VQ_Controlbar, ButtonsMadeAgainReplaceTheEarlierOnes) {
  test::UiFixture f("[EDITCOMMENTBUTTON]\nBUTTON=2\nBUTTON01=;Save;0;100;\nBUTTON02=;Stamp;0;50;\n");
  QWidget content;
  content.resize(400, 300);
  VQ_Controlbar bar(&content, {400 - 99, -1}, {100, 302}, "EDITCOMMENT");
  // The constructor has already made the buttons once, so this second run must drop that set
  // before it adds its own.
  bar.createButtons();
  EXPECT_EQ(bar.oControl->findChildren<XG_DesignButton*>().size(), 2);
  // There are two labels for each button, and a leftover set would make it 8. Counting direct
  // children only keeps labels nested deeper out of the figure.
  EXPECT_EQ(bar.oControl->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 4);
  auto* first = ui::publicControl<XG_DesignButton>("oB_EditComment01");
  ASSERT_TRUE(first);
  first->hide();
  int shown = 0;
  // The content is never shown, so isVisible would be false for every button; isHidden tells
  // whether the button itself was hidden.
  for (XG_DesignButton* b : bar.oControl->findChildren<XG_DesignButton*>()) shown += !b->isHidden();
  EXPECT_EQ(shown, 1);
}

// Sets up a menu with two drop-downs and three interface languages, with English in use. Menu
// numbers grow by two digits a level: MENU02, MENU0201, MENU020101. The order de;en;fr fixes the
// places in the language menu, and texts 5008 to 5010 name the languages in that same order.
class ShellMenus : public ::testing::Test {
 protected:
  ShellMenus()
      : f(listSection("") +
          "[LISTMENU]\nMENU=2\nMENU01=3;&File;0\nMENU0101=0;&Info;0;;\nMENU0102=0;*SEPARATOR*;0\n"
          "MENU0103=0;Save && &Close;0\n"
          "MENU02=2;ignored;7002\nMENU0201=2;Extras;0\nMENU020101=1;Deep;0;;LANGMENU\nMENU020102=0;Plain;0\n"
          "MENU0202=0;Language;0;;LANGMENU\n"
          "[CONFIGURATION]\nLANGUAGE=de;en;fr\n") {
    f.dir.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    f.dir.write("LANG_de.INI",
                "[LANG]\n0005008=Deutsch\n0005009=Englisch\n0005010=Franz\xf6sisch\n0007002=Extras\n");
    f.dir.write("LANG_en.INI", "[LANG]\n0005008=German\n0005009=English\n0005010=French\n0007002=Extras\n");
    // The literal is split after \xe7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" would be read as part of it. The "s" after \xf6 is no hex digit, so the
    // German text needs no split.
    f.dir.write("LANG_fr.INI",
                "[LANG]\n0005008=Allemand\n0005009=Anglais\n0005010=Fran\xe7"
                "ais\n");
    f.dir.write("MEROVANT.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    // The settings objects are made after their files are written, and the language object last,
    // once the settings that name the language are in place.
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    pub().oLang = std::make_shared<VQ_Language>();
  }
  test::UiFixture f;
};

TEST_F(ShellMenus, DropDownsItemsSubmenusAndSeparators) {
  Shell shell(CREATESHELLWINDOW("", "LIST"));
  ASSERT_TRUE(shell->oMenu);
  ASSERT_EQ(shell->oMenu->actions().size(), 2);
  auto* file = ui::publicControl<XbpImageMenu>("oM_LIST01");
  ASSERT_TRUE(file);
  // The & of the settings becomes ~ in a menu title, and a space is added on both sides; item
  // texts below keep the &.
  EXPECT_EQ(file->title(), " ~File ");
  EXPECT_EQ(file->BarText, " ~File ");
  EXPECT_GT(file->BarWidth, 0);
  ASSERT_EQ(file->actions().size(), 3);
  EXPECT_EQ(file->actions()[0]->text(), QString(" &Info "));
  EXPECT_TRUE(file->actions()[1]->isSeparator());
  // "&&" stays a literal "&", the single "&" marks the mnemonic.
  EXPECT_EQ(file->actions()[2]->text(), QString(" Save && &Close "));
  // The side bar shows the caption without the marker.
  EXPECT_EQ(ui::plainCaption(file->BarText), QString(" File "));
  auto* second = ui::publicControl<XbpImageMenu>("oM_list02");
  EXPECT_EQ(second->title(), " Extras ");  // text 7002; field 2 is ignored
  // A submenu is a public control too, named by its four digits, but its BarText stays empty,
  // unlike that of the drop-downs on the bar.
  auto* extras = ui::publicControl<XbpImageMenu>("oM_LIST0201");
  ASSERT_TRUE(extras);
  EXPECT_EQ(extras->title(), " Extras ");
  EXPECT_TRUE(extras->BarText.empty());
  EXPECT_EQ(second->actions()[0]->menu(), extras);
  // The third level is plain: no deeper menu, no language menu.
  ASSERT_EQ(extras->actions().size(), 2);
  EXPECT_EQ(extras->actions()[0]->menu(), nullptr);
  EXPECT_EQ(extras->actions()[0]->text(), QString(" Deep "));
  EXPECT_FALSE(ui::isPublic("oM_LIST020101"));
}

TEST_F(ShellMenus, LanguageMenuMarksAndSwitchesTheLanguage) {
  Shell shell(CREATESHELLWINDOW("", "LIST"));
  auto* lang = ui::publicControl<XbpImageMenu>("oM_LIST0202");
  ASSERT_TRUE(lang);
  ASSERT_EQ(lang->actions().size(), 3);
  EXPECT_EQ(lang->actions()[0]->text(), QString(" German "));
  EXPECT_EQ(lang->actions()[2]->text(), QString(" French "));
  // isChecked counts from 1 while actions() counts from 0: English is second in the list, so it is
  // place 2 here but action 1.
  EXPECT_FALSE(lang->isChecked(1));
  EXPECT_TRUE(lang->isChecked(2));
  // Choosing an entry changes the language in use, the mark in the menu and LANG_GUI in the user
  // settings together.
  lang->actions()[2]->trigger();
  EXPECT_EQ(pub().oLang->cLang, "fr");
  EXPECT_TRUE(lang->isChecked(3));
  EXPECT_FALSE(lang->isChecked(2));
  EXPECT_EQ(pub().oUserIni->GetString("LANGUAGE", "LANG_GUI"), "fr");
  EXPECT_EQ(ui::langText(5008), std::string("Allemand"));      // texts fetched now come in French
  EXPECT_EQ(lang->actions()[0]->text(), QString(" German "));  // what is shown stays
  // A menu built now comes in the new language.
  Shell again(CREATESHELLWINDOW("", "LIST"));
  // Both windows are alive here, and the public name now leads to the menu built last. The single
  // byte e7 in LANG_fr.INI, which is ç in Latin-1, comes out as the right character.
  EXPECT_EQ(ui::publicControl<XbpImageMenu>("oM_LIST0202")->actions()[2]->text(),
            QString::fromUtf8(" Français "));
}

}  // namespace
}  // namespace orv::ui
