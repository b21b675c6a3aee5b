// The statement object and the connection against the MariaDB test server.
#include <gtest/gtest.h>

#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "platform/CodePage.h"
#include "support/TestDatabase.h"

namespace orv::data {
namespace {

using test::DbTest;

// Runs the statement object, the raw ODBC statement and the keyed table object against a real
// server and checks what comes back. The fixture fills one small table through db_, while each
// test works on a connection of its own from connect(). Writes made through the objects under test
// are often read back through db_, so a conversion that is wrong the same way in both directions
// still shows. Most tests read the status members nError, cError, lUpdate or nNavi... straight
// after a call, before the next call changes them.
class SqlSelectDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before db_ is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // Created as Lens_Item but mostly addressed as lens_item, so the tests need a server that
    // ignores case in table names.
    ASSERT_TRUE(
        db_->exec("CREATE TABLE Lens_Item (code VARCHAR(10) PRIMARY KEY, name VARCHAR(40), "
                  "price DECIMAL(10,2), made DATE)"));
    // The rows carry the edge cases later tests rely on: A1 has two trailing blanks and a leap
    // day, B2 has no date, C3 is the last by code.
    ASSERT_TRUE(
        db_->exec("INSERT INTO lens_item VALUES ('A1','Single vision  ',12.5,'2024-02-29'),"
                  "('B2','Bifocal',30,NULL),('C3','Progressive',99.95,'2023-12-31')"));
  }
};

TEST_F(SqlSelectDb, TextsWithOemLettersRoundTripThroughTheServer) {
  auto conn = connect();
  SQL_Select sel(conn);
  // Program text is OEM (850): Ø, Ù, ß and € are not all in it, so they are
  // written through their ANSI bytes as the language's texts would be.
  std::string oem = platform::ansiToOem("\xD8 70 \xD9 \xDF");  // Ø 70 Ù ß
  ASSERT_EQ(sel.executeStmt("INSERT INTO lens_item (code, name) VALUES ('X1', ?)", false, {RecordValue(oem)}),
            0);
  // The euro sign exists only in the ANSI page: it is bound as ANSI bytes
  // through the narrow calls.
  odbc::Statement ins(*conn);
  ASSERT_TRUE(ins.prepare("INSERT INTO lens_item (code, name) VALUES ('X2', ?)"));
  ASSERT_TRUE(ins.execute({RecordValue("\x80 5")})) << ins.diag().message;

  RecordRows rows =
      sel.fetchArray("SELECT name FROM lens_item WHERE code = ?", 0, false, false, {RecordValue("X1")});
  ASSERT_EQ(rows.size(), 1u);
  // The default fetch returns OEM text, so the bytes equal those bound above although the server
  // converted them on the way.
  EXPECT_EQ(rows[0][0].text(), oem);
  // What the server holds is the letters themselves.
  RecordRows raw = db_->query("SELECT HEX(CONVERT(name USING utf8mb4)) FROM lens_item WHERE code = 'X1'");
  ASSERT_EQ(raw.size(), 1u);
  // UTF-8 byte by byte: C398 is Ø, 20 a blank, 3730 the digits 70, C399 Ù and C39F ß. Had the OEM
  // bytes been taken for ANSI, other letters would stand here.
  EXPECT_EQ(raw[0][0].text(), "C39820373020C39920C39F");
  // The fourth argument asks for the text as ANSI bytes, the only form here that can hold the euro
  // sign.
  RecordRows euro = sel.fetchArray("SELECT name FROM lens_item WHERE code = 'X2'", 0, false, true);
  ASSERT_EQ(euro.size(), 1u);
  EXPECT_EQ(euro[0][0].text(), "\x80 5");
  EXPECT_EQ(
      db_->query("SELECT HEX(CONVERT(name USING utf8mb4)) FROM lens_item WHERE code = 'X2'")[0][0].text(),
      "E282AC2035");
}

