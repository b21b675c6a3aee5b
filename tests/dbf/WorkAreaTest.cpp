// Tables written and read by the engine: values, navigation, indexes,
// maintenance and damaged files.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "dbf/DbfTestSupport.h"
#include "platform/CodePage.h"

namespace orv::test::dbf {
namespace {

const std::vector<FieldInfo> kFields = {
    {"NAME", 'C', 12, 0}, {"QTY", 'N', 7, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}, {"NOTE", 'M', 10, 0}};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

struct Row {
  std::string name;
  double qty;
  Date day;
  bool ok;
  std::string note;
};

// A table with the rows appended in order (record n = rows[n-1]).
fs::path makeTable(const TempDir& dir, const std::vector<Row>& rows, const std::string& name = "t.dbf") {
  std::string error;
  fs::path p = dir / name;
  EXPECT_TRUE(createTable(p, kFields, &error)) << error;
  auto t = openTable(p, true);
  for (const auto& r : rows) {
    EXPECT_EQ(t->appendBlank(), DbfStatus::Ok);
    EXPECT_TRUE(t->put("NAME", Value(r.name)));
    EXPECT_TRUE(t->put("QTY", Value(r.qty)));
    EXPECT_TRUE(t->put("DAY", Value(r.day)));
    EXPECT_TRUE(t->put("OK", Value(r.ok)));
    EXPECT_TRUE(t->put("NOTE", Value(r.note))) << t->error();
  }
  EXPECT_TRUE(t->commit());
  return p;
}

std::vector<Row> someRows(int n) {
  std::vector<Row> rows;
  for (int i = 1; i <= n; ++i)
    rows.push_back({"N" + std::to_string((i * 37) % 101), i * 1.5 - 10, Date::fromYmd(2024, 3, 1) + i,
                    i % 2 == 0, i % 3 == 0 ? "" : "note " + std::to_string(i)});
  return rows;
}

std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

TEST(WorkAreaValues, WrittenBytesAndValuesReadBack) {
  TempDir dir;
  fs::path p = makeTable(dir, {{"Anna", 12.5, Date::fromYmd(2024, 2, 29), true, "first memo"},
                               {"", 0, Date(), false, ""},
                               {"Bob", -3.25, Date::fromYmd(1999, 12, 31), false, std::string(1500, 'x')}});
  const std::string dbf = readFile(p);
  ASSERT_EQ(dbf.size(), 32u * 6 + 1 + 3 * 39 + 1);
  EXPECT_EQ(uint8_t(dbf[0]), 0x83);
  EXPECT_EQ(uint8_t(dbf[4]), 3);
  EXPECT_EQ(uint8_t(dbf[8]), 32 * 6 + 1);
  EXPECT_EQ(dbf[32 * 6], '\x0D');
  EXPECT_EQ(dbf.back(), '\x1A');
  const size_t r1 = 32 * 6 + 1;
  EXPECT_EQ(dbf.substr(r1, 39), " Anna          12.5020240229T         1");
  EXPECT_EQ(dbf.substr(r1 + 39, 39), "                0.00        F          ");
  EXPECT_EQ(dbf.substr(r1 + 78 + 20, 19), "19991231F         2");
  const std::string dbt = readFile(dir / "t.dbt");
  EXPECT_EQ(dbt.substr(512, 12), "first memo\x1A\x1A");
  EXPECT_EQ(uint8_t(dbt[0]), 5);  // the header, one block for the first memo, three for the next: next free 5
  EXPECT_EQ(dbt.size(), 5u * 512);

  auto t = openTable(p);
  ASSERT_TRUE(t);
  struct Want {
    uint32_t recno;
    const char* field;
    Value value;
  };
  const Want wants[] = {
      {1, "name", Value(padded("Anna", 12))},
      {1, "QTY", Value(12.5)},
      {1, "Day", Value(Date::fromYmd(2024, 2, 29))},
      {1, "OK", Value(true)},
      {1, "NOTE", Value("first memo")},
      {2, "NAME", Value(padded("", 12))},
      {2, "QTY", Value(0.0)},
      {2, "DAY", Value(Date())},
      {2, "OK", Value(false)},
      {2, "NOTE", Value("")},
      {3, "QTY", Value(-3.25)},
      {3, "NOTE", Value(std::string(1500, 'x'))},
  };
  for (const auto& w : wants) {
    ASSERT_TRUE(t->gotoRecord(w.recno));
    Value v = t->get(w.field);
    EXPECT_EQ(v.typeLetter(), w.value.typeLetter()) << w.recno << w.field;
    EXPECT_EQ(v.text(), w.value.text()) << w.recno << " " << w.field;
    EXPECT_EQ(v.number(), w.value.number()) << w.recno << " " << w.field;
    EXPECT_EQ(v.date(), w.value.date()) << w.recno << " " << w.field;
    EXPECT_EQ(v.logical(), w.value.logical()) << w.recno << " " << w.field;
  }
}

TEST(WorkAreaValues, BlankRecordReadsEmpty) {
  TempDir dir;
  fs::path p = dir / "b.dbf";
  ASSERT_TRUE(createTable(p, kFields, nullptr));
  auto t = openTable(p);
  ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
  EXPECT_EQ(t->get("NAME").text(), std::string(12, ' '));
  EXPECT_TRUE(t->get("QTY").isNumber());
  EXPECT_EQ(t->get("QTY").number(), 0);
  EXPECT_TRUE(t->get("DAY").date().empty());
  EXPECT_FALSE(t->get("OK").logical());
  EXPECT_EQ(t->get("NOTE").text(), "");
  EXPECT_TRUE(t->get("NOSUCH").isNil());
}

TEST(WorkAreaValues, WrongValuesAreRefusedAndLeaveTheRecord) {
  TempDir dir;
  fs::path p = makeTable(dir, someRows(1));
  auto t = openTable(p);
  struct Case {
    const char* field;
    Value value;
    const char* error;
  };
  const Case cases[] = {
      {"NAME", Value(5.0), "takes a text"},     {"QTY", Value("5"), "takes a number"},
      {"QTY", Value(123456.0), "does not fit"}, {"DAY", Value("20240101"), "takes a date"},
      {"OK", Value(1.0), "takes a logical"},    {"NOTE", Value(true), "takes a text"},
      {"MISSING", Value("x"), "no field"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(t->put(c.field, c.value)) << c.field;
    EXPECT_NE(t->error().find(c.error), std::string::npos) << t->error();
  }
  EXPECT_EQ(t->get("QTY").number(), -8.5);
  // Too long a text is cut to the field, as dBase does.
  EXPECT_TRUE(t->put("NAME", Value("a name longer than twelve")));
  EXPECT_EQ(t->get("NAME").text(), "a name longe");

  auto ro = openTable(p, false, true);
  EXPECT_FALSE(ro->put("NAME", Value("x")));
  EXPECT_EQ(ro->appendBlank(), DbfStatus::Failed);
  EXPECT_FALSE(ro->deleteRecord());
}

// A record appended with its values, shared and exclusive: the values and
// the keys are there for another user at once; a value its field refuses
// appends nothing.
TEST(WorkAreaValues, AppendedWithValuesOrNotAtAll) {
  for (bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    TempDir dir;
    fs::path p = makeTable(dir, someRows(2));
    auto t = openTable(p, exclusive);
    ASSERT_TRUE(t->createIndex(dir / "name.ntx", "NAME", "NAME"));
    const int name = t->fieldIndex("NAME"), qty = t->fieldIndex("QTY"), note = t->fieldIndex("NOTE");
    EXPECT_EQ(t->appendRecord({{qty, Value(123456.0)}}), DbfStatus::Failed);
    EXPECT_NE(t->error().find("does not fit"), std::string::npos) << t->error();
    EXPECT_EQ(t->appendRecord({{99, Value("x")}}), DbfStatus::Failed);
    EXPECT_EQ(t->recordCount(), 2u);

    ASSERT_EQ(t->appendRecord({{name, Value("ZED")}, {qty, Value(2.25)}, {note, Value("a memo")}}),
              DbfStatus::Ok);
    EXPECT_EQ(t->recno(), 3u);
    EXPECT_EQ(t->get("NAME").text(), padded("ZED", 12));
    EXPECT_TRUE(t->get("DAY").date().empty());
    ASSERT_TRUE(t->commit(false));
    t->unlockAll();
    if (exclusive) t.reset();
    auto other = openTable(p);
    ASSERT_TRUE(other->openIndex(dir / "name.ntx"));
    ASSERT_TRUE(other->seek(Value("ZED")));
    EXPECT_EQ(other->recno(), 3u);
    EXPECT_EQ(other->get("QTY").number(), 2.25);
    EXPECT_EQ(other->get("NOTE").text(), "a memo");
  }
}

// Records appended together come one after the other, each locked for the
// appender and keyed; another user finds them all by key.
TEST(WorkAreaValues, RecordsAppendedTogetherAreLockedAndKeyed) {
  TempDir dir;
  fs::path p = makeTable(dir, someRows(2));
  auto t = openTable(p);
  ASSERT_TRUE(t->createIndex(dir / "name.ntx", "NAME", "NAME"));
  auto other = openTable(p);
  ASSERT_TRUE(other->openIndex(dir / "name.ntx"));
  const int name = t->fieldIndex("NAME"), note = t->fieldIndex("NOTE");
  uint32_t first = 0;
  EXPECT_EQ(t->appendRecords({{{name, Value("A1")}}, {{name, Value(5.0)}}}, &first), DbfStatus::Failed);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(other->recordCount(), 2u);

  ASSERT_EQ(
      t->appendRecords({{{name, Value("B1")}, {note, Value("first")}}, {{name, Value("B2")}}, {}}, &first),
      DbfStatus::Ok);
  EXPECT_EQ(first, 3u);
  EXPECT_EQ(t->recno(), 5u);
  EXPECT_EQ(t->lockedRecords(), (std::vector<uint32_t>{3, 4, 5}));
  EXPECT_EQ(other->lockRecord(4), DbfStatus::Busy);
  ASSERT_TRUE(t->commit(false));
  t->unlockAll();
  EXPECT_EQ(other->lockRecord(4), DbfStatus::Ok);
  ASSERT_TRUE(other->seek(Value("B1")));
  EXPECT_EQ(other->recno(), 3u);
  EXPECT_EQ(other->get("NOTE").text(), "first");
  ASSERT_TRUE(other->seek(Value("B2")));
  EXPECT_EQ(other->recno(), 4u);
  EXPECT_EQ(other->recordCount(), 5u);
}

TEST(WorkAreaValues, TextIsConvertedToTheTablesCodePage) {
  TempDir dir;
  fs::path p = dir / "cp.dbf";
  ASSERT_TRUE(createTable(p, {{"NAME", 'C', 4, 0}, {"NOTE", 'M', 10, 0}}, nullptr));
  const std::string oemUmlaut = platform::utf8ToOem("\xC3\xA4");  // a-umlaut in the program's page
  OpenOptions o;
  o.codePage = 1252;
  {
    auto t = WorkArea::open(p, "CP", o, nullptr, nullptr);
    ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
    ASSERT_TRUE(t->put("NAME", Value(oemUmlaut)));
    ASSERT_TRUE(t->put("NOTE", Value(oemUmlaut)));
    EXPECT_EQ(t->get("NAME").text(), padded(oemUmlaut, 4));
  }
  const std::string dbf = readFile(p);
  EXPECT_EQ(dbf.substr(32 * 3 + 1 + 1, 1), "\xE4");  // a-umlaut in 1252
  auto t = WorkArea::open(p, "CP", o, nullptr, nullptr);
  EXPECT_EQ(t->get("NOTE").text(), oemUmlaut);
}

TEST(WorkAreaValues, CreateTableRefusesBadStructures) {
  TempDir dir;
  struct Case {
    std::vector<FieldInfo> fields;
    const char* error;
  };
  const Case cases[] = {
      {{}, "1 to 1000 fields"},
      {{{"TOOLONGNAME1", 'C', 5, 0}}, "not valid"},
      {{{"A", 'C', 5, 0}, {"a", 'C', 5, 0}}, "repeated"},
      {{{"A", 'X', 5, 0}}, "not possible"},
      {{{"A", 'N', 5, 4}}, "not possible"},
      {{{"A", 'D', 6, 0}}, "not possible"},
      {{{"A", 'C', 0, 0}}, "not possible"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(createTable(dir / "x.dbf", c.fields, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "x.dbf"));
  }
  ASSERT_TRUE(createTable(dir / "x.dbf", {{"A", 'C', 5, 0}}, nullptr));
  std::string error;
  EXPECT_FALSE(createTable(dir / "x.dbf", {{"A", 'C', 5, 0}}, &error));
  EXPECT_NE(error.find("exists already"), std::string::npos);
}

// Damaged files: a clear error on open, and the file left as it was.
TEST(WorkAreaDamage, DamagedTablesAreRefusedUntouched) {
  TempDir dir;
  fs::path good = makeTable(dir, someRows(5), "good.dbf");
  const std::string bytes = readFile(good);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* error;
  };
  auto setByte = [](size_t at, char v) { return [=](std::string& b) { b[at] = v; }; };
  const Case cases[] = {
      {"empty file", [](std::string& b) { b.clear(); }, "too short"},
      {"cut in the header", [](std::string& b) { b.resize(100); }, "truncated inside its header"},
      {"cut in the records", [](std::string& b) { b.resize(b.size() - 60); }, "the file holds only 3"},
      {"record count too high", setByte(4, 9), "counts 9 records"},
      {"unknown version", setByte(0, 0x30), "unknown dBase version"},
      {"unknown field type", setByte(32 + 11, 'X'), "unknown type 'X'"},
      {"impossible date length", setByte(32 * 3 + 16, 9), "impossible length"},
      {"record length off", setByte(10, 50), "record length"},
      {"header length too small", setByte(8, 40), "header"},
      {"no terminator", setByte(32 * 6, 'A'), "damaged header"},
  };
  for (const auto& c : cases) {
    std::string damaged = bytes;
    c.damage(damaged);
    fs::path p = dir / "bad.dbf";
    writeFile(p, damaged);
    fs::copy_file(dir / "good.dbt", dir / "bad.dbt", fs::copy_options::overwrite_existing);
    for (bool exclusive : {false, true}) {
      DbfStatus status = DbfStatus::Ok;
      std::string error;
      auto t = openTable(p, exclusive, false, &status, &error);
      EXPECT_FALSE(t) << c.what;
      EXPECT_EQ(status, DbfStatus::Failed) << c.what;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(readFile(p), damaged) << c.what;
  }
}

TEST(WorkAreaDamage, MissingOrDamagedMemoFile) {
  TempDir dir;
  fs::path p = makeTable(dir, someRows(5));
  const std::string dbt = readFile(dir / "t.dbt");
  fs::remove(dir / "t.dbt");
  std::string error;
  DbfStatus status;
  EXPECT_FALSE(openTable(p, false, false, &status, &error));
  EXPECT_NE(error.find("memo file"), std::string::npos) << error;

  // Cut behind the first text: later memos read empty with an error, never a crash.
  writeFile(dir / "t.dbt", dbt.substr(0, 1024));
  auto t = openTable(p);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->get("NOTE").text(), "note 1");
  t->gotoRecord(5);
  EXPECT_EQ(t->get("NOTE").text(), "");
  EXPECT_NE(t->error().find("outside the memo file"), std::string::npos) << t->error();
  // Not a block number at all.
  t->gotoRecord(1);
  ASSERT_TRUE(t->put("NAME", Value("x")));
  t.reset();
  std::string bytes = readFile(p);
  bytes.replace(32 * 6 + 1 + 29, 10, "   12x4   ");
  writeFile(p, bytes);
  t = openTable(p);
  EXPECT_EQ(t->get("NOTE").text(), "");
  EXPECT_NE(t->error().find("no memo block number"), std::string::npos) << t->error();
}

void setNextFreeBlock(const fs::path& dbt, uint32_t next) {
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((next >> (8 * i)) & 0xFF);
  std::fstream f(dbt, std::ios::in | std::ios::out | std::ios::binary);
  f.write(bytes, 4);
  ASSERT_TRUE(f.good());
}

// A next-free block past the end of the memo file is damage: new texts go
// behind the last block, never to a far block nor over committed ones.
TEST(WorkAreaDamage, MemoNextFreePastTheEndTakesTheEnd) {
  for (uint32_t next : {0xFFFFFFFEu, 0xFFFFFFFFu, 100000u}) {
    SCOPED_TRACE(next);
    TempDir dir;
    fs::path p = makeTable(dir, someRows(2));  // "note 1", "note 2"
    const auto size = fs::file_size(dir / "t.dbt");
    setNextFreeBlock(dir / "t.dbt", next);
    {
      auto t = openTable(p);
      for (int n = 3; n <= 5; ++n) {
        ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
        ASSERT_TRUE(t->put("NOTE", Value("added " + std::to_string(n)))) << t->error();
      }
      ASSERT_TRUE(t->commit()) << t->error();
    }
    EXPECT_EQ(fs::file_size(dir / "t.dbt"), size + 3 * 512);
    auto t = openTable(p);
    for (uint32_t n = 1; n <= 5; ++n) {
      ASSERT_TRUE(t->gotoRecord(n));
      EXPECT_EQ(t->get("NOTE").text(), (n <= 2 ? "note " : "added ") + std::to_string(n)) << t->error();
    }
  }
}

// A memo file as long as the 4-byte next-free block can count: a text that
// would start at a block record fields cannot name is refused, not written.
TEST(WorkAreaDamage, FullMemoFileRefusesTheText) {
  TempDir dir;
  fs::path p = makeTable(dir, someRows(1));
  const uint64_t size = uint64_t(0xFFFFFFFFu) * 512;  // sparse
  std::error_code ec;
  fs::resize_file(dir / "t.dbt", size, ec);
  if (ec) GTEST_SKIP() << "the file system takes no sparse file of 2 TiB: " << ec.message();
  setNextFreeBlock(dir / "t.dbt", 0xFFFFFFFFu);
  {
    auto t = openTable(p);
    EXPECT_FALSE(t->put("NOTE", Value("one more")));
    EXPECT_NE(t->error().find("memo file is full"), std::string::npos) << t->error();
    EXPECT_EQ(t->get("NOTE").text(), "note 1");
  }
  EXPECT_EQ(fs::file_size(dir / "t.dbt"), size);
}

TEST(WorkAreaDamage, MissingTableIsNotFound) {
  TempDir dir;
  DbfStatus status = DbfStatus::Ok;
  std::string error;
  EXPECT_FALSE(openTable(dir / "none.dbf", false, false, &status, &error));
  EXPECT_EQ(status, DbfStatus::NotFound);
  EXPECT_EQ(error, "Table " + (dir / "none.dbf").string() + " does not exist!");
}

// In a folder other users may write, a table, memo or index whose name is
// a link or a second name of another file is refused as what was opened
// (whatever the name showed before), and one that is a FIFO is never
// waited at; in a folder of this user alone a link to a table still opens.
TEST(WorkAreaDamage, ATableMemoOrIndexThatIsNoPlainFileIsRefusedNeverWaitedAt) {
  TempDir dir, away;
  const fs::path p = makeTable(dir, someRows(3));
  {
    auto t = openTable(p, true);
    ASSERT_TRUE(t && t->createIndex(dir / "name.ntx", "NAME", "NAME"));
  }
  const auto opens = [&](std::string* error) {
    DbfStatus status = DbfStatus::Ok;
    auto t = openTable(p, false, true, &status, error);
    if (t && !t->openIndex(dir / "name.ntx", "NAME")) {
      *error = t->error();
      return false;
    }
    return t != nullptr;
  };
  struct Kind {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& file)> place;
    const char* said;
  };
  const Kind kinds[] = {
      {"a link", [](const fs::path& at, const fs::path& file) { fs::create_symlink(file, at); },
       "a link stands at its name"},
      {"a second name", [](const fs::path& at, const fs::path& file) { fs::create_hard_link(file, at); },
       "second name of another file"},
      {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); },
       "no plain file (a FIFO or a device)"},
  };
  fs::permissions(dir.path(), fs::perms::all);
  for (const char* name : {"t.dbf", "t.dbt", "name.ntx"}) {
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::string(name) + ": " + k.what);
      const fs::path at = dir / name, file = away / name;
      fs::rename(at, file);
      k.place(at, file);
      // A wait at the FIFO lasts for good: one still under way after ten
      // seconds is ended by a writer, which a reader waiting there lets in.
      std::atomic<bool> done{false}, letGo{false};
      std::thread writer([&] {
        for (int i = 0; i < 2000 && !done.load(); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (!done.load())
          if (const int fd = ::open(at.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
            letGo.store(true);
            ::close(fd);
          }
      });
      std::string error;
      EXPECT_FALSE(opens(&error));
      done.store(true);
      writer.join();
      EXPECT_FALSE(letGo.load()) << "waited at it";
      EXPECT_NE(error.find(k.said), std::string::npos) << error;
      fs::remove(at);
      fs::rename(file, at);
      ASSERT_TRUE(opens(&error)) << error;
    }
  }
  fs::permissions(dir.path(), fs::perms::owner_all);
  fs::rename(p, away / "t.dbf");
  fs::create_symlink(away / "t.dbf", p);
  std::string error;
  EXPECT_TRUE(opens(&error)) << error;
}

