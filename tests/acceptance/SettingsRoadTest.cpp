// The settings a shop turns on for its orders, one at a time, in the
// settings file a first start writes, on DBF and on SQL storage: each
// walks the order's road through the program as main() starts it — a new
// order entered, priced, saved, found in the list and in the store whole,
// reopened and copied with every value kept, printed, sent and the sent
// record read back. And the order manager's import of a shop that lists a
// second supplier, on both stores.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "acceptance/Road.h"
#include "acceptance/RoadCatalogue.h"
#include "acceptance/RoadHands.h"
#include "acceptance/ShopDatabase.h"
#include "config/TIniFile.h"
#include "formats/exchange/ManagerOrderFile.h"
#include "formats/vca/VCA_Header.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/TestDatabase.h"
#include "ui/Controls.h"
#include "ui/XbpImageMenu.h"
#include "windows/orderlist/List.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

enum class Store { Dbf, Sql };

// One key as a shop writes it into a settings file of the data folder.
struct Key {
  const char* file;
  const char* section;
  const char* key;
  const char* value;
};

struct Row {
  const char* name;
  std::vector<Key> keys;
  // Skipped on that store, for the reason named, until the behaviour it
  // names is there.
  const char* skipDbf = "";
  const char* skipSql = "";
  // The save is refused on DBF (on SQL) with words holding this, nothing stored.
  const char* dbfRefusal = "";
  const char* sqlRefusal = "";
};

// What a row is called in the test's name and output.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
void PrintTo(Store store, std::ostream* os) { *os << (store == Store::Dbf ? "DBF" : "SQL"); }

// The fields of the lens page a reopened and a copied order show as saved.
const char* const kCompared[] = {"Reference", "SphereR",   "CylinderR", "AxisR",     "AdditionR",
                                 "SphereL",   "CylinderL", "AxisL",     "AdditionL", "LensTypeR",
                                 "LensTypeL", "CoatR",     "CoatL",     "DiamR",     "DiamL"};
// The price block of the lens page (edition JQX).
const char* const kBlock[] = {"PriceLens", "PriceOpt", "PriceFrame", "PriceTot"};
const std::vector<std::string> kNumber = {"Number", "Order no", "Order number"};

// The road's hands, with what the road asks of the list and the windows.
class ShopHands : public Hands {
 public:
  using Hands::Hands;
  QWidget* main = nullptr;

  void markRow(const std::string& text) {
    const int r = road_.waitFor("no row of " + text + " in the list", [&] {
      return test::listRowOf(main, text) + 1;
    }) - 1;
    road_.gui([&] { test::clickRow(main, r); });
    road_.settle();
  }
  std::string cell(const std::string& text, const std::vector<std::string>& headings) {
    return road_.gui([&] {
      const int r = test::listRowOf(main, text);
      return r < 0 ? std::string() : test::listCell(main, r, headings);
    });
  }
  void closeOrderWindow(const std::string& after) {
    press("oB_Lens06");
    answerBox();  // a copy not saved asks whether its entries may go
    noBox(after);
    road_.waitFor("the order window stays open after Close", [] { return orderWindow() == nullptr; });
  }
  // The message boxes that come up one after the other (a question, then
  // the word of what was done), each answered with its first button; the
  // first within ms. Their texts joined.
  std::string answerEach(int ms) {
    std::string said;
    for (;;) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
      QWidget* box = nullptr;
      while (!box && std::chrono::steady_clock::now() < until) {
        box = road_.gui([] { return test::visibleWindow("VQ_DesignConfirmBox"); });
        if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!box) return said;
      const std::string text = road_.gui([&] { return test::shownText(test::find(box, "oText")); });
      road_.act([box] { test::click(test::find(box, "oButton1")); });
      road_.waitFor("the message box \"" + text + "\" stays open", [box, &text] {
        QWidget* now = test::visibleWindow("VQ_DesignConfirmBox");
        return now != box || test::shownText(test::find(now, "oText")) != text;
      });
      said += (said.empty() ? "" : " | ") + text;
      ms = 1000;
    }
  }
  // Picks the entry of the drop-down whose text is text.
  void chooseText(QWidget* window, const std::string& box, const std::string& text) {
    const std::vector<std::string> list = entries(window, box);
    const auto at = std::find(list.begin(), list.end(), text);
    if (at == list.end()) road_.fail(box + " offers no \"" + text + "\"");
    choose(window, box, static_cast<int>(at - list.begin()));
    noBox("choosing " + text + " in " + box);
  }
  // The order window of the row's order, opened by the list's button.
  QWidget* open(const std::string& orderNumber, const std::string& button, const std::string& how) {
    markRow(orderNumber);
    press(button);
    QWidget* w = waitWindow("no order window for the order " + how, orderWindow);
    noBox("opening the order " + how);
    return w;
  }
  // What a file-writing list button said, with the file it names.
  fs::path fileOf(const std::string& what, const std::string& said) {
    const fs::path file = fileNamed(said);
    if (file.empty() || !fs::is_regular_file(file))
      road_.fail(what + " says \"" + said + "\" and names no file");
    return file;
  }
};

