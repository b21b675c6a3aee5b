// The table object: opening with its index list, record objects, reading by
// number, key and key range, writing under record locks with retry, and the
// two maintenance operations that need exclusive use.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "data/DbfTestSupport.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfOpen.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/NtxIndex.h"
#include "platform/dbf/WorkAreas.h"
#include "support/LockHolder.h"

namespace orv::data {
namespace {

namespace dbf = platform::dbf;
using test::DbfHolder;
using test::DbfTest;

std::vector<DbfIndexEntry> customerIndexes() {
  return {{"CUSTNUMB.NTX", "CUSTNUMB", false, "custnumb"}, {"CUSTNAME.NTX", "NAME", false, "UPPER(name)"}};
}

class DbfTable : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    makeCustomers();
    useShippedLanguage("en");
  }

  // Appends customers through the object; numbers and names as given.
  void fill(DBF_Table& t, const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [numb, name] : rows) {
      RecordPtr r = t.Record();
      ASSERT_TRUE(r);
      r->set("CustNumb", numb);
      r->set("Name", name);
      r->set("Amount", 1.5);
      ASSERT_TRUE(t.insert(r)) << numb;
    }
  }

  static std::vector<std::string> column(const RecordRows& rows, size_t i) {
    std::vector<std::string> out;
    for (const RecordRow& r : rows) out.push_back(rtrim(r.at(i).text()));
    return out;
  }
};

TEST_F(DbfTable, CreationOpensTableAndIndexesAndBuildsMissingOnes) {
  DBF_Table t("", "CUST.DBF", "CUST", customerIndexes());
  ASSERT_TRUE(t.aStruc);
  ASSERT_EQ(t.aStruc->size(), 6u);
  EXPECT_EQ((*t.aStruc)[2].name, "AMOUNT");
  EXPECT_EQ((*t.aStruc)[2].type, 'N');
  ASSERT_EQ(t.aIndex.size(), 2u);
  EXPECT_EQ(t.aIndex[1].nOrder, 2);
  EXPECT_EQ(t.aIndex[1].cTag, "NAME");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "CUSTNAME.NTX"));
  EXPECT_FALSE(t.lExcl);
  EXPECT_EQ(t.nRetry, 10);
  EXPECT_TRUE(messages_->boxes().empty());

  DBF_Table missing("", "NOSUCH", "NOSUCH");
  EXPECT_FALSE(missing.aStruc);
  EXPECT_EQ(missing.Record(), nullptr);
  EXPECT_EQ(missing.fetchRecord(1), nullptr);
  EXPECT_TRUE(missing.fetchArray().empty());
  EXPECT_EQ(messages_->texts(), std::vector<std::string>{"The table NOSUCH.dbf does not exist."});
}

// The start opens the order tables with their boxes on: an index it cannot
// use is named with the reason, in the program's language.
TEST_F(DbfTable, AnIndexItCannotUseIsNamedWithItsReasonInTheUsersLanguage) {
  useShippedLanguage("de");
  dir_.write("NODIR", "a file where the folder should be");
  DBF_Table t("", "CUST.DBF", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}});
  t.close();
  std::filesystem::remove(dir_ / "CUSTNAME.NTX");
  const std::string missing = "Die Indexdatei ", unbuilt = " fehlt und kann nicht aufgebaut werden: ";
  struct Case {
    const char* what;
    std::vector<DbfIndexEntry> indexes;
    bool heldElsewhere;
    std::string box;
  } cases[] = {
      {"missing, its folder a file",
       {{"NODIR/CUSTX.NTX", "CUSTX", false, "custnumb"}},
       false,
       missing + "NODIR/CUSTX.NTX" + unbuilt + "In ihren Ordner kann nicht geschrieben werden."},
      {"missing, the table held by another workstation", customerIndexes(), true,
       missing + "CUSTNAME.NTX" + unbuilt +
           "Ein anderer Arbeitsplatz hält sie gerade. Bitte gleich noch einmal "
           "versuchen."},
      {"missing, its key no expression",
       {{"CUSTBAD.NTX", "CUSTBAD", false, "custnumb +"}},
       false,
       missing + "CUSTBAD.NTX" + unbuilt + "Den Grund nennt das Protokoll des Programms."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_->clear();
    // Another process in the middle of an append: its lock keeps a build out.
    std::optional<test::LockHolder> holder;
    if (c.heldElsewhere)
      holder.emplace(dir_ / "CUST.DBF", platform::LockMode::Exclusive,
                     platform::LockRange{dbf::kLockBase, 1});
    DBF_Table opened("", "CUST.DBF", "CUST", c.indexes, false, false, 0);
    EXPECT_FALSE(opened.aStruc);
    std::vector<std::string> boxes;
    for (const std::string& text : messages_->texts()) boxes.push_back(platform::oemToUtf8(text));
    EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    opened.close();
  }
}

TEST_F(DbfTable, IndexListedWithoutExtensionIsRebuiltAtEveryOpen) {
  std::vector<DbfIndexEntry> list{{"CUSTIDX", "CUSTNUMB", false, "custnumb"}};
  {
    DBF_Table t("", "CUST", "CUST", list);
    fill(t, {{"000002", "B"}, {"000001", "A"}});
    t.close();
  }
  ASSERT_TRUE(std::filesystem::exists(dir_ / "CUSTIDX.NTX"));
  // Garbage in the index file does not matter: it is built anew.
  dir_.write("CUSTIDX.NTX", std::string(2048, 'x'));
  DBF_Table t("", "CUST", "CUST", list);
  ASSERT_EQ(t.aIndex.size(), 1u);
  EXPECT_EQ(column(t.fetchArray({}, 1), 0), (std::vector<std::string>{"000001", "000002"}));
}

TEST_F(DbfTable, RecordsRoundTripEveryFieldKind) {
  DBF_Table t("", "CUST", "CUST");
  RecordPtr r = t.Record();
  ASSERT_TRUE(r);
  for (const RecordValue& v : r->values()) EXPECT_TRUE(v.isNil());
  r->set("custnumb", "000042");
  r->set("NAME", "M\x81ller");  // OEM text
  r->set("Amount", 1234.56);
  r->set("Birth", RecordDate::make(1970, 5, 31));
  r->set("Active", true);
  r->set("Notes", std::string(700, 'n') + "\r\nend");
  ASSERT_TRUE(t.insert(r));
  EXPECT_EQ(t.nRecNo, 1);

  RecordPtr back = t.fetchRecord(1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("CUSTNUMB").text(), "000042");
  EXPECT_EQ(back->get("NAME").text(), "M\x81ller" + std::string(14, ' '));
  EXPECT_DOUBLE_EQ(back->get("AMOUNT").number(), 1234.56);
  EXPECT_EQ(back->get("BIRTH").date(), RecordDate::make(1970, 5, 31));
  EXPECT_TRUE(back->get("ACTIVE").logical());
  EXPECT_EQ(back->get("NOTES").text(), std::string(700, 'n') + "\r\nend");

  // A text longer than its field is cut, as dBase stores it.
  RecordPtr longer = t.Record();
  longer->set("Name", std::string(30, 'L'));
  ASSERT_TRUE(t.update(longer, 1));
  EXPECT_EQ(t.fetchRecord(1)->get("NAME").text(), std::string(20, 'L'));
}

