// The blocks of the standard order sheet, on their rows (no printer): the
// header, the refraction and lens values, the products with frame,
// remark and notice rows; one sheet printed in German and in English.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "catalogue/SampleCatalogue.h"
#include "config/DefaultSettings.h"
#include "config/Memofield.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Value.h"
#include "print/PdfReadBack.h"
#include "print/SheetRows.h"
#include "print/sheets/PrintOrderVqr.h"
#include "print/sheets/SheetBlocks.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "tables/DbfTables.h"
#include "ui/PrinterList.h"
#include "util/ValueDump.h"

namespace orv::print {
namespace {

namespace fs = std::filesystem;
using platform::Value;
using test::cell;
using test::column;
using test::rowCount;
using test::squeezed;

// Shorthand for array values; strings, numbers and further arr() calls can be mixed in one list.
Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }

// All format entries of a table as one text, so that a test can search it for a single entry such
// as {C, 7, WIDTH, 2}.
std::string entries(const SheetTable& t) { return squeezed(t.formats); }

// An expected cell. Rows and columns count from 1, and row 1 is the caption row in the blocks that
// have one.
struct Want {
  size_t row, col;
  std::string text;
};
// Uses EXPECT, so one run reports all wrong cells of a case. Cells that are not in the list go
// unchecked.
void expectCells(const SheetTable& t, const std::vector<Want>& want, const std::string& why) {
  for (const Want& w : want)
    EXPECT_EQ(cell(t, w.row, w.col), w.text) << why << " at " << w.row << "," << w.col;
}

// Gives each test an order, a right and a left product and an INI file in a directory of its own.
// The blocks read their settings from the shared pub values, so a test changes the INI or the
// order first and builds the sheet values afterwards.
class Blocks : public testing::Test {
 protected:
  // Also called by the tests themselves between two cases. Whatever a case changes in the order,
  // the products, the language or the INI therefore has to be reset here, or it leaks into the
  // next case.
  void SetUp() override {
    pub().nPubCodePage = 0;
    pub().oLang = std::make_shared<config::VQ_Language>();
    setIni("");
    order->clear();
    // The blanks are there to be trimmed. The two numbers differ so that a test can tell which one
    // was printed: 4711 with DBF storage, 8811 with SQL.
    order->cOrdNumb = " 4711 ";
    order->cOrdNumbH = " 8811 ";
    order->cCustNumb = "123";
    order->cReference = " Ref A ";
    // Element 0 is the right lens and element 1 the left; product() and the sheet values count on
    // this order.
    products = arr({Value(std::make_shared<catalogue::LensProduct>("R")),
                    Value(std::make_shared<catalogue::LensProduct>("L"))});
  }
  // Replaces the whole file, so settings of an earlier call are gone unless the text repeats them.
  // The file must be written before the new TIniFile is made from it. The order and the products
  // stay as they are.
  void setIni(const std::string& text) {
    dir.write("MEROVANT.INI", text);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // The cast holds because SetUp puts nothing but LensProduct objects into the array. The
  // reference belongs to the products of the last SetUp, which the next one replaces.
  catalogue::LensProduct& product(size_t i) {
    return static_cast<catalogue::LensProduct&>(*products.array()->at(i).object());
  }
  // Kind "C", the calculation sheet, expects a pair of order and comparison lenses, here with no
  // comparison; the other kinds take the order alone.
  SheetValues values(const std::string& kind = "O") {
    return sheetValues(kind == "C" ? arr({Value(order), Value()}) : Value(order), kind, products);
  }

  test::TempDir dir;
  // Must be declared after dir, whose path it needs. Members are destroyed in reverse order, so
  // this one ends while dir still exists.
  test::ScopedCwd cwd{dir.path()};
  ScopedPub saved;
  // Created once per test; SetUp clears it and does not replace it, so pointers to the order stay
  // good between cases.
  std::shared_ptr<order::Order_Header> order = order::Order_Header::create();
  Value products;
};

TEST_F(Blocks, HeaderLayoutsByStorageEditionAndRoute) {
  struct Case {
    // The ini text is the complete file for the case, and access is written straight into the
    // sheet values.
    std::string why, ini, access, kind;
    std::function<void(order::Order_Header&)> set;
    size_t rows;
    std::vector<Want> want;
  };
  // For cases that keep the order just as SetUp leaves it.
  const auto none = [](order::Order_Header&) {};
  const std::vector<Case> cases = {
      {"plain DBF",
       "",
       "DBASE",
       "O",
       none,
       3,
       {{1, 1, "L_7064"},
        {1, 2, "123"},
        {1, 3, "L_7016"},
        {1, 4, "Ref A"},
        {2, 1, "L_7007"},
        {2, 4, "4711"},
        {3, 1, "L_7000"},
        {3, 2, "L_7017"}}},
      {"record type trimmed, exact",
       "",
       "DBASE",
       "O",
       [](order::Order_Header& o) { o.cRecType = " E "; },
       3,
       {{3, 2, "L_15"}}},
      {"lower case is no type",
       "",
       "DBASE",
       "O",
       [](order::Order_Header& o) { o.cRecType = "e"; },
       3,
       {{3, 2, "L_7017"}}},
      {"G and S", "", "DBASE", "O", [](order::Order_Header& o) { o.cRecType = "G"; }, 3, {{3, 2, "L_60"}}},
      {"S", "", "DBASE", "O", [](order::Order_Header& o) { o.cRecType = "S"; }, 3, {{3, 2, "L_7"}}},
      {"second reference",
       "",
       "DBASE",
       "O",
       [](order::Order_Header& o) { o.cReference1 = " B2 "; },
       3,
       {{1, 4, "Ref A \\ B2"}}},
      {"second reference of blanks",
       "",
       "DBASE",
       "O",
       [](order::Order_Header& o) { o.cReference1 = "   "; },
       3,
       {{1, 4, "Ref A"}}},
      {"KIW in DBF: seven digits", "[PRODUCT]\r\nCHECK=KIW\r\n", "DBASE", "O", none, 3, {{1, 2, "0000123"}}},
      {"KIW, a letter first",
       "[PRODUCT]\r\nCHECK=KIW\r\n",
       "DBASE",
       "O",
       [](order::Order_Header& o) { o.cCustNumb = "A12"; },
       3,
       {{1, 2, "0000000"}}},
      {"KIW in SQL: as stored",
       "[PRODUCT]\r\nCHECK=KIW\r\n",
       "SQL",
       "O",
       [](order::Order_Header& o) { o.cCustNumb = " 123 "; },
       3,
       {{1, 2, "123"}, {2, 4, "8811"}}},
      {"calculation sheet in DBF", "", "DBASE", "C", none, 2, {}},
      {"calculation sheet in SQL", "", "SQL", "C", none, 3, {}},
      {"WYK, KIWOR: extension and consumer",
       "[MEROVANT]\r\nTYPE=WYK\r\n",
       "SQL",
       "O",
       [](order::Order_Header& o) {
         // The user name is compared without its blanks. For KIWOR the extension and the consumer
         // take the place of the reference: " X1 " and " Meyer " become "X1/Meyer" where "Ref A"
         // would stand.
         o.cUser = " KIWOR ";
         o.cCustExt = " X1 ";
         o.cConsumerName = " Meyer ";
         o.cOrdNumbX = " EXT9 ";
       },
       3,
       {{1, 4, "X1/Meyer"}, {3, 4, "EXT9"}}},
      {"WYK, VCA without both",
       "[MEROVANT]\r\nTYPE=WYK\r\n",
       "SQL",
       "O",
       [](order::Order_Header& o) { o.cUser = "VCA"; },
       3,
       {{1, 4, ""}}},
      {"WYK, other user",
       "[MEROVANT]\r\nTYPE=WYK\r\n",
       "SQL",
       "O",
       [](order::Order_Header& o) {
         // This user keeps the reference in row 1, while the number from cOrdNumbX still appears
         // in row 3.
         o.cUser = "ANNA";
         o.cOrdNumbX = "EXT9";
       },
       3,
       {{1, 4, "Ref A"}, {3, 4, "EXT9"}}},
      {"WYK does not apply in DBF",
       "[MEROVANT]\r\nTYPE=WYK\r\n",
       "DBASE",
       "O",
       [](order::Order_Header& o) { o.cOrdNumbX = "EXT9"; },
       3,
       {{3, 4, ""}}},
      {"routed in SQL",
       "",
       "SQL",
       "O",
       [](order::Order_Header& o) { o.oMemoSpecial->setLogical("INTERFACE_ROUTE_YIV", true); },
       3,
       {{1, 2, "9004"}, {1, 4, "8811"}, {2, 2, "Vormeck GmbH"}, {2, 3, ""}, {2, 4, ""}}},
  };
  for (const Case& c : cases) {
    // Drops what the previous case did to the order; without it a record type or user would carry
    // over into the next header.
    SetUp();
    setIni(c.ini);
    c.set(*order);
    // Built after the INI and the order are final for the case.
    SheetValues v = values(c.kind);
    // Set directly and not through the INI, so that one INI text can be tried with both kinds of
    // storage, as the KIW and WYK cases do.
    v.dataAccess = c.access;
    const SheetTable t = headerBlock(v);
    // Fatal on purpose: with a wrong number of rows the cells below would be looked up in the
    // wrong places.
    ASSERT_EQ(rowCount(t), c.rows) << c.why;
    expectCells(t, c.want, c.why);
  }
  // The routed order handed in keeps its own values.
  EXPECT_EQ(order->cCustNumb, "123");
  // Looks at the order as the last case left it, so the routed case has to stay last in the list.
  // It printed 9004 and 8811 where the order holds 123 and "Ref A".
  EXPECT_EQ(order->cReference, " Ref A ");
  // Formats exist for columns 1 and 3 alone, the ones that hold the captions; the value columns
  // keep the defaults.
  EXPECT_EQ(entries(headerBlock(values())),
            "{{C, 1, FONT, 10.Arial}, {C, 1, WIDTH, 300}, {C, 3, FONT, 10.Arial}, {C, 3, WIDTH, 300}}");
}

// Row 1 holds the captions, row 2 the right side and row 3 the left. The cases order the right
// side only and vary one group of values at a time; the captions that depend on both sides follow
// after the loop.
TEST_F(Blocks, RefractionCellsAndTheirCaptions) {
  struct Case {
    std::string why;
    std::function<void(order::Order_Side&)> set;
    std::vector<Want> want;  // in the right side's row
  };
  // Zero is treated differently from column to column: a sphere of 0 prints as "+0.00", whereas a
  // cylinder or prism of 0 leaves its cell empty.
  const std::vector<Case> cases = {
      {"sphere 0", [](order::Order_Side& s) { s.nSphere = 0; }, {{2, 2, "+0.00"}, {2, 3, ""}, {2, 4, ""}}},
      {"sphere -0.25", [](order::Order_Side& s) { s.nSphere = -0.25; }, {{2, 2, "-0.25"}}},
      {"sphere 2", [](order::Order_Side& s) { s.nSphere = 2; }, {{2, 2, "+2.00"}}},
      {"cylinder 0 hides the axis",
       [](order::Order_Side& s) {
         // An axis means nothing without a cylinder, so the 90 given here must not appear.
         s.nCylinder = 0;
         s.cAxis = "90";
       },
       {{2, 3, ""}, {2, 4, ""}}},
      {"cylinder -1, blank axis",
       [](order::Order_Side& s) {
         // With a cylinder present the axis is always three digits; a blank one counts as 0 and
         // prints as "000".
         s.nCylinder = -1;
         s.cAxis = "   ";
       },
       {{2, 3, "-1.00"}, {2, 4, "000"}}},
      {"axis 5",
       [](order::Order_Side& s) {
         // Filled up with zeros on the left: "5" becomes "005".
         s.nCylinder = 0.5;
         s.cAxis = "5";
       },
       {{2, 3, "+0.50"}, {2, 4, "005"}}},
      {"addition without sign", [](order::Order_Side& s) { s.nAddition = 2.5; }, {{2, 5, "2.50"}}},
      {"prism 0.5 at 90",
       [](order::Order_Side& s) {
         // Each base goes with its own prism. The first pair prints as 0.50 and 090, while the 270
         // of the second is hidden because its prism is 0.
         s.nPrism1 = 0.5;
         s.cBase1 = "90";
         s.nPrism2 = 0;
         s.cBase2 = "270";
       },
       {{2, 8, "0.50"}, {2, 9, "090"}, {2, 10, ""}, {2, 11, ""}}},
      {"PD and height",
       [](order::Order_Side& s) {
         // Four places and one decimal, then a place for the centration mark, which is blank here:
         // "32.0 ". The value 12345 in the next case would need seven places, so the four are
         // filled with asterisks.
         s.nPD = 32;
         s.nDH = 20;
       },
       {{2, 14, "32.0 "}, {2, 15, "20.0"}}},
      {"a number wider than its field", [](order::Order_Side& s) { s.nPD = 12345; }, {{2, 14, "**** "}}},
  };
  for (const Case& c : cases) {
    SetUp();
    // Values are printed only for an ordered side; without this flag the right row would be as
    // empty as the left one.
    order->oSideR->lOrder = true;
    c.set(*order->oSideR);
    const SheetTable t = refractionBlock(values());
    ASSERT_EQ(rowCount(t), 3u);
    expectCells(t, c.want, c.why);
    // The left side is not ordered: only its caption.
    EXPECT_EQ(cell(t, 3, 1), "L_7005") << c.why;
    // Runs up to column 15, the last one of this block.
    for (size_t col = 2; col <= 15; ++col) EXPECT_EQ(cell(t, 3, col), "") << c.why << col;
  }
  // The side captions do not depend on the order flags: the left one appears although that side is
  // not ordered. The corner above them is empty.
  EXPECT_EQ(column(refractionBlock(values()), 1), (std::vector<std::string>{"", "L_7004", "L_7005"}));

  // Addition caption: degressive on either side 139, a ZUWIN type back to 3;
  // type R of the product hides the addition.
  SetUp();
  // Both sides get the same addition, so the empty cell in row 3 can only come from the type of
  // the left product.
  order->oSideR->lOrder = order->oSideL->lOrder = true;
  order->oSideR->nAddition = order->oSideL->nAddition = 2;
  product(1).cType4 = "R";
  SheetTable t = refractionBlock(values());
  EXPECT_EQ(cell(t, 1, 5), "L_3");
  EXPECT_EQ(cell(t, 2, 5), "2.00");
  EXPECT_EQ(cell(t, 3, 5), "");
  // The caption stands above both sides, and one degressive lens is enough to change it.
  product(0).lDegressiv = true;
  EXPECT_EQ(cell(refractionBlock(values()), 1, 5), "L_139");
  // The right product is still degressive, so the ZUWIN type of the left one outweighs it. The
  // value is ZUWIND, which a comparison for exactly ZUWIN would miss.
  product(1).cIndType = "ZUWIND";
  EXPECT_EQ(cell(refractionBlock(values()), 1, 5), "L_3");

  // KWE anywhere in the edition: the centration mark.
  order->oSideR->nPD = 32;
  // The order and products of the last SetUp are still in use, with both sides ordered, so both
  // rows show a mark.
  order->oSideL->nPD = 31;
  product(0).lNear = true;
  // KWE stands between other letters to show that the edition is searched for it and not compared
  // as a whole.
  setIni("[MEROVANT]\r\nTYPE=xKWEx\r\n");
  t = refractionBlock(values());
  EXPECT_EQ(cell(t, 2, 14), "32.0 N");
  EXPECT_EQ(cell(t, 3, 14), "31.0 F");
  // Turns the mark of the left lens from F to N, although lNear is set on the right product alone.
  product(1).cCentering = "q";
  EXPECT_EQ(cell(refractionBlock(values()), 3, 14), "31.0 N");
}

// Column 3 holds the diameters as one text and column 2 a caption for the form. The second half
// checks the captions that some editions leave out.
TEST_F(Blocks, LensValuesDiametersAndCaptions) {
  struct Case {
    std::string why, ini;
    // The third diameter decides the caption: above 0 it is L_11, otherwise L_114.
    double dm1, dm2, dm3;
    bool cto;
    std::string diameter, form;
  };
  // Each diameter has two places, so 8 prints as " 8" and 100 as "**". A second diameter of 0 is
  // left out together with its separator. The third appears only with ELLIPTICDM=YES, and then
  // SEPARATORDM alone stands between the first two: "70x65/55" with x, "7065/55" with none.
  for (const Case& c : std::vector<Case>{
           {"two diameters", "", 70, 65, 0, false, "70/65", "L_114"},
           {"the third only when elliptic", "", 70, 65, 55, false, "70/65", "L_11"},
           {"elliptic with separator", "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n[PRODUCT]\r\nSEPARATORDM=x\r\n",
            70, 65, 55, false, "70x65/55", "L_11"},
           {"elliptic without separator", "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", 70, 65, 55, false,
            "7065/55", "L_11"},
           {"diameter 0", "", 0, 0, 0, false, " 0", "L_114"},
           {"one digit", "", 8, 0, 0, false, " 8", "L_114"},
           {"100 does not fit", "", 100, 0, 0, false, "**", "L_114"},
           {"JQX with CTO", "[MEROVANT]\r\nTYPE=JQX\r\n[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", 70, 65, 55,
            true, "opt.", "L_11"},
       }) {
    // Needed for the order flags too: the left side must be unordered again for the last check of
    // the loop.
    SetUp();
    setIni(c.ini);
    auto& s = *order->oSideR;
    s.lOrder = true;
    s.nDM1 = c.dm1;
    s.nDM2 = c.dm2;
    s.nDM3 = c.dm3;
    s.lCTO = c.cto;
    const SheetTable t = lensValuesBlock(values());
    EXPECT_EQ(cell(t, 2, 3), c.diameter) << c.why;
    EXPECT_EQ(cell(t, 2, 2), c.form) << c.why;
    EXPECT_EQ(cell(t, 3, 2), "") << c.why;  // the left side not ordered
  }
  SetUp();
  auto& s = *order->oSideL;
  s.lOrder = true;
  // One decimal for this value, two for the base curve below: 1.8 stays "1.8" and 4.5 becomes
  // "4.50". Column 6 gets its caption but no value, as none is set.
  s.nMinCtr = 1.8;
  s.nBasCurv = 4.5;
  SheetTable t = lensValuesBlock(values());
  expectCells(t, {{1, 5, "L_84"}, {1, 6, "L_102"}, {1, 7, "L_6"}, {3, 5, "1.8"}, {3, 6, ""}, {3, 7, "4.50"}},
              "general");
  // From here only the INI changes and the left side keeps its values. KIW loses the caption of
  // column 5, QOD that of column 7.
  setIni("[PRODUCT]\r\nCHECK=KIW\r\n");
  expectCells(lensValuesBlock(values()), {{1, 5, ""}, {1, 7, "L_6"}}, "KIW");
  setIni("[PRODUCT]\r\nCHECK=QOD\r\n");
  t = lensValuesBlock(values());
  expectCells(t, {{1, 5, "L_84"}, {1, 7, ""}}, "QOD");
  // The column itself stays in the table, narrowed to width 2, so the numbering of the columns
  // does not change.
  EXPECT_NE(entries(t).find("{C, 7, WIDTH, 2}"), std::string::npos) << entries(t);
  // This edition is recognised by TYPE in MEROVANT, not by CHECK in PRODUCT as the two before.
  setIni("[MEROVANT]\r\nTYPE=JQX\r\n");
  expectCells(lensValuesBlock(values()), {{1, 7, ""}}, "JQX");
}

// Covers three layouts of the product lines: texts alone, codes with texts, and the calculation
// sheet with a comparison lens beside each ordered one. They share one order, and every setIni
// replaces the whole INI.
TEST_F(Blocks, StoredTextsOrderAndCalculationLayouts) {
  // With NONE the lines come from the texts stored in the order, so this test needs no catalogue
  // tables.
  setIni("[CONFIGURATION]\r\nDATAACCESS=NONE\r\n");
  order->oSideR->aCode = arr({arr({"SV15", "01"})}).array();
  order->oSideR->aProdText = arr({"Single 1.5"}).array();
  // Set for the right side alone: the CTO row exists for both, with the left cell empty.
  order->oSideR->lCTO = true;
  order->oSideL->aCode = arr({arr({"PR20", "01"})}).array();
  order->oSideL->aProdText = arr({"Progressive 2.0 with a long name"}).array();
  order->oSideR->cControl = "1X";
  order->oIndividual->oSideR->cFictiv = "1";  // never in stored-text mode
  // productsBlock fills this and frameBlock prints it below the products; the two calls pass the
  // remark on through this variable.
  std::string remark;
  SheetTable t = productsBlock(values(), remark);
  EXPECT_EQ(column(t, 1), (std::vector<std::string>{"L_7002", "Single 1.5", "CTO", "L_4", ""}));
  EXPECT_EQ(column(t, 3),
            (std::vector<std::string>{"L_7003", "Progressive 2.0 with a long name", "", "", ""}));
  // The entry for row 5, column 1 makes that cell span three columns, the full width of this
  // layout.
  EXPECT_NE(entries(t).find("{P, {5, 1}, CCOLS, 3}"), std::string::npos) << entries(t);
  EXPECT_EQ(squeezed(t.defaults), "{10.Arial, 1, 50, 850, .F., L, M, T}");

  // With code columns: five cells a row.
  setIni("[CONFIGURATION]\r\nDATAACCESS=NONE\r\nPRINTCODE=YES\r\n");
  t = productsBlock(values(), remark);
  // The left side now starts in column 4, because each side has a column for the code before the
  // one for the text. L_4 is a text and moves to column 2, so column 1 is blank in its row.
  EXPECT_EQ(column(t, 1), (std::vector<std::string>{"L_7002", "SV15", "CTO", "", ""}));
  EXPECT_EQ(column(t, 4), (std::vector<std::string>{"L_7003", "PR20", "", "", ""}));
  EXPECT_EQ(cell(t, 4, 2), "L_4");
  // The span stays at 3 in this layout too, although a row has five cells.
  EXPECT_NE(entries(t).find("{P, {5, 1}, CCOLS, 3}"), std::string::npos) << entries(t);

  // The calculation sheet: the comparison lens of the right side is the
  // ordered one, that of the left side has its own text.
  setIni("[CONFIGURATION]\r\nDATAACCESS=NONE\r\nPRINTPROD=YES\r\n");
  order->cRemark = " ";
  // One pair per side, the code of the comparison lens and its CTO code. " SV15 " matches the
  // ordered code once its blanks are gone; PR99 is a different lens from the ordered PR20.
  const Value codes = arr({arr({" SV15 ", ""}), arr({"PR99", "CTO9"})});
  // Texts in the same shape as the codes. The right one may stay empty, since that column repeats
  // the text of the ordered lens.
  const Value texts = arr({arr({"", ""}), arr({"", "Comparison left"})});
  const auto pair = [](Value r, Value l) { return arr({std::move(r), std::move(l)}); };
  // Only elements 27 to 29 are filled, each with a value for right and left. They share a single
  // row: the text, the first number, and the second after a slash if it is not 0.
  platform::Array ordered(30), compared(30);
  ordered[27] = pair("Thin", "Thick");
  ordered[28] = pair(4.0, 5.0);
  // The 0 of the right side drops the slash, giving "Thin  4"; the left side prints "Thick  5/ 6".
  ordered[29] = pair(0.0, 6.0);
  compared[27] = pair("Cmp", "Cmp");
  compared[28] = pair(3.0, 3.0);
  SheetValues v =
      sheetValues(arr({Value(order), codes}), "C", products,
                  arr({Value::newArray(ordered), Value::newArray(compared)}), Value(), Value(), texts);
  // Four columns now: ordered and comparison lens for the right side, then the same for the left.
  t = productsBlock(v, remark);
  // The remark already has its row 7 in the table on this sheet, so nothing is handed on for
  // frameBlock to print.
  EXPECT_EQ(remark, "");
  ASSERT_EQ(rowCount(t), 7u);
  EXPECT_EQ(column(t, 1),
            (std::vector<std::string>{"L_7002", "L_7118", "Single 1.5", "CTO", "Thin  4", "", " "}));
  EXPECT_EQ(column(t, 2), (std::vector<std::string>{"", "L_7119", "Single 1.5", "", "Cmp  3", "", ""}));
  EXPECT_EQ(column(t, 4),
            (std::vector<std::string>{"", "L_7119", "Comparison left", "CTO9", "Cmp  3", "", ""}));
  // The left ordered lens is the one with both numbers, 5 and 6.
  EXPECT_EQ(cell(t, 5, 3), "Thick  5/ 6");
  // A remark of one blank still spans the whole width.
  EXPECT_NE(entries(t).find("{P, {7, 1}, CCOLS, 4}, {P, {6, 1}, LINER, .F.}, {P, {7, 1}, LINER, .F.}"),
            std::string::npos)
      << entries(t);
  // No frame or remark rows on a calculation sheet.
  frameBlock(v, t, "x");
  EXPECT_EQ(rowCount(t), 7u);
}

// Goes through the rows that frameBlock adds below the products: first the remark with the text of
// its key, then notices, entry file and error text.
TEST_F(Blocks, RemarkLineFrameRowsAndNotices) {
  setIni("[CONFIGURATION]\r\nDATAACCESS=NONE\r\n");
  // The language code selects the file, here Remark_en.txt.
  pub().oLang->cLang = "en";
  // A key, then its text after a semicolon. K1 is there twice, and the first line wins.
  dir.write("Remark_en.txt", "K1;First text\r\n;;\r\nK1;Second text\r\nK2\r\nK3;;Gap\r\n");
  struct Case {
    std::string why, ini, remark, key;
    std::vector<std::string> rows;  // after the product lines
  };
  // The key must match exactly: "K1 " with its blank finds nothing. A key that is set gives a row
  // even if the file does not have it, then an empty one, while no remark and no key give no row
  // at all.
  const std::vector<Case> cases = {
      {"remark and key", "", " Careful ", "K1", {"Careful / First text"}},
      {"key alone", "", "", "K1", {"First text"}},
      {"key with a trailing blank", "", "Careful", "K1 ", {"Careful"}},
      {"key not in the file", "", "", "K9", {""}},
      {"key without text", "", "Careful", "K2", {"Careful"}},
      {"a gap moves the text forward", "", "", "K3", {"Gap"}},
      {"KIW keeps the blanks", "[PRODUCT]\r\nCHECK=KIW\r\n", " Careful ", "", {"L_7001:  Careful "}},
      {"nothing", "", "", "", {}},
  };
  // Does not call SetUp between cases, because that would replace the language object set above.
  // Each case overwrites the INI, the remark and the key instead.
  for (const Case& c : cases) {
    setIni("[CONFIGURATION]\r\nDATAACCESS=NONE\r\n" + c.ini);
    order->cRemark = c.remark;
    order->cRemarkKey = c.key;
    SheetValues v = values();
    std::string line;
    // Has to run before frameBlock, which needs both the table and the remark line made here.
    SheetTable t = productsBlock(v, line);
    // The product lines vary in number, so the added rows are read from the count taken here
    // onwards.
    const size_t before = rowCount(t);
    frameBlock(v, t, line);
    std::vector<std::string> got;
    for (size_t r = before + 1; r <= rowCount(t); ++r) got.push_back(cell(t, r, 1));
    EXPECT_EQ(got, c.rows) << c.why;
  }
  // A language code that is no code reads no file.
  pub().oLang->cLang = "../en";
  order->cRemark = "";
  // Without a file K1 finds no text, and the row comes out empty just as it did for K9.
  order->cRemarkKey = "K1";
  SheetValues v = values();
  std::string line;
  SheetTable t = productsBlock(v, line);
  frameBlock(v, t, line);
  EXPECT_EQ(cell(t, rowCount(t), 1), "");

  // Notices of WYK follow the configuration type, entry file and error text after them.
  struct Notice {
    // Written as TYPE under CONFIGURATION; the user is compared without blanks, as " KIWOR "
    // shows.
    std::string why, type, user;
    bool right, left;
    // Balance means addition 0 on one side while the other has one: 0 and 2 report the right lens,
    // 2 and 0 the left. A base curve above 0 on either side adds its own text, even if that side
    // is not ordered, as with the 4 in the first case.
    double addRight, addLeft, baseRight, baseLeft;
    std::vector<std::string> rows;
  };
  // VCA gets the base curve text but no balance text. JQX leaves out the error text as well, and
  // only the entry file remains.
  for (const Notice& n : std::vector<Notice>{
           {"KIWOR balance and base curve",
            "WYK",
            "KIWOR",
            false,
            true,
            0,
            2,
            4,
            0,
            {"Attention: Right Lens is Balance! / Base curve", "F.TXT", "Broken"}},
           {"KIWOR left",
            "WYK",
            " KIWOR ",
            true,
            true,
            2,
            0,
            0,
            0,
            {"Attention: Left Lens is Balance!", "F.TXT", "Broken"}},
           {"VCA without base curve", "WYK", "VCA", false, true, 0, 2, 0, 0, {"F.TXT", "Broken"}},
           {"VCA with base curve",
            "WYK",
            "VCA",
            false,
            true,
            0,
            2,
            0,
            5,
            {"Attention: Base curve", "F.TXT", "Broken"}},
           {"KIW: the error text only", "KIW", "KIWOR", false, true, 0, 2, 4, 0, {"F.TXT", "Broken"}},
           {"JQX: neither", "JQX", "KIWOR", false, true, 0, 2, 4, 0, {"F.TXT"}},
       }) {
    // TYPE is present in two sections on purpose. The one in MEROVANT is OTHER in all cases, so
    // the differences can only come from CONFIGURATION.
    setIni("[CONFIGURATION]\r\nDATAACCESS=NONE\r\nTYPE=" + n.type + "\r\n[MEROVANT]\r\nTYPE=OTHER\r\n");
    // The remark was emptied above; with the key empty as well, no remark row gets in front of the
    // notices.
    order->cRemarkKey = "";
    order->cUser = n.user;
    order->cEntryFile = "F.TXT";
    order->cErrorText = "Broken";
    order->oSideR->lOrder = n.right;
    order->oSideL->lOrder = n.left;
    order->oSideR->nAddition = n.addRight;
    order->oSideL->nAddition = n.addLeft;
    order->oSideR->nBasCurv = n.baseRight;
    order->oSideL->nBasCurv = n.baseLeft;
    SheetValues nv = values();
    std::string nl;
    SheetTable nt = productsBlock(nv, nl);
    const size_t before = rowCount(nt);
    frameBlock(nv, nt, nl);
    std::vector<std::string> got;
    for (size_t r = before + 1; r <= rowCount(nt); ++r) got.push_back(cell(nt, r, 1));
    EXPECT_EQ(got, n.rows) << n.why;
    // Three rows mean that a WYK notice precedes the entry file and the error text. That first row
    // must span the width and be set in the bold font.
    if (n.rows.size() == 3) {
      const std::string e = entries(nt);
      const std::string row = std::to_string(before + 1);
      EXPECT_NE(e.find("{P, {" + row + ", 1}, CCOLS, 3}, {P, {" + row + ", 1}, FONT, 10.Arial Fett}"),
                std::string::npos)
          << n.why << e;
    }
  }
}

// The catalogue's texts: the sample catalogue in the DBF tables.
class CatalogueBlocks : public test::SampleDbfCatalogue {
 protected:
  // Same right and left products as in Blocks, but the texts are looked up in DBF tables, so the
  // supplier has to be one the sample catalogue contains.
  void SetUp() override {
    test::SampleDbfCatalogue::SetUp();
    // A failed ASSERT in the base class only leaves the base's SetUp. Without this check the lines
    // below would go on with a catalogue that was not set up.
    if (HasFatalFailure()) return;
    setting("MEROVANT", "DATAACCESS", "DBASE");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    order->clear();
    order->cSupplier = "LUM";
    products = arr({Value(std::make_shared<catalogue::LensProduct>("R")),
                    Value(std::make_shared<catalogue::LensProduct>("L"))});
  }
  // For tests that look at product lines alone; the remark is dropped. The comparison matters for
  // kind "C" only.
  SheetTable table(const std::string& kind = "O", const Value& comparison = {}) {
    std::string remark;
    const Value o = kind == "C" ? arr({Value(order), comparison}) : Value(order);
    return productsBlock(sheetValues(o, kind, products), remark);
  }
  std::shared_ptr<order::Order_Header> order = order::Order_Header::create();
  Value products;
};

TEST_F(CatalogueBlocks, ProductLinesFromTheCatalogue) {
  // The second element of a pair sorts the code into its row. HC1 and UV4 share one row as "HC1 /
  // UV4", CTO1 is printed as the code itself, and ADD7 has no row of its own here.
  order->oSideR->aCode =
      arr({arr({"SV15", "01"}), arr({"B25", "02"}), arr({"AR0001", "03"}), arr({"HC1", "04"}),
           arr({"UV4", "05"}), arr({"CTO1", "20"}), arr({"ADD7", "30"})})
          .array();
  // UV4 without a hard coat stands alone in the shared row. Rows that only the right side needs
  // have empty left cells.
  order->oSideL->aCode = arr({arr({"SV15", "01"}), arr({"UV4", "05"})}).array();
  // Adds "(L_10252)" to the lens name, on the left side only.
  order->oIndividual->oSideL->cFictiv = "1";
  SheetTable t = table();
  EXPECT_EQ(column(t, 1), (std::vector<std::string>{"L_7002", "Lumo Single 1.5", "Brown 25 %",
                                                    "Lumo Clear anti-reflective", "HC1 / UV4", "CTO1", ""}));
  EXPECT_EQ(column(t, 3),
            (std::vector<std::string>{"L_7003", "Lumo Single 1.5 (L_10252)", "", "", "UV4", "", ""}));

  // Code columns: hard coat's code for the joined text, UV's when alone.
  setting("CONFIGURATION", "PRINTCODE", "YES");
  t = table();
  EXPECT_EQ(column(t, 1), (std::vector<std::string>{"L_7002", "SV15", "B25", "AR0001", "HC1", "CTO1", ""}));
  EXPECT_EQ(cell(t, 5, 4), "UV4");
  // Settings stay in force for all later tables of the test, so the text layout has to be switched
  // back on.
  setting("CONFIGURATION", "PRINTCODE", "NO");

  // HIDECTO, an add-on type of the list's second element, and the Atelier line.
  setting("PRODUCT", "HIDECTO", "YES");
  setting("PRODUCT", "ADDON_1", "Add-on;ADDON");
  t = table();
  // One row fewer than the seven above, as HIDECTO removes the one for CTO1.
  EXPECT_EQ(column(t, 1).size(), 6u);
  setting("PRODUCT", "ADDON_1", "ADDON");  // one element: no add-on line
  EXPECT_EQ(column(table(), 1).size(), 6u);
  // The Atelier line is checked with record type E and edition AKWEB together. It stands in the
  // columns of both sides, just above the closing row.
  order->cRecType = "E";
  setting("MEROVANT", "TYPE", "AKWEB");
  t = table();
  EXPECT_EQ(cell(t, rowCount(t) - 1, 1), "Atelier");
  EXPECT_EQ(cell(t, rowCount(t) - 1, 3), "Atelier");

  // The calculation sheet cuts texts to 25 characters and prints a CTO row
  // for a comparison lens with CTO.
  order->oSideR->aCode = arr({arr({"SV15", "01"})}).array();
  // The left comparison lens has AR0001 in the CTO place, and its text comes from the catalogue.
  // "Lumo Clear anti-reflective" has 26 characters, so its last letter is cut off.
  t = table("C", arr({arr({"SV15", ""}), arr({"SV15", "AR0001"})}));
  EXPECT_EQ(column(t, 4),
            (std::vector<std::string>{"", "L_7119", "Lumo Single 1.5", "Lumo Clear anti-reflectiv"}));
  // The right side has no CTO, but the row exists for both sides as soon as one lens needs it.
  EXPECT_EQ(cell(t, 4, 1), "");
  // Without a comparison lens or CTO: no CTO row.
  EXPECT_EQ(rowCount(table("C")), 3u);
}

// One sheet in both shipped languages.
class LanguageSheet : public testing::Test {
 protected:
  // Prepares an order with one progressive lens on the right and settings that print into a PDF
  // file. The order uses stored texts, so no catalogue is needed.
  void SetUp() override {
    ASSERT_TRUE(config::writeDefaultSettings(dir.path()));
    // Written after the default settings, so that this text is the one in force. The part after
    // "PDF:" is the file that the sheet goes to.
    dir.write("MEROVANT.INI", "[PRINTER]\r\nDEVNAME=PDF:" + file.string() +
                                  "\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\n" +
                                  "[CONFIGURATION]\r\nDATAACCESS=NONE\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    order->clear();
    order->cOrdNumb = order->cOrdNumbH = "4711";
    order->cCustNumb = "5005";
    auto& r = *order->oSideR;
    r.lOrder = true;
    r.nSphere = -1.25;
    r.nCylinder = -0.5;
    r.cAxis = "90";
    r.nDM1 = 70;
    // A stored text is printed as it stands, which is why both languages expect "Progressiv 2.0".
    r.aCode = arr({arr({"PR20", "01"})}).array();
    r.aProdText = arr({"Progressiv 2.0"}).array();
  }
  // Prints the order and returns the text of the page. The option -layout keeps captions and
  // values of one row on one line, which the customer test depends on. EXPECT is used because the
  // fatal ASSERT cannot stand in a function that returns a value.
  std::string sheet(const char* language) {
    pub().oLang->setLang(language);
    Value job;
    EXPECT_TRUE(PrintOrder_VQR(Value(order), "O", Value(), job));
    return test::runTool("pdftotext", {"-layout", file.string(), "-"}).out;
  }
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  // Built from dir, so it must be declared after it; SetUp writes this path into the INI.
  fs::path file = dir.path() / "sheet.pdf";
  ScopedPub saved;
  ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
  std::shared_ptr<order::Order_Header> order = order::Order_Header::create();
};

TEST_F(LanguageSheet, HeaderRefractionAndProductsInGermanAndEnglish) {
  struct Case {
    const char* language;
    std::vector<std::string> words;
  };
  // The words are searched for anywhere on the page. The captions change with the language, while
  // the numbers keep the decimal point in German too: "-1.25".
  for (const Case& c : {Case{"de",
                             {"Kundennummer", "5005", "Auftragsnummer", "4711", "Sphäre", "Zylinder", "-1.25",
                              "-0.50", "090", "Durchmesser", "70", "Rechts", "Progressiv 2.0"}},
                        Case{"en",
                             {"Customer number", "5005", "Order number", "Sphere", "Cylinder", "-1.25", "090",
                              "Diameter", "Right", "Progressiv 2.0"}}}) {
    const std::string text = sheet(c.language);
    for (const std::string& w : c.words)
      EXPECT_NE(text.find(w), std::string::npos) << c.language << ": " << w << "\n" << text;
  }
}

// The sheet looks the order's customer up (customer-first entry) and prints
// the name with the customer's state; a customer that is not in the table
// has no state, so none is printed, whether the table is there or not.
TEST_F(LanguageSheet, ACustomerNotFoundPrintsNoStateAndAFoundOneItsOwn) {
  // Replaces the INI of SetUp. MODE=CUSTOMER makes the sheet look the customer up, in the
  // directory named under PATH.
  dir.write("MEROVANT.INI",
            "[PRINTER]\r\nDEVNAME=PDF:" + file.string() +
                "\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\nMODE=CUSTOMER\r\n[PATH]\r\nSALES=SALES\\\r\n");
  // The object from SetUp was made from the earlier text, so a new one is needed.
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  // Creates the customer table with the rows given, possibly none. A failed ASSERT in here leaves
  // only the lambda; the test itself goes on and then fails at the sheet's text.
  const auto customers = [&](const std::vector<std::pair<std::string, std::string>>& rows) {
    fs::create_directories(dir.path() / "SALES");
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(
        dir.path() / "SALES" / "SALES_CUSTOMER.DBF",
        {{"CUSTNUMB", 'C', 10, 0}, {"NAME1", 'C', 40, 0}, {"CUSTTYPE", 'C', 5, 0}, {"EDIACTIVE", 'C', 1, 0}},
        &error))
        << error;
    data::DBF_Table t("SALES\\", "SALES_CUSTOMER.DBF", "MK_CUSTOMER",
                      {{"SALES_CUSTOMER.NTX", "CUSTNUMB", false, "custnumb"}}, true, false, 0, false);
    ASSERT_TRUE(t.aStruc.has_value());
    for (const auto& [type, name] : rows) {
      auto r = t.Record();
      // Right-aligned in the ten places of the field, five blanks and five digits, while the order
      // holds plain "10001".
      r->set("CUSTNUMB", "     10001");
      r->set("NAME1", name);
      r->set("CUSTTYPE", type);
      r->set("EDIACTIVE", "1");
      ASSERT_TRUE(t.insert(r));
    }
    // Closed before the sheet is printed, since that looks the customer up in the table for
    // itself.
    t.close();
  };
  struct Case {
    const char* what;
    // Separate from the rows, because a missing table and an empty one are two different cases.
    bool table;
    std::vector<std::pair<std::string, std::string>> rows;  // customer 10001 as {type, name}
    std::string shown;                                      // the name row's text after "Kunde"
  };
  const Case cases[] = {
      {"no customer table", false, {}, ""},
      {"not in the table", true, {}, ""},
      {"locked", true, {{"X", "Optik Nord"}}, "(Locked) Optik Nord"},
      {"inactive", true, {{"I", "Optik Nord"}}, "(Inactive) Optik Nord"},
      {"active", true, {{"A", "Optik Nord"}}, "Optik Nord"},
  };
  order->cCustNumb = "10001";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Otherwise the table of the previous case would still be there, and "no customer table" would
    // depend on its place in the list.
    fs::remove_all(dir.path() / "SALES");
    if (c.table) customers(c.rows);
    const std::string text = sheet("de");
    EXPECT_NE(text.find("Kundennummer"), std::string::npos) << text;
    EXPECT_NE(text.find("10001"), std::string::npos) << text;
    // The blank after the word keeps "Kundennummer" from matching.
    const size_t caption = text.find("Kunde ");
    ASSERT_NE(caption, std::string::npos) << text;
    const size_t end = text.find("Auftragsnummer", caption);
    // Skips the six characters of "Kunde " and stops before the next caption, so just the name and
    // its state are left. If that caption were missing, substr would take the rest of the page and
    // the comparison would fail.
    const std::string row = platform::allTrim(text.substr(caption + 6, end - caption - 6));
    EXPECT_EQ(row, c.shown) << text;
    // Searches the whole page, so a state printed in some other row is noticed as well.
    EXPECT_EQ(text.find("(Locked)") != std::string::npos, c.shown.starts_with("(Locked)")) << text;
  }
}

}  // namespace
}  // namespace orv::print

