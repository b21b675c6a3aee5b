#pragma once
// Order, production and customer records as the planned shipping date reads
// them (by member name), and a fixture that runs one calculation into a log
// file of its own and reads the calendar's lines back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "production/calendar/Calendar.h"
#include "support/TempDir.h"

namespace orv::test::plan {

using platform::Date;
using platform::Value;

class Plan_OrderSide : public platform::Object {
  ORV_OBJECT(Plan_OrderSide)
 public:
  bool lOrder = false;
  Value aCode = Value::newArray();  // rows {code, type, external code}
  Value aProdText = Value::newArray();
};
inline const platform::ClassInfo& Plan_OrderSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Plan_OrderSide>("Plan_OrderSide")
                                              .member("lOrder", &Plan_OrderSide::lOrder)
                                              .member("aCode", &Plan_OrderSide::aCode)
                                              .member("aProdText", &Plan_OrderSide::aProdText)
                                              .build();
  return info;
}

class Plan_Order : public platform::Object {
  ORV_OBJECT(Plan_Order)
 public:
  std::string cSide = "R", cEntryTime = "10:00:00", cRecType, cOrdCat, cCustNumb;
  Date dPlanDelv;
  Value oMemoSpecial;  // the memo's text
  std::shared_ptr<Plan_OrderSide> oSideR = std::make_shared<Plan_OrderSide>(),
                                  oSideL = std::make_shared<Plan_OrderSide>();
};
inline const platform::ClassInfo& Plan_Order::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Plan_Order>("Plan_Order")
                                              .member("cSide", &Plan_Order::cSide)
                                              .member("cEntryTime", &Plan_Order::cEntryTime)
                                              .member("cRecType", &Plan_Order::cRecType)
                                              .member("cOrdCat", &Plan_Order::cOrdCat)
                                              .member("cCustNumb", &Plan_Order::cCustNumb)
                                              .member("dPlanDelv", &Plan_Order::dPlanDelv)
                                              .member("oMemoSpecial", &Plan_Order::oMemoSpecial)
                                              .member("oSideR", &Plan_Order::oSideR)
                                              .member("oSideL", &Plan_Order::oSideL)
                                              .build();
  return info;
}

class Plan_ProdSide : public platform::Object {
  ORV_OBJECT(Plan_ProdSide)
 public:
  bool lOrder = false;
  std::string cMaterial, cExtInterface;
};
inline const platform::ClassInfo& Plan_ProdSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Plan_ProdSide>("Plan_ProdSide")
                                              .member("lOrder", &Plan_ProdSide::lOrder)
                                              .member("cMaterial", &Plan_ProdSide::cMaterial)
                                              .member("cExtInterface", &Plan_ProdSide::cExtInterface)
                                              .build();
  return info;
}

class Plan_Production : public platform::Object {
  ORV_OBJECT(Plan_Production)
 public:
  std::string cOrdCat;
  std::shared_ptr<Plan_ProdSide> oSideR = std::make_shared<Plan_ProdSide>(),
                                 oSideL = std::make_shared<Plan_ProdSide>();
};
inline const platform::ClassInfo& Plan_Production::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Plan_Production>("Plan_Production")
                                              .member("cOrdCat", &Plan_Production::cOrdCat)
                                              .member("oSideR", &Plan_Production::oSideR)
                                              .member("oSideL", &Plan_Production::oSideL)
                                              .build();
  return info;
}

class Plan_Customer : public platform::Object {
  ORV_OBJECT(Plan_Customer)
 public:
  std::string cCarrier, cInvAdr;
};
inline const platform::ClassInfo& Plan_Customer::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Plan_Customer>("Plan_Customer")
                                              .member("cCarrier", &Plan_Customer::cCarrier)
                                              .member("cInvAdr", &Plan_Customer::cInvAdr)
                                              .build();
  return info;
}

// A component row: code (1), kind (4), department (10), count (11), group (12).
inline Value comp(const char* code, const char* kind, const char* dept = "", double count = 1,
                  const char* group = "") {
  platform::Array row(12, Value(std::string()));
  row[0] = Value(code);
  row[3] = Value(kind);
  row[9] = Value(dept);
  row[10] = Value(count);
  row[11] = Value(group);
  return Value::newArray(std::move(row));
}

// A product code row: kind (1), code (2), stock mark (6).
inline Value prodCode(const char* kind, const char* code, const char* stock = "") {
  return Value::newArray({Value(kind), Value(code), Value(""), Value(""), Value(""), Value(stock)});
}

