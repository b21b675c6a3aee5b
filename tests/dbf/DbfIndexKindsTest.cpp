// Index kinds other engines write: FOR conditions, STR() without a width,
// DESCEND() and the descending flag, and the short list of functions a key
// read from a file may call. The files are made by hand from the layout in
// docs/formats/ntx-index.md, as another engine would write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "dbf/DbfTestSupport.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::test::dbf {
namespace {

const std::vector<FieldInfo> kFields = {{"CODE", 'C', 8, 0}, {"QTY", 'N', 8, 2}};

void put16(std::string& b, size_t at, unsigned v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char((v >> 8) & 0xFF);
}
void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

struct HandMade {
  std::string key, condition;
  int keyLength = 8, decimals = 0;
  bool descending = false;
};

// A one-page index: header page and a root leaf holding the entries.
void writeNtx(const fs::path& file, const HandMade& h,
              std::vector<std::pair<std::string, uint32_t>> entries) {
  std::sort(entries.begin(), entries.end());
  if (h.descending) std::reverse(entries.begin(), entries.end());
  const unsigned itemSize = unsigned(h.keyLength) + 8;
  unsigned maxItems = (1022 / (unsigned(h.keyLength) + 10)) - 1;
  maxItems -= maxItems & 1;
  ASSERT_LE(entries.size(), maxItems);
  std::string b(2048, '\0');
  put16(b, 0, h.condition.empty() ? 6 : 7);
  put16(b, 2, 1);
  put32(b, 4, 1024);
  put16(b, 12, itemSize);
  put16(b, 14, unsigned(h.keyLength));
  put16(b, 16, unsigned(h.decimals));
  put16(b, 18, maxItems);
  put16(b, 20, maxItems / 2);
  b.replace(22, h.key.size(), h.key);
  b[280] = h.descending ? 1 : 0;
  b.replace(282, h.condition.size(), h.condition);
  const size_t page = 1024, base = 2 + 2 * (maxItems + 1);
  put16(b, page, unsigned(entries.size()));
  for (unsigned i = 0; i <= maxItems; ++i) put16(b, page + 2 + 2 * i, unsigned(base + i * itemSize));
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t item = page + base + i * itemSize;
    put32(b, item + 4, entries[i].second);
    std::string k = entries[i].first;
    k.resize(size_t(h.keyLength), ' ');
    b.replace(item + 8, k.size(), k);
  }
  std::ofstream(file, std::ios::binary) << b;
}

std::string descend(std::string s) {
  for (char& c : s) c = char((256 - (unsigned char)c) & 0xFF);
  return s;
}

std::string str8(double v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%8.2f", v);
  return buf;
}

class IndexKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createTable(dir_ / "k.dbf", kFields, nullptr));
    t_ = openTable(dir_ / "k.dbf", false);
    for (int i = 1; i <= 12; ++i) append("c" + std::to_string((i * 5) % 13), (i % 5) - 2.0);
  }
  void append(const std::string& code, double qty) {
    ASSERT_EQ(t_->appendBlank(), DbfStatus::Ok);
    ASSERT_TRUE(t_->put("CODE", Value(code)));
    ASSERT_TRUE(t_->put("QTY", Value(qty)));
    t_->unlockAll();
  }
  // Entries of the records a rule admits, keyed as the rule says.
  std::vector<std::pair<std::string, uint32_t>> entries(
      const std::function<bool(const std::string&, double)>& in,
      const std::function<std::string(const std::string&, double)>& key) {
    std::vector<std::pair<std::string, uint32_t>> out;
    t_->setOrder(0);
    for (bool more = t_->goTop(); more; more = t_->skip()) {
      std::string code = t_->get("CODE").text();
      double qty = t_->get("QTY").number();
      if (in(code, qty)) out.emplace_back(key(code, qty), t_->recno());
    }
    return out;
  }
  // The order's walk: exactly the admitted records, in key order.
  void expectWalk(int order, const std::function<bool(const std::string&, double)>& in,
                  const std::function<std::string(const std::string&, double)>& key,
                  bool descending = false) {
    auto want = entries(in, key);
    std::sort(want.begin(), want.end());
    if (descending)
      std::stable_sort(want.begin(), want.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<uint32_t> wanted, walked;
    for (auto& e : want) wanted.push_back(e.second);
    ASSERT_TRUE(t_->setOrder(order));
    for (bool more = t_->goTop(); more; more = t_->skip()) walked.push_back(t_->recno());
    EXPECT_EQ(walked, wanted);
  }
  TempDir dir_;
  std::unique_ptr<WorkArea> t_;
};

