#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/startup/LifecycleFunctions.h"
#include "config/Settings.h"
#include "data/dbf/DBF_Table.h"
#include "platform/AtomicWrite.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::app::lifecycle {

namespace {

using data::DBF_Table;

struct LogField {
  const char* name;
  bool date;
};
// The line's fields in their order; texts at their stored width, dates as yyyymmdd.
constexpr LogField kLogFields[] = {{"reference", false}, {"ordnumb", false},   {"custnumb", false},
                                   {"entrydate", true},  {"entrytime", false}, {"recstat", false},
                                   {"senddate", true},   {"sendtime", false},  {"status", false},
                                   {"statdate", true},   {"stattime", false}};

std::string fieldText(DBF_Table& table, int field, bool date) {
  const platform::Value v = table.fieldGet(field);
  if (date) return v.date().dtos();  // eight blanks for an empty date
  const auto width = static_cast<size_t>((*table.aStruc)[static_cast<size_t>(field)].length);
  std::string s = v.text();
  s.resize(width, ' ');
  return s;
}

// Which orders the log admits: "DAY" today's, "ACTIVE" all but delivered, else all.
bool admitted(DBF_Table& head, const std::string& logType, const platform::Date& today) {
  if (logType == "DAY") return head.fieldGet("entrydate").date() == today;
  if (logType == "ACTIVE") return head.fieldGet("recstat").text() != "DELV";
  return true;
}

// The current record's line; empty when the table lacks a log field.
std::string logLine(DBF_Table& table) {
  std::string line;
  for (const LogField& f : kLogFields) {
    const int i = table.fieldIndex(f.name);
    if (i < 0) return {};
    line += fieldText(table, i, f.date);
  }
  return line + "\r\n";
}

}  // namespace

std::string orderLogLine(const std::string& alias) {
  const std::unique_ptr<DBF_Table> table = DBF_Table::attach(alias, false);
  return table ? logLine(*table) : std::string();
}

bool WRITELOGFILES(const platform::Value& /*lAsked*/) {
  const config::Settings ini = config::interfaceSettings();
  const std::string logPath = ini.text("INTERFACE", "LOGPATH");
  const std::string logFile = ini.text("INTERFACE", "LOGFILE");
  const std::string logType = ini.text("INTERFACE", "LOGTYPE", "DAY");

  EXPORTORDERS();
  if (logFile.empty()) return true;

  // The folder runs straight into the file name, as the settings have always meant it.
  const std::string path = logPath + logFile;
  const std::unique_ptr<DBF_Table> head = DBF_Table::attach("ordhead");
  if (!head) {
    platform::runtimeLog("Order log " + path + " not written: the order header table is not open");
    return true;
  }
  const platform::Date today = platform::today();
  std::string content;
  bool complete = true;
  head->goTop();
  while (!head->eof()) {
    if (admitted(*head, logType, today)) {
      const std::string line = logLine(*head);
      if (line.empty()) {
        complete = false;
        break;
      }
      content += line;
    }
    head->skip(1);
  }
  if (!complete) {
    platform::runtimeLog("Order log " + path + " not written: the order header table lacks a log field");
    return true;
  }

  const std::filesystem::path host = platform::hostPath(path);
  std::error_code ec;
  if (content.empty()) {
    if (const int err = platform::removeName(host); err != 0 && err != ENOENT)
      platform::runtimeLog("Order log " + path + " not removed: " + std::strerror(err));
    return true;
  }
  // The old log stays whole until the new one is complete.
  if (const std::error_code written = platform::writeFileAtomically(host, content))
    platform::runtimeLog("Order log " + path + " not written: " + written.message());
  return true;
}

}  // namespace orv::app::lifecycle