namespace orv::print {
namespace {

// Prints the same frame under several configuration types, then with a number that is not in the
// table, and last with a maker missing from FRAME.INI.
TEST_F(CatalogueBlocks, FrameRowByConfigurationType) {
  // Opened only if the catalogue has not done so already, because addRow needs the table.
  if (!tables::dbfTable("PRODFRAME")) {
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pubValues->oLensIni));
  }
  // The number is stored right-aligned in 20 places, the same text that padL("F-1", 20) gives.
  addRow("PRODFRAME", {{"SUPPCODE", "LUM"},
                       {"FRAMENO", "                 F-1"},
                       {"FSUPPLIER", "MK1"},
                       {"FREFERENCE", "Aurora  "},
                       {"MODELCODE", " M7 "},
                       {"COLORTEXT", " Black "}});
  // The blanks around code and name must not count: " MK1 " is found for MK1 and prints as "Maker
  // One".
  dir_.write("FRAME.INI", "[FSUPPLIER]\r\nITEM01=MK0;Other\r\nITEM02= MK1 ; Maker One \r\n");
  pubValues->oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
  setting("PRICE", "SHOWFRAME", "YES");
  order->lFrame = true;
  order->cFrameNo = "F-1";
  order->cShapeId = "S9";
  struct Case {
    std::string type, frameNo, row;
  };
  // The reference as stored, in its field's width.
  const std::string stored = platform::padR("Aurora", 20);
  // VUD puts the stored reference after model and colour; with no type the maker's name comes
  // first and the reference is left out. JQX finds "M7 Black" only if the number has its leading
  // blanks, and for plain "F-1" it falls back on the reference.
  for (const Case& c :
       std::vector<Case>{{"VUD", "F-1", "L_50: M7 Black  " + stored},
                         {"", "F-1", "L_50: Maker One M7 Black"},
                         // The edition's own text from its catalogue, by the number as stored.
                         {"JQX", platform::padL("F-1", 20), "L_50:  M7 Black / "},
                         {"JQX", "F-1", "L_50: " + stored + " / "},
                         {"", "F-2", ""}}) {
    setting("CONFIGURATION", "TYPE", c.type.c_str());
    order->cFrameNo = c.frameNo;
    SheetValues v = sheetValues(Value(order), "O", products);
    std::string remark;
    SheetTable t = productsBlock(v, remark);
    const size_t before = rowCount(t);
    frameBlock(v, t, remark);
    if (c.row.empty()) {
      EXPECT_EQ(rowCount(t), before) << c.type;  // a frame not found prints no row
      continue;
    }
    ASSERT_EQ(rowCount(t), before + 1) << c.type;
    EXPECT_EQ(cell(t, before + 1, 1), c.row) << c.type;
  }
  // A maker not in the list: its code.
  dir_.write("FRAME.INI", "");
  // The list is read anew from the emptied file; the earlier object had read the old text.
  pubValues->oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
  setting("CONFIGURATION", "TYPE", "");
  // The last case left F-2 here, which finds no frame and would give no row.
  order->cFrameNo = "F-1";
  SheetValues v = sheetValues(Value(order), "O", products);
  std::string remark;
  SheetTable t = productsBlock(v, remark);
  frameBlock(v, t, remark);
  EXPECT_EQ(cell(t, rowCount(t), 1), "L_50: MK1 M7 Black");
}