std::string codeKey(const std::string& code, double) { return code; }
bool positive(const std::string&, double qty) { return qty > 0; }

// The stored FOR condition holds on every append, update, reindex and pack.
TEST_F(IndexKinds, ForConditionIsKeptOnEveryChange) {
  writeNtx(dir_ / "pos.ntx", {"CODE", "QTY > 0"}, entries(positive, codeKey));
  ASSERT_TRUE(t_->openIndex(dir_ / "pos.ntx")) << t_->error();
  expectWalk(1, positive, codeKey);
  append("z1", -3);  // outside
  append("z2", 4);   // inside
  expectWalk(1, positive, codeKey);
  // Changes outside, into, within and out of the condition.
  struct Change {
    uint32_t recno;
    const char* code;
    double qty;
  };
  for (Change c : {Change{3, "a3", -1}, Change{3, "a4", 2}, Change{1, "b1", 2}, Change{2, "b2", -2}}) {
    SCOPED_TRACE(c.code);
    t_->setOrder(0);
    ASSERT_TRUE(t_->gotoRecord(c.recno));
    ASSERT_EQ(t_->lockRecord(c.recno), DbfStatus::Ok);
    ASSERT_TRUE(t_->put("CODE", Value(c.code)));
    ASSERT_TRUE(t_->put("QTY", Value(c.qty)));
    t_->unlockAll();
    EXPECT_TRUE(t_->commit()) << t_->error();
    expectWalk(1, positive, codeKey);
  }
  ASSERT_TRUE(t_->reindex()) << t_->error();
  expectWalk(1, positive, codeKey);
  t_.reset();
  t_ = openTable(dir_ / "k.dbf", true);
  ASSERT_TRUE(t_->openIndex(dir_ / "pos.ntx")) << t_->error();
  t_->setOrder(0);
  ASSERT_TRUE(t_->gotoRecord(5));
  ASSERT_TRUE(t_->deleteRecord());
  ASSERT_TRUE(t_->pack()) << t_->error();
  expectWalk(1, positive, codeKey);
}

// createIndex writes FOR and DESCENDING indexes with their header flags.
TEST_F(IndexKinds, CreateIndexWithConditionAndDescendingOrder) {
  WorkArea::IndexOptions o;
  o.descending = true;
  o.forCondition = "QTY > 0";
  ASSERT_TRUE(t_->createIndex(dir_ / "down.ntx", "DOWN", "CODE", o)) << t_->error();
  expectWalk(1, positive, codeKey, true);
  append("zz", 1);
  expectWalk(1, positive, codeKey, true);
  std::string error;
  auto ntx = NtxIndex::open(dir_ / "down.ntx", true, &error);
  ASSERT_TRUE(ntx) << error;
  EXPECT_EQ(ntx->header().forExpression, "QTY > 0");
  EXPECT_TRUE(ntx->header().descending);
  std::ifstream in(dir_ / "down.ntx", std::ios::binary);
  EXPECT_EQ(in.get(), 7);  // the signature of a conditional index
  ASSERT_TRUE(t_->seek(Value("c1")));
  EXPECT_EQ(t_->get("CODE").text().substr(0, 2), "c1");
}

