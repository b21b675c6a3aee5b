// The shape library window driven by object names over the table a new data
// folder gets: open from a shape page, save the order's shape under a
// reference, select, delete, load by double click; every way out removes
// the filter and gives the focus back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfOpen.h"
#include "formats/vca/VcaFunctions.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/Shapes.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/DataDlg.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "util/StrToHex.h"
#include "windows/shape/FormManager.h"
#include "windows/shape/OrderPage.h"
#include "windows/shape/ShapeFakes.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

namespace geo = orv::shape::geometry;
using platform::Array;
using platform::Value;

// Drives the real window through its modal loop, with Env supplying settings, tables, an order and
// a page to return to. Each test first registers a callback with whenShown and then calls run,
// which blocks until the window closes; the callback does the clicking and has to close the window
// itself. A dialog opened by a click needs its own callback registered before that click. What the
// window leaves behind, such as the page's load count, the table's filter and the collected
// messages, is checked after run returns.
std::string circleHex(double radius) { return fakes::vcaHex(geo::test::circle(360, radius)); }

using Host = fakes::ShapeHost;

// Stands in for the shape page that opened the window. It only counts LoadData calls, so a test
// can tell a loaded shape, one call, from leaving without one, no call.
class Page : public QWidget, public PageOperations {
 public:
  QWidget* widget() override { return this; }
  void createPage() override {}
  void LoadData(const Value&, bool) override { ++loads; }
  int loads = 0;
};

// Answers each question with Yes, so a deletion goes through without a dialog to click. Texts are
// appended and never cleared; a test that needs a single message has to cut it out by position.
struct Yes : platform::MessageSink {
  void showMessage(std::string_view text, std::string_view, platform::MessageIcon) override { shown += text; }
  platform::MessageAnswer confirm(std::string_view text, std::string_view, platform::MessageButtons,
                                  platform::MessageIcon, int) override {
    asked += text;
    return platform::MessageAnswer::Yes;
  }
  std::string shown, asked;
};

// Order matters in the constructor: the ini files are written before the objects that read them
// are made, the tables are created before FRAME is opened, and the order's shape is set before a
// window can look at it.
struct Env {
  Env() {
    config::writeDefaultSettings(fixture.dir.path());
    // The defaults are written a second time into a folder of their own, only to read SHELL.INI
    // from there and hand it to the fixture's writeShell.
    test::TempDir shipped;
    config::writeDefaultSettings(shipped.path());
    fixture.writeShell(shipped.read("SHELL.INI"));
    fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=LUM\r\n");
    // The tables go into the SALES folder below the fixture's folder, where the test that empties
    // the index files finds them again.
    fixture.dir.write("USER.INI", "[PATH]\r\nSALES=SALES\\\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    formats::vca::registerVcaFunctions(platform::functions());
    data::setHideDeleted(true);
    tables::createMissingTables(*pub().oUserIni);
    EXPECT_TRUE(tables::OPEN_DBF_TABLE("FRAME", *pub().oUserIni));
    // A plain pointer that Env does not own; the table is closed by name in the destructor, before
    // the fixture and its folder are destroyed.
    table = tables::dbfTable("Frame");
    EXPECT_NE(table, nullptr);
    // Radius 23 differs from the radius 20 that add uses, so the order's shape can be told from
    // the records already in the library by its hex text.
    host.record->cTracerHex = circleHex(23);
    host.record->cTracerTyp = "VCA";
    host.record->lForm = true;
    page.oOrderDlg = &host;
  }
  ~Env() { tables::CLOSE_DBF_TABLE("FRAME"); }
  // As FORMMANAGEMENT opens it.
  void run() {
    static const platform::ClassInfo cls = ui::WindowClass<Page>("Form").build();
    auto* fm = new FormManager(nullptr, nullptr, {0, 0}, {900, 729}, false);
    // The page is handed over before create, wrapped as a window value; its LoadData is the call
    // the tests count afterwards.
    fm->oOrderDlg = ui::windowValue(&page, cls);
    fm->create();
    ui::runModalLoop(fm, ui::PubExit::Ignored);
    // Delivers the events still pending once the loop has ended, so the checks after run see the
    // settled state.
    test::processEvents();
  }
  // The default kind "U" is one the window lets the user delete; kind "C" is used for a frame
  // shape, which it does not.
  void add(const char* reference, const char* kind = "U") {
    const data::RecordPtr r = table->Record();
    r->set("RECTYPE", "F");
    r->set("FTYPE", kind);
    r->set("SUPPCODE", "LUM");
    r->set("FREFERENCE", reference);
    r->set("TRCTYPE", "VCA");
    r->set("FORM", circleHex(20));
    ASSERT_TRUE(table->insert(r));
  }

  test::UiFixture fixture;
  data::DBF_Table* table = nullptr;
  Host host;
  Page page;
};

// Finds a bar button by its public name. As the tests use them, 1 saves, 3 deletes, 4 closes the
// window, 5 exports and 6 searches.
ui::XG_DesignButton* bar(int n) {
  return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName("FORMMANAGER", n));
}
// Looks at the first five tiles only, so 5 is the highest result even on a full page of 15; the
// tests that use it show at most three. isVisibleTo asks whether a tile would show with its
// window, whatever the state of the window itself.
int shownTiles(FormManager* fm) {
  int n = 0;
  for (QWidget* t : {fm->Picture_1, fm->Picture_2, fm->Picture_3, fm->Picture_4, fm->Picture_5})
    n += t->isVisibleTo(fm);
  return n;
}

