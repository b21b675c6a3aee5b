// The order data helpers that need no server: price components of a rebuilt
// component list, import defaults, production values, the supplier of a
// lens code in the DBF catalogue, shape resizing, and the methods by name.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/Zu6Tables.h"
#include "config/Memofield.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "formats/vca/VcaFunctions.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/order/OrderDataHelpers.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "shape/geometry/PolarShape.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "util/StrToHex.h"

namespace orv::test {
namespace {

using order::Order_Header;
using order::Order_Side;
using platform::Array;
using platform::Value;

// Builds a component entry as code, type and an empty third text. The tests store these in a
// side's aCode and also pass them as the old list to compare with.
Value entry(const char* code, const char* type) {
  return Value::newArray({Value(code), Value(type), Value("")});
}
// The three prices ascend from p1 and the last value is fixed at 5, so price("B", 20) holds B, 20,
// 21, 22, 5. Distinct values make a swapped column or a price from the wrong component visible.
Value price(const char* special, double p1) {
  return Value::newArray({Value(special), Value(p1), Value(p1 + 1), Value(p1 + 2), Value(5)});
}
// Joins the first element's text and the remaining numbers, rounded to whole ones, with bars. A
// slot that holds no array reads NIL, which differs from a blank entry (|0|0|0|0), so an unfilled
// slot fails the comparison. An array must have at least one element.
std::string shownPrice(const Value& v) {
  if (!v.isArray()) return "NIL";
  const Array& a = *v.array();
  std::string out = a[0].text();
  for (std::size_t i = 1; i < a.size(); ++i) out += "|" + platform::fixedText(a[i].number(), 0);
  return out;
}

// Gives each test its own directory, settings and cleared order. Members are destroyed in reverse
// order of declaration, so the order goes first and pub_ last, and cwd goes before the directory
// it was built from.
class OrderDataHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working directory changes first because both settings files are opened below by bare
    // name.
    cwd = std::make_unique<ScopedCwd>(dir.path());
    dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=\r\n");
    // The leading zeros matter: ImportDefaults expects this number back as 123, padded with blanks
    // on the left.
    dir.write("USER.INI", "[CUSTOMER]\r\nNUMBER=00123\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    order = Order_Header::create();
    order->init();
    order->clear();
  }
  void TearDown() override {
    // The work areas are not members of the fixture, so a table left open would outlast the test.
    // They are closed while the working directory is still the one the relative PRODUCT path
    // refers to.
    platform::dbf::workAreas().closeAll();
    cwd.reset();
  }
  // Runs a method through the class information instead of a direct C++ call, so it reaches what
  // registerOrderDataMethods has entered. The view is taken once all arguments are in the list,
  // and the list lives until the call has returned.
  Value call(platform::Object& o, const char* name, std::vector<Value> args = {}) {
    platform::ArgList list;
    for (Value& v : args) list.add(std::move(v));
    platform::CallArgs view = list.view();
    return o.classInfo().callMethod(o, name, view);
  }

  ScopedPub pub_;
  TempDir dir;
  std::unique_ptr<ScopedCwd> cwd;
  std::shared_ptr<Order_Header> order;
};

// ---- price components ------------------------------------------------------

TEST_F(OrderDataHelpers, PriceComponentsFollowTheirComponents) {
  struct Case {
    const char* name;
    std::vector<Value> oldCode;
    std::vector<Value> oldPrices;
    std::vector<Value> newCode;
    std::vector<std::string> expected;  // the first entries; the rest must be blank
  };
  // What shownPrice makes of an entry with an empty text and four zeros.
  const std::string blank = "|0|0|0|0";
  // Together the cases fix the order of matching: the same code goes before the same type, and an
  // old entry serves once. With old C1 and new C9, C1, the price B goes to C1 although C9 comes
  // first and has type 03 too; C9 stays blank. When C1 is gone from the new list, C9 does take B.
  const Case cases[] = {
      {"a new coating between lens and tint",
       {entry("L1", "01"), entry("T1", "02")},
       {price("A", 10), price("B", 20)},
       {entry("L1", "01"), entry("C1", "03"), entry("T1", "02")},
       {"A|10|11|12|5", blank, "B|20|21|22|5"}},
      {"an unchanged list keeps its entries",
       {entry("L1", "01"), entry("C1", "03")},
       {price("A", 10), price("B", 20)},
       {entry("L1", "01"), entry("C1", "03")},
       {"A|10|11|12|5", "B|20|21|22|5"}},
      {"no old price components",
       {entry("L1", "01"), entry("C1", "03")},
       {},
       {entry("L1", "01"), entry("C1", "03")},
       {blank, blank}},
      {"two coatings swapped keep their own prices",
       {entry("L1", "01"), entry("C1", "03"), entry("C2", "03")},
       {price("A", 10), price("B", 20), price("C", 30)},
       {entry("L1", "01"), entry("C2", "03"), entry("C1", "03")},
       {"A|10|11|12|5", "C|30|31|32|5", "B|20|21|22|5"}},
      {"one old coating serves one of two new ones",
       {entry("L1", "01"), entry("C1", "03")},
       {price("A", 10), price("B", 20)},
       {entry("L1", "01"), entry("C9", "03"), entry("C1", "03")},
       {"A|10|11|12|5", blank, "B|20|21|22|5"}},
      {"a coating of another code takes the price of its type",
       {entry("L1", "01"), entry("C1", "03")},
       {price("A", 10), price("B", 20)},
       {entry("L2", "01"), entry("C9", "03")},
       {"A|10|11|12|5", "B|20|21|22|5"}},
      {"old prices shorter than the old list",
       {entry("L1", "01"), entry("T1", "02")},
       {price("A", 10)},
       {entry("L1", "01"), entry("T1", "02")},
       {"A|10|11|12|5", blank}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order_Side& s = *order->oSideR;
    // A fresh array for each case, so that no component of the case before remains in the later
    // slots.
    s.aCode = std::make_shared<Array>(Order_Side::kSlots);
    for (std::size_t i = 0; i < c.newCode.size(); ++i) (*s.aCode)[i] = c.newCode[i];
    Array oldCode(Order_Side::kSlots);
    for (std::size_t i = 0; i < c.oldCode.size(); ++i) oldCode[i] = c.oldCode[i];
    // The old prices keep their short length, while the old codes fill all slots. The merge
    // therefore has to cope with a component that has no price at its position, and with no prices
    // at all.
    production::mergePriceComp(s, oldCode, Array(c.oldPrices));
    // Stops here on a wrong size, since the loop below reads 20 elements by index.
    ASSERT_EQ(s.aPriceComp->size(), 20u);
    // aPriceComp is not reset between cases, so the blank tail also shows that old results are
    // replaced: the first case leaves B in slot 3, and the second expects that slot blank.
    for (std::size_t i = 0; i < 20; ++i)
      EXPECT_EQ(shownPrice((*s.aPriceComp)[i]), i < c.expected.size() ? c.expected[i] : blank) << i + 1;
  }
}

// ---- import defaults and production values ----------------------------------

TEST_F(OrderDataHelpers, ImportDefaults) {
  // Holds the clock at 7:08:09 on 6 May 2026, so that the entry date and time can be compared with
  // fixed texts.
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 5, 6), 7, 8, 9);
  Order_Header& o = *order;
  o.cOrdNumb = "N1";
  o.cCustNumb = "C1";
  o.cSupplier = "S1";
  // Without arguments the order number, customer number and supplier already in the order must
  // survive.
  production::set_Add_Data(o);
  EXPECT_EQ(o.cOrdNumb + o.cCustNumb + o.cSupplier, "N1C1S1");
  EXPECT_EQ(o.cRecStat + o.cEntryType + o.cOrdType + o.cRecType, "IMPTIRN");
  EXPECT_EQ(o.dEntryDate.dtos(), "20260506");
  EXPECT_EQ(o.cEntryTime, "07:08:09");

  // The first call has filled the record type, and a filled one is kept. It is emptied so that the
  // default is chosen again, this time with lForm set, which gives F.
  o.cRecType = "";
  o.oForm->lForm = true;
  production::set_Add_Data(o, "77", "4711", "LUM", "ANNA", "in.dbf");
  EXPECT_EQ(o.cOrdNumb, "77");
  EXPECT_EQ(o.cCustNumb, "       123");  // the installation's own number, not the argument
  EXPECT_EQ(o.cSupplier + o.cUser + o.cEntryFile, "LUMANNAin.dbf");
  EXPECT_EQ(o.cRecType, "F");
  o.cRecType = "N";
  production::set_Add_Data(o);
  EXPECT_EQ(o.cRecType, "N");  // filled by the import: kept

