// What one status event costs on the SQL status tables, and a new order's
// save with its status event: the instructions this process runs (the
// kernel's work left out) and the calls it makes to the ODBC driver
// (prepares and executions, each a round trip to the server, and fetches),
// per event or per save. Instructions come from the processor's counter where the
// machine has one; without, run one benchmark under callgrind with
// --collect-atstart=no: only the measured stretches are collected. The
// events are those a lab books in bulk: a status set from the list
// (written as order status), and one booked with the production (order and
// production status, the production control moved). The source uses
// only interfaces an earlier build has too, so compare-status-event.sh
// builds it against that build and runs the two in turn in one run.
// Runs only with the test server's ORV_TEST_DB_* environment.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <linux/perf_event.h>
#include <sql.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BenchSql.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"
#include "tables/TableSchema.h"

namespace {
std::atomic<uint64_t> prepares{0}, executes{0}, fetches{0};

template <class Fn>
Fn real(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

// The SQL layer's calls, counted on their way to the driver manager.
extern "C" SQLRETURN SQL_API SQLPrepare(SQLHSTMT st, SQLCHAR* text, SQLINTEGER length) {
  static const auto fn = real<SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLINTEGER)>("SQLPrepare");
  prepares.fetch_add(1, std::memory_order_relaxed);
  return fn(st, text, length);
}
extern "C" SQLRETURN SQL_API SQLExecute(SQLHSTMT st) {
  static const auto fn = real<SQLRETURN (*)(SQLHSTMT)>("SQLExecute");
  executes.fetch_add(1, std::memory_order_relaxed);
  return fn(st);
}
extern "C" SQLRETURN SQL_API SQLExecDirect(SQLHSTMT st, SQLCHAR* text, SQLINTEGER length) {
  static const auto fn = real<SQLRETURN (*)(SQLHSTMT, SQLCHAR*, SQLINTEGER)>("SQLExecDirect");
  executes.fetch_add(1, std::memory_order_relaxed);
  return fn(st, text, length);
}
extern "C" SQLRETURN SQL_API SQLFetch(SQLHSTMT st) {
  static const auto fn = real<SQLRETURN (*)(SQLHSTMT)>("SQLFetch");
  fetches.fetch_add(1, std::memory_order_relaxed);
  return fn(st);
}

namespace {

namespace fs = std::filesystem;
using namespace orv;
using production::Status_Single;

const int kEvents = orv::bench::sized(2000, 20);

// The user-space instructions and the driver calls of the measured stretches.
class Counted {
 public:
  Counted() {
    perf_event_attr a{};
    a.type = PERF_TYPE_HARDWARE;
    a.size = sizeof a;
    a.config = PERF_COUNT_HW_INSTRUCTIONS;
    a.disabled = 1;
    a.exclude_kernel = 1;
    a.exclude_hv = 1;
    fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
  }
  ~Counted() {
    if (fd_ >= 0) ::close(fd_);
  }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  void start() {
    at_[0] = prepares.load();
    at_[1] = executes.load();
    at_[2] = fetches.load();
    if (fd_ >= 0) ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    CALLGRIND_TOGGLE_COLLECT;
  }
  void stop() {
    CALLGRIND_TOGGLE_COLLECT;
    if (fd_ >= 0) ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    prepared_ += prepares.load() - at_[0];
    executed_ += executes.load() - at_[1];
    fetched_ += fetches.load() - at_[2];
  }
  void report(benchmark::State& state, double events) const {
    uint64_t instructions = 0;
    if (fd_ >= 0 && ::read(fd_, &instructions, sizeof instructions) == sizeof instructions &&
        instructions > 0)
      state.counters["instructions"] = static_cast<double>(instructions) / events;
    state.counters["prepares"] = static_cast<double>(prepared_) / events;
    state.counters["executes"] = static_cast<double>(executed_) / events;
    state.counters["fetches"] = static_cast<double>(fetched_) / events;
    state.counters["calls"] = static_cast<double>(prepared_ + executed_ + fetched_) / events;
  }

 private:
  int fd_ = -1;
  uint64_t at_[3] = {0, 0, 0};
  uint64_t prepared_ = 0, executed_ = 0, fetched_ = 0;
};

// The benchmark's database with the program's tables, its settings files in
// a folder of its own, the connection in the program's values.
class Shop {
 public:
  explicit Shop(const std::string& name, const char* tableIni)
      : database_(name + "_" + std::to_string(::getpid())), folder_(fs::temp_directory_path() / database_) {
    if (!bench::openBenchDatabase(admin_, database_)) return;
    fs::create_directories(folder_);
    saved_ = fs::current_path();
    fs::current_path(folder_);
    if (std::FILE* ini = std::fopen("TABLE.INI", "w")) {
      std::fputs(tableIni, ini);
      std::fclose(ini);
    }
    data::setSqlSettings(bench::benchSqlSettings(database_, "-1"));
    values_.emplace();
    (*values_)->oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    (*values_)->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    auto conn = std::make_shared<data::SQL_Connection>();
    if (!conn->connect()) return;
    tables::createSchema(conn);
    (*values_)->oSQLConnection = conn;
    (*values_)->cPubServerType = "MYSQL";
    conn_ = conn;
  }
  ~Shop() {
    conn_.reset();
    values_.reset();
    if (!saved_.empty()) fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
    data::odbc::Statement(admin_).execDirect("DROP DATABASE IF EXISTS " + database_);
    data::setSqlSettings(nullptr);
  }
  Shop(const Shop&) = delete;
  Shop& operator=(const Shop&) = delete;

  const std::shared_ptr<data::SQL_Connection>& conn() const { return conn_; }
  void run(const std::string& sql) const { data::SQL_Select(conn_, -1).executeStmt(sql); }