TEST_F(DbfTable, RecordTypeIsSharedByAliasAndRegisteredByName) {
  DBF_Table first("", "CUST", "Cust");
  RecordPtr a = first.Record();
  first.close();
  DBF_Table second("", "CUST", "CUST");
  RecordPtr b = second.Record();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(&a->type(), &b->type());
  EXPECT_EQ(recordtypes::find("RECDBFCUSTRecord").get(), &a->type());
  EXPECT_EQ(a->type().members().front(), "CUSTNUMB");
}

// A file of the alias replaced by one of another layout later in the run
// (a catalogue update): its records must hold every field of the new one.
TEST_F(DbfTable, AnAliasReopenedWithAnotherLayoutReadsItsOwnFields) {
  DBF_Table narrow("", "CUST", "CUST");
  ASSERT_TRUE(narrow.Record());
  narrow.close();
  std::string error;
  ASSERT_TRUE(dbf::createTable(dir_ / "WIDE.DBF",
                               {{"CUSTNUMB", 'C', 6, 0},
                                {"NAME", 'C', 20, 0},
                                {"CITY", 'C', 20, 0},
                                {"STREET", 'C', 30, 0},
                                {"ZIP", 'C', 8, 0},
                                {"PHONE", 'C', 20, 0},
                                {"MAIL", 'C', 40, 0},
                                {"COUNTRY", 'C', 3, 0}},
                               &error))
      << error;
  DBF_Table wide("", "WIDE", "CUST", {{"WIDE.NTX", "CUSTNUMB", false, "custnumb"}});
  RecordPtr r = wide.Record();
  ASSERT_TRUE(r);
  r->set("CustNumb", "7");
  r->set("Country", "CH");
  ASSERT_TRUE(wide.insert(r));
  const RecordPtr back = wide.fetchRecord(RecordValue(std::string("7     ")), DbfOrder(1));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->type().members().size(), 8u);
  EXPECT_EQ(rtrim(back->get("Country").text()), "CH");
}

TEST_F(DbfTable, UpdateWritesOnlyTheMembersThatAreSet) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}, {"000002", "Beta"}});
  RecordPtr r = t.Record();
  r->set("NAME", "Gamma");
  r->set("ACTIVE", true);
  ASSERT_TRUE(t.update(r, "000002", "custnumb"));
  EXPECT_EQ(t.nRecNo, 2);

  RecordPtr back = t.fetchRecord("000002", 1);
  ASSERT_TRUE(back);
  EXPECT_EQ(rtrim(back->get("NAME").text()), "Gamma");
  EXPECT_TRUE(back->get("ACTIVE").logical());
  EXPECT_DOUBLE_EQ(back->get("AMOUNT").number(), 1.5);
  // The index on the name follows the change.
  ASSERT_TRUE(t.seek("GAMMA", "name"));
  EXPECT_EQ(t.nRecNo, 2);

  // A value of the wrong kind changes nothing, not even the members before it.
  RecordPtr wrong = t.Record();
  wrong->set("NAME", "Delta");
  wrong->set("AMOUNT", "not a number");
  EXPECT_FALSE(t.update(wrong, 2));
  EXPECT_EQ(rtrim(t.fetchRecord(2)->get("NAME").text()), "Gamma");

  EXPECT_FALSE(t.update(r, "000009", 1));
  EXPECT_FALSE(t.update(r, 3));
}

TEST_F(DbfTable, FetchRecordFindsByKeyOrExistingNumberOnly) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}, {"000002", "Beta"}});
  ASSERT_TRUE(t.fetchRecord("00000", 1));  // the key begins with the value
  EXPECT_EQ(t.nRecNo, 1);

  EXPECT_EQ(t.fetchRecord("000009", 1), nullptr);
  EXPECT_EQ(t.nRecNo, 1);
  for (long n : {0L, -1L, 3L, 1000L}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(t.fetchRecord(n), nullptr);
    EXPECT_EQ(t.nRecNo, 1);
  }
  fill(t, {{"000003", "Gamma"}});
  EXPECT_EQ(t.nRecNo, 3);
  ASSERT_TRUE(t.fetchRecord(2));
  EXPECT_EQ(t.nRecNo, 2);
  // A tag that is not open has no keys to search.
  EXPECT_EQ(t.fetchRecord("000001", "NOSUCH"), nullptr);
}

