/*
 * Loads the tables of one delivered archive into the database and files the delivery away
 * afterwards. FILLSQLTABLES unpacks the archive, reads the list of table and data file pairs, and
 * settles once, before the loop, whether the server reads the files itself or the rows are
 * inserted one by one. The bulk way sends the text from bulkStatement; the row way goes through
 * fillByRows, which turns each field into a column value with rowModeValue. A refused bulk load is
 * shown and logged but does not change the result, so true means the list was worked through, not
 * that every table was filled.
 */
#include "tables/SqlBulkFill.h"

#include <filesystem>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlSettings.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "tables/ImportFolder.h"
#include "tables/SqlTableCreation.h"
#include "util/ZipArchive.h"

namespace fs = std::filesystem;

namespace orv::tables {
using data::leadingNumber;
using data::trim;
using data::upper;

using data::QUOTENAME_SQL;
using data::RecordDate;
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Select;
using data::SQL_Update;
using data::sqlSettings;
using data::SQLSTRING_SQL;

using util::UNZIPFILE;
using util::ZIPFILE;

using config::SPLITTEXT;

namespace {

// The file as the server must find it: the host path of the unpacked file,
// absolute, since the server does not share the program's working folder.
std::string serverPath(const std::string& programPath) {
  // With the error code passed, a path that cannot be made absolute comes back empty instead of
  // throwing.
  std::error_code ec;
  fs::path p = fs::absolute(platform::hostPath(programPath), ec);
  return p.lexically_normal().string();
}

// Needs the table to exist, since its column list in aStruc decides how many fields a row must
// have and how each is converted. A file that cannot be read counts as empty text.
void fillByRows(const std::string& table, const std::string& dataFile, const std::string& separator,
                const std::string& serverType, const std::shared_ptr<SQL_Connection>& conn,
                const StatusFn& show) {
  const std::vector<std::string> rows = fileLines(readWholeFile(dataFile).value_or(""));
  const std::string count = std::to_string(rows.size());
  show("Fill table: " + table + ": " + count + " records");
  SQL_Update target(table, conn);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Fields go to columns by position, not by name. With 5 columns, a row of 6 fields stores the
    // first five and drops the last; a row of 4 is skipped.
    const std::vector<std::string> fields = SPLITTEXT(rows[i], separator, true);
    // A short row is not guessed at: the columns would take the wrong fields.
    if (fields.size() < target.aStruc.size()) {
      platform::runtimeLog("FILLSQLTABLES: " + table + " row " + std::to_string(i + 1) + " has " +
                           std::to_string(fields.size()) + " of " + std::to_string(target.aStruc.size()) +
                           " fields; skipped");
      continue;
    }
    RecordPtr rec = target.Record();
    for (size_t c = 0; c < target.aStruc.size(); ++c) {
      RecordValue v = rowModeValue(fields[c], target.aStruc[c].type, serverType);
      // A nil value is not set at all, so that column stays as Record() prepared it.
      if (!v.isNil()) rec->set(target.aStruc[c].name, std::move(v));
    }
    show("Fill table: " + table + ": " + std::to_string(i + 1) + " from " + count + " records");
    target.insert(rec);
  }
}

}  // namespace

std::string bulkStatement(const std::string& t, const std::string& table, const std::string& dataPath,
                          const std::string& separator, const std::string& errorPath) {
  if (t == "MSSQL")
    return "BULK INSERT " + QUOTENAME_SQL(table, "MSSQL", false) + " FROM " + SQLSTRING_SQL(dataPath, t) +
           " WITH ( FIELDTERMINATOR = " + SQLSTRING_SQL(separator, t) +
           ", ERRORFILE = " + SQLSTRING_SQL(errorPath, t) + " )";
  // Any type but MSSQL ends here and is quoted by the MYSQL rules, whatever t holds; errorPath is
  // not used. 0x0D0A is CR LF, so the data file needs Windows line ends.
  return "LOAD DATA INFILE " + SQLSTRING_SQL(dataPath, "MYSQL") + " INTO TABLE " +
         QUOTENAME_SQL(table, "MYSQL", false) + " FIELDS TERMINATED BY " + SQLSTRING_SQL(separator, "MYSQL") +
         " LINES TERMINATED BY 0x0D0A";
}

