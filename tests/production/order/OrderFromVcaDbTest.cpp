// An order filled from a VCA record on the test server: the frame found by
// the article number of the sales frames, the frame shape from a function of
// the host database, and the lens looked up in the calculation catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/Memofield.h"
#include "data/sql/SQL_Select.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "production/ProductionDbTest.h"
#include "production/order/CentredVcaOrder.h"
#include "production/order/OrderFromVca.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"

using namespace orv;
using formats::vca::VCA_Header;
using order::Order_Header;
using platform::padL;

namespace {

// A round frame of 36 points in VCA radius format 1, right and left.
std::string circleShape(int radiusHundredths) {
  std::string text;
  for (const char* side : {"R", "L"}) {
    text += std::string("TRCFMT=1;36;E;") + side + ";F\\r\\n";
    for (int line = 0; line < 4; ++line) {
      text += "R=";
      for (int i = 0; i < 9; ++i) text += (i ? ";" : "") + std::to_string(radiusHundredths);
      text += "\\r\\n";
    }
  }
  return text;
}

class OrderFromVcaDb : public test::ProductionDbTest {
 protected:
  void SetUp() override {
    ProductionDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    lens().SetString("MEROVANT", "DATAACCESS", "SQL");
    lens().SetString("CONFIGURATION", "DATAACCESS", "SQL");
    order = Order_Header::create();
    order->init();
    order->setConnection(pub().oSQLConnection);
    order->clear();
    vca = VCA_Header::create();
  }
  bool ready() const { return !IsSkipped() && !HasFatalFailure(); }
  void edition(const std::string& e) { lens().SetString("CONFIGURATION", "TYPE", e); }
  void frame(const std::string& supplier, const std::string& frameNo, const std::string& itemNo) {
    exec("INSERT INTO sales_frame (SuppCode, FrameNo, ItemNo, RecType, FType, FReference, DBL) VALUES ('" +
         supplier + "', '" + padL(frameNo, 20) + "', '" + platform::strTran(itemNo, "'", "''") +
         "', 'F', 'M', 'Ref " + frameNo + "', 17)");
  }

  std::shared_ptr<Order_Header> order;
  std::shared_ptr<VCA_Header> vca;
};

}  // namespace

TEST_F(OrderFromVcaDb, FrameByNumberOrByArticle) {
  if (!ready()) return;
  edition("JQX");
  frame("JQX", "F-1", "IT-9");
  frame("JQX", "F-2", "IT'1");
  struct Case {
    std::string fram, frameNo;
  };
  // The frame number first, then the article number; a quote in it is a
  // value like any other.
  for (const Case& c : {Case{"F-1", "F-1"}, Case{"IT-9", "F-1"}, Case{"IT'1", "F-2"}, Case{"XX", ""}}) {
    vca = VCA_Header::create();
    vca->labels["FRAM"] = " " + c.fram + " ";
    ASSERT_TRUE(production::setOrderFromVca(*order, *vca));
    EXPECT_EQ(platform::allTrim(order->cFrameNo), c.frameNo) << c.fram;
  }
  // Another edition does not look at the articles.
  edition("ABC");
  vca = VCA_Header::create();
  vca->labels["FRAM"] = "IT-9";
  production::setOrderFromVca(*order, *vca);
  EXPECT_EQ(order->cFrameNo, "");
}

