// A shop on SQL storage: a fresh data folder whose MEROVANT.INI names an
// empty MariaDB database of the test server, the program started as main()
// starts it. Its first start makes the tables and the sample catalogue; an
// order is entered on the shipped edition's SQL panel, priced, saved,
// listed, reopened, copied, changed in status, printed, sent, exported,
// imported back and deleted. Two program processes then save at once into
// the same database.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "acceptance/Road.h"
#include "acceptance/RoadCatalogue.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "tables/SqlTableLayout.h"
#include "tables/TableSchema.h"
#include "ui/Controls.h"
#include "ui/PrinterList.h"
#include "ui/XbpImageMenu.h"
#include "ui/controls/XG_DesignButton.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

constexpr const char* kReference = "Road SQL";
constexpr const char* kCustomer = "4711";
struct EyeEntry {
  const char* side;
  const char* sphere;
  const char* cylinder;
  const char* axis;
  const char* addition;
};
constexpr EyeEntry kEyes[] = {{"R", "-2.00", "-0.50", "90", "2.00"}, {"L", "-1.75", "-0.25", "85", "2.00"}};
const char* const kCompared[] = {"Reference", "SphereR",   "CylinderR", "AxisR",     "AdditionR",
                                 "SphereL",   "CylinderL", "AxisL",     "AdditionL", "LensTypeR",
                                 "LensTypeL", "CoatR",     "CoatL",     "DiamR",     "DiamL"};

// The road's hands, with what the SQL road asks of the list and the order window.
class SqlHands : public Hands {
 public:
  using Hands::Hands;
  std::map<std::string, std::string> values(QWidget* window) { return Hands::values(window, kCompared); }
  int rowOf(QWidget* main, const std::string& text) {
    return road_.gui([&] { return test::listRowOf(main, text); });
  }
  std::string cell(QWidget* main, const std::string& text, const std::vector<std::string>& headings) {
    return road_.gui([&] {
      const int r = test::listRowOf(main, text);
      return r < 0 ? std::string() : test::listCell(main, r, headings);
    });
  }
  void markRow(QWidget* main, const std::string& text) {
    const int r = road_.waitFor("no row of " + text + " in the list", [&] {
      return test::listRowOf(main, text) + 1;
    }) - 1;
    road_.gui([&] { test::clickRow(main, r); });
    road_.settle();
  }
  void closeOrderWindow(const std::string& after) {
    press("oB_Lens06");
    answerBox();
    noBox(after);
    road_.waitFor("the order window stays open after Close", [] { return orderWindow() == nullptr; });
  }
};

const std::vector<std::string> kNumber = {"Number", "Order no", "Order number"};

// The status change dialog with the transition it preselects; the status
// the row shows afterwards.
std::string changeStatus(SqlHands& h, QWidget* main, const std::string& number) {
  h.markRow(main, number);
  h.press("oB_LIST08");
  QWidget* dlg = h.waitWindow("no status change dialog", [] { return test::visibleWindow("ChangeStatus"); });
  h.shoot(dlg, "sql-change-status");
  h.press("oB_Status01");
  const std::string said = h.answerBox(5000);
  if (said.empty()) h.road_.fail("the status change says nothing");
  h.road_.waitFor("the status change dialog stays open", [] { return !test::visibleWindow("ChangeStatus"); });
  return h.cell(main, number, {"Status"});
}

// The main window of a first start, past the settings window that asks
// for the customer's data; the start shows no box.
QWidget* firstStartMainWindow(SqlHands& h) {
  std::string said;
  QWidget* main = startMainWindow(h, said);
  if (!said.empty()) h.road_.fail("the first start says \"" + said + "\"");
  return main;
}

// The order's EntryUser as the database holds it, in hex, by the order's number.
using StoredUser = std::function<std::string(const std::string&)>;