std::string describe(const std::map<std::string, std::string>& values) {
  std::string s;
  for (const auto& [name, value] : values) s += " " + name + "=\"" + value + "\"";
  return s;
}

// The window shows what it showed at the save, field by field.
void sameAsSaved(ShopHands& h, QWidget* window, const std::map<std::string, std::string>& saved,
                 const std::string& how) {
  std::map<std::string, std::string> now;
  for (const auto& [field, value] : saved) now[field] = h.shown(window, field);
  if (now != saved) h.road_.fail("the order " + how + " shows" + describe(now) + ", saved" + describe(saved));
}

// The saved order as the store holds it: both eyes with the refraction
// entered, a lens and a diameter, and a record status the list shows.
void storedWhole(ShopHands& h, const std::string& reference) {
  const auto o = h.stored(reference);
  if (platform::allTrim(o->cRecStat).empty()) h.road_.fail("the stored order has no record status");
  for (const auto& side : {o->oSideR, o->oSideL}) {
    const std::string eye = side == o->oSideR ? "right" : "left";
    if (!side || !side->lOrder) h.road_.fail("the stored order lacks its " + eye + " eye");
    if (std::abs(side->nSphere + 2) > 1e-9 || std::abs(side->nCylinder + 0.5) > 1e-9 ||
        std::abs(side->nAddition - 2) > 1e-9)
      h.road_.fail("the stored " + eye + " eye has not the refraction entered");
    if (!side->aCode || side->aCode->empty() || side->nDM1 <= 0)
      h.road_.fail("the stored " + eye + " eye has no lens or no diameter");
  }
}

// The sent record of both eyes read back: the refraction entered.
void sentRecordReadBack(ShopHands& h) {
  std::ifstream in(fs::current_path() / "OUTBOX" / "ORDERS.VCA", std::ios::binary);
  const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (record.empty()) h.road_.fail("no order record in OUTBOX/ORDERS.VCA");
  auto back = formats::vca::VCA_Header::create();
  back->AnalyseVCA(record);
  for (auto* side : {back->oSideR.get(), back->oSideL.get()}) {
    const std::pair<const char*, double> values[] = {{"SPH", -2}, {"CYL", -0.5}, {"AX", 90}, {"ADD", 2}};
    for (const auto& [label, value] : values) {
      const std::string got = side->labels[label].value_or("");
      if (got.empty() || std::abs(number(got) - value) > 1e-9)
        h.road_.fail(std::string("the sent record's ") + label + " is \"" + got + "\":\n" + record);
    }
  }
}

