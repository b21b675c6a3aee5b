// The individual parameter block of the standard order sheet, one table of
// cases per group of types, on the block's rows (no printer); one sheet per
// family printed and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "print/PdfReadBack.h"
#include "print/SheetRows.h"
#include "print/sheets/PrintOrderVqr.h"
#include "print/sheets/SheetBlocks.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "ui/PrinterList.h"
#include "util/ValueDump.h"

namespace orv::print {
namespace {

namespace fs = std::filesystem;
using platform::Value;
using test::dump;
using test::row;
using test::rowCount;
using test::squeezed;
using Side = individual::Individual_Side;

// The braces convert element by element, so nested calls build rows of rows: arr({arr({1.0})}) is
// one row holding one number.
Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }

// One row of a case table. `ini` becomes the whole of INDIVIDUAL.INI for that case, and `why` is
// what a failure message shows.
struct Case {
  std::string why, type, ini;
  // Runs after the type is stored and before the block is built; nullptr leaves the order as SetUp
  // made it. The two sides are those of the individual parameters; whether a side is ordered is
  // set through the header's own oSideR and oSideL.
  std::function<void(order::Order_Header&, Side& right, Side& left)> set;
  // run compares just these rows, by position. A case with fewer rows than the table says nothing
  // about the rest.
  std::vector<std::vector<std::string>> rows;  // all rows, or the first ones given
  // Compared in every case, so leaving it out asserts that the block is not tall.
  bool tall = false;
};

// One order and one pair of products, worked on through the global pub(). A test changes the
// settings or the order and calls build again, which collects the values afresh each time.
class Individual : public testing::Test {
 protected:
  // Besides the framework, run and the printing tests call this before each case, so anything a
  // case can change has to be put back here: both INI files, the order and the products.
  void SetUp() override {
    pub().nPubCodePage = 0;
    pub().oLang = std::make_shared<config::VQ_Language>();
    lens("");
    ind("");
    order->clear();
    // Just the right side is switched on after the clear. Cases about the left side set both flags
    // themselves.
    order->oSideR->lOrder = true;
    // Index 0 is the right product and index 1 the left. The objects are new on every call, so a
    // cType5 set by one case does not reach the next.
    products = arr({Value(std::make_shared<catalogue::LensProduct>("R")),
                    Value(std::make_shared<catalogue::LensProduct>("L"))});
  }
  // Replaces the settings as a whole, it does not add to them. The bare file name is found because
  // cwd has made the temporary directory current.
  void lens(const std::string& text) {
    dir.write("MEROVANT.INI", text);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // Has to follow SetUp, which writes this file empty.
  void ind(const std::string& text) {
    dir.write("INDIVIDUAL.INI", text);
    pub().oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
  }
  // The cast is unchecked, so `products` may hold nothing but LensProduct objects. The reference
  // should not be kept across SetUp, which replaces the list.
  catalogue::LensProduct& product(size_t i) {
    return static_cast<catalogue::LensProduct&>(*products.array()->at(i).object());
  }
  // Builds the table without a printer. `tall` is an optional second result.
  SheetTable build(bool* tall = nullptr) {
    SheetValues v = sheetValues(Value(order), "O", products);
    // As if the set-up had read them.
    v.ownProducts = products;
    SheetTable t = individualBlock(v);
    // The flag is read back from the values after individualBlock has had them; read earlier it
    // would not yet show the block's answer.
    if (tall) *tall = v.tallIndividual;
    return t;
  }
  // Each case starts from SetUp, so cases do not depend on their order. This also means that a
  // lens() text written before run is gone by the first case; edition settings have to be tested
  // outside run.
  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SetUp();
      ind(c.ini);
      // The type is stored before `set` runs, so a case's function has the last word on the order.
      order->oIndividual->cType = c.type;
      if (c.set) c.set(*order, *order->oIndividual->oSideR, *order->oIndividual->oSideL);
      bool tall = false;
      const SheetTable t = build(&tall);
      // Guards the row numbers used below. A failure leaves run and skips the remaining cases,
      // while the calling test goes on.
      ASSERT_GE(rowCount(t), c.rows.size()) << c.why << "\n" << dump(t);
      // row() counts from 1 and the expected list from 0, hence r + 1.
      for (size_t r = 0; r < c.rows.size(); ++r)
        EXPECT_EQ(row(t, r + 1), c.rows[r]) << c.why << " row " << r + 1;
      EXPECT_EQ(tall, c.tall) << c.why;
    }
  }

  // The order of these members matters: cwd is initialised from dir, and members are destroyed in
  // reverse, so cwd goes before the directory it points to.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub saved;
  std::shared_ptr<order::Order_Header> order = order::Order_Header::create();
  Value products;
};

using Rows = std::vector<std::vector<std::string>>;