  // A missing number and one without digits both become 0, right-aligned in ten characters like
  // any other. The argument 4711 does not step in for them.
  for (const char* number : {"", "abc"}) {
    SCOPED_TRACE(number);
    pub().oUserIni->SetString("CUSTOMER", "NUMBER", number);
    production::set_Add_Data(o, "", "4711");
    EXPECT_EQ(o.cCustNumb, "         0");
  }
  // The number as shops write it: the same customer in every form.
  for (const char* number : {"\"00123\"", "\t123\t", "123 ; own", "'123' # shop"}) {
    SCOPED_TRACE(number);
    // Quotes, tabs and whatever follows a semicolon or hash must drop away before the number is
    // padded: three digits after seven blanks.
    pub().oUserIni->SetString("CUSTOMER", "NUMBER", number);
    production::set_Add_Data(o, "", "4711");
    EXPECT_EQ(o.cCustNumb, "       123");
  }
}

TEST_F(OrderDataHelpers, ProductionValuesTakenBack) {
  auto p = std::make_shared<production::Production_Header>();
  // The right side carries both masks and the left only the ink mask, so a mask that is present
  // and one that is missing are checked in the same call.
  p->oSideR->nMBase = 6.5;
  p->oSideR->oMemoSpecial->setString("ENGMASK", "E1").setString("INKMASK", "I1");
  p->oSideL->nMBase = 4;
  p->oSideL->oMemoSpecial->setString("INKMASK", "I2");
  Order_Side& r = *order->oSideR;
  Order_Side& l = *order->oSideL;
  r.nBasCurv = l.nBasCurv = 1;
  l.cEngMask = "KEEP";

  // With both switches off the call still succeeds, but neither base curves nor masks are taken
  // over: the curves still add up to 1 + 1.
  EXPECT_TRUE(production::setProduction(*order, *p, false, false));
  EXPECT_EQ(r.nBasCurv + l.nBasCurv, 2);
  EXPECT_EQ(r.cEngMask + r.cInkMask, "");

  EXPECT_TRUE(production::setProduction(*order, *p, true, true));
  EXPECT_EQ(r.nBasCurv, 6.5);
  EXPECT_EQ(l.nBasCurv, 4);
  EXPECT_EQ(r.cEngMask + "/" + r.cInkMask, "E1/I1");
  EXPECT_EQ(r.oMemoSpecial->getString("ENGMASK") + r.oMemoSpecial->getString("INKMASK"), "E1I1");
  // The left side has no engraving mask: its own and the header's tag stay.
  EXPECT_EQ(l.cEngMask + "/" + l.cInkMask, "KEEP/I2");
  // The default shows that the tag is absent, which an empty answer would not tell apart from an
  // empty tag.
  EXPECT_EQ(l.oMemoSpecial->getString("ENGMASK", "none"), "none");
  // The order itself has one tag per mask for both sides. Where both sides have a mask the left
  // one's value stands at the end, I2 over I1; the engraving mask exists on the right only, so E1
  // remains.
  EXPECT_EQ(order->oMemoSpecial->getString("BRAND_ENGMASK"), "E1");
  EXPECT_EQ(order->oMemoSpecial->getString("BRAND_INKMASK"), "I2");
}

// ---- supplier of a lens code -----------------------------------------------