// Another system user swaps a folder of the shared data folder, round after
// round, for a link to a folder of the program's user alone while the
// program opens its table, memo and index there: nothing of that folder is
// ever read; the shop's own link to the data folder, in a folder only the
// shop may change, still leads to the tables.
TEST(WorkAreaDamage, AFolderSwappedForALinkInTheDataFolderIsNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kProgram = 4343, kOther = 4242;
  constexpr int kRounds = 500;
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  for (const char* folder : {"shop", "shop/ORDER", "private", "mine"}) fs::create_directory(dir / folder);
  for (const char* folder : {"shop/ORDER", "private"}) {
    makeTable(dir, {{"SHOP", 1, Date::fromYmd(2024, 3, 1), true, "shop note"}},
              std::string(folder) + "/t.dbf");
    auto t = openTable(dir / folder / "t.dbf", true);
    ASSERT_TRUE(t && t->createIndex(dir / folder / "name.ntx", "NAME", "NAME"));
  }
  {
    auto t = openTable(dir / "private/t.dbf", true);
    ASSERT_TRUE(t && t->gotoRecord(1) && t->put("NAME", Value(std::string("PRIVATE"))) && t->commit());
  }
  fs::create_symlink("../private", dir / "shop/swap");
  fs::create_symlink("../shop", dir / "mine/data");
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    ASSERT_EQ(::lchown(e.path().c_str(), kProgram, kProgram), 0);
  ASSERT_EQ(::chown((dir / "shop").c_str(), 0, 0), 0);
  ASSERT_EQ(::chmod((dir / "shop").c_str(), 0777), 0);
  ASSERT_EQ(::chmod((dir / "private").c_str(), 0700), 0);
  struct Tally {
    std::atomic<int> shop{0}, foreign{0}, refused{0};
    std::atomic<bool> stop{false};
  };
  void* mem = ::mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  Tally* tally = new (mem) Tally;
  const auto asUser = [](uid_t uid, const std::function<void()>& run) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(9);
      ::umask(022);
      run();
      ::_exit(0);
    }
    return pid;
  };
  const pid_t swapper = asUser(kOther, [&] {
    const fs::path order = dir / "shop/ORDER", swap = dir / "shop/swap";
    while (!tally->stop.load()) {
      ::renameat2(AT_FDCWD, swap.c_str(), AT_FDCWD, order.c_str(), RENAME_EXCHANGE);
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  });
  const pid_t program = asUser(kProgram, [&] {
    for (int r = 0; r < kRounds; ++r) {
      const fs::path folder = dir / (r % 2 == 0 ? "shop/ORDER" : "mine/data/ORDER");
      auto t = openTable(folder / "t.dbf", false, true);
      if (!t || !t->openIndex(folder / "name.ntx", "NAME") || !t->goTop()) {
        ++tally->refused;
        continue;
      }
      const Value name = t->get("NAME");
      const Value note = t->get("NOTE");
      if (name.text().rfind("PRIVATE", 0) == 0)
        ++tally->foreign;
      else if (name.text().rfind("SHOP", 0) == 0 && note.text() == "shop note")
        ++tally->shop;
    }
    tally->stop.store(true);
  });
  int status = 0;
  ASSERT_EQ(::waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  tally->stop.store(true);
  ASSERT_EQ(::waitpid(swapper, &status, 0), swapper);
  EXPECT_EQ(tally->foreign.load(), 0) << "opens that read the program user's own folder";
  EXPECT_GT(tally->shop.load(), 0) << "the shop's tables were never read";
  EXPECT_EQ(tally->shop.load() + tally->refused.load(), kRounds);
  // Without the swapper both ways lead to the shop's tables.
  if (fs::is_symlink(dir / "shop/ORDER")) {
    ASSERT_EQ(::renameat2(AT_FDCWD, (dir / "shop/swap").c_str(), AT_FDCWD, (dir / "shop/ORDER").c_str(),
                          RENAME_EXCHANGE),
              0);
  }
  const pid_t calm = asUser(kProgram, [&] {
    for (const char* folder : {"shop/ORDER", "mine/data/ORDER"}) {
      auto t = openTable(dir / folder / "t.dbf", false, true);
      if (!t || !t->openIndex(dir / folder / "name.ntx", "NAME") || !t->goTop() ||
          t->get("NAME").text().rfind("SHOP", 0) != 0)
        ::_exit(1);
    }
  });
  ASSERT_EQ(::waitpid(calm, &status, 0), calm);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the shop's own link no longer leads there";
  ::munmap(mem, sizeof(Tally));
}

// --- navigation -------------------------------------------------------------

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = makeTable(dir_, someRows(10));
    t_ = openTable(path_);
    for (uint32_t n : {1u, 2u, 5u, 10u}) {
      t_->gotoRecord(n);
      t_->deleteRecord();
    }
    t_->commit();
  }
  void TearDown() override { setHideDeleted(false); }
  std::vector<uint32_t> forward() {
    std::vector<uint32_t> out;
    for (bool more = t_->goTop(); more; more = t_->skip()) out.push_back(t_->recno());
    return out;
  }
  std::vector<uint32_t> backward() {
    std::vector<uint32_t> out;
    for (bool more = t_->goBottom(); more; more = t_->skip(-1)) out.push_back(t_->recno());
    return out;
  }
  TempDir dir_;
  fs::path path_;
  std::unique_ptr<WorkArea> t_;
};