TEST(ShapeLibraryWindow, SaveSelectDeleteAndLoad) {
  Env env;
  env.add("B-shape");
  env.add("D-shape");
  auto sink = std::make_shared<Yes>();
  platform::ScopedMessageSink scoped(sink);
  test::whenShown("FormManager", [&](QWidget* w) {
    auto* fm = static_cast<FormManager*>(w);
    EXPECT_EQ(ui::modalLoopDepth(), 1);
    EXPECT_EQ(shownTiles(fm), 2);
    EXPECT_FALSE(bar(1)->lDisable);  // the order has a shape
    EXPECT_EQ(ui::caption(fm->cModel), "B-shape");
    // Save under a reference: it is shown in reference order.
    test::whenShown("DataDlg", [](QWidget* d) {
      test::type(static_cast<ui::DataDlg*>(d)->oMessage, "C-shape");
      test::click(static_cast<ui::DataDlg*>(d)->oBttnOk);
    });
    test::click(bar(1));
    ASSERT_EQ(fm->aFrame.rows.size(), 3u);
    // The new record sorts between B-shape and D-shape, so it is row 1 counted from 0, and the
    // tile for it is Picture_2.
    EXPECT_EQ(platform::allTrim(fm->aFrame.rows[1].reference), "C-shape");
    EXPECT_EQ(shownTiles(fm), 3);
    // Select the third and delete it.
    test::click(fm->Picture_3);
    // nForm counts from 1, unlike the rows: the third tile is 3, its row is rows[2]. After the
    // deletion the choice returns to the first shape.
    EXPECT_EQ(fm->nForm, 3);
    EXPECT_EQ(ui::caption(fm->cModel), "D-shape");
    test::click(bar(3));
    EXPECT_NE(sink->asked.find("D-shape"), std::string::npos) << sink->asked;
    EXPECT_EQ(fm->aFrame.rows.size(), 2u);
    EXPECT_EQ(fm->nForm, 1);
    // A double click loads the saved shape into another order and closes the window.
    env.host.record->cTracerHex.clear();
    env.host.record->nDbl = 0;
    QTest::mouseDClick(fm->Picture_2, Qt::LeftButton);
  });
  env.run();
  EXPECT_EQ(ui::modalLoopDepth(), 0);
  EXPECT_EQ(env.page.loads, 1);
  // Radius 23 proves that C-shape was loaded, the record saved from this order; B-shape was added
  // with radius 20.
  EXPECT_EQ(env.host.record->cTracerHex, circleHex(23));
  EXPECT_TRUE(env.table->filterText().empty());
  // B-shape and C-shape are left: three after the save, less the deleted D-shape.
  EXPECT_EQ(env.table->countRecords(), 2);
  EXPECT_EQ(test::visibleWindow("FormManager"), nullptr);
}