 private:
  std::string database_;
  fs::path folder_, saved_;
  data::odbc::Connection admin_;
  std::optional<ScopedPub> values_;
  std::shared_ptr<data::SQL_Connection> conn_;
};

// Orders 1 .. kEvents with their production control records.
void storeOrders(const Shop& shop) {
  for (const char* t : {"order_header", "order_status", "production_status", "production_control"})
    shop.run(std::string("DELETE FROM ") + t);
  std::string orders = "INSERT INTO order_header (OrdNumb, Status) VALUES ";
  std::string controls =
      "INSERT INTO production_control (OrdNumb, Prodplan, DeptAct, DeptActDate, DeptActTime, MDepActProcess) "
      "VALUES ";
  for (int n = 1; n <= kEvents; ++n) {
    const std::string key = platform::padL(std::to_string(n), 20);
    orders += (n > 1 ? ", ('" : "('") + key + "', 'NEW')";
    controls += (n > 1 ? ", ('" : "('") + key + "', 'S1#S2', 'D1', '2026-03-02', '08:00:00', 0)";
  }
  shop.run(orders);
  shop.run(controls);
}

// Events of stored orders written as a status list writes them: "L1" a
// status set from the list, "S2" one booked with the production.
void eventsOf(benchmark::State& state, const char* status, const char* tableIni) {
  Shop shop("orvstatuseventbench", tableIni);
  if (!shop.conn()) return state.SkipWithError("no test database (run scripts/test.sh)");
  shop.run(
      "INSERT INTO system_status (Type, Status, BookTo, VirtFlag, ProdSDep, ProdFunc) VALUES "
      "('ST', 'L1', 'O', 'P', '', ''), ('ST', 'S1', 'OP', 'P', 'D1', 'M1'), "
      "('ST', 'S2', 'OP', 'P', 'D2', 'M1')");
  shop.run(
      "INSERT INTO system_counter (CountKey, CountAct, Increment, CountMin, CountMax) VALUES "
      "('STS_BOOK', 0, 1, 1, 99999999)");
  Counted counted;
  for (auto _ : state) {
    state.PauseTiming();
    storeOrders(shop);
    auto list = std::make_shared<platform::Array>();
    for (int n = 1; n <= kEvents; ++n) {
      auto e = std::make_shared<Status_Single>();
      e->clear();
      e->cOrdNumb = std::to_string(n);
      e->cStatus = status;
      e->cStatType = "ST";
      e->dStatDate = platform::Date::fromYmd(2026, 3, 4);
      e->cStatTime = "10:11:12";
      e->cStatUser = "BENCH";
      list->push_back(platform::Value(e));
    }
    auto multi = std::make_shared<production::Status_Multi>();
    multi->clear();
    multi->setSQL(shop.conn());
    state.ResumeTiming();
    counted.start();
    multi->write_SQL_Status(platform::Value(list));
    counted.stop();
    for (const auto& e : multi->events())
      if (e->nError != 0) return state.SkipWithError(e->cError.c_str());
  }
  counted.report(state, static_cast<double>(kEvents) * static_cast<double>(state.iterations()));
}

void BM_StatusEventFromList(benchmark::State& state) { eventsOf(state, "L1", "[ORDER_STATUS]\n"); }
BENCHMARK(BM_StatusEventFromList)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StatusEventWithProduction(benchmark::State& state) {
  eventsOf(state, "S2",
           "[PRODUCTION_CONTROL]\nTABLE=YES\n[PRODUCTION_STATUS]\nPRODCON=YES\nMDEP=YES\n"
           "[ORDER_STATUS]\nBOOKNUMB=YES\n");
}
BENCHMARK(BM_StatusEventWithProduction)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The save's status event as the order window's save writes it.
class SavedEvent final : public order::OrderStatusEvent {
 public:
  bool intoDbf(const std::string&, const platform::Date&, const std::string&) override { return false; }
  bool intoSql(const std::string& ordNumb, const std::shared_ptr<data::SQL_Connection>& connection) override {
    status.setSQL(connection);
    status.write_SQL_Status(std::nullopt, ordNumb, "O");
    return status.nError == 0;
  }
  Status_Single status;
};

// New orders saved one after the other with their status event, each in
// its own transaction, as the order window saves them.
void BM_NewOrderSaveWithEvent(benchmark::State& state) {
  Shop shop("orvsaveeventbench", "[ORDER_STATUS]\n");
  if (!shop.conn()) return state.SkipWithError("no test database (run scripts/test.sh)");
  shop.run("INSERT INTO system_status (Type, Status, BookTo) VALUES ('ST', 'NEW', 'O')");
  const order::OrderStorage& storage = order::sqlOrderStorage();
  Counted counted;
  for (auto _ : state) {
    state.PauseTiming();
    shop.run("DELETE FROM order_header");
    shop.run("DELETE FROM order_status");
    state.ResumeTiming();
    for (int n = 0; n < kEvents; ++n) {
      state.PauseTiming();
      auto o = order::Order_Header::create();
      o->clear();
      o->cCustNumb = std::to_string(1000 + n % 97);
      o->cReference = "Bench " + std::to_string(n);
      o->cSupplier = "ABC";
      o->cStatus = "NEW";
      for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
        s->lOrder = true;
        s->nSphere = -1.25;
      }
      SavedEvent saved;
      saved.status.clear();
      saved.status.cStatus = "NEW";
      state.ResumeTiming();
      counted.start();
      const int rc = storage.saveWithEvent(*o, {}, saved, {});
      counted.stop();
      if (rc != 0) return state.SkipWithError(o->cError.c_str());
    }
  }
  counted.report(state, static_cast<double>(kEvents) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_NewOrderSaveWithEvent)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
