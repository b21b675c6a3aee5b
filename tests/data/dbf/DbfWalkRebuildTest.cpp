// The table object's walks (the lists' and lookups' road) beside another
// engine's shared INDEX ON, which empties the index file heeding the walk's
// read lock no more than any other, and writes it anew once it has the
// index lock: a walk goes on to its last record, one by ranges too, and
// one that cannot finish says so in the user's words and hands no row.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "data/DbfTestSupport.h"
#include "data/dbf/DBF_Table.h"
#include "dbf/OtherEngineRebuild.h"

namespace orv::data {
namespace {

namespace fs = std::filesystem;
using test::dbf::codeOf;
using test::dbf::OtherEngineRebuild;

constexpr int kRecords = 2000;

class DbfWalkRebuild : public test::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    useShippedLanguage("en");
    ASSERT_NO_FATAL_FAILURE(makeTable());
  }
  // The table and its index made anew and opened.
  void makeTable() {
    if (table_) table_->close();
    fs::remove(dir_ / "t.dbf");
    fs::remove(dir_ / "code.ntx");
    ASSERT_TRUE(test::dbf::makeCodeTable(dir_, kRecords));
    table_ = std::make_unique<DBF_Table>("", "t.dbf", "T",
                                         std::vector<DbfIndexEntry>{{"code.ntx", "CODE", false, "CODE"}});
    ASSERT_TRUE(table_->aStruc);
    // Another user's edit: the table's cached index pages go.
    auto other = test::dbf::openCodeTable(dir_);
    ASSERT_TRUE(other && other->gotoRecord(3) && other->lockRecord(3) == platform::dbf::DbfStatus::Ok);
    ASSERT_TRUE(other->put("CODE", platform::Value(codeOf(3) + "X")) && other->commit());
  }
  void TearDown() override {
    if (rebuilder_ > 0) {
      int status = 0;
      ::waitpid(rebuilder_, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    table_.reset();
    DbfTest::TearDown();
  }
  // Another program's INDEX ON, in a process of its own; back once it has
  // emptied the file (rebuilt false: and nobody rebuilds it).
  void emptyForARebuild(bool rebuilt = true) {
    const fs::path ntx = dir_ / "code.ntx";
    if (!rebuilt) {
      fs::resize_file(ntx, 0);
      return;
    }
    rebuilder_ = ::fork();
    if (rebuilder_ == 0) _exit(test::dbf::rebuildAsAnotherEngine(dir_.path(), OtherEngineRebuild{}));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fs::file_size(ntx) != 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(fs::file_size(ntx), 0u);
  }
  std::unique_ptr<DBF_Table> table_;
  pid_t rebuilder_ = 0;
};

TEST_F(DbfWalkRebuild, AListWalkGoesOnToItsLastRecord) {
  std::vector<long> read;
  table_->eachRow({}, 1, {"QTY"}, [&](const RecordRow&, long record) {
    read.push_back(record);
    if (read.size() == 100) emptyForARebuild();
    return true;
  });
  EXPECT_EQ(table_->cWalkError, "");
  ASSERT_EQ(read.size(), size_t(kRecords));
  for (size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], long(i + 1)) << i;
}

// The second range's seek comes under the walk's lock after the file went.
TEST_F(DbfWalkRebuild, AWalkByRangesReadsEveryRange) {
  const std::vector<DbfKeyRange> ranges{DbfKeyRange(codeOf(10), codeOf(19)),
                                        DbfKeyRange(codeOf(1500), codeOf(1509))};
  std::vector<size_t> counts(2, 0);
  table_->eachRowOfRanges(ranges, 1, {"QTY"}, [&](std::size_t range, const RecordRow&, long) {
    if (++counts[range] == 10 && range == 0) emptyForARebuild();
    return true;
  });
  EXPECT_EQ(table_->cWalkError, "");
  EXPECT_EQ(counts, (std::vector<size_t>{10, 10}));
}

TEST_F(DbfWalkRebuild, AWalkThatCannotFinishSaysSoAndHandsNoRow) {
  size_t handed = 0;
  table_->eachRow({}, 1, {"QTY"}, [&](const RecordRow&, long) {
    if (++handed == 100) emptyForARebuild(false);
    return true;
  });
  EXPECT_LT(handed, size_t(kRecords));
  EXPECT_EQ(table_->cWalkError,
            "The table t.dbf could not be read to its end: The program's log names the reason.");
  // The same for a list read whole: no row of it.
  EXPECT_TRUE(table_->fetchArray({}, 1, {"QTY"}).empty());
  EXPECT_TRUE(table_->aRecNo.empty());
  EXPECT_NE(table_->cWalkError, "");
}

// A list read whole, by one range or by several, that its index cuts short
// after some of its rows hands none of them.
TEST_F(DbfWalkRebuild, AListReadWholeThatIsCutShortHandsNoRowOfIt) {
  const std::vector<DbfKeyRange> ranges{DbfKeyRange(codeOf(10), codeOf(900)),
                                        DbfKeyRange(codeOf(1000), codeOf(1900))};
  const struct Case {
    const char* what;
    std::function<std::size_t()> rows;
  } cases[] = {
      {"one list", [&] { return table_->fetchArray({}, 1, {"QTY"}).size(); }},
      {"a list per range",
       [&] {
         std::size_t n = 0;
         for (const RecordRows& list : table_->fetchArrays(ranges, 1, {"QTY"})) n += list.size();
         return n;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(makeTable());
    // The file goes as the walk stands on its hundredth record.
    int seen = 0;
    table_->setFilter(
        [&](const RecordObject&) {
          if (++seen == 100) emptyForARebuild(false);
          return true;
        },
        "every record");
    EXPECT_EQ(c.rows(), 0u);
    EXPECT_GE(seen, 100);
    EXPECT_TRUE(table_->aRecNo.empty());
    EXPECT_EQ(table_->cWalkError,
              "The table t.dbf could not be read to its end: The program's log names the reason.");
  }
}

}  // namespace
}  // namespace orv::data
