// What an SQL shop's roads cost on the server: a new order's save through
// the order storage, by 1, 3 and 10 workstations at once (each a process of
// its own with its own connection and number range), the re-save of a
// stored order with 1, 10 and 40 components, a status change and the ZU6
// catalogue import. Reports per road the server's calls (statements run and
// statements prepared: the round trips) and the server's busy time, both
// from the server's own counters, so nothing else should use the server
// meanwhile. The tables' layout is noted as checked, as the start notes it,
// so a save meets every look a save of the program meets. The source uses
// only interfaces an earlier build has too, so compare-sqlsave.sh builds it
// against that build and runs the two in turn. Runs only with the test
// server's ORV_TEST_DB_* environment.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSql.h"
#include "Smoke.h"
#include "catalogue/Zu6Dictionary.h"
#include "catalogue/Zu6Line.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "tables/TableSchema.h"
#include "util/ZipArchive.h"

// The start's note of a checked layout, where the build has one.
namespace orv::tables {
void noteSqlLayoutChecked(const std::shared_ptr<data::SQL_Connection>& conn) __attribute__((weak));
}

namespace orv {
namespace {

namespace fs = std::filesystem;
using bench::env;
using bench::readLine;
using bench::writeLine;
using data::RecordValue;
using data::SQL_Connection;
using order::Order_Header;
using order::Order_Side;
using platform::Value;

const long kOrders = bench::sized(600L, 12L);

struct Db {
  std::string database = "orvsqlsavebench_" + std::to_string(::getpid());
  fs::path folder = fs::temp_directory_path() / database;
  data::odbc::Connection admin;
  std::shared_ptr<SQL_Connection> conn;

