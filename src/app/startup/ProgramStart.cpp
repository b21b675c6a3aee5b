#include "app/startup/ProgramStart.h"

#include <filesystem>

#include "config/SQLInfoLogSink.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "data/SQLInfoLog.h"
#include "platform/FunctionRegistry.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "production/ProductionFunctions.h"
#include "ui/SystemInfo.h"
#include "ui/UiFunctions.h"
#include "util/StartupChecks.h"
#include "util/UtilFunctions.h"
#include "util/VersionText.h"
#include "util/sql/UtilSqlFunctions.h"

namespace fs = std::filesystem;

namespace orv::app {
namespace {

constexpr const char* kLogName = "Orvessa";

// The SQL layer's information log behind the log's interface. The log sets
// type, record type and key on the interface; they reach the SQL log when it
// starts and when it stores.
class SqlInfoLogBridge : public SQLInfoLogSink {
 public:
  SqlInfoLogBridge(std::shared_ptr<SQL_Connection> connection, int level, const std::string& logType,
                   const std::string& recType, const std::string& recKey)
      : log_(std::move(connection), level, logType, recType, recKey) {
    cLogType = log_.cLogType;
    cRecType = log_.cRecType;
    cRecKey = log_.cRecKey;
  }
  void startInfoLog(int level) override {
    pass();
    if (level >= 0)
      log_.startInfoLog(level);
    else
      log_.startInfoLog();
  }
  void write(std::string_view text, int level) override { log_.write(std::string(text), level); }
  void storeInfoLog() override {
    pass();
    log_.storeInfoLog();
  }
  void destroy() override { log_.destroy(); }

 private:
  void pass() {
    log_.cLogType = cLogType;
    log_.cRecType = cRecType;
    log_.cRecKey = cRecKey;
  }
  SQLInfoLog log_;
};

void makeFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(platform::hostPath(folder), ec);
}

void routeReportsTo(const std::shared_ptr<VQ_Log>& log) {
  std::weak_ptr<VQ_Log> weak = log;
  platform::setRuntimeLogHook([weak](std::string_view line) {
    if (auto l = weak.lock()) l->write(line);
  });
  TIniFile::setLogSink([weak](std::string_view line) {
    if (auto l = weak.lock()) l->write(line);
  });
}

}  // namespace

void registerProgramFunctions(platform::FunctionRegistry& registry) {
  registerUtilFunctions(registry);
  registerUtilSqlFunctions(registry);
  registerProductionFunctions(registry);
  ui::registerUiFunctions(registry);
}

void setProgramVersion(const std::vector<std::pair<std::string, std::string>>& pairs) {
  setVersionResource(pairs);
  setVersionResource(VersionResource(pairs.begin(), pairs.end()));
  setLogVersionText(GETVERSIONINFO());
}

std::shared_ptr<VQ_Log> openProgramLog(const std::string& folder) {
  makeFolder(folder);
  auto log = std::make_shared<VQ_Log>(folder, kLogName, "DAILY", true);
  log->create(1);
  routeReportsTo(log);
  return log;
}

void settleProgramLog(VQ_Log& log) {
  const auto& lens = pub().oLensIni;
  const std::string folder = lens ? lens->GetString("PATH", "LOG", "LOG\\") : std::string("LOG\\");
  if (folder == log.cPath) {
    log.checkArchiveLogFiles();
    return;
  }
  const int level = log.nLevel;
  log.destroy();
  makeFolder(folder);
  log.init(folder, kLogName, "DAILY", true);
  log.create(level);
}

void closeProgramLog(VQ_Log& log) {
  platform::setRuntimeLogHook({});
  TIniFile::setLogSink({});
  log.destroy();
}

void registerSqlInfoLog() {
  setSQLInfoLogFactory([](std::shared_ptr<SQL_Connection> connection, int level, const std::string& logType,
                          const std::string& recType, const std::string& recKey) {
    return std::make_shared<SqlInfoLogBridge>(std::move(connection), level, logType, recType, recKey);
  });
}

bool anotherCopyRuns() {
  const PubValues& p = pub();
  const std::string title = p.oShellIni ? p.oShellIni->GetString("MEROVANT", "TITLE") : std::string();
  if (!CHECKAPPLICATION(title, false)) return false;
  return !(p.oLensIni && p.oLensIni->GetString("USER", "NAMETYPE") == "TESTMODE");
}

}  // namespace orv::app
