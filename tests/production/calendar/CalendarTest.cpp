#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "production/calendar/Calendar.h"
#include "support/TempDir.h"

namespace cal = orv::production::calendar;
using orv::platform::Date;
using orv::platform::Value;

namespace {

class Test_Order : public orv::platform::Object {
  ORV_OBJECT(Test_Order)
 public:
  std::string cSide = "R", cEntryTime = "10:00:00", cRecType = "I", cOrdCat = "";
};
const orv::platform::ClassInfo& Test_Order::staticClassInfo() {
  static const orv::platform::ClassInfo info = orv::platform::ClassBuilder<Test_Order>("Test_Order")
                                                   .member("cSide", &Test_Order::cSide)
                                                   .member("cEntryTime", &Test_Order::cEntryTime)
                                                   .member("cRecType", &Test_Order::cRecType)
                                                   .member("cOrdCat", &Test_Order::cOrdCat)
                                                   .build();
  return info;
}

class Test_Customer : public orv::platform::Object {
  ORV_OBJECT(Test_Customer)
 public:
  std::string cCarrier = "DHL";
};
const orv::platform::ClassInfo& Test_Customer::staticClassInfo() {
  static const orv::platform::ClassInfo info = orv::platform::ClassBuilder<Test_Customer>("Test_Customer")
                                                   .member("cCarrier", &Test_Customer::cCarrier)
                                                   .build();
  return info;
}

struct Lines : cal::CalendarLog {
  void write(std::string_view text, int level) override {
    text_ += std::to_string(level) + ":" + std::string(text) + "\n";
  }
  void destroy() override { destroyed = true; }
  std::string text_;
  bool destroyed = false;
};

Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }
const Date kMon = ymd(2024, 3, 11);  // a Monday

// Mon..Fri hours, Sat and Sun closed unless given.
cal::Department dept(const char* code, double proc, const char* start, const char* end) {
  cal::Department d;
  d.code = code;
  d.procTime = proc;
  for (int wd = 1; wd <= 5; ++wd) d.start[wd] = start, d.end[wd] = end;
  return d;
}

// A calendar on an empty settings folder, with three departments.
class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd = std::make_unique<orv::test::ScopedCwd>(dir.path());
    pub->oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
  }
  cal::Calendar& ready() {
    c = std::make_unique<cal::Calendar>(log);
    cal::Department closedTue = dept("D3", 60, "06:00:00", "14:00:00");
    closedTue.start[2] = "";
    c->setDepartments({dept("D1", 120, "08:00:00", "16:00:00"), dept("D2", 600, "08:00:00", "00:00:00"),
                       closedTue, dept("BAD", 60, "", ""), dept("LONG", 100000, "08:00:00", "16:00:00")});
    return *c;
  }
  orv::test::TempDir dir;
  std::unique_ptr<orv::test::ScopedCwd> cwd;
  orv::ScopedPub pub;
  std::shared_ptr<Lines> log = std::make_shared<Lines>();
  std::unique_ptr<cal::Calendar> c;
};

}  // namespace

