/*
 * Runs the steps of the program start in a temporary data folder and checks what they leave in the
 * settings, the log files, the windows and the shared values. The fixture makes that folder the
 * working directory, since the code under test opens its files by relative names, and gives each
 * test fresh program-wide values. It also collects the lines the runtime reports until a test
 * opens the program log, which takes their place as receiver. Order matters throughout: default
 * files come before the settings that read them, settings before the language and the main window,
 * and whatever is held for the whole process is given back at the end.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/ProgramSettings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/VQ_Log.h"
#include "formats/vca/CipherLibrary.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/OutsideLibrary.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/TopWindows.h"
#include "platform/runtime/Expression.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/TempDir.h"
#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/TopWindow.h"
#include "ui/XbpImageMenu.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "uisupport/UiHarness.h"
#include "util/SingleInstance.h"
#include "util/StartupChecks.h"
#include "util/WindowsCalls.h"

namespace fs = std::filesystem;

namespace orv {

using ui::CREATESHELLWINDOW;
using ui::VQ_ShellDialog;
using ui::XbpImageMenu;
using ui::XG_DesignButton;

using util::CHECKWINDOW;
using util::GETWINDOWTEXT;
using util::releaseRunningCopyClaim;
using util::SingleInstance;

using config::createProgramSettings;
using config::SPLITTEXT;
using config::TIniFile;
using config::VQ_Log;
using config::writeDefaultSettings;

namespace {

// A data folder as the working directory, fresh program-wide values, and the
// lines the runtime reports.
class ProgramStart : public ::testing::Test {
 protected:
  // The working directory can be set from dir because dir is declared before cwd_ and so is built
  // first. On the way out the order turns round, and the folder is left before it is removed.
  ProgramStart() : cwd_(dir.path()) {
    // Fixed borders and a fixed desktop size keep the window layout independent of the machine the
    // test runs on.
    ui::setFrameBorders({0, 0});
    ui::setDesktopSize({1280, 1024});
    // The hook holds a pointer to this object, so the former one is kept and must be put back
    // before the object goes.
    savedHook_ = platform::setRuntimeLogHook([this](std::string_view line) { reported.emplace_back(line); });
  }
  // Desktop size, log sink, hook and code pages belong to the whole process; a test that left its
  // own values there would change the tests after it.
  ~ProgramStart() override {
    ui::setDesktopSize({});
    TIniFile::setLogSink({});
    platform::setRuntimeLogHook(savedHook_);
    platform::setActiveCodePages(850, 1252);
  }
  // A missing file reads as empty text. A check that something is not in a file therefore also
  // passes when there is no file.
  std::string file(const std::string& name) {
    return fs::exists(dir / name) ? dir.read(name) : std::string();
  }

  test::TempDir dir;
  std::vector<std::string> reported;

 private:
  test::ScopedCwd cwd_;
  ScopedPub values_;
  platform::RuntimeLogHook savedHook_;
};

// Deletes the window at the end of the scope, also when an ASSERT leaves the test early. Each pass
// of the language loop thus ends without its window, and a null pointer does no harm to delete.
struct Shell {
  explicit Shell(VQ_ShellDialog* s) : window(s) {}
  ~Shell() { delete window; }
  VQ_ShellDialog* window;
};

std::vector<QString> itemTexts(const XbpImageMenu* menu) {
  std::vector<QString> texts;
  for (const QAction* a : menu->actions()) texts.push_back(a->text());
  return texts;
}

TEST_F(ProgramStart, FirstStartOpensTheMainWindowInGermanThenInTheChosenLanguage) {
  ASSERT_TRUE(writeDefaultSettings(dir.path()));
  // Must come before the menu check, because the actions are compiled against the functions
  // registered here.
  app::registerProgramFunctions(platform::functions());
  for (const char* name : {"getTableList", "DBF_OPEN", "CREATEMAXSELECT", "GENERATEDATE", "GETSF6ARRAY",
                           "GETBROWSERSTYLE", "SLEVALIDATEDATE", "COUNTCHR", "ImportOrder", "EXPORTORDER"})
    EXPECT_TRUE(platform::functions().exists(name)) << name;

  // Every action of the default menus and buttons calls functions that exist.
  auto shellIni = std::make_shared<TIniFile>("SHELL.INI");
  for (const char* section : {"LISTMENU", "LISTBUTTON"}) {
    for (const auto& [key, value] : shellIni->ReadSection(section)) {
      // The fifth part of an entry is its action. Entries without a key or an action are passed
      // over, and so is LANGMENU, which is not compiled as an expression here.
      const std::vector<std::string> f = SPLITTEXT(value, ";", true, 5);
      if (key.empty() || f[4].empty() || f[4] == "LANGMENU") continue;
      // The action is wrapped as a code block, so running the expression yields the block and does
      // not carry out the action. An action f() becomes {||  f() }.
      const platform::EvalResult compiled = platform::Expression::run("{||  " + f[4] + " }");
      EXPECT_TRUE(compiled.ok() && compiled.value.isBlock())
          << section << " " << key << ": " << compiled.error;
    }
  }

  struct Start {
    const char* lang;
    const char* settings;  // the first drop-down
    QString help;          // the item of the second one
    std::vector<QString> languages;
    int checked;
  };
  // The order of the two starts counts: the second finds English only because the first one chose
  // it. The number at the end is the checked language item, counted from 1.
  const Start starts[] = {
      {"de", " ~Einstellungen ", " &Systeminformation ", {" Deutsch ", " Englisch "}, 1},
      {"en", " ~Settings ", " &System information ", {" German ", " English "}, 2},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.lang);
    // Runs anew for each start, so the second pass reads the language that the first has stored.
    ASSERT_TRUE(createProgramSettings().ok);
    EXPECT_EQ(pub().oLang->cLang, s.lang);
    // The texts the windows and message boxes ask for are all there.
    for (long n : {5008, 5009, 5101, 5102, 5103, 5104, 5105, 6021, 6026, 7002, 7003, 7004, 7005, 7054, 7055,
                   7160, 7178, 7179, 8016})
      EXPECT_NE(pub().oLang->getText(n).rfind("L_", 0), 0u) << n;

    Shell shell(CREATESHELLWINDOW("", "LIST"));
    ASSERT_TRUE(shell.window);
    EXPECT_EQ(shell.window->windowTitle(), QString("Orvessa"));
    auto* settings = ui::publicControl<XbpImageMenu>("oM_LIST01");
    auto* language = ui::publicControl<XbpImageMenu>("oM_LIST0101");
    auto* help = ui::publicControl<XbpImageMenu>("oM_LIST03");
    ASSERT_TRUE(settings && language && help);
    EXPECT_EQ(settings->title(), s.settings);
    EXPECT_EQ(itemTexts(help), (std::vector<QString>{s.help, " Hotline "}));
    EXPECT_EQ(itemTexts(language), s.languages);
    EXPECT_TRUE(language->isChecked(s.checked));
    EXPECT_TRUE(ui::publicControl<XG_DesignButton>("oB_LIST01"));
    EXPECT_TRUE(shell.window->oControl && shell.window->oStatus && shell.window->oMain);
    // The list is never emptied between the passes, so a line reported at any point up to here
    // fails the test.
    EXPECT_EQ(reported, std::vector<std::string>{});

    // The user picks English; the choice holds for the next start.
    if (std::string(s.lang) == "de") language->actions()[1]->trigger();
  }
  EXPECT_NE(file("USER.INI").find("LANG_GUI=en"), std::string::npos);
}

TEST_F(ProgramStart, TheLogTakesWhatTheRuntimeReportsAndFollowsTheLogFolderSetting) {
  // The fixed day makes the file name predictable: 5 March 2024 gives 20240305_Orvessa.log.
  platform::ScopedClock clock(platform::Date::fromYmd(2024, 3, 5), 10, 0, 0);
  const std::shared_ptr<VQ_Log> log = app::openProgramLog();
  EXPECT_EQ(log->cFile, "LOG\\20240305_Orvessa.log");
  platform::runtimeLog("before the settings");
  EXPECT_NE(file("LOG/20240305_Orvessa.log").find("before the settings"), std::string::npos);
  // The line reached the log file and not the fixture, which shows that opening the log replaced
  // the fixture's hook.
  EXPECT_TRUE(reported.empty());

  dir.write("MEROVANT.INI", "[PATH]\r\nLOG=LOGS\\\r\n");
  dir.write("USER.INI", "[ARCHIVE]\r\nLOCKARCHIVE=***\r\n");
  pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
  pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
  // Moves the log from LOG to LOGS: the old file is closed with its end line, and the new one gets
  // a start line of its own. Both settings objects must be in place before the call.
  app::settleProgramLog(*log);
  EXPECT_EQ(log->cFile, "LOGS\\20240305_Orvessa.log");
  EXPECT_NE(file("LOG/20240305_Orvessa.log").find("Log end"), std::string::npos);
  platform::runtimeLog("after the settings");
  const std::string moved = file("LOGS/20240305_Orvessa.log");
  EXPECT_NE(moved.find("Log start"), std::string::npos);
  EXPECT_NE(moved.find("after the settings"), std::string::npos);
  // The daily archiving ran in the new folder.
  EXPECT_EQ(pub().oUserIni->GetString("ARCHIVE", "LOGFILES"), "20240305");

  app::closeProgramLog(*log);
  EXPECT_NE(file("LOGS/20240305_Orvessa.log").find("Log end"), std::string::npos);
  // The fixture's hook is set again here, because the log had taken its place. What is reported
  // now goes to the list, and the closed file must not grow.
  platform::setRuntimeLogHook([this](std::string_view line) { reported.emplace_back(line); });
  platform::runtimeLog("after the end");
  EXPECT_EQ(file("LOGS/20240305_Orvessa.log").find("after the end"), std::string::npos);
}

// The session thread reports its table before the language is known: the
// line waits for the language table and is written in its words, the lines
// after it behind it; nothing of the kept form reaches the file.
TEST_F(ProgramStart, ALineOfTextsKeptForTheLanguageIsWrittenInItsWordsOnceItIsKnown) {
  platform::ScopedClock clock(platform::Date::fromYmd(2024, 3, 5), 10, 0, 0);
  const std::shared_ptr<VQ_Log> log = app::openProgramLog();
  // The text has to be asked for while keeping is on, so that it is taken in its kept form instead
  // of being looked up in a language that is not there yet.
  config::keepTextsForLanguage(true);
  platform::runtimeLog("Session table system_user: " +
                       config::text(98930, {"system_user", "a column is missing."}));
  config::keepTextsForLanguage(false);
  platform::runtimeLog("behind it");
  // The whole line is held back, including its plain beginning, since half a line in the file
  // could not be completed later.
  EXPECT_EQ(file("LOG/20240305_Orvessa.log").find("system_user"), std::string::npos);
  // Only the English table is written out, so the words expected below can come from no other
  // language file.
  for (const config::defaults::EmbeddedFile& f : config::defaults::files())
    if (f.name == "LANG_en.INI") dir.write(std::string(f.name), std::string(f.bytes));
  dir.write("MEROVANT.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
  pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
  // Comes after the language file and the setting LANG_GUI=en are on disk, so that the language
  // can be read when the object is made.
  pub().oLang = std::make_shared<config::VQ_Language>();
  platform::runtimeLog("the language is known");
  app::closeProgramLog(*log);
  const std::string written = file("LOG/20240305_Orvessa.log");
  // The number 98930 with its two texts has become a sentence with the table name and the reason
  // set into it.
  const size_t table = written.find(
      "Session table system_user: The session table system_user cannot be used: a column is missing. Which "
      "workstations are working");
  // The held line must keep its place: the kept text first, the line logged behind it next, and
  // the one that came with the language last.
  const size_t behind = written.find("behind it"), known = written.find("the language is known");
  EXPECT_NE(table, std::string::npos) << written;
  EXPECT_LT(table, behind);
  EXPECT_LT(behind, known);
  EXPECT_EQ(written.find('\x02'), std::string::npos);
  pub().oLang.reset();
}

TEST_F(ProgramStart, TopWindowsAreSeenAndRaisedFromAnyThread) {
  auto* window = new QWidget;
  window->setWindowTitle("Orvessa");
  const long handle = ui::registerTopWindow(window);
  ASSERT_NE(handle, 0);
  // The window registered last stands at the front of the list.
  EXPECT_EQ(platform::topWindows().front(), handle);
  EXPECT_EQ(GETWINDOWTEXT(handle), "Orvessa");
  window->setWindowTitle("Orvessa - orders");
  // The title is read from the window at each call and not remembered from the registration.
  EXPECT_EQ(GETWINDOWTEXT(handle), "Orvessa - orders");

  // The running-copy listener asks from its own thread: the window is raised
  // on the GUI thread.
  bool matched = false;
  // The title is "Orvessa - orders" by now and still counts as a match for "Orvessa".
  std::thread asker([&] { matched = CHECKWINDOW(GETWINDOWTEXT(handle), 7, "Orvessa", handle); });
  // The GUI thread waits here and handles no events, so the call in the other thread may not wait
  // for the window to be raised; if it did, neither thread would go on.
  asker.join();
  EXPECT_TRUE(matched);
  // The raising is only queued so far. It takes effect once the GUI thread handles its events.
  EXPECT_FALSE(window->isVisible());
  test::processEvents();
  EXPECT_TRUE(window->isVisible());

  delete window;
  const std::vector<long> left = platform::topWindows();
  // Deleting the window is enough to take its handle off the list; nobody has to sign it off.
  EXPECT_EQ(std::find(left.begin(), left.end(), handle), left.end());
}

TEST_F(ProgramStart, ASecondCopyEndsUnlessInTestMode) {
  // The title given here and the name used for SingleInstance below must agree, as the claims
  // would otherwise not meet.
  dir.write("SHELL.INI", "[MEROVANT]\r\nTITLE=Orvessa\r\n");
  pub().oShellIni = std::make_shared<TIniFile>("SHELL.INI");
  struct Case {
    const char* nameType;
    bool ends;
  };
  // The value is compared with its capitals: TESTMODE lets a second copy run, testmode does not.
  for (const Case c : {Case{"", true}, Case{"TESTMODE", false}, Case{"testmode", true}}) {
    SCOPED_TRACE(c.nameType);
    dir.write("MEROVANT.INI", std::string("[USER]\r\nNAMETYPE=") + c.nameType + "\r\n");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    // Plays the copy that is already running. It lives for one pass only, so the next case starts
    // without a claim.
    SingleInstance running("Orvessa", fs::current_path());
    ASSERT_TRUE(running.claim());
    EXPECT_EQ(app::anotherCopyRuns(), c.ends);
  }
  // Alone, the copy goes on and is the running one from now on.
  EXPECT_FALSE(app::anotherCopyRuns());
  SingleInstance later("Orvessa", fs::current_path());
  EXPECT_FALSE(later.claim());
  // The claim made by anotherCopyRuns outlasts that call and must be released, or a later test in
  // this process would find a running copy.
  releaseRunningCopyClaim();
}

// The default settings name the cipher library the build put beside the
// program, so the program's enciphered shapes work there as installed.
TEST_F(ProgramStart, OutsideLibrariesMapFromTheSettingsToTheProgramFolder) {
  ASSERT_TRUE(writeDefaultSettings(dir.path()));
  ASSERT_TRUE(createProgramSettings().ok);
  platform::LibraryLoader& loader = platform::libraryLoader();
  // The loader is shared by the whole process, so its folder is remembered and put back at the end
  // together with cleared mappings.
  const fs::path savedFolder = loader.folder();
  loader.setFolder(ORV_PROGRAM_FOLDER);

  pub().oLensIni->SetString("LIBRARIES", "Marduvin.dll", "libmarduvin.so");
  app::mapOutsideLibraries(*pub().oLensIni);
  // The setting was written as Marduvin.dll and is asked for in capitals: library names are
  // matched without regard to case.
  EXPECT_EQ(loader.platformFileName("MARDUVIN.DLL"), "libmarduvin.so");
  std::string buffer(8, ' ');
  EXPECT_EQ(formats::vca::CRYPT_ENCRYPT("key", "ABCD", buffer, 8), 8)
      << (reported.empty() ? "" : reported[0]);

  // Settings written before the library existed still find it.
  pub().oLensIni->EraseSection("LIBRARIES");
  // Without this the mappings of the first call would answer the check below, and it would prove
  // nothing about settings that lack the section.
  loader.clearMappings();
  app::mapOutsideLibraries(*pub().oLensIni);
  EXPECT_EQ(loader.platformFileName("xbtbase4.dll"), "libOrvCipher.so");

  loader.clearMappings();
  loader.setFolder(savedFolder);
}

}  // namespace
}  // namespace orv
