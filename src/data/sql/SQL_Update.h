#pragma once
// One SQL table as an object: its columns and primary key, found in the
// server's catalogue when the object is made; record objects of the table;
// insert, update, delete, reading, running numbers and the row change log.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordObject.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlKnownTables.h"
#include "data/sql/SqlStatementBase.h"
#include "data/sql/SqlWhere.h"

namespace orv::data {

// A number as the column keeps it: rounded to a decimal column's scale, as
// the server would round it (a value with more digits than the program's
// own column keeps is the program's to round, never a changed value).
RecordValue keptNumber(const SqlColumn& column, const RecordValue& v);

class SQL_Update : public SqlStatementBase {
 public:
  // nError of a statement that was not sent because it cannot be built
  // soundly (no column to write, no key for key values, an unknown table).
  static constexpr long kNotBuilt = -3;

  // Without a connection the program-wide oSQLConnection. nLog 0: key LOG
  // (a 0 there counts as 1); -1: statement logging off.
  explicit SQL_Update(std::string cTable, std::shared_ptr<SQL_Connection> oConnection = nullptr,
                      double nLog = 0, bool lLogTable = false, std::string cSection = "SQL");
  ~SQL_Update() override = default;

  bool destroy() { return true; }

  // Structure discovery; each replaces aStruc and aPrimKey.
  bool getTableInfo_ORA();
  bool getTableInfo_ACCESS();
  bool getTableInfo_MYSQL();
  bool getTableInfo_MSSQL();
  bool getTableInfo_Odbc();

  bool insert(const RecordPtr& oRecord, bool lRetry = false);
  std::string createInsert(const RecordPtr& oRecord, std::vector<std::string>& aParams);
  bool update(const RecordPtr& oRecord, const SqlWhere& xWhere, const std::string& cSetText = "",
              bool lNull = false, bool lRetry = false);
  // The same with extra assignments whose values are bound.
  bool update(const RecordPtr& oRecord, const SqlWhere& xWhere, const SqlBound& oSetText, bool lNull = false,
              bool lRetry = false);
  std::string createUpdate(const RecordPtr& oRecord, bool lNull, std::vector<std::string>& aParams);
  bool Delete(const SqlWhere& xWhere = {}, bool lRetry = false);
  // The rows the last insert, update or delete sent changed (matched, on a
  // server told to count them so); -1 when the driver gave no count or the
  // statement was not sent.
  long changedRows() const { return changedRows_; }
  std::string createWhere(const SqlWhere& xWhere);
  std::string createFieldList() const;
  RecordPtr Record();
  // The characters a text column keeps (char and varchar, by the server's
  // catalogue); nullopt for another type or a column the table lacks.
  std::optional<std::size_t> textWidth(std::string_view column) const;
  // A free text cut to what its column keeps, the cut logged with `what`
  // (never a key or code: those are refused, not cut).
  std::string fittedText(std::string_view column, std::string text, std::string_view what) const;

  RecordPtr fetchRecord(const SqlWhere& xWhere = {}, bool lRetry = false);
  RecordRows fetchArray(const SqlWhere& xWhere = {}, long nMaxRows = 0, bool lConvDates = true,
                        bool lRetry = false);
  // Every row of the selection, each as fetchRecord gives it: none (nError
  // -1) where it selects none, nullopt where the read failed.
  std::optional<std::vector<RecordPtr>> fetchRecords(const SqlWhere& xWhere);
  bool checkExistence(const SqlWhere& xWhere = {}, bool lRetry = false);

  std::string exportRecord(const RecordPtr& oRec, const std::string& cSep = "~") const;
  // Nothing reads such a line back; kept for the class's interface.
  bool importRecord(const std::string& cLine);

  // Next free value of a running-number column held as right-aligned text.
  std::int64_t getNextNumber(const std::string& cColumn, int nWidth = 20, std::int64_t nLow = 0,
                             std::int64_t nHigh = 9999999999LL, const std::string& cCondition = "",
                             bool lRetry = false, bool lArchive = false);
  // The same with a condition whose values are bound.
  std::int64_t getNextNumber(const std::string& cColumn, int nWidth, std::int64_t nLow, std::int64_t nHigh,
                             const SqlBound& oCondition, bool lRetry = false, bool lArchive = false);
  long getRetCode() const { return dupOrLost(); }

