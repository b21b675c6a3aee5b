// Whole orders saved and loaded back against the test server: 10,000 orders
// with both sides, a frame shape and 23 components, saved each in its own
// transaction, then loaded by the joined load and by the record load.
// Reports orders per second, the calls the server answered per order
// (statements run and statements prepared) and the server's disk flushes per
// order, from the server's own counters, so nothing else should use the
// server meanwhile. scripts/test-db.sh starts the server with its durable
// defaults (innodb_flush_log_at_trx_commit=1, no binary log), as a lab runs
// it: each save's commit waits for one flush of the log to disk, so the
// saves one workstation makes per second are bounded by the disk. Runs
// only with the test server's ORV_TEST_DB_* environment; without it nothing
// is registered.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSql.h"
#include "Smoke.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlSettings.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "shape/records/Form_Header.h"
#include "tables/TableSchema.h"

namespace orv {
using data::RecordValue;
using data::setSqlSettings;
using data::SQL_Connection;
using data::SQL_Select;
using data::SqlSettings;
using order::Order_Header;
using order::Order_Side;

using bench::env;
using bench::readLine;
using bench::writeLine;

namespace {

const long kOrders = orv::bench::sized(10000L, 20L);

// The installation's settings as a first start writes them, plus extra
// lines, in a file of the benchmark's own that has stood for an hour: saves
// and loads read them as they would in a lab.
std::string iniFile(const std::string& name) {
  static const std::string prefix = "/tmp/orvorderbench_" + std::to_string(::getpid()) + "_";
  return prefix + name + ".ini";
}

// orderLines go into the [ORDER] section itself: a read takes the first
// section of a name only, as Windows does.
std::shared_ptr<config::TIniFile> lensSettings(const std::string& file, const std::string& orderLines = {}) {
  for (const auto& f : config::defaults::files())
    if (f.name == "MEROVANT.INI") {
      std::string bytes(f.bytes.begin(), f.bytes.end());
      if (!orderLines.empty()) {
        const std::size_t header = bytes.find("[ORDER]");
        if (header == std::string::npos)
          bytes += "\n[ORDER]\n" + orderLines;
        else
          bytes.insert(bytes.find('\n', header) + 1, orderLines);
      }
      std::FILE* out = std::fopen(file.c_str(), "wb");
      if (!out) break;
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
      const std::timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
      ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
  return std::make_shared<config::TIniFile>(platform::programPath(file));
}

std::string workstationIni(int index) { return iniFile("ws" + std::to_string(index)); }

struct OrderDb {
  std::string database = "orvorderbench_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  std::shared_ptr<SQL_Connection> conn;
  std::vector<std::string> numbers;

  OrderDb() {
    if (!bench::openBenchDatabase(admin, database)) return;
    auto s = bench::benchSqlSettings(database, "-1");
    setSqlSettings(s);
    conn = std::make_shared<SQL_Connection>();
    if (!conn->connect()) {
      conn.reset();
      return;
    }
    tables::createSchema(conn);
    SQL_Select sel(conn);
    // Look-up tables of later areas that the joined load reads.
    for (const char* ddl :
         {"CREATE TABLE sales_customer (custnumb varchar(20), custtype varchar(5), maingroup "
          "varchar(10), subgroup varchar(10), country varchar(5), language varchar(5), ediactive "
          "char(1), name1 varchar(40), street varchar(40), zipCode varchar(10), city varchar(40), "
          "phone varchar(20), name2 varchar(40), contact1 varchar(40), contact2 varchar(40), Fax "
          "varchar(20), email varchar(60), region varchar(10))",
          "CREATE TABLE system_error (errnumber int, errtext varchar(100))",
          "CREATE TABLE sales_frame (FrameNo varchar(50), modelcode varchar(20), FSupplier "
          "varchar(20), MinEdg decimal(6,2))",
          "CREATE TABLE zu6_lenstype (suppcode varchar(10), lenscode varchar(10), descr varchar(60))",
          "CREATE TABLE zu6_option (suppcode varchar(10), optcode varchar(10), descr varchar(60))",
          "CREATE TABLE zu6_color (suppcode varchar(10), colcode varchar(10), descr varchar(60))"})
      sel.executeStmt(ddl);
    pub().oSQLConnection = conn;
    pub().cPubServerType = "MYSQL";
    pub().oLensIni = lensSettings(iniFile("lens"));
  }
  ~OrderDb() {
    pub().oLensIni.reset();
    std::remove(iniFile("lens").c_str());
    pub().oSQLConnection.reset();
    conn.reset();
    data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
    setSqlSettings(nullptr);
  }
};

OrderDb& db() {
  static OrderDb d;
  return d;
}

double serverStatus(const char* names) { return bench::serverStatus(db().admin, names); }

// Statements the server ran plus statements it prepared: the round trips.
double serverCalls() { return serverStatus("'QUESTIONS', 'COM_STMT_PREPARE'"); }
// Flushes to disk: with the server's durable defaults each commit waits
// for one, which bounds the saves a single workstation can make.
double serverFsyncs() { return serverStatus("'INNODB_DATA_FSYNCS'"); }

std::shared_ptr<Order_Header> boundOrder() {
  auto o = Order_Header::create();
  o->clear();
  o->setSQL(db().conn);
  return o;
}

void fill(Order_Header& o, long i) {
  using platform::Value;
  o.cCustNumb = std::to_string(1000 + i % 97);
  o.cReference = "Bench " + std::to_string(i);
  o.cSupplier = "ABC";
  o.cRemark = "remark";
  o.oForm->lForm = true;
  o.oForm->cTracerTyp = "TRCFMT";
  o.oForm->nDbl = 18;
  for (Order_Side* s : {o.oSideR.get(), o.oSideL.get()}) {
    s->lOrder = true;
    s->nSphere = -1.25;
    s->nCylinder = -0.5;
    s->cAxis = "90";
    s->nDM1 = 70;
    s->oFormSide->nPD = 31.5;
    s->oFormSide->aBox = Value::newArray({50.5, 40}).array();
    const int n = s->cRL == "R" ? 20 : 3;
    for (int c = 0; c < n; ++c)
      (*s->aCode)[c] =
          Value::newArray({Value("C" + std::to_string(c)), Value(c == 0 ? "01" : "03"), Value("")});
  }
}

struct Before {
  double calls = serverCalls();
  double fsyncs = serverFsyncs();
};

void reportRates(benchmark::State& state, const Before& before) {
  const double orders = static_cast<double>(kOrders) * state.iterations();
  state.counters["orders/s"] = benchmark::Counter(orders, benchmark::Counter::kIsRate);
  // The bench's own two status queries count as calls.
  state.counters["calls/order"] = (serverCalls() - before.calls - 2) / orders;
  state.counters["fsyncs/order"] = (serverFsyncs() - before.fsyncs) / orders;
}

void BM_OrderSave(benchmark::State& state) {
  const Before before;
  for (auto _ : state) {
    db().numbers.clear();
    auto o = boundOrder();
    for (long i = 0; i < kOrders; ++i) {
      o->clear();
      fill(*o, i);
      if (o->write_SQL_Order() != 0) return state.SkipWithError(o->cError.c_str());
      db().numbers.push_back(o->cOrdNumb);
    }
  }
  reportRates(state, before);
}

template <bool Fast>
void BM_OrderLoad(benchmark::State& state) {
  if (db().numbers.size() != static_cast<std::size_t>(kOrders))
    return state.SkipWithError("run the save first");
  auto o = boundOrder();
  const Before before;
  for (auto _ : state) {
    for (const std::string& n : db().numbers) {
      o->clear();
      const int r =
          Fast ? o->readfast_SQL_Order(platform::Value(n), {}) : o->read_SQL_Order(platform::Value(n));
      if (r != 0) return state.SkipWithError(o->cError.c_str());
    }
  }
  reportRates(state, before);
}

// Several workstations at once, each a process of its own with its own
// connection and its own order number range (RANGE of its settings), as a
// lab's workstations share one server: the server runs their statements side
// by side and one disk flush serves the commits that arrive together. The
// parent starts each phase in every workstation at once and times it until
// the last one is done; the orders are split evenly.
using bench::Workstation;

// The workstation's side: never returns. The parent's connections came with
// the fork and stay untouched (closing them would end the parent's sessions),
// so everything leaves through _exit.
[[noreturn]] void runWorkstation(int index, long orders, int go, int done) {
  const long first = 1 + index * 10000000L;
  pub().oLensIni = lensSettings(
      workstationIni(index), "RANGE=" + std::to_string(first) + ";" + std::to_string(first + 9999999) + "\n");
  auto conn = new std::shared_ptr<SQL_Connection>(std::make_shared<SQL_Connection>());
  if (!(*conn)->connect()) {
    writeLine(done, "workstation " + std::to_string(index) + " could not connect");
    ::_exit(1);
  }
  new std::shared_ptr<SQL_Connection>(pub().oSQLConnection);  // the parent's, kept open
  pub().oSQLConnection = *conn;
  auto o = Order_Header::create();
  o->clear();
  o->setSQL(*conn);
  std::vector<std::string> numbers;
  for (std::string phase; !(phase = readLine(go)).empty() && phase != "end";) {
    std::string error;
    for (long i = 0; i < orders && error.empty(); ++i) {
      o->clear();
      int r;
      if (phase == "save") {
        fill(*o, i);
        r = o->write_SQL_Order();
        numbers.push_back(o->cOrdNumb);
      } else {
        const platform::Value n(numbers[static_cast<std::size_t>(i)]);
        r = phase == "fast" ? o->readfast_SQL_Order(n, {}) : o->read_SQL_Order(n);
      }
      if (r != 0) error = phase + ": " + (o->cError.empty() ? "error " + std::to_string(r) : o->cError);
    }
    writeLine(done, error);
  }
  ::_exit(0);
}

void BM_OrderWorkstations(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const long each = kOrders / count;
  const double orders = static_cast<double>(each) * count;
  std::vector<Workstation> ws(static_cast<std::size_t>(count));
  auto stopAll = [&] {
    for (Workstation& w : ws) {
      if (w.go >= 0) ::close(w.go);
      if (w.done >= 0) ::close(w.done);
      if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
    }
  };
  for (int k = 0; k < count; ++k) {
    Workstation& w = ws[static_cast<std::size_t>(k)];
    w = bench::startWorkstation([&](int go, int done) { runWorkstation(k, each, go, done); });
    if (w.pid < 0) return stopAll(), state.SkipWithError("no workstation process");
  }
  // One phase in every workstation at once; its seconds, or a negative
  // number after an error.
  std::string error;
  auto phase = [&](const char* name) {
    const auto start = std::chrono::steady_clock::now();
    for (Workstation& w : ws) writeLine(w.go, name);
    for (Workstation& w : ws)
      if (std::string e = readLine(w.done); !e.empty() && error.empty()) error = e;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double save = 0, fast = 0, record = 0;
  const Before before;
  for (auto _ : state) {
    save = phase("save");
    const double fsyncs = serverFsyncs();
    if (error.empty()) fast = phase("fast");
    if (error.empty()) record = phase("record");
    state.counters["fsyncs/save"] = (fsyncs - before.fsyncs) / orders;
  }
  for (Workstation& w : ws) writeLine(w.go, "end");
  stopAll();
  for (int k = 0; k < count; ++k) std::remove(workstationIni(k).c_str());
  if (!error.empty()) return state.SkipWithError(error.c_str());
  state.counters["saves/s"] = orders / save;
  state.counters["fast loads/s"] = orders / fast;
  state.counters["record loads/s"] = orders / record;
  // As many saves as loads: both counted, over the time both took.
  state.counters["saves+loads/s"] = 2 * orders / (save + fast);
}

const bool registered = [] {
  if (env("ORV_TEST_DB_HOST").empty() || env("ORV_TEST_DB_DRIVER").empty()) return false;
  auto guard = [](void (*fn)(benchmark::State&)) {
    return [fn](benchmark::State& s) {
      if (!db().conn) return s.SkipWithError("no connection");
      fn(s);
    };
  };
  for (auto [name, fn] :
       {std::pair{"OrderSave10k", &BM_OrderSave}, std::pair{"OrderFastLoad10k", &BM_OrderLoad<true>},
        std::pair{"OrderRecordLoad10k", &BM_OrderLoad<false>}})
    benchmark::RegisterBenchmark(name, guard(fn))
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("OrderWorkstations10k", guard(&BM_OrderWorkstations))
      ->Arg(1)
      ->Arg(2)
      ->Arg(4)
      ->Arg(8)
      ->Arg(10)
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace orv