// The saved order exported as a FRAL file and imported back from the
// inbox; the imported order's number.
std::string exportAndImport(ShopHands& h, const std::string& original, const std::string& reference) {
  Road& road = h.road_;
  road.step("export: the order as a FRAL file");
  h.markRow(original);
  road.act([] {
    if (auto* menu = ui::publicControl<ui::XbpImageMenu>("oM_List02"))
      for (QAction* a : menu->actions())
        if (a->text().contains("Export FRAL")) a->trigger();
  });
  const fs::path file = h.fileOf("Export", h.answerBox(10000));
  road.step("import: the exported file back from the inbox");
  const fs::path inbox = fs::current_path() / "INBOX";
  fs::create_directories(inbox);
  fs::copy_file(file, inbox / file.filename(), fs::copy_options::overwrite_existing);
  h.press("oB_LIST10");
  h.waitWindow("no import result window", [] { return test::visibleWindow("IMPORTLOG"); });
  road.settle(1000);  // the file is read while the window is up
  h.press("oB_Import03");
  road.waitFor("the import result window stays open", [] { return !test::visibleWindow("IMPORTLOG"); });
  std::string imported;
  road.waitFor("the imported order is not in the list", [&] {
    for (int r : test::listRowsOf(h.main, reference)) {
      const std::string n = test::listCell(h.main, r, kNumber);
      if (!n.empty() && n != original) imported = n;
    }
    return !imported.empty();
  });
  return imported;
}

struct Walk {
  Store store;
  // The diameter chosen on both eyes; empty: the first offered.
  std::string diameter;
  // The price block at the save, when the edition shows one; the hook sees it.
  bool block = false;
  std::function<void(const std::map<std::string, std::string>&)> blockAtSave;
  // The saved order also exported and imported back, the imported one opened.
  bool importBack = false;
  // The save is refused with words holding this, nothing stored.
  const char* refusal = "";
};

void settingRoad(Road& road, const Walk& walk) {
  ShopHands h(road);
  const std::string reference = "Setting road";

  road.step("the first start: the main window");
  std::string said;
  h.main = startMainWindow(h, said);
  if (!said.empty()) road.fail("the first start says \"" + said + "\"");

  road.step("a new order for both eyes");
  h.press("oB_LIST01");
  QWidget* order = h.waitWindow("no order window after New", orderWindow);
  h.noBox("New");
  h.enterOrder(order, reference);
  if (!walk.diameter.empty())
    for (const char* s : {"DiamR", "DiamL"}) h.chooseText(order, s, walk.diameter);
  const std::map<std::string, std::string> entered = h.values(order, kCompared);
  std::map<std::string, std::string> block;
  if (walk.block) {
    block = h.values(order, kBlock);
    if (walk.blockAtSave) walk.blockAtSave(block);
  }

  road.step("the price overview");
  h.press("oB_Lens02");
  QWidget* prices = h.waitWindow("no price overview", [] { return test::visibleWindow("PRODPRICE"); });
  if (number(h.shown(prices, "SUM1")) <= 0)
    road.fail("the price overview's total is \"" + h.shown(prices, "SUM1") + "\"");
  h.press("oB_Price01");
  road.waitFor("the price overview stays open", [] { return !test::visibleWindow("PRODPRICE"); });

  road.step("Save");
  h.press("oB_Lens01");
  const std::string saved = h.answerEach(10000);
  if (*walk.refusal) {
    if (saved.find(walk.refusal) == std::string::npos)
      road.fail("the save says \"" + saved + "\", not why it cannot store");
    if (!road.gui([] { return orderWindow() != nullptr; }))
      road.fail("the refused save closed the order window");
    if (road.gui([&] { return orderStoredAs(reference) != nullptr; }))
      road.fail("the refused save stored the order");
    h.closeOrderWindow("closing the refused order");
    h.quit();
    return;
  }
  if (saved.find("saved") == std::string::npos) road.fail("Save says \"" + saved + "\"");
  if (road.gui([] { return orderWindow() != nullptr; })) h.closeOrderWindow("closing the saved order");

  road.step("the order in the list and in the store");
  road.waitFor(
      "the saved order is not in the list", [&] { return test::listRowOf(h.main, reference) >= 0; }, 5000);
  const std::string ordNumber = h.cell(reference, kNumber);
  if (ordNumber.empty() || h.cell(reference, {"Status"}).empty())
    road.fail("the order's row shows no number or no status");
  storedWhole(h, reference);

  for (const auto& [how, button] : {std::pair{"reopened", "oB_LIST02"}, std::pair{"copied", "oB_LIST03"}}) {
    road.step(std::string("the order ") + how);
    QWidget* again = h.open(ordNumber, button, how);
    sameAsSaved(h, again, entered, how);
    if (walk.block) sameAsSaved(h, again, block, std::string(how) + " (price block)");
    h.closeOrderWindow(std::string("closing the order ") + how);
  }

  road.step("print: the order sheet as a PDF file");
  h.markRow(ordNumber);
  h.press("oB_LIST05");
  h.fileOf("Print", h.answerBox(20000));

  road.step("send: the order into the outbox, read back");
  h.markRow(ordNumber);
  h.press("oB_LIST07");
  const std::string sent = h.answerBox(20000);
  if (sent.find("One order was sent") == std::string::npos) road.fail("Send says \"" + sent + "\"");
  sentRecordReadBack(h);

  if (walk.importBack) {
    const std::string imported = exportAndImport(h, ordNumber, reference);
    road.step("the imported order opened");
    QWidget* again = h.open(imported, "oB_LIST02", "imported");
    sameAsSaved(h, again, entered, "imported");
    if (walk.block) sameAsSaved(h, again, block, "imported (price block)");
    h.closeOrderWindow("closing the imported order");
  }
  h.quit();
}