TEST_F(SqlSelectDb, FetchArrayConvertsTextAndReportsNoRow) {
  auto conn = connect();
  SQL_Select sel(conn);
  RecordRows rows = sel.fetchArray("SELECT code, name, price, made FROM Lens_Item ORDER BY code");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(sel.nError, 0);
  EXPECT_EQ(rows[0][1].text(), "Single vision");  // trailing blanks cut
  EXPECT_DOUBLE_EQ(rows[0][2].number(), 12.5);
  EXPECT_EQ(rows[0][3].date(), RecordDate::make(2024, 2, 29));
  EXPECT_TRUE(rows[1][3].isNil());

  // The second argument caps the rows: three match, two are returned.
  EXPECT_EQ(sel.fetchArray("SELECT code FROM lens_item ORDER BY code", 2).size(), 2u);
  EXPECT_TRUE(sel.fetchArray("SELECT code FROM lens_item WHERE code = 'none'").empty());
  // An empty result is reported as -1 with its own message, apart from the server's positive error
  // codes, so callers can tell "nothing found" from "failed".
  EXPECT_EQ(sel.nError, -1);
  EXPECT_EQ(sel.cError, "No record found");

  // With the raw flag the two trailing blanks stay; the plain fetch above cut them from the same
  // column.
  RecordRows raw = sel.fetchArray("SELECT name FROM lens_item WHERE code = 'A1'", 0, false, true);
  EXPECT_EQ(raw[0][0].text(), "Single vision  ");
}

TEST_F(SqlSelectDb, FetchArrayReadsLargeResultsWhole) {
  auto conn = connect();
  ASSERT_TRUE(db_->exec("CREATE TABLE seq_rows (n INT)"));
  // seq_1_to_2500 is a virtual table of MariaDB's sequence engine; it yields the numbers 1 to 2500
  // without being created.
  ASSERT_TRUE(db_->exec("INSERT INTO seq_rows SELECT seq FROM seq_1_to_2500"));
  SQL_Select sel(conn);
  RecordRows rows = sel.fetchArray("SELECT n FROM seq_rows ORDER BY n");
  ASSERT_EQ(rows.size(), 2500u);
  // Index 2499 must hold 2500: with the row count this shows that the end of the result was
  // neither lost nor replaced by repeated rows.
  EXPECT_DOUBLE_EQ(rows[2499][0].number(), 2500);
}

TEST_F(SqlSelectDb, FetchRecordStepsThroughTheKeptResult) {
  auto conn = connect();
  SQL_Select sel(conn);
  // A statement text runs the query and gives its first row; calls without one move through the
  // result that is kept.
  RecordPtr r1 = sel.fetchRecord("SELECT code, name FROM lens_item ORDER BY code");
  ASSERT_TRUE(r1);
  // Field names are found in any case: CODE, code and Code all reach the same column.
  EXPECT_EQ(r1->get("CODE").text(), "A1");
  RecordPtr r2 = sel.fetchRecord();
  RecordPtr r3 = sel.fetchRecord();
  ASSERT_TRUE(r2 && r3);
  EXPECT_EQ(r2->get("code").text(), "B2");
  EXPECT_EQ(r3->get("Code").text(), "C3");
  EXPECT_FALSE(sel.fetchRecord());
  // The failed step left the position behind the last row, at 4, so -2 leads to row 2, which is
  // B2, and not to A1.
  RecordPtr back = sel.fetchRecord("", -2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("code").text(), "B2");

  // A new statement gives a record type of its own.
  std::string firstType = sel.cStatRecord;
  RecordPtr other = sel.fetchRecord("SELECT price FROM lens_item WHERE code = 'C3'");
  ASSERT_TRUE(other);
  EXPECT_NE(sel.cStatRecord, firstType);
  EXPECT_TRUE(other->has("price"));
  EXPECT_FALSE(other->has("code"));
  EXPECT_EQ(r1->get("code").text(), "A1");  // handed-out records keep their values
}

