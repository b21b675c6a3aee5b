#pragma once
// What a log needs of the SQL information log: the SQL layer derives its
// SQLInfoLog from this and registers a factory, so the settings layer never
// depends on SQL.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv::data {
class SQL_Connection;
}

namespace orv::config {

class SQLInfoLogSink {
 public:
  virtual ~SQLInfoLogSink() = default;
  // Turns collecting on; a level >= 0 becomes the information level.
  virtual void startInfoLog(int level = -1) = 0;
  // Collects the text when collecting is on and level fits.
  virtual void write(std::string_view text, int level = 1) = 0;
  // Stores the collected text as one record and ends collecting.
  virtual void storeInfoLog() = 0;
  virtual void destroy() = 0;

  std::string cLogType = "XXXX";
  std::string cRecType = "ORDNUMB";
  std::string cRecKey;
};

// Makes an information log: connection, level, log type, record type, record key.
using SQLInfoLogFactory = std::function<std::shared_ptr<SQLInfoLogSink>(
    std::shared_ptr<data::SQL_Connection>, int, const std::string&, const std::string&, const std::string&)>;

// The SQL layer registers its factory at start-up; an empty one removes it.
void setSQLInfoLogFactory(SQLInfoLogFactory factory);
SQLInfoLogFactory sqlInfoLogFactory();

}  // namespace orv::config
