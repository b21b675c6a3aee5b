/*
 * Tests the checks made at program start: matching and raising windows, claiming the single
 * running copy, and CHECKAPPLICATION, which combines a time stamp, colour corrections, the
 * archiving of error logs and the search for a running copy. The fixture supplies a temporary
 * program folder, a fixed clock and a recorder for message boxes. A claim made by CHECKAPPLICATION
 * outlasts the call, so it has to be released before another copy can be played in the same
 * process.
 */
#include <unistd.h>

#include <filesystem>

#include "platform/Clock.h"
#include "platform/TopWindows.h"
#include "support/FakeWindow.h"
#include "support/RecordingMessageSink.h"
#include "util/SettingsFixture.h"
#include "util/SingleInstance.h"
#include "util/StartupChecks.h"
#include "util/ZipArchive.h"

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::util;
using orv::config::TIniFile;
using orv::platform::Date;
using orv::test::FakeWindow;

namespace {

// The process id keeps test programs running at the same time from meeting each other's windows
// and claims.
std::string uniqueTitle(const char* name) {
  return std::string("Orvessa test ") + name + " " + std::to_string(getpid());
}

}  // namespace

TEST(CheckWindow, MatchingRules) {
  struct Case {
    const char* text;
    const char* title;
    bool match;
  };
  // As many leading characters of the window text as the title is long are compared, with case: of
  // "Orvessa - Orders" the first 7 are taken. An empty title matches nothing, not even an empty
  // text.
  const Case cases[] = {
      {"Orvessa", "Orvessa", true},
      {"Orvessa - Orders", "Orvessa", true},
      {"Orv", "Orvessa", false},
      {"orvessa", "Orvessa", false},
      {"", "Orvessa", false},
      {"Anything", "", false},
      {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowTitleMatches(c.text, static_cast<int>(std::string_view(c.title).size()), c.title),
              c.match)
        << c.text << "|" << c.title;
  // A shorter text is padded on the left: it matches only a title with leading blanks.
  EXPECT_TRUE(windowTitleMatches("Orv", 5, "  Orv"));
}

TEST(CheckWindow, RestoresAndRaisesAMatch) {
  FakeWindow w("Orvessa Lab");
  w.minimised = true;
  EXPECT_FALSE(CHECKWINDOW("Other", 7, "Orvessa", w.handle));
  EXPECT_EQ(w.raised, 0);
  EXPECT_TRUE(CHECKWINDOW("Orvessa Lab", 7, "Orvessa", w.handle));
  EXPECT_FALSE(w.minimised);
  EXPECT_EQ(w.raised, 1);
}

TEST(SingleInstance, SecondCopyAsksTheFirstToRaise) {
  std::string title = uniqueTitle("raise");
  // The window's title goes on after the claimed one, so the running copy has to be found by the
  // beginning of its title.
  FakeWindow w(title + " - Orders");
  w.minimised = true;
  SingleInstance first(title, fs::temp_directory_path());
  ASSERT_TRUE(first.claim());
  SingleInstance second(title, fs::temp_directory_path());
  EXPECT_FALSE(second.claim());
  EXPECT_TRUE(second.askRunningCopyToRaise());
  EXPECT_EQ(w.raised, 1);
  EXPECT_FALSE(w.minimised);
  // Another data folder is another program.
  SingleInstance elsewhere(title, "/");
  EXPECT_TRUE(elsewhere.claim());
}

class StartupChecks : public orv::test::SettingsFixture {
 protected:
  platform::ScopedClock clock{Date::fromYmd(2021, 3, 8), 15, 30, 12};
  orv::test::MessageRecorder boxes;
  // Gives up a claim left by CHECKAPPLICATION, which the next test would otherwise inherit. It
  // runs before the base class removes the folders.
  ~StartupChecks() override { releaseRunningCopyClaim(); }
};

TEST_F(StartupChecks, TimeCheckWithinTenSeconds) {
  EXPECT_FALSE(CHECKAPPLICATION("", true));
  // The stamp is the date and the time without its last digit, so 15:30:12 is kept as 15:30:1.
  // Five seconds later, at 15:30:17, the stamp is equal and the start is refused; at 15:30:22 it
  // differs. The limit is thus a slot of ten seconds on the clock, not ten seconds since the last
  // start.
  EXPECT_EQ(user().GetString("USER", "TIMECHECK"), "2021030815:30:1");
  clock.testClock()->advance(std::chrono::seconds(5));
  EXPECT_TRUE(CHECKAPPLICATION("", true));
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{"The application is already started."});
  clock.testClock()->advance(std::chrono::seconds(5));
  EXPECT_FALSE(CHECKAPPLICATION("", true));
  // The start-up's call neither reads nor writes the stamp.
  user().SetString("USER", "TIMECHECK", "x");
  EXPECT_FALSE(CHECKAPPLICATION("", false));
  EXPECT_EQ(user().GetString("USER", "TIMECHECK"), "x");
}

