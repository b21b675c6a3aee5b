// The frame catalogue as the frame page lists it: the dBase reader on a
// frame table made with the project's engine, and the statements of the SQL
// readers and of the paged list on the test database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SalesTables.h"
#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameCatalogue.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/TableSchema.h"
#include "tables/TablesDbTest.h"

namespace orv::test {
namespace {

using data::RecordValue;
using platform::padL;
using shape::records::FrameCatalogue;
using shape::records::FrameQuery;

using Fields = std::vector<std::pair<const char*, RecordValue>>;

// Supplies the fields that the frames of these tests have in common; the caller adds what its case
// needs. The number is padded to 20 characters, which is why the lookups below trim it before
// comparing.
Fields frame(const std::string& supplier, const std::string& number, Fields more) {
  Fields f = {{"SUPPCODE", "LUM"}, {"FRAMENO", padL(number, 20)}, {"FSUPPLIER", supplier}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// Finds the row through the second element of its key, relying on keys and rows having the same
// order and length. The field number counts from 1, so field 3 is rows[i][2].
std::string cell(const FrameCatalogue& cat, const std::string& number, std::size_t field) {
  for (std::size_t i = 0; i < cat.size(); ++i)
    if (platform::allTrim(cat.keys[i].array()->at(1).text()) == number) return cat.rows[i][field - 1].text();
  // Differs from an empty text, which is a valid cell content, so a frame that was not read cannot
  // pass for an empty cell.
  return "<none>";
}
// Same lookup as cell, but returns an element of the key itself, again counted from 1.
std::string key(const FrameCatalogue& cat, const std::string& number, std::size_t element) {
  for (std::size_t i = 0; i < cat.size(); ++i)
    if (platform::allTrim(cat.keys[i].array()->at(1).text()) == number)
      return cat.keys[i].array()->at(element - 1).text();
  return "<none>";
}
// Turns the entries into pairs of code and shown name, which can be compared as a whole, order
// included.
std::vector<std::pair<std::string, std::string>> suppliers(const FrameCatalogue& cat) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const platform::Value& e : cat.suppliers)
    out.emplace_back(e.array()->at(0).text(), e.array()->at(1).text());
  return out;
}

// Gives each test its own empty frame table on disk. The tables are created from the INI file and
// opened under the name PRODFRAME, then put fills the table and read lists it for one edition.
class DbfCatalogue : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    dir_.write("MEROVANT.INI",
               "[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nFRAMETABLE=NEW\nFRAME_MODELCODELEN=16\n"
               "[MEROVANT]\nDATAACCESS=DBASE\n");
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    // Has to run before the table is opened, since a new directory holds no table files yet.
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  }
  // Closes the table while the surroundings set up by the base class still exist.
  void TearDown() override {
    tables::CLOSE_DBF_TABLE("PRODFRAME");
    DbfTest::TearDown();
  }
  // Looks the table up at every call instead of keeping a reference, so it stays valid after a
  // test has closed and reopened the table. The table must be open when this is called.
  data::DBF_Table& table() { return *tables::dbfTable("PRODFRAME"); }
  // Starts from an empty record of the table, so fields not named by the caller stay blank, and
  // hands all the records over in a single insert.
  void put(const std::vector<Fields>& frames) {
    std::vector<data::RecordPtr> records;
    for (const Fields& fields : frames) {
      data::RecordPtr r = table().Record();
      for (const auto& [name, value] : fields) r->set(name, value);
      records.push_back(r);
    }
    std::vector<long> numbers;
    ASSERT_TRUE(table().insertAll(records, &numbers));
  }
  // Without names the supplier codes themselves are shown; "<all>" is the label of the entry that
  // stands for all suppliers.
  FrameCatalogue read(const std::string& edition, const shape::records::SupplierNames& names = {}) {
    return shape::records::readDbfCatalogue(table(), edition, names, "<all>");
  }

  ScopedPub pubValues;
};

