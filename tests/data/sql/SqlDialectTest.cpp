// The SQL text of every server type, as generated text: dialect functions,
// row limits, literals, procedure calls and page statements.
#include <gtest/gtest.h>

#include <functional>

#include "data/DataFunctions.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlStatementBase.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::data {
namespace {

// The position in this list is the index into the expected texts of the tables below. Those arrays
// have a fixed size of five, so a sixth type needs them enlarged and filled as well, or the loops
// would read past their end.
const char* const kTypes[] = {"MSSQL", "MYSQL", "ORA", "ACCESS", "UNKNOWN"};

struct DialectCase {
  const char* name;
  // A std::function lets rows with quite different arguments share one table, since the lambda
  // fixes all of them but the server type.
  std::function<std::string(std::string_view)> fn;  // the server type in, the text out
  const char* expected[5];                          // in the order of kTypes
};

// The last column shows two kinds of fallback for an unknown server. Some functions give an empty
// text, such as CTODSQL and TRIM_SQL, while others use the general form, such as DAY(d). Code that
// builds a statement for an unknown type must expect both.
TEST(SqlDialect, EveryFunctionForEveryServerType) {
  const std::vector<DialectCase> cases = {
      {"CTODSQL",
       [](std::string_view t) { return CTODSQL("20240229", t); },
       {"convert(datetime, '20240229', 112)", "'2024-02-29'", "to_date('20240229', 'YYYYMMDD')",
        "'2024-02-29'", ""}},
      {"GETDAYFROMDATE_SQL",
       [](std::string_view t) { return GETDAYFROMDATE_SQL("d", t); },
       {"DAY(d)", "DAY(d)", "to_number(to_char(d, 'DD'))", "DAY(d)", "DAY(d)"}},
      {"GETMONTHFROMDATE_SQL",
       [](std::string_view t) { return GETMONTHFROMDATE_SQL("d", t); },
       {"MONTH(d)", "MONTH(d)", "to_number(to_char(d, 'MM'))", "MONTH(d)", "MONTH(d)"}},
      {"GETYEARFROMDATE_SQL",
       [](std::string_view t) { return GETYEARFROMDATE_SQL("d", t); },
       {"YEAR(d)", "YEAR(d)", "to_number(to_char(d, 'YYYY'))", "YEAR(d)", "YEAR(d)"}},
      {"GETCURRDATE_SQL",
       [](std::string_view t) { return GETCURRDATE_SQL(t); },
       {"getdate()", "curdate()", "current_date", "curdate()", ""}},
      {"TRIM_SQL",
       [](std::string_view t) { return TRIM_SQL("x", t); },
       {"ltrim(rtrim(x))", "trim(x)", "trim(x)", "trim(x)", ""}},
      {"SUBSTR_SQL",
       [](std::string_view t) { return SUBSTR_SQL("x,1,2", t); },
       {"SUBSTRING(x,1,2)", "SUBSTRING(x,1,2)", "SUBSTR(x,1,2)", "SUBSTRING(x,1,2)", "SUBSTRING(x,1,2)"}},
      {"CASTCLOB_SQL",
       [](std::string_view t) { return CASTCLOB_SQL("x", t); },
       {"x", "x", "to_clob(x)", "x", "x"}},
      {"longTextEquals",
       [](std::string_view t) { return longTextEquals("memo", SqlServerType(t)); },
       {"CAST(memo AS varchar(max)) = ?", "memo = ?", "DBMS_LOB.COMPARE(memo, to_clob(?)) = 0", "memo = ?",
        "memo = ?"}},
      {"CONCAT_SQL 3",
       [](std::string_view t) {
         // MSSQL joins the parts with "+". The other types use CONCAT, which is kept even around a
         // single part, as the next row shows.
         return CONCAT_SQL({"a", "b", "c"}, t);
       },
       {"a+b+c", "CONCAT(a,b,c)", "CONCAT(a,b,c)", "CONCAT(a,b,c)", "CONCAT(a,b,c)"}},
      {"CONCAT_SQL 1",
       [](std::string_view t) { return CONCAT_SQL({"a"}, t); },
       {"a", "CONCAT(a)", "CONCAT(a)", "CONCAT(a)", "CONCAT(a)"}},
      {"EMPTYC empty", [](std::string_view t) { return EMPTYC("", t); }, {"", "", " ", "", ""}},
      {"EMPTYC blank", [](std::string_view t) { return EMPTYC(" ", t); }, {" ", " ", " ", " ", " "}},
      {"ESCAPEFIELDLIST_SQL",
       [](std::string_view t) { return ESCAPEFIELDLIST_SQL("name, price AS p,,'X' AS k", t); },
       {"[name],[price] AS p,'X' AS k", "`name`,`price` AS p,'X' AS k", "\"NAME\",\"PRICE\" AS p,'X' AS k",
        "name, price AS p,,'X' AS k", "name, price AS p,,'X' AS k"}},
      {"ESCAPEFIELDLIST_SQL comma and lower as",
       [](std::string_view t) { return ESCAPEFIELDLIST_SQL("left(a,2) as x", t); },
       {"[left(a],[2) as x]", "`left(a`,`2) as x`", "\"LEFT(A\",\"2) AS X\"", "left(a,2) as x",
        "left(a,2) as x"}},
      {"DTOCSQL text",
       [](std::string_view t) { return DTOCSQL(RecordValue("2024-02-29 10:11:12"), t); },
       {"20240229", "20240229", "20240229", "20240229", ""}},
      {"DTOCSQL date",
       [](std::string_view t) { return DTOCSQL(RecordValue(RecordDate::make(2024, 3, 5)), t); },
       {"20240305", "20240305", "20240305", "20240305", ""}},
  };
  // One index picks both the server type and its expected text. The message names the two, because
  // a failure would otherwise point only to this shared line.
  for (const DialectCase& c : cases)
    for (size_t i = 0; i < std::size(kTypes); ++i)
      EXPECT_EQ(c.fn(kTypes[i]), c.expected[i]) << c.name << " for " << kTypes[i];
}

TEST(SqlDialect, ServerTypeDefaultsToTheProgramWideOne) {
  ScopedPub pub;
  // A call without a server type falls back to this field, so it has to be set before the calls
  // below.
  pub->cPubServerType = "ORA";
  EXPECT_EQ(TRIM_SQL("x"), "trim(x)");
  // Oracle treats an empty text as NULL, so a single blank stands in for it there.
  EXPECT_EQ(EMPTYC(""), " ");
  EXPECT_EQ(CTODSQL("20240101"), "to_date('20240101', 'YYYYMMDD')");
  EXPECT_EQ(CTODSQL("20240101", "ora"), "") << "lower case is not a server type";
  // The row limit has no default: an absent type is "any other".
  EXPECT_EQ(CREATEMAXSELECT("SELECT a FROM t", 3), "SELECT TOP 3 a FROM t");
}

TEST(SqlDialect, ServerTypeIsParsedOnceFromItsExactName) {
  struct Case {
    const char* name;
    SqlServer kind;
  } cases[] = {{"MSSQL", SqlServer::Mssql},   {"MYSQL", SqlServer::Mysql},   {"ORA", SqlServer::Ora},
               {"ACCESS", SqlServer::Access}, {"UNKNOWN", SqlServer::Other}, {"", SqlServer::Other},
               {"ora", SqlServer::Other},     {"MSSQL ", SqlServer::Other}};
  for (const Case& c : cases) {
    SqlServerType t(c.name);
    // The comparison is exact: a trailing blank or lower case already leads to Other.
    EXPECT_EQ(t.kind(), c.kind) << c.name;
    // An unrecognised name is kept and not replaced by "UNKNOWN". So two values of kind Other can
    // still have different names.
    EXPECT_EQ(t.name(), c.name) << "the name stays as given";
  }
  // Assigned like the text it replaces; the kind follows the new name.
  SqlServerType t;
  // Assignment must parse again. If only the name changed, the kind would stay that of the default
  // object.
  t = std::string("ORA");
  EXPECT_TRUE(t == SqlServer::Ora);
  EXPECT_EQ(t, "ORA");
  // The other direction works too: a kind alone yields its standard name.
  EXPECT_EQ(SqlServerType(SqlServer::Access).name(), "ACCESS");
}

TEST(SqlDialect, DatesFromValuesAndTexts) {
  // A value that is already a date passes through unchanged, while the text in the next line has
  // to be parsed first. Both give the same date.
  EXPECT_EQ(DTODSQL(RecordValue(RecordDate::make(2024, 3, 5)), "MSSQL"), RecordDate::make(2024, 3, 5));
  EXPECT_EQ(DTODSQL(RecordValue("2024-03-05"), "ORA"), RecordDate::make(2024, 3, 5));
  // An empty text is a blank date and not an error.
  EXPECT_TRUE(DTODSQL(RecordValue(""), "MSSQL").blank());
  EXPECT_EQ(ISODTOCSQL("20240305"), "05.03.2024");
  // The text is cut by position, four characters for the year and two each for month and day,
  // without checking it. "2024" has nothing left for month and day, so only the two dots precede
  // the year.
  EXPECT_EQ(ISODTOCSQL("2024"), "..2024");
  // The time behind the date is ignored.
  EXPECT_EQ(CONVERTDATE("2024-02-29 10:11:12"), RecordDate::make(2024, 2, 29));
  // The day must exist in the calendar. February 2024 has 29 days, so the 30th gives a blank date,
  // as do texts that are too short.
  EXPECT_TRUE(CONVERTDATE("2024-02-30").blank());
  EXPECT_TRUE(CONVERTDATE("").blank());
  EXPECT_TRUE(CONVERTDATE("2024-1").blank());
}

// The limit goes where the server expects it: at the end for MYSQL, behind SELECT for the TOP
// servers, and around the statement for ORA. Oracle numbers rows before it sorts them, so the
// ORDER BY has to stay inside the brackets; a rownum condition beside it would pick ten rows first
// and sort those.
TEST(SqlDialect, RowLimits) {
  struct Case {
    const char* stmt;
    const char* type;
    const char* expected;
  } cases[] = {
      {"SELECT a FROM t ORDER BY a", "MYSQL", "SELECT a FROM t ORDER BY a LIMIT 10"},
      // n rows, not n - 1.
      {"SELECT a FROM t ORDER BY a", "ORA", "SELECT * FROM (SELECT a FROM t ORDER BY a) WHERE rownum <= 10"},
      {"SELECT a FROM t", "MSSQL", "SELECT TOP 10 a FROM t"},
      {"select distinct name from t", "MSSQL", "SELECT DISTINCT TOP 10  name from t"},
      {"SELECT DISTINCT name FROM t", "ACCESS", "SELECT DISTINCT TOP 10  name FROM t"},
      // DISTINCT inside the select list belongs to an aggregate: nothing is cut.
      {"SELECT COUNT(DISTINCT a) FROM t", "MSSQL", "SELECT TOP 10 COUNT(DISTINCT a) FROM t"},
      {"SELECT a FROM t WHERE b IN (SELECT DISTINCT b FROM u)", "UNKNOWN",
       "SELECT TOP 10 a FROM t WHERE b IN (SELECT DISTINCT b FROM u)"},
      {"EXEC p", "MSSQL", "EXEC p"},
  };
  // Only a DISTINCT directly behind the first SELECT is moved in front of TOP. The rest of the
  // statement keeps its leading blank, which explains the two blanks in "TOP 10  name". A text
  // that does not start with SELECT, such as "EXEC p", comes back unchanged.
  for (const Case& c : cases)
    EXPECT_EQ(CREATEMAXSELECT(c.stmt, 10, c.type), c.expected) << c.stmt << " " << c.type;
}

TEST(SqlDialect, RegisteredByName) {
  platform::FunctionRegistry r;
  registerDataFunctions(r);
  // The helper reports a failed call but still returns its value, so the test goes on and the
  // failing function is named in the message.
  auto call = [&](std::string_view name, std::initializer_list<platform::Value> args) {
    platform::EvalResult res = r.call(name, args);
    EXPECT_TRUE(res.ok()) << name << ": " << res.error;
    return res.value;
  };
  // Functions are found without regard to case, and the number 5 is passed as a number, not as
  // text.
  EXPECT_EQ(call("createmaxselect", {"SELECT a FROM t", 5, "MYSQL"}).text(), "SELECT a FROM t LIMIT 5");
  EXPECT_EQ(call("CONVERTDATE", {"2024-02-29"}).date(), platform::Date::fromYmd(2024, 2, 29));
  // A text that is no date gives an empty date. The call itself succeeds, which the helper checks.
  EXPECT_TRUE(call("CONVERTDATE", {"garbage"}).date().empty());
  EXPECT_EQ(call("ISODTOCSQL", {"20240305"}).text(), "05.03.2024");
  EXPECT_EQ(call("TRIM_SQL", {"x", "MSSQL"}).text(), "ltrim(rtrim(x))");
  // The list of parts arrives as one array value, so the server type stays the second argument.
  EXPECT_EQ(call("CONCAT_SQL", {platform::Value::newArray({"a", "b"}), "MSSQL"}).text(), "a+b");
  EXPECT_EQ(call("DTOCSQL", {platform::Date::fromYmd(2024, 3, 5), "MYSQL"}).text(), "20240305");
}

TEST(SqlDialect, LiteralsPerServerType) {
  struct Case {
    RecordValue value;
    const char* expected[5];
  } cases[] = {
      // Quotes doubled everywhere; MYSQL sessions run with NO_BACKSLASH_ESCAPES,
      // so the backslash is an ordinary character there too.
      {RecordValue("O'Neill\\"),
       {"'O''Neill\\'", "'O''Neill\\'", "'O''Neill\\'", "'O''Neill\\'", "'O''Neill\\'"}},
      {RecordValue(""), {"''", "''", "' '", "''", "''"}},
      {RecordValue(RecordDate::make(2024, 3, 5)),
       {"'20240305'", "'20240305'", "to_date('20240305', 'YYYYMMDD')", "'05-03-2024'", "'20240305'"}},
      {RecordValue(), {"NULL", "NULL", "NULL", "NULL", "NULL"}},
      {RecordValue(true), {"1", "1", "1", "1", "1"}},
      {RecordValue(42), {"        42", "        42", "        42", "        42", "        42"}},
  };
  // A number is padded on the left to ten characters, so 42 has eight blanks before it. An empty
  // text becomes ' ' on ORA only, and a missing value is NULL without quotes on all five types.
  for (const Case& c : cases)
    for (size_t i = 0; i < std::size(kTypes); ++i)
      EXPECT_EQ(SQLLITERAL_SQL(c.value, kTypes[i]), c.expected[i]) << valueText(c.value) << " " << kTypes[i];
  // Only the closing sign is doubled, because it alone could end the name early. An opening "["
  // inside the name would need no such care.
  EXPECT_EQ(QUOTENAME_SQL("a]b", "MSSQL", false), "[a]]b]");
  EXPECT_EQ(QUOTENAME_SQL("a`b", "MYSQL", false), "`a``b`");
  // With the last argument true the ORA name is also turned to upper case, since Oracle compares
  // quoted names exactly and stores unquoted ones in upper case.
  EXPECT_EQ(QUOTENAME_SQL("a\"b", "ORA", true), "\"A\"\"B\"");
}

// The typed text must match literally, so its own wildcards are escaped before the closing "%" is
// added. On MYSQL "A%_!" becomes "A!%!_!!%", where only the last "%" is a wildcard. The "!" has to
// be escaped as well, because it is the escape sign. MSSQL also escapes "[", which opens a
// character set there, and ACCESS puts the wildcards in brackets and needs no ESCAPE.
TEST(SqlDialect, BeginsWithAndContainsEscapeTheWildcardsOfTheText) {
  struct Case {
    bool contains;
    const char* type;
    const char* text;
    const char* condition;
    const char* pattern;
  };
  const Case cases[] = {
      {false, "MYSQL", "A%_!", "SuppCode LIKE ? ESCAPE '!'", "A!%!_!!%"},
      {false, "MYSQL", "[x]", "SuppCode LIKE ? ESCAPE '!'", "[x]%"},
      {false, "MSSQL", "A%[x]", "SuppCode LIKE ? ESCAPE '!'", "A!%![x]%"},
      {false, "ORA", "A_[", "SuppCode LIKE ? ESCAPE '!'", "A!_[%"},
      {false, "ACCESS", "A%_[", "SuppCode LIKE ?", "A[%][_][[]%"},
      {false, "MYSQL", "", "SuppCode LIKE ? ESCAPE '!'", "%"},
      {true, "MYSQL", "A%_!", "SuppCode LIKE ? ESCAPE '!'", "%A!%!_!!%"},
      {true, "MYSQL", "O'N\\", "SuppCode LIKE ? ESCAPE '!'", "%O'N\\%"},
      {true, "ACCESS", "A_[", "SuppCode LIKE ?", "%A[_][[]%"},
      {true, "MSSQL", "[", "SuppCode LIKE ? ESCAPE '!'", "%![%"},
  };
  for (const Case& c : cases) {
    const SqlServerType type(c.type);
    // The condition holds only a marker and the pattern travels as a bound value. So the quote and
    // the backslash in "O'N\" need no treatment in this form.
    const SqlBound b =
        c.contains ? likeContains("SuppCode", c.text, type) : likeBeginsWith("SuppCode", c.text, type);
    EXPECT_EQ(b.text(), c.condition) << c.type << " " << c.text;
    // ASSERT stops the test here, because the next line reads the first parameter without a check.
    ASSERT_EQ(b.params().size(), 1u);
    EXPECT_EQ(b.params()[0].text(), c.pattern) << c.type << " " << c.text;
  }
  // The literal form quotes the pattern like any other text.
  EXPECT_EQ(likeBeginsWith("c", "O'B", SqlServerType("ORA")).literal(SqlServerType("ORA")),
            "c LIKE 'O''B%' ESCAPE '!'");
}

TEST(SqlDialect, DuplicateKeyByExactCodes) {
  struct Case {
    const char* type;
    long code;
    bool dup;
  } cases[] = {{"MSSQL", 2627, true},   {"MSSQL", 2601, true},  {"MSSQL", 1062, false},
               {"MYSQL", 1062, true},   {"MYSQL", 2627, false}, {"ORA", 1, true},
               {"ORA", 1400, false},    {"ORA", 12, false},     {"ACCESS", 63931, true},
               {"UNKNOWN", 1062, false}};
  // A code counts only for its own server: 1062 is a duplicate key on MYSQL and nothing of the
  // kind on MSSQL. The whole number must match, so 12 on ORA is not taken for 1.
  for (const Case& c : cases) EXPECT_EQ(isDuplicateKey(c.type, c.code), c.dup) << c.type << " " << c.code;
}

TEST(SqlDialect, ProcedureCalls) {
  // One value of each kind that is written differently: a padded number, a date, a text with a
  // quote and an empty text. The last one becomes ' ' on ORA.
  std::vector<RecordValue> values = {RecordValue(42), RecordValue(RecordDate::make(2024, 3, 5)),
                                     RecordValue("O'Neill"), RecordValue("")};
  struct Case {
    const char* type;
    const char* expected;
  } cases[] = {
      {"MSSQL", "EXEC p         42, '20240305', 'O''Neill', ''"},
      {"MYSQL", "CALL p(        42, '20240305', 'O''Neill', '')"},
      {"ORA", "CALL p(        42, to_date('20240305', 'YYYYMMDD'), 'O''Neill', ' ')"},
      {"ACCESS", "CALL p(        42, '05-03-2024', 'O''Neill', '')"},
  };
  for (const Case& c : cases) {
    // The list receives the texts that leave the statement as markers. It is new for each server
    // type, so that the check for emptiness covers this call alone.
    std::vector<std::string> bound;
    EXPECT_EQ(buildProcedureCall("p", values, c.type, false, bound), c.expected) << c.type;
    EXPECT_TRUE(bound.empty());
  }
  std::vector<std::string> bound;
  // The blank behind the name stays even without parameters, while the CALL form keeps its empty
  // brackets.
  EXPECT_EQ(buildProcedureCall("p", {}, "MSSQL", false, bound), "EXEC p ");
  EXPECT_EQ(buildProcedureCall("p", {}, "MYSQL", false, bound), "CALL p()");

  // Long texts: 3999 characters inline, 4000 bound on ORA or when asked.
  std::string shortText(3999, 'a'), longText(4000, 'a');
  EXPECT_EQ(buildProcedureCall("p", {RecordValue(shortText)}, "ORA", false, bound),
            "CALL p('" + shortText + "')");
  EXPECT_TRUE(bound.empty());
  EXPECT_EQ(buildProcedureCall("p", {RecordValue(longText)}, "MYSQL", false, bound),
            "CALL p('" + longText + "')");
  // The text is replaced by "? " and put into bound. Only the length moves it out of the statement
  // here, since the flag is false.
  EXPECT_EQ(buildProcedureCall("p", {RecordValue(longText)}, "ORA", false, bound), "CALL p(? )");
  EXPECT_EQ(buildProcedureCall("p", {RecordValue(longText)}, "MSSQL", true, bound), "EXEC p ? ");
  // The list was passed on from call to call and is added to, not cleared. The ORA and the MSSQL
  // call above each put in one text, which makes two. A caller who reuses the list must empty it.
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0], longText);
}