TEST_F(SqlSelectDb, ExecuteStmtTellsWhetherARowChanged) {
  auto conn = connect();
  SQL_Select sel(conn);
  EXPECT_EQ(sel.executeStmt("UPDATE lens_item SET name = 'x' WHERE code = 'none'"), -1);
  EXPECT_EQ(sel.cError, "No record found");
  EXPECT_EQ(sel.lUpdate, false);
  // B2 is already called Bifocal. The server by default counts only changed rows, which would be 0
  // here; the connection has to count matched rows for this to return 0 and not -1.
  EXPECT_EQ(sel.executeStmt("UPDATE lens_item SET name = 'Bifocal' WHERE code = 'B2'"), 0);
  EXPECT_EQ(sel.lUpdate, true) << "equal values still count as a hit";

  EXPECT_NE(sel.executeStmt("UPDATE no_such_table SET x = 1"), 0);
  EXPECT_EQ(sel.nError, 1146);  // the server's own code
  // lUpdate is true after this failed statement too, so it tells a hit from a miss only once the
  // return value or nError has ruled out an error.
  EXPECT_EQ(sel.lUpdate, true);
  EXPECT_NE(sel.cErrortext.find("ErrorCode:1146"), std::string::npos);
  EXPECT_NE(statementLog().find("  ERROR 1146 "), std::string::npos);

  EXPECT_TRUE(sel.checkExistence("SELECT 1 FROM lens_item WHERE code = 'A1'"));
  EXPECT_FALSE(sel.checkExistence("SELECT 1 FROM lens_item WHERE code = 'none'"));
}

TEST_F(SqlSelectDb, KeptPreparedStatementsTakeNewValuesAndOutliveALostSession) {
  auto conn = connect();
  SQL_Select sel(conn);
  sel.lKeepPrepared = true;
  const std::string byCode = "SELECT name FROM lens_item WHERE code = ?";
  const std::string rename = "UPDATE lens_item SET name = ? WHERE code = ?";
  // The first round prepares the statements and ends by killing the session; the second meets the
  // kept handles on a dead session and must give the same results.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(sel.fetchArray(byCode, 0, false, false, {RecordValue("B2")})[0][0].text(), "Bifocal");
    // A run without rows comes between two runs with rows, so an empty result must leave the kept
    // statement usable.
    EXPECT_TRUE(sel.fetchArray(byCode, 0, false, false, {RecordValue("none")}).empty());
    EXPECT_EQ(sel.nError, -1);
    // In the second round C3 is already called Twin; the result is still 0 because equal values
    // count as a hit.
    EXPECT_EQ(sel.executeStmt(rename, false, {RecordValue("Twin"), RecordValue("C3")}), 0);
    EXPECT_EQ(sel.executeStmt(rename, false, {RecordValue("Twin"), RecordValue("none")}), -1);
    EXPECT_EQ(sel.fetchArray(byCode, 0, false, false, {RecordValue("C3")})[0][0].text(), "Twin");
    EXPECT_TRUE(sel.checkExistence(byCode, false, {RecordValue("A1")}));
    // The session dies under the kept statements: they are prepared anew.
    RecordRows id = sel.fetchArray("SELECT CONNECTION_ID()");
    ASSERT_EQ(id.size(), 1u);
    // The kill goes through the admin connection, since the session under test is the one to end.
    // Its id arrives as a number and is written out as plain digits for the statement.
    ASSERT_TRUE(admin_->exec("KILL " + numberPlain(id[0][0].number())));
  }
  // The second round killed the session as well, so this read needs one more new session.
  EXPECT_EQ(sel.fetchArray(byCode, 0, false, false, {RecordValue("A1")})[0][0].text(), "Single vision");
}

