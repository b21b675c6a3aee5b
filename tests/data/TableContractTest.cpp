// What code that serves either storage may rely on: the same cases run
// against a dBase table and an SQL table of the same shape. Each store is an
// adapter that says an operation in its own table object's terms; the cases
// speak only through the adapters.
//
// Differences that belong to the stores and are left outside the contract:
// dBase texts come back padded to their field and SQL texts cut; a dBase key
// finds the first record it is a prefix of, so keys are given at full width;
// a dBase index takes a second record of the same key, the SQL key refuses it;
// a blank date written by an update clears the dBase field and leaves the SQL
// column as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "DbfTestSupport.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Update.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "support/TestDatabase.h"

namespace orv::data {
namespace {

constexpr int kCodeWidth = 10;
constexpr int kSeqWidth = 8;

// How a change addressed to one key ended.
enum class Outcome { Written, Missing, Failed };

std::string code(std::string_view c) { return platform::padR(c, kCodeWidth); }
std::string seqText(std::int64_t n) { return platform::padL(std::to_string(n), kSeqWidth); }

// Columns in table order: Code, Name, Qty, Made, SeqNo.
class DbfStore : public test::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dir_ / "ITEM.DBF",
                                           {{"CODE", 'C', kCodeWidth, 0},
                                            {"NAME", 'C', 20, 0},
                                            {"QTY", 'N', 10, 2},
                                            {"MADE", 'D', 8, 0},
                                            {"SEQNO", 'C', kSeqWidth, 0}},
                                           &error))
        << error;
    table_ =
        std::make_unique<DBF_Table>("", "ITEM.DBF", "ITEM",
                                    std::vector<DbfIndexEntry>{{"ITEMCODE.NTX", "CODE", false, "code"},
                                                               {"ITEMSEQ.NTX", "SEQNO", false, "seqno"}});
    ASSERT_TRUE(table_->aStruc);
  }

  RecordPtr newRecord() { return table_->Record(); }
  bool insert(const RecordPtr& r) { return table_->insert(r); }
  RecordPtr fetch(const std::string& key) { return table_->fetchRecord(key, "CODE"); }
  Outcome update(const RecordPtr& r, const std::string& key) {
    if (table_->update(r, key, "CODE")) return Outcome::Written;
    return fetch(key) ? Outcome::Failed : Outcome::Missing;
  }
  Outcome remove(const std::string& key) {
    if (table_->Delete(key, "CODE")) return Outcome::Written;
    return fetch(key) ? Outcome::Failed : Outcome::Missing;
  }
  RecordRows rows() { return table_->fetchArray({}, "CODE"); }
  // The table object has no running-number operation; a dBase caller reads
  // the highest key of the number's index inside the open range.
  std::int64_t nextNumber(std::int64_t low, std::int64_t high) {
    RecordRows inside =
        table_->fetchArray(DbfKeyRange(seqText(low + 1), seqText(high - 1)), "SEQNO", {"SEQNO"});
    std::int64_t next =
        inside.empty() ? 0 : static_cast<std::int64_t>(platform::leadingNumber(inside.back()[0].text())) + 1;
    return std::max({next, low + 1, std::int64_t{1}});
  }

  std::unique_ptr<DBF_Table> table_;
};

class SqlStore : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(db_->exec(
        "CREATE TABLE Lens_Item (Code VARCHAR(10) NOT NULL, Name VARCHAR(20) NULL, Qty DECIMAL(10,2) NULL, "
        "Made DATE NULL, SeqNo VARCHAR(8) NULL, PRIMARY KEY (Code))"))
        << db_->diag().message;
    table_ = std::make_unique<SQL_Update>("Lens_Item", connect());
    ASSERT_EQ(table_->aStruc.size(), 5u);
  }

  RecordPtr newRecord() { return table_->Record(); }
  bool insert(const RecordPtr& r) { return table_->insert(r); }
  RecordPtr fetch(const std::string& key) { return table_->fetchRecord(SqlWhere::keys({key})); }
  Outcome update(const RecordPtr& r, const std::string& key) {
    if (!table_->update(r, SqlWhere::keys({key}))) return Outcome::Failed;
    return table_->nError == -1 ? Outcome::Missing : Outcome::Written;
  }
  Outcome remove(const std::string& key) {
    if (!table_->Delete(SqlWhere::keys({key}))) return Outcome::Failed;
    return table_->nError == -1 ? Outcome::Missing : Outcome::Written;
  }
  RecordRows rows() {
    RecordRows all = table_->fetchArray();
    std::sort(all.begin(), all.end(),
              [](const RecordRow& a, const RecordRow& b) { return a[0].text() < b[0].text(); });
    return all;
  }
  std::int64_t nextNumber(std::int64_t low, std::int64_t high) {
    return table_->getNextNumber("SeqNo", kSeqWidth, low, high);
  }

  std::unique_ptr<SQL_Update> table_;
};