TEST_F(CalendarTest, InitDefaultsAndRuleTables) {
  cal::Calendar plain;
  EXPECT_EQ(plain.cDftShipTime, "18:00:00");
  EXPECT_EQ(plain.nExternalTimeD, 5);
  EXPECT_TRUE(plain.aDaysCarrier.empty() && plain.aDaysCustomer.empty() && plain.aDaysExternal.empty());
  EXPECT_EQ(plain.aCalHolidays, std::vector<std::string>{""});
  EXPECT_TRUE(plain.writeLog("no log", 1));

  pub->oLensIni->SetString("CONFIGURATION", "TYPE", "QAY");
  pub->oLensIni->SetString("PRODUCTIONPLAN", "DFT_SHIPTIME", "16:30:00");
  pub->oLensIni->SetString("PRODUCTIONPLAN", "EXTERNAL_TIMED", "3 days");
  pub->oLensIni->SetString("PRODUCTIONPLAN", "CARRIERDAYS001", "DHL;;2;14:00");
  pub->oLensIni->SetString("PRODUCTIONPLAN", "CARRIERDAYS003", "UPS;E;1;12:00");
  pub->oLensIni->SetString("PRODUCTIONPLAN", "CUSTOMERDAYS001", "4711 ;2");
  cal::Calendar set(log);
  EXPECT_EQ(set.cType, "QAY");
  EXPECT_EQ(set.nExternalTimeD, 3);
  ASSERT_EQ(set.aDaysCarrier.size(), 1u);  // 002 missing ends the table
  EXPECT_EQ(set.aDaysCarrier[0], (std::vector<std::string>{"DHL", "", "2", "14:00"}));
  EXPECT_EQ(set.aDaysCustomer[0][0], "4711 ");  // fields keep their blanks
  EXPECT_EQ(log->text_,
            "1:Calendar-Setting:\n1:Default-ShipTime         | 16:30:00\n1:Days external Production | 3\n");

  set.setOrder(Value(std::make_shared<Test_Order>()), Value(), Value());
  const Value r = Value::newArray(), l = Value::newArray(), cr = Value::newArray(), cl = Value::newArray();
  set.setDispComponents(r, l, cr, cl);
  EXPECT_TRUE(set.aProdCompR.identical(r) && set.aProdCompL.identical(l) && set.aProdCodeR.identical(cr) &&
              set.aProdCodeL.identical(cl));
  set.dPlannedDate = kMon;
  set.clear();
  EXPECT_TRUE(set.oOrder.isNil() && set.aProdCodeL.isNil() && set.getPlannedDate().empty() &&
              set.getArrivDate().empty());
  set.destroy();
  EXPECT_TRUE(log->destroyed);
}

TEST_F(CalendarTest, PlanTimeThroughDepartmentHours) {
  cal::Calendar& cal = ready();
  cal.setHolidays({"20240318"});  // a listed Monday; weekends then work for the list but not for D1
  struct Case {
    const char* what;
    const char* code;
    Date date;
    int time;
    Date expectedDate;
    int expectedTime;
  };
  const Case cases[] = {
      {"forward to start", "D1", kMon, 420, kMon, 600},
      {"Friday into the next week", "D1", kMon + 4, 900, kMon + 7 + 1, 540},  // Mon 18th listed
      {"ends exactly at day end", "D1", kMon, 840, kMon, 960},
      {"too late today", "D1", kMon, 1000, kMon + 1, 600},
      {"end 00:00:00 is the whole day", "D2", kMon, 0, kMon, 600},
      {"closed weekday skipped", "D3", kMon + 1, 0, kMon + 2, 420},
      {"non-working day first moves on", "D1", kMon + 7, 900, kMon + 8, 600},
  };
  for (const Case& k : cases) {
    Date d = k.date;
    int t = k.time;
    cal.calcSDepPlanTime(d, t,
                         *std::find_if(cal.aSDep.begin(), cal.aSDep.end(),
                                       [&](const cal::Department& x) { return x.code == k.code; }));
    EXPECT_EQ(d.dtos(), k.expectedDate.dtos()) << k.what;
    EXPECT_EQ(t, k.expectedTime) << k.what;
  }
}

TEST_F(CalendarTest, DepartmentsThatNeverFinishStopAtTheGuard) {
  cal::Calendar& cal = ready();
  for (const char* code : {"BAD", "LONG"}) {
    log->text_.clear();
    Date d = kMon;
    int t = 0;
    cal.calcSDepPlanTime(d, t,
                         *std::find_if(cal.aSDep.begin(), cal.aSDep.end(),
                                       [&](const cal::Department& x) { return x.code == code; }));
    EXPECT_NE(log->text_.find("5:      corrupt SDEP-maintenance-data"), std::string::npos) << code;
  }
  // The real time returns what it summed before the guard.
  EXPECT_EQ(cal.calcSDepRealTime(kMon, "08:00", kMon + 300, "12:00", "BAD"), 0);
  EXPECT_EQ(cal.calcSDepRealTime(kMon, "08:00", kMon + 300, "12:00", "D1"), 30 * 480);
}

