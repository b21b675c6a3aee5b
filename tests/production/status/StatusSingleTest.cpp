// The status event without storage: its switches, clearing, starting an
// event and access by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/ProductionFunctions.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

using platform::Date;
using platform::Value;
using production::Status_Multi;
using production::Status_Single;

// A clock one second further at every read, so two reads of one event
// would straddle midnight.
class SteppingClock final : public platform::Clock {
 public:
  explicit SteppingClock(platform::TimePoint start) : next_(start) {}
  // Returns the stored time and only then moves it on, so the first read gives exactly the start
  // and the second gives one second more. The stored time is mutable because now() is const in the
  // interface.
  platform::TimePoint now() const override {
    const platform::TimePoint t = next_;
    next_ += std::chrono::seconds(1);
    return t;
  }

 private:
  mutable platform::TimePoint next_;
};

class StatusSingleTest : public ::testing::Test {
 protected:
  // Writes both files afresh and opens them by bare name, which finds them because cwd_ has made
  // the temporary directory the current one. Call it before making an event: the constructor reads
  // its switches from these objects, so later changes would not reach an event already made.
  void settings(const std::string& lens, const std::string& table = "") {
    dir_.write("MEROVANT.INI", lens);
    dir_.write("TABLE.INI", table);
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub_->oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
  }
  TempDir dir_;
  // Stays below dir_, whose path it needs when it is initialised. Members are destroyed in reverse
  // order, so this one ends before the directory does.
  ScopedCwd cwd_{dir_.path()};
  ScopedPub pub_;
};

TEST_F(StatusSingleTest, SwitchesFromTheSettings) {
  struct Case {
    const char* lens;
    const char* table;
    std::function<std::string(const Status_Single&)> read;
    std::string expected;
  };
  // One digit per switch in the order listed, so a differing position names the switch: in
  // 0000000000100 the eleventh digit is lCheckRef. Adding or moving a switch shifts the digits in
  // each expected string.
  auto flags = [](const Status_Single& s) {
    std::string out;
    for (bool b :
         {s.lServerTime, s.lReason, s.lProdcon, s.lRunCount, s.lProdControl, s.lProdStMDEP, s.lBranch,
          s.lBranchPCT, s.lDisp, s.lStatNew, s.lCheckRef, s.lUserAccess, s.lCheckBreaSide})
      out += b ? '1' : '0';
    return out;
  };
  // The second row turns on all switches but two: the third digit stays 0 because neither booking
  // key is set, the eleventh because CHECKREFERENCE is NO. Of the two branch settings, the one
  // under STATUS wins over the one under ORDER.
  const Case cases[] = {
      // Nothing set: only the reference check is on.
      {"", "", flags, "0000000000100"},
      {"[STATUS]\nSERVERTIME=YES\nCHECKREFERENCE=NO\nCHECKBREASIDE=YES\n"
       "[CONFIGURATION]\nDISPOSITION=YES\nSTATUSNEW=YES\nCHECKUSERACCESS=YES\n",
       "[PRODUCTION_STATUS]\nSTATREASON=YES\nMDEP=YES\nBRANCH=YES\n[PRODUCTION]\nRUNCOUNT=YES\n"
       "[PRODUCTION_CONTROL]\nTABLE=YES\nBRANCHACT=YES\n",
       flags, "1101111111011"},
      // Booking numbers need both keys.
      {"", "[PRODUCTION_STATUS]\nPRODCON=YES\n[ORDER_STATUS]\nBOOKNUMB=NO\n", flags, "0000000000100"},
      {"", "[PRODUCTION_STATUS]\nPRODCON=NO\n[ORDER_STATUS]\nBOOKNUMB=YES\n", flags, "0000000000100"},
      {"", "[PRODUCTION_STATUS]\nPRODCON=YES\n[ORDER_STATUS]\nBOOKNUMB=YES\n", flags, "0010000000100"},
      {"[CONFIGURATION]\nTYPE=XAF\n", "", [](const Status_Single& s) { return s.cProgType; }, "XAF"},
      {"[STATUS]\nBRANCH=B1\n[ORDER]\nBRANCH_ORDERENTRY=B2\n", "",
       [](const Status_Single& s) { return s.cBranchStation; }, "B1"},
      {"[ORDER]\nBRANCH_ORDERENTRY=B2\n", "", [](const Status_Single& s) { return s.cBranchStation; }, "B2"},
      {"", "", [](const Status_Single& s) { return s.cHeader + "/" + s.cStat; }, "ORDHEAD/ORDSTATUS"},
  };
  for (const Case& c : cases) {
    settings(c.lens, c.table);
    auto s = std::make_shared<Status_Single>();
    EXPECT_EQ(c.read(*s), c.expected) << c.lens << " | " << c.table;
  }
}

