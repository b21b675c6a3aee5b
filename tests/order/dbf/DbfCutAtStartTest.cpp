// What a rewrite of a table killed midway leaves, met by the next start
// through the order storage's start road.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkArea.h"
#include "support/ChildProcess.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "tables/OwnTableUpgrade.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
namespace dbf = platform::dbf;

class DbfCutAtStart : public DbfOrderTest {
 protected:
  // The start as the program makes it: what a cut rewrite left is settled,
  // then the tables are looked at (and an earlier layout rewritten).
  std::string start() {
    const order::OrderStorage& storage = order::dbfOrderStorage();
    if (std::string why = storage.finishCutChangesAtStart(); !why.empty()) return why;
    return storage.tablesProblemAtStart();
  }

  // The text field of record recno as it stands in the file at the name.
  std::string fieldOf(const fs::path& table, uint32_t recno, const std::string& field) {
    dbf::DbfLayout l;
    std::string why;
    const std::string bytes = bytesOf(table);
    if (!dbf::parseDbfHeader(bytes, &l, &why)) return "<" + why + ">";
    for (size_t i = 0; i < l.fields.size(); ++i)
      if (l.fields[i].name == field)
        return bytes.substr(l.headerLength + size_t(recno - 1) * l.recordLength + l.offsets[i],
                            l.fields[i].length);
    return "<no field>";
  }