// A fresh shop on that store: the shipped settings in English as a first
// start writes them, the row's keys written in as a shop writes them, the
// road walked. The reason to skip, when the store is not there.
class ShopRoad : public ShopFolder {
 public:
  ShopRoad(const std::string& name, Store store) : ShopFolder(name, store == Store::Sql) {}
  static void write(const Key& k) { config::TIniFile(k.file).SetString(k.section, k.key, k.value); }
  using ShopFolder::walk;
  void walk(const Walk& w) const {
    ShopFolder::walk([&w](Road& r) { settingRoad(r, w); });
  }
};

std::string storeName(Store s) { return s == Store::Dbf ? "DBF" : "SQL"; }

const std::vector<Row>& rows() {
  static const std::vector<Row> all = {
      // Each side's diameter list holds its own lens's diameters.
      {"FillDiameter", {{"MEROVANT.INI", "PRODUCT", "FILLDIAMETER", "YES"}}},
      // The price viewer takes its orders through the SQL order tables:
      // a DBF installation is told so and stores nothing.
      {"OrderEntryQt",
       {{"MEROVANT.INI", "CONFIGURATION", "ORDERENTRYQT", "YES"}},
       "",
       "the price viewer, an outside program, stores the order on SQL: the road has no stand-in for it",
       "The price-viewer mode (ORDERENTRYQT=YES"},
      {"CheckFrameCombi", {{"MEROVANT.INI", "PRODUCT", "CHECKFRAMECOMBI", "YES"}}},
      {"TwoSuppliers", {{"MEROVANT.INI", "PRODUCT", "SUPPLIER", "LUM;KWE"}}},
      {"NoSalesType", {{"MEROVANT.INI", "ORDER", "SALESTYPE", "NO"}}},
      // The VCA mapping of edition KWE takes the component types of the catalogue.
      {"KweCheckVca",
       {{"MEROVANT.INI", "CONFIGURATION", "TYPE", "KWE"}, {"MEROVANT.INI", "PRODUCT", "CHECKVCA", "YES"}}},
      // The right eye follows the left lens choice and keeps its diameter and coating.
      {"MixLensesNo", {{"MEROVANT.INI", "PRODUCT", "MIXLENSES", "NO"}}},
      {"MixColorCoatNo", {{"MEROVANT.INI", "PRODUCT", "MIXCOLORCOAT", "NO"}}},
      {"EllipticDiameters", {{"MEROVANT.INI", "CONFIGURATION", "ELLIPTICDM", "YES"}}},
      {"Decentration", {{"MEROVANT.INI", "CONFIGURATION", "DECENTER", "YES"}}},
      {"NoBaseCurve", {{"MEROVANT.INI", "CONFIGURATION", "BASECURVE", "NO"}}},
      {"EighthSteps", {{"MEROVANT.INI", "PRODUCT", "125DPT", "YES"}}},
      {"StatusConfirmed", {{"USER.INI", "ORDER", "RECSTATUS", "CONFIRM"}}},
      // Edition KVB keeps each order as a file named by its order number
      // (the shipped TRANSFER=FILE), and the shipped window has no field for
      // it: a new order is refused saying so, nothing stored.
      {"KvbOrderFile",
       {{"MEROVANT.INI", "CONFIGURATION", "TYPE", "KVB"}},
       "",
       "",
       "named by its order number, and this order has none",
       "named by its order number, and this order has none"},
  };
  return all;
}

