// Writes that fail as a killed process or a full disk makes them fail, and
// what the table, memo and index files make of it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbtFile.h"
#include "platform/dbf/FileWriter.h"
#include "platform/dbf/NtxIndex.h"
#include "support/TempDir.h"

namespace orv::platform::dbf {
namespace {

struct FaultCase {
  const char* name;
  WriteFault fault;
  bool reportsSuccess;  // the process believes its writes went through
  const char* fileAfter;
};

const FaultCase kFaults[] = {
    {"Stop", WriteFault::Stop, true, "abcd"},
    {"ShortWrite", WriteFault::ShortWrite, false, "abcdef"},
    {"DiskFull", WriteFault::DiskFull, false, "abcd"},
};

class WriteFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(WriteFaultTest, LaterWritesMeetTheFault) {
  const FaultCase& c = GetParam();
  test::TempDir dir;
  dir.write("f", "");
  int fd = ::open((dir / "f").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  WriteFaults faults(1, c.fault);
  EXPECT_TRUE(pwriteAll(fd, "abcd", 4, 0, &faults));
  for (off_t at : {4, 8}) {
    errno = 0;
    EXPECT_EQ(pwriteAll(fd, at == 4 ? "efgh" : "ijkl", 4, at, &faults), c.reportsSuccess);
    if (!c.reportsSuccess) {
      EXPECT_EQ(errno, ENOSPC);
    }
  }
  ::close(fd);
  EXPECT_EQ(dir.read("f"), c.fileAfter);
}

// A record reaches the file before the count that makes it part of the
// table: whatever stops the second write, the table keeps its old count.
TEST_P(WriteFaultTest, AnAppendCutBeforeItsCountLeavesTheTableAsItWas) {
  const FaultCase& c = GetParam();
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(createTable(dir / "t.dbf", {{"NAME", 'C', 8, 0}}, &error)) << error;
  {
    auto dbf = DbfFile::open(dir / "t.dbf", true, &error);
    ASSERT_TRUE(dbf) << error;
    dbf->setWriteFaults(std::make_shared<WriteFaults>(1, c.fault));
    uint32_t recno = 0;
    EXPECT_EQ(dbf->appendRecord(" NEWNAME ", &recno, &error), c.reportsSuccess);
    if (!c.reportsSuccess) {
      EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    }
  }
  auto reread = DbfFile::open(dir / "t.dbf", false, &error);
  ASSERT_TRUE(reread) << error;
  EXPECT_EQ(reread->count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaultTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The index update fails on its first write; the index object reads the
// file again and, once writes work, goes on from what the file holds.
TEST(IndexWriteFaults, AnIndexGoesOnAfterAFailedUpdate) {
  for (WriteFault fault : {WriteFault::ShortWrite, WriteFault::DiskFull}) {
    SCOPED_TRACE(static_cast<int>(fault));
    test::TempDir dir;
    NtxHeader h;
    h.keyExpression = "K";
    h.keyLength = 4;
    std::string error;
    auto ntx = NtxIndex::create(dir / "x.ntx", h, {{"AAAA", 1}, {"CCCC", 3}}, &error);
    ASSERT_TRUE(ntx) << error;
    ntx->setWriteFaults(std::make_shared<WriteFaults>(0, fault));
    EXPECT_FALSE(ntx->insert("BBBB", 2));
    EXPECT_NE(ntx->error().find("No space left"), std::string::npos) << ntx->error();
    ntx->setWriteFaults(nullptr);
    ASSERT_TRUE(ntx->insert("DDDD", 4)) << ntx->error();
    auto reread = NtxIndex::open(dir / "x.ntx", true, &error);
    ASSERT_TRUE(reread) << error;
    std::vector<uint32_t> recnos;
    for (bool more = reread->first(); more; more = reread->next()) recnos.push_back(reread->recno());
    EXPECT_EQ(recnos, (std::vector<uint32_t>{1, 3, 4}));
  }
}

// A memo text goes to fresh blocks before the header names the next free
// block; a failure at either write is reported, and the next text never
// lands on blocks a failed append may have filled.
TEST(MemoWriteFaults, AFailedAppendIsReportedAndItsBlocksAreNotReused) {
  struct Case {
    long writesBefore;
    const char* message;
    uint32_t secondBlock;  // past the blocks the failed append filled
  };
  for (const Case& c :
       {Case{0, "cannot write the memo file:", 2}, Case{1, "cannot write the memo file header:", 3}}) {
    SCOPED_TRACE(c.message);
    test::TempDir dir;
    dir.write("m.dbt", DbtFile::emptyFile());
    std::string error;
    auto dbt = DbtFile::open(dir / "m.dbt", true, &error);
    ASSERT_TRUE(dbt) << error;
    uint32_t first = 0, second = 0;
    ASSERT_TRUE(dbt->append("first", false, &first, &error)) << error;
    dbt->setWriteFaults(std::make_shared<WriteFaults>(c.writesBefore, WriteFault::DiskFull));
    uint32_t lost = 0;
    EXPECT_FALSE(dbt->append("lost", false, &lost, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    dbt->setWriteFaults(nullptr);
    ASSERT_TRUE(dbt->append("second", false, &second, &error)) << error;
    EXPECT_EQ(second, c.secondBlock);
    std::string text;
    ASSERT_TRUE(dbt->read(first, &text, &error)) << error;
    EXPECT_EQ(text, "first");
    ASSERT_TRUE(dbt->read(second, &text, &error)) << error;
    EXPECT_EQ(text, "second");
  }
}

}  // namespace
}  // namespace orv::platform::dbf
