// Pricing whole orders (two lenses with two options each) from a generated
// price list of the test server: 300 lenses in four sphere ranges, 40
// options, through the order driver's price-list path. Reports orders per
// second. Runs only with the test server's ORV_TEST_DB_* environment.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "BenchSql.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "tables/TableSchema.h"

using orv::bench::env;

namespace {

namespace fs = std::filesystem;
using namespace orv;
using platform::CallArgs;
using platform::Value;

constexpr int kLenses = 300;
constexpr int kOptions = 40;
const int kOrders = orv::bench::sized(10000, 10);

std::string code(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%04d", prefix, n);
  return buf;
}

// The catalogue readers the pricing asks by name: every product is known.
class BenchProduct : public platform::Object {
  ORV_OBJECT(BenchProduct)
 public:
  std::string cDescr = "Product", cCommercial;
  bool lShowCodeLens = false, lShowCodeOpt = false;
};

const platform::ClassInfo& BenchProduct::staticClassInfo() {
  using P = BenchProduct;
  using Fn = std::function<Value(P&, CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<P>("BenchProduct")
          .member("cDescr", &P::cDescr)
          .member("cShort", &P::cDescr)
          .member("cCommercial", &P::cCommercial)
          .member("lShowCodeLens", &P::lShowCodeLens)
          .member("lShowCodeOpt", &P::lShowCodeOpt)
          .method("clear", Fn([](P&, CallArgs&) { return Value(); }))
          .method("read_SQL_Sales_Product", Fn([](P&, CallArgs&) { return Value(true); }))
          .method("read_SQL_Product", Fn([](P&, CallArgs&) { return Value(true); }))
          .method("read_SQL_Frame_Product", Fn([](P&, CallArgs&) { return Value(true); }))
          .build();
  return info;
}

class PriceListDatabase {
 public:
  PriceListDatabase()
      : folder_(fs::temp_directory_path() / ("orv-bench-pricing-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    saved_ = fs::current_path();
    fs::current_path(folder_);
    std::ofstream("MEROVANT.INI") << "[CONFIGURATION]\nPRICINGTYPE=NEW\n[PRICING]\nLOG=0\n";
    values_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    values_->oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    values_->oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
    if (!bench::openBenchDatabase(admin_, database_)) return;
    auto s = bench::benchSqlSettings(database_, "NO");
    data::setSqlSettings(s);
    conn_ = std::make_shared<data::SQL_Connection>();
    if (!conn_->connect()) return;
    tables::createSchema(conn_);
    values_->oSQLConnection = conn_;
    values_->cPubServerType = "MYSQL";
    data::SQL_Select insert(conn_, -1);
    auto exec = [&](const std::string& stmt, const std::vector<data::RecordValue>& params = {}) {
      ok = ok && insert.executeStmt(stmt, false, params) == 0;
    };
    ok = conn_->BeginTransaction();
    exec(
        "INSERT INTO sales_customer (CustNumb, ListNumb1, MainGroup, SubGroup) VALUES ('100', 'OWN', 'M1', "
        "'S1')");
    exec(
        "INSERT INTO sales_list (ListNumb, ListCode, Currency, PriceFact, Type2) VALUES ('OWN', 'LOWN', "
        "'EUR', 0.01, 'PF#PP#PL#LE#OP#FR')");
    exec(
        "INSERT INTO sales_discount (CustType, CustNumb, CustGroup, SubGroup, ProductType, Discount, "
        "DiscNumb) VALUES ('C', '100', '', '', 'A', 8, 'D-C')");
    const std::string row =
        "INSERT INTO sales_price (PriceNumb, ListNumb, RecType, CompCode, SphFrom, SphTo, Price) VALUES (?, "
        "'OWN', ?, ?, ?, ?, ?)";
    int numb = 0;
    for (int l = 0; l < kLenses; ++l)
      for (int r = 0; r < 4; ++r)
        exec(row, {++numb, "L", code("LN", l), -12.0 + 6 * r, -6.0 + 6 * r, 4000.0 + 500 * r + l});
    for (int o = 0; o < kOptions; ++o) exec(row, {++numb, "O", code("OP", o), nullptr, nullptr, 800.0 + o});
    ok = conn_->EndTransaction() && ok;
    insert.destroy();
    platform::registerClass<BenchProduct>();
    product_ = Value(std::make_shared<BenchProduct>());
    platform::functions().bind(
        "GETPRODUCTCODE", [](const Value&, const Value&, const std::string&) { return std::string("Type"); },
        {"cType", "x", {"cMode", ""}});
  }
  ~PriceListDatabase() {
    header_.reset();
    values_->oSQLConnection.reset();
    conn_.reset();
    data::odbc::Statement(admin_).execDirect("DROP DATABASE IF EXISTS " + database_);
    data::setSqlSettings(nullptr);
    fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // One order of customer 100: lens and two options on each side, on the
  // one price record, emptied for each order as the order window does.
  int price(long i) {
    if (!header_) {
      header_ = std::make_shared<pricing::Price_Header>();
      header_->setSQL(conn_);
    }
    pricing::Price_Header* h = header_.get();
    h->clear();
    h->cCustNumb = "100";
    h->cSupplier = "LUM";
    h->oProductR = h->oProductL = h->oOption = h->oFrame = product_;
    int n = static_cast<int>(i);
    for (pricing::Price_Side* side : {h->oSideR.get(), h->oSideL.get()}) {
      side->lOrder = true;
      pricing::PriceComponent& c = *side->oPriceComp;
      c.nSphere = static_cast<double>(n % 20) / 2 - 5;
      c.nCylinder = -static_cast<double>(n % 3) / 2;
      const std::string lens = code("LN", n % kLenses);
      (*side->aCode)[0] = Value::newArray({lens, "01"});
      c.slot(1).code = {lens, "01"};
      for (int k = 0; k < 2; ++k) c.slot(2 + k).code = {code("OP", (n + 7 * k) % kOptions), "04"};
      ++n;
    }
    return h->getPrice_Sales(false);
  }
  bool ok = false;

 private:
  fs::path folder_, saved_;
  std::string database_ = "orvbench_pricing_" + std::to_string(::getpid());
  data::odbc::Connection admin_;
  std::shared_ptr<data::SQL_Connection> conn_;
  Value product_;
  ScopedPub values_;
  std::shared_ptr<pricing::Price_Header> header_;
};

void BM_PriceListOrders(benchmark::State& state) {
  PriceListDatabase db;
  if (!db.ok) state.SkipWithError("price list not made");
  long i = 0;
  for (auto _ : state)
    if (db.price(i++) != 0) {
      state.SkipWithError("an order was not priced");
      break;
    }
  state.counters["orders/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const bool registered = [] {
  if (env("ORV_TEST_DB_HOST").empty() || env("ORV_TEST_DB_DRIVER").empty()) return false;
  benchmark::RegisterBenchmark("BM_PriceListOrders", BM_PriceListOrders)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(orv::bench::iterations(kOrders));
  return true;
}();

}  // namespace