TEST_F(OrderFromVcaDb, FrameShapeFromTheHostFunction) {
  if (!ready()) return;
  edition("TUZ");
  lens().SetString("IMPORT", "HOSTSHAPESCHEMA", dbName_);
  // The host answers for one frame: its shape, a left bevel position, and
  // the edges it was asked for as the side's SGOCIN.
  exec(
      "CREATE FUNCTION get_formdat(frame VARCHAR(20), edgeR DECIMAL(6,2), edgeL DECIMAL(6,2)) RETURNS TEXT "
      "DETERMINISTIC RETURN CASE WHEN frame = 'F''1' THEN CONCAT('DO=B\\r\\nBEVP=;3\\r\\nSGOCIN=', edgeR, "
      "';', "
      "edgeL, '\\r\\n', '" +
      circleShape(2500) + "') ELSE NULL END");
  vca->cSide = "R";
  vca->labels["FRAM"] = "F'1";
  vca->oSideR->labels["MINEDG"] = "2.5";
  ASSERT_TRUE(production::setOrderFromVca(*order, *vca));
  EXPECT_TRUE(order->lForm);
  EXPECT_TRUE(order->oForm->lForm);
  EXPECT_EQ(order->cFrameCat, "SC");
  EXPECT_EQ(order->cFrameNo, "F'1");
  EXPECT_EQ(order->cRecType, "F");
  EXPECT_EQ(order->oSideR->oMemoSpecial->getString("SGOCIN"), "2.50");
  EXPECT_EQ(order->oSideL->oMemoSpecial->getString("SGOCIN"), "0.00");
  EXPECT_FALSE(order->oForm->cTracerHex.empty());
  EXPECT_FALSE(order->oForm->cTracerTyp.empty());
  EXPECT_EQ(order->oForm->oSideR->aTrc->size(), 36u);
  // The eye selector is the one the record had; the bevel defaults are in the record.
  EXPECT_EQ(vca->cSide, "R");
  EXPECT_EQ(vca->oSideR->labels["BEVM"], "0");
  EXPECT_EQ(vca->oSideL->labels["BEVP"], "7");
  EXPECT_EQ(order->oForm->oSideL->cBevP, "7");

  // No answer: the frame is still named, without a shape.
  order->clear();
  vca = VCA_Header::create();
  vca->labels["FRAM"] = "F2";
  production::setOrderFromVca(*order, *vca);
  EXPECT_TRUE(order->lForm);
  EXPECT_EQ(order->cFrameCat, "SC");
  EXPECT_EQ(order->cFrameNo, "F2");
  EXPECT_EQ(order->oForm->cTracerHex, "");
  EXPECT_EQ(order->cRecType, "F");

  // A schema name that is not a plain name is never written into the statement.
  lens().SetString("IMPORT", "HOSTSHAPESCHEMA", "x; DROP TABLE sales_frame");
  vca = VCA_Header::create();
  vca->labels["FRAM"] = "F'1";
  production::setOrderFromVca(*order, *vca);
  EXPECT_EQ(order->oForm->cTracerHex, "");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM sales_frame"), std::vector<std::string>{"0"});
}

TEST_F(OrderFromVcaDb, OnlyALensIsLookedUpInTheCalculationCatalogue) {
  if (!ready()) return;
  edition("QEB");
  exec("INSERT INTO calculation_material (MatCode, Material) VALUES ('M1', 'M')");
  exec(
      "INSERT INTO calculation_lens (supplier, lenscode, LensGroup, MatCode, Surface1, Surface2) "
      "VALUES ('SUP', 'PRG001', 'PR', 'M1', 'DG', '')");
  struct Case {
    std::string lens, tint;
    double sphere;
    std::string group;
  };
  // A tint in the first slot must not bring the lens group of a lens of the
  // same code into the addition rule.
  for (const Case& c : {Case{"PRG001", "", -1.0, "4"}, Case{"", "PRG001", 1.0, ""}}) {
    order->clear();
    vca = VCA_Header::create();
    vca->oSideR->labels["LMFR"] = "SUP";
    vca->oSideR->labels["SPH"] = "1.00";
    vca->oSideR->labels["ADD2"] = "2.00";
    if (!c.lens.empty()) vca->oSideR->labels["LNAM"] = c.lens;
    if (!c.tint.empty()) vca->oSideR->labels["TINT"] = c.tint;
    production::setOrderFromVca(*order, *vca);
    auto* product = dynamic_cast<catalogue::LensProduct*>(order->oForm->oSideR->oProduct.get());
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->cGroup == "4", c.group == "4") << c.lens << c.tint;
    EXPECT_DOUBLE_EQ(order->oSideR->nSphere, c.sphere) << c.lens << c.tint;
    EXPECT_DOUBLE_EQ(order->oSideR->nAddition, c.group == "4" ? 2.0 : 0.0) << c.lens << c.tint;
  }
}