// STR(n) without a width takes the numeric field's width and decimals.
TEST_F(IndexKinds, StrWithoutWidthUsesTheFieldsWidth) {
  auto strKey = [](const std::string&, double qty) { return str8(qty); };
  auto all = [](const std::string&, double) { return true; };
  writeNtx(dir_ / "str.ntx", {"STR(QTY)", "", 8, 2}, entries(all, strKey));
  ASSERT_TRUE(t_->openIndex(dir_ / "str.ntx")) << t_->error();
  ASSERT_TRUE(t_->gotoRecord(4));
  ASSERT_EQ(t_->lockRecord(4), DbfStatus::Ok);
  ASSERT_TRUE(t_->put("QTY", Value(7.25)));
  t_->unlockAll();
  EXPECT_TRUE(t_->commit()) << t_->error();
  append("n", 0);
  expectWalk(1, all, strKey);
  ASSERT_TRUE(t_->seek(Value("    7.25")));
  EXPECT_EQ(t_->recno(), 4u);
  // And built by us: the same width.
  ASSERT_TRUE(t_->createIndex(dir_ / "str2.ntx", "", "STR(QTY)+CODE")) << t_->error();
  EXPECT_EQ(NtxIndex::open(dir_ / "str2.ntx", true, nullptr)->header().keyLength, 16);
  EXPECT_TRUE(t_->seek(Value("    0.00n")));
}

// DESCEND() keys as Clipper inverts them: 256 - byte.
TEST_F(IndexKinds, DescendKeysFromAnotherEngine) {
  auto descKey = [](const std::string& code, double) { return descend(code); };
  auto all = [](const std::string&, double) { return true; };
  writeNtx(dir_ / "desc.ntx", {"DESCEND(CODE)"}, entries(all, descKey));
  ASSERT_TRUE(t_->openIndex(dir_ / "desc.ntx")) << t_->error();
  ASSERT_TRUE(t_->gotoRecord(6));
  ASSERT_EQ(t_->lockRecord(6), DbfStatus::Ok);
  ASSERT_TRUE(t_->put("CODE", Value("m6")));
  t_->unlockAll();
  EXPECT_TRUE(t_->commit()) << t_->error();
  expectWalk(1, all, descKey);
  std::vector<std::string> codes;
  for (bool more = t_->goTop(); more; more = t_->skip()) codes.push_back(t_->get("CODE").text());
  EXPECT_TRUE(std::is_sorted(codes.rbegin(), codes.rend()));
  ASSERT_TRUE(t_->seek(Value(descend(std::string("m6      ")))));
  EXPECT_EQ(t_->recno(), 6u);
}

// A key or condition read from a file may call only side-effect-free
// functions; anything else is refused as a key that cannot be used here,
// not as damage (and built anew from the key the program passes).
TEST_F(IndexKinds, KeysFromFilesUseOnlyTheAllowedFunctions) {
  auto all = [](const std::string&, double) { return true; };
  const HandMade allowed[] = {
      {"UPPER(CODE)+STR(QTY,8,2)", "", 16, 0},
      {"LEFT(CODE,2)+RIGHT(CODE,2)+SUBSTR(CODE,2,1)", "", 5, 0},
      {"PADL(CODE,10)", "", 10, 0},
      {"IIF(QTY > 0, CODE, PADR(CODE, 8))", "", 8, 0},
      {"STR(VAL(CODE)+QTY*2,8,2)", "", 8, 0},
      {"FIELD->CODE", "QTY >= 0 .AND. !CODE == 'x'", 8, 0},
  };
  for (const HandMade& h : allowed) {
    SCOPED_TRACE(h.key);
    writeNtx(dir_ / "ok.ntx", h, {});
    EXPECT_TRUE(t_->openIndex(dir_ / "ok.ntx")) << t_->error();
    t_->closeIndexes();
  }
  const HandMade refused[] = {
      {"LOWER(CODE)"}, {"CODE+FERASE('k.dbf')"}, {"M->SECRET+CODE"},   {"CODE+EVAL({|| 'x'})"},
      {"(X := CODE)"}, {"CODE+OTHER->NAME"},     {"CODE+UNKNOWNNAME"}, {"CODE", "QTY > 0 .AND. FILE('x')"},
  };
  for (const HandMade& h : refused) {
    SCOPED_TRACE(h.key + " FOR " + h.condition);
    writeNtx(dir_ / "bad.ntx", h, {});
    EXPECT_FALSE(t_->openIndex(dir_ / "bad.ntx"));
    const std::string named = h.condition.empty() ? "key \"" + h.key : "condition \"" + h.condition;
    EXPECT_NE(t_->error().find("it has the " + named + "\", which cannot be used here"), std::string::npos)
        << t_->error();
    EXPECT_EQ(t_->error().find("corrupt"), std::string::npos) << t_->error();
    ASSERT_TRUE(t_->openIndex(dir_ / "bad.ntx", "", "CODE")) << t_->error();
    expectWalk(1, all, codeKey);
    t_->closeIndexes();
  }
}