  // Another program writes the text into the field of record recno in
  // place, then sets the modification time back: the table keeps its size
  // and time, as a dBase program's write within the same second or a
  // restore by cp -p leaves it.
  void writeKeepingSizeAndTime(const fs::path& table, uint32_t recno, const std::string& field,
                               const std::string& text) {
    dbf::DbfLayout l;
    std::string why;
    ASSERT_TRUE(dbf::parseDbfHeader(bytesOf(table), &l, &why)) << why;
    struct stat before {};
    ASSERT_EQ(::stat(table.c_str(), &before), 0);
    const int fd = ::open(table.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    for (size_t i = 0; i < l.fields.size(); ++i)
      if (l.fields[i].name == field) {
        const std::string put = (text + std::string(l.fields[i].length, ' ')).substr(0, l.fields[i].length);
        ASSERT_EQ(::pwrite(fd, put.data(), put.size(),
                           l.headerLength + off_t(recno - 1) * l.recordLength + l.offsets[i]),
                  static_cast<ssize_t>(put.size()));
      }
    ::close(fd);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, table.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(table.c_str(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);
  }

  static std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// A start killed at each step of its rewrite of the side table of an
// earlier layout; then another program writes the table keeping its size
// and time; the next start keeps that write, and the table has the
// current layout.
TEST_F(DbfCutAtStart, AWriteKeepingSizeAndTimeAfterACutRewriteIsNeverLost) {
  const char* const steps[] = {"copy written",  "old table kept", "copy marked whole",
                               "memo in place", "table in place", "indexes built"};
  const fs::path table = file("ORDER_LENSPROPERTIES.DBF");
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    // The side table as an earlier release made it: the individual type three wide.
    std::vector<dbf::FieldInfo> earlier = *tables::ownTableFields("ORDPROP");
    for (dbf::FieldInfo& f : earlier)
      if (f.name == "INDTYPE") f.length = 3;
    for (const auto& e : fs::directory_iterator(dir_ / "ORDER"))
      if (e.path().filename().string().starts_with("ORDER_LENSPROPERTIES")) fs::remove(e.path());
    std::string error;
    ASSERT_TRUE(dbf::createTable(table, earlier, &error)) << error;
    {
      dbf::DbfStatus status{};
      auto area = dbf::WorkArea::open(table, "EARLIER", {}, &status, &error);
      ASSERT_TRUE(area) << error;
      for (const char* side : {"R", "L"})
        ASSERT_EQ(area->appendRecord({{area->fieldIndex("ORDNUMB"), Value(platform::padL("9001", 10))},
                                      {area->fieldIndex("SIDE"), Value(side)},
                                      {area->fieldIndex("INDTYPE"), Value("IND")}}),
                  dbf::DbfStatus::Ok);
      ASSERT_TRUE(area->commit(true));
    }
    // The start's rewrite, in a process of its own killed at the step.
    const long pid = forkRunning([&] {
      tables::setUpgradeStepProbe([&](std::string_view reached) {
        if (reached == step) ::raise(SIGKILL);
      });
      tables::upgradeOwnTable("ORDPROP", "ORDER\\ORDER_LENSPROPERTIES.DBF", earlier,
                              tables::currentFields("ORDPROP", earlier));
      return 0;
    });
    ASSERT_EQ(exitCodeOf(pid), -1);
    writeKeepingSizeAndTime(table, 1, "INDTYPE", "XYZ");

    EXPECT_EQ(start(), "");
    EXPECT_EQ(platform::trimRight(fieldOf(table, 1, "INDTYPE")), "XYZ");
    EXPECT_EQ(platform::trimRight(fieldOf(table, 2, "INDTYPE")), "IND");
    dbf::DbfLayout l;
    ASSERT_TRUE(dbf::parseDbfHeader(bytesOf(table), &l, &error)) << error;
    EXPECT_EQ(l.count, 2u);
    for (const dbf::FieldInfo& f : l.fields) {
      if (f.name == "INDTYPE") {
        EXPECT_EQ(f.length, 10);
      }
    }
    for (const auto& e : fs::directory_iterator(dir_ / "ORDER")) {
      const std::string name = platform::upper(e.path().filename().string());
      EXPECT_EQ(name.find("_UPG"), std::string::npos) << name;
      EXPECT_EQ(name.find("_OLD."), std::string::npos) << name;
    }
  }
}

// The side table's pack, and a build of its index into a new file, each
// in a process of its own stopped at a step: killed there, what it left
// beside the table goes at the next start and the records are as they
// were (less the deleted ones once the packed table has its name); only
// stopped (a workstation still packing or building), the start leaves its
// file, and the pack or build then ends as it would have.
TEST_F(DbfCutAtStart, WhatAPackOrIndexBuildKilledMidwayLeftGoesAtTheNextStart) {
  struct Case {
    const char* operation;
    const char* step;
  };
  const Case cases[] = {
      {"pack", "table written"},          {"pack", "indexes marked"},      {"pack", "table replaced"},
      {"pack", "index header marked"},    {"pack", "index pages written"}, {"pack", "index rebuilt"},
      {"build", "index keys to be read"}, {"build", "index copy written"}, {"build", "index built"}};
  const fs::path sidesFile = file("ORDER_LENSPROPERTIES.DBF");
  const tables::DbfRegistry registry = tables::SET_DBF_TABLE(*pubValues->oLensIni);
  const data::DbfIndexEntry index = tables::findEntry(registry, "ORDPROP")->aIndex.at(0);
  const fs::path ntx = dir_ / "ORDER" / index.cFile;
  const auto leftBeside = [&] {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir_ / "ORDER")) {
      const std::string name = platform::upper(e.path().filename().string());
      if (name.find(".PACK") != std::string::npos || name.find(".BUILD") != std::string::npos)
        left.push_back(name);
    }
    return left;
  };
  for (const Case& c : cases)
    for (const bool killed : {true, false}) {
      SCOPED_TRACE(std::string(c.operation) + " at " + c.step + (killed ? ", killed" : ", going on"));
      ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
      for (const auto& e : fs::directory_iterator(dir_ / "ORDER"))
        if (e.path().filename().string().starts_with("ORDER_LENSPROPERTIES")) fs::remove(e.path());
      std::string error;
      ASSERT_TRUE(dbf::createTable(sidesFile, *tables::ownTableFields("ORDPROP"), &error)) << error;
      {
        dbf::DbfStatus status{};
        auto area = dbf::WorkArea::open(sidesFile, "MADE", {}, &status, &error);
        ASSERT_TRUE(area) << error;
        for (int n = 1; n <= 40; ++n) {
          ASSERT_EQ(
              area->appendRecord({{area->fieldIndex("ORDNUMB"), Value(platform::padL(std::to_string(n), 10))},
                                  {area->fieldIndex("SIDE"), Value("R")}}),
              dbf::DbfStatus::Ok);
          if (n % 4 == 0) {
            ASSERT_TRUE(area->deleteRecord());
          }
        }
        ASSERT_TRUE(area->commit(true));
        if (std::string_view(c.operation) == "pack") {
          ASSERT_TRUE(area->createIndex(ntx, index.cTag, index.cKey)) << area->error();
        }
      }
      int reached[2], goOn[2];
      ASSERT_EQ(::pipe(reached), 0);
      ASSERT_EQ(::pipe(goOn), 0);
      const long pid = forkRunning([&] {
        ::close(reached[0]);
        ::close(goOn[1]);
        dbf::OpenOptions alone;
        alone.exclusive = true;
        dbf::DbfStatus status{};
        std::string why;
        auto area = dbf::WorkArea::open(sidesFile, "WORK", alone, &status, &why);
        if (!area) return 2;
        area->setStepProbe([&](std::string_view step) {
          if (step != c.step) return;
          char x = 'x';
          if (::write(reached[1], &x, 1) != 1 || ::read(goOn[0], &x, 1) != 1) _exit(5);
        });
        if (std::string_view(c.operation) == "pack") return area->openIndex(ntx) && area->pack() ? 0 : 3;
        return area->createIndex(ntx, index.cTag, index.cKey) ? 0 : 4;
      });
      ::close(reached[1]);
      ::close(goOn[0]);
      char x = 0;
      ASSERT_EQ(::read(reached[0], &x, 1), 1) << "the step was not reached";
      const std::vector<std::string> before = leftBeside();
      if (killed) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        EXPECT_EQ(exitCodeOf(pid), -1);
      }
      EXPECT_EQ(start(), "");
      if (!killed) {
        // Still under way: its file stays, and its work ends whole.
        EXPECT_EQ(leftBeside(), before);
        ASSERT_EQ(::write(goOn[1], &x, 1), 1);
        EXPECT_EQ(exitCodeOf(pid), 0);
      }
      ::close(reached[0]);
      ::close(goOn[1]);
      EXPECT_EQ(leftBeside(), std::vector<std::string>{});
      ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
      data::DBF_Table& sides = table("ORDPROP");
      for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(sides.seek(platform::padL(std::to_string(n), 10) + "R", 1), n % 4 != 0);
      }
    }
}

}  // namespace
}  // namespace orv::test
