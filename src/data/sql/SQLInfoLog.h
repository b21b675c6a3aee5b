#pragma once
// The lines of one run of a task, collected by level and stored as one entry
// of system_log under record type, record key and log type. VQ_Log mirrors
// its lines into one through SQLInfoLogSink.
#include <memory>
#include <string>
#include <string_view>

#include "config/SQLInfoLogSink.h"
#include "data/sql/SQL_Update.h"

namespace orv::data {

class SQL_Connection;

class SQLInfoLog : public config::SQLInfoLogSink {
 public:
  // cLogType, cRecType and cRecKey are the members of SQLInfoLogSink.
  explicit SQLInfoLog(std::shared_ptr<SQL_Connection> oConnection = nullptr, double nLevel = 1,
                      std::string cLogType = "XXXX", std::string cRecType = "ORDNUMB",
                      std::string cRecKey = "");
  ~SQLInfoLog() override;

  void destroy() override;
  SQLInfoLog& setLogLevel(double nLevel);
  // A negative level keeps nInfoLevel.
  void startInfoLog(int nLevel = -1) override;
  void write(std::string_view cText, int nLevel = 1) override;
  // Empty arguments keep the current record type, key and log type.
  void storeInfoLog(const std::string& cRecType, const std::string& cRecKey, const std::string& cLogType);
  void storeInfoLog() override { storeInfoLog("", "", ""); }
  void stopInfoLog();

  std::string cLogText;
  std::string cLogUser;
  bool lInfoLog = false;
  double nInfoLevel = 1;
  std::unique_ptr<SQL_Update> oSystem_Log;
};

// Makes SQLInfoLog the information log that VQ_Log creates when asked
// (log type default "XXXX", record type "ORDNUMB").
void registerSQLInfoLog();

}  // namespace orv::data
