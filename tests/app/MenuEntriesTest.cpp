// The menu entries: stand-bys, outside programs, the settings and tool
// windows and the comment window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/menu/EditComment.h"
#include "app/menu/LibraryWrappers.h"
#include "app/menu/OutsidePrograms.h"
#include "app/menu/SettingsEntries.h"
#include "app/menu/StandByFunctions.h"
#include "app/startup/ProgramStart.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/dbf/DbfFile.h"
#include "platform/runtime/Expression.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"
#include "support/LockHolder.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingMessageSink.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/PrinterChoice.h"
#include "ui/PrinterList.h"
#include "ui/SystemInfo.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigCustomer.h"
#include "windows/settings/ConfigDlg.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Tests press bar buttons by number, so the order of the entries matters: in CONFIG 1 saves and 2
// cancels, in FORMMANAGER 4 closes, in HOTLINE 2 closes. BUTTON must match the number of entries
// that follow it.
const char* const kBars =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n"
    "[FORMMANAGERBUTTON]\nBUTTON=4\nBUTTON01={49,50,51};Save;0;600;\nBUTTON02={49,50,51};Load;0;540;\n"
    "BUTTON03={19,20,21};Delete;0;480;\nBUTTON04={52,53,54};Close;0;420;\n"
    "[HOTLINEBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Mail;0;320;\nBUTTON02={52,53,54};Close;0;20;\n";

// Builds the bar section for the comment window with a chosen number of buttons. The last figure
// falls by 50 per button: 200 for the first, 150 for the second, 50 for the fourth. The fixed
// "BUTTON0" prefix gives two-digit keys only up to nine buttons.
std::string commentBar(int buttons) {
  std::string s = "[EDITCOMMENTBUTTON]\nBUTTON=" + std::to_string(buttons) + "\n";
  for (int i = 1; i <= buttons; ++i)
    s += "BUTTON0" + std::to_string(i) + "={49,50,51};B" + std::to_string(i) + ";0;" +
         std::to_string(250 - 50 * i) + ";\n";
  return s;
}

// The bar button of the visible window of that bar.
ui::XG_DesignButton* button(const char* window, int n) {
  // Control names are derived from the bar name and the number, so a hidden window left over from
  // an earlier step could carry the same one. Only visible top-level windows are searched. The
  // result is null when no window is open or its bar has no such button, which the three-button
  // test relies on.
  const std::string name = ui::VQ_Controlbar::buttonName(window, n);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      if (auto* b = ui::findControl<ui::XG_DesignButton>(w, name)) return b;
  return nullptr;
}

// A failed ASSERT leaves only this function, not the callback that called it. The test is marked
// as failed, but the steps after the press still run.
void press(const char* window, int n) {
  ui::XG_DesignButton* b = button(window, n);
  ASSERT_NE(b, nullptr) << window << n;
  test::click(b);
}

// ---------------------------------------------------------------- stand-bys

TEST(MenuEntryFunctions, TheProgramRegistersEveryOneByName) {
  // Registers into the shared registry, because the expressions compiled below are given no
  // registry of their own and look names up there.
  app::registerProgramFunctions(platform::functions());
  std::vector<std::string> names = {
      "CONFIGURATION",  "PRINTERCONFIGURATION", "FORMMANAGEMENT", "SHOWSYSTEMINFO",
      "CALLDESKSHARE",  "CALLTEAMVIEWER",       "SHOWMANUAL",     "SHOW3D",
      "STARTWHOLESALE", "EDITCOMMENT",          "PRINTORDER",     "IMPORTBESTELLMANAGER"};
  for (std::string_view n : app::standByFunctionNames()) names.emplace_back(n);
  for (const app::LibraryWrapper& w : app::libraryWrappers()) names.emplace_back(w.function);
  for (const std::string& n : names) EXPECT_TRUE(platform::functions().exists(n)) << n;
  // A settings action compiles against them.
  for (const char* action :
       {"CONFIGURATION(\"ARCHIVE\")", "SHOWMANUAL()", "CHECKPERMISSIONMV(\"ORDERENTRY\")"}) {
    // The action is wrapped into a code block, so running the expression yields the block and does
    // not execute the action. That checks that the names compile without opening a window or
    // starting a program.
    const platform::EvalResult compiled = platform::Expression::run(std::string("{||  ") + action + " }");
    EXPECT_TRUE(compiled.ok() && compiled.value.isBlock()) << action << ": " << compiled.error;
  }
}

