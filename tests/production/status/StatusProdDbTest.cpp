// Production status events on the test server: the rows of the sides, the
// production header, the device counters and the batch data of "CHARGE"
// events; the dispatch of write_SQL_Status to its targets with definitions,
// dates and booking numbers; read_SQL_Status; the production control record
// and two workstations moving it at once.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/sql/SQL_Connection.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassInfo.h"
#include "production/ProductionDbTest.h"
#include "production/calendar/Calendar.h"
#include "production/status/StatusSql.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"

namespace orv::test {
namespace {

using platform::Date;
using platform::Value;
using production::Status_Multi;
using production::Status_Single;

// Each test builds a Status_Single in memory, lets it write itself to a real database and reads
// the touched tables back as rows joined with "|". StatusProdTest seeds two orders with a right
// and a left side, one device and four status definitions. Its event() supplies a filled event and
// its small readers fetch the result. write_ProdStatus is called directly for the production rows,
// header and device, and write_SQL_Status where the choice of target tables matters.
// ProdControlTest builds on this with a control record and department calendars. Cases in a loop
// share one database, so most loops empty or reset their tables first.
class StatusProdTest : public ProductionDbTest {
 protected:
  // A skip or a fatal failure in the base SetUp leaves only that function, so the state is asked
  // again here. Without the return the inserts would run with no usable server behind them.
  void SetUp() override {
    ProductionDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Order 1001 gets host number 771001 and order 1002 gets 771002; the reading test looks orders
    // up by both kinds of number.
    for (const char* n : {"1001", "1002"}) {
      exec("INSERT INTO order_header (OrdNumb, OrdNumbH, Status) VALUES ('" + key(n) + "', '" +
           key(std::string("77") + n) + "', 'NEW')");
      exec("INSERT INTO production_header (OrdNumb, Status, Special) VALUES ('" + key(n) + "', 'NEW', '')");
      // Both sides exist for each order, so an event with an empty cSide can take its sides from
      // these rows and arrives at two.
      for (const char* s : {"R", "L"})
        exec("INSERT INTO order_lensproperties (OrdNumb, Side, OrdNumbS) VALUES ('" + key(n) + "', '" + s +
             "', 'S" + n + s + "')");
    }
    // Count1 starts at 5 and Count2 at 0, which makes added counts and overwritten counts
    // distinguishable: an increment of 2 must show as 7.
    exec(
        "INSERT INTO production_device (Device, Type, Model, ModelId, Descript, Count1, Count2) VALUES "
        "('GEN1', 'GEN', 'G-400', '17', 'Generator one', 5, 0)");
    // BookTo steers the dispatch: P for production, O for the order, OP for both. REM is defined
    // under RM and under ST with different Alias2 and BookTo, so the stored alias and the row
    // counts reveal which definition was used.
    exec(
        "INSERT INTO system_status (Type, Status, Alias2, BookTo, VirtFlag, ProdSDep, ProdFunc, TextCode) "
        "VALUES "
        "('ST', 'PONLY', 'A2P', 'P', 'P', '', '', 'txt-p'), ('ST', 'OONLY', '', 'O', '', '', '', 'txt-o'), "
        "('RM', 'REM', 'A2R', 'O', '', '', '', 'txt-rm'), ('ST', 'REM', 'A2S', 'OP', '', '', '', 'txt-rs')");
  }
  // Date and time are both filled, so write_SQL_Status has nothing to complete unless a test
  // empties them. The fields are assigned after clear(), and cOrdNumb serves the calls that pass
  // no number.
  std::shared_ptr<Status_Single> event(const std::string& status = "SURF") {
    auto e = std::make_shared<Status_Single>();
    e->setSQL();
    e->clear();
    e->cOrdNumb = "1001";
    e->cStatus = status;
    e->cStatType = "ST";
    e->dStatDate = Date::fromYmd(2026, 3, 5);
    e->cStatTime = "09:00:00";
    e->cStatUser = "ANNA";
    return e;
  }
  // Side|Info2|Device|ItemNumb|StatReason of the rows of a status table.
  std::vector<std::string> sideRows(const std::string& table = "production_status") {
    // Descending order puts R before L, which is why the expected lists name the right side first.
    // NULL columns come back as empty text.
    return rows("SELECT Side, Info2, Device, ItemNumb, StatReason FROM " + table + " ORDER BY Side DESC");
  }
  // Answers "none" when the order has no production header, so a missing row shows up as a
  // readable mismatch instead of an access past the end.
  std::string prodHeader(const std::string& n = "1001") {
    auto r = rows("SELECT Status, StatDate, StatTime, StatUser FROM production_header WHERE OrdNumb = '" +
                  key(n) + "'");
    return r.empty() ? "none" : r[0];
  }
  // There is no filter on the device, so the first row is GEN1 just as long as it is the sole
  // device. The quote test adds a second one and therefore queries by name.
  std::string device() {
    auto r = rows("SELECT LastOrder, StatDate, StatTime, Count1, Count2 FROM production_device");
    return r.empty() ? "none" : r[0];
  }
};

TEST_F(StatusProdTest, SidesSplitTheirValuesOverTheRows) {
  // The function changes one aspect of a fresh event, and rows holds what sideRows() must then
  // return.
  struct Case {
    const char* what;
    std::function<void(Status_Single&)> set;
    std::vector<std::string> rows;
  };
  // A value without a semicolon goes to both sides, while "r2;l2" gives r2 to R and l2 to L, and
  // "r2;" leaves L empty. In cSide the semicolon separates sides instead: "L;;R" skips the empty
  // entry and "R;" means R alone.
  const Case cases[] = {
      {"both sides", [](Status_Single& e) { e.cInfo2 = "seg"; }, {"R|seg|||", "L|seg|||"}},
      {"two parts", [](Status_Single& e) { e.cInfo2 = "r2;l2"; }, {"R|r2|||", "L|l2|||"}},
      {"trailing ;", [](Status_Single& e) { e.cInfo2 = "r2;"; }, {"R|r2|||", "L||||"}},
      {"reasons",
       [](Status_Single& e) {
         // Item numbers and the reason reach the rows only with this switch on; the case "reasons
         // off" sets the same item numbers and expects empty columns. The reason has no semicolon,
         // so both sides get it.
         e.lReason = true;
         e.cItemNumb = "i1;i2";
         e.cStatReason = "why";
       },
       {"R|||i1|why", "L|||i2|why"}},
      {"reasons off", [](Status_Single& e) { e.cItemNumb = "i1;i2"; }, {"R||||", "L||||"}},
      {"one side", [](Status_Single& e) { e.cSide = "L"; }, {"L||||"}},
      {"list", [](Status_Single& e) { e.cSide = "L;;R"; }, {"R||||", "L||||"}},
      {"list of one", [](Status_Single& e) { e.cSide = "R;"; }, {"R||||"}},
      {"from the order", [](Status_Single& e) { e.cSide.clear(); }, {"R||||", "L||||"}},
      {"device NO", [](Status_Single& e) { e.cDevice = "NO"; }, {"R||NO||", "L||NO||"}},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM production_status");
    auto e = event();
    c.set(*e);
    e->write_ProdStatus("1001");
    EXPECT_EQ(e->nError, 0) << c.what << ": " << e->cError;
    EXPECT_EQ(sideRows(), c.rows) << c.what;
  }
  // Sides read from the order count as the device's increment.
  auto e = event();
  e->cSide.clear();
  e->write_ProdStatus("1001");
  EXPECT_EQ(e->cSide, "B");
  EXPECT_EQ(e->nDeviceCount1, 2);
  // Every other column of the row.
  exec("DELETE FROM production_status");
  // A new event is needed because the previous one now carries side B and a device count of 2 from
  // its write.
  e = event();
  e->cSide = "R";
  e->lProdcon = e->lProdControl = e->lProdStMDEP = e->lRunCount = e->lBranch = true;
  e->cBookNumb = "B9";
  // The quote must arrive in the column as part of the text, so the expected row again reads i'1.
  e->cInfo1 = "i'1";
  e->cControl = "ctl";
  e->cOutgMDep = "M1";
  // The fraction has to survive storing. ProcessMDepH is left unset and is expected as 0, whereas
  // the unset department codes come back empty.
  e->nProcessSDepH = 1.5;
  e->nRunCount = 2;
  e->cBranch = "BR";
  e->cStatType = "RM";
  e->write_ProdStatus("1001");
  // BookNumb stays B9 although lProdcon is on, because write_ProdStatus is called directly and the
  // counter belongs to write_SQL_Status.
  EXPECT_EQ(
      rows("SELECT OrdNumb, Status, StatType, BookNumb, StatDate, StatTime, StatUser, Info1, Control, "
           "OutgSDep, NextSDep, ProcessSDepH, OutgMDep, NextMDep, ProcessMDepH, RunCount, Branch, OutgBranch "
           "FROM production_status"),
      (std::vector<std::string>{"1001|SURF|RM|B9|20260305|09:00:00|ANNA|i'1|ctl|||1.5|M1||0|2|BR|"}));
}

// With lCheckBreaSide the sides are derived from production_data: a side with a ConsumCode is the
// broken one. If both sides have a code, or neither does, the event is written for both.
TEST_F(StatusProdTest, BreakageFindsItsSideFromTheConsumptionCodes) {
  struct Case {
    const char* right;
    const char* left;
    std::vector<std::string> sides;
  };
  // A single blank counts as no code, so "C7" against " " yields R alone.
  const Case cases[] = {
      {"", "C7", {"L"}},
      {"C7", " ", {"R"}},
      {"C7", "C8", {"R", "L"}},
      {"", "", {"R", "L"}},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM production_status");
    exec("DELETE FROM production_data");
    // Both side rows are always present and differ just in their code, so the code and not the
    // existence of a row decides.
    exec(std::string("INSERT INTO production_data (OrdNumb, Side, ConsumCode) VALUES ('") + key("1001") +
         "', 'R', '" + c.right + "'), ('" + key("1001") + "', 'L', '" + c.left + "')");
    auto e = event("BROKE");
    e->lCheckBreaSide = true;
    e->write_ProdStatus("1001");
    EXPECT_EQ(rows("SELECT Side FROM production_status ORDER BY Side DESC"), c.sides)
        << c.right << "/" << c.left;
  }
}

// Runs one event through the combinations of mode, archive and device. The header moves for live
// events unless the mode is "S"; the device moves for live events that name a known one.
TEST_F(StatusProdTest, HeaderAndDeviceMoveUnlessTheModeOrTheArchiveSaysOtherwise) {
  struct Case {
    const char* what;
    const char* mode;
    bool archive;
    const char* archNumb;
    const char* device;
    bool headerMoved, deviceMoved;
    int live, archived;
  };
  // The archive flag stores both sides in the archive table, while an archive number stores a
  // single row under that number. In both cases header and device keep their old state. An unknown
  // device raises nError, yet the header still moves and two rows are written.
  const Case cases[] = {
      {"plain", "", false, "", "GEN1", true, true, 2, 0},
      {"mode S", "S", false, "", "GEN1", false, true, 2, 0},
      {"archive", "", true, "", "GEN1", false, false, 0, 2},
      {"archive number", "", false, "7001", "GEN1", false, false, 0, 1},
      {"no device", "", false, "", "", true, false, 2, 0},
      {"device NO", "", false, "", "NO", true, false, 2, 0},
      {"unknown device", "", false, "", "GEN9", true, false, 2, 0},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM production_status");
    exec("DELETE FROM archive_production_status");
    // Header and device go back to a known state, so "NEW|||" and "|||5|0" prove that nothing was
    // written. The counts need no reset, since these events add none and Count1 stays 5.
    exec("UPDATE production_header SET Status = 'NEW', StatDate = NULL, StatTime = NULL, StatUser = NULL");
    exec("UPDATE production_device SET LastOrder = NULL, StatDate = NULL, StatTime = NULL");
    auto e = event();
    e->lArchive = c.archive;
    e->cDevice = c.device;
    // The second argument is the archive's order number and the third the mode; empty strings
    // stand for neither.
    e->write_ProdStatus("1001", c.archNumb, c.mode);
    // An unknown device is reported; the rows are written all the same.
    EXPECT_EQ(e->nError != 0, std::string(c.what) == "unknown device") << c.what << ": " << e->cError;
    EXPECT_EQ(prodHeader(), c.headerMoved ? "SURF|20260305|09:00:00|ANNA" : "NEW|||") << c.what;
    EXPECT_EQ(device(), c.deviceMoved ? "1001|20260305|09:00:00|5|0" : "|||5|0") << c.what;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM production_status")[0], std::to_string(c.live)) << c.what;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM archive_production_status")[0], std::to_string(c.archived))
        << c.what;
    // True just for the case with an archive number. Its row must carry 7001 instead of 1001, and
    // side R although the event covers both sides.
    if (*c.archNumb) {
      EXPECT_EQ(rows("SELECT OrdNumb, Side FROM archive_production_status"),
                (std::vector<std::string>{"7001|R"}));
    }
  }
  // A device name with a quote is a value like any other.
  exec("INSERT INTO production_device (Device, Count1) VALUES ('G''X', 0)");
  // The doubled quote belongs to the SQL literal; the event gets the plain name G'X. Finding 1002
  // in LastOrder shows that the device update matched the row by that name.
  auto e = event();
  e->cDevice = "G'X";
  e->write_ProdStatus("1002");
  EXPECT_EQ(rows("SELECT LastOrder FROM production_device WHERE Device = 'G''X'"),
            (std::vector<std::string>{"1002"}));
}

// Each call makes a new event object, so whatever adds up over the calls has passed through the
// database: the memo in production_header.Special and the counters of the device.
TEST_F(StatusProdTest, BatchEventsKeepTheirDataInTheHeaderMemoAndTheDeviceCounts) {
  // Writes one CHARGE event for side R on GEN1, checks that it reported no error and hands it back
  // so that its memo can be examined.
  auto charge = [&](const std::string& info1, const std::string& control, double count1, double count2) {
    auto e = event("CHG");
    e->cSubType = "CHARGE";
    e->cSide = "R";
    e->cDevice = "GEN1";
    e->cInfo1 = info1;
    e->cInfo2 = "SEG1";
    e->cControl = control;
    e->nDeviceCount1 = count1;
    e->nDeviceCount2 = count2;
    e->write_ProdStatus("1001");
    EXPECT_EQ(e->nError, 0) << e->cError;
    return e;
  };
  // No second count is given, so the numeric batch number 4711 becomes Count2. Count1 is added to:
  // 5 + 2 = 7.
  auto e = charge("4711", "U1", 2, 0);
  EXPECT_EQ(e->oMemoSpecial->getString("CHARGE_NO"), "4711");
  EXPECT_EQ(e->oMemoSpecial->getString("CHARGE_DEVICE"), "GEN1");
  EXPECT_EQ(e->oMemoSpecial->getString("CHARGE_SEGMENT"), "SEG1");
  EXPECT_EQ(e->oMemoSpecial->getString("CHARGE_USER"), ";U1");
  EXPECT_EQ(device(), "1001|20260305|09:00:00|7|4711");
  EXPECT_EQ(prodHeader(), "CHG|20260305|09:00:00|ANNA");
  // The users accumulate to ";U1;U2" while CHARGE_NO is replaced. An explicit second count wins
  // over the batch number, so Count2 becomes 33 and not 4712; Count1 goes from 7 to 8.
  e = charge("4712", "U2", 1, 33);
  EXPECT_EQ(e->oMemoSpecial->getString("CHARGE_USER"), ";U1;U2");
  EXPECT_EQ(e->oMemoSpecial->getString("CHARGE_NO"), "4712");
  EXPECT_EQ(device(), "1001|20260305|09:00:00|8|33");
  // A batch number that is no number leaves Count2 as it was.
  e = charge("B-17'x", "", 1, 0);
  EXPECT_EQ(device(), "1001|20260305|09:00:00|9|33");
  // The stored text must equal the event's own memo, including the batch number with a quote in
  // it.
  EXPECT_EQ(rows("SELECT Special FROM production_header WHERE OrdNumb = '" + key("1001") + "'")[0],
            e->oMemoSpecial->getText());

  // Without a batch number: the earlier rows booked on device "NO" get the
  // device, and the event itself carries no batch data.
  exec("DELETE FROM production_status");
  // Three earlier rows on device NO: one with a batch number, one without, and one of another
  // order. Only the first may receive the device.
  exec("INSERT INTO production_status (OrdNumb, Status, Side, Info1, Device) VALUES ('" + key("1001") +
       "', 'CHG', 'R', '4711', 'NO'), ('" + key("1001") + "', 'CHG', 'R', '', 'NO'), ('" + key("1002") +
       "', 'CHG', 'R', '4711', 'NO')");
  // The event still brings SEG1 and GEN1 along, but its own row must come out with Info1, Device
  // and Info2 empty. The row of order 1002 keeps NO even though its batch number is the same.
  e = charge("", "", 1, 0);
  EXPECT_EQ(rows("SELECT OrdNumb, Info1, Device, Info2 FROM production_status ORDER BY OrdNumb, Info1 DESC"),
            (std::vector<std::string>{"1001|4711|GEN1|", "1001||NO|", "1001|||", "1002|4711|NO|"}));
}

TEST_F(StatusProdTest, TheMarkerFileHandsTheEventToTheOutsideLab) {
  // No marker: no outside tables are looked for.
  lens().writeString("PATH", "FENDRAKEPATH", (work.path() / "lab").string());
  // The path is configured but the marker file is absent, so setting a path alone must not raise
  // an error.
  auto e = event();
  e->cOrdNumbH = "12";
  e->write_ProdStatus("1001");
  EXPECT_EQ(e->nError, 0);
  // Marker, but the folder holds no tables: skipped and logged, nothing made.
  std::ofstream(work.path() / "FENDRAKESTATUS.YES") << "";
  // The marker was written by a temporary stream that closes at the end of its statement, so the
  // empty file exists before this event is stored.
  e = event();
  e->cOrdNumbH = "12";
  e->write_ProdStatus("1001");
  EXPECT_EQ(e->nError, 0) << e->cError;
  // A configured folder that is missing must stay missing; writing an event may not create it.
  EXPECT_FALSE(std::filesystem::exists(work.path() / "lab"));
  // Two events with two sides each give four rows, so the skipped outside step does not hold back
  // the own rows.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM production_status")[0], "4");
}

// Without an explicit target the definition's BookTo decides; an explicit one overrides it.
// storedType and alias2 show which definition the event ended up with.
TEST_F(StatusProdTest, TheDispatchFollowsTheTargets) {
  struct Case {
    const char* status;
    const char* type;
    const char* bookTo;
    const char* subType;
    int orderRows, prodRows;
    const char* storedType;
    const char* alias2;
  };
  // PONLY goes to production by definition, but "O" sends it to the order alone. NODEF goes to
  // both. REM with type RM keeps its type yet takes alias and targets of the ST definition, while
  // REM without a type finds the RM one. A CHARGE event reaches production even with target "O".
  const Case cases[] = {
      {"PONLY", "ST", "", "", 0, 2, "ST", "A2P"},     {"PONLY", "ST", "O", "", 1, 0, "ST", "A2P"},
      {"NODEF", "ST", "", "", 1, 2, "ST", ""},        {"OONLY", "", "", "", 1, 0, "ST", ""},
      {"REM", "RM", "", "", 1, 2, "RM", "A2S"},       {"REM", "", "", "", 1, 0, "RM", "A2R"},
      {"OONLY", "ST", "O", "CHARGE", 1, 2, "ST", ""},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM order_status");
    exec("DELETE FROM production_status");
    auto e = event(c.status);
    e->cStatType = c.type;
    e->cSubType = c.subType;
    // The first argument is left unset, the number is passed explicitly, and an empty bookTo
    // leaves the choice to the definition.
    e->write_SQL_Status(std::nullopt, "1001", c.bookTo);
    const std::string label = std::string(c.status) + "/" + c.type + "/" + c.bookTo + "/" + c.subType;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM order_status")[0], std::to_string(c.orderRows)) << label;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM production_status")[0], std::to_string(c.prodRows)) << label;
    EXPECT_EQ(e->cStatType, c.storedType) << label;
    EXPECT_EQ(e->cAlias2, c.alias2) << label;
    // A status without a definition is written all the same and reported.
    EXPECT_EQ(e->nError != 0, std::string(c.status) == "NODEF") << label << ": " << e->cError;
  }

  // Date and time: both filled only when both are missing.
  auto e = event("OONLY");
  // The date is still there, so the missing time must stay empty. Filling it would combine a given
  // date with an unrelated time of day.
  e->cStatTime.clear();
  e->write_SQL_Status();
  EXPECT_EQ(e->dStatDate, Date::fromYmd(2026, 3, 5));
  EXPECT_EQ(e->cStatTime, "");
  e = event("OONLY");
  e->dStatDate = {};
  e->cStatTime.clear();
  e->write_SQL_Status();
  // With both missing, the event takes the test's set date and time, which is why exact values can
  // be compared.
  EXPECT_EQ(e->dStatDate, Date::fromYmd(2026, 3, 4));
  EXPECT_EQ(e->cStatTime, "10:11:12");
  e = event("OONLY");
  e->dStatDate = {};
  e->cStatTime.clear();
  // The time now comes from the server and cannot be predicted. So just its form is checked: a
  // date is present and the time has eight characters, as in 09:00:00.
  e->lServerTime = true;
  e->write_SQL_Status();
  EXPECT_FALSE(e->dStatDate.empty());
  EXPECT_EQ(e->cStatTime.size(), 8u);

  // The order number is trimmed before it is right-aligned.
  exec("DELETE FROM order_status");
  e = event("OONLY");
  // The event itself names 1001, so this also shows that the argument wins. Aligning "1002 "
  // before trimming would leave the blank in the key and miss the header row.
  e->write_SQL_Status(std::string("A"), "1002 ");
  EXPECT_EQ(rows("SELECT Status FROM order_header WHERE OrdNumb = '" + key("1002") + "'")[0], "OONLY");
}

// With lProdcon on, write_SQL_Status draws a number from STS_BOOK and replaces the caller's. The
// counter stands at 100 with a step of 1, so two events get 101 and 102.
TEST_F(StatusProdTest, BookingNumbersComeFromTheCounterOutsideTransactions) {
  exec(
      "INSERT INTO system_counter (CountKey, CountAct, Increment, CountMin, CountMax) VALUES ('STS_BOOK', "
      "100, 1, 1, "
      "99999)");
  auto a = event("OONLY"), b = event("OONLY");
  for (auto* e : {&a, &b}) {
    (*e)->lProdcon = true;
    (*e)->setSQL();
    (*e)->cBookNumb = "kept";
  }
  a->write_SQL_Status();
  b->write_SQL_Status();
  EXPECT_EQ(platform::allTrim(a->cBookNumb), "101");
  EXPECT_EQ(platform::allTrim(b->cBookNumb), "102");
  EXPECT_EQ(rows("SELECT BookNumb FROM order_status ORDER BY BookNumb"),
            (std::vector<std::string>{"101", "102"}));
  // Without the switch the caller's number stays.
  auto c = event("OONLY");
  // lProdcon is not set on this event, so no number is drawn and the counter stays at 102 for the
  // check at the end.
  c->cBookNumb = "kept";
  c->write_SQL_Status();
  EXPECT_EQ(c->cBookNumb, "kept");
  // Inside a caller's transaction the counter does not run.
  pub().oSQLConnection->BeginTransaction();
  // Event a still has lProdcon on, so the open transaction is the one difference from its first
  // write. The call must report an error and leave the number alone.
  a->cBookNumb = "kept";
  a->write_SQL_Status();
  pub().oSQLConnection->EndTransaction();
  EXPECT_EQ(a->cBookNumb, "kept");
  EXPECT_NE(a->nError, 0);
  // Still 102 after the refused draw: no number was used up.
  EXPECT_EQ(rows("SELECT CountAct FROM system_counter")[0], "102");
}

// Kind "O" reads the current status from order_header, kind "P" the newest row of
// production_status. The number may be the own one or, with host set, the host number.
TEST_F(StatusProdTest, ReadingTakesTheCurrentOrNewestStatus) {
  exec(
      "UPDATE order_header SET Status = 'OONLY', StatDate = '2026-03-01', StatTime = '08:00:00', StatUser = "
      "'BEN' "
      "WHERE OrdNumb = '" +
      key("1001") + "'");
  // The newest row is the one at 09:00 on 2 March. The row at 23:00 on 1 March has the later time
  // but the earlier day, so a comparison by time alone would pick the wrong one.
  exec(
      "INSERT INTO production_status (OrdNumb, Side, Status, StatType, StatDate, StatTime, StatUser) VALUES "
      "('" +
      key("1001") + "', 'R', 'PONLY', 'ST', '2026-03-02', '07:00:00', 'P1'), ('" + key("1001") +
      "', 'L', 'NODEF', 'ST', '2026-03-02', '09:00:00', 'P2'), ('" + key("1001") +
      "', 'R', 'OONLY', 'ST', '2026-03-01', '23:00:00', 'P3')");
  struct Case {
    const char* kind;
    std::string number;
    bool host;
    std::string read;  // status|type|date|time|user|text
  };
  const Case cases[] = {
      {"O", " 1001", false, "OONLY|ST|20260301|08:00:00|BEN|txt-o"},
      {"O", "771001", true, "OONLY|ST|20260301|08:00:00|BEN|txt-o"},
      {"P", "1001", false, "NODEF|ST|20260302|09:00:00|P2|?????"},
      {"P", "771001", true, "NODEF|ST|20260302|09:00:00|P2|?????"},
      {"O", "9999", false, "keep|XX|        |t|u|x"},
  };
  for (const Case& c : cases) {
    auto e = event();
    // These placeholder values make it visible whether a read replaced a field or left it alone.
    e->cStatus = "keep";
    e->cStatType = "XX";
    e->dStatDate = {};
    e->cStatTime = "t";
    e->cStatUser = "u";
    e->cStatText = "x";
    EXPECT_TRUE(e->read_SQL_Status(c.kind, c.number, c.host));
    EXPECT_EQ(e->cStatus + "|" + e->cStatType + "|" + e->dStatDate.dtos() + "|" + e->cStatTime + "|" +
                  e->cStatUser + "|" + e->cStatText,
              c.read)
        << c.kind << " " << c.number;
  }
  // By name: the key as a list whose first element is not "E" is a host number.
  auto e = event();
  // The result is read from e afterwards, so the call by name has to work on this very event.
  const platform::EvalResult r = platform::callMethod(
      Value(e), "read_SQL_Status", {Value("O"), Value::newArray({Value("H"), Value("771001")})});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(e->cStatus, "OONLY");
}

