/*
 * Checks the dictionary of the ZU6 data files: field lists with their widths, table aliases, SQL
 * tables and key positions, in a base and a 6.10 layout. zu6LayoutOf picks the layout from a
 * version text, zu6DataFiles lists the files for it, and zu6Dictionary gives the field lists by
 * record. Expected widths, positions and counts are written out as literals, so a changed field
 * shows up as a shifted position. The last fixture calls GETSF6ARRAY and SETARRAYS by name, which
 * hand out the same data as nested arrays and take the frame settings from the shared settings
 * object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "catalogue/CatalogueFunctions.h"
#include "catalogue/Zu6Dictionary.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/TempDir.h"

namespace orv::catalogue {
using config::TIniFile;

namespace {

// The result refers into the vector passed in, so callers must keep that vector in a variable; a
// temporary would leave the reference dangling.
const Zu6FileEntry& entry(const std::vector<Zu6FileEntry>& files, std::string_view name) {
  for (const Zu6FileEntry& e : files)
    if (e.fileName == name) return e;
  // Thrown and not returned as null, so a wrong file name ends the test at once with the name in
  // the message.
  throw std::runtime_error("no entry " + std::string(name));
}

// 1-based start of a field, 0 when the list lacks it.
int startOf(const Zu6Fields& fields, std::string_view name) {
  // Adds up the widths before the field: with widths 20 and 20 in front, the third field starts at
  // 41. A field of width 0 moves nothing, so the next one starts at the same place. As counting
  // starts at 1, 0 is free to mean missing.
  int pos = 1;
  for (const Zu6Field& f : fields) {
    if (f.name == name) return pos;
    pos += f.width;
  }
  return 0;
}

TEST(Zu6Dictionary, OnlyTheExactVersionTextSelectsThe610Layout) {
  // The text is compared whole. A blank or a carriage return left from reading a line already
  // selects the base layout, so callers must trim first.
  for (std::string_view v : {"", "6.3", "6.9.3", "6.9.1", "6.1", "6.10 ", " 6.10", "6.100", "6.10\r"})
    EXPECT_EQ(zu6LayoutOf(v), Zu6Layout::Base) << '"' << v << '"';
  EXPECT_EQ(zu6LayoutOf("6.10"), Zu6Layout::V610);
}

// Line widths and field positions as the format states them, per layout;
// a second statement of the format, not derived from the dictionary.
TEST(Zu6Dictionary, RecordWidthsAndPositionsFollowTheFormat) {
  // One position serves both layouts: the sampled field must start at the same place in each, even
  // where the 6.10 record is longer. LENSPRICE.DAT grows from 53 to 69 characters while PRICE5
  // stays at 47.
  struct Case {
    const char* file;
    size_t base, v610;  // 0: the layout has no such file
    const char* field;
    int from;
  };
  // INFOTEXT starts at 150 in a record whose fixed width is 149, so this last field lies behind
  // the fixed part and is not counted in it. FRAME.DAT is left out because its layout depends on
  // settings; it has its own test.
  const Case cases[] = {
      {"HEAD.DAT", 231, 231, "INFOTYPE", 231},         {"LENSTYPE.DAT", 138, 142, "MINDIAM", 133},
      {"LENSRANGE.DAT", 112, 116, "STMINDM", 111},     {"LENSPRICE.DAT", 53, 69, "PRICE5", 47},
      {"LENSGEO.DAT", 96, 107, "NEARXMIN", 93},        {"BASECURVE.DAT", 0, 39, "BASECURVE", 36},
      {"OPTIONS.DAT", 136, 180, "ONLINE", 136},        {"OPTIONSCOLOR.DAT", 93, 93, "UVB", 90},
      {"COMBINATION.DAT", 28, 28, "COLCODE", 26},      {"OPTIONSPRICE.DAT", 53, 53, "TRIVEX", 18},
      {"INFORMATION.DAT", 262, 262, "ROW", 13},        {"EXTENSION.DAT", 127, 127, "TEXT", 28},
      {"PRODUCTGROUP.DAT", 43, 43, "GROUPCODE", 38},   {"ORDEROPTIONS.DAT", 12, 12, "PRIO", 12},
      {"ORDEROPTIONSRANGE.DAT", 0, 35, "VALSTEP", 28}, {"ORDEROPTIONSNAMES.DAT", 0, 59, "DESCLONG", 20},
      {"TRANSLATION.DAT", 122, 122, "TEXT", 73},       {"CODESUBSTITUTION.DAT", 26, 26, "CODE3N", 21},
      {"PACKAGE.DAT", 149, 149, "INFOTEXT", 150},
  };
  const auto base = zu6DataFiles(Zu6Layout::Base, {});
  const auto v610 = zu6DataFiles(Zu6Layout::V610, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Pairs each layout's file list with its expected width, so both go through the same checks;
    // the pointers avoid copying the lists.
    for (auto [files, width] : {std::pair{&base, c.base}, std::pair{&v610, c.v610}}) {
      bool present = false;
      for (const Zu6FileEntry& e : *files) present |= e.fileName == c.file;
      ASSERT_EQ(present, width != 0);
      // A file the layout lacks has nothing to measure, and entry() would throw for it.
      if (!width) continue;
      const Zu6Fields& f = entry(*files, c.file).fields;
      EXPECT_EQ(zu6FixedWidth(f), width);
      EXPECT_EQ(startOf(f, c.field), c.from);
    }
  }
}

TEST(Zu6Dictionary, DataFileTableOrderAliasesAndKeys) {
  const auto base = zu6DataFiles(Zu6Layout::Base, {});
  ASSERT_EQ(base.size(), 17u);
  // The order matters beyond this test: others reach entries by index, such as 2 for the prices.
  const char* order[] = {"LENSTYPE.DAT",         "LENSRANGE.DAT",    "LENSPRICE.DAT",   "LENSGEO.DAT",
                         "OPTIONS.DAT",          "OPTIONSCOLOR.DAT", "COMBINATION.DAT", "INFORMATION.DAT",
                         "PRODUCTGROUP.DAT",     "ORDEROPTIONS.DAT", "TRANSLATION.DAT", "OPTIONSPRICE.DAT",
                         "CODESUBSTITUTION.DAT", "HEAD.DAT",         "EXTENSION.DAT",   "FRAME.DAT",
                         "PACKAGE.DAT"};
  for (size_t i = 0; i < base.size(); ++i) EXPECT_EQ(base[i].fileName, order[i]);
  // A range delivered round and elliptic is two rows: ELLIPTIC is part of its key.
  EXPECT_EQ(base[1].keys, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 12, 13}));
  // Keys are positions in the field list, counted from 1, not column names. Inserting a field
  // before a key field means renumbering the key.
  EXPECT_EQ(base[2].keys, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(base[11].keys, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(base[13].alias, "HEAD");
  EXPECT_EQ(base[15].alias, "PRODFRAME");
  EXPECT_EQ(base[15].sqlTable, "zu6_frame");
  // These are PRODUCTGROUP, ORDEROPTIONS, TRANSLATION and CODESUBSTITUTION: their records are
  // described, but no alias, table or key belongs to them.
  for (size_t i : {8u, 9u, 10u, 12u}) {
    EXPECT_TRUE(base[i].alias.empty() && base[i].sqlTable.empty() && base[i].keys.empty())
        << base[i].fileName;
    EXPECT_FALSE(base[i].fields.empty());
  }

  const auto v610 = zu6DataFiles(Zu6Layout::V610, {});
  // The three files of the 6.10 layout come after the 17 base entries, so BASECURVE.DAT starts
  // them at index 17.
  ASSERT_EQ(v610.size(), 20u);
  EXPECT_EQ(v610[0].fields.size(), 45u);
  EXPECT_EQ(v610[17].fileName, "BASECURVE.DAT");
  EXPECT_EQ(v610[17].alias, "BASECURVE");
  EXPECT_EQ(v610[17].keys, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(v610[18].alias.empty() && v610[19].keys.empty());
}

TEST(Zu6Dictionary, EveryKeyPositionNamesAFieldOfItsList) {
  // A position outside 1 to the field count would make code that follows the key read past the
  // list.
  for (Zu6Layout layout : {Zu6Layout::Base, Zu6Layout::V610})
    for (const Zu6FileEntry& e : zu6DataFiles(layout, {}))
      for (int k : e.keys)
        EXPECT_TRUE(k >= 1 && k <= static_cast<int>(e.fields.size())) << e.fileName << ' ' << k;
  // The 6.10 price key adds the validity dates.
  const Zu6FileEntry price = zu6DataFiles(Zu6Layout::V610, {})[2];
  // Must hold before the fields are indexed. Key positions count from 1 and fields from 0, so key
  // 12 is fields[11], VALIDFROM.
  ASSERT_EQ(price.keys, (std::vector<int>{1, 2, 3, 4, 5, 6, 12, 13}));
  EXPECT_EQ(price.fields[11].name, "VALIDFROM");
  EXPECT_EQ(price.fields[12].name, "VALIDTO");
}

TEST(Zu6Dictionary, HeaderEntriesAndStoreColumns) {
  const Zu6Header h = zu6HeaderDictionary();
  ASSERT_EQ(h.size(), 51u);
  for (const Zu6HeaderEntry& e : h) {
    // Names are padded to 30 characters and labels to 4, so a comparison has to include the
    // blanks. The values are empty: the dictionary is a form to be filled in.
    EXPECT_EQ(e.name.size(), 30u);
    EXPECT_EQ(e.label.size(), 4u);
    EXPECT_TRUE(e.value.empty());
  }
  EXPECT_EQ(h[kZu6HeaderVersion].name, "version                       ");
  EXPECT_EQ(h[kZu6HeaderManufacturer].name, "manufacturer-code             ");
  EXPECT_EQ(h[kZu6HeaderManufacturer].label, "  5 ");
  // Labels are not indexes. The second entry is 1a and the entry at index 50 has the label 44, so
  // entries are best reached through the index constants.
  EXPECT_EQ(h[1].label, "  1a");
  EXPECT_EQ(h[50].name.substr(0, 19), "Pricefield-decimals");
  EXPECT_EQ(h[50].label, " 44 ");

  // Kept in a variable because the references below point into it.
  const auto files = zu6DataFiles(Zu6Layout::V610, {});
  const Zu6Fields& head = entry(files, "HEAD.DAT").fields;
  EXPECT_EQ(head[0].column, "NAME");
  EXPECT_EQ(head[1].column, "DESCR");
  EXPECT_EQ(head[2].column, "INFOTYPE");
  const Zu6Fields& type = entry(files, "LENSTYPE.DAT").fields;
  EXPECT_EQ(type[37].name, "MINDIAM");
  // An empty column name marks a field that is in the file but has no column in the store.
  EXPECT_TRUE(type[37].column.empty());
  EXPECT_TRUE(type[38].column.empty());
  EXPECT_TRUE(entry(files, "LENSRANGE.DAT").fields[23].column.empty());  // EXTDELIV
  EXPECT_EQ(entry(files, "TRANSLATION.DAT").fields[11].column, "POWERFFR");
  // No field of these five files has a store column. TRANSLATION.DAT is not among them: its entry
  // has no table, yet its fields name columns.
  for (const char* file : {"PRODUCTGROUP.DAT", "ORDEROPTIONS.DAT", "CODESUBSTITUTION.DAT",
                           "ORDEROPTIONSRANGE.DAT", "ORDEROPTIONSNAMES.DAT"})
    for (const Zu6Field& f : entry(files, file).fields)
      EXPECT_TRUE(f.column.empty()) << file << ' ' << f.name;
}

TEST(Zu6Dictionary, FrameLayoutFollowsTheSettings) {
  // modelTextFrom is 0 where the layout has no MODELTEXT, as startOf gives for a missing name.
  struct Case {
    const char *frameTable, *modelCodeLen, *edition;
    size_t fields;
    int freferenceWidth, modelCodeFrom, modelCodeWidth, modelTextFrom;
    size_t memos;
  };
  // In the first case MODELCODE starts at 133 and is 12 wide, so MODELTEXT starts at 145; with a
  // length of 10 it moves to 143. Without NEW the length setting is empty and the edition decides:
  // WUB gives a MODELCODE of 16, otherwise it is 10.
  const Case cases[] = {
      {"NEW", "12", "", 52, 30, 133, 12, 145, 6},
      {"NEW", "10", "WUB", 52, 30, 133, 10, 143, 6},  // the edition plays no part
      {"NEW", "abc", "", 52, 30, 133, 0, 133, 6},     // no number: width 0
      {"", "", "WUB", 49, 20, 103, 16, 0, 5},
      {"new", "", "", 47, 20, 103, 10, 0, 4},  // only "NEW" selects the new layout
      {"", "", "", 47, 20, 103, 10, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frameTable) + "/" + c.modelCodeLen + "/" + c.edition);
    // Copied out of the dictionary, which is a temporary and is gone after this statement.
    const Zu6Fields f = zu6Dictionary(
        Zu6Layout::Base, zu6FrameSettings(c.frameTable, c.modelCodeLen, c.edition))[Zu6Record::Frame];
    EXPECT_EQ(f.size(), c.fields);
    // The first eleven fields stand at the same places in every layout.
    const int fixed[] = {1, 21, 41, 61, 63, 64, 66, 68, 70, 80, 83};
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(startOf(f, f[i].name), fixed[i]) << f[i].name;
    EXPECT_EQ(f[10].width, c.freferenceWidth);
    EXPECT_EQ(startOf(f, "MODELCODE"), c.modelCodeFrom);
    const auto modelCode =
        std::find_if(f.begin(), f.end(), [](const Zu6Field& x) { return x.name == "MODELCODE"; });
    ASSERT_NE(modelCode, f.end());
    EXPECT_EQ(modelCode->width, c.modelCodeWidth);
    EXPECT_EQ(startOf(f, "MODELTEXT"), c.modelTextFrom);
    size_t memos = 0;
    for (const Zu6Field& x : f) memos += x.type == 'M';
    EXPECT_EQ(memos, c.memos);
    // Every layout ends with a memo field, so no field of another type may be appended behind it.
    EXPECT_EQ(f.back().type, 'M');
  }
}

// The functions called by name, with the settings of MEROVANT.INI.
class Zu6Functions : public ::testing::Test {
 protected:
  void SetUp() override {
    registerCatalogueFunctions(registry);
    ini = std::make_shared<TIniFile>("MEROVANT.INI");
    // Test and functions share one settings object, so a SetString through ini is seen by the next
    // call without writing or reloading a file.
    pubValues->oLensIni = ini;
  }
  platform::Value call(std::string_view name, platform::ArgList& args) {
    auto r = registry.call(name, args);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
    // functions.
    EXPECT_TRUE(r.error.empty()) << r.error;
    return r.value;
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub pubValues;
  std::shared_ptr<TIniFile> ini;
  platform::FunctionRegistry registry;
};

TEST_F(Zu6Functions, GetSf6ArrayHandsOutTheTableAndTheHeader) {
  platform::Value head;
  {
    platform::ArgList none;
    platform::Value table = call("GETSF6ARRAY", none);
    ASSERT_TRUE(table.isArray());
    EXPECT_EQ(table.array()->size(), 17u);
  }
  platform::ArgList args;
  // The header is handed back through the first argument and the version is the second. Without
  // arguments the base table of 17 files is returned.
  args.ref(head).add("6.10");
  // Written in lower case on purpose: functions are found whatever the case of the name.
  platform::Value table = call("getsf6array", args);
  ASSERT_EQ(table.array()->size(), 20u);
  ASSERT_TRUE(head.isArray());
  ASSERT_EQ(head.array()->size(), 51u);
  EXPECT_EQ((*(*head.array())[9].array())[2].text(), "  5 ");

  // {file, fields, alias, table, keys}; a field {name, type, width, column, decimals}
  const platform::Array& price = *(*table.array())[2].array();
  EXPECT_EQ(price[0].text(), "LENSPRICE.DAT");
  EXPECT_EQ(price[2].text(), "LENSPRICE");
  EXPECT_EQ(price[3].text(), "zu6_lensprice");
  EXPECT_EQ(price[4].array()->size(), 8u);
  EXPECT_EQ((*price[4].array())[7].number(), 13);
  const platform::Array& code = *(*price[1].array())[0].array();
  EXPECT_EQ(code[0].text(), "LENSCODE");
  EXPECT_EQ(code[1].text(), "C");
  EXPECT_EQ(code[2].number(), 6);
  EXPECT_EQ(code[3].text(), "LENSCODE");
  // Decimals are nil for a character field, not 0.
  EXPECT_TRUE(code[4].isNil());
  const platform::Array& noKeys = *(*table.array())[8].array();
  // An entry without table and keys gives an empty text and an empty array, so callers can read
  // the elements without a nil check.
  EXPECT_EQ(noKeys[2].text(), "");
  EXPECT_TRUE(noKeys[4].array()->empty());
}

TEST_F(Zu6Functions, FrameListFollowsTheSettingsAtEachCall) {
  auto frameFields = [&] {
    // Created at full size before references are taken; growing the vector afterwards could move
    // the elements away from them.
    std::vector<platform::Value> out(21);
    platform::ArgList args;
    for (auto& v : out) args.ref(v);
    EXPECT_TRUE(call("SETARRAYS", args).logical());
    return out;
  };
  // Index 16 is the seventeenth output argument, the frame fields.
  auto frameOf = [](const std::vector<platform::Value>& lists) { return lists[16].array()->size(); };
  EXPECT_EQ(frameOf(frameFields()), 47u);
  ini->SetString("CONFIGURATION", "TYPE", "WUB");
  EXPECT_EQ(frameOf(frameFields()), 49u);
  // TYPE is still WUB here, so the 52 fields below also show that the new frame table goes before
  // the edition.
  ini->SetString("PRODUCT", "FRAMETABLE", "NEW");
  ini->SetString("PRODUCT", "FRAME_MODELCODELEN", "12");
  const auto lists = frameFields();
  EXPECT_EQ(frameOf(lists), 52u);
  const platform::Array& modelCode = *(*lists[16].array())[12].array();
  EXPECT_EQ(modelCode[0].text(), "MODELCODE");
  EXPECT_EQ(modelCode[2].number(), 12);
  // Base layout: the lists of the 6.10 files are empty, the header is filled.
  EXPECT_EQ(lists[0].array()->size(), 51u);
  EXPECT_EQ(lists[1].array()->size(), 41u);
  // Still an array, though without elements, so a caller can loop over it in either layout.
  EXPECT_TRUE(lists[18].array()->empty());
  const platform::Array& templeLen = *(*lists[16].array())[18].array();
  EXPECT_EQ(templeLen[1].text(), "N");
  EXPECT_EQ(templeLen[4].number(), 1);
}

TEST_F(Zu6Functions, SetArraysTakesTheVersionAsArgument22) {
  std::vector<platform::Value> out(21);
  platform::ArgList args;
  for (auto& v : out) args.ref(v);
  // Added after the 21 references and as a plain value, which makes it argument 22. The lists 18
  // to 20, which belong to the 6.10 files, are now filled as well.
  args.add("6.10");
  call("SETARRAYS", args);
  EXPECT_EQ(out[1].array()->size(), 45u);   // LENSTYPE
  EXPECT_EQ(out[3].array()->size(), 13u);   // LENSPRICE
  EXPECT_EQ(out[18].array()->size(), 10u);  // BASECURVE
  EXPECT_EQ(out[20].array()->size(), 3u);   // ORDEROPTIONSNAMES
}

}  // namespace
}  // namespace orv::catalogue
