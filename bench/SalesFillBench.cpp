// The sales tables derived from the zu6_ tables (the sales fill) on the
// sample catalogue's lens types and ranges copied 256, 1,024 and 2,048
// times, each copy under codes of its own, imported into the MariaDB
// catalogue tables beforehand. The time should grow with the catalogue,
// not with its square. Runs only with the test server's ORV_TEST_DB_*
// environment (scripts/test-db.sh); without it nothing is registered.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSql.h"
#include "Smoke.h"
#include "catalogue/zu6/Zu6SalesFill.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlSettings.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "tables/TableSchema.h"
#include "util/ZipArchive.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file, std::ios::binary);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) out.push_back(l);
  }
  return out;
}

// The sample's lens types and their ranges, `copies` times: lens type j of
// copy k is coded by a letter for j and k in five digits. Returns the count
// of lens types written.
std::size_t writeScaledSample(int copies) {
  const fs::path sample = ORV_ZU6_SAMPLE;
  const std::vector<std::string> types = lines(sample / "LENSTYPE.DAT"),
                                 ranges = lines(sample / "LENSRANGE.DAT");
  std::map<std::string, char> letter;
  for (const std::string& t : types) letter.emplace(t.substr(0, 6), static_cast<char>('A' + letter.size()));
  std::ofstream typeOut("LENSTYPE.DAT", std::ios::binary), rangeOut("LENSRANGE.DAT", std::ios::binary);
  for (int k = 0; k < copies; ++k) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", k);
    auto recoded = [&](std::string l) {
      return l.replace(0, 6, letter.at(l.substr(0, 6)) + std::string(digits));
    };
    for (const std::string& t : types) typeOut << recoded(t) << "\r\n";
    for (const std::string& r : ranges) rangeOut << recoded(r) << "\r\n";
  }
  fs::copy_file(sample / "HEAD.DAT", "HEAD.DAT", fs::copy_options::overwrite_existing);
  typeOut.close();
  rangeOut.close();
  util::ZIPFILE(std::vector<std::string>{"HEAD.DAT", "LENSTYPE.DAT", "LENSRANGE.DAT"}, "catalogue.zip");
  return types.size() * static_cast<std::size_t>(copies);
}

// A database of the run with the program's schema and the scaled sample
// imported, in a folder of its own.
class Run {
 public:
  explicit Run(int copies)
      : database_("orvbench_salesfill_" + std::to_string(copies) + "_" + std::to_string(::getpid())),
        folder_(fs::temp_directory_path() / database_) {
    if (!bench::openBenchDatabase(admin_, database_)) return;
    data::setSqlSettings(bench::benchSqlSettings(database_));
    auto conn = std::make_shared<data::SQL_Connection>();
    if (!conn->connect()) return;
    tables::createSchema(conn);
    fs::create_directories(folder_ / "IMPORT");
    saved_ = fs::current_path();
    fs::current_path(folder_);
    std::ofstream("MEROVANT.INI") << "[PATH]\nIMPORT=IMPORT\\\n";
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oSQLConnection = conn;
    lensTypes = writeScaledSample(copies);
    catalogue::zu6::Zu6SqlImportOptions o;
    o.cArchive = "catalogue.zip";
    o.cSupplier = "LUM";
    o.lMsg = false;
    ready = catalogue::zu6::IMP_SQL_ZU6(o);
  }
  ~Run() {
    pub().oSQLConnection.reset();
    pub().oLensIni.reset();
    if (!saved_.empty()) fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
    data::odbc::Statement(admin_).execDirect("DROP DATABASE IF EXISTS " + database_);
    data::setSqlSettings(nullptr);
  }

  bool ready = false;
  std::size_t lensTypes = 0;

 private:
  std::string database_;
  fs::path folder_, saved_;
  data::odbc::Connection admin_;
};

void BM_SalesFill(benchmark::State& state, int copies) {
  const Run run(copies);
  if (!run.ready) return state.SkipWithError("no catalogue imported");
  auto status = platform::openStatusWindow();
  for (auto _ : state)
    if (!catalogue::zu6::FILLSALESFROMSF6(status.get())) state.SkipWithError("sales fill failed");
  state.counters["lens types"] = static_cast<double>(run.lensTypes);
}

const bool registered = [] {
  if (bench::env("ORV_TEST_DB_HOST").empty() || bench::env("ORV_TEST_DB_DRIVER").empty()) return false;
  for (const auto& [name, copies] :
       {std::pair{"SalesFillSample256x", 256}, std::pair{"SalesFillSample1024x", 1024},
        std::pair{"SalesFillSample2048x", 2048}})
    benchmark::RegisterBenchmark(name, BM_SalesFill, bench::sized(copies, 1))
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