TEST_F(Navigation, DeletedSettingAndFilterInBothDirections) {
  // QTY of record i is 1.5 i - 10; OK is true for even i.
  struct Case {
    bool hide;
    const char* filter;
    std::vector<uint32_t> want;
  };
  const Case cases[] = {
      {false, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {true, "", {3, 4, 6, 7, 8, 9}}, {true, "OK", {4, 6, 8}},
      {false, "QTY > 0 .AND. .NOT. OK", {7, 9}},    {true, "qty > 100", {}},
  };
  // The same in an index order that runs backwards through the records.
  ASSERT_TRUE(t_->createIndex(dir_ / "down.ntx", "DOWN", "STR(100-QTY,8,2)")) << t_->error();
  for (int order : {0, 1}) {
    ASSERT_TRUE(t_->setOrder(order));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.hide ? "hide " : "show ") + c.filter + " order " + std::to_string(order));
      std::vector<uint32_t> want = c.want;
      if (order == 1) std::reverse(want.begin(), want.end());
      setHideDeleted(c.hide);
      ASSERT_TRUE(t_->setFilter(c.filter)) << t_->error();
      EXPECT_EQ(forward(), want);
      EXPECT_TRUE(t_->eof());
      EXPECT_EQ(t_->recno(), 11u);
      std::vector<uint32_t> back(want.rbegin(), want.rend());
      EXPECT_EQ(backward(), back);
      EXPECT_TRUE(t_->bof());
      if (!want.empty()) {
        EXPECT_EQ(t_->recno(), want.front());  // stays on the first record
      } else {
        EXPECT_TRUE(t_->eof());
      }
    }
  }
  EXPECT_FALSE(t_->setFilter("QTY >"));
  EXPECT_NE(t_->error().find("filter"), std::string::npos);
}

