// A frame of the SQL catalogue taken on the frame page goes into an order
// stored on the test server and comes back onto the page as taken.
#include <gtest/gtest.h>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Select.h"
#include "order/Order_Header.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameCls.h"
#include "support/RecordingMessageSink.h"
#include "ui/Geometry.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/Frame.h"
#include "windows/shape/FrameFakes.h"

namespace orv::windows::shape {
namespace {

using data::RecordValue;
using platform::Value;

// Carries the round trip of one catalogue frame through the SQL order tables. SetUp points the
// shared configuration at ini files in the work folder and stores two frames, and make() builds
// the page with two list rows carrying the same supplier and padded number. The test then takes a
// row, saves the order, reads it into a new one and loads that back onto the page.
class FrameTakeDb : public orv::test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it has to be checked
    // before the inserts below use the connection.
    if (IsSkipped() || HasFatalFailure()) return;
    config::writeDefaultSettings(work.path());
    work.write("MEROVANT.INI", "[MEROVANT]\r\nDATAACCESS=SQL\r\n");
    work.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
    // The installation stores additional items, the frame item among them.
    work.write("TABLE.INI", "[SALES]\r\nSALES_ITEM=YES\r\n");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    // The user settings are created before the lens settings, which receive that pointer in their
    // constructor.
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    insert("ABC", "TF-1", 18.5);
    insert("ABC", "TF-2", 21.0);
    host.shape.makeBar();
  }
  void TearDown() override {
    page.reset();
    OrderDbTest::TearDown();
  }
  // Both rows get the same shape and differ in number, DBL and the texts built from the number.
  // The number is padded to 20 characters, as in the keys make() puts into aKeyB.
  void insert(const std::string& supplier, const std::string& number, double dbl) {
    data::SQL_Select s(pub().oSQLConnection);
    ASSERT_EQ(s.executeStmt(
                  "INSERT INTO sales_frame (SuppCode, FrameNo, FrameNoX, FSupplier, FReference, "
                  "ModelCode, TrcType, Form, Dbl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  false,
                  {RecordValue(supplier), RecordValue(platform::padL(number, 20)), RecordValue("X" + number),
                   RecordValue("LUS"), RecordValue("Ref " + number), RecordValue("M-" + number),
                   RecordValue("ARRNAT"), RecordValue(fakes::ellipse(24, 16)), RecordValue(dbl)}),
              0)
        << s.cErrorText;
  }
  Frame& make() {
    page = std::make_unique<Frame>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{1034, 661}, false);
    page->oOrderDlg = &host;
    page->create();
    // The three vectors run in parallel, one entry per row: the shown columns, the key with the
    // item number in its fifth place, and the material pair.
    for (const char* number : {"TF-1", "TF-2"}) {
      page->aFrameB.push_back({Value("Lus"), Value(std::string("M-") + number), Value(""), Value("18"),
                               Value("Metal"), Value("Black")});
      page->aKeyB.push_back(Value::newArray({Value("ABC"), Value(platform::padL(number, 20)), Value(""),
                                             Value(""), Value(std::string("IT-") + number)}));
      page->aMatB.push_back("3;1");
    }
    page->lEmpty = false;
    page->oBrow->aData = page->aFrameB;
    return *page;
  }

  fakes::FrameHost host;
  std::unique_ptr<Frame> page;
};

TEST_F(FrameTakeDb, ATakenFrameIsStoredWithTheOrderAndComesBackTaken) {
  Frame& p = make();
  // Without this check the test could pass while reading a catalogue other than the SQL one.
  ASSERT_TRUE(p.lSql);
  p.oBrow->setCursor(2, 1);
  p.setData();
  ASSERT_TRUE(p.takeFrame("FRAME"));

  auto saved = orv::test::sampleOrder();
  // The sample's own frame number and items go, so what is stored below can only come from
  // saveData().
  saved->cFrameNo.clear();
  saved->aItem->clear();
  p.saveData(*saved);
  EXPECT_EQ(platform::allTrim(saved->cFrameNo), "TF-2");
  saved->setSQL();
  ASSERT_EQ(saved->write_SQL_Order(), 0) << saved->cError;

  auto loaded = fakes::newOrder();
  loaded->setSQL();
  ASSERT_EQ(loaded->readfast_SQL_Order(Value(saved->cOrdNumb), {}), 0) << loaded->cError;
  EXPECT_EQ(platform::allTrim(loaded->cFrame), "Ref TF-2");
  EXPECT_EQ(loaded->cFSupplier, "LUS");

  // Another order on the page, then the stored one.
  p.deleteFrame();
  // Moves the list to TF-1, so that nPointer 2 after loading proves that the page found the stored
  // frame's row by itself.
  p.oBrow->setCursor(1, 1);
  p.setData();
  host.order = loaded;
  test::MessageRecorder boxes;
  ASSERT_TRUE(p.loadOrderFrame());
  EXPECT_TRUE(boxes->texts().empty());
  EXPECT_TRUE(p.lFrame);
  EXPECT_FALSE(p.lEnabled);
  EXPECT_EQ(p.oBrow->nPointer, 2);
  EXPECT_EQ(p.cItemNumb, "IT-TF-2");

  // Saving once more from the reloaded page shows that the frame itself was read back, not just
  // its row marked.
  auto again = fakes::newOrder();
  again->oForm->lForm = true;
  p.saveData(*again);
  EXPECT_EQ(platform::allTrim(again->cFrameNo), "TF-2");
  EXPECT_EQ(platform::allTrim(again->cFrame), "Ref TF-2");
}

}  // namespace
}  // namespace orv::windows::shape