TEST_F(OrderDataHelpers, SupplierFromTheDbfLensTypes) {
  // The path has to be set before the tables are created and opened, because both steps take it
  // from these settings. Only then can the table be fetched by name and dereferenced.
  pub().oLensIni->SetString("PATH", "PRODUCT", "PRODUCT\\");
  tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("LENSTYPE;LENSRANGE;OPTION;COLOR", *pub().oLensIni));
  data::DBF_Table& t = *tables::dbfTable("LENSTYPE");
  // SV15 is held by two suppliers and PR20 by BBB alone, so the answer tells which lens code was
  // looked up and which supplier came first in the list.
  for (const auto& [supplier, lens] :
       std::vector<std::pair<const char*, const char*>>{{"AAA", "SV15"}, {"BBB", "SV15"}, {"BBB", "PR20"}}) {
    data::RecordPtr r = t.Record();
    r->set("SUPPCODE", supplier);
    r->set("LENSCODE", lens);
    r->set("DESCR", "lens");
    ASSERT_TRUE(t.insert(r));
  }
  struct Case {
    const char* name;
    const char* access;  // MEROVANT/DATAACCESS
    std::vector<std::string> suppliers;
    bool rightOrdered;
    const char* expected;
  };
  // In the last case the list is the same as in the first, but PR20 of the left lens is looked up:
  // AAA lacks it, so BBB is the answer. The right lens would have given AAA.
  const Case cases[] = {
      {"first of two that hold the code", "DBASE", {"AAA", "BBB"}, true, "AAA"},
      {"the one that holds it", "DBASE", {"ZZZ", "BBB"}, true, "BBB"},
      {"a long code is cut to three", "DBASE", {"BBBX"}, true, "BBB"},
      {"none holds it", "DBASE", {"ZZZ"}, true, "OLD"},
      {"an empty list", "DBASE", {}, true, "OLD"},
      {"SQL data access", "", {"AAA"}, true, "OLD"},
      {"the left lens when the right side is not ordered", "DBASE", {"AAA", "BBB"}, false, "BBB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pub().oLensIni->SetString("MEROVANT", "DATAACCESS", c.access);
    // A marker that no case lists as a supplier; finding it afterwards means that nothing was
    // assigned.
    order->cSupplier = "OLD";
    order->oSideR->lOrder = c.rightOrdered;
    order->oSideL->lOrder = true;
    (*order->oSideR->aCode)[0] = entry("SV15", "01");
    (*order->oSideL->aCode)[0] = entry("PR20", "01");
    // True does not mean that a supplier was found. It is also the answer for an empty list, for
    // no match and for SQL access; false is kept for a look-up that could not be completed.
    EXPECT_TRUE(production::getSupplier(*order, c.suppliers));
    EXPECT_EQ(order->cSupplier, c.expected);
  }
  // Data access named in the other section.
  pub().oLensIni->SetString("MEROVANT", "DATAACCESS", "");
  pub().oLensIni->SetString("CONFIGURATION", "DATAACCESS", "DBASE");
  // The last case left the right side unordered. Without this the look-ups below would go by the
  // left lens, PR20, and the check for an empty lens code on the right would test nothing.
  order->oSideR->lOrder = true;
  EXPECT_TRUE(production::getSupplier(*order, {"BBB"}));
  EXPECT_EQ(order->cSupplier, "BBB");
  // A side without a lens code finds nothing.
  (*order->oSideR->aCode)[0] = entry("", "");
  order->cSupplier = "OLD";
  EXPECT_TRUE(production::getSupplier(*order, {"AAA"}));
  EXPECT_EQ(order->cSupplier, "OLD");
}

// Another program empties the lens types' index to rebuild it and leaves it
// so: no supplier is taken, the one a later look-up might answer neither.
TEST_F(OrderDataHelpers, ASupplierLookUpCutShortTakesNoneAndSaysSo) {
  pub().oLensIni->SetString("PATH", "PRODUCT", "PRODUCT\\");
  pub().oLensIni->SetString("MEROVANT", "DATAACCESS", "DBASE");
  tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("LENSTYPE", *pub().oLensIni));
  data::DBF_Table& t = *tables::dbfTable("LENSTYPE");
  data::RecordPtr r = t.Record();
  r->set("SUPPCODE", "BBB");
  r->set("LENSCODE", "SV15");
  ASSERT_TRUE(t.insert(r));
  (*order->oSideR->aCode)[0] = entry("SV15", "01");
  order->oSideR->lOrder = true;
  order->cSupplier = "OLD";
  // Cuts the index file to zero bytes while the table stays open. This has to follow the insert,
  // which needs a working index.
  std::filesystem::resize_file(dir.path() / "PRODUCT" / t.aIndName.at(0).cFile, 0);
  // Filled beforehand, so an error text that the call leaves untouched is noticed below.
  std::string error = "stale";
  {
    // Limits the wait for the index to half a second inside these braces, as nobody is going to
    // rebuild it here.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    EXPECT_FALSE(production::getSupplier(*order, {"AAA", "BBB"}, &error));
  }
  EXPECT_EQ(order->cSupplier, "OLD");
  EXPECT_NE(error.find("98714"), std::string::npos) << error;
}

// ---- shape resizing --------------------------------------------------------

// An ellipse of the given half axes, 360 points in VCA radius format 1, both eyes.
std::string ellipseRecord(double a, double b) {
  std::string text;
  for (const char* side : {"R", "L"}) {
    text += std::string("TRCFMT=1;360;E;") + side + ";F\r\n";
    std::string line;
    for (int i = 0; i < 360; ++i) {
      const double t = i * std::numbers::pi / 180;
      // The radius of an ellipse at angle t from its centre. For half axes 25 and 16 it is 400 /
      // 16 = 25 at 0 degrees and 400 / 25 = 16 at 90 degrees, written as 2500 and 1600 in
      // hundredths of a millimetre.
      const double r = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
      line += (line.empty() ? "" : ";") + std::to_string(static_cast<int>(std::lround(r * 100)));
      // Ten radii go on a line. As 360 is a multiple of ten, the last point also completes a line
      // and nothing is left over after the loop.
      if (i % 10 == 9) {
        text += "R=" + line + "\r\n";
        line.clear();
      }
    }
  }
  return text;
}