TEST_F(DbfTable, FetchArrayReadsKeyRangesInIndexOrder) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"C12", "c"}, {"B20", "b"}, {"C20", "d"}, {"C21", "e"}, {"A10", "a"}, {"D10", "f"}});

  RecordRows all = t.fetchArray();
  EXPECT_EQ(column(all, 0), (std::vector<std::string>{"C12", "B20", "C20", "C21", "A10", "D10"}));
  EXPECT_EQ(all.at(0).size(), 6u);
  EXPECT_EQ(t.aRecNo, (std::vector<long>{1, 2, 3, 4, 5, 6}));

  struct Case {
    DbfKeyRange range;
    std::vector<std::string> keys;
    std::vector<long> recnos;
  } cases[] = {
      {{}, {"A10", "B20", "C12", "C20", "C21", "D10"}, {5, 2, 1, 3, 4, 6}},
      {"C2", {"C20", "C21"}, {3, 4}},
      {"X", {}, {}},
      {{"B", "C"}, {"B20", "C12", "C20", "C21"}, {2, 1, 3, 4}},  // upper bound one character long
      {{"B5", "C15"}, {"C12"}, {1}},
      {DbfKeyRange::from("C2"), {"C20", "C21", "D10"}, {3, 4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_EQ(column(t.fetchArray(c.range, 1), 0), c.keys);
    EXPECT_EQ(t.aRecNo, c.recnos);
  }

  // Fields in the order the list names them; the order by its tag in any case.
  RecordRows named = t.fetchArray("C1", "custNumb", {"NAME", "CUSTNUMB"});
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(column(named, 0), std::vector<std::string>{"c"});
  EXPECT_EQ(column(named, 1), std::vector<std::string>{"C12"});
  // A range needs an index to be a range of keys.
  EXPECT_TRUE(t.fetchArray("C1", "NOSUCH").empty());
}

// Several ranges in one walk: each list as its own read would give it,
// whatever the order of the ranges, also when ranges overlap or find nothing.
TEST_F(DbfTable, FetchArraysReadsEachRangeAsItsOwnRead) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"C12", "c"}, {"B20", "b"}, {"C20", "d"}, {"C21", "e"}, {"A10", "a"}, {"D10", "f"}});
  const std::vector<DbfKeyRange> ranges = {"C2", "X", "A", {"B", "C"}, "C2", {}, DbfKeyRange::from("C21")};
  const std::vector<RecordRows> lists = t.fetchArrays(ranges, 1, {"CUSTNUMB", "NAME"});
  ASSERT_EQ(lists.size(), ranges.size());
  std::vector<long> recnos;
  for (size_t i = 0; i < ranges.size(); ++i) {
    SCOPED_TRACE(i);
    // No range given reads nothing: a list of the whole table is fetchArray's.
    const RecordRows alone =
        ranges[i].given() ? t.fetchArray(ranges[i], 1, {"CUSTNUMB", "NAME"}) : RecordRows();
    EXPECT_EQ(column(lists[i], 0), column(alone, 0));
    EXPECT_EQ(column(lists[i], 1), column(alone, 1));
    if (ranges[i].given()) recnos.insert(recnos.end(), t.aRecNo.begin(), t.aRecNo.end());
  }
  EXPECT_EQ(column(lists[0], 0), (std::vector<std::string>{"C20", "C21"}));
  EXPECT_EQ(column(lists[6], 0), (std::vector<std::string>{"C21", "D10"}));
  t.fetchArrays(ranges, 1, {"CUSTNUMB", "NAME"});
  EXPECT_EQ(t.aRecNo, recnos);  // range after range
  // Without an index there are no ranges, only empty lists.
  const std::vector<RecordRows> none = t.fetchArrays({"C2", "A"}, "NOSUCH");
  ASSERT_EQ(none.size(), 2u);
  EXPECT_TRUE(none[0].empty() && none[1].empty());
}

// A row read in place as the row eachRow hands; where the view gives a text
// (a character field, or an empty one for a field the table lacks), it is
// the value's.
RecordRow rowOf(const DBF_Table::RowView& view, std::size_t fields) {
  RecordRow row;
  for (std::size_t i = 0; i < fields; ++i) {
    row.push_back(view.value(i));
    std::string_view text;
    if (view.text(i, &text)) {
      EXPECT_EQ(text, row.back().text());
    }
  }
  return row;
}

// The rows handed over one at a time, copied or read in place, are those
// fetchArray and fetchArrays keep, with their record numbers, though one row
// object is refilled for each record; the walk stops when the visitor asks to.
TEST_F(DbfTable, EachRowHandsOverTheRowsTheFetchesKeep) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"C12", "c"}, {"B20", "b"}, {"C20", "d"}, {"C21", "e"}, {"A10", "a"}, {"D10", "f"}});
  struct Case {
    DbfKeyRange range;
    DbfOrder order;
    std::vector<std::string> fields;
  } cases[] = {
      {{}, {}, {}},
      {{}, 2, {"NAME", "CUSTNUMB"}},
      {"C", 1, {"NAME", "NOSUCH", "AMOUNT"}},
      {{"B", "C12"}, "CUSTNUMB", {"CUSTNUMB"}},
      {"C1", "NOSUCH", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.fields));
    const RecordRows kept = t.fetchArray(c.range, c.order, c.fields);
    const std::vector<long> keptNumbers = t.aRecNo;
    RecordRows handed;
    std::vector<long> numbers;
    t.eachRow(c.range, c.order, c.fields, [&](const RecordRow& row, long n) {
      handed.push_back(row);
      numbers.push_back(n);
      return true;
    });
    EXPECT_EQ(handed, kept);
    EXPECT_EQ(numbers, keptNumbers);
    const std::size_t width = kept.empty() ? 0 : kept.front().size();
    RecordRows viewed;
    numbers.clear();
    t.viewRows(c.range, c.order, c.fields, [&](const DBF_Table::RowView& row, long n) {
      viewed.push_back(rowOf(row, width));
      numbers.push_back(n);
      return true;
    });
    EXPECT_EQ(viewed, kept);
    EXPECT_EQ(numbers, keptNumbers);
  }

  const std::vector<DbfKeyRange> ranges = {"C2", "X", "A", {"B", "C"}, {}, DbfKeyRange::from("C21")};
  const std::vector<RecordRows> lists = t.fetchArrays(ranges, 1, {"CUSTNUMB", "NAME"});
  std::vector<RecordRows> handed(ranges.size());
  t.eachRowOfRanges(ranges, 1, {"CUSTNUMB", "NAME"}, [&](size_t i, const RecordRow& row, long) {
    handed.at(i).push_back(row);
    return true;
  });
  EXPECT_EQ(handed, lists);
  std::vector<RecordRows> viewed(ranges.size());
  t.viewRowsOfRanges(ranges, 1, {"CUSTNUMB", "NAME"}, [&](size_t i, const DBF_Table::RowView& row, long) {
    viewed.at(i).push_back(rowOf(row, 2));
    return true;
  });
  EXPECT_EQ(viewed, lists);

  // Stopped at the second row: in the whole table and in the second range.
  std::vector<std::string> seen;
  t.eachRow({}, 1, {"CUSTNUMB"}, [&](const RecordRow& row, long) {
    seen.push_back(rtrim(row.at(0).text()));
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A10", "B20"}));
  seen.clear();
  t.eachRowOfRanges({"A", {"B", "C"}, "D"}, 1, {"CUSTNUMB"}, [&](size_t, const RecordRow& row, long) {
    seen.push_back(rtrim(row.at(0).text()));
    return seen.size() < 3;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A10", "B20", "C12"}));
  seen.clear();
  t.viewRowsOfRanges({"A", {"B", "C"}, "D"}, 1, {"CUSTNUMB"},
                     [&](size_t, const DBF_Table::RowView& row, long) {
                       seen.push_back(rtrim(row.value(0).text()));
                       return seen.size() < 3;
                     });
  EXPECT_EQ(seen, (std::vector<std::string>{"A10", "B20", "C12"}));
}

// A date read where it lies in the record is the date of the field's value,
// also for the bytes another program may leave in a date field; the texts
// taken at once are those taken one by one, none for a date.
TEST_F(DbfTable, AViewsDatesAndTextsAreTheRecordsValues) {
  const struct {
    const char* stored;
    RecordDate date;
  } cases[] = {
      {"20240229", RecordDate::make(2024, 2, 29)},
      {"99991231", RecordDate::make(9999, 12, 31)},
      {"        ", {}},
      {"20230229", {}},
      {"20261301", {}},
      {"2026 1 1", {}},
      {"00000000", {}},
      {"20260100", {}},
      {"2026-1-1", {}},
  };
  {
    DBF_Table t("", "CUST", "CUST", customerIndexes());
    for (size_t i = 0; i < std::size(cases); ++i) {
      RecordPtr r = t.Record();
      r->set("CustNumb", "C" + std::to_string(i));
      r->set("Name", "N" + std::to_string(i));
      r->set("Birth", RecordDate::make(1900 + static_cast<int>(i), 1, 1));
      ASSERT_TRUE(t.insert(r));
    }
    t.close();
  }
  std::string bytes = dir_.read("CUST.DBF");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const size_t at = bytes.find(std::to_string(1900 + i) + "0101");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 8, cases[i].stored);
  }
  dir_.write("CUST.DBF", bytes);

  DBF_Table t("", "CUST", "CUST", customerIndexes());
  const std::vector<std::string> fields = {"BIRTH", "NAME", "NOSUCH", "CUSTNUMB"};
  size_t seen = 0;
  t.viewRows({}, 1, fields, [&](const DBF_Table::RowView& row, long n) {
    const auto& c = cases[static_cast<size_t>(n) - 1];
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(row.date(0), c.date);
    EXPECT_EQ(row.value(0).date(), c.date);
    EXPECT_TRUE(row.isDate(0));
    EXPECT_FALSE(row.isDate(1));
    std::string_view texts[4];
    bool converting = true;
    row.texts(texts, std::size(texts), &converting);
    EXPECT_FALSE(converting);
    EXPECT_TRUE(texts[0].empty() && texts[2].empty());
    for (size_t i = 1; i < std::size(texts); ++i) {
      std::string_view one;
      EXPECT_TRUE(row.text(i, &one));
      EXPECT_EQ(texts[i], one);
    }
    EXPECT_EQ(rtrim(std::string(texts[1])), "N" + std::to_string(n - 1));
    ++seen;
    return true;
  });
  EXPECT_EQ(seen, std::size(cases));
}

// A record of a type other than the table's (members in another order and
// case, one the table lacks, some of its fields missing) is stored and
// checked by member name, also when records of both types take turns.
TEST_F(DbfTable, RecordsOfAnotherTypeAreStoredByMemberName) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  const auto other =
      std::make_shared<RecordType>("TestCustomerLike", std::vector<std::string>{"extra", "Name", "custnumb"});
  for (int round = 0; round < 2; ++round) {
    auto foreign = std::make_shared<RecordObject>(other);
    foreign->set("CUSTNUMB", "F" + std::to_string(round));
    foreign->set("NAME", "Foreign");
    foreign->set("EXTRA", "not stored");
    ASSERT_TRUE(t.insert(foreign));
    fill(t, {{"O" + std::to_string(round), "Own"}});
  }
  auto wrong = std::make_shared<RecordObject>(other);
  wrong->set("NAME", 1.5);  // a number for a text field
  EXPECT_FALSE(t.insert(wrong));

  const RecordRows rows = t.fetchArray({}, {}, {"CUSTNUMB", "NAME", "AMOUNT"});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(column(rows, 0), (std::vector<std::string>{"F0", "O0", "F1", "O1"}));
  EXPECT_EQ(column(rows, 1), (std::vector<std::string>{"Foreign", "Own", "Foreign", "Own"}));
  EXPECT_EQ(rows[0][2].number(), 0.0);  // not a member: left blank
  EXPECT_EQ(rows[1][2].number(), 1.5);
}

