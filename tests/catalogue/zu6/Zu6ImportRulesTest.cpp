/*
 * Runs the ZU6 import rules over catalogue records built in memory and checks what they leave in
 * the LENSTYPE and EXT tables. The fixture opens both tables and ties one rule input to one record
 * set, so a test inserts its lens types, fills the records, sets supplier and switches, and then
 * calls run() or runSupplier(), which apply two different rule sets. Results are read back as
 * short joined strings that can be compared whole. Tables and records last for the whole test: a
 * test that loops over cases takes new lens codes, clears records, or lets its expected rows add
 * up.
 */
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
using data::DBF_Table;
using data::RecordPtr;

using config::TIniFile;

namespace {

using catalogue::Zu6Record;
using catalogue::zu6::applyZu6RulesI;
using catalogue::zu6::applyZu6SupplierRules;
using catalogue::zu6::Zu6RuleInput;
using platform::Value;

// Fields are found by position, so the order of the arguments is the record layout; a shorter list
// makes a shorter array, with no blanks added for the fields left off.
Value rec(std::initializer_list<std::string> fields) {
  platform::Array a;
  for (const std::string& f : fields) a.emplace_back(f);
  return Value::newArray(std::move(a));
}

// A range record of 30 fields with the range value as field 31.
Value range(const std::string& lenscode, const std::string& value) {
  // Indexes 1 to 29 stay blank, so the appended value lands at index 30.
  platform::Array a(30, Value(""));
  a[0] = Value(lenscode);
  a.emplace_back(value);
  return Value::newArray(std::move(a));
}

// The input holds a pointer to the fixture's record set, so records changed through rows() reach
// the next run without being handed over again. Tests start with supplier LUM unless they set
// another.
class Zu6ImportRulesTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    dir_.write("MEROVANT.INI", "");
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    // A failed open ends SetUp, and GoogleTest then skips the test body, so no test works on a
    // table that is not open.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("LENSTYPE;EXT", *pubValues->oLensIni, true));
    set_.files = catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, {});
    // One entry per file in rows and in present: an index must name the same file in all three
    // lists.
    set_.rows.resize(set_.files.size());
    set_.present.assign(set_.files.size(), true);
    in_.set = &set_;
    in_.supplier = "LUM";
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE("LENSTYPE;EXT");
    DbfTest::TearDown();
  }
  // Gives a reference, so a test can replace the records of a kind by assignment or add to them
  // with push_back.
  platform::Array& rows(Zu6Record r) { return *set_.rowsOf(r); }
  // Inserts without looking for an earlier row of the same code. A failed insert ends this helper
  // alone, and the test goes on with the failure recorded.
  void lensType(const std::string& supplier, const std::string& code, const std::string& descr = {},
                const std::string& lgroup = {}) {
    DBF_Table& t = *tables::dbfTable("LENSTYPE");
    RecordPtr r = t.Record();
    r->set("SUPPCODE", supplier);
    r->set("LENSCODE", code);
    r->set("DESCR", descr);
    r->set("LGROUP", lgroup);
    ASSERT_TRUE(t.insert(r));
  }
  void run() { applyZu6RulesI(in_, *tables::dbfTable("LENSTYPE"), *tables::dbfTable("EXT")); }
  // The shown lines pile up in shown_ over several calls, so a test that counts them has to clear
  // the list before the call.
  void runSupplier() {
    in_.show = [this](const std::string& line) { shown_.push_back(line); };
    applyZu6SupplierRules(in_, *tables::dbfTable("LENSTYPE"), *tables::dbfTable("EXT"));
  }
  void info(const std::string& code, const std::string& type, const std::string& text,
            const std::string& row = "001") {
    // The code is filled with blanks to six characters, "K1" becoming "K1    ", while lensType()
    // passes it as given. The tests expect the rules to match the two all the same.
    rows(Zu6Record::Information).push_back(rec({"0", platform::padR(code, 6), type, row, text}));
  }
  // One trimmed field of a supplier's lens type.
  std::string get(const std::string& supplier, const std::string& code, const char* name) {
    DBF_Table& t = *tables::dbfTable("LENSTYPE");
    t.fetchArray();
    // The loop runs over a copy of the record numbers, so it does not depend on t.aRecNo staying
    // unchanged while records are fetched.
    for (long recno : std::vector<long>(t.aRecNo)) {
      RecordPtr r = t.fetchRecord(recno);
      if (platform::allTrim(r->get("SUPPCODE").text()) == supplier &&
          platform::allTrim(r->get("LENSCODE").text()) == code)
        return platform::allTrim(r->get(name).text());
    }
    // A word instead of an empty text: a check for a blank field then fails when the row itself is
    // not there.
    return "missing";
  }
  // EXT rows as "CODETYPE|CODE|CODETYPE2|CODE2|TEXT", trimmed.
  std::vector<std::string> extRows() {
    std::vector<std::string> out;
    DBF_Table& t = *tables::dbfTable("EXT");
    // Rows come in the order of the fetched record numbers, and the tests compare that order too.
    t.fetchArray();
    for (long recno : std::vector<long>(t.aRecNo)) {
      RecordPtr r = t.fetchRecord(recno);
      std::string line;
      // The bar is added once the line has text, so an empty field after CODETYPE keeps its place,
      // as in "GRZ||0|L2|Vario".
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
      // A blank type becomes a dot to keep the five positions apart: "..P.1//" is P in TYPE3, 1 in
      // TYPE5, and nothing in INDIVIDUAL or PL1.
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
  std::vector<std::string> shown_;
};

TEST_F(Zu6ImportRulesTest, GroupsAreNumberedByNameWhenTheFirstHasNoCode) {
  // L1 has no group code, so the file's codes give way to numbers by name. Mono becomes 000001 and
  // Vario 000002 in spite of its 000777; " Mono " is the same name once trimmed and shares 000001;
  // Known takes 000050 from the GRP record below.
  rows(Zu6Record::ProductGroup) = {rec({"0", "L1", "Mono", ""}), rec({"0", "L2", "Vario", "000777"}),
                                   rec({"0", "L3", " Mono ", ""}), rec({"0", "L4", "Known", ""})};
  rows(Zu6Record::Extension) = {rec({"GRP", "000050", "", "", "", "Known"})};
  rows(Zu6Record::OrderOptions) = {rec({"T", "L1", "PRIS", "1"})};
  // The last two fields are joined into one TEXT, "NEW2NEW3".
  rows(Zu6Record::CodeSubstitution) = {rec({"L", "OLD1", "L", "NEW1", "NEW2", "NEW3"})};
  run();
  EXPECT_EQ(extRows(), (std::vector<std::string>{"OOP|L1|T|PRIS|1", "CDS|OLD1|L|NEW1|NEW2NEW3",
                                                 "GRZ|000001|0|L1|Mono", "GRZ|000002|0|L2|Vario",
                                                 "GRZ|000001|0|L3|Mono", "GRZ|000050|0|L4|Known"}));
  // The new names became GRP records of the catalogue in memory.
  EXPECT_EQ(rows(Zu6Record::Extension).size(), 3u);
}

TEST_F(Zu6ImportRulesTest, GroupsKeepTheFilesCodesWhenTheFirstHasOne) {
  // The first record has a code, so nothing is numbered: Vario's blank code is stored blank.
  rows(Zu6Record::ProductGroup) = {rec({"0", "L1", "Mono", "000009"}), rec({"0", "L2", "Vario", ""})};
  run();
  EXPECT_EQ(extRows(), (std::vector<std::string>{"GRZ|000009|0|L1|Mono", "GRZ||0|L2|Vario"}));
}

TEST_F(Zu6ImportRulesTest, RangeValueRowsForTheFirstRecordOfEachLens) {
  // The first record of a lens decides. L7 starts with 0, so its later 9 makes no row, and L1's
  // later 0 does not take its row away. Of the first values here, 9, 09 and a 9 after a blank make
  // a row; 0, 4 and x do not.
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
  // DPT100 gives 1 in TYPE5 and DPT125 gives 8; G1 has both groups and ends with 1. Its P in TYPE3
  // comes from the FIL record.
  rows(Zu6Record::ProductGroup) = {rec({"0", "G1", "", "DPT100"}), rec({"0", "G1", "", "DPT125"}),
                                   rec({"0", "G2", "", "DPT125"}), rec({"0", "G3", "", "DPT100 "})};
  // R5 starts with 5, which sets nothing, and its second value 9 is not considered.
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
  // Some values count as a whole and others by their start. KT6 alone gives type KT0, but KT6X
  // gives ZUW with KT6 in PL1. 2PA alone sets 2 in TYPE3 without an individual type, while the
  // rest of 2PAQRS, QRS, goes to PL1. ZHD gives R in TYPE4, yet not when XHD stands before it.
  // Lower case yzo is stored as YZO.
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
  // The same code at another supplier shows that lens types are matched by supplier as well as by
  // code.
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

TEST_F(Zu6ImportRulesTest, ValueListsWithAndWithoutDefault) {
  struct Case {
    const char* text;
    const char* plain;        // supplier KIW
    const char* withDefault;  // supplier XAJ
  };
  // Numbers are hundredths, 100 becoming 1.00 and -25 becoming -0.25, and an empty item counts as
  // 0.00. A leading 1 adds the D part at the end, a leading 0 does not. For D150, KIW gets 0.00
  // and a bare D, whereas XAJ gets 1.50 in the list and D1.50 after it.
  const Case cases[] = {
      {"1;100;D150;-25", "L1.00;0.00;-0.25;D", "L1.00;1.50;-0.25;D1.50"},
      {"0;250;300", "L2.50;3.00", "L2.50;3.00"},
      {"1", "L;D", "L;D"},
      {"1;;200", "L0.00;2.00;D", "L0.00;2.00;D"},
  };
  std::vector<std::string> expected;
  for (const char* supplier : {"KIW", "XAJ"}) {
    // Without this the second supplier would go through the first one's records again and add rows
    // that are not expected. The EXT rows themselves stay, so expected grows over both suppliers.
    rows(Zu6Record::Information).clear();
    in_.supplier = supplier;
    for (const Case& c : cases) {
      // V1 has no lens type, and the four records share code, type and row number; each still
      // makes a VAL row of its own, in record order.
      info("V1", "85", c.text);
      expected.push_back(std::string("VAL|V1||X001|") + (in_.supplier == "KIW" ? c.plain : c.withDefault));
    }
    runSupplier();
  }
  EXPECT_EQ(extRows(), expected);
}

TEST_F(Zu6ImportRulesTest, KiwIndividualTypesFromInformationRecords) {
  in_.supplier = "KIW";
  // The rules record the INITIALS setting in both INI objects, so this test sets them up before
  // the run.
  dir_.write("INDIVIDUAL.INI", "");
  dir_.write("USER.INI", "");
  pubValues->oIndIni = std::make_shared<TIniFile>("INDIVIDUAL.INI");
  pubValues->oUserIni = std::make_shared<TIniFile>("USER.INI");
  struct Case {
    const char* code;
    const char* type81;
    const char* descr;
    const char* flags;
  };
  // K1 shows that the value is trimmed. KO has no type 81 record and gets its type from the
  // description alone. A value outside the known ones, such as abc, goes in capitals to PL1 under
  // ZUW.
  const Case cases[] = {
      {"K1", " 1", "", "I..../KIW/"},
      {"K2", "2", "", "I..../KI2/"},
      {"K3", "3", "", "I...S/KI3/"},
      {"K9", "9", "", "I...4/KI3/"},
      {"K6", "y84x", "", "I..../KI6/"},
      {"K7", "YQN", "", "I..../KI7/"},
      {"KO", "", "an Ormak lens", "I..../KIW/"},
      {"KZ", "abc", "", "I..../ZUW/ABC"},
  };
  for (const Case& c : cases) {
    lensType("KIW", c.code, c.descr);
    if (*c.type81) info(c.code, "81", c.type81);
  }
  info("K1", "86", "1");
  lensType("KIW", "K4", "");
  // The value 4.1 leads to the INITIALS entry under KI4, checked in both INI files at the end.
  info("K4", "81", "4.1");
  lensType("ABC", "KO", "an Ormak lens");
  runSupplier();
  for (const Case& c : cases)
    EXPECT_EQ(flags("KIW", c.code), c.code == std::string("K1") ? "X..../KIW/" : c.flags) << c.code;
  EXPECT_EQ(flags("ABC", "KO"), ".....//");
  EXPECT_EQ(pubValues->oIndIni->GetString("KI4", "INITIALS"), "YES");
  EXPECT_EQ(pubValues->oUserIni->GetString("KI4", "INITIALS"), "YES");
  EXPECT_EQ(pubValues->oIndIni->GetString("KI2", "INITIALS"), "");  // "2" alone does not
}

TEST_F(Zu6ImportRulesTest, DesignWordsAndCodesOfQezQoAndWuf) {
  struct Case {
    const char* supplier;
    const char* code;
    const char* descr;
    const char* type80;  // "" : none
    const char* flags;
    const char* res4;
  };
  // Texts are trimmed and compared without regard to case. QO splits " abcd " into ABC for
  // INDIVIDUAL and D for TYPE5; xyz has no fourth letter, and its L in TYPE2 goes with the
  // description. For WUF, plain wording gives M in TYPE3 and JEXAWEB gives W, while a type 80 text
  // can add an individual type: sab ends as ZOR with AB in PL1.
  const Case cases[] = {
      {"QEZ", "Z1", "", " molta ", "I...L/ZIT/", ""},
      {"QEZ", "Z2", "", "MOL", "I...O/ZIT/", ""},
      {"QEZ", "Z3", "", "OTHER", ".....//", ""},
      {"QO", "Q1", "", " abcd ", "I...D/ABC/", ""},
      {"QO", "Q2", "KZ4 LOOP PLUS", "", "GG...//", ""},
      {"QO", "Q3", "KZ4 loop plus sport", "xyz", "IL.../XYZ/", ""},
      {"WUF", "W1", "JEXAWEB", "", "..W..//", "JQX"},
      {"WUF", "W2", "plain", "", "..M..//", "JQX"},
      {"WUF", "W3", "JEXA", "Xabc", "I.N../ZUW/ABC", "JQX"},
      {"WUF", "W4", "", "sab", "ISMS./ZOR/AB", "JQX"},
      {"WUF", "W5", "", "K", "..MK.//", "JQX"},
      {"WUF", "W6", "DUNSTYLE MAVETO GO", "", "ISMK./ZOR/TAZ", "JQX"},
      {"WUF", "W7", "JEXASTYLE", "", "ISN../ZOR/VEZ", "B1"},
  };
  // Records of the earlier suppliers stay in the set during the later runs. The flags are checked
  // after the last run, so a run that touched another supplier's lens types would show.
  for (const char* supplier : {"QEZ", "QO", "WUF"}) {
    SCOPED_TRACE(supplier);
    in_.supplier = supplier;
    for (const Case& c : cases) {
      if (in_.supplier != c.supplier) continue;
      lensType(c.supplier, c.code, c.descr, c.code == std::string("W7") ? "3" : "0");
      if (*c.type80) info(c.code, "80", c.type80);
    }
    if (in_.supplier == "WUF") {
      // The type 83 value replaces the JQX that the other WUF lenses get in RES4. Of the two type
      // 81 texts the blank one makes no CTR row, and 1;D100 becomes L1.00;D1.00, so WUF keeps the
      // marked default.
      info("W7", "83", "B1");
      info("W7", "81", "centre");
      info("W7", "81", "  ");
      info("W7", "85", "1;D100");
      lensType("ABC", "W2", "plain");
    }
    runSupplier();
  }
  for (const Case& c : cases) {
    EXPECT_EQ(flags(c.supplier, c.code), c.flags) << c.code;
    if (*c.res4) {
      EXPECT_EQ(get(c.supplier, c.code, "RES4"), c.res4) << c.code;
    }
  }
  EXPECT_EQ(get("ABC", "W2", "RES4"), "");
  EXPECT_EQ(extRows(), (std::vector<std::string>{"CTR|W7|||centre", "VAL|W7||X001|L1.00;D1.00"}));
}

TEST_F(Zu6ImportRulesTest, WufWithoutDesignWordFilter) {
  in_.supplier = "WUF";
  // With the filter off, DUNSTYLE in the description sets no letters; the D in TYPE3 comes from
  // the type 84 record.
  in_.filterDesc = false;
  lensType("WUF", "W1", "DUNSTYLE");
  info("W1", "84", "D");
  runSupplier();
  EXPECT_EQ(flags("WUF", "W1"), "..D..//");
}

TEST_F(Zu6ImportRulesTest, GroupAndOptionBlocks) {
  struct Case {
    const char* supplier;
    const char* check;
    const char* groups;  // group codes of lens L1, ";"-separated
    const char* flags;
    const char* res4;
  };
  // With check VAR the group goes to RES4, and without it RES4 stays blank. YOB cuts the code to
  // three characters, ABCD to ABC, and falls back to its own name when there is no group; WIQ
  // takes WUF but falls back to WIQ for OTHER. KWI without VAR sets letters instead, N for WUF.
  const Case cases[] = {
      {"KWI", "", "WUF", "..N..//", ""},
      {"KWI", "VAR", "WUF;KWE", ".....//", "KWE"},
      {"KWI", "", "PREM;WORK;BOOK;DPT100", "I..P1/ZUW/ARB", ""},
      {"YOB", "VAR", "AB", ".....//", "AB"},
      {"YOB", "VAR", "ABCD", ".....//", "ABC"},
      {"YOB", "VAR", "", ".....//", "YOB"},
      {"YOB", "", "AB", ".....//", ""},
      {"WIQ", "VAR", "WUF", ".....//", "WUF"},
      {"WIQ", "VAR", "OTHER", ".....//", "WIQ"},
      {"WIQ", "", "WUF", ".....//", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.supplier) + " " + c.check + " " + c.groups);
    // A new code for each case, since lens types of earlier cases are still in the table.
    const std::string code = "L" + std::to_string(++n);
    rows(Zu6Record::ProductGroup).clear();
    in_.supplier = c.supplier;
    in_.check = c.check;
    lensType(c.supplier, code);
    std::string groups = c.groups;
    for (size_t at = 0; at < groups.size();) {
      // The last code has no semicolon after it, so its end is the end of the text. "WUF;KWE"
      // gives 0 to 3 and 4 to 7, then at is 8 and the loop stops; an empty text adds no record.
      const size_t semi = std::min(groups.find(';', at), groups.size());
      rows(Zu6Record::ProductGroup).push_back(rec({"0", code, "", groups.substr(at, semi - at)}));
      at = semi + 1;
    }
    lensType("ABC", code);
    shown_.clear();
    runSupplier();
    EXPECT_EQ(flags(c.supplier, code), c.flags);
    EXPECT_EQ(get(c.supplier, code, "RES4"), c.res4);
    EXPECT_EQ(get("ABC", code, "RES4"), "");
    EXPECT_EQ(shown_.size(), 2u);  // the block's line, then the extension pass
  }
}

TEST_F(Zu6ImportRulesTest, OrderOptionsMakeIndividualLensesWhenSwitchedOn) {
  // The switch is set before the run; the option codes then decide, and 0099 leaves O2 as it was.
  in_.zuwOrderOptions = true;
  for (const char* code : {"O1", "O2", "O3"}) lensType("LUM", code);
  rows(Zu6Record::OrderOptions) = {rec({"T", "O1", "0031", "1"}), rec({"T", "O2", "0099", "1"}),
                                   rec({"T", "O3", "12", "1"})};
  runSupplier();
  EXPECT_EQ(flags("LUM", "O1"), "I..../ZUW/OOP");
  EXPECT_EQ(flags("LUM", "O2"), ".....//");
  EXPECT_EQ(flags("LUM", "O3"), "I..../ZUW/OOP");  // part of a listed code
}

TEST_F(Zu6ImportRulesTest, ExtensionTagsSetDesignLetters) {
  struct Case {
    const char* supplier;
    const char* check;
    const char* tags;  // nullptr : no FIL record
    const char* flags;
  };
  // XOK needs its check value: with it S is set even without a FIL record, JOW puts K in its
  // place, and PFF keeps S and adds F in TYPE4. ZOV without a record sets nothing. A tag is also
  // found behind another one, as in MUL PFF.
  const Case cases[] = {
      {"XOK", "XOK", nullptr, "..S..//"}, {"XOK", "XOK", "JOW", "..K..//"},  {"XOK", "XOK", "PFF", "..SF.//"},
      {"XOK", "", "JOW", ".....//"},      {"UWA", "", "MUL PFF", "..F..//"}, {"QAY", "", "QRS", "..Q..//"},
      {"ZOV", "", "YAX BIF", "..B..//"},  {"ZOV", "", nullptr, ".....//"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.supplier) + " " + (c.tags ? c.tags : "-"));
    const std::string code = "T" + std::to_string(++n);
    in_.supplier = c.supplier;
    in_.check = c.check;
    rows(Zu6Record::Extension).clear();
    if (c.tags) rows(Zu6Record::Extension).push_back(rec({"FIL", code, "F  ", "", "", c.tags}));
    lensType(c.supplier, code);
    lensType("ABC", code);
    runSupplier();
    EXPECT_EQ(flags(c.supplier, code), c.flags);
    EXPECT_EQ(flags("ABC", code), ".....//");
  }
}