TEST(SqlDialect, PagingCountStatements) {
  struct Case {
    const char* type;
    const char* naviType;
    const char* stmt;
    const char* count;
  } cases[] = {
      {"MYSQL", "SORT", "SELECT a FROM t WHERE x=1 ORDER BY a", "SELECT  count(*) FROM t WHERE x=1 "},
      {"MYSQL", "SORT", "SELECT a, COUNT(*) FROM t GROUP BY a ORDER BY a",
       "select count(*) from ( \r\nSELECT a, COUNT(*) FROM t GROUP BY a \r\n) a"},
      {"MSSQL", "ROWNUMBER", "SELECT a FROM t ORDER BY a", "select count(*) from (SELECT a FROM t ) a"},
  };
  for (const Case& c : cases) {
    SqlNaviPage p;
    p.serverType = c.type;
    p.naviType = c.naviType;
    // The count drops the ORDER BY, which cannot change the number of rows. A plain MYSQL
    // statement just gets count(*) in place of its field list. With GROUP BY that would count
    // within each group, so the whole statement is put into a subselect.
    EXPECT_EQ(naviInit(p, c.stmt), c.count) << c.stmt;
  }
  SqlNaviPage p;
  p.serverType = "MSSQL";
  p.naviType = "ROWNUMBER";
  // The returned count is not needed here. The call is made for its second effect, the parts of
  // the statement it stores in p.
  naviInit(p, "SELECT a.x, a.y FROM t a WHERE 1=1 ORDER BY a.x");
  // The parts keep their blanks. SELECT, the field list, the base part and the order joined
  // without separators give the original statement again, so trimming one of them would run words
  // together.
  EXPECT_EQ(p.fieldList, " a.x, a.y ");
  EXPECT_EQ(p.basePartStmt, "FROM t a WHERE 1=1 ");
  EXPECT_EQ(p.orderBy, "ORDER BY a.x");

  // The page statement sorts outside a subselect, where the alias "a." of the inner table is no
  // longer known. So the prefixes are removed.
  EXPECT_EQ(naviOrderBy("ORDER BY a.suppcode, a.lenscode DESC"), "ORDER BY SUPPCODE, LENSCODE DESC");
  // The second argument turns each direction round. A column without a direction counts as
  // ascending and becomes DESC.
  EXPECT_EQ(naviOrderBy("ORDER BY a.suppcode, a.lenscode DESC", true),
            "ORDER BY SUPPCODE DESC, LENSCODE ASC");
  EXPECT_EQ(naviOrderBy("ORDER BY x"), "ORDER BY  X");
}

