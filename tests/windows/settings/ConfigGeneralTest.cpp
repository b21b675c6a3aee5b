// The general page inside the settings window: printers, print scale,
// screen measurement, dial-up entry and proxy as loaded and written.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "transfer/update/DialUp.h"
#include "ui/PrinterList.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/settings/ConfigGeneral.h"

namespace orv {
namespace {

using config::TIniFile;
using transfer::update::DialUpApi;
using windows::settings::ConfigDlg;
using windows::settings::ConfigGeneral;

// Opens the settings window on ini files written for each case, compares what its general page
// shows with what a save leaves on disk. Each test goes through open(), which writes the files,
// publishes them through pub() and builds a new ConfigDlg. The test then changes controls, calls
// dlg->SaveConfiguration() and reads the files again with fresh TIniFile objects. Printer lists
// and phone books are replaced by fakes, which have to be in place before open(), because the page
// fills its boxes while the dialog is created.
const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";

// A phone book with the given entries.
class PhoneBook final : public DialUpApi {
 public:
  explicit PhoneBook(std::vector<std::string> e) : entries(std::move(e)) {}
  bool load() override { return true; }
  std::uint32_t dial(std::string&, std::uint32_t&) override { return 1; }
  void hangUp(std::uint32_t) override {}
  // Answers in two steps, as the caller has to size the buffer: if it is too small, size and count
  // tell what is needed and 603 comes back; otherwise the records are filled in and 0 is returned.
  // An empty book succeeds at once with a count of 0, since no buffer holds fewer than 0 records.
  std::uint32_t enumEntries(std::string& b, std::uint32_t& size, std::uint32_t& count) override {
    const std::uint32_t n = static_cast<std::uint32_t>(entries.size());
    if (b.size() / transfer::update::kRasEntryNameSize < n) {
      size = n * transfer::update::kRasEntryNameSize;
      count = n;
      return 603;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
      // The name starts 4 bytes into its record. Clearing the field first ends a short name with a
      // zero byte, and the replace below swaps equal lengths, so the buffer keeps its size and
      // later records do not shift.
      std::fill_n(b.begin() + i * transfer::update::kRasEntryNameSize + 4, 260, '\0');
      b.replace(i * transfer::update::kRasEntryNameSize + 4, entries[i].size(), entries[i]);
    }
    count = n;
    return 0;
  }
  std::uint32_t enumConnections(std::string&, std::uint32_t&, std::uint32_t& count) override {
    count = 0;
    return 0;
  }
  std::vector<std::string> entries;
};

class GeneralPage : public ::testing::Test {
 protected:
  GeneralPage() : fixture(kBar) {}
  // The installed phone book is global, so it is taken out here; otherwise the next test would
  // start with the entries of this one.
  ~GeneralPage() override { transfer::update::installDialUpApi(nullptr); }
  // The files are written before the TIniFile objects are made, and oUserIni comes first because
  // oLensIni is built on top of it. The page belongs to dlg, so the returned reference ends with
  // the next open(), which replaces the dialog.
  ConfigGeneral& open(const std::string& lens, const std::string& user) {
    fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\nDATAACCESS=SQL\n" + lens);
    fixture.dir.write("USER.INI", user);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    dlg.reset(new ConfigDlg(nullptr, nullptr));
    dlg->create();
    return *static_cast<ConfigGeneral*>(dlg->page("GENERAL"));
  }
  // Reads USER.INI anew, so it sees what reached the disk and not what the page holds. A section
  // becomes "KEY=value;" in file order, and a missing one gives "". The two credentials are read
  // deciphered and put in angle brackets, so an empty one still shows as "<>".
  std::string section(const char* name) {
    const TIniFile user("USER.INI");
    std::string s;
    for (const auto& [k, v] : user.ReadSection(name)) {
      const bool secret = k == "USERNAME" || k == "PASSWORD";
      s += k + "=" + (secret ? "<" + user.GetString(name, k, "", true) + ">" : v) + ";";
    }
    return s;
  }

