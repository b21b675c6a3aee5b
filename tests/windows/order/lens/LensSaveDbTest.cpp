// An order saved from the lens page and stored through the SQL order
// storage comes back with the page's values.
#include <gtest/gtest.h>

#include "LensLoadFixture.h"
#include "LensSaveFixture.h"
#include "config/Memofield.h"
#include "order/OrderCompare.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::codeList;
using test::installIni;

// Fixture around one lens page with SQL access. The page is held by pointer because it must be
// built after the base set-up and destroyed before the base tear-down. The table control file,
// server type and connection sit in the shared pub(), so each test sets them anew.
class LensSaveDb : public ::orv::test::DbTest {
 protected:
  // A skipped or failed base set-up returns before the page is made, so TearDown has to cope with
  // a null page and with no connection. Further down, the schema is created before the connection
  // is published.
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // SUPPLIER=LUM stands before a section header and so lands in [PRODUCT]. DATAACCESS=SQL ends
    // up in both [MEROVANT], from the access argument, and [CONFIGURATION], from the extra lines.
    page = std::make_unique<test::SavePage>(installIni(
        "", "", "SQL", "SUPPLIER=LUM\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\nORDNUMB=FREEENTRY\r\n"));
    page->env.fixture.dir.write("TABLE.INI", "[ORDER_HEADER]\r\nSPECIAL=YES\r\n");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().cPubServerType = "MYSQL";
    createSchema();
    pub().oSQLConnection = connect();
  }
  void TearDown() override {
    // The connection is destroyed while pub() still holds it, then the shared pointer is emptied
    // so that nothing later finds a dead connection there. The page goes next, and the base class
    // last.
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    pub().oSQLConnection.reset();
    page.reset();
    DbTest::TearDown();
  }
  // The page's order saved into the SQL tables and read back from them.
  static void storeAndLoad(test::SavePage& p, std::shared_ptr<orv::order::Order_Header>& saved,
                           std::shared_ptr<orv::order::Order_Header>& loaded) {
    // The results leave by reference because ASSERT macros need a void function. They also end
    // only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE before touching the
    // orders. Customer and supplier are set here by hand, not by the page.
    saved = p.save();
    saved->cCustNumb = "4711";
    saved->cSupplier = "ABC";
    saved->setSQL();
    ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;
    // A second, cleared order does the reading, so a value found in it can only have come through
    // the tables. It is looked up by the number the first order holds after the write.
    loaded = orv::order::Order_Header::create();
    loaded->clear();
    loaded->setSQL();
    ASSERT_EQ(loaded->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << loaded->cError;
  }
  // The page asked for the second reference, under a table control file
  // that does or does not keep its columns.
  test::SavePage& secondReferencePage(bool kept) {
    // Only the REFERENCE1 line differs between the two variants, while the lens settings ask for
    // the field in both. Tests call this before they first ask for a control, because the settings
    // decide whether the field is shown.
    page->env.fixture.dir.write("TABLE.INI", kept ? "[ORDER_HEADER]\r\nSPECIAL=YES\r\nREFERENCE1=YES\r\n"
                                                  : "[ORDER_HEADER]\r\nSPECIAL=YES\r\n");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().oLensIni->SetString("CONFIGURATION", "REFERENCE1", "YES");
    return *page;
  }
  std::unique_ptr<test::SavePage> page;
};