// Turns each pair of hex digits back into a byte, to read a record stored by STRTOHEX. A single
// digit at the end is ignored, and a pair that does not start with a hex digit makes std::stoi
// throw.
std::string fromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// Adds a traced frame to the order: hex record, decoded traces and stored boxes agree with each
// other at 50 by 32, so a test changes just the part it is about.
class ShapeResize : public OrderDataHelpers {
 protected:
  void SetUp() override {
    // The base has to run first, since it creates the order that is filled here.
    OrderDataHelpers::SetUp();
    formats::vca::registerVcaFunctions(platform::functions());
    auto& f = *order->oForm;
    f.lForm = true;
    f.cTracerTyp = "OMAVCA";
    f.cTracerHex = util::STRTOHEX(ellipseRecord(25, 16));
    shape::tracer::VQ_TracerConvert c;
    ASSERT_TRUE(c.SetTracerString(Value(f.cTracerHex), f.cTracerTyp));
    for (auto* s : {f.oSideR.get(), f.oSideL.get()}) {
      // Each side gets an array of its own, as the decoder is a local object that ends with this
      // function.
      s->aTrc = std::make_shared<Array>(*(s == f.oSideR.get() ? c.aTrcR : c.aTrcL));
      // Twice the half axes of the ellipse: width 50, height 32.
      s->aBox = std::make_shared<Array>(Array{Value(50.0), Value(32.0)});
    }
  }
  // {width, height} of a decoded side, to 0.1 mm.
  static std::string box(const platform::ArrayPtr& trace) {
    // Measures the trace itself and not the stored aBox, so a resize that merely updated the box
    // numbers would be noticed.
    const auto shape = shape::geometry::shapeFrom(Value(trace));
    const auto b = shape::geometry::boxOf(*shape);
    return platform::fixedText(b.width(), 1) + "x" + platform::fixedText(b.height(), 1);
  }
};

TEST_F(ShapeResize, UnchangedBoxesLeaveTheTracerData) {
  const std::string hex = order->oForm->cTracerHex;
  // 50.04 rounds to the traced 50.0.
  EXPECT_TRUE(production::resizeShape(*order, {Value(50.04), Value(32.0)}, {}));
  // Without arguments the wanted sizes come from the stored boxes, which still match the traces,
  // so this call has nothing to rescale either.
  EXPECT_TRUE(production::resizeShape(*order));
  EXPECT_EQ(order->oForm->cTracerHex, hex);
  EXPECT_EQ(order->oForm->cTracerTyp, "OMAVCA");
}

TEST_F(ShapeResize, OneSideRescaledAndTheRecordRewritten) {
  // Only the right width changes, by 55 / 50 = 1.1. The empty second argument leaves the left side
  // to its stored box, which already fits.
  EXPECT_TRUE(production::resizeShape(*order, {Value(55.0), Value(32.0)}, {}));
  auto& f = *order->oForm;
  EXPECT_EQ(f.cTracerTyp, "MODVCA");
  EXPECT_EQ(box(f.oSideR->aTrc), "55.0x32.0");
  EXPECT_EQ(f.oSideR->aBox->at(0).number(), 55.0);
  EXPECT_EQ(box(f.oSideL->aTrc), "50.0x32.0");

  const std::string record = fromHex(f.cTracerHex);
  // The record names the right side's value first, then the left's, with two decimals.
  EXPECT_NE(record.find("HBOX=55.00;50.00"), std::string::npos) << record.substr(0, 400);
  EXPECT_NE(record.find("VBOX=32.00;32.00"), std::string::npos);
  // Decoding the rewritten record under its new type shows that the hex text carries the new shape
  // too, not just the arrays in the order.
  shape::tracer::VQ_TracerConvert again;
  ASSERT_TRUE(again.SetTracerString(Value(f.cTracerHex), f.cTracerTyp));
  EXPECT_EQ(box(again.aTrcR), "55.0x32.0");
  EXPECT_EQ(box(again.aTrcL), "50.0x32.0");
}

