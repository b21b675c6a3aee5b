// The lens product read from the sample catalogue in DBF tables: lens data,
// geometry, centration, diameters, base curves, options under the
// combination rules and the finished option lists.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <set>

#include "SampleCatalogue.h"
#include "catalogue/LensProduct.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Clock.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::test {
namespace {

using catalogue::LensProduct;
using platform::ArrayPtr;
using platform::Value;
using Fields = std::vector<std::pair<const char*, const char*>>;
using Point = std::array<double, 2>;

Point point(const ArrayPtr& a) { return {(*a)[0].number(), (*a)[1].number()}; }

std::vector<std::string> column(const ArrayPtr& list, std::size_t i) {
  std::vector<std::string> out;
  for (const Value& row : *list) out.push_back((*row.array())[i - 1].text());
  return out;
}

class LensProductDbf : public SampleDbfCatalogue {
 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    setting("MEROVANT", "DATAACCESS", "DBASE");
  }
  // A lens of the supplier LUM with the fields given beside a description.
  void addLens(const char* code, const char* group, Fields extra = {}) {
    Fields f = {{"SUPPCODE", "LUM"},
                {"LENSCODE", code},
                {"DESCR", "Test lens"},
                {"LGROUP", group},
                {"MATERIAL", "2"}};
    f.insert(f.end(), extra.begin(), extra.end());
    addRow("LENSTYPE", f);
  }
  void addRange(const char* code, Fields fields) {
    fields.insert(fields.begin(), {{"SUPPCODE", "LUM"}, {"LENSCODE", code}});
    addRow("LENSRANGE", fields);
  }
  void addRule(const char* lens, const char* deliver, const char* opt1, const char* colour = "***",
               const char* opt2 = "******") {
    addRow("COMBI", {{"SUPPCODE", "LUM"},
                     {"LENSCODE", lens},
                     {"DELIVER", deliver},
                     {"OPTCODE1", opt1},
                     {"OPTCODE2", opt2},
                     {"OPTCODE3", "******"},
                     {"COLCODE", colour}});
  }
  std::shared_ptr<LensProduct> read(const char* code, const char* side = "R", const std::string& mode = "A",
                                    bool tintGroup = false) {
    auto p = std::make_shared<LensProduct>(side);
    EXPECT_TRUE(p->read_Product("LUM", code, mode, "", tintGroup)) << code;
    return p;
  }

  // Options are offered by their delivery period: the clock stands inside it.
  platform::ScopedClock clock{std::make_shared<platform::TestClock>(
      platform::fromLocalTime(platform::Date::fromYmd(2026, 6, 1), 10, 0))};
};

TEST_F(LensProductDbf, UnknownLensLeavesTheProductAsItWas) {
  LensProduct p("R");
  ASSERT_TRUE(p.read_Product("LUM", "SV15"));
  // A shorter code is padded, so it never finds a longer code it begins.
  for (const char* code : {"NONE", "SV1", "SV"}) {
    EXPECT_FALSE(p.read_Product("LUM", code)) << code;
    EXPECT_EQ(p.cLensCode, "SV15  ");
    EXPECT_EQ(p.cDescr, "Lumo Single 1.5");
  }
}