  Db() {
    if (!bench::openBenchDatabase(admin, database)) return;
    // The server's busy time is counted with its user statistics.
    data::odbc::Statement(admin).execDirect("SET GLOBAL userstat = 1");
    data::setSqlSettings(bench::benchSqlSettings(database, "-1"));
    conn = std::make_shared<SQL_Connection>();
    if (!conn->connect()) {
      conn.reset();
      return;
    }
    tables::createSchema(conn);
    fs::create_directories(folder / "IMPORT");
    fs::current_path(folder);
    std::ofstream("MEROVANT.INI") << "[PATH]\nIMPORT=IMPORT\\\n";
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oSQLConnection = conn;
    pub().cPubServerType = "MYSQL";
    // The tables as a lab's are: made well before the start looks at them.
    ::sleep(2);
    if (tables::noteSqlLayoutChecked) tables::noteSqlLayoutChecked(conn);
  }
  ~Db() {
    pub().oSQLConnection.reset();
    pub().oLensIni.reset();
    conn.reset();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(folder, ec);
    data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
    data::setSqlSettings(nullptr);
  }
};

Db& db() {
  static Db d;
  return d;
}

double serverStatus(const char* names) { return bench::serverStatus(db().admin, names); }

// The round trips: statements run plus statements prepared; and the
// seconds the server's threads were busy (with the user statistics on).
struct Counters {
  double calls = serverStatus("'QUESTIONS', 'COM_STMT_PREPARE'");
  double busy = serverStatus("'BUSY_TIME'");
};

void report(benchmark::State& state, const Counters& before, double count, const char* what) {
  // The two status queries of the bench itself count as calls.
  state.counters[std::string("calls/") + what] =
      (serverStatus("'QUESTIONS', 'COM_STMT_PREPARE'") - before.calls - 2) / count;
  state.counters[std::string("server ms/") + what] =
      (serverStatus("'BUSY_TIME'") - before.busy) * 1000 / count;
  state.counters[std::string(what) + "s/s"] =
      benchmark::Counter(count * state.iterations(), benchmark::Counter::kIsRate);
}

void fill(Order_Header& o, long i, int components) {
  o.cCustNumb = std::to_string(1000 + i % 97);
  o.cReference = "Bench " + std::to_string(i);
  o.cSupplier = "ABC";
  o.cRemark = "remark";
  for (Order_Side* s : {o.oSideR.get(), o.oSideL.get()}) {
    s->lOrder = true;
    s->nSphere = -1.25;
    s->nCylinder = -0.5;
    s->cAxis = "90";
    s->nDM1 = 70;
    // Twenty slots a side: the right side's first.
    const int n = s->cRL == "R" ? std::min(components, 20) : std::max(components - 20, 0);
    for (int c = 0; c < n; ++c)
      (*s->aCode)[c] =
          Value::newArray({Value("C" + std::to_string(c)), Value(c == 0 ? "01" : "03"), Value("")});
  }
}

std::shared_ptr<Order_Header> boundOrder(const std::shared_ptr<SQL_Connection>& conn) {
  auto o = Order_Header::create();
  o->clear();
  o->setSQL(conn);
  return o;
}

int saveNew(Order_Header& o, long i) {
  o.clear();
  fill(o, i, 3);
  return order::sqlOrderStorage().save(o, {});
}

// ---- Several workstations saving at once.

// The workstation's side: saves when told, then leaves through _exit (the
// parent's connections came with the fork and stay untouched).
[[noreturn]] void runWorkstation(int index, long orders, int go, int done) {
  const long first = 1 + (index + 1) * 10000000L;
  const std::string ini = "WS" + std::to_string(index) + ".INI";
  std::ofstream(ini) << "[PATH]\nIMPORT=IMPORT\\\n[ORDER]\nRANGE=" << first << ";" << first + 9999999 << "\n";
  pub().oLensIni = std::make_shared<config::TIniFile>(ini);
  auto conn = new std::shared_ptr<SQL_Connection>(std::make_shared<SQL_Connection>());
  if (!(*conn)->connect()) {
    writeLine(done, "workstation " + std::to_string(index) + " could not connect");
    ::_exit(1);
  }
  new std::shared_ptr<SQL_Connection>(pub().oSQLConnection);  // the parent's, kept open
  pub().oSQLConnection = *conn;
  auto o = boundOrder(*conn);
  std::string error;
  if (readLine(go) != "go") ::_exit(0);
  for (long i = 0; i < orders && error.empty(); ++i)
    if (const int r = saveNew(*o, i); r != 0)
      error = o->cError.empty() ? "error " + std::to_string(r) : o->cError;
  writeLine(done, error);
  ::_exit(0);
}

void BM_SqlSaveWorkstations(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const long each = kOrders / count;
  std::string error;
  Counters before;
  double seconds = 0;
  for (auto _ : state) {
    std::vector<bench::Workstation> ws;
    for (int k = 0; k < count; ++k) {
      ws.push_back(bench::startWorkstation([&](int go, int done) { runWorkstation(k, each, go, done); }));
      if (ws.back().pid < 0) return state.SkipWithError("no workstation process");
    }
    // Connected: every workstation starts at once.
    ::usleep(300000);
    before = Counters();
    const auto start = std::chrono::steady_clock::now();
    for (const bench::Workstation& w : ws) writeLine(w.go, "go");
    for (const bench::Workstation& w : ws)
      if (std::string e = readLine(w.done); !e.empty() && error.empty()) error = e;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const bench::Workstation& w : ws) {
      ::close(w.go);
      ::close(w.done);
      ::waitpid(w.pid, nullptr, 0);
    }
  }
  if (!error.empty()) return state.SkipWithError(error.c_str());
  const double saves = static_cast<double>(each) * count;
  report(state, before, saves * state.iterations(), "save");
  state.counters["saves/s"] = saves * state.iterations() / seconds;
}

// ---- One workstation's other roads.

void BM_SqlSave(benchmark::State& state) {
  auto o = boundOrder(db().conn);
  const Counters before;
  long done = 0;
  for (auto _ : state)
    for (long i = 0; i < kOrders; ++i, ++done)
      if (saveNew(*o, i) != 0) return state.SkipWithError(o->cError.c_str());
  report(state, before, static_cast<double>(done), "save");
}

void BM_SqlResave(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  auto o = boundOrder(db().conn);
  o->clear();
  fill(*o, 1, components);
  if (order::sqlOrderStorage().save(*o, {}) != 0) return state.SkipWithError(o->cError.c_str());
  const std::string number = o->cOrdNumb;
  const long rounds = kOrders / 2;
  const Counters before;
  long done = 0;
  for (auto _ : state)
    for (long i = 0; i < rounds; ++i, ++done) {
      o->cReference = "Again " + std::to_string(i);
      o->oSideR->nSphere = -1.0 - 0.25 * static_cast<double>(i % 4);
      if (order::sqlOrderStorage().save(*o, order::SaveOptions::overStored()) != 0)
        return state.SkipWithError(o->cError.c_str());
    }
  report(state, before, static_cast<double>(done), "resave");
}

void BM_SqlStatusChange(benchmark::State& state) {
  auto o = boundOrder(db().conn);
  if (saveNew(*o, 2) != 0) return state.SkipWithError(o->cError.c_str());
  const std::string number = o->cOrdNumb;
  const Counters before;
  long done = 0;
  for (auto _ : state)
    for (long i = 0; i < kOrders; ++i, ++done) {
      order::StatusChange change;
      change.recStat = i % 2 ? "PREP" : "DELV";
      if (order::sqlOrderStorage().setStatus(*o, change, order::OrderKey::of(number)) != 0)
        return state.SkipWithError(o->cError.c_str());
    }
  report(state, before, static_cast<double>(done), "change");
}

// The catalogue: 2,000 prices of 100 lens types.
void BM_SqlCatalogueImport(benchmark::State& state) {
  using catalogue::Zu6Record;
  const auto files = catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, {});
  auto fieldsOf = [&](Zu6Record r) -> const catalogue::Zu6Fields& {
    for (const auto& f : files)
      if (f.record == r) return f.fields;
    return files[0].fields;
  };
  constexpr int kTypes = 100, kPrices = 2000;
  platform::Array head = {Value::newArray({Value("version"), Value("6.9.3"), Value("1")}),
                          Value::newArray({Value("manufacturer-code"), Value("LUM"), Value("1")})};
  platform::Array types, prices;
  auto code = [](int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "L%04d", n);
    return std::string(buf);
  };
  for (int t = 0; t < kTypes; ++t) types.push_back(Value::newArray({Value(code(t)), Value("Lens type")}));
  for (int p = 0; p < kPrices; ++p)
    prices.push_back(
        Value::newArray({Value(code(p % kTypes)), Value(std::to_string(50 + p / kTypes % 20)), Value("N"),
                         Value("0"), Value("0"), Value("150"), Value("0002450"), Value("0002600")}));
  catalogue::writeZu6File("HEAD.DAT", head, fieldsOf(Zu6Record::Head));
  catalogue::writeZu6File("LENSTYPE.DAT", types, fieldsOf(Zu6Record::LensType));
  catalogue::writeZu6File("LENSPRICE.DAT", prices, fieldsOf(Zu6Record::LensPrice));
  util::ZIPFILE(std::vector<std::string>{"HEAD.DAT", "LENSTYPE.DAT", "LENSPRICE.DAT"}, "catalogue.zip");
  catalogue::zu6::Zu6SqlImportOptions o;
  o.cArchive = "catalogue.zip";
  o.cSupplier = "LUM";
  o.lMsg = false;
  const Counters before;
  for (auto _ : state)
    if (!catalogue::zu6::IMP_SQL_ZU6(o)) return state.SkipWithError("import failed");
  report(state, before, static_cast<double>(state.iterations()), "import");
}

const bool registered = [] {
  if (env("ORV_TEST_DB_HOST").empty() || env("ORV_TEST_DB_DRIVER").empty()) return false;
  auto guard = [](void (*fn)(benchmark::State&)) {
    return [fn](benchmark::State& s) {
      if (!db().conn) return s.SkipWithError("no connection");
      fn(s);
    };
  };
  auto once = [](benchmark::internal::Benchmark* b) {
    b->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
  };
  once(benchmark::RegisterBenchmark("SqlSave", guard(&BM_SqlSave)));
  once(benchmark::RegisterBenchmark("SqlSaveWorkstations", guard(&BM_SqlSaveWorkstations))
           ->Arg(1)
           ->Arg(3)
           ->Arg(10));
  once(benchmark::RegisterBenchmark("SqlResave", guard(&BM_SqlResave))->Arg(1)->Arg(10)->Arg(40));
  once(benchmark::RegisterBenchmark("SqlStatusChange", guard(&BM_SqlStatusChange)));
  once(benchmark::RegisterBenchmark("SqlCatalogueImport", guard(&BM_SqlCatalogueImport)));
  return true;
}();

}  // namespace
}  // namespace orv
