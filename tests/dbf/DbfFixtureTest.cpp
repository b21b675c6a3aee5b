// The engine against files another Clipper-compatible engine wrote.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "dbf/DbfTestSupport.h"
#include "platform/Number.h"
#include "platform/dbf/IndexKey.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {
namespace {

// Copies the orders table, its memo file and five indexes into a folder of its own for each test
// and opens the table as area_. Record values are compared with expectedOrder, index walks with
// the key and record number on each line of a .walk.txt file, and seeks with a list of expected
// landing places. The table starts without an active index, so a test opens those it needs. The
// header test works on the index files directly.
class FixtureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copyFixtures(dir_, {"orders.dbf", "orders.dbt", "orders_ordno.ntx", "orders_sph.ntx", "orders_date.ntx",
                        "orders_cust.ntx", "orders_upsph.ntx"});
    std::string error;
    DbfStatus status;
    area_ = openTable(dir_ / "orders.dbf", false, true, &status, &error);
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so area_ is not null
    // there.
    ASSERT_TRUE(area_) << error;
  }
  // Declared before area_, so the table is destroyed before the folder that holds its files.
  TempDir dir_;
  std::unique_ptr<WorkArea> area_;
};

TEST_F(FixtureTest, ReadsEveryFieldOfEveryRecord) {
  const std::vector<FieldInfo> want = {{"ORDNO", 'C', 10, 0}, {"CUST", 'C', 30, 0}, {"SPH", 'N', 6, 2},
                                       {"ODATE", 'D', 8, 0},  {"RUSH", 'L', 1, 0},  {"NOTES", 'M', 10, 0}};
  ASSERT_EQ(area_->fields().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(area_->fields()[i].name, want[i].name);
    EXPECT_EQ(area_->fields()[i].type, want[i].type);
    EXPECT_EQ(area_->fields()[i].length, want[i].length);
    EXPECT_EQ(area_->fields()[i].decimals, want[i].decimals);
  }
  EXPECT_EQ(area_->recordCount(), 300u);
  int n = 0;
  for (bool more = area_->goTop(); more; more = area_->skip()) {
    ++n;
    // No index is open, so the walk follows the record numbers and n is both the count and the
    // number expected.
    ASSERT_EQ(area_->recno(), uint32_t(n));
    OrderRecord r = expectedOrder(n);
    EXPECT_EQ(area_->get("ordno").text(), r.ordno) << n;
    EXPECT_EQ(area_->get("CUST").text(), r.cust) << n;
    EXPECT_DOUBLE_EQ(area_->get("SPH").number(), r.sph) << n;
    EXPECT_EQ(area_->get("ODATE").date(), r.odate) << n;
    EXPECT_EQ(area_->get("RUSH").logical(), r.rush) << n;
    EXPECT_EQ(area_->get("NOTES").text(), r.notes) << n;
  }
  EXPECT_EQ(n, 300);
  EXPECT_TRUE(area_->eof());
  // Past the last record the position is one beyond the count: 300 + 1.
  EXPECT_EQ(area_->recno(), 301u);
  EXPECT_EQ(area_->get("CUST").text(), std::string(30, ' '));  // the phantom record reads empty
}

struct Walk {
  const char* file;
  const char* expression;
};

class FixtureWalkTest : public FixtureTest, public ::testing::WithParamInterface<Walk> {};

// The key as the walk files show it.
std::string shown(const Value& v) {
  if (v.isDate()) {
    std::string s = v.date().dtos();
    return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
  }
  if (v.isNumber()) return platform::numberToText(v.number(), 6, 2);
  return v.text();
}

TEST_P(FixtureWalkTest, WalksTheIndexInItsOrder) {
  const Walk& w = GetParam();
  // The opened index becomes order 1 and the active one; goTop and skip below follow it without a
  // setOrder.
  ASSERT_TRUE(area_->openIndex(dir_ / w.file)) << area_->error();
  EXPECT_EQ(area_->indexKeyExpression(1), w.expression);
  std::ifstream in(
      fixturePath(std::string("dbase/") + fs::path(w.file).replace_extension(".walk.txt").string()));
  std::string line;
  bool more = area_->goTop();
  int lines = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    ++lines;
    // Keys hold blanks themselves, such as the padded CUST, so the record number is what follows
    // the last blank.
    size_t space = line.find_last_of(' ');
    ASSERT_TRUE(more) << "index ends before line " << lines;
    EXPECT_EQ(area_->recno(), std::stoul(line.substr(space + 1))) << "line " << lines;
    // The key is worked out from the record reached, not read from the index, so an entry pointing
    // to a wrong record shows.
    platform::EvalResult key = area_->evaluate(w.expression);
    ASSERT_TRUE(key.ok()) << key.error;
    EXPECT_EQ(shown(key.value), line.substr(0, space)) << "line " << lines;
    more = area_->skip();
  }
  // Also catches a walk file that could not be opened, which would end the loop without a single
  // comparison.
  EXPECT_EQ(lines, 300);
  EXPECT_FALSE(more);
  // And backwards from the end.
  ASSERT_TRUE(area_->goBottom());
  // Starts at 1 for the record goBottom stands on; 299 steps succeed and the next one sets bof.
  int back = 1;
  while (area_->skip(-1)) ++back;
  EXPECT_EQ(back, 300);
  EXPECT_TRUE(area_->bof());
}