TEST_F(StartupChecks, OutdatedColoursAndSwitchedOff) {
  dir.write("SYSTEM/System.ini", "[COLOR]\r\nCONTROLBAR=185;227;255\r\n");
  // Switches off the archiving, but the colour corrections still take place.
  lens().SetString("CONFIGURATION", "CHECKAPPLICATION", "NO");
  dir.write("PROG/SQLERROR.LOG", "x");
  EXPECT_FALSE(CHECKAPPLICATION(uniqueTitle("off"), false));
  TIniFile system("..\\SYSTEM\\System.ini");
  // The default "?" would show up if the key were missing; the empty result means the key is there
  // without a value.
  EXPECT_EQ(system.GetString("COLOR", "CONTROLBAR", "?"), "");
  EXPECT_EQ(shell().GetString("COLOR", "CONTROLBAR"), "139;176;218");
  EXPECT_EQ(shell().GetString("COLOR", "BROWSER_HILITE"), "4;165;161");
  EXPECT_TRUE(fs::exists(prog() / "SQLERROR.LOG"));  // no archiving while switched off

  // An outdated CONTROLBAR in SHELL.INI causes other colours to be reset too, here BUTTONTEXT.
  shell().SetString("COLOR", "CONTROLBAR", "49;104;125").SetString("COLOR", "BUTTONTEXT", "1;1;1");
  CHECKAPPLICATION("", false);
  EXPECT_EQ(shell().GetString("COLOR", "BUTTONTEXT"), "0;0;0");
}

TEST_F(StartupChecks, ErrorLogsMoveIntoTheMonthlyArchive) {
  EXPECT_FALSE(CHECKAPPLICATION("", false));
  EXPECT_FALSE(fs::exists(prog() / "ERROR_202103.ZIP"));  // nothing to archive

  dir.write("PROG/SQLERROR.LOG", "a");
  dir.write("PROG/sqlerror_7.log", "b");
  dir.write("PROG/ORVERROR.LOG", "c");
  EXPECT_FALSE(CHECKAPPLICATION("", false));
  auto names = VIEWZIP("ERROR_202103.ZIP");
  std::sort(names.begin(), names.end());
  // The two plain logs get date and time added, the numbered one just the time. The names are
  // sorted first, so the order within the archive does not matter.
  EXPECT_EQ(names, (std::vector<std::string>{"ORVERROR_20210308_153012.log", "SQLERROR_20210308_153012.log",
                                             "SQLERROR_7_153012.log"}));
  // The last name is that of an archive entry: no renamed copy may stay behind in the folder.
  for (const char* gone : {"SQLERROR.LOG", "sqlerror_7.log", "ORVERROR.LOG", "SQLERROR_7_153012.log"})
    EXPECT_FALSE(fs::exists(prog() / gone)) << gone;

  // A new month starts a new archive, named after the clock's year and month.
  clock.testClock()->set(Date::fromYmd(2021, 4, 1), 8, 0, 0);
  dir.write("PROG/SQLERROR.LOG", "d");
  CHECKAPPLICATION("", false);
  EXPECT_EQ(VIEWZIP("ERROR_202104.ZIP"), std::vector<std::string>{"SQLERROR_20210401_080000.log"});
}

TEST_F(StartupChecks, RunningCopyIsFound) {
  std::string title = uniqueTitle("copy");
  EXPECT_FALSE(CHECKAPPLICATION(title, false));  // the first copy claims
  EXPECT_FALSE(CHECKAPPLICATION(title, false));  // and stays the running one
  releaseRunningCopyClaim();

  // The claim is tied to title and folder, so the other copy must use the current folder to be the
  // one CHECKAPPLICATION finds.
  SingleInstance other(title, fs::current_path());
  ASSERT_TRUE(other.claim());
  EXPECT_TRUE(CHECKAPPLICATION(title, false));
  // The title comes from SHELL.INI when none is given.
  shell().SetString("MEROVANT", "TITLE", title);
  EXPECT_TRUE(CHECKAPPLICATION(std::nullopt, false));
}
