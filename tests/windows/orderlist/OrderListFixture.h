/*
 * Builds a working folder with settings and tables, copies the new tables as the archive, then
 * opens the order tables and fills them from kOrders. A test calls open() for the list window,
 * drives it with the click helpers and reads it back through numbers(). Settings, language and
 * archive folder travel through the shared pub(), so the ini files must be written and loaded
 * before the table functions that take them. TearDown() removes the window before it closes the
 * tables.
 */
#pragma once
// The order list in a shell window of mode LIST over DBF order tables made
// by the program's own first start, with fixture orders of every status.

#include <QHeaderView>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/DbfTestSupport.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Geometry.h"
#include "ui/Text.h"
#include "ui/Threads.h"
#include "ui/XbpImageMenu.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "uisupport/UiHarness.h"
#include "windows/orderlist/List.h"

namespace orv::windows::orderlist {
namespace {

namespace fs = std::filesystem;
using data::RecordDate;
using data::RecordValue;
using platform::Value;

// Publishes nUpdateSec through its class info, so code that looks members up by name at run time
// can find it.
class UserStub : public platform::Object {
  ORV_OBJECT(UserStub)
 public:
  double nUpdateSec = 0;
};
inline const platform::ClassInfo& UserStub::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<UserStub>("UserStub").member("nUpdateSec", &UserStub::nUpdateSec).build();
  return info;
}

constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";
// TearDown() closes by this longer list, so archive tables that a test opened itself are covered
// too.
constexpr const char* kAll =
    "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS;ORDHEADARCH;ORDPROPARCH;ORDCOMPARCH;ORDSHAPEARCH;"
    "ORDSTATUSARCH";

struct Order {
  const char* number;
  const char* stat;
  const char* type;
  const char* reference;
  // add() also derives the status date from it, as day 30 - day of November, so it has to stay
  // between 1 and 29.
  int day;  // entry day in December 2026
  const char* status = "";
  // 0 means not sent: add() then leaves SENDDATE and SENDTIME unset.
  int sentDay = 0;
  const char* supplierNo = nullptr;  // ORDNUMBX; else "778" when sent, "0" when not
};

// Every status and type code once, and two records the list never shows.
const Order kOrders[] = {
    {"1001", "REQU", "N", "Miller", 1},
    {"1002", "PREP", "N", "smith", 2},
    {"1003", "CHCK", "F", "Smithers", 3},
    {"1004", "ERR ", "E", "Jones", 4},
    {"1005", "ORDR", "G", "SMITHSON", 5, "30", 6},
    {"1006", "ORDM", "S", "Brown", 6, "40"},
    {"1007", "IMPT", "N", "Imported", 7},
    {"1008", "DELV", "N", "Delivered", 8, "XXXX"},
    {"1009", "ARCH", "N", "Archived", 9},
    {"1010", "XYZ ", "N", "Odd status", 10},
    {"1011", "PREP", "X", "Odd type", 11},
};

class OrderList : public test::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    // Fixed borders and desktop size keep window geometry independent of the machine that runs the
    // test.
    ui::setFrameBorders({0, 0});
    ui::setDesktopSize({1280, 1024});
    config::writeDefaultSettings(dir_.path());
    // Comes after the default settings, so that the MEROVANT.INI written here is the one that
    // stands.
    lens("");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    registerOrderListFunctions(platform::functions());
    // A binding that already exists is kept; otherwise the name gets an action that does nothing
    // and returns an empty Value.
    if (!platform::functions().exists("SHOWSYSTINFO"))  // the help menu's action
      platform::functions().bind("SHOWSYSTINFO", [] { return Value(); });
    tables::createMissingTables(*pub().oLensIni);
    fs::create_directories(dir_ / "ARCH");
    // Copied before the inserts below, so the archive has the same table structure but none of the
    // fixture orders. copy_file throws if a target file already exists.
    for (const auto& e : fs::directory_iterator(dir_ / "ORDER"))
      fs::copy_file(e.path(), dir_ / "ARCH" / e.path().filename());
    pub().cPubArchOrd = tables::archiveFolder(*pub().oLensIni);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni));
    for (const Order& o : kOrders) add("OrdHead", o);
    // The head of order 1006 has status 40, so the first record matches it and the second does
    // not. Code that simply took the last record would show the wrong text.
    status("OrdStatus", "1006", "40", "At the maker");
    status("OrdStatus", "1006", "50", "later record");
  }
  void TearDown() override {
    // The QPointer is null if the window is already gone, and deleting null does nothing.
    delete shell_.data();
    tables::CLOSE_DBF_TABLE(kAll);
    pub().lPubArchOpen = false;
    ui::setDesktopSize({});
    DbfTest::TearDown();
  }

  // Rewrites the whole file and reloads it. The configuration text continues the [CONFIGURATION]
  // section, while extra follows it and may open sections of its own. Both need a closing line
  // break, or the next text joins their last line.
  void lens(const std::string& extra, const std::string& configuration = "") {
    dir_.write("MEROVANT.INI",
               "[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n"
               "[CONFIGURATION]\nARCHIVE=YES\n" +
                   configuration + extra);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // Puts the new text in front of the existing file, so it must bring its own section header.
  // Reading in binary mode keeps the old line ends as they are.
  void shellKeys(const std::string& extra) {
    std::ifstream in(dir_ / "SHELL.INI", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    dir_.write("SHELL.INI", extra + "\r\n" + text);
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  }

  void add(const char* table, const Order& o) {
    data::DBF_Table* t = tables::dbfTable(table);
    ASSERT_TRUE(t);
    data::RecordPtr r = t->Record();
    // Right-aligned in ten characters, "1001" becoming six blanks and the number; status() pads
    // the same way so that its records match the order.
    r->set("ORDNUMB", RecordValue(platform::padL(o.number, 10)));
    r->set("RECSTAT", RecordValue(o.stat));
    r->set("RECTYPE", RecordValue(o.type));
    r->set("REFERENCE", RecordValue(o.reference));
    r->set("ENTRYDATE", RecordValue(RecordDate::make(2026, 12, o.day)));
    r->set("ENTRYTIME", RecordValue("10:00:00"));
    // Runs against the entry date: order 1001 has 1 December and 29 November, order 1011 has 11
    // December and 19 November. Sorting by one date therefore gives the reverse of sorting by the
    // other.
    r->set("STATDATE", RecordValue(RecordDate::make(2026, 11, 30 - o.day)));
    r->set("STATTIME", RecordValue("11:00:00"));
    r->set("STATUS", RecordValue(o.status));
    if (o.sentDay) {
      r->set("SENDDATE", RecordValue(RecordDate::make(2026, 12, o.sentDay)));
      r->set("SENDTIME", RecordValue("12:30:00"));
    }
    // An explicit supplierNo wins. Without one, order 1005 with sentDay 6 gets "778" and order
    // 1006, which has a status but no sentDay, gets "0".
    r->set("ORDNUMBX", RecordValue(o.supplierNo ? o.supplierNo : o.sentDay ? "778" : "0"));
    r->set("SUPPCODE", RecordValue("QO"));
    ASSERT_TRUE(t->insert(r));
  }
  void status(const char* table, const char* number, const char* value, const char* text) {
    data::DBF_Table* t = tables::dbfTable(table);
    data::RecordPtr r = t->Record();
    r->set("ORDNUMB", RecordValue(platform::padL(number, 10)));
    r->set("STATUS", RecordValue(value));
    r->set("STATTEXT", RecordValue(text));
    ASSERT_TRUE(t->insert(r));
  }

  // The list fills the shell's main area, enlarged by extra. oShell is set before create(), so it
  // is already there while the list builds itself. The reference is good until TearDown() deletes
  // the shell.
  List& open(ui::Size extra = {0, 0}) {
    shell_ = ui::CREATESHELLWINDOW("", "LIST");
    EXPECT_TRUE(shell_);
    QWidget* area = shell_->oMain;
    ui::Size size = ui::currentSize(area);
    size.w += extra.w;
    size.h += extra.h;
    list_ = new List(area, nullptr, {0, 0}, size, false);
    list_->oShell = shell_;
    list_->create();
    list_->show();
    test::showActive(shell_);
    return *list_;
  }

  // The order numbers as listed, trimmed.
  std::vector<std::string> numbers() const {
    std::vector<std::string> out;
    // An empty list gives an empty vector without its rows being read.
    if (list_->lEmpty) return out;
    for (const auto& row : list_->rows()) out.push_back(platform::allTrim(row[3].text()));
    return out;
  }
  void clickBox(ui::XG_DesignRadioBox* box) {
    test::click(box);
    test::processEvents();
  }
  // Columns count from 1 here but from 0 in the header. The click lands 5 pixels inside the
  // section, in viewport coordinates, so a scrolled header is hit correctly.
  void clickHeading(int column) {
    QHeaderView* h = list_->oBrow->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column - 1) + 5, 5));
    test::processEvents();
  }
  std::string text(int n) const { return pub().oLang->getText(n); }

  QPointer<ui::VQ_ShellDialog> shell_;
  List* list_ = nullptr;
};
}  // namespace
}  // namespace orv::windows::orderlist