// Another program empties the indexes to rebuild them and leaves them so,
// one more table each round, each before those the read reaches earlier:
// the read names the table it met first and answers false. A product cut
// before its lens record was read keeps the lens it held; one cut later is
// cleared, never half the new lens.
TEST_F(LensProductDbf, AReadItsIndexCutShortNamesTheTableAndKeepsNoHalfLens) {
  const struct {
    const char* alias;
    std::size_t index;  // the one the read walks
    bool keeps;
  } cases[] = {{"COLOR", 1, false},  {"OPTION", 0, false},   {"COMBI", 0, false},  {"EXT", 0, false},
               {"LENSGEO", 0, true}, {"LENSRANGE", 0, true}, {"LENSTYPE", 0, true}};
  // The words are the program's.
  for (const auto& f : config::defaults::files())
    if (f.name == std::string_view("LANG_de.INI")) dir_.write(f.name, f.bytes);
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  std::vector<std::shared_ptr<LensProduct>> held;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    held.push_back(std::make_shared<LensProduct>("R"));
    ASSERT_TRUE(held.back()->read_Product("LUM", "SV16AS"));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const char* alias = cases[i].alias;
    SCOPED_TRACE(alias);
    const data::DBF_Table& t = *tables::dbfTable(alias);
    std::filesystem::resize_file(std::filesystem::path("PRODUCT") / t.aIndName.at(cases[i].index).cFile, 0);
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    LensProduct& p = *held[i];
    EXPECT_FALSE(p.read_Product("LUM", "SV15"));
    EXPECT_NE(p.cReadError.find(alias), std::string::npos) << p.cReadError;
    if (cases[i].keeps) {
      EXPECT_EQ(p.cLensCode, "SV16AS");
      EXPECT_FALSE(p.cDescr.empty());
    } else {
      EXPECT_EQ(p.cDescr, "");
      for (const ArrayPtr& list : {p.aTint, p.aCoat, p.aHard, p.aOther}) EXPECT_TRUE(list->empty());
    }
  }
}

TEST_F(LensProductDbf, LensRecordFieldsByTheCatalogueRules) {
  setting("PRODUCT", "SHOWCODELENS", "YES");
  setting("PRODUCT", "CHECK", "KWE");
  setting("INDIVIDUAL", "TYPE", "ZOR;KT0");
  addLens("TL1", "3",
          {{"LINDEX", "15000"},
           {"ADDDEG", "2"},
           {"PHOTO", "1"},
           {"POLARIZED", "0"},
           {"TINT", "2"},
           {"HARD", "1"},
           {"CLEAN", "0"},
           {"TRAVEL", "1"},
           {"SINGLE", "2"},
           {"TYPE1", "I"},
           {"TYPE5", "1"},
           {"INDIVIDUAL", "KT0"}});
  addLens("TL2", "0", {{"LINDEX", "1.6"}, {"TYPE2", "S"}, {"INDIVIDUAL", "ABC"}, {"COAT", "1"}});
  addLens("TL3", "0", {{"LINDEX", "2"}});
  pubValues->oIndIni = pubValues->oLensIni;  // the individual types in the same file for the test

  auto a = read("TL1");
  EXPECT_EQ(a->cSupplier, "LUM");
  EXPECT_EQ(a->cLensCode, "TL1   ");
  EXPECT_EQ(a->cDescr, "TL1     Test lens");
  EXPECT_DOUBLE_EQ(a->nLIndex, 1.5);
  EXPECT_TRUE(a->lNear);
  EXPECT_TRUE(a->lDegressiv);
  EXPECT_TRUE(a->lPhoto);
  EXPECT_FALSE(a->lPolar);
  EXPECT_TRUE(a->lTintIncl);
  EXPECT_FALSE(a->lCoatIncl);
  EXPECT_TRUE(a->lHardIncl);
  EXPECT_FALSE(a->lCleanIncl);
  EXPECT_TRUE(a->lDesignShift);
  EXPECT_TRUE(a->lFictiv);
  EXPECT_TRUE(a->lIndividual);
  EXPECT_TRUE(a->lFreeForm);
  EXPECT_EQ(a->cIndType, "KT0");
  EXPECT_EQ(a->nRefrEntry, 100);
  EXPECT_EQ(a->cCentering, "qy");  // the progressive entry "py" for a near lens

  auto b = read("TL2");
  EXPECT_DOUBLE_EQ(b->nLIndex, 1.6);
  EXPECT_TRUE(b->lSport);
  EXPECT_TRUE(b->lIndividual);
  EXPECT_EQ(b->cIndType, "");  // not a type the installation knows
  EXPECT_TRUE(b->lCoatIncl);
  EXPECT_EQ(b->nRefrEntry, 4);
  EXPECT_DOUBLE_EQ(read("TL3")->nLIndex, 2);  // not above 2: kept
}