// One prepared statement run again and again keeps its bindings: each run
// must send its own values, whatever the marker held before (another type,
// a shorter or longer text, NULL).
TEST_F(SqlSelectDb, RepeatedExecutionsSendEachRunsOwnValues) {
  ASSERT_TRUE(db_->exec("CREATE TABLE vals (id INT PRIMARY KEY, txt TEXT, num DECIMAL(10,2), dt DATE)"));
  auto conn = connect();
  const std::string longText(5000, 'L'), midText(300, 'm');
  const RecordValue nil;
  // blankDay is a date value without a date, which is not the same as nil; both are expected to be
  // stored as NULL.
  const RecordValue day(RecordDate::make(2024, 2, 29)), blankDay(RecordDate{});
  struct Row {
    RecordValue txt, num, dt;
  };
  // The order matters: each row follows one of another type or length. The text goes from 5
  // letters to 300, to 2, to NULL, to 5000 and to empty, so a length or NULL mark left from the
  // run before would show. The index is also the id.
  const std::vector<Row> rows = {
      {RecordValue("short"), RecordValue(1.0), day},
      {RecordValue(midText), RecordValue(2.5), nil},
      {RecordValue("ab"), nil, blankDay},
      {nil, RecordValue("3"), day},
      {RecordValue(longText), RecordValue(4.0), RecordValue(RecordDate::make(1999, 12, 31))},
      {RecordValue(""), RecordValue(true), nil},
      {RecordValue("x"), RecordValue(-7.25), day},
      {nil, nil, nil},
      {RecordValue("back"), RecordValue(8.0), day},
  };
  odbc::Statement ins(*conn);
  ASSERT_TRUE(ins.prepare("INSERT INTO vals (id, txt, num, dt) VALUES (?, ?, ?, ?)"));
  for (std::size_t i = 0; i < rows.size(); ++i)
    ASSERT_TRUE(ins.execute({RecordValue(static_cast<double>(i)), rows[i].txt, rows[i].num, rows[i].dt}))
        << i << ": " << ins.diag().message;

  RecordRows back = db_->query("SELECT txt, num, dt FROM vals ORDER BY id");
  ASSERT_EQ(back.size(), rows.size());
  // A decimal may come back as a number or as text, and row 3 binds its number as the text "3", so
  // both sides are brought to a double first.
  auto number = [](const RecordValue& v) { return v.isNumber() ? v.number() : std::stod(v.text()); };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Row& r = rows[i];
    if (r.txt.isNil())
      EXPECT_TRUE(back[i][0].isNil());
    else
      EXPECT_EQ(back[i][0].text(), r.txt.text());
    // The logical true of row 5 is expected as 1 in the decimal column.
    if (r.num.isNil())
      EXPECT_TRUE(back[i][1].isNil());
    else
      EXPECT_DOUBLE_EQ(number(back[i][1]), r.num.isLogical() ? 1.0 : number(r.num));
    if (r.dt.isNil() || r.dt.date().blank())
      EXPECT_TRUE(back[i][2].isNil());
    else
      EXPECT_EQ(back[i][2].date(), r.dt.date());
  }

  // The same handle with another text and fewer markers.
  ASSERT_TRUE(ins.prepare("SELECT txt FROM vals WHERE id = ?"));
  // The reads alternate in the same way: 5000 letters, then 5, then NULL, then 300. Only one row
  // is fetched per run, so each new run starts without the previous result having been read to its
  // end.
  for (double id : {4.0, 0.0, 7.0, 1.0}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(ins.execute({RecordValue(id)})) << ins.diag().message;
    ASSERT_EQ(ins.fetch(), odbc::Statement::Fetch::Row);
    const RecordValue v = ins.get(0);
    const RecordValue& want = rows[static_cast<std::size_t>(id)].txt;
    if (want.isNil())
      EXPECT_TRUE(v.isNil());
    else
      EXPECT_EQ(v.text(), want.text());
  }
}

TEST_F(SqlSelectDb, QuotedTextCannotBreakOutWithABackslash) {
  auto conn = connect();
  SQL_Select sel(conn);
  // The text a user might type: with backslash escapes on, the doubled quote
  // would end the literal and the rest would run as SQL.
  std::string evil = "x\\'; DROP TABLE lens_item; -- ";
  std::string stmt = "INSERT INTO lens_item (code, name) VALUES ('E1', " + SQLSTRING_SQL(evil, "MYSQL") + ")";
  EXPECT_EQ(sel.executeStmt(stmt), 0) << sel.cError;
  // The text ends in a blank after the two dashes, so it has to be fetched raw; the plain fetch
  // would cut it and the comparison would fail.
  RecordRows back = sel.fetchArray("SELECT name FROM lens_item WHERE code = 'E1'", 0, false, true);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0][0].text(), evil);
  // COUNT(*) gives exactly one row as long as the table exists, so a size of 1 shows that the DROP
  // did not run.
  EXPECT_EQ(db_->query("SELECT COUNT(*) FROM lens_item").size(), 1u);
}