TEST_F(LensSaveDb, AStoredOrderHoldsThePagesValues) {
  test::SavePage& p = *page;
  auto& lens = p.page();
  // Decentration mode makes the right side's second diameter follow from DecXR. With SQL access PD
  // and height are still saved in this mode, so 31.5 and 20 take part in the comparison below.
  lens.lCenterDec = true;
  // The third element is the component type, 31, and the fourth the position in the side's control
  // string, 5. The entry is stored under the product's own code ADD1.
  lens.aAddOn1 = Value::newArray({Value("OPT"), Value("Text"), Value("31"), Value("5")});
  p.product("R").lAddOn1 = true;
  p.product("R").cAddCode1 = "ADD1";
  p.product("L").lCTO = true;
  p.product("L").cCTOCode = "CTO1";
  // The two sides get different lenses, components and refraction, so values written to the wrong
  // side would show up.
  p.sides(true, true)
      .set("Reference", "Ref 1")
      .set("Remark", "remark")
      .set("OrdNumb", "A-77")
      .tick("CHBPriority")
      .set("SphereR", "-2.25")
      .set("CylinderR", "-0.5")
      .set("AxisR", "5")
      .set("SphereL", "1.5")
      .set("CylinderL", "-1")
      .set("AxisL", "180")
      .set("DecXR", "2.5")
      .set("DecXL", "0")
      .set("PDR", "31.5")
      .set("HeightR", "20")
      .choose("LensTypeR", Value("LR1"))
      .choose("LensTypeL", Value("LL1"))
      .choose("TintR", Value("T1"))
      .choose("CoatL", Value("C1"))
      .choose("DiamR", Value("6570  "))
      .choose("DiamL", Value("70    "))
      .tick("lAddOn1R")
      .tick("lCTOL")
      .tick("lBalanceL");
  std::shared_ptr<orv::order::Order_Header> saved, loaded;
  ASSERT_NO_FATAL_FAILURE(storeAndLoad(p, saved, loaded));
  EXPECT_EQ(loaded->cReference, "Ref 1");
  EXPECT_EQ(platform::trimRight(loaded->cRemark), "remark");
  EXPECT_EQ(loaded->oMemoSpecial->getString("PRIORITY"), "1");
  EXPECT_EQ(loaded->cRecType, saved->cRecType);
  EXPECT_EQ(loaded->cOrdType, "R");
  for (const auto& [s, l] :
       {std::pair{saved->oSideR, loaded->oSideR}, std::pair{saved->oSideL, loaded->oSideL}}) {
    SCOPED_TRACE(s->cRL);
    EXPECT_TRUE(l->lOrder);
    EXPECT_EQ(l->nSphere, s->nSphere);
    EXPECT_EQ(l->nCylinder, s->nCylinder);
    // The axis is a text field, so its number is compared and not its spelling.
    EXPECT_EQ(platform::leadingNumber(l->cAxis), platform::leadingNumber(s->cAxis));
    EXPECT_EQ(l->nDM1, s->nDM1);
    EXPECT_EQ(l->nDM2, s->nDM2);
    EXPECT_EQ(l->nDecentX, s->nDecentX);
    EXPECT_EQ(l->lDecentX, s->lDecentX);
    EXPECT_EQ(l->nPD, s->nPD);
    EXPECT_EQ(l->nDH, s->nDH);
    EXPECT_EQ(l->cControl, s->cControl);
    EXPECT_EQ(l->lCTO, s->lCTO);
    EXPECT_EQ(codeList(*l), codeList(*s));
  }
  EXPECT_EQ(loaded->oSideR->nDM2, 70);  // 65 + 2 x 2.5
  // A typed 0 and an empty field both give a decentration of 0; the flag alone tells them apart,
  // so it has to survive the storage as well.
  EXPECT_TRUE(loaded->oSideL->lDecentX);
  // Absolute lists back up the saved-to-loaded comparison, which two equally empty lists would
  // also pass. The right side has lens, tint and add-on; the left has lens, coating and CTO.
  EXPECT_EQ(codeList(*loaded->oSideR), (std::vector<std::string>{"LR1|01|LR1", "T1|02|T1", "ADD1|31|ADD1"}));
  EXPECT_EQ(codeList(*loaded->oSideL), (std::vector<std::string>{"LL1|01|LL1", "C1|03|C1", "CTO1|20|CTO1"}));
}

// The second reference the page takes is stored and comes back whole; where
// the table control file keeps its columns out of the save, the page does
// not offer it, so nothing entered is lost.
TEST_F(LensSaveDb, ASecondReferenceTheTablesKeepComesBackWhole) {
  test::SavePage& p = secondReferencePage(true);
  auto* second = p.control<ui::XG_DesignSLE>("Reference1");
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->isHidden());
  EXPECT_TRUE(second->isEnabled());
  // As many characters as the field takes, every one of them kept.
  const std::string text = std::string(static_cast<std::size_t>(second->maxLength()) - 7, 'S') + " 2. Ref";
  p.sides(true, true).set("Reference", "Ref 1").set("Reference1", text).choose("LensTypeR", Value("LR1"));
  // The tail is seven characters long, so the text fills maxLength() exactly. Checking the field
  // before the save separates a cut made on entry from one made in the tables.
  ASSERT_EQ(p.text("Reference1"), text);
  std::shared_ptr<orv::order::Order_Header> saved, loaded;
  ASSERT_NO_FATAL_FAILURE(storeAndLoad(p, saved, loaded));
  // Only padding on the right is removed. The text ends in a letter, so a lost last character
  // would still fail here.
  EXPECT_EQ(platform::trimRight(loaded->cReference1), text);
}

// The control still exists when the column is not kept; it is hidden and disabled instead of
// missing, so code that looks it up by name keeps finding it.
TEST_F(LensSaveDb, ASecondReferenceTheTablesDoNotKeepIsNotOffered) {
  test::SavePage& p = secondReferencePage(false);
  auto* second = p.control<ui::XG_DesignSLE>("Reference1");
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isHidden());
  EXPECT_FALSE(second->isEnabled());
}