// Another program empties an index of the catalogue to rebuild it and leaves
// it so: a sheet would describe the lens, an option or the frame wrongly, so
// none is printed and the user is told why.
TEST_F(CatalogueBlocks, ACatalogueLookUpCutShortPrintsNoSheetAndSaysSo) {
  // The message is compared in English below, so the language has to be fixed first.
  useShippedLanguage("en");
  if (!tables::dbfTable("PRODFRAME")) {
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pubValues->oLensIni));
  }
  // F-1 is the ordered frame. F-2 belongs to another supplier and is there for its FRAMENOX, which
  // equals the ordered shape S9.
  addRow("PRODFRAME", {{"SUPPCODE", "LUM"}, {"FRAMENO", "                 F-1"}, {"MODELCODE", "M7"}});
  addRow("PRODFRAME", {{"SUPPCODE", "WUF"}, {"FRAMENO", "                 F-2"}, {"FRAMENOX", "S9"}});
  const fs::path file = dir_.path() / "sheet.pdf";
  setting("PRINTER", "DEVNAME", ("PDF:" + file.string()).c_str());
  setting("PRICE", "SHOWFRAME", "YES");
  setting("CONFIGURATION", "TYPE", "JQX");
  const ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
  order->cOrdNumb = "4711";
  order->lFrame = true;
  // Uses the stored form of the number, since JQX would not find the frame under plain "F-1".
  order->cFrameNo = platform::padL("F-1", 20);
  order->cShapeId = "S9";
  // SV15 needs the LENSTYPE table and AR0001 the OPTION table, so cutting either index must stop
  // the sheet.
  order->oSideR->aCode = arr({arr({"SV15", "01"}), arr({"AR0001", "03"})}).array();
  struct Cut {
    const char* alias;
    std::size_t index;
  };
  // The lens, the option, the frame's own record, and the ordered shape the
  // frame's description names.
  for (const Cut& c : {Cut{"LENSTYPE", 0}, Cut{"OPTION", 0}, Cut{"PRODFRAME", 0}, Cut{"PRODFRAME", 2}}) {
    // A copy, so the tag and the file name do not depend on the table, which is closed and opened
    // again further down.
    const data::DbfIndexEntry entry = tables::dbfTable(c.alias)->aIndName.at(c.index);
    SCOPED_TRACE(entry.cTag);
    Value job;
    // First a print with the index complete. It shows that the order can be printed, so the
    // failure below is due to the emptied index alone.
    ASSERT_TRUE(PrintOrder_VQR(Value(order), "O", products, job));
    ASSERT_TRUE(fs::exists(file));
    // Has to go, or the check after the second print would find this sheet.
    fs::remove(file);
    const fs::path indexFile = dir_.path() / "PRODUCT" / entry.cFile;
    const fs::path kept = dir_.path() / "kept.ntx";
    // Keeps the complete index, which the next pass needs again.
    fs::copy_file(indexFile, kept, fs::copy_options::overwrite_existing);
    fs::resize_file(indexFile, 0);
    // Made after the successful print, so it records the messages of the failing one only.
    test::MessageRecorder boxes;
    {
      // The inner block ends this time limit of half a second before the index is put back and the
      // table opened again.
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      Value cut;
      EXPECT_FALSE(PrintOrder_VQR(Value(order), "O", products, cut));
    }
    EXPECT_FALSE(fs::exists(file));
    const std::vector<std::string> texts = boxes->texts();
    // One failure, one message: the user must not get a box for every look-up. Fatal, because
    // texts[0] is read next.
    ASSERT_EQ(texts.size(), 1u);
    // rfind with position 0 can match at the start only, so this checks how the message begins.
    EXPECT_EQ(texts[0].rfind("The order sheet of order 4711 was not printed: The table ", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find(" could not be read to its end"), std::string::npos) << texts[0];
    // The table must be closed before its index file is replaced. It is opened again for the next
    // pass, which may need the same one: PRODFRAME comes twice in the list.
    tables::CLOSE_DBF_TABLE(c.alias);
    fs::copy_file(kept, indexFile, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(c.alias, *pubValues->oLensIni));
  }
}

}  // namespace
}  // namespace orv::print