void sqlRoad(Road& road, const StoredUser& storedUser) {
  SqlHands h(road);
  const fs::path data = fs::current_path();

  road.step("first start on SQL: the main window");
  QWidget* main = firstStartMainWindow(h);
  h.shoot(main, "sql-main-window");

  road.step("the multi-user page: a workstation name typed with umlauts");
  QWidget* page = h.openPage("MULTIUSER", "ConfigMultiUser");
  h.type(page, "USER", "M\u00fcller 2");
  h.closeBy("oB_Config01");
  h.answerBox();
  // USER.INI is written in the language's ANSI page.
  if (const std::string written = config::TIniFile("USER.INI").GetString("USER", "NAME");
      written != "M\xFCller 2")
    road.fail("USER.INI holds the workstation's name as \"" + written + "\"");

  road.step("New");
  h.press("oB_LIST01");
  QWidget* order = h.waitWindow("no order window after New", orderWindow);
  h.noBox("New");
  if (road.gui([&] { return test::find(order, "CustNumb")->isVisible(); }))
    h.type(order, "CustNumb", kCustomer);
  h.type(order, "Reference", kReference);
  for (const EyeEntry& e : kEyes) {
    const std::string s = e.side;
    h.type(order, "Sphere" + s, e.sphere);
    h.type(order, "Cylinder" + s, e.cylinder);
    h.type(order, "Axis" + s, e.axis);
    h.type(order, "Addition" + s, e.addition);
  }
  h.noBox("the refraction");

  road.step("a progressive lens on the SQL panel");
  if (road.gui([&] { return test::find(order, "lProgressiv") != nullptr; })) {
    road.act([&] { test::click(test::find(order, "lProgressiv")); });
    h.noBox("ticking lProgressiv");
  }
  for (const EyeEntry& e : kEyes) {
    const std::string s = e.side;
    const std::vector<std::string> lenses = h.entries(order, "LensType" + s);
    int progressive = -1;
    for (size_t i = 0; i < lenses.size() && progressive < 0; ++i)
      if (lenses[i].find("rogress") != std::string::npos) progressive = static_cast<int>(i);
    if (progressive < 0) {
      std::string all;
      for (const std::string& l : lenses) all += " \"" + l + "\"";
      road.fail("no progressive lens in list " + s + ":" + all);
    }
    h.choose(order, "LensType" + s, progressive);
    h.noBox("the lens choice " + s);
    h.chooseFirst(order, "Coat" + s);
    h.chooseFirst(order, "Diam" + s);
  }
  h.shoot(order, "sql-order-window");
  const std::map<std::string, std::string> entered = h.values(order);

  road.step("the price overview");
  h.press("oB_Lens02");
  QWidget* prices = h.waitWindow("no price overview", [] { return test::visibleWindow("PRODPRICE"); });
  h.shoot(prices, "sql-price-overview");
  // Each side shows its lens and its coating at the catalogue's prices, and
  // their sum: the price lookup reads the catalogue the first start made.
  double total = 0;
  for (const EyeEntry& e : kEyes) {
    const std::string s = e.side;
    const std::string lens = entered.at("LensType" + s), coat = entered.at("Coat" + s);
    double lensPrice = 0, coatPrice = 0;
    road.gui([&] {
      const std::string lensCode = catalogueCode("ZU6_LENSTYPE.DBF", "LENSCODE", lens);
      lensPrice = catalogueLensPrice(lensCode, entered.at("Diam" + s), number(e.sphere), number(e.cylinder));
      coatPrice = catalogueOptionPrice(catalogueCode("ZU6_OPTION.DBF", "OPTCODE", coat), lensCode);
    });
    if (lensPrice <= 0 || coatPrice <= 0) road.fail("the catalogue has no price for " + lens + " or " + coat);
    bool lensShown = false, coatShown = false, sumShown = false;
    std::string lines;
    for (int n = 1; n <= 12; ++n) {
      const std::string product = h.shown(prices, "PROD" + std::to_string(n) + s);
      const std::string price = h.shown(prices, "PRICE" + std::to_string(n) + s + "1");
      if (product.empty() && price.empty()) continue;
      lines += " \"" + product + "\" " + price + ";";
      const double value = number(price);
      if (product.rfind(lens, 0) == 0) lensShown = std::abs(value - lensPrice) < 0.005;
      if (product.rfind(coat, 0) == 0) coatShown = std::abs(value - coatPrice) < 0.005;
      if (product.rfind("Sum", 0) == 0) sumShown = std::abs(value - (lensPrice + coatPrice)) < 0.005;
    }
    char expected[160];
    std::snprintf(expected, sizeof expected, "lens %.2f, coating %.2f", lensPrice, coatPrice);
    if (!lensShown || !coatShown || !sumShown)
      road.fail("side " + s + " shows" + lines + " where the catalogue has " + expected);
    total += lensPrice + coatPrice;
  }
  const std::string shownTotal = h.shown(prices, "SUM1");
  if (std::abs(number(shownTotal) - total) >= 0.005)
    road.fail("the total shows \"" + shownTotal + "\", the sides sum to " + std::to_string(total));
  h.press("oB_Price01");
  road.waitFor("the price overview stays open", [] { return !test::visibleWindow("PRODPRICE"); });

  road.step("Save");
  h.press("oB_Lens01");
  const std::string saved = h.answerBox(10000);
  if (saved.find("saved") == std::string::npos) road.fail("Save says \"" + saved + "\"");
  if (road.gui([] { return orderWindow() != nullptr; })) h.closeOrderWindow("closing the saved order");

  road.step("the order in the list and the information view");
  road.waitFor(
      "the saved order is not in the list", [&] { return test::listRowOf(main, kReference) >= 0; }, 5000);
  const std::string number = h.cell(main, kReference, kNumber);
  if (number.empty()) road.fail("the order's row shows no number");
  // The program's OEM text in the order, the ANSI page in the database's latin1 column.
  if (const std::string user = platform::allTrim(h.stored(kReference)->cUser); user != "M\x81ller 2")
    road.fail("the order stores the user \"" + user + "\"");
  if (const std::string hex = storedUser(number); hex != "4DFC6C6C65722032")
    road.fail("order_header holds the user as the bytes " + hex);
  h.markRow(main, number);
  QWidget* info = h.control(main, "oInfo");
  if (h.shown(info, "Reference") != kReference)
    road.fail("the information view shows the reference \"" + h.shown(info, "Reference") + "\"");
  // The status as the list names it, not the catalogue's text number.
  if (h.shown(info, "STATUSTEXT") != h.cell(main, number, {"Status"}))
    road.fail("the information view names the status \"" + h.shown(info, "STATUSTEXT") + "\"");
  h.shoot(main, "sql-order-list");

  for (const char* how : {"reopened", "copied"}) {
    const bool copy = std::string(how) == "copied";
    road.step(std::string("the order ") + how);
    h.markRow(main, number);
    h.press(copy ? "oB_LIST03" : "oB_LIST02");
    QWidget* again = h.waitWindow("no order window", orderWindow);
    h.noBox(std::string("opening the order ") + how);
    std::map<std::string, std::string> now = h.values(again);
    for (const auto& [field, value] : entered)
      if (now[field] != value)
        road.fail(field + " shows \"" + now[field] + "\" " + how + ", \"" + value + "\" saved");
    h.closeOrderWindow("closing the order " + std::string(how));
  }

  road.step("status change: there and back");
  const std::string before = h.cell(main, number, {"Status"});
  const std::string changed = changeStatus(h, main, number);
  if (changed.empty() || changed == before) road.fail("the status stays \"" + before + "\"");
  if (changeStatus(h, main, number) != before)
    road.fail("the status does not come back to \"" + before + "\"");

  road.step("print: the order sheet as a PDF file");
  h.markRow(main, number);
  h.press("oB_LIST05");
  const std::string printed = h.answerBox(20000);
  const fs::path pdf = fileNamed(printed);
  if (pdf.empty() || !fs::is_regular_file(pdf))
    road.fail("Print says \"" + printed + "\" and names no PDF file");
  // The shop's own number is no customer of the database's customer table:
  // the sheet names the number, and no state for a customer not there.
  const std::string sheet = test::runTool("pdftotext", {"-layout", pdf.string(), "-"}).out;
  if (sheet.find("Customer number") == std::string::npos || sheet.find("10001") == std::string::npos)
    road.fail("the printed sheet lacks the customer number:\n" + sheet);
  if (sheet.find("(Locked)") != std::string::npos)
    road.fail("the printed sheet prints the customer it did not find as locked:\n" + sheet);

  road.step("send: the order into the outbox");
  h.markRow(main, number);
  h.press("oB_LIST07");
  const std::string sent = h.answerBox(20000);
  if (sent.find("One order was sent") == std::string::npos) road.fail("Send says \"" + sent + "\"");
  std::ifstream in(data / "OUTBOX" / "ORDERS.VCA", std::ios::binary);
  const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (record.find(kReference) == std::string::npos && record.empty())
    road.fail("no order record in OUTBOX/ORDERS.VCA");
  if (record.find("\n_USER=M\x81ller 2\r") == std::string::npos)
    road.fail("the send file does not name the user as the order stores it");
  road.waitFor("the order's row does not say it was sent",
               [&] { return test::listCell(main, test::listRowOf(main, number), {"Status"}) == "Ordered"; });

  road.step("export: the order as a FRAL file");
  h.markRow(main, number);
  road.act([] {
    auto* menu = ui::publicControl<ui::XbpImageMenu>("oM_List02");
    if (!menu) return;
    for (QAction* a : menu->actions())
      if (a->text().contains("Export FRAL")) a->trigger();
  });
  const std::string exported = h.answerBox(10000);
  const fs::path file = fileNamed(exported);
  if (file.empty() || !fs::is_regular_file(file))
    road.fail("Export says \"" + exported + "\" and names no file");

  road.step("import: the exported file back from the inbox");
  fs::create_directories(data / "INBOX");
  fs::copy_file(file, data / "INBOX" / file.filename(), fs::copy_options::overwrite_existing);
  h.press("oB_LIST10");
  h.waitWindow("no import result window", [] { return test::visibleWindow("IMPORTLOG"); });
  road.settle(1000);
  h.press("oB_Import03");
  road.waitFor("the import result window stays open", [] { return !test::visibleWindow("IMPORTLOG"); });
  std::string imported;
  road.waitFor("the imported order is not in the list", [&] {
    for (int r : test::listRowsOf(main, kReference)) {
      const std::string n = test::listCell(main, r, kNumber);
      if (!n.empty() && n != number) imported = n;
    }
    return !imported.empty();
  });
  h.markRow(main, imported);
  h.press("oB_LIST02");
  QWidget* back = h.waitWindow("no order window for the imported order", orderWindow);
  h.noBox("opening the imported order");
  for (const EyeEntry& e : kEyes)
    if (std::abs(::orv::acceptance::number(h.shown(back, std::string("Sphere") + e.side)) -
                 ::orv::acceptance::number(e.sphere)) >= 0.005)
      road.fail(std::string("the imported order's sphere ") + e.side + " is \"" +
                h.shown(back, std::string("Sphere") + e.side) + "\"");
  h.closeOrderWindow("closing the imported order");

  road.step("delete");
  for (const std::string& n : {imported, number}) {
    h.markRow(main, n);
    h.press("oB_LIST04");
    if (h.answerBox(3000).empty()) road.fail("deleting asks nothing");
    road.waitFor("the order " + n + " is still in the list", [&] { return test::listRowOf(main, n) < 0; });
  }

  road.step("quit");
  h.press("oB_LIST09");
  for (int i = 0; i < 500 && !road.programEnded(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!road.programEnded()) road.fail("the program still runs 10 s after Quit");
}

// A database of the test's own on the test server, and MEROVANT.INI of the
// data folder naming it as a shop writes it.
class SqlShop : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto env = test::TestDbEnv::fromEnv();
    if (!env) {
      if (test::TestDbEnv::required()) FAIL() << "ORV_REQUIRE_DB=1 but no ORV_TEST_DB_* environment";
      GTEST_SKIP() << "no test database (run scripts/test.sh)";
    }
    env_ = *env;
    database_ = "orvroad_" + std::to_string(::getpid());
    admin_ = std::make_unique<test::RawDb>(env_.connectString(env_.name));
    ASSERT_TRUE(admin_->ok()) << "cannot reach the test database";
    admin_->exec("DROP DATABASE IF EXISTS " + database_);
    ASSERT_TRUE(admin_->exec("CREATE DATABASE " + database_ + " CHARACTER SET latin1"));
  }
  void TearDown() override {
    if (admin_ && admin_->ok()) admin_->exec("DROP DATABASE IF EXISTS " + database_);
  }
  // Into the working folder.
  void writeSettings() {
    ASSERT_TRUE(config::writeDefaultSettings(fs::current_path()));
    config::TIniFile ini("MEROVANT.INI");
    ini.SetString("MEROVANT", "DATAACCESS", "SQL");
    ini.SetString("LANGUAGE", "LANG_GUI", "en");
    config::TIniFile("USER.INI").SetString("LANGUAGE", "LANG_GUI", "en");
    ini.SetString("SQL", "DRIVER", env_.driver);
    ini.SetString("SQL", "SERVER", env_.host);
    ini.SetString("SQL", "PORT", env_.port);
    ini.SetString("SQL", "DATABASE", database_);
    ini.SetString("SQL", "USER", env_.user, true);
    ini.SetString("SQL", "PASS", env_.password, true);
  }
  // A data folder of the test's own under the build folder, the settings
  // written into it.
  fs::path dataFolder(const std::string& name) {
    const fs::path folder = fs::path(ORV_ROAD_FOLDER).parent_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    return folder;
  }
  // The first start's customer on every route, then a JQX start (below).
  void customerKeptAndSqlSeen(bool bothKeys, const std::string& folder);
  // Tables in layouts that keep every value, on a strict server or one without strict mode (below).
  void keptLayouts(bool strictServer, const std::string& name, bool myIsamServer = false);
  long tablesMade() { return count("information_schema.tables WHERE table_schema = '" + database_ + "'"); }
  long count(const std::string& table) {
    test::RawDb db(env_.connectString(database_));
    const data::RecordRows rows = db.query("SELECT COUNT(*) FROM " + table);
    return rows.empty() || rows[0].empty() ? -1 : static_cast<long>(rows[0][0].number());
  }

  std::string entryUserHex(const std::string& number) {
    test::RawDb db(env_.connectString(database_));
    const data::RecordRows rows =
        db.query("SELECT HEX(TRIM(EntryUser)) FROM order_header WHERE TRIM(OrdNumb) = '" + number + "'");
    return rows.empty() || rows[0].empty() ? std::string("<no row>") : rows[0][0].text();
  }

  test::TestDbEnv env_;
  std::string database_;
  std::unique_ptr<test::RawDb> admin_;
};

