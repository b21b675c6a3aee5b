// The settings window: its page tree, start pages, expert mode, the save
// order with the refusals that stop it, the multi-user change at saving and
// the customer page inside the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/SettingsEntries.h"
#include "config/DefaultSettings.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/StatusSetting.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/records/TracerTable.h"
#include "support/FailingFs.h"
#include "support/RecordingMessageSink.h"
#include "ui/Events.h"
#include "ui/PrinterList.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "uisupport/UiHarness.h"
#include "windows/settings/ConfigArchive.h"
#include "windows/settings/ConfigCustomer.h"
#include "windows/settings/ConfigDlg.h"
#include "windows/settings/ConfigInterface.h"
#include "windows/settings/ConfigMultiUser.h"
#include "windows/settings/ConfigOrder.h"
#include "windows/settings/ConfigPrice.h"
#include "windows/tracer/ConfigTracer.h"

namespace orv {
namespace {

using config::TIniFile;
using windows::settings::ConfigDlg;
using windows::settings::ConfigPage;

const char* const kBar =
    "[CONFIGBUTTON]\nBUTTON=2\nBUTTON01={49,50,51};Save;0;260;\nBUTTON02={52,53,54};Cancel;0;200;\n";

const char* const kPageKeys[] = {"GENERAL",   "CUSTOMER",  "TRACER", "PRICE",      "ORDER",  "DEFAULT",
                                 "MULTIUSER", "INTERFACE", "SERVER", "SALESPRINT", "ARCHIVE"};

class SettingsWindow : public ::testing::Test {
 protected:
  SettingsWindow() : fixture(kBar) { lens(""); }
  ~SettingsWindow() override {
    for (const char* key : kPageKeys) windows::settings::setConfigPageFactory(key, {});
  }
  void lens(const std::string& text) {
    fixture.dir.write("MEROVANT.INI", text);
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
  }
  std::unique_ptr<ConfigDlg, void (*)(ConfigDlg*)> open(const std::string& start = "") {
    std::unique_ptr<ConfigDlg, void (*)(ConfigDlg*)> dlg(new ConfigDlg(nullptr, nullptr),
                                                         [](ConfigDlg* d) { delete d; });
    dlg->cType = start;
    dlg->create();
    return dlg;
  }
  static std::vector<std::string> treeKeys(const ConfigDlg& dlg) {
    std::vector<std::string> keys;
    for (int i = 0; i < dlg.oConfigMenu->topLevelItemCount(); ++i)
      keys.push_back(dlg.oConfigMenu->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString());
    return keys;
  }
  static std::vector<std::string> shownPages(const ConfigDlg& dlg) {
    std::vector<std::string> shown;
    for (const char* key : kPageKeys)
      if (ConfigPage* p = dlg.page(key); p && p->pageWidget()->isVisibleTo(&const_cast<ConfigDlg&>(dlg)))
        shown.push_back(key);
    return shown;
  }
  static void mark(ConfigDlg& dlg, const std::string& key) {
    for (int i = 0; i < dlg.oConfigMenu->topLevelItemCount(); ++i)
      if (dlg.oConfigMenu->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString() == key)
        dlg.oConfigMenu->setCurrentItem(dlg.oConfigMenu->topLevelItem(i));
  }

