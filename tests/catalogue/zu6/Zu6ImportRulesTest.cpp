#include <gtest/gtest.h>

#include <map>

#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6ImportRules.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

using catalogue::Zu6Record;
using catalogue::zu6::applyZu6RulesI;
using catalogue::zu6::Zu6RuleInput;
using platform::Value;

Value rec(std::initializer_list<std::string> fields) {
  platform::Array a;
  for (const std::string& f : fields) a.emplace_back(f);
  return Value::newArray(std::move(a));
}

// A range record of 30 fields with the range value as field 31.
Value range(const std::string& lenscode, const std::string& value) {
  platform::Array a(30, Value(""));
  a[0] = Value(lenscode);
  a.emplace_back(value);
  return Value::newArray(std::move(a));
}

class Zu6ImportRulesTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    dir_.write("MEROVANT.INI", "");
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("LENSTYPE;EXT", *pubValues->oLensIni, true));
    set_.files = catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, {});
    set_.rows.resize(set_.files.size());
    set_.present.assign(set_.files.size(), true);
    in_.set = &set_;
    in_.supplier = "LUM";
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE("LENSTYPE;EXT");
    DbfTest::TearDown();
  }
  platform::Array& rows(Zu6Record r) { return *set_.rowsOf(r); }
  void lensType(const std::string& supplier, const std::string& code) {
    DBF_Table& t = *tables::dbfTable("LENSTYPE");
    RecordPtr r = t.Record();
    r->set("SUPPCODE", supplier);
    r->set("LENSCODE", code);
    ASSERT_TRUE(t.insert(r));
  }
  void run() { applyZu6RulesI(in_, *tables::dbfTable("LENSTYPE"), *tables::dbfTable("EXT")); }
  // EXT rows as "CODETYPE|CODE|CODETYPE2|CODE2|TEXT", trimmed.
  std::vector<std::string> extRows() {
    std::vector<std::string> out;
    DBF_Table& t = *tables::dbfTable("EXT");
    t.fetchArray();
    for (long recno : std::vector<long>(t.aRecNo)) {
      RecordPtr r = t.fetchRecord(recno);
      std::string line;
      for (const char* f : {"CODETYPE", "CODE", "CODETYPE2", "CODE2", "TEXT"})
        line += (line.empty() ? "" : "|") + platform::allTrim(r->get(f).text());
      out.push_back(line);
    }
    return out;
  }
  // The lens type's fields "TYPE1..TYPE5/INDIVIDUAL/PL1" of one supplier's row.
  std::string flags(const std::string& supplier, const std::string& code) {
    DBF_Table& t = *tables::dbfTable("LENSTYPE");
    t.fetchArray();
    for (long recno : std::vector<long>(t.aRecNo)) {
      RecordPtr r = t.fetchRecord(recno);
      if (platform::allTrim(r->get("SUPPCODE").text()) != supplier ||
          platform::allTrim(r->get("LENSCODE").text()) != code)
        continue;
      std::string out;
      for (const char* f : {"TYPE1", "TYPE2", "TYPE3", "TYPE4", "TYPE5"})
        out += r->get(f).text().empty() || r->get(f).text() == " " ? "." : r->get(f).text();
      return out + "/" + platform::allTrim(r->get("INDIVIDUAL").text()) + "/" +
             platform::allTrim(r->get("PL1").text());
    }
    return "missing";
  }

  ScopedPub pubValues;
  catalogue::Zu6Set set_;
  Zu6RuleInput in_;
};

TEST_F(Zu6ImportRulesTest, GroupsAreNumberedByNameWhenTheFirstHasNoCode) {
  rows(Zu6Record::ProductGroup) = {rec({"0", "L1", "Mono", ""}), rec({"0", "L2", "Vario", "000777"}),
                                   rec({"0", "L3", " Mono ", ""}), rec({"0", "L4", "Known", ""})};
  rows(Zu6Record::Extension) = {rec({"GRP", "000050", "", "", "", "Known"})};
  rows(Zu6Record::OrderOptions) = {rec({"T", "L1", "PRIS", "1"})};
  rows(Zu6Record::CodeSubstitution) = {rec({"L", "OLD1", "L", "NEW1", "NEW2", "NEW3"})};
  run();
  EXPECT_EQ(extRows(), (std::vector<std::string>{"OOP|L1|T|PRIS|1", "CDS|OLD1|L|NEW1|NEW2NEW3",
                                                 "GRZ|000001|0|L1|Mono", "GRZ|000002|0|L2|Vario",
                                                 "GRZ|000001|0|L3|Mono", "GRZ|000050|0|L4|Known"}));
  // The new names became GRP records of the catalogue in memory.
  EXPECT_EQ(rows(Zu6Record::Extension).size(), 3u);
}

TEST_F(Zu6ImportRulesTest, GroupsKeepTheFilesCodesWhenTheFirstHasOne) {
  rows(Zu6Record::ProductGroup) = {rec({"0", "L1", "Mono", "000009"}), rec({"0", "L2", "Vario", ""})};
  run();
  EXPECT_EQ(extRows(), (std::vector<std::string>{"GRZ|000009|0|L1|Mono", "GRZ||0|L2|Vario"}));
}

TEST_F(Zu6ImportRulesTest, RangeValueRowsForTheFirstRecordOfEachLens) {
  rows(Zu6Record::LensRange) = {range("L1", "9"),  range("L1", "0"), range("L2", "09"),
                                range("L3", " 9"), range("L4", "0"), range("L5", "4"),
                                range("L6", "x"),  range("L7", "0"), range("L7", "9")};
  run();
  EXPECT_EQ(extRows(), (std::vector<std::string>{"DPT|L1|||9", "DPT|L2|||09", "DPT|L3|||9"}));
}

TEST_F(Zu6ImportRulesTest, VarFlagsFromFilterGroupsAndRangeValues) {
  in_.check = "VAR";
  for (const char* code : {"G1", "G2", "G3", "R9", "R8", "R5"}) lensType("LUM", code);
  lensType("ABC", "G1");
  rows(Zu6Record::Extension) = {rec({"FIL", "G1", "F", "", "", "Photo"})};
  rows(Zu6Record::ProductGroup) = {rec({"0", "G1", "", "DPT100"}), rec({"0", "G1", "", "DPT125"}),
                                   rec({"0", "G2", "", "DPT125"}), rec({"0", "G3", "", "DPT100 "})};
  rows(Zu6Record::LensRange) = {range("R9", "9"), range("R8", "8"), range("R5", "5"), range("R5", "9")};
  run();
  EXPECT_EQ(flags("LUM", "G1"), "..P.1//");
  EXPECT_EQ(flags("LUM", "G2"), "....8//");
  EXPECT_EQ(flags("LUM", "G3"), "....1//");  // the group code is trimmed, the setting is not
  EXPECT_EQ(flags("LUM", "R9"), "....1//");
  EXPECT_EQ(flags("LUM", "R8"), "....8//");
  EXPECT_EQ(flags("LUM", "R5"),
            "....."
            "//");
  // Another supplier's lens of the same code keeps its flags.
  EXPECT_EQ(flags("ABC", "G1"), ".....//");
}

TEST_F(Zu6ImportRulesTest, XuhDesignValuesGiveIndividualTypes) {
  in_.supplier = "XUH";
  struct Case {
    const char* code;
    const char* value;
    const char* flags;
  };
  const Case cases[] = {
      {"C1", "S", "IS.../ZOR/"},       {"C2", "XU623", "IS.../XU6/"},     {"C3", "KT6", "IS.../KT0/"},
      {"C4", "KT6X", "I..../ZUW/KT6"}, {"C5", "2PA", "..2..//"},          {"C6", "XHD ZHD", "I..../XHD/"},
      {"C7", "ZHD", "I..R./XHD/"},     {"C8", "2PAQRS", "I.2../ZUW/QRS"}, {"C9", "yzo", "I...1/ZUW/YZO"},
  };
  for (const Case& c : cases) {
    lensType("XUH", c.code);
    rows(Zu6Record::Information).push_back(rec({"0", platform::padR(c.code, 6), "80", "001", c.value}));
  }
  lensType("XUH", "NOINFO");
  lensType("ABC", "C1");
  rows(Zu6Record::LensRange) = {range("C9", "9")};
  run();
  // C9's first range value 9 sets type5 as well.
  for (const Case& c : cases) EXPECT_EQ(flags("XUH", c.code), c.flags) << c.value;
  EXPECT_EQ(flags("XUH", "NOINFO"), ".....//");
  EXPECT_EQ(flags("ABC", "C1"), ".....//");
  EXPECT_EQ(extRows(),
            (std::vector<std::string>{"DPT|C9|||9", "VAL|C1||X001|L.00;D.00", "VAL|C2||X001|L6.00;D6.00"}));
}

}  // namespace
}  // namespace orv::test
