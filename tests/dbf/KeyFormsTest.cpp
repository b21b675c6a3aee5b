// Keys of VAL, INT, ABS, ROUND and STR against the files and values another
// Clipper-compatible engine wrote (tests/fixtures/dbase/keyforms, see its
// README): the numbers' widths and decimals, the key length a blank record
// gives, its indexes read, sought, updated and built by our engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "dbf/DbfTestSupport.h"
#include "platform/Number.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {
namespace {

constexpr int kRecords = 40;

// The other engine's value of each expression on each record (0: the blank one).
struct EvalFile {
  std::map<std::pair<int, std::string>, std::string> values;
  std::vector<std::string> expressions;  // in the file's order
  std::vector<bool> numeric;             // of each: a number, shown as STR() shows it
  const std::string& at(int recno, const std::string& expression) const {
    static const std::string kMissing = "(missing)";
    auto it = values.find({recno, expression});
    return it == values.end() ? kMissing : it->second;
  }
};

EvalFile readEval() {
  EvalFile f;
  std::ifstream in(fixturePath("dbase/keyforms/keys.eval.txt"));
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' '), equals = line.find(" = [");
    const size_t close = line.rfind(']');
    if (space == std::string::npos || equals == std::string::npos || close == std::string::npos) continue;
    const int recno = std::stoi(line.substr(0, space));
    const std::string expression = line.substr(space + 1, equals - space - 1);
    if (recno == 1) {
      f.expressions.push_back(expression);
      f.numeric.push_back(line.find(" len=", close) != std::string::npos);
    }
    f.values[{recno, expression}] = line.substr(equals + 4, close - equals - 4);
  }
  return f;
}

struct KeyFile {
  const char* file;
  const char* expression;
  int length, decimals;
  bool numeric;
};

const KeyFile kFiles[] = {
    {"keys_strval.ntx", "STR(VAL(CODE))", 6, 0, false},
    {"keys_strvalsub.ntx", "STR(VAL(SUBSTR(CODE,2)))", 5, 0, false},
    {"keys_strvalqty.ntx", "STR(VAL(CODE)+QTY)", 13, 0, false},
    {"keys_strintval.ntx", "STR(INT(VAL(CODE)))", 6, 0, false},
    {"keys_strabs.ntx", "STR(ABS(QTY))", 13, 0, false},
    {"keys_strint.ntx", "STR(INT(QTY))", 5, 0, false},
    {"keys_strround.ntx", "STR(ROUND(QTY,1))", 12, 0, false},
    {"keys_abs.ntx", "ABS(QTY)", 13, 2, true},
    {"keys_int.ntx", "INT(QTY)", 5, 0, true},
};

// The stored bytes of a record whose key expression gave `value` (for a
// numeric key its STR() text): cut or padded to the key length.
std::string storedKey(const KeyFile& k, const std::string& value) {
  if (k.numeric) return platform::dbf::ntxNumericKey(platform::leadingNumber(value), k.length, k.decimals);
  std::string key = value;
  key.resize(size_t(k.length), ' ');
  return key;
}

using Entries = std::vector<std::pair<std::string, uint32_t>>;

// The entries of an index file in its order; the file is checked whole on opening.
Entries entriesOf(const fs::path& file, platform::dbf::NtxHeader* header = nullptr) {
  std::string error;
  auto ntx = NtxIndex::open(file, true, &error);
  EXPECT_TRUE(ntx) << file << ": " << error;
  Entries out;
  if (!ntx) return out;
  if (header) *header = ntx->header();
  for (bool more = ntx->first(); more && !ntx->eof(); more = ntx->next())
    out.emplace_back(std::string(ntx->key()), ntx->recno());
  return out;
}

// What an index on the table must hold when record r has the values of
// record source[r] of the fixture: its keys in byte order, equal keys by
// record number.
Entries expectedEntries(const KeyFile& k, const EvalFile& eval, const std::vector<int>& source) {
  Entries want;
  for (size_t r = 1; r < source.size(); ++r)
    want.emplace_back(storedKey(k, eval.at(source[r], k.expression)), uint32_t(r));
  std::sort(want.begin(), want.end());
  return want;
}

// Where a seek of that key lands: the first entry holding it.
uint32_t firstWith(const Entries& entries, const std::string& key) {
  for (const auto& [k, recno] : entries)
    if (k == key) return recno;
  return 0;
}

