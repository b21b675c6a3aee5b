// The price page inside the settings window: the levels of each edition and
// what the page loads and writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "support/RecordingMessageSink.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/settings/ConfigPrice.h"

namespace orv {
namespace {

using config::TIniFile;
using windows::settings::ConfigDlg;
using windows::settings::ConfigPrice;

// Checks how the price page turns a stored price column into a checked level and back, for several
// editions. The edition comes from TYPE keys in MEROVANT.INI, the stored choice from USER.INI;
// both are put into pub() before the window is created, as the page loads then. The visible rows
// are reduced to one string for comparison, and the saved values are read back from disk. The last
// test adds a workstation's own user file and a session object, which change where a save goes.
const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";

// A session of a local multi-user workstation.
class LocalSession : public platform::Object {
 public:
  // Publishes the three fields under their names, so code that holds the session as a plain
  // platform::Object can look them up. The table is static and built once, on the first call.
  const platform::ClassInfo& classInfo() const override {
    static const platform::ClassInfo info = platform::ClassBuilder<LocalSession>("LocalSession")
                                                .member("lMulti", &LocalSession::lMulti)
                                                .member("cType", &LocalSession::cType)
                                                .member("cPath", &LocalSession::cPath)
                                                .build();
    return info;
  }
  // These defaults describe a local multi-user session, so the test can use the object without
  // setting anything.
  bool lMulti = true;
  std::string cType = "LOCAL", cPath;
};

class PricePage : public ::testing::Test {
 protected:
  PricePage() : fixture(kBar) {}
  // The configuration text goes under [CONFIGURATION] and the merovant text under [MEROVANT], so
  // callers pass bare keys without a header. The configuration text must end with a line break, or
  // the [MEROVANT] header would be glued to its last key. The returned page lives until the next
  // call replaces the window.
  ConfigPrice& open(const std::string& configuration, const std::string& merovant, const std::string& user) {
    fixture.dir.write("MEROVANT.INI",
                      "[CONFIGURATION]\nDATAACCESS=SQL\n" + configuration + "[MEROVANT]\n" + merovant);
    fixture.dir.write("USER.INI", user);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    dlg.reset(new ConfigDlg(nullptr, nullptr));
    dlg->create();
    return *static_cast<ConfigPrice*>(dlg->page("PRICE"));
  }
  // The rows shown: caption and y, "*" before the checked one; "(n)" a checked hidden button.
  static std::string rows(const ConfigPrice& p) {
    // Pairs each caption with its button in button order, so the number in "(4)" is the button's
    // own and not its place among the visible rows.
    const std::pair<QLabel*, ui::XG_DesignRadioButton*> r[] = {
        {p.CPRICE1, p.RBPRICE1}, {p.CPRICE2, p.RBPRICE2}, {p.CPRICE3, p.RBPRICE3}, {p.CPRICE4, p.RBPRICE4}};
    std::string s;
    for (size_t i = 0; i < 4; ++i) {
      // A hidden button leaves no row, but if it is checked it is still reported. Otherwise a
      // stored column without a visible level would look the same as no choice at all.
      if (r[i].second->isHidden()) {
        if (r[i].second->getData()) s += "(" + std::to_string(i + 1) + ")";
        continue;
      }
      // The y position is part of the text because rows move when a level is left out: the last
      // caption stands at 260 with four rows and at 284 with three.
      s += std::string(r[i].second->getData() ? "*" : "") + r[i].first->text().toStdString() + "@" +
           std::to_string(ui::currentPos(r[i].first).y) + ";";
    }
    return s;
  }

