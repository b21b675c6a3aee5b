// The multi-user page inside the settings window: what it loads, the folder
// check of local mode, what it writes and the manual.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingMessageSink.h"
#include "support/WrittenNames.h"
#include "ui/Settings.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "updater/IniText.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/settings/ConfigMultiUser.h"

namespace orv {
namespace {

using config::TIniFile;
using windows::settings::ConfigDlg;
using windows::settings::ConfigMultiUser;

// Drives the multi-user page through a real settings window built over INI files in a test
// directory. A test writes MEROVANT.INI and USER.INI, puts them into the shared pub() state,
// creates the window and takes the page from it by name. It then changes the controls, saves, and
// reads USER.INI again from disk. The state in pub() must be set before the window is created,
// because the page loads from it at that point. Message boxes and program starts go to recorders,
// so their texts and targets can be compared.
const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";

class MultiUserPage : public ::testing::Test {
 protected:
  // The fixture member has to be built first, since the body writes into its directory. Drive S
  // then stands for the "drive" folder there, so S:\Shared has an ORDER table while S:\Empty
  // exists but has none, which separates a missing table from a missing folder.
  MultiUserPage() : fixture(kBar) {
    // A shared folder with its order table, reached as drive S.
    fixture.dir.write("drive/Shared/ORDER/ORDER_HEADER.DBF", "x");
    fixture.dir.write("drive/Empty/x", "");
    platform::setDriveRoot('S', fixture.dir.path() / "drive");
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  // The drive mapping lies outside the fixture object, so it is taken back here to keep it from
  // reaching the next test. This body runs before the members are destroyed, while the directory
  // still exists.
  ~MultiUserPage() override { platform::setDriveRoot('S', {}); }
  // Both files are written before the TIniFile objects are made, and the user file comes first
  // because the MEROVANT.INI object takes it as its second argument. The lens text continues the
  // [CONFIGURATION] section unless it starts with a header of its own. The returned reference
  // belongs to the window held in dlg, so the next call leaves it dangling.
  ConfigMultiUser& open(const std::string& lens, const std::string& user) {
    fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\nDATAACCESS=DBASE\nPASSWORD=NO\n" + lens);
    // A customer the customer page, saved before this one, accepts.
    fixture.dir.write("USER.INI", "[CUSTOMER]\nNUMBER=1\nNAME=N\n" + user);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    dlg.reset(new ConfigDlg(nullptr, nullptr));
    dlg->create();
    return *static_cast<ConfigMultiUser*>(dlg->page("MULTIUSER"));
  }
  // Opens USER.INI anew, so the result shows what reached the disk and not what a live object
  // holds. The pairs are joined in the order read, for example "NAME=Desk 1;MULTIUSER=YES;", which
  // makes the comparison cover missing, extra and reordered keys at once.
  std::string userSection() {
    std::string s;
    for (const auto& [k, v] : TIniFile("USER.INI").ReadSection("USER")) s += k + "=" + v + ";";
    return s;
  }

  // Members are destroyed in reverse order: the window goes first, while the recorder and the
  // directory it worked with are still there.
  test::UiFixture fixture;
  test::MessageRecorder boxes;
  std::unique_ptr<ConfigDlg> dlg;
};

TEST_F(MultiUserPage, LocalModeNeedsAFolderWithTheOrderTable) {
  struct Case {
    const char* what;
    std::string user;
    bool multi, local;
    const char* path;
    const char* message;  // "" saved
    const char* saved;
  };
  // A stored path comes out in upper case with a closing backslash: S:\Shared becomes S:\SHARED\.
  // A path of blanks counts as no folder and gives message 8044, while S:\Empty gives 10162. In
  // server mode x:\old is saved although no such folder was set up, and with multi-user off the
  // typed path is dropped.
  const Case cases[] = {
      {"local on the shared folder", "[USER]\nNAME=Desk 1\n", true, true, "S:\\Shared", "",
       "NAME=Desk 1;MULTIUSER=YES;MULTITYPE=LOCAL;SERVERPATH=S:\\SHARED\\;"},
      {"local without a folder", "[USER]\nNAME=Desk 1\n", true, true, "   ", "8044", "NAME=Desk 1;"},
      {"local on a folder without orders", "[USER]\nNAME=Desk 1\n", true, true, "S:\\Empty", "10162",
       "NAME=Desk 1;"},
      // The server type a missing key reads as is what the page showed: not written.
      {"server mode: no check", "[USER]\nNAME=Desk 1\n", true, false, "x:\\old", "",
       "NAME=Desk 1;MULTIUSER=YES;SERVERPATH=X:\\OLD\\;"},
      {"multi-user off, as shown", "[USER]\nNAME=Desk 1\n", false, true, "S:\\Shared", "", "NAME=Desk 1;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder lives through the whole loop, so without clearing it the count of exactly one
    // message would include earlier cases.
    boxes->clear();
    ConfigMultiUser& p = open("", c.user);
    // The focus check further down needs a window that is really shown and active.
    ASSERT_TRUE(test::showActive(dlg.get()));
    EXPECT_FALSE(p.USER->isenabled());
    p.CHBMULTIUSER->setData(c.multi);
    p.CHBMULTLOCAL->setData(c.local);
    // The handler is called by hand after the two boxes are set, and the path is filled in last,
    // so that an update of the dependent controls cannot wipe it.
    p.setMultiLocal();
    p.PATH->setData(c.path);
    const bool saved = dlg->SaveConfiguration();
    EXPECT_EQ(saved, std::string(c.message).empty());
    // A refused save must leave the section as it was: the expected text is then just the name,
    // without a half-written MULTIUSER or MULTITYPE.
    EXPECT_EQ(userSection(), c.saved);
    if (saved) continue;
    ASSERT_EQ(boxes->texts().size(), 1u);
    // Message 8044 is the language's error text with text 7225 put in. The other one is made of
    // two texts, each closed with a period and set on its own line by \r\n.
    const std::string expected = std::string(c.message) == "8044"
                                     ? pub().oLang->getErrorText(8044, "", ui::langText(7225))
                                     : ui::langText(10162) + ".\r\n" + ui::langText(10163) + ".";
    EXPECT_EQ(boxes->texts()[0], expected);
    // The focus may sit on an inner widget without an object name, so the search climbs to the
    // nearest named parent. If nothing has the focus, the comparison gets "" and fails.
    QWidget* focus = QApplication::focusWidget();
    while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
    EXPECT_EQ(focus ? focus->objectName().toStdString() : "", "PATH");
  }
  // The next opening shows the stored folder in lower case.
  ConfigMultiUser& again = open("", "[USER]\nMULTIUSER=YES\nMULTITYPE=LOCAL\nSERVERPATH=S:\\SHARED\\\n");
  EXPECT_EQ(again.PATH->getData(), "s:\\shared\\");
  EXPECT_TRUE(again.PATH->isenabled());
}

// Uses real clicks on the inner oStat control instead of setData, so the page's own reaction to
// the user is tested. Starting from stored local mode makes sure there is a tick and a folder to
// clear.
TEST_F(MultiUserPage, ClearingMultiUserClearsLocalModeAndTheFolder) {
  ConfigMultiUser& p = open("", "[USER]\nMULTIUSER=YES\nMULTITYPE=LOCAL\nSERVERPATH=S:\\SHARED\\\n");
  ASSERT_TRUE(test::showActive(dlg.get()));
  test::click(p.CHBMULTIUSER->oStat);
  EXPECT_FALSE(p.CHBMULTLOCAL->getData());
  EXPECT_FALSE(p.CHBMULTLOCAL->isenabled());
  EXPECT_EQ(p.PATH->getData(), "");
  EXPECT_FALSE(p.PATH->isenabled());
  // The second click makes local mode available again, yet the folder stays disabled: turning
  // multi-user back on does not by itself restore what the first click cleared.
  test::click(p.CHBMULTIUSER->oStat);
  EXPECT_TRUE(p.CHBMULTLOCAL->isenabled());
  EXPECT_FALSE(p.PATH->isenabled());
  // Lower-case yes is no multi-user mode.
  ConfigMultiUser& lower = open("", "[USER]\nMULTIUSER=yes\n");
  EXPECT_FALSE(lower.CHBMULTIUSER->getData());
}

// MULTIUSER as a shop spelled it, saved with nothing changed: the box shows
// what the program reads, the save writes what the box shows where the file
// spells it otherwise, and the program, the page and the update installer
// read the key alike from then on.
TEST_F(MultiUserPage, AFlagSpelledOtherwiseIsSavedAsShownAndReadAlikeByBothPrograms) {
  struct Case {
    const char* written;
    bool shown;
    const char* saved;
  };
  // Only the exact YES shows a ticked box. "Yes ; shop" is shown clear, so its value is replaced
  // and its remark kept, giving "NO ; shop". "no ; one workstation" already agrees with the clear
  // box and keeps its spelling.
  const Case cases[] = {
      {"YES", true, "YES"}, {"NO", false, "NO"},
      {"yes", false, "NO"}, {"Yes ; shop", false, "NO ; shop"},
      {"Y", false, "NO"},   {"TRUE", false, "NO"},
      {"1", false, "NO"},   {"no ; one workstation", false, "no ; one workstation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ConfigMultiUser& p = open("", std::string("[USER]\nNAME=Desk 1\nMULTIUSER=") + c.written +
                                      "\nMULTITYPE=LOCAL\nSERVERPATH=S:\\SHARED\\\n");
    EXPECT_EQ(p.CHBMULTIUSER->getData(), c.shown);
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_EQ(TIniFile("USER.INI").GetString("USER", "MULTIUSER"), c.saved);
    // Both readers get false as the default, so a lost key would pass for a clear box here; the
    // text comparison before it rules that out.
    EXPECT_EQ(TIniFile("USER.INI").getLogical("USER", "MULTIUSER", false), c.shown);
    EXPECT_EQ(updater::IniText("USER.INI").flag("USER", "MULTIUSER", false), c.shown);
    // A second save from the same window must not change a byte, which shows that the rewriting
    // settles after one pass.
    const std::string once = fixture.dir.read("USER.INI");
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_EQ(fixture.dir.read("USER.INI"), once);
  }
}

// Sets up its own files because open() always writes DBASE. The station "Front " wins over the
// name "Desk" and is shown without its trailing blank.
TEST_F(MultiUserPage, SqlDataKeepTheNameAsStationTooAndHideTheMultiUserControls) {
  fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\nDATAACCESS=SQL\n");
  fixture.dir.write("USER.INI", "[USER]\nNAME=Desk\n[MONITOR]\nSTATION=Front \n");
  pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
  pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
  dlg.reset(new ConfigDlg(nullptr, nullptr));
  dlg->create();
  auto& sql = *static_cast<ConfigMultiUser*>(dlg->page("MULTIUSER"));
  EXPECT_EQ(sql.USER->getData(), "Front");
  EXPECT_TRUE(sql.USER->isenabled());
  // isHidden() tells whether the control itself was hidden, so it works although the window is
  // never shown; isVisible() would be false for every control here.
  EXPECT_TRUE(sql.CHBMULTIUSER->isHidden());
  EXPECT_TRUE(sql.PATH->isHidden());
  sql.USER->setData(" Back ");
  // Saves through the page and not the window, so the other pages take no part. " Back " is
  // trimmed once and lands in both NAME and STATION.
  EXPECT_TRUE(sql.SaveConfiguration());
  EXPECT_EQ(TIniFile("USER.INI").GetString("USER", "NAME"), "Back");
  EXPECT_EQ(TIniFile("USER.INI").GetString("MONITOR", "STATION"), "Back");
}

// The name is shown from USER.INI's code page and written back in it, on
// the two roads where the page takes a name: a customer's DBF installation
// and SQL data, where the station takes it too.
TEST_F(MultiUserPage, TheNameIsShownAndWrittenInTheFilesCodePage) {
  for (const char* storage : {"DBASE", "SQL"}) {
    for (const test::WrittenName& c : test::kWrittenNames) {
      SCOPED_TRACE(std::string(storage) + ", " + c.what);
      const bool sql = std::string(storage) == "SQL";
      fixture.dir.write("MEROVANT.INI", std::string("[CONFIGURATION]\nPASSWORD=NO\nHANDLEUTF8=") + c.utf8 +
                                            "\n[MEROVANT]\nMODE=CUSTOMER\nDATAACCESS=" + storage + "\n");
      // Hides the fixture's open() because the installation mode and storage differ here. The
      // station is written for SQL alone, which lets the last check prove that DBASE does not
      // create one.
      const auto open = [&](const std::string& name) -> ConfigMultiUser& {
        fixture.dir.write("USER.INI", "[CUSTOMER]\nNUMBER=1\nNAME=N\n[USER]\nNAME=" + name +
                                          (sql ? "\n[MONITOR]\nSTATION=" + name : std::string()) + "\n");
        pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
        pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
        dlg.reset(new ConfigDlg(nullptr, nullptr));
        dlg->create();
        return *static_cast<ConfigMultiUser*>(dlg->page("MULTIUSER"));
      };
      ConfigMultiUser& shown = open(c.written);
      ASSERT_TRUE(shown.USER->isenabled());
      // The control holds the name in the oem form of the test row, while the file holds the
      // written form; the checks below go the same way back.
      EXPECT_EQ(shown.USER->getData(), c.oem);
      // Saved as shown: the file keeps its bytes.
      const std::string before = fixture.dir.read("USER.INI");
      EXPECT_TRUE(shown.SaveConfiguration());
      EXPECT_EQ(fixture.dir.read("USER.INI"), before);
      // Typed over another name: the file holds it in its page.
      ConfigMultiUser& typed = open("Old");
      typed.USER->setData(c.oem);
      EXPECT_TRUE(typed.SaveConfiguration());
      EXPECT_EQ(TIniFile("USER.INI").GetString("USER", "NAME"), c.written);
      EXPECT_EQ(TIniFile("USER.INI").GetString("MONITOR", "STATION", "<none>"), sql ? c.written : "<none>");
    }
  }
}

TEST_F(MultiUserPage, TheManualOpensInTheLanguageOrAFallbackThroughTheLauncher) {
  test::LaunchRecorder launches;
  struct Case {
    const char* what;
    const char* lang;
    std::vector<std::string> files;
    const char* opened;  // "" the button hidden
  };
  // The order tried is own language, English, German. For the code ".." a file that would fit the
  // name, MultiUser_...PDF, does exist, so opening the German one shows that the code itself is
  // turned down and not just that its file is missing.
  const Case cases[] = {
      {"own language", "fr", {"MultiUser_fr.PDF", "MultiUser_EN.PDF"}, "Documentation\\MultiUser_fr.PDF"},
      {"English fallback", "fr", {"MultiUser_EN.PDF", "MultiUser_DE.PDF"}, "Documentation\\MultiUser_EN.PDF"},
      {"German fallback", "fr", {"MultiUser_DE.PDF"}, "Documentation\\MultiUser_DE.PDF"},
      {"a code that is no letters",
       "..",
       {"MultiUser_...PDF", "MultiUser_DE.PDF"},
       "Documentation\\MultiUser_DE.PDF"},
      {"none", "fr", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Manuals of the case before would otherwise still be found and hide a wrong fallback.
    std::filesystem::remove_all(fixture.dir.path() / "Documentation");
    for (const std::string& f : c.files) fixture.dir.write("Documentation/" + f, "%PDF");
    pub().oLang = std::make_shared<config::VQ_Language>();
    // The language and the files must be in place before open(), as the button is checked right
    // after the page is created.
    pub().oLang->cLang = c.lang;
    ConfigMultiUser& p = open("", "");
    // The launch recorder is never emptied between cases, so each one compares with the count it
    // started from.
    const size_t before = (*launches).launches().size();
    EXPECT_EQ(p.BTMANUAL->isHidden(), std::string(c.opened).empty());
    // Called directly, so the message for a missing manual is reached even where the button is
    // hidden and could not be clicked.
    p.ShowManual();
    if (*c.opened) {
      ASSERT_EQ((*launches).launches().size(), before + 1);
      EXPECT_TRUE((*launches).launches().back().document);
      EXPECT_EQ((*launches).launches().back().program, c.opened);
    } else {
      EXPECT_EQ((*launches).launches().size(), before);
      EXPECT_EQ(boxes->texts().back(), "Can't find MultiUser.PDF");
    }
  }
}

}  // namespace
}  // namespace orv