  std::string writeLog(const RecordPtr& oRecord, const std::string& cAction, const std::string& cStmt);
  std::string getLogKey(const RecordPtr& oRecord, const std::string& cAction,
                        const SqlWhere* xWhere = nullptr) const;
  SQL_Update& getLogInfo(const RecordPtr& oRecord = nullptr, const SqlWhere* xWhere = nullptr);

  // The statements as they are sent (markers and values); the create...
  // functions give their text with literals.
  SqlBound boundInsert(const RecordPtr& oRecord);
  SqlBound boundUpdate(const RecordPtr& oRecord, bool lNull);
  SqlBound boundWhere(const SqlWhere& xWhere);
  SqlBound boundSelect(const SqlWhere& xWhere);
  SqlBound boundNextNumber(const std::string& cColumn, int nWidth, std::int64_t nLow, std::int64_t nHigh,
                           const std::string& cCondition, bool lArchive) const;
  SqlBound boundNextNumber(const std::string& cColumn, int nWidth, std::int64_t nLow, std::int64_t nHigh,
                           const SqlBound& oCondition, bool lArchive) const;
  // The catalogue statements of a discovery variant ("ORA", "MSSQL",
  // "MYSQL", "ACCESS"), for this table.
  SqlBound catalogueColumns(const SqlServerType& variant, const std::string& database) const;
  SqlBound catalogueKeys(const SqlServerType& variant, const std::string& database) const;

  std::string cTable;
  std::string cTableS;
  std::string cName;
  std::shared_ptr<const RecordType> oRecClass;
  std::vector<SqlColumn> aStruc;
  std::vector<std::string> aPrimKey;
  bool lLogTable = false;
  long nLogCount = 0;
  std::string cUser;
  SqlWhere xWhere;
  std::string cLastUser;
  RecordDate dLastDate;
  std::string cLastTime;
  std::string cLastAction;
  std::string cLastInfo;
  std::string cSection;

 private:
  long changedRows_ = -1;
  long lastResult_ = -1;  // what the driver gave for the statement last sent
  std::string colName(const std::string& name, bool condition) const;
  void conditionValue(SqlBound& b, const std::string& name, const RecordValue& v) const;
  // Sends a statement of our own, with a row limit when maxRows is not 0.
  Sent sendBound(const SqlBound& stmt, std::string_view caption, std::string_view kind, bool lRetry,
                 bool cached, long maxRows = 0, bool notesAnswered = false);
  bool runChange(const SqlBound& stmt, const char* caption, const char* kind, bool lRetry,
                 bool notesAnswered = false);
  // Whether the columns the open transaction holds of this table keep every
  // value of the write as sent (the table looked at once a transaction).
  bool keptByHeldColumns(const SqlBound& stmt);
  bool runCatalogue(std::shared_ptr<SQL_Connection> conn, const SqlBound& stmt, const char* caption,
                    bool debug, std::vector<RecordRow>& rows);
  bool discover(const SqlServerType& variant);
  // Why a selection cannot be sent ("" when it can).
  std::string whereProblem(const SqlWhere& w) const;
  std::string selectProblem(const SqlWhere& w) const;
  // Records a statement that is not sent: error members and the statement log.
  bool refuse(const std::string& why);
  // The first member of the record holding a value that the table has no
  // column for ("" when none), and the statement refused for it (true).
  std::string unheldColumn(const RecordPtr& rec) const;
  bool refuseUnheld(const RecordPtr& rec);
  // How a column's values are read: dates of MSSQL and ORA made from text,
  // binary columns of fetchArray left as they come, the rest converted text.
  enum class ColumnRead { Text, Date, Raw };
  std::vector<ColumnRead> columnReads(bool skipBinary) const;
  static void convertRow(RecordRow& row, const std::vector<ColumnRead>& reads, bool dates);
};

}  // namespace orv::data