TEST_F(ShapeResize, TableTypeKeptAndFailuresChangeNothing) {
  auto& f = *order->oForm;
  f.cTracerTyp = "TBLVCA";
  f.cTracerHex = util::STRTOHEX(ellipseRecord(25, 16));
  // Both from the stored boxes: the left side's is larger.
  f.oSideL->aBox = std::make_shared<Array>(Array{Value(52.0), Value(30.0)});
  EXPECT_TRUE(production::resizeShape(*order));
  EXPECT_EQ(f.cTracerTyp, "TBLVCA");
  EXPECT_EQ(box(f.oSideL->aTrc), "52.0x30.0");

  // A side without a stored box and no argument is not resized.
  const std::string hex = f.cTracerHex;
  f.oSideR->aBox = nullptr;
  // The left trace was brought to this size above, so it needs no change, and the call succeeds
  // without rewriting the record.
  f.oSideL->aBox = std::make_shared<Array>(Array{Value(52.0), Value(30.0)});
  EXPECT_TRUE(production::resizeShape(*order));
  EXPECT_EQ(f.cTracerHex, hex);

  f.cTracerHex = "5A5A5A";  // no record a decoder takes
  f.cTracerTyp = "OMAVCA";
  // The size asked for differs from the trace, so the record really has to be decoded. That fails,
  // and the old text must still be there afterwards.
  EXPECT_FALSE(production::resizeShape(*order, {Value(60.0), Value(40.0)}, {}));
  EXPECT_EQ(f.cTracerHex, "5A5A5A");
  // Without lForm the answer is false, unlike the case where the sizes merely need no change.
  f.lForm = false;
  EXPECT_FALSE(production::resizeShape(*order, {Value(60.0), Value(40.0)}, {}));
}

// ---- by name ---------------------------------------------------------------

TEST_F(OrderDataHelpers, MethodsByName) {
  // Has to come before any look-up or call by name below.
  production::registerOrderDataMethods();
  Order_Side& s = *order->oSideR;
  for (const char* name :
       {"addProductInfo", "mergePriceComp", "TranslateComponents", "checkTranslationValue",
        "addTranslationValue", "checkTranslationError", "setProduction", "set_Add_Data", "setHeightAuto"})
    EXPECT_NE(s.classInfo().findMethod(name), nullptr) << name;
  // setProduction, set_Add_Data and setHeightAuto are expected on both classes, so each class
  // needs its own entry for them.
  for (const char* name :
       {"checkDoubleOrder", "getSupplier", "setProduction", "set_Add_Data", "setHeightAuto", "resizeShape"})
    EXPECT_NE(order->classInfo().findMethod(name), nullptr) << name;

  // Arguments in their order: order number, customer number, supplier, user, entry file.
  call(*order, "set_Add_Data", {Value("9"), Value(""), Value("SUP"), Value("USR"), Value("f.txt")});
  EXPECT_EQ(order->cOrdNumb + order->cSupplier + order->cUser + order->cEntryFile, "9SUPUSRf.txt");
  // The side answers with itself.
  (*s.aCode)[0] = entry("L1", "01");
  const Value self =
      call(s, "mergePriceComp", {Value::newArray({entry("L1", "01")}), Value::newArray({price("P", 1)})});
  ASSERT_TRUE(self.isObject());
  // Compares addresses: the caller gets the same side back, not a copy.
  EXPECT_EQ(self.object().get(), &s);
  EXPECT_EQ(shownPrice((*s.aPriceComp)[0]), "P|1|2|3|5");
  // An empty direction: false.
  EXPECT_FALSE(call(s, "TranslateComponents", {Value("")}).logical());
  // Error entry: the lens error replaces any earlier one.
  order->nErrorNumb = -2202;
  EXPECT_FALSE(call(s, "checkTranslationError", {entry("L1", "01")}).logical());
  EXPECT_EQ(order->nErrorNumb, -2201);
  EXPECT_EQ(order->cErrorSide, "R");
  // Records by position: the progression-length choice.
  const Value rows = Value::newArray(
      {Value::newArray({Value("S"), Value("X1"), Value("O"), Value(""), Value(0), Value(3), Value(0)})});
  EXPECT_EQ(call(s, "checkTranslationValue", {rows}).number(), 1);
  // The settings name no data access here, so the call succeeds without any table being open, as
  // in the SQL case of the supplier test.
  EXPECT_TRUE(call(*order, "getSupplier", {Value::newArray({Value("AAA")})}).logical());
}

}  // namespace
}  // namespace orv::test
