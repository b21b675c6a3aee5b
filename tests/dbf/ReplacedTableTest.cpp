// Another program that heeds no lock replaces a table or its memo file
// under a holder that keeps it open: it renames another file in, or
// rewrites the file in place with another layout. The holder's lock steps
// and a walk's first step notice it and refuse, naming the file; nothing
// of the holder's reaches either file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "dbf/DbfTestSupport.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 40;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A table of these fields with kRecords records, made beside the path.
bool makeOther(const fs::path& file, const std::vector<FieldInfo>& fields) {
  if (!createTable(file, fields, nullptr)) return false;
  auto t = openTable(file, true);
  if (!t) return false;
  for (int n = 1; n <= kRecords; ++n)
    if (t->appendBlank() != DbfStatus::Ok || !t->put(0, Value(codeOf(n)))) return false;
  return t->commit();
}

enum class How { Rename, InPlace };

struct Case {
  const char* name;
  How how;
  std::vector<FieldInfo> fields;  // of the file put in its place
  const char* words;              // the holder's refusal
};

// In another process: a table of the fields where t.dbf is, as the case says.
void replaceTable(const fs::path& dir, const Case& c) {
  const int rc = runChild([&] {
    const fs::path other = dir / "other.dbf";
    if (!makeOther(other, c.fields)) return 2;
    if (c.how == How::Rename) return ::rename(other.c_str(), (dir / "t.dbf").c_str()) == 0 ? 0 : 3;
    const std::string bytes = bytesOf(other);
    const int fd = ::open((dir / "t.dbf").c_str(), O_WRONLY | O_TRUNC);
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (fd >= 0) ::close(fd);
    return written ? 0 : 4;
  });
  ASSERT_EQ(rc, 0);
}

class ReplacedTable : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ASSERT_TRUE(makeCodeTable(dir_, kRecords)); }
  TempDir dir_;
};

