// The retail price list over a generated ZU6 catalogue of 20,000 lens price
// rows (1,000 lenses of 20 rows) and 2,000 option price rows, from the DBF
// tables. One iteration is one whole run of the calculation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Smoke.h"
#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/ProgramVariables.h"
#include "pricing/retail/OwnPrices.h"
#include "pricing/retail/RetailParameters.h"
#include "pricing/retail/RetailPrices.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

const int kLenses = bench::sized(1000, 20);
constexpr int kRowsPerLens = 20;
constexpr const char* kTables = "LENSTYPE;LENSPRICE;OPTION;OPTPRICE";

std::string code(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%04d", prefix, n);
  return buf;
}

class RetailCatalogue {
 public:
  RetailCatalogue()
      : folder_(fs::temp_directory_path() / ("orv-bench-retail-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    saved_ = fs::current_path();
    fs::current_path(folder_);
    hideSaved_ = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    std::ofstream("MEROVANT.INI") << "[PATH]\nPRODUCT=PRODUCT\\\n";
    values_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    values_->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pricing::retail::ParameterSet p;
    for (const auto& [control, value] : {std::pair{"MWST", "7.7"},
                                         {"INDEX", "2.0"},
                                         {"INDEXOPT", "2.0"},
                                         {"PSK", "90.00"},
                                         {"BERES", "15"},
                                         {"MONES", "20"},
                                         {"LOGWERT1", "5.00"},
                                         {"GRENZE", "200.00"}})
      p.setText(control, value);
    pricing::retail::saveParameters("LUM", p);
    tables::createMissingTables(*values_->oLensIni, catalogue::zu6TableFields);
    ok = tables::OPEN_DBF_TABLE(kTables, *values_->oLensIni);
    if (!ok) return;
    auto add = [&](const char* alias, std::initializer_list<std::pair<const char*, std::string>> row) {
      data::DBF_Table& t = *tables::dbfTable(alias);
      data::RecordPtr r = t.Record();
      r->set("SUPPCODE", "LUM");
      for (const auto& [name, value] : row) r->set(name, value);
      ok = ok && t.insert(r);
    };
    for (int l = 0; l < kLenses && ok; ++l) {
      const std::string lens = code("LN", l);
      add("LENSTYPE", {{"LENSCODE", lens}, {"TYPE", l % 3 == 0 ? "1" : "2"}, {"LGROUP", l % 2 ? "0" : "2"}});
      for (int g = 0; g < kRowsPerLens; ++g)
        add("LENSPRICE", {{"LENSCODE", lens},
                          {"DIAM", std::to_string(50 + g)},
                          {"PRICE1", code("000", 1000 + 37 * g + l)}});
      add("OPTPRICE", {{"OPTCODE", code("OP", l)}, {"PRICE1", "0001500"}});
      add("OPTPRICE", {{"OPTCODE", code("OP", l)}, {"LENSCODE", lens}, {"PRICE1", "0002500"}});
    }
  }
  ~RetailCatalogue() {
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
    platform::dbf::setHideDeleted(hideSaved_);
    fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  bool ok = false;

 private:
  fs::path folder_, saved_;
  bool hideSaved_ = false;
  ScopedPub values_;
  platform::ScopedProgramVariables variables_;
};

void BM_RetailPriceList(benchmark::State& state) {
  RetailCatalogue catalogue;
  if (!catalogue.ok) state.SkipWithError("catalogue not made");
  long rows = 0;
  for (auto _ : state) {
    const pricing::retail::RetailRun run = pricing::retail::calculateRetailPrices("LUM");
    rows = run.lensRows + run.optionRows;
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RetailPriceList)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// The own-price page's lens list of the same catalogue, with an own price
// stored for every twentieth lens: one iteration is one fill with diameters.
void BM_OwnPriceLensList(benchmark::State& state) {
  RetailCatalogue catalogue;
  if (!catalogue.ok) state.SkipWithError("catalogue not made");
  pricing::retail::OwnPriceLists seed(true, false);
  seed.fillLens("LUM", {});
  for (std::size_t row = 1; row <= seed.lens.size(); row += 20 * kRowsPerLens)
    seed.saveRecord("LUM", true, static_cast<int>(row), 99.5);
  std::size_t rows = 0;
  for (auto _ : state) {
    pricing::retail::OwnPriceLists lists(true, false);
    lists.fillLens("LUM", {});
    rows = lists.lens.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OwnPriceLensList)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace
