/*
 * Runs VQR_EXECUTEREPORT with a fake report engine and checks the parameters handed over, the
 * report log and the export file. A test writes keys into section ACT of the action settings and
 * starts the run; the run gets FakeReport from a class registry, and the engine notes its calls in
 * the global script, which also holds the canned answer. ReportSetup resets script once, so a test
 * with several runs replaces it where it looks at one run alone. The database fixture lets the
 * engine execute a real statement with the parameters filled in, and the golden cases compare
 * whole logs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/ProductionFunctions.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "util/LogCapture.h"
#include "util/sql/ReportExport.h"
#include "util/sql/UtilSqlFunctions.h"

using namespace orv;
using orv::data::RecordRow;
using orv::data::RecordRows;
using orv::data::SQL_Connection;
using orv::data::SQL_Select;
using orv::production::registerProductionFunctions;
using namespace orv::util;
using namespace orv::util::sql;
using orv::config::TIniFile;
using platform::Date;
using platform::Value;
namespace fs = std::filesystem;

namespace {

// What the fake engine was told and what it answers.
struct Script {
  std::string statement;  // with %1 ... %13 for the parameters; empty: nothing is run
  size_t rows = 1;        // rows when nothing is run
  std::string csv = "A;B\r\n1;2\r\n";
  std::vector<std::string> calls;
  std::vector<std::string> params;
  std::shared_ptr<SQL_Connection> connection;
  RecordRows result;
};
// Global because the run obtains the engine through the registry, so a test holds no engine object
// it could ask.
Script script;

// A report engine that fills the parameters into its statement as text.
class FakeReport : public platform::Object, public ReportEngine {
  ORV_OBJECT(FakeReport)

 public:
  void setSQL(std::shared_ptr<SQL_Connection> c) override {
    script.calls.push_back("setSQL");
    script.connection = std::move(c);
  }
  void genStmtIni(const std::string& name) override { script.calls.push_back("genStmtIni " + name); }
  void getColInfo() override { script.calls.push_back("getColInfo"); }
  std::string selectServerType() const override {
    // Runs started by ReportSetup::run() pass no connection, hence the fixed type for null.
    return script.connection ? script.connection->cServerType : "MYSQL";
  }
  void getArray(const platform::Array& params, bool native) override {
    script.calls.push_back(native ? "getArray native" : "getArray");
    for (const Value& v : params) script.params.push_back(v.text());
    if (script.statement.empty()) return;
    std::string stmt = script.statement;
    // Counts down so that %13 is replaced before %1; the other way round %1 would also match the
    // start of %13 and leave a stray 3 behind the first parameter.
    for (size_t i = params.size(); i >= 1; --i) {
      const std::string mark = "%" + std::to_string(i);
      // Each search starts at the front again, so a parameter's text must not contain its own
      // mark.
      for (size_t at; (at = stmt.find(mark)) != std::string::npos;)
        stmt.replace(at, mark.size(), params[i - 1].text());
    }
    // Uses the connection noted by setSQL, which therefore has to be called before getArray.
    SQL_Select select(script.connection);
    script.result = select.fetchArray(stmt);
    script.rows = script.result.size();
  }
  size_t contentRows() const override { return script.rows; }
  void writeNativeCSV(const std::string& file) override { script.calls.push_back("writeNativeCSV " + file); }
  std::string getCSV() override {
    if (script.statement.empty()) return script.csv;
    std::string out;
    // Exports the first column alone, so the statements in the database tests select a single text
    // column.
    for (const RecordRow& row : script.result) out += row[0].text() + "\r\n";
    return out;
  }
};

// The name given here is the one the run looks up; with a registry that lacks it the log says that
// class ReportClass is not registered.
const platform::ClassInfo& FakeReport::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<FakeReport>("ReportClass").build();
  return info;
}

// A working folder with a Log folder, the two settings objects, a fixed
// clock (15 March 2026, 10:00) and a class registry holding the fake engine.
class ReportSetup {
 public:
  ReportSetup() : cwd(dir.path()), clock(Date::fromYmd(2026, 3, 15), 10, 0, 0) {
    fs::create_directories(dir / "Log");
    fs::create_directories(dir / "OUT");
    pub().oActionIni = std::make_shared<TIniFile>("ACTION.INI");
    pub().oReportIni = std::make_shared<TIniFile>("REPDEF.INI");
    // A server type that is already set is kept.
    if (pub().cPubServerType.empty()) pub().cPubServerType = "MYSQL";
    registry.add(FakeReport::staticClassInfo());
    registerProductionFunctions(platform::functions());
    script = Script{};
  }
  void set(const std::string& key, const std::string& value) {
    pub().oActionIni->SetString("ACT", key, value);
  }
  double run() { return VQR_EXECUTEREPORT("ACT", nullptr, &registry); }
  // The file name carries the date of the fixed clock. A missing log reads as empty text, so
  // searches in it simply find nothing.
  std::string log() const {
    std::error_code ec;
    if (!fs::exists(dir / "Log" / "20260315_Report.log", ec)) return {};
    return dir.read("Log/20260315_Report.log");
  }
  void clearLog() const { fs::remove(dir / "Log" / "20260315_Report.log"); }

  // The order of these members matters: cwd is built from dir's path, and destruction in reverse
  // order ends cwd before dir goes.
  test::TempDir dir;
  test::ScopedCwd cwd;
  platform::ScopedClock clock;
  platform::ClassRegistry registry;
};

class ReportExport : public ::testing::Test {
 protected:
  // Declared before setup, whose constructor already writes into the program-wide values.
  ScopedPub pubValues;
  ReportSetup setup;
  test::LogCapture utilLines;
};

using Strings = std::vector<std::string>;

// Builds the 13 parameters of a UNIVERSAL report: the two dates, eight empty texts (3 to 10), the
// year as number 11, an empty one, and the condition on cancelled orders as number 13.
Strings universal(std::string from, std::string to, std::string year, std::string canceled = "") {
  Strings p{std::move(from), std::move(to)};
  p.resize(10);
  p.push_back(std::move(year));
  p.push_back("");
  p.push_back(std::move(canceled));
  return p;
}

}  // namespace

TEST_F(ReportExport, ParametersByQueryType) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> keys;
    Strings params;
    const char* typeLine;
  };
  const std::string func = "`Function`";
  // The report name selects the type, and UNIVERSAL wins where a name holds both words. Without
  // date keys the range is yesterday to today, 14 to 15 March here; the year is that of the
  // to-date, so the empty dates give 2100. UNI_PROD gets two filters, the from-date and a time:
  // the status condition is joined to each filter, and a filter with nothing in it becomes 1=0,
  // which selects no rows.
  const Case cases[] = {
      {"no keys", {}, {""}, "STATIC"},
      {"static",
       {{"REPORT_NAME", "STOCK"}, {"REPORT_WHERE1", "x=1"}, {"REPORT_WHERE2", "y=2"}},
       {"x=1"},
       "STATIC"},
      {"month tokens",
       {{"REPORT_NAME", "R_UNIVERSAL"}, {"REPORT_DATEFROM", "FDOM"}, {"REPORT_DATETO", "LDOM"}},
       universal("'2026-03-01'", "'2026-03-31'", "2026"),
       "UNIVERSAL"},
      {"empty dates as texts, cancelled left out",
       {{"REPORT_NAME", "UNIVERSAL"},
        {"REPORT_DATEFROM", ""},
        {"REPORT_DATETO", ""},
        {"PREPARESQLDATE", "NO"},
        {"REPORT_CANCELED", "NO"}},
       universal("19000101", "21000101", "2100",
                 "NOT oh.status IN (SELECT status FROM system_status WHERE Type = 'ST' AND " + func +
                     " = 'CANC') AND "),
       "UNIVERSAL"},
      {"both names",
       {{"REPORT_NAME", "UNI_PROD_UNIVERSAL"}},
       universal("'2026-03-14'", "'2026-03-15'", "2026"),
       "UNIVERSAL"},
      {"status function",
       {{"REPORT_NAME", "UNI_PROD"},
        {"REPORT_WHERE2", "oh.x=1"},
        {"REPORT_STATFUNC", "PROD"},
        {"REPORT_TIME", "08:00:00"}},
       {"ss." + func + "='PROD'", "oh.x=1 and ss." + func + "='PROD'", "'2026-03-14'", "08:00:00"},
       "UNI_PROD"},
      {"no filters", {{"REPORT_NAME", "UNI_PROD"}}, {"1=0 ", "1=0 ", "'2026-03-14'", "10:00:00"}, "UNI_PROD"},
      {"status quoted, date in the program's format",
       {{"REPORT_NAME", "UNI_PROD"},
        {"REPORT_WHERE1", "w"},
        {"REPORT_STATUS", "A'B"},
        {"REPORT_DATEFROM", "01.03.2026"}},
       {"w and ps.Status='A''B' ", "ps.Status='A''B' ", "'2026-03-01'", "10:00:00"},
       "UNI_PROD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys of the case before would still apply: REPORT_CANCELED=NO, for one, would fill parameter
    // 13 of the next case.
    pub().oActionIni->EraseSection("ACT");
    for (const auto& [k, v] : c.keys) setup.set(k, v);
    script = Script{};
    setup.clearLog();
    EXPECT_EQ(setup.run(), 0);
    EXPECT_EQ(script.params, c.params);
    std::string name;
    // Stays empty for the case without keys, where the engine is expected to be asked for an empty
    // name.
    for (const auto& [k, v] : c.keys)
      if (k == "REPORT_NAME") name = v;
    // Compares the complete list, so the order counts too: connection, statement, column info,
    // then the data.
    EXPECT_EQ(script.calls, (Strings{"setSQL", "genStmtIni " + name, "getColInfo", "getArray"}));
    EXPECT_NE(setup.log().find(": execute querytype " + std::string(c.typeLine) + "\r\n"), std::string::npos)
        << setup.log();
  }
}

TEST_F(ReportExport, LogOfARun) {
  setup.set("REPORT_NAME", "R_UNIVERSAL");
  setup.set("REPORT_DATEFROM", "FDOM");
  setup.set("REPORT_DATETO", "LDOM");
  setup.run();
  // FDOM and LDOM become the first and last day of the clock's month. The datefilter line shows
  // them as yyyymmdd, the params line as the quoted literals; empty parameters still take their
  // place between the commas.
  EXPECT_EQ(setup.log(),
            "----------------------------------\r\n"
            "10:00:00 : ACT: Start of export : R_UNIVERSAL (FDOM;LDOM)\r\n"
            "10:00:00 : ACT: datefilter : R_UNIVERSAL 20260301 - 20260331\r\n"
            "10:00:00 : ACT: execute querytype UNIVERSAL\r\n"
            "10:00:00 : ACT: params : {'2026-03-01', '2026-03-31', , , , , , , , , 2026, , }\r\n"
            "10:00:00 : ACT: Export done \r\n");
}

TEST_F(ReportExport, ExportFile) {
  // No keys: the name is the empty report name and the template's date is the default to-date.
  setup.run();
  // Empty report name, then the date 20260315 and the time 100000 of the fixed clock, joined by
  // underscores.
  EXPECT_EQ(setup.dir.read("_20260315_100000.csv"), script.csv);

  setup.set("EXPORTPATH", "OUT\\");
  // The mark #DATE# takes the to-date, 20260301, and not the clock's date. The backslash in
  // EXPORTPATH acts as a folder separator on this platform as well.
  setup.set("EXPORTFILE", "R_#DATE#.csv");
  setup.set("REPORT_DATETO", "20260301");
  script = Script{};
  script.csv = "new\r\n";
  setup.run();
  EXPECT_EQ(setup.dir.read("OUT/R_20260301.csv"), "new\r\n");

  script = Script{};
  script.rows = 0;
  setup.run();
  EXPECT_EQ(setup.dir.read("OUT/R_20260301.csv"), "new\r\n") << "an empty result leaves the older file";
  EXPECT_NE(setup.log().rfind(": Export done "), std::string::npos);

  setup.set("REPORT_EXPORTNATIVE", "YES");
  script = Script{};
  script.rows = 0;
  setup.run();
  // A native export is left to the engine even with zero rows, and the engine receives the path
  // with its backslash as configured.
  EXPECT_EQ(script.calls.back(), "writeNativeCSV OUT\\R_20260301.csv");
  EXPECT_EQ(script.calls[3], "getArray native");
}

TEST_F(ReportExport, FileThatCannotBeWritten) {
  struct Case {
    const char* path;
    const char* file;
    const char* logged;
  };
  // The first two names point out of the export folder, by a parent step and by an absolute path.
  // The third stays inside, but its folder does not exist and is not created by the run.
  const Case cases[] = {
      {"OUT\\", "..\\R.csv", "leaves the export folder"},
      {"", "\\tmp\\R.csv", "leaves the export folder"},
      {"MISSING\\", "R.csv", "export file MISSING\\R.csv not written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Two cases expect the same text, so each must start with an empty log.
    setup.clearLog();
    setup.set("EXPORTPATH", c.path);
    setup.set("EXPORTFILE", c.file);
    setup.run();
    const std::string log = setup.log();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_EQ(log.find("Export done"), std::string::npos) << "a failed export is not reported as done";
    EXPECT_TRUE(utilLines.contains(c.logged));
  }
  // This is where the first case would have landed: one step up from OUT is the working folder.
  EXPECT_FALSE(fs::exists(setup.dir / "R.csv"));
}

TEST_F(ReportExport, RunsThatStopEarly) {
  // A date that is no date never becomes a date literal.
  setup.set("REPORT_NAME", "UNIVERSAL");
  // The quote in this text would end a date literal early and turn the rest into SQL. The run
  // stops before getArray, which is why no parameters are noted.
  setup.set("REPORT_DATEFROM", "2026' OR '1'='1");
  setup.run();
  EXPECT_NE(setup.log().find("is no date yyyymmdd"), std::string::npos);
  EXPECT_TRUE(script.params.empty());

  // UNI_PROD reports a bad date with another message than UNIVERSAL, so both types are tried.
  setup.set("REPORT_NAME", "UNI_PROD");
  setup.set("REPORT_DATEFROM", "soon");
  script = Script{};
  setup.run();
  EXPECT_NE(setup.log().find("\"soon\" is no date"), std::string::npos);
  EXPECT_TRUE(script.params.empty());

  // No report engine: logged, nothing run.
  platform::ClassRegistry empty;
  setup.clearLog();
  // The run still returns 0; a stop shows in the log and not in the result.
  EXPECT_EQ(VQR_EXECUTEREPORT("ACT", nullptr, &empty), 0);
  EXPECT_NE(setup.log().find("no report engine: class ReportClass is not registered"), std::string::npos);
  EXPECT_EQ(setup.log().find("Export done"), std::string::npos);

  pub().oActionIni.reset();
  setup.clearLog();
  EXPECT_EQ(setup.run(), 0);
  EXPECT_NE(setup.log().find("no export actions are configured"), std::string::npos);
}

TEST_F(ReportExport, ReachedByName) {
  // A call by name hands over just the section and no registry, so the fake engine is registered
  // platform-wide here instead of in setup.registry.
  platform::registerClass<FakeReport>();
  platform::FunctionRegistry registry;
  registerUtilSqlFunctions(registry);
  setup.set("REPORT_NAME", "STOCK");
  auto r = registry.call("VQR_EXECUTEREPORT", {Value("ACT")});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.number(), 0);
  EXPECT_EQ(script.calls[1], "genStmtIni STOCK");
}

// The texts the runner hands over, run on MariaDB as a report's statement
// would run them.
class ReportExportDb : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // checked before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    setup = std::make_unique<ReportSetup>();
    ASSERT_TRUE(
        db_->exec("CREATE TABLE system_status (status CHAR(2), Type CHAR(2), `Function` VARCHAR(10))"));
    ASSERT_TRUE(db_->exec("CREATE TABLE order_head (ordnumb INT, status CHAR(2), orddate DATE)"));
    // Status 92 has the function CANC but type PS, so it does not count as a cancelled order. The
    // function of 91 is CA'NC followed by one backslash.
    ASSERT_TRUE(
        db_->exec("INSERT INTO system_status VALUES ('10','ST','OPEN'),('90','ST','CANC'),"
                  "('91','ST','CA''NC\\\\'),('92','PS','CANC')"));
    // Orders 1 and 3 lie on the first and last day of March, 4 and 5 just outside; 2 is cancelled.
    ASSERT_TRUE(
        db_->exec("INSERT INTO order_head VALUES (1,'10','2026-03-01'),(2,'90','2026-03-10'),"
                  "(3,'92','2026-03-31'),(4,'10','2026-04-01'),(5,'91','2026-02-28')"));
  }
  void TearDown() override {
    // Ends the working folder, clock and settings of the setup before the base class tears down.
    setup.reset();
    DbTest::TearDown();
  }
  std::unique_ptr<ReportSetup> setup;
};

TEST_F(ReportExportDb, UniversalDatesAndCancelledOrders) {
  setup->set("REPORT_NAME", "UNIVERSAL");
  setup->set("REPORT_DATEFROM", "FDOM");
  setup->set("REPORT_DATETO", "LDOM");
  setup->set("REPORT_CANCELED", "NO");
  setup->set("EXPORTFILE", "U.csv");
  // %13 stands directly before the next condition because its text brings its own closing AND;
  // when it is empty the statement remains valid.
  script.statement =
      "SELECT CAST(oh.ordnumb AS CHAR) FROM order_head oh WHERE %13 oh.orddate BETWEEN %1 AND %2 AND "
      "YEAR(oh.orddate) = "
      "%11 "
      "ORDER BY oh.ordnumb";
  auto connection = connect();
  ASSERT_EQ(VQR_EXECUTEREPORT("ACT", connection, &setup->registry), 0);
  EXPECT_EQ(script.connection, connection);
  EXPECT_EQ(setup->dir.read("U.csv"), "1\r\n3\r\n") << statementLog();
}

TEST_F(ReportExportDb, StatusFilterIsALiteral) {
  setup->set("REPORT_NAME", "UNI_PROD");
  // A quote and a final backslash are the two characters that could break out of a MariaDB
  // literal: left as it is, the backslash would escape the closing quote. Matching exactly row 91
  // shows that the value arrives unchanged.
  setup->set("REPORT_STATFUNC", "CA'NC\\");
  setup->set("EXPORTFILE", "P.csv");
  script.statement = "SELECT ss.status FROM system_status ss WHERE %1 ORDER BY ss.status";
  ASSERT_EQ(VQR_EXECUTEREPORT("ACT", connect(), &setup->registry), 0);
  EXPECT_EQ(setup->dir.read("P.csv"), "91\r\n") << statementLog();
}

TEST_F(ReportExportDb, StatisticsDatabase) {
  // This key, in the section named after the report, makes the run open its own statistics
  // connection instead of using the one passed in.
  pub().oReportIni->SetString("STATS", "STATISTIC_TABLE", "YES");
  setup->set("REPORT_NAME", "STATS");
  setup->set("EXPORTFILE", "S.csv");
  script.statement = "SELECT CAST(COUNT(*) AS CHAR) FROM order_head";

  // Without settings of its own the statistics database cannot be reached.
  settings_->set("SQL_STAT", "DRIVER", "NoSuchDriver");
  settings_->set("SQL_STAT", "PROMPT", "NO");
  VQR_EXECUTEREPORT("ACT", connect(), &setup->registry);
  EXPECT_NE(setup->log().find(": connect to statistic-db failed\r\n"), std::string::npos);
  EXPECT_EQ(setup->log().find("Export done"), std::string::npos);
  // The connection is tried first; when it fails, the engine is not even given setSQL.
  EXPECT_EQ(script.calls, Strings{});

  // Points the statistics section at the test database itself, so the second run counts the five
  // orders created in SetUp.
  for (const char* key : {"DRIVER", "SERVER", "PORT", "USER", "PASS", "DATABASE"})
    settings_->set("SQL_STAT", key, settings_->getString("SQL", key));
  VQR_EXECUTEREPORT("ACT", connect(), &setup->registry);
  ASSERT_TRUE(script.connection);
  EXPECT_EQ(script.connection->cSection, "SQL_STAT");
  // The pointer kept in script holds the connection object alive after the run, so its state can
  // still be asked.
  EXPECT_FALSE(script.connection->isconnected()) << "closed after the run";
  EXPECT_EQ(setup->dir.read("S.csv"), "5\r\n");
}

#include "support/Golden.h"

namespace {

// Each case's input holds the keys of the action section (KEY=value, one a
// line); the output is the report log of one run with the fake engine. The
// clock is fixed, but the time of day is masked as a log's volatile field.
class ReportExportGolden : public ReportExport, public ::testing::WithParamInterface<test::GoldenCase> {};

}  // namespace

TEST_P(ReportExportGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const std::string input = c.readInput();
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Splits at the first equals sign, so a value may contain more of them: REPORT_WHERE1=x=1 sets
    // x=1. Lines without one are ignored.
    if (const size_t eq = line.find('='); eq != std::string::npos)
      setup.set(line.substr(0, eq), line.substr(eq + 1));
    // After a last line without a newline this is one past the size, which ends the loop.
    start = end + 1;
  }
  setup.run();
  // Masks a time at the start of a line; a time within the params line is still compared.
  EXPECT_TRUE(test::matchesGolden(setup.log(), c.expected, {{"TIME", "(?:^|\\n)(\\d\\d:\\d\\d:\\d\\d) : "}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportExportGolden,
                         ::testing::ValuesIn(test::goldenCases("util", "reportexport")),
                         test::goldenCaseName);