TEST_F(DbfCatalogue, EyeSizeAndBridgeByTheFirstRuleThatApplies) {
  // In COMMERCIAL and INFO the parts are separated by semicolons and the text from # on is
  // dropped: the fifth part is the eye size, so F01 gives 52 despite its form code and pattern
  // length, and the sixth is the bridge. For the bridge COMMERCIAL goes before INFO, INFO before
  // NOMDBL, and NOMDBL before DBL.
  put({frame("AAA", "F01", {{"COMMERCIAL", "a;b;c;d;52#x"}, {"FORMCODE", "7"}, {"PATLENGTH", 50.0}}),
       frame("AAA", "F02", {{"PATLENGTH", 51.5}, {"DBL", 18.5}}),
       frame("AAA", "F03", {{"NOMDBL", 17.0}, {"DBL", 19.0}, {"PATLENGTH", 50.0}}),
       frame("AAA", "F04", {{"FORMCODE", "4"}, {"NOMDBL", 18.0}, {"COLORTEXT", "Red "}, {"COLORCODE", "R1"}}),
       frame("AAA", "F05", {{"COMMERCIAL", ";;;;;21"}, {"INFO", ";;;;;20.5"}, {"NOMDBL", 17.0}}),
       frame("AAA", "F06", {{"INFO", "x;;;;;20.5#y"}, {"NOMDBL", 17.0}}),
       frame("AAA", "F07", {{"FORMCODE", "33"}, {"NOMDBL", 5.0}})});
  struct Case {
    const char* edition;
    const char* number;
    const char* eye;
    const char* bridge;
  };
  // A nominal bridge is shown without decimals, "17", except in editions such as WUB and KWE,
  // which show "17.0". F05 has an empty fifth part and no other size, which gives "0.0".
  const Case cases[] = {
      {"", "F01", "52.0", "0.0"},     {"", "F02", "51.5", "18.5"},    {"", "F03", "50.0", "17"},
      {"WUB", "F03", "50.0", "17.0"}, {"KWE", "F03", "50.0", "17.0"}, {"", "F05", "0.0", "21.0"},
      {"", "F06", "0.0", "20.5"},     {"", "F04", "4", "18"},
  };
  for (const Case& c : cases) {
    const FrameCatalogue cat = read(c.edition);
    EXPECT_EQ(cell(cat, c.number, 3), c.eye) << c.edition << " " << c.number;
    EXPECT_EQ(cell(cat, c.number, 4), c.bridge) << c.edition << " " << c.number;
  }
  // The collections move the bridge to field 3 and show the colour code last.
  const FrameCatalogue jqx = read("JQX");
  // Here field 3 joins the form code and the nominal bridge, and the colour text moves up to field
  // 5.
  EXPECT_EQ(cell(jqx, "F04", 3), "4 - 18");
  EXPECT_EQ(cell(jqx, "F07", 3), "33 - 5") << "no blank before a one-digit bridge";
  EXPECT_EQ(cell(jqx, "F04", 5), "Red");
  EXPECT_EQ(platform::allTrim(cell(jqx, "F04", 6)), "R1");
  EXPECT_EQ(cell(jqx, "F02", 3), "") << "no form code, no bridge text";
}

// The name column shows the frame's reference in some editions, its model
// code in the others; the code must be the whole one.
TEST_F(DbfCatalogue, NameColumnByEdition) {
  // Both texts are filled, so the column shows which one was chosen. The edition is compared with
  // its case and in full: "xaj" and "XA" fall back to the model code.
  put({frame("AAA", "M1", {{"MODELCODE", "Model 1"}, {"FREFERENCE", "Ref 1"}})});
  for (const auto& [edition, shown] :
       std::initializer_list<std::pair<const char*, const char*>>{{"", "Model 1"},
                                                                  {"XAJ", "Ref 1"},
                                                                  {"WAQ", "Ref 1"},
                                                                  {"JQX", "Model 1"},
                                                                  {"xaj", "Model 1"},
                                                                  {"XA", "Model 1"}}) {
    EXPECT_EQ(cell(read(edition), "M1", 2), shown) << edition;
  }
}