TEST_F(Individual, SharedStartTheKwvGroupAndTheKiwFamily) {
  // One row of four empty cells is what a type without a block of its own gives.
  const Rows initial = {{"", "", "", ""}};
  // KWV and KWV4 share these captions. They differ in the progression length: 0 prints "Auto" for
  // KWV4 and an empty cell for KWV.
  const std::string kwvCaptions[] = {"L_10170", "L_93", "L_10243", "L_10244", "L_10245", "L_10210", "DERC"};
  const auto caps = std::vector<std::string>(std::begin(kwvCaptions), std::end(kwvCaptions));
  run({
      {"blank type: the initial table", "   ", "", nullptr, initial},
      {"unknown type", "QQQ", "", nullptr, initial},
      {"KY3 outside KWE falls through", "KY3", "", nullptr, initial},
      {"KWV4 with progression length 0: Auto",
       "KWV4",
       "",
       [](order::Order_Header&, Side& r, Side& l) {
         // nProgLen stays 0, which gives the "Auto" cell. The values land in row 2, while
         // preference and hand share the first cell of row 3, parted by a bar. "N  " still selects
         // L_70, so trailing blanks do not matter.
         r.nObjectDist = 40;
         r.nCVD = 12;
         r.nDERC = 27;
         l.nDERC = -1;  // not above 0: not printed
         r.cPreference = "N  ";
         r.cHand = "L";
       },
       {caps,
        {"40.0", " 12.0", "", "", "", "Auto", "27.0"},
        {"L_96: L_70  |  L_10316: L_10315", "", "", "", "", "", ""}}},
      {"KWV with progression length 0: empty",
       "KWV",
       "",
       [](order::Order_Header&, Side& r, Side&) {
         // With no hand set, the cell ends after the preference and has no bar. The head
         // inclination 5 prints as " 5", without decimals.
         r.cPreference = "F";
         r.nHeadIncl = 5;
       },
       {caps, {"", "", "", "", " 5", "", ""}, {"L_96: L_72", "", "", "", "", "", ""}}},
  });
  // In edition KWE the six types take this group; the preference as the
  // first characters of texts 70 and 72, QEV none.
  lens("[CONFIGURATION]\r\nTYPE=KWE\r\n");
  // Built again so that the language object is made under the new settings; printed() does the
  // same after its lens() call.
  pub().oLang = std::make_shared<config::VQ_Language>();
  // The order still carries the values of the last case above. That does no harm, since just the
  // first cell of row 3 is compared.
  order->oIndividual->cType = "KY3";
  order->oIndividual->oSideR->cPreference = "1 1";
  // Characters 1 and 3 are set, which selects texts 70 and 72. Texts without an entry read "L_70"
  // and "L_72", so their first characters are both "L". The KYB case in SecondGroups prints the
  // same preference with the full texts.
  EXPECT_EQ(row(build(), 3)[0], "L_96: L / L");
  order->oIndividual->oSideR->cPreference = "   ";
  EXPECT_EQ(row(build(), 3)[0], "L_96: L_7057");
  order->oIndividual->cType = "KY2";
  // A single blank has to count as blank just like three of them.
  order->oIndividual->oSideR->cPreference = " ";
  EXPECT_EQ(row(build(), 3)[0], "L_96: L_7057");
  order->oIndividual->cType = "QEV";
  // The preference is still " " here, yet the cell holds the hand alone, which shows that QEV
  // prints no preference part.
  order->oIndividual->oSideR->cHand = "R";
  EXPECT_EQ(row(build(), 3)[0], "L_10316: L_10314");
  order->oIndividual->oSideR->cHand = " ";
  // With neither part the cell is empty; no caption is left standing alone.
  EXPECT_EQ(row(build(), 3)[0], "");

  // The KI4 case finds its eye in this section too, so the lists are not looked up under the
  // type's own name. Key and text pair up by position: "L" is second and gives "Left ", printed
  // trimmed. A key not in the list prints nothing rather than its code.
  const std::string ki3 = "[KI3]\r\nDOMINATEEYEKEY=R;L\r\nDOMINATEEYE=Right ;Left\r\n";
  // The first of two caption rows. The second one starts at row 4, below the right and left values
  // of the first.
  const std::vector<std::string> kiwCaptions = {"L_150",   "L_10166", "L_10167", "L_10209",
                                                "L_10210", "L_10170", "L_10168"};
  lens("");
  run({
      {"KIW family with the left side only",
       "KI4",
       ki3,
       [](order::Order_Header& o, Side& r, Side& l) {
         // With the left side alone ordered, values common to both eyes come from the left: its
         // initials, pantoscopic angle and dominant eye stand in the upper row of each part. DERC
         // is the exception and still comes from the right.
         o.oSideR->lOrder = false;
         o.oSideL->lOrder = true;
         r.nDERC = -2;  // the right side's own, with its sign
         l.nPanto = 8;
         l.cDomEye = "L";
         l.cInitial = " AB";
         // Cap and inset stay 0 and are printed because their flags are set: "  0.0" and "0.0".
         l.lCap = true;
         l.lInset = true;
         l.nCVD = 13;
       },
       {kiwCaptions,
        {" AB", "", "", "  0.0", "", "", ""},
        {"", "", "", "", "", "", ""},
        {"L_10169", "L_10208", "L_93", "L_155", "L_213", "", ""},
        {" 8.0", "-2.0", "", "", "Left", "", ""},
        {"", "", "13.0", "0.0", "", "", ""}},
       true},
      {"a dominant eye not in the list",
       "KIW",
       ki3,
       [](order::Order_Header&, Side& r, Side&) { r.cDomEye = "X"; },
       {kiwCaptions,
        {"", "", "", "", "", "", ""},
        {"", "", "", "", "", "", ""},
        {"L_10169", "L_10208", "L_93", "L_155", "L_213", "", ""},
        {"", "", "", "", "", "", ""}},
       true},
      // A text list shorter than its keys: the key has no text.
      {"short text list",
       "KIW",
       "[KI3]\r\nDOMINATEEYEKEY=R;L\r\nDOMINATEEYE=Right\r\n",
       [](order::Order_Header&, Side& r, Side&) { r.cDomEye = "L"; },
       {kiwCaptions,
        {"", "", "", "", "", "", ""},
        {"", "", "", "", "", "", ""},
        {"L_10169", "L_10208", "L_93", "L_155", "L_213", "", ""},
        {"", "", "", "", "", "", ""}},
       true},
  });
}

