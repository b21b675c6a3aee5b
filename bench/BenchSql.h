#pragma once
// What the benchmarks against the test server share: its environment and the
// SQL settings they hand to the SQL layer.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/sql/Odbc.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlSettings.h"

namespace orv::bench {

inline std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

class BenchSqlSettings : public data::SqlSettings {
 public:
  std::string getString(std::string_view section, std::string_view key, std::string_view def, bool) override {
    if (section != "SQL") return std::string(def);
    auto it = values.find(std::string(key));
    return it == values.end() ? std::string(def) : it->second;
  }
  std::string userName() override { return {}; }
  std::string lensUserName() override { return {}; }
  std::map<std::string, std::string> values;
};

// Connects the administrator's link to the test server and makes the
// benchmark's own database there; false when no test server runs.
inline bool openBenchDatabase(data::odbc::Connection& admin, const std::string& database) {
  if (env("ORV_TEST_DB_DRIVER").empty()) return false;
  const std::string base = "DRIVER=" + env("ORV_TEST_DB_DRIVER") + ";SERVER=" + env("ORV_TEST_DB_HOST") +
                           ";PORT=" + env("ORV_TEST_DB_PORT") + ";UID=" + env("ORV_TEST_DB_USER") +
                           ";PWD=" + env("ORV_TEST_DB_PASSWORD") + ";DATABASE=" + env("ORV_TEST_DB_NAME");
  if (!admin.driverConnect(base, true)) return false;
  data::odbc::Statement(admin).execDirect("CREATE DATABASE IF NOT EXISTS " + database +
                                          " CHARACTER SET latin1");
  return true;
}

// The SQL layer's settings for that database; log is its LOG value, none when empty.
inline std::shared_ptr<BenchSqlSettings> benchSqlSettings(const std::string& database,
                                                          const std::string& log = {}) {
  auto s = std::make_shared<BenchSqlSettings>();
  s->values = {{"DRIVER", env("ORV_TEST_DB_DRIVER")},
               {"SERVER", env("ORV_TEST_DB_HOST")},
               {"PORT", env("ORV_TEST_DB_PORT")},
               {"USER", env("ORV_TEST_DB_USER")},
               {"PASS", env("ORV_TEST_DB_PASSWORD")},
               {"DATABASE", database},
               {"PROMPT", "NO"},
               {"LOGFILE", "/tmp/" + database + "_err"},
               {"LOGFILETIME", "/tmp/" + database + "_time"}};
  if (!log.empty()) s->values["LOG"] = log;
  return s;
}

// Rows of generated values, bound a batch at a time.
inline void insertRows(const std::shared_ptr<data::SQL_Connection>& conn, const std::string& head,
                       int columns, const std::vector<std::vector<std::string>>& rows,
                       std::size_t rowsPerInsert = 250) {
  data::SQL_Select s(conn, -1);
  for (std::size_t first = 0; first < rows.size(); first += rowsPerInsert) {
    std::string sql = head + " VALUES ";
    std::vector<data::RecordValue> values;
    for (std::size_t i = first; i < std::min(rows.size(), first + rowsPerInsert); ++i) {
      sql += i == first ? "(" : ",(";
      for (int c = 0; c < columns; ++c) {
        sql += c ? ",?" : "?";
        values.emplace_back(rows[i][static_cast<std::size_t>(c)]);
      }
      sql += ")";
    }
    s.executeStmt(sql, false, values);
  }
}

// The sum of the server's status counters named ("'QUESTIONS', 'COM_STMT_PREPARE'"), asked on admin.
inline double serverStatus(data::odbc::Connection& admin, const std::string& names) {
  data::odbc::Statement st(admin);
  if (!st.execDirect(
          "SELECT SUM(VARIABLE_VALUE) FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN (" +
          names + ")"))
    return 0;
  if (st.fetch() != data::odbc::Statement::Fetch::Row) return 0;
  const data::RecordValue v = st.get(0);
  return v.isNumber() ? v.number() : std::atof(v.text().c_str());
}

// A line between the bench and a workstation process of its own, over a pipe.
inline std::string readLine(int fd) {
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

inline void writeLine(int fd, const std::string& line) {
  const std::string l = line + "\n";
  if (::write(fd, l.data(), l.size()) < 0) ::_exit(3);
}

// A workstation process of the bench's own: told what to do on go, answering on done.
struct Workstation {
  pid_t pid = -1;
  int go = -1;
  int done = -1;
};

// run(go, done) in a process of its own, where it never returns; pid -1
// where no pipe or process was had.
template <class Run>
Workstation startWorkstation(const Run& run) {
  int down[2], up[2];
  if (::pipe(down) != 0) return {};
  if (::pipe(up) != 0) {
    ::close(down[0]);
    ::close(down[1]);
    return {};
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(down[1]);
    ::close(up[0]);
    run(down[0], up[1]);
  }
  ::close(down[0]);
  ::close(up[1]);
  return {pid, down[1], up[0]};
}

}  // namespace orv::bench
