#pragma once
// The program's log-file writer: a fixed, unique or dated file (rolling over
// by day, week or month), a start block, time-stamped lines, level and end
// blocks, an optional copy of every text into the SQL information log, and
// the daily archiving of old logs of the log folder into zip files.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "config/SQLInfoLogSink.h"
#include "platform/Date.h"

namespace orv::config {

class VQ_Log {
 public:
  // init: names the file, runs the archive check; writes nothing.
  explicit VQ_Log(std::string_view path = {}, std::string_view logFile = {}, std::string_view logMode = {},
                  bool archive = true, int logNumb = 0);

  VQ_Log& init(std::string_view path = {}, std::string_view logFile = {}, std::string_view logMode = {},
               bool archive = true, int logNumb = 0);
  VQ_Log& create(int level = 0);
  void write(std::string_view text, int level = 1, bool endLine = true);
  // Moves the lines of another log into this one, without its blocks. The
  // source is deleted only once its lines are written here.
  void append(std::string_view sourceFile);
  // Nothing (nullptr) when the level is unchanged, else this log.
  VQ_Log* setLogLevel(int level);
  void setSQLLog(std::shared_ptr<SQLInfoLogSink> sqlLog, std::string_view logType = "XXXX",
                 std::string_view recType = {}, std::string_view recKey = {}, bool autoCreate = false,
                 std::shared_ptr<data::SQL_Connection> connection = nullptr, int infoLevel = 6);
  void destroy(bool keepSQL = false);
  void createFileName();
  void checkDate();
  // True when this call ran the archiving.
  bool checkArchiveLogFiles();
  // False when the log folder held no ".log" file.
  bool archiveLogFiles();

  int nState = 1;
  bool lNewLine = true;
  std::string cFile;
  int nLevel = 0;
  platform::Date nStartDate;
  std::string cLogMode;
  std::string cLogFile;
  std::string cPath;
  bool lArchive = true;
  int nLogNumb = 0;
  std::shared_ptr<SQLInfoLogSink> oSQLLog;
  bool lAutoSQL = false;
  // The last failed file write (0: none): the text is lost, the program goes on.
  int nError = 0;
  std::string cError;

  // The rule line of the blocks.
  static const std::string_view kRule;
  // The lock file in the log folder that archiving runs under.
  static const std::string_view kArchiveLockName;

 private:
  bool appendToFile(std::string_view bytes);
  void writeBlock(std::string_view title, int level);

  std::recursive_mutex mutex_;
};

// The version line of the start block (the program registers it at start-up).
void setLogVersionText(std::string text);

}  // namespace orv::config
