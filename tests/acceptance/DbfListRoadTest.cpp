// A shop on DBF storage whose order header index can be neither opened nor
// built: the program started as main() starts it says so, and its order
// list shows the stored orders all the same, and the start's reorganisation
// keeps their side rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <thread>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/PrinterList.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

const char* const kStored[] = {"5001", "5002", "5003", "5004"};

// The main window of a first start, past the boxes it shows (their texts
// into said) and the settings window that asks for the customer's data.
QWidget* startMainWindow(Hands& h, std::string& said) {
  auto window = [] {
    return test::visibleWindow("ConfigDlg") ? test::visibleWindow("ConfigDlg") : mainWindow();
  };
  for (;;) {
    h.road_.waitFor(
        "no main window", [&] { return test::visibleWindow("VQ_DesignConfirmBox") || window(); }, 60000);
    const std::string box = h.answerBox(200);
    if (box.empty()) break;
    said += (said.empty() ? "" : " | ") + box;
  }
  QWidget* main = h.road_.gui(window);
  if (h.road_.gui([&] { return main->objectName() == "ConfigDlg"; })) {
    QWidget* customer = h.control(main, "ConfigCustomer");
    h.type(customer, "OCUSTNO", "10001");
    h.type(customer, "OCUSTNAME", "Optik DBF");
    h.type(customer, "OPASSWORD", "road");
    h.press("oB_Config01");
    for (;;) {
      h.road_.waitFor(
          "no main window after the first-start window",
          [&] { return test::visibleWindow("VQ_DesignConfirmBox") || mainWindow(); }, 60000);
      const std::string box = h.answerBox(200);
      if (box.empty()) break;
      said += (said.empty() ? "" : " | ") + box;
    }
    main = h.road_.gui(mainWindow);
  }
  return main;
}

void quit(Road& road, Hands& h) {
  road.step("quit");
  h.press("oB_LIST09");
  for (int i = 0; i < 500 && !road.programEnded(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!road.programEnded()) road.fail("the program still runs 10 s after Quit");
}

TEST(DbfShop, AStartWhoseHeaderIndexCannotBeBuiltListsTheStoredOrders) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  const fs::path folder = fs::path(ORV_ROAD_FOLDER).parent_path() / "road-dbf-index";
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  test::ScopedCwd cwd(folder / "data");
  ASSERT_TRUE(config::writeDefaultSettings(fs::current_path()));
  config::TIniFile("MEROVANT.INI").SetString("LANGUAGE", "LANG_GUI", "en");
  config::TIniFile("USER.INI").SetString("LANGUAGE", "LANG_GUI", "en");
  app::setProgramVersion({{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
  ui::ScopedPrinterList noPrintSystem(ui::offeredPrinters({}));

  // Orders another workstation stored, in tables the program makes.
  {
    ScopedPub fresh;
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pub().oLensIni);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDHEAD", *pub().oLensIni));
    data::DBF_Table* head = tables::dbfTable("ORDHEAD");
    ASSERT_TRUE(head && head->aStruc);
    for (const char* n : kStored) {
      data::RecordPtr rec = head->Record();
      rec->set("ORDNUMB", data::RecordValue(platform::padL(n, 10)));
      rec->set("REFERENCE", data::RecordValue(std::string("Stored ") + n));
      rec->set("RECSTAT", data::RecordValue("PREP"));
      rec->set("RECTYPE", data::RecordValue("N"));
      ASSERT_TRUE(head->insert(rec));
    }
    // One of them with a side row, which a reorganisation must not take
    // for a row without its header.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDPROP", *pub().oLensIni));
    data::RecordPtr side = tables::dbfTable("ORDPROP")->Record();
    side->set("ORDNUMB", data::RecordValue(platform::padL(kStored[0], 10)));
    ASSERT_TRUE(tables::dbfTable("ORDPROP")->insert(side));
    tables::CLOSE_DBF_TABLE("ORDHEAD;ORDPROP");
  }
  // No index can be opened or built where the header's is.
  fs::path ntx;
  for (const auto& e : fs::recursive_directory_iterator(fs::current_path()))
    if (platform::upper(e.path().filename().string()) == "ORDER_HEADER.NTX") ntx = e.path();
  ASSERT_FALSE(ntx.empty());
  fs::remove(ntx);
  fs::create_directory(ntx);

  std::string said;
  std::vector<std::string> listed;
  Road road(folder / "windows");
  ScopedPub fresh;
  road.walk(
      [&](Road& r) {
        Hands h(r);
        r.step("the start without the header's index");
        QWidget* main = startMainWindow(h, said);
        for (std::string more = h.answerBox(1000); !more.empty(); more = h.answerBox(1000))
          said += " | " + more;
        r.step("the list");
        auto stored = [&] {
          std::vector<std::string> found;
          for (const char* n : kStored)
            if (test::listRowOf(main, n) >= 0) found.emplace_back(n);
          return found;
        };
        listed = r.gui(stored);
        quit(r, h);
      },
      [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  EXPECT_NE(said.find("ORDER_HEADER.NTX"), std::string::npos) << said;
  const std::vector<std::string> all(std::begin(kStored), std::end(kStored));
  EXPECT_EQ(listed, all);
  ScopedPub after;
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDPROP", *pub().oLensIni));
  EXPECT_EQ(tables::dbfTable("ORDPROP")->countRecords(), 1);
  EXPECT_FALSE(tables::dbfTable("ORDPROP")->isDeleted(1));
  tables::CLOSE_DBF_TABLE("ORDPROP");
}

}  // namespace
}  // namespace orv::acceptance