// Where the program knows the key a tag must have, a file with another key
// is built anew with it; otherwise it is used as it is.
TEST_F(IndexKinds, ExpectedKeyRebuildsAnIndexWithAnotherKey) {
  auto all = [](const std::string&, double) { return true; };
  writeNtx(dir_ / "tag.ntx", {"UPPER(CODE)"}, entries(all, codeKey));
  {
    // Read-only, it cannot be built anew: refused for what it is, a sound
    // index of another key, not as damage.
    auto reader = openTable(dir_ / "k.dbf", false, true);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->openIndex(dir_ / "tag.ntx", "TAG", "STR(QTY)+CODE", true));
    EXPECT_NE(reader->error().find("an index of another key, \"UPPER(CODE)\""), std::string::npos)
        << reader->error();
    EXPECT_EQ(reader->error().find("corrupt"), std::string::npos) << reader->error();
  }
  ASSERT_TRUE(t_->openIndex(dir_ / "tag.ntx", "TAG", " upper( code ) ", true)) << t_->error();
  EXPECT_EQ(t_->indexKeyExpression(1), "UPPER(CODE)");
  t_->closeIndexes();
  ASSERT_TRUE(t_->openIndex(dir_ / "tag.ntx", "TAG", "STR(QTY)+CODE", false)) << t_->error();
  EXPECT_EQ(t_->indexKeyExpression(1), "UPPER(CODE)");
  t_->closeIndexes();
  ASSERT_TRUE(t_->openIndex(dir_ / "tag.ntx", "TAG", "STR(QTY)+CODE", true)) << t_->error();
  EXPECT_EQ(t_->indexKeyExpression(1), "STR(QTY)+CODE");
  expectWalk(1, all, [](const std::string& code, double qty) { return str8(qty) + code; });
}

