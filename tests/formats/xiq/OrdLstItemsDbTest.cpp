// The ordLst items against the SQL catalogue: one lookup per item, codes as
// bound values (a code with a quote), lens rows with prescription and
// centration, option rows with the code conversion, the slot limit, and the
// order's sides afterwards.
#include <gtest/gtest.h>

#include "formats/edifact/EdifactFunctions.h"
#include "formats/xiq/XiqOrder.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "tables/TablesDbTest.h"

namespace orv::test {
namespace {

using order::Order_Header;
using order::Order_Side;
using platform::Value;

// Slots count from 1, so slot 0 must not be passed: the subtraction would wrap to a huge index. A
// slot whose value is not an array comes back as an empty vector, which lets a test state "nothing
// here" with empty().
std::vector<std::string> row(const Order_Side& s, std::size_t slot) {
  const Value& v = (*s.aCode)[slot - 1];
  if (!v.isArray()) return {};
  std::vector<std::string> out;
  for (const Value& e : *v.array()) out.push_back(e.text());
  return out;
}

// Each test starts from freshly created tables with two lenses and two options for one supplier.
// The order is then read from XML text, and its sides are compared with those rows.
class OrdLstItems : public TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it has to be asked
    // for here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // The registry is shared by the whole process, so a later test finds the functions already
    // there and must not register them again.
    if (!platform::functions().exists("GetNewCodeType"))
      formats::edifact::registerEdifactFunctions(platform::functions());
    createSchema();
    // An empty sql_mode turns off strict checking for this session. The inserts below name only
    // some columns, and a left-out column without a default then takes an implicit value instead
    // of failing the insert.
    exec("SET SESSION sql_mode = ''");
    // The supplier code set here has to match the suppcode of the rows inserted below, or the
    // lookups would find nothing.
    pub().oLensIni->SetString("CONFIGURATION", "DATAACCESS", "SQL");
    pub().oLensIni->SetString("ORDER", "SUPPCODE", "XUH");
    pub().oLensIni->SetString("PRODUCT", "CHECK", "XUH");
    // The doubled quote is SQL escaping, so the stored code is O'K with one quote. A lookup that
    // pasted this code into its statement unescaped would end the literal after the O.
    exec(
        "INSERT INTO zu6_lenstype (suppcode, lenscode, descr, lgroup, material) VALUES "
        "('XUH', 'PRG1', 'Progressive', '3', '2'), ('XUH', 'O''K', 'Quoted', '0', '1')");
    exec(
        "INSERT INTO zu6_lensrange (suppcode, lenscode, diam, stock) VALUES "
        "('XUH', 'PRG1', '70', '1'), ('XUH', 'O''K', '65', '0')");
    // Only AR1 has a flag set, the one for coat. ZZZ, used in an item further down, is left out on
    // purpose so that an unknown option can be tested.
    exec(
        "INSERT INTO zu6_option (suppcode, optcode, descr, coat, tint, hard, clean, uv) VALUES "
        "('XUH', 'AR1', 'Coating', '1', '0', '0', '0', '0'), ('XUH', 'FXU', 'Cut', '0', '0', '0', '0', '0')");
  }
  // The assertion returns from this helper alone, so SetUp runs on after a failed statement. The
  // failure still counts as fatal, and GoogleTest then does not run the test body.
  void exec(const std::string& sql) { ASSERT_TRUE(db_->exec(sql)) << db_->diag().message << "\n" << sql; }

  // Wraps the items in one ord element, lets xmllint confirm that the text is well-formed, and
  // expects the reader to accept it. A failed expectation does not stop here, so the caller still
  // gets the order back.
  std::shared_ptr<Order_Header> read(const std::string& items) {
    auto o = Order_Header::create();
    o->clear();
    // The catalogue lookups need this connection, so it is set after clear() and before the read.
    o->oConnection = pub().oSQLConnection;
    const std::string text = "<ordLst><ord EID=\"5\">" + items + "</ord></ordLst>";
    TempDir dir;
    dir.write("doc.xml", text);
    const ToolOutput peer = runTool("/usr/bin/xmllint", {"--noout", (dir / "doc.xml").string()});
    EXPECT_TRUE(peer.ok()) << "xmllint refused the document: " << peer.err;
    EXPECT_EQ(formats::xiq::readOrdLst(*o, text), "");
    return o;
  }
};