// The third key element is R for REPLACEONLY, SR for REPLACE and S when neither occurs.
// REPLACEONLY begins with REPLACE, so the two have to be told apart. In an edition like WUB the
// element holds FTYPE1 instead.
TEST_F(DbfCatalogue, ReplacementKindOfTheCollectionEditionFromItsInfo) {
  put({frame("AAA", "R1", {{"INFO", "X#REPLACEONLY#SEP#YES"}, {"FTYPE1", "MA"}}),
       frame("AAA", "R2", {{"INFO", "REPLACE#SEP#NO"}, {"FTYPE1", "MA"}}),
       frame("AAA", "R3", {{"INFO", "COLOR#SEP#RED"}, {"FTYPE1", "MA"}})});
  const FrameCatalogue jqx = read("JQX");
  EXPECT_EQ(key(jqx, "R1", 3), "R");
  EXPECT_EQ(key(jqx, "R2", 3), "SR");
  EXPECT_EQ(key(jqx, "R3", 3), "S");
  EXPECT_EQ(platform::allTrim(key(read("WUB"), "R1", 3)), "MA");
}

// S1 and S3 share a supplier and S1 and S4 a collection, so both kinds of list have to drop a
// repeated entry.
TEST_F(DbfCatalogue, SupplierListByFirstRecordAndCollectionsConfiguredFirst) {
  put({frame("BBB", "S1", {{"FRAMECAT", "Sun"}, {"ETYP", "2"}, {"FTYP", "1"}}),
       frame("AAA", "S2", {{"FRAMECAT", "Kids"}}), frame("BBB", "S3", {{"FRAMECAT", "Basic"}}),
       frame("CCC", "S4", {{"FRAMECAT", "Sun"}})});
  // The blank after "AAA" must not keep the name from being found. The same list names suppliers
  // for one edition and collections for the other.
  const shape::records::SupplierNames names = {{"AAA ", "Alpha"}, {"Basic", "Basics"}, {"Kids", "Children"}};
  const FrameCatalogue plain = read("", names);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(suppliers(plain), (Pairs{{"", "<all>"}, {"BBB", "BBB"}, {"AAA", "Alpha"}, {"CCC", "CCC"}}));
  EXPECT_EQ(cell(plain, "S2", 1), "Alpha");
  EXPECT_EQ(plain.supp[0], "BBB");
  // The frame type comes first and the edge type second, unlike the order in which the record was
  // filled.
  EXPECT_EQ(plain.mat[0], "1;2");
  EXPECT_GT(plain.recNo[0], 0);
  // This edition lists FRAMECAT instead of the supplier. Basic and Kids come first, in the order
  // of the names and not of the records; Sun has no configured name, so it follows under its own
  // text.
  const FrameCatalogue waq = read("WAQ", names);
  const Pairs listed = suppliers(waq);
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[1].second, "Basics");
  EXPECT_EQ(listed[2].second, "Children");
  EXPECT_EQ(platform::allTrim(listed[3].first), "Sun") << "read twice, listed once";
  EXPECT_EQ(cell(waq, "S1", 1), "Sun");
}

// Rows, keys and supplier codes are parallel lists, so all three must reach the full 20000.
TEST_F(DbfCatalogue, ALargeCatalogueIsReadWhole) {
  std::vector<Fields> frames;
  for (int i = 1; i <= 20000; ++i) frames.push_back(frame("AAA", "N" + std::to_string(i), {}));
  put(frames);
  const FrameCatalogue cat = read("");
  EXPECT_EQ(cat.size(), 20000u);
  EXPECT_EQ(cat.keys.size(), 20000u);
  EXPECT_EQ(cat.supp.size(), 20000u);
}

// COMMERCIAL and INFO are kept in the memo file and PATLENGTH in the table itself, so losing the
// memo must cost just the two texts and not the row.
TEST_F(DbfCatalogue, ADamagedMemoLeavesItsTextsEmptyAndTheRowsRead) {
  put({frame("AAA", "D1", {{"COMMERCIAL", "a;b;c;d;52"}, {"INFO", "REPLACE"}, {"PATLENGTH", 48.0}}),
       frame("AAA", "D2", {{"PATLENGTH", 50.0}})});
  // The file is cut while the table is closed, so that the reader meets the damage on opening it
  // again.
  tables::CLOSE_DBF_TABLE("PRODFRAME");
  // The first 512 bytes are the header block of a dBase memo file. The records still point to text
  // blocks, but those are gone.
  std::filesystem::resize_file(dir_.path() / "PRODUCT" / "ZU6_FRAME.DBT", 512);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  const FrameCatalogue cat = read("JQX");
  ASSERT_EQ(cat.size(), 2u);
  // With a readable INFO of "REPLACE" this would be SR, and with a readable COMMERCIAL the eye
  // size below would be 52.0.
  EXPECT_EQ(key(cat, "D1", 3), "S") << "the memo could not be read";
  EXPECT_EQ(cell(read(""), "D1", 3), "48.0") << "no commercial text: the pattern length";
}