// Only the first three letters of the type count, in any case: "decimal" is handled as DEC,
// "datetime" as DAT. A type with another beginning gets the field as unchanged text.
RecordValue rowModeValue(const std::string& field, const std::string& columnType, const std::string& t) {
  const std::string code = upper(columnType.substr(0, 3));
  if (code == "DEC" || code == "INT" || code == "NUM" || code == "FLO")
    return RecordValue(leadingNumber(field));
  // Dates are read by position as YYYY-MM-DD; the characters at 4 and 7 are not looked at. ACCESS
  // gets text with the day first: "2024-03-15" becomes "15-03-2024".
  if (code == "DAT") {
    if (t == "ACCESS") {
      if (trim(field).empty()) return RecordValue();
      std::string f = field;
      // Padding to ten characters keeps substr from throwing on a field shorter than eight.
      if (f.size() < 10) f.resize(10, ' ');
      return RecordValue(f.substr(8, 2) + "-" + f.substr(5, 2) + "-" + f.substr(0, 4));
    }
    // A part that starts beyond the end of the field is 0, so "2024-03" is passed on as 2024, 3, 0
    // and a blank field as three zeros.
    auto part = [&](size_t at, size_t n) {
      return at < field.size() ? static_cast<int>(leadingNumber(field.substr(at, n))) : 0;
    };
    return RecordValue(RecordDate::make(part(0, 4), part(5, 2), part(8, 2)));
  }
  return RecordValue(field);
}

bool FILLSQLTABLES(const std::string& cArchive, const StatusFn& status, const std::string& cSection,
                   const std::shared_ptr<SQL_Connection>& oConnection) {
  auto show = [&](const std::string& text) {
    if (status) status(text);
  };
  const std::string section = cSection.empty() ? "SQL" : cSection;
  const std::string folder = importFolder();
  const config::Settings ini = config::lensSettings();
  const std::string separator = ini.text("IMPORT", "SEPARATOR", "~");
  const bool bulk = (ini.text("IMPORT", "TYPE", "FILE")) == "FILE";
  // The server type comes from the settings section, not from the connection. A caller that passes
  // its own oConnection must name the section that describes the same server, or the statements
  // get the wrong dialect.
  const std::string t = ddlServerType(sqlSettings().getString(section, "DRIVER"));
  auto conn = oConnection ? oConnection : pub().oSQLConnection;

  if (!platform::fileExists(cArchive)) return false;
  show("Unzip file: " + cArchive);
  UNZIPFILE(cArchive, folder);
  // The folder is joined to names without a separator here and below, so importFolder() has to end
  // with one.
  const std::string list = folder + "content.imp";
  if (!platform::fileExists(list)) {
    platform::showMessage("Control file Content.imp is missing");
    return false;
  }
  const std::string protocol = folder + "TabImport.prot";
  // The protocol starts afresh with each run and then collects the bulk statements; the row mode
  // writes nothing to it.
  removeFile(protocol);
  show("Split file: Content.imp");
  const std::vector<std::string> lines = fileLines(readWholeFile(list).value_or(""));

  for (size_t n = 0; n < lines.size(); ++n) {
    // A line reads "table;file". A missing piece becomes an empty string and is left to the name
    // checks below.
    const std::vector<std::string> pieces = SPLITTEXT(lines[n], ";");
    const std::string table = pieces.size() > 0 ? pieces[0] : std::string();
    const std::string file = pieces.size() > 1 ? pieces[1] : std::string();
    // Both become parts of file names and statements: nothing from the
    // delivery may point outside the import folder or out of a name.
    if (!isPlainTableName(table) || !platform::isPlainFileName(file)) {
      const std::string why = "content.imp line " + std::to_string(n + 1) + " skipped: '" + lines[n] + "'";
      show(why);
      platform::runtimeLog("FILLSQLTABLES: " + why);
      continue;
    }
    const std::string dataFile = folder + file;
    if (bulk) {
      const std::string stmt =
          bulkStatement(t, table, serverPath(dataFile), separator, serverPath(folder + table + ".err"));
      show("Fill table: " + table);
      // A refused load does not stop the run; the file still goes to the
      // archive, so nothing of the delivery is lost.
      SQL_Select select(conn);
      // Without a connection nothing is sent and kNotBuilt takes the error path. Both 0 and -1
      // count as success.
      const long rc = conn ? select.executeStmt(stmt) : SQL_Update::kNotBuilt;
      if (rc != 0 && rc != -1) {
        const std::string why =
            "Fill table failed: " + table + ": " + (conn ? select.cErrorText : "no SQL connection");
        show(why);
        platform::runtimeLog("FILLSQLTABLES: " + why);
      }
      // Written after a refused load too, so the protocol shows what was sent, not what succeeded.
      appendLine(protocol, stmt);
    } else {
      fillByRows(table, dataFile, separator, t, conn, show);
    }
    show("Archive import file for table: " + table);
    archiveByMonth(folder, dataFile, table + ".sav");
  }

  show("Archive files");
  // The list must be packed before it is removed. The delivered archive goes last, so a run that
  // ends earlier leaves it in place; after a full run, a second call with the same name returns
  // false at the first check.
  ZIPFILE(list, monthlyArchive(folder));
  removeFile(list);
  removeFile(cArchive);
  return true;
}

}  // namespace orv::tables
