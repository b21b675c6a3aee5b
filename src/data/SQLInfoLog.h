#pragma once
// The lines of one run of a task, collected by level and stored as one entry
// of system_log under record type, record key and log type.
#include <memory>
#include <optional>
#include <string>

#include "data/SQL_Update.h"

namespace orv {

class SQL_Connection;

class SQLInfoLog {
 public:
  explicit SQLInfoLog(std::shared_ptr<SQL_Connection> oConnection = nullptr, double nLevel = 1,
                      std::string cLogType = "XXXX", std::string cRecType = "ORDNUMB", std::string cRecKey = "");
  ~SQLInfoLog();

  void destroy();
  SQLInfoLog& setLogLevel(double nLevel);
  void startInfoLog(std::optional<double> nLevel = std::nullopt);
  // Empty arguments keep the current record type, key and log type.
  void storeInfoLog(const std::string& cRecType = "", const std::string& cRecKey = "",
                    const std::string& cLogType = "");
  void stopInfoLog();
  void write(const std::string& cText, double nLevel = 1);

  std::string cLogText;
  std::string cLogUser;
  std::string cLogType;
  std::string cRecType;
  std::string cRecKey;
  bool lInfoLog = false;
  double nInfoLevel = 1;
  std::unique_ptr<SQL_Update> oSystem_Log;
};

}  // namespace orv