TEST_F(LensProductDbf, ReferencePointsInMillimetresMirroredForTheLeftLens) {
  struct Case {
    const char* code;
    const char* group;
    const char* diam;
    Fields geo;
    const char* side;
    const char* refSV;
    Point oc, sg, nrp, drp;
  };
  const Case cases[] = {
      // Single vision without its own offset: half the decentred blank.
      {"G01", "0", "6570", {{"FARX", "00000"}}, "R", "OC", {2.5, 0}, {0, 0}, {0, 0}, {0, 0}},
      {"G01", "0", "6570", {{"FARX", "00000"}}, "L", "OC", {-2.5, 0}, {0, 0}, {0, 0}, {0, 0}},
      {"G02", "0", "7070", {{"FARX", "00000"}}, "R", "OC", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
      {"G03",
       "0",
       "6570",
       {{"FARX", "00150"}, {"FARYCROSS", "0400"}},
       "L",
       "SG",
       {-1.5, 0},
       {-1.5, 4},
       {0, 0},
       {0, 0}},
      {"G04",
       "1",
       "7000",
       {{"FARX", "00100"}, {"FARY", "+0200"}, {"SEGNEARX", "-0250"}, {"SEGNEARY", "-0500"}},
       "L",
       "OC",
       {-1, 2},
       {2.5, 5},
       {0, 0},
       {0, 0}},
      {"G05",
       "3",
       "7000",
       {{"FARX", "00250"},
        {"FARY", "+0400"},
        {"FARYCROSS", "0400"},
        {"NEARXMAX", "0250"},
        {"NEARYMAX", "1400"}},
       "R",
       "OC",
       {2.5, 0},
       {2.5, 4},
       {2.5, -14},
       {2.5, 10}},
      {"G06",
       "3",
       "7000",
       {{"FARX", "00250"}, {"FARY", "+0800"}, {"FARYCROSS", "0400"}},
       "L",
       "OC",
       {-2.5, 0},
       {-2.5, 4},
       {0, 0},
       {-2.5, 8}},
  };
  std::set<std::string> added;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + c.side);
    if (added.insert(c.code).second) {
      addLens(c.code, c.group);
      addRange(c.code, {{"DIAM", c.diam}});
      Fields geo = c.geo;
      geo.insert(geo.begin(), {{"SUPPCODE", "LUM"}, {"LENSCODE", c.code}, {"DIAM", c.diam}});
      addRow("LENSGEO", geo);
    }
    setting("PRODUCT", "REFSV", c.refSV);
    auto p = read(c.code, c.side, "B");
    EXPECT_EQ(point(p->aBCOC), c.oc);
    EXPECT_EQ(point(p->aBCSG), c.sg);
    EXPECT_EQ(point(p->aBCNRP), c.nrp);
    EXPECT_EQ(point(p->aBCDRP), c.drp);
  }
  auto bifocal = read("G04", "R", "B");
  EXPECT_EQ(point(bifocal->aSegBox), (Point{0, 0}));
  auto progressive = read("G05", "R", "B");
  EXPECT_EQ(progressive->nDiaNRP, 8);
  EXPECT_EQ(progressive->nDiaFRP, 12);
}