// Round trip in the other direction: an order built without the page is stored, read back, shown
// by the page and saved again. The catalogue rows are inserted first because the page's lists have
// to offer the lens, tint and coating codes the order names.
TEST_F(LensSaveDb, AStoredOrderSurvivesLoadAndSave) {
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_lenstype (suppcode, lenscode, descr, material, lgroup) VALUES "
                "('LUM', 'LENS01', 'Lens 1', '2', '0'), ('LUM', 'LENS02', 'Lens 2', '2', '0')"))
      << db_->diag().message;
  // Each lens is delivered for the order's refraction in 70 mm.
  ASSERT_TRUE(db_->exec(
      "INSERT INTO zu6_lensrange (suppcode, lenscode, elliptic, diam, powerfr, powerto, cylfr, cylto, "
      "cylpfr, cylpto, addfr, addto, addgrad, prsto) VALUES "
      "('LUM', 'LENS01', '', '70', -2000, 2000, 0, 600, 0, 100, 0, 0, 0, 0), "
      "('LUM', 'LENS02', '', '70', -2000, 2000, 0, 600, 0, 100, 0, 0, 0, 0)"))
      << db_->diag().message;
  // The tint and the coating the order holds, offered for plastic lenses.
  ASSERT_TRUE(db_->exec(
      "INSERT INTO zu6_option (suppcode, optcode, descr, tint, coat, hard, clean, uv, plastic) VALUES "
      "('LUM', 'T1', 'Tint 1', '1', '0', '0', '0', '0', '1'), "
      "('LUM', 'C1', 'Coat 1', '0', '1', '0', '0', '0', '1')"))
      << db_->diag().message;
  test::SavePage& p = *page;
  // A panel of plastic single-vision lenses, the kind of both lenses.
  p.page().oSelection = test::standInPanel(&p.page(), {"lSingle", "lPlastic"});
  for (const char* box : {"lSingle", "lPlastic"})
    ui::findControl<ui::XG_DesignRadioBox>(p.page().oSelection.data(), box)->setData(true);
  auto stored = orv::order::Order_Header::create();
  stored->clear();
  test::baseOrder(*stored);
  stored->cSupplier = "LUM";
  stored->cCustNumb = "4711";
  // These values depart from the base order differently on each side, so that refraction,
  // centration, diameter and edge thickness all have something to lose on the way.
  stored->oSideR->nCylinder = -0.75;
  stored->oSideR->cAxis = "090";
  stored->oSideR->nPD = 31.5;
  stored->oSideR->nDH = 21;
  stored->oSideL->nDM2 = 65;
  stored->oSideL->nMinEdg = 1.5;
  test::LoadPage::component(*stored->oSideR, "T1", "02");
  test::LoadPage::component(*stored->oSideL, "C1", "03");
  stored->setSQL();
  ASSERT_EQ(stored->write_SQL_Order(), 0) << stored->cError;
  auto loaded = orv::order::Order_Header::create();
  loaded->clear();
  loaded->setSQL();
  ASSERT_EQ(loaded->readfast_SQL_Order(Value(stored->cOrdNumb), {}), 0) << loaded->cError;
  // LoadData takes no order, so the one read from the tables has to be the window's order before
  // the call.
  p.window().oOrder = loaded;
  p.sides(true, true);
  ::orv::test::MessageRecorder boxes;
  // The recorder is already in place here and catches boxes raised while loading. An empty list
  // means the page accepted the stored values without a message.
  p.page().LoadData();
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
  auto again = p.save();
  // Fixed-width columns come back padded; the free order number is the
  // stored number, shown and saved trimmed.
  const auto trimmed = [](std::vector<std::string> v) {
    // The prefix "ordnumb=" has eight characters. It is cut off so that blanks between it and the
    // number go too: "ordnumb=  77" becomes "77". Other entries keep their name, so blanks in
    // front of their values still count as a difference.
    for (std::string& t : v) t = platform::allTrim(t.substr(0, 8) == "ordnumb=" ? t.substr(8) : t);
    return v;
  };
  // The comparison is with the loaded order, not the stored one, because the loaded order is what
  // the page was given.
  EXPECT_EQ(trimmed(test::saved(*again)), trimmed(test::saved(*loaded)));
  EXPECT_EQ(again->oSideR->nPD, 31.5);
  EXPECT_EQ(test::codeList(*again->oSideL), (std::vector<std::string>{"LENS02|01|LENS02", "C1|03|C1"}));
}

}  // namespace
}  // namespace orv::windows::order