// Reads one after another keep to the order, field list and index key in
// effect at each call, also when the open area's index changes its key.
TEST_F(DbfTable, RepeatedRangeReadsFollowTheOrderFieldsAndKeyInEffect) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}, {"000002", "Bravo"}, {"000003", "Charlie"}});
  using Names = std::vector<std::string>;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(column(t.fetchArray("0000", 1, {"NAME"}), 0), (Names{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(column(t.fetchArray("000003", 1, {"CUSTNUMB"}), 0), Names{"000003"});
    EXPECT_EQ(column(t.fetchArray("000001", 1), 1), Names{"Alpha"});
    EXPECT_EQ(column(t.fetchArray("B", 2, {"CUSTNUMB", "NAME"}), 0), Names{"000002"});
  }

  // Order 2 now holds the numbers: read with the old key, every name would
  // lie past the bound and the range would come back empty.
  dbf::WorkArea* area = dbf::workAreas().find("CUST");
  ASSERT_NE(area, nullptr);
  area->closeIndexes();
  ASSERT_TRUE(area->openIndex(dir_ / "CUSTNUMB.NTX"));
  ASSERT_TRUE(area->createIndex(dir_ / "BYNUMB.NTX", "BYNUMB", "custnumb"));
  EXPECT_EQ(column(t.fetchArray("0000", 2, {"NAME"}), 0), (Names{"Alpha", "Bravo", "Charlie"}));
}

// A range ends where the key passes its upper bound, compared on the key
// the index holds: just where a key computed from each record's fields
// ends it, for every kind of index, bound and use of the table.
TEST_F(DbfTable, KeyRangesEndWhereTheComputedKeyPassesTheBound) {
  using Recnos = std::vector<long>;
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    dbf::workAreas().close("CUST");
    std::filesystem::remove(dir_ / "CUST.DBF");
    std::filesystem::remove(dir_ / "CUST.DBT");
    makeCustomers();
    DBF_Table t("", "CUST", "CUST", customerIndexes(), exclusive);
    fill(t, {{"A10", "anna"},
             {"B20", "Bert"},
             {"B21", "bert x"},
             {"C30", "Carl"},
             {"C31", "carla"},
             {"D40", ""},
             {"B2", "Bertha"}});
    ASSERT_TRUE(t.Delete(5));
    dbf::WorkArea* area = dbf::workAreas().find("CUST");
    ASSERT_NE(area, nullptr);
    dbf::WorkArea::IndexOptions descending, unique, only;
    descending.descending = true;
    unique.unique = true;
    only.forCondition = "custnumb > \"B\"";
    ASSERT_TRUE(area->createIndex(dir_ / "SHORT.NTX", "SHORT", "LEFT(custnumb,2)"));           // 3
    ASSERT_TRUE(area->createIndex(dir_ / "DESC.NTX", "DESC", "custnumb", descending));         // 4
    ASSERT_TRUE(area->createIndex(dir_ / "UNIQ.NTX", "UNIQ", "UPPER(LEFT(name,4))", unique));  // 5
    ASSERT_TRUE(area->createIndex(dir_ / "ONLY.NTX", "ONLY", "name+custnumb", only));          // 6
    ASSERT_TRUE(area->createIndex(dir_ / "AMT.NTX", "AMT", "STR(amount,8,2)+custnumb"));       // 7

    // The computed key: each record's from its fields, as text.
    auto computed = [&](int order, const DbfKeyRange& range) {
      Recnos out;
      area->setOrder(order);
      const std::string expr = area->indexKeyExpression(order);
      const std::string lower = range.lower().text(), upper = range.upper().text();
      for (area->seek(platform::Value(lower), true); !area->eof(); area->skip(1)) {
        const std::string key = area->evaluate(expr).value.text();
        if (platform::compareExact(upper, platform::padR(key, static_cast<int>(upper.size()))) < 0) break;
        out.push_back(static_cast<long>(area->recno()));
      }
      return out;
    };
    struct Case {
      int order;
      DbfKeyRange range;
      Recnos recnos;  // empty: as computed only
    } cases[] = {
        {1, "B2", {7, 2, 3}},              // a key shorter than the field, blank-padded
        {1, {"B", "C3"}, {7, 2, 3, 4}},    // the deleted C31 passed over
        {2, "BERT", {2, 3, 7}},            // UPPER()
        {2, {"B", "CARL"}, {2, 3, 7, 4}},  // "CARLA" begins with the bound
        {2, {"", " "}, {6}},               // an empty key
        {3, {"A", "B2"}, {1, 2, 3, 7}},    // key two long
        {3, {"A", "B20"}, {1, 2, 3, 7}},   // the bound longer than the key
        {3, {"A", "B1999"}, {1}},
        {4, {"C", "B"}, {}},  // descending
        {4, {"D", "E"}, {}},
        {5, {"B", "BERT"}, {}},  // unique: one record a key
        {6, {"B", "Bert"}, {}},  // FOR condition
        {6, {"", "carl"}, {}},
        {7, {"    1.50", "    1.50B2"}, {}},  // a number made text
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "order " << c.order << " " << c.range.lower().text() << ".." << c.range.upper().text());
      const Recnos want = computed(c.order, c.range);
      if (!c.recnos.empty()) {
        EXPECT_EQ(want, c.recnos);
      }
      t.fetchArray(c.range, c.order, {"CUSTNUMB"});
      EXPECT_EQ(t.aRecNo, want);
      t.fetchArrays({c.range, c.range}, c.order, {"CUSTNUMB"});
      EXPECT_EQ(t.aRecNo.size(), 2 * want.size());
    }
    dbf::workAreas().close("CUST");
  }
}