// Adds a control record for order 1001 with the plan S1, S2, S3, S4, no current department yet and
// run count 3. Order 1002 deliberately has none.
class ProdControlTest : public StatusProdTest {
 protected:
  void SetUp() override {
    StatusProdTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    table().writeString("PRODUCTION_CONTROL", "TABLE", "YES");
    table().writeString("PRODUCTION_STATUS", "MDEP", "YES");
    // S1 to S3 share main department M1 and S4 opens M2. SAME names the department of S1, NODEP
    // names none, and VIRT has VirtFlag X, which keeps it away from the control record.
    exec(
        "INSERT INTO system_status (Type, Status, BookTo, VirtFlag, ProdSDep, ProdFunc) VALUES "
        "('ST', 'S1', 'P', 'P', 'D1', 'M1'), ('ST', 'S2', 'P', 'P', 'D2', 'M1'), ('ST', 'S3', 'P', 'I', "
        "'D3', 'M1'), "
        "('ST', 'S4', 'P', 'P', 'D4', 'M2'), ('ST', 'SAME', 'P', 'P', 'D1', 'M9'), ('ST', 'NODEP', 'P', 'P', "
        "'', 'M9'), "
        "('ST', 'VIRT', 'P', 'X', 'D7', 'M7')");
    exec(
        "INSERT INTO production_control (OrdNumb, RunCount, Prodplan, DeptAct, BranchAct, MDepActProcess) "
        "VALUES "
        "('" +
        key("1001") + "', 3, 'S1#S2#S3#S4', '', 'B0', 0)");
  }
  // An event with a calendar whose departments work 08:00 to 16:00 every day.
  std::shared_ptr<Status_Single> controlled(const std::string& status, int day, const char* time) {
    // The order number is not set here, so callers pass it to write_SQL_Status.
    auto e = std::make_shared<Status_Single>();
    e->setSQL();
    std::vector<production::calendar::Department> deps;
    for (const char* d : {"D1", "D2", "D3", "D4"}) {
      production::calendar::Department dep;
      dep.code = d;
      // All seven weekdays get the same hours, so a full day is worth 480 minutes and no weekend
      // can shift the expected values.
      for (int w = 0; w < 7; ++w) {
        dep.start[w] = "08:00";
        dep.end[w] = "16:00";
      }
      deps.push_back(dep);
    }
    e->oCal->setDepartments(deps);
    e->clear();
    e->cStatus = status;
    e->cStatType = "ST";
    e->dStatDate = Date::fromYmd(2026, 3, day);
    e->cStatTime = time;
    e->cStatUser = "ANNA";
    return e;
  }
  // DeptAct|DeptActDate|DeptActTime|DeptNxt|MDepAct|MDepNxt|MDepActProcess|BranchAct|Status
  std::string control() {
    // Taking the first row relies on the single control record seeded in SetUp.
    return rows(
        "SELECT DeptAct, DeptActDate, DeptActTime, DeptNxt, MDepAct, MDepNxt, MDepActProcess, BranchAct, "
        "Status FROM production_control")[0];
  }
};