TEST_F(SqlSelectDb, RowLimitsAndTextConversion) {
  auto conn = connect();
  ASSERT_TRUE(db_->exec("CREATE TABLE seq_rows (n INT)"));
  ASSERT_TRUE(db_->exec("INSERT INTO seq_rows SELECT seq FROM seq_1_to_12"));
  SQL_Select sel(conn);
  EXPECT_EQ(sel.fetchArray("SELECT n FROM seq_rows ORDER BY n", 5).size(), 5u);
  // A limit of 0 means no limit, not an empty result.
  EXPECT_EQ(sel.fetchArray("SELECT n FROM seq_rows ORDER BY n", 0).size(), 12u);

  // Text reads back as stored, code page converted and trailing blanks cut;
  // a backslash before a quote is data like any other character.
  ASSERT_TRUE(db_->exec("INSERT INTO lens_item (code, name) VALUES ('Q1', 'it\\\\''s \xC4  ')"));
  // The literal sent above holds two backslashes and two quotes, which the server stores as one of
  // each, so the value is it\'s followed by Ä and two blanks.
  RecordRows r = sel.fetchArray("SELECT name FROM lens_item WHERE code = 'Q1'");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0].text(), "it\\'s \x8E");  // Ä in the OEM page
  EXPECT_EQ(sel.fetchArray("SELECT name FROM lens_item WHERE code = 'Q1'", 0, false, true)[0][0].text(),
            "it\\'s \xC4  ");

  // Read and written back, twice: the text stays as it was.
  SQL_Update table("lens_item", conn);
  const std::string stored = "x\\' OR 1=1";
  ASSERT_EQ(sel.executeStmt("UPDATE lens_item SET name = ? WHERE code = 'Q1'", false, {RecordValue(stored)}),
            0);
  // One round could hide a change made on writing; a backslash added or lost by the first update
  // shows in the second round's read, and the second update is checked through db_ below.
  for (int round = 0; round < 2; ++round) {
    RecordPtr rec = table.fetchRecord(SqlWhere::keys({"Q1"}));
    ASSERT_TRUE(rec) << table.cError;
    EXPECT_EQ(rec->get("name").text(), stored);
    ASSERT_TRUE(table.update(rec, SqlWhere::keys({"Q1"}))) << table.cError;
  }
  EXPECT_EQ(db_->query("SELECT name FROM lens_item WHERE code = 'Q1'")[0][0].text(), stored);
}

TEST_F(SqlSelectDb, RecordTypesAreNamedBySequenceAndLeaveWithTheirStatement) {
  auto conn = connect();
  SQL_Select a(conn), b(conn);
  ASSERT_TRUE(a.fetchRecord("SELECT code FROM lens_item"));
  ASSERT_TRUE(b.fetchRecord("SELECT name FROM lens_item"));
  std::string first = a.cStatRecord;
  EXPECT_NE(first, b.cStatRecord) << "made at the same moment, still apart";
  EXPECT_EQ(first.rfind("RECSTAT", 0), 0u);
  EXPECT_TRUE(recordtypes::find(first));
  // Running another statement removes the previous record type from the registry; otherwise each
  // query would leave one behind.
  ASSERT_TRUE(a.fetchRecord("SELECT price FROM lens_item"));
  EXPECT_FALSE(recordtypes::find(first));
  std::string second = a.cStatRecord;
  EXPECT_TRUE(a.destroy());
  EXPECT_FALSE(recordtypes::find(second));
  EXPECT_TRUE(a.cStatRecord.empty());
  // An object that never ran a statement has no record type to remove, and destroying it still
  // succeeds.
  SQL_Select never(conn);
  EXPECT_TRUE(never.destroy());
}