TEST_F(OrderFromVcaDb, CatalogueTypesOfTintAndCoatingInOneEdition) {
  if (!ready()) return;
  exec(
      "INSERT INTO zu6_option (suppcode, OPTCODE, DESCR, COAT, TINT, HARD, CLEAN, UV) "
      "VALUES ('KWE', 'HC1', 'Hard', 0, 0, 1, 0, 0)");
  struct Case {
    std::string edition, checkVca, accessCoat, slot;
  };
  // The coating's type from the catalogue only for KWE with the switch on;
  // a code the catalogue lacks keeps its own type.
  for (const Case& c : {Case{"KWE", "YES", "04", "T9    |02"}, Case{"KWE", "NO", "03", "T9    |02"},
                        Case{"ABC", "YES", "03", "T9    |02"}}) {
    edition(c.edition);
    lens().SetString("PRODUCT", "CHECKVCA", c.checkVca);
    vca = VCA_Header::create();
    vca->oSideR->labels["LMFR"] = "KWE";
    vca->oSideR->labels["TINT"] = "T9";
    vca->oSideR->labels["ACOAT"] = "HC1";
    production::setOrderFromVca(*order, *vca);
    const platform::Array& codes = *order->oSideR->aCode;
    const platform::Array& tint = *codes[0].array();
    const platform::Array& coat = *codes[1].array();
    EXPECT_EQ(tint[0].text() + "|" + tint[1].text(), c.slot) << c.edition << c.checkVca;
    EXPECT_EQ(coat[1].text(), c.accessCoat) << c.edition << c.checkVca;
  }
}

// An installation that names SQL in [MEROVANT] alone, as the README sets it
// up, is an SQL installation here too: a hard coat in the tint label and a
// UV coat in the coating label keep their catalogue types.
TEST_F(OrderFromVcaDb, TheReadmeSqlSetUpTakesTheCatalogueTypes) {
  if (!ready()) return;
  exec(
      "INSERT INTO zu6_option (suppcode, OPTCODE, DESCR, COAT, TINT, HARD, CLEAN, UV) "
      "VALUES ('KWE', 'HC1', 'Hard', 0, 0, 1, 0, 0), ('KWE', 'UV1', 'UV', 0, 0, 0, 0, 1)");
  lens().DeleteKey("CONFIGURATION", "DATAACCESS");
  edition("KWE");
  vca->oSideR->labels["LMFR"] = "KWE";
  vca->oSideR->labels["TINT"] = "HC1";
  vca->oSideR->labels["ACOAT"] = "UV1";
  production::setOrderFromVca(*order, *vca);
  const platform::Array& codes = *order->oSideR->aCode;
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ((*codes[0].array())[1].text(), "04");
  EXPECT_EQ((*codes[1].array())[1].text(), "05");
}

// A framed order written with its lens product and read back on the SQL
// store: the import finds the lens in the calculation catalogue itself, so
// the decentration and the fitting height come back as written, whichever
// point the product centres on.
TEST_F(OrderFromVcaDb, TheImportFindsTheLensProductOnTheSqlStore) {
  if (!ready()) return;
  lens().SetString("ORDER", "SUPPCODE", "SUP");
  exec("INSERT INTO calculation_material (MatCode, Material) VALUES ('M1', 'M')");
  // A bifocal whose segment lies 1 out and 2 below its optical centre.
  exec(
      "INSERT INTO calculation_lens (supplier, lenscode, LensGroup, MatCode, prp_x, prp_y, lrp_x, lrp_y) "
      "VALUES ('SUP', 'BIF001', 'BI', 'M1', 0, 0, 1, -2)");
  for (const char* centering : {"py;qh;py", "py;xx;py"}) {
    SCOPED_TRACE(centering);
    lens().SetString("SHAPE", "CENTERING", centering);
    auto o = test::centredVcaOrder("BIF001", pub().oSQLConnection);
    catalogue::LensProduct right("R", pub().oSQLConnection), left("L", pub().oSQLConnection);
    ASSERT_TRUE(right.read_Product("SUP", "BIF001", "", "", false, "", "CALC"));
    ASSERT_TRUE(left.read_Product("SUP", "BIF001", "", "", false, "", "CALC"));
    auto out = VCA_Header::create();
    ASSERT_EQ(out->setOrder(*o, false, &right, &left), 0);
    const std::string text = out->GenerateVCA(nullptr, "ALL");
    EXPECT_NE(out->oSideR->labels["OCHT"], out->oSideR->labels["SEGHT"]) << text;

    vca->AnalyseVCA(text);
    order->clear();
    ASSERT_TRUE(production::setOrderFromVca(*order, *vca));
    test::expectCentredAsWritten(*order, text);
    vca = VCA_Header::create();
  }
}