TEST_F(ProdControlTest, DepartmentsMoveAndCollectTheirWorkingTime) {
  struct Step {
    const char* status;
    int day;
    const char* time;
    std::string event;    // cOutgSDep|cNextSDep|nProcessSDepH|cOutgMDep|cNextMDep|nProcessMDepH
    std::string control;  // as control()
  };
  // S2 leaves D1 after 09:00 to 11:00, 120 minutes. S3 leaves D2 after 300 minutes on the first
  // day and 60 on the next, 360 in all, so M1 stands at 480. S4 adds 60, hands over 540 for M1 and
  // starts M2 at 0. SAME and NODEP change just the status.
  const Step steps[] = {
      {"S1", 2, "09:00:00", "|D1|0||M1|0", "D1|20260302|09:00:00|D2|M1|M1|0|B0|S1"},
      {"SAME", 2, "10:00:00", "||0|||0", "D1|20260302|09:00:00|D2|M1|M1|0|B0|SAME"},
      {"NODEP", 2, "10:30:00", "||0|||0", "D1|20260302|09:00:00|D2|M1|M1|0|B0|NODEP"},
      {"S2", 2, "11:00:00", "D1|D2|120|||0", "D2|20260302|11:00:00|D3|M1|M1|120|B0|S2"},
      {"S3", 3, "09:00:00", "D2|D3|360|||0", "D3|20260303|09:00:00|D4|M1|M2|480|B0|S3"},
      {"S4", 3, "10:00:00", "D3|D4|60|M1|M2|540", "D4|20260303|10:00:00||M2||0|B0|S4"},
      {"VIRT", 3, "11:00:00", "||0|||0", "D4|20260303|10:00:00||M2||0|B0|S4"},
  };
  // The steps build on one another through the one control record, so they cannot be reordered or
  // run alone.
  for (const Step& s : steps) {
    auto e = controlled(s.status, s.day, s.time);
    e->write_SQL_Status(std::nullopt, "1001");
    EXPECT_EQ(e->nError, 0) << s.status << ": " << e->cError;
    EXPECT_EQ(e->cOutgSDep + "|" + e->cNextSDep + "|" + data::numberPlain(e->nProcessSDepH) + "|" +
                  e->cOutgMDep + "|" + e->cNextMDep + "|" + data::numberPlain(e->nProcessMDepH),
              s.event)
        << s.status;
    // VIRT never takes the run count from the control record, hence 0 in place of 3.
    EXPECT_EQ(e->nRunCount, std::string(s.status) == "VIRT" ? 0 : 3) << s.status;
    EXPECT_EQ(control(), s.control) << s.status;
  }
  // The rows carry what the control record told the event.
  EXPECT_EQ(
      rows("SELECT OutgSDep, NextSDep, ProcessSDepH, OutgMDep, NextMDep, ProcessMDepH FROM production_status "
           "WHERE Status = 'S4' AND Side = 'R'"),
      (std::vector<std::string>{"D3|D4|60|M1|M2|540"}));

  // Branches: the workstation's, or the record's when it has none.
  table().writeString("PRODUCTION_STATUS", "BRANCH", "YES");
  table().writeString("PRODUCTION_CONTROL", "BRANCHACT", "YES");
  // The workstation's branch B7 replaces the record's B0, and B0 is reported as the branch being
  // left.
  lens().writeString("STATUS", "BRANCH", "B7");
  auto e = controlled("S1", 4, "09:00:00");
  e->write_SQL_Status(std::nullopt, "1001");
  EXPECT_EQ(e->cOutgBranch + "|" + e->cBranch, "B0|B7");
  // With no branch of its own the workstation takes B7 from the record. Nothing is left in that
  // case, so cOutgBranch is empty.
  lens().writeString("STATUS", "BRANCH", "");
  e = controlled("S2", 4, "10:00:00");
  e->write_SQL_Status(std::nullopt, "1001");
  EXPECT_EQ(e->cOutgBranch + "|" + e->cBranch, "|B7");
  // Cuts the text at the last "|B", which leaves the final two columns, branch and status.
  EXPECT_EQ(control().substr(control().rfind("|B") + 1), "B7|S2");

  // An order without control record: reported, its events still written.
  e = controlled("S1", 4, "11:00:00");
  // The missing control record sets nError and leaves the departments empty, but both side rows
  // are still stored.
  e->write_SQL_Status(std::nullopt, "1002");
  EXPECT_NE(e->nError, 0);
  EXPECT_EQ(e->cOutgSDep, "");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM production_status WHERE OrdNumb = '" + key("1002") + "'")[0], "2");
}