TEST_F(Zu6ImportRulesTest, ExtensionRecordsGiveIndividualTypes) {
  in_.extension = true;
  for (const char* code : {"E1", "E2", "E3", "E4"}) lensType("LUM", code);
  // A YUZ record leads through its last field to the IGR record of that key, whose text is split
  // after three characters: ABCPL gives ABC and PL. E2 has two such links and ends with the second
  // one's ZY and an empty PL1. E4 takes F from its FFR record and SORT2 from PGL.
  rows(Zu6Record::Extension) = {
      rec({"YUZ", "E1    ", "I  ", "", "", "SI001"}), rec({"IGR", "SI001", "", "", "", "ABCPL"}),
      rec({"YUZ", "E2    ", "I  ", "", "", "SI001"}), rec({"YUZ", "E2    ", "S  ", "", "", "SS002"}),
      rec({"IGR", "SS002", "", "", "", "ZY"}),        rec({"ISP", "E1    ", "S  ", "", "", "SPTYUZ"}),
      rec({"YUZ", "E3    ", "I  ", "", "", "SI003"}), rec({"IGR", "SI003 ", "", "", "", "QQQ"}),
      rec({"FFR", "E4    ", "F  ", "", "", ""}),      rec({"PGL", "E4", "", "", "", "07"}),
  };
  runSupplier();
  EXPECT_EQ(flags("LUM", "E1"), "IS.../ABC/PL");
  EXPECT_EQ(flags("LUM", "E2"), "IS.../ZY/");
  EXPECT_EQ(flags("LUM", "E3"), ".....//");  // the IGR key is wider than its reference
  EXPECT_EQ(flags("LUM", "E4"), "F....//");
  EXPECT_EQ(get("LUM", "E4", "SORT2"), "07");
}

}  // namespace
}  // namespace orv::test