TEST_F(CalendarTest, RealTimeInDepartment) {
  cal::Calendar& cal = ready();
  struct Case {
    const char* what;
    Date start;
    const char* startTime;
    Date end;
    const char* endTime;
    const char* code;
    double expected;
  };
  const Case cases[] = {
      {"same day", kMon, "07:00:00", kMon, "12:00:00", "D1", 240},
      {"over night", kMon, "15:00:00", kMon + 1, "10:00:00", "D1", 180},
      {"end before day start", kMon, "15:00:00", kMon + 1, "07:00:00", "D1", 60},
      {"end after day end", kMon, "09:00", kMon, "20:00", "D1", 420},
      {"over a weekend", kMon + 4, "15:00", kMon + 7, "09:00", "D1", 120},
      {"closed weekday adds nothing", kMon, "13:00", kMon + 2, "07:00", "D3", 120},
      {"whole day", kMon, "22:00", kMon + 1, "02:00", "D2", 240},
      {"end before start", kMon + 1, "09:00", kMon, "10:00", "D1", 0},
      {"unknown department", kMon, "09:00", kMon, "10:00", "NONE", 0},
      {"empty and malformed times", kMon, "", kMon, "xx:yy", "D1", 0},
      {"empty code", kMon, "09:00", kMon, "10:00", "", 0},
  };
  for (const Case& k : cases)
    EXPECT_EQ(cal.calcSDepRealTime(k.start, k.startTime, k.end, k.endTime, k.code), k.expected) << k.what;
  EXPECT_NE(log->text_.find("5:      end at finish time"), std::string::npos);
}

TEST_F(CalendarTest, CarrierRules) {
  cal::Calendar& cal = ready();
  cal.aDaysCarrier = {{"DHL", "E", "2", "14:00"},
                      {"DHL", "D", "1", "10:00"},
                      {"DHL", "E", "9"},
                      {"UPS", "D", "x", "08:00"},
                      {"DHL ", "E", "5", "00:00"}};
  auto order = std::make_shared<Test_Order>();
  auto customer = std::make_shared<Test_Customer>();
  cal.setOrder(Value(order), Value(), Value(customer));
  struct Case {
    const char* what;
    const char* recType;
    const char* carrier;
    const char* prodEnd;
    bool stock;
    Date expected;
  };
  const Case cases[] = {
      {"kind E after cut-off", "G", "DHL", "15:30:00", true, kMon + 2},
      {"kind E before cut-off: no fallback", "G", "DHL", "13:00:00", true, kMon},
      {"kind D", "I", "DHL", "11:00:00", true, kMon + 1},
      {"non-numeric days add none", "I", "UPS", "09:00:00", true, kMon},
      {"no rule, after ship time", "I", "GLS", "18:30:00", true, kMon + 1},
      {"no rule, at ship time", "I", "GLS", "18:00:00", true, kMon},
      {"not stock", "G", "DHL", "15:30:00", false, kMon},
  };
  for (const Case& k : cases) {
    order->cRecType = k.recType;
    customer->cCarrier = k.carrier;
    EXPECT_EQ(cal.calcCarrierTime(kMon, k.prodEnd, "18:00:00", k.stock).dtos(), k.expected.dtos()) << k.what;
  }
}

