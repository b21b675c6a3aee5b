// The local order sheet: its tables built from orders made here, and whole
// jobs printed through the PDF printer and read back with poppler-utils.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Value.h"
#include "print/PdfReadBack.h"
#include "print/PrintFunctions.h"
#include "print/PrintOrderZox.h"
#include "print/RecordingGraphic.h"
#include "print/SheetGraphic.h"
#include "print/XG_Print.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "ui/PrinterList.h"
#include "util/ValueDump.h"

namespace orv::print {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Checks the local order sheet on two levels: tables() builds its tables from the fixture's order
// and compares cells as text, while print() runs whole jobs into a PDF whose words, pages and
// pixels are read back. Both read the settings of the moment, so setIni and changes to the order
// or products must come before the call they should affect. The job value passed to print()
// carries an open document from one call to the next and is nil again once the document ends.
// ZoxDrawing adds a graphic that logs its calls in place of drawing.
constexpr double kBorder = 50;
constexpr double kW = 2000, kH = 2870;  // the PDF printer's printable area

Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }

// Cell (row, column), 1-based, of a table's rows.
std::string cell(const SheetTable& t, size_t row, size_t col) {
  // Both indexes lose 1 here because the tests count as the sheet does, from 1. Access goes
  // through at(), so a row or column that the table lacks throws instead of reading past the end.
  const Value& r = t.rows.array()->at(row - 1);
  const Value& c = r.array()->at(col - 1);
  // Text is returned as it stands, with its padding blanks, so the expected strings must contain
  // them too.
  return c.isText() ? c.text() : util::dumpText(c);
}
// A table that was not built has no array in rows and counts as 0. That differs from 1, which is a
// table with its first row alone.
size_t rowCount(const SheetTable& t) { return t.rows.isArray() ? t.rows.array()->size() : 0; }

