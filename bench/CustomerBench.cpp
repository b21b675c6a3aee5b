// One customer read by number among 100,000 customers: from the DBF customer
// table (the reader opening and closing the file itself, and through the
// registry's open table) and from the SQL table on the test server. Reports
// the time of one read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "BenchSql.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "order/Customer.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfTables.h"
#include "tables/TableSchema.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

const int kCustomers = orv::bench::sized(100000, 500);

std::string number(int n) { return platform::padL(std::to_string(n), 10); }

void dbfRead(benchmark::State& state, bool alias) {
  const fs::path dir = fs::temp_directory_path() / ("orvcustbench_" + std::to_string(::getpid()));
  fs::create_directories(dir / "SALES");
  const fs::path cwd = fs::current_path();
  fs::current_path(dir);
  {
    ScopedPub values;
    std::FILE* f = std::fopen("MEROVANT.INI", "wb");
    std::fputs("[PATH]\r\nSALES=SALES\\\r\n", f);
    std::fclose(f);
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    std::string error;
    platform::dbf::createTable(dir / "SALES" / "SALES_CUSTOMER.DBF",
                               {{"CUSTNUMB", 'C', 10, 0},
                                {"NAME1", 'C', 40, 0},
                                {"CITY", 'C', 40, 0},
                                {"CUSTTYPE", 'C', 5, 0},
                                {"EDIACTIVE", 'C', 1, 0}},
                               &error);
    {
      data::DBF_Table t("SALES\\", "SALES_CUSTOMER.DBF", "MK_CUSTOMER", {}, true, false, 0, false);
      for (int n = 1; n <= kCustomers; ++n) {
        auto r = t.Record();
        r->set("CUSTNUMB", number(n));
        r->set("NAME1", "Customer " + std::to_string(n));
        r->set("CUSTTYPE", "A");
        t.appendHeld(r);
      }
      t.commit();
      t.close();
    }
    if (alias) tables::OPEN_DBF_TABLE("CUSTOMER", *values->oLensIni);
    order::Customer c;
    int n = 1;
    for (auto _ : state) {
      c.clear();
      c.read_Customer_DBF(number(n), alias ? "CUSTOMER" : "");
      benchmark::DoNotOptimize(c.lCustomer);
      n = (n + 7919) % kCustomers + 1;
    }
    if (alias) tables::CLOSE_DBF_TABLE("Customer");
    platform::dbf::workAreas().closeAll();
  }
  fs::current_path(cwd);
  fs::remove_all(dir);
}

void BM_CustomerDbfOwnOpen(benchmark::State& state) { dbfRead(state, false); }
void BM_CustomerDbfAlias(benchmark::State& state) { dbfRead(state, true); }

void BM_CustomerSql(benchmark::State& state) {
  const std::string database = "orvcustbench_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  if (!bench::openBenchDatabase(admin, database)) {
    state.SkipWithError("no test database (run scripts/test.sh)");
    return;
  }
  auto settings = bench::benchSqlSettings(database, "-1");
  data::setSqlSettings(settings);
  {
    ScopedPub values;
    auto conn = std::make_shared<data::SQL_Connection>();
    if (conn->connect()) {
      tables::createSchema(conn);
      data::odbc::Connection raw;
      raw.driverConnect(
          "DRIVER=" + bench::env("ORV_TEST_DB_DRIVER") + ";SERVER=" + bench::env("ORV_TEST_DB_HOST") +
              ";PORT=" + bench::env("ORV_TEST_DB_PORT") + ";UID=" + bench::env("ORV_TEST_DB_USER") +
              ";PWD=" + bench::env("ORV_TEST_DB_PASSWORD") + ";DATABASE=" + database,
          true);
      for (int first = 1; first <= kCustomers; first += 1000) {
        std::string insert = "INSERT INTO sales_customer (CustNumb, Name1, City, CustType) VALUES ";
        for (int n = first; n < first + 1000; ++n)
          insert += (n > first ? ",('" : "('") + number(n) + "', 'Customer " + std::to_string(n) +
                    "', 'Graz', 'A')";
        data::odbc::Statement(raw).execDirect(insert);
      }
      values->oSQLConnection = conn;
      values->cPubServerType = "MYSQL";
      order::Customer c;
      c.setSQL(conn);
      int n = 1;
      for (auto _ : state) {
        c.clear();
        benchmark::DoNotOptimize(c.read_Customer_SQL(number(n)));
        if (!c.lCustomer) state.SkipWithError("customer not found");
        n = (n + 7919) % kCustomers + 1;
      }
    } else {
      state.SkipWithError("cannot connect");
    }
  }
  data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
  data::setSqlSettings(nullptr);
}

}  // namespace

BENCHMARK(BM_CustomerDbfOwnOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerDbfAlias)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerSql)->Unit(benchmark::kMillisecond);