// The key the index holds for the record is given only while it is surely
// the record's: cursor on it, record unchanged, nobody else able to change
// the index, a text key in the program's code page.
TEST_F(Navigation, StoredKeyOnlyWhileTheIndexHoldsTheRecordsKey) {
  setHideDeleted(true);
  ASSERT_TRUE(t_->createIndex(dir_ / "name.ntx", "NAME", "UPPER(NAME)")) << t_->error();
  ASSERT_TRUE(t_->createIndex(dir_ / "qty.ntx", "QTY", "QTY")) << t_->error();
  auto stored = [&] {
    std::string_view key;
    return t_->storedKey(&key) ? std::optional<std::string>(std::string(key)) : std::nullopt;
  };
  auto expected = [&] { return t_->evaluate("UPPER(NAME)").value.text(); };
  ASSERT_TRUE(t_->setOrder(1));
  // Shared and no lock held: another user may change the index meanwhile.
  ASSERT_TRUE(t_->seek(Value("N"), true));
  EXPECT_EQ(stored(), std::nullopt);
  t_->holdOrderLock(true);
  ASSERT_TRUE(t_->seek(Value("N"), true));
  for (int i = 0; i < 6 && !t_->eof(); ++i, t_->skip(1)) {
    SCOPED_TRACE(t_->recno());
    ASSERT_EQ(stored(), expected());
  }
  ASSERT_TRUE(t_->goTop());
  ASSERT_TRUE(stored());
  ASSERT_TRUE(t_->put("NAME", Value("ZZ")));
  EXPECT_EQ(stored(), std::nullopt);  // changed, its key not yet written
  ASSERT_TRUE(t_->commit());
  const uint32_t changed = t_->recno();
  t_->gotoRecord(changed);
  EXPECT_EQ(stored(), std::nullopt);  // reached by number: cursor elsewhere
  t_->holdOrderLock(true);            // the write let go of the lock
  ASSERT_TRUE(t_->seek(Value("ZZ")));
  EXPECT_EQ(stored(), std::optional<std::string>("ZZ          "));
  t_->holdOrderLock(false);
  EXPECT_EQ(stored(), std::nullopt);
  // A numeric key, natural order, and the end of the table give none either.
  t_.reset();
  auto mine = openTable(path_, true);
  ASSERT_TRUE(mine->openIndex(dir_ / "name.ntx"));
  ASSERT_TRUE(mine->openIndex(dir_ / "qty.ntx"));
  std::string_view key;
  ASSERT_TRUE(mine->goTop());
  EXPECT_TRUE(mine->storedKey(&key));  // exclusive use: no lock needed
  ASSERT_TRUE(mine->setOrder(2) && mine->goTop());
  EXPECT_FALSE(mine->storedKey(&key));
  ASSERT_TRUE(mine->setOrder(0) && mine->goTop());
  EXPECT_FALSE(mine->storedKey(&key));
  ASSERT_TRUE(mine->setOrder(1));
  mine->goBottom();
  mine->skip(1);
  EXPECT_FALSE(mine->storedKey(&key));
  // Another code page: the stored bytes are not the program's text.
  mine.reset();
  OpenOptions o;
  o.exclusive = true;
  o.codePage = 1252;
  auto other = WorkArea::open(path_, "CP", o, nullptr, nullptr);
  ASSERT_TRUE(other && other->openIndex(dir_ / "name.ntx"));
  ASSERT_TRUE(other->goTop());
  EXPECT_FALSE(other->storedKey(&key));
}