TEST_F(Individual, ZuwConfiguredAndFixedColumns) {
  // Shared by all the cases, so that the difference between their tables comes from the INI text
  // alone. The sides differ on purpose: 12 and 14 show which row belongs to which side, and an
  // inset on the left alone leaves the right cell empty.
  const auto values = [](order::Order_Header&, Side& r, Side& l) {
    r.nCVD = 12;
    l.nCVD = 14;
    l.lInset = true;
    l.nInset = 2.5;
    // Prints as " 3.5" as stored, and as " 35" with OBJECTDISTMM=YES, which multiplies by ten.
    r.nObjectDist = 3.5;
    r.lPanto = true;  // 0 entered: printed
    // Printed trimmed as "XY", unlike the KIW block, which keeps the leading blank of " AB".
    r.cInitial = " XY ";
    // Second in DESIGNCODEKEY, so the second text "  Two  " is taken and trimmed. The corridor
    // code is not set, so its column has a caption and no text.
    r.cDesignCode = "D2";
  };
  // With SHIFTPRINT=YES the columns follow the order of PARAMETER, and a name that is not accepted
  // takes no column: FOO;CVD;cvd;CVD;PANTOSCOPIC leaves three of five. Without SHIFTPRINT the list
  // is ignored, as the AZUW case shows by giving CVD alone and still getting six columns.
  run({
      {"inset then CVD",
       "ZUW1",
       "[ZUW1]\r\nSHIFTPRINT=YES\r\nPARAMETER=INSET;CVD\r\n",
       values,
       {{"L_155", "L_93"}, {"", " 12.0"}, {"2.5", " 14.0"}}},
      {"unknown, repeated and lower-case names",
       "ZUW1",
       "[ZUW1]\r\nSHIFTPRINT=YES\r\nPARAMETER=FOO;CVD;cvd;CVD;PANTOSCOPIC\r\n",
       values,
       {{"L_93", "L_93", "L_10248"}, {" 12.0", " 12.0", "  0.0"}, {" 14.0", " 14.0", ""}}},
      {"no PARAMETER: no columns", "ZUW1", "[ZUW1]\r\nSHIFTPRINT=YES\r\n", values, {{}, {}, {}}},
      {"captions: DESCSHORT over DESC, DESCSHLANG over both, ';' kept",
       "ZUW1",
       "[ZUW1]\r\nSHIFTPRINT=YES\r\nPARAMETER=CVD;INSET;INITIAL\r\nCVDDESC=Long\r\nCVDDESCSHORT=Short\r\n"
       "INSETDESC=Vertex;distance\r\nINSETDESCSHORT=In\r\nINSETDESCSHLANG=7\r\nINITIALDESCLANG=77\r\n",
       values,
       {{"Short", "L_7", "L_77"}, {" 12.0", "", "XY"}, {" 14.0", "2.5", ""}}},
      {"object distance in millimetres, the design text",
       "ZUW1",
       "[ZUW1]\r\nSHIFTPRINT=YES\r\nPARAMETER=OBJECTDIST;DESIGNCODE;CORRIDORCODE\r\nOBJECTDISTMM=YES\r\n"
       "DESIGNCODEKEY=D1;D2\r\nDESIGNCODETEXT=One;  Two  \r\n",
       values,
       {{"L_10249", "L_212", "L_211"}, {" 35", "Two", ""}, {"", "", ""}}},
      {"without SHIFTPRINT: the six fixed columns",
       "AZUW",
       "[AZUW]\r\nPARAMETER=CVD\r\n",
       values,
       {{"L_93", "L_10248", "L_10249", "L_10244", "L_155", "L_150"},
        {" 12.0", "  0.0", " 3.5", "", "", "XY"},
        {" 14.0", "", "", "", "2.5", ""}}},
  });
  // More known names than ten: the columns grow.
  std::string many = "[ZUW2]\r\nSHIFTPRINT=YES\r\nPARAMETER=";
  // The list ends in ";", which leaves an empty thirteenth name. Twelve columns are expected, so
  // the empty name must not count.
  for (int i = 0; i < 12; ++i) many += "CVD;";
  ind(many + "\r\n");
  order->oIndividual->cType = "ZUW2";
  EXPECT_EQ(row(build(), 1).size(), 12u);
}