  test::UiFixture fixture;
  test::MessageRecorder boxes;
};

TEST_F(SettingsWindow, TheTreeOffersThePagesTheInstallationHas) {
  struct Case {
    const char* what;
    std::string lens;
    bool archiveTable;
    std::vector<std::string> keys;
  };
  const std::string dbf = "[CONFIGURATION]\nDATAACCESS=DBASE\n";
  const Case cases[] = {
      {"nothing set",
       "",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "PRICE", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
      {"SQL data", "[CONFIGURATION]\nDATAACCESS=SQL\n", false, {"GENERAL", "TRACER", "DEFAULT", "MULTIUSER"}},
      {"JQX whatever the prices",
       "[CONFIGURATION]\nTYPE=JQX\nPRICE=NO\nPRICELIST=YES\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "PRICE", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
      {"simple prices",
       "[CONFIGURATION]\nPRICE=SIMPLE\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
      {"simple prices, ZIT",
       "[CONFIGURATION]\nPRICE=SIMPLE\nTYPE=ZIT\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
      {"no prices, status configured",
       "[CONFIGURATION]\nPRICE=NO\n[ORDER]\nCONFIGRECSTAT=YES\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
      {"price list",
       "[CONFIGURATION]\nPRICELIST=YES\n[CONFIG]\nORDERSTATUS=YES\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
      {"XUH",
       "[CONFIGURATION]\nTYPE=XUH\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
      {"KIWCH, no interfaces, no multi-user",
       "[MEROVANT]\nTYPE=KIWCH\n[CONFIG]\nINTERFACE=NO\n[CONFIGURATION]\nMULTIUSER=NO\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "PRICE", "ORDER"}},
      {"no defaults page",
       "[CONFIG]\nDEFAULTORDER=NO\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "PRICE", "ORDER", "INTERFACE", "MULTIUSER"}},
      {"archive without its table",
       "[CONFIGURATION]\nARCHIVE=YES\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "PRICE", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
      {"archive",
       "[CONFIGURATION]\nARCHIVE=YES\n",
       true,
       {"GENERAL", "CUSTOMER", "TRACER", "PRICE", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER", "ARCHIVE"}},
      {"sales printer",
       dbf + "PRINTERSALES=YES\n",
       false,
       {"GENERAL", "CUSTOMER", "TRACER", "PRICE", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER",
        "SALESPRINT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lens(c.lens);
    std::filesystem::remove_all(fixture.dir.path() / "OrderArchive");
    pub().cPubArchOrd = "OrderArchive\\";
    if (c.archiveTable) fixture.dir.write("OrderArchive/Order_Header.dbf", "x");
    auto dlg = open();
    EXPECT_EQ(treeKeys(*dlg), c.keys);
    // Every page is made, the sales printer page only where it is offered.
    EXPECT_EQ(dlg->aConfDlg.size(), c.lens.find("PRINTERSALES") != std::string::npos ? 11u : 10u);
    EXPECT_EQ(dlg->oConfigMenu->currentItem(), nullptr);
    EXPECT_EQ(shownPages(*dlg), std::vector<std::string>{"GENERAL"});
  }
}

TEST_F(SettingsWindow, MarkingAnItemShowsItsPageAloneAndExpertModeAddsTheServerLast) {
  lens("[CONFIGURATION]\nEXPERTMODE=YES\n");
  auto dlg = open();
  ASSERT_TRUE(test::showActive(dlg.get()));
  for (const char* key : {"MULTIUSER", "INTERFACE", "TRACER", "CUSTOMER"}) {
    SCOPED_TRACE(key);
    mark(*dlg, key);
    EXPECT_EQ(shownPages(*dlg), std::vector<std::string>{key});
  }
  // The customer item puts the focus on the customer number.
  EXPECT_EQ(QApplication::focusWidget(), dlg->oCustomer->oCustNo->focusProxy()
                                             ? dlg->oCustomer->oCustNo->focusProxy()
                                             : dlg->oCustomer->oCustNo);
  ASSERT_TRUE(dlg->oExpertMode->isVisibleTo(dlg.get()));
  test::click(dlg->oExpertMode->oStat);
  EXPECT_TRUE(dlg->lExpert);
  EXPECT_EQ(treeKeys(*dlg).back(), "SERVER");
  mark(*dlg, "SERVER");
  EXPECT_EQ(shownPages(*dlg), std::vector<std::string>{"SERVER"});
  test::click(dlg->oExpertMode->oStat);
  EXPECT_FALSE(dlg->lExpert);
  EXPECT_EQ(treeKeys(*dlg).back(), "MULTIUSER");

  // An item with a key of no page hides them all.
  auto* stray = new QTreeWidgetItem(dlg->oConfigMenu, QStringList("?"));
  stray->setData(0, Qt::UserRole, QString("NOSUCHPAGE"));
  dlg->HandleSelection(stray);
  EXPECT_TRUE(shownPages(*dlg).empty());

  lens("");
  auto plain = open();
  EXPECT_FALSE(plain->oExpertMode->isVisibleTo(plain.get()));
  EXPECT_FALSE(plain->cExpertMode->isVisibleTo(plain.get()));
}

TEST_F(SettingsWindow, TheStartPageIsShownAndMarkedEvenWhereTheTreeLacksIt) {
  struct Case {
    const char* start;
    std::string lens;
    const char* shown;
    const char* marked;  // "" none
  };
  const Case cases[] = {
      {"CUSTOMER", "", "CUSTOMER", "CUSTOMER"},
      {"CUSTOMER", "[CONFIGURATION]\nDATAACCESS=SQL\n", "CUSTOMER", ""},
      {"ARCHIVE", "", "ARCHIVE", ""},
      {"", "", "GENERAL", ""},
      {"PRICE", "", "GENERAL", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.lens);
    lens(c.lens);
    auto dlg = open(c.start);
    EXPECT_EQ(shownPages(*dlg), std::vector<std::string>{c.shown});
    QTreeWidgetItem* item = dlg->oConfigMenu->currentItem();
    EXPECT_EQ(item ? item->data(0, Qt::UserRole).toString().toStdString() : "", c.marked);
  }
}

// The start that cannot reach its database opens the window on the server
// page, expert mode or not; its save does not insist on the customer's data
// (the start asks for it next), but checks what was typed there.
TEST_F(SettingsWindow, OpenedForTheConnectionItShowsTheServerPageAndSavesWithoutTheCustomer) {
  auto dlg = open("SERVER");
  ASSERT_TRUE(test::showActive(dlg.get()));
  EXPECT_EQ(shownPages(*dlg), std::vector<std::string>{"SERVER"});
  QTreeWidgetItem* item = dlg->oConfigMenu->currentItem();
  EXPECT_EQ(item ? item->data(0, Qt::UserRole).toString().toStdString() : "", "SERVER");
  EXPECT_TRUE(dlg->oExpertMode->isVisibleTo(dlg.get()));
  EXPECT_TRUE(dlg->oExpertMode->getData());
  EXPECT_TRUE(dlg->lExpert);
  EXPECT_TRUE(dlg->SaveConfiguration());
  EXPECT_TRUE(boxes->texts().empty());

  auto typed = open("SERVER");
  typed->oCustomer->oCustNo->setData("10001");
  EXPECT_FALSE(typed->SaveConfiguration()) << "a number without the name";
  EXPECT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(shownPages(*typed), std::vector<std::string>{"CUSTOMER"});

  boxes->clear();
  auto general = open();
  EXPECT_FALSE(general->SaveConfiguration()) << "the customer's data stays required elsewhere";
  EXPECT_EQ(boxes->texts().size(), 1u);
}

// A page that notes when it saves and answers as told.
class RecordingPage : public windows::settings::PendingPage {
 public:
  RecordingPage(QWidget* area, ui::Pos pos, ui::Size size, std::string key, std::vector<std::string>& log,
                bool answer)
      : PendingPage(area, pos, size, key), key_(std::move(key)), log_(log), answer_(answer) {}
  bool SaveConfiguration() override {
    log_.push_back(key_);
    return answer_;
  }

 private:
  std::string key_;
  std::vector<std::string>& log_;
  bool answer_;
};

TEST_F(SettingsWindow, PagesSaveInTheirOrderAndTheTracerCustomerAndMultiUserRefusalsStopIt) {
  struct Case {
    const char* what;
    std::string lens;
    bool expert;
    std::string refusing;
    bool result;
    std::vector<std::string> saved;
  };
  const std::vector<std::string> all = {"GENERAL", "TRACER",    "PRICE",    "ORDER",
                                        "DEFAULT", "INTERFACE", "CUSTOMER", "MULTIUSER"};
  const Case cases[] = {
      {"everything", "", false, "", true, all},
      {"tracer refuses", "", false, "TRACER", false, {"GENERAL", "TRACER"}},
      {"price refusal ignored", "", false, "PRICE", true, all},
      {"customer refuses",
       "",
       false,
       "CUSTOMER",
       false,
       {"GENERAL", "TRACER", "PRICE", "ORDER", "DEFAULT", "INTERFACE", "CUSTOMER"}},
      {"multi-user refuses", "", false, "MULTIUSER", false, all},
      {"no prices",
       "[CONFIGURATION]\nPRICE=NO\n",
       false,
       "",
       true,
       {"GENERAL", "TRACER", "ORDER", "DEFAULT", "INTERFACE", "CUSTOMER", "MULTIUSER"}},
      {"JQX without prices", "[CONFIGURATION]\nPRICE=NO\nTYPE=JQX\n", false, "", true, all},
      {"expert, archive and sales printer",
       "[CONFIGURATION]\nARCHIVE=YES\nPRINTERSALES=YES\nEXPERTMODE=YES\n",
       true,
       "",
       true,
       {"GENERAL", "TRACER", "PRICE", "ORDER", "DEFAULT", "INTERFACE", "SERVER", "SALESPRINT", "CUSTOMER",
        "ARCHIVE", "MULTIUSER"}},
      {"SQL: no customer page",
       "[CONFIGURATION]\nDATAACCESS=SQL\n",
       false,
       "",
       true,
       {"GENERAL", "TRACER", "PRICE", "ORDER", "DEFAULT", "INTERFACE", "MULTIUSER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lens(c.lens);
    std::vector<std::string> saved;
    for (const char* key : kPageKeys)
      windows::settings::setConfigPageFactory(
          key, [&saved, &c, key](QWidget* area, ui::Pos pos, ui::Size size) {
            return new RecordingPage(area, pos, size, key, saved, c.refusing != key);
          });
    auto dlg = open();
    if (c.expert) test::click(dlg->oExpertMode->oStat);
    EXPECT_EQ(dlg->SaveConfiguration(), c.result);
    EXPECT_EQ(saved, c.saved);
    // Only a successful save closes the window.
    bool closed = false;
    ui::onClose(dlg.get(), [&closed] { closed = true; });
    test::processEvents();
    EXPECT_EQ(closed, c.result);
  }
}

TEST_F(SettingsWindow, AMultiUserRefusalAfterTheCustomerSavedLeavesTheResultTrue) {
  std::vector<std::string> saved;
  windows::settings::setConfigPageFactory("MULTIUSER", [&saved](QWidget* area, ui::Pos pos, ui::Size size) {
    return new RecordingPage(area, pos, size, "MULTIUSER", saved, false);
  });
  auto dlg = open("CUSTOMER");
  test::type(dlg->oCustomer->OCUSTNO, "4711");
  test::type(dlg->oCustomer->OCUSTNAME, "Optik");
  test::type(dlg->oCustomer->OPASSWORD, "pw");
  EXPECT_FALSE(dlg->SaveConfiguration());
  EXPECT_TRUE(dlg->lRet);
}

// SQL named in [MEROVANT] alone, as the README sets an installation up, is
// an SQL installation's window: its pages, and no multi-user box.
TEST_F(SettingsWindow, SqlNamedInTheOwnSectionAloneGivesTheSqlInstallationsPages) {
  for (const char* storage : {"[MEROVANT]\nDATAACCESS=SQL\n", "[CONFIGURATION]\nDATAACCESS=SQL\n"}) {
    SCOPED_TRACE(storage);
    lens(storage);
    auto dlg = open();
    EXPECT_EQ(treeKeys(*dlg), (std::vector<std::string>{"GENERAL", "TRACER", "DEFAULT", "MULTIUSER"}));
    auto* multi = dynamic_cast<windows::settings::ConfigMultiUser*>(dlg->page("MULTIUSER"));
    ASSERT_NE(multi, nullptr);
    EXPECT_FALSE(multi->CHBMULTIUSER->isVisibleTo(multi->pageWidget()));
  }
}

// Asked for at the start, the customer's data are kept whatever the
// storage: the orders carry the number, and the next start asks no more.
TEST_F(SettingsWindow, TheCustomerAskedForIsSavedOnEveryStorage) {
  for (const char* storage : {"", "[MEROVANT]\nDATAACCESS=SQL\n", "[CONFIGURATION]\nDATAACCESS=SQL\n",
                              "[MEROVANT]\nDATAACCESS=SQL\n[CONFIGURATION]\nDATAACCESS=SQL\n"}) {
    SCOPED_TRACE(storage);
    fixture.dir.write("USER.INI", "");
    lens(storage);
    auto dlg = open("CUSTOMER");
    test::type(dlg->oCustomer->OCUSTNO, "10001");
    test::type(dlg->oCustomer->OCUSTNAME, "Optik");
    test::type(dlg->oCustomer->OPASSWORD, "pw");
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_TRUE(boxes->texts().empty());
    EXPECT_EQ(TIniFile("USER.INI").GetString("CUSTOMER", "NUMBER"), "10001");
    EXPECT_EQ(TIniFile("USER.INI").GetString("CUSTOMER", "NAME"), "Optik");
  }
}

// The session thread as the window sees it.
class FakeSession : public platform::Object {
 public:
  const platform::ClassInfo& classInfo() const override {
    using platform::CallArgs;
    using platform::Value;
    using M = std::function<Value(FakeSession&, CallArgs&)>;
    static const platform::ClassInfo info =
        platform::ClassBuilder<FakeSession>("FakeSession")
            .member("cType", &FakeSession::cType)
            .member("cPath", &FakeSession::cPath)
            .member("nUser", &FakeSession::nUser)
            .member("lMulti", &FakeSession::lMulti)
            .method("terminate", M([](FakeSession& s, CallArgs&) {
                      s.calls.push_back("terminate");
                      return Value(true);
                    }))
            .method("synchronize", M([](FakeSession& s, CallArgs& a) {
                      s.calls.push_back("synchronize " + std::to_string(static_cast<int>(a[0].number())));
                      return Value(s.ends);
                    }))
            .method("setUser", M([](FakeSession& s, CallArgs&) {
                      s.calls.push_back("setUser " + s.cType);
                      return Value(true);
                    }))
            .build();
    return info;
  }
  std::string cType = "SERVER", cPath;
  int nUser = 0;
  bool lMulti = false;
  bool ends = true;
  std::vector<std::string> calls;
};

TEST_F(SettingsWindow, AChangedMultiUserSetUpEndsTheSessionAndTheProgram) {
  struct Case {
    const char* what;
    std::string user;
    int nUser;
    bool ends;
    bool result, exit, multi;
    std::vector<std::string> calls;
    size_t messages;
  };
  const Case cases[] = {
      {"single user, unchanged", "", 0, true, true, false, false, {}, 0},
      {"type changed",
       "[USER]\nMULTITYPE=LOCAL\n",
       0,
       true,
       true,
       true,
       false,
       {"terminate", "synchronize 1000"},
       1},
      {"path changed",
       "[USER]\nSERVERPATH=S:\\SHARED\\\n",
       3,
       true,
       true,
       true,
       false,
       {"terminate", "synchronize 1000"},
       1},
      {"thread does not end in time",
       "[USER]\nSERVERPATH=X\\\n",
       0,
       false,
       true,
       true,
       false,
       {"terminate", "synchronize 1000"},
       1},
      {"multi-user switched on",
       "[USER]\nMULTIUSER=YES\n",
       0,
       true,
       true,
       false,
       true,
       {"setUser SERVER"},
       0},
      {"multi-user with a user", "[USER]\nMULTIUSER=YES\n", 2, true, true, false, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture.dir.write("USER.INI", "[CUSTOMER]\nNUMBER=1\nNAME=N\nPASSWORD=*E*3A9F01\n" + c.user);
    lens("[CONFIGURATION]\nPASSWORD=NO\n");
    auto session = std::make_shared<FakeSession>();
    session->nUser = c.nUser;
    session->ends = c.ends;
    pub().oPubUser = platform::Value(session);
    pub().lPubExit = false;
    boxes->clear();
    // The multi-user page stands in: the file holds what it would have written.
    std::vector<std::string> saved;
    windows::settings::setConfigPageFactory("MULTIUSER", [&saved](QWidget* area, ui::Pos pos, ui::Size size) {
      return new RecordingPage(area, pos, size, "MULTIUSER", saved, true);
    });
    auto dlg = open();
    EXPECT_EQ(dlg->SaveConfiguration(), c.result);
    EXPECT_EQ(pub().lPubExit.load(), c.exit);
    EXPECT_EQ(session->calls, c.calls);
    EXPECT_EQ(session->lMulti, c.multi);
    ASSERT_EQ(boxes->texts().size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(boxes->texts()[0], ui::langText(10160) + ".\r\n" + ui::langText(10161) + ".");
    }
    pub().oPubUser = platform::Value();
  }
}

// Every page of the window on (archive, sales printers, the server page in
// expert mode, the tracer), saved through the bar with nothing changed, on
// the folders a shop has: as the first start made it, and as an earlier
// release or the shop left it (keys missing, given by MEROVANT.INI alone,
// empty in USER.INI), also on a multi-user workstation with a file of its
// own. No settings file changes by a byte, from the first save on.
TEST_F(SettingsWindow, ASaveWithNothingChangedOnEveryPageLeavesEveryFileAsItWas) {
  windows::tracer::installTracerPage();
  shape::records::registerTracerTableFunctions(platform::functions());
  ui::ScopedPrinterList printers({{"Laser", "Ink"}, "Ink"});
  fixture.dir.write("drive/Shared/ORDER/ORDER_HEADER.DBF", "x");
  platform::setDriveRoot('S', fixture.dir.path() / "drive");
  const std::string customer = "[CUSTOMER]\r\nNUMBER=10001\r\nNAME=Optik Road\r\n";
  // What MEROVANT.INI gives the pages where USER.INI does not.
  const std::string shared =
      "[PRINTER]\r\nDEVNAME=Laser\r\nSCALEFORM=0.89\r\n[MONITOR]\r\nMEASUREMENT=98\r\n"
      "[ARCHIVE]\r\nSTART=ATEND\r\nAUTO=NO\r\n[INTERFACE]\r\nORDERING=FRAL\r\nCONSULTEXP=YES\r\n"
      "[PRINTER_DELIVERY]\r\nDEVNAME=Laser\r\nBORDERTOP=5\r\nBORDERLEFT=3\r\n"
      "[PRINTER_LABEL]\r\nDEVNAME=Gone\r\nBORDERTOP=x\r\n";
  const std::string empty =
      "[PRINTER]\r\nDEVNAME=\r\nSCALEFORM=\r\n[MONITOR]\r\nMEASUREMENT=\r\n"
      "[ORDER]\r\nRECSTATUS=\r\nDELETE=\r\nDEFAULTTYPE=\r\nDEFAULTGROUP=\r\nEDGEPINBEVEL=\r\n"
      "[PRODUCT]\r\nSETSTOCK=\r\n[PRICE]\r\nCOLUMN=\r\nSWITCH=\r\n"
      "[ARCHIVE]\r\nMONTH=\r\nCYCLE=\r\nSTART=\r\nAUTO=\r\n"
      "[INTERFACE]\r\nIMPORTSTATUS=\r\nORDERING=\r\nCONSULTING=\r\n"
      "[PRINTER_DELIVERY]\r\nDEVNAME=\r\nBORDERTOP=\r\n[TRACER]\r\nTRACER=\r\nPORT=\r\n";
  struct Case {
    const char* what;
    std::string lens, user;  // added to the shipped files; user "-" stands for USER.INI as shipped
    std::string session;     // "", SERVER or LOCAL: a multi-user workstation with USER001.INI
    std::string own;         // USER001.INI
  };
  const Case cases[] = {
      {"as the first start made it", "", "-", "", ""},
      {"keys missing", "", "[LANGUAGE]\r\nLANG_GUI=en\r\n", "", ""},
      {"keys in MEROVANT.INI only", shared, "[LANGUAGE]\r\nLANG_GUI=en\r\n", "", ""},
      {"keys empty in USER.INI", shared, "[LANGUAGE]\r\nLANG_GUI=en\r\n" + empty, "", ""},
      {"a multi-user workstation", shared,
       "[LANGUAGE]\r\nLANG_GUI=en\r\n[USER]\r\nMULTIUSER=YES\r\n[ORDER]\r\nDEFAULTTYPE=GLAZING\r\n", "SERVER",
       ""},
      {"a local multi-user workstation", shared,
       "[LANGUAGE]\r\nLANG_GUI=en\r\n[USER]\r\nMULTIUSER=YES\r\nMULTITYPE=LOCAL\r\nSERVERPATH=S:"
       "\\SHARED\\\r\n" +
           empty,
       "LOCAL", "[PRINTER]\r\nSCALEFORM=\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(fixture.dir.path()))
      if (e.is_regular_file()) std::filesystem::remove(e.path());
    ASSERT_TRUE(config::writeDefaultSettings(fixture.dir.path()));
    fixture.writeShell(fixture.dir.read("SHELL.INI"));
    // Written key by key, into the sections the shipped file has.
    TIniFile lensFile("MEROVANT.INI");
    std::string at;
    for (const std::string& line :
         config::SPLITTEXT("[CONFIGURATION]\r\nARCHIVE=YES\r\nEXPERTMODE=YES\r\nPRINTERSALES=YES\r\n"
                           "PRICE=FULL\r\n" +
                               c.lens,
                           "\r\n"))
      if (line.starts_with("[")) {
        at = line.substr(1, line.size() - 2);
      } else if (const size_t is = line.find('='); is != std::string::npos) {
        ASSERT_TRUE(lensFile.writeString(at, line.substr(0, is), line.substr(is + 1)));
      }
    fixture.dir.write("USER.INI", (c.user == "-" ? fixture.dir.read("USER.INI") : c.user) + customer);
    std::shared_ptr<TIniFile> own;
    if (!c.session.empty()) {
      fixture.dir.write("USER001.INI", c.own);
      own = std::make_shared<TIniFile>("USER001.INI");
    }
    pub().oUserAdd = own;
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI", own);
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    ASSERT_TRUE(pub().oUserIni->writeString("CUSTOMER", "PASSWORD", "road", true));
    auto session = std::make_shared<FakeSession>();
    if (!c.session.empty()) {
      session->lMulti = true;
      session->nUser = 1;
      session->cType = c.session;
      session->cPath = c.session == "LOCAL" ? "S:\\SHARED\\" : "";
      pub().oPubUser = platform::Value(session);
    }
    const auto files = [&] {
      std::map<std::string, std::string> bytes;
      for (const auto& e : std::filesystem::directory_iterator(fixture.dir.path()))
        if (platform::upper(e.path().extension().string()) == ".INI")
          bytes[e.path().filename().string()] = fixture.dir.read(e.path().filename().string());
      return bytes;
    };
    const std::map<std::string, std::string> before = files();
    for (int save = 1; save <= 2; ++save) {
      SCOPED_TRACE(save);
      bool saved = false;
      std::vector<std::string> pages;
      test::whenShown("ConfigDlg", [&](QWidget* w) {
        auto* dlg = static_cast<ConfigDlg*>(w);
        test::click(dlg->oExpertMode->oStat);
        // Each page of the tree looked at, as a user goes through them.
        for (const std::string& key : treeKeys(*dlg)) {
          mark(*dlg, key);
          pages.push_back(key);
        }
        test::click(test::control(w, ui::VQ_Controlbar::buttonName("CONFIG", 1)));
        saved = true;
      });
      EXPECT_TRUE(app::CONFIGURATION(""));
      EXPECT_TRUE(saved);
      EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
      EXPECT_EQ(pages, (std::vector<std::string>{"GENERAL", "CUSTOMER", "TRACER", "PRICE", "ORDER", "DEFAULT",
                                                 "INTERFACE", "MULTIUSER", "SALESPRINT", "SERVER"}));
      EXPECT_TRUE(session->calls.empty());
      const std::map<std::string, std::string> after = files();
      for (const auto& [name, bytes] : after) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bytes, before.contains(name) ? before.at(name) : "(no file)");
      }
      EXPECT_EQ(after.size(), before.size());
    }
    pub().oPubUser = platform::Value();
    pub().oUserAdd.reset();
  }
  platform::setDriveRoot('S', {});
}

// A multi-user workstation whose own file already holds the keys (kept
// from its time as a single workstation): each page's fields changed
// through the window go into that file, the one the program reads first, on
// both layouts, and the roads that read them take the change; the shared
// USER.INI stays as it was.
TEST_F(SettingsWindow, AMultiUserWorkstationsChangeGoesIntoTheFileItReadsFirst) {
  fixture.dir.write("drive/Shared/ORDER/ORDER_HEADER.DBF", "x");
  platform::setDriveRoot('S', fixture.dir.path() / "drive");
  pub().oLang = std::make_shared<config::VQ_Language>();
  const std::string keys =
      "[INTERFACE]\r\nIMPORTSTATUS=%s\r\nORDERING=%s\r\n[PRICE]\r\nCOLUMN=%s\r\nSWITCH=%s\r\n"
      "[ARCHIVE]\r\nMONTH=%s\r\nCYCLE=%s\r\nSTART=%s\r\nAUTO=%s\r\nAUTODELETE=%s\r\n";
  const auto filled = [&](std::initializer_list<const char*> values) {
    std::string out = keys;
    for (const char* v : values) out.replace(out.find("%s"), 2, v);
    return out;
  };
  for (const std::string layout : {"SERVER", "LOCAL"}) {
    SCOPED_TRACE(layout);
    fixture.dir.write("MEROVANT.INI",
                      "[CONFIGURATION]\r\nDATAACCESS=DBASE\r\nPASSWORD=NO\r\nPRICE=FULL\r\nARCHIVE=YES\r\n");
    const std::string shared =
        "[USER]\r\nMULTIUSER=YES\r\n" +
        (layout == "LOCAL" ? std::string("MULTITYPE=LOCAL\r\nSERVERPATH=S:\\SHARED\\\r\n") : std::string()) +
        "[CUSTOMER]\r\nNUMBER=1\r\nNAME=N\r\n" +
        filled({"PREP", "GARVOLT", "5", "YES", "6", "10", "ATEND", "NO", "YES"});
    fixture.dir.write("USER.INI", shared);
    fixture.dir.write("USER001.INI", filled({"REQU", "FRAL", "1", "NO", "1", "7", "ATSTART", "YES", "NO"}));
    auto own = std::make_shared<TIniFile>("USER001.INI");
    pub().oUserAdd = own;
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI", own);
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    auto session = std::make_shared<FakeSession>();
    session->lMulti = true;
    session->nUser = 1;
    session->cType = layout;
    session->cPath = layout == "LOCAL" ? "S:\\SHARED\\" : "";
    pub().oPubUser = platform::Value(session);

    auto dlg = open();
    ASSERT_TRUE(test::showActive(dlg.get()));
    auto& interface = *static_cast<windows::settings::ConfigInterface*>(dlg->page("INTERFACE"));
    auto& price = *static_cast<windows::settings::ConfigPrice*>(dlg->page("PRICE"));
    auto& archive = *static_cast<windows::settings::ConfigArchive*>(dlg->page("ARCHIVE"));
    // The pages show the workstation's own values.
    EXPECT_TRUE(interface.RBREQU->getData());
    EXPECT_TRUE(price.RBPRICE1->getData());
    EXPECT_TRUE(archive.RBSTART->getData());
    mark(*dlg, "INTERFACE");
    test::click(interface.RBIMPT->oStat);
    interface.CBORDERING->setKey(platform::Value("EDIFACT"));
    mark(*dlg, "PRICE");
    test::click(price.RBPRICE2->oStat);
    test::click(price.CHBPRICESWITCH->oStat);
    mark(*dlg, "ARCHIVE");
    for (ui::XG_DesignCheckBox* box : {archive.CHBARCHIVE, archive.CHBDELETE}) test::click(box->oStat);
    for (ui::XG_DesignRadioButton* button : {archive.RB3MONTH, archive.RBMONTH, archive.RBEND})
      test::click(button->oStat);
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
    EXPECT_TRUE(session->calls.empty());

    EXPECT_EQ(fixture.dir.read("USER001.INI"),
              filled({"IMPT", "EDIFACT", "3", "YES", "3", "30", "ATEND", "NO", "YES"}));
    EXPECT_EQ(fixture.dir.read("USER.INI"), shared);
    // What the roads read: the import's state, the import's and the export's
    // interface, the order entry's price column, the archive run and the
    // start's archiving.
    const config::Settings user = config::userSettings(), lens = config::lensSettings();
    EXPECT_EQ(config::statusSetting(user, config::kImportStatus).code, "IMPT");
    EXPECT_EQ(lens.text("INTERFACE", "ORDERING"), "EDIFACT");
    EXPECT_EQ(pub().oUserIni->GetString("PRICE", "SWITCH"), "YES");
    EXPECT_EQ(config::Settings(pub().oLensIni.get()).number("PRICE", "COLUMN", 1), 3);
    EXPECT_EQ(user.number("ARCHIVE", "MONTH", 1), 3);
    EXPECT_EQ(user.number("ARCHIVE", "CYCLE", 7), 30);
    EXPECT_TRUE(pub().oUserIni->getLogical("ARCHIVE", "AUTODELETE", false));
    EXPECT_EQ(lens.text("ARCHIVE", "AUTO") + " " + lens.text("ARCHIVE", "START", "ATSTART"), "NO ATEND");
    dlg.reset();
    pub().oPubUser = platform::Value();
    pub().oUserAdd.reset();
  }
  platform::setDriveRoot('S', {});
}

// The settings window as the menu opens it on a first start's data folder,
// over a USER.INI the shop wrote by hand (blanks around "=", a comment
// behind a code, quotes, lower case): saved with nothing changed, every
// line the shop wrote stays as it was, on every page, and a second save
// changes no byte; one choice changed rewrites its line alone, keeping the
// shop's comment.
TEST_F(SettingsWindow, ASaveKeepsEveryLineTheShopWroteAndTheCommentOfAChangedOne) {
  ASSERT_TRUE(config::writeDefaultSettings(fixture.dir.path()));
  fixture.writeShell(fixture.dir.read("SHELL.INI"));
  const std::string shop =
      "[LANGUAGE]\r\nLANG_GUI=en\r\n"
      "[USER]\r\nNAME = Anna\r\nMULTIUSER=no ; one workstation\r\n"
      "[CUSTOMER]\r\nNUMBER = 4711\r\nNAME=Optik Nord\r\n"
      "[ORDER]\r\nRECSTATUS=REQU ; drafts\r\nDELETE=DIRECT\r\nDEFAULTTYPE = STD\r\n"
      "EDGEPINBEVEL = YES\r\n"
      "[INTERFACE]\r\nIMPORTSTATUS=IMPT ; imported\r\nCONSULTEXP = NO\r\n"
      "[PRICE]\r\nCOLUMN=1 ; retail\r\nSWITCH = YES\r\n"
      "[PROXY]\r\nIP = 10.0.0.1\r\nPORT = 8080 ; the shop's proxy\r\n";
  fixture.dir.write("USER.INI", shop);
  pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
  pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
  pub().oLang = std::make_shared<config::VQ_Language>();
  ASSERT_TRUE(pub().oUserIni->writeString("CUSTOMER", "PASSWORD", "geheim", true));
  const std::string asWritten = fixture.dir.read("USER.INI");
  const std::vector<std::string> written = config::SPLITTEXT(asWritten, "\r\n");

  // The window saved through its bar, after change ran on it.
  const auto save = [&](const std::function<void(ConfigDlg&)>& change) {
    bool saved = false;
    test::whenShown("ConfigDlg", [&](QWidget* w) {
      auto* dlg = static_cast<ConfigDlg*>(w);
      change(*dlg);
      test::click(test::control(w, ui::VQ_Controlbar::buttonName("CONFIG", 1)));
      saved = true;
    });
    EXPECT_TRUE(app::CONFIGURATION(""));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(boxes->texts().empty()) << boxes->texts().front();
    return fixture.dir.read("USER.INI");
  };
  const std::string unchanged = save([](ConfigDlg&) {});
  const std::vector<std::string> lines = config::SPLITTEXT(unchanged, "\r\n");
  // Nothing changed: no key is written, not even one the file lacks.
  EXPECT_EQ(unchanged, asWritten);
  // Each line the shop wrote is there as written, in its order.
  std::size_t at = 0;
  for (const std::string& line : written) {
    SCOPED_TRACE(line);
    const auto found = std::find(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), line);
    ASSERT_NE(found, lines.end());
    at = static_cast<std::size_t>(found - lines.begin()) + 1;
  }
  EXPECT_EQ(save([](ConfigDlg&) {}), unchanged);

  // The draft status changed to prepared: that line alone, its comment kept.
  const std::string changed = save([](ConfigDlg& dlg) {
    static_cast<windows::settings::ConfigOrder*>(dlg.page("ORDER"))->RBPrep->setData(true);
  });
  std::vector<std::string> expected = lines;
  *std::find(expected.begin(), expected.end(), "RECSTATUS=REQU ; drafts") = "RECSTATUS=PREP ; drafts";
  EXPECT_EQ(config::SPLITTEXT(changed, "\r\n"), expected);
}

// ------------------------------------------------------- the customer page

TEST_F(SettingsWindow, TheCustomerIsTypedSavedWithTheBarAndThePasswordKeptEnciphered) {
  bool saved = false;
  test::whenShown("ConfigDlg", [&](QWidget* w) {
    auto* dlg = static_cast<ConfigDlg*>(w);
    mark(*dlg, "CUSTOMER");
    // Object names are unique within a page; the general page has an OPASSWORD too.
    QWidget* customer = dlg->page("CUSTOMER")->pageWidget();
    test::type(test::control(customer, "OCUSTNO"), " 4711 ");
    test::type(test::control(customer, "OCUSTNAME"), "Optik Nord");
    test::type(test::control(customer, "OPASSWORD"), "geheim");
    EXPECT_TRUE(dlg->page("CUSTOMER")->pageWidget()->isVisible());
    test::click(test::control(w, ui::VQ_Controlbar::buttonName("CONFIG", 1)));
    saved = true;
  });
  EXPECT_TRUE(app::CONFIGURATION(""));
  ASSERT_TRUE(saved);
  const TIniFile user("USER.INI");
  EXPECT_EQ(user.GetString("CUSTOMER", "NUMBER"), "4711");
  EXPECT_EQ(user.GetString("CUSTOMER", "NAME"), "Optik Nord");
  EXPECT_EQ(user.GetString("CUSTOMER", "PASSWORD", "", true), "geheim");
  EXPECT_EQ(fixture.dir.read("USER.INI").find("geheim"), std::string::npos);

  // The close button leaves without saving.
  test::whenShown("ConfigDlg", [&](QWidget* w) {
    test::type(test::control(w, "OCUSTNAME"), "Other");
    test::click(test::control(w, ui::VQ_Controlbar::buttonName("CONFIG", 2)));
  });
  EXPECT_FALSE(app::CONFIGURATION("GENERAL"));
  EXPECT_EQ(TIniFile("USER.INI").GetString("CUSTOMER", "NAME"), "Optik Nord");
}

TEST_F(SettingsWindow, TheCustomerPageOffersAndPlacesItsRowsByTheInstallation) {
  struct Case {
    const char* what;
    std::string lens;
    std::vector<std::string> chain;
    int name, password;  // y of the name and password fields; 0 hidden
    bool special;
  };
  const Case cases[] = {
      {"nothing set",
       "",
       {"OCUSTNO", "OCUSTGROUP", "OCUSTCHAIN", "OCUSTNAME", "OCUSTSTREET", "OCUSTCITY", "OCUSTZIP",
        "OPASSWORD"},
       240,
       106,
       false},
      {"MIN", "[CONFIGURATION]\nCUSTOMER=MIN\n", {"OCUSTNO", "OCUSTNAME", "OPASSWORD"}, 320, 286, false},
      {"no groups",
       "[CONFIGURATION]\nCUSTGROUP=NO\nSPECIALINI=YES\n",
       {"OCUSTNO", "OCUSTNAME", "OCUSTSTREET", "OCUSTCITY", "OCUSTZIP", "OPASSWORD", "OSPECIAL"},
       300,
       166,
       true},
      {"no password",
       "[CONFIGURATION]\nPASSWORD=NO\n",
       {"OCUSTNO", "OCUSTGROUP", "OCUSTCHAIN", "OCUSTNAME", "OCUSTSTREET", "OCUSTCITY", "OCUSTZIP"},
       240,
       0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lens(c.lens);
    auto dlg = open("CUSTOMER");
    const windows::settings::ConfigCustomer& p = *dlg->oCustomer;
    std::vector<std::string> chain;
    for (const ui::XG_DesignSLE* f : p.aEntry) chain.push_back(f->objectName().toStdString());
    EXPECT_EQ(chain, c.chain);
    EXPECT_EQ(p.OCUSTNAME->currentPos().y, c.name);
    EXPECT_EQ(p.OPASSWORD->isHidden() ? 0 : p.OPASSWORD->currentPos().y, c.password);
    EXPECT_EQ(!p.OSPECIAL->isHidden(), c.special);
    EXPECT_EQ(p.OSPECIAL->currentPos().y, 69);
  }
  // The edition UWA takes ten password characters.
  lens("[CONFIGURATION]\nTYPE=UWA\n");
  auto dlg = open("CUSTOMER");
  ASSERT_TRUE(test::showActive(dlg.get()));
  test::type(dlg->oCustomer->OPASSWORD, "123456789012");
  EXPECT_EQ(dlg->oCustomer->OPASSWORD->getData(), "1234567890");
}

TEST_F(SettingsWindow, ABadCustomerEntryIsRefusedWithTheFocusOnItsFieldAndNothingWritten) {
  struct Case {
    const char* what;
    std::string lens;
    const char* number;
    const char* name;
    const char* password;
    const char* focused;  // "" saved
  };
  const Case cases[] = {
      {"no number", "", "  ", "N", "pw", "OCUSTNO"},
      {"KIWCH: seven with blanks", "[MEROVANT]\nTYPE=KIWCH\n", " 12345 ", "N", "pw", "OCUSTNO"},
      {"KIWCH: seven", "[MEROVANT]\nTYPE=KIWCH\n", "1234567", "N", "pw", ""},
      {"no name", "", "1", " ", "pw", "OCUSTNAME"},
      {"no password", "", "1", "N", "", "OPASSWORD"},
      {"no password where there are none", "[CONFIGURATION]\nPASSWORD=NO\n", "1", "N", "", ""},
      {"a line break in the name", "", "1", "N\r\nNUMBER=2", "pw", "OCUSTNAME"},
      {"a tab in the number", "", "1\t2", "N", "pw", "OCUSTNO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture.dir.write("USER.INI", "");
    lens(c.lens);
    boxes->clear();
    auto dlg = open("CUSTOMER");
    ASSERT_TRUE(test::showActive(dlg.get()));
    windows::settings::ConfigCustomer& page = *dlg->oCustomer;
    page.OCUSTNO->setData(c.number);
    page.OCUSTNAME->setData(c.name);
    page.OPASSWORD->setData(c.password);
    const bool saved = page.SaveConfiguration();
    EXPECT_EQ(saved, std::string(c.focused).empty());
    if (saved) {
      EXPECT_EQ(TIniFile("USER.INI").GetString("CUSTOMER", "NUMBER"), platform::allTrim(c.number));
      continue;
    }
    EXPECT_EQ(fixture.dir.read("USER.INI"), "");
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_EQ(boxes->texts()[0], ui::langText(10023));
    QWidget* focus = QApplication::focusWidget();
    while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName().toStdString(), c.focused);
  }
}

TEST_F(SettingsWindow, AUserFileThatCannotBeWrittenRefusesTheSaveAndKeepsTheWindowOpen) {
  auto dlg = open("CUSTOMER");
  // The user's settings lie where no file can be written.
  pub().oUserIni = std::make_shared<TIniFile>(test::unwritablePath(fixture.dir, "USER.INI").string());
  dlg->oCustomer->OCUSTNO->setData("1");
  dlg->oCustomer->OCUSTNAME->setData("N");
  dlg->oCustomer->OPASSWORD->setData("pw");
  EXPECT_FALSE(dlg->SaveConfiguration());
  EXPECT_FALSE(dlg->lRet);
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{ui::langText(10023)});
  bool closed = false;
  ui::onClose(dlg.get(), [&closed] { closed = true; });
  test::processEvents();
  EXPECT_FALSE(closed);
}

// The shipped settings: every page of the tree opens alone, the window saves.
// With ORV_SETTINGS_PNG_DIR=FOLDER (under Xvfb) the pages are pictured for
// the docs, in English and German.
TEST_F(SettingsWindow, TheShippedDefaultsOpenEveryPageAndSave) {
  ASSERT_TRUE(config::writeDefaultSettings(fixture.dir.path()));
  const std::string user = fixture.dir.read("USER.INI");
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    std::string shipped = user;
    const std::string key = "LANG_GUI=de";
    shipped.replace(shipped.find(key), key.size(), std::string("LANG_GUI=") + lang);
    fixture.dir.write("USER.INI", shipped);
    fixture.writeShell(fixture.dir.read("SHELL.INI"));
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    auto dlg = open("CUSTOMER");
    ASSERT_TRUE(test::showActive(dlg.get()));
    const char* const dir = std::getenv("ORV_SETTINGS_PNG_DIR");
    const std::string suffix = std::string(lang) == "en" ? "" : "-de";
    const auto picture = [&](const std::string& name) {
      test::processEvents();
      if (dir) {
        EXPECT_TRUE(dlg->grab().save(QDir(dir).filePath(QString::fromStdString(name + suffix + ".png"))));
      }
    };
    picture("settings");
    for (const std::string& key : treeKeys(*dlg)) {
      SCOPED_TRACE(key);
      mark(*dlg, key);
      EXPECT_EQ(shownPages(*dlg), std::vector<std::string>{key});
      // No caption of the shown page is missing from the language table.
      for (const QLabel* label : dlg->page(key)->pageWidget()->findChildren<QLabel*>())
        EXPECT_NE(label->text().left(2), "L_") << label->objectName().toStdString();
      std::string name = key;
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (key != "CUSTOMER") picture("settings-" + name);
    }
    // The archive page is off in the shipped settings; it still opens.
    auto* archive = new QTreeWidgetItem(dlg->oConfigMenu, QStringList(ui::toQString(ui::langText(10240))));
    archive->setData(0, Qt::UserRole, QString("ARCHIVE"));
    dlg->oConfigMenu->setCurrentItem(archive);
    EXPECT_EQ(shownPages(*dlg), std::vector<std::string>{"ARCHIVE"});
    picture("settings-archive");
    delete archive;
    dlg->oCustomer->OCUSTNO->setData("4711");
    dlg->oCustomer->OCUSTNAME->setData("Optik");
    dlg->oCustomer->OPASSWORD->setData("pw");
    EXPECT_TRUE(dlg->SaveConfiguration());
    EXPECT_TRUE(boxes->texts().empty());
  }
}

}  // namespace
}  // namespace orv
