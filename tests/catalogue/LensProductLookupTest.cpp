// The lookups of a lens product beyond its catalogue read: settings and
// defaults, diameters, base curves, delivery ranges, the option combination
// check and the product taken from a VCA record.
#include <gtest/gtest.h>

#include "SampleCatalogue.h"
#include "catalogue/LensProduct.h"
#include "data/RecordObject.h"
#include "data/sql/SQL_Connection.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "support/TestDatabase.h"

namespace orv::test {
namespace {

using catalogue::LensProduct;
using platform::ArrayPtr;
using platform::Value;
using Fields = std::vector<std::pair<const char*, const char*>>;

// Expects a non-null array; an empty one gives an empty vector, so "no values" can be compared
// with {}.
std::vector<double> numbers(const ArrayPtr& a) {
  std::vector<double> out;
  for (const Value& v : *a) out.push_back(v.number());
  return out;
}

// Column 0 reads the elements themselves as text. From 1 upwards each element must be a row, and
// the column is counted from one: texts(p.aTint, 2) takes index 1 of each row, "Brown" for
// {"TI0001", "Brown"}. Each row must be at least that long.
std::vector<std::string> texts(const ArrayPtr& a, std::size_t column = 0) {
  std::vector<std::string> out;
  for (const Value& v : *a) out.push_back(column ? (*v.array())[column - 1].text() : v.text());
  return out;
}

// Builds the array of arrays in which a product holds its option lists and rules. Each cell is
// text, flags such as "1" included, and rows({}) gives an empty array, not a null one.
ArrayPtr rows(std::initializer_list<std::vector<std::string>> list) {
  auto out = std::make_shared<platform::Array>();
  for (const auto& r : list) {
    auto row = std::make_shared<platform::Array>();
    for (const std::string& s : r) row->push_back(Value(s));
    out->push_back(Value(row));
  }
  return out;
}

class LensProductLookup : public SampleDbfCatalogue {
 protected:
  // The base set-up has to be called explicitly, because GoogleTest runs only this override. DBASE
  // is just the starting point: tests of the SQL paths overwrite the key, and do so before the
  // lookup they examine.
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    setting("MEROVANT", "DATAACCESS", "DBASE");
  }
  // Puts the supplier and lens code in front of the given fields. Several calls with one code add
  // several ranges to that lens, and their order matters to the tests that look at the first or
  // the last range.
  void addRange(const char* code, Fields fields) {
    fields.insert(fields.begin(), {{"SUPPCODE", "LUM"}, {"LENSCODE", code}});
    addRow("LENSRANGE", fields);
  }
  // A cleared product of supplier LUM for the lens code.
  LensProduct product(const char* code, const char* group = "0") {
    LensProduct p("R");
    // Has to come before the assignments, since clear() resets the supplier to three blanks. The
    // lens code is then padded to six characters, so "D01" is held with three trailing blanks.
    p.clear();
    p.cSupplier = "LUM";
    p.cLensCode = platform::padR(code, 6);
    p.cGroup = group;
    return p;
  }
};

TEST_F(LensProductLookup, InitTakesTheConnectionOnlyForSqlAndClearKeepsTheSettings) {
  pubValues->oSQLConnection = std::make_shared<data::SQL_Connection>();
  // Two distinct connections, so that comparing pointers shows which one a product took.
  auto own = std::make_shared<data::SQL_Connection>();
  // With the first key blank the second one decides: SQL there is enough for the constructor to
  // take a connection, its own argument if given and otherwise the program's.
  setting("MEROVANT", "DATAACCESS", "");
  setting("PELLUCAST", "DATAACCESS", "SQL");
  setting("PRODUCT", "REFSV", "SG");
  setting("PRODUCT", "TINTPERC", "YES");
  LensProduct sql;
  EXPECT_EQ(sql.cSide, "R");
  EXPECT_EQ(sql.oConnection, pubValues->oSQLConnection);
  EXPECT_EQ(LensProduct("L", own).oConnection, own);

  setting("PELLUCAST", "DATAACCESS", "");
  // No data-access key at all: the SQL readers still reach the program's connection.
  LensProduct unset("L", own);
  // The connection handed in is not kept without SQL, and connection() then falls back to the
  // program's one, not to the argument.
  EXPECT_EQ(unset.oConnection, nullptr);
  EXPECT_EQ(unset.connection(), pubValues->oSQLConnection);

  setting("MEROVANT", "DATAACCESS", "DBASE");
  LensProduct dbf("L", own);
  EXPECT_EQ(dbf.oConnection, nullptr);
  // What the constructor took from the settings, and the side, must survive clear(), while the
  // data of a lens goes back to its defaults. A nil aTintPerc beside a true lTintPerc shows that
  // the setting raises the flag without filling the list.
  dbf.clear();
  EXPECT_EQ(dbf.cSide, "L");
  EXPECT_EQ(dbf.cRefSV, "SG");
  EXPECT_TRUE(dbf.lTintPerc);
  EXPECT_TRUE(dbf.aTintPerc.isNil());
  EXPECT_TRUE(dbf.aPrice.isNil());
  EXPECT_TRUE(dbf.lRound.isNil());
  EXPECT_EQ(dbf.cSupplier, "   ");
  EXPECT_EQ(dbf.cCentering, "py");
  EXPECT_EQ(dbf.cSphStep, "4");
  EXPECT_TRUE(dbf.lCTO);
  EXPECT_EQ(numbers(dbf.aBCDRP), (std::vector<double>{0, 0}));
}

TEST_F(LensProductLookup, AFailedSqlReadLeavesTheOptionListsAlone) {
  setting("MEROVANT", "DATAACCESS", "SQL");
  setting("PRODUCT", "SHOWCODEOPT", "YES");
  LensProduct p = product("NONE");
  p.lShowCodeOpt = true;
  // Serves as the witness: a read that emptied the lists before finding out that it fails would
  // lose this row.
  p.aTint = rows({{"TI0001", "Brown"}});
  EXPECT_FALSE(p.read_Product("LUM", "NONE"));
  EXPECT_EQ(texts(p.aTint, 2), std::vector<std::string>{"Brown"});
}

TEST_F(LensProductLookup, SqlLookupsWithoutAnyConnectionFindNothing) {
  setting("MEROVANT", "DATAACCESS", "SQL");
  // Both table families must behave alike: lookups that return lists give empty arrays, not null
  // ones, and the yes/no lookups answer false.
  for (const char* family : {"", "SALES"}) {
    setting("PRODUCT", "TABLE", family);
    LensProduct p = product("SV15");
    p.AnalyzeDiameter();
    EXPECT_TRUE(p.aDiam->empty());
    EXPECT_TRUE(p.get_DeliveryRanges().aRange->empty());
    // With no range to choose from, the wanted pair comes back unchanged; where ranges exist, 68
    // is raised to a listed diameter.
    EXPECT_EQ(p.get_ListDiameter("", "", 68, 0), (std::vector<double>{68, 0}));
    EXPECT_FALSE(p.getPriceList("", "", {"1"}));
    EXPECT_TRUE(p.get_PriceGroups("", "", "1").aPrice.array()->empty());
    EXPECT_EQ(p.get_CalcProperty("EXT"), "");
    EXPECT_FALSE(p.get_PrivateLabel("1", "", ""));
  }
}

// A statement object reads its connection section when it is made: an
// installation that names no SQL store and has no server set makes none
// for a lens it cannot find there (an import would make three per order);
// one that names SQL still asks, and its failure is the user's to see.
TEST_F(LensProductLookup, NoSqlStatementWhereNoSectionNamesSqlAndNoServerIsSet) {
  // Counts the reads of the SQL section, whatever its letter case, and passes each request on, so
  // the answers stay those of MapSettings.
  struct CountingSettings : MapSettings {
    std::string getString(std::string_view section, std::string_view key, std::string_view def = "",
                          bool decipher = false) override {
      reads += data::upper(section) == "SQL";
      return MapSettings::getString(section, key, def, decipher);
    }
    int reads = 0;
  };
  const struct {
    const char* dataAccess;
    bool asked;
  } cases[] = {{"", false}, {"SQL", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataAccess);
    setting("MEROVANT", "DATAACCESS", c.dataAccess);
    auto counting = std::make_shared<CountingSettings>();
    // Has to be in place before the product is made and read. It is shared by the whole program,
    // so it is taken out again before the expectation; the local pointer keeps the counter alive
    // until then.
    data::setSqlSettings(counting);
    LensProduct p = product("SV15");
    EXPECT_FALSE(p.read_Product("LUM", "SV15", "B"));
    data::setSqlSettings(nullptr);
    // Only "none" against "some" is fixed, so the number of reads per statement may change without
    // breaking the test.
    EXPECT_EQ(counting->reads > 0, c.asked) << counting->reads << " reads";
  }
}

TEST_F(LensProductLookup, DiametersSummedUpFromTheRanges) {
  setting("PRODUCT", "DMLIMIT_SINGLE", "50");
  // DIAM packs two diameters of two digits each: "6565" is 65 and 65, "6570" is 65 and 70. The
  // second pair is where the expected nVorDez comes from, 70 - 65 = 5, while nMaxDM stays at 65.
  addRange("D01", {{"DIAM", "6565"}, {"STOCK", "1"}});
  addRange("D01", {{"DIAM", "6570"}, {"STOCK", "0"}});
  addRange("D02", {{"DIAM", "6000"}, {"MINDIAM", " 58"}});
  // A MINDIAM of "0" means no minimum: among " 58", "0" and "62" the smallest must come out as 58,
  // and the leading blank must not matter.
  addRange("D02", {{"DIAM", "6500"}, {"MINDIAM", "0"}});
  addRange("D02", {{"DIAM", "7000"}, {"MINDIAM", "62"}, {"STOCK", "1"}});
  addRange("D03", {{"DIAM", "6500"}, {"ADDFR", "100"}, {"ADDTO", "100"}});
  addRange("D03", {{"DIAM", "7000"}, {"ADDFR", "200"}, {"ADDTO", "200"}});
  addRange("D04", {{"DIAM", "7000"}, {"ADDFR", "100"}, {"ADDTO", "100"}});
  addRange("D05", {{"DIAM", "7000"}, {"ADDFR", "100"}, {"ADDTO", "300"}, {"ELLIPTIC", "E"}});

  LensProduct a = product("D01");
  a.AnalyzeDiameter();
  EXPECT_EQ(texts(a.aDiam), (std::vector<std::string>{"6565", "6570"}));
  EXPECT_TRUE(a.lCent);
  EXPECT_EQ(a.nVorDez, 5);
  EXPECT_EQ(a.nMaxDM, 65);
  EXPECT_EQ(a.nMinDM, 50);  // the setting for single vision
  EXPECT_TRUE(a.lDevDM);    // the last range is not a stock range
  EXPECT_TRUE(a.lRound.logical());
  EXPECT_FALSE(a.lElliptic);

  LensProduct b = product("D02");
  b.AnalyzeDiameter();
  EXPECT_EQ(b.nMinDM, 58);  // the catalogue's smallest replaces the setting
  EXPECT_FALSE(b.lDevDM);
  // A second half of "00" is listed as a blank and a zero, so "6000" becomes "60 0".
  EXPECT_EQ(texts(b.aDiam), (std::vector<std::string>{"60 0", "65 0", "70 0"}));

  // The value tells three situations apart. One addition throughout gives that addition ("100" is
  // 1.0), ranges that each have a single but different addition give -1, and a range that spans
  // several (100 to 300) gives 0. SV15 has no addition, and its 0 is told from the last case by
  // lAddition.
  struct Case {
    const char* code;
    bool addition;
    double value;
  } cases[] = {{"D03", true, -1.0}, {"D04", true, 1.0}, {"D05", true, 0}, {"SV15", false, 0}};
  for (const Case& c : cases) {
    LensProduct p = product(c.code);
    p.AnalyzeDiameter();
    EXPECT_EQ(p.lAddition, c.addition) << c.code;
    EXPECT_EQ(p.nAddition, c.value) << c.code;
  }
  LensProduct elliptic = product("D05");
  elliptic.AnalyzeDiameter();
  EXPECT_TRUE(elliptic.lElliptic);
  EXPECT_FALSE(elliptic.lRound.logical());

  // A supplier rule: a deviating diameter only with a catalogue minimum.
  setting("PRODUCT", "CHECK", "KIW");
  LensProduct kiw = product("D01");
  kiw.cProductCheck = "KIW";
  kiw.AnalyzeDiameter();
  EXPECT_FALSE(kiw.lDevDM);
  LensProduct none = product("NONE");
  none.AnalyzeDiameter();
  EXPECT_TRUE(none.aDiam->empty());
  // A lens without ranges ends with 99 as its largest diameter, not 0.
  EXPECT_EQ(none.nMaxDM, 99);
}

TEST_F(LensProductLookup, SetDiameterChoosesTheBlankToProduce) {
  // The first four fields stand for what AnalyzeDiameter would have found, so no range rows are
  // needed. A pair on the list is kept; for an unlisted one the decentration is added to the first
  // diameter, 70 + 5 = 75, or the second becomes 0 if there is none. A first diameter of 0 clears
  // the whole result, given axis included.
  struct Case {
    const char* what;
    std::vector<std::string> diam;
    double vorDez;
    bool elliptic, round, ellipticSetting;
    std::vector<double> in;  // first, second, elliptic, wish (0/1)
    std::vector<double> out;
  };
  const Case cases[] = {
      {"no diameter", {"6565"}, 0, false, true, false, {0, 60, 50, 1}, {0, 0, 0}},
      {"listed pair kept", {"6565", "6570"}, 5, false, true, false, {65, 70, 0, 0}, {65, 70, 0}},
      {"unlisted: decentred blank", {"6565"}, 5, false, true, false, {70, 70, 0, 0}, {70, 75, 0}},
      {"unlisted, centred only", {"6565"}, 0, false, true, false, {70, 70, 0, 0}, {70, 0, 0}},
      {"no second diameter: centred pair", {"6565"}, 5, false, true, false, {65, 0, 0, 0}, {65, 0, 0}},
      {"purely elliptic", {"6565"}, 0, true, false, false, {65, 65, 0, 0}, {65, 65, 55}},
      {"purely round drops a given axis", {"6565"}, 0, false, true, true, {65, 65, 50, 1}, {65, 65, 0}},
      {"given axis with the setting", {"6565"}, 0, true, true, true, {65, 65, 58, 1}, {65, 65, 58}},
      {"given axis without the setting", {"6565"}, 0, true, true, false, {65, 65, 58, 0}, {65, 65, 55}},
  };
  for (const Case& c : cases) {
    // Written for each case, NO included, because a YES from the case before would otherwise still
    // stand.
    setting("CONFIGURATION", "ELLIPTICDM", c.ellipticSetting ? "YES" : "NO");
    LensProduct p = product("X");
    p.aDiam = std::make_shared<platform::Array>(c.diam.begin(), c.diam.end());
    p.nVorDez = c.vorDez;
    p.lElliptic = c.elliptic;
    p.lRound = Value(c.round);
    EXPECT_EQ(p.setDiameter(c.in[0], c.in[1], c.in[2], c.in[3] != 0), c.out) << c.what;
  }
}

TEST_F(LensProductLookup, BaseCurvesFromTheExtensionEntry) {
  // In an entry, LF gives the start of a series, L its end or a plain list, S the step and D the
  // default. "LF2.00;L6.00;S1.00;D4.00" thus yields 2, 3, 4, 5, 6 with default 4. Start and stop
  // are filled only for a series. A default of 0 means no D part was given, whereas an explicit D0
  // gives -1.
  struct Case {
    const char* code;
    const char* entry;
    std::vector<double> base;
    double defaultCurve, start, stop;
  };
  const Case cases[] = {
      {"B01", "LF2.00;L6.00;S1.00;D4.00", {2, 3, 4, 5, 6}, 4, 2, 6},
      {"B02", "L3.50;4.50;5.50D4.50", {3.5, 4.5, 5.5}, 4.5, 0, 0},
      {"B03", " L3.50;;4.50; ", {3.5, 4.5}, 0, 0, 0},
      {"B04", "L5.00;4.00D0", {5, 4}, -1, 0, 0},
      {"B05", "XF2.00;L6.00;S1.00", {}, 0, 2, 6},          // not a kind that lists values
      {"B06", "LF6.00;L2.00;S-2.00", {6, 4, 2}, 0, 6, 2},  // counted down
      {"B07", "LF2.00;L6.00", {}, 0, 2, 0},                // no step, and no ";" ends the last curve
      {"B08", "LF2.00;L6.00;S0;", {}, 0, 2, 6},            // a zero step never loops
      {"B09", "LF2.0;L2.3;S0.1", {2, 2.1, 2.2, 2.3}, 0, 2, 2.3},
      {"B10", "L99", {99}, 0, 0, 0},
      {"B12", "", {}, 0, 0, 0},  // a blank entry still counts as one
      {"B13", "D4.00", {}, 4, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case has a code of its own, so rows left by earlier cases are not found by later ones.
    addRow(
        "EXT",
        {{"SUPPCODE", "LUM"}, {"CODETYPE", "VAL"}, {"CODE", c.code}, {"CODE2", "X001"}, {"TEXT", c.entry}});
    LensProduct p = product(c.code);
    p.getBaseCurve();
    SCOPED_TRACE(c.entry);
    // The flag says that an entry was found, not that it holds curves: it is true for the blank
    // entry as well.
    EXPECT_TRUE(p.lBaseCurve);
    // The comparison is exact, so the 0.1 steps of B09 must not leave a rounding remainder: plain
    // repeated addition runs slightly past 2.3 and would miss the last value.
    EXPECT_EQ(numbers(p.aBase), c.base);
    EXPECT_EQ(p.nBaseDefault, c.defaultCurve);
    EXPECT_EQ(p.nBaseStart, c.start);
    EXPECT_EQ(p.nBaseStop, c.stop);
  }
  LensProduct jqx = product("B10");
  // The same entry gave the curve 99 in the table above; under this type 99 means that there is
  // none, so the list is empty although the entry was found.
  jqx.cProgType = "JQX";
  jqx.getBaseCurve();
  EXPECT_TRUE(jqx.lBaseCurve);
  EXPECT_TRUE(jqx.aBase->empty());

  // A second code type is part of the DBF key: such an entry is not found.
  addRow("EXT", {{"SUPPCODE", "LUM"},
                 {"CODETYPE", "VAL"},
                 {"CODE", "B11"},
                 {"CODETYPE2", "ABC"},
                 {"CODE2", "X001"},
                 {"TEXT", "L4.00"}});
  LensProduct other = product("B11");
  other.getBaseCurve();
  EXPECT_FALSE(other.lBaseCurve);

  // The SQL stores read the product's extension rows, second code type or not.
  setting("MEROVANT", "DATAACCESS", "SQL");
  LensProduct sql = product("B11");
  // The row is put into the product directly, with the second code type in its fourth cell, so no
  // connection is needed.
  sql.aExt = rows({{"LUM", "VAL", "B11", "ABC", "X001", "", "L4.00;5.00D5.00"}});
  sql.getBaseCurve();
  EXPECT_EQ(numbers(sql.aBase), (std::vector<double>{4, 5}));
  EXPECT_EQ(sql.nBaseDefault, 5);

  // A sport lens takes its curves from the individual settings.
  pubValues->oIndIni = pubValues->oLensIni;
  setting("SPORT", "BASECURVELIST", "4;6;8");
  setting("SPORT", "BASECURVEDEFAULT", "6");
  LensProduct sport = product("B11");
  // B11's own entry in the table lists only 4.00, so 4, 6, 8 can come from nowhere but the SPORT
  // list.
  sport.cIndType = "ZOR";
  sport.getBaseCurve();
  EXPECT_EQ(numbers(sport.aBase), (std::vector<double>{4, 6, 8}));
  EXPECT_EQ(sport.nBaseDefault, 6);
}

TEST_F(LensProductLookup, DeliveryRangesAndListDiameters) {
  addRange("R01",
           {{"DIAM", "6500"}, {"POWERFR", "-0600"}, {"ADDGRAD", "1"}, {"SPHSTEP", "2"}, {"CYLSTEP", "3"}});
  addRange("R01", {{"DIAM", "7000"}, {"SPHSTEP", "8"}, {"CYLSTEP", "8"}});
  addRange("R01", {{"DIAM", "7500"}});
  LensProduct p = product("ZZZ");
  p.get_DeliveryRanges("", "R01");
  EXPECT_EQ(p.cLensCode, "R01");  // an argument stays in the product
  // Stops the test here if the count is wrong, because the next lines index into the rows.
  ASSERT_EQ(p.aRange->size(), 3u);
  const auto& first = *p.aRange->front().array();
  ASSERT_EQ(first.size(), 17u);
  EXPECT_EQ(first[0].text(), "6500");
  EXPECT_EQ(first[3].text(), "-0600");
  // Column 16 is the sphere step. Without a VERS setting it reads "4" in each row, whatever the
  // table holds; once the setting is 6.10 the stored "2", "8" and blank come through.
  EXPECT_EQ(texts(p.aRange, 16), (std::vector<std::string>{"4", "4", "4"}));
  EXPECT_EQ(p.cSphStep, "4");
  EXPECT_EQ(p.cAddStep, "1");

  // The existing product reacts to this, so the version is looked up on each call and not fixed
  // when the product is made. The call without arguments works on R01, left there by the first
  // one.
  setting("PRODUCT", "VERS", "6.10");
  p.get_DeliveryRanges();
  EXPECT_EQ(texts(p.aRange, 16), (std::vector<std::string>{"2", "8", ""}));
  EXPECT_EQ(texts(p.aRange, 14), (std::vector<std::string>{"", "", ""}));
  // The product's own step follows the first range, not the 8 of the second or the blank of the
  // third.
  EXPECT_EQ(p.cSphStep, "2");
  EXPECT_EQ(p.cCylStep, "3");

  // The ranges offer 65, 70 and 75. A wanted 68 moves up to 70, and the result holds the listed
  // diameter twice, even where the second wish was 70. Above the largest range, as with 80 and 82,
  // the wishes come back as they are.
  struct Case {
    double dm1, dm2;
    std::vector<double> list;
  } cases[] = {{68, 0, {70, 70}}, {65, 70, {65, 65}}, {80, 82, {80, 82}}};
  for (const Case& c : cases) EXPECT_EQ(p.get_ListDiameter("LUM", "R01", c.dm1, c.dm2), c.list) << c.dm1;

  LensProduct none = product("NONE");
  none.get_DeliveryRanges();
  EXPECT_TRUE(none.aRange->empty());
  EXPECT_EQ(none.cSphStep + none.cCylStep + none.cAddStep, "444");
}

TEST_F(LensProductLookup, MethodsByNameTakeTheirArgumentsInOrder) {
  addRange("N01", {{"DIAM", "6500"}});
  addRange("N01", {{"DIAM", "7000"}});
  auto p = std::make_shared<LensProduct>("R");
  p->clear();
  // The Value shares the product with p, so what a call by name changes can be checked on p
  // directly.
  const Value object(p);
  auto call = [&](const char* method, std::initializer_list<Value> args) {
    const platform::EvalResult r = platform::callMethod(object, method, args);
    EXPECT_TRUE(r.ok()) << method << ": " << r.error;
    return r.value;
  };
  // Anything but an array becomes an empty list, so a wrong result type fails the comparison
  // instead of being dereferenced.
  auto list = [](const Value& v) { return v.isArray() ? numbers(v.array()) : std::vector<double>{}; };
  EXPECT_EQ(list(call("get_ListDiameter", {Value("LUM"), Value("N01"), Value(68), Value(0)})),
            (std::vector<double>{70, 70}));
  EXPECT_EQ(p->cLensCode, "N01");
  call("get_DeliveryRanges", {Value(""), Value("N01"), Value(false)});
  EXPECT_EQ(p->aRange->size(), 2u);
  call("AnalyzeDiameter", {});
  EXPECT_EQ(p->nMaxDM, 70);
  p->lRound = Value(true);
  EXPECT_EQ(list(call("setDiameter", {Value(70), Value(0), Value(0), Value(false)})),
            (std::vector<double>{70, 0, 0}));
  // The "1" in the fourth cell of the tint is what makes lHardSet true below; the coating has "0"
  // there.
  p->aTint = rows({{"TI0001", "Brown", "", "1", "0", "0", "B25", "25", "", "1"}});
  p->aCoat = rows({{"AR0001", "A", "", "0", "0", "0", "1"}});
  call("checkCombi", {Value("C"), Value("B25"), Value("AR0001"), Value(true)});
  EXPECT_EQ(p->cTintCode, "B25");
  EXPECT_EQ(p->cCoatCode, "AR0001");
  EXPECT_TRUE(p->lHardSet);
  addRow("EXT",
         {{"SUPPCODE", "LUM"}, {"CODETYPE", "VAL"}, {"CODE", "N01"}, {"CODE2", "X001"}, {"TEXT", "L4;5"}});
  // Has to run while the product still holds N01 and the data access is DBASE, since the entry
  // above is stored under that code and the calls below replace both.
  call("getBaseCurve", {});
  EXPECT_EQ(numbers(p->aBase), (std::vector<double>{4, 5}));
  setting("MEROVANT", "DATAACCESS", "SQL");  // no connection: the lookups answer empty
  // With empty answers the result alone proves little, so each call passes a different lens code,
  // and finding it in cLensCode shows that the second argument arrived in its place.
  EXPECT_EQ(call("get_CalcProperty", {Value("EXT"), Value("LUM"), Value("N02")}).text(), "");
  EXPECT_EQ(p->cLensCode, "N02");
  EXPECT_FALSE(call("getPriceList", {Value("LUM"), Value("N03"), Value::newArray({Value("1")})}).logical());
  EXPECT_EQ(p->cLensCode, "N03");
  EXPECT_FALSE(call("get_PrivateLabel", {Value("1"), Value("LUM"), Value("N04")}).logical());
  EXPECT_EQ(p->cLensCode, "N04");
  call("get_PriceGroups", {Value("LUM"), Value("N05"), Value("1")});
  EXPECT_EQ(p->cLensCode, "N05");
}

class LensProductCombi : public LensProductLookup {
 protected:
  // Fills the option lists by hand, so checkCombi is tested without any table. A rule row holds
  // its kind, two or three option codes and a colour: "2" binds a pair together, "0" excludes it,
  // and asterisks leave a position open. Colour B25 belongs to tint group TI0001 and G50 to
  // TI0002.
  LensProduct combi(ArrayPtr rules) {
    LensProduct p = product("C01");
    p.aTint = rows({{"TI0001", "Brown", "", "0", "0", "0", "B25", "25", "", "1"},
                    {"TI0002", "Grey", "", "1", "0", "0", "G50", "50", "", "1"}});
    p.aCoat = rows({{"AR0001", "A", "", "0", "0", "0", "1"},
                    {"AR0002", "B", "", "1", "0", "1", "1"},
                    {"AR0003", "C", "", "0", "0", "0", "1"},
                    {"AR0004", "D", "", "0", "0", "0", "1"}});
    p.aHard = rows({{"HC0001", "Hard", ""}});
    p.aUV = rows({{"UV0001", "UV", ""}});
    p.aRules = std::move(rules);
    return p;
  }
};

TEST_F(LensProductCombi, CoatingsAllowedWithTheChosenTint) {
  struct Case {
    const char* what;
    ArrayPtr rules;
    const char* tint;
    std::vector<std::string> coats;
    bool coatChk;
    const char* group;
  };
  const Case cases[] = {
      {"no rules", rows({}), "B25", {"AR0001", "AR0002", "AR0003", "AR0004"}, false, "TI0001"},
      {"bound pairs in either order",
       rows({{"2", "TI0001", "AR0004", "******", "***"}, {"2", "AR0002", "TI0001", "******", "***"}}),
       "B25",
       {"AR0002", "AR0004"},
       true,
       "TI0001"},
      {"an excluded pair",
       rows({{"0", "TI0002", "AR0002", "******", "***"}}),
       "G50",
       {"AR0001", "AR0003", "AR0004"},
       false,
       "TI0002"},
      {"a colour rule of the chosen colour",
       rows({{"0", "AR0003", "******", "******", "B25"}}),
       "B25",
       {"AR0001", "AR0002", "AR0004"},
       false,
       "TI0001"},
      {"a tint code that is no colour is its own group",
       rows({{"0", "XX0001", "AR0001", "******", "***"}}),
       "XX0001",
       {"AR0002", "AR0003", "AR0004"},
       false,
       "XX0001"},
  };
  for (const Case& c : cases) {
    LensProduct p = combi(c.rules);
    p.checkCombi("T", c.tint);
    // The result keeps the order of the coating list, not that of the rules: the bound pairs name
    // AR0004 first, yet AR0002 leads.
    EXPECT_EQ(texts(p.aCoatChk, 1), c.coats) << c.what;
    // True only where a binding rule chose the coatings; exclusions shorten the list but leave the
    // flag false.
    EXPECT_EQ(p.lCoatChk, c.coatChk) << c.what;
    EXPECT_EQ(p.cTintGroup, c.group) << c.what;
    // The narrowed list must be a separate array even when nothing was removed, or changing it
    // would also change the full offer.
    EXPECT_NE(p.aCoatChk, p.aCoat) << c.what;
  }
}

TEST_F(LensProductCombi, TintsAllowedWithTheChosenCoatingAndContainedExtras) {
  LensProduct p = combi(rows({{"2", "AR0003", "TI0002", "******", "***"},
                              {"0", "AR0001", "TI0002", "******", "***"},
                              {"0", "AR0001", "UV0001", "******", "***"},
                              {"0", "TI0001", "HC0001", "******", "***"}}));
  p.checkCombi("C", "", "AR0003", true);
  EXPECT_EQ(texts(p.aTintChk, 1), std::vector<std::string>{"TI0002"});
  EXPECT_TRUE(p.lTintChk);

  // The same product is used again, so the binding found for AR0003 must not linger: the list is
  // built anew and lTintChk falls back to false. Hard coating stays allowed, as its rule concerns
  // TI0001 and no tint is chosen.
  p.checkCombi("C", "", "AR0001", true);
  EXPECT_EQ(texts(p.aTintChk, 1), std::vector<std::string>{"TI0001"});
  EXPECT_FALSE(p.lTintChk);
  EXPECT_FALSE(p.lUVChk);
  EXPECT_TRUE(p.lHardChk);

  p.checkCombi("C", "", "AR0001");  // without the fourth argument: every tint
  EXPECT_EQ(texts(p.aTintChk, 1), (std::vector<std::string>{"TI0001", "TI0002"}));

  p.checkCombi("T", "B25", "AR0009");  // a coating not on offer is dropped
  EXPECT_EQ(p.cCoatCode, "");
  // B25 belongs to TI0001, which the last rule excludes from HC0001, so the hard coating is now
  // refused.
  EXPECT_FALSE(p.lHardChk);

  // With no rules, the extras come from the chosen options' own rows: a "1" in the fourth cell
  // brings the hard coating, and one in the sixth cell of a coating brings UV. G50 alone sets
  // hard, AR0002 sets both, and an unknown tint such as ZZZ adds nothing.
  struct Case {
    const char* tint;
    const char* coat;
    bool hard, uv;
  } cases[] = {{"", "", false, false},          {"", "AR0002", true, true},
               {"G50", "", true, false},        {"B25", "AR0002", true, true},
               {"B25", "AR0001", false, false}, {"ZZZ", "AR0001", false, false}};
  for (const Case& c : cases) {
    LensProduct q = combi(rows({}));
    q.checkCombi("T", c.tint, c.coat);
    EXPECT_EQ(q.lHardSet, c.hard) << c.tint << "/" << c.coat;
    EXPECT_EQ(q.lUVSet, c.uv) << c.tint << "/" << c.coat;
    EXPECT_FALSE(q.lCleanSet);
  }
}

TEST_F(LensProductLookup, ProductFromOneSideOfAVcaRecord) {
  const std::vector<std::string> labels = {
      "LMFR",     "LNAM",       "LMATTYPE", "LTYP",       "LTYPE",     "BCOCIN",      "BCOCUP",  "BCSGIN",
      "BCSGUP",   "BCSBIN",     "BCSBUP",   "SWIDTH",     "BCNRPIN",   "BCNRPUP",     "BCDRPIN", "BCDRPUP",
      "VQ_LDESC", "VQ_STOCKRX", "VQ_STYPE", "VQ_SHEIGHT", "VQ_SUPRAD", "VQ_PROPERTY1"};
  // Each record has the complete set of labels and only the given ones are filled, so setVCA also
  // meets labels without a value.
  auto side = [&](std::vector<std::pair<const char*, const char*>> values) {
    auto s = std::make_shared<data::RecordObject>(data::recordtypes::make("TestVcaSide", labels));
    for (const auto& [k, v] : values) s->set(k, v);
    return Value(s);
  };
  const Value progressive = side({{"LMFR", "LUM"},
                                  {"LNAM", "PR15"},
                                  {"LMATTYPE", "3"},
                                  {"LTYP", "PRBI"},
                                  {"LTYPE", "FF"},
                                  {"BCOCIN", "2.5"},
                                  {"BCSBUP", "1.5"},
                                  {"BCNRPIN", "2"},
                                  {"BCNRPUP", "-14"},
                                  {"VQ_STOCKRX", "S"}});
  LensProduct right("R"), left("L");
  ASSERT_TRUE(right.setVCA(progressive));
  ASSERT_TRUE(left.setVCA(progressive));
  EXPECT_EQ(right.cSupplier, "LUM");
  EXPECT_EQ(right.cDescr, "PR15");
  EXPECT_EQ(right.cGroup, "3");  // the progressive code is tested first
  EXPECT_EQ(right.cMaterial, "1");
  EXPECT_TRUE(right.lStock);
  EXPECT_TRUE(right.lIndividual);
  EXPECT_EQ(right.cCentering, "py");
  EXPECT_EQ(numbers(right.aBCOC), (std::vector<double>{2.5, 0}));
  // Horizontal offsets change sign on the left side, 2.5 becoming -2.5, while vertical ones such
  // as 1.5 and -14 keep theirs. An offset that was not given counts as 0.
  EXPECT_EQ(numbers(left.aBCOC), (std::vector<double>{-2.5, 0}));
  EXPECT_EQ(numbers(left.aBCSB), (std::vector<double>{0, 1.5}));
  EXPECT_EQ(numbers(left.aBCNRPMax), (std::vector<double>{-2, -14}));
  EXPECT_EQ(right.cSegType, "");

  LensProduct bifocal("R");
  bifocal.setVCA(side({{"LNAM", "BF28"},
                       {"LTYP", "BI"},
                       {"SWIDTH", "28"},
                       {"VQ_SHEIGHT", "19"},
                       {"VQ_SUPRAD", "14"},
                       {"VQ_STYPE", "P"},
                       {"VQ_LDESC", "Bifocal"},
                       {"VQ_STOCKRX", "R"},
                       {"VQ_PROPERTY1", "zq12"}}));
  // A filled VQ_LDESC takes precedence over LNAM, which served as the description of the
  // progressive lens.
  EXPECT_EQ(bifocal.cDescr, "Bifocal");
  EXPECT_FALSE(bifocal.lStock);
  EXPECT_EQ(bifocal.cSegType, "2");
  EXPECT_EQ(numbers(bifocal.aSegBox), (std::vector<double>{28, 19}));
  // The record has a single radius, which is used for both entries.
  EXPECT_EQ(numbers(bifocal.aSegRad), (std::vector<double>{14, 14}));
  // Only the first two characters of "zq12" are taken; the progressive record, without this
  // property, got "py".
  EXPECT_EQ(bifocal.cCentering, "zq");

  // Pairs of LMATTYPE and expected material; an empty type gives "2", the same as type "1". These
  // records have no LTYP either, which puts them in group "0".
  const std::pair<const char*, const char*> materials[] = {
      {"3", "1"}, {"2", "3"}, {"6", "4"}, {"1", "2"}, {"", "2"}};
  for (const auto& [type, material] : materials) {
    LensProduct p("R");
    p.setVCA(side({{"LMATTYPE", type}}));
    EXPECT_EQ(p.cMaterial, material) << type;
    EXPECT_EQ(p.cGroup, "0");
  }
}

}  // namespace
}  // namespace orv::test