// Keys as Clipper forms them, checked on files laid out by hand as another
// engine writes them: STR() without a width (a field's width and decimals;
// a computation ten digits and the decimals of its operands), numeric keys
// of computations, DESCEND() of numbers and dates. Record 1 is then
// changed and one record appended through our engine.
class ClipperKeys : public ::testing::Test {
 protected:
  struct Row {
    double id, qty, rate;
    Date odate;
    const char* code;
  };
  static std::vector<Row> rows() {
    return {{27, 4.75, 1.5, Date::fromYmd(2024, 3, 1), "a"},
            {3, 0, -2.5, Date(), "b"},
            {150, -12.5, 0.5, Date::fromYmd(1999, 12, 31), "c"},
            {8, 123.25, 10, Date::fromYmd(2024, 2, 29), "d"},
            {4321, -0.05, -0.1, Date(), "e"}};
  }
  // A new table of rows 1 to 4 in a folder of its own.
  void start(const std::string& name) {
    t_.reset();
    at_ = dir_ / name;
    fs::create_directories(at_);
    ASSERT_TRUE(createTable(at_ / "c.dbf",
                            {{"ID", 'N', 6, 0},
                             {"QTY", 'N', 8, 2},
                             {"RATE", 'N', 5, 1},
                             {"ODATE", 'D', 8, 0},
                             {"CODE", 'C', 4, 0}},
                            nullptr));
    t_ = openTable(at_ / "c.dbf", false);
    ASSERT_TRUE(t_);
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_EQ(t_->appendBlank(), DbfStatus::Ok);
      fill(rows()[i]);
      t_->unlockAll();
    }
  }
  void fill(const Row& r) {
    ASSERT_TRUE(t_->put("ID", Value(r.id)));
    ASSERT_TRUE(t_->put("QTY", Value(r.qty)));
    ASSERT_TRUE(t_->put("RATE", Value(r.rate)));
    ASSERT_TRUE(t_->put("ODATE", Value(r.odate)));
    ASSERT_TRUE(t_->put("CODE", Value(r.code)));
  }
  // Record 1 takes the values of row 5, and row 1 comes back as record 5.
  void update() {
    t_->setOrder(0);
    ASSERT_TRUE(t_->gotoRecord(1));
    ASSERT_EQ(t_->lockRecord(1), DbfStatus::Ok);
    fill(rows()[4]);
    t_->unlockAll();
    ASSERT_EQ(t_->appendBlank(), DbfStatus::Ok);
    fill(rows()[0]);
    t_->unlockAll();
    ASSERT_TRUE(t_->commit()) << t_->error();
  }
  // The entries of a file in its order.
  static std::vector<std::pair<std::string, uint32_t>> walk(const fs::path& file) {
    std::string error;
    auto ntx = NtxIndex::open(file, true, &error);
    EXPECT_TRUE(ntx) << error;
    std::vector<std::pair<std::string, uint32_t>> out;
    if (!ntx) return out;
    for (bool more = ntx->first(); more && !ntx->eof(); more = ntx->next())
      out.emplace_back(std::string(ntx->key()), ntx->recno());
    return out;
  }
  TempDir dir_;
  fs::path at_;
  std::unique_ptr<WorkArea> t_;
};