TEST(SqlDialect, PageStatements) {
  auto page = [](const char* type, const char* naviType, long P, long rows, long N = 10) {
    SqlNaviPage p;
    p.serverType = type;
    p.naviType = naviType;
    // This call must come first, because naviPageStatement builds on the parts it stores. The page
    // numbers are filled in afterwards.
    naviInit(p, "SELECT a FROM t ORDER BY a");
    p.page = P;
    p.rowsPerPage = N;
    p.rowCount = rows;
    // The division rounds up: 25 rows at 10 per page give (25 + 9) / 10 = 3 pages.
    p.pageCount = (rows + N - 1) / N;
    return naviPageStatement(p);
  };
  // MYSQL takes an offset from zero, so page 1 begins at 0.
  EXPECT_EQ(page("MYSQL", "SORT", 1, 25), "SELECT a FROM t ORDER BY a\r\n limit 0,10");
  EXPECT_EQ(
      page("ORA", "ROWNUMBER", 2, 25),
      "SELECT * FROM (\r\n  SELECT b.*, ROWNUM as rn#### FROM(\r\nSELECT a FROM t ORDER BY a\r\n) b ) a \r\n"
      "WHERE rn#### between 11 and 20");
  // Row numbers start at one, so page 2 runs from (2 - 1) * 10 + 1 = 11 to 2 * 10 = 20. The outer
  // ORDER BY is needed because the order inside OVER only decides the numbering.
  EXPECT_EQ(page("MSSQL", "ROWNUMBER", 2, 25),
            "SELECT * FROM (\r\n  SELECT  a , ROW_NUMBER() OVER(ORDER BY a) as rn#### \r\nFROM t \r\n) a \r\n"
            "WHERE rn#### between 11 and 20 \r\nORDER BY  A");
  // 25 rows, 3 pages: page 1 forward, pages 2 and 3 backward from the end.
  EXPECT_EQ(
      page("MSSQL", "SORT", 1, 25),
      "SELECT * from (\r\n  SELECT top 10 * FROM (\r\n    SELECT top 10 * FROM (\r\n        SELECT  a FROM t "
      "\r\n      ) a ORDER BY  A \r\n   ) b ORDER BY  A DESC \r\n) c ORDER BY  A");
  // The inner part sorts backward and takes the 25 - 10 = 15 rows from page 2 to the end, which
  // are rows 11 to 25. Sorting them forward and taking ten leaves rows 11 to 20.
  EXPECT_EQ(page("MSSQL", "SORT", 2, 25),
            "  SELECT top 10 * FROM (\r\n    SELECT top 15 * FROM (\r\n        SELECT  a FROM t \r\n"
            "      ) a ORDER BY  A DESC \r\n   ) b ORDER BY  A");
  // On the last page only 25 - 20 = 5 rows are left, so the inner limit is 5. A limit of 10 would
  // bring in rows of page 2.
  EXPECT_NE(page("MSSQL", "SORT", 3, 25).find("SELECT top 5 * FROM ("), std::string::npos);

  // Page bounds keep all their digits.
  EXPECT_EQ(page("MYSQL", "SORT", 150001, 2000000), "SELECT a FROM t ORDER BY a\r\n limit 1500000,10");
  // The lower bound is 150000 * 10 + 1 = 1500001. ORA numbers its rows under SORT as well, so
  // "between" appears here too.
  EXPECT_NE(page("ORA", "SORT", 150001, 2000000).find("between 1500001 and 1500010"), std::string::npos);
  EXPECT_NE(page("MSSQL", "ROWNUMBER", 100000, 2000000, 100).find("between 9999901 and 10000000"),
            std::string::npos);
}