INSTANTIATE_TEST_SUITE_P(Fixture, FixtureWalkTest,
                         ::testing::Values(Walk{"orders_ordno.ntx", "ORDNO"}, Walk{"orders_sph.ntx", "SPH"},
                                           Walk{"orders_date.ntx", "ODATE"},
                                           Walk{"orders_cust.ntx", "CUST+ORDNO"},
                                           Walk{"orders_upsph.ntx", "UPPER(CUST)+STR(SPH,6,2)"}));

TEST_F(FixtureTest, SeeksAsTheOtherEngineDoes) {
  // The sequence of these calls numbers the orders: ordno is 1, sph 2 and date 3, as the cases use
  // them.
  ASSERT_TRUE(area_->openIndex(dir_ / "orders_ordno.ntx")) << area_->error();
  ASSERT_TRUE(area_->openIndex(dir_ / "orders_sph.ntx")) << area_->error();
  ASSERT_TRUE(area_->openIndex(dir_ / "orders_date.ntx")) << area_->error();
  struct Case {
    int order;
    Value key;
    bool soft;
    bool found;
    uint32_t recno;  // 0: end of file
  };
  // A shorter text key matches by its beginning, so K05 finds record 221. Without a match a soft
  // seek stops at the next greater key: K000504 lands on 139, while the hard seek for it goes to
  // the end of file.
  const Case cases[] = {
      {1, Value("K05"), false, true, 221},
      {1, Value("K000503"), false, true, 240},
      {1, Value("K999999"), false, false, 0},
      {1, Value("K999999"), true, false, 0},
      {1, Value("K0005"), true, true, 240},
      {1, Value("K000504"), true, false, 139},
      {1, Value("K000504"), false, false, 0},
      {2, Value(-5.0), false, true, 41},
      {2, Value(0.25), false, true, 0},
      {3, Value(Date::fromYmd(2024, 1, 5)), false, true, 4},
      {3, Value(Date::fromYmd(2023, 1, 5)), true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + " " + shown(c.key));
    ASSERT_TRUE(area_->setOrder(c.order));
    EXPECT_EQ(area_->seek(c.key, c.soft), c.found);
    EXPECT_EQ(area_->found(), c.found);
    // A 0 is checked as end of file just after a failed hard seek. For the found key 0.25 and the
    // soft seek of K999999 the position stays unchecked.
    if (c.recno == 0 && !c.found) {
      if (!c.soft) {
        EXPECT_TRUE(area_->eof());
      }
    } else if (c.recno != 0) {
      EXPECT_EQ(area_->recno(), c.recno);
    }
  }
}

// The header of another engine's index read alone gives what the open
// reads; a header that engine wrote unique, descending or with a condition
// over the same key is told apart by what a walk of it would meet.
TEST_F(FixtureTest, AnotherEnginesIndexHeaderTellsWhatAWalkOfItMeets) {
  for (const char* name :
       {"orders_ordno.ntx", "orders_sph.ntx", "orders_date.ntx", "orders_cust.ntx", "orders_upsph.ntx"}) {
    SCOPED_TRACE(name);
    const std::optional<NtxHeader> alone = readNtxHeader(dir_ / name);
    ASSERT_TRUE(alone);
    std::string error;
    const std::unique_ptr<NtxIndex> open = NtxIndex::open(dir_ / name, true, &error);
    ASSERT_TRUE(open) << error;
    const NtxHeader& h = open->header();
    EXPECT_EQ(alone->keyExpression, h.keyExpression);
    EXPECT_EQ(alone->forExpression, h.forExpression);
    EXPECT_EQ(alone->keyLength, h.keyLength);
    EXPECT_EQ(alone->keyDecimals, h.keyDecimals);
    EXPECT_EQ(alone->unique, h.unique);
    EXPECT_EQ(alone->descending, h.descending);
    EXPECT_EQ(walkDifference(*alone, h), WalkProperty::None);
  }
  // The same file as that engine writes it with other walk properties.
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
    WalkProperty differs;
  };
  // Each case overwrites one place in the header. Numbers of two bytes are stored low byte first,
  // so 0B 00 is a width of 11 against ORDNO's 10. Texts need their closing zero byte: without it,
  // CUST written over ORDNO would read as CUSTO.
  const Case cases[] = {
      {"unique", 278, std::string(1, '\x01'), WalkProperty::Unique},
      {"descending", 280, std::string(1, '\x01'), WalkProperty::Descending},
      {"a condition", 282, std::string("RUSH") + '\0', WalkProperty::Condition},
      {"another key", 22, std::string("CUST") + '\0', WalkProperty::Key},
      {"another width", 14, std::string("\x0B\x00", 2), WalkProperty::Width},
      {"decimals", 16, std::string("\x02\x00", 2), WalkProperty::Decimals},
  };
  const std::optional<NtxHeader> own = readNtxHeader(dir_ / "orders_ordno.ntx");
  ASSERT_TRUE(own);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path changed = dir_ / "changed.ntx";
    // Starts again from the unchanged index, so that each case differs from own in one property.
    fs::copy_file(dir_ / "orders_ordno.ntx", changed, fs::copy_options::overwrite_existing);
    {
      // Opened for reading too, because writing alone would truncate the file. The block closes it
      // before the header is read.
      std::fstream f(changed, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(static_cast<std::streamoff>(c.at));
      f.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    }
    const std::optional<NtxHeader> held = readNtxHeader(changed);
    ASSERT_TRUE(held);
    EXPECT_EQ(walkDifference(*held, *own), c.differs);
  }
  // A file too short for a header is none.
  std::ofstream(dir_ / "short.ntx", std::ios::binary) << std::string(100, '\0');
  EXPECT_FALSE(readNtxHeader(dir_ / "short.ntx"));
}

}  // namespace
}  // namespace orv::test::dbf