TEST_F(ClipperKeys, KeysOfAnotherEngineAreKeptAndSought) {
  struct Case {
    const char* key;
    int length, decimals;
    std::array<const char*, 5> bytes;  // the key of rows 1 to 5
  };
  const Case cases[] = {
      {"STR(ID*2)", 10, 0, {"        54", "         6", "       300", "        16", "      8642"}},
      {"STR(RATE*2)",
       12,
       0,
       {"         3.0", "        -5.0", "         1.0", "        20.0", "        -0.2"}},
      {"STR(QTY*2)",
       13,
       0,
       {"         9.50", "         0.00", "       -25.00", "       246.50", "        -0.10"}},
      {"STR(-QTY)",
       13,
       0,
       {"        -4.75", "         0.00", "        12.50", "      -123.25", "         0.05"}},
      {"STR(QTY+ID)",
       13,
       0,
       {"        31.75", "         3.00", "       137.50", "       131.25", "      4320.95"}},
      {"STR(QTY-RATE)",
       13,
       0,
       {"         3.25", "         2.50", "       -13.00", "       113.25", "         0.05"}},
      {"STR(QTY*RATE)",
       14,
       0,
       {"         7.125", "         0.000", "        -6.250", "      1232.500", "         0.005"}},
      {"STR(QTY/4)",
       13,
       0,
       {"         1.19", "         0.00", "        -3.13", "        30.81", "        -0.01"}},
      {"STR(ID)+CODE", 10, 0, {"    27a   ", "     3b   ", "   150c   ", "     8d   ", "  4321e   "}},
      {"STR(QTY)", 8, 0, {"    4.75", "    0.00", "  -12.50", "  123.25", "   -0.05"}},
      // VAL() of a text is as wide as the text; INT() keeps the whole
      // digits; ABS() and ROUND() of a number with decimals are computed
      // numbers.
      {"STR(VAL(SUBSTR(STR(ID),2)))", 5, 0, {"   27", "    3", "  150", "    8", " 4321"}},
      {"STR(VAL(STR(QTY)))", 8, 0, {"    4.75", "    0.00", "  -12.50", "  123.25", "   -0.05"}},
      {"STR(INT(QTY))", 5, 0, {"    4", "    0", "  -12", "  123", "    0"}},
      {"STR(INT(ID/4))", 10, 0, {"         6", "         0", "        37", "         2", "      1080"}},
      {"STR(ABS(QTY))",
       13,
       0,
       {"         4.75", "         0.00", "        12.50", "       123.25", "         0.05"}},
      {"STR(ABS(ID))", 6, 0, {"    27", "     3", "   150", "     8", "  4321"}},
      {"STR(ROUND(QTY,1))",
       12,
       0,
       {"         4.8", "         0.0", "       -12.5", "       123.3", "        -0.1"}},
      {"STR(ROUND(ID/7,0))", 10, 0, {"         4", "         0", "        21", "         1", "       617"}},
      {"QTY*2", 13, 2, {"0000000009.50", "0000000000.00", ",,,,,,,,*'.,,", "0000000246.50", ",,,,,,,,,,.+,"}},
      {"-QTY", 13, 2, {",,,,,,,,,(.%'", "0000000000.00", "0000000012.50", ",,,,,,,+*).*'", "0000000000.05"}},
      {"DESCEND(QTY)",
       13,
       2,
       {",,,,,,,,,(.%'", "0000000000.00", "0000000012.50", ",,,,,,,+*).*'", "0000000000.05"}},
      {"DESCEND(ODATE)", 10, 0, {"0002771437", "0005231808", "0002780264", "0002771438", "0005231808"}},
      {"STR(DESCEND(ODATE))+CODE",
       14,
       0,
       {"   2771437a   ", "   5231808b   ", "   2780264c   ", "   2771438d   ", "   5231808e   "}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    start("case" + std::to_string(++n));
    const fs::path file = at_ / "k.ntx";
    std::vector<std::pair<std::string, uint32_t>> before;
    for (uint32_t r = 1; r <= 4; ++r) before.emplace_back(c.bytes[r - 1], r);
    writeNtx(file, {c.key, "", c.length, c.decimals}, before);
    ASSERT_TRUE(t_->openIndex(file)) << t_->error();
    update();
    // Record 1 holds row 5, record 5 row 1.
    std::vector<std::pair<std::string, uint32_t>> want = {
        {c.bytes[4], 1}, {c.bytes[1], 2}, {c.bytes[2], 3}, {c.bytes[3], 4}, {c.bytes[0], 5}};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(walk(file), want);
    ASSERT_TRUE(t_->setOrder(1));
    for (const auto& [key, recno] : want) {
      SCOPED_TRACE(key);
      t_->setOrder(0);
      ASSERT_TRUE(t_->gotoRecord(recno));
      platform::EvalResult v = t_->evaluate(c.key);
      ASSERT_TRUE(v.ok()) << v.error;
      // What the evaluator gives is the stored key.
      if (v.value.isText()) {
        EXPECT_EQ(v.value.text(), key);
      }
      t_->setOrder(1);
      ASSERT_TRUE(t_->seek(v.value)) << t_->error();
      // Equal keys (two empty dates) stand in record order.
      while (t_->recno() != recno && !t_->eof() && t_->evaluate(c.key).value.identical(v.value)) t_->skip();
      EXPECT_EQ(t_->recno(), recno);
    }
    // Built by us: the same header sizes and the same entries.
    t_->closeIndexes();
    ASSERT_TRUE(t_->createIndex(at_ / "ours.ntx", "", c.key)) << t_->error();
    auto ours = NtxIndex::open(at_ / "ours.ntx", true, nullptr);
    ASSERT_TRUE(ours);
    EXPECT_EQ(ours->header().keyLength, c.length);
    EXPECT_EQ(ours->header().keyDecimals, c.decimals);
    ours.reset();
    EXPECT_EQ(walk(at_ / "ours.ntx"), want);
  }
}

// The usual FOR conditions of other programs: records not deleted, dates
// filled in. Deleting, recalling and changing records moves them in and out.
TEST_F(ClipperKeys, ForConditionsOnDeletedAndEmpty) {
  struct Case {
    const char* condition;
    std::vector<uint32_t> after;  // records in the index after the changes
  };
  const Case cases[] = {
      {"!DELETED()", {5, 2, 4, 1}},
      {".NOT. DELETED()", {5, 2, 4, 1}},
      {"!EMPTY(ODATE)", {5, 3, 4}},
      {"!DELETED() .AND. !EMPTY(ODATE)", {5, 4}},
  };
  const char* codes[] = {"", "e", "b", "c", "d", "a"};  // of records 1 to 5 after the changes
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    start("case" + std::to_string(++n));
    ASSERT_TRUE(t_->gotoRecord(2));
    ASSERT_EQ(t_->lockRecord(2), DbfStatus::Ok);
    ASSERT_TRUE(t_->deleteRecord());
    t_->unlockAll();
    // Records 1, 3 and 4 pass each condition before the changes.
    const fs::path file = at_ / "f.ntx";
    writeNtx(file, {"CODE", c.condition, 4, 0}, {{"a   ", 1}, {"c   ", 3}, {"d   ", 4}});
    ASSERT_TRUE(t_->openIndex(file)) << t_->error();
    t_->setOrder(0);
    ASSERT_TRUE(t_->gotoRecord(3));
    ASSERT_EQ(t_->lockRecord(3), DbfStatus::Ok);
    ASSERT_TRUE(t_->deleteRecord());
    t_->unlockAll();
    ASSERT_TRUE(t_->gotoRecord(2));
    ASSERT_EQ(t_->lockRecord(2), DbfStatus::Ok);
    ASSERT_TRUE(t_->recall());
    t_->unlockAll();
    update();
    std::vector<std::pair<std::string, uint32_t>> want;
    for (uint32_t r : c.after) want.emplace_back(std::string(codes[r]) + std::string(3, ' '), r);
    EXPECT_EQ(walk(file), want);
    ASSERT_TRUE(t_->setOrder(1));
    for (const auto& [key, recno] : want) {
      ASSERT_TRUE(t_->seek(Value(key)));
      EXPECT_EQ(t_->recno(), recno);
    }
    ASSERT_TRUE(t_->reindex()) << t_->error();
    EXPECT_EQ(walk(file), want);
  }
}

