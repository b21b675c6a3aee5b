// The order window with the real frame catalogue page on its frame tab: the
// page is built there with its bar, the catalogue is read on the first visit
// only, and the replacement-lens box of edition JQX locks taking the shape.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <algorithm>

#include "catalogue/Zu6Tables.h"
#include "data/dbf/DBF_Table.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "windows/order/OrderWindowFixture.h"
#include "windows/shape/Form.h"
#include "windows/shape/Frame.h"

namespace orv::windows::order {
namespace {

using test::OrderEnv;

// The real page, counting its catalogue reads.
class CountingFrame : public shape::Frame {
 public:
  using Frame::Frame;
  // Nothing is read from a table here. The count goes up and the order window is told that the
  // frame data are in, which is what the visit counts below rest on. A page without an order
  // window only counts.
  void getFrameData() override {
    ++reads;
    if (oOrderDlg) oOrderDlg->setFrameDataRead(true);
  }
  int reads = 0;
};

// The catalogue file and the page maker are both in place before the first call of window(),
// because the window makes its pages when it is made itself. Settings changed after that call
// would come too late for the frame page.
struct FrameTabEnv : OrderEnv {
  explicit FrameTabEnv(const std::string& lens) : OrderEnv(lens) {
    // The window makes a frame page only beside a frame catalogue.
    fixture.dir.write("ZU6_FRAME.DBF", "");
    // Only the kind FRAME gets a real page; every other kind becomes a RecordingPage, so these
    // tests run no other page's own code.
    shape::pageMaker() = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                            ui::Size size) -> shape::PageOperations* {
      if (kind == "FRAME") return new CountingFrame(parent, nullptr, pos, size, false);
      return new test::RecordingPage(kind, parent, pos, size, false);
    };
  }
  // Null when the window made no frame page or one of another class, so each test asserts the
  // pointer before using it.
  CountingFrame* page() { return dynamic_cast<CountingFrame*>(window().framePage()); }
};

TEST(FrameTab, TheRealPageReadsTheCatalogueOnTheFirstVisitOnly) {
  FrameTabEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\n");
  Order& o = env.window();
  CountingFrame* page = env.page();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->oBrow);
  EXPECT_EQ(page->oOrderDlg, &o);
  // The bar the page made carries the window's actions.
  EXPECT_TRUE(OrderEnv::button("oB_Frame01"));
  // No frame has been taken yet. Button 03 takes the marked frame and button 05 gives it back, so
  // neither has anything to work on here.
  EXPECT_FALSE(OrderEnv::enabled("oB_Frame03"));
  EXPECT_FALSE(OrderEnv::enabled("oB_Frame05"));
  for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
  // Two visits to the frame tab with the lens tab between them: the first one reads, the second
  // finds the data already there, and the count stays at 1.
  o.ChangeTabPage("FRAME");
  o.ChangeTabPage("LENS");
  o.ChangeTabPage("FRAME");
  EXPECT_EQ(page->reads, 1);
  // The flag asks for a fresh read even though the data are already in, and even though the frame
  // tab is the one showing. The count goes from 1 to 2, and the window clears the flag, so one
  // request leads to one read.
  pub().lPubFrameLoad = true;
  o.ChangeTabPage("FRAME");
  EXPECT_EQ(page->reads, 2);
  EXPECT_FALSE(pub().lPubFrameLoad);
}

TEST(FrameTab, JqxReplacementLensesLockTakingTheShape) {
  FrameTabEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\nTYPE=JQX\r\n");
  Order& o = env.window();
  CountingFrame* page = env.page();
  ASSERT_TRUE(page && page->lReplace);
  for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
  o.ChangeTabPage("FRAME");
  EXPECT_TRUE(OrderEnv::enabled("oB_Frame04"));
  // The box is set while the frame tab is showing, and the button is looked at after a trip to the
  // lens tab and back. The test therefore pins the lock on entering the tab and says nothing about
  // the moment the box changes.
  page->lReplace->setData(true);
  o.ChangeTabPage("LENS");
  o.ChangeTabPage("FRAME");
  EXPECT_FALSE(OrderEnv::enabled("oB_Frame04"));
}

