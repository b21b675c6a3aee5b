#pragma once
// Configured report exports: an export action (a section of oActionIni) has
// the report engine run one report (a section of oReportIni) and writes the
// rows as a CSV file named from a file-name template. Every run is logged in
// "Log\yyyymmdd_Report.log".
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::platform {
class ClassRegistry;
class FunctionRegistry;
}  // namespace orv::platform

namespace orv::util::sql {

// What the runner asks of a report object. The report engine offers its
// class by the name kReportClassName in the class registry; the class derives
// from platform::Object and from this interface. Until an engine is
// registered, reports are not run (logged).
class ReportEngine {
 public:
  virtual ~ReportEngine() = default;
  // The connection the statement runs on.
  virtual void setSQL(std::shared_ptr<data::SQL_Connection> connection) = 0;
  // Builds the statement from the report's definition in oReportIni.
  virtual void genStmtIni(const std::string& reportName) = 0;
  virtual void getColInfo() = 0;
  // cServerType of the engine's statement object: "MSSQL", "MYSQL", "ORA", "ACCESS".
  virtual std::string selectServerType() const = 0;
  // Runs the statement with the parameters. native: the engine writes the
  // file itself afterwards (writeNativeCSV) and keeps what that needs.
  virtual void getArray(const platform::Array& params, bool native) = 0;
  // Rows read by getArray (aContent).
  virtual std::size_t contentRows() const = 0;
  virtual void writeNativeCSV(const std::string& fileName) = 0;
  // The whole result as CSV text.
  virtual std::string getCSV() = 0;
};

inline constexpr std::string_view kReportClassName = "ReportClass";

// Runs the export action named action. Without a connection the program's
// (oSQLConnection); reports marked STATISTIC_TABLE use a connection of their
// own (section "SQL_STAT"). The report class is looked up in registry, the
// program's class registry when none is given. Always 0: the outcome is in
// the report log.
double VQR_EXECUTEREPORT(const std::string& action,
                         const std::shared_ptr<data::SQL_Connection>& connection = nullptr,
                         const platform::ClassRegistry* registry = nullptr);

// Registers the functions above by name.
void registerReportExportFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql
