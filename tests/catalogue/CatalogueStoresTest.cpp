#include <gtest/gtest.h>

#include "CatalogueStores.h"
#include "catalogue/CatalogueFunctions.h"
#include "catalogue/OptionProduct.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/CallByName.h"

namespace orv::test {
namespace {

using platform::Array;
using platform::Value;

template <class Store>
class CatalogueStores : public Store {
 protected:
  void SetUp() override {
    Store::SetUp();
    if (!this->ready()) return;
    // A lens with ranges 65, 70 and 75: exact price diameters for 65 and
    // 70, only "7565" for 75; and a row whose cylinder group reaches 10.
    this->put("LENSTYPE", {{"SUPPCODE", "LUM"},
                           {"LENSCODE", "TST   "},
                           {"DESCR", "Test lens"},
                           {"LGROUP", "1"},
                           {"MATERIAL", "2"}});
    for (const char* diam : {"6500", "7000", "7500"})
      this->put("LENSRANGE", {{"SUPPCODE", "LUM"}, {"LENSCODE", "TST   "}, {"DIAM", diam}, {"STOCK", "1"}});
    price("6500", "06", "02", "0010000");
    price("7000", "06", "02", "0011000");
    price("7000", "06", "04", "0012000");
    price("7000", "08", "00", "0013000");
    price("7000", "09", "10", "0015000");
    price("7565", "06", "02", "0014000");
  }
  void price(const char* diam, const char* sph, const char* tor, const char* price1) {
    this->put("LENSPRICE", {{"SUPPCODE", "LUM"},
                            {"LENSCODE", "TST   "},
                            {"DIAM", diam},
                            {"ELLIPTIC", "0"},
                            {"PGSPH", sph},
                            {"PGTOR", tor},
                            {"PRICE1", price1}});
  }
  bool sqlStore() const { return std::string(Store::kName) == "SQL"; }
};

TYPED_TEST_SUITE(CatalogueStores, CatalogueStoreTypes, CatalogueStoreNames);

TYPED_TEST(CatalogueStores, LensPriceByRangeAndPriceGroup) {
  if (!this->ready()) return;
  struct Case {
    const char* lens;
    const char* diameter;
    double sphere, cylinder;
    bool found;
    double price;
  };
  const Case cases[] = {
      {"TST   ", "70", -6.0, 0.0, true, 110.0},   // sphere by its absolute value
      {"TST   ", "70", 2.0, 3.0, true, 120.0},    // the next cylinder group
      {"TST   ", "7065", 2.0, 0.0, true, 110.0},  // range by its first two digits
      {"TST   ", "72", 2.0, 0.0, true, 140.0},    // next range, its "75" prices
      {"TST   ", "80", 2.0, 0.0, false, 0.0},     // no range that large
      {"TST   ", "65", 7.0, 0.0, false, 0.0},     // no group covers the sphere
      {"NONE  ", "70", 0.0, 0.0, false, 0.0},
      {"SV15  ", "65", 0.5, 0.0, true, 29.5},  // the sample catalogue itself
      // The sample's groups cover its powers (sphere in plus cylinder form).
      {"PR15  ", "70", -2.5, 0.5, true, 114.5},
      {"PR15  ", "65", 4.0, 3.0, true, 124.5},
      {"SV15  ", "70", -14.0, 4.0, true, 69.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.diameter + " " + std::to_string(c.sphere) + " " +
                 std::to_string(c.cylinder));
    double price = -1;
    EXPECT_EQ(this->lensPrice("LUM", c.lens, c.diameter, c.sphere, c.cylinder, price), c.found);
    EXPECT_DOUBLE_EQ(price, c.price);
  }
  // Beyond every cylinder group both stores need the caller's base cylinder
  // group; a row whose group reaches 10 is no base group.
  double price = -1;
  EXPECT_FALSE(this->lensPrice("LUM", "TST   ", "70", 2.0, 12.0, price));
  EXPECT_DOUBLE_EQ(price, 0.0);
  EXPECT_TRUE(this->lensPrice("LUM", "TST   ", "70", 2.0, 12.0, price, {Value(2.0)}));
  EXPECT_DOUBLE_EQ(price, 110.0);
}

// Rows for the lens first, then the rows for every lens, each under the
// lens group, sphere/cylinder kind and material conditions.
TYPED_TEST(CatalogueStores, OptionPriceByLensThenEveryLensUnderItsConditions) {
  if (!this->ready()) return;
  auto optionPrice = [&](const char* lens, const char* group, const char* kind, const char* mineral,
                         const char* plastic, const char* price1) {
    this->put("OPTPRICE", {{"SUPPCODE", "LUM"},
                           {"OPTCODE", "XX0001"},
                           {"LENSCODE", lens},
                           {"LGROUP", group},
                           {"SPHTOR", kind},
                           {"MINERAL", mineral},
                           {"PLASTIC", plastic},
                           {"PRICE1", price1}});
  };
  optionPrice("TST   ", "2", " ", "1", "1", "0001000");  // not for single vision
  optionPrice("TST   ", " ", "1", "1", "0", "0002000");  // cylinder lenses, mineral only
  optionPrice("      ", " ", " ", "1", "1", "0003000");  // every lens
  this->put("COLOR", {{"SUPPCODE", "LUM"}, {"COLCODE", "XC "}, {"OPTCODE", "XX0001"}});
  // A colour whose code begins an option code stands only for itself.
  this->put("COLOR", {{"SUPPCODE", "LUM"}, {"COLCODE", "AR0"}, {"OPTCODE", "TI0001"}});
  struct Case {
    const char* code;
    const char* lens;
    const char* material;
    bool singleVision, spherical, found;
    double price;
  };
  const Case cases[] = {
      {"XX0001", "TST   ", "2", false, true, true, 10.0},
      {"XX0001", "TST   ", "2", true, true, true, 30.0},   // group 2 skipped, the every-lens row fits
      {"XX0001", "TST   ", "1", true, false, true, 20.0},  // mineral cylinder lens
      {"XX0001", "TST   ", "2", true, false, true, 30.0},  // plastic not allowed by the cylinder row
      {"XX0001", "TST", "9", true, false, true, 20.0},     // an unknown material fits every row
      {"XC", "OTHER ", "2", true, true, true, 30.0},       // a colour stands for its option
      {"XX", "TST   ", "2", true, true, false, 0.0},       // no colour: padded as an option code
      {"YY0001", "TST   ", "2", true, true, false, 0.0},
      {"AR0001", "PRIN16", "2", false, true, true, 35.0},  // the sample: a lens's own price
      {"AR0001", "SV15  ", "2", true, true, true, 25.0},
      {"B25", "SV15  ", "2", true, true, true, 15.0},  // the sample's colour of TI0001
      {"AR0", "SV15  ", "2", true, true, true, 15.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.lens + " " + c.material);
    double price = -1;
    EXPECT_EQ(this->optionPrice("LUM", c.code, c.lens, c.material, c.singleVision, c.spherical, price),
              c.found);
    EXPECT_DOUBLE_EQ(price, c.price);
  }
}

TYPED_TEST(CatalogueStores, FramePriceFromTheInfoMemo) {
  if (!this->ready()) return;
  this->put("PRODFRAME", {{"SUPPCODE", "LUM"},
                          {"FRAMENO", "TF-1"},
                          {"FREFERENCE", "Test frame"},
                          {"INFO", "INFO#SEP#PRICE;89.50#REPLACEPRICE;45.00#CRLF#NOTE#SEP#x"}});
  this->put("PRODFRAME",
            {{"SUPPCODE", "LUM"}, {"FRAMENO", "TF-2"}, {"FREFERENCE", "Bare"}, {"INFO", "NOTE#SEP#x"}});
  struct Case {
    const char* frame;
    bool replacement, found;
    const char* description;
    double price;
  };
  const Case cases[] = {
      {"TF-1", false, true, "Test frame", 89.5},
      {"TF-1", true, true, "Test frame", 45.0},  // a replacement lens: the replacement price
      {"TF-2", false, true, "Bare", 0.0},        // no INFO entry
      {"TF-9", false, false, "", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    std::string description = "old";
    double price = -1;
    EXPECT_EQ(this->framePrice("LUM", c.frame, c.replacement, description, price), c.found);
    // The DBF field keeps its width; the SQL layer cuts trailing blanks.
    EXPECT_EQ(platform::trimRight(description), c.description);
    EXPECT_DOUBLE_EQ(price, c.price);
  }
  // The JQX edition describes its frames with its own function.
  this->setting("CONFIGURATION", "TYPE", "JQX");
  platform::functions().bind("JQX_GETFRAMEDESCR",
                             [](const std::string&, const std::string& frame, const std::string& reference,
                                const Value&, const Value&, bool replacement) {
                               return frame + "/" + reference + (replacement ? " Ersatzglas" : "");
                             },
                             {"cSupplier", "cFrame", "cDescr", "cFrame2", "cForm", "lReplace"});
  std::string description;
  double price = -1;
  EXPECT_TRUE(this->framePrice("LUM", "TF-1", true, description, price));
  EXPECT_EQ(description,
            "TF-1/Test frame" + std::string(this->sqlStore() ? "" : "          ") + " Ersatzglas");
}

TYPED_TEST(CatalogueStores, DescriptionsOfLensesOptionsAndColours) {
  if (!this->ready()) return;
  this->put("OPTION", {{"SUPPCODE", "LUM"}, {"OPTCODE", "GR0001"}, {"DESCR", "Gradient"}, {"FILTER", "1"}});
  this->put(
      "COLOR",
      {{"SUPPCODE", "LUM"}, {"COLCODE", "GR "}, {"OPTCODE", "GR0001"}, {"DESCR", "Grd"}, {"ABSOTOP", "40"}});
  struct Case {
    const char* code;
    const char* kind;
    const char* tintPercent;
    const char* description;
  };
  const Case cases[] = {
      {"AR0001", "O", "NO", "Lumo Clear anti-reflective"},
      {"B25", "C", "NO", "Brown 25 %"},
      {"B25", "C", "YES", "Brown 25 % 25 %"},   // the colour's top absorption
      {"GR", "C", "YES", "Grd GRADIENT 40 %"},  // a short text of a gradient tint
      {"TI0002", "C", "YES", "Tint gradient"},  // an option asked as a colour: no absorption
      {"NONE", "O", "NO", "NONE"},              // not found: the code itself
      {"NONE", "C", "YES", "NONE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.tintPercent);
    this->setting("PRODUCT", "TINTPERC", c.tintPercent);
    bool singleVision = true;
    std::string material = "kept";
    EXPECT_EQ(this->productText("LUM", c.code, c.kind, singleVision, material), c.description);
    EXPECT_TRUE(singleVision);
    EXPECT_EQ(material, "kept");
  }
  // A lens gives its group and material; through the installation's store
  // with the code in front when asked.
  bool singleVision = false;
  std::string material;
  EXPECT_EQ(this->productText("LUM", "SV15  ", "L", singleVision, material), "Lumo Single 1.5");
  EXPECT_TRUE(singleVision);
  EXPECT_EQ(material, "2");
  this->setting("PRODUCT", "SHOWCODELENS", "YES");
  EXPECT_EQ(catalogue::GETPRODTEXT_ZU6("LUM", "TST   ", "L", singleVision, material), "TST  Test lens");
  EXPECT_FALSE(singleVision);
  EXPECT_EQ(catalogue::GETPRODTEXT_ZU6("LUM", "NONE", "L", singleVision, material), "NONE  NONE");
  EXPECT_EQ(catalogue::GETPRODTEXT_ZU6("LUM", "   ", "L", singleVision, material), "");
  this->setting("PRODUCT", "SHOWCODEOPT", "YES");
  this->setting("PRODUCT", "TINTPERC", "NO");
  EXPECT_EQ(catalogue::GETPRODTEXT_ZU6("LUM", "B25", "C", singleVision, material), "B25  Brown 25 %");
  // Either DATAACCESS key alone selects the DBF tables.
  if (!this->sqlStore()) {
    this->setting("MEROVANT", "DATAACCESS", "");
    this->setting("CONFIGURATION", "DATAACCESS", "DBASE");
    EXPECT_EQ(catalogue::GETPRODTEXT_ZU6("LUM", "B25", "C", singleVision, material), "B25  Brown 25 %");
  }
}

TYPED_TEST(CatalogueStores, ProductInformationOfLensesOptionsAndColours) {
  if (!this->ready()) return;
  this->put("OPTION", {{"SUPPCODE", "LUM"},
                       {"OPTCODE", "CU0001"},
                       {"DESCR", "Clean UV"},
                       {"MINERAL", "1"},
                       {"PLASTIC", "1"},
                       {"POLYCARB", "0"},
                       {"TRIVEX", "0"},
                       {"CLEAN", "1"},
                       {"UV", "1"}});
  this->put("OPTION", {{"SUPPCODE", "LUM"}, {"OPTCODE", "PLAIN1"}, {"DESCR", "Plain"}});
  this->put("OPTION", {{"SUPPCODE", "LUM"}, {"OPTCODE", "CTO001"}, {"DESCR", "Cut"}});
  this->setting("PRODUCT", "CODE_CTO", "CTO001");
  struct Case {
    const char* code;
    const char* kind;
    bool found;
    const char* material;
    const char* group;
    const char* type;
    const char* stock;
    const char* description;
  };
  const Case cases[] = {
      {"TST   ", "L", true, "2", "1", "01", "S", "Test lens"},
      {"AR0001", "O", true, "1111", "", "03", "", "Lumo Clear anti-reflective"},
      // A colour: its type, and its option's description and materials.
      {"B25", "O", true, "1111", "", "02", "", "Tint uniform"},
      {"PLAIN1", "O", true, "    ", "", "??", "", "Plain"},
      {"CTO001", "O", true, "    ", "", "20", "", "Cut"},
      {"NONE", "O", false, "", "", "", "", ""},
      {"NONE  ", "L", false, "", "", "", "", ""},
  };
  auto text = [](const Array& info, std::size_t i) {
    return info.at(i).isText() ? info.at(i).text() : std::string();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Array info;
    EXPECT_EQ(this->productInfo("LUM", c.code, c.kind, info), c.found);
    ASSERT_EQ(info.size(), 20u);
    EXPECT_EQ(text(info, 0), c.material);
    EXPECT_EQ(text(info, 1), c.group);
    EXPECT_EQ(text(info, 2), c.type);
    EXPECT_EQ(text(info, 3), c.stock);
    EXPECT_EQ(text(info, 6), c.description);
  }
  // Clean coat and UV: the DBF store asks UV first, the SQL stores clean coat.
  Array info;
  EXPECT_TRUE(this->productInfo("LUM", "CU0001", "O", info));
  EXPECT_EQ(text(info, 2), this->sqlStore() ? "03" : "05");
  EXPECT_EQ(text(info, 0), "1100");
  // Through the installation's store: a fresh array, an empty code not found.
  info = {Value("old")};
  EXPECT_TRUE(catalogue::GETPRODUCTINFO("LUM", "SV15  ", "L", info));
  EXPECT_EQ(text(info, 6), "Lumo Single 1.5");
  EXPECT_FALSE(catalogue::GETPRODUCTINFO("LUM", "  ", "L", info));
  ASSERT_EQ(info.size(), 20u);
  for (const Value& v : info) EXPECT_TRUE(v.isNil());
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

using catalogue::OptionProduct;

TYPED_TEST(CatalogueStores, OptionProductByOptionOrColourCode) {
  if (!this->ready()) return;
  // A tint 3 without the gradient mark, and an option of two kinds.
  this->put("OPTION", {{"SUPPCODE", "LUM"},
                       {"OPTCODE", "GT0001"},
                       {"DESCR", "Deep tint"},
                       {"TINT", "3"},
                       {"FILTER", "0"},
                       {"PLASTIC", "1"}});
  this->put("OPTION",
            {{"SUPPCODE", "LUM"}, {"OPTCODE", "MX0001"}, {"DESCR", "Mixed"}, {"COAT", "1"}, {"TINT", "2"}});
  const bool sql = this->sqlStore();
  struct Case {
    const char* code;
    bool colour, found;
    const char* description;
    const char* kind;  // the one kind flag set
    const char* type;  // cTintType / cCoatType as the store sets it
    const char* ordType;
    bool mineral, gradient, includesTint;
  };
  const Case cases[] = {
      {"AR0001", false, true, "Lumo Clear anti-reflective", "lCoat", sql ? "1" : "", sql ? "03" : "", true,
       false, false},
      {"TI0001", false, true, "Tint uniform", "lTint", "1", sql ? "02" : "", true, false, false},
      {"HC0001", false, true, "Hard coat", "lHard", "", sql ? "04" : "", false, false, false},
      {"CL0001", false, true, "Clean coat", "lClean", "", sql ? "03" : "", true, false, false},
      {"UV0001", false, true, "UV protection 400", "lUV", "", sql ? "05" : "", true, false, false},
      // A colour code: the colour's description, its option's flags.
      {"B25", false, true, "Brown 25 %", "lTint", "1", sql ? "02" : "", true, false, false},
      {"GT0001", false, true, "Deep tint", "lTint", "3", sql ? "02" : "", false, true, false},
      // The first kind decides; the SQL reader notes the other as included.
      {"MX0001", false, true, "Mixed", "lCoat", sql ? "1" : "", sql ? "03" : "", false, false, sql},
      {"AR0001", true, false, "", "", "", "", false, false, false},  // no colour of that code
      {"NONE", false, false, "", "", "", "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.colour ? " as colour" : ""));
    auto o = std::make_shared<OptionProduct>();
    o->read_Product("LUM", "PRISM1");
    ASSERT_EQ(o->read_Product("LUM", c.code, c.colour), c.found);
    if (!c.found) {
      // The earlier option stays.
      EXPECT_EQ(o->cCode, "PRISM1");
      EXPECT_EQ(platform::trimRight(o->cDescr), "Prism surcharge");
      continue;
    }
    EXPECT_EQ(o->cSupplier, "LUM");
    EXPECT_EQ(o->cCode, c.code);
    // DBF descriptions keep the field's width.
    EXPECT_EQ(platform::trimRight(o->cDescr), c.description);
    for (const char* kind : {"lCoat", "lTint", "lHard", "lClean", "lUV"})
      EXPECT_EQ(platform::getMember(Value(o), kind).value.logical(), std::string(kind) == c.kind) << kind;
    EXPECT_EQ(o->lTint ? o->cTintType : o->cCoatType, c.type);
    EXPECT_EQ(o->cOrdType, c.ordType);
    EXPECT_EQ(o->lMineral, c.mineral);
    EXPECT_EQ(o->lGradient, c.gradient);
    EXPECT_EQ(o->lTintIncl, c.includesTint);
  }
}

TYPED_TEST(CatalogueStores, OptionProductSettingsAndEditions) {
  if (!this->ready()) return;
  // Unset until cleared or read; clear gives the supplier its width.
  auto o = std::make_shared<OptionProduct>();
  EXPECT_TRUE(platform::getMember(Value(o), "cSupplier").value.isNil());
  EXPECT_TRUE(platform::getMember(Value(o), "lCoat").value.isNil());
  o->clear();
  EXPECT_EQ(platform::getMember(Value(o), "cSupplier").value.text(), "   ");

  this->setting("PRODUCT", "SHOWCODEOPT", "YES");
  o = std::make_shared<OptionProduct>();
  ASSERT_TRUE(o->read_Product("LUM", "TI0001"));
  EXPECT_EQ(platform::trimRight(o->cDescr), "TI0001  Tint uniform");
  // Only DATAACCESS "DBASE" of MEROVANT, in capitals, reads the DBF tables;
  // this fixture's DBF store has no SQL connection to fall back on.
  if (!this->sqlStore()) {
    this->setting("MEROVANT", "DATAACCESS", "dbase");
    EXPECT_FALSE(o->read_Product("LUM", "TI0001"));
    this->setting("MEROVANT", "DATAACCESS", "DBASE");
  }

  // A tint above 2 is a gradient, except in the XAJ edition.
  this->setting("CONFIGURATION", "TYPE", "XAJ");
  this->put("OPTION", {{"SUPPCODE", "LUM"}, {"OPTCODE", "GT0001"}, {"TINT", "3"}, {"FILTER", "0"}});
  o = std::make_shared<OptionProduct>();
  ASSERT_TRUE(o->read_Product("LUM", "GT0001"));
  EXPECT_FALSE(o->lGradient);

  // XOK: by colour type; the DBF reader looks at the colour's option code,
  // the SQL reader at the code as asked.
  this->setting("CONFIGURATION", "TYPE", "XOK");
  this->setting("COLORTYPE", "ITEM01", "AA;Plain;0");
  this->setting("COLORTYPE", "ITEM02", "TI;Gradient;0");
  this->setting("COLORTYPE", "ITEM03", "BG;Second;0");
  struct Case {
    const char* code;
    bool gradient, gradient10;
  };
  const Case cases[] = {{"TI0001", true, false},
                        {"BG1", !this->sqlStore(), this->sqlStore()},  // colour of TI0002
                        {"GT0001", false, false}};
  for (const auto& c : cases) {
    o = std::make_shared<OptionProduct>();
    ASSERT_TRUE(o->read_Product("LUM", c.code)) << c.code;
    EXPECT_EQ(o->lGradient, c.gradient) << c.code;
    EXPECT_EQ(o->lGradient10, c.gradient10) << c.code;
  }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

TYPED_TEST(CatalogueStores, LookupsByNameTakeTheirArgumentsInOrder) {
  if (!this->ready()) return;
  platform::FunctionRegistry registry;
  catalogue::registerCatalogueFunctions(registry);
  this->put("PRODFRAME", {{"SUPPCODE", "LUM"},
                          {"FRAMENO", "TF-1"},
                          {"FREFERENCE", "Test frame"},
                          {"INFO", "INFO#SEP#PRICE;89.50#REPLACEPRICE;45.00"}});
  auto args = [](std::size_t a, std::size_t b, std::size_t c) {
    return [=](const Value&, const std::vector<Value>& v) { return shown(v[a]) + shown(v[b]) + shown(v[c]); };
  };
  auto trimmed = [](std::size_t i, std::size_t item) {
    return [=](const Value& result, const std::vector<Value>& v) {
      return shown(result) + platform::trimRight(v[i].text()) + shown((*v[item].array())[0]);
    };
  };
  std::vector<NamedCall> calls = {
      {"GETPRODTEXT_ZU6",
       {"LUM", "SV15  ", "L", byRef(Value(false)), byRef(Value("")), Value()},
       "Lumo Single 1.5"},
      {"GETPRODUCTINFO",
       {"LUM", "AR0001", "O", Value(), byRef(Value())},
       "031111",
       [](const Value&, const std::vector<Value>& v) {
         return shown((*v[4].array())[2]) + shown((*v[4].array())[0]);
       }},
  };
  if (this->sqlStore()) {
    calls.push_back({"GETLENSPRICE_SQL",
                     {"LUM", "TST   ", "72", -6.0, 0.0, 0.0, byRef(Value()), Value(), byRef(Value()),
                      byRef(Value()), byRef(Value()), Value()},
                     "140NILNIL",
                     args(9, 6, 10)});
    calls.push_back({"GETOPTIONPRICE_SQL",
                     {"LUM", "AR0001", "PRIN16", "2", false, true, byRef(Value()), Value()},
                     ".T.35",
                     [](const Value& r, const std::vector<Value>& v) { return shown(r) + shown(v[6]); }});
    calls.push_back({"GETFRAMEPRICE_SQL_ZU6",
                     {"LUM", "TF-1", byRef(Value()), byRef(Value("x")), byRef(Value()), true, Value()},
                     ".T.Test frame45",
                     trimmed(2, 4)});
    calls.push_back(
        {"GETPRODTEXT_SQL_ZU6", {"LUM", "B25", "C", byRef(Value()), byRef(Value()), Value()}, "Brown 25 %"});
    calls.push_back({"GETPRODUCTINFO_SQL_ZU6",
                     {"LUM", "SV15  ", "L", byRef(Value::newArray({})), Value()},
                     "01",
                     [](const Value&, const std::vector<Value>& v) { return shown((*v[3].array())[2]); }});
  } else {
    calls.push_back({"GETFRAMEPRICE_DBF_ZU6",
                     {"LUM", "TF-1", byRef(Value()), byRef(Value("x")), byRef(Value()), true},
                     ".T.Test frame45",
                     trimmed(2, 4)});
    calls.push_back({"GETPRODUCTINFO_DBF_ZU6",
                     {"LUM", "SV15  ", "L", byRef(Value::newArray({}))},
                     "01",
                     [](const Value&, const std::vector<Value>& v) { return shown((*v[3].array())[2]); }});
  }
  runNamedCalls(registry, calls);
  // The option product's methods by name.
  const platform::ObjectPtr made = platform::classes().create("OptionProduct");
  ASSERT_TRUE(made);
  const Value option(made);
  EXPECT_TRUE(platform::callMethod(option, "read_Product", {Value("LUM"), Value("B25"), Value(false)})
                  .value.logical());
  EXPECT_EQ(platform::getMember(option, "cCode").value.text(), "B25");
  EXPECT_TRUE(platform::getMember(option, "lTint").value.logical());
}

}  // namespace
}  // namespace orv::test
