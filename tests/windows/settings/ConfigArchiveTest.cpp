// The archive page inside the settings window: what it shows for the stored
// keys and what a save writes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigArchive.h"
#include "windows/settings/ConfigDlg.h"

namespace orv {
namespace {

using config::TIniFile;
using windows::settings::ConfigArchive;
using windows::settings::ConfigDlg;

const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";

// A click on a designed box or button lands on its picture.
template <class Control>
void press(Control* c) {
  test::click(c->oStat);
}

class ArchivePage : public ::testing::Test {
 protected:
  ArchivePage() : fixture(kBar) {}
  // The window over these files, ARCHIVE on so that a save reaches the page.
  ConfigArchive& open(const std::string& lens, const std::string& user) {
    fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\nARCHIVE=YES\nDATAACCESS=SQL\n" + lens);
    fixture.dir.write("USER.INI", user);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    dlg.reset(new ConfigDlg(nullptr, nullptr));
    dlg->cType = "ARCHIVE";
    dlg->create();
    return *static_cast<ConfigArchive*>(dlg->page("ARCHIVE"));
  }
  // What the page shows, in one line: the chosen buttons, the fields and the boxes.
  static std::string shown(const ConfigArchive& p) {
    std::string s = p.RB1MONTH->getData()   ? "1m"
                    : p.RB3MONTH->getData() ? "3m"
                    : p.RBXMONTH->getData() ? "xm"
                                            : "?m";
    s += "[" + p.MONTH->getData() + (p.MONTH->isenabled() ? "" : "-") + "] ";
    s += p.RBWEEK->getData() ? "week" : p.RBMONTH->getData() ? "month" : p.RBXDAY->getData() ? "xday" : "?";
    s += "[" + p.DAY->getData() + (p.DAY->isenabled() ? "" : "-") + "] ";
    s += p.RBSTART->getData() ? "start" : p.RBEND->getData() ? "end" : "?";
    s += p.CHBARCHIVE->getData() ? " auto" : " manual";
    s += p.CHBDELETE->getData() ? " delete" : " keep";
    return s;
  }
  std::string archiveSection() {
    std::string s;
    for (const auto& [k, v] : TIniFile("USER.INI").ReadSection("ARCHIVE")) s += k + "=" + v + ";";
    return s;
  }