TEST_F(SqlShop, ANewShopOnMariaDbTakesStoresListsSendsImportsAndDeletesAnOrder) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  const fs::path folder = fs::path(ORV_ROAD_FOLDER).parent_path() / "road-sql";
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  test::ScopedCwd cwd(folder / "data");
  writeSettings();
  ASSERT_FALSE(HasFatalFailure());
  app::setProgramVersion({{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
  ui::ScopedPrinterList noPrintSystem(ui::offeredPrinters({}));
  Road road(folder / "windows");
  {
    ScopedPub fresh;
    road.walk([this](Road& r) { sqlRoad(r, [this](const std::string& n) { return entryUserHex(n); }); },
              [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  }
  // The program made its tables and the sample catalogue in the database;
  // the road's orders are gone again, and none went into DBF order tables.
  EXPECT_GT(count("zu6_lenstype"), 0);
  EXPECT_EQ(count("order_header"), 0);
  EXPECT_FALSE(fs::exists(folder / "data" / "ORDER" / "ORDER_HEADER.DBF"));
}

// The lens page's Control button saves the order for control: the stored
// header is in the control state (record status CONT, process flag A).
TEST_F(SqlShop, TheControlButtonSavesTheOrderForControl) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  RoadFolder shop("road-sql-control");
  writeSettings();
  ASSERT_FALSE(HasFatalFailure());
  std::string status, flag;
  shop.walk([&](Road& r) {
    SqlHands h(r);
    r.step("the first start");
    firstStartMainWindow(h);
    r.step("Control on a new order");
    h.press("oB_LIST01");
    QWidget* order = h.waitWindow("no order window after New", orderWindow);
    h.enterOrder(order, "Control");
    h.press("oB_Lens08");
    if (h.answerBox(10000).find("saved") == std::string::npos) r.fail("Control says no save");
    if (r.gui([] { return orderWindow() != nullptr; }))
      h.closeOrderWindow("closing the order saved for control");
    const auto o = h.stored("Control");
    status = platform::allTrim(o->cRecStat);
    flag = platform::allTrim(o->cProcFlag);
    h.quit();
  });
  EXPECT_EQ(status, "CONT");
  EXPECT_EQ(flag, "A");
}

// The customer number the first start asks for (startMainWindow types
// 10001), in every file an order is sent as: the route's format switched in
// MEROVANT.INI before each send, as a shop edits it.
void customerRoad(Road& road) {
  SqlHands h(road);
  const fs::path data = fs::current_path();
  road.step("first start on SQL: the customer's data asked for");
  QWidget* main = firstStartMainWindow(h);
  struct Sent {
    const char* format;
    const char* file;  // FILENAME of [ORDER]
    std::vector<std::string> carries;
  };
  const Sent routes[] = {
      {"VCA", "OUTBOX\\ORDERS.VCA", {"ACCN=10001"}},
      {"EDIFACT", "OUTBOX\\ORDERS.EDI", {"BGM+220+10001'", "NAD+BY+10001::91"}},
      {"XMLB2B", "OUTBOX\\ORDERS.XML", {"<id>10001</id>"}},
  };
  for (const Sent& route : routes) {
    const std::string reference = std::string("Customer ") + route.format;
    road.step(std::string("an order saved and sent as ") + route.format);
    road.gui([&] {
      config::TIniFile ini("MEROVANT.INI");
      ini.SetString("ORDER", "FILEFORMAT", route.format);
      ini.SetString("ORDER", "FILENAME", route.file);
    });
    h.press("oB_LIST01");
    QWidget* order = h.waitWindow("no order window after New", orderWindow);
    h.noBox("New");
    h.enterOrder(order, reference);
    h.press("oB_Lens01");
    const std::string saved = h.answerBox(10000);
    if (saved.find("saved") == std::string::npos) road.fail("Save says \"" + saved + "\"");
    if (road.gui([] { return orderWindow() != nullptr; })) h.closeOrderWindow("closing the saved order");
    h.markRow(main, reference);
    h.press("oB_LIST07");
    const std::string sent = h.answerBox(20000);
    if (sent.find("One order was sent") == std::string::npos) road.fail("Send says \"" + sent + "\"");
    std::string name = route.file;
    std::replace(name.begin(), name.end(), '\\', '/');
    std::ifstream in(data / name, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& part : route.carries)
      if (text.find(part) == std::string::npos)
        road.fail(std::string(route.format) + " file " + name + " without \"" + part +
                  "\": " + text.substr(0, 600));
  }
  h.quit();
}

// The next start, the edition JQX: no question for the customer's data, and
// the shape page offers the pin bevel of an SQL installation.
void pinBevelRoad(Road& road) {
  SqlHands h(road);
  road.step("the next start: the main window, the customer not asked for again");
  QWidget* first = road.waitFor(
      "no main window",
      [] {
        QWidget* asking = test::visibleWindow("ConfigDlg");
        return asking ? asking : mainWindow();
      },
      60000);
  if (road.gui([&] { return first->objectName() == "ConfigDlg"; }))
    road.fail("the next start asks for the customer's data again");
  h.noBox("the next start");

  road.step("JQX: the shape page of a new order offers the pin bevel");
  h.press("oB_LIST01");
  QWidget* order = h.waitWindow("no order window after New", orderWindow);
  h.noBox("New");
  // The shape tab opens once the lens types are chosen.
  h.enterOrder(order, "JQX pin bevel");
  h.openTab(order, "FORM");
  if (h.currentTab(order) != "FORM") road.fail("the shape tab does not open");
  QWidget* pin = h.control(order, "lPinB");
  if (!road.gui([&] { return pin->isVisible(); })) road.fail("the shape page hides the pin bevel");
  h.shoot(order, "sql-jqx-shape-page");
  h.press("oB_Form07");
  h.answerBox();
  road.waitFor("the order window stays open after Close", [] { return orderWindow() == nullptr; });
  h.quit();
}

// An SQL installation set up as the README words it ([MEROVANT] alone), or
// naming SQL in [CONFIGURATION] too: the first start's customer goes out
// with every order and is kept; the pages whose rules ask for the
// installation's storage see SQL.
void SqlShop::customerKeptAndSqlSeen(bool bothKeys, const std::string& folder) {
  RoadFolder road(folder);
  writeSettings();
  if (bothKeys) config::TIniFile("MEROVANT.INI").SetString("CONFIGURATION", "DATAACCESS", "SQL");
  road.walk(customerRoad);
  if (HasFailure()) return;
  EXPECT_EQ(config::TIniFile("USER.INI").GetString("CUSTOMER", "NUMBER"), "10001");
  config::TIniFile("MEROVANT.INI").SetString("CONFIGURATION", "TYPE", "JQX");
  waitPastLastStart();
  road.walk(pinBevelRoad);
}

// A port of this host that nothing listens on: what a workstation sees of
// a server that is stopped.
std::string stoppedServerPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), n) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0)
    ADD_FAILURE() << "no free port";
  ::close(s);
  return std::to_string(ntohs(a.sin_port));
}

