// The tracer page on its own: what each tracer type does to the controls,
// what a save writes and what the next opening shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/device/TracerSettings.h"
#include "shape/records/TracerTable.h"
#include "support/RecordingMessageSink.h"
#include "ui/LayoutTable.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigCustomer.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/tracer/ConfigTracer.h"

namespace orv::windows::tracer {
namespace {

using config::TIniFile;

// Each test works in the fixture's folder: open() writes the INI files, rebuilds the shared
// settings objects from them and creates a new page, so calling open() again with nullptr plays
// the next start after a save.
class TracerPage : public ::testing::Test {
 protected:
  TracerPage() {
    pub().oLang = std::make_shared<config::VQ_Language>();
    // The full table (USB and LAN models) comes with both tracer libraries.
    fixture.dir.write("lib/VQTRACERLIB.DLL", "");
    fixture.dir.write("lib/XBTBASE4.DLL", "");
    platform::functions().bind("GETALLTRACER",
                               [lib = fixture.dir / "lib"] { return shape::records::tracerTable(lib); });
  }
  // user nullptr: USER.INI as the last save left it.
  ConfigTracer& open(const std::string& lens, const char* user) {
    fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\n" + lens);
    // An empty string is not the same as nullptr: it empties USER.INI, so a page opened with ""
    // starts without stored values.
    if (user) fixture.dir.write("USER.INI", user);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    // The old page goes before the widget it was created in is replaced. As a child it would
    // otherwise be deleted by its parent first and then a second time through the unique_ptr. A
    // reference from an earlier open() is dead from here on.
    page.reset();
    area = std::make_unique<QWidget>();
    // Two ports with a gap between them: the gap sets the key 3 apart from the position of COM3 in
    // the list, so mixing up the two shows.
    page.reset(new ConfigTracer(area.get(), {190, 0}, {400, 455}, [] {
      return ConfigTracer::Pairs{{"1", "COM1"}, {"3", "COM3"}};
    }));
    page->create();
    return *page;
  }
  // The user picks the entry showing text in a list.
  static void choose(QComboBox* box, const std::string& text) {
    const int i = box->findText(ui::toQString(text));
    ASSERT_GE(i, 0) << text;
    box->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the signal is sent by hand. Without it nothing connected to activated would run.
    emit box->activated(i);
  }
  static std::string shown(const QComboBox* box) { return ui::fromQString(box->currentText()); }
  // A new TIniFile is made for each read, so the check does not go through the object the page
  // uses. The default "<missing>" tells a key that is absent from one stored with an empty value.
  std::string key(const std::string& section, const std::string& k) {
    return TIniFile("USER.INI").GetString(section, k, "<missing>");
  }