// The real page on a real frame table: the tab lists the catalogue, a
// supplier chosen narrows it, a heading click sorts with the marked frame.
TEST(FrameTab, TheTabListsTheCatalogueAndItsFiltersNarrowIt) {
  OrderEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\n[PATH]\r\nPRODUCT=PRODUCT\\\r\n");
  env.fixture.dir.write("PRODUCT/.keep", "");
  // The order matters: the missing tables are created with their fields, PRODFRAME is opened, and
  // only then can dbfTable hand out the open table by its name.
  tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  data::DBF_Table& table = *tables::dbfTable("PRODFRAME");
  // The models are deliberately out of alphabetical order and the two SUN frames are not
  // neighbours, so reading order, filtering and sorting each give a different list. The frames are
  // numbered F1 to F3 in this order, which makes Beta F3.
  const std::pair<const char*, const char*> frames[] = {{"SUN", "Zeta"}, {"MOO", "Alpha"}, {"SUN", "Beta"}};
  int n = 0;
  for (const auto& [supplier, model] : frames) {
    data::RecordPtr r = table.Record();
    r->set("SUPPCODE", "LUM");
    // The number is filled up to 20 characters, so F1 carries 18 blanks; marked() trims them off
    // again.
    r->set("FRAMENO", platform::padL("F" + std::to_string(++n), 20));
    r->set("FSUPPLIER", supplier);
    r->set("MODELCODE", model);
    ASSERT_TRUE(table.insert(r));
  }
  shape::pageMaker() = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                          ui::Size size) -> shape::PageOperations* {
    if (kind == "FRAME") return new shape::Frame(parent, nullptr, pos, size, false);
    return new test::RecordingPage(kind, parent, pos, size, false);
  };
  Order& o = env.window();
  auto* page = dynamic_cast<shape::Frame*>(o.framePage());
  ASSERT_TRUE(page);
  for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
  o.ChangeTabPage("FRAME");
  // Collects the model column, the second cell of each row, from the page's current rows. It reads
  // them anew on each call, so it shows the effect of the last filter or sort.
  const auto models = [&] {
    std::vector<std::string> out;
    for (const ui::browse::Row& row : page->aFrameB) out.push_back(row[1].text());
    return out;
  };
  using Models = std::vector<std::string>;
  EXPECT_EQ(models(), (Models{"Zeta", "Alpha", "Beta"}));
  auto* supplier = ui::findControl<ui::XG_DesignComboBox>(page, "CBSupplier");
  ASSERT_TRUE(supplier);
  supplier->setData(2);
  // The test sends the signal a user's choice would send. Qt counts entries from 0, so index 1 is
  // the entry that setData calls 2. That entry is SUN, which leaves Zeta and Beta.
  emit supplier->activated(1);
  EXPECT_EQ(models(), (Models{"Zeta", "Beta"}));
  // The second frame marked, then sorted by model, up and down: still that frame.
  const auto marked = [&] {
    // The browse counts rows from 1 and the key list from 0, so row 2 reads aKeyB[1]; the pointer
    // must be at least 1. The keys have to be filtered and sorted together with the rows, or this
    // names another frame.
    const int at = page->oBrow->nPointer;
    return platform::allTrim(page->aKeyB[static_cast<std::size_t>(at) - 1].array()->at(1).text());
  };
  // Row 2 of the narrowed list is Beta, frame F3.
  page->oBrow->setCursor(2, 1);
  EXPECT_EQ(marked(), "F3");
  // Section 1 is the model column. The first click sorts upwards and moves Beta from row 2 to row
  // 1, so the mark has to move with it; the next click turns the order round and brings it back to
  // row 2.
  emit page->oBrow->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(models(), (Models{"Beta", "Zeta"}));
  EXPECT_EQ(marked(), "F3");
  emit page->oBrow->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(models(), (Models{"Zeta", "Beta"}));
  EXPECT_EQ(marked(), "F3");
  // The table lies in this test's folder, which goes with it.
  tables::CLOSE_DBF_TABLE("PRODFRAME");
}

// A circle of the radius as the tracer text the catalogue stores.
std::string circle(double radius) {
  // For radius 22 the text reads {{0,22.000000},{1,22.000000}, and so on up to {359,22.000000}}:
  // one pair of angle and radius for each degree, with no comma before the first.
  std::string text = "{";
  for (int i = 0; i < 360; ++i)
    text += (i ? ",{" : "{") + std::to_string(i) + "," + std::to_string(radius) + "}";
  return text + "}";
}