// Bound values follow the markers: the count and every page form keep each
// "?" of the statement once, in its order, and add none.
TEST(SqlDialect, PagedStatementsKeepTheMarkersOnceInOrder) {
  // The two markers have different characters before them, which makes them distinguishable once
  // they are cut out.
  const std::string stmt = "SELECT a FROM t WHERE m LIKE ? ESCAPE '!' AND s = ? ORDER BY a";
  // The helper cuts out each marker with the two characters before it. The statement above gives
  // "E ?" and "= ?", so a swapped, lost or repeated marker changes the joined text. A marker in
  // the first two places of a text would make substr throw.
  auto markers = [](const std::string& text) {
    std::string out;
    for (std::size_t at = text.find('?'); at != std::string::npos; at = text.find('?', at + 1))
      out += text.substr(at - 2, 3);
    return out;
  };
  const std::pair<const char*, const char*> kinds[] = {{"MYSQL", "SORT"},      {"ORA", "SORT"},
                                                       {"ORA", "ROWNUMBER"},   {"MSSQL", "SORT"},
                                                       {"MSSQL", "ROWNUMBER"}, {"ACCESS", "SORT"}};
  for (const auto& [type, naviType] : kinds) {
    SqlNaviPage p;
    p.serverType = type;
    p.naviType = naviType;
    // The values are bound by position, so the count needs the same markers as the pages, although
    // it has another field list.
    EXPECT_EQ(markers(naviInit(p, stmt)), "E ?= ?") << type << " " << naviType;
    p.rowCount = 25;
    p.rowsPerPage = 10;
    p.pageCount = 3;
    // Page 1 and the last page are both tried, because MSSQL with SORT builds the first one
    // forward and the later ones backward.
    for (long page : {1L, 3L}) {
      p.page = page;
      EXPECT_EQ(markers(naviPageStatement(p)), "E ?= ?") << type << " " << naviType << " " << page;
    }
  }
}

}  // namespace
}  // namespace orv::data