TEST_F(DbfTable, FilterHidesRecordsFromKeyedReadsUntilCleared) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"C12", "x"}, {"C20", "keep"}, {"C21", "x"}, {"C30", "keep"}});
  t.setFilter([](const RecordObject& r) { return rtrim(r.get("NAME").text()) == "keep"; }, "name = \"keep\"");
  EXPECT_EQ(t.filterText(), "name = \"keep\"");
  EXPECT_EQ(column(t.fetchArray("C", 1), 0), (std::vector<std::string>{"C20", "C30"}));
  EXPECT_EQ(t.aRecNo, (std::vector<long>{2, 4}));
  // A keyed read passes over hidden records but never past the key.
  RecordPtr found = t.fetchRecord("C2", 1);
  ASSERT_TRUE(found);
  EXPECT_EQ(rtrim(found->get("CUSTNUMB").text()), "C20");
  EXPECT_EQ(t.fetchRecord("C1", 1), nullptr);
  t.clearFilter();
  EXPECT_EQ(t.filterText(), "");
  EXPECT_EQ(column(t.fetchArray("C", 1), 0), (std::vector<std::string>{"C12", "C20", "C21", "C30"}));
  ASSERT_TRUE(t.fetchRecord("C1", 1));
}

TEST_F(DbfTable, NumericAndDateKeysCompareAsValues) {
  DBF_Table t("", "CUST", "CUST",
              {{"AMOUNT.NTX", "AMOUNT", false, "amount"}, {"BIRTH.NTX", "BIRTH", false, "birth"}});
  for (double amount : {30.0, 4.5, 12.0, 100.0}) {
    RecordPtr r = t.Record();
    r->set("AMOUNT", amount);
    r->set("BIRTH", RecordDate::make(1960 + static_cast<int>(amount) % 40, 1, 1));
    ASSERT_TRUE(t.insert(r));
  }
  auto amounts = [](const RecordRows& rows) {
    std::vector<double> out;
    for (const RecordRow& r : rows) out.push_back(r.at(2).number());
    return out;
  };
  EXPECT_EQ(amounts(t.fetchArray({5.0, 30.0}, "AMOUNT")), (std::vector<double>{12.0, 30.0}));
  EXPECT_EQ(amounts(t.fetchArray(12.0, "AMOUNT")), std::vector<double>{12.0});
  EXPECT_EQ(amounts(t.fetchArray(DbfKeyRange::from(31.0), "AMOUNT")), std::vector<double>{100.0});
  // Births 1990, 1964, 1972, 1980.
  EXPECT_EQ(amounts(t.fetchArray({RecordDate::make(1970, 1, 1), RecordDate::make(1985, 12, 31)}, "BIRTH")),
            (std::vector<double>{12.0, 100.0}));
  ASSERT_TRUE(t.fetchRecord(100.0, "amount"));
  EXPECT_EQ(t.nRecNo, 4);
}

TEST_F(DbfTable, DeletedRecordsAreNoLongerFound) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}, {"000002", "Beta"}, {"000003", "Gamma"}});
  ASSERT_TRUE(t.Delete("000002", 1));
  ASSERT_TRUE(t.Delete(3));
  EXPECT_FALSE(t.Delete(7));
  EXPECT_FALSE(t.seek("000002", 1));
  EXPECT_EQ(t.fetchRecord("000003", 1), nullptr);
  EXPECT_EQ(column(t.fetchArray(), 0), std::vector<std::string>{"000001"});
  EXPECT_EQ(column(t.fetchArray("0000", 1), 0), std::vector<std::string>{"000001"});
}

