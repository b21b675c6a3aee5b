// A shop that sells complete spectacles, and keeps no frame colours, takes a
// frame of its catalogue into an order with the frame page's take button
// (the list's colour column shut), on DBF and on SQL storage: the
// program started as main() starts it on a first-start data folder, a new
// order entered as a spectacle order, a catalogue frame marked on the frame
// page and taken with one click, removed with its shape by the remove button
// and taken again, the order saved and opened again with the frame, the frame
// removed there and the order saved and opened without it; then once more in
// the order window the list reuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/Odbc.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/PrinterList.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignTabGroup.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using data::RecordValue;
using test::Road;

// The catalogue frames the shop has; the road takes the second.
struct CatalogueFrame {
  const char* number;
  const char* model;
  const char* reference;
};
constexpr CatalogueFrame kFrames[] = {{"RF-100", "ROADM1", "Road frame one"},
                                      {"RF-200", "ROADM2", "Road frame two"}};
constexpr const CatalogueFrame& kTaken = kFrames[1];

// An ellipse of the half axes as the tracer text the catalogue stores.
std::string ellipse(double a, double b) {
  std::string text = "{";
  for (int i = 0; i < 360; ++i) {
    const double t = i * 3.14159265358979 / 180;
    const double r = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
    text += (i ? ",{" : "{") + std::to_string(i) + "," + std::to_string(r) + "}";
  }
  return text + "}";
}

// A catalogue frame's fields as the catalogue tables name them.
std::vector<std::pair<std::string, RecordValue>> frameFields(const CatalogueFrame& f) {
  return {{"SuppCode", RecordValue("LUM")},       {"FrameNo", RecordValue(platform::padL(f.number, 20))},
          {"FSupplier", RecordValue("LUS")},      {"FReference", RecordValue(f.reference)},
          {"ModelCode", RecordValue(f.model)},    {"TrcType", RecordValue("ARRNAT")},
          {"Form", RecordValue(ellipse(24, 16))}, {"Dbl", RecordValue(18.0)}};
}

