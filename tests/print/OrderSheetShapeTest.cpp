// The shape, edging, drill-hole, calculation result and PD blocks of the
// standard order sheet on their rows; a calculation sheet and a QUZ sheet
// printed and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "print/MemberByName.h"
#include "print/PdfReadBack.h"
#include "print/SheetRows.h"
#include "print/sheets/PrintOrderVqr.h"
#include "print/sheets/SheetBlocks.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "ui/PrinterList.h"
#include "util/ValueDump.h"

namespace orv::print {
namespace {

namespace fs = std::filesystem;
using platform::Value;
using test::cell;
using test::dump;
using test::row;
using test::rowCount;
using Rows = std::vector<std::vector<std::string>>;

// The sheet's own positions start inside this border, while words read back are measured from the
// paper's edge. It is added to each expected position.
constexpr double kBorder = 50;
// Height of the sheet's own area; heights grow upwards, so distances from the top are subtracted
// from it.
constexpr double kH = 2870;

// Numbers convert to Value inside the braces; .array() on the result gives the form that members
// such as aBox and aDrillhole take.
Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }

// Holds one order with a shape. Tests pass its state to the block functions through values(),
// which collects it anew on each call.
class ShapeBlocks : public testing::Test {
 protected:
  // Runs once per test here. The case loops below do not repeat it, so each case has to set
  // everything that the one before it changed.
  void SetUp() override {
    pub().nPubCodePage = 0;
    pub().oLang = std::make_shared<config::VQ_Language>();
    lens("");
    order->clear();
    // Without this flag the shape table is a single empty row, as the first test shows.
    order->oForm->lForm = true;
    products = arr({Value(std::make_shared<catalogue::LensProduct>("R")),
                    Value(std::make_shared<catalogue::LensProduct>("L"))});
  }
  // The PDF device is written in front of every text, so `text` has to start with its own section
  // header. The language object is left as it is.
  void lens(const std::string& text) {
    dir.write("MEROVANT.INI", "[PRINTER]\r\nDEVNAME=PDF:" + file.string() + "\r\n" + text);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  catalogue::LensProduct& product(size_t i) {
    return static_cast<catalogue::LensProduct&>(*products.array()->at(i).object());
  }
  // A calculation sheet takes a pair of order and comparison lens, an order sheet the order alone.
  // Results, thickness and comparison stay nil unless given, which the blocks treat as not
  // calculated.
  SheetValues values(const std::string& kind = "O", const Value& results = {}, const Value& thickness = {},
                     const Value& comparison = {}) {
    const Value o = kind == "C" ? arr({Value(order), comparison}) : Value(order);
    SheetValues v = sheetValues(o, kind, Value(), results, thickness);
    v.ownProducts = products;  // as if the set-up had read them
    return v;
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  fs::path file = dir.path() / "sheet.pdf";
  ScopedPub saved;
  std::shared_ptr<order::Order_Header> order = order::Order_Header::create();
  Value products;
};

TEST_F(ShapeBlocks, ShapeTableAndTheCorrectionRow) {
  order->oForm->lForm = false;
  SheetTable t = shapeBlock(values());
  EXPECT_EQ(rowCount(t), 1u);
  // The empty row still has the full eleven columns of the table.
  EXPECT_EQ(row(t, 1), std::vector<std::string>(11, ""));

  order->oForm->lForm = true;
  auto& f = *order->oForm;
  f.nDbl = 18;
  f.nDrMinThk = 2.2;
  // Just the right side has a box. The left one is still printed, as " 0.0 /  0.0".
  f.oSideR->aBox = arr({52.0, 40.5}).array();
  f.oSideR->nDecX = -2;
  f.oSideL->nDecY = 1.5;
  // A hole on one side is enough to fill rows 6 and 7 with the minimum thickness 2.2.
  f.oSideL->aDrillhole = arr({arr({1.0, 0.0, 0.0, 0.0})}).array();  // left only
  // Both corrections are set from the start, yet row 5 stays empty until PRINTCORR is switched on.
  f.oSideR->nCorr = 0.1;
  f.oSideL->nCorr = -0.2;
  t = shapeBlock(values());
  ASSERT_EQ(rowCount(t), 7u);
  EXPECT_EQ(row(t, 1), (std::vector<std::string>{"", "", "", "Box", "", "", "", "Box", "", "", ""}));
  EXPECT_EQ(row(t, 2)[3], "52.0 / 40.5");
  EXPECT_EQ(row(t, 2)[7], " 0.0 /  0.0");
  EXPECT_EQ(row(t, 3),
            (std::vector<std::string>{"L_40 X", " -2.0", "", "", "", "L_39", "", "", "", "L_40 X", "  0.0"}));
  EXPECT_EQ(row(t, 4)[5], "18.0");
  EXPECT_EQ(row(t, 4)[10], "  1.5");
  EXPECT_EQ(cell(t, 6, 6), "L_45");
  EXPECT_EQ(cell(t, 7, 6), " 2.2");
  EXPECT_EQ(row(t, 5), std::vector<std::string>(11, ""));  // no correction flag

  // The correction row: the two values, plus the customer's matrix without
  // a frame number; a matrix too short counts 0.
  struct Case {
    // `right` and `left` are the expected texts in columns 2 and 11 of row 5.
    std::string why, frameNo, frameType, materialR;
    bool customerFound, leftOrdered;
    order::Customer::EdgeMatrix matrix;
    std::string right, left;
  };
  // Six rows of four, counted from 0 here, so full[4][1] is row 5, column 2.
  order::Customer::EdgeMatrix full(6, std::vector<double>(4, 0));
  full[4][1] = 0.5;   // row 5, column 2
  full[5][3] = 0.25;  // row 6, column 4
  // The row comes from the frame type and the column from the material. Type 3 with material 2
  // adds 0.5 on the right: 0.1 + 0.5 = 0.60. The left side, not ordered there, keeps -0.20.
  // Without both codes the 0.25 of row 6, column 4 goes to each side: 0.35 and 0.05.
  for (const Case& c : std::vector<Case>{
           {"frame number: values unchanged", "F1", "3", "2", true, true, full, "  0.10", " -0.20"},
           {"type 3, material 2: row 5 column 2", "", "3", "2", true, false, full, "  0.60", " -0.20"},
           {"no frame type: row 6", "", "", "", true, true, full, "  0.35", "  0.05"},
           {"a short matrix counts 0", "", "3", "2", true, true, {{1, 2}}, "  0.10", " -0.20"},
           {"no customer: no row", "", "3", "2", false, true, full, "", ""},
       }) {
    lens("[CONFIGURATION]\r\nPRINTCORR=YES\r\n");
    order->cFrameNo = c.frameNo;
    f.cFTyp = c.frameType;
    // Just the right product gets a material. The left one has none in each case.
    product(0).cMaterial = c.materialR;
    order->oSideR->lOrder = true;
    order->oSideL->lOrder = c.leftOrdered;
    SheetValues v = values();
    // Flag and customer are filled in by hand after values(). The customer object is there even in
    // the case without a customer, so it is the flag that decides whether row 5 is printed.
    v.customerFlag = c.customerFound;
    v.customer = std::make_shared<order::Customer>();
    v.customer->aEdgeMatrix = c.matrix;
    t = shapeBlock(v);
    EXPECT_EQ(cell(t, 5, 2), c.right) << c.why;
    EXPECT_EQ(cell(t, 5, 11), c.left) << c.why;
    EXPECT_EQ(cell(t, 5, 1), c.customerFound ? "L_69" : "") << c.why;
  }
}

TEST_F(ShapeBlocks, EdgingTableAndTheBevelSeenFromTheBack) {
  // Keys are pairs: frame and edge type for a material, position and front flag for a bevel. Both
  // -2;1 and 2;1 are listed, so the text shows which position was looked up.
  dir.write("FRAME.INI",
            "[MATERIAL]\r\nCONTROL01=3;2\r\nDESCRIPTION01=Nylor\r\n[BEVEL]\r\nCONTROL01=-2;"
            "1\r\nDESCRIPTION01=Back\r\n"
            "CONTROL02=2;1\r\nDESCRIPTION02=Front\r\n");
  pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
  auto& f = *order->oForm;
  // The blanks around both codes must not stop them from matching "3;2".
  f.cFTyp = " 3";
  f.cETyp = "2 ";
  f.lPolish = true;
  auto& r = *f.oSideR;
  // Seen from the back the position changes sign and the share is taken from the other end: 2 and
  // 30 become -2 and 100 - 30 = 70, printed as "Back 70.00 mm". An unconverted position would have
  // given "Front".
  r.cBevP = "2";
  r.nBevM = 30;
  r.lFront = true;
  // A width of 0.6 is printed, while the depth of 0 leaves its cell empty.
  r.nGWidth = 0.6;
  r.nGDepth = 0;
  f.oSideL->nPinB = 1;  // the left side's pin bevel is not printed
  struct Case {
    // Empty `values` means that just the heading row is compared.
    std::string why, ini, kind;
    std::vector<std::string> heading, values;
  };
  const std::vector<std::string> heading = {"L_136", "L_36", "L_209", "L_210", "L_44", "L_46"};
  // Position 2 from the front is -2 from the back, its value 100 - 30.
  for (const Case& c : std::vector<Case>{
           {"no FRAME: defaults", "", "O", {"", "", "", "", "", ""}, {}},
           {"built",
            "[CONFIGURATION]\r\nFRAME=YES\r\n",
            "O",
            heading,
            {"Nylor", "Back 70.00 mm", "0.6", "", "L_7055", "L_7054"}},
           {"KWE calculation sheet: defaults",
            "[CONFIGURATION]\r\nFRAME=YES\r\n[MEROVANT]\r\nTYPE=KWE\r\n",
            "C",
            {"", "", "", "", "", ""},
            {}},
           {"KWE order sheet: built",
            "[CONFIGURATION]\r\nFRAME=YES\r\n[MEROVANT]\r\nTYPE=KWE\r\n",
            "O",
            heading,
            {"Nylor", "Back 70.00 mm", "0.6", "", "L_7055", "L_7054"}},
           {"JQX edition and type",
            "[CONFIGURATION]\r\nFRAME=YES\r\nTYPE=JQX\r\n",
            "O",
            {"L_136", "", "", "", "", "L_46"},
            {"Nylor", "", "", "", "", "L_7054"}},
       }) {
    // Only settings and sheet kind change between the cases; the shape is reused. If the block
    // stored its converted bevel, the next case would start from -2 and 70.
    lens(c.ini);
    const SheetTable t = edgingBlock(values(c.kind));
    EXPECT_EQ(row(t, 1), c.heading) << c.why;
    if (!c.values.empty()) {
      ASSERT_EQ(rowCount(t), 2u) << c.why;
      EXPECT_EQ(row(t, 2), c.values) << c.why;
    }
  }
  // The caller's shape keeps its bevel.
  EXPECT_EQ(r.cBevP, "2");
  EXPECT_EQ(r.nBevM, 30);
  // An unknown pair: the codes as stored; a pin bevel on the right.
  lens("[CONFIGURATION]\r\nFRAME=YES\r\n");
  // No entry exists for this pair, so the codes are joined as stored, and the blank of "2 " shows
  // up in the text.
  f.cFTyp = "9";
  // Turns column 5 from L_7055 to L_7054. The left side's nPinB did not do so in the cases above.
  r.nFPinB = 2;
  r.nGWidth = 0;
  const SheetTable t = edgingBlock(values());
  EXPECT_EQ(cell(t, 2, 1), "9 / 2 ");
  EXPECT_EQ(cell(t, 2, 3), "");
  EXPECT_EQ(cell(t, 2, 5), "L_7054");
}

// Ten rows {right, left, right compared, left compared}; rows 5.. are holes.
Value thicknessList(const std::vector<std::vector<Value>>& holes) {
  platform::Array rows;
  // Row i is i times {1, 1.5, 2, 2.5}, so a printed number tells its source: 4.5 can only be row 3
  // on the left. These four rows feed the result table.
  for (int i = 1; i <= 4; ++i) rows.push_back(arr({i * 1.0, i * 1.5, i * 2.0, i * 2.5}));
  // A nil entry means that this side has no such hole, which is not the same as a thickness of 0.
  for (const auto& h : holes) rows.push_back(Value::newArray(platform::Array(h.begin(), h.end())));
  return Value::newArray(std::move(rows));
}

TEST_F(ShapeBlocks, DrillHoleTables) {
  auto& f = *order->oForm;
  const Value holes =
      thicknessList({{3.0, 4.0, 0.0, Value()}, {12.34, 0.0, 2.5, Value()}, {5.0, Value(), Value(), Value()}});
  struct Case {
    // The row lists are complete here: their sizes are compared exactly, and an empty list demands
    // a table without rows.
    std::string why, ini;
    bool right, left;
    Value thickness;
    Rows rightRows, leftRows;
  };
  // Two caption rows, with two holes side by side of three columns each: number, ordered lens,
  // comparison lens.
  const std::vector<std::string> r1 = {"L_7182", "L_100", "", "L_7182", "L_100", ""};
  const std::vector<std::string> r2 = {"", "L_7118", "L_7119", "", "L_7118", "L_7119"};
  // Three holes on the right fill one row and half of the next. The left side has nil for the
  // third, so its table ends after two. A 0.0 is printed for the ordered lens and left empty for
  // the comparison, and 12.34 is cut to one decimal.
  for (const Case& c : std::vector<Case>{
           {"no holes", "", false, false, holes, {}, {}},
           {"holes without hole rows", "", true, false, thicknessList({}), {r1, r2}, {}},
           {"three holes, comparison 0 empty, ordered 0 printed",
            "",
            true,
            true,
            holes,
            {r1, r2, {"1", "3.0", "", "2", "12.3", "2.5"}, {"3", "5.0", "", "", "", ""}},
            {r1, r2, {"1", "4.0", "", "2", "0.0", ""}}},
           {"left only", "", false, true, holes, {}, {r1, r2, {"1", "4.0", "", "2", "0.0", ""}}},
           {"KWE: none", "[MEROVANT]\r\nTYPE=KWE\r\n", true, true, holes, {}, {}},
       }) {
    lens(c.ini);
    // A single hole is enough even where three are expected: the shape decides whether a side has
    // a table, the thickness list how many holes it shows.
    f.oSideR->aDrillhole = c.right ? arr({arr({1.0})}).array() : arr({}).array();
    f.oSideL->aDrillhole = c.left ? arr({arr({1.0})}).array() : arr({}).array();
    // Declared inside the loop, so that a side the block does not fill has no rows left over from
    // the case before.
    SheetTable right, left;
    drillHoleBlock(values("C", Value(), c.thickness), right, left);
    ASSERT_EQ(rowCount(right), c.rightRows.size()) << c.why;
    for (size_t i = 0; i < c.rightRows.size(); ++i) EXPECT_EQ(row(right, i + 1), c.rightRows[i]) << c.why;
    ASSERT_EQ(rowCount(left), c.leftRows.size()) << c.why;
    for (size_t i = 0; i < c.leftRows.size(); ++i) EXPECT_EQ(row(left, i + 1), c.leftRows[i]) << c.why;
  }
}

TEST_F(ShapeBlocks, ResultTableAndThePdTable) {
  const auto pair = [](double r, double l) { return arr({r, l}); };
  // Entries not set stay nil. The positions are not the table's columns: entry 5 is printed in
  // column 3, 8 in column 8, 6 in column 9, 3 in column 10 and 10 in column 11.
  platform::Array ordered(11), compared(11);
  // The right value is 0 on purpose: it has to appear as " 0.00" and not as an empty cell.
  ordered[3] = pair(0.0, 1.25);
  ordered[5] = pair(2.5, 2.4);
  ordered[6] = pair(6.1, 5.9);
  ordered[8] = pair(1.2, 1.1);
  ordered[10] = pair(20.44, 18);
  compared[5] = pair(3.5, 3.4);
  const Value results = arr({Value::newArray(ordered), Value::newArray(compared)});
  const Value thickness = thicknessList({});
  // Stands for the comparison lens. That it is given at all is what fills rows 4 and 7.
  const Value codes = arr({arr({"L1", ""}), arr({"L1", ""})});

  // Without results the table still has all seven rows, with captions and no numbers.
  SheetTable t = resultBlock(values("C"));
  ASSERT_EQ(rowCount(t), 7u);
  EXPECT_EQ(row(t, 1),
            (std::vector<std::string>{"", "", "L_84", "L_102", "", "", "", "", "", "L_6", "L_7181"}));
  EXPECT_EQ(row(t, 3), (std::vector<std::string>{"L_7004", "L_7118", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(row(t, 7)[1], "L_7119");

  // Columns 4 to 7 come from the first four rows of the thickness list, here 1, 2, 3 and 4 for the
  // right ordered lens. The other columns come from the results, and 20.44 is printed as " 20.4".
  t = resultBlock(values("C", results, thickness, codes));
  EXPECT_EQ(row(t, 3), (std::vector<std::string>{"L_7004", "L_7118", " 2.5", " 1.0", " 2.0", " 3.0", " 4.0",
                                                 " 1.2", " 6.1", " 0.00", " 20.4"}));
  // The same list row as " 1.0" above, taken from the left column: 1 * 1.5.
  EXPECT_EQ(row(t, 6)[3], " 1.5");
  EXPECT_EQ(row(t, 6)[9], " 1.25");
  EXPECT_EQ(row(t, 4)[2], " 3.5");
  EXPECT_EQ(row(t, 4)[3], " 2.0");  // the comparison lens's column of the list
  EXPECT_EQ(row(t, 7)[3], " 2.5");
  // No comparison lens: rows 4 and 7 keep their captions only.
  t = resultBlock(values("C", results, thickness));
  // The results still contain compared values, but without a comparison lens they are not shown.
  EXPECT_EQ(row(t, 4), (std::vector<std::string>{"L_7004", "L_7119", "", "", "", "", "", "", "", "", ""}));
  // KWE: no thickness-list columns and no column 11.
  lens("[MEROVANT]\r\nTYPE=KWE\r\n");
  // The same input as before, so the cells that are now empty are due to the edition alone.
  t = resultBlock(values("C", results, thickness, codes));
  EXPECT_EQ(row(t, 3), (std::vector<std::string>{"L_7004", "L_7118", " 2.5", "", "", "", "", " 1.2", " 6.1",
                                                 " 0.00", ""}));

  // The PD table of QUZ only.
  lens("");
  // Other editions get no table at all, not one with empty rows.
  EXPECT_TRUE(pdHeightBlock(values()).rows.isNil());
  lens("[MEROVANT]\r\nTYPE=QUZ\r\n");
  order->oSideR->lOrder = true;
  order->oSideR->nPD = 32;
  // A height of 0 is left empty although the side is ordered. The left PD of 31 does not appear
  // either, since that side is not ordered; its row keeps the caption.
  order->oSideR->nDH = 0;
  order->oSideL->nPD = 31;  // not ordered
  t = pdHeightBlock(values());
  EXPECT_EQ(row(t, 1), (std::vector<std::string>{"", "L_27", "L_20"}));
  EXPECT_EQ(row(t, 2), (std::vector<std::string>{"L_7004", "32.0", ""}));
  EXPECT_EQ(row(t, 3), (std::vector<std::string>{"L_7005", "", ""}));
}

// Golden rows of the shape and edging tables: the input is MEROVANT.INI
// with section ORDER for the shape (F.<member>, R.<member>, L.<member>).
class ShapeGolden : public ::testing::TestWithParam<test::GoldenCase> {};

TEST_P(ShapeGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  ScopedPub saved;
  pub().oLang = std::make_shared<config::VQ_Language>();
  dir.write("MEROVANT.INI", c.readInput());
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  auto order = order::Order_Header::create();
  order->clear();
  const config::TIniFile& ini = *pub().oLensIni;
  order->cFrameNo = ini.GetString("ORDER", "FRAMENO");
  // One list of names serves the shape and both of its sides. Each Value wraps the order's own
  // object, so the members are set in place.
  const std::pair<const char*, Value> objects[] = {
      {"F.", Value(order->oForm)}, {"R.", Value(order->oForm->oSideR)}, {"L.", Value(order->oForm->oSideL)}};
  for (const auto& [prefix, object] : objects)
    for (const std::string name :
         {"lForm", "nDbl", "nDrMinThk", "cFTyp", "cETyp", "lPolish", "nDecX", "nDecY", "nCorr", "cBevP",
          "nBevM", "nGWidth", "nGDepth", "nFPinB", "nPinB", "lFront"}) {
      const std::string v = ini.GetString("ORDER", prefix + name, "\x01");
      // The list mixes members of the shape with members of its sides. A name the object does not
      // have is passed over here, as setMember below has to succeed.
      if (v == "\x01" || !hasMemberNamed(object, name)) continue;
      // The first letter gives the type: n a number, l true for YES alone, otherwise text.
      const Value value = name[0] == 'n'   ? Value(std::stod(v))
                          : name[0] == 'l' ? Value(v == "YES")
                                           : Value(v);
      ASSERT_TRUE(platform::setMember(object, name, value).ok()) << name;
    }
  // Without BOX the width is 0 while the height stays 40, so the golden rows depend on the width
  // alone.
  order->oForm->oSideR->aBox = arr({ini.getLogical("ORDER", "BOX", false) ? 50.0 : 0.0, 40.0}).array();
  if (ini.getLogical("ORDER", "HOLES", false)) order->oForm->oSideR->aDrillhole = arr({arr({1.0})}).array();
  SheetValues v = sheetValues(Value(order), "O", arr({Value(), Value()}));
  // Both tables come from the same values; the expected text holds the shape rows first and the
  // edging rows after them.
  EXPECT_TRUE(test::matchesGolden(dump(shapeBlock(v)) + dump(edgingBlock(v)), c.expected));
}
INSTANTIATE_TEST_SUITE_P(Cases, ShapeGolden, ::testing::ValuesIn(test::goldenCases("print", "sheet-shape")),
                         test::goldenCaseName);

// Adds the printer list that printing a whole sheet needs; the block tests do without it.
class ShapeSheet : public ShapeBlocks {
 protected:
  ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
};

TEST_F(ShapeSheet, CalculationSheetShowsDrillHolesAndResults) {
  auto& f = *order->oForm;
  // Two holes on the right and one on the left, matching the two hole rows of the thickness list
  // below, whose second row is nil for the left.
  f.oSideR->aDrillhole = arr({arr({10.0, 5.0, 0.0, 0.0}), arr({-10.0, 5.0, 0.0, 0.0})}).array();
  f.oSideL->aDrillhole = arr({arr({10.0, 5.0, 0.0, 0.0})}).array();
  f.oSideR->cBevP = "2";
  f.oSideR->nBevM = 30;
  f.oSideR->lFront = true;
  order->oSideR->lOrder = order->oSideL->lOrder = true;
  lens("[CONFIGURATION]\r\nFRAME=YES\r\n");
  const auto pair = [](double r, double l) { return arr({r, l}); };
  platform::Array ordered(11), compared(11);
  ordered[5] = pair(2.7, 2.6);
  ordered[10] = pair(20.4, 19.9);
  compared[5] = pair(3.7, 3.6);
  const Value results = arr({Value::newArray(ordered), Value::newArray(compared)});
  // 3.25 and 4.75 lie exactly between two decimals and are expected as "3.3" and "4.8", so a half
  // is rounded up.
  const Value thickness = thicknessList({{3.25, 3.5, 4.75, 4.5}, {3.4, Value(), 4.9, Value()}});
  const Value codes = arr({arr({"L1", ""}), arr({"L1", ""})});
  Value job;
  ASSERT_TRUE(PrintOrder_VQR(arr({Value(order), codes}), "C", products, job, true, true, results, thickness));
  const std::string text = test::runTool("pdftotext", {"-layout", file.string(), "-"}).out;
  for (const char* w :
       {"L_108", "L_7182", "3.3", "4.8", "3.4", "4.9", "3.5", "L_7181", "2.7", "3.7", "20.4", "19.9"})
    EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
  EXPECT_EQ(f.oSideR->cBevP, "2");  // printing leaves the order's bevel alone
  EXPECT_EQ(f.oSideR->nBevM, 30);

  // Without drill-hole rows the result table stands at Y - D - 725.
  f.oSideR->aDrillhole = arr({}).array();
  f.oSideL->aDrillhole = arr({}).array();
  lens("");
  ASSERT_TRUE(PrintOrder_VQR(arr({Value(order), codes}), "C", products, job, true, true, results, thickness));
  const auto words = test::pdfWords(file);
  // This caption was among the words of the first sheet, so its absence shows that the drill-hole
  // part is gone.
  EXPECT_EQ(test::findWord(words, "L_108"), nullptr);
  const test::PdfWord* caption = test::findWord(words, "L_7181");
  ASSERT_NE(caption, nullptr);
  // 2870 - 230 - 1250 - 725 = 665. With the border the caption has to lie between 663 and 717: one
  // row of 50 below the table's top edge, with 2 units of play at either end.
  const double top = kH - 230 - 1250 - 725;
  EXPECT_LE(caption->top, kBorder + top + 2);
  EXPECT_GE(caption->bottom, kBorder + top - 52);
}

TEST_F(ShapeSheet, QuzSheetShowsThePdTableAtItsPlace) {
  lens("[MEROVANT]\r\nTYPE=QUZ\r\n");
  order->oSideR->lOrder = true;
  order->oSideR->nPD = 32;
  order->oSideR->nDH = 21;
  Value job;
  ASSERT_TRUE(PrintOrder_VQR(Value(order), "O", products, job));
  const auto words = test::pdfWords(file);
  // The table's upper-left corner at {1500, 500}: its caption row's words
  // within the first 5 mm below 500, its side column 6 mm wide.
  const test::PdfWord* height = nullptr;
  // The height limit of 650 keeps out the same caption higher up on the sheet. If several words
  // pass, the last one is taken.
  for (const test::PdfWord& w : words)
    if (w.text == "L_20" && w.top < kBorder + 600) height = &w;
  ASSERT_NE(height, nullptr);
  // The caption row reaches from 550 down to 500 with the border added, with 2 units of play
  // either way.
  EXPECT_LE(height->top, kBorder + 500 + 2);
  EXPECT_GE(height->bottom, kBorder + 500 - 52);
  // Side column 60, then two columns of 150: the second one ends at 50 + 1500 + 360 = 1910.
  EXPECT_LE(height->right, kBorder + 1500 + 60 + 150 + 150);
  const test::PdfWord* pd = nullptr;
  // The value stands below the caption row, hence the lower limit of 550.
  for (const test::PdfWord& w : words)
    if (w.text == "32.0" && w.top < kBorder + 500) pd = &w;
  ASSERT_NE(pd, nullptr);
  // Numbers are set to the right with a margin of 15, so the word ends near 50 + 1500 + 60 + 150 -
  // 15 = 1745, give or take 4.
  EXPECT_NEAR(pd->right, kBorder + 1500 + 60 + 150 - 15, 4);
}

}  // namespace
}  // namespace orv::print