// Uses a registry of its own, so the result depends only on what registerStandByFunctions puts
// there.
TEST(StandByFunctions, EveryOneAcceptsAnyArgumentsAndAnswersItsFixedValue) {
  platform::FunctionRegistry r;
  app::registerStandByFunctions(r);
  // The count is pinned: adding or dropping a stand-by must change this figure too.
  ASSERT_EQ(app::standByFunctionNames().size(), 22u);
  // Passed by reference below, so a stand-by that wrote to its arguments would show up as a
  // changed text.
  Value variable("unchanged");
  for (std::string_view name : app::standByFunctionNames()) {
    SCOPED_TRACE(std::string(name));
    const bool permission = name == "CHECKPERMISSIONMV";
    platform::ArgList none;
    platform::ArgList many;
    // One argument of each kind: nil, number, text, array and a variable by reference. Together
    // with the empty list this shows that neither the count nor the type of the arguments is
    // checked.
    many.add(Value()).add(Value(1.5)).add(Value("ORDERENTRY")).add(Value::newArray({Value(1)})).ref(variable);
    for (platform::ArgList* args : {&none, &many}) {
      const platform::EvalResult result = r.call(name, *args);
      ASSERT_TRUE(result.ok()) << result.error;
      if (permission) {
        EXPECT_TRUE(result.value.logical());
      } else {
        EXPECT_TRUE(result.value.isNil());
      }
    }
    EXPECT_EQ(variable.text(), "unchanged");
  }
  // Letter case of the name does not matter to a settings expression.
  EXPECT_TRUE(r.call("checkPermissionMV", {Value("")}).value.logical());
}

// --------------------------------------------------------- outside programs

class OutsidePrograms : public ::testing::Test {
 protected:
  // cwd_ is declared after dir, so the folder exists when cwd_ is built from it and still exists
  // when cwd_ is destroyed. The language "fr" decides which candidates the support test finds
  // first.
  OutsidePrograms() : cwd_(dir.path()) {
    values_->oLang = std::make_shared<config::VQ_Language>();
    values_->oLang->cLang = "fr";
  }
  // Creates the parent folders as well, so a name such as "WHOLESALE/GROSSMERE.EXE" works in an
  // empty folder. The content does not matter, since the tests only need the file to exist.
  void file(const std::string& name) {
    fs::create_directories((dir / name).parent_path());
    dir.write(name, "x");
  }
  test::TempDir dir;
  test::LaunchRecorder launches;
  test::MessageRecorder boxes;

 private:
  test::ScopedCwd cwd_;
  ScopedPub values_;
};

TEST_F(OutsidePrograms, RemoteSupportTakesTheFirstCandidateOrOpensTheDownloadPage) {
  struct Case {
    std::vector<std::string> files;
    const char* started;  // nullptr: the download page
  };
  // Each pair puts two candidates side by side to fix their order: _DE comes before the name
  // without a suffix, the interface language _FR before _EN, and SUPPORTQS.EXE before the language
  // variant. The last case has no candidate at all.
  const Case cases[] = {
      {{"TEAMVIEWERQS_DE.EXE", "TEAMVIEWERQS.EXE"}, "TEAMVIEWERQS_DE.EXE"},
      {{"TEAMVIEWERQS_FR.EXE", "TEAMVIEWERQS_EN.EXE"}, "TEAMVIEWERQS_FR.EXE"},
      {{"SUPPORTQS.EXE", "TEAMVIEWERQS_FR.EXE"}, "SUPPORTQS.EXE"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started ? c.started : "download");
    // Files of the previous case have to go, or an earlier candidate would win again and hide the
    // one under test.
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    for (const std::string& f : c.files) file(f);
    // The recorder keeps its launches over all cases, so each case is measured against the count
    // before its call.
    const size_t before = launches->launches().size();
    app::CALLDESKSHARE();
    const std::vector<test::RecordedLaunch> all = launches->launches();
    ASSERT_EQ(all.size(), before + 1);
    const test::RecordedLaunch& l = all.back();
    if (c.started) {
      EXPECT_FALSE(l.document);
      EXPECT_EQ(l.program, c.started);
      EXPECT_TRUE(l.arguments.empty());
      EXPECT_FALSE(l.wait);
    } else {
      // The download page is opened as a document and with wait set, while a program found in the
      // folder is started directly and not waited for.
      EXPECT_TRUE(l.document);
      EXPECT_EQ(l.program, app::kSupportDownloadDefault);
      EXPECT_TRUE(l.wait);
    }
  }
  EXPECT_TRUE(boxes->boxes().empty());

  // The installation's own program and address are settings; a name that
  // leaves the working folder is not started.
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oLensIni->SetString("SUPPORT", "PROGRAM", "..\\evil.exe");
  pub().oLensIni->SetString("SUPPORT", "DOWNLOAD", "https://support.example.com/qs");
  // This file does exist one folder up, so the fallback to the download address is caused by the
  // name and not by a failed lookup. The last case left the working folder empty, so no ordinary
  // candidate can step in either.
  file("../evil.exe");
  app::CALLTEAMVIEWER();
  EXPECT_EQ(launches->launches().back().program, "https://support.example.com/qs");
}

