// The interface page inside the settings window: the lists of
// "INTERFACE.INI", the rows of the first consulting interface, what it
// writes, and the Aberlux address that a serial number may not bend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/settings/ConfigInterface.h"

namespace orv {
namespace {

using config::TIniFile;
using windows::settings::ConfigDlg;
using windows::settings::ConfigInterface;

// Opens the settings window on prepared ini files and checks what its interface page lists, shows,
// hides and writes. open() writes MEROVANT.INI, USER.INI and INTERFACE.INI, publishes them through
// pub() and builds a new dialog; choose() then acts as the user picking a consulting interface.
// After a save the tests read the files with fresh TIniFile objects, so they judge what is on
// disk. The added user file, the session and the lens page's buttons are shared through globals,
// which is why the tests set them around open() and clear some again at the end.
const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";
// Each value is a key and its text, parted by a semicolon; FRAL has no text, so its key is shown
// instead. INTERFACECONS201 is the first entry of the second consulting list and must not turn up
// in the first.
const char* const kLists =
    "[INTERFACE]\nINTERFACE01=EDI;Edifact order\nINTERFACE02=FRAL\nINTERFACECONS01=ABERLUX;Aberlux\n"
    "INTERFACECONS02=TESSMIRA;Tessmira\nINTERFACECONS03=FEROLANE;Ferolane\nINTERFACECONS201=KESTIVO;"
    "Kestivo\n";

class InterfacePage : public ::testing::Test {
 protected:
  InterfacePage() : fixture(kBar) {}
  // All three files are rewritten on each call, so nothing saved by an earlier one in them
  // remains. Passing "" for lists gives an INTERFACE.INI without entries, which brings out the
  // fallbacks. The returned page lives in dlg and is gone after the next open().
  ConfigInterface& open(const std::string& lens, const std::string& user, const std::string& lists = kLists) {
    fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\nDATAACCESS=SQL\n" + lens);
    fixture.dir.write("USER.INI", user);
    fixture.dir.write("INTERFACE.INI", lists);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oInterfaceIni = std::make_shared<TIniFile>("INTERFACE.INI");
    dlg.reset(new ConfigDlg(nullptr, nullptr));
    dlg->create();
    return *static_cast<ConfigInterface*>(dlg->page("INTERFACE"));
  }
  static std::vector<std::string> keys(const ui::XG_DesignComboBox* box) {
    std::vector<std::string> out;
    for (const platform::Value& k : box->aKey) out.push_back(k.text());
    return out;
  }
  // Entries count from 1 with the empty one first, so with kLists 2 is Aberlux, 3 Tessmira and 4
  // Ferolane. The signal counts from 0, hence the entry less one; it is emitted by hand so that
  // the page updates its rows.
  void choose(ConfigInterface& p, int entry) {
    p.CBCONSULTING->setData(entry);
    emit p.CBCONSULTING->activated(entry - 1);
  }