// An order side's code list entry {code, type, external code}.
inline Value sideCode(const char* code, const char* type) {
  return Value::newArray({Value(code), Value(type), Value("")});
}

inline void push(const Value& list, Value row) { list.array()->push_back(std::move(row)); }

// What a case prepares: the records, the right side's lists and the calendar.
struct Plan {
  std::shared_ptr<Plan_Order> order = std::make_shared<Plan_Order>();
  std::shared_ptr<Plan_Production> production = std::make_shared<Plan_Production>();
  std::shared_ptr<Plan_Customer> customer = std::make_shared<Plan_Customer>();
  Value comps = Value::newArray(), codes = Value::newArray();
  production::calendar::Calendar* cal = nullptr;
  bool records = true;  // false: no records and no component lists at all
  void comp(Value row) { push(comps, std::move(row)); }
  void code(Value row) { push(codes, std::move(row)); }
};
using Prepare = std::function<void(Plan&)>;

// The calendar's lines of one calculation: the base line, the rule lines
// between it and the closing lines (without the leading
// "   calcProcTimeH "), and every line as written.
struct Outcome {
  Date planned, arrival;
  std::string base;
  std::vector<std::string> rules;
  std::vector<std::string> lines;
};

inline const Date kMon = Date::fromYmd(2024, 3, 11);  // a Monday

// One row of a rule set's table: the entry day, what the case prepares, the
// planned date and the rule lines; the base line and the arrival date only
// where given (else the arrival date is the planned date).
struct Case {
  const char* what;
  Date entry;
  Prepare setup;
  Date planned;
  std::vector<std::string> rules;
  std::string base = {};
  Date arrival = {};
};

class PlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd = std::make_unique<ScopedCwd>(dir.path());
    pub->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }

  Outcome run(const std::string& edition, Date entry, const Prepare& setup, int level = 4) {
    const std::string file = "plan" + std::to_string(++runs) + ".log";
    auto log = std::make_shared<config::VQ_Log>("", file, "", false);
    log->create(level);
    production::calendar::Calendar cal(production::calendar::logTo(log));
    cal.cType = edition;
    Plan p;
    p.cal = &cal;
    if (setup) setup(p);
    if (p.records) {
      cal.setOrder(Value(p.order), Value(p.production), Value(p.customer));
      cal.setDispComponents(p.comps, Value::newArray(), p.codes, Value::newArray());
    }
    cal.calcProcTimeH(entry);

    Outcome out{cal.getPlannedDate(), cal.getArrivDate(), {}, {}, {}};
    const std::string text = dir.read(file);
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      at = end + 2;
      // After the stamp "<date> <time>: ".
      const std::size_t stamp = line.find(": ");
      if (stamp != std::string::npos && line.compare(stamp + 2, 16, "   calcProcTimeH") == 0)
        out.lines.push_back(line.substr(stamp + 2));
    }
    const std::string prefix = "   calcProcTimeH ";
    for (std::size_t i = 1; i + 2 < out.lines.size(); ++i)
      out.rules.push_back(out.lines[i].starts_with(prefix) ? out.lines[i].substr(prefix.size())
                                                           : out.lines[i]);
    if (!out.lines.empty()) out.base = out.lines.front();
    return out;
  }

  void expectCases(const std::string& edition, const std::vector<Case>& cases) {
    for (const Case& k : cases) {
      const Outcome out = run(edition, k.entry, k.setup);
      EXPECT_EQ(out.planned.dtos(), k.planned.dtos()) << edition << ": " << k.what;
      EXPECT_EQ(out.arrival.dtos(), (k.arrival.empty() ? k.planned : k.arrival).dtos())
          << edition << ": " << k.what;
      EXPECT_EQ(out.rules, k.rules) << edition << ": " << k.what;
      if (!k.base.empty()) {
        EXPECT_EQ(out.base, k.base) << edition << ": " << k.what;
      }
    }
  }

  // The holiday list of a week or two with Saturdays and Sundays listed
  // beside the given dates (a list names every day without work).
  static std::vector<std::string> weekendsAnd(std::vector<std::string> extra) {
    for (const char* d :
         {"20240309", "20240310", "20240316", "20240317", "20240323", "20240324", "20240330", "20240331"})
      extra.push_back(d);
    return extra;
  }

  TempDir dir;
  std::unique_ptr<ScopedCwd> cwd;
  ScopedPub pub;
  platform::ScopedClock clock{Date::fromYmd(2024, 3, 11), 8, 0};
  int runs = 0;
};

}  // namespace orv::test::plan