TEST(ShapeLibraryWindow, AFrameShapeCannotBeDeleted) {
  Env env;
  env.add("A-frame", "C");
  env.add("B-own");
  test::whenShown("FormManager", [&](QWidget* w) {
    auto* fm = static_cast<FormManager*>(w);
    EXPECT_EQ(fm->nForm, 1);
    // The first shape is chosen on opening and is the frame shape, so deleting is disabled from
    // the start. Choosing B-own enables it and going back disables it again: the state follows the
    // choice, not the opening.
    EXPECT_TRUE(bar(3)->lDisable);
    test::click(fm->Picture_2);
    EXPECT_FALSE(bar(3)->lDisable);
    test::click(fm->Picture_1);
    EXPECT_TRUE(bar(3)->lDisable);
    test::click(bar(4));
  });
  env.run();
  EXPECT_EQ(env.table->countRecords(), 2);
}

TEST(ShapeLibraryWindow, EmptyLibraryAndEveryWayOut) {
  // Way 1 leaves by the bar button, way 2 by closing the window directly. Both have to end the
  // modal loop, remove the filter and leave the page without a load; each runs in a fresh Env.
  for (int way : {1, 2}) {
    Env env;
    // Without a shape in the order there is nothing to save, so the save button is disabled here
    // as well, not only those that need a chosen record.
    env.host.record->lForm = false;
    QWidget other;
    test::whenShown("FormManager", [&](QWidget* w) {
      auto* fm = static_cast<FormManager*>(w);
      EXPECT_EQ(shownTiles(fm), 0);
      EXPECT_TRUE(bar(1)->lDisable);  // no shape to save
      EXPECT_TRUE(bar(2)->lDisable);
      EXPECT_TRUE(bar(3)->lDisable);
      EXPECT_EQ(ui::caption(fm->cModel), "");
      if (way == 1) test::click(bar(4));
      if (way == 2) w->close();
    });
    env.run();
    EXPECT_EQ(ui::modalLoopDepth(), 0) << way;
    EXPECT_TRUE(env.table->filterText().empty());
    EXPECT_EQ(env.page.loads, 0);
  }
}

TEST(ShapeLibraryWindow, ExportReportsItsCounts) {
  Env env;
  env.add("A");
  // This reference gives no file name, so of the two records only "A" is written.
  env.add("..");
  std::filesystem::create_directories(env.fixture.dir.path() / "EXPORT");
  // The export folder is read from the settings, so it is set before the window opens; the folder
  // itself is created above.
  pub().oLensIni->SetString("PATH", "EXPORT", "EXPORT\\");
  auto sink = std::make_shared<Yes>();
  platform::ScopedMessageSink scoped(sink);
  test::whenShown("FormManager", [&](QWidget*) {
    test::click(bar(5));
    test::click(bar(4));
  });
  env.run();
  // rfind with position 0 matches only at the very start, so the report must open with these words
  // and not merely contain them.
  EXPECT_EQ(sink->shown.rfind("Export abgeschlossen", 0), 0u) << sink->shown;
  EXPECT_NE(sink->shown.find("1"), std::string::npos);
  EXPECT_TRUE(
      std::filesystem::exists(env.fixture.dir.path() / "EXPORT" / ("A" + std::string(29, ' ') + ".vca")));
}