TEST_F(Individual, SecondGroups) {
  // REF and LANG lists pair up by position: CVD 13 is second in 12;13;14 and gives text 11. The
  // "x" counts as 0 and so matches an angle that was not set, giving text 20. The face form text
  // comes from LANGPFACE (30), not from LANGFACE (31). The lower-case "l_20" in the rows is
  // expected as written.
  const std::string qe2 =
      "[QE2]\r\nREFCVD=12;13;14\r\nLANGCVD=10;11;12\r\nREFPANTO=x;8\r\nLANGPANTO=20;21\r\nREFFACE=5\r\n"
      "LANGPFACE=30\r\nLANGFACE=31\r\nREFBODY=40\r\n";
  run({
      {"ZIT inside a longer code, left only",
       "AZITB",
       "",
       [](order::Order_Header& o, Side& r, Side& l) {
         // The left side supplies the common values, so its angle 7 and its life style stand in
         // the upper row. Its own CVD 13 stands in the lower row, and the right CVD cell is empty.
         o.oSideR->lOrder = false;
         o.oSideL->lOrder = true;
         r.nCVD = 0;
         l.nCVD = 13;
         l.lPanto = true;
         l.nPanto = 7;
         l.cLifeStyle = "S";
       },
       {{"L_93", "L_10248", "L_10244", "L_10249", "Lifestyle"},
        {"", "  7.0", "", "", "Spontan"},
        {" 13.0", "", "", "", ""}}},
      {"KYB 1 1",
       "KYB",
       "",
       [](order::Order_Header&, Side& r, Side&) { r.cPreference = "1 1"; },
       {{"L_93", "L_95", "L_96"}, {"  0.0", " 0", "L_70 / L_72"}}},
      {"KY2 M",
       "KY2",
       "",
       [](order::Order_Header&, Side& r, Side&) { r.cPreference = "M"; },
       {{"L_93", "L_96"}, {"  0.0", "L_7057"}, {"", ""}}},
      {"QE2 with references: 13 gives the second text, x counts as 0",
       "QE3",
       qe2,
       [](order::Order_Header&, Side& r, Side& l) {
         // Matches the second reference, so the text L_11 replaces the number.
         r.nCVD = 13;
         r.nFaceForm = 5;
         r.cBodyHeight = "H2";
         // 45 differs from REFBODY=40 and is printed as "45.0". The next case uses 40, the
         // reference itself, and its distance cell stays empty.
         r.nObjectDist = 45;
         r.cHand = "R";
         l.lInset = true;
         l.nInset = 1;
       },
       {{"L_10255", "L_10243", "L_10244", "L_10249", "L_10264", "L_155"},
        {"L_11", "l_20", "L_30", "45.0", "160-180", ""},
        {"L_10314", "", "", "", "", "1.0"}}},
      {"QE2, body height and the first body value",
       "QE2",
       qe2,
       [](order::Order_Header&, Side& r, Side&) {
         r.cBodyHeight = "H2";
         r.nObjectDist = 40;
       },
       {{"L_10255", "L_10243", "L_10244", "L_10249", "L_10264", "L_155"},
        {"", "l_20", "", "", "160-180", ""}}},
      {"QE2 without body values: the distance is printed",
       "QE2",
       "[QE2]\r\n",
       [](order::Order_Header&, Side& r, Side&) {
         // The section has no REFBODY here, so there is nothing for 40 to match and it is printed.
         r.cBodyHeight = "H1";
         r.nObjectDist = 40;
       },
       {{"L_10255", "L_10243", "L_10244", "L_10249", "L_10264", "L_155"}, {"", "", "", "40.0", "<160", ""}}},
      {"QE2 an unknown body height leaves both empty",
       "QE2",
       "[QE2]\r\n",
       [](order::Order_Header&, Side& r, Side&) {
         // A code other than the known ones also suppresses the distance, though 40 is set and no
         // reference is configured.
         r.cBodyHeight = "H7";
         r.nObjectDist = 40;
       },
       {{"L_10255", "L_10243", "L_10244", "L_10249", "L_10264", "L_155"}, {"", "", "", "", "", ""}}},
      {"WUF", "WUF", "", nullptr, {{"L_143", "L_93", "L_127", "L_91"}, {"  0.0", "  0.0", "  0.0", "  0.0"}}},
  });
  // The fonts of QE2 and the widths of QEV and WU2.
  order->oIndividual->cType = "QE2";
  // The defaults string carries font and widths for the whole table, so it is compared apart from
  // the rows. The type changes the fourth entry (145, 190, 150), and the edition WUB changes the
  // font from 10 to 8.
  EXPECT_EQ(squeezed(build().defaults), "{10.Arial, 1, 50, 145, .F., R, M, T}");
  lens("[CONFIGURATION]\r\nTYPE=WUB\r\n");
  EXPECT_EQ(squeezed(build().defaults), "{8.Arial, 1, 50, 145, .F., R, M, T}");
  // Back to empty settings, or the WUB font would carry over into the next two checks.
  lens("");
  order->oIndividual->cType = "QEV";
  EXPECT_EQ(squeezed(build().defaults), "{10.Arial, 1, 50, 190, .F., R, M, T}");
  order->oIndividual->cType = "WU2";
  EXPECT_EQ(squeezed(build().defaults), "{10.Arial, 1, 50, 150, .F., R, M, T}");
}