TEST_F(LensProductDbf, CentringFromTheGroupListAndTheLensExtension) {
  setting("SHAPE", "CENTERING", "ab;cd;ef");
  addLens("C01", "2");
  addLens("C02", "4");
  addLens("C03", "9");
  addLens("C04", "3");
  addRow("EXT", {{"SUPPCODE", "LUM"}, {"CODETYPE", "CTR"}, {"CODE", "C04"}, {"TEXT", " zz "}});
  addRow("EXT", {{"SUPPCODE", "LUM"}, {"CODETYPE", "DFF"}, {"CODE", "C04"}, {"TEXT", " BOX50 "}});
  addRow("EXT", {{"SUPPCODE", "LUM"}, {"CODETYPE", "DPT"}, {"CODE", "C04"}, {"TEXT", "8"}});
  EXPECT_EQ(read("C01", "R", "B")->cCentering, "cd");
  EXPECT_EQ(read("C02", "R", "B")->cCentering, "ef");
  EXPECT_EQ(read("C03", "R", "B")->cCentering, "py");  // no entry for the group: as cleared
  auto ext = read("C04", "R", "B");
  EXPECT_EQ(ext->cCentering, "zz");
  EXPECT_EQ(ext->cFormDef, "BOX50");
  EXPECT_EQ(ext->nRefrEntry, 8);
  setting("SHAPE", "CENTERING", "ab");
  EXPECT_EQ(read("C01", "R", "B")->cCentering, "py");  // a short list keeps the cleared code
}

TEST_F(LensProductDbf, ReadModesStopAfterBaseDataOrDiameters) {
  addRow("EXT", {{"SUPPCODE", "LUM"},
                 {"CODETYPE", "VAL"},
                 {"CODE", "SV15"},
                 {"CODE2", "X001"},
                 {"TEXT", "L4.00;5.00"}});
  auto base = read("SV15", "R", "B");
  EXPECT_TRUE(base->aDiam->empty());
  EXPECT_FALSE(base->lBaseCurve);
  EXPECT_TRUE(base->aCoat->empty());

  auto diameters = read("SV15", "R", "D");
  EXPECT_EQ(diameters->aDiam->size(), 2u);
  EXPECT_TRUE(diameters->lBaseCurve);
  EXPECT_EQ(diameters->aBase->size(), 2u);
  EXPECT_TRUE(diameters->aCoat->empty());

  auto full = read("SV15");
  EXPECT_EQ(column(full->aCoat, 1), (std::vector<std::string>{"AR0001", "AR0002"}));
}

TEST_F(LensProductDbf, OptionsSortedIntoTheirKindsForTheLensMaterial) {
  auto plastic = read("SV15");
  EXPECT_EQ(column(plastic->aCoat, 1), (std::vector<std::string>{"AR0001", "AR0002"}));
  EXPECT_EQ(column(plastic->aTint, 7), (std::vector<std::string>{"B25", "B50", "G50", "BG1"}));
  EXPECT_EQ(column(plastic->aTint, 8), (std::vector<std::string>{"25", "50", "50", "75"}));
  EXPECT_EQ(column(plastic->aTint, 2)[0], "Brown 25 %");
  EXPECT_EQ(column(plastic->aHard, 1), std::vector<std::string>{"HC0001"});
  EXPECT_EQ(column(plastic->aClean, 1), std::vector<std::string>{"CL0001"});
  EXPECT_EQ(column(plastic->aUV, 1), std::vector<std::string>{"UV0001"});
  EXPECT_EQ(column(plastic->aOther, 1), std::vector<std::string>{"PRISM1"});
  EXPECT_TRUE((*plastic->aOther->front().array())[3].logical());
  EXPECT_FALSE(plastic->lCoat);
  EXPECT_FALSE(plastic->lTint);

  // Mineral glass: only the options marked for it.
  auto mineral = read("SVMI15");
  EXPECT_EQ(column(mineral->aCoat, 1), std::vector<std::string>{"AR0001"});
  EXPECT_EQ(column(mineral->aTint, 1), (std::vector<std::string>{"TI0001", "TI0001", "TI0001"}));
  EXPECT_TRUE(mineral->aHard->empty());
  // The filter is gone once the read ends.
  EXPECT_EQ(tables::dbfTable("Option")->filterText(), "");

  // Hard coats among the coatings when the installation says so.
  setting("PRODUCT", "HARDASCOAT", "YES");
  auto hardAsCoat = read("SV15");
  EXPECT_EQ(column(hardAsCoat->aCoat, 1), (std::vector<std::string>{"AR0001", "AR0002", "HC0001"}));
  EXPECT_TRUE(hardAsCoat->aHard->empty());
}