TEST_F(DbfTable, InsertWhoseWriteFailsLeavesNoBlankRecord) {
  DBF_Table t("", "CUST", "CUST");
  fill(t, {{"000001", "Alpha"}});
  RecordPtr bad = t.Record();
  bad->set("CUSTNUMB", "000002");
  bad->set("BIRTH", "1970-05-31");  // a text for a date field
  EXPECT_FALSE(t.insert(bad));
  EXPECT_EQ(t.nRecNo, 2);
  EXPECT_EQ(column(t.fetchArray(), 0), std::vector<std::string>{"000001"});

  // The appended record is there, marked deleted, until a pack.
  dbf::WorkArea* area = dbf::workAreas().find("CUST");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->recordCount(), 2u);
  dbf::setHideDeleted(false);
  ASSERT_TRUE(area->gotoRecord(2));
  EXPECT_TRUE(area->deleted());
  dbf::setHideDeleted(true);
  EXPECT_FALSE(area->isRecordLocked(2));
}

// Several records in one append: each is there with its keys and unlocked
// afterwards; a record its table refuses leaves only those before it.
TEST_F(DbfTable, InsertAllStoresEveryRecordOrStopsAtTheFirstRefused) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}});
  auto customer = [&](const std::string& numb, const std::string& name) {
    RecordPtr r = t.Record();
    r->set("CustNumb", numb);
    r->set("Name", name);
    return r;
  };
  std::vector<long> stored;
  ASSERT_TRUE(t.insertAll(
      {customer("000002", "Bravo"), customer("000003", "Charlie"), customer("000004", "Delta")}, &stored));
  EXPECT_EQ(stored, (std::vector<long>{2, 3, 4}));
  EXPECT_EQ(column(t.fetchArray(DbfKeyRange("00000"), 1), 1),
            (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
  EXPECT_EQ(column(t.fetchArray(DbfKeyRange("C"), 2), 1), std::vector<std::string>{"Charlie"});
  for (long n : stored) EXPECT_FALSE(t.isLocked(n)) << n;

  RecordPtr bad = customer("000006", "Foxtrot");
  bad->set("BIRTH", "1970-05-31");  // a text for a date field
  EXPECT_FALSE(t.insertAll({customer("000005", "Echo"), bad, customer("000007", "Golf")}, &stored));
  EXPECT_EQ(stored, std::vector<long>{5});
  EXPECT_EQ(column(t.fetchArray(DbfKeyRange("00000"), 1), 0),
            (std::vector<std::string>{"000001", "000002", "000003", "000004", "000005"}));
}

TEST_F(DbfTable, AppendRefusedWhileTheTableIsLockedElsewhere) {
  DBF_Table t("", "CUST", "CUST", {}, false, false, 0);
  fill(t, {{"000001", "Alpha"}});
  DbfHolder holder("CUST.DBF", false, [](dbf::WorkArea& a) { return a.lockFile() == dbf::DbfStatus::Ok; });
  ASSERT_TRUE(holder.ok());
  RecordPtr r = t.Record();
  r->set("CUSTNUMB", "000002");
  t.nRecNo = 1;
  EXPECT_FALSE(t.insert(r));
  EXPECT_EQ(pauses_, std::vector<int>{50});
  EXPECT_EQ(messages_->texts(),
            std::vector<std::string>{
                "The table CUST takes no new record: Another workstation holds it at the moment. "
                "Please try again in a moment."});
  EXPECT_EQ(t.nRecNo, 1);
  EXPECT_EQ(dbf::workAreas().find("CUST")->recordCount(), 1u);
}

// Another program rebuilt an index with another key (one this table
// cannot use, too): an append is refused at once, naming the index, not
// retried as a conflict that waiting mends.
TEST_F(DbfTable, AppendRefusedByAnIndexOfAnotherKeyIsNotRetried) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}, {"000002", "Bravo"}});
  {
    // In place, as another engine rebuilds it, the length kept.
    platform::dbf::NtxHeader h;
    h.keyExpression = "LOWER(CUSTNUMB)";
    h.keyLength = 6;
    std::string error;
    ASSERT_TRUE(
        platform::dbf::NtxIndex::create(dir_ / "CUSTNUMB.NTX", h, {{"000001", 1}, {"000002", 2}}, &error))
        << error;
  }
  auto customer = [&](const std::string& numb) {
    RecordPtr r = t.Record();
    r->set("CustNumb", numb);
    r->set("Name", "New");
    return r;
  };
  EXPECT_FALSE(t.insert(customer("000003")));
  std::vector<long> stored;
  EXPECT_FALSE(t.insertAll({customer("000004"), customer("000005")}, &stored));
  EXPECT_TRUE(stored.empty());
  EXPECT_TRUE(pauses_.empty());
  EXPECT_EQ(messages_->texts(),
            std::vector<std::string>(
                2,
                "The table CUST takes no new record: Another program built the index file CUSTNUMB.NTX anew "
                "with another key or order since the program opened it, so the program neither reads nor "
                "writes by that index now. Close the program at every workstation, then start it again."));
  EXPECT_EQ(dbf::workAreas().find("CUST")->recordCount(), 2u);
}

TEST_F(DbfTable, RecordLockedElsewhereIsTriedRetryCountPlusOneTimes) {
  DBF_Table t("", "CUST", "CUST");
  fill(t, {{"000001", "Alpha"}, {"000002", "Beta"}});
  DbfHolder holder("CUST.DBF", false, [](dbf::WorkArea& a) { return a.lockRecord(2) == dbf::DbfStatus::Ok; });
  ASSERT_TRUE(holder.ok());

  RecordPtr r = t.Record();
  r->set("NAME", "Changed");
  EXPECT_FALSE(t.update(r, 2));
  EXPECT_EQ(pauses_, std::vector<int>(11, 50));
  EXPECT_EQ(messages_->texts(),
            std::vector<std::string>{
                "Record 2 of the table CUST cannot be locked: Another workstation holds it at the "
                "moment. Please try again in a moment."});
  EXPECT_FALSE(t.Delete(2));
  EXPECT_EQ(rtrim(t.fetchRecord(2)->get("NAME").text()), "Beta");

  // Another record is free; and once the holder lets go the first one is too.
  EXPECT_TRUE(t.update(r, 1));
  pauses_.clear();
  t.lMsg = false;
  onPause_ = [&](int n) {
    if (n == 2) holder.release();
  };
  EXPECT_TRUE(t.update(r, 2));
  EXPECT_EQ(pauses_.size(), 2u);
  EXPECT_EQ(rtrim(t.fetchRecord(2)->get("NAME").text()), "Changed");
  EXPECT_EQ(messages_->boxes().size(), 2u);
}