// The language is English but only the German manual exists, so the German one is the fallback.
// The file is created with a forward slash and launched with a backslash in its path.
TEST_F(OutsidePrograms, ManualInTheInterfaceLanguageOrAFallback) {
  file("Documentation/Merovant_DE.PDF");
  pub().oLang->cLang = "en";
  app::SHOWMANUAL();
  ASSERT_EQ(launches->launches().size(), 1u);
  EXPECT_TRUE(launches->launches()[0].document);
  EXPECT_EQ(launches->launches()[0].program, "Documentation\\Merovant_DE.PDF");

  // A language code that is no plain letters never enters the file name.
  file("Documentation/Merovant_..PDF");
  // The code "." would give "Merovant_" + "." + ".PDF", which is exactly the file just created.
  // With the German fallback removed, a second launch could only come from using that code, so the
  // count staying at 1 shows it was refused.
  fs::remove(dir / "Documentation/Merovant_DE.PDF");
  pub().oLang->cLang = ".";
  app::SHOWMANUAL();
  EXPECT_EQ(launches->launches().size(), 1u);
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(boxes->texts()[0], "Can't find Merovant.PDF");
}

TEST_F(OutsidePrograms, ThreeDViewerCopiesTheMissingLensFileInsideTheWorkingFolderOnly) {
  app::SHOW3D();  // no Vistreme.ini: nothing starts
  dir.write("Vistreme.ini", "[GLASS1]\nfilename=lens1.dat\n[GLASS2]\nfilename=lens2.dat\n");
  app::SHOW3D();  // no lens file at all: nothing starts
  EXPECT_TRUE(launches->launches().empty());

  // Only the second of the two configured files exists now. The viewer needs both, so lens1.dat is
  // filled from lens2.dat before the start.
  dir.write("lens2.dat", "second");
  app::SHOW3D();
  EXPECT_EQ(dir.read("lens1.dat"), "second");
  ASSERT_EQ(launches->launches().size(), 1u);
  EXPECT_EQ(launches->launches()[0].program, "Vistreme.exe");
  EXPECT_FALSE(launches->launches()[0].wait);

  // Names that leave the folder copy nothing and start nothing.
  for (const char* other : {"..\\outside.dat", "/tmp/outside.dat"}) {
    SCOPED_TRACE(other);
    // lens1.dat is still there from the copy above, so the second name is the absent one and would
    // be the target of a copy. The single launch counted below is the earlier one.
    dir.write("Vistreme.ini",
              std::string("[GLASS1]\nfilename=lens1.dat\n[GLASS2]\nfilename=") + other + "\n");
    app::SHOW3D();
    EXPECT_EQ(launches->launches().size(), 1u);
  }
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside.dat"));
}

TEST_F(OutsidePrograms, WholesaleProgramOrAMessage) {
  // The first call finds no program and shows one message; the second, after the file has been
  // created, starts it. The lookup is therefore made on each call and not remembered.
  app::STARTWHOLESALE();
  EXPECT_TRUE(launches->launches().empty());
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{"WholeSale not available"});
  file("WHOLESALE/GROSSMERE.EXE");
  app::STARTWHOLESALE();
  ASSERT_EQ(launches->launches().size(), 1u);
  EXPECT_EQ(launches->launches()[0].program, "WHOLESALE/GROSSMERE.EXE");
  EXPECT_TRUE(launches->launches()[0].arguments.empty());
}

// ----------------------------------------------------- settings and tools