  test::UiFixture fixture;
  test::MessageRecorder boxes;
  std::unique_ptr<ConfigDlg> dlg;
};

TEST_F(ArchivePage, ShowsTheStoredKeysAndSavesThemNormalised) {
  struct Case {
    const char* what;
    std::string lens, user;
    const char* shown;
    const char* saved;  // after a save with nothing changed: as stored
  };
  const Case cases[] = {
      {"no section", "", "", "1m[-] week[-] start auto keep", ""},
      {"six months, ten days", "", "[ARCHIVE]\nMONTH=6\nCYCLE=10\nAUTODELETE=YES\n",
       "xm[ 6] xday[10] start auto delete", "MONTH=6;CYCLE=10;AUTODELETE=YES;"},
      {"three months, monthly", "", "[ARCHIVE]\nMONTH=3\nCYCLE=30\n", "3m[-] month[-] start auto keep",
       "MONTH=3;CYCLE=30;"},
      // A YES spelled otherwise is written as the page shows it.
      {"nothing usable", "", "[ARCHIVE]\nMONTH=abc\nCYCLE=0\nAUTODELETE=yes\n",
       "1m[-] week[-] start auto keep", "MONTH=abc;CYCLE=0;AUTODELETE=NO;"},
      {"negative", "", "[ARCHIVE]\nMONTH=-2\nCYCLE=-1\n", "1m[-] week[-] start auto keep",
       "MONTH=-2;CYCLE=-1;"},
      {"lower-case start", "[ARCHIVE]\nSTART=atstart\n", "", "1m[-] week[-] end auto keep", ""},
      {"AUTO in two files: the user's wins", "[ARCHIVE]\nAUTO=YES\n", "[ARCHIVE]\nAUTO=NO\n",
       "1m[-] week[-] start manual keep", "AUTO=NO;"},
      {"quoted, tabbed and with a comment: as the run reads them", "",
       "[ARCHIVE]\nMONTH=\"6\"\nCYCLE=\t10\t; days\n", "xm[ 6] xday[10] start auto keep",
       "MONTH=\"6\";CYCLE=10\t; days;"},
      {"100 and more shown whole and kept", "", "[ARCHIVE]\nMONTH=120\nCYCLE=365\n",
       "xm[120] xday[365] start auto keep", "MONTH=120;CYCLE=365;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigArchive& page = open(c.lens, c.user);
    EXPECT_EQ(shown(page), c.shown);
    // Saved by the window without the page being touched.
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_EQ(archiveSection(), c.saved);
    const std::string once = fixture.dir.read("USER.INI");
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_EQ(fixture.dir.read("USER.INI"), once);
  }
}

TEST_F(ArchivePage, TheFreeChoicesEnableTheirFieldsAndTypedValuesComeBackAsTheirButtons) {
  ConfigArchive& page = open("", "");
  ASSERT_TRUE(test::showActive(dlg.get()));
  press(page.RBXMONTH);
  EXPECT_TRUE(page.MONTH->isenabled());
  test::type(page.MONTH, "3");
  press(page.RBXDAY);
  test::type(page.DAY, "30");
  press(page.RBEND);
  press(page.CHBDELETE);
  dlg->SaveConfiguration();
  EXPECT_EQ(archiveSection(), "MONTH=3;CYCLE=30;START=ATEND;AUTODELETE=YES;");
  EXPECT_EQ(shown(open("", fixture.dir.read("USER.INI"))), "3m[-] month[-] end auto delete");

  // A fixed choice after the free one disables the field and its text is not saved.
  ConfigArchive& again = open("", "[ARCHIVE]\nMONTH=6\n");
  ASSERT_TRUE(test::showActive(dlg.get()));
  press(again.RB1MONTH);
  EXPECT_FALSE(again.MONTH->isenabled());
  EXPECT_EQ(again.MONTH->getData(), " 6");
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER.INI").GetString("ARCHIVE", "MONTH"), "1");

  // A free choice with an empty or zero field saves 1, the month shown: not written.
  ConfigArchive& empty = open("", "");
  ASSERT_TRUE(test::showActive(dlg.get()));
  press(empty.RBXDAY);
  press(empty.RBXMONTH);
  test::type(empty.MONTH, "0");
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER.INI").GetString("ARCHIVE", "CYCLE"), "1");
  EXPECT_EQ(TIniFile("USER.INI").GetString("ARCHIVE", "MONTH", "missing"), "missing");

  // A start MEROVANT.INI gives in lower case is shown as the end; picked, it
  // is written, though both read alike as codes.
  ConfigArchive& lower = open("[ARCHIVE]\nSTART=atstart\n", "");
  ASSERT_TRUE(test::showActive(dlg.get()));
  press(lower.RBSTART);
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER.INI").GetString("ARCHIVE", "START"), "ATSTART");
  EXPECT_EQ(shown(open("[ARCHIVE]\nSTART=atstart\n", fixture.dir.read("USER.INI"))),
            "1m[-] week[-] start auto keep");
}

TEST_F(ArchivePage, TheTableHasItsThirtyTwoControls) {
  ui::FamilyCounts counts{};
  counts[static_cast<int>(ui::Family::Static)] = 20;
  counts[static_cast<int>(ui::Family::CheckBox)] = 2;
  counts[static_cast<int>(ui::Family::Radio)] = 8;
  counts[static_cast<int>(ui::Family::Entry)] = 2;
  EXPECT_EQ(ui::checkLayoutTable(windows::settings::_CONFIGARCHIVE::controlTable(), counts),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace orv