// The shop's settings in the working folder: the shipped ones, English, and
// complete spectacles sold.
void writeShopSettings() {
  ASSERT_TRUE(config::writeDefaultSettings(fs::current_path()));
  config::TIniFile ini("MEROVANT.INI");
  ini.SetString("LANGUAGE", "LANG_GUI", "en");
  ini.SetString("CONFIGURATION", "SPECTACLE", "YES");
  config::TIniFile("USER.INI").SetString("LANGUAGE", "LANG_GUI", "en");
  // The shop keeps no colours of its frames: the list's colour column is shut.
  config::TIniFile("FRAME.INI").SetString("BROWSER", "SHOWCOLOR", "NO");
  app::setProgramVersion({{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
}

class FrameHands : public Hands {
 public:
  using Hands::Hands;

  // The main window of a first start, past the settings window that asks
  // for the customer's data and the boxes of the start.
  QWidget* firstStart() {
    const auto window = [] {
      return test::visibleWindow("ConfigDlg") ? test::visibleWindow("ConfigDlg") : mainWindow();
    };
    while (!answerBox(200).empty() || !road_.gui(window))
      road_.waitFor(
          "no main window", [&] { return test::visibleWindow("VQ_DesignConfirmBox") || window(); }, 60000);
    QWidget* main = road_.gui(window);
    if (road_.gui([&] { return main->objectName() == "ConfigDlg"; })) {
      QWidget* customer = control(main, "ConfigCustomer");
      type(customer, "OCUSTNO", "10001");
      type(customer, "OCUSTNAME", "Optik Frames");
      type(customer, "OPASSWORD", "road");
      press("oB_Config01");
      while (!answerBox(500).empty() || !road_.gui(mainWindow))
        road_.waitFor(
            "no main window after the first-start window",
            [] { return test::visibleWindow("VQ_DesignConfirmBox") || mainWindow(); }, 60000);
      main = road_.gui(mainWindow);
    }
    return main;
  }

  void openTab(QWidget* order, const std::string& name) {
    Hands::openTab(order, name.c_str());
    noBox("opening the tab " + name);
    if (!road_.gui([&] { return Hands::tabPage(order, name) && Hands::tabPage(order, name)->isVisible(); }))
      road_.fail("the tab " + name + " does not open");
  }

  // The frame page's list row of the frame, marked with a click.
  void markFrame(QWidget* order, const CatalogueFrame& frame) {
    QWidget* frames = road_.gui([&]() -> QWidget* { return Hands::tabPage(order, "FRAME"); });
    const int row = road_.waitFor("the frame list has no row of " + std::string(frame.model), [&] {
      return test::listRowOf(frames, frame.model) + 1;
    }) - 1;
    road_.gui([&] { test::clickRow(frames, row); });
    road_.settle();
    noBox("marking the frame " + std::string(frame.model));
  }

  // The frame page's bar button clicked as it shows, usable or not: a click
  // on a button that looks enabled must do its work, one that looks
  // disabled nothing.
  void clickBar(const std::string& name) {
    QWidget* button = road_.waitFor("the frame page shows no button " + name, [name] {
      auto* b = ui::publicControl<ui::XG_DesignButton>(name);
      return b && b->isVisible() ? b : nullptr;
    });
    road_.act([button] { test::click(button); });
    road_.settle();
    noBox("the button " + name);
  }
  void clickTake() { clickBar("oB_Frame03"); }

  void save(const std::string& what) {
    press("oB_Lens01");
    const std::string said = answerBox(10000);
    if (said.find("saved") == std::string::npos) road_.fail("Save of " + what + " says \"" + said + "\"");
    if (road_.gui([] { return orderWindow() != nullptr; })) close(what);
  }
  void close(const std::string& what) {
    press("oB_Lens06");
    answerBox();
    noBox("closing " + what);
    road_.waitFor("the order window stays open after Close", [] { return orderWindow() == nullptr; });
  }
};

// The frame the page shows as taken: its model caption and the remove button.
std::string takenModel(Road& road, QWidget* order) {
  return road.gui([&] {
    QWidget* frames = Hands::tabPage(order, "FRAME");
    auto* remove = ui::publicControl<ui::XG_DesignButton>("oB_Frame05");
    return frames && remove && !remove->lDisable ? test::shownText(test::find(frames, "Model"))
                                                 : std::string();
  });
}

// The frame page's model caption, whatever the remove button shows.
std::string shownModel(Road& road, QWidget* order) {
  return road.gui([&] { return test::shownText(test::find(Hands::tabPage(order, "FRAME"), "Model")); });
}

// The shape page's boxes, right and left.
std::string shownBoxes(FrameHands& h, QWidget* order) {
  return h.shown(order, "oBoxR") + " | " + h.shown(order, "oBoxL");
}

// The frame page and the shape page show neither frame nor shape.
void expectNoFrame(Road& road, FrameHands& h, QWidget* order, const std::string& when) {
  if (const std::string model = shownModel(road, order); !model.empty())
    road.fail(when + " the frame page shows the frame \"" + model + "\"");
  if (road.gui([] { return !ui::publicControl<ui::XG_DesignButton>("oB_Frame05")->lDisable; }))
    road.fail(when + " the remove button is still usable");
  if (const std::string boxes = shownBoxes(h, order); boxes != " | ")
    road.fail(when + " the shape page shows the boxes " + boxes);
}

void quit(Road& road, FrameHands& h) {
  road.step("quit");
  h.press("oB_LIST09");
  for (int i = 0; i < 500 && !road.programEnded(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!road.programEnded()) road.fail("the program still runs 10 s after Quit");
}

void firstStartRoad(Road& road) {
  FrameHands h(road);
  road.step("first start: the main window");
  h.firstStart();
  quit(road, h);
}

void frameTakeRoad(Road& road) {
  FrameHands h(road);
  road.step("the start: the main window");
  QWidget* main = h.firstStart();

  for (const char* window : {"a new order window", "the order window the list reuses"}) {
    const std::string reference = std::string("Frame road ") + (window[0] == 'a' ? "1" : "2");
    road.step(std::string(window) + ": a spectacle order");
    h.press("oB_LIST01");
    QWidget* order = h.waitWindow("no order window after New", orderWindow);
    h.noBox("New");
    h.enterOrder(order, reference);
    auto* spectacle = road.gui([&] { return ui::findControl<ui::XG_DesignRadioBox>(order, "lSpect"); });
    if (!spectacle || !road.gui([&] { return spectacle->isVisible(); }))
      road.fail("the lens page offers no spectacle order");
    road.act([spectacle] { test::click(spectacle->oStat); });
    h.noBox("choosing the spectacle order");
    if (!road.gui([&] { return spectacle->getData(); })) road.fail("the spectacle order is not chosen");

    road.step(std::string(window) + ": the catalogue frame marked and taken with one click");
    h.openTab(order, "FRAME");
    const int colour = road.gui([&] {
      QWidget* frames = Hands::tabPage(order, "FRAME");
      auto* list = frames ? frames->findChild<QTableView*>("oBrow") : nullptr;
      return list ? list->columnWidth(5) : -1;
    });
    if (colour != 0)
      road.fail("with SHOWCOLOR=NO the frame list's colour column is " + std::to_string(colour) + " px wide");
    h.markFrame(order, kTaken);
    h.shoot(order, std::string("frame-marked-") + (window[0] == 'a' ? "new" : "reused"));
    h.clickTake();
    const std::string shown = takenModel(road, order);
    if (shown.find(kTaken.model) == std::string::npos)
      road.fail("the take button took nothing: the page shows the frame \"" + shown + "\"");

    // Taking the shape alone would drop the frame: its button is off now.
    h.clickBar("oB_Frame04");
    if (takenModel(road, order).find(kTaken.model) == std::string::npos)
      road.fail("a click on the disabled shape button dropped the frame: the page shows \"" +
                takenModel(road, order) + "\"");

    road.step(std::string(window) + ": the frame removed with its shape");
    h.clickBar("oB_Frame05");
    expectNoFrame(road, h, order, "after the remove");

    road.step(std::string(window) + ": another frame's shape taken; the disabled remove button leaves it");
    h.markFrame(order, kFrames[0]);
    h.clickBar("oB_Frame04");
    const std::string boxes = shownBoxes(h, order);
    if (boxes.find("48.0") != 0) road.fail("taking the frame's shape shows the boxes " + boxes);
    h.openTab(order, "FRAME");
    h.clickBar("oB_Frame05");
    if (shownBoxes(h, order) != boxes)
      road.fail("a click on the disabled remove button changed the boxes to " + shownBoxes(h, order));

    road.step(std::string(window) + ": the frame taken again after the remove");
    h.markFrame(order, kTaken);
    h.clickTake();
    if (takenModel(road, order).find(kTaken.model) == std::string::npos)
      road.fail("the take after a remove took nothing: the page shows \"" + takenModel(road, order) + "\"");

    road.step(std::string(window) + ": saved with the frame");
    h.openTab(order, "LENS");
    h.save("the spectacle order");
    const auto stored = road.gui([&] { return orderStoredAs(reference); });
    if (!stored) road.fail("the saved order does not load");
    if (platform::allTrim(stored->cFrameNo) != kTaken.number)
      road.fail("the stored order has the frame \"" + stored->cFrameNo + "\"");

    const auto reopen = [&] {
      road.waitFor("the saved order is not in the list",
                   [&] { return test::listRowOf(main, reference) >= 0; });
      road.gui([&] { test::clickRow(main, test::listRowOf(main, reference)); });
      road.settle();
      h.press("oB_LIST02");
      QWidget* opened = h.waitWindow("the saved order opens no order window", orderWindow);
      h.noBox("opening the saved order");
      h.openTab(opened, "FRAME");
      return opened;
    };
    road.step(std::string(window) + ": opened again with the frame");
    order = reopen();
    if (takenModel(road, order).find(kTaken.model) == std::string::npos)
      road.fail("the reopened order's frame page shows the frame \"" + takenModel(road, order) + "\"");

    road.step(std::string(window) + ": the reopened order's frame removed and saved");
    h.clickBar("oB_Frame05");
    expectNoFrame(road, h, order, "after the remove in the reopened order");
    // A spectacle order wants a frame: without one it becomes a lens order.
    h.openTab(order, "LENS");
    auto* standard = road.gui([&] { return ui::findControl<ui::XG_DesignRadioBox>(order, "lStandard"); });
    if (!standard) road.fail("the lens page offers no lens order");
    road.act([standard] { test::click(standard->oStat); });
    h.noBox("choosing the lens order");
    if (!road.gui([&] { return standard->getData(); })) road.fail("the lens order is not chosen");
    h.save("the order without its frame");
    const auto bare = road.gui([&] { return orderStoredAs(reference); });
    if (!bare) road.fail("the order saved without its frame does not load");
    const std::pair<const char*, std::string> kept[] = {{"frame number", bare->cFrameNo},
                                                        {"frame supplier", bare->cFSupplier},
                                                        {"frame", bare->cFrame},
                                                        {"model", bare->cModelCode},
                                                        {"shape id", bare->cShapeId}};
    for (const auto& [field, value] : kept)
      if (!platform::allTrim(value).empty())
        road.fail(std::string("the order saved without its frame keeps the ") + field + " \"" + value + "\"");
    if (bare->oForm && bare->oForm->lForm) road.fail("the order saved without its frame keeps its shape");

    road.step(std::string(window) + ": opened again without the frame");
    order = reopen();
    expectNoFrame(road, h, order, "in the order opened again after the remove");
    h.openTab(order, "LENS");
    h.close("the order without its frame");
  }

  quit(road, h);
}

// A new folder of the road's shop under the build folder, its data folder
// the working folder while it lives; no print system.
struct ShopFolder {
  explicit ShopFolder(const std::string& name)
      : path(fresh(fs::path(ORV_ROAD_FOLDER).parent_path() / name)), cwd(path / "data") {}
  static fs::path fresh(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    return folder;
  }
  fs::path path;
  test::ScopedCwd cwd;
  ui::ScopedPrinterList noPrintSystem{ui::offeredPrinters({})};
};

// The program's first start on the shop's folder, the shop's frames put into
// the catalogue it made, and the next start, on which the frames are taken.
void walk(const fs::path& shots, const std::function<void()>& addFrames) {
  Road road(shots);
  const auto start = [] { EXPECT_EQ(app::runProgram(*qApp), 0); };
  {
    ScopedPub fresh;
    road.walk(firstStartRoad, start);
  }
  if (::testing::Test::HasFailure()) return;
  addFrames();
  if (::testing::Test::HasFailure()) return;
  // A start within the ten seconds of the last one is taken for a second copy.
  const std::string last = config::TIniFile("USER.INI").GetString("USER", "TIMECHECK");
  for (int i = 0; i < 120 && (platform::todayDtos() + platform::currentTimeText()).substr(0, 15) == last; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  {
    ScopedPub fresh;
    road.walk(frameTakeRoad, start);
  }
  // Every control the pages switched on the way is one the switch knows.
  for (const auto& e : fs::directory_iterator(fs::current_path() / "LOG")) {
    std::ifstream in(e.path());
    for (std::string line; std::getline(in, line);)
      EXPECT_EQ(line.find("no switch for the control type"), std::string::npos) << line;
  }
}

TEST(FrameTakeRoad, OnDbfTheMarkedFrameIsTakenAtTheFirstClickAndRemovedWithItsShape) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  ShopFolder shop("road-frame-dbf");
  writeShopSettings();
  ASSERT_FALSE(HasFatalFailure());
  walk(shop.path / "windows", [] {
    ScopedPub catalogue;
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
    data::DBF_Table* table = tables::dbfTable("PRODFRAME");
    ASSERT_TRUE(table && table->aStruc);
    for (const CatalogueFrame& f : kFrames) {
      data::RecordPtr r = table->Record();
      for (const auto& [field, value] : frameFields(f)) r->set(platform::upper(field), value);
      ASSERT_TRUE(table->insert(r));
    }
    tables::CLOSE_DBF_TABLE("PRODFRAME");
  });
}

TEST(FrameTakeRoad, OnSqlTheMarkedFrameIsTakenAtTheFirstClickAndRemovedWithItsShape) {
  const auto env = test::TestDbEnv::fromEnv();
  if (!env) {
    if (test::TestDbEnv::required()) FAIL() << "ORV_REQUIRE_DB=1 but no ORV_TEST_DB_* environment";
    GTEST_SKIP() << "no test database (run scripts/test.sh)";
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  // A database of the test's own on the test server, dropped at the end.
  struct Database {
    explicit Database(const test::TestDbEnv& env)
        : name("orvframe_" + std::to_string(::getpid())), admin(env.connectString(env.name)) {
      admin.exec("DROP DATABASE IF EXISTS " + name);
      made = admin.ok() && admin.exec("CREATE DATABASE " + name + " CHARACTER SET latin1");
    }
    ~Database() {
      if (admin.ok()) admin.exec("DROP DATABASE IF EXISTS " + name);
    }
    std::string name;
    test::RawDb admin;
    bool made = false;
  } db(*env);
  ASSERT_TRUE(db.made) << "cannot make a database on the test server";
  const std::string& database = db.name;
  {
    ShopFolder shop("road-frame-sql");
    writeShopSettings();
    ASSERT_FALSE(HasFatalFailure());
    config::TIniFile ini("MEROVANT.INI");
    ini.SetString("MEROVANT", "DATAACCESS", "SQL");
    ini.SetString("SQL", "DRIVER", env->driver);
    ini.SetString("SQL", "SERVER", env->host);
    ini.SetString("SQL", "PORT", env->port);
    ini.SetString("SQL", "DATABASE", database);
    ini.SetString("SQL", "USER", env->user, true);
    ini.SetString("SQL", "PASS", env->password, true);
    walk(shop.path / "windows", [&] {
      test::RawDb shopDb(env->connectString(database));
      ASSERT_TRUE(shopDb.ok());
      for (const CatalogueFrame& f : kFrames) {
        std::string names, markers;
        std::vector<RecordValue> values;
        for (const auto& [field, value] : frameFields(f)) {
          names += (names.empty() ? "" : ", ") + field;
          markers += markers.empty() ? "?" : ", ?";
          values.push_back(value);
        }
        data::odbc::Statement insert(shopDb.connection());
        ASSERT_TRUE(insert.prepare("INSERT INTO sales_frame (" + names + ") VALUES (" + markers + ")"));
        ASSERT_TRUE(insert.execute(values));
      }
    });
  }
}

}  // namespace
}  // namespace orv::acceptance