// SIDE 0 writes both sides and SIDE 2 the left one. The first item therefore fills right and left,
// and the second then overwrites the left lens. Its element and attribute names differ in case
// from the first item's, which must make no difference.
TEST_F(OrdLstItems, LensItemWithPrescriptionAndCentration) {
  auto o = read(R"(
    <ordp TYPE="10" EKEY="PRG1" SIDE="0">
      <PRELE DIA="70/65" SPH="-2.25" CYL="-0.5" AXIS="5" ADD="2" PSM1="1" PSM1BA="90" PSM2="0.5"
             PSM2BA="180" BASE="4" CT="2" ET="1" SIZE2="60"/>
      <glasing PDIST="31.5" FITTHEI="22" BACKVTXDIST="13" THCKOPTZ="1"/>
      <FORM NAME="x"/>
    </ordp>
    <ordp type="10" ekey="O'K" side="2"><prele DIA="70" SIZE1="75" SIZE2="75"/><GLASING NPDIST="30"/></ordp>)");
  const Order_Side& r = *o->oSideR;
  const Order_Side& l = *o->oSideL;
  // A component row holds the code, its type and the code again; a lens has type 01 and sits in
  // slot 1.
  EXPECT_EQ(row(r, 1), (std::vector<std::string>{"PRG1", "01", "PRG1"}));
  EXPECT_EQ(r.cMat_Ext, "2");
  EXPECT_EQ(r.cGroup_Ext, "3");
  EXPECT_EQ(r.cStock, "S");
  // DIA "70/65" is split at the slash: 70 goes to the first diameter and 65 to the second.
  EXPECT_DOUBLE_EQ(r.nDM1, 70);
  EXPECT_DOUBLE_EQ(r.nDM2, 65);
  EXPECT_DOUBLE_EQ(r.nSphere, -2.25);
  EXPECT_DOUBLE_EQ(r.nCylinder, -0.5);
  EXPECT_EQ(r.cAxis, "5");
  EXPECT_DOUBLE_EQ(r.nAddition, 2);
  EXPECT_DOUBLE_EQ(r.nPrism1, 1);
  EXPECT_EQ(r.cBase1, "90");
  EXPECT_DOUBLE_EQ(r.nPrism2, 0.5);
  EXPECT_EQ(r.cBase2, "180");
  EXPECT_DOUBLE_EQ(r.nBasCurv, 4);
  EXPECT_DOUBLE_EQ(r.nMinCtr, 2);
  EXPECT_DOUBLE_EQ(r.nMinEdg, 1);
  EXPECT_DOUBLE_EQ(r.nPD, 31.5);
  EXPECT_DOUBLE_EQ(r.nDH, 22);
  EXPECT_TRUE(r.lCTO);
  EXPECT_DOUBLE_EQ(r.oIndividSide->nCVD, 13);
  EXPECT_EQ(o->oIndividual->cType, "ZUW");
  // Only SIZE2 is given here, which makes the form O and puts its 60 into the third diameter.
  EXPECT_EQ(r.cForm, "O");
  EXPECT_DOUBLE_EQ(r.nDM3, 60);
  // The quoted code found as a value; the later lens item replaces the left lens.
  EXPECT_EQ(row(l, 1), (std::vector<std::string>{"O'K", "01", "O'K"}));
  EXPECT_EQ(l.cMat_Ext, "1");
  EXPECT_EQ(l.cStock, "R");
  // DIA says 70, but SIZE1 is 75 and wins. The second and third diameters are 0, so the 65 and 60
  // that the first item had put on this side are gone. With SIZE1 equal to SIZE2 the form is R.
  EXPECT_DOUBLE_EQ(l.nDM1, 75);
  EXPECT_DOUBLE_EQ(l.nDM2, 0);
  EXPECT_DOUBLE_EQ(l.nDM3, 0);
  EXPECT_EQ(l.cForm, "R");
  // NPDIST fills the same field as PDIST, so 30 replaces the 31.5 from the first item.
  EXPECT_DOUBLE_EQ(l.nPD, 30);
  EXPECT_EQ(o->cSide, "B");
}