TEST_F(StatusSingleTest, ClearAndSetStatus) {
  settings("");
  auto s = std::make_shared<Status_Single>();
  // A new event has an empty side; only clear() gives it "B", so constructing an event does not
  // replace clearing it.
  EXPECT_EQ(s->cSide, "");
  s->cOrdNumb = "1";
  s->nRunCount = 3;
  s->lArchive = true;
  s->clear();
  EXPECT_EQ(s->cSide, "B");
  EXPECT_EQ(s->cOrdNumb, "");
  EXPECT_EQ(s->nRunCount, 0);
  EXPECT_FALSE(s->lArchive);

  struct Case {
    bool serverTime;
    Date date;
    std::string time, type;
    std::string date_, time_, type_;  // expected
  };
  const Date given = Date::fromYmd(2025, 1, 2);
  // An empty date and time are filled from the clock only when server time is off; otherwise they
  // stay empty. Given values are kept either way, with dots in the time turned into colons, and an
  // empty type becomes ST.
  const Case cases[] = {
      {false, {}, "", "", "20260304", "23:59:59", "ST"},
      {true, {}, "", "", "", "", "ST"},
      {false, given, "08.15.00", "RM", "20250102", "08:15:00", "RM"},
      {true, given, "08:15", "BR", "20250102", "08:15", "BR"},
  };
  for (const Case& c : cases) {
    // A new clock for each row, starting one second before midnight. Date and time must come from
    // a single read: reading the date first and the time separately would give 20260304 with
    // 00:00:00, a moment almost a day too early.
    platform::ScopedClock clock(
        std::make_shared<SteppingClock>(platform::fromLocalTime(Date::fromYmd(2026, 3, 4), 23, 59, 59)));
    s->lServerTime = c.serverTime;
    // Must be gone afterwards: set_Status empties the order number, so a caller has to set it
    // after this call, not before.
    s->cOrdNumb = "stale";
    s->set_Status("DONE", "ANNA", c.date, c.time, c.type);
    EXPECT_EQ(s->dStatDate.empty() ? "" : s->dStatDate.dtos(), c.date_);
    EXPECT_EQ(s->cStatTime, c.time_);
    EXPECT_EQ(s->cStatType, c.type_);
    EXPECT_EQ(s->cStatus + "/" + s->cStatUser + "/" + s->cOrdNumb, "DONE/ANNA/");
  }
}

TEST_F(StatusSingleTest, BothClassesAnswerByName) {
  settings("[STATUS]\nREMAKE=RMK\n");
  platform::FunctionRegistry registry;
  production::registerProductionFunctions(registry);
  platform::ObjectPtr event = platform::classes().create("status_single");
  ASSERT_TRUE(event);
  const Value ev(event);
  // Differs from the date and time passed below, so 20260102 and 09:10:11 can only come from the
  // arguments.
  platform::ScopedClock clock(Date::fromYmd(2026, 3, 4), 10, 11, 12);
  // Arguments in order: status, user, date, time, (unread), type.
  platform::EvalResult r =
      platform::callMethod(ev, "SET_STATUS",
                           {Value("SENT"), Value("BOB"), Value(Date::fromYmd(2026, 1, 2)), Value("09.10.11"),
                            Value("ignored"), Value("RM")});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.value.isObject());
  // Member names resolve without regard to case.
  EXPECT_EQ(platform::getMember(ev, "cStattime").value.text(), "09:10:11");
  EXPECT_EQ(platform::getMember(ev, "dStatDate").value.date().dtos(), "20260102");
  EXPECT_EQ(platform::getMember(ev, "cStatType").value.text(), "RM");
  // Nothing here called clear(), so the side shows that SET_STATUS also resets the event when
  // called by name.
  EXPECT_EQ(platform::getMember(ev, "cSide").value.text(), "B");
  // Takes an array of name and value pairs. A name the event does not have leaves the call
  // successful, and the pair before it still takes effect.
  ASSERT_TRUE(platform::callMethod(ev, "setAlias",
                                   {Value::newArray({Value::newArray({Value("cHeader"), Value("HEADX")}),
                                                     Value::newArray({Value("noSuchField"), Value("x")})})})
                  .ok());
  EXPECT_EQ(platform::getMember(ev, "cHeader").value.text(), "HEADX");

  platform::ObjectPtr list = platform::classes().create("Status_Multi");
  ASSERT_TRUE(list);
  const Value lv(list);
  EXPECT_EQ(platform::getMember(lv, "cStatRmak").value.text(), "RMK");
  EXPECT_EQ(platform::getMember(lv, "cStatBreak").value.text(), "");
  // The list has no event array until clear() makes an empty one, so code that reads its size must
  // clear the list or check for nil first.
  EXPECT_TRUE(platform::getMember(lv, "aStatus").value.isNil());
  ASSERT_TRUE(platform::callMethod(lv, "clear").ok());
  EXPECT_EQ(platform::getMember(lv, "aStatus").value.array()->size(), 0u);
}

}  // namespace
}  // namespace orv::test