// DESCEND() as Clipper gives it: a date becomes a number that falls as the
// date rises (an index on it is descending by date), zero stays zero.
TEST_F(ClipperKeys, DescendOfDatesAndZero) {
  start("d");
  ASSERT_TRUE(t_->gotoRecord(2));
  platform::EvalResult zero = t_->evaluate("DESCEND(QTY)");
  ASSERT_TRUE(zero.ok()) << zero.error;
  EXPECT_FALSE(std::signbit(zero.value.number()));
  EXPECT_EQ(t_->evaluate("STR(DESCEND(QTY))").value.text(), "         0.00");
  EXPECT_EQ(t_->evaluate("DESCEND(ODATE)").value.number(), 5231808);  // the empty date
  ASSERT_TRUE(t_->gotoRecord(1));
  EXPECT_EQ(t_->evaluate("DESCEND(ODATE)").value.number(), 2771437);
  EXPECT_EQ(t_->evaluate("DESCEND(ODATE + 1)").value.number(), 2771436);
  ASSERT_TRUE(t_->createIndex(at_ / "d.ntx", "", "DESCEND(ODATE)")) << t_->error();
  std::vector<uint32_t> walked;
  for (bool more = t_->goTop(); more; more = t_->skip()) walked.push_back(t_->recno());
  EXPECT_EQ(walked, (std::vector<uint32_t>{1, 4, 3, 2}));
  ASSERT_TRUE(t_->seek(Value(5231808))) << t_->error();
  EXPECT_EQ(t_->recno(), 2u);
}