// The lens is for the right side only, while the options with SIDE 0 go to both. The left side
// thus gets option rows without ever getting a lens.
TEST_F(OrdLstItems, OptionsConvertedIntoSlots) {
  auto o = read(R"(
    <ordp TYPE="10" EKEY="NOTHERE" SIDE="1"/>
    <ordp TYPE="20" EKEY="FXU" SIDE="0"/>
    <ordp TYPE="20" EKEY="AR1" SIDE="0"/>
    <ordp TYPE="20" EKEY="ZZZ" SIDE="2"/>
    <ordp EKEY="AR1" SIDE="1"/>
    <ordp TYPE="20" EKEY="AR1"/>
    <ordp TYPE="20" EKEY="AR1" SIDE="3"/>
    <ordp TYPE="30" EKEY="AR1" SIDE="0"/>)");
  const Order_Side& r = *o->oSideR;
  const Order_Side& l = *o->oSideL;
  // A lens not in the catalogue keeps its row, without material, group and stock.
  EXPECT_EQ(row(r, 1), (std::vector<std::string>{"NOTHERE", "01", "NOTHERE"}));
  EXPECT_EQ(r.cMat_Ext, "");
  EXPECT_EQ(r.cStock, "");
  // FXU is converted into two rows, FXB and UVF, so AR1 moves on to slot 4. Options start at slot
  // 2 on the left side too, although no lens occupies slot 1 there.
  for (const Order_Side* s : {&r, &l}) {
    // The conversion writes its codes in their six-character form.
    EXPECT_EQ(row(*s, 2), (std::vector<std::string>{"FXB   ", "20", "FXB   "}));
    EXPECT_EQ(row(*s, 3), (std::vector<std::string>{"UVF   ", "05", "UVF   "}));
    EXPECT_EQ(row(*s, 4), (std::vector<std::string>{"AR1", "03", "AR1"}));
    EXPECT_TRUE(s->lCTO);
  }
  EXPECT_EQ(row(l, 5), (std::vector<std::string>{"ZZZ", "??", "ZZZ"}));
  // Items without a type or a side, another side or another type add nothing.
  EXPECT_TRUE(row(r, 5).empty());
  EXPECT_TRUE(row(l, 6).empty());
  // The order's side follows the lens items alone: option rows on the left neither make the order
  // B nor mark that side as ordered.
  EXPECT_EQ(o->cSide, "R");
  EXPECT_FALSE(l.lOrder);
}

// One lens and 21 options make 22 rows for 20 slots. Slots 2 to 20 take 19 options, and the last
// two are dropped.
TEST_F(OrdLstItems, ComponentListStopsAtSlotTwenty) {
  std::string items = R"(<ordp TYPE="10" EKEY="PRG1" SIDE="1"/>)";
  for (int i = 0; i < 21; ++i) items += R"(<ordp TYPE="20" EKEY="AR1" SIDE="1"/>)";
  auto o = read(items);
  EXPECT_EQ(o->oSideR->aCode->size(), 20u);
  EXPECT_EQ(row(*o->oSideR, 20), (std::vector<std::string>{"AR1", "03", "AR1"}));
  // The flag records that the list ran full; slot 1 must still hold the lens, so the surplus
  // overwrote nothing.
  EXPECT_TRUE(o->lCompRowsFullLogged);
  EXPECT_EQ(row(*o->oSideR, 1), (std::vector<std::string>{"PRG1", "01", "PRG1"}));
}

TEST_F(OrdLstItems, ItemsFromTheSecondDocument) {
  auto o = Order_Header::create();
  o->clear();
  o->oConnection = pub().oSQLConnection;
  // The first document holds a lens for both sides, the second one for the left. Side L and code
  // PRG1 show that the items came from the second document alone, where ordp is found below other
  // element names.
  formats::xiq::readOrdLst(*o, R"(<ordLst><ord EID="1"/><ordp TYPE="10" EKEY="O'K" SIDE="0"/></ordLst>)",
                           R"(<list><a><ordp TYPE="10" EKEY="PRG1" SIDE="2"/></a></list>)");
  EXPECT_EQ(o->cSide, "L");
  EXPECT_EQ(row(*o->oSideL, 1)[0], "PRG1");
}

}  // namespace
}  // namespace orv::test