TEST_F(Individual, QodFamilyXajAndZor) {
  // Near types are given as texts, the base curve as a text number. BASECURVELANG=6 therefore
  // yields "L_6: L_6", where the first is the caption and the second the text found for B1.
  const std::string qo5 =
      "[QO5]\r\nNEARTYPEKEY=N1;N2\r\nNEARTYPE=Near one;Near two\r\nBASECURVEKEY=B1\r\nBASECURVELANG=6\r\n";
  // In the QOD caption "\x84" is the OEM byte for "ä"; the escape ends there because "n" is no hex
  // digit. A null `set` leaves the values at 0, and most columns of this family then print the
  // zero in their own number format.
  run({
      {"QOD: the caption in OEM bytes, initials",
       "QOD",
       "",
       [](order::Order_Header&, Side& r, Side&) { r.cInitial = " "; },
       {{"L_93", "Vorneigung", "Objektabst.", "FSW", "Prog.l\x84nge"},
        {"  0.0", "  0.0", " 0", " 0", " 0"},
        {"  0.0", "", "", "Initialen: ", " "}}},
      {"QO7: two columns", "QO7", "", nullptr, {{"L_91", "Framefit"}, {" 0", "0.0"}}},
      {"QO6: Framefit only", "QO6", "", nullptr, {{"Framefit"}, {"0.0"}}},
      {"QO3", "QO3", "", nullptr, {{"L_93", "L_92", "L_94"}}},
      {"QO4 plain", "QO4", "", nullptr, {{"L_10255", "L_10248", "L_10249", "L_10244", "Framefit", "L_150"}}},
      {"QO5 keys not found",
       "QO5",
       "",
       nullptr,
       {{"L_10255", "L_10248", "L_10249", "L_10244", "Framefit", "L_150"},
        {"  0.0", "  0.0", "  0.0", "  0.0", "0.0", ""},
        {"  0.0", "", "", "", "", ""},
        {"L_10251: ", "", "", "L_6: ", "", ""}}},
      {"QO5 keys found",
       "QO5",
       qo5,
       [](order::Order_Header&, Side& r, Side&) {
         // Second in NEARTYPEKEY, so "Near two" follows the caption. In the case before, without
         // lists, the same cell ends after "L_10251: ".
         r.cNearType = "N2";
         r.cBasecurve = "B1";
       },
       {{"L_10255", "L_10248", "L_10249", "L_10244", "Framefit", "L_150"},
        {"  0.0", "  0.0", "  0.0", "  0.0", "0.0", ""},
        {"  0.0", "", "", "", "", ""},
        {"L_10251: Near two", "", "", "L_6: L_6", "", ""}}},
      {"XAJ base curve from the lists read before the chain",
       "XAJ",
       "[XAJ]\r\nBASECURVEKEY=4;6\r\nBASECURVE= four ; six \r\n",
       [](order::Order_Header&, Side& r, Side&) {
         // Second in "4;6", so the text " six " is taken and printed trimmed.
         r.cBasecurve = "6";
         r.nProgLen = 14;
       },
       {{"L_146", "L_145", "L_143"}, {"six", "14", " 0"}}},
      {"QOS group G", "RU1", "", nullptr, {{"L_77"}, {" 0"}}},
      {"ZOR without PANTO", "AZOR", "", nullptr, {{"L_10244"}, {"  0.0"}}},
      {"ZOR with PANTO", "ZOR", "[ZOR]\r\nPANTO=YES\r\n", nullptr, {{"L_10248", "L_10244"}}},
      {"QOT keeps the initial table", "QOT", "", nullptr, {{"", "", "", ""}}},
      {"QO8 too", "QO8", "", nullptr, {{"", "", "", ""}}},
  });
  // The products' cType5: "O" adds M.I.D., "S" without "O" hides the base curve.
  order->oIndividual->cType = "QO5";
  // Set on the left product alone: that is enough to empty the base curve cell in row 4, while the
  // table keeps its six columns.
  product(1).cType5 = "S";
  SheetTable t = build();
  EXPECT_EQ(row(t, 1).size(), 6u);
  EXPECT_EQ(row(t, 4)[3], "");
  // The left product still has "S". An "O" on either side takes precedence: the seventh column
  // appears and the base curve caption returns.
  product(0).cType5 = "O";
  t = build();
  EXPECT_EQ(row(t, 1).back(), "M.I.D.");
  EXPECT_EQ(row(t, 4).size(), 7u);
  EXPECT_EQ(row(t, 4)[3], "L_6: ");
  order->oIndividual->cType = "QO4";
  // QO4 has the same captions as QO5 but lacks its fourth row with near type and base curve.
  EXPECT_EQ(rowCount(build()), 3u);
}