  test::UiFixture fixture;
  test::MessageRecorder boxes;
  std::unique_ptr<QWidget> area;
  std::unique_ptr<ConfigTracer> page;
};

TEST_F(TracerPage, EachTracerKindSetsTheControls) {
  // Each row opens a page with an empty USER.INI and picks one model, so no row inherits from the
  // one before. The columns give the state after the choice; text numbers are looked up through
  // langText, so a row holds for the language in use.
  struct Case {
    const char* edition;
    const char* model;
    bool vcaBox, vcaEnabled, modeEnabled;
    int mode;  // 0: the blank entry
    bool portEnabled;
    int portLabel;
    const char* baud;  // "" blank and disabled
    int handshake;     // 0: "NONE", -1: "DSR/DTR"
    bool filters;
    const char* lastPort;  // the port list's last entry
  } cases[] = {
      {"", "XIQ Tracer N", false, true, true, 7163, true, 7168, "9600", 0, false, "COM3"},
      {"", "QAM Tracer V1", true, true, true, 7163, true, 7168, "19200", -1, false, "COM3"},
      {"", "QAM Tracer T", true, true, true, 7163, true, 7168, "19200", 0, false, "COM3"},
      {"ZEQ", "QAM Tracer T", true, false, true, 7163, true, 7168, "19200", 0, false, "COM3"},
      {"", "XIQ Tracer U5", false, true, true, 7165, false, 7093, "", 0, false, "COM3"},
      {"", "Nidek LT 1000 LAN", false, false, false, 7164, true, 7169, "", 0, true, "COM3"},
      {"XAF", "Tableau / Mouse", false, false, false, 0, true, 7093, "", 0, false, "2"},
      {"WEZ", "Tableau / Mouse", false, false, false, 0, false, 7093, "", 0, false, "COM3"},
      {"", "Import shape file", false, false, false, 0, false, 7093, "", 0, false, "COM3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.model);
    ConfigTracer& p = open(std::string("TYPE=") + c.edition + "\n", "");
    choose(p.oTrcTyp, c.model);
    EXPECT_EQ(p.oOMA->getData(), c.vcaBox);
    EXPECT_EQ(p.oOMA->isenabled(), c.vcaEnabled);
    EXPECT_EQ(p.oTrcMode->isEnabled(), c.modeEnabled);
    EXPECT_EQ(shown(p.oTrcMode), c.mode ? ui::langText(c.mode) : "");
    EXPECT_EQ(p.oTrcPort->isEnabled(), c.portEnabled);
    EXPECT_EQ(ui::caption(p.cTrcPort), ui::langText(c.portLabel));
    // The last entry tells which list is offered: COM3 for the two ports given in open(), "2"
    // where the XAF edition puts the tableau modes into the port list.
    EXPECT_EQ(ui::fromQString(p.oTrcPort->itemText(p.oTrcPort->count() - 1)), c.lastPort);
    EXPECT_EQ(shown(p.oTrcBaud), c.baud);
    EXPECT_EQ(p.oTrcBaud->isEnabled(), *c.baud != 0);
    EXPECT_EQ(shown(p.CBHandshake), c.handshake < 0 ? "DSR/DTR" : ui::langText(7057));
    EXPECT_EQ(p.oIP->isenabled(), c.filters);
    EXPECT_EQ(p.oSN->isenabled(), c.filters);
  }
}

TEST_F(TracerPage, ASerialSaveNeedsAPortNumber) {
  ConfigTracer& p = open("", "[TRACER]\nTRACER=XIQNAT\nDESC=XIQ Tracer N\nSPEED=9600\nDATA=8\nSTOP=2\n");
  ASSERT_EQ(shown(p.oTrcTyp), "XIQ Tracer N");
  EXPECT_FALSE(p.SaveConfiguration());  // the port list shows its blank entry
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Invalid port"}));
  EXPECT_EQ(key("TRACER", "PORT"), "<missing>");

  p.oTrcPort->setKey(platform::Value("3"));
  choose(p.oTrcParity, ui::langText(7057));
  choose(p.CBHandshake, "DSR/DTR");
  ASSERT_TRUE(p.SaveConfiguration());
  EXPECT_EQ(key("TRACER", "TRACER"), "XIQNAT");
  EXPECT_EQ(key("TRACER", "PORT"), "3");
  EXPECT_EQ(key("TRACER", "SPEED"), "9600");
  EXPECT_EQ(key("TRACER", "PARITY"), "N");
  EXPECT_EQ(key("TRACER", "STOP"), "2");
  // The single handshake choice DSR/DTR is stored as two keys, COMHARD and COMDTR, and the page
  // opened below has to turn them back into the same entry.
  EXPECT_EQ(key("TRACER", "COMHARD"), "YES");
  EXPECT_EQ(key("TRACER", "COMDTR"), "YES");
  EXPECT_EQ(key("FILEIMPORT", "IMPORT"), "NO");

  ConfigTracer& again = open("", nullptr);
  EXPECT_EQ(shown(again.oTrcTyp), "XIQ Tracer N");
  EXPECT_EQ(again.oTrcPort->getKey().text(), "3");
  EXPECT_EQ(shown(again.oTrcParity), ui::langText(7057));
  EXPECT_EQ(shown(again.CBHandshake), "DSR/DTR");
}

TEST_F(TracerPage, TheTableauModeAndTheLanFiltersComeBack) {
  ConfigTracer& p = open("TYPE=XAF\n", "[TRACER]\nIP=9.9.9.9\n");
  choose(p.oTrcTyp, "Tableau / Mouse");
  // In the XAF edition the port list of the tableau offers its modes. The chosen 2 is saved as
  // TBLMODE, and PORT is written empty.
  choose(p.oTrcPort, "2");
  ASSERT_TRUE(p.SaveConfiguration());
  EXPECT_EQ(key("TRACER", "TBLMODE"), "2");
  EXPECT_EQ(key("TRACER", "PORT"), "");
  // The save fills the sections TRACER1 and TRACER2 too, not only TRACER.
  EXPECT_EQ(key("TRACER1", "TBLMODE"), "2");
  EXPECT_EQ(key("TRACER2", "TRACER"), "TBLNAT");
  ConfigTracer& tableau = open("TYPE=XAF\n", nullptr);
  EXPECT_EQ(shown(tableau.oTrcPort), "2");

  choose(tableau.oTrcTyp, "Nidek LT 1000 LAN");
  tableau.oIP->setData(" 10.1.1.1 ");
  ASSERT_TRUE(tableau.SaveConfiguration());
  EXPECT_EQ(key("TRACER", "TRACER"), "NDKLAN");
  EXPECT_EQ(key("TRACER", "IP"), "10.1.1.1");
  EXPECT_EQ(key("TRACER", "SPEED"), "");
  ConfigTracer& lan = open("TYPE=XAF\n", nullptr);
  EXPECT_EQ(lan.oIP->getData(), "10.1.1.1");
  EXPECT_TRUE(lan.oIP->isenabled());
  choose(lan.oTrcTyp, "XIQ Tracer N");
  EXPECT_FALSE(lan.oIP->isenabled());
  EXPECT_EQ(lan.oIP->getData(), "10.1.1.1");
}

TEST_F(TracerPage, OddStoredValuesOpenWithoutWriting) {
  // The page shows a fallback for what it cannot place. A stored speed of 4800 has no row in the
  // list and shows as 9600; a model that is not in the table leaves the type blank but keeps the
  // stored speed and an enabled mode list.
  struct Case {
    const char* what;
    const char* user;
    const char* type;
    bool modeEnabled;
    const char* baud;
    int portLabel;
  } cases[] = {
      {"no section", "", "", false, "", 7093},
      {"unknown model", "[TRACER]\nTRACER=ABCNAT\nDESC=Gone\nSPEED=9600\n", "", true, "9600", 7093},
      {"speed without a row", "[TRACER]\nTRACER=XIQNAT\nDESC=XIQ Tracer N\nSPEED=4800\n", "XIQ Tracer N",
       true, "9600", 7168},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigTracer& p = open("", c.user);
    EXPECT_EQ(shown(p.oTrcTyp), c.type);
    EXPECT_EQ(p.oTrcMode->isEnabled(), c.modeEnabled);
    EXPECT_EQ(shown(p.oTrcBaud), c.baud);
    EXPECT_EQ(ui::caption(p.cTrcPort), ui::langText(c.portLabel));
    // The file must still be exactly the text given to open(): a fallback shown on the page does
    // not reach it by opening.
    EXPECT_EQ(test::fileText(fixture.dir / "USER.INI"), c.user);
  }
}

TEST_F(TracerPage, ATypedPortIsCheckedAndClearedForTheTableau) {
  // PORTSLE=YES puts a typed entry in place of the port list, and it shows the stored PORT as it
  // stands, here COM3.
  ConfigTracer& p = open("PORTSLE=YES\n", "[TRACER]\nTRACER=XIQNAT\nDESC=XIQ Tracer N\nPORT=COM3\n");
  EXPECT_FALSE(p.oTrcPort->isVisible());
  EXPECT_EQ(p.oTrcPortSLE->getData(), "COM3");
  // COM3 is refused because a bare number is wanted. The 4 below passes although the port list
  // given to the page has only 1 and 3, so the entry is not checked against that list.
  EXPECT_FALSE(p.SaveConfiguration());
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Invalid port"}));
  p.oTrcPortSLE->setData("4");
  ASSERT_TRUE(p.SaveConfiguration());
  EXPECT_EQ(key("TRACER", "PORT"), "4");
  choose(p.oTrcTyp, "Tableau / Mouse");
  EXPECT_EQ(p.oTrcPortSLE->getData(), "");
}

// A multi-user workstation whose tracer USER.INI names: saved by the window
// with nothing changed, no file changes; a port typed goes into the
// workstation's own file, alone, and the rest goes on coming from USER.INI.
TEST_F(TracerPage, InTheWindowOnlyAChangedValueGoesIntoTheWorkstationsOwnFile) {
  // The window gets its TRACER page from a registered factory. The registration outlasts the
  // window, so the end of the test puts an empty factory back.
  installTracerPage();
  ASSERT_TRUE(config::writeDefaultSettings(fixture.dir.path()));
  fixture.writeShell(fixture.dir.read("SHELL.INI"));
  ASSERT_TRUE(TIniFile("MEROVANT.INI").writeString("CONFIGURATION", "PORTSLE", "YES"));
  fixture.dir.write("USER.INI",
                    "[LANGUAGE]\r\nLANG_GUI=en\r\n[USER]\r\nMULTIUSER=YES\r\n[CUSTOMER]\r\nNUMBER=4711\r\n"
                    "NAME=Optik\r\n[TRACER]\r\nTRACER=XIQNAT\r\nDESC=XIQ Tracer N\r\nPORT=1\r\nSPEED=9600\r\n"
                    "DATA=8\r\nSTOP=2\r\n");
  fixture.dir.write("USER001.INI", "");
  // The three objects are chained, each taking the one before it, so they have to be built in this
  // order: the workstation's file, USER.INI, then MEROVANT.INI.
  pub().oUserAdd = std::make_shared<TIniFile>("USER001.INI");
  pub().oUserIni = std::make_shared<TIniFile>("USER.INI", pub().oUserAdd);
  pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
  pub().oLang = std::make_shared<config::VQ_Language>();
  ASSERT_TRUE(pub().oUserIni->writeString("CUSTOMER", "PASSWORD", "pw", true));
  // The copy is taken after the password is written, so that write does not count as a change made
  // by the window.
  const std::string shared = fixture.dir.read("USER.INI");
  {
    settings::ConfigDlg dlg(nullptr, nullptr);
    dlg.create();
    auto* p = dynamic_cast<ConfigTracer*>(dlg.page("TRACER"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->oTrcPortSLE->getData(), "1");
    EXPECT_TRUE(dlg.SaveConfiguration());
    EXPECT_TRUE(boxes->texts().empty());
    EXPECT_EQ(fixture.dir.read("USER001.INI"), "");
    EXPECT_EQ(fixture.dir.read("USER.INI"), shared);
    p->oTrcPortSLE->setData("3");
    EXPECT_TRUE(dlg.SaveConfiguration());
  }
  EXPECT_EQ(TIniFile("USER001.INI").ReadSection("TRACER"), (std::vector<TIniFile::Pair>{{"PORT", "3"}}));
  EXPECT_EQ(TIniFile("USER001.INI").ReadSection("FILEIMPORT"), std::vector<TIniFile::Pair>{});
  EXPECT_EQ(fixture.dir.read("USER.INI"), shared);
  // Read through the chained object: the port 3 comes from the workstation's file, the speed 9600
  // from USER.INI.
  EXPECT_EQ(orv::shape::device::loadTracerSettings(*pub().oUserIni).port, "3");
  EXPECT_EQ(orv::shape::device::loadTracerSettings(*pub().oUserIni).speed, 9600);
  pub().oUserAdd.reset();
  settings::setConfigPageFactory("TRACER", {});
}

TEST(TracerPageLayout, TheTableIsWhole) {
  ui::FamilyCounts counts{};
  counts[static_cast<int>(ui::Family::Static)] = 12;
  counts[static_cast<int>(ui::Family::ComboBox)] = 8;
  counts[static_cast<int>(ui::Family::CheckBox)] = 1;
  counts[static_cast<int>(ui::Family::Entry)] = 3;
  EXPECT_EQ(ui::checkLayoutTable(_ConfigTracer::controlTable(), counts), std::vector<std::string>{});
}

// The shipped settings: the window shows this page for its TRACER entry and
// saves. With ORV_TRACER_PNG=OUT.png (under Xvfb) the page is pictured with
// a serial tracer chosen.
TEST_F(TracerPage, TheShippedDefaultsOpenThePageInTheSettingsWindow) {
  installTracerPage();
  ASSERT_TRUE(config::writeDefaultSettings(fixture.dir.path()));
  fixture.writeShell(fixture.dir.read("SHELL.INI"));
  pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
  pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
  pub().oLang = std::make_shared<config::VQ_Language>();
  {
    settings::ConfigDlg dlg(nullptr, nullptr);
    dlg.create();
    auto* p = dynamic_cast<ConfigTracer*>(dlg.page("TRACER"));
    ASSERT_NE(p, nullptr);
    // The menu entry is found by the page name stored in its data, not by its caption, so the
    // search does not depend on the language.
    for (int i = 0; i < dlg.oConfigMenu->topLevelItemCount(); ++i)
      if (dlg.oConfigMenu->topLevelItem(i)->data(0, Qt::UserRole).toString() == "TRACER")
        dlg.oConfigMenu->setCurrentItem(dlg.oConfigMenu->topLevelItem(i));
    ASSERT_TRUE(test::showActive(&dlg));
    EXPECT_TRUE(p->isVisible());
    choose(p->oTrcTyp, "Nidek LT series");
    for (const QLabel* label : p->findChildren<QLabel*>())
      EXPECT_NE(label->text().left(2), "L_") << label->objectName().toStdString();
    test::processEvents();
    if (const char* out = std::getenv("ORV_TRACER_PNG")) {
      EXPECT_TRUE(dlg.grab().save(QString::fromLocal8Bit(out)));
    }
    // The tableau is saved without a port being chosen, which a serial model would answer with the
    // message about an invalid port.
    choose(p->oTrcTyp, "Tableau / Mouse");
    // The customer page, saved before this one, needs its customer.
    dlg.oCustomer->OCUSTNO->setData("4711");
    dlg.oCustomer->OCUSTNAME->setData("Optik");
    dlg.oCustomer->OPASSWORD->setData("pw");
    EXPECT_TRUE(dlg.SaveConfiguration());
    EXPECT_TRUE(boxes->texts().empty());
  }
  EXPECT_EQ(TIniFile("USER.INI").GetString("TRACER", "TRACER"), "TBLNAT");
  settings::setConfigPageFactory("TRACER", {});
}

}  // namespace
}  // namespace orv::windows::tracer