TEST_F(Navigation, SkipCountsAndGoto) {
  setHideDeleted(true);
  ASSERT_TRUE(t_->goTop());
  EXPECT_TRUE(t_->skip(3));
  EXPECT_EQ(t_->recno(), 7u);
  EXPECT_TRUE(t_->skip(-2));
  EXPECT_EQ(t_->recno(), 4u);
  EXPECT_FALSE(t_->skip(10));
  EXPECT_TRUE(t_->eof());
  EXPECT_TRUE(t_->skip(-1));
  EXPECT_EQ(t_->recno(), 9u);
  // goto lands on deleted records too, and past the end gives eof.
  EXPECT_TRUE(t_->gotoRecord(5));
  EXPECT_TRUE(t_->deleted());
  EXPECT_FALSE(t_->gotoRecord(11));
  EXPECT_TRUE(t_->eof());
  EXPECT_FALSE(t_->gotoRecord(0));
  EXPECT_TRUE(t_->eof());
}

// --- work areas -------------------------------------------------------------

TEST(WorkAreasTest, AliasesSelectionAndSharing) {
  TempDir dir;
  fs::path p = makeTable(dir, someRows(3));
  WorkAreas& areas = workAreas();
  ASSERT_EQ(areas.open(p, "orders"), DbfStatus::Ok);
  EXPECT_EQ(areas.selected()->alias(), "ORDERS");
  EXPECT_EQ(areas.open(p, "Orders"), DbfStatus::Failed);
  EXPECT_NE(areas.error().find("already in use"), std::string::npos);
  ASSERT_EQ(areas.open(p, "second"), DbfStatus::Ok);  // one table twice, shared
  EXPECT_EQ(areas.aliases(), (std::vector<std::string>{"ORDERS", "SECOND"}));
  ASSERT_TRUE(areas.select("oRdErS"));
  EXPECT_EQ(areas.selected()->alias(), "ORDERS");
  EXPECT_FALSE(areas.select("nothing"));
  EXPECT_EQ(areas.selected()->alias(), "ORDERS");

  // Exclusive use is refused while others have it open, and the other way round.
  EXPECT_EQ(areas.open(p, "excl", {.exclusive = true}), DbfStatus::Busy);
  // Another thread has its own areas under the same alias.
  std::thread([&] {
    EXPECT_EQ(workAreas().open(p, "ORDERS"), DbfStatus::Ok);
    EXPECT_EQ(workAreas().aliases(), std::vector<std::string>{"ORDERS"});
    workAreas().closeAll();
  }).join();
  areas.selected()->gotoRecord(2);
  areas.selected()->put("QTY", Value(99.0));
  EXPECT_TRUE(areas.commitAll());
  EXPECT_TRUE(areas.close("orders"));
  EXPECT_EQ(areas.selected(), nullptr);
  EXPECT_FALSE(areas.close("orders"));
  areas.closeAll();
  EXPECT_TRUE(areas.aliases().empty());

  ASSERT_EQ(areas.open(p, "excl", {.exclusive = true}), DbfStatus::Ok);
  areas.selected()->gotoRecord(2);
  EXPECT_EQ(areas.selected()->get("QTY").number(), 99.0);
  EXPECT_EQ(areas.open(p, "shared"), DbfStatus::Busy);
  areas.closeAll();
}