// Golden rows of one type per group: the input holds the type, the
// INDIVIDUAL.INI lines and the parameters of the sides.
class IndividualGolden : public ::testing::TestWithParam<test::GoldenCase> {};

// Works without the Individual fixture and therefore sets up directory, language and both INI
// files itself, under a ScopedPub of its own.
TEST_P(IndividualGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  // A case that could not be loaded carries its reason here and fails under its own name, before
  // its input is used.
  ASSERT_TRUE(c.error.empty()) << c.error;
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  ScopedPub saved;
  pub().oLang = std::make_shared<config::VQ_Language>();
  dir.write("MEROVANT.INI", "");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  // Section ORDER: TYPE and the sides' members as R.<name> and L.<name>;
  // every other section is INDIVIDUAL.INI.
  dir.write("INDIVIDUAL.INI", c.readInput());
  // The one file serves twice: its ORDER section is read below to fill the order, and the block
  // reads its lists from the other sections.
  pub().oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
  auto order = order::Order_Header::create();
  order->clear();
  order->oIndividual->cType = pub().oIndIni->GetString("ORDER", "TYPE");
  // A missing RIGHT or LEFT counts as ordered, so an input names a side just to switch it off.
  order->oSideR->lOrder = pub().oIndIni->getLogical("ORDER", "RIGHT", true);
  order->oSideL->lOrder = pub().oIndIni->getLogical("ORDER", "LEFT", true);
  for (const char* prefix : {"R.", "L."}) {
    // The Value wraps the order's own side object, so setMember below changes the order and not a
    // copy.
    const Value side(prefix[0] == 'R' ? order->oIndividual->oSideR : order->oIndividual->oSideL);
    for (const std::string name :
         {"nCVD",      "nPanto",  "nFaceForm",  "nObjectDist", "nProgLen",  "nInset",      "nDERC",
          "nFrameFit", "nMID",    "cInitial",   "cBasecurve",  "cNearType", "cBodyHeight", "cPreference",
          "cHand",     "cDomEye", "cLifeStyle", "lInset",      "lPanto",    "lFaceForm"}) {
      // The default "\x01" marks a key that is missing. An empty text would not do, because an
      // input may set a text member to empty on purpose.
      const std::string v = pub().oIndIni->GetString("ORDER", prefix + name, "\x01");
      if (v == "\x01") continue;
      // The first letter of the member name decides the type: "nCVD" is read as a number, "lInset"
      // is true for YES alone, the rest stay text. std::stod throws on a text that is no number.
      const Value value = name[0] == 'n'   ? Value(std::stod(v))
                          : name[0] == 'l' ? Value(v == "YES")
                                           : Value(v);
      ASSERT_TRUE(platform::setMember(side, name, value).ok()) << name;
    }
  }
  // Two empty entries stand in for the products and ownProducts is not filled, unlike in build().
  SheetValues v = sheetValues(Value(order), "O", arr({Value(), Value()}));
  EXPECT_TRUE(test::matchesGolden(dump(individualBlock(v)), c.expected));
}
INSTANTIATE_TEST_SUITE_P(Cases, IndividualGolden,
                         ::testing::ValuesIn(test::goldenCases("print", "sheet-individual")),
                         test::goldenCaseName);