TEST_F(DbfTable, AnotherThreadOpensTheSameAliasForItself) {
  DBF_Table t("", "CUST", "USER", customerIndexes());
  fill(t, {{"000001", "Alpha"}});
  RecordPtr mine = t.Record();
  const RecordType* theirType = nullptr;
  bool theirInsert = false;
  std::thread([&] {
    DBF_Table theirs("", "CUST", "USER", customerIndexes());
    if (RecordPtr r = theirs.Record()) {
      theirType = &r->type();
      r->set("CUSTNUMB", "000002");
      theirInsert = theirs.insert(r);
    }
    theirs.close();
  }).join();
  EXPECT_TRUE(theirInsert);
  EXPECT_EQ(theirType, &mine->type());
  EXPECT_EQ(column(t.fetchArray({}, 1), 0), (std::vector<std::string>{"000001", "000002"}));
  ASSERT_NE(dbf::workAreas().find("USER"), nullptr);
}

// Read a block at a time, each record is still as the file holds it when
// asked for: another user's write since the last call is seen.
TEST_F(DbfTable, ViewRecordsReadsEachGivenRecordWithItsMark) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 1; i <= 40; ++i) rows.emplace_back(std::to_string(100000 + i), "Name" + std::to_string(i));
  fill(t, rows);
  ASSERT_TRUE(t.Delete(3));
  ASSERT_TRUE(t.Delete(38));
  auto view = [&](const std::vector<long>& numbers, long* failed) {
    std::vector<std::string> seen;
    const bool ok = t.viewRecords(
        numbers,
        [&](long n, const DBF_Table::RowView& row, bool deleted) {
          std::string_view name;
          EXPECT_TRUE(row.text(1, &name));
          seen.push_back(std::to_string(n) + (deleted ? "*" : " ") + rtrim(std::string(name)));
        },
        failed);
    return std::pair{ok, seen};
  };
  long failed = 0;
  const auto [ok, seen] = view({2, 3, 4, 30, 38, 40}, &failed);
  EXPECT_TRUE(ok);
  EXPECT_EQ(seen, (std::vector<std::string>{"2 Name2", "3*Name3", "4 Name4", "30 Name30", "38*Name38",
                                            "40 Name40"}));

  DbfHolder other("CUST.DBF", false, [](dbf::WorkArea& a) {
    return a.gotoRecord(4) && a.lockRecord(4) == dbf::DbfStatus::Ok && a.put(1, platform::Value("Changed")) &&
           a.deleteRecord() && a.commit(false);
  });
  ASSERT_TRUE(other.ok());
  other.release();
  EXPECT_EQ(view({2, 4}, &failed).second, (std::vector<std::string>{"2 Name2", "4*Changed"}));

  for (const std::vector<long>& numbers : {std::vector<long>{5, 41}, std::vector<long>{0, 5}}) {
    const auto [read, upTo] = view(numbers, &failed);
    EXPECT_FALSE(read);
    EXPECT_EQ(failed, numbers.front() == 0 ? 0 : 41);
    EXPECT_EQ(upTo.size(), numbers.front() == 0 ? 0u : 1u);
  }
}

TEST_F(DbfTable, LockAndUnlockByNumber) {
  DBF_Table t("", "CUST", "CUST", {}, false, false, 0);
  fill(t, {{"000001", "Alpha"}, {"000002", "Beta"}});
  ASSERT_TRUE(t.lock(1));
  ASSERT_TRUE(t.lock(2));
  DbfHolder probe("CUST.DBF", false, [](dbf::WorkArea& a) {
    return a.lockRecord(1) == dbf::DbfStatus::Busy && a.lockRecord(2) == dbf::DbfStatus::Busy;
  });
  EXPECT_TRUE(probe.ok());
  EXPECT_TRUE(t.unlock(1));
  DbfHolder probe2("CUST.DBF", false, [](dbf::WorkArea& a) {
    return a.lockRecord(1) == dbf::DbfStatus::Ok && a.lockRecord(2) == dbf::DbfStatus::Busy;
  });
  EXPECT_TRUE(probe2.ok());
  probe2.release();
  EXPECT_TRUE(t.unlock());
  DbfHolder probe3("CUST.DBF", false, [](dbf::WorkArea& a) { return a.lockRecord(2) == dbf::DbfStatus::Ok; });
  EXPECT_TRUE(probe3.ok());
}

TEST_F(DbfTable, ZapEmptiesASharedTableAndReopensItShared) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}, {"000002", "Beta"}});
  ASSERT_TRUE(t.zap());
  EXPECT_TRUE(t.fetchArray().empty());
  EXPECT_TRUE(t.fetchArray({}, 1).empty());
  dbf::WorkArea* area = dbf::workAreas().find("CUST");
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->exclusive());
  EXPECT_EQ(area->indexCount(), 2);
  fill(t, {{"000003", "Gamma"}});
  EXPECT_EQ(t.nRecNo, 1);
}

TEST_F(DbfTable, ZapAndPackNeedExclusiveUseAndKeepTheTableOpenWhenRefused) {
  DBF_Table t("", "CUST", "CUST");
  fill(t, {{"000001", "Alpha"}});
  DbfHolder other("CUST.DBF", false);
  ASSERT_TRUE(other.ok());

  // pack's opens follow its messages flag: off, nothing shows.
  EXPECT_FALSE(t.pack());
  EXPECT_TRUE(messages_->boxes().empty());
  EXPECT_EQ(pauses_.size(), 11u);
  EXPECT_EQ(t.fetchArray().size(), 1u);

  // zap's opens report by the object's flag, zap's own text by its argument.
  pauses_.clear();
  EXPECT_FALSE(t.zap(true));
  EXPECT_EQ(
      messages_->texts(),
      (std::vector<std::string>{"The table CUST.dbf cannot be opened: Another workstation holds it at the "
                                "moment. Please try again in a moment.",
                                "The table CUST cannot be emptied: another workstation is using it."}));
  EXPECT_EQ(t.fetchArray().size(), 1u);
  EXPECT_FALSE(dbf::workAreas().find("CUST")->exclusive());

  messages_->clear();
  EXPECT_FALSE(t.pack(true));
  EXPECT_EQ(messages_->texts().back(), "The table CUST cannot be packed: another workstation is using it.");
}