// A walk under the order's read lock reads records ahead in pieces that
// grow while it meets them in stored order: every record reads as it does
// alone, in stored order and out of it, over many pieces and at the end of
// the table; character fields read in place as get() reads them.
TEST(WorkAreaReadAhead, AWalkReadsEveryRecordAsItReadsAlone) {
  TempDir dir;
  const fs::path p = makeTable(dir, someRows(1500));
  auto t = openTable(p);
  ASSERT_TRUE(t->createIndex(dir / "qty.ntx", "QTY", "QTY")) << t->error();  // the stored order
  ASSERT_TRUE(t->createIndex(dir / "name.ntx", "NAME", "NAME")) << t->error();
  const auto walk = [&](int order, bool held) {
    std::vector<std::string> seen;
    t->setOrder(order);
    t->holdOrderLock(held);
    for (bool more = t->goTop(); more; more = t->skip()) {
      std::string_view name;
      EXPECT_TRUE(t->textView(0, &name));
      EXPECT_EQ(std::string(name), t->get(0).text());
      seen.push_back(std::to_string(t->recno()) + " " + std::string(name) + " " +
                     std::to_string(t->get(1).number()) + " " + t->get(4).text());
    }
    t->holdOrderLock(false);
    return seen;
  };
  for (int order : {1, 2}) {
    SCOPED_TRACE(order);
    const std::vector<std::string> alone = walk(order, false);
    ASSERT_EQ(alone.size(), 1500u);
    EXPECT_EQ(walk(order, true), alone);
  }
  std::string_view none;
  EXPECT_FALSE(t->textView(1, &none));  // a number
  EXPECT_FALSE(t->textView(9, &none));
}

}  // namespace
}  // namespace orv::test::dbf