// Another program empties the library's indexes to rebuild them and leaves
// them so: opening, searching and exporting each say so, naming the table;
// no tile is shown and no file written.
TEST(ShapeLibraryWindow, ItsIndexCutShortEveryListSaysSoAndShowsNothing) {
  Env env;
  env.add("A-shape");
  std::filesystem::create_directories(env.fixture.dir.path() / "EXPORT");
  pub().oLensIni->SetString("PATH", "EXPORT", "EXPORT\\");
  // The files are emptied while the table is already open, so the window meets the damage on its
  // first walk and not when the table is opened.
  for (const data::DbfIndexEntry& index : env.table->aIndName)
    std::filesystem::resize_file(env.fixture.dir.path() / "SALES" / index.cFile, 0);
  auto sink = std::make_shared<Yes>();
  platform::ScopedMessageSink scoped(sink);
  // Starts at -1, a value shownTiles never returns, so a callback that did not run cannot pass for
  // an empty page.
  int tiles = -1;
  std::string atOpen, atSearch;
  // The walks wait for the rebuild no longer than this.
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  test::whenShown("FormManager", [&](QWidget* w) {
    tiles = shownTiles(static_cast<FormManager*>(w));
    atOpen = sink->shown;
    test::whenShown("DataDlg", [](QWidget* d) {
      test::type(static_cast<ui::DataDlg*>(d)->oMessage, "A");
      test::click(static_cast<ui::DataDlg*>(d)->oBttnOk);
    });
    test::click(bar(6));
    // All messages land in one string. The lengths noted after opening and after the search cut it
    // into three parts, so each step must name the table itself and cannot pass on an earlier
    // message.
    atSearch = sink->shown.substr(atOpen.size());
    test::click(bar(5));
    test::click(bar(4));
  });
  env.run();
  EXPECT_EQ(tiles, 0);
  std::string atExport = sink->shown.substr(atOpen.size() + atSearch.size());
  for (const std::string* said : {&atOpen, &atSearch, &atExport})
    EXPECT_NE(said->find("FRAME"), std::string::npos) << *said;
  EXPECT_EQ(atExport.find("Export abgeschlossen"), std::string::npos) << atExport;
  EXPECT_TRUE(std::filesystem::is_empty(env.fixture.dir.path() / "EXPORT"));
}

// The window's own set-up over its layout: the program's font objects once
// a code page is set, the default background, the line up to the bar, and
// every drawing with its centre cross.
TEST(ShapeLibraryWindow, FontsBackgroundLineAndDrawings) {
  for (const int codePage : {0, 1252}) {
    SCOPED_TRACE(codePage);
    Env env;
    env.add("A-shape");
    // A page colour of its own, which the window replaces by the default.
    std::string shell = env.fixture.dir.read("SHELL.INI");
    // The leading line break makes sure the key is found at the start of a line, not inside a
    // longer key.
    const size_t at = shell.find("\nBACKGROUND=");
    ASSERT_NE(at, std::string::npos);
    // The text goes in just behind the line break, in front of the old key. The file then has
    // BACKGROUND=10;20;30, and the former line reads OLDBACKGROUND=, so the new colour is the only
    // one under that key.
    env.fixture.writeShell(shell.insert(at + 1, "BACKGROUND=10;20;30\r\nOLD"));
    // Set before run, because the window chooses its fonts while it is being set up.
    pub().nPubCodePage = codePage;
    // Gives the font expected for this pass: the program's font object with a code page above 0,
    // otherwise the one built from the compound name, such as "8.Arial Fett".
    const auto font = [&](ui::PubFont pub, const char* compound) {
      return test::fontKey(codePage > 0 ? ui::pubFont(pub) : ui::fontFromCompoundName(compound));
    };
    test::whenShown("FormManager", [&](QWidget* w) {
      auto* fm = static_cast<FormManager*>(w);
      for (QLabel* value :
           {fm->cTracerTyp, fm->cModel, fm->cBoxR, fm->cBoxL, fm->cCircR, fm->cCircL, fm->cDbl})
        EXPECT_EQ(test::fontKey(value->font()), font(ui::PubFont::Arial8Fett, "8.Arial Fett"))
            << value->objectName().toStdString();
      for (QLabel* label : {fm->oTracerTyp, fm->oModel, fm->oDBL, fm->oCirc, fm->cRight, fm->cLeft})
        EXPECT_EQ(test::fontKey(label->font()), font(ui::PubFont::Arial8, "8.Arial"))
            << label->objectName().toStdString();
      EXPECT_EQ(test::fontKey(fm->Picture_15->oText->font()),
                font(ui::PubFont::Arial10Fett, "10.Arial Fett"));
      EXPECT_EQ(fm->oWin->palette().color(QPalette::Window), ui::toQColor(ui::clr::Background));
      const ui::Size area = ui::drawingArea(fm->oWin);
      // The line is 1 high and ends 99 short of the right edge. The expected width is worked out
      // from the actual drawing area, so it holds for other window sizes.
      EXPECT_EQ(ui::currentSize(fm->cSpacer1), (ui::Size{area.w - 99, 1}));
      // The shown thumbnail and both detail drawings carry the shape and its cross.
      for (const ui::drawing::Graphic* g :
           {fm->aGraphic[0].get(), fm->oGraphicR.get(), fm->oGraphicL.get()}) {
        // A slot of 0 means that nothing was drawn. aGraphic counts from 0, so its first entry
        // belongs to the only shape in the table.
        EXPECT_NE(g->aSegment.at(ui::drawing::SegmentSlots::kShape), 0);
        EXPECT_NE(g->aSegment.at(ui::drawing::SegmentSlots::kDetail), 0);
      }
      test::click(bar(4));
    });
    env.run();
  }
}