TEST_F(DbfTable, PackRemovesDeletedRecordsAndRebuildsIndexes) {
  DBF_Table t("", "CUST", "CUST", customerIndexes());
  fill(t, {{"000001", "Alpha"}, {"000002", "Beta"}, {"000003", "Gamma"}});
  ASSERT_TRUE(t.Delete(2));
  ASSERT_TRUE(t.pack(true, true));
  EXPECT_TRUE(messages_->boxes().empty());
  dbf::WorkArea* area = dbf::workAreas().find("CUST");
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->exclusive());
  EXPECT_EQ(area->recordCount(), 2u);
  EXPECT_EQ(column(t.fetchArray({}, "NAME"), 1), (std::vector<std::string>{"Alpha", "Gamma"}));
  EXPECT_EQ(t.aRecNo, (std::vector<long>{1, 2}));
  ASSERT_TRUE(t.fetchRecord("000003", 1));
  EXPECT_EQ(t.nRecNo, 2);
}

TEST_F(DbfTable, IndexFailureStopsTheOpenWithTheTableStillOpen) {
  std::vector<DbfIndexEntry> list = customerIndexes();
  list.insert(list.begin() + 1, {"BAD.NTX", "BAD", false, "custnumb+"});
  DBF_Table t("", "CUST", "CUST", list);
  EXPECT_FALSE(t.aStruc);
  ASSERT_EQ(t.aIndex.size(), 1u);
  EXPECT_EQ(t.aIndex[0].cTag, "CUSTNUMB");
  EXPECT_NE(dbf::workAreas().find("CUST"), nullptr);
}

TEST_F(DbfTable, AttachedTableWalksAndEditsTheOpenAreaWhereItStands) {
  EXPECT_EQ(DBF_Table::attach("CUST"), nullptr);
  DBF_Table owner("", "CUST", "CUST", customerIndexes());
  fill(owner, {{"000002", "Beta"}, {"000001", "Alpha"}});
  ASSERT_TRUE(DBF_OPEN("CUST", "OTHER"));  // now the current area

  // Without selecting, the calls leave the current area and use the area's order.
  const std::unique_ptr<DBF_Table> quiet = DBF_Table::attach("cust", false);
  ASSERT_TRUE(quiet);
  ASSERT_TRUE(quiet->aStruc);
  EXPECT_TRUE(quiet->setOrder(1));
  std::vector<std::string> walked;
  for (quiet->goTop(); !quiet->eof(); quiet->skip()) walked.push_back(quiet->fieldGet("name").text());
  EXPECT_EQ(walked, (std::vector<std::string>{"Alpha               ", "Beta                "}));
  EXPECT_EQ(dbf::workAreas().selected(), dbf::workAreas().find("OTHER"));
  EXPECT_TRUE(quiet->seekKey(platform::Value("000002")));
  EXPECT_EQ(quiet->recNo(), 1);
  EXPECT_FALSE(quiet->seekKey(platform::Value("000009")));

  const std::unique_ptr<DBF_Table> t = DBF_Table::attach("CUST");
  EXPECT_EQ(t->fieldIndex("AMOUNT"), 2);
  EXPECT_EQ(t->fieldIndex("NOSUCH"), -1);
  ASSERT_TRUE(t->gotoRecord(2));
  EXPECT_EQ(dbf::workAreas().selected(), dbf::workAreas().find("CUST"));
  ASSERT_TRUE(t->lock(2));
  EXPECT_TRUE(t->fieldPut(t->fieldIndex("NAME"), platform::Value("Alpha 2")));
  EXPECT_FALSE(t->fieldPut(t->fieldIndex("AMOUNT"), platform::Value("text")));
  ASSERT_TRUE(t->commit());
  t->unlock();
  EXPECT_EQ(rtrim(owner.fetchRecord(2)->get("Name").text()), "Alpha 2");

  ASSERT_TRUE(t->appendValues({{0, platform::Value("000003")}, {1, platform::Value("Gamma")}}));
  EXPECT_EQ(t->recNo(), 3);
  t->commit();
  t->unlock();
  EXPECT_EQ(t->recordCount(), 3);
  EXPECT_TRUE(owner.fetchRecord("000003", 1));

  // Closed behind the object's back: it reads as an empty table at the end.
  owner.close();
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(t->recNo(), 0);
  EXPECT_FALSE(t->appendValues({}));
  EXPECT_EQ(DBF_Table::attach("CUST"), nullptr);
}

}  // namespace
}  // namespace orv::data

namespace orv::test {
using data::customerIndexes;
using data::DBF_Table;
using data::RecordPtr;

namespace {

class DbfTableBulk : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    makeCustomers();
    useShippedLanguage("en");
  }
  static RecordPtr customer(DBF_Table& t, const std::string& numb, const std::string& notes = "") {
    RecordPtr r = t.Record();
    r->set("CUSTNUMB", numb);
    if (!notes.empty()) r->set("NOTES", notes);
    return r;
  }
};

// Bulk appends and deletes need the table alone; they reach the files and
// the indexes once committed.
TEST_F(DbfTableBulk, HeldAppendsAndDeletesNeedExclusiveUse) {
  {
    DBF_Table shared("", "CUST", "CUST", customerIndexes());
    EXPECT_FALSE(shared.appendHeld(customer(shared, "000001")));
    shared.close();
  }
  DBF_Table t("", "CUST", "CUST", customerIndexes(), true);
  for (const char* n : {"000003", "000001", "000002"}) ASSERT_TRUE(t.appendHeld(customer(t, n)));
  RecordPtr bad = customer(t, "000004");
  bad->set("BIRTH", "1970-05-31");
  EXPECT_FALSE(t.appendHeld(bad));
  ASSERT_TRUE(t.deleteHeld(1));
  EXPECT_FALSE(t.deleteHeld(9));
  ASSERT_TRUE(t.commit());
  EXPECT_EQ(t.countRecords(), 2);
  EXPECT_EQ(t.firstRecord(), 2);
  ASSERT_NE(t.fetchRecord("000002", 1), nullptr);
  EXPECT_EQ(t.fetchRecord("000003", 1), nullptr);
}

TEST_F(DbfTableBulk, ExportCopiesTheShownRecordsWithTheirMemos) {
  DBF_Table t("", "CUST", "CUST");
  ASSERT_TRUE(t.insert(customer(t, "000001", std::string(2000, 'a'))));
  ASSERT_TRUE(t.insert(customer(t, "000002", "kept")));
  ASSERT_TRUE(t.Delete(1));
  ASSERT_TRUE(t.exportTo("COPY.DBF"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "COPY.DBT"));
  EXPECT_LT(std::filesystem::file_size(dir_ / "COPY.DBT"), std::filesystem::file_size(dir_ / "CUST.DBT"));
  DBF_Table copy("", "COPY.DBF", "COPY");
  EXPECT_EQ(copy.countRecords(), 1);
  EXPECT_EQ(copy.fetchRecord(1)->get("NOTES").text(), "kept");
}

}  // namespace
}  // namespace orv::test