class KeyForms : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> names = {"keys.dbf"};
    for (const KeyFile& k : kFiles) names.push_back(k.file);
    for (const auto& n : names)
      fs::copy_file(fixturePath("dbase/keyforms/" + n), dir_ / n, fs::copy_options::overwrite_existing);
    eval_ = readEval();
    ASSERT_EQ(eval_.expressions.size(), 12u);
    for (int r = 0; r <= kRecords; ++r) source_.push_back(r);
  }
  std::unique_ptr<WorkArea> open() {
    std::string error;
    DbfStatus status;
    auto t = openTable(dir_ / "keys.dbf", false, false, &status, &error);
    EXPECT_TRUE(t) << error;
    return t;
  }
  // Record r (0: the blank record past the end).
  static void go(WorkArea& t, int r) {
    t.setOrder(0);
    EXPECT_EQ(t.gotoRecord(r == 0 ? t.recordCount() + 1 : uint32_t(r)), r != 0);
  }
  TempDir dir_;
  EvalFile eval_;
  std::vector<int> source_;  // by record number: the fixture record whose values it holds
};

// Every expression on every record, the blank one included, gives the text
// the other engine gives: widths and decimals of VAL, INT, ABS, ROUND, sums.
TEST_F(KeyForms, EveryExpressionGivesTheOtherEnginesText) {
  auto t = open();
  ASSERT_TRUE(t);
  for (int r = 0; r <= kRecords; ++r) {
    go(*t, r);
    for (size_t i = 0; i < eval_.expressions.size(); ++i) {
      const std::string& e = eval_.expressions[i];
      SCOPED_TRACE("record " + std::to_string(r) + " " + e + " CODE [" + t->get("CODE").text() + "]");
      platform::EvalResult v = t->evaluate(eval_.numeric[i] ? "STR(" + e + ")" : e);
      ASSERT_TRUE(v.ok()) << v.error;
      EXPECT_EQ(v.value.text(), eval_.at(r, e));
    }
  }
}

// The other engine's files: their header sizes, walked in their order with
// the keys our evaluation gives (cut to the key length), and sought.
TEST_F(KeyForms, TheOtherEnginesIndexesAreWalkedAndSought) {
  auto t = open();
  ASSERT_TRUE(t);
  for (const KeyFile& k : kFiles) {
    SCOPED_TRACE(k.file);
    platform::dbf::NtxHeader h;
    const Entries stored = entriesOf(dir_ / k.file, &h);
    EXPECT_EQ(h.keyLength, k.length);
    EXPECT_EQ(h.keyDecimals, k.decimals);
    EXPECT_EQ(stored, expectedEntries(k, eval_, source_));
    // The walk file shows the same order and keys.
    std::ifstream in(
        fixturePath("dbase/keyforms/" + fs::path(k.file).replace_extension(".walk.txt").string()));
    std::string line;
    size_t n = 0;
    while (std::getline(in, line) && n < stored.size()) {
      const size_t space = line.find_last_of(' ');
      EXPECT_EQ(storedKey(k, line.substr(0, space)), stored[n].first) << line;
      EXPECT_EQ(std::to_string(stored[n].second), line.substr(space + 1)) << line;
      ++n;
    }
    EXPECT_EQ(n, size_t(kRecords));

    t->closeIndexes();
    ASSERT_TRUE(t->openIndex(dir_ / k.file)) << t->error();
    EXPECT_EQ(t->indexKeyExpression(1), k.expression);
    ASSERT_TRUE(t->setOrder(1));
    std::vector<uint32_t> order;
    for (bool more = t->goTop(); more; more = t->skip()) order.push_back(t->recno());
    std::vector<uint32_t> want;
    for (const auto& [key, recno] : stored) want.push_back(recno);
    EXPECT_EQ(order, want);
    for (int r = 1; r <= kRecords; ++r) {
      SCOPED_TRACE("record " + std::to_string(r));
      go(*t, r);
      platform::EvalResult v = t->evaluate(k.expression);
      ASSERT_TRUE(v.ok()) << v.error;
      t->setOrder(1);
      EXPECT_TRUE(t->seek(v.value)) << t->error();
      EXPECT_EQ(t->recno(), firstWith(stored, storedKey(k, eval_.at(r, k.expression))));
    }
  }
}

