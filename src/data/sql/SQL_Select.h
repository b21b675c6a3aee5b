#pragma once
// Statements of free form: read a result as an array of rows or record by
// record, test for a row, change data, page through a long result, call
// stored procedures, read the server's date and time.
#include <memory>
#include <string>
#include <vector>

#include "data/RecordObject.h"
#include "data/sql/SqlStatementBase.h"

namespace orv::data {

// One paged statement: what "INIT" takes from the statement and where the
// paging stands.
struct SqlNaviPage {
  SqlServerType serverType;
  std::string naviType;
  std::string baseStmt, orderBy, fieldList, basePartStmt;
  long page = 0, pageCount = 0, rowsPerPage = 0, rowCount = 0;
};

class SQL_Select : public SqlStatementBase {
 public:
  // Without a connection the program-wide oSQLConnection. nLog 0: key LOG of
  // the section; -1: statement and time logging off.
  explicit SQL_Select(std::shared_ptr<SQL_Connection> oConnection = nullptr, double nLog = 0,
                      const std::string& cSection = "SQL");
  ~SQL_Select() override;

  bool destroy();

  // Every row (at most nMaxRows when not 0), values in column order; text
  // converted to OEM with trailing blanks cut unless lRaw. aParams are bound
  // to the "?" markers of the statement (text converted to ANSI).
  RecordRows fetchArray(std::string cStmt, long nMaxRows = 0, bool lRetry = false, bool lRaw = false,
                        const std::vector<RecordValue>& aParams = {});
  // With a statement: its first row; without: the kept result moved by nSkip.
  RecordPtr fetchRecord(const std::string& cStmt = "", long nSkip = 1, bool lRetry = false,
                        const std::vector<RecordValue>& aParams = {});
  bool checkExistence(const std::string& cStmt, bool lRetry = false,
                      const std::vector<RecordValue>& aParams = {});
  // nError: 0 done, -1 no row changed (lUpdate false), else the error.
  long executeStmt(const std::string& cStmt, bool lRetry = false,
                   const std::vector<RecordValue>& aParams = {});
  RecordPtr Record();
  const std::vector<std::string>& getFields();

  // Paging: "INIT", "FST", "LST", "NXT", "PRV"; anything else the current page.
  // "INIT" keeps aParams, bound to the "?" markers of both the count and
  // every page statement of that result.
  RecordRows fetchArrayNavi(const std::string& cStmt = "", const std::string& cAction = "INIT",
                            long nRowsPerPage = 1000, long nStep = 1, bool lRetry = false,
                            const std::vector<RecordValue>& aParams = {});
  RecordRows doFetchArrayNavi(bool lRetry = false);

  // The server's date and time; the workstation's when the server cannot be read.
  bool getDateTime(RecordDate& dDate, std::string& cTime);
  bool callProcedure(const std::string& cProcName, const std::vector<RecordValue>& aValues,
                     bool lRetry = false);

  // fetchArray, checkExistence and executeStmt keep the prepared statement
  // of each text for the next call with other values (a few texts, the
  // oldest given up first): one round trip per call instead of two.
  bool lKeepPrepared = false;

  std::string cStatement;
  std::shared_ptr<const RecordType> oRecClass;
  std::string cStatRecord;  // empty while there is no record type
  std::string& cErrortext = cErrorText;
  bool lFetch = false;
  std::vector<std::string> aFields;
  std::unique_ptr<SqlCursor> oCursor;

  long nNaviRowCount = 0;
  long nNaviRowCountAll = 0;
  long nNaviPageCount = 0;
  long nNaviCurrPage = 0;
  bool lNxtPage = false;
  bool lPrvPage = false;
  std::string cNaviType;

 private:
  SqlNaviPage naviPage() const;
  // The statement for the logs: values written in as literals.
  std::string shownText(const std::string& stmt, const std::vector<RecordValue>& params) const;
  std::unique_ptr<SqlCursor> cursorFor(const std::string& stmt);
  RecordRows readRows(SqlCursor& cursor, long nMaxRows, bool lRaw, const ShownText& stmt);
  // Executes a cursor with the caller's values bound (text converted to ANSI).
  std::function<long(SqlCursor&)> executeWith(const std::vector<RecordValue>& params) const;

  long nNaviRowsPerPage = 0;
  std::string cNaviBaseStmt;
  std::string cNaviOrderBy;
  std::string cNaviFieldList;
  std::string cNaviBasePartStmt;
  std::vector<RecordValue> aNaviParams;
};

// Takes the statement apart for paging (orderBy, and on MSSQL fieldList and
// basePartStmt) and returns the statement that counts its rows.
std::string naviInit(SqlNaviPage& p, const std::string& cStmt);
// The statement of page p.page in the server's dialect.
std::string naviPageStatement(const SqlNaviPage& p);
// An ORDER BY clause for an outer query: qualifiers dropped, in upper case,
// reversed when asked.
std::string naviOrderBy(std::string_view cOrderBy, bool lReverse = false);

// The call text of a stored procedure as the statement log shows it, with
// literals written by the server's literal function; long texts on ORA (or
// with lClobAsParam) stand as "? " and are appended to aParams.
std::string buildProcedureCall(const std::string& cProcName, const std::vector<RecordValue>& aValues,
                               const SqlServerType& cServerType, bool lClobAsParam,
                               std::vector<std::string>& aParams);

}  // namespace orv::data
