// The lens page's lookups from the DBF catalogue: lens list and ranges of
// one side over a generated catalogue of 5,000 lens types with eight ranges
// each. Reports sides per second (the page waits for one side: under 50 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "LensCodes.h"
#include "Smoke.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Pub.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

const int kLensTypes = orv::bench::sized(5000, 50);
constexpr int kRangesPerType = 8;
constexpr const char* kTables = "LENSTYPE;LENSRANGE;INFO;EXT;COMBI";

void fill(data::DBF_Table& t, const std::vector<std::vector<std::pair<const char*, std::string>>>& rows) {
  for (const auto& fields : rows) {
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    t.appendHeld(r);
  }
  t.commit();
}

class Catalogue {
 public:
  Catalogue() : dir_(fs::temp_directory_path() / ("orv_selection_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    saved_ = fs::current_path();
    fs::current_path(dir_);
    {
      std::FILE* f = std::fopen("MEROVANT.INI", "w");
      std::fputs("[PATH]\nPRODUCT=PRODUCT\\\n[CONFIGURATION]\nDATAACCESS=DBASE\n[PRODUCT]\nCHECK=XAJ\n", f);
      std::fclose(f);
    }
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    tables::OPEN_DBF_TABLE("LENSTYPE;LENSRANGE", *pub().oLensIni, true);
    std::vector<std::vector<std::pair<const char*, std::string>>> types, ranges;
    for (int t = 0; t < kLensTypes; ++t) {
      types.push_back({{"SUPPCODE", "LUM"},
                       {"LENSCODE", bench::lensCode(t)},
                       {"DESCR", "Lens " + bench::lensCode(t)},
                       {"MATERIAL", t % 3 ? "2" : "1"},
                       {"LGROUP", t % 2 ? "0" : "3"},
                       {"TYPE", "1"},
                       {"SORT1", std::to_string(t % 1000)}});
      for (int r = 0; r < kRangesPerType; ++r)
        ranges.push_back({{"SUPPCODE", "LUM"},
                          {"LENSCODE", bench::lensCode(t)},
                          {"DIAM", std::to_string(50 + r * 5) + "00"},
                          {"POWERFR", std::to_string(-400 - r * 200)},
                          {"POWERTO", std::to_string(400 + r * 100)},
                          {"CYLTO", "400"},
                          {"CYLPTO", "100"},
                          {"ADDTO", "350"},
                          {"PRSTO", "500"},
                          {"STOCK", "1"},
                          {"ONLINE", "1"}});
    }
    fill(*tables::dbfTable("LENSTYPE"), types);
    fill(*tables::dbfTable("LENSRANGE"), ranges);
    tables::CLOSE_DBF_TABLE("LENSTYPE;LENSRANGE");
    tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni);
  }
  ~Catalogue() {
    tables::CLOSE_DBF_TABLE(kTables);
    fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
  fs::path saved_;
};

// state.range(0): 1 the lens list alone, 2 the list and its ranges.
void BM_LensSelectionDbfSide(benchmark::State& state) {
  ScopedPub scoped;
  Catalogue fixture;
  auto info = catalogue::selection::Order_Info::create();
  info->cSupplier = "LUM";
  info->cGroup = "0";
  auto& side = *info->oSideR;
  side.cMaterial = "2";
  side.cGroup = "0";
  side.nSphere = -2.5;
  side.nCylinder = -0.75;
  for (auto _ : state) {
    side.getLensMTB();
    if (state.range(0) == 2) side.getLensRef("");
    benchmark::DoNotOptimize(side.aDiamRef.size());
  }
  state.counters["lenses"] = static_cast<double>(side.aLensMTG.size());
  state.counters["sides/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LensSelectionDbfSide)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
