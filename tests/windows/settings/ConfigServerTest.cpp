// The server page inside the settings window in expert mode: the services
// of the edition, servers edited per service, and what reaches
// "COMMUNICATION.INI" (every unrelated line kept).
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/settings/ConfigServer.h"

namespace orv {
namespace {

using config::TIniFile;
using windows::settings::ConfigDlg;
using windows::settings::ConfigServer;

const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";

// Pads the number to two digits, as the stored keys have them: 2 gives SERVER02, 10 gives
// SERVER10.
std::string serverKey(size_t n) { return (n < 10 ? "SERVER0" : "SERVER") + std::to_string(n); }

class ServerPage : public ::testing::Test {
 protected:
  ServerPage() : fixture(kBar) {}
  // Writes MEROVANT.INI with expert mode on, opens the window and returns its server page. The
  // reference belongs to dlg, so it dangles after the next open or a dlg.reset().
  ConfigServer& open(const std::string& lens) {
    std::string text = lens;
    const std::string head = "[CONFIGURATION]\n";
    // The two keys go right behind an existing [CONFIGURATION] header, so that the section does
    // not appear twice: "[CONFIGURATION]\nTYPE=XUH\n" keeps its TYPE below them. Without the
    // header a new section is put in front of the text.
    if (const size_t at = text.find(head); at != std::string::npos)
      text.insert(at + head.size(), "DATAACCESS=SQL\nEXPERTMODE=YES\n");
    else
      text = head + "DATAACCESS=SQL\nEXPERTMODE=YES\n" + text;
    fixture.dir.write("MEROVANT.INI", text);
    // The user file comes first, because the lens file takes it as its second argument.
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    // In a loop over cases the new window is constructed before reset destroys the one of the
    // previous case.
    dlg.reset(new ConfigDlg(nullptr, nullptr));
    dlg->create();
    EXPECT_TRUE(test::showActive(dlg.get()));
    test::click(dlg->oExpertMode->oStat);
    dlg->oConfigMenu->setCurrentItem(
        dlg->oConfigMenu->topLevelItem(dlg->oConfigMenu->topLevelItemCount() - 1));
    return *static_cast<ConfigServer*>(dlg->page("SERVER"));
  }
  // A file as another program leaves it: CR LF, comments, other sections.
  void seed(const std::vector<std::string>& servers, const std::string& mode = "FTP") {
    // Section OTHER holds keys that look like server entries. Code that cleared SERVER keys
    // without regard to the section, or dropped empty keys throughout the file, would change these
    // lines.
    fixture.dir.write("COMMUNICATION.INI",
                      "; kept comment\r\n[OTHER]\r\nSERVER1=x\r\nSERVERIP=\r\nSERVER09=\r\n");
    TIniFile ini("COMMUNICATION.INI");
    // The key is built with a fixed zero, so this serves at most nine servers; the longest list
    // here has six.
    for (size_t i = 0; i < servers.size(); ++i)
      ini.SetString("COMM PROGRAMUPDATE", "SERVER0" + std::to_string(i + 1), servers[i], true);
    ini.SetString("COMM PROGRAMUPDATE", "MODE", mode);
    ini.SetString("COMM PROGRAMUPDATE", "TIMEOUT", "30");
    ini.SetString("COMMUNICATION", "USERNAME", "ftpuser", true);
    ini.SetString("COMMUNICATION", "PASSWORD", "secret", true);
  }
  // Reads through a TIniFile of its own, so the answer does not come from the objects the window
  // works with.
  std::vector<std::string> servers(const char* service = "COMM PROGRAMUPDATE") {
    return TIniFile("COMMUNICATION.INI").getComponents(service, "SERVER", 2, 1, 99, true);
  }