  test::UiFixture fixture;
  test::MessageRecorder boxes;
  std::unique_ptr<ConfigDlg> dlg;
};

TEST_F(PricePage, EachEditionOffersItsLevelsAndSavesTheCheckedColumn) {
  const std::string l = ui::Caption::text(10131).resolve(), l2 = ui::Caption::text(10132).resolve(),
                    l3 = ui::Caption::text(10133).resolve(), l4 = ui::Caption::text(7087).resolve();
  struct Case {
    const char* what;
    std::string configuration, merovant, user;
    std::string rows;
    const char* saved;  // COLUMN;SWITCH;PRICE of CONFIGURATION after a save with nothing changed
  };
  // The same column means a different row by edition. Column 3 checks the second row for JIX, but
  // the third for KIWCH and JQX; column 4 checks the second for KIWCH and is not offered in the
  // other edition, which then shows the first. In these cases the save keeps the stored column
  // even where the page shows another level, as with the stored 1 of WAQ that is shown as the
  // second row.
  const Case cases[] = {
      {"other edition, nothing stored: the column stays", "", "", "",
       "*Level 1@332;Level 2@308;" + l4 + "@284;", ";;"},
      {"other edition, column 5", "", "", "[PRICE]\nCOLUMN=5\nSWITCH=YES\n",
       "Level 1@332;Level 2@308;*" + l4 + "@284;", "5;YES;"},
      {"other edition, column 4 is not offered", "", "", "[PRICE]\nCOLUMN=4\n",
       "*Level 1@332;Level 2@308;" + l4 + "@284;", "4;;"},
      // "yes" is not YES: the box is clear, and so is the key once saved.
      {"JIX", "TYPE=JIX\n", "", "[PRICE]\nCOLUMN=3\nSWITCH=yes\n", "Level 1@332;*Level 2@308;" + l4 + "@284;",
       "3;NO;"},
      {"JIX, the column in quotes", "TYPE=JIX\n", "", "[PRICE]\nCOLUMN=\"3\"\t; retail\n",
       "Level 1@332;*Level 2@308;" + l4 + "@284;", "\"3\"\t; retail;;"},
      {"KIWCH, column 4", "", "TYPE=KIWCH\n", "[PRICE]\nCOLUMN=4\n",
       l + "@332;*" + l2 + "@308;" + l3 + "@284;" + l4 + "@260;", "4;;"},
      {"KIWCH, column 3", "", "TYPE=KIWCH2\n", "[PRICE]\nCOLUMN=3\n",
       l + "@332;" + l2 + "@308;*" + l3 + "@284;" + l4 + "@260;", "3;;"},
      {"JQX, purchase price", "TYPE=JQX\n", "", "",
       "*Einkaufspreis@332;Unverbindliche Preisempfehlung@308;Keine Preisanzeige@284;", ";;"},
      {"JQX, no prices", "TYPE=JQX\n", "", "[PRICE]\nCOLUMN=3\n",
       "Einkaufspreis@332;Unverbindliche Preisempfehlung@308;*Keine Preisanzeige@284;", "3;;"},
      {"JQX, column 5 on the hidden button", "TYPE=JQX\n", "", "[PRICE]\nCOLUMN=5\n",
       "Einkaufspreis@332;Unverbindliche Preisempfehlung@308;Keine Preisanzeige@284;(4)", "5;;"},
      {"WAQ of XUH raised to 2", "TYPE=WAQ\n", "TYPE=XUH\n", "[PRICE]\nCOLUMN=1\n",
       "Einkaufspreis@332;*Unverbindliche Preisempfehlung@308;Keine Preisanzeige@284;", "1;;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigPrice& p = open(c.configuration, c.merovant, c.user);
    EXPECT_EQ(rows(p), c.rows);
    EXPECT_TRUE(dlg->SaveConfiguration());
    // Read from disk after the save. GetString gives the raw text, so quotes, tab and remark of
    // the column are compared too.
    const TIniFile user("USER.INI");
    EXPECT_EQ(user.GetString("PRICE", "COLUMN") + ";" + user.GetString("PRICE", "SWITCH") + ";" +
                  user.GetString("CONFIGURATION", "PRICE"),
              c.saved);
    // Saving again with nothing touched must leave the file byte for byte the same, also where the
    // first save turned "yes" into NO.
    const std::string once = fixture.dir.read("USER.INI");
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_EQ(fixture.dir.read("USER.INI"), once);
  }
}

TEST_F(PricePage, AChoiceIsSavedAndALocalUserWritesItsOwnFile) {
  ConfigPrice& p = open("TYPE=JQX\n", "", "[PRICE]\nCOLUMN=1\n");
  ASSERT_TRUE(test::showActive(dlg.get()));
  // For JQX the third level is the one without prices. Choosing it writes column 3 and also
  // PRICE=NO under [CONFIGURATION], whereas merely loading and saving a stored 3 leaves that key
  // out.
  test::click(p.RBPRICE3->oStat);
  test::click(p.CHBPRICESWITCH->oStat);
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRICE", "COLUMN"), "3");
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRICE", "SWITCH"), "YES");
  EXPECT_EQ(TIniFile("USER.INI").GetString("CONFIGURATION", "PRICE"), "NO");

  // A level picked where the stored column has none is written.
  ConfigPrice& other = open("", "", "[PRICE]\nCOLUMN=1\n");
  // SQL data leave the page out of the tree; it is shown all the same.
  ASSERT_TRUE(test::showActive(dlg.get()));
  dlg->page("PRICE")->show();
  // Lets the pending show events run before the clicks that follow.
  test::processEvents();
  // The page opens with the first level shown for want of a match, so clicking that one alone
  // might not count as a change. Going to the second and back makes it a choice, and the first
  // level of this edition is written as column 2, not 1.
  test::click(other.RBPRICE2->oStat);
  test::click(other.RBPRICE1->oStat);
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRICE", "COLUMN"), "2");

  fixture.dir.write("USER007.INI", "");
  // The workstation file and the session are set before open(), which leaves both alone and
  // replaces just USER.INI and MEROVANT.INI.
  pub().oUserAdd = std::make_shared<TIniFile>("USER007.INI");
  pub().oPubUser = platform::Value(std::make_shared<LocalSession>());
  ConfigPrice& local = open("", "", "[PRICE]\nCOLUMN=5\n");
  // Column 5 stands in USER.INI while the workstation's file is empty, so the checked fourth
  // button shows that loading falls back to the common file.
  EXPECT_TRUE(local.RBPRICE4->getData());
  // The page alone: the window would end the program for the session's changed type.
  // Nothing changed: nothing written, the column goes on coming from USER.INI.
  local.SaveConfiguration();
  EXPECT_EQ(fixture.dir.read("USER007.INI"), "");
  // The switch changed: it alone goes into the workstation's own file.
  local.CHBPRICESWITCH->setData(true);
  local.SaveConfiguration();
  // The default "missing" proves that the column was not copied along with the switch; an empty
  // default could not tell that from a blank value.
  EXPECT_EQ(TIniFile("USER007.INI").GetString("PRICE", "COLUMN", "missing"), "missing");
  EXPECT_EQ(TIniFile("USER007.INI").GetString("PRICE", "SWITCH"), "YES");
  // The common file must still hold its one key, so the switch was not written there as well.
  EXPECT_EQ(TIniFile("USER.INI").ReadSection("PRICE"), (std::vector<TIniFile::Pair>{{"COLUMN", "5"}}));
  // The session sits in shared state, so it is taken out again to keep later tests from running as
  // a local workstation.
  pub().oPubUser = platform::Value();
}

}  // namespace
}  // namespace orv