class SettingsEntries : public ::testing::Test {
 protected:
  // The fixture member is complete before this body runs, so the relative name USER.INI refers to
  // the fixture's own folder, where the tests also write that file.
  SettingsEntries() : fixture(kBars) { pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI"); }
  test::UiFixture fixture;
  test::MessageRecorder boxes;
};

TEST_F(SettingsEntries, CustomerKeysAreTakenOverAsStoredWithoutAWindow) {
  // The number is stored with blanks around it and must arrive trimmed as "4711". The password
  // must arrive character for character in its stored form, neither decoded nor encoded a second
  // time.
  fixture.dir.write(
      "USER.INI",
      "[CUSTOMER]\nNUMBER= 4711 \nGROUP=G\nCHAIN=C\nNAME=Optik\nSTREET=Weg 1\nCITY=Ort\nZIP=12345\n"
      "PASSWORD=*E*3A9F01\n");
  // The workstation's own settings lack the number.
  pub().oUserIni = std::make_shared<config::TIniFile>("WS.INI");
  EXPECT_TRUE(app::CONFIGURATION("CUSTOMER"));
  const config::TIniFile& ws = *pub().oUserIni;
  EXPECT_EQ(ws.GetString("CUSTOMER", "NUMBER"), "4711");
  EXPECT_EQ(ws.GetString("CUSTOMER", "ZIP"), "12345");
  EXPECT_EQ(ws.GetString("CUSTOMER", "PASSWORD"), "*E*3A9F01");
  // Taking the keys over replaces the dialog completely: the call answers true although no window
  // was ever shown.
  EXPECT_EQ(test::visibleWindow("ConfigDlg"), nullptr);
}

TEST_F(SettingsEntries, SettingsWindowOpensOnThePageSavesOrCancels) {
  // One run of the settings window: the page asked for, how it is closed, what the call answers,
  // the page that really opened and the number of message boxes already shown by then.
  struct Case {
    const char* page;
    int pressed;  // 1 save, 2 cancel, 0 the frame's close
    bool result;
    const char* opened;
    size_t messages;
  };
  // Only saving answers true; the cancel button and the frame's close both answer false. An empty
  // page name opens GENERAL, and ARCHIVE brings up one message before the window can be used.
  const Case cases[] = {{"CUSTOMER", 1, true, "CUSTOMER", 0},
                        {"ARCHIVE", 2, false, "ARCHIVE", 1},
                        {"", 0, false, "GENERAL", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    boxes->clear();
    std::string opened;
    // 99 matches no case, so the check below fails if the window never appeared and the callback
    // never ran.
    size_t messagesWhenShown = 99;
    // The callback has to be set before CONFIGURATION is called, because that call returns only
    // after the window has been closed from inside the callback.
    test::whenShown("ConfigDlg", [&](QWidget* w) {
      auto* dlg = static_cast<windows::settings::ConfigDlg*>(w);
      opened = dlg->openPage();
      messagesWhenShown = boxes->boxes().size();
      // The customer page saves only with number, name and password.
      if (c.pressed == 1)
        for (ui::XG_DesignSLE* f :
             {dlg->oCustomer->OCUSTNO, dlg->oCustomer->OCUSTNAME, dlg->oCustomer->OPASSWORD})
          f->setData("x");
      if (c.pressed) {
        press("CONFIG", c.pressed);
      } else {
        ui::post(w, ui::ev::Close);
      }
    });
    EXPECT_EQ(app::CONFIGURATION(c.page), c.result);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(messagesWhenShown, c.messages);
    // Lets pending events of the closed window run before checking that nothing of it is left on
    // screen.
    test::processEvents();
    EXPECT_EQ(test::visibleWindow("ConfigDlg"), nullptr);
  }
}

// The close event goes to a different window while the settings window is waiting. The settings
// window must stay open until its own Save button is pressed, which also makes the call answer
// true.
TEST_F(SettingsEntries, AnotherWindowsCloseDoesNotEndTheSettingsLoop) {
  QWidget other;
  other.setObjectName("Other");
  int otherClosed = 0;
  ui::onClose(&other, [&] { ++otherClosed; });
  bool stillOpen = false;
  test::whenShown("ConfigDlg", [&](QWidget* w) {
    ui::post(&other, ui::ev::Close);
    test::processEvents();
    stillOpen = w->isVisible();
    auto* dlg = static_cast<windows::settings::ConfigDlg*>(w);
    for (ui::XG_DesignSLE* f :
         {dlg->oCustomer->OCUSTNO, dlg->oCustomer->OCUSTNAME, dlg->oCustomer->OPASSWORD})
      f->setData("x");
    press("CONFIG", 1);
  });
  EXPECT_TRUE(app::CONFIGURATION("GENERAL"));
  EXPECT_TRUE(stillOpen);
  // Proves that the foreign close was really delivered; without it, the window still being open
  // would show nothing.
  EXPECT_EQ(otherClosed, 1);
}

TEST_F(SettingsEntries, PrinterChoiceReadsTheUserSettingsAndWritesTheChosenObject) {
  pub().oUserIni->SetString("PRINTER", "DEVNAME", "Old");
  {
    // With no printer at all, the stored name is emptied and an error is shown. Reading with the
    // default "?" tells an empty stored value from a key that is not there.
    ui::ScopedPrinterList none({});
    app::PRINTERCONFIGURATION();
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{"No printer installed!"});
    EXPECT_EQ(boxes->boxes()[0].title, "ERROR");
    EXPECT_EQ(pub().oUserIni->GetString("PRINTER", "DEVNAME", "?"), "");
  }
  pub().oUserIni->SetString("PRINTER", "DEVNAME", "Old");
  ui::ScopedPrinterList two({{"Old", "New"}, "Old"});
  std::string preselected;
  // Holds the dialog's answer: empty means cancelled, a text is the chosen printer. The callback
  // captures it by reference, so setting it later changes what the next call gets.
  std::optional<std::string> answer;
  const ui::PrintSetupDialog saved = ui::setPrintSetupDialog([&](const std::string& p) {
    preselected = p;
    return answer;
  });
  app::PRINTERCONFIGURATION();  // cancelled
  EXPECT_EQ(preselected, "Old");
  EXPECT_EQ(pub().oUserIni->GetString("PRINTER", "DEVNAME"), "Old");

  answer = "New";
  app::PRINTERCONFIGURATION();
  EXPECT_EQ(pub().oUserIni->GetString("PRINTER", "DEVNAME"), "New");

  // A multi-user workstation with its own settings keeps the choice there.
  pub().oUserIni->SetString("PRINTER", "DEVNAME", "Old");
  pub().oUserAdd = std::make_shared<config::TIniFile>("LOCALUSER.INI");
  auto session = std::make_shared<test::SessionStub>();
  session->lMulti = true;
  session->cType = "LOCAL";
  pub().oPubUser = Value(session);
  // The answer is still "New". The preselection comes from the user settings ("Old"), but the
  // choice is written to oUserAdd and leaves oUserIni as it was.
  app::PRINTERCONFIGURATION();
  EXPECT_EQ(preselected, "Old");
  EXPECT_EQ(pub().oUserAdd->GetString("PRINTER", "DEVNAME"), "New");
  EXPECT_EQ(pub().oUserIni->GetString("PRINTER", "DEVNAME"), "Old");
  // The callback refers to local variables of this test, so the previous dialog has to be put back
  // before they go out of scope.
  ui::setPrintSetupDialog(saved);
}

// The shape library opened from an order window's shape page belongs to that
// window: closed, it gives the focus back to the order window, which stays in
// front of the order list.
TEST_F(SettingsEntries, TheClosedShapeLibraryGivesTheFocusBackToTheOrderWindow) {
  // Keeps the program variables set by the shape library within this test.
  platform::ScopedProgramVariables vars;
  QWidget list;
  list.setObjectName("LIST");
  list.resize(600, 400);
  ui::setMainWindow(&list);
  ASSERT_TRUE(test::showActive(&list));
  QWidget order;
  order.setObjectName("ORDER");
  order.resize(500, 300);
  // A child of the order window, which also deletes it. The library receives only this page and
  // has to find the window around it by itself.
  auto* shapePage = new QWidget(&order);
  ASSERT_TRUE(test::showActive(&order));
  static const platform::ClassInfo pageClass = ui::WindowClass<QWidget>("ShapePage").build();
  QWidget* owner = nullptr;
  test::whenShown("FormManager", [&](QWidget* w) {
    // Taken while the library is open. The top-level window of its parent must be the order window
    // and not the list, although the list is the main window.
    owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    press("FORMMANAGER", 4);
  });
  EXPECT_TRUE(app::FORMMANAGEMENT(ui::windowValue(shapePage, pageClass)));
  test::processEvents();
  EXPECT_EQ(owner, &order);
  EXPECT_EQ(QApplication::activeWindow(), &order);
  // The list is a local widget, so the main window pointer is cleared before it is destroyed.
  ui::setMainWindow(nullptr);
}

TEST_F(SettingsEntries, ShapeLibraryAndSystemInformationRunUntilTheirOwnClose) {
  platform::ScopedProgramVariables vars;
  // A recognisable text is enough here, since the test only follows the argument into the member
  // oOrderDlg of the program variable oFormManag.
  Value page("the shape page");
  Value seen;
  test::whenShown("FormManager", [&](QWidget*) {
    // Read from inside the callback, because the member is nil again once the library has closed.
    seen = platform::getMember(platform::programVariables().get("oFormManag"), "oOrderDlg").value;
    press("FORMMANAGER", 4);
  });
  EXPECT_TRUE(app::FORMMANAGEMENT(page));
  EXPECT_EQ(seen.text(), "the shape page");
  test::processEvents();
  // Its own close action destroyed it.
  EXPECT_TRUE(platform::getMember(platform::programVariables().get("oFormManag"), "oOrderDlg").value.isNil());

  std::string text;
  test::whenShown("SystemInfo", [&](QWidget* w) {
    text = ui::caption(test::control<QLabel>(w, "oOS"));
    press("HOTLINE", 2);
  });
  app::SHOWSYSTEMINFO();
  // The system's name, with its kernel where the line has room for it.
  const std::string full = ui::operatingSystemName();
  // The label starts with a blank. The short form is cut before the last " (", so "Name 1 (2.3)"
  // becomes "Name 1"; a name without a bracket stays whole and both forms are then the same.
  EXPECT_TRUE(text == " " + full || text == " " + full.substr(0, full.rfind(" ("))) << text;
}

// ----------------------------------------------------------- comment window

class CommentWindow : public ::testing::Test {
 protected:
  // Four buttons by default: 1 saves, 2 inserts the stamp, 3 closes without saving and 4 inserts
  // the print marker. The clock is fixed at 10:11:12, so stamps can be compared as exact text; the
  // seconds do not appear in them.
  explicit CommentWindow(int buttons = 4)
      : fixture(commentBar(buttons)), clock(platform::Date::fromYmd(2026, 3, 10), 10, 11, 12) {
    fixture.dir.write("USER.INI", "[USER]\nNAME=Anna\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  // An unchecked cast, valid only for the widget that whenShown delivers for "EDITCOMMENT".
  static app::EditComment* window(QWidget* w) { return static_cast<app::EditComment*>(w); }

  test::UiFixture fixture;
  platform::ScopedClock clock;
  test::MessageRecorder boxes;
};

TEST_F(CommentWindow, LayoutHeadingAndStampsAtTheCursor) {
  // Date, time and name are separated by two blanks each, and the stamp ends its own line. With an
  // empty name both blanks before the line end stay.
  const std::string stamp = "10.03.2026  10:11  Anna\r\n";
  EXPECT_EQ(app::commentStamp("Anna"), stamp);
  EXPECT_EQ(app::commentStamp(""), "10.03.2026  10:11  \r\n");
  std::string afterStamps, afterMarker, heading;
  test::whenShown("EDITCOMMENT", [&](QWidget* w) {
    app::EditComment* dlg = window(w);
    heading = ui::caption(dlg->heading());
    EXPECT_EQ(ui::currentPos(dlg->heading()), (ui::Pos{10, 220}));
    EXPECT_EQ(ui::currentSize(dlg->heading()), (ui::Size{360, 20}));
    // The bar is placed from the right edge of the drawing area, so the expected value is computed
    // from the current width and not written as a fixed number.
    EXPECT_EQ(ui::currentPos(dlg->bar()).x, ui::drawingArea(dlg->oWin).w - 99);
    EXPECT_EQ(ui::caption(w), "Comment");
    press("EDITCOMMENT", 2);
    press("EDITCOMMENT", 2);
    afterStamps = dlg->text();
    press("EDITCOMMENT", 4);
    afterMarker = dlg->text();
    press("EDITCOMMENT", 1);
  });
  // The blanks around the heading are trimmed, which gives "Lens page". The call returns the text
  // as it stood when button 1 was pressed.
  const std::string result = app::EDITCOMMENT(nullptr, "", nullptr, "  Lens page  ", true);
  EXPECT_EQ(heading, "Lens page");
  // The first stamp stands at the start; the second after an empty line.
  EXPECT_EQ(afterStamps, stamp + "\r\n" + stamp);
  // The marker is put in like a stamp: a line break in front, then its own line. As the text
  // already ends with a line break, an empty line appears before it.
  EXPECT_EQ(afterMarker, afterStamps + "\r\n#PRINT#\r\n");
  EXPECT_EQ(result, afterMarker);
}

TEST_F(CommentWindow, TheStampFollowsExistingTextOnANewLine) {
  test::whenShown("EDITCOMMENT", [&](QWidget*) {
    press("EDITCOMMENT", 2);
    press("EDITCOMMENT", 1);
  });
  // The window opens with the cursor behind the existing text. "second" has no line end, so the
  // break put before the stamp closes that line and leaves no empty one.
  EXPECT_EQ(app::EDITCOMMENT(nullptr, "first\r\nsecond", nullptr, "", true),
            "first\r\nsecond\r\n10.03.2026  10:11  Anna\r\n");
}

TEST_F(CommentWindow, ReadOnlyWindowOrCloseKeepsTheStartingText) {
  for (const bool editable : {false, true}) {
    SCOPED_TRACE(editable);
    bool greyed = false;
    test::whenShown("EDITCOMMENT", [&](QWidget* w) {
      // Button 3 must stay usable in a read-only window, otherwise only the frame could close it.
      greyed = button("EDITCOMMENT", 1)->lDisable && button("EDITCOMMENT", 2)->lDisable &&
               button("EDITCOMMENT", 4)->lDisable && !button("EDITCOMMENT", 3)->lDisable;
      test::type(window(w)->field(), " typed");
      press("EDITCOMMENT", 1);  // does nothing when read-only
      // When editable, button 1 has already closed the window and button 3 could no longer be
      // found. When read-only, the window is still open and the call would not return without this
      // press.
      if (w->isVisible()) press("EDITCOMMENT", 3);
    });
    const std::string result = app::EDITCOMMENT(nullptr, "kept", nullptr, "", editable);
    EXPECT_EQ(greyed, !editable);
    // Typing " typed" behind "kept" gives "kept typed" after saving. In the read-only window the
    // typed keys change nothing.
    EXPECT_EQ(result, editable ? "kept typed" : "kept");
  }
  // Closed from the frame: nothing saved.
  test::whenShown("EDITCOMMENT", [&](QWidget* w) {
    test::type(window(w)->field(), "x");
    ui::post(w, ui::ev::Close);
  });
  EXPECT_EQ(app::EDITCOMMENT(nullptr, "kept", nullptr, "", true), "kept");
}

TEST_F(CommentWindow, TheOwnerGetsTheFocusBack) {
  QWidget page;
  page.setObjectName("LensPage");
  auto* field = new QLineEdit(&page);
  ASSERT_TRUE(test::showActive(&page));
  test::whenShown("EDITCOMMENT", [&](QWidget* w) {
    // Activation of a new window, too, arrives late on a loaded display.
    (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == window(w)->field(); }, 2000);
    // The result of the wait is dropped on purpose: it only gives the activation up to two
    // seconds, and this check then reports a failure.
    EXPECT_EQ(QApplication::focusWidget(), window(w)->field());
    press("EDITCOMMENT", 3);
  });
  app::EDITCOMMENT(nullptr, "", field, "", true);
  // The focus comes back through the window system's activation, which a
  // loaded machine delivers late.
  (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 2000);
  EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(CommentWindow, WithoutButtonsInTheSettingsTheFrameStillClosesIt) {
  // Empties the shell settings, so the comment window finds no section for its button bar.
  fixture.writeShell("");
  std::vector<std::string> logged;
  const platform::RuntimeLogHook saved =
      platform::setRuntimeLogHook([&](std::string_view line) { logged.emplace_back(line); });
  test::whenShown("EDITCOMMENT", [&](QWidget* w) { ui::post(w, ui::ev::Close); });
  EXPECT_EQ(app::EDITCOMMENT(nullptr, "kept", nullptr, "", true), "kept");
  // Restored before the first ASSERT, which would leave the test at once and keep a hook that
  // writes into a destroyed vector.
  platform::setRuntimeLogHook(saved);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("EDITCOMMENT"), std::string::npos) << logged[0];
}

class CommentWindowThreeButtons : public CommentWindow {
 protected:
  CommentWindowThreeButtons() : CommentWindow(3) {}
};

TEST_F(CommentWindowThreeButtons, HasNoMarkerButtonAndWorks) {
  test::whenShown("EDITCOMMENT", [&](QWidget*) {
    // Has to be checked while the window is open. Afterwards button() would return null for any
    // number, because it looks at visible windows only.
    EXPECT_EQ(button("EDITCOMMENT", 4), nullptr);
    press("EDITCOMMENT", 2);
    press("EDITCOMMENT", 1);
  });
  EXPECT_EQ(app::EDITCOMMENT(nullptr, "", nullptr, "", true), "10.03.2026  10:11  Anna\r\n");
  EXPECT_TRUE(boxes->boxes().empty());
}

// The comment of a stored order goes into the DBF order tables; only the
// internal remark changes there.
class CommentStorage : public test::DbfOrderTest {
 protected:
  // The base class comes first, since it provides the folder and the program values used here.
  // Fixed frame borders and desktop size keep the window layout independent of the machine.
  void SetUp() override {
    test::DbfOrderTest::SetUp();
    dir_.write("SHELL.INI", commentBar(4));
    pubValues->oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    ui::setFrameBorders({0, 0});
    ui::setDesktopSize({1280, 1024});
  }
  void TearDown() override {
    ui::setDesktopSize({});
    test::DbfOrderTest::TearDown();
  }
  test::MessageRecorder boxes;
};

TEST_F(CommentStorage, SavedCommentIsWrittenIntoTheStoredOrder) {
  auto stored = test::storedOrder("B");
  ASSERT_TRUE(stored->write_DBF_Order());
  auto shown = fresh();
  ASSERT_TRUE(shown->read_DBF_Order("1001"));
  // Changed only in memory: it has to show up in the heading but must not reach the tables when
  // the comment is saved.
  shown->cReference = "changed in memory only";
  // A text of 5000 characters shows that a long comment is stored and read back without being cut.
  const std::string longText(5000, 'c');
  std::string heading;
  test::whenShown("EDITCOMMENT", [&](QWidget* w) {
    heading = ui::caption(static_cast<app::EditComment*>(w)->heading());
    static_cast<app::EditComment*>(w)->setText(longText);
    press("EDITCOMMENT", 1);
  });
  // With an order, a text passed in is ignored.
  EXPECT_EQ(app::EDITCOMMENT(shown, "ignored", nullptr, "ignored", true), longText);
  EXPECT_EQ(heading, platform::allTrim(shown->cOrdNumbH) + " changed in memory only");
  EXPECT_EQ(shown->cRemarkInt, longText);
  // A new object reads the order again from the tables, so the comparison does not see values that
  // exist only in memory.
  auto back = fresh();
  ASSERT_TRUE(back->read_DBF_Order("1001"));
  EXPECT_EQ(back->cRemarkInt, longText);
  EXPECT_EQ(platform::allTrim(back->cReference), "Ref O'Neil");
  EXPECT_TRUE(boxes->boxes().empty());

  // Another workstation holds the order: nothing is written, the user is told.
  {
    // The seek puts the table on the order's record, so nRecNo below yields the lock position of
    // exactly this record: the lock base plus the record number, one byte long.
    ASSERT_TRUE(table("ORDHEAD").seek(shown->cOrdNumb, 1));
    test::LockHolder other(file("ORDER_HEADER.DBF"), platform::LockMode::Exclusive,
                           platform::LockRange{platform::dbf::kLockBase + table("ORDHEAD").nRecNo, 1});
    test::whenShown("EDITCOMMENT", [&](QWidget* w) {
      static_cast<app::EditComment*>(w)->setText("while locked");
      press("EDITCOMMENT", 1);
    });
    // The call still returns the new text although it could not be stored, so the return value
    // alone does not tell whether the save succeeded.
    EXPECT_EQ(app::EDITCOMMENT(shown, "", nullptr, "", true), "while locked");
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_NE(boxes->texts()[0].find("1001"), std::string::npos) << boxes->texts()[0];
  }
  // The lock ended with the block above. Reading afresh shows the comment of the first save, not
  // the one entered while the record was held.
  auto unchanged = fresh();
  ASSERT_TRUE(unchanged->read_DBF_Order("1001"));
  EXPECT_EQ(unchanged->cRemarkInt, longText);
  boxes->clear();

  // An order that is not stored: the user is told.
  auto missing = fresh();
  // Only the number is set and the order is never written, so the save finds no record for 9999.
  // The message must name that number.
  missing->cOrdNumb = "9999";
  test::whenShown("EDITCOMMENT", [&](QWidget*) { press("EDITCOMMENT", 1); });
  app::EDITCOMMENT(missing, "", nullptr, "", true);
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("9999"), std::string::npos);
}

}  // namespace
}  // namespace orv
