/*
 * Follows a VQ_Log from the naming of its file through writing, changes of level and rollover to
 * the packing of old logs into zip archives. Making a log can already start an archive run, which
 * is steered by three things: the last run's date in LOGFILES, the token in LOCKARCHIVE and a lock
 * file in the log folder. Tests about writing therefore record today's date in LOGFILES first, to
 * keep archiving out of the way. A fixed clock makes names and time stamps predictable, and a
 * recording sink stands in for the SQL information log.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <regex>
#include <thread>

#include "IniFixture.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "platform/Clock.h"
#include "support/LockHolder.h"

namespace fs = std::filesystem;

namespace orv::config {
using data::SQL_Connection;

namespace {

using platform::Date;

// What the SQL layer's information log receives.
class RecordingInfoLog : public SQLInfoLogSink {
 public:
  // Each call is kept as one line of text with its level, so a test can compare the calls, their
  // order and their arguments in a single vector.
  void startInfoLog(int level) override { calls.push_back("start " + std::to_string(level)); }
  void write(std::string_view text, int level) override {
    calls.push_back("write " + std::to_string(level) + " " + std::string(text));
  }
  void storeInfoLog() override { calls.push_back("store"); }
  void destroy() override { calls.push_back("destroy"); }
  std::vector<std::string> calls;
};

// Gives an empty list when the archive cannot be opened. The names are sorted because their order
// in the archive depends on when they were added.
std::vector<std::string> zipEntries(const fs::path& archive) {
  std::vector<std::string> names;
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
  if (!z) return names;
  // The name belongs to the open archive, so it is copied into the list before zip_discard()
  // releases it, which also closes the archive without writing.
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) names.emplace_back(zip_get_name(z, i, 0));
  zip_discard(z);
  std::sort(names.begin(), names.end());
  return names;
}

class VQ_LogTest : public test::IniFixture {
 protected:
  void SetUp() override {
    IniFixture::SetUp();
    // The log folder has to exist before a log is made, as the archive run at init puts its lock
    // file there.
    fs::create_directories(dir.path() / "PROG" / "LOG");
    setLogVersionText("Orvessa 1.0");
    platform::setShortDateFormat("dd.mm.yyyy");
    auto& p = *pubValues;
    p.oUserIni = std::make_shared<TIniFile>("USER.INI");
    p.oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", p.oUserIni);
  }
  void TearDown() override {
    // The factory is program-wide, and the one set in the SQL test refers to local variables of
    // that test. Left in place, a later log could call it after those are gone.
    setSQLInfoLogFactory({});
    IniFixture::TearDown();
  }
  fs::path logDir() { return dir.path() / "PROG" / "LOG"; }
  // A log file last written at noon of the given day.
  void oldLog(const std::string& name, Date written, std::string_view text = "line\r\n") {
    dir.write("PROG/LOG/" + name, text);
    // The time is set after the file is written, since writing stamps it with the present. A name
    // without a date, such as Tracer.log, can be judged by this time alone.
    const time_t t = std::chrono::system_clock::to_time_t(platform::fromLocalTime(written, 12, 0));
    // The first entry is the time of last access, the second that of last modification.
    const timespec times[2] = {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, (logDir() / name).c_str(), times, 0);
  }
  // Reads USER.INI directly, where the archive run keeps its state. "unset" means that the key was
  // never written, as opposed to one left empty.
  std::string user(std::string_view key) { return TIniFile("USER.INI").GetString("ARCHIVE", key, "unset"); }

  // As a member the clock stands before SetUp() runs, so everything the fixture makes already sees
  // 31.01.2024, 14:25:30.
  platform::ScopedClock clock{Date::fromYmd(2024, 1, 31), 14, 25, 30};
};

TEST_F(VQ_LogTest, NamesTheFileByNameOrModeAtInit) {
  // Today's date as the last run keeps the logs made below from archiving.
  prog("MEROVANT.INI", "[ARCHIVE]\r\nLOGFILES=20240131\r\n");
  struct Case {
    const char* path;
    const char* name;
    const char* mode;
    int numb;
    const char* file;
  };
  // Without a mode the name is taken as given. With one, the date goes in front and a number other
  // than 0 behind, so "Price" with 4 gives 20240131_Price_4.log. DAILY#TIME adds the time of day.
  const Case cases[] = {
      {"LOG\\", "Tracer.log", "", 0, "LOG\\Tracer.log"},
      {"LOG\\", "Price", "DAILY", 0, "LOG\\20240131_Price.log"},
      {"LOG\\", "", "DAILY#TIME", 0, "LOG\\20240131_142530.log"},
      {"LOG\\", "Price", "MONTHLY", 4, "LOG\\20240131_Price_4.log"},
  };
  for (const Case& c : cases) EXPECT_EQ(VQ_Log(c.path, c.name, c.mode, true, c.numb).cFile, c.file) << c.mode;

  // With neither name nor mode the log finds a free number for the day itself; the number 1 is
  // taken here.
  prog("LOG/20240131_1.log", "taken");
  VQ_Log unique("LOG\\");
  EXPECT_TRUE(std::regex_match(unique.cFile, std::regex(R"(LOG\\20240131_\d+\.log)"))) << unique.cFile;
  EXPECT_FALSE(fs::exists(dir.path() / "PROG" / unique.cFile.substr(4)));
  EXPECT_EQ(unique.nState, 1);
}

TEST_F(VQ_LogTest, WritesBlocksLinesAndContinuations) {
  prog("MEROVANT.INI", "[ARCHIVE]\r\nLOGFILES=20240131\r\n");
  VQ_Log log("LOG\\", "Test.log");
  log.create(1);
  // The false leaves the line open, so the next text joins it after a blank: "abc" and "def"
  // become one line under one time stamp.
  log.write("abc", 1, false);
  log.write("def");
  log.write("ends with crlf\r\n");
  log.write("trailing blanks   ");
  // Level 2 is above the log's level 1, so this text must not appear in the file.
  log.write("too detailed", 2);
  // An unchanged level returns null and writes nothing. A real change returns the log itself and
  // leaves a New Level block in the file.
  EXPECT_EQ(log.setLogLevel(1), nullptr);
  EXPECT_EQ(log.setLogLevel(2), &log);
  log.write("now detailed", 2);
  log.destroy();

  const std::string rule(VQ_Log::kRule);
  const std::string text = dir.read("PROG/LOG/Test.log");
  const std::string expected = rule +
                               "\r\n"
                               "*    Log start 31.01.2024 - 14:25:30  |  Level 1\r\n"
                               "* User: #\r\n"
                               "* Orvessa 1.0\r\n" +
                               rule +
                               "\r\n"
                               "31.01.2024 14:25:30: abc def\r\n"
                               "31.01.2024 14:25:30: ends with crlf\r\n"
                               "31.01.2024 14:25:30: trailing blanks\r\n" +
                               rule + "\r\n*    New Level 31.01.2024 - 14:25:30  |  Level 2\r\n" + rule +
                               "\r\n"
                               "31.01.2024 14:25:30: now detailed\r\n" +
                               rule + "\r\n*    Log end   31.01.2024 - 14:25:30  |  Level 2\r\n" + rule +
                               "\r\n";
  // The user, computer and system line depends on the machine.
  EXPECT_EQ(std::regex_replace(text, std::regex(R"(\* User: [^\r]* \| Computer: [^\r]* \| System: [^\r]*)"),
                               "* User: #"),
            expected);
  // The log is back in the state it has before create().
  EXPECT_EQ(log.nState, 1);
}

// At level 0 not even the start and end blocks are written, so no file comes into being.
TEST_F(VQ_LogTest, LevelZeroWritesNothing) {
  prog("MEROVANT.INI", "[ARCHIVE]\r\nLOGFILES=20240131\r\n");
  VQ_Log log("LOG\\", "Quiet.log");
  log.create(0);
  log.write("not shown");
  log.setLogLevel(0);
  log.destroy();
  EXPECT_FALSE(fs::exists(logDir() / "Quiet.log"));
  // Text written before create() is dropped in the same way, without making a file.
  VQ_Log unstarted("LOG\\", "Unstarted.log");
  unstarted.write("before create");
  EXPECT_FALSE(fs::exists(logDir() / "Unstarted.log"));
}

TEST_F(VQ_LogTest, CopiesTextsIntoTheSqlInformationLog) {
  prog("MEROVANT.INI", "[ARCHIVE]\r\nLOGFILES=20240131\r\n");
  VQ_Log log("LOG\\", "Sql.log");
  log.create(1);
  auto given = std::make_shared<RecordingInfoLog>();
  // An empty log type is replaced by "XXXX"; the record type and key are passed on to the sink as
  // given.
  log.setSQLLog(given, "", "ORDER", "4711");
  EXPECT_EQ(given->cLogType, "XXXX");
  EXPECT_EQ(given->cRecType, "ORDER");
  EXPECT_EQ(given->cRecKey, "4711");
  log.write("shown\r\n");
  log.write("only in SQL  ", 2);
  // The SQL log gets the level 2 text although the file log stands at 1. The line end is taken
  // off, but trailing blanks stay, unlike in the file.
  EXPECT_EQ(given->calls, (std::vector<std::string>{"write 1 shown", "write 2 only in SQL  "}));
  log.destroy();
  EXPECT_EQ(given->calls.size(), 2u);  // not made here, so neither stored nor released

  // Without an SQL layer an automatic log cannot be made; the file log goes on.
  log.setSQLLog(nullptr, "PRIC", "", "", true);
  // No factory has been set yet, so the request fails with -1 and the automatic mode is switched
  // off again.
  EXPECT_EQ(log.nError, -1);
  EXPECT_FALSE(log.lAutoSQL);

  std::shared_ptr<RecordingInfoLog> made;
  std::vector<std::string> args;
  // Keeps the arguments and the sink it hands out, so that the test can look at both after the log
  // has used them.
  setSQLInfoLogFactory([&](std::shared_ptr<SQL_Connection>, int level, const std::string& type,
                           const std::string& recType, const std::string& recKey) {
    args = {std::to_string(level), type, recType, recKey};
    made = std::make_shared<RecordingInfoLog>();
    return made;
  });
  VQ_Log autoLog("LOG\\", "Auto.log");
  autoLog.create(1);
  autoLog.setSQLLog(nullptr, "PRIC", "CUST", "12", true, nullptr, 3);
  ASSERT_TRUE(made);
  EXPECT_EQ(args, (std::vector<std::string>{"3", "PRIC", "CUST", "12"}));
  autoLog.write("x");
  // With true the SQL log stays open: nothing is stored or released yet. The plain destroy() below
  // does both, in that order, because this sink was made by the log.
  autoLog.destroy(true);
  EXPECT_EQ(made->calls, (std::vector<std::string>{"start -1", "write 1 x"}));
  autoLog.destroy();
  EXPECT_EQ(made->calls, (std::vector<std::string>{"start -1", "write 1 x", "store", "destroy"}));
}

TEST_F(VQ_LogTest, RollsOverAcrossTheYearBoundary) {
  // The long keeping time stops the archive run at init from packing files, as no last run is
  // recorded here.
  prog("MEROVANT.INI", "[ARCHIVE]\r\nKEEPLOGFILES=3000\r\n");
  struct Case {
    const char* mode;
    Date start;
    Date next;
    const char* oldFile;
    const char* newFile;
  };
  // The starts and ends are picked so that the year matters. 29.01.2024 and 27.01.2025 both lie in
  // calendar week 5, and both monthly dates in January, so comparing the week or month number
  // alone would miss the change. 30.12.2024 and 02.01.2025 are in the same week despite the new
  // year, so the file stays; a null newFile stands for that.
  const Case cases[] = {
      {"DAILY", Date::fromYmd(2023, 12, 31), Date::fromYmd(2024, 1, 1), "20231231_R.log", "20240101_R.log"},
      {"WEEKLY", Date::fromYmd(2024, 1, 29), Date::fromYmd(2025, 1, 27), "20240129_R.log", "20250127_R.log"},
      {"MONTHLY", Date::fromYmd(2023, 1, 15), Date::fromYmd(2024, 1, 10), "20230115_R.log", "20240110_R.log"},
      {"WEEKLY", Date::fromYmd(2024, 12, 30), Date::fromYmd(2025, 1, 2), "20241230_R.log", nullptr},
  };
  for (const Case& c : cases) {
    // Takes the place of the fixture's clock for this round, starting one minute before midnight.
    platform::ScopedClock at(c.start, 23, 59, 0);
    VQ_Log log("LOG\\", "R", c.mode, false);
    log.create(1);
    // The line is left open on purpose, to see where its second half goes when the date changes
    // between the two writes.
    log.write("first", 1, false);
    at.testClock()->set(c.next, 0, 0, 5);
    log.write("second");
    // Read after the second write, since that write is what notices the new date and closes the
    // old file.
    const std::string oldText = dir.read(std::string("PROG/LOG/") + c.oldFile);
    if (c.newFile) {
      EXPECT_EQ(log.cFile, std::string("LOG\\") + c.newFile) << c.mode;
      EXPECT_NE(oldText.find("*    Log end"), std::string::npos) << c.mode;
      const std::string newText = dir.read(std::string("PROG/LOG/") + c.newFile);
      EXPECT_NE(newText.find("*    Log start"), std::string::npos) << c.mode;
      // The open line continues in the new file.
      EXPECT_NE(newText.find("\r\n second\r\n"), std::string::npos) << newText;
    } else {
      EXPECT_EQ(log.cFile, std::string("LOG\\") + c.oldFile) << c.mode;
      EXPECT_NE(oldText.find(": first second\r\n"), std::string::npos) << oldText;
    }
    // The end block is written here, so the files can be removed only after it; the next round
    // then starts with an empty folder.
    log.destroy();
    for (const auto& e : fs::directory_iterator(logDir())) fs::remove(e.path());
  }
}

TEST_F(VQ_LogTest, ThreadsWriteWholeLines) {
  prog("MEROVANT.INI", "[ARCHIVE]\r\nLOGFILES=20240131\r\n");
  VQ_Log log("LOG\\", "Busy", "DAILY");
  log.create(1);
  std::vector<std::thread> threads;
  // All threads share one log object. 8 threads with 200 lines each make the 1600 expected below.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 200; ++i) log.write("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  const std::string text = dir.read("PROG/LOG/20240131_Busy.log");
  // The fixed clock gives every line the same stamp. Two texts mixed in one line would fail this
  // pattern, and a lost line would show in the count.
  const std::regex line(R"(31\.01\.2024 14:25:30: thread \d line \d+)");
  int lines = 0;
  // Lines beginning with an asterisk belong to the start and end blocks and are not counted.
  for (const std::string& l : SPLITTEXT(text, "\r\n"))
    if (l[0] != '*') {
      EXPECT_TRUE(std::regex_match(l, line)) << l;
      ++lines;
    }
  EXPECT_EQ(lines, 1600);
}

TEST_F(VQ_LogTest, AppendMovesLinesWithoutBlocks) {
  prog("MEROVANT.INI", "[ARCHIVE]\r\nLOGFILES=20240131\r\n");
  prog("OTHER.LOG", "* ===\r\n*    Log start x\r\nkept one\r\n\r\nkept two\r\n* ===\r\n");
  VQ_Log log("LOG\\", "Main.log");
  // Works without create(). Lines beginning with an asterisk and empty lines are left out, and the
  // source is deleted once its lines have been moved.
  log.append("OTHER.LOG");
  EXPECT_EQ(dir.read("PROG/LOG/Main.log"), "kept one\r\nkept two\r\n");
  EXPECT_FALSE(fs::exists(dir.path() / "PROG" / "OTHER.LOG"));
  log.append("MISSING.LOG");

  // When the lines cannot be written here, the source keeps them.
  prog("NOTADIR", "a file");
  // NOTADIR is a file, so nothing can be opened beneath it. The source may go only after its lines
  // are written, or they would be lost here.
  prog("SECOND.LOG", "keep me\r\n");
  VQ_Log broken("NOTADIR\\", "Main.log");
  broken.append("SECOND.LOG");
  EXPECT_EQ(progFile("SECOND.LOG"), "keep me\r\n");
  EXPECT_NE(broken.nError, 0);
}

TEST_F(VQ_LogTest, UnwritableFolderGivesAClearResult) {
  prog("NOTADIR", "a file");
  prog("MEROVANT.INI", "[PATH]\r\nLOG=NOTADIR\\\r\n");
  // The archive run at init cannot make its lock file in this folder and gives up before it
  // touches USER.INI.
  VQ_Log log("NOTADIR\\", "X", "DAILY");
  EXPECT_EQ(user("LOCKARCHIVE"), "unset");  // no archiving without its lock file
  log.create(1);
  log.write("lost");
  EXPECT_NE(log.nError, 0);
  // A failed write throws nothing; the caller learns of it through nError and a text that names
  // the file.
  EXPECT_NE(log.cError.find("NOTADIR\\20240131_X.log"), std::string::npos) << log.cError;
  log.destroy();
  EXPECT_FALSE(log.checkArchiveLogFiles());
}

TEST_F(VQ_LogTest, ArchivesDueLogsIntoMonthlyZips) {
  prog("MEROVANT.INI", "[ARCHIVE]\r\nKEEPLOGFILES=3\r\n");
  oldLog("20240101_Price.log", Date::fromYmd(2024, 1, 28));
  oldLog("20240129_Price.log", Date::fromYmd(2024, 1, 29));  // date + 2 days is not before today
  oldLog("20231230_Price.log", Date::fromYmd(2023, 12, 30));
  oldLog("Tracer.log", Date::fromYmd(2024, 1, 20));
  oldLog("notes.txt", Date::fromYmd(2024, 1, 1));
  // The month's archive exists already; its entries stay.
  {
    int err = 0;
    zip_t* z = zip_open((logDir() / "202401.zip").c_str(), ZIP_CREATE, &err);
    // libzip reads the buffer when the archive is closed, so it must live until then. The literal
    // does, and the 0 tells libzip not to free it.
    zip_file_add(z, "old.log", zip_source_buffer(z, "old", 3, 0), 0);
    zip_close(z);
  }

  // Making the log starts the archive run. With KEEPLOGFILES=3 a log is due when its date plus 2
  // days lies before today: 28.01. gives 30.01. and is packed, 29.01. gives 31.01. and stays.
  VQ_Log log("LOG\\", "Price.log");
  EXPECT_EQ(user("LOGFILES"), "20240131");
  // Three asterisks mean that the token is free again after the run.
  EXPECT_EQ(user("LOCKARCHIVE"), "***");
  EXPECT_EQ(zipEntries(logDir() / "202401.zip"), (std::vector<std::string>{"20240101_Price.log", "old.log"}));
  EXPECT_EQ(zipEntries(logDir() / "202312.zip"), (std::vector<std::string>{"20231230_Price.log"}));
  // A log without a date in its name gets an archive of its own name instead of a monthly one.
  EXPECT_EQ(zipEntries(logDir() / "Tracer.zip"), (std::vector<std::string>{"Tracer.log"}));
  EXPECT_FALSE(fs::exists(logDir() / "20240101_Price.log"));
  EXPECT_FALSE(fs::exists(logDir() / "Tracer.log"));
  EXPECT_TRUE(fs::exists(logDir() / "20240129_Price.log"));
  EXPECT_TRUE(fs::exists(logDir() / "notes.txt"));
  // Once a day only.
  oldLog("Tracer.log", Date::fromYmd(2024, 1, 20));
  // LOGFILES now holds today's date, so a second call returns false and leaves the new Tracer.log
  // alone.
  EXPECT_FALSE(log.checkArchiveLogFiles());
  EXPECT_TRUE(fs::exists(logDir() / "Tracer.log"));
}

TEST_F(VQ_LogTest, ArchiveLockTokenAndLastRun) {
  struct Case {
    const char* lock;
    const char* lastRun;
    bool runs;
  };
  // A token begins with the date of the run that took it: 20240130 is yesterday's and is taken
  // over, 20240131 is respected. Both *** and an empty value mean free, but a last run today stops
  // the run even then.
  const Case cases[] = {
      {"***", "", true},
      {"", "", true},
      {"20240130123.4542", "", true},   // left from yesterday: taken over
      {"20240131123.4542", "", false},  // a run started today holds it
      {"***", "20240131", false},       // already ran today
  };
  for (const Case& c : cases) {
    prog("USER.INI",
         std::string("[ARCHIVE]\r\nLOCKARCHIVE=") + c.lock + "\r\nLOGFILES=" + c.lastRun + "\r\n");
    // Written anew for each case, since a run that goes ahead packs it away. Its disappearance is
    // the sign that the run took place.
    oldLog("Tracer.log", Date::fromYmd(2024, 1, 1));
    VQ_Log log("LOG\\", "X.log", "", false);
    EXPECT_EQ(!fs::exists(logDir() / "Tracer.log"), c.runs) << c.lock << " " << c.lastRun;
    if (c.runs) {
      EXPECT_EQ(user("LOCKARCHIVE"), "***");
    }
  }
  // An empty folder is stamped too.
  for (const auto& e : fs::directory_iterator(logDir())) fs::remove(e.path());
  // Clears the last run's date, which would otherwise keep this log from starting a run.
  prog("USER.INI", "");
  VQ_Log log("LOG\\", "X.log", "", false);
  EXPECT_EQ(user("LOGFILES"), "20240131");
  EXPECT_FALSE(log.archiveLogFiles());
}

TEST_F(VQ_LogTest, FailedZipKeepsTheLogs) {
  oldLog("20240101_Price.log", Date::fromYmd(2024, 1, 1));
  prog("LOG/202401.zip", "this is not a zip archive");
  // The log is deleted only after it is safely in an archive. A 202401.zip that cannot be opened
  // therefore leaves both files as they were.
  VQ_Log log("LOG\\", "X.log");
  EXPECT_TRUE(fs::exists(logDir() / "20240101_Price.log"));
  EXPECT_EQ(dir.read("PROG/LOG/202401.zip"), "this is not a zip archive");
  EXPECT_EQ(user("LOGFILES"), "20240131");  // the next attempt comes tomorrow
  EXPECT_NE(log.cError.find("202401.zip"), std::string::npos) << log.cError;
  // An archive begun under a temporary name must not be left behind after the failure.
  for (const auto& e : fs::directory_iterator(logDir()))
    EXPECT_EQ(e.path().extension() != ".tmp", true) << e.path();
}

TEST_F(VQ_LogTest, ArchivingWaitsForNobody) {
  oldLog("Tracer.log", Date::fromYmd(2024, 1, 1));
  // While another holder has the lock file, the run returns at once instead of waiting.
  // LOCKARCHIVE stays unset, which shows that the lock is taken before the token is touched.
  test::LockHolder other(logDir() / std::string(VQ_Log::kArchiveLockName), platform::LockMode::Exclusive);
  ASSERT_TRUE(other.holding());
  VQ_Log log("LOG\\", "X.log", "", false);
  EXPECT_FALSE(log.checkArchiveLogFiles());
  EXPECT_TRUE(fs::exists(logDir() / "Tracer.log"));
  EXPECT_EQ(user("LOCKARCHIVE"), "unset");
}

TEST_F(VQ_LogTest, TwoProgramsRacingArchiveOnce) {
  // Who wins depends on timing, so the race is run several times.
  for (int round = 0; round < 5; ++round) {
    std::vector<std::string> due;
    for (int i = 0; i < 20; ++i) {
      // The day runs from 1 to 9 and repeats, while the number after P keeps the 20 names apart.
      // All of them belong in 202401.zip.
      due.push_back("2024010" + std::to_string(1 + i % 9) + "_P" + std::to_string(i) + ".log");
      oldLog(due.back(), Date::fromYmd(2024, 1, 1), std::string(5000, 'a' + i % 26));
    }
    // Made while a run of today holds the token, so its own init archives nothing.
    prog("USER.INI", "[ARCHIVE]\r\nLOCKARCHIVE=20240131000\r\n");
    VQ_Log log("LOG\\", "X.log", "", false);
    // Frees the token and drops any last run date, so that both children find a run due.
    prog("USER.INI", "[ARCHIVE]\r\nLOCKARCHIVE=***\r\n");

    // The pipe is the starting signal: each child waits in read() until the parent has forked both
    // and sends the bytes.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
      const pid_t pid = fork();
      if (pid == 0) {
        char b;
        if (read(go[0], &b, 1) != 1) _exit(3);
        // _exit() leaves the child without running destructors, so it neither ends the parent's
        // log nor removes the fixture's folder. The exit code is 1 for the child that archived and
        // 0 for the other.
        _exit(log.checkArchiveLogFiles() ? 1 : 0);
      }
      children.push_back(pid);
    }
    close(go[0]);
    // One byte for each child, since each reads exactly one.
    const char start[2] = {'x', 'x'};
    ASSERT_EQ(write(go[1], start, 2), 2);
    close(go[1]);
    int ran = 0;
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      // A child ended by a signal has no usable exit code, so the test stops here.
      ASSERT_TRUE(WIFEXITED(status));
      ran += WEXITSTATUS(status);
    }
    // The exit codes add up to 1 when exactly one child did the work; 0 would mean none, 2 both.
    EXPECT_EQ(ran, 1) << "round " << round;
    // Every log is either still there or in the archive, never lost.
    const auto entries = zipEntries(logDir() / "202401.zip");
    for (const std::string& name : due)
      EXPECT_TRUE(fs::exists(logDir() / name) ||
                  std::find(entries.begin(), entries.end(), name) != entries.end())
          << name;
    // Equal numbers rule out an entry packed twice or left out.
    EXPECT_EQ(entries.size(), due.size());
    for (const auto& e : fs::directory_iterator(logDir())) fs::remove(e.path());
  }
}

}  // namespace
}  // namespace orv::config