// Two threads move the same record over separate connections. If the second read it before the
// first was done, it would see D0 and report D0>D2; waiting for the first gives D1>D2.
TEST_F(ProdControlTest, TwoWorkstationsAtOnceLoseNoDepartmentChange) {
  exec("UPDATE production_control SET DeptAct = 'D0'");
  auto other = connect();
  auto first = controlled("S1", 2, "09:00:00");
  auto second = std::make_shared<Status_Single>();
  // The second event gets its own connection, since two threads sharing one would not compete for
  // the record as two workstations do.
  second->setSQL(other);
  second->clear();
  second->cStatus = "S2";
  second->cStatType = "ST";
  second->dStatDate = Date::fromYmd(2026, 3, 2);
  second->cStatTime = "09:00:01";
  // The first holds the record until the second has tried to read it.
  std::atomic<bool> held{false};
  // Whoever arrives first sets held and sleeps 600 ms while holding the record; a later arrival
  // finds held already true and goes on at once.
  production::setProdControlLockedHook([&] {
    if (held.exchange(true)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  });
  std::thread a([&] { first->write_SQL_Status(std::nullopt, "1001"); });
  while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Started only after held is set, so the first thread is certain to have the record and the
  // outcome does not depend on thread start-up.
  std::thread b([&] { second->write_SQL_Status(std::nullopt, "1001"); });
  a.join();
  b.join();
  // The hook refers to the local variable held, so it is removed before the test ends, and after
  // both joins so that no thread is still using it.
  production::setProdControlLockedHook(nullptr);
  EXPECT_EQ(first->nError, 0) << first->cError;
  EXPECT_EQ(second->nError, 0) << second->cError;
  EXPECT_EQ(first->cOutgSDep + ">" + first->cNextSDep, "D0>D1");
  EXPECT_EQ(second->cOutgSDep + ">" + second->cNextSDep, "D1>D2");
  EXPECT_EQ(control().substr(0, 2), "D2");
  other->destroy();
}

// Reading and locking must be one statement, and its form depends on the server: MySQL and Oracle
// append FOR UPDATE, SQL Server puts lock hints right after the table name. ACCESS gets a plain
// select.
TEST_F(ProdControlTest, TheLockFormOfEachServer) {
  using production::prodControlFetchStatement;
  const std::string base =
      "SELECT OrdNumb, RunCount, Prodplan, DeptAct, DeptActDate, DeptActTime, DeptNxt, MDepAct, MDepActDate, "
      "MDepActTime, MDepNxt, MDepActProcess, BranchAct, Status, StatDate, StatTime FROM production_control";
  EXPECT_EQ(prodControlFetchStatement("MYSQL"), base + " WHERE OrdNumb = ? FOR UPDATE");
  EXPECT_EQ(prodControlFetchStatement("ORA"), base + " WHERE OrdNumb = ? FOR UPDATE");
  EXPECT_EQ(prodControlFetchStatement("MSSQL"), base + " WITH (UPDLOCK, ROWLOCK) WHERE OrdNumb = ?");
  EXPECT_EQ(prodControlFetchStatement("ACCESS"), base + " WHERE OrdNumb = ?");
}

}  // namespace
}  // namespace orv::test
