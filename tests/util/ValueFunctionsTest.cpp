/*
 * Checks the array, clone, dump, fixed-width file and queue functions against exact results,
 * including padding and line ends. Tables are built as arrays of row arrays and compared either as
 * dumped text or through the permutation a sort reports, with positions counted from 1. One small
 * registered class serves the clone and object dump tests. Tests that touch files work in a
 * temporary folder, and where a dump would open a message box a recorder is set up before the
 * call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "util/Arrays.h"
#include "util/FixedWidthFile.h"
#include "util/ValueDump.h"
#include "util/XG_Queue.h"

using namespace orv;
using namespace orv::util;
using platform::Array;
using platform::Value;

namespace {

Value row(std::initializer_list<Value> v) { return Value::newArray(v); }

// Each element of the table must itself hold an array, because its pointer is dereferenced without
// a check. Numbers come out right-aligned to ten characters, so 5 compares as nine blanks and "5".
std::vector<std::vector<std::string>> texts(const Array& table) {
  std::vector<std::vector<std::string>> out;
  for (const Value& r : table) {
    std::vector<std::string> line;
    for (const Value& c : *r.array()) line.push_back(dumpText(c));
    out.push_back(line);
  }
  return out;
}

// One member of each kind the tests need: plain text, a shared array, a text marked secret, and a
// Value that can hold another object or this one.
class Sample : public platform::Object {
  ORV_OBJECT(Sample)
 public:
  std::string cName;
  platform::ArrayPtr aList;
  std::string cPassword;
  Value xNext;
};

// The description is built once, on the first call. The order of the member calls matters: the
// object dump test expects its lines in the same order.
const platform::ClassInfo& Sample::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Sample>("Sample")
                                              .member("cName", &Sample::cName)
                                              .member("aList", &Sample::aList)
                                              .member("cPassword", &Sample::cPassword, platform::kSecret)
                                              .member("xNext", &Sample::xNext)
                                              .build();
  return info;
}

}  // namespace

TEST(ArraySort, SeveralKeysAndPermutation) {
  Array t = {row({"B", 2}), row({"A", 5}), row({"B", 1}), row({"A", 3})};
  std::vector<double> perm;
  // A key is {column, descending}, with columns counted from 1: here column 1 ascending, then
  // column 2 descending within equal letters.
  EXPECT_TRUE(ASORTALL(t, {{1, false}, {2, true}}, &perm));
  EXPECT_EQ(texts(t),
            (std::vector<std::vector<std::string>>{
                {"A", "         5"}, {"A", "         3"}, {"B", "         2"}, {"B", "         1"}}));
  // Each entry is the old position of the row that now stands there: {"A", 5} came from row 2,
  // {"A", 3} from row 4, then rows 1 and 3.
  EXPECT_EQ(perm, (std::vector<double>{2, 4, 1, 3}));
  // "d" is not "D": ascending.
  EXPECT_EQ(sortKeysOf(Value::newArray({row({2, "d"})}))[0].descending, false);
  // Without a key description the sort falls back to the first column.
  EXPECT_EQ(sortKeysOf(Value())[0].column, 1u);
}

TEST(ArraySort, ExactTextsAndTies) {
  Array t = {row({"ABC"}), row({"AB"}), row({"AB  "})};
  ASORTALL(t, {});
  // Only two letters are compared, so either "AB" or "AB  " may come first; "ABC" has to follow
  // both.
  EXPECT_EQ(t[0].array()->at(0).text().substr(0, 2), "AB");
  EXPECT_EQ(t[2].array()->at(0).text(), "ABC");
  // Group keys are the values, not their joined text: ("A","BC") and ("AB","C")
  // differ in the first key and are not one run.
  Array g = {row({"AB", "C", 1}), row({"A", "BC", 2}), row({"A", "BC", 1})};
  std::vector<double> perm;
  ASORTALL(g, {{1, false}, {2, false}, {3, false}}, &perm);
  // Rows 2 and 3 agree in the first two keys, so the third decides and puts old row 3 (value 1)
  // before old row 2 (value 2).
  EXPECT_EQ(perm, (std::vector<double>{3, 2, 1}));
}

// A column of texts and numbers is not sorted as texts: numbers come first,
// each kind in its own order.
TEST(ArraySort, ColumnOfMixedKinds) {
  Array t = {row({"B", 1}), row({2, 2}), row({"A", 3}), row({1, 4})};
  std::vector<double> perm;
  ASORTALL(t, {{1, false}}, &perm);
  EXPECT_EQ(perm, (std::vector<double>{4, 2, 3, 1}));
}

TEST(ArraySort, FewerThanTwoRows) {
  Array one = {row({"x"})};
  std::vector<double> perm;
  // False says there was nothing to sort, yet the permutation is still filled to match the table:
  // {1} for one row, empty for none.
  EXPECT_FALSE(ASORTALL(one, {}, &perm));
  EXPECT_EQ(perm, std::vector<double>{1});
  Array none;
  EXPECT_FALSE(ASORTALL(none, {}, &perm));
  EXPECT_TRUE(perm.empty());
}

TEST(ArrayScan, PositionsAndXmlNodes) {
  EXPECT_EQ(ASCANALL({"a", "b", "a"}, "a"), (std::vector<double>{1, 3}));
  EXPECT_TRUE(ASCANALL({"a", "b"}, "c").empty());
  // A longer text that begins with the search text is a hit too, so "ABC" is found for "AB".
  EXPECT_EQ(ASCANALL({"ABC", "AB", "X"}, "AB"), (std::vector<double>{1, 2}));
  // Kinds are kept apart: the text "1" does not match the number 1, while 1.0 does.
  EXPECT_EQ(ASCANALL({1, "1", 1.0}, 1), (std::vector<double>{1, 3}));

  Value inner = row({"B", "inner", Value::newArray()});
  Value outer = row({"B", "outer", Value::newArray({inner})});
  Value item1 = row({"item", "1"}), item2 = row({"ITEM", "2"}), item3 = row({"Item", "3"});
  // The second entry has an array where a node has its name; it is a group of nodes, and the scan
  // has to look inside it.
  Array tree = {outer, row({Value::newArray({item2, item3})}), item1};
  // Names match regardless of case, and a matching node is still searched for matches among its
  // children, so outer comes before inner.
  Array found = ASCANXMLARRAY("b", tree);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0].identical(outer));
  EXPECT_TRUE(found[1].identical(inner));
  Array items = ASCANXMLARRAY("item", tree);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0].identical(item1));  // this level first, then the group
}

TEST(ObjectClone, ShallowCopy) {
  platform::registerClass<Sample>();
  auto src = std::make_shared<Sample>();
  src->cName = "X";
  src->aList = Value::newArray({1}).array();
  Value copy = OCLONE(Value(src));
  ASSERT_TRUE(copy.isObject());
  auto* c = dynamic_cast<Sample*>(copy.object().get());
  ASSERT_NE(c, nullptr);
  c->cName = "Y";
  // The clone copies the array pointer, not the array, so this element also appears in the source,
  // whose size becomes 2. The text member is separate and keeps "X".
  c->aList->push_back(Value(2));
  EXPECT_EQ(src->cName, "X");
  EXPECT_EQ(src->aList->size(), 2u);
  EXPECT_TRUE(OCLONE(Value()).isNil());
}

TEST(ValueDump, SingleValuesAndFiles) {
  orv::test::TempDir tmp;
  // The file names below are relative, so the working directory has to be the temporary folder.
  // Being declared after tmp, this guard is destroyed before it.
  orv::test::ScopedCwd cwd(tmp.path());
  // "STRING" is a target word, not a file name: the text is only returned.
  EXPECT_EQ(OUTPUT(Value(5), "STRING"), "         5");
  EXPECT_FALSE(std::filesystem::exists(tmp / "STRING"));
  OUTPUT(Value(true), "x.txt");
  EXPECT_EQ(tmp.read("x.txt"), "\r\n.T.");
  // Single values are appended, each with a line end before it.
  OUTPUT(Value(false), "x.txt");
  EXPECT_EQ(tmp.read("x.txt"), "\r\n.T.\r\n.F.");
  OUTPUT(Value::newArray({1}), "x.txt");  // an array replaces the file
  EXPECT_EQ(tmp.read("x.txt"), "\r\n{         1}");
  OUTPUTWRITE("y", "no/such/folder/x.txt");  // nothing written, no crash

  orv::test::MessageRecorder boxes;
  OUTPUT(Value());
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{"NIL"});
}

TEST(ValueDump, ArrayWrapping) {
  Value nested = Value::newArray({Value::newArray({"a"}), Value::newArray({"b"})});
  // The break falls after the comma that follows an inner "}", and the next line starts with a
  // blank.
  EXPECT_EQ(OUTPUTARRAY(nested, "STRING"), "{{a}, \r\n {b}}");
  EXPECT_EQ(GETARRAYSTRING(Value::newArray()), "{}");
  Value longArray = Value::newArray({std::string(400, 'x')});
  orv::test::MessageRecorder boxes;
  std::string shown = OUTPUTARRAY(longArray);
  // The opening brace and 299 letters fill the first 300 characters of the message form; the
  // "STRING" form leaves the same text unbroken.
  EXPECT_EQ(shown.substr(300, 3), "\r\n ");
  EXPECT_EQ(OUTPUTARRAY(longArray, "STRING").find("\r\n"), std::string::npos);
  // A "}" within the limit and no comma after it: cut only at the end.
  Value late = Value::newArray({Value::newArray({"a"}), std::string(600, 'y')});
  EXPECT_EQ(OUTPUTARRAY(late, "STRING").find("\r\n"), 6u);
}

TEST(ValueDump, NestingAndObjects) {
  Value deep = Value::newArray({"x"});
  // Five wraps around {"x"} make six levels. Five are written as braces and the sixth is replaced
  // by the notice.
  for (int i = 0; i < 5; ++i) deep = Value::newArray({deep});
  EXPECT_EQ(GETARRAYSTRING(deep), "{{{{{mehr als 5 mal verschachtelt}}}}}");
  Value self = Value::newArray({1});
  // The array now contains itself, so only the depth limit ends the dump.
  self.array()->push_back(self);
  EXPECT_NE(GETARRAYSTRING(self).find("mehr als 5 mal verschachtelt"), std::string::npos);
  self.array()->clear();  // break the cycle

  auto o = std::make_shared<Sample>();
  o->cName = "X";
  o->aList = Value::newArray({1}).array();
  o->cPassword = "geheim";
  std::string text = OUTPUTOBJECT(Value(o), "STRING");
  EXPECT_EQ(text,
            "Class: Sample\r\ncName: X\r\naList: {         1}\r\ncPassword: ********\r\nxNext: NIL\r\n");
  EXPECT_EQ(text.find("geheim"), std::string::npos);
  // With false as the last argument the nil member is left out.
  EXPECT_EQ(OUTPUTOBJECT(Value(o), "STRING", Value(), false).find("xNext"), std::string::npos);
  o->xNext = Value(o);  // an object that holds itself
  EXPECT_NE(OUTPUTOBJECT(Value(o), "STRING").find("mehr als 5 mal verschachtelt"), std::string::npos);
  // The object holds a reference to itself through xNext and would not be freed while that stays.
  o->xNext = Value();
}

TEST(FixedWidth, ReadCatalogueLines) {
  orv::test::TempDir tmp;
  // Columns are 2, 7, 5, 8 and 3 wide, but the "M" field runs to its "~" whatever its width: the
  // first memo takes 17 characters, and the date starts right after the mark.
  tmp.write("cat.txt",
            "AB  12.50first#CRLF#second~00000000X\r\n"
            "\r\n"
            "CD       a-CRLF-b~20210308\r\n"
            "E\r\n");
  Array fields = {Value::newArray({"CODE", "C", 2}), Value::newArray({"PRICE", "N", 7}),
                  Value::newArray({"MEMO", "M", 5}), Value::newArray({"DATE", "D", 8}),
                  Value::newArray({"REST", "C", 3})};
  Array table;
  FILETOARRAY(table, (tmp / "cat.txt").string(), fields);
  ASSERT_EQ(table.size(), 4u);  // no extra row for the final line end
  const Array& r1 = *table[0].array();
  EXPECT_EQ(r1[0].text(), "AB");
  EXPECT_EQ(r1[1].number(), 12.5);
  EXPECT_EQ(r1[2].text(), "first\r\nsecond");
  // A date of eight zeros reads as eight blanks.
  EXPECT_EQ(r1[3].text(), "        ");
  EXPECT_EQ(r1[4].text(), "X");
  // A blank line still makes a row, filled with empty texts and zeros.
  const Array& empty = *table[1].array();
  EXPECT_EQ(empty[0].text(), "");
  EXPECT_EQ(empty[1].number(), 0);
  EXPECT_EQ(table[2].array()->at(1).number(), 0);  // a blank number
  // "-CRLF-" stands for the literal mark "#CRLF#", while "#CRLF#" itself becomes a line break.
  EXPECT_EQ(table[2].array()->at(2).text(), "a#CRLF#b");
  EXPECT_EQ(table[2].array()->at(3).text(), "20210308");
  EXPECT_EQ(table[3].array()->at(0).text(), "E");  // a short line

  Array none;
  FILETOARRAY(none, (tmp / "missing.txt").string(), fields);
  EXPECT_TRUE(none.empty());
}

TEST(FixedWidth, LinesEndInCrLfOrLfAlone) {
  orv::test::TempDir tmp;
  Array fields = {Value::newArray({"CODE", "C", 2}), Value::newArray({"REST", "C", 3})};
  // Both line ends occur in one file, and the final LF adds no fourth row.
  tmp.write("lf.txt", "ABxyz\nCDuvw\r\nEF\n");
  Array table;
  FILETOARRAY(table, (tmp / "lf.txt").string(), fields);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].array()->at(1).text(), "xyz");
  EXPECT_EQ(table[1].array()->at(0).text(), "CD");
  EXPECT_EQ(table[1].array()->at(1).text(), "uvw");
  EXPECT_EQ(table[2].array()->at(0).text(), "EF");
}

TEST(FixedWidth, WriteLines) {
  orv::test::TempDir tmp;
  Array fields = {Value::newArray({"A", "C", 3}), Value::newArray({"B", "C", 2})};
  std::string file = (tmp / "out.txt").string();
  // Values are fitted to the field width: "ab" is padded to three characters and "xyz" cut to two.
  EXPECT_TRUE(ARRAYTOFILE({Value::newArray({"ab", "xyz"})}, file, fields));
  EXPECT_EQ(tmp.read("out.txt"), "ab xy\r\n");
  // The last argument appends; without it, as in the third call, the file is replaced.
  EXPECT_TRUE(ARRAYTOFILE({Value::newArray({"c", "d"})}, file, fields, true));
  EXPECT_EQ(tmp.read("out.txt"), "ab xy\r\nc  d \r\n");
  EXPECT_TRUE(ARRAYTOFILE({Value::newArray({"e", "f"})}, file, fields));
  EXPECT_EQ(tmp.read("out.txt"), "e  f \r\n");
}

TEST(WorkQueue, PositionsAndThreads) {
  XG_Queue q;
  // An empty queue answers nil at once instead of waiting.
  EXPECT_TRUE(q.get().isNil());
  q.put("a").put("b");
  EXPECT_EQ(q.get().text(), "a");
  EXPECT_EQ(q.get().text(), "b");
  EXPECT_TRUE(q.get().isNil());

  q.put("a", 7).put("b", 9).put("c", 7);
  // Positions run from 1 to the length; outside that range the result is nil and nothing is
  // removed.
  EXPECT_TRUE(q.get(0).isNil());
  EXPECT_TRUE(q.get(4).isNil());
  double id = 9;
  // With "T" the position counts only entries carrying the given id, so "b", second in the queue,
  // is the first for id 9.
  EXPECT_EQ(q.get(1, &id, "T").text(), "b");
  id = 5;
  EXPECT_TRUE(q.get(1, &id, "T").isNil());
  // A search without a hit leaves the caller's id as it was.
  EXPECT_EQ(id, 5);
  id = 7;
  EXPECT_EQ(q.get(1, &id, "T").text(), "a");
  EXPECT_EQ(q.nLen(), 1);
  EXPECT_EQ(q.get(1, &id, "t").text(), "c");  // "t" works as "P"

  double mine = 0;
  // An entry put without an id carries the id of the thread that put it, and get hands that back
  // through its pointer. The join comes first so that both the entry and mine are complete when
  // read.
  std::thread([&] {
    q.put("x");
    mine = XG_Queue::currentThreadId();
  }).join();
  double got = 0;
  EXPECT_EQ(q.get(1, &got).text(), "x");
  EXPECT_EQ(got, mine);
}