// One sheet per family through the print engine.
class IndividualSheet : public Individual {
 protected:
  // kind "C": the calculation sheet, without comparison lens.
  std::string printed(const std::string& settings = "", const std::string& kind = "O") {
    // The device name sends the sheet to the PDF file. `settings` is appended after the PRINTER
    // section, so it has to open a section of its own.
    lens("[PRINTER]\r\nDEVNAME=PDF:" + file.string() + "\r\n" + settings);
    // The language the settings name.
    pub().oLang = std::make_shared<config::VQ_Language>();
    Value job;
    // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value. After
    // a failure the text is still read, and the caller's checks run as well.
    EXPECT_TRUE(
        PrintOrder_VQR(kind == "C" ? arr({Value(order), Value()}) : Value(order), kind, products, job));
    // The final "-" makes pdftotext write to its standard output, which is returned; -layout keeps
    // words of one table row on one line.
    return test::runTool("pdftotext", {"-layout", file.string(), "-"}).out;
  }
  // Both lenses ordered, with the values of the lens values table.
  void lensValues() {
    // These are the sides of the order itself, not those of the individual parameters. Call it
    // after SetUp, which clears them.
    for (const auto& side : {order->oSideR, order->oSideL}) {
      side->lOrder = true;
      side->nDM1 = 65;
      side->nMinCtr = 2.1;
      side->nMinEdg = 1.2;
      side->nBasCurv = 4.25;
    }
  }
  // Each printed() call writes this same path, so a sheet has to be examined before the next one
  // is printed.
  fs::path file = dir.path() / "sheet.pdf";
  ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
};

TEST_F(IndividualSheet, EachFamilyPrintsItsBlock) {
  struct Family {
    std::string type, ini;
    std::vector<std::string> words;
  };
  for (const Family& f :
       std::vector<Family>{{"KIW", "", {"L_10166", "L_213"}},
                           {"ZUW1",
                            "[ZUW1]\r\nSHIFTPRINT=YES\r\nPARAMETER=CVD\r\nCVDDESCSHORT=Vertex\r\n",
                            {"Vertex", "12.0"}},
                           {"QE2", "[QE2]\r\nREFCVD=12\r\nLANGCVD=7\r\n", {"L_10255", "L_7"}},
                           {"QOD", "", {"Vorneigung", "Prog.länge"}}}) {
    SetUp();
    ind(f.ini);
    order->oIndividual->cType = f.type;
    // One value serves two checks: ZUW1 prints it as "12.0", and QE2 finds it in REFCVD=12 and
    // prints text 7 in its place.
    order->oIndividual->oSideR->nCVD = 12;
    const std::string text = printed();
    for (const std::string& w : f.words)
      EXPECT_NE(text.find(w), std::string::npos) << f.type << ": " << w << "\n" << text;
  }
}

// No two words of the printed page overlap and each lies inside the
// printable area, 5 mm inside the paper's edges.
void expectWordsClear(const fs::path& file) {
  // Positions are in tenths of a millimetre, so the 50 below stands for 5 mm.
  const test::PdfPages page = test::pdfPages(file);
  const std::vector<test::PdfWord> words = test::pdfWords(file);
  // Without this an empty page would pass, as neither loop would run.
  ASSERT_FALSE(words.empty());
  for (std::size_t i = 0; i < words.size(); ++i) {
    const test::PdfWord& a = words[i];
    EXPECT_TRUE(a.left >= 50 && a.right <= page.width - 50)
        << a.text << " runs past the border at " << a.right;
    // Starting at i + 1 takes each pair once and keeps a word from being compared with itself.
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      const test::PdfWord& b = words[j];
      // Two words collide when they overlap in both directions by more than one unit. If one ends
      // at 200, a neighbour starting at 199 passes and one starting at 198 does not. Heights grow
      // upwards, so bottom is the smaller number.
      const bool overlap =
          a.left < b.right - 1 && b.left < a.right - 1 && a.bottom < b.top - 1 && b.bottom < a.top - 1;
      EXPECT_FALSE(overlap) << "\"" << a.text << "\" at " << a.left << "-" << a.right << " over \"" << b.text
                            << "\" at " << b.left << "-" << b.right << ", height " << a.bottom;
    }
  }
}

// Whatever the widths of the lens values table, the individual table
// beside it prints clear of it: no two words of the sheet overlap and none
// runs past the printable area, for each family, with and without the QOD
// check.
TEST_F(IndividualSheet, NoTwoWordsOfTheSheetOverlap) {
  for (const char* check : {"", "[PRODUCT]\r\nCHECK=QOD\r\n"})
    for (const char* type : {"KIW", "ZUW1", "QE2", "QOD"}) {
      // expectWordsClear reports words and positions alone; the trace adds the type and setting
      // that were printed.
      SCOPED_TRACE(std::string(type) + (*check ? " under the QOD check" : ""));
      SetUp();
      ind("[ZUW1]\r\nSHIFTPRINT=YES\r\nPARAMETER=CVD\r\nCVDDESCSHORT=Vertex\r\n");
      order->oIndividual->cType = type;
      for (const auto& side : {order->oIndividual->oSideR, order->oIndividual->oSideL}) {
        side->nCVD = 12;
        side->cInitial = "AB";
      }
      lensValues();
      // The returned text is not needed here; the call is made for the file it leaves.
      printed(check);
      expectWordsClear(file);
    }
}