// The entry for all suppliers has an empty code and does not depend on any record, so the list is
// usable even without frames.
TEST_F(DbfCatalogue, AnEmptyTableGivesOnlyTheAllSuppliersEntry) {
  const FrameCatalogue cat = read("");
  EXPECT_EQ(cat.size(), 0u);
  ASSERT_EQ(cat.suppliers.size(), 1u);
  EXPECT_EQ(cat.suppliers[0].array()->at(0).text(), "");
}

// ---- statements ----------------------------------------------------------------

FrameQuery boxes(std::initializer_list<const char*> on) {
  FrameQuery q;
  // A box is ticked when its name is in the list. A misspelt name ticks nothing and raises no
  // error, so the names must match those below exactly.
  const std::set<std::string> set(on.begin(), on.end());
  q.cell = set.count("cell");
  q.metal = set.count("metal");
  q.titan = set.count("titan");
  q.optyl = set.count("optyl");
  q.rimless = set.count("rimless");
  q.drilled = set.count("drilled");
  q.grooved = set.count("grooved");
  q.drillGroove = set.count("both");
  return q;
}

// No restriction is written when no frame type is ticked or when all of them are. Drilled and
// grooved just narrow the rimless type, so without rimless they have no effect.
TEST(FrameStatement, FrameTypeConditionOfTheBoxes) {
  struct Case {
    FrameQuery q;
    const char* condition;
  };
  // Rimless without a narrowing box joins the plain list as '3'; with one it gets its own term
  // with the edge type. AND binds tighter than OR, so the edge type restricts rimless frames
  // alone, and the outer brackets keep conditions added later from attaching to the last term.
  const Case cases[] = {
      {boxes({"cell", "metal"}), " ( a.ftyp in ('1','2') )"},
      {boxes({"rimless", "drilled", "grooved"}), "( a.ftyp = '3' and a.etyp in ('2','3') )"},
      {boxes({"cell", "rimless"}), " ( a.ftyp in ('1','3') )"},
      {boxes({"cell", "metal", "titan", "optyl", "rimless", "drilled"}),
       " ( a.ftyp in ('1','2','5','4')  or  a.ftyp = '3' and a.etyp in ('2') )"},
      {boxes({"cell", "metal", "titan", "optyl", "rimless"}), ""},
      {boxes({"cell", "metal", "titan", "optyl", "rimless", "drilled", "grooved", "both"}), ""},
      {boxes({}), ""},
      {boxes({"drilled"}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shape::records::frameTypeCondition(c.q), c.condition) << c.condition;
}

// The sort clause is kept apart from the select, and its table prefix has to fit the variant: none
// for the plain frame list, a. for the items and b. for the OXU edition.
TEST(FrameStatement, VariantsAndTheirDefaultOrder) {
  FrameQuery all = boxes({"cell", "metal", "titan", "optyl", "rimless", "drilled", "grooved", "both"});
  auto stmt = shape::records::frameStatement(all, "MYSQL");
  EXPECT_EQ(
      stmt.select.text(),
      "SELECT FrameNo, FSupplier, FReference, TrcType, Form, Dbl,modelcode, patlength, patheight, ETyp, "
      "FTyp, ColorText,ftype1, ftype2, suppcode, '' AS itemNumb, '' AS res1, formcode, 0 AS NomDBL FROM "
      "sales_frame a ");
  EXPECT_EQ(stmt.sort, " ORDER BY FrameNo, FSupplier");
  EXPECT_TRUE(stmt.select.params().empty());

  all.product = "ITEM";
  // Takes the nominal bridge from the table; without this flag the statement selects a constant 0
  // under the same column name.
  all.nomDbl = true;
  stmt = shape::records::frameStatement(all, "MYSQL");
  EXPECT_NE(stmt.select.text().find("a.formcode, a.NomDBL FROM sales_item b LEFT JOIN sales_frame a"),
            std::string::npos);
  EXPECT_EQ(stmt.sort, " ORDER BY a.FrameNo, a.FSupplier");

  FrameQuery oxu = boxes({"cell"});
  // This edition has a statement of its own in which the boxes, the model and the supplier are
  // ignored, so no parameters may be bound either.
  oxu.edition = "OXU";
  oxu.model = "X";
  oxu.supplier = "AAA";
  stmt = shape::records::frameStatement(oxu, "MYSQL");
  const std::string text = stmt.select.text();
  EXPECT_TRUE(text.ends_with("WHERE a.rectype = 'F' ")) << "the filters do not apply: " << text;
  EXPECT_TRUE(stmt.select.params().empty());
  EXPECT_EQ(stmt.sort, " ORDER BY b.FrameNo, b.FSupplier");

  FrameQuery some = boxes({"metal"});
  // The blanks around the model text are trimmed and the rest is put between % signs. The quotes
  // in model and supplier do not appear in the statement, since both values travel as parameters.
  some.model = " O'N ";
  some.supplier = "A'B";
  some.category = "Sun";
  stmt = shape::records::frameStatement(some, "MYSQL");
  EXPECT_NE(stmt.select.text().find("FROM sales_frame a WHERE  ( a.ftyp in ('2') ) and  a.modelcode LIKE ? "
                                    "ESCAPE '!'  and  a.fsupplier = ? and  a.framecat = ?"),
            std::string::npos)
      << stmt.select.text();
  // The parameters must stand in the order of their question marks: model, supplier, category.
  ASSERT_EQ(stmt.select.params().size(), 3u);
  EXPECT_EQ(stmt.select.params()[0].text(), "%O'N%");
  EXPECT_EQ(stmt.select.params()[1].text(), "A'B");
}

// Both variants deliver the same columns in the same places, 0 standing in for the nominal bridge,
// so the rows can be read by position either way.
TEST(FrameStatement, CatalogueStatementsWithAndWithoutTheNominalBridge) {
  EXPECT_EQ(
      shape::records::catalogueStatement(false),
      "SELECT FrameNo, FSupplier, FReference, TrcType, Form, Dbl,modelcode, patlength, patheight, ETyp, "
      "FTyp, ColorText,ftype1, ftype2, suppcode, '' AS itemnumb, '' AS res1, formcode,0 AS NomDBL FROM "
      "sales_frame order by FSupplier, FReference");
  EXPECT_EQ(
      shape::records::catalogueStatement(true),
      "SELECT FrameNo, FSupplier, FReference, TrcType, Form, Dbl,modelcode, patlength, patheight, ETyp, "
      "FTyp, ColorText,ftype1, ftype2, suppcode, '' AS itemnumb, '' AS res1, formcode,NomDBL FROM "
      "sales_frame order by FSupplier, FReference");
  const std::string item = shape::records::catalogueItemStatement(true);
  EXPECT_TRUE(item.starts_with("SELECT b.FrameNo, b.FSupplier, a.descr, b.TrcType, b.Form, f.propText, "));
  EXPECT_NE(item.find("b.formcode, b.NomDBL FROM sales_item a LEFT JOIN"), std::string::npos);
  EXPECT_NE(shape::records::catalogueItemStatement(false).find("b.formcode, 0 AS NomDBL FROM"),
            std::string::npos);
  // The numbers refer to the selected columns, here b.FSupplier and a.descr.
  EXPECT_TRUE(item.ends_with("WHERE a.rectype = 'F' ORDER BY 2,3")) << item;
}

// ---- on the test server --------------------------------------------------------------

class SqlCatalogue : public TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    // A skip or failure in the base class ends just its own SetUp, so this check keeps the tables
    // from being made without a database.
    if (IsSkipped() || HasFatalFailure()) return;
    makeSalesTables({"sales_frame", "sales_item", "sales_properties"});
  }
  void insert(const char* table, const Fields& fields) { insertSalesRow(table, fields); }
  // Runs the statement with its sort clause and parameters and collects the first column, FrameNo.
  // A set makes the comparison independent of the order of the rows.
  std::set<std::string> numbers(const FrameQuery& q) {
    const auto stmt = shape::records::frameStatement(q, "MYSQL");
    data::SQL_Select s(pub().oSQLConnection);
    std::set<std::string> out;
    for (const data::RecordRow& r :
         s.fetchArray(stmt.select.text() + stmt.sort, 0, false, false, stmt.select.params()))
      out.insert(r[0].text());
    // Reports a statement the server refused; otherwise it would look like an empty result.
    EXPECT_LE(s.nError, 0) << s.cErrorText;
    return out;
  }
};

