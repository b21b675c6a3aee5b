/*
 * Tests the profile functions, which read, write and count up values in INI files, on real files
 * under PROG. Reads are checked against changes made behind their back, writes against exact
 * bytes, and both against other processes that work on the same file at the same time. Counters go
 * through drawProfileString, which hands the stored value to a callback and stores what the
 * callback returns. Several tests fork children, and these must end with _exit so that they never
 * run on into the test framework.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "IniFixture.h"
#include "config/ProfileString.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"
#include "support/FailingFs.h"
#include "support/SettingsReads.h"

namespace orv::config {
namespace {

using ProfileString = test::IniFixture;
using test::inOtherProcess;
using std::string_literals::operator""s;

// Cuts the buffer to the returned count, so that terminators behind the text do not reach the
// comparison.
std::string read(std::string_view section, std::string_view key, std::string_view dflt, unsigned long size,
                 std::string_view file) {
  std::string buffer;
  unsigned long n = GETPRIVATEPROFILESTRINGA(section, key, dflt, buffer, size, file);
  return buffer.substr(0, n);
}

// A file read once answers the next read from what was kept, so every way of
// changing it must show at once, the changes made in place within one
// second and with the old times put back included.
TEST_F(ProfileString, ReadsSeeEveryChangeOfAKeptFile) {
  namespace fs = std::filesystem;
  const fs::path file = dir / "PROG/K.INI";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Puts the modification time back to one fixed moment, so that it cannot give a change away.
  auto settle = [&] { fs::last_write_time(file, old); };
  auto inPlace = [&](std::string_view bytes) {
    // "r+b" neither empties nor replaces the file: it stays the same inode, and the new bytes must
    // be as long as the old ones or an old tail would remain.
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string expected;
  };
  const Case cases[] = {
      {"rewritten in place, same size", [&] { inPlace("[S]\r\nk=2\r\n"); }, "2"},
      {"rewritten in place, old times put back",
       [&] {
         // Afterwards inode, size and modification time are all as before. Only the status change
         // time still tells, as the system sets it itself and last_write_time cannot put it back.
         inPlace("[S]\r\nk=3\r\n");
         settle();
       },
       "3"},
      {"replaced by another file",
       [&] {
         dir.write("PROG/K.NEW", "[S]\r\nk=4\r\n");
         // The rename puts another inode under the same name, with equal size and, after settle,
         // equal modification time.
         fs::rename(dir / "PROG/K.NEW", file);
         settle();
       },
       "4"},
      {"written through the profile functions",
       [&] { ASSERT_TRUE(WRITEPRIVATEPROFILESTRINGA("S", "k", "5", ".\\K.INI")); }, "5"},
      {"deleted", [&] { fs::remove(file); }, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prog("K.INI", "[S]\r\nk=1\r\n");
    settle();
    // Two reads come before the change: the first loads the file and the second may be answered
    // from what was kept, so the change meets a kept state.
    ASSERT_EQ(read("S", "k", "none", 10, ".\\K.INI"), "1");
    ASSERT_EQ(read("S", "k", "none", 10, ".\\K.INI"), "1");
    c.change();
    EXPECT_EQ(read("S", "k", "none", 10, ".\\K.INI"), c.expected);
    std::string section;
    GETPRIVATEPROFILESECTIONA("S", section, 100, ".\\K.INI");
    // The section comes back as lines each ended by a NUL; c_str() stops at the first, which
    // leaves just the k line, or nothing once the file is gone.
    EXPECT_EQ(section.c_str(), c.expected == "none" ? "" : "k=" + c.expected);
  }
}

// One operation reads one state of each file, looked at once, whatever
// another workstation writes meanwhile; its own writes and its drawn
// counters (own file and overlay) go by the disk; the next operation sees
// the other workstation's change. Files just written and ones with old
// times alike.
TEST_F(ProfileString, ReadScopesSeeOneStateAndTheNextOperationTheOtherWrites) {
  namespace fs = std::filesystem;
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used ? "used files" : "fresh files");
    prog("S.INI", "[S]\r\nk=1\r\n[ORDER]\r\nNUMBER=5\r\n");
    prog("O.INI", "[X]\r\ny=1\r\n");
    if (used)
      for (const char* name : {"PROG/S.INI", "PROG/O.INI"})
        fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // O.INI is the overlay. It holds no NUMBER at first, so reads and draws of the counter start
    // from the 5 in S.INI.
    TIniFile ini(".\\S.INI", std::make_shared<TIniFile>(".\\O.INI"));
    EXPECT_EQ(ini.GetString("S", "k"), "1");
    // Returns the value the draw found, not the one it stored: a draw that finds 6 returns "6" and
    // stores 7.
    auto draw = [&] {
      std::string seen;
      EXPECT_TRUE(ini.drawString("ORDER", "NUMBER", [&](const std::string& now) {
        seen = now;
        return std::optional<std::string>(std::to_string(std::atol(now.c_str()) + 1));
      }));
      return seen;
    };
    {
      const SettingsReadScope operation;
      {
        const SettingsReadScope inner;  // joins the operation
        EXPECT_EQ(ini.GetString("S", "k"), "1");
        EXPECT_EQ(ini.GetString("ORDER", "NUMBER"), "5");
      }
      // The writes come from another process, so nothing in this one learns of them; on disk k is
      // now 2 and NUMBER 6, while the open scope must go on answering 1 and 5.
      inOtherProcess([] {
        return WRITEPRIVATEPROFILESTRINGA("S", "k", "2", ".\\S.INI") &&
               drawProfileString("ORDER", "NUMBER", ".\\S.INI",
                                 [](auto) { return std::optional<std::string>("6"); });
      });
      EXPECT_EQ(ini.GetString("S", "k"), "1");
      EXPECT_EQ(ini.GetString("ORDER", "NUMBER"), "5");
      // A draw has to go by the disk even inside a scope. Had it used the scope's 5, it would have
      // handed out a number the other process has already passed.
      EXPECT_EQ(draw(), "6");
      EXPECT_EQ(ini.GetString("ORDER", "NUMBER"), "7");
      // The draw wrote S.INI, so the scope now reads that file's new state, and with it the other
      // process's k=2.
      EXPECT_EQ(ini.GetString("S", "k"), "2");
      // The overlay was read (and so pinned) by the reads of NUMBER above.
      inOtherProcess([] { return WRITEPRIVATEPROFILESTRINGA("ORDER", "NUMBER", "100", ".\\O.INI"); });
      // The overlay has its own NUMBER by now, and it wins over the 7 in S.INI although the scope
      // had read O.INI before that key existed.
      EXPECT_EQ(draw(), "100");
      ASSERT_TRUE(WRITEPRIVATEPROFILESTRINGA("S", "own", "yes", ".\\S.INI"));
      EXPECT_EQ(ini.GetString("S", "own"), "yes");
    }
    // Outside a scope each read looks at the file again, so the 3 shows at once. The 4 is written
    // before the next scope opens and is therefore part of the state that scope sees.
    inOtherProcess([] { return WRITEPRIVATEPROFILESTRINGA("S", "k", "3", ".\\S.INI"); });
    EXPECT_EQ(ini.GetString("S", "k"), "3");
    inOtherProcess([] { return WRITEPRIVATEPROFILESTRINGA("S", "k", "4", ".\\S.INI"); });
    const SettingsReadScope next;
    EXPECT_EQ(ini.GetString("S", "k"), "4");
    // Still 100: the last draw answered 101 but left the overlay's value as it was.
    EXPECT_EQ(ini.GetString("ORDER", "NUMBER"), "100");
    fs::remove(dir / "PROG/O.INI");
    fs::remove(dir / "PROG/S.INI");
  }
}

// The layout other programs expect after a write: golden bytes.
TEST_F(ProfileString, WritesKeepTheWindowsLayout) {
  // Remove uses no value, and Erase and Replace use neither key nor value; Replace puts in the
  // fixed lines n=1 and m=2.
  struct Op {
    enum { Set, Remove, Erase, Replace } kind;
    const char* section;
    std::string key;
    std::string value;
  };
  struct Case {
    const char* what;
    std::string before;  // "-" : no file
    Op op;
    std::string after;
  };
  // LF line ends must survive a write. A new key goes after the section's last line with text, so
  // the blank line before [Other] stays between the two sections.
  const std::string lf = "; head\n[Main]\nColor=1\n; note\nSize=2\n\n[Other]\nx=1\n";
  // Blank lines count to the section above them. Erasing B takes its blank line along, and
  // replacing B does too, so [C] then follows m=2 directly.
  const std::string sections = "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n";
  // A changed line keeps the key's spelling from the file but loses the blanks around name and
  // value: "  a = 1 " set through "A" becomes "a=2". Each CR or LF inside a value turns into a
  // blank, so "a\r\n[X]\nb=1" stays one line and cannot open a section or add a key.
  const Case cases[] = {
      {"new file", "-", {Op::Set, "S", "k", "v"}, "[S]\r\nk=v\r\n"},
      {"in place, any case",
       lf,
       {Op::Set, "MAIN", "color", "9"},
       "; head\n[Main]\nColor=9\n; note\nSize=2\n\n[Other]\nx=1\n"},
      {"new key ends its section",
       lf,
       {Op::Set, "Main", "New", ""},
       "; head\n[Main]\nColor=1\n; note\nSize=2\nNew=\n\n[Other]\nx=1\n"},
      {"new section at the end", "[S]\r\na=1", {Op::Set, "T", "x", ""}, "[S]\r\na=1\r\n[T]\r\nx=\r\n"},
      {"CR line ends", "[S]\ra=1\r", {Op::Set, "S", "b", "2"}, "[S]\ra=1\rb=2\r"},
      {"blanks around names",
       "orphan=1\r\n[ S ] x\r\n  a = 1 \r\n",
       {Op::Set, "S", "A", "2"},
       "orphan=1\r\n[ S ] x\r\na=2\r\n"},
      {"empty section", "[S]\r\n[T]\r\n", {Op::Set, "S", "k", "1"}, "[S]\r\nk=1\r\n[T]\r\n"},
      {"remove key", "[S]\r\na=1\r\nb=2\r\n", {Op::Remove, "S", "A", ""}, "[S]\r\nb=2\r\n"},
      {"remove missing key", "[S]\r\nb=2", {Op::Remove, "S", "a", ""}, "[S]\r\nb=2"},
      {"erase section", sections, {Op::Erase, "b", "", ""}, "[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n"},
      {"replace section",
       sections,
       {Op::Replace, "B", "", ""},
       "[A]\r\nx=1\r\n\r\n[B]\r\nn=1\r\nm=2\r\n[C]\r\nz=3\r\n"},
      {"line breaks in a value", "[S]\r\n", {Op::Set, "S", "k", "a\r\n[X]\nb=1"}, "[S]\r\nk=a  [X] b=1\r\n"},
      {"binary bytes kept",
       "\x01\xFF\0junk\r\n[S]\r\nk=\x80\0v\r\n"s,
       {Op::Set, "S", "n", "\xE4\0x"s},
       "\x01\xFF\0junk\r\n[S]\r\nk=\x80\0v\r\nn=\xE4\0x\r\n"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The "-" case needs the file to be absent, and the case before may have left one.
    std::filesystem::remove(dir / "PROG/T.INI");
    if (c.before != "-") prog("T.INI", c.before);
    bool ok = false;
    switch (c.op.kind) {
      case Op::Set:
        ok = WRITEPRIVATEPROFILESTRINGA(c.op.section, c.op.key, c.op.value, ".\\T.INI");
        break;
      case Op::Remove:
        // No value at all removes the key, whereas an empty string would write "k=".
        ok = WRITEPRIVATEPROFILESTRINGA(c.op.section, c.op.key, std::nullopt, ".\\T.INI");
        break;
      case Op::Erase:
        ok = WRITEPRIVATEPROFILESECTIONA(c.op.section, std::nullopt, ".\\T.INI");
        break;
      case Op::Replace:
        ok = WRITEPRIVATEPROFILESECTIONA(c.op.section, std::vector<std::string>{"n=1", "m=2"}, ".\\T.INI");
        break;
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(progFile("T.INI"), c.after);
  }
}

// The first section of a matching name answers alone: "only" stands in the second [S] and is not
// found. Names match in any case, the first of two equal keys wins, and an empty key does not find
// the "=nokey" line. The size counts the terminator, for the default as well: 4 gives "abc" and 3
// gives "df".
TEST_F(ProfileString, ReadsFindTheFirstKeyLine) {
  prog("R.INI",
       "k=orphan\r\n[s]\r\n;k=comment\r\n=nokey\r\nK = first \r\nk=second\r\n[S]\r\nk=dup\r\nonly=later\r\n"
       "[V]\r\nlong=abcdef\r\n" +
           std::string(100000, 'x') + "\r\n");
  struct Case {
    const char* section;
    const char* key;
    unsigned long size;
    const char* expected;
  };
  for (const Case& c :
       {Case{"S", "k", 100, "first"}, Case{"S", "", 100, "dflt"}, Case{"S", "nokey", 100, "dflt"},
        Case{"s ", " ONLY", 100, "dflt"}, Case{"V", "long", 4, "abc"}, Case{"V", "missing", 3, "df"},
        Case{"none", "k", 100, "dflt"}})
    EXPECT_EQ(read(c.section, c.key, "dflt", c.size, ".\\R.INI"), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(read("S", "k", "dflt", 100, ".\\MISSING.INI"), "dflt");
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG/MISSING.INI"));

  std::string buffer;
  unsigned long n = GETPRIVATEPROFILESECTIONA("S", buffer, 100, ".\\R.INI");
  // The count takes in each line's NUL but not the final one that closes the list, hence n + 1.
  // The comment line is left out, "=nokey" is kept, and the blanks around "K = first " are gone.
  EXPECT_EQ(buffer.substr(0, n + 1), "=nokey\0K=first\0k=second\0\0"s);
}

TEST_F(ProfileString, FailedWritesSayNoAndKeepTheFile) {
  prog("F.INI", "[S]\r\nk=1\r\n");
  // Names that could not be read back are refused. Stored as "a=b=v", the key "a=b" would come
  // back as key a with the value "b=v".
  EXPECT_FALSE(WRITEPRIVATEPROFILESTRINGA("S", "", "v", ".\\F.INI"));
  EXPECT_FALSE(WRITEPRIVATEPROFILESTRINGA("S", "a=b", "v", ".\\F.INI"));
  EXPECT_FALSE(WRITEPRIVATEPROFILESTRINGA("S]", "a", "v", ".\\F.INI"));
  EXPECT_EQ(progFile("F.INI"), "[S]\r\nk=1\r\n");

  // The next two failures come from the file system instead: a path that cannot be written, and a
  // folder that does not exist and is not created for the write.
  std::string target = platform::programPath(test::unwritablePath(dir));
  EXPECT_FALSE(WRITEPRIVATEPROFILESTRINGA("S", "k", "v", target));
  EXPECT_FALSE(WRITEPRIVATEPROFILESTRINGA("S", "k", "v", ".\\NO_SUCH_DIR\\X.INI"));
  // Nothing written, nothing created.
  EXPECT_TRUE(WRITEPRIVATEPROFILESTRINGA("S", "k", std::nullopt, ".\\NEW.INI"));
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG/NEW.INI"));
}

// The children set different keys in the same two sections, even k in T and odd k in S. A write
// based on an outdated copy of the file would drop the other child's key, which the last loop
// would then read as "lost".
TEST_F(ProfileString, TwoProcessesWritingLoseNoKey) {
  prog("RACE.INI", "[S]\r\nbase=1\r\n");
  constexpr int kProcesses = 2, kKeys = 60;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      for (int k = 0; k < kKeys; ++k)
        ok &= WRITEPRIVATEPROFILESTRINGA(k % 2 ? "S" : "T", "p" + std::to_string(p) + "k" + std::to_string(k),
                                         std::to_string(k), ".\\RACE.INI");
      // Leaves at once with the result as exit status; returning would let the child go on as a
      // second test run.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  // Readers meanwhile always see a whole file.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(read("S", "base", "", 10, ".\\RACE.INI"), "1");
  // The children must have ended before the keys are checked, or keys still to be written would
  // look lost.
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < kProcesses; ++p)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(read(k % 2 ? "S" : "T", "p" + std::to_string(p) + "k" + std::to_string(k), "lost", 10,
                     ".\\RACE.INI"),
                std::to_string(k));
}

// A draw writes its digits in place only when they keep their length and
// lie in one disk sector (a crash then leaves the old or the new ones);
// a carry across a sector's end, or a longer number, replaces the file.
// Either way the draw takes away what a killed replacement left.
TEST_F(ProfileString, DrawnDigitsGoInPlaceOnlyWithinOneSector) {
  struct Case {
    const char* what;
    size_t digitsAt;  // offset of the counter's first digit
    const char* before;
    const char* after;
    bool inPlace;
  };
  // With the counter at 511, its first digit is the last byte of one 512-byte sector and its
  // second the first byte of the next. 19 to 20 changes both, which one sector write cannot do.
  const Case cases[] = {
      {"one digit", 100, "18", "19", true},
      {"a carry within a sector", 100, "19", "20", true},
      {"a carry across a sector's end", 511, "19", "20", false},
      {"a longer number", 100, "99", "100", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string head = "[ORDER]\r\nNUMBER=";
    // The 11 is the padding's fixed part, "[PAD]", "x=" and two line ends. For offset 100 that
    // makes 73 letters: 73 + 11 + 16 bytes of head = 100.
    const std::string pad = "[PAD]\r\nx=" + std::string(c.digitsAt - head.size() - 11, 'p') + "\r\n";
    ASSERT_EQ((pad + head).size(), c.digitsAt);
    prog("C.INI", pad + head + c.before + "\r\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "PROG/C.INI").c_str(), &st), 0);
    // The inode tells the two ways of writing apart: digits written in place keep it, a replaced
    // file has a new one.
    const ino_t was = st.st_ino;
    const auto leftover = dir.path() / "PROG/.C.INI.tmp999999-0badcafe";
    prog(".C.INI.tmp999999-0badcafe", "half");
    // Sets the leftover's modification time an hour back and leaves its access time alone, so it
    // looks abandoned and not like a copy being written right now.
    const struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, leftover.c_str(), old, 0), 0);
    ASSERT_TRUE(drawProfileString("ORDER", "NUMBER", ".\\C.INI", [&](std::optional<std::string_view> v) {
      return std::optional<std::string>(std::to_string(std::atol(std::string(v.value_or("0")).c_str()) + 1));
    }));
    EXPECT_EQ(progFile("C.INI"), pad + head + c.after + "\r\n");
    ASSERT_EQ(::stat((dir.path() / "PROG/C.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_ino == was, c.inPlace);
    EXPECT_FALSE(std::filesystem::exists(leftover));
  }
}

// Processes drawing from one counter at once, some killed on the way: no
// value twice, every value a process was handed stays below the stored
// counter (so none is handed out again), and the rest of the file keeps its
// bytes. The counter passes from one to several digits, so both ways of
// writing (its digits in place, the whole file replaced) are taken. Readers
// meanwhile always see the other keys.
TEST_F(ProfileString, DrawnCountersNeverRepeatAcrossProcesses) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::optional<std::string> before;  // none: no file yet
    // The "#" marks where the final counter is put in before the bytes are compared.
    std::string rest;                   // what the file holds besides the counter
  };
  const Case cases[] = {
      {"no file yet", std::nullopt, ""},
      {"a used file",
       "; shared\r\n[USER]\r\nNAME=Kim\r\n[ORDER]\r\nRECSTATUS=1\r\nNUMBER=0\r\n[LAST]\r\nx=1\r\n",
       "; shared\r\n[USER]\r\nNAME=Kim\r\n[ORDER]\r\nRECSTATUS=1\r\nNUMBER=#\r\n[LAST]\r\nx=1\r\n"},
  };
  constexpr int kProcesses = 4, kDraws = 150;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "PROG/U.INI");
    if (c.before) prog("U.INI", *c.before);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        // "w" empties the log of the case before. The name is relative and is read back from PROG
        // below, so the test relies on PROG being the working directory.
        std::FILE* log = std::fopen(("drawn" + std::to_string(p)).c_str(), "w");
        for (int k = 0; k < kDraws; ++k) {
          long drawn = -1;
          const bool ok =
              drawProfileString("ORDER", "NUMBER", ".\\U.INI", [&](std::optional<std::string_view> v) {
                // With no file or no key yet, the callback gets no value and the count starts at
                // 1.
                drawn = (v ? std::atol(std::string(*v).c_str()) : 0) + 1;
                return std::optional<std::string>(std::to_string(drawn));
              });
          if (!ok) _exit(1);
          std::fprintf(log, "%ld\n", drawn);
          // Flushed after every number, since neither SIGKILL nor _exit writes out what stdio
          // still holds, and numbers already drawn would be missing from the log.
          std::fflush(log);
        }
        _exit(0);
      }
      children.push_back(pid);
    }
    // One process killed while the others draw.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(children.back(), SIGKILL);
    if (c.before) {
      for (int i = 0; i < 200; ++i) ASSERT_EQ(read("USER", "NAME", "", 10, ".\\U.INI"), "Kim");
    }
    for (size_t i = 0; i < children.size(); ++i) {
      int status = 0;
      waitpid(children[i], &status, 0);
      // The last child is left out: it may have been killed or may have finished before the signal
      // came.
      if (i + 1 < children.size()) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      }
    }
    std::set<long> drawn;
    int handed = 0;
    for (int p = 0; p < kProcesses; ++p) {
      std::ifstream in(dir / "PROG" / ("drawn" + std::to_string(p)));
      // The insert fails for a number already in the set, whichever process logged it.
      for (long v; in >> v; ++handed) EXPECT_TRUE(drawn.insert(v).second) << "drawn twice: " << v;
    }
    ASSERT_FALSE(drawn.empty());
    const long stored = std::atol(read("ORDER", "NUMBER", "", 20, ".\\U.INI").c_str());
    // Not an exact match: a child killed between storing its number and logging it leaves the
    // counter one above the highest number logged. That number is skipped, not repeated.
    EXPECT_GE(stored, *drawn.rbegin());
    // The three children left alone log 150 draws each, so at least 450; the killed one adds
    // however many it managed.
    EXPECT_GE(handed, (kProcesses - 1) * kDraws);
    std::string expected = "[ORDER]\r\nNUMBER=#\r\n";
    if (c.before) expected = c.rest;
    // Puts the stored counter in for the "#", so the comparison covers each byte of the file, the
    // untouched sections included.
    expected.replace(expected.find('#'), 1, std::to_string(stored));
    EXPECT_EQ(progFile("U.INI"), expected);
  }
}

}  // namespace
}  // namespace orv::config