TEST_F(LensProductDbf, CombinationRulesOfferExcludeAndBindOptions) {
  // A withdrawn option (its delivery ended before today) is never offered.
  data::DBF_Table& options = *tables::dbfTable("OPTION");
  data::RecordPtr withdrawn = options.Record();
  withdrawn->set("SUPPCODE", "LUM");
  withdrawn->set("OPTCODE", "OLD001");
  withdrawn->set("PLASTIC", "1");
  withdrawn->set("DELTO", data::RecordDate::make(2026, 5, 31));
  ASSERT_TRUE(options.insert(withdrawn));
  addRule("SV15", "2", "AR0002");         // bound: the only coating
  addRule("SV15", "0", "PRISM1");         // excluded
  addRule("SV15", "0", "TI0001", "B50");  // one colour of a tint excluded
  addRule("SV15", "0", "CL0001");         // excluded ...
  addRule("SV15", "1", "CL0001");         // ... a lifting rule does not win over it
  addRule("******", "0", "UV0001");       // excluded for every lens of the supplier ...
  addRule("SV15", "1", "UV0001");         // ... but allowed for this one
  auto p = read("SV15");
  EXPECT_EQ(column(p->aCoat, 1), std::vector<std::string>{"AR0002"});
  EXPECT_TRUE(p->lCoat);
  EXPECT_TRUE(p->aOther->empty());
  EXPECT_TRUE(p->aClean->empty());
  EXPECT_EQ(column(p->aUV, 1), std::vector<std::string>{"UV0001"});
  EXPECT_EQ(column(p->aTint, 7), (std::vector<std::string>{"B25", "G50", "BG1"}));

  // A lens-wide exclusion: only what a rule "1" allows.
  addRule("PR15", "0", "******");
  addRule("PR15", "1", "HC0001");
  auto excluded = read("PR15");
  EXPECT_TRUE(excluded->aCoat->empty());
  EXPECT_TRUE(excluded->aTint->empty());
  EXPECT_EQ(column(excluded->aHard, 1), std::vector<std::string>{"HC0001"});
}

TEST_F(LensProductDbf, SingleColourCheckOffersTheColoursRulesAllow) {
  setting("PRODUCT", "CHECKSINGLECOLOR", "YES");
  addRule("SV15", "0", "TI0001");  // the option itself excluded
  addRow("COMBI", {{"SUPPCODE", "LUM"},
                   {"LENSCODE", "SV15"},
                   {"DELIVER", "1"},
                   {"OPTCODE1", "******"},
                   {"OPTCODE2", "******"},
                   {"OPTCODE3", "******"},
                   {"COLCODE", "G50"}});
  auto p = read("SV15");
  EXPECT_EQ(column(p->aTint, 7), (std::vector<std::string>{"G50", "BG1"}));
  EXPECT_FALSE(p->lTint);

  // A bound colour replaces the others and closes the list.
  addRow("COMBI", {{"SUPPCODE", "LUM"},
                   {"LENSCODE", "SV15"},
                   {"DELIVER", "2"},
                   {"OPTCODE1", "******"},
                   {"OPTCODE2", "******"},
                   {"OPTCODE3", "******"},
                   {"COLCODE", "BG1"}});
  auto bound = read("SV15");
  EXPECT_EQ(column(bound->aTint, 7), std::vector<std::string>{"BG1"});
  EXPECT_TRUE(bound->lTint);
}