TEST_F(SqlCatalogue, ModelTextFindsExactlyTheFramesContainingIt) {
  if (IsSkipped()) return;
  // The models come with near twins that differ in a quote, a backslash, a percent sign or an
  // underscore. "a\\'b" is C++ notation for a\'b.
  const std::pair<const char*, const char*> models[] = {{"M1", "O'Neil"}, {"M2", "ONeil"},  {"M3", "a\\'b"},
                                                        {"M4", "a'b"},    {"M5", "50%off"}, {"M6", "50off"},
                                                        {"M7", "x_y"},    {"M8", "xzy"}};
  for (const auto& [number, model] : models)
    insert("sales_frame", {{"FrameNo", number}, {"FSupplier", "AAA"}, {"ModelCode", model}});
  struct Case {
    const char* text;
    std::set<std::string> found;
  };
  // As wildcards, % and _ would find all eight frames, so they must reach the server escaped. The
  // backslash is an ordinary character here, and "neil" shows that case does not matter.
  const Case cases[] = {{"O'Neil", {"M1"}},     {"\\'", {"M3"}},
                        {"%", {"M5"}},          {"_", {"M7"}},
                        {"neil", {"M1", "M2"}}, {"", {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"}}};
  for (const Case& c : cases) {
    FrameQuery q;
    q.model = c.text;
    EXPECT_EQ(numbers(q), c.found) << c.text;
  }
}

TEST_F(SqlCatalogue, BoxesSupplierAndCategoryNarrowTheList) {
  if (IsSkipped()) return;
  // R9 has the edge type "33", which must not be taken for '3': the edge type is compared as a
  // whole.
  const std::vector<Fields> frames = {
      {{"FrameNo", "C1"}, {"FSupplier", "AAA"}, {"FTyp", "1"}, {"ETyp", "1"}, {"FrameCat", "Sun"}},
      {{"FrameNo", "T2"}, {"FSupplier", "A'B"}, {"FTyp", "2"}, {"ETyp", "1"}},
      {{"FrameNo", "R2"}, {"FSupplier", "AAA"}, {"FTyp", "3"}, {"ETyp", "2"}},
      {{"FrameNo", "R3"}, {"FSupplier", "AAA"}, {"FTyp", "3"}, {"ETyp", "3"}},
      {{"FrameNo", "R9"}, {"FSupplier", "AAA"}, {"FTyp", "3"}, {"ETyp", "33"}}};
  for (const Fields& f : frames) insert("sales_frame", f);
  struct Case {
    FrameQuery q;
    std::set<std::string> found;
  };
  // All five frame types are ticked, which gives no type condition, so the supplier alone picks
  // T2.
  FrameQuery bySupplier = boxes({"cell", "metal", "titan", "optyl", "rimless"});
  bySupplier.supplier = "A'B";
  FrameQuery byCategory;
  byCategory.category = "Sun";
  // The third case leaves out R3 and R9, because drilled admits just edge type 2 for rimless
  // frames while the other types pass whatever their edge type.
  const Case cases[] = {
      {boxes({"cell", "metal"}), {"C1", "T2"}},
      {boxes({"rimless", "drilled", "grooved"}), {"R2", "R3"}},
      {boxes({"cell", "metal", "titan", "optyl", "rimless", "drilled"}), {"C1", "T2", "R2"}},
      {boxes({}), {"C1", "T2", "R2", "R3", "R9"}},
      {bySupplier, {"T2"}},
      {byCategory, {"C1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(numbers(c.q), c.found) << shape::records::frameTypeCondition(c.q);
}

// Runs the catalogue statements on real tables and turns the rows into list entries, once in the
// Frame form with and without the nominal bridge and once in the Item form.
TEST_F(SqlCatalogue, CatalogueStatementsRunOnANewDatabase) {
  if (IsSkipped()) return;
  // The pattern length of 0 counts as missing, which lets the form code 48 through. DBL and NomDBL
  // differ so that the bridge shows which column was read.
  insert("sales_frame", {{"FrameNo", "F1"},
                         {"FSupplier", "AAA"},
                         {"FReference", "Ref"},
                         {"ModelCode", " Mod "},
                         {"PatLength", 0.0},
                         {"FormCode", "48"},
                         {"DBL", 18.5},
                         {"NomDBL", 17.0},
                         {"FTyp", "2"},
                         {"ETyp", "1"},
                         {"SuppCode", "LUM"}});
  // The item belongs to the frame through the shared reference "Ref", and its properties hang on
  // the item number. Without either link the joined row would lack the frame data or the texts
  // checked below.
  insert("sales_item", {{"ItemNumb", "I1"}, {"FReference", "Ref"}, {"RecType", "F"}, {"Descr", "Item one"}});
  insert("sales_properties", {{"ItemNumb", "I1"}, {"PropCode", "GLASS_WIDTH"}, {"PropText", "52"}});
  insert("sales_properties", {{"ItemNumb", "I1"}, {"PropCode", "MODELL"}, {"PropText", "Model one"}});
  data::SQL_Select s(pub().oSQLConnection);
  platform::Array codes, texts;
  for (const bool nomDbl : {false, true}) {
    FrameCatalogue cat;
    // The suppliers have to be filled before the rows are added: the name Alpha is passed in here
    // alone, and addSqlRow takes it from the catalogue for the first column.
    cat.suppliers = shape::records::sqlSuppliers(s.fetchArray(shape::records::kFrameSupplierStatement),
                                                 {{"AAA", "Alpha"}}, "<all>");
    for (const data::RecordRow& r : s.fetchArray(shape::records::catalogueStatement(nomDbl)))
      shape::records::addSqlRow(cat, r, shape::records::SqlRowForm::Frame, codes, texts);
    EXPECT_EQ(s.nError, 0) << s.cErrorText;
    ASSERT_EQ(cat.size(), 1u);
    EXPECT_EQ(cat.rows[0][0].text(), "Alpha");
    EXPECT_EQ(cat.rows[0][1].text(), "Mod");
    EXPECT_EQ(cat.rows[0][2].text(), "48") << "no glass width: the form code";
    // 17 comes from NomDBL; when the statement delivers 0 in its place, the DBL of 18.5 is used.
    EXPECT_EQ(cat.rows[0][3].text(), nomDbl ? "17" : "18.5");
    EXPECT_EQ(cat.mat[0], "2;1");
    EXPECT_EQ(cat.keys[0].array()->size(), 5u);
  }
  FrameCatalogue items;
  for (const data::RecordRow& r : s.fetchArray(shape::records::catalogueItemStatement(true)))
    shape::records::addSqlRow(items, r, shape::records::SqlRowForm::Item, codes, texts);
  EXPECT_EQ(s.nError, 0) << s.cErrorText;
  ASSERT_EQ(items.size(), 1u);
  // Name and eye size now come from the properties MODELL and GLASS_WIDTH instead of the model
  // code and form code.
  EXPECT_EQ(items.rows[0][1].text(), "Model one");
  EXPECT_EQ(items.rows[0][2].text(), "52.0");
  EXPECT_EQ(items.rows[0][3].text(), "17.0");
  // An item key has two elements more than a frame key; the item number and the description stand
  // in places five and six.
  ASSERT_EQ(items.keys[0].array()->size(), 7u);
  EXPECT_EQ(items.keys[0].array()->at(4).text(), "I1");
  EXPECT_EQ(items.keys[0].array()->at(5).text(), "Item one");
}

}  // namespace
}  // namespace orv::test