TEST_P(ReplacedTable, TheHolderRefusesWritesAndWalksNamingTheTable) {
  const Case& c = GetParam();
  auto holder = openCodeTable(dir_);
  ASSERT_TRUE(holder);
  holder->setOrder(1);
  ASSERT_TRUE(holder->seek(Value(codeOf(3))));
  // A record locked before the replacement: its write is refused as well.
  ASSERT_EQ(holder->lockRecord(3), DbfStatus::Ok);
  ASSERT_TRUE(holder->put("QTY", Value(333.0)));
  replaceTable(dir_.path(), c);
  const std::string left = bytesOf(dir_ / "t.dbf");
  auto refusedWithWords = [&](const char* step) {
    EXPECT_NE(holder->error().find(c.words), std::string::npos) << step << ": " << holder->error();
  };
  EXPECT_FALSE(holder->commit());
  refusedWithWords("write under a record lock");
  holder->unlockRecord(3);
  EXPECT_EQ(holder->lockRecord(4), DbfStatus::Refused);
  refusedWithWords("record lock");
  EXPECT_EQ(holder->lockFile(), DbfStatus::Refused);
  refusedWithWords("file lock");
  EXPECT_EQ(holder->appendRecord({{0, Value(std::string("NEWREC"))}}), DbfStatus::Refused);
  refusedWithWords("append");
  holder->holdOrderLock(true);
  EXPECT_FALSE(holder->seek(Value(codeOf(5))));
  refusedWithWords("walk in index order");
  holder->holdOrderLock(false);
  holder->setOrder(0);
  EXPECT_FALSE(holder->goTop());
  EXPECT_TRUE(holder->moveFailed());  // not an empty table
  refusedWithWords("walk in record order");
  holder.reset();
  EXPECT_EQ(bytesOf(dir_ / "t.dbf"), left) << "the holder wrote into the file put in its place";
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, ReplacedTable,
    testing::Values(
        Case{"RenamedInOfTheSameLayout",
             How::Rename,
             {{"CODE", 'C', 10, 0}, {"QTY", 'N', 8, 0}},
             "table t.dbf was replaced by another program since it was opened"},
        Case{
            "RewrittenWithLongerRecords",
            How::InPlace,
            {{"CODE", 'C', 12, 0}, {"QTY", 'N', 8, 0}},
            "table t.dbf was rewritten by another program since it was opened (records of 21 bytes, not 19)"},
        Case{"RewrittenWithAFieldOfAnotherKind",
             How::InPlace,
             {{"CODE", 'C', 10, 0}, {"QTY", 'C', 8, 0}},
             "table t.dbf was rewritten by another program since it was opened (field QTY changed)"},
        Case{"RewrittenWithMoreFields",
             How::InPlace,
             {{"CODE", 'C', 10, 0}, {"QTY", 'N', 8, 0}, {"NOTE", 'C', 4, 0}},
             "table t.dbf was rewritten by another program since it was opened (header of 129 bytes, not "
             "97)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another engine keeps its own marks in the header (its code page byte, the
// flags byte, the date and count of its appends) without touching the
// layout: the holder's steps take them, count what was appended, and its
// later steps still find the file as laid out.
TEST(SameLayoutHeader, OtherHeaderBytesOfTheSameLayoutAreTakenAndCounted) {
  TempDir dir;
  ASSERT_TRUE(makeCodeTable(dir, kRecords));
  auto holder = openCodeTable(dir);
  ASSERT_TRUE(holder);
  ASSERT_EQ(holder->recordCount(), uint32_t(kRecords));
  ASSERT_EQ(runChild([&] {
              auto other = openCodeTable(dir);
              if (!other || other->appendRecord({{0, Value(codeOf(kRecords + 1))}}) != DbfStatus::Ok)
                return 2;
              other.reset();
              const int fd = ::open((dir / "t.dbf").c_str(), O_WRONLY);
              const char marks[] = {'\x57', '\x02'};  // code page and flags, bytes 29 and 28
              const bool written =
                  fd >= 0 && ::pwrite(fd, &marks[0], 1, 29) == 1 && ::pwrite(fd, &marks[1], 1, 28) == 1;
              if (fd >= 0) ::close(fd);
              return written ? 0 : 3;
            }),
            0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Past the moment a look stands.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(holder->lockRecord(2), DbfStatus::Ok) << holder->error();
    EXPECT_EQ(holder->recordCount(), uint32_t(kRecords + 1));
    ASSERT_TRUE(holder->gotoRecord(2));
    ASSERT_TRUE(holder->put("QTY", Value(double(200 + round))));
    ASSERT_TRUE(holder->commit()) << holder->error();
    holder->unlockRecord(2);
  }
  holder.reset();
  auto reader = openTable(dir / "t.dbf");
  ASSERT_TRUE(reader && reader->gotoRecord(2));
  EXPECT_EQ(reader->get("QTY").number(), 201.0);
  EXPECT_EQ(bytesOf(dir / "t.dbf")[29], '\x57');
}

// The memo file renamed over by another program: a memo text written after
// that would land in the file no longer under the memo's name.
TEST(ReplacedMemo, AMemoWriteAndTheNextLockAreRefusedNamingTheMemoFile) {
  TempDir dir;
  const std::vector<FieldInfo> fields{{"CODE", 'C', 10, 0}, {"NOTES", 'M', 10, 0}};
  ASSERT_TRUE(makeOther(dir / "t.dbf", fields));
  ASSERT_TRUE(makeOther(dir / "other.dbf", fields));
  auto holder = openTable(dir / "t.dbf");
  ASSERT_TRUE(holder);
  ASSERT_TRUE(holder->gotoRecord(2));
  ASSERT_EQ(holder->lockRecord(2), DbfStatus::Ok);
  ASSERT_EQ(runChild([&] { return ::rename((dir / "other.dbt").c_str(), (dir / "t.dbt").c_str()); }), 0);
  const std::string left = bytesOf(dir / "t.dbt");
  const char* words = "memo file t.dbt was replaced by another program since it was opened";
  EXPECT_FALSE(holder->put("NOTES", Value(std::string("written after the rename"))));
  EXPECT_NE(holder->error().find(words), std::string::npos) << holder->error();
  holder->unlockRecord(2);
  EXPECT_EQ(holder->lockRecord(3), DbfStatus::Refused);
  EXPECT_NE(holder->error().find(words), std::string::npos) << holder->error();
  holder.reset();
  EXPECT_EQ(bytesOf(dir / "t.dbt"), left);
}

// A pack under exclusive use while another program, which heeds no lock,
// renames another table or memo file in: the pack is refused naming the
// file, and what that program put there stays as it was.
TEST(ReplacedUnderPack, APackPutsNoCopyOverAFileRenamedInMeanwhile) {
  const std::vector<FieldInfo> fields{{"CODE", 'C', 10, 0}, {"NOTES", 'M', 10, 0}};
  for (const char* replaced : {"t.dbf", "t.dbt"}) {
    SCOPED_TRACE(replaced);
    TempDir dir;
    ASSERT_TRUE(makeOther(dir / "t.dbf", fields));
    ASSERT_TRUE(makeOther(dir / "other.dbf", fields));
    auto holder = openTable(dir / "t.dbf", true);
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->gotoRecord(2) && holder->deleteRecord() && holder->commit());
    const fs::path other = dir / (std::string("other") + fs::path(replaced).extension().string());
    holder->setStepProbe([&](std::string_view step) {
      if (step == "table written") {
        ASSERT_EQ(::rename(other.c_str(), (dir / replaced).c_str()), 0);
      }
    });
    const std::string left = bytesOf(other);  // what the other program puts in
    EXPECT_FALSE(holder->pack());
    EXPECT_NE(holder->error().find(std::string(replaced) + " was replaced by another program"),
              std::string::npos)
        << holder->error();
    holder.reset();
    EXPECT_EQ(bytesOf(dir / replaced), left);
    EXPECT_FALSE(fs::exists(dir / (std::string("t.dbf.pack") + std::to_string(::getpid()))));
  }
}

}  // namespace
}  // namespace orv::test::dbf