  test::UiFixture fixture;
  test::MessageRecorder boxes;
  std::unique_ptr<ConfigDlg> dlg;
};

// A stored key that the list lacks, such as GONE, leaves the box on its empty entry. Without any
// lists the ordering box offers three built-in keys, while both consulting boxes are hidden.
TEST_F(InterfacePage, TheListsComeFromTheInterfaceFileWithTheirFallbacks) {
  ConfigInterface& p =
      open("[INTERFACE]\nORDERING=FRAL\nCONSULTING=GONE\n", "[INTERFACE]\nIMPORTSTATUS=IMPT\n");
  EXPECT_EQ(keys(p.CBORDERING), (std::vector<std::string>{"", "EDI", "FRAL"}));
  EXPECT_EQ(p.CBORDERING->aItem, (std::vector<std::string>{"", "Edifact order", "FRAL"}));
  EXPECT_EQ(keys(p.CBCONSULTING), (std::vector<std::string>{"", "ABERLUX", "TESSMIRA", "FEROLANE"}));
  EXPECT_EQ(keys(p.CBCONSULTING2), (std::vector<std::string>{"", "KESTIVO"}));
  EXPECT_EQ(p.CBORDERING->getKey().text(), "FRAL");
  EXPECT_EQ(p.CBCONSULTING->getKey().text(), "");
  EXPECT_TRUE(p.RBIMPT->getData());

  // From here p refers to a destroyed page, as this call replaces the dialog.
  ConfigInterface& bare = open("[INTERFACE]\nORDERING=EDIFACT\n", "", "");
  EXPECT_EQ(keys(bare.CBORDERING), (std::vector<std::string>{"", "FRAL", "EDIFACT", "GARVOLT"}));
  EXPECT_EQ(bare.CBORDERING->getKey().text(), "EDIFACT");
  EXPECT_TRUE(bare.CBCONSULTING->isHidden());
  EXPECT_TRUE(bare.CBCONSULTING2->isHidden());
  EXPECT_TRUE(bare.RBPREP->getData());
  dlg->SaveConfiguration();
  const TIniFile user("USER.INI");
  // Shown as its default and left so: no file gets it.
  EXPECT_EQ(user.GetString("INTERFACE", "IMPORTSTATUS", "missing"), "missing");
  // Shown from MEROVANT.INI and left as shown: it stays there alone.
  EXPECT_FALSE(config::Settings(&user).has("INTERFACE", "ORDERING"));
  EXPECT_EQ(config::lensSettings().text("INTERFACE", "ORDERING"), "EDIFACT");
  EXPECT_EQ(user.GetString("INTERFACE", "CONSULTING"), "");
}

// The state imported orders get as shops write it: one of the page's three
// or a state of the shop's own, shown as it reads and kept by a save that
// changes nothing; a choice of another state replaces it.
TEST_F(InterfacePage, TheImportStateIsShownAndKeptAsTheShopWroteIt) {
  struct Case {
    const char* written;  // IMPORTSTATUS as the shop wrote it
    const char* shown;    // the button on, or the shop's own state shown
    const char* kept;     // the line after a save without a change
  };
  // Matching ignores case and whatever follows "#" or ";", so "open ; lab checks" shows as OPEN.
  // The save nevertheless keeps the line as written, in its own case and with its comment. An
  // empty value shows PREP and stays empty.
  const Case cases[] = {
      {"IMPT # imported", "IMPT", "IMPT # imported"},
      {"requ", "REQU", "requ"},
      {"NOSUCH", "own NOSUCH", "NOSUCH"},
      {"open ; lab checks", "own OPEN", "open ; lab checks"},
      {"", "PREP", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    ConfigInterface& p = open("", std::string("[INTERFACE]\nIMPORTSTATUS=") + c.written + "\n");
    // PREP is what remains when no other button is on; its own button is not asked.
    const std::string shown = p.RBIMPT->getData()   ? "IMPT"
                              : p.RBREQU->getData() ? "REQU"
                              : p.RBOWN->getData()  ? "own " + p.COWN->text().toStdString()
                                                    : "PREP";
    EXPECT_EQ(shown, c.shown);
    // The button for the shop's own state is visible exactly when it is on, so a shop with a usual
    // state does not see it.
    EXPECT_EQ(p.RBOWN->isHidden(), !p.RBOWN->getData());
    dlg->SaveConfiguration();
    EXPECT_EQ(TIniFile("USER.INI").GetString("INTERFACE", "IMPORTSTATUS"), c.kept);
  }
  // Another state chosen: written, the shop's comment behind it.
  ConfigInterface& p = open("", "[INTERFACE]\nIMPORTSTATUS=open ; lab checks\n");
  p.RBREQU->setData(true);
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER.INI").GetString("INTERFACE", "IMPORTSTATUS"), "REQU ; lab checks");
}

// The rows depend on the choice and, for Tessmira, on the edition too: the height and its note
// appear only with TYPE=KWE. CHBEXPORT stays hidden in all five cases.
TEST_F(InterfacePage, TheFirstConsultingChoiceShowsItsRows) {
  struct Case {
    const char* what;
    std::string lens;
    int entry;
    bool serial, height, heightNote, account;
  };
  const Case cases[] = {
      {"none", "", 1, false, false, false, false},
      {"Aberlux", "", 2, true, false, false, false},
      {"Tessmira outside KWE", "", 3, false, false, false, false},
      {"Tessmira in KWE", "[MEROVANT]\nTYPE=KWE\n", 3, false, true, true, false},
      {"Ferolane", "", 4, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigInterface& p = open(c.lens, "");
    choose(p, c.entry);
    EXPECT_EQ(!p.SERIALNUMBER->isHidden(), c.serial);
    EXPECT_EQ(!p.LSTRAIGHTAHEAD->isHidden(), c.height);
    EXPECT_EQ(!p.CHEIGHT2->isHidden(), c.heightNote);
    EXPECT_EQ(!p.ACCOUNTGRP->isHidden(), c.account);
    EXPECT_TRUE(p.CHBEXPORT->isHidden());
    if (c.account) {
      EXPECT_EQ(ui::currentPos(p.ACCOUNTGRP).y, 100);
    }
  }
}

// A session of a local multi-user workstation.
class LocalSession : public platform::Object {
 public:
  // Registers both fields under their names, so that code holding only a platform::Object can look
  // them up. The description is static: it is built on the first call and shared by all sessions.
  const platform::ClassInfo& classInfo() const override {
    static const platform::ClassInfo info = platform::ClassBuilder<LocalSession>("LocalSession")
                                                .member("lMulti", &LocalSession::lMulti)
                                                .member("cType", &LocalSession::cType)
                                                .build();
    return info;
  }
  bool lMulti = true;
  std::string cType = "LOCAL";
};

// The user name is trimmed, " fero " to "fero", but the password keeps its blanks, since they may
// belong to it. Both are read back deciphered, and the raw file is searched as well to show that
// the password is not there in plain text.
TEST_F(InterfacePage, SavesTheChoiceWithItsDataAndTheAccountEnciphered) {
  ConfigInterface& p = open("[MEROVANT]\nTYPE=KWE\n", "");
  choose(p, 4);
  p.OUSER->setData(" fero ");
  p.OPASSWORD->setData(" pw ");
  dlg->SaveConfiguration();
  const TIniFile comm("COMMUNICATION.INI");
  EXPECT_EQ(comm.GetString("FEROLANE", "USERNAME", "", true), "fero");
  EXPECT_EQ(comm.GetString("FEROLANE", "PASSWORD", "", true), " pw ");
  EXPECT_EQ(fixture.dir.read("COMMUNICATION.INI").find("pw"), std::string::npos);
  EXPECT_EQ(TIniFile("USER.INI").GetString("INTERFACE", "CONSULTING"), "FEROLANE");

  // Tessmira in KWE writes the height; a local user writes its own file.
  fixture.dir.write("USER004.INI", "");
  pub().oUserAdd = std::make_shared<TIniFile>("USER004.INI");
  ConfigInterface& local = open("[MEROVANT]\nTYPE=KWE\n", "");
  pub().oUserAdd = std::make_shared<TIniFile>("USER004.INI");
  // With this session in place the save goes to USER004.INI instead of USER.INI. It is set only
  // after open(), so the page is created without it.
  pub().oPubUser = platform::Value(std::make_shared<LocalSession>());
  choose(local, 3);
  local.LSTRAIGHTAHEAD->setData(true);
  // Saves this page alone, not the whole dialog.
  local.SaveConfiguration();
  EXPECT_EQ(TIniFile("USER004.INI").GetString("TESSMIRA", "HEIGHT"), "STRAIGHTAHEAD");
  EXPECT_EQ(TIniFile("USER004.INI").GetString("INTERFACE", "CONSULTING"), "TESSMIRA");
  EXPECT_EQ(TIniFile("USER.INI").GetString("INTERFACE", "CONSULTING"), "");
  // The session is global; left in place, it would make later tests save as a local user.
  pub().oPubUser = platform::Value();
}

// The serial becomes part of a host name, so the address is built only from one that can stand
// there: " AB-123 " is trimmed and gives the host "aberluxAB-123". A dot, slash, colon or "@"
// would change where the address leads and is refused, as is an empty serial. The length limit is
// on the serial itself: 63 characters pass, 64 do not. The trimmed serial is stored in either
// case.
TEST_F(InterfacePage, AHostileSerialNeverBecomesPartOfTheAddress) {
  struct Case {
    std::string serial;
    bool address;
  };
  const Case cases[] = {{" AB-123 ", true},
                        {"x@evil.example/", false},
                        {"a.b", false},
                        {"", false},
                        {"abc:99", false},
                        {std::string(63, 'a'), true},
                        {std::string(64, 'a'), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    // The old server entry is there to show that a refused serial leaves it alone rather than
    // clearing it.
    ConfigInterface& p = open("", "[ABERLUX]\nSERVER01=kept\n");
    choose(p, 2);
    p.SERIALNUMBER->setData(c.serial);
    dlg->SaveConfiguration();
    const TIniFile user("USER.INI");
    EXPECT_EQ(user.GetString("ABERLUX", "SERIALNUMBER"), platform::allTrim(c.serial));
    // A new address is written enciphered and so is read with the last argument true; "kept" was
    // put into the file as plain text and is read without it.
    if (c.address)
      EXPECT_EQ(user.GetString("ABERLUX", "SERVER01", "", true),
                "https://aberlux" + platform::allTrim(c.serial) + ":8036/Aberlux/httpep");
    else
      EXPECT_EQ(user.GetString("ABERLUX", "SERVER01"), "kept");
    // A refused serial is passed over silently: no message box appears for any of them.
    EXPECT_TRUE(boxes->texts().empty());
  }
}

// The save reaches the two buttons through their public names. The first takes the text of the
// chosen interface and is shown; the second stays hidden, as nothing is chosen in the second list.
// Going back to the empty entry hides the first again.
TEST_F(InterfacePage, TheSaveSetsTheLensPagesConsultingButtons) {
  ui::XG_DesignButton first(nullptr, {0, 0}, {60, 40});
  ui::XG_DesignButton second(nullptr, {0, 0}, {60, 40});
  ui::setPublic("oB_Lens07", &first);
  ui::setPublic("oB_Lens08", &second);
  ConfigInterface& p = open("[MEROVANT]\nTYPE=QOD\n", "");
  choose(p, 2);
  dlg->SaveConfiguration();
  EXPECT_FALSE(first.isHidden());
  EXPECT_EQ(first.cText, "Aberlux");
  EXPECT_TRUE(second.isHidden());
  choose(p, 1);
  dlg->SaveConfiguration();
  EXPECT_TRUE(first.isHidden());
  // Both buttons are local to this test, so their public names are cleared before they are
  // destroyed; otherwise a later save would reach for dead objects.
  ui::setPublic("oB_Lens07", nullptr);
  ui::setPublic("oB_Lens08", nullptr);
}

}  // namespace
}  // namespace orv
