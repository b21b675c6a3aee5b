// Cross-checks with another dBase implementation, Debian's python3-dbf:
// it reads what the engine wrote, and the engine reads what it wrote.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dbf/DbfTestSupport.h"
#include "platform/Number.h"

namespace orv::test::dbf {
namespace {

const char* kPython = "/usr/bin/python3";

// Runs python with a script and arguments; returns its output, or nullopt
// when it failed.
std::optional<std::string> runPython(const std::string& script, const std::vector<std::string>& args) {
  // Only standard output goes through this pipe; what python writes to standard error is not part
  // of the returned text.
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    // With -c, python puts what follows the script into sys.argv from index 1, so the scripts
    // below find the table path in sys.argv[1].
    std::vector<std::string> all = {kPython, "-W", "ignore", "-c", script};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must stay unchanged until execv; the
    // closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(kPython, argv.data());
    // Reached only when execv fails. The nonzero code becomes nullopt in the parent, and _exit
    // keeps the forked copy from running the test program's exit handlers.
    _exit(127);
  }
  // While the parent kept its own write end open, the read loop would never see the end of the
  // output.
  close(out[1]);
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
  close(out[0]);
  // Waiting comes after reading: a child with more output than the pipe holds would block on its
  // write and never exit.
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

void requirePythonDbf() {
  if (runPython("import dbf", {})) return;
  // Unset, empty or "0" means a missing module skips the test; another value, such as "1", makes
  // it a failure.
  const char* require = std::getenv("ORV_REQUIRE_DB");
  if (require && *require && std::string(require) != "0")
    FAIL() << "python3-dbf is missing (scripts/install-deps.sh)";
  GTEST_SKIP() << "python3-dbf is not installed";
}

struct PeerRow {
  std::string name;
  double qty;
  Date day;
  bool ok;
  std::string note;
};

// The write script further down repeats these rows by hand in the same order, so change both
// together. They cover an empty name, date and memo, a negative number, 99999.99 filling all 8
// places of QTY, a 704-byte memo and one with a line break.
const std::vector<PeerRow> kRows = {
    {"Anna", 12.5, Date::fromYmd(2024, 2, 29), true, "short memo"},
    {"", -0.75, Date(), false, ""},
    {"Zeta Omega", 99999.99, Date::fromYmd(1999, 12, 31), true, std::string(700, 'm') + " end"},
    {"Bob", 0, Date::fromYmd(2030, 1, 1), false, "line one\r\nline two"},
};

// One line per record as the python side prints it.
std::string expectedLine(const PeerRow& r) {
  // The script prints NAME with its field padding, hence the fill to 10. The first row gives "Anna
  // |12.50|20240229|T|10:short memo".
  std::string name = r.name;
  name.resize(10, ' ');
  std::string day = r.day.empty() ? "" : r.day.dtos();
  // The size counts bytes but python's len counts characters, so the two agree only while the
  // notes are plain ASCII.
  return name + "|" + platform::fixedText(r.qty, 2) + "|" + day + "|" + (r.ok ? "T" : "F") + "|" +
         std::to_string(r.note.size()) + ":" + r.note + "\n";
}

const char* kReadScript = R"(
import sys, dbf
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
for r in t:
    day = r.day.strftime('%Y%m%d') if r.day else ''
    note = r.note or ''
    sys.stdout.write('%s|%.2f|%s|%s|%d:%s\n' % (r.name, r.qty, day, 'T' if r.ok else 'F', len(note), note))
t.close()
)";

TEST(DbfPeer, PythonDbfReadsATableTheEngineWrote) {
  requirePythonDbf();
  TempDir dir;
  fs::path p = dir / "engine.dbf";
  ASSERT_TRUE(createTable(
      p,
      {{"NAME", 'C', 10, 0}, {"QTY", 'N', 8, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}, {"NOTE", 'M', 10, 0}},
      nullptr));
  {
    // The enclosing block ends this exclusive use before python opens the table.
    auto t = openTable(p, true);
    ASSERT_TRUE(t->createIndex(dir / "name.ntx", "", "UPPER(NAME)")) << t->error();
    ASSERT_TRUE(t->createIndex(dir / "qty.ntx", "", "STR(QTY,8,2)+DTOS(DAY)")) << t->error();
    for (const auto& r : kRows) {
      ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
      ASSERT_TRUE(t->put("NAME", Value(r.name)) && t->put("QTY", Value(r.qty)) &&
                  t->put("DAY", Value(r.day)) && t->put("OK", Value(r.ok)) && t->put("NOTE", Value(r.note)));
    }
    // A changed memo: the reader must follow the new block.
    t->gotoRecord(1);
    // The text equals the old one, so the expected lines can still be built from kRows.
    ASSERT_TRUE(t->put("NOTE", Value(kRows[0].note)));
    ASSERT_TRUE(t->commit());
  }
  auto out = runPython(kReadScript, {p.string()});
  ASSERT_TRUE(out) << "python3-dbf could not read the table";
  std::string want;
  for (const auto& r : kRows) want += expectedLine(r);
  EXPECT_EQ(*out, want);
}

TEST(DbfPeer, EngineReadsATablePythonDbfWrote) {
  requirePythonDbf();
  TempDir dir;
  fs::path p = dir / "python.dbf";
  // The raw string leaves \r\n in the last row as an escape for python to turn into CR and LF.
  const char* write = R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'name C(10); qty N(8,2); day D; ok L; note M', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('Anna', 12.5, datetime.date(2024, 2, 29), True, 'short memo'))
t.append(('', -0.75, None, False, ''))
t.append(('Zeta Omega', 99999.99, datetime.date(1999, 12, 31), True, 'm' * 700 + ' end'))
t.append(('Bob', 0, datetime.date(2030, 1, 1), False, 'line one\r\nline two'))
t.close()
)";
  ASSERT_TRUE(runPython(write, {p.string()}));
  auto t = openTable(p);
  ASSERT_TRUE(t);
  // This must stop the test on a mismatch, since the walk below uses its counter as an index into
  // kRows.
  ASSERT_EQ(t->recordCount(), kRows.size());
  size_t i = 0;
  for (bool more = t->goTop(); more; more = t->skip(), ++i) {
    const PeerRow& r = kRows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(platform::trimRight(t->get("NAME").text()), r.name);
    EXPECT_DOUBLE_EQ(t->get("QTY").number(), r.qty);
    EXPECT_EQ(t->get("DAY").date(), r.day);
    EXPECT_EQ(t->get("OK").logical(), r.ok);
    EXPECT_EQ(t->get("NOTE").text(), r.note);
  }
  EXPECT_EQ(i, kRows.size());
  // And the engine goes on writing into it: python reads the result.
  ASSERT_TRUE(t->gotoRecord(2));
  ASSERT_TRUE(t->put("NOTE", Value("added later")));
  ASSERT_TRUE(t->createIndex(dir / "day.ntx", "", "DTOS(DAY)"));
  ASSERT_TRUE(t->commit());
  t.reset();
  auto out = runPython(kReadScript, {p.string()});
  ASSERT_TRUE(out);
  // Record 2 had no memo before; its line should now read "          |-0.75||F|11:added later".
  PeerRow changed = kRows[1];
  changed.note = "added later";
  EXPECT_NE(out->find(expectedLine(changed)), std::string::npos) << *out;
}

}  // namespace
}  // namespace orv::test::dbf
