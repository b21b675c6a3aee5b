// The frame page's catalogue of 20,000 frames: read whole from the dBase
// frame table and from sales_frame, and one page of 500 read with a bound
// model filter (target: the whole list under 0.5 s, a page under 100 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BenchSql.h"
#include "Smoke.h"
#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameCatalogue.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/SqlTableCreation.h"
#include "tables/TableSchema.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;
namespace records = orv::shape::records;

const int kFrames = orv::bench::sized(20000, 50);

void BM_FrameListFromDbf(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("orvframelist_" + std::to_string(::getpid()));
  fs::create_directories(dir / "PRODUCT");
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  {
    std::ofstream(dir / "MEROVANT.INI") << "[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nFRAMETABLE=NEW\n";
    ScopedPub values;
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    if (!tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni)) {
      state.SkipWithError("no frame table");
    } else {
      data::DBF_Table& table = *tables::dbfTable("PRODFRAME");
      std::vector<data::RecordPtr> rows;
      for (int n = 0; n < kFrames; ++n) {
        data::RecordPtr r = table.Record();
        r->set("SUPPCODE", "LUM");
        r->set("FRAMENO", platform::padL("F" + std::to_string(n), 20));
        r->set("FSUPPLIER", n % 2 ? "SUN" : "MOO");
        r->set("MODELCODE", "M" + std::to_string(n));
        r->set("COMMERCIAL", "a;b;c;d;52;18#x");
        r->set("PATLENGTH", 50.0);
        rows.push_back(r);
      }
      std::vector<long> numbers;
      table.insertAll(rows, &numbers);
      for (auto _ : state) {
        const records::FrameCatalogue cat = records::readDbfCatalogue(table, "", {}, "<all>");
        benchmark::DoNotOptimize(cat.rows.data());
      }
      tables::CLOSE_DBF_TABLE("PRODFRAME");
    }
  }
  fs::current_path(before);
  fs::remove_all(dir);
}

void BM_FrameListFromSql(benchmark::State& state) {
  const bool paged = state.range(0) == 1;
  const std::string database = "orvframelist_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  if (!bench::openBenchDatabase(admin, database)) {
    state.SkipWithError("no test database (run scripts/test.sh)");
    return;
  }
  data::setSqlSettings(bench::benchSqlSettings(database, "-1"));
  {
    ScopedPub values;
    auto conn = std::make_shared<data::SQL_Connection>();
    if (!conn->connect()) {
      state.SkipWithError("cannot connect");
    } else {
      tables::TableList wanted;
      for (const tables::TableEntry& t : tables::schemaTables())
        if (platform::lower(t.name) == "sales_frame") wanted.push_back(t);
      tables::runStatements(tables::tableStatements(wanted, "MYSQL"), conn);
      data::odbc::Statement(admin).execDirect(
          "INSERT INTO " + database +
          ".sales_frame (FrameNo, FSupplier, ModelCode, PatLength, Dbl, FTyp, ETyp) SELECT CONCAT('F', seq), "
          "IF(seq % 2, 'SUN', 'MOO'), CONCAT('M', seq), 50, 18, '1', '1' FROM seq_1_to_" +
          std::to_string(kFrames));
      records::FrameQuery query;
      query.model = "1";
      const records::FrameStatement stmt = records::frameStatement(query, "MYSQL");
      data::SQL_Select select(conn, -1);
      for (auto _ : state) {
        records::FrameCatalogue cat;
        platform::Array codes, texts;
        const data::RecordRows rows = paged ? select.fetchArrayNavi(stmt.select.text() + stmt.sort, "INIT",
                                                                    500, 1, false, stmt.select.params())
                                            : select.fetchArray(records::catalogueStatement(false));
        for (const data::RecordRow& row : rows)
          records::addSqlRow(cat, row, paged ? records::SqlRowForm::Page : records::SqlRowForm::Frame, codes,
                             texts);
        benchmark::DoNotOptimize(cat.rows.data());
      }
    }
  }
  data::setSqlSettings(nullptr);
  data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
}

}  // namespace

BENCHMARK(BM_FrameListFromDbf)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(3));
BENCHMARK(BM_FrameListFromSql)
    ->ArgName("paged")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(orv::bench::iterations(3));