template <class Store>
class TableContract : public Store {
 protected:
  // A record of every kind the contract carries; members left NIL stay unset.
  RecordPtr item(std::string_view c, RecordValue name, RecordValue qty = {}, RecordValue made = {},
                 RecordValue seq = {}) {
    RecordPtr r = this->newRecord();
    EXPECT_TRUE(r);
    if (!r) return r;
    r->set("Code", code(c));
    if (!name.isNil()) r->set("Name", name);
    if (!qty.isNil()) r->set("Qty", qty);
    if (!made.isNil()) r->set("Made", made);
    if (!seq.isNil()) r->set("SeqNo", seq);
    return r;
  }
  void put(std::string_view c, RecordValue name, RecordValue qty = {}, RecordValue made = {},
           RecordValue seq = {}) {
    ASSERT_TRUE(this->insert(item(c, std::move(name), std::move(qty), std::move(made), std::move(seq)))) << c;
  }
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    for (const RecordRow& r : this->rows()) out.push_back(platform::trimRight(r.at(0).text()));
    return out;
  }
};

// A text as the caller sees it: trailing blanks do not count.
std::string textOf(const RecordPtr& r, std::string_view member) {
  return platform::trimRight(r->get(member).text());
}
// Never written: the dBase field is blank, the SQL column NULL.
bool isEmpty(const RecordValue& v) { return v.isNil() || v.blank(); }

using Stores = ::testing::Types<DbfStore, SqlStore>;
class StoreNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, DbfStore> ? "Dbf" : "Sql";
  }
};
TYPED_TEST_SUITE(TableContract, Stores, StoreNames);

TYPED_TEST(TableContract, InsertedRecordReadsBackByKeyAndInTheList) {
  // Letters of the code page beside ASCII.
  const std::string name = platform::ansiToOem("Gl\xE4ser \xD8 70");
  this->put("B2", name, 12.5, RecordDate::make(2024, 2, 29), seqText(3));
  this->put("A1", "Single vision");

  RecordPtr b = this->fetch(code("B2"));
  ASSERT_TRUE(b);
  EXPECT_EQ(textOf(b, "name"), name);
  EXPECT_EQ(b->get("QTY").number(), 12.5);
  EXPECT_EQ(b->get("Made").date(), RecordDate::make(2024, 2, 29));
  EXPECT_EQ(b->get("SeqNo").text(), seqText(3));

  RecordPtr a = this->fetch(code("A1"));
  ASSERT_TRUE(a);
  EXPECT_EQ(textOf(a, "Name"), "Single vision");
  for (const char* unset : {"Qty", "Made", "SeqNo"}) EXPECT_TRUE(isEmpty(a->get(unset))) << unset;

  const RecordRows all = this->rows();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(this->codes(), (std::vector<std::string>{"A1", "B2"}));
  ASSERT_EQ(all[1].size(), 5u);
  EXPECT_EQ(all[1][2].number(), 12.5);
  EXPECT_EQ(all[1][3].date(), RecordDate::make(2024, 2, 29));
}