TEST_F(SqlSelectDb, PagesThroughAResult) {
  auto conn = connect();
  ASSERT_TRUE(db_->exec("CREATE TABLE seq_rows (n INT)"));
  ASSERT_TRUE(db_->exec("INSERT INTO seq_rows SELECT seq FROM seq_1_to_25"));
  SQL_Select sel(conn);
  EXPECT_EQ(sel.cNaviType, "SORT");
  // An empty page yields -1, a value not in the table, so a missing page fails the comparison and
  // no row is read that isn't there.
  auto firstOf = [](const RecordRows& rows) { return rows.empty() ? -1.0 : rows[0][0].number(); };

  // INIT counts the whole result and returns page one: 25 rows at 10 a page make 3 pages of 10, 10
  // and 5.
  RecordRows page = sel.fetchArrayNavi("SELECT n FROM seq_rows WHERE n > 0 ORDER BY n", "INIT", 10);
  EXPECT_EQ(page.size(), 10u);
  EXPECT_EQ(sel.nNaviRowCount, 25);
  EXPECT_EQ(sel.nNaviPageCount, 3);
  EXPECT_EQ(sel.nNaviCurrPage, 1);
  EXPECT_TRUE(sel.lNxtPage);
  EXPECT_FALSE(sel.lPrvPage);

  // Each entry starts from the page the one before it reached. Page p begins at (p - 1) * 10 + 1,
  // so page 3 begins at 21 and has 5 rows. Moves past the end stop at the last page: NXT by 3 from
  // page 1 would be 4 and gives 3.
  struct Step {
    const char* action;
    long step;
    long page;
    size_t rows;
    double first;
  } steps[] = {{"NXT", 1, 2, 10, 11}, {"NXT", 1, 3, 5, 21}, {"NXT", 1, 3, 5, 21},
               {"nxt", 1, 3, 5, 21},  {"PRV", 2, 1, 10, 1}, {"LST", 1, 3, 5, 21},
               {"PRV", 1, 2, 10, 11}, {"FST", 1, 1, 10, 1}, {"NXT", 3, 3, 5, 21}};
  for (const Step& s : steps) {
    // After INIT the statement and page size are the kept ones: the text "ignored" is never run,
    // and 1000 does not replace the 10.
    page = sel.fetchArrayNavi("ignored", s.action, 1000, s.step);
    EXPECT_EQ(sel.nNaviCurrPage, s.page) << s.action;
    EXPECT_EQ(page.size(), s.rows) << s.action;
    EXPECT_EQ(firstOf(page), s.first) << s.action;
    EXPECT_EQ(sel.lNxtPage, s.page < 3) << s.action;
    EXPECT_EQ(sel.lPrvPage, s.page > 1) << s.action;
  }

  page = sel.fetchArrayNavi("SELECT n FROM seq_rows WHERE n > 100 ORDER BY n", "INIT", 10);
  EXPECT_TRUE(page.empty());
  EXPECT_EQ(sel.nNaviRowCount, 0);
  EXPECT_EQ(sel.nNaviPageCount, 0);
  // The current page stays 1 even with a page count of 0, so it is no sign that there are rows.
  EXPECT_EQ(sel.nNaviCurrPage, 1);
  EXPECT_FALSE(sel.lNxtPage || sel.lPrvPage);
  EXPECT_EQ(sel.nError, -1);
  EXPECT_EQ(sel.cError, "No record found");

  // No page size: the default instead of a division by zero.
  EXPECT_EQ(sel.fetchArrayNavi("SELECT n FROM seq_rows ORDER BY n", "INIT", 0).size(), 25u);
}

