// The lens page's save of a full two-sided order into a cleared order (part
// of every order save and price display), and its load of such an order
// from a DBF catalogue.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QWidget>
#include <filesystem>
#include <fstream>

#include "LensBenchPage.h"
#include "catalogue/LensProduct.h"
#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/Value.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"

namespace {

using orv::platform::Value;
using orv::windows::order::Lens;

void fill(orv::ui::XG_DesignComboBox* box, const char* key) {
  box->FillArray(Value::newArray({Value::newArray({Value(key), Value("entry")})}), true);
  box->setKey(Value(key));
}

void BM_LensSaveTwoSides(benchmark::State& state) {
  orv::windows::order::Order window(nullptr, nullptr, {0, 0}, {919, 719});
  Lens page(nullptr, nullptr, {0, 0}, {919, 719});
  page.oOrderDlg = &window;
  page.create();
  page.lRight->setData(true);
  page.lLeft->setData(true);
  page.aAddOn1 = Value::newArray({Value("OPT"), Value("Text"), Value("31"), Value("5")});
  for (auto* p : {window.oProductR.get(), window.oProductL.get()}) {
    p->lAddOn1 = true;
    p->cAddCode1 = "A1";
    p->cCTOCode = "CTO";
  }
  for (const char* side : {"R", "L"}) {
    const std::string s(side);
    for (const char* f : {"Sphere", "Cylinder", "Addition", "PD", "Height", "EdgeTh"})
      orv::ui::findControl<orv::ui::XG_DesignSLE>(&page, f + s)->setData("2.25");
    orv::ui::findControl<orv::ui::XG_DesignSLE>(&page, "Axis" + s)->setData("90");
    fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "LensType" + s), "LENS01");
    fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "Tint" + s), "T1");
    fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "Coat" + s), "C1");
    fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "Diam" + s), "7065  ");
    for (const char* b : {"lCTO", "lAddOn1", "lBalance"})
      orv::ui::findControl<orv::ui::XG_DesignCheckBox>(&page, b + s)->setData(true);
  }
  for (auto _ : state) {
    auto order = orv::order::Order_Header::create();
    order->clear();
    page.SaveData(*order);
    benchmark::DoNotOptimize(order->oSideL->aCode);
  }
}
BENCHMARK(BM_LensSaveTwoSides)->Unit(benchmark::kMillisecond);

// A message of a failed read is kept for the error (no modal box in a benchmark).
class SilentSink final : public orv::platform::MessageSink {
 public:
  void showMessage(std::string_view text, std::string_view, orv::platform::MessageIcon) override {
    last = text;
  }
  std::string last;
  orv::platform::MessageAnswer confirm(std::string_view, std::string_view, orv::platform::MessageButtons,
                                       orv::platform::MessageIcon, int) override {
    return orv::platform::MessageAnswer::Yes;
  }
};

void BM_LensLoadTwoSides(benchmark::State& state) {
  namespace fs = std::filesystem;
  using orv::pub;
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-lensload-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path saved = fs::current_path();
  fs::current_path(folder);
  std::ofstream("MEROVANT.INI") << "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[PATH]\r\nPRODUCT=PRODUCT\\\r\n["
                                   "PRODUCT]\r\nCHECK=VAR\r\nSUPPLIER=LUM\r\n";
  const auto previousIni = pub().oLensIni;
  pub().oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
  const char* tables = "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";
  orv::tables::createMissingTables(*pub().oLensIni, orv::catalogue::zu6TableFields);
  if (orv::tables::OPEN_DBF_TABLE(tables, *pub().oLensIni)) {
    const auto sink = std::make_shared<SilentSink>();
    orv::platform::ScopedMessageSink silent(sink);
    // Each lens type with its category and one range, so the page lists it.
    for (const char* code : {"LENS01", "LENS02"}) {
      orv::data::DBF_Table& t = *orv::tables::dbfTable("LENSTYPE");
      orv::data::RecordPtr r = t.Record();
      for (const auto& [name, value] :
           std::initializer_list<std::pair<const char*, const char*>>{{"SUPPCODE", "LUM"},
                                                                      {"LENSCODE", code},
                                                                      {"DESCR", "Lens"},
                                                                      {"MATERIAL", "2"},
                                                                      {"LGROUP", "0"},
                                                                      {"TYPE", "1"}})
        r->set(name, value);
      t.insert(r);
      orv::data::DBF_Table& ranges = *orv::tables::dbfTable("LENSRANGE");
      orv::data::RecordPtr g = ranges.Record();
      for (const auto& [name, value] :
           std::initializer_list<std::pair<const char*, const char*>>{{"SUPPCODE", "LUM"},
                                                                      {"LENSCODE", code},
                                                                      {"DIAM", "70"},
                                                                      {"POWERFR", "-800"},
                                                                      {"POWERTO", "800"},
                                                                      {"CYLTO", "400"},
                                                                      {"CYLPTO", "100"},
                                                                      {"ADDTO", "350"},
                                                                      {"PRSTO", "500"},
                                                                      {"STOCK", "1"},
                                                                      {"ONLINE", "1"}})
        g->set(name, value);
      ranges.insert(g);
    }
    orv::windows::order::Order window(nullptr, nullptr, {0, 0}, {919, 719});
    Lens page(nullptr, nullptr, {0, 0}, {919, 719});
    orv::bench::openLensPage(window, page);
    auto order = orv::order::Order_Header::create();
    order->clear();
    order->cSupplier = "LUM";
    for (const auto& s : {order->oSideR, order->oSideL}) {
      const std::string side = s->cRL;
      const std::string code = side == "R" ? "LENS01" : "LENS02";
      fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "LensType" + side), code.c_str());
      fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "Tint" + side), "T1");
      fill(orv::ui::findControl<orv::ui::XG_DesignComboBox>(&page, "Diam" + side), "7065  ");
      s->lOrder = true;
      (*s->aCode)[0] = Value::newArray({Value(code), Value("01"), Value(code)});
      s->appendComponentRow(Value::newArray({Value("T1"), Value("02"), Value("T1")}));
      s->nSphere = -2.25;
      s->nCylinder = -0.5;
      s->cAxis = "090";
      s->nPD = 31.5;
      s->nDH = 22;
      s->nDM1 = 70;
      s->nDM2 = 65;
    }
    window.oOrder = order;
    for (auto _ : state) benchmark::DoNotOptimize(page.LoadData());
    if (orv::platform::allTrim(window.oProductL->cLensCode) != "LENS02")
      state.SkipWithError(("product not read: " + sink->last).c_str());
  } else {
    state.SkipWithError("catalogue not made");
  }
  orv::tables::CLOSE_DBF_TABLE(tables);
  orv::platform::dbf::workAreas().closeAll();
  pub().oLensIni = previousIni;
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_LensLoadTwoSides)->Unit(benchmark::kMillisecond);

}  // namespace