class SettingRoad : public ::testing::TestWithParam<std::tuple<Row, Store>> {};

TEST_P(SettingRoad, TheOrderRoadWalksWithTheSettingOn) {
  const auto& [row, store] = GetParam();
  const char* skip = store == Store::Dbf ? row.skipDbf : row.skipSql;
  if (*skip) GTEST_SKIP() << skip;
  ShopRoad shop(std::string("road-setting-") + row.name + "-" + storeName(store), store);
  if (const std::string why = shop.notThere(); !why.empty()) {
    if (test::TestDbEnv::required()) GTEST_FAIL() << why;
    GTEST_SKIP() << why;
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  for (const Key& k : row.keys) ShopRoad::write(k);
  Walk w;
  w.store = store;
  w.refusal = store == Store::Dbf ? row.dbfRefusal : row.sqlRefusal;
  shop.walk(w);
}

INSTANTIATE_TEST_SUITE_P(Shops, SettingRoad,
                         ::testing::Combine(::testing::ValuesIn(rows()),
                                            ::testing::Values(Store::Dbf, Store::Sql)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  storeName(std::get<1>(info.param));
                         });

// Edition JQX shows the prices of the entries on the lens page. At entry:
// the progressive lens on the 70 mm row at 114.50 per eye, a coating of
// 25.00 per eye. A reopened, a copied and an imported order show the block
// the save showed.
class JqxPriceBlock : public ::testing::TestWithParam<Store> {};

TEST_P(JqxPriceBlock, AReopenedCopiedAndImportedOrderShowTheBlockOfItsSave) {
  const Store store = GetParam();
  ShopRoad shop("road-jqx-block-" + storeName(store), store);
  if (const std::string why = shop.notThere(); !why.empty()) {
    if (test::TestDbEnv::required()) GTEST_FAIL() << why;
    GTEST_SKIP() << why;
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  ShopRoad::write({"MEROVANT.INI", "CONFIGURATION", "TYPE", "JQX"});
  Walk w;
  w.store = store;
  w.diameter = "70";
  w.block = true;
  w.importBack = true;
  std::map<std::string, std::string> atSave;
  w.blockAtSave = [&atSave](const std::map<std::string, std::string>& b) { atSave = b; };
  shop.walk(w);
  EXPECT_EQ(atSave["PriceLens"], "229.00");
  EXPECT_EQ(atSave["PriceOpt"], "50.00");
  EXPECT_EQ(atSave["PriceTot"], "279.00");
}

// A shop beside the order manager that lists a second supplier: every
// manager file becomes one order in the installation's store, shown in the
// list, with the one supplier of the sample, held only when its lens is in
// no catalogue; a second run stores none again.
class OrderManagerRoad : public ::testing::TestWithParam<Store> {};

// The stored orders as "reference supplier status", one entry per order.
std::vector<std::string> managerOrders() {
  std::vector<order::ListedOrder> rows;
  std::string error;
  std::vector<std::string> out;
  if (!order::orderStorage().list({"REFERENCE", "SUPPCODE", "RECSTAT"}, false, rows, error))
    out.push_back("the store cannot be listed: " + error);
  for (const order::ListedOrder& r : rows) {
    std::string line;
    for (const data::RecordValue& v : r.fields)
      line += (line.empty() ? "" : " ") + platform::allTrim(v.text());
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_P(OrderManagerRoad, EachManagerOrderIsStoredOnceWithOneSupplier) {
  const Store store = GetParam();
  ShopRoad shop("road-order-manager-" + storeName(store), store);
  if (const std::string why = shop.notThere(); !why.empty()) {
    if (test::TestDbEnv::required()) GTEST_FAIL() << why;
    GTEST_SKIP() << why;
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  for (const Key& k : {Key{"MEROVANT.INI", "PRODUCT", "SUPPLIER", "LUM;KWE"},
                       Key{"MEROVANT.INI", "PATH", "JOBIMPORT", "Jexa\\order\\"},
                       Key{"MEROVANT.INI", "PATH", "ARCHPATH", "ARCHIVE\\"}})
    ShopRoad::write(k);
  fs::create_directories("Jexa/order");
  std::ofstream("Jexa/order/1.jxo") << test::managerOrderFile("41", "OM-SAMPLE", "SV15");
  std::ofstream("Jexa/order/2.jxo") << test::managerOrderFile("42", "OM-NONE", "XX99");
  const std::vector<std::string> expected = {"OM-NONE LUM IMPT", "OM-SAMPLE LUM ORDR"};
  shop.walk([&](Road& road) {
    ShopHands h(road);
    road.step("the first start: the main window");
    std::string said;
    h.main = startMainWindow(h, said);
    if (!said.empty()) road.fail("the first start says \"" + said + "\"");
    for (const int run : {1, 2}) {
      road.step("the order manager's import, run " + std::to_string(run));
      // As a shop's menu entry runs it: the import, then the list read again.
      road.act([main = h.main] {
        platform::functions().call("IMPORTBESTELLMANAGER");
        auto* list = dynamic_cast<windows::orderlist::List*>(main);
        for (QWidget* w : main->findChildren<QWidget*>())
          if (!list) list = dynamic_cast<windows::orderlist::List*>(w);
        if (list) list->refreshBrowser();
      });
      const std::string told = platform::oemToUtf8(h.answerEach(20000));
      const std::string count = run == 1 ? "Es wurden 2 Auftr" : "Es wurden 0 Auftr";
      if (told.find(count) == std::string::npos) road.fail("the import says \"" + told + "\"");
      const std::vector<std::string> orders = road.gui(managerOrders);
      if (orders != expected) {
        std::string shown;
        for (const std::string& o : orders) shown += " [" + o + "]";
        road.fail("the store holds" + shown);
      }
    }
    road.step("the imported orders in the list, the held one in the view of imports");
    const auto listedOnce = [&](const char* reference) {
      road.waitFor(
          std::string("no one row of ") + reference + " in the list",
          [&] { return test::listRowsOf(h.main, reference).size() == 1; }, 5000);
    };
    listedOnce("OM-SAMPLE");
    road.act([main = h.main] { test::click(test::find(main, "LIMPORT")); });
    listedOnce("OM-NONE");
    h.quit();
  });
}

INSTANTIATE_TEST_SUITE_P(Shops, OrderManagerRoad, ::testing::Values(Store::Dbf, Store::Sql),
                         [](const auto& info) { return storeName(info.param); });

INSTANTIATE_TEST_SUITE_P(Shops, JqxPriceBlock, ::testing::Values(Store::Dbf, Store::Sql),
                         [](const auto& info) { return storeName(info.param); });

}  // namespace
}  // namespace orv::acceptance