TEST_F(LensProductDbf, ServicesAndRulesFinishTheLists) {
  setting("PRODUCT", "CODE_CTO", "NOPE;PRISM1");
  setting("PRODUCT", "ADDON_1", "XX0001,SRV001;PRISM1");
  addRow("OPTION", {{"SUPPCODE", "LUM"}, {"OPTCODE", "SRV001"}, {"DESCR", "Service"}, {"PLASTIC", "1"}});
  addLens("STK1", "0");
  addRange("STK1", {{"DIAM", "6500"}, {"STOCK", "1"}});
  auto p = read("PR15");
  EXPECT_TRUE(p->lCTO);
  EXPECT_EQ(p->cCTOCode, "PRISM1");
  EXPECT_EQ(column(p->aOther, 1), (std::vector<std::string>{"PRISM1", "SRV001"}));
  for (const Value& other : *p->aOther) EXPECT_FALSE((*other.array())[3].logical());
  EXPECT_TRUE(p->lAddOn1);
  EXPECT_EQ(p->cAddCode1, "SRV001");
  // The lens's own rules before those for every lens of the supplier.
  EXPECT_EQ(column(p->aRules, 2), (std::vector<std::string>{"AR0002", "AR0001", "HC0001"}));
  EXPECT_EQ(column(p->aRules, 5), (std::vector<std::string>{"B50", "***", "***"}));

  auto stock = read("STK1");
  EXPECT_TRUE(stock->lStock);
  EXPECT_FALSE(stock->lCTO);
  EXPECT_EQ(stock->cCTOCode, "");

  setting("PRODUCT", "CODE_CTO", "CT0001");
  setting("PRODUCT", "CTOTYPE", "INI");
  auto fromSettings = read("PR15");
  EXPECT_TRUE(fromSettings->lCTO);
  EXPECT_EQ(column(fromSettings->aOther, 2).back(), "CTO");
  EXPECT_FALSE(read("STK1")->lCTO);  // never for a stock lens
  setting("PRODUCT", "CODE_CTO", "");
  EXPECT_FALSE(read("PR15")->lCTO);
}

TEST_F(LensProductDbf, StockInformationAndServicesOfOneSupplierRule) {
  setting("PRODUCT", "CHECK", "KIW");
  setting("PRODUCT", "CODE_ELLIP", "PRISM1");
  setting("PRODUCT", "CODE_KNEDGE", "KN0001");
  addLens("KIW020", "0");
  addRange("KIW020", {{"DIAM", "6500"}, {"STOCK", "1"}});
  addRow("INFO", {{"SUPPCODE", "LUM"},
                  {"CODETYPE", "0"},
                  {"CODE", "KIW020"},
                  {"INFOTYPE", "80"},
                  {"ROWNUMB", "001"},
                  {"ROW", " 3 "}});
  addRow("INFO", {{"SUPPCODE", "LUM"},
                  {"CODETYPE", "0"},
                  {"CODE", "KIW020"},
                  {"INFOTYPE", "83"},
                  {"ROWNUMB", "001"},
                  {"ROW", "SV15;PR15"}});
  auto p = read("KIW020");
  EXPECT_FALSE(p->lStock);  // the information record wins over the range
  EXPECT_TRUE(p->lStockRX);
  EXPECT_EQ(column(p->aInfo, 4), (std::vector<std::string>{"80", "83"}));
  EXPECT_EQ(p->aLensCode->size(), 2u);
  EXPECT_TRUE(p->lElliptic);    // its service is offered
  EXPECT_FALSE(p->lKnifeEdge);  // its service is not, although the lens has a range
}