// The order starts with both sides and a form present but nothing ordered and no shape, and each
// test switches on what it needs. Members are built in the order declared, and both cwd and file
// read dir, so dir has to stand before them.
class ZoxSheet : public testing::Test {
 protected:
  void SetUp() override {
    pub().nPubCodePage = 0;
    pub().oLang = std::make_shared<config::VQ_Language>();
    setIni("");
    // The blanks around the number are deliberate input: the header cell and the document title
    // are expected as 4711 without them.
    order->cOrdNumbH = " 4711 ";
    order->cOrdNumb = " 4711 ";
    order->cCustNumb = "4711";
    order->cReference = "Ref A";
    order->oSideR = std::make_shared<order::Order_Side>();
    order->oSideL = std::make_shared<order::Order_Side>();
    order->oForm = std::make_shared<shape::records::Form_Header>();
    order->oForm->oSideR = std::make_shared<shape::records::Form_Side>();
    order->oForm->oSideL = std::make_shared<shape::records::Form_Side>();
    products = arr({Value(std::make_shared<catalogue::LensProduct>("R")),
                    Value(std::make_shared<catalogue::LensProduct>("L"))});
  }
  // The whole file is replaced and loaded again, so settings from an earlier call are gone. The
  // added text follows the [PRINTER] keys directly: lines such as BORDERLEFT=50 belong to that
  // section unless the text opens another one first.
  void setIni(const std::string& more) {
    const std::string text = "[PRINTER]\r\nDEVNAME=PDF:" + file.string() + "\r\n" + more;
    std::FILE* f = std::fopen((dir.path() / "MEROVANT.INI").c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // The index counts from 0: 0 is the right lens, 1 the left. The reference points at the object
  // held in products, so a change made through it shows in the next tables() or print(). The cast
  // is unchecked and relies on SetUp having stored LensProduct objects.
  catalogue::LensProduct& product(size_t i) {
    return static_cast<catalogue::LensProduct&>(*products.array()->at(i).object());
  }
  // Builds afresh on every call, without a printer, so a test can change one field and ask again.
  // The results and thickness values matter for kind C; an order sheet leaves those tables
  // unbuilt.
  ZoxTables tables(const std::string& kind = "O", const Value& results = {}, const Value& thickness = {}) {
    return buildZoxTables(Value(order), kind, products, results, thickness);
  }
  bool print(Value& job, bool first = true, bool last = true, const std::string& kind = "O") {
    // A calculation sheet receives a pair with the order in first place, an order sheet the bare
    // order.
    const Value o = kind == "C" ? arr({Value(order), Value()}) : Value(order);
    return PrintOrder_ZOX(o, kind, products, job, first, last);
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  fs::path file = dir.path() / "sheet.pdf";
  ScopedPub values;
  ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
  std::shared_ptr<order::Order_Header> order = std::make_shared<order::Order_Header>();
  Value products;
};

TEST_F(ZoxSheet, RefractionCellsFollowTheirValueFormats) {
  auto& r = *order->oSideR;
  r.lOrder = true;
  r.nSphere = 0;
  r.nCylinder = -1.5;
  r.cAxis = "5";
  r.nAddition = 2.25;
  r.nPrism2 = 1.5;
  r.cBase2 = "270";
  r.nPrism1 = 0;
  r.cBase1 = "90";
  r.nPD = 31.5;
  r.nDH = 20;
  auto& l = *order->oSideL;
  l.lOrder = true;
  l.nSphere = -0.25;
  l.cAxis = "180";
  l.nAddition = 2.25;
  product(1).cType4 = "R";
  // Row 1 holds the headings, row 2 the right side and row 3 the left. Headings are expected as L_
  // and a text number.
  ZoxTables t = tables();
  ASSERT_EQ(rowCount(t.refraction), 3u);
  struct Case {
    size_t row, col;
    std::string want;
  };
  // Zero is treated by column: a sphere of 0 prints as +0.00, but a prism of 0 leaves its cell
  // empty and its base 90 with it. In the same way the left axis 180 is dropped because there is
  // no cylinder. The axis is filled to three digits, 5 becoming 005, and the left addition of 2.25
  // stays out for a product with cType4 R. The blank after 31.5 is the place of the centring
  // letter tested below.
  for (const Case& c : std::vector<Case>{{1, 5, "L_3"},
                                         {2, 1, "L_7004"},
                                         {2, 2, "+0.00"},
                                         {2, 3, "-1.50"},
                                         {2, 4, "005"},
                                         {2, 5, "2.25"},
                                         {2, 8, ""},
                                         {2, 9, ""},
                                         {2, 10, "1.50"},
                                         {2, 11, "270"},
                                         {2, 14, "31.5 "},
                                         {2, 15, "20.0"},
                                         {3, 2, "-0.25"},
                                         {3, 3, ""},
                                         {3, 4, ""},
                                         {3, 5, ""}})
    EXPECT_EQ(cell(t.refraction, c.row, c.col), c.want) << c.row << "," << c.col;

  // A degressive product heads the addition 139; an individual type keeps 3.
  product(0).lDegressiv = true;
  EXPECT_EQ(cell(tables().refraction, 1, 5), "L_139");
  product(1).cIndType = "ZUWINO";
  EXPECT_EQ(cell(tables().refraction, 1, 5), "L_3");

  // Edition KWE adds the centring letter: N for near vision, else F.
  setIni("[MEROVANT]\r\nTYPE=XKWEX\r\n");
  // The setting is XKWEX, so for this letter it is enough that the code contains KWE. The frame
  // table further down asks for exactly KWE.
  product(0).lNear = true;
  EXPECT_EQ(cell(tables().refraction, 2, 14), "31.5 N");
  product(0).lNear = false;
  EXPECT_EQ(cell(tables().refraction, 2, 14), "31.5 F");
}

TEST_F(ZoxSheet, EditionCodeOfTheSheetFallsBackOnlyWhenItsKeyIsMissing) {
  setIni("[CONFIGURATION]\r\nTYPE=YEC\r\n");
  EXPECT_EQ(zoxEditionCode(), "YEC");
  setIni("[CONFIGURATION]\r\nTYPE=YEC\r\n[MEROVANT]\r\nTYPE=KWE\r\n");
  EXPECT_EQ(zoxEditionCode(), "KWE");
  // A key that is present but empty still counts as set, so the result is empty and YEC is not
  // used. Testing the value for emptiness instead of the key for presence would break this.
  setIni("[CONFIGURATION]\r\nTYPE=YEC\r\n[MEROVANT]\r\nTYPE=\r\n");
  EXPECT_EQ(zoxEditionCode(), "");
}

TEST_F(ZoxSheet, HeaderAndDiameterTablesAndTheOneSidedOrder) {
  order->oSideL->lOrder = true;
  order->oSideL->nDM1 = 70;
  order->oSideL->nDM2 = 65;
  order->oSideL->nMinCtr = 1.8;
  order->oSideL->nBasCurv = 4.5;
  // Row 2 of the diameter table is the right side and row 3 the left, as in the refraction table.
  // Without elliptic diameters the cell joins nDM1 and nDM2 with a slash: 70/65.
  ZoxTables t = tables();
  EXPECT_EQ(cell(t.header, 1, 2), "4711");
  EXPECT_EQ(cell(t.header, 1, 4), "Ref A");
  EXPECT_EQ(cell(t.header, 2, 4), "4711");
  // The right side is not ordered: only its side texts.
  EXPECT_EQ(cell(t.refraction, 2, 1), "L_7004");
  EXPECT_EQ(cell(t.refraction, 2, 2), "");
  EXPECT_EQ(cell(t.diameter, 2, 3), "");
  EXPECT_EQ(cell(t.diameter, 3, 2), "L_114");
  EXPECT_EQ(cell(t.diameter, 3, 3), "70/65");
  EXPECT_EQ(cell(t.diameter, 3, 5), "1.8");
  EXPECT_EQ(cell(t.diameter, 3, 6), "");
  EXPECT_EQ(cell(t.diameter, 3, 7), "4.50");
  EXPECT_EQ(cell(t.diameter, 1, 7), "L_6");

  setIni("[PRODUCT]\r\nCHECK=KIW\r\n[CONFIGURATION]\r\nELLIPTICDM=YES\r\n");
  order->oSideL->nDM3 = 60;
  // The same order changes under these settings: the number 4711 is filled with zeros to seven
  // digits, and the third diameter joins the cell. nDM1 and nDM2 are now joined by SEPARATORDM,
  // which is missing here, so 70, 65 and 60 read 7065/60.
  t = tables();
  EXPECT_EQ(cell(t.header, 1, 2), "0004711");
  EXPECT_EQ(cell(t.diameter, 1, 5), "");
  EXPECT_EQ(cell(t.diameter, 3, 2), "L_11");
  EXPECT_EQ(cell(t.diameter, 3, 3), "7065/60");  // no separator set
  setIni("[PRODUCT]\r\nCHECK=QOD\r\nSEPARATORDM=x\r\n[CONFIGURATION]\r\nELLIPTICDM=YES\r\n");
  t = tables();
  EXPECT_EQ(cell(t.diameter, 3, 3), "70x65/60");
  EXPECT_EQ(cell(t.diameter, 1, 7), "");
  EXPECT_EQ(t.diameter.formats.array()->size(), 9u);  // column 7 narrowed
  // With the other two diameters at 0 their separators go as well, and a single digit is filled
  // with a blank to two places.
  order->oSideL->nDM1 = 8;
  order->oSideL->nDM2 = 0;
  order->oSideL->nDM3 = 0;
  EXPECT_EQ(cell(tables().diameter, 3, 3), " 8");
}

TEST_F(ZoxSheet, ShapeAndFrameTablesFollowTheShapeAndTheSettings) {
  // Without a shape both tables still come back with one row, of 11 and 6 cells, so a row count of
  // 1 means that there is nothing to show. The printed sheet then leaves them out.
  ZoxTables t = tables();
  ASSERT_EQ(rowCount(t.shape), 1u);
  EXPECT_EQ(t.shape.rows.array()->at(0).array()->size(), 11u);
  ASSERT_EQ(rowCount(t.frame), 1u);
  EXPECT_EQ(t.frame.rows.array()->at(0).array()->size(), 6u);

  order->oForm->lForm = true;
  order->oForm->nDbl = 18;
  order->oForm->nDrMinThk = 2.2;
  order->oForm->cFTyp = "M";
  order->oForm->cETyp = "G";
  order->oForm->lPolish = true;
  auto& fr = *order->oForm->oSideR;
  // The two box sizes share one cell, with the second filled to four places: 9.5 gives two blanks
  // after the slash.
  fr.aBox = arr({52.0, 9.5}).array();
  fr.nDecX = -2;
  fr.nGWidth = 0.6;
  fr.nPinB = 1;
  fr.aDrillhole = arr({arr({10.0, 2.0, 0.0, 0.0})}).array();
  setIni("[CONFIGURATION]\r\nFRAME=YES\r\n");
  t = tables();
  ASSERT_EQ(rowCount(t.shape), 7u);
  EXPECT_EQ(cell(t.shape, 1, 4), "Box");
  EXPECT_EQ(cell(t.shape, 2, 4), "52.0 /  9.5");
  EXPECT_EQ(cell(t.shape, 3, 2), " -2.0");
  EXPECT_EQ(cell(t.shape, 4, 6), "18.0");
  EXPECT_EQ(cell(t.shape, 6, 6), "L_45");
  EXPECT_EQ(cell(t.shape, 7, 6), " 2.2");
  ASSERT_EQ(rowCount(t.frame), 2u);
  // Frame type and edge type are looked up together. As no frame list is loaded at this point, the
  // cell falls back to the two codes joined by a slash.
  EXPECT_EQ(cell(t.frame, 2, 1), "M / G");  // no material list: the codes
  EXPECT_EQ(cell(t.frame, 2, 3), "0.6");
  EXPECT_EQ(cell(t.frame, 2, 4), "");
  EXPECT_EQ(cell(t.frame, 2, 5), "L_7054");
  EXPECT_EQ(cell(t.frame, 2, 6), "L_7054");

  // With the frame lists: the material of "type;edge" and the bevel's text.
  {
    const std::string lists =
        "[MATERIAL]\r\nCONTROL01=M;G\r\nDESCRIPTION01=Metal grooved\r\n[BEVEL]\r\nCONTROL01=V;1\r\n"
        "DESCRIPTION01=Vee\r\n";
    std::FILE* f = std::fopen((dir.path() / "FRAME.INI").c_str(), "wb");
    std::fwrite(lists.data(), 1, lists.size(), f);
    std::fclose(f);
    pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
    // The bevel entry V;1 is found by cBevP, although nBevM is 2. The depth is appended to the
    // text with two decimals, giving Vee 2.00 mm.
    fr.cBevP = "V";
    fr.nBevM = 2;
    // The leading blank must not spoil the lookup: the type still has to match the entry M;G.
    order->oForm->cFTyp = " M";
    t = tables();
    EXPECT_EQ(cell(t.frame, 2, 1), "Metal grooved");
    EXPECT_EQ(cell(t.frame, 2, 2), "Vee 2.00 mm");
  }

  // Edition exactly KWE: the calculation sheet has no frame table, the order sheet has.
  setIni("[CONFIGURATION]\r\nFRAME=YES\r\nTYPE=KWE\r\n");
  // TYPE stands under [CONFIGURATION] here and counts because [MEROVANT] has no such key. One row
  // means no frame table, two rows mean the heading and the values.
  EXPECT_EQ(rowCount(tables("C").frame), 1u);
  EXPECT_EQ(rowCount(tables("O").frame), 2u);
}

TEST_F(ZoxSheet, DrillHoleAndResultsTablesOfACalculationSheet) {
  order->oForm->lForm = true;
  order->oForm->oSideR->aDrillhole = arr({arr({1.0}), arr({2.0}), arr({3.0})}).array();
  order->oForm->oSideL->aDrillhole = arr({arr({1.0})}).array();
  // Ten rows {right, left, right compared, left compared}; rows 5.. are holes.
  platform::Array rows;
  for (int i = 1; i <= 4; ++i) rows.push_back(arr({i * 1.0, i * 1.5, Value(), Value()}));
  // The right column reads 2.36, 0.0, 4.0 and then nil, so three holes are listed and the 5.0
  // behind the gap is not. A measured 0.0 is a value and prints, whereas a compared value of 0.0
  // leaves its cell empty.
  rows.push_back(arr({2.36, 3.0, 0.0, 2.0}));
  rows.push_back(arr({0.0, Value(), 2.5, Value()}));
  rows.push_back(arr({4.0, 9.0, Value(), Value()}));
  rows.push_back(arr({Value(), 9.0, Value(), Value()}));
  rows.push_back(arr({5.0, Value(), Value(), Value()}));  // after the gap: not read
  const Value thickness = Value::newArray(rows);
  auto pair = [](double r, double l) { return arr({r, l}); };
  // The pairs are right and left values, picked by their position in the list. Counted from 1,
  // entry 6 goes to column 3, entry 9 to column 8, entry 7 to column 9, entry 4 to column 10 and
  // entry 11 to column 11. Columns 4 to 7 take thickness rows 1 to 4 instead.
  const Value ordered = arr({Value(), Value(), Value(), pair(4.75, 5), Value(), pair(2.3, 1.9),
                             pair(6.1, 5.2), Value(), pair(1.2, 1.1), Value(), pair(20.44, 18)});
  ZoxTables t = tables("C", arr({ordered, Value()}), thickness);
  // Two holes share a table row, in columns 1 to 3 and 4 to 6. Three holes therefore need two rows
  // below the heading, and the second half of the last row stays empty.
  ASSERT_EQ(rowCount(t.drillRight), 3u);
  EXPECT_EQ(cell(t.drillRight, 1, 1), "L_7182");
  struct Case {
    size_t row, col;
    std::string want;
  };
  for (const Case& c : std::vector<Case>{{2, 1, "1"},
                                         {2, 2, "2.4"},
                                         {2, 3, ""},
                                         {2, 4, "2"},
                                         {2, 5, "0.0"},
                                         {2, 6, "2.5"},
                                         {3, 1, "3"},
                                         {3, 2, "4.0"},
                                         {3, 4, ""}})
    EXPECT_EQ(cell(t.drillRight, c.row, c.col), c.want) << c.row << "," << c.col;
  // The left side numbers from 1 and stops at its first empty value.
  ASSERT_EQ(rowCount(t.drillLeft), 2u);
  // The left column has 3.0 and then nil, so one hole is listed although 9.0 follows twice further
  // down.
  EXPECT_EQ(cell(t.drillLeft, 2, 2), "3.0");
  EXPECT_EQ(cell(t.drillLeft, 2, 3), "2.0");
  EXPECT_EQ(cell(t.drillLeft, 2, 4), "");

  ASSERT_EQ(rowCount(t.results), 5u);
  // The first two rows are headings, row 3 is the right side and row 5 the left. Column 10 keeps
  // two decimals, as in 4.75, while column 11 rounds 20.44 to 20.4. The leading blank is part of
  // the cells' format.
  for (const Case& c : std::vector<Case>{{1, 4, "L_102"},
                                         {2, 9, "L_7109"},
                                         {3, 1, "L_7004"},
                                         {3, 3, " 2.3"},
                                         {3, 4, " 1.0"},
                                         {3, 7, " 4.0"},
                                         {3, 8, " 1.2"},
                                         {3, 9, " 6.1"},
                                         {3, 10, " 4.75"},
                                         {3, 11, " 20.4"},
                                         {5, 1, "L_7005"},
                                         {5, 4, " 1.5"},
                                         {5, 11, " 18.0"},
                                         {4, 3, ""}})
    EXPECT_EQ(cell(t.results, c.row, c.col), c.want) << c.row << "," << c.col;

  // No results: headings and side texts only; no holes: no drill table.
  order->oForm->oSideL->aDrillhole = arr({}).array();
  // The thickness rows still hold values for the left side, yet its table disappears because the
  // form no longer has a left drill hole.
  t = tables("C", Value(), thickness);
  EXPECT_EQ(cell(t.results, 3, 1), "L_7004");
  EXPECT_EQ(cell(t.results, 3, 3), "");
  EXPECT_EQ(rowCount(t.drillLeft), 0u);
  // On an order sheet none of the three is built.
  EXPECT_EQ(rowCount(tables("O", Value(), thickness).results), 0u);
}

TEST_F(ZoxSheet, OneOrderSheetPrintsTitleTablesAndProgramLineAtTheirPlaces) {
  order->oSideR->lOrder = true;
  order->oSideR->nSphere = 1.5;
  order->oSideR->nDM1 = 65;
  Value job;
  ASSERT_TRUE(print(job));
  EXPECT_TRUE(job.isNil());
  const test::PdfPages pages = test::pdfPages(file);
  EXPECT_EQ(pages.count, 1);
  EXPECT_EQ(pages.title, "4711");
  const auto words = test::pdfWords(file);
  // With default margins the sheet's origin is (100, 2640), from 2870 - 150 - 80. The places below
  // are offsets from it: the side text L_7004, for instance, has its cell top at 2640 - 300 =
  // 2340.
  const double x0 = 100, y0 = kH - 150 - 80;
  struct Place {
    const char* word;
    double left, top;  // of the cell or text box; the word lies in the first 50 below top
  };
  for (const Place& p : {Place{"L_7145", x0 + 66, y0 + 40}, Place{"L_7064", x0 + 60 + 15, y0 - 50},
                         Place{"L_7004", 0, y0 - 250 - 50}, Place{"+1.50", 0, y0 - 250 - 50},
                         Place{"L_14", 0, y0 - 480}, Place{"L_7216", x0 + 60, 100 + 30}}) {
    const test::PdfWord* w = test::findWord(words, p.word);
    ASSERT_NE(w, nullptr) << p.word;
    // A left of 0 in the table means that the horizontal place is not checked.
    if (p.left > 0) {
      EXPECT_NEAR(w->left, kBorder + p.left, 3) << p.word;
    }
    EXPECT_LE(w->top, kBorder + p.top + 2) << p.word;
    EXPECT_GE(w->bottom, kBorder + p.top - 52) << p.word;
  }
  // The side text is right-aligned in the 6 mm side column.
  EXPECT_NEAR(test::findWord(words, "L_7004")->right, kBorder + x0 + 60 - 15, 3);
  // No shape: no shape or frame table.
  EXPECT_EQ(test::findWord(words, "Box"), nullptr);
}

TEST_F(ZoxSheet, MarginsMoveTheSheetButNotTheProgramLine) {
  setIni("BORDERLEFT=50\r\nBORDERTOP=100\r\n");
  Value job;
  ASSERT_TRUE(print(job));
  const auto words = test::pdfWords(file);
  const test::PdfWord* title = test::findWord(words, "L_7145");
  ASSERT_NE(title, nullptr);
  // The left border of 50 replaces the default 100, so the title starts at 50 + 66 = 116. The top
  // border gives an origin of 2870 - 100 - 80 = 2690, where the title's lower edge is expected.
  EXPECT_NEAR(title->left, kBorder + 116, 3);
  EXPECT_NEAR(title->bottom, kBorder + kH - 180, 14);
  const test::PdfWord* line = test::findWord(words, "L_7216");
  ASSERT_NE(line, nullptr);
  // The program line keeps its height at 100 above the lower edge, but sideways it does follow the
  // left border: 50 + 60 = 110 instead of 160.
  EXPECT_NEAR(line->left, kBorder + 110, 3);
  EXPECT_NEAR(line->bottom, kBorder + 100, 10);
}

TEST_F(ZoxSheet, ThreeOrdersMakeOneDocumentOfThreePages) {
  Value job;
  ASSERT_TRUE(print(job, true, false));
  ASSERT_TRUE(job.isObject());
  // A weak pointer watches the page object without keeping it alive. With a shared one the check
  // for release at the end of the job could not succeed.
  std::weak_ptr<platform::Object> page = job.object();
  // The number changes between pages, yet the document title must stay 4711, since it is taken
  // when the first call opens the document.
  order->cOrdNumbH = "4712";
  ASSERT_TRUE(print(job, false, false));
  order->cOrdNumbH = "4713";
  ASSERT_TRUE(print(job, false, true));
  EXPECT_TRUE(job.isNil());
  EXPECT_TRUE(page.expired());  // page object and printer released
  const test::PdfPages pages = test::pdfPages(file);
  EXPECT_EQ(pages.count, 3);
  EXPECT_EQ(pages.title, "4711");
}

TEST_F(ZoxSheet, AJobBrokenOffByAMissingOrderIsEndedAndReleased) {
  Value job;
  ASSERT_TRUE(print(job, true, false));
  std::weak_ptr<platform::Object> page = job.object();
  // The calculation window's pair without an order.
  EXPECT_FALSE(PrintOrder_ZOX(arr({Value(), Value()}), "C", products, job, false, false));
  EXPECT_TRUE(job.isNil());
  EXPECT_TRUE(page.expired());
  EXPECT_EQ(test::pdfPages(file).count, 1);  // the document is complete

  // As the first call, even without a printer: nothing printed, no job
  // started, no message, as the order is checked first.
  fs::remove(file);
  // The recorder and the empty printer list make the order of the checks visible: if the printer
  // were looked at first, its message would appear here.
  test::MessageRecorder boxes;
  ui::ScopedPrinterList none{{}};
  EXPECT_FALSE(PrintOrder_ZOX(arr({Value(), Value()}), "C", products, job, true, true));
  EXPECT_TRUE(job.isNil());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(boxes->boxes().empty());
}

TEST_F(ZoxSheet, NoInstalledPrinterShowsTheMessageAndLeavesTheJobAlone) {
  test::MessageRecorder boxes;
  // The order is complete this time, so the printer check is reached. It must fail before a job or
  // file exists, which is why job stays nil.
  ui::ScopedPrinterList none{{}};
  Value job;
  EXPECT_FALSE(print(job));
  EXPECT_TRUE(job.isNil());
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_EQ(boxes->boxes()[0].text, "No printer installed!");
  EXPECT_EQ(boxes->boxes()[0].title, "ERROR");
}

TEST_F(ZoxSheet, LogoPrintsAtTheTopRightAndAMissingLogoDrawsNothing) {
  // Counts inked points on a grid 8 units apart over a field 240 wide and 130 high, with x and y
  // as its lower left corner. That makes 30 x 17 = 510 points, so the limit of 20 tolerates a logo
  // with much white in it.
  const auto inked = [](const test::PdfRaster& r, double x, double y) {
    int dark = 0;
    for (int dx = 0; dx < 240; dx += 8)
      for (int dy = 0; dy < 130; dy += 8)
        if (!r.isWhite(static_cast<int>(kBorder + x + dx), static_cast<int>(kBorder + y + dy))) ++dark;
    return dark;
  };
  for (const char* edition : {"", "ORV"}) {  // logos 5 and 213
    setIni(std::string("[CONFIGURATION]\r\nTYPE=") + edition + "\r\n");
    Value job;
    ASSERT_TRUE(print(job));
    EXPECT_GT(inked(test::PdfRaster(file), kW - 390, kH - 250), 20) << edition;
  }
  // Edition WYK with user VELMO: the logo sits 10 mm lower.
  setIni("[CONFIGURATION]\r\nTYPE=ORV\r\n[MEROVANT]\r\nTYPE=WYK\r\n");
  // The blanks around the user name are there to be ignored. [MEROVANT] takes precedence over
  // [CONFIGURATION], so the sheet's edition is WYK.
  order->cUser = " VELMO ";
  Value job;
  ASSERT_TRUE(print(job));
  const test::PdfRaster low(file);
  EXPECT_GT(inked(low, kW - 390, kH - 350), 20);
  // This point lies inside the usual logo field, which spans 2620 to 2750 in height, but above the
  // lowered one, which ends at 2650. It would be inked if the logo had not moved or had been drawn
  // twice.
  EXPECT_TRUE(low.isWhite(static_cast<int>(kBorder + kW - 300), static_cast<int>(kBorder + kH - 135)));

  // Logo 210 has no bitmap: no logo, and never another one in its place.
  setIni("[CONFIGURATION]\r\nTYPE=XAF\r\n");
  ASSERT_TRUE(print(job));
  EXPECT_EQ(inked(test::PdfRaster(file), kW - 390, kH - 250), 0);
}

TEST_F(ZoxSheet, SheetAndErrorProtocolAreCalledByName) {
  platform::FunctionRegistry registry;
  registerPrintFunctions(registry);
  // Argument 3, counted from 0, is the job passed by reference. The expected text NIL 1 therefore
  // says two things: the job was cleared and the file has one page.
  const auto pages = [this](const Value&, const std::vector<Value>& args) {
    return test::shown(args.size() > 3 ? args[3] : Value()) + " " +
           std::to_string(test::pdfPages(file).count);
  };
  test::runNamedCalls(registry,
                      {{"PRINTERROR", {Value::newArray({})}, ".T."},
                       {"PrintOrder_ZOX", {Value(order), "O", Value(), test::byRef(Value())}, "NIL 1", pages},
                       {"PRINTERROR", {arr({arr({"E1", "fault"})})}, ".T."}});

  // The order sheet function hands edition YEC's sheets to it.
  setIni("[CONFIGURATION]\r\nTYPE=YEC\r\n");
  test::runNamedCalls(
      registry,
      {{"PRINTORDER", {Value(order), "O", Value(), test::byRef(Value()), true, true}, "NIL 1", pages}});
}

TEST_F(ZoxSheet, ProductsNotFoundStayClearedAndTheSheetStillPrints) {
  // No products are passed and the lens code matches none, but an ordered side with an addition
  // must still get its plain heading L_3 and the value 2.00.
  order->oSideR->lOrder = true;
  order->oSideR->nAddition = 2;
  order->oSideR->aCode = arr({arr({"NOSUCHLENS"})}).array();
  order->cSupplier = "X";
  Value job;
  ASSERT_TRUE(PrintOrder_ZOX(Value(order), "O", Value(), job));
  const auto words = test::pdfWords(file);
  EXPECT_NE(test::findWord(words, "L_3"), nullptr);
  EXPECT_NE(test::findWord(words, "2.00"), nullptr);
}

TEST_F(ZoxSheet, ShapeAndFrameTablesStandBelowTheDiameterTable) {
  order->oForm->lForm = true;
  setIni("[CONFIGURATION]\r\nFRAME=YES\r\n");
  Value job;
  ASSERT_TRUE(print(job));
  const auto words = test::pdfWords(file);
  // The shape table starts 650 below the origin, at 2640 - 650 = 1990, and the frame table another
  // 650 lower, at 1340.
  const double x0 = 100, yS = kH - 150 - 80 - 650;
  struct Place {
    const char* word;
    double left, top;
  };
  for (const Place& p : {Place{"Box", 0, yS}, Place{"L_136", x0 + 60 + 15, yS - 650}}) {
    const test::PdfWord* w = test::findWord(words, p.word);
    ASSERT_NE(w, nullptr) << p.word;
    if (p.left > 0) {
      EXPECT_NEAR(w->left, kBorder + p.left, 3) << p.word;
    }
    EXPECT_LE(w->top, kBorder + p.top + 2) << p.word;
    EXPECT_GE(w->bottom, kBorder + p.top - 52) << p.word;
  }
  // Column 4 of the shape table starts after 120 + 100 + 100 from x0 - 20.
  EXPECT_GT(test::findWord(words, "Box")->left, kBorder + x0 - 20 + 320);
}

// Installs a factory whose graphics write their calls into the fixture's list, so the text can be
// checked after the sheet has released its graphic. The factory captures this fixture, and
// TearDown must put the saved one back before the fixture is gone.
class ZoxDrawing : public ZoxSheet {
 protected:
  void SetUp() override {
    ZoxSheet::SetUp();
    saved = setSheetGraphicFactory([this] { return std::make_unique<test::RecordingGraphic>(&calls); });
  }
  void TearDown() override { setSheetGraphicFactory(saved); }
  SheetGraphicFactory saved;
  std::vector<std::string> calls;
};

TEST_F(ZoxDrawing, CalculationSheetDrawsCribsDetailsMarkersAndDrillHoles) {
  order->oSideR->lOrder = true;
  order->oSideR->nDM1 = 60;
  order->oSideR->lCTO = true;
  order->oSideL->nDM1 = 70;
  order->oSideL->nDM3 = 50;
  order->oForm->oSideR->nMinDM = 55;
  // A hole is two points in mm from the lens centre. When the second is 0, 0 the first is used
  // twice, as for hole 1. The -1.04 tests rounding: at 10 units a mm it is -10.4 and becomes -10.
  order->oForm->oSideR->aDrillhole = arr({arr({10.0, 2.0, 0.0, 0.0}), arr({5.0, 1.0, 8.0, -1.04})}).array();
  order->oForm->oSideL->aDrillhole = arr({arr({-3.0, 0.0, 0.0, 0.0})}).array();
  Value job;
  const Value markers = arr({arr({"MIN"}), arr({"MAX"})});
  ASSERT_TRUE(PrintOrder_ZOX(arr({Value(order), Value()}), "C", products, job, true, true, Value(), Value(),
                             markers));
  // Margins 0: x0 100, y0 2640, shape top 1990; area 1600 x 800, 10 units a mm.
  const double cx = 100 + 80 + 800, cy = 1990 - 750 + 400;
  // The list is compared as a whole, so the order of the calls counts too. The centre is (980,
  // 1640), with the right lens 400 to the left: its hole 1 at 10, 2 mm falls on 680, 1660. Hole
  // numbers start again at 1 for the left lens.
  const std::vector<std::string> want = {
      "create 1600x800 at " + test::RecordingGraphic::num(cx) + "," + test::RecordingGraphic::num(cy) +
          " scale 1 colours 111",
      "shape B 360/360 0",
      "outline P",
      "prepare R",
      "details P centric 55:NBR:F -",
      "marker R {MIN} P",
      "marker L {MAX} P",
      "hole 1 " + test::RecordingGraphic::num(cx - 400 + 100) + " " + test::RecordingGraphic::num(cy + 20) +
          " " + test::RecordingGraphic::num(cx - 400 + 100) + " " + test::RecordingGraphic::num(cy + 20) +
          " P",
      "hole 2 " + test::RecordingGraphic::num(cx - 400 + 50) + " " + test::RecordingGraphic::num(cy + 10) +
          " " + test::RecordingGraphic::num(cx - 400 + 80) + " " + test::RecordingGraphic::num(cy - 10) +
          " P",
      "hole 1 " + test::RecordingGraphic::num(cx + 400 - 30) + " " + test::RecordingGraphic::num(cy) + " " +
          test::RecordingGraphic::num(cx + 400 - 30) + " " + test::RecordingGraphic::num(cy) + " P"};
  EXPECT_EQ(calls, want);
}

TEST_F(ZoxDrawing, AreaAndScaleFollowEditionAndSettingsAndOrderSheetsWithoutShapeDrawNothing) {
  Value job;
  ASSERT_TRUE(print(job));
  ASSERT_EQ(calls.size(), 1u);  // made, but nothing to draw
  // The graphic appends to the list, so the entry of the first sheet has to go before calls[0] can
  // mean the second one.
  calls.clear();

  // SCALEFORM comes before the [MEROVANT] heading and so belongs to [PRINTER]. KWE enlarges the
  // area from 1600 x 800 to 1800 x 900, which raises the 10 units a mm to 11.25.
  setIni("SCALEFORM=2\r\n[MEROVANT]\r\nTYPE=KWE\r\n");
  order->oForm->lForm = true;
  order->oForm->cTracerHex = "not a trace";
  order->oForm->cTracerTyp = "ZZZ";
  order->oForm->oSideR->aDrillhole = arr({arr({1.0, 0.0, 0.0, 0.0})}).array();
  ASSERT_TRUE(print(job));
  ASSERT_GE(calls.size(), 3u);
  EXPECT_NE(calls[0].find("create 1800x900"), std::string::npos) << calls[0];
  EXPECT_NE(calls[0].find("scale 2"), std::string::npos) << calls[0];
  // Tracer data that does not convert: empty outlines, distance 0.
  EXPECT_EQ(calls[1], "shape B 0/0 0");
  // 11.25 units a mm times the scale: 22.5, so 1 mm is 23 units rounded.
  EXPECT_NE(calls.back().find("hole 1 "), std::string::npos);
  // The right lens centre is 100 + 80 + 900 - 450 = 630, a quarter of the width left of the
  // middle. The hole is expected at 653, and comparing the start of the text checks this x alone.
  const double cx = 100 + 80 + 900 - 450;
  EXPECT_EQ(calls.back().substr(0, 7 + test::RecordingGraphic::num(cx + 23).size()),
            "hole 1 " + test::RecordingGraphic::num(cx + 23));
}

TEST_F(ZoxSheet, DrillHoleTablesOfACalculationSheetMoveDownUnderTheFrameTable) {
  order->oForm->lForm = true;
  order->oForm->oSideR->aDrillhole = arr({arr({1.0, 0.0, 0.0, 0.0})}).array();
  // Four rows have to precede the holes, because hole values are read from row 5 on. The 2.5
  // appended next is thus the first right hole.
  platform::Array rows(4, arr({1.0, 1.0, Value(), Value()}));
  rows.push_back(arr({2.5, Value(), Value(), Value()}));
  const Value thickness = Value::newArray(rows);
  const double x0 = 100, y0 = kH - 150 - 80, h = 650;
  for (const bool frame : {false, true}) {
    setIni(frame ? "[CONFIGURATION]\r\nFRAME=YES\r\n" : "");
    Value job;
    ASSERT_TRUE(
        PrintOrder_ZOX(arr({Value(order), Value()}), "C", products, job, true, true, Value(), thickness));
    const auto words = test::pdfWords(file);
    const test::PdfWord* heading = test::findWord(words, "L_108");
    ASSERT_NE(heading, nullptr) << frame;
    EXPECT_NEAR(heading->left, kBorder + x0 + 60, 3);
    // The heading stands at 2640 - 650 - 700 = 1290 without a frame table and 125 lower, at 1165,
    // with one. A fixed place would let the two tables overlap.
    EXPECT_NEAR(heading->bottom, kBorder + y0 - h - 700 - (frame ? 125 : 0), 12) << frame;
    EXPECT_EQ(test::findWord(words, "L_137") != nullptr, true);  // the calculation title
    EXPECT_EQ(test::findWord(words, "L_136") != nullptr, frame);
    const test::PdfWord* hole = test::findWord(words, "2.5");
    ASSERT_NE(hole, nullptr);
    EXPECT_LE(hole->top, kBorder + y0 - h - 725 - 50 - (frame ? 125 : 0) + 2);
  }
}

}  // namespace
}  // namespace orv::print
