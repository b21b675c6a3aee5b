// Index kinds other engines write: FOR conditions, STR() without a width,
// DESCEND() and the descending flag, and the short list of functions a key
// read from a file may call. The files are made by hand from the layout in
// docs/formats/ntx-index.md, as another engine would write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "dbf/DbfTestSupport.h"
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
// functions; anything else is refused as damage (and built anew from the
// key the program passes).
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
    EXPECT_NE(t_->error().find("corrupt"), std::string::npos) << t_->error();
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

}  // namespace
}  // namespace orv::test::dbf