TYPED_TEST(TableContract, UpdateWritesTheSetMembersAndLeavesTheOthers) {
  this->put("A1", "Single vision", 2, RecordDate::make(2024, 3, 5), seqText(1));
  this->put("A2", "Other", 7);

  RecordPtr change = this->newRecord();
  change->set("Name", "Progressive");
  change->set("Qty", 4.25);
  EXPECT_EQ(this->update(change, code("A1")), Outcome::Written);

  RecordPtr a = this->fetch(code("A1"));
  ASSERT_TRUE(a);
  EXPECT_EQ(textOf(a, "Name"), "Progressive");
  EXPECT_EQ(a->get("Qty").number(), 4.25);
  EXPECT_EQ(a->get("Made").date(), RecordDate::make(2024, 3, 5));
  EXPECT_EQ(a->get("SeqNo").text(), seqText(1));
  // Read, change, write back: the whole record as read is accepted.
  a->set("Name", "Again");
  EXPECT_EQ(this->update(a, code("A1")), Outcome::Written);
  EXPECT_EQ(textOf(this->fetch(code("A1")), "Name"), "Again");

  RecordPtr other = this->fetch(code("A2"));
  ASSERT_TRUE(other);
  EXPECT_EQ(textOf(other, "Name"), "Other");
  EXPECT_EQ(other->get("Qty").number(), 7);

  // A changed key moves the record: found under the new key only.
  RecordPtr rekey = this->newRecord();
  rekey->set("Code", code("B1"));
  EXPECT_EQ(this->update(rekey, code("A1")), Outcome::Written);
  EXPECT_EQ(this->fetch(code("A1")), nullptr);
  RecordPtr moved = this->fetch(code("B1"));
  ASSERT_TRUE(moved);
  EXPECT_EQ(textOf(moved, "Name"), "Again");
  EXPECT_EQ(this->codes(), (std::vector<std::string>{"A2", "B1"}));
}

TYPED_TEST(TableContract, DeleteRemovesOnlyThatRecord) {
  this->put("A1", "One");
  this->put("A2", "Two");
  this->put("A3", "Three");

  EXPECT_EQ(this->remove(code("A2")), Outcome::Written);
  EXPECT_EQ(this->fetch(code("A2")), nullptr);
  EXPECT_EQ(this->codes(), (std::vector<std::string>{"A1", "A3"}));
  EXPECT_EQ(this->remove(code("A2")), Outcome::Missing);

  // The key is free again.
  this->put("A2", "Two again");
  EXPECT_EQ(textOf(this->fetch(code("A2")), "Name"), "Two again");
}

TYPED_TEST(TableContract, MissingRecordIsNotFoundAndNothingChanges) {
  this->put("A1", "One", 1);
  this->put("C3", "Three", 3);
  // Before the first key, between two, after the last, and a prefix of a
  // stored key given at full width.
  for (const char* absent : {"0", "B", "Z9", "A"}) {
    SCOPED_TRACE(absent);
    EXPECT_EQ(this->fetch(code(absent)), nullptr);
    RecordPtr change = this->newRecord();
    change->set("Name", "Changed");
    EXPECT_EQ(this->update(change, code(absent)), Outcome::Missing);
    EXPECT_EQ(this->remove(code(absent)), Outcome::Missing);
  }
  EXPECT_EQ(this->codes(), (std::vector<std::string>{"A1", "C3"}));
  EXPECT_EQ(textOf(this->fetch(code("A1")), "Name"), "One");
  EXPECT_EQ(textOf(this->fetch(code("C3")), "Name"), "Three");
}

TYPED_TEST(TableContract, NextNumberIsOneAboveTheHighestInsideTheRange) {
  EXPECT_EQ(this->nextNumber(0, 99999999), 1);
  EXPECT_EQ(this->nextNumber(999, 99999999), 1000);

  this->put("A1", "", {}, {}, seqText(7));
  this->put("A2", "", {}, {}, seqText(12));
  this->put("A3", "", {}, {}, seqText(40));
  this->put("A4", "");  // no number: not counted
  struct Case {
    std::int64_t low, high, next;
  };
  // Both bounds are exclusive.
  const Case cases[] = {{0, 99999999, 41}, {0, 40, 13},        {0, 41, 41}, {7, 12, 8},
                        {12, 40, 13},      {40, 99999999, 41}, {0, 7, 1},   {500, 99999999, 501}};
  for (const Case& c : cases) EXPECT_EQ(this->nextNumber(c.low, c.high), c.next) << c.low << ".." << c.high;

  // Numbers are only read: asking twice gives the same one.
  EXPECT_EQ(this->nextNumber(0, 99999999), 41);
}

}  // namespace
}  // namespace orv::data