// Keys of fields joined by "+" are read off the record (C as stored or in
// UPPER(), N in STR() at the field's shape, D in DTOS()): each is the key
// the expression gives, also for numbers and dates another program wrote in
// another form, and other keys are evaluated as before.
TEST(IndexKeysOffTheRecord, EveryKeyIsTheOneTheExpressionGives) {
  TempDir dir;
  const fs::path p = dir / "k.dbf";
  ASSERT_TRUE(createTable(
      p, {{"NAME", 'C', 6, 0}, {"QTY", 'N', 7, 2}, {"CNT", 'N', 4, 0}, {"DAY", 'D', 8, 0}}, nullptr));
  // Fields as stored, byte for byte.
  const std::vector<std::array<std::string, 4>> rows = {
      {"abc   ", "   1.25", "  12", "20240301"}, {"\x81x  \x94 ", "  -0.50", "  -3", "        "},
      {"ABC   ", "  -0.00", "   0", "20240230"},  // a negative zero, no such day
      {"      ", "       ", "    ", "2024030 "},  // blanks
      {"Zz    ", "1.5    ", "0012", "19991231"},  // left-aligned, leading zeros
      {"aBc   ", "  +1.25", "1e2 ", "00000000"}, {"abd   ", "    .50", "  -0", "20240101"},
      {"abe   ", "  99.9 ", "9999", "20240229"}, {"abf   ", "1234.56", "-999", "20241231"},
      {"abg   ", " 001.00", " 1.5", "2024-1-1"}, {"abh   ", "   0.00", "   7", "99991231"},
  };
  {
    auto t = openTable(p, true);
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(t->appendBlank(), DbfStatus::Ok);
    ASSERT_TRUE(t->commit());
  }
  {
    std::string bytes;
    {
      std::ifstream in(p, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    DbfLayout layout;
    std::string error;
    ASSERT_TRUE(parseDbfHeader(bytes, &layout, &error)) << error;
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t f = 0; f < 4; ++f)
        bytes.replace(layout.headerLength + r * layout.recordLength + size_t(layout.offsets[f]),
                      rows[r][f].size(), rows[r][f]);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  auto t = openTable(p, true);
  const char* keys[] = {
      "NAME",
      "UPPER(NAME)",
      "STR(QTY,7,2)",
      "str(qty)",
      "STR(CNT,4)",
      "STR(CNT)",
      "DTOS(DAY)",
      "UPPER(NAME)+STR(QTY,7,2)+DTOS(DAY)+STR(CNT)",
      "NAME + name",
      // Evaluated: other shapes and functions.
      "STR(QTY,8,2)+NAME",
      "LEFT(NAME,3)+DTOS(DAY)",
      "STR(CNT,4,1)",
  };
  auto walkMatches = [&](const std::string& key, int order) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(t->setOrder(order));
    const int length = static_cast<int>(t->evaluate(key).value.text().size());
    std::vector<uint32_t> walked;
    for (bool more = t->goTop(); more; more = t->skip()) {
      std::string_view stored;
      ASSERT_TRUE(t->storedKey(&stored));
      EXPECT_EQ(std::string(stored), platform::padR(t->evaluate(key).value.text(), length)) << t->recno();
      walked.push_back(t->recno());
    }
    EXPECT_EQ(walked.size(), rows.size());
  };
  for (const char* key : keys) {
    ASSERT_TRUE(t->createIndex(dir / "k.ntx", "K", key)) << key << ": " << t->error();
    walkMatches(key, 1);
    // A record written takes its new key the same way.
    ASSERT_TRUE(t->gotoRecord(3));
    ASSERT_TRUE(t->put("NAME", Value("qq")) && t->put("QTY", Value(-2.5)) && t->put("CNT", Value(4.0)));
    ASSERT_TRUE(t->commit());
    walkMatches(key, 1);
    t->closeIndexes();
  }
}

}  // namespace
}  // namespace orv::test::dbf