  // Declared before dlg, so it is destroyed after it: the dialog goes while the fixture and the
  // message recorder still exist.
  test::UiFixture fixture;
  test::MessageRecorder boxes;
  std::unique_ptr<ConfigDlg> dlg;
};

// "shown" is the printer, a bar and the scale, with "-" behind it when the scale field is
// disabled. A stored "ABC" selects "ABC 2", the first entry that begins with it, although an exact
// "ABC" follows. A printer that is gone gives way to the default on screen only: "Old" stays in
// the file while "Laser" is shown.
TEST_F(GeneralPage, ThePrinterListAndTheStoredPrinter) {
  struct Case {
    const char* what;
    ui::PrinterList printers;
    std::string user;
    const char* shown;
    const char* saved;  // section PRINTER after a save with nothing changed: as stored
  };
  const Case cases[] = {
      {"first start", {{"Laser", "Office 2"}, "Office 2"}, "", "Office 2|", ""},
      {"stored printer by its beginning",
       {{"Laser", "ABC 2", "ABC"}, "Laser"},
       "[PRINTER]\nDEVNAME=ABC\nSCALEFORM=1.10\n",
       "ABC 2|1.10",
       "DEVNAME=ABC;SCALEFORM=1.10;"},
      {"stored printer gone",
       {{"Laser"}, "Laser"},
       "[PRINTER]\nDEVNAME=Old\nSCALEFORM=0.90\n",
       "Laser|0.90",
       "DEVNAME=Old;SCALEFORM=0.90;"},
      {"default not listed",
       {{"Laser"}, "Elsewhere"},
       "[PRINTER]\nSCALEFORM=0.90\n",
       "|-",
       "SCALEFORM=0.90;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ScopedPrinterList list(c.printers);
    ConfigGeneral& p = open("", c.user);
    EXPECT_EQ(p.OPRINTERDEV->currentText().toStdString() + "|" + p.OSCALEFORM->getData() +
                  (p.OSCALEFORM->isenabled() ? "" : "-"),
              c.shown);
    EXPECT_TRUE(p.isVisibleTo(dlg.get()));
    dlg->SaveConfiguration();
    EXPECT_EQ(section("PRINTER"), c.saved);
    // The whole file is compared here, not just the section, so a second save that adds or
    // reorders anything elsewhere is caught too.
    const std::string once = fixture.dir.read("USER.INI");
    dlg->SaveConfiguration();
    EXPECT_EQ(fixture.dir.read("USER.INI"), once);
  }
}

TEST_F(GeneralPage, PickingNoPrinterClearsTheScaleAndAPrinterEnablesIt) {
  ui::ScopedPrinterList list({{"Laser"}, "Laser"});
  ConfigGeneral& p = open("", "[PRINTER]\nDEVNAME=Laser\nSCALEFORM=1.00\n");
  ASSERT_TRUE(test::showActive(dlg.get()));
  // setData counts entries from 1 and activated from 0, so both lines mean the empty first entry.
  // The signal is emitted by hand to run the page's reaction to a user's choice.
  p.OPRINTERDEV->setData(1);
  emit p.OPRINTERDEV->activated(0);
  EXPECT_EQ(p.OSCALEFORM->getData(), "");
  EXPECT_FALSE(p.OSCALEFORM->isenabled());
  p.OPRINTERDEV->setData(2);
  emit p.OPRINTERDEV->activated(1);
  EXPECT_TRUE(p.OSCALEFORM->isenabled());
  dlg->SaveConfiguration();
  // Choosing the printer again enables the scale but does not bring back 1.00, so the empty scale
  // is what gets written.
  EXPECT_EQ(section("PRINTER"), "DEVNAME=Laser;SCALEFORM=;");
}

// What the page shows through MEROVANT.INI and the user leaves as it is
// is not copied into the workstation's file, so a later change of
// MEROVANT.INI still reaches it; a value typed anew is written.
TEST_F(GeneralPage, ASaveWithNothingChangedLeavesEveryFileAsItWas) {
  // The default printer differs from the one in MEROVANT.INI, so "Laser" on the page can only come
  // from that file.
  ui::ScopedPrinterList list({{"Laser", "Office"}, "Office"});
  struct Case {
    const char* what;
    std::string lens, user;
  };
  // A key that is empty or only blanks in the workstation's file counts as not set: "SCALEFORM=  "
  // still shows 0.89 from MEROVANT.INI.
  const Case cases[] = {
      {"the scale empty in the workstation's file",
       "[PRINTER]\nDEVNAME=Laser\nSCALEFORM=0.89\n[MONITOR]\nMEASUREMENT=99.5\n",
       "[PRINTER]\r\nSCALEFORM=\r\n"},
      {"every key only in MEROVANT.INI",
       "[PRINTER]\nDEVNAME=Laser\nSCALEFORM=0.89\n[MONITOR]\nMEASUREMENT=99.5\n[SHAPE]\n"
       "SCALESHAPEONSCREEN=YES\n",
       "[CUSTOMER]\r\nNAME=Optik\r\n"},
      {"keys empty in the workstation's file",
       "[PRINTER]\nDEVNAME=Laser\nSCALEFORM=0.89\n[MONITOR]\nMEASUREMENT=99.5\n[SHAPE]\n"
       "SCALESHAPEONSCREEN=YES\n",
       "[PRINTER]\r\nDEVNAME=\r\nSCALEFORM=  \r\n[MONITOR]\r\nMEASUREMENT=\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigGeneral& p = open(c.lens, c.user);
    EXPECT_EQ(p.OPRINTERDEV->currentText().toStdString() + "|" + p.OSCALEFORM->getData(), "Laser|0.89");
    const std::string lens = fixture.dir.read("MEROVANT.INI");
    const auto measurement = [] {
      return TIniFile("USER.INI").GetString("MONITOR", "MEASUREMENT", "<none>");
    };
    const std::string printer = section("PRINTER"), measured = measurement();
    dlg->SaveConfiguration();
    EXPECT_EQ(section("PRINTER"), printer);
    EXPECT_EQ(measurement(), measured);
    EXPECT_EQ(fixture.dir.read("MEROVANT.INI"), lens);
    // Typed anew, the scale goes into the workstation's file.
    p.OSCALEFORM->setData("0.95");
    dlg->SaveConfiguration();
    EXPECT_EQ(TIniFile("USER.INI").GetString("PRINTER", "SCALEFORM"), "0.95");
    EXPECT_EQ(fixture.dir.read("MEROVANT.INI"), lens);
  }
}

// An empty provider box can mean two things. If the stored entry cannot be shown, a save keeps
// provider, user and password; if the user picks the empty entry, the same save clears all three.
// The last two cases look alike on screen and differ only in that choice.
TEST_F(GeneralPage, TheDialUpDataStayWhenTheyCannotBeShown) {
  struct Case {
    const char* what;
    std::vector<std::string> book;  // empty with loads false: no phone book
    bool phoneBook;
    bool pickNone;
    const char* shown;  // provider|user
    const char* saved;
  };
  const Case cases[] = {
      {"no phone book on this machine", {}, false, false, "|-", "PROVIDER=Home;USERNAME=<me>;PASSWORD=<pw>;"},
      {"entry listed",
       {"Work", "Home"},
       true,
       false,
       "Home|me",
       "PROVIDER=Home;USERNAME=<me>;PASSWORD=<pw>;"},
      {"entry gone, nothing chosen",
       {"Work"},
       true,
       false,
       "|-",
       "PROVIDER=Home;USERNAME=<me>;PASSWORD=<pw>;"},
      {"entry gone, none chosen", {"Work"}, true, true, "|-", "PROVIDER=;USERNAME=<>;PASSWORD=<>;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transfer::update::installDialUpApi(c.phoneBook ? std::make_shared<PhoneBook>(c.book) : nullptr);
    fixture.dir.write("USER.INI", "");
    // The credentials are stored enciphered through SetString, and the finished file text is then
    // handed to open(), which writes it back as it is. USER.INI is emptied first so that nothing
    // from the case before remains.
    TIniFile seed("USER.INI");
    seed.SetString("RAS", "PROVIDER", "Home");
    seed.SetString("RAS", "USERNAME", "me", true);
    seed.SetString("RAS", "PASSWORD", "pw", true);
    ConfigGeneral& p = open("", fixture.dir.read("USER.INI"));
    EXPECT_EQ(p.OPROVIDER->currentText().toStdString() + "|" + p.OUSERNAME->getData() +
                  (p.OUSERNAME->isenabled() ? "" : "-"),
              c.shown);
    if (c.pickNone) {
      p.OPROVIDER->setData(1);
      emit p.OPROVIDER->activated(0);
    }
    dlg->SaveConfiguration();
    EXPECT_EQ(section("RAS"), c.saved);
    // The secrets are never in the file as typed.
    EXPECT_EQ(fixture.dir.read("USER.INI").find("=pw"), std::string::npos);
  }
}

// Port, user and password alone do not create a section: without a typed or stored server nothing
// is written. Clearing a stored server does write, because the old address has to be overwritten
// with an empty one. Server, port and user lose their outer blanks, as " 8080 " becomes "8080".
TEST_F(GeneralPage, TheProxyIsWrittenOnlyWhenAServerIsTypedOrStored) {
  struct Case {
    const char* what;
    std::string user;
    const char* server;
    const char* port;
    const char* saved;
  };
  const Case cases[] = {
      {"no proxy", "", "", "8080", ""},
      {"a server typed", "", " proxy.local ", " 8080 ",
       "IP=proxy.local;PORT=8080;USERNAME=<u>;PASSWORD=<p>;"},
      {"the stored server cleared", "[PROXY]\nIP=old\nPORT=1\n", "", "",
       "IP=;PORT=;USERNAME=<u>;PASSWORD=<p>;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigGeneral& p = open("", c.user);
    p.OPROXYSERVER->setData(c.server);
    p.OPROXYPORT->setData(c.port);
    p.OPROXYUSER->setData(" u ");
    p.OPROXYPASSWORD->setData("p");
    dlg->SaveConfiguration();
    EXPECT_EQ(section("PROXY"), c.saved);
  }
}

TEST_F(GeneralPage, TheMeasurementGroupAndTheEditionFitTheGroups) {
  struct Case {
    const char* what;
    std::string lens;
    bool measurement, connections;
    int providerY, proxyY;
  };
  // Without the measurement group the provider row lies 88 lower, at 260, and the proxy row 80
  // lower, at 142. With TYPE=JQX the connection groups are hidden, yet their rows keep the places
  // 172 and 62.
  const Case cases[] = {
      {"no measurement", "", false, true, 172 + 88, 62 + 80},
      {"measurement", "[SHAPE]\nSCALESHAPEONSCREEN=YES\n", true, true, 172, 62},
      {"JQX", "[MEROVANT]\nTYPE=JQX\n[SHAPE]\nSCALESHAPEONSCREEN=YES\n", true, false, 172, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigGeneral& p = open(c.lens, "[MONITOR]\nMEASUREMENT= 99.5\n");
    EXPECT_EQ(!p.SCALEBOX->isHidden(), c.measurement);
    EXPECT_EQ(!p.MEASUREMENT->isHidden(), c.measurement);
    EXPECT_EQ(ui::currentSize(p.SCALEBOX).w, 396);
    EXPECT_EQ(!p.CPROXY->isHidden(), c.connections);
    EXPECT_EQ(!p.OPROVIDER->isHidden(), c.connections);
    EXPECT_EQ(ui::currentPos(p.CPROVIDER).y, c.providerY);
    EXPECT_EQ(ui::currentPos(p.CPROXYSERVER).y, c.proxyY);
    dlg->SaveConfiguration();
    // Saved back unchanged, also where it is not shown.
    EXPECT_EQ(TIniFile("USER.INI").GetString("MONITOR", "MEASUREMENT"), "99.5");
  }
}

// Printer data go to the added user file, while the proxy stays in USER.INI. A save without a
// change leaves the added file empty, although a printer is shown.
TEST_F(GeneralPage, AMultiUserWorkstationKeepsPrinterAndScreenInItsOwnFile) {
  ui::ScopedPrinterList list({{"Laser", "Ink"}, "Laser"});
  fixture.dir.write("USER002.INI", "");
  pub().oUserAdd = std::make_shared<TIniFile>("USER002.INI");
  ConfigGeneral& p = open("", "[USER]\nMULTIUSER=YES\n[PROXY]\nIP=p\n");
  // Set once more after open(), so that the save below works on this file whatever creating the
  // dialog left in oUserAdd.
  pub().oUserAdd = std::make_shared<TIniFile>("USER002.INI");
  dlg->SaveConfiguration();
  EXPECT_EQ(fixture.dir.read("USER002.INI"), "");
  // Entry 1 is the empty one and 2 is "Laser", so 3 is "Ink". No signal is emitted: the save takes
  // the selection from the box itself.
  p.OPRINTERDEV->setData(3);
  dlg->SaveConfiguration();
  EXPECT_EQ(TIniFile("USER002.INI").GetString("PRINTER", "DEVNAME"), "Ink");
  EXPECT_EQ(TIniFile("USER.INI").GetString("PRINTER", "DEVNAME"), "");
  EXPECT_EQ(TIniFile("USER.INI").GetString("PROXY", "IP"), "p");
}

}  // namespace
}  // namespace orv