// The message a start that cannot connect shows before any window, as the
// user reads it: the server's reason, the keys to check and the server page
// offered; answered with the button named.
void startMessage(SqlHands& h, const std::string& picture, const std::string& reason, const std::string& keys,
                  const std::string& button) {
  Road& road = h.road_;
  QWidget* box = road.waitFor(
      "no message at the start", [] { return test::visibleWindow("VQ_DesignConfirmBox"); }, 60000);
  const std::string said = road.gui([&] { return test::shownText(test::find(box, "oText")); });
  h.shoot(box, picture);
  if (road.gui([] { return mainWindow() != nullptr; })) road.fail("the main window shows behind the message");
  if (said.find(reason) == std::string::npos ||
      said.find("Check the key(s) " + keys + " of section [SQL]") == std::string::npos)
    road.fail("the start says \"" + said + "\", not the reason \"" + reason + "\" and the keys " + keys);
  if (said.find("Open the server page") == std::string::npos)
    road.fail("the start's message \"" + said + "\" does not offer the server page");
  // No ends the program at once: the box is not looked at again then.
  road.act([box, button] { test::click(test::find(box, button)); });
}

// The server a shop names is stopped: the start says so and names the keys,
// before any window; No ends the program and nothing is made.
TEST_F(SqlShop, AStoppedServerIsNamedAtTheStartAndNoEndsTheProgram) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  const fs::path folder = dataFolder("road-sql-stopped");
  test::ScopedCwd cwd(folder / "data");
  writeSettings();
  ASSERT_FALSE(HasFatalFailure());
  config::TIniFile("MEROVANT.INI").SetString("SQL", "PORT", stoppedServerPort());
  app::setProgramVersion({{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
  Road road(folder / "windows");
  {
    ScopedPub fresh;
    road.walk(
        [](Road& r) {
          SqlHands h(r);
          r.step("the start on a stopped server");
          startMessage(h, "sql-start-server-stopped", "Can't connect", "SERVER, PORT", "oButton2");
          r.step("No ends the program");
          for (int i = 0; i < 500 && !r.programEnded(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          if (!r.programEnded()) r.fail("the program still runs 10 s after No");
        },
        [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  }
  EXPECT_EQ(tablesMade(), 0);
  EXPECT_FALSE(fs::exists(folder / "data" / "ORDER" / "ORDER_HEADER.DBF"));
}

// The README's set-up with the two data-access keys naming two stores, as a
// shop leaves the shipped DBASE in or turns it around: the start names both
// keys and what to set before any window, and ends; neither the database
// nor the data folder gets a table or a session.
TEST_F(SqlShop, KeysNamingTwoStoresAreNamedAtTheStartAndNothingIsStored) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  struct Pair {
    const char* own;
    const char* configuration;
  };
  for (const Pair& p : {Pair{"DBASE", "SQL"}, Pair{"SQL", "DBASE"}}) {
    const std::string name = std::string("road-sql-two-stores-") + p.own;
    SCOPED_TRACE(name);
    const fs::path folder = dataFolder(name);
    test::ScopedCwd cwd(folder / "data");
    writeSettings();
    ASSERT_FALSE(HasFatalFailure());
    config::TIniFile ini("MEROVANT.INI");
    ini.SetString("MEROVANT", "DATAACCESS", p.own);
    ini.SetString("CONFIGURATION", "DATAACCESS", p.configuration);
    app::setProgramVersion(
        {{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
    const std::string words = std::string("Key DATAACCESS of section [MEROVANT] in MEROVANT.INI names ") +
                              p.own + ", key DATAACCESS of section [CONFIGURATION] in MEROVANT.INI names " +
                              p.configuration;
    Road road(folder / "windows");
    {
      ScopedPub fresh;
      road.walk(
          [&](Road& r) {
            SqlHands h(r);
            r.step("the start with two stores named");
            QWidget* box = r.waitFor(
                "no message at the start", [] { return test::visibleWindow("VQ_DesignConfirmBox"); }, 60000);
            const std::string said = r.gui([&] { return test::shownText(test::find(box, "oText")); });
            h.shoot(box, "sql-start-two-stores");
            if (r.gui([] { return mainWindow() != nullptr; }))
              r.fail("the main window shows behind the message");
            // OK ends the program at once: the box is not looked at again then.
            r.act([box] { test::click(test::find(box, "oButton1")); });
            if (said.find(words) == std::string::npos ||
                said.find("Set both keys to the same value (SQL or DBASE)") == std::string::npos)
              r.fail("the start says \"" + said + "\", not which keys name two stores and what to set");
            for (int i = 0; i < 500 && !r.programEnded(); ++i)
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!r.programEnded()) r.fail("the program still runs 10 s after the message");
          },
          [] { EXPECT_EQ(app::runProgram(*qApp), 1); });
    }
    EXPECT_EQ(tablesMade(), 0);
    EXPECT_FALSE(fs::exists(folder / "data" / "ORDER" / "ORDER_HEADER.DBF"));
    EXPECT_FALSE(fs::exists(folder / "data" / "SYSTEM_USER.DBF"));
  }
}

// A wrong password: the start names it, opens the settings window's server
// page, and once the right one is saved there it connects and runs.
TEST_F(SqlShop, AWrongPasswordIsNamedAtTheStartAndCorrectedOnTheServerPage) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  const fs::path folder = dataFolder("road-sql-password");
  test::ScopedCwd cwd(folder / "data");
  writeSettings();
  ASSERT_FALSE(HasFatalFailure());
  config::TIniFile("MEROVANT.INI").SetString("SQL", "PASS", "wrong", true);
  app::setProgramVersion({{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
  ui::ScopedPrinterList noPrintSystem(ui::offeredPrinters({}));
  const std::string password = env_.password;
  Road road(folder / "windows");
  {
    ScopedPub fresh;
    road.walk(
        [&password](Road& r) {
          SqlHands h(r);
          r.step("the start with a wrong password");
          startMessage(h, "sql-start-wrong-password", "Access denied", "USER, PASS", "oButton1");
          r.waitFor("the message stays open after Yes",
                    [] { return test::visibleWindow("VQ_DesignConfirmBox") == nullptr; });

          r.step("the server page");
          QWidget* dlg =
              h.waitWindow("no settings window after Yes", [] { return test::visibleWindow("ConfigDlg"); });
          QWidget* page = h.control(dlg, "ConfigServer");
          if (!r.gui([&] { return page->isVisible(); })) r.fail("the settings window opens on another page");
          QWidget* pass = h.control(page, "OSQLPASS");
          r.gui([&] { test::typeInto(pass, password); });
          h.shoot(dlg, "sql-start-server-page");
          h.press("oB_Config01");
          r.waitFor("the server page stays open after Save", [] {
            QWidget* open = test::visibleWindow("ConfigDlg");
            QWidget* server = open ? test::find(open, "ConfigServer") : nullptr;
            return !server || !server->isVisible();
          });

          r.step("the start again: the main window");
          QWidget* main = firstStartMainWindow(h);
          h.shoot(main, "sql-start-corrected");
          h.press("oB_LIST09");
          for (int i = 0; i < 500 && !r.programEnded(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          if (!r.programEnded()) r.fail("the program still runs 10 s after Quit");
        },
        [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  }
  // The start after the correction made the tables; the password was saved
  // enciphered.
  EXPECT_GT(count("zu6_lenstype"), 0);
  const config::TIniFile ini("MEROVANT.INI");
  EXPECT_EQ(ini.GetString("SQL", "PASS", "", true), env_.password);
}

TEST_F(SqlShop, TheReadmeSetUpSendsTheFirstStartsCustomerAndOffersTheSqlPages) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  customerKeptAndSqlSeen(false, "road-sql-readme");
}

TEST_F(SqlShop, BothKeysSendTheFirstStartsCustomerAndOfferTheSqlPages) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  customerKeptAndSqlSeen(true, "road-sql-both-keys");
}

// Orders saved by one workstation of the shop, in a process of its own: its
// settings from the data folder, its own connection; the number of saves
// that failed is its exit code.
[[noreturn]] void saveAsWorkstation(const std::string& name, int orders) {
  int failed = 0;
  {
    ScopedPub own;
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().cPubServerType = "MYSQL";
    auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
    if (!connection->connect()) ::_exit(100);
    pub().oSQLConnection = connection;
    for (int i = 1; i <= orders; ++i) {
      auto o = test::storedOrder("B");
      o->cOrdNumb.clear();
      o->cReference = name + " " + std::to_string(i);
      if (order::sqlOrderStorage().save(*o) != 0) ++failed;
    }
    connection->destroy();
  }
  ::_exit(failed);
}

TEST_F(SqlShop, TwoWorkstationsSavingAtOnceEachGetTheirOwnNumbers) {
  if (IsSkipped() || HasFatalFailure()) return;
  test::TempDir folder;
  test::ScopedCwd cwd(folder.path());
  writeSettings();
  ASSERT_FALSE(HasFatalFailure());
  {
    // The tables as the first start makes them, from the program's own control file.
    ScopedPub setUp;
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    data::setSqlSettings(nullptr);
    auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
    ASSERT_TRUE(connection->connect()) << connection->ErrorMessage();
    const tables::CreateResult made = tables::createSchema(connection);
    ASSERT_TRUE(made.failed.empty() && made.refused.empty());
    connection->destroy();
  }
  constexpr int kEach = 25;
  std::vector<pid_t> workstations;
  for (const char* name : {"WS1", "WS2"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) saveAsWorkstation(name, kEach);
    workstations.push_back(pid);
  }
  for (const pid_t pid : workstations) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves of workstation " << pid;
  }
  test::RawDb db(env_.connectString(database_));
  const data::RecordRows rows = db.query("SELECT OrdNumb, Reference FROM order_header");
  std::set<std::string> numbers, references;
  for (const data::RecordRow& r : rows) {
    numbers.insert(platform::allTrim(r[0].text()));
    references.insert(platform::allTrim(r[1].text()));
  }
  EXPECT_EQ(rows.size(), 2u * kEach);
  EXPECT_EQ(numbers.size(), 2u * kEach);
  EXPECT_EQ(references.size(), 2u * kEach);
}

// ---- order tables in a shop's own layouts ----------------------------------

// An order whose values a narrower layout would change: a sphere of a
// quarter dioptre, an axis with leading zeros, PD with a decimal, a prism
// with its base, and a reference as long as the window takes.
constexpr const char* kLongReference = "Road layout kept, all 30 chars";
struct LayoutEye {
  const char* side;
  const char* sphere;
  const char* cylinder;
  const char* axis;
  const char* addition;
  const char* pd;
  const char* prism;  // empty: none
  const char* base;
};
constexpr LayoutEye kLayoutEyes[] = {{"R", "+1.25", "-0.75", "005", "2.25", "31.5", "1.25", "270"},
                                     {"L", "+0.75", "-0.25", "180", "2.25", "32.5", "", ""}};
const char* const kLayoutCompared[] = {"Reference", "SphereR",   "CylinderR", "AxisR", "AdditionR", "PDR",
                                       "Prism1R",   "SphereL",   "CylinderL", "AxisL", "AdditionL", "PDL",
                                       "LensTypeR", "LensTypeL", "CoatR",     "CoatL", "DiamR",     "DiamL"};

// Layouts an administrator or an older program leaves that keep every value
// the program writes: char for varchar, wider texts, mediumtext for text,
// more decimals, bigger whole numbers.
const char* const kKeepingLayouts[] = {
    "ALTER TABLE order_header MODIFY OrdNumb CHAR(20) NOT NULL, MODIFY Reference CHAR(40), "
    "MODIFY Remark MEDIUMTEXT, MODIFY Status VARCHAR(40), MODIFY ErrorNumb BIGINT, MODIFY ConsName "
    "VARCHAR(60)",
    "ALTER TABLE order_lensproperties MODIFY Sphere DECIMAL(8,3), MODIFY Cylinder DECIMAL(8,3), "
    "MODIFY Addition DECIMAL(8,3), MODIFY Prism1 DECIMAL(8,3), MODIFY PD DECIMAL(8,3), MODIFY Axis "
    "VARCHAR(5), "
    "MODIFY PrBase1 CHAR(5), MODIFY Diam1 VARCHAR(4), MODIFY Remark MEDIUMTEXT",
    "ALTER TABLE order_component MODIFY CompCode CHAR(10), MODIFY Price1 DECIMAL(14,4), MODIFY quantity "
    "BIGINT",
    "ALTER TABLE order_status MODIFY Status CHAR(10) NOT NULL, MODIFY StatText TEXT, MODIFY RunCount BIGINT",
    "ALTER TABLE sales_customer MODIFY CustNumb CHAR(20)",
};

class LayoutHands : public SqlHands {
 public:
  using SqlHands::SqlHands;
  std::map<std::string, std::string> values(QWidget* window) {
    std::map<std::string, std::string> v = Hands::values(window, kLayoutCompared);
    v["base"] = shown(window, baseField(window));
    return v;
  }
  // The right prism's base: a drop-down of directions, or an entry of degrees.
  std::string baseField(QWidget* order) {
    return road_.gui([&] { return test::find(order, "CBBase1R")->isVisible(); }) ? "CBBase1R" : "Base1R";
  }
  void enter(QWidget* order) {
    if (road_.gui([&] { return test::find(order, "CustNumb")->isVisible(); }))
      type(order, "CustNumb", kCustomer);
    type(order, "Reference", kLongReference);
    for (const LayoutEye& e : kLayoutEyes) {
      const std::string s = e.side;
      type(order, "Sphere" + s, e.sphere);
      type(order, "Cylinder" + s, e.cylinder);
      type(order, "Axis" + s, e.axis);
      type(order, "Addition" + s, e.addition);
    }
    noBox("the refraction");
    chooseLenses(order);
    type(order, "Prism1R", kLayoutEyes[0].prism);
    if (baseField(order) == "Base1R") {
      type(order, "Base1R", kLayoutEyes[0].base);
    } else {
      // Down, as the right eye's list names 270 degrees.
      const std::vector<std::string> bases = entries(order, "CBBase1R");
      const auto down = std::find(bases.begin(), bases.end(), "D");
      if (down == bases.end()) road_.fail("the right prism's base offers no D");
      choose(order, "CBBase1R", static_cast<int>(down - bases.begin()));
    }
    noBox("the prism");
    // The prism narrows the right lens's diameters: chosen again.
    chooseFirst(order, "DiamR");
    for (const LayoutEye& e : kLayoutEyes) type(order, std::string("PD") + e.side, e.pd);
    noBox("the PD");
  }
  // Opens the order from the list; what it shows is what was entered.
  QWidget* reopenSame(QWidget* main, const std::string& number,
                      const std::map<std::string, std::string>& entered, const std::string& when) {
    markRow(main, number);
    press("oB_LIST02");
    QWidget* again = waitWindow("no order window " + when, orderWindow);
    noBox("opening the order " + when);
    std::map<std::string, std::string> now = values(again);
    for (const auto& [field, value] : entered)
      if (now[field] != value)
        road_.fail(field + " shows \"" + now[field] + "\" " + when + ", \"" + value + "\" saved");
    return again;
  }
  void save(const std::string& what) {
    press("oB_Lens01");
    const std::string saved = answerBox(10000);
    if (saved.find("saved") == std::string::npos) road_.fail(what + " says \"" + saved + "\"");
  }
};

// The next start on tables in the keeping layouts: the order entered in the
// window, saved, listed, reopened, saved again, reopened, its status changed
// there and back and sent as a VCA file; every value as entered.
// startSays: what the start tells of the tables it changed (empty: nothing).
void keptLayoutRoad(Road& road, std::string& number, const std::function<void()>& started,
                    const std::string& startSays) {
  LayoutHands h(road);
  const fs::path data = fs::current_path();
  road.step("the start on tables of other layouts: the main window");
  std::string said;
  QWidget* main = startMainWindow(h, said);
  if (startSays.empty() ? !said.empty() : said.find(startSays) == std::string::npos)
    road.fail("the start says \"" + said + "\"");
  started();

  road.step("a new order with values a narrower layout would change");
  h.press("oB_LIST01");
  QWidget* order = h.waitWindow("no order window after New", orderWindow);
  h.noBox("New");
  h.enter(order);
  h.shoot(order, "sql-layout-order-window");
  const std::map<std::string, std::string> entered = h.values(order);
  h.save("Save");
  if (road.gui([] { return orderWindow() != nullptr; })) h.closeOrderWindow("closing the saved order");

  road.step("the order in the list");
  road.waitFor(
      "the saved order is not in the list with its whole reference",
      [&] { return test::listRowOf(main, kLongReference) >= 0; }, 5000);
  number = h.cell(main, kLongReference, kNumber);
  if (number.empty()) road.fail("the order's row shows no number");

  road.step("reopened, saved again, reopened");
  h.reopenSame(main, number, entered, "reopened");
  h.save("Saving the reopened order");
  if (road.gui([] { return orderWindow() != nullptr; })) h.closeOrderWindow("closing the saved order again");
  h.reopenSame(main, number, entered, "after saving it again");
  h.closeOrderWindow("closing the order reopened");

  road.step("status change: there and back");
  const std::string before = h.cell(main, number, {"Status"});
  const std::string changed = changeStatus(h, main, number);
  if (changed.empty() || changed == before) road.fail("the status stays \"" + before + "\"");
  if (changeStatus(h, main, number) != before)
    road.fail("the status does not come back to \"" + before + "\"");

  road.step("send to the VCA file");
  h.markRow(main, number);
  h.press("oB_LIST07");
  const std::string sent = h.answerBox(20000);
  if (sent.find("One order was sent") == std::string::npos) road.fail("Send says \"" + sent + "\"");
  std::ifstream in(data / "OUTBOX" / "ORDERS.VCA", std::ios::binary);
  const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* part :
       {"CLIENT=Road layout kept, all 30 chars\r\n", "SPH=1.25;0.75\r\n", "CYL=-0.75;-0.25\r\n",
        "AX=5;180\r\n", "ADD=2.25;2.25\r\n", "IPD=31.50;32.50\r\n", "PRVM=1.25;\r\n", "PRVA=270;\r\n"})
    if (record.find(part) == std::string::npos)
      road.fail(std::string("the VCA file lacks \"") + part + "\":\n" + record);

  h.quit();
}

// A start on the keeping layouts, then a column narrowed while the program
// runs, past the start's check: the save of the order is refused naming the
// column and its table, not cut to it, also where the server would cut.
void narrowedUnderwayRoad(Road& road, const std::function<void()>& narrowReference) {
  LayoutHands h(road);
  road.step("the start on tables of other layouts");
  firstStartMainWindow(h);
  road.step("a new order after the reference column was narrowed under the running program");
  narrowReference();
  h.press("oB_LIST01");
  QWidget* next = h.waitWindow("no order window after New", orderWindow);
  h.noBox("New");
  h.enter(next);
  h.press("oB_Lens01");
  // The save looks at the tables again and names the narrowed column as the start would.
  const std::string refused = h.answerBox(10000);
  if (refused.find("The order could not be saved") == std::string::npos ||
      refused.find("The table order_header of the database was changed while the program runs") ==
          std::string::npos ||
      refused.find("the column Reference is varchar(20), but the program writes varchar(30)") ==
          std::string::npos)
    road.fail("the save into the narrowed column says \"" + refused + "\"");
  h.closeOrderWindow("closing the order not saved");
  h.quit();
}

// Another workstation, in a process of its own with its own connection:
// the order with the long reference as it lists and loads it, one value a
// line, into the file named.
[[noreturn]] void loadAsWorkstation(const fs::path& into) {
  int code = 1;
  {
    ScopedPub own;
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().cPubServerType = "MYSQL";
    auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
    if (connection->connect()) {
      pub().oSQLConnection = connection;
      std::vector<order::ListedOrder> rows;
      std::string error;
      std::ofstream out(into);
      if (order::sqlOrderStorage().list({"ORDNUMB", "REFERENCE"}, false, rows, error))
        for (const order::ListedOrder& r : rows) {
          if (platform::allTrim(r.fields[1].text()) != kLongReference) continue;
          auto o = order::Order_Header::create();
          o->clear();
          order::sqlOrderStorage().bind(*o);
          if (order::sqlOrderStorage().load(*o, order::OrderKey::of(platform::allTrim(r.fields[0].text()))) !=
              0)
            break;
          char line[200];
          for (const auto* side : {o->oSideR.get(), o->oSideL.get()}) {
            std::snprintf(line, sizeof line, "%.3f %.3f %s %.3f %.3f %.3f %s\n", side->nSphere,
                          side->nCylinder, platform::allTrim(side->cAxis).c_str(), side->nAddition, side->nPD,
                          side->nPrism1, platform::allTrim(side->cBase1).c_str());
            out << line;
          }
          out << platform::allTrim(o->cReference) << "\n";
          code = 0;
        }
      connection->destroy();
    }
  }
  ::_exit(code);
}

// The first start makes the tables; the shop's administrator brings them to
// the keeping layouts (strictServer false: and turns the server's strict mode
// off); the next start takes, lists, saves again, changes and sends the
// order with every value as entered, and another workstation lists and loads
// it so. myIsamServer: the first start on a server whose default engine is
// MyISAM, then every order table in MyISAM as an earlier release made it
// there, which the next start changes and tells.
void SqlShop::keptLayouts(bool strictServer, const std::string& name, bool myIsamServer) {
  RoadFolder shop(name);
  writeSettings();
  ASSERT_FALSE(HasFatalFailure());
  // Every session of the program gets MyISAM as its default engine, as on a
  // server started so, while the test server stays as other tests use it.
  if (myIsamServer)
    config::TIniFile("MEROVANT.INI")
        .SetString("SQL", "CONNECT",
                   env_.connectString(database_) + ";INITSTMT={SET SESSION default_storage_engine=MyISAM}");
  shop.walk([](Road& r) {
    SqlHands h(r);
    r.step("the first start");
    firstStartMainWindow(h);
    h.quit();
  });
  if (HasFailure()) return;
  test::RawDb db(env_.connectString(database_));
  EXPECT_EQ(count("information_schema.tables WHERE table_schema = '" + database_ +
                  "' AND engine <> 'InnoDB' AND (table_name LIKE '%order\\_%')"),
            0)
      << "order tables the first start made without transactions";
  if (myIsamServer) {
    EXPECT_GT(
        count("information_schema.tables WHERE table_schema = '" + database_ + "' AND engine = 'MyISAM'"), 0)
        << "the sessions' default engine is not MyISAM";
  }
  if (myIsamServer) {
    for (const std::string& table : tables::orderTablesSavedTogether())
      ASSERT_TRUE(db.exec("ALTER TABLE " + table + " ENGINE=MyISAM")) << db.diag().message;
  }
  for (const char* layout : kKeepingLayouts)
    ASSERT_TRUE(db.exec(layout)) << layout << ": " << db.diag().message;
  // The server without strict mode only while the program's sessions open
  // (they take the server's mode then): other tests share the server.
  const data::RecordRows mode = admin_->query("SELECT @@GLOBAL.sql_mode");
  ASSERT_EQ(mode.size(), 1u);
  const std::string strict = mode[0][0].text();
  struct Restore {
    test::RawDb& db;
    std::string mode;
    ~Restore() { db.exec("SET GLOBAL sql_mode = '" + mode + "'"); }
  } restore{*admin_, strict};
  const auto lax = [&](bool on) {
    if (!strictServer) admin_->exec("SET GLOBAL sql_mode = '" + (on ? std::string() : strict) + "'");
  };
  lax(true);
  waitPastLastStart();
  std::string number;
  const std::string told =
      myIsamServer
          ? "The table order_header of the database was kept by the engine MyISAM, which cannot take "
            "back half an order when a save fails: the program changed it to InnoDB, with its 0 rows."
          : "";
  shop.walk([&](Road& r) {
    keptLayoutRoad(
        r, number, [&] { lax(false); }, told);
  });
  if (HasFailure()) return;
  EXPECT_EQ(count("information_schema.tables WHERE table_schema = '" + database_ +
                  "' AND engine <> 'InnoDB' AND (table_name LIKE '%order\\_%')"),
            0);

  // As stored: every decimal as entered, nothing written twice by the second
  // save; the axis and base as the program keeps them, without leading zeros.
  const data::RecordRows sides = db.query(
      "SELECT Side, Sphere, Cylinder, Axis, Addition, PD, Prism1, PrBase1 FROM order_lensproperties WHERE "
      "TRIM(OrdNumb) = '" +
      number + "' ORDER BY Side DESC");
  ASSERT_EQ(sides.size(), 2u);
  std::string stored;
  for (const data::RecordRow& row : sides)
    for (const data::RecordValue& v : row)
      stored += platform::allTrim(v.isNumber() ? std::to_string(v.number()) : v.text()) + " ";
  EXPECT_EQ(stored,
            "R 1.250000 -0.750000 5 2.250000 31.500000 1.250000 270 "
            "L 0.750000 -0.250000 180 2.250000 32.500000 0.000000 0 ");

  const fs::path other = shop.path / "ws2";
  fs::create_directories(other);
  fs::copy_file("MEROVANT.INI", other / "MEROVANT.INI");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    fs::current_path(other);
    loadAsWorkstation(other / "loaded.txt");
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other workstation did not list and load the order";
  std::ifstream in(other / "loaded.txt");
  const std::string loaded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(loaded, "1.250 -0.750 005 2.250 31.500 1.250 270\n0.750 -0.250 180 2.250 32.500 0.000 \n" +
                        std::string(kLongReference) + "\n");

  // On the server that would cut: a column narrowed while the program runs
  // (cutting what is stored, as the administrator's own session does).
  if (strictServer || HasFailure()) return;
  const std::string connect = env_.connectString(database_);
  const auto narrow = [&] {
    test::RawDb admin(connect);
    admin.exec("ALTER TABLE order_header MODIFY Reference VARCHAR(20)");
    lax(false);
  };
  lax(true);
  waitPastLastStart();
  shop.walk([&narrow](Road& r) { narrowedUnderwayRoad(r, narrow); });
  EXPECT_EQ(count("order_header"), 1) << "the order refused by the narrowed column was stored";
}

TEST_F(SqlShop, TablesInLayoutsThatKeepEveryValueTakeListSendAndShowTheOrderAsEntered) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  keptLayouts(true, "road-sql-kept-layouts");
}

TEST_F(SqlShop, OnAServerWithoutStrictModeKeepingLayoutsTakeListSendAndShowTheOrderAsEntered) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  keptLayouts(false, "road-sql-kept-layouts-lax");
}

TEST_F(SqlShop, OnAServerWhoseDefaultEngineIsMyIsamTheOrderTablesTakeListSendAndShowTheOrderAsEntered) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  keptLayouts(true, "road-sql-myisam", true);
}

// The start on a table that would round the sphere, as main() runs it: the
// box names the table and the column in the shop's language, before any
// window; the program ends. A second workstation, from its own data folder,
// is refused the same way; no session and no order is stored.
TEST_F(SqlShop, ATableThatWouldRoundTheSphereStopsEveryStartInWordsAndStoresNothing) {
  if (IsSkipped() || HasFatalFailure()) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  RoadFolder shop("road-sql-refused-layout");
  writeSettings();
  ASSERT_FALSE(HasFatalFailure());
  shop.walk([](Road& r) {
    SqlHands h(r);
    r.step("the first start");
    firstStartMainWindow(h);
    h.quit();
  });
  if (HasFailure()) return;
  test::RawDb db(env_.connectString(database_));
  ASSERT_TRUE(db.exec("ALTER TABLE order_lensproperties MODIFY Sphere DECIMAL(5,1)")) << db.diag().message;
  const auto sessions = [this] {
    return count("system_user") * 100 + count("system_user WHERE online = 'Y'");
  };
  const long sessionsBefore = sessions();

  const std::string english =
      "The table order_lensproperties of the database cannot be used, so the program does not start: the "
      "column "
      "Sphere is decimal(5,1), but the program writes decimal(6,2) there: a value would be stored changed "
      "(cut, "
      "rounded or read as another kind). Bring the column to decimal(6,2) or a wider form, then start the "
      "program again.";
  struct Start {
    const char* language;
    const char* folder;  // the workstation's data folder below the shop's
    std::string words;
  };
  const Start starts[] = {
      {"de", "data",
       "Die Tabelle order_lensproperties der Datenbank kann nicht benutzt werden, daher startet das Programm "
       "nicht: die Spalte Sphere ist decimal(5,1), das Programm schreibt dort aber decimal(6,2): ein Wert "
       "würde verändert gespeichert (gekürzt, gerundet oder als andere Art gelesen). Bringen Sie die Spalte "
       "auf decimal(6,2) oder eine breitere Form und starten Sie das Programm dann erneut."},
      {"en", "data", english},
      {"en", "ws2", english},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(std::string(s.language) + " in " + s.folder);
    const fs::path folder = shop.path / s.folder;
    if (!fs::exists(folder / "MEROVANT.INI")) {
      ASSERT_TRUE(config::writeDefaultSettings(folder));
      fs::copy_file("MEROVANT.INI", folder / "MEROVANT.INI", fs::copy_options::overwrite_existing);
      config::TIniFile((folder / "USER.INI").string()).SetString("USER", "NAME", "WS2");
    }
    test::ScopedCwd cwd(folder);
    config::TIniFile("MEROVANT.INI").SetString("LANGUAGE", "LANG_GUI", s.language);
    config::TIniFile("USER.INI").SetString("LANGUAGE", "LANG_GUI", s.language);
    waitPastLastStart();
    std::string said;
    app::setProgramVersion(
        {{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
    Road road(shop.path / "windows");
    {
      ScopedPub fresh;
      road.walk(
          [&said](Road& r) {
            SqlHands h(r);
            r.step("the start on a table that would round the sphere");
            QWidget* box = r.waitFor(
                "no message at the start", [] { return test::visibleWindow("VQ_DesignConfirmBox"); }, 60000);
            said = r.gui([&] { return test::shownText(test::find(box, "oText")); });
            h.shoot(box, "sql-start-table-refused");
            if (r.gui([] { return mainWindow() != nullptr; }))
              r.fail("the main window shows behind the message");
            r.act([box] { test::click(test::find(box, "oButton1")); });
            for (int i = 0; i < 500 && !r.programEnded(); ++i)
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!r.programEnded()) r.fail("the program still runs 10 s after the message");
          },
          [] { EXPECT_EQ(app::runProgram(*qApp), 1); });
    }
    EXPECT_EQ(said, s.words);
    EXPECT_EQ(sessions(), sessionsBefore) << "a session was opened on the refused tables";
    EXPECT_EQ(count("order_header"), 0);
    EXPECT_EQ(count("order_lensproperties"), 0);
  }
}

}  // namespace
}  // namespace orv::acceptance