TEST(FrameTab, AFrameTakenByItsButtonIsTheShapePagesShapeUntilItIsRemoved) {
  OrderEnv env(
      "[PATH]\r\nPRODUCT=PRODUCT\\\r\n[PRODUCT]\r\nFRAMETABLE=NEW\r\nFRAME_MODELCODELEN=16\r\n"
      "[CONFIGURATION]\r\nSPECTACLE=YES\r\n");
  tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  data::DBF_Table& table = *tables::dbfTable("PRODFRAME");
  data::RecordPtr r = table.Record();
  // The boxes of 44 are twice the radius of 22, so the stored measures agree with the stored
  // shape.
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, data::RecordValue>>{{"SUPPCODE", "LUM"},
                                                              {"FRAMENO", platform::padL("TF-1", 20)},
                                                              {"FREFERENCE", "Aurora"},
                                                              {"MODELCODE", "M-1"},
                                                              {"DBL", 18.0},
                                                              {"HBOXR", 44.0},
                                                              {"VBOXR", 44.0},
                                                              {"TRCTYPE", "ARRNAT"},
                                                              {"FORM", circle(22)}})
    r->set(name, value);
  ASSERT_TRUE(table.insert(r));
  // The real shape and frame pages; the drill-hole page notes its calls.
  shape::pageMaker() = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                          ui::Size size) -> shape::PageOperations* {
    // Both pages are real because taking a frame on one of them changes the state of the other.
    if (kind == "FORM") return new shape::Form(parent, nullptr, pos, size, false);
    if (kind == "FRAME") return shape::makeFramePage(parent, pos, size);
    return new test::RecordingPage(kind, parent, pos, size, false);
  };
  Order& o = env.window();
  auto* frame = dynamic_cast<shape::Frame*>(o.framePage());
  auto* form = dynamic_cast<shape::Form*>(o.formPage());
  ASSERT_TRUE(frame && form);
  for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
  o.ChangeTabPage("FRAME");
  // One row is set by hand in place of what the tab listed. Rows and keys belong together by
  // position, and the key must match the stored record's supplier and padded number. The F1 shown
  // in the row is not the stored number, so the TF-1 expected below can't come from the displayed
  // text.
  frame->aFrameB = {{platform::Value("Lumen"), platform::Value("M-1"), platform::Value("F1"),
                     platform::Value("18"), platform::Value("Metal"), platform::Value("Black")}};
  frame->aKeyB = {
      platform::Value::newArray({platform::Value("LUM"), platform::Value(platform::padL("TF-1", 20))})};
  frame->aMatB = {"3;1"};
  frame->lEmpty = false;
  // The browse gets its rows before it is redrawn and the cursor is set, so that row 1 exists when
  // it is marked for the button.
  frame->oBrow->aData = frame->aFrameB;
  frame->oBrow->refreshAll();
  frame->oBrow->setCursor(1, 1);
  frame->setData();
  frame->enable();

  // One press changes three places: the frame page notes the frame and locks itself, the shape
  // page notes a loaded frame, and the order's form receives the shape and the DBL of 18.
  OrderEnv::press("oB_Frame03");
  EXPECT_TRUE(frame->lFrame);
  EXPECT_FALSE(frame->lEnabled);
  EXPECT_TRUE(form->lLoadFrame);
  EXPECT_TRUE(o.oForm->lForm);
  EXPECT_DOUBLE_EQ(o.oForm->nDbl, 18);
  EXPECT_TRUE(form->oGraphicR && form->oGraphicR->CheckShape()) << "the shape page shows the frame's shape";
  // While a frame is taken, it can't be taken again and these shape page buttons are off; button
  // 05 is the way back.
  for (const char* b : {"oB_Frame03", "oB_Frame04", "oB_Form02", "oB_Form03", "oB_Form04"})
    EXPECT_FALSE(OrderEnv::enabled(b)) << b;
  EXPECT_TRUE(OrderEnv::enabled("oB_Frame05"));
  EXPECT_EQ(platform::allTrim(o.catalogueFrame()), "TF-1");

  // Removing the frame undoes the state in all three places and swaps the buttons, so that a frame
  // can be taken again.
  OrderEnv::press("oB_Frame05");
  EXPECT_FALSE(frame->lFrame);
  EXPECT_TRUE(frame->lEnabled);
  EXPECT_FALSE(form->lLoadFrame);
  EXPECT_FALSE(o.oForm->lForm);
  EXPECT_TRUE(OrderEnv::enabled("oB_Frame03"));
  EXPECT_FALSE(OrderEnv::enabled("oB_Frame05"));
  tables::CLOSE_DBF_TABLE("PRODFRAME");
}

}  // namespace
}  // namespace orv::windows::order