// The same with the program's own German and English texts, whose captions
// are longer than a column: every block the sheet prints, every parameter
// filled in, with and without the QOD check, on the order and the
// calculation sheet.
TEST_F(IndividualSheet, TheShippedTextsFitTheirColumns) {
  // What varies from block to block; the other parameters are the same for all of them.
  struct Block {
    std::string type, preference;
    bool mid = false;  // a product of type 5 "O": the M.I.D. column
  };
  // The preference is given in the form its type reads: a letter for KWV and KY2, one character
  // per choice for KYB, where "111" selects all three and makes the cell as long as it gets.
  const std::vector<Block> blocks = {
      {"KWV", "N"}, {"KIW", ""}, {"ZUW1", ""},      {"ZUW", ""}, {"ZIT", ""}, {"KYB", "111"}, {"KY2", "N"},
      {"QEV", ""},  {"WU2", ""}, {"QE2", ""},       {"WUF", ""}, {"QOD", ""}, {"QO7", ""},    {"QO2", ""},
      {"QO3", ""},  {"QO4", ""}, {"QO5", "", true}, {"XAJ", ""}, {"QOS", ""}, {"ZOR", ""}};
  // Each key list holds the code set on the sides below (D, C, R, 6, N), so that the cells carry
  // looked-up texts. ZUW1 asks for nine columns side by side.
  const std::string ini =
      "[ZUW1]\r\nSHIFTPRINT=YES\r\nPARAMETER=CVD;PANTOSCOPIC;OBJECTDIST;FACEFORMANGLE;INSET;INITIAL;"
      "PROGRESSIONLENGTH;DESIGNCODE;CORRIDORCODE\r\nDESIGNCODEKEY=D\r\nDESIGNCODETEXT=Design\r\n"
      "CORRIDORCODEKEY=C\r\nCORRIDORCODETEXT=Corridor\r\n"
      "[KI3]\r\nDOMINATEEYEKEY=R;L\r\nDOMINATEEYELANG=7002;7003\r\n"
      "[XAJ]\r\nBASECURVEKEY=6\r\nBASECURVE=6.0\r\n"
      "[QO5]\r\nNEARTYPEKEY=N\r\nNEARTYPE=Standard\r\nBASECURVEKEY=6\r\nBASECURVE=6.0\r\n"
      "[ZOR]\r\nPANTO=YES\r\n";
  // Two languages, two check settings, twenty blocks and two sheet kinds make 160 printed sheets.
  for (const char* language : {"de", "en"}) {
    // Written in the ANSI page, as the first start writes the shipped file.
    const std::string name = std::string("LANG_") + language + ".INI";
    std::ifstream shipped(fs::path(ORV_SHIPPED_TEXTS) / name, std::ios::binary);
    const std::string utf8{std::istreambuf_iterator<char>(shipped), {}};
    // A file that cannot be opened reads as empty. The sheet would then show the short "L_"
    // numbers, which say nothing about whether the real texts fit.
    ASSERT_FALSE(utf8.empty()) << name;
    const std::string ansi = platform::convertCodePage(utf8, platform::kUtf8, 1252);
    // No section header here, unlike in the test above, because the settings below write [PRODUCT]
    // in either case.
    for (const char* check : {"", "CHECK=QOD\r\n"})
      for (const Block& b : blocks) {
        SCOPED_TRACE(b.type + " in " + language + (*check ? " under the QOD check" : ""));
        SetUp();
        // Has to be in place before printed() builds the language object for LANG_GUI.
        dir.write(name, ansi);
        ind(ini);
        order->oIndividual->cType = b.type;
        product(0).cType5 = b.mid ? "O" : "";
        for (const auto& side : {order->oIndividual->oSideR, order->oIndividual->oSideL}) {
          // Values differ from 0 and their flags are set, so that cells which stay empty for 0 are
          // filled as well and take up their width.
          side->nCVD = 12;
          side->nPanto = 8;
          side->lPanto = true;
          side->nFaceForm = 5;
          side->lFaceForm = true;
          side->nObjectDist = 40;
          side->nProgLen = 14;
          side->nInset = 2.5;
          side->lInset = true;
          side->nDERC = 27;
          side->nHeadEye = 0.75;
          side->nStable = 0.5;
          side->nCap = 1.5;
          side->lCap = true;
          side->nHeadIncl = 5;
          side->nFrameFit = 3;
          side->nMID = 1.5;
          side->cInitial = "AB";
          side->cPreference = b.preference;
          side->cHand = "R";
          side->cDomEye = "R";
          side->cLifeStyle = "S";
          side->cBodyHeight = "H2";
          side->cBasecurve = "6";
          side->cNearType = "N";
          side->cDesignCode = "D";
          side->cCorrCode = "C";
        }
        lensValues();
        // What the block grows moves the tables below it, on the calculation
        // sheet down to its result table.
        for (const char* kind : {"O", "C"}) {
          SCOPED_TRACE(std::string("sheet kind ") + kind);
          printed(std::string("[LANGUAGE]\r\nLANG_GUI=") + language + "\r\n[PRODUCT]\r\n" + check, kind);
          expectWordsClear(file);
        }
      }
  }
}

}  // namespace
}  // namespace orv::print