TEST_F(SqlSelectDb, PagingBindsItsValuesInTheCountAndEveryPage) {
  auto conn = connect();
  ASSERT_TRUE(db_->exec("CREATE TABLE seq_rows (n INT, t VARCHAR(10))"));
  // Multiples of 3 get a text with a percent sign and a backslash, the others plain xy.
  ASSERT_TRUE(
      db_->exec("INSERT INTO seq_rows SELECT seq, IF(seq % 3 = 0, 'x%\\\\y', 'xy') FROM seq_1_to_30"));
  SQL_Select sel(conn);
  // The percent sign and backslash are to be found as characters, not read as wildcard or escape,
  // so the pattern has to fit the ESCAPE '!' in the statement.
  const std::vector<RecordValue> params = {RecordValue(likeContainsPattern("%\\", "MYSQL")), RecordValue(20)};
  RecordRows page = sel.fetchArrayNavi(
      "SELECT n FROM seq_rows WHERE t LIKE ? ESCAPE '!' AND n <= ? ORDER BY n", "INIT", 4, 1, false, params);
  EXPECT_EQ(sel.nNaviRowCount, 6) << "3, 6, ... 18";
  ASSERT_EQ(page.size(), 4u);
  EXPECT_EQ(page[0][0].number(), 3);
  // No values are passed here, so the second page depends on those kept from INIT. Of the six
  // hits, four were on page one, which leaves 15 and 18.
  page = sel.fetchArrayNavi("", "NXT", 4);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[1][0].number(), 18);
  // A new result without values forgets the old ones.
  EXPECT_EQ(sel.fetchArrayNavi("SELECT n FROM seq_rows ORDER BY n", "INIT", 4).size(), 4u);
  EXPECT_EQ(sel.nNaviRowCount, 30);
}

TEST_F(SqlSelectDb, StoredProcedureGetsItsValuesUnchanged) {
  auto conn = connect();
  ASSERT_TRUE(
      db_->exec("CREATE PROCEDURE put_item(c VARCHAR(10), n VARCHAR(40), p DECIMAL(10,2), d DATE) "
                "INSERT INTO lens_item VALUES (c, n, p, d)"));
  SQL_Select sel(conn, 4);
  // A quote inside and a backslash at the end are the two characters that would disturb a value
  // pasted into the statement text.
  std::string name = "O'Neill\\";
  EXPECT_TRUE(sel.callProcedure("put_item", {RecordValue("P1"), RecordValue(name), RecordValue(12.5),
                                             RecordValue(RecordDate::make(2024, 3, 5))}));
  EXPECT_EQ(sel.nError, 0);
  RecordRows r = sel.fetchArray("SELECT name, price, made FROM lens_item WHERE code = 'P1'", 0, false, true);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][0].text(), name);
  EXPECT_DOUBLE_EQ(r[0][1].number(), 12.5);
  EXPECT_EQ(r[0][2].date(), RecordDate::make(2024, 3, 5));
  std::string log = statementLog();
  // The log shows the call with its markers and the values on a line of their own, with the quote
  // doubled and the backslash left single.
  EXPECT_NE(log.find("CALL put_item(?, ?, ?, ?)\r\nValues: 'P1', 'O''Neill\\', "), std::string::npos) << log;
  EXPECT_NE(log.find("  result-vars 0"), std::string::npos);

  EXPECT_FALSE(sel.callProcedure("no_such_procedure", {}));
  EXPECT_EQ(sel.nError, 1305);
  // A1 is already a key in the table, so the insert inside the procedure fails, and its
  // duplicate-key code must reach the caller through the call.
  EXPECT_FALSE(sel.callProcedure(
      "put_item", {RecordValue("A1"), RecordValue("dup"), RecordValue(1), RecordValue(RecordDate{})}));
  EXPECT_EQ(sel.nError, 1062);
}

TEST_F(SqlSelectDb, ServerDateAndTime) {
  auto conn = connect();
  SQL_Select sel(conn);
  RecordDate d;
  std::string t;
  ASSERT_TRUE(sel.getDateTime(d, t));
  // The expected date is taken from the server's NOW(), not from the test machine, whose clock may
  // differ.
  RecordRows now = db_->query("SELECT DATE_FORMAT(NOW(), '%Y%m%d')");
  EXPECT_EQ(d.digits(), now[0][0].text());
  // Only the shape hh:mm:ss is checked, because time passes between two queries.
  EXPECT_EQ(t.size(), 8u);
  EXPECT_EQ(t[2], ':');
}

}  // namespace
}  // namespace orv::data