TEST_F(LensProductDbf, TintGroupsKeepEachDescriptionsVariantsApart) {
  setting("PRODUCT", "CHECK", "XOK");
  setting("PRODUCT", "TINTPERC", "YES");
  addRow("OPTION",
         {{"SUPPCODE", "LUM"}, {"OPTCODE", "TP0000"}, {"DESCR", "Tints"}, {"PLASTIC", "1"}, {"TINT", "1"}});
  const Fields colours[] = {
      {{"COLCODE", "B25"}, {"DESCR", "Brown"}, {"ABSOTOP", "25"}},
      {{"COLCODE", "G00"}, {"DESCR", "Grey"}, {"ABSOTOP", "00"}},
      {{"COLCODE", "B50"}, {"DESCR", "Brown"}, {"ABSOTOP", "50"}},
      {{"COLCODE", "G30"}, {"DESCR", "Grey"}, {"ABSOTOP", "30"}},
      {{"COLCODE", "Y05"}, {"DESCR", "Yellow"}, {"ABSOTOP", "05"}},
  };
  addRule("PR15", "0", "TI0001");
  addRule("PR15", "0", "TI0002");
  for (Fields c : colours) {
    c.insert(c.begin(), {{"SUPPCODE", "LUM"}, {"OPTCODE", "TP0000"}});
    addRow("COLOR", c);
  }
  auto p = read("PR15", "R", "A", true);
  EXPECT_EQ(column(p->aTint, 2), (std::vector<std::string>{"Brown", "Grey", "Yellow"}));
  ASSERT_TRUE(p->aTintPerc.isArray());
  const auto& perc = *p->aTintPerc.array();
  ASSERT_EQ(perc.size(), 3u);
  auto pairs = [](const Value& entry) {
    std::vector<std::string> out;
    for (const Value& v : *entry.array())
      out.push_back(v.isArray() ? (*v.array())[0].text() + "=" + (*v.array())[1].text()
                                : "'" + v.text() + "'");
    return out;
  };
  EXPECT_EQ(pairs(perc[0]), (std::vector<std::string>{"B25=25 %", "B50=50 %"}));
  // Grey starts its own group although its first variant has no absorption.
  EXPECT_EQ(pairs(perc[1]), (std::vector<std::string>{"''", "G30=30 %"}));
  EXPECT_EQ(pairs(perc[2]), (std::vector<std::string>{"Y05= 5 %"}));
  ASSERT_TRUE(p->aTintPercChk.isArray());
  EXPECT_EQ(p->aTintPercChk.array()->size(), 3u);
  EXPECT_NE(p->aTintPercChk.array(), p->aTintPerc.array());  // a copy
}

TEST_F(LensProductDbf, ReadProductSortsTintsAndCopiesTheListsForTheCheck) {
  setting("PRODUCT", "SORT", "TEXT");
  auto p = read("SV15");
  EXPECT_EQ(column(p->aTint, 7), (std::vector<std::string>{"B25", "B50", "BG1", "G50"}));
  EXPECT_EQ(column(p->aTintChk, 7), column(p->aTint, 7));
  EXPECT_NE(p->aTintChk, p->aTint);
  (*p->aTintChk)[0] = Value("changed");
  EXPECT_TRUE((*p->aTint)[0].isArray());

  setting("PRODUCT", "SHOWCODEOPT", "YES");
  EXPECT_EQ(column(read("SV15")->aCoat, 2)[0], "AR0001  Lumo Clear anti-reflective");
  setting("PRODUCT", "SHOWCODEOPT", "NO");
  setting("CONFIGURATION", "FASTORDERENTRY", "YES");
  EXPECT_EQ(column(read("SV15")->aTint, 7), (std::vector<std::string>{"B25", "B50", "G50", "BG1"}));
}

TEST_F(LensProductDbf, ReachedByNameThroughTheClassRegistry) {
  catalogue::registerLensProductFunctions(platform::functions());
  const Value object(platform::classes().create("lensproduct"));
  ASSERT_TRUE(object.isObject());
  auto product = std::dynamic_pointer_cast<LensProduct>(object.object());
  ASSERT_TRUE(platform::callMethod(object, "init", {Value("L")}).ok());
  const platform::EvalResult r = platform::callMethod(object, "READ_PRODUCT", {Value("LUM"), Value("BF28")});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.value.logical());
  EXPECT_EQ(platform::getMember(object, "cgroup").value.text(), "1");
  EXPECT_EQ(platform::getMember(object, "cCentering").value.text(), "qh");
  EXPECT_TRUE(platform::callMethod(object, "clear").ok());
  EXPECT_EQ(product->cLensCode, "      ");
  EXPECT_EQ(product->cSide, "L");
}

}  // namespace
}  // namespace orv::test