// Changes through our engine keep the other engine's indexes sound: every
// record's key moves (the values of another record), records are added,
// and each file still holds exactly the keys the other engine gives.
TEST_F(KeyForms, UpdatesKeepTheOtherEnginesIndexesSound) {
  auto t = open();
  ASSERT_TRUE(t);
  for (const KeyFile& k : kFiles) ASSERT_TRUE(t->openIndex(dir_ / k.file)) << k.file << ": " << t->error();
  const std::string code = "CODE", qty = "QTY";
  auto copyValues = [&](int from) {
    go(*t, from);
    const Value c = t->get(code), q = t->get(qty);
    return std::pair<Value, Value>(c, q);
  };
  // Record r takes the values of record r + 7 (cyclic); five appended
  // records take those of records 1, 2, 3, 13 and 14.
  std::vector<std::pair<Value, Value>> values(kRecords + 1);
  for (int r = 1; r <= kRecords; ++r) values[size_t(r)] = copyValues(r);
  for (int r = 1; r <= kRecords; ++r) {
    const int from = (r + 6) % kRecords + 1;
    go(*t, r);
    ASSERT_EQ(t->lockRecord(uint32_t(r)), DbfStatus::Ok);
    ASSERT_TRUE(t->put(code, values[size_t(from)].first));
    ASSERT_TRUE(t->put(qty, values[size_t(from)].second));
    ASSERT_TRUE(t->commit()) << "record " << r << ": " << t->error();
    t->unlockAll();
    source_[size_t(r)] = from;
  }
  for (int from : {1, 2, 3, 13, 14}) {
    ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
    ASSERT_TRUE(t->put(code, values[size_t(from)].first));
    ASSERT_TRUE(t->put(qty, values[size_t(from)].second));
    ASSERT_TRUE(t->commit()) << t->error();
    t->unlockAll();
    source_.push_back(from);
  }
  const uint32_t records = t->recordCount();
  ASSERT_EQ(records, uint32_t(kRecords + 5));
  for (int order = 1; order <= t->indexCount(); ++order) {
    const KeyFile& k = kFiles[order - 1];
    SCOPED_TRACE(k.file);
    const Entries want = expectedEntries(k, eval_, source_);
    EXPECT_EQ(entriesOf(dir_ / k.file), want);
    // Every record is found, first or behind those sharing its key.
    for (uint32_t r = 1; r <= records; ++r) {
      SCOPED_TRACE("record " + std::to_string(r));
      go(*t, int(r));
      platform::EvalResult v = t->evaluate(k.expression);
      ASSERT_TRUE(v.ok()) << v.error;
      ASSERT_TRUE(t->setOrder(order));
      EXPECT_TRUE(t->seek(v.value));
      const std::string key = storedKey(k, eval_.at(source_[r], k.expression));
      EXPECT_EQ(t->recno(), firstWith(want, key));
      while (!t->eof() && t->recno() != r) t->skip();
      EXPECT_EQ(t->recno(), r);
    }
  }
}

// Built by our engine: the other engine's header sizes and entries, and
// VAL(CODE) as a numeric key takes the blank record's length and decimals.
TEST_F(KeyForms, OurBuildsEqualTheOtherEnginesFiles) {
  auto t = open();
  ASSERT_TRUE(t);
  for (const KeyFile& k : kFiles) {
    SCOPED_TRACE(k.file);
    platform::dbf::NtxHeader theirs, ours;
    const Entries want = entriesOf(dir_ / k.file, &theirs);
    const fs::path built = dir_ / ("ours_" + std::string(k.file));
    ASSERT_TRUE(t->createIndex(built, "", k.expression)) << t->error();
    EXPECT_EQ(entriesOf(built, &ours), want);
    EXPECT_EQ(ours.keyLength, theirs.keyLength);
    EXPECT_EQ(ours.keyDecimals, theirs.keyDecimals);
  }
  const KeyFile val{"", "VAL(CODE)", 6, 0, true};
  ASSERT_TRUE(t->createIndex(dir_ / "val.ntx", "", val.expression)) << t->error();
  platform::dbf::NtxHeader h;
  EXPECT_EQ(entriesOf(dir_ / "val.ntx", &h), expectedEntries(val, eval_, source_));
  EXPECT_EQ(h.keyLength, 6);
  EXPECT_EQ(h.keyDecimals, 0);
}

}  // namespace
}  // namespace orv::test::dbf
