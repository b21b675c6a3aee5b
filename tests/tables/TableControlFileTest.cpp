#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tables/TableControlFile.h"

using namespace orv::tables;
using ::testing::ElementsAre;

namespace {

// Index names of a table entry, one per index, with its key columns.
std::vector<std::string> indexShapes(const TableEntry& t) {
  std::vector<std::string> out;
  for (const auto& index : t.indexes) {
    std::string s = field(index.front(), 1) + ":";
    for (const FieldList& key : index) s += field(key, 3) + ",";
    out.push_back(s);
  }
  return out;
}

TableList parse(std::string_view text) { return ANALYZETABLEFILE(fileLines(text)); }

}  // namespace

TEST(TableControlFile, ReadsTheDocumentedBlock) {
  std::vector<std::string> shown;
  TableList t = ANALYZETABLEFILE(fileLines("***TAB   demo_item\r\n"
                                           ";ItemCode;varchar;20;;;varchar(20);;NO\r\n"
                                           ";Price;decimal;;10;2;decimal(10,2);0;NO\r\n"
                                           ";Note;text;;;;text;;YES\r\n"
                                           "***KEY\r\n"
                                           "PRIMARY;;ItemCode\r\n"
                                           "ix_price;;Price\r\n"),
                                 [&](const std::string& s) { shown.push_back(s); });
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].name, "demo_item");
  ASSERT_EQ(t[0].columns.size(), 3u);
  EXPECT_THAT(t[0].columns[1],
              ElementsAre("", "Price", "decimal", "", "10", "2", "decimal(10,2)", "0", "NO"));
  EXPECT_THAT(indexShapes(t[0]), ElementsAre("PRIMARY:ItemCode,", "ix_price:Price,"));
  EXPECT_THAT(shown, ElementsAre("Analyze table control file", "Analyze table columns: demo_item",
                                 "Analyze table keys: demo_item"));
}

TEST(TableControlFile, GroupsKeyLinesByNeighbours) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::vector<std::string>> indexes;  // per table
  };
  const Case cases[] = {
      {"a name coming back starts a new index",
       "***TAB   t\n;a\n***KEY\nA;;x\nA;;y\nB;;z\nA;;w\n",
       {{"A:x,y,", "B:z,", "A:w,"}}},
      {"the first key line and its twin form one index", "***TAB   t\n***KEY\nP;;x\nP;;y\n", {{"P:x,y,"}}},
      {"no index passes to a block without keys",
       "***TAB   t\n***KEY\nP;;x\n***TAB   u\n;c\n",
       {{"P:x,"}, {}}},
      {"same name in the next block is a new index",
       "***TAB   t\n***KEY\nP;;x\n***TAB   u\n***KEY\nP;;y\n",
       {{"P:x,"}, {"P:y,"}}},
      {"a second marker closes the index", "***TAB   t\n***KEY\nP;;x\n***KEY\nP;;y\n", {{"P:x,", "P:y,"}}},
  };
  for (const Case& c : cases) {
    TableList t = parse(c.text);
    ASSERT_EQ(t.size(), c.indexes.size()) << c.what;
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(indexShapes(t[i]), c.indexes[i]) << c.what;
  }
}

TEST(TableControlFile, LinesAndFieldsStayAsWritten) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> names;
    std::vector<size_t> columnCounts;
    std::vector<size_t> fieldCounts;  // fields of the first table's columns
  };
  const Case cases[] = {
      {"characters 7 to 9 are never read", "***TABLE_X\r\n;a;int\r\n", {"X"}, {1}, {3}},
      {"the name is not trimmed", "***TAB    spaced \r\n", {" spaced "}, {0}, {}},
      {"empty lines play no part", "***TAB   t\r\n;a;int\r\n\r\n\r\n;b;int;;\r\n", {"t"}, {2}, {3, 5}},
      {"a trailing separator keeps an empty last field", "***TAB   t\r\n;a;;\r\n", {"t"}, {1}, {4}},
      {"a bare LF ends a line too", "***TAB   t\n;a;int\n", {"t"}, {1}, {3}},
      {"lines before the first table belong to none",
       ";x;int\r\n***KEY\r\nP;;x\r\n***TAB   t\r\n",
       {"t"},
       {0},
       {}},
      {"a file without tables gives no table", ";x;int\r\n", {}, {}, {}},
  };
  for (const Case& c : cases) {
    TableList t = parse(c.text);
    std::vector<std::string> names;
    std::vector<size_t> counts;
    for (const TableEntry& e : t) {
      names.push_back(e.name);
      counts.push_back(e.columns.size());
    }
    EXPECT_EQ(names, c.names) << c.what;
    EXPECT_EQ(counts, c.columnCounts) << c.what;
    std::vector<size_t> fields;
    if (!t.empty()) {
      for (const FieldList& col : t[0].columns) fields.push_back(col.size());
      EXPECT_TRUE(t[0].indexes.empty()) << c.what;
    }
    EXPECT_EQ(fields, c.fieldCounts) << c.what;
  }
}

TEST(TableControlFile, ProblemsNameTheLine) {
  EXPECT_THAT(
      controlFileProblems(fileLines(";stray\r\n"
                                    "***TAB   t\r\n"
                                    ";a;int;;;;int;;YES\r\n"
                                    ";b;int\r\n"
                                    "***KEY\r\n"
                                    "PRIMARY;;a\r\n"
                                    "ix\r\n"
                                    "***TAB\r\n")),
      ElementsAre("line 1: data line before the first table line", "line 4: column line with 3 of 9 fields",
                  "line 7: key line with 1 of 3 fields", "line 8: table line without a table name"));
}