  test::UiFixture fixture;
  test::MessageRecorder boxes;
  // Declared last and therefore destroyed first, while the fixture and the message recorder still
  // exist.
  std::unique_ptr<ConfigDlg> dlg;
};

// Each case seeds the file, fills or switches off the page, saves, and then checks both the
// decoded servers and the raw bytes of the file.
TEST_F(ServerPage, ServersAreEditedPerServiceAndSavedEnciphered) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;
    std::vector<std::string> typed;  // the four fields; "-" unticks the active box
    std::vector<std::string> saved;
  };
  // Saving rewrites the list from the four fields. The blanks case types "  ", " b.example ", ""
  // and "d": empty fields drop out, the rest is trimmed and numbered anew, so b.example becomes
  // SERVER01 and d SERVER02. Six stored servers shrink to the four the page can show.
  const Case cases[] = {
      {"three servers to one",
       {"a.example", "b.example", "c.example"},
       {"a.example", "", "", ""},
       {"a.example"}},
      {"blanks close up", {}, {"  ", " b.example ", "", "d"}, {"b.example", "d"}},
      {"active box off", {"a", "b"}, {"-"}, {}},
      {"more than four: the shown four",
       {"1", "2", "3", "4", "5", "6"},
       {"1", "2", "3", "4"},
       {"1", "2", "3", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seed(c.stored);
    ConfigServer& p = open("[MEROVANT]\nTYPE=KIWCH\n");
    ui::XG_DesignSLE* const fields[] = {p.SERVER1, p.SERVER2, p.SERVER3, p.SERVER4};
    if (c.typed.front() == "-") {
      test::click(p.LACTIV->oStat);
    } else {
      // A click toggles the box, so it is clicked only while it is off; a second click would
      // switch the service off again.
      if (!p.LACTIV->getData()) test::click(p.LACTIV->oStat);
      for (size_t i = 0; i < 4; ++i) fields[i]->setData(c.typed[i]);
    }
    EXPECT_EQ(p.OUSERNAME->getData(), "ftpuser");
    dlg->SaveConfiguration();
    EXPECT_EQ(servers(), c.saved);
    const std::string file = fixture.dir.read("COMMUNICATION.INI");
    // Unrelated lines stay, CR LF stays, no secret in clear.
    EXPECT_NE(file.find("; kept comment\r\n[OTHER]\r\nSERVER1=x\r\nSERVERIP=\r\nSERVER09=\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("TIMEOUT=30\r\n"), std::string::npos);
    // Two line feeds in a row would mean that a bare LF had slipped in among the CR LF line ends.
    EXPECT_EQ(file.find("\n\n"), std::string::npos);
    EXPECT_EQ(file.find("secret"), std::string::npos);
    // The domain shows whether a server name was written in clear. It can tell something only in
    // the first two cases, as the others use names of one character.
    EXPECT_EQ(file.find(".example"), std::string::npos);
    // No emptied key is left behind in the section written.
    EXPECT_EQ(
        TIniFile("COMMUNICATION.INI").GetString("COMM PROGRAMUPDATE", serverKey(c.saved.size() + 1), "none"),
        "none");
    EXPECT_EQ(TIniFile("COMMUNICATION.INI").GetString("COMM PROGRAMUPDATE", "MODE"), "FTP");
    EXPECT_EQ(TIniFile("COMMUNICATION.INI").GetString("COMMUNICATION", "PASSWORD", "", true), "secret");
  }
}

TEST_F(ServerPage, ServicesKeepTheirEditsAndTheCopyButtonCopiesTheShownServers) {
  seed({"a", "b"});
  ConfigServer& p = open("[MEROVANT]\nTYPE=KIWCH\n");
  ASSERT_EQ(p.aService.size(), 3u);
  p.SERVER2->setData("b2");
  // The key counts from 1 and the index of the signal from 0, so key 3 goes with index 2. The
  // signal is sent by hand because Qt emits activated for a user's choice, not for a change made
  // by code.
  p.OSERVICE->setData(3);
  emit p.OSERVICE->activated(2);
  // The third service has no stored servers, so its page starts switched off with the fields
  // locked.
  EXPECT_FALSE(p.LACTIV->getData());
  EXPECT_FALSE(p.SERVER1->isenabled());
  p.OSERVICE->setData(1);
  emit p.OSERVICE->activated(0);
  // The edit was not saved yet; it must come back from what the page keeps per service, not from
  // the file, which still says b.
  EXPECT_EQ(p.SERVER2->getData(), "b2");
  test::click(p.PBALL);
  dlg->SaveConfiguration();
  EXPECT_EQ(servers("COMM INFO"), (std::vector<std::string>{"a", "b2"}));
  EXPECT_EQ(servers("COMM PRICELISTUPDATE"), (std::vector<std::string>{"a", "b2"}));
}

// The online functions take the transport from each service's section: an
// earlier release's section without MODE gets it on a save, one the file
// does not hold is not made, one that holds it stays byte for byte.
TEST_F(ServerPage, EachServiceSectionTheFileHoldsGetsTheProtocol) {
  seed({"a"});
  // Leaves the section with its server but without MODE, the state of an earlier release.
  TIniFile("COMMUNICATION.INI").DeleteKey("COMM PROGRAMUPDATE", "MODE");
  open("[MEROVANT]\nTYPE=KIWCH\n");
  dlg->SaveConfiguration();
  const std::string once = fixture.dir.read("COMMUNICATION.INI");
  EXPECT_EQ(TIniFile("COMMUNICATION.INI").GetString("COMM PROGRAMUPDATE", "MODE"), "FTP");
  EXPECT_TRUE(TIniFile("COMMUNICATION.INI").ReadSection("COMM INFO").empty()) << once;
  dlg->SaveConfiguration();
  // The first save has added what was missing, so a second one must find nothing to write.
  EXPECT_EQ(fixture.dir.read("COMMUNICATION.INI"), once);
}

// The FTP account, which a SOAP page neither shows nor takes, stays as
// stored: a save with nothing changed writes no key of the file.
TEST_F(ServerPage, SoapEditionsOfferSoapAndShowNoFtpAccount) {
  struct Case {
    const char* what;
    std::string lens;
    size_t services;
  };
  const Case cases[] = {{"other", "", 6}, {"XUH", "[CONFIGURATION]\nTYPE=XUH\n", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seed({"s"}, "SOAP");
    ConfigServer& p = open(c.lens);
    EXPECT_EQ(p.aService.size(), c.services);
    EXPECT_EQ(p.OPROTOCOL->currentText().toStdString(), "SOAP");
    EXPECT_FALSE(p.OUSERNAME->isenabled());
    EXPECT_EQ(p.OPASSWORD->getData(), "");
    // Read after the page is open, so the comparison covers what the save does.
    const std::string stored = fixture.dir.read("COMMUNICATION.INI");
    dlg->SaveConfiguration();
    EXPECT_EQ(fixture.dir.read("COMMUNICATION.INI"), stored);
  }
}

// The SQL database of the installation: typed on the page, stored in section
// SQL of MEROVANT.INI with user and password enciphered, shown again on the
// next opening; keys the user left alone are not written.
TEST_F(ServerPage, TheSqlDatabaseIsStoredWithUserAndPasswordEnciphered) {
  seed({"a"});
  {
    ConfigServer& p = open("[MEROVANT]\nTYPE=KIWCH\n[SQL]\nLOGFILE=SQLError\n");
    EXPECT_EQ(p.OSQLSERVER->getData(), "");
    dlg->SaveConfiguration();
    const std::string untouched = fixture.dir.read("MEROVANT.INI");
    // The empty SQL fields must not turn into empty keys in the file.
    EXPECT_EQ(untouched.find("SERVER="), std::string::npos) << untouched;
    EXPECT_EQ(untouched.find("PASS="), std::string::npos) << untouched;
    // The blanks around the name are trimmed on the way to the file, see the check of SERVER
    // below.
    p.OSQLSERVER->setData(" db.example ");
    p.OSQLPORT->setData("3307");
    p.OSQLDATABASE->setData("shop");
    p.OSQLDRIVER->setData("MariaDB Unicode");
    p.OSQLUSER->setData("orvuser");
    // The semicolon separates values in other entries of these files; here it is part of the
    // password and must come back with it.
    p.OSQLPASS->setData("s3cret;pw");
    dlg->SaveConfiguration();
  }
  const std::string file = fixture.dir.read("MEROVANT.INI");
  EXPECT_EQ(file.find("orvuser"), std::string::npos) << file;
  EXPECT_EQ(file.find("s3cret"), std::string::npos) << file;
  TIniFile ini("MEROVANT.INI");
  EXPECT_EQ(ini.GetString("SQL", "SERVER"), "db.example");
  EXPECT_EQ(ini.GetString("SQL", "PORT"), "3307");
  EXPECT_EQ(ini.GetString("SQL", "DATABASE"), "shop");
  EXPECT_EQ(ini.GetString("SQL", "DRIVER"), "MariaDB Unicode");
  EXPECT_EQ(ini.GetString("SQL", "USER", "", true), "orvuser");
  EXPECT_EQ(ini.GetString("SQL", "PASS", "", true), "s3cret;pw");
  EXPECT_EQ(ini.GetString("SQL", "LOGFILE"), "SQLError");
  // The first window goes before the second is made, so what the page shows next was read from the
  // file.
  dlg.reset();
  ConfigServer& again = open(fixture.dir.read("MEROVANT.INI"));
  EXPECT_EQ(again.OSQLUSER->getData(), "orvuser");
  EXPECT_EQ(again.OSQLPASS->getData(), "s3cret;pw");
  EXPECT_EQ(again.OSQLSERVER->getData(), "db.example");
}

// Does not use open, which would add EXPERTMODE=YES. The page exists and takes the emptied field,
// and the save reports success, but the servers on disk stay.
TEST_F(ServerPage, WithoutExpertModeTheFileIsNotTouched) {
  seed({"a", "b"});
  const std::string before = fixture.dir.read("COMMUNICATION.INI");
  fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\nDATAACCESS=SQL\n[MEROVANT]\nTYPE=KIWCH\n");
  pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
  ConfigDlg window(nullptr, nullptr);
  window.create();
  static_cast<ConfigServer*>(window.page("SERVER"))->SERVER1->setData("");
  EXPECT_TRUE(window.SaveConfiguration());
  EXPECT_EQ(fixture.dir.read("COMMUNICATION.INI"), before);
}

}  // namespace
}  // namespace orv