TEST_F(CalendarTest, ComponentTablePlansEachDepartmentOnce) {
  cal::Calendar& cal = ready();
  auto order = std::make_shared<Test_Order>();
  order->cEntryTime = "07:00:00";
  auto comp = [](const char* code) {
    orv::platform::Array row(14);
    row[9] = Value(code);
    return Value::newArray(std::move(row));
  };
  const Value right = Value::newArray({comp("D1"), comp("D1"), comp("NONE"), comp("D3")});
  cal.setOrder(Value(order), Value(), Value());
  cal.setDispComponents(right, Value::newArray(), Value::newArray(), Value::newArray());
  cal.calcProcTimeTable(kMon);
  auto at = [&](std::size_t i) {
    const auto& r = *(*right.array())[i].array();
    return r[12].date().dtos() + " " + r[13].text();
  };
  EXPECT_EQ(at(0), "20240311 10:00:00");
  EXPECT_EQ(at(1), "20240311 10:00:00");  // same department: spent once
  EXPECT_EQ(at(2), "20240311 10:00:00");  // not found: what was reached
  EXPECT_EQ(at(3), "20240311 11:00:00");
  EXPECT_EQ(cal.getPlannedDate(), kMon);

  // Finishing after the ship time ships the next working day.
  cal.cDftShipTime = "10:30:00";
  cal.calcProcTimeTable(kMon);
  EXPECT_EQ(cal.getPlannedDate(), kMon + 1);
  cal.cDftShipTime = "11:00:00";
  cal.calcProcTimeTable(kMon);
  EXPECT_EQ(cal.getArrivDate(), kMon);
}

TEST_F(CalendarTest, PlannedShippingDateSimpleRules) {
  cal::Calendar& cal = ready();
  auto order = std::make_shared<Test_Order>();
  auto rows = [](std::initializer_list<const char*> codes) {
    orv::platform::Array a;
    for (const char* c : codes) a.push_back(Value::newArray({Value(c)}));
    return Value::newArray(std::move(a));
  };
  struct Case {
    const char* what;
    const char* side;
    Value right, left;
    const char* recType;
    const char* ordCat;
    Date entry;
    Date planned, arrival;
  };
  const Value two = rows({"A", "B"}), one = rows({"A"}), none = Value::newArray();
  const Case cases[] = {
      {"right side", "R", two, one, "I", "", kMon, kMon + 2, kMon + 3},
      {"left side", "L", two, one, "I", "", kMon, kMon + 1, kMon + 2},
      {"both: more rows on the right", "B", two, one, "I", "", kMon, kMon + 2, kMon + 3},
      {"both: equal rows take the left", "B", one, two, "I", "", kMon, kMon + 2, kMon + 3},
      {"both: empty right takes the left", "B", none, one, "I", "", kMon, kMon + 1, kMon + 2},
      {"X rows count once", "R", rows({"XXXXXX", "XXXXXX", "XXXXXX"}), none, "I", "", kMon, kMon + 1,
       kMon + 2},
      {"no components", "R", none, none, "I", "", kMon, kMon, kMon + 1},
      {"Saturday entry starts Monday", "R", none, none, "I", "", kMon - 2, kMon, kMon + 1},
      {"edging adds a day", "R", none, none, "G", "", kMon, kMon + 1, kMon + 2},
      {"external production", "R", none, none, "I", "ED", kMon, kMon + 7, kMon + 8},
  };
  for (const Case& k : cases) {
    order->cSide = k.side;
    order->cRecType = k.recType;
    order->cOrdCat = k.ordCat;
    cal.setOrder(Value(order), Value(), Value());
    cal.setDispComponents(k.right, k.left, Value::newArray(), Value::newArray());
    log->text_.clear();
    cal.calcProcTimeH(k.entry);
    EXPECT_EQ(cal.getPlannedDate().dtos(), k.planned.dtos()) << k.what;
    EXPECT_EQ(cal.getArrivDate().dtos(), k.arrival.dtos()) << k.what;
  }
  // Saturday entry: production counts from one minute past midnight.
  EXPECT_NE(log->text_.find("4:   calcProcTimeH ready : 20240318 10:00:00"), std::string::npos) << log->text_;
}