// A picture for the docs: ORV_SHAPE_LIBRARY_PNG=OUT.png under xvfb-run with
// QT_QPA_PLATFORM=xcb; a full page with the sixth shape chosen.
TEST(ShapeLibraryWindow, Picture) {
  Env env;
  pub().oLensIni->SetString("LANGUAGE", "LANG_GUI", "en");
  // 17 records are two more than a page holds, so the page is full. Numbering from 10 gives each
  // reference two digits, which keeps text order equal to number order.
  for (int i = 0; i < 17; ++i) {
    const data::RecordPtr r = env.table->Record();
    r->set("RECTYPE", "F");
    r->set("FTYPE", "U");
    r->set("SUPPCODE", "LUM");
    r->set("FREFERENCE", "Shape " + std::to_string(10 + i));
    r->set("TRCTYPE", "ARRNAT");
    r->set("DBL", 18.0);
    orv::shape::tracer::VQ_TracerConvert c;
    // The size varies with i to make the tiles look different: i = 7 gives 24 and 17. The ellipse
    // is handed over as an array, converted to VCA text for both sides and stored as hex.
    c.SetTracerString(geo::shapeValue(geo::test::ellipse(360, 22 + i % 5, 14 + i % 4)), "ARRNAT",
                      std::string("R"));
    Array right, left;
    r->set("FORM",
           util::STRTOHEX(
               c.Convert("VCA", "0", 360, right, left, Array{Value(1), Value(360), Value("B")})[0].text()));
    // The type has to match what FORM now holds, which is VCA text after the conversion.
    r->set("TRCTYPE", "VCA");
    ASSERT_TRUE(env.table->insert(r));
  }
  test::whenShown("FormManager", [&](QWidget* w) {
    auto* fm = static_cast<FormManager*>(w);
    EXPECT_EQ(fm->aFrame.rows.size(), 15u);
    test::click(fm->Picture_6);
    test::showActive(w);
    // The picture is saved only if the variable names a file. Without it the test still runs and
    // checks the full page and the choice of the sixth tile.
    if (const char* out = std::getenv("ORV_SHAPE_LIBRARY_PNG")) {
      EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(out)));
    }
    test::click(bar(4));
  });
  env.run();
}

}  // namespace
}  // namespace orv::windows::shape
