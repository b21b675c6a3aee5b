// Taking a catalogue frame into the order and back out, on the frame page
// against a fake order window with a DBF catalogue: the open and locked
// page, the take-over rules, the DBL kept, the frame moving between the page
// and an order, the picture and the alternate shapes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "catalogue/Zu6Tables.h"
#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "order/Order_Header.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "shape/records/FrameCls.h"
#include "support/RecordingMessageSink.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/Frame.h"
#include "windows/shape/FrameFakes.h"
#include "windows/shape/FrameShapes.h"
#include "windows/shape/ShapeFakes.h"

namespace orv::windows::shape {
namespace {

using data::RecordValue;
using platform::Value;
using Fields = std::vector<std::pair<const char*, RecordValue>>;
using fakes::ellipse;
using fakes::newOrder;

// Entry n of each section is the control that the tests address as oB_Frame0n or oB_Form0n:
// oB_Frame05 is Remove and oB_Form04 is Delete. BUTTON has to match the number of entries when one
// is added.
const std::string kBars =
    "[FRAMEBUTTON]\r\nBUTTON=5\r\nBUTTON01={49,50,51};Save;97006;620;\r\nBUTTON02={40,41,42};Filter;97011;"
    "568;\r\nBUTTON03={40,41,42};Frame;97012;516;\r\nBUTTON04={40,41,42};Shape;97013;464;\r\n"
    "BUTTON05={40,41,42};Remove;97014;412;\r\n"
    "[FORMBUTTON]\r\nBUTTON=4\r\nBUTTON01={49,50,51};Save;97006;620;\r\nBUTTON02={40,41,42};Get;10471;568;"
    "\r\nBUTTON03={40,41,42};Shapes;10472;516;\r\nBUTTON04={19,20,21};Delete;5110;412;\r\n";

// The DBL also sizes the shape, so frames with different DBLs differ in outline: 16.5 gives
// ellipse(24.125, 15.65). NOMDBL stays at 7, which tells the nominal value from the real one in
// captions. A non-empty info gets the INFO#SEP# prefix; an empty one leaves the field empty.
Fields frame(const std::string& number, const std::string& ext, double dbl, const std::string& info = "",
             const std::string& category = "") {
  return {{"SUPPCODE", "LUM"},
          {"FRAMENO", platform::padL(number, 20)},
          {"FRAMENOX", ext},
          {"FSUPPLIER", "LUS"},
          {"FREFERENCE", "Ref " + number},
          {"MODELCODE", "M-" + number},
          {"COLORTEXT", "Black"},
          {"COLORCODE", "C9"},
          {"FORMCODE", "F1"},
          {"NOMDBL", 7.0},
          {"DBL", dbl},
          {"TRCTYPE", "ARRNAT"},
          {"FORM", ellipse(20 + dbl / 4, 14 + dbl / 10)},
          {"FRAMECAT", category},
          {"ETYP", "3"},
          {"FTYP", "1"},
          {"INFO", info.empty() ? std::string() : "INFO#SEP#" + info}};
}

// A complete page environment for one case. The constructor writes the settings and opens an empty
// frame table, put() stores catalogue records, make() creates the page, list() fills its rows and
// mark() selects one. Records and rows are independent, so a test can list a frame that the table
// lacks.
struct Env {
  explicit Env(const std::string& edition = "", const std::string& lensExtra = "",
               const std::string& user = "[TRACER]\r\nTRACER=T1\r\n") {
    // The defaults go first, so that the texts written below have the last word.
    config::writeDefaultSettings(fixture.dir.path());
    fixture.writeShell("[COLOR]\r\nBACKGROUND=220;220;220\r\n" + kBars);
    // The edition is written to both TYPE keys. lensExtra follows the second one, so a key in it
    // without a section header of its own lands in [CONFIGURATION].
    fixture.dir.write("MEROVANT.INI",
                      "[PATH]\r\nPRODUCT=PRODUCT\\\r\n[PRODUCT]\r\nFRAMETABLE=NEW\r\n"
                      "FRAME_MODELCODELEN=16\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\nTYPE=" +
                          edition + "\r\n[CONFIGURATION]\r\nTYPE=" + edition + "\r\n" + lensExtra);
    fixture.dir.write("FRAME.INI", "");
    fixture.dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n" + user);
    // Has to exist before oLensIni, which is built with this pointer.
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    // The tables have to be created before PRODFRAME can be opened in this fresh folder.
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    opened = tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni);
    host.shape.makeBar();
  }
  ~Env() {
    // The members are destroyed only after this body has run, so without the reset the page would
    // outlive the open table.
    page.reset();
    tables::CLOSE_DBF_TABLE("PRODFRAME");
  }
  void put(const Fields& fields) {
    data::DBF_Table& t = *tables::dbfTable("PRODFRAME");
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    ASSERT_TRUE(t.insert(r));
  }
  // TF-1 with TF-2 (extended number X2) as its alternate shape.
  void putWithAlternate() {
    // The alternate is referred to by its extended number X2, not by TF-2. The two DBLs differ so
    // that the order's record tells which shape was taken.
    put(frame("TF-1", "X1", 16.5, "FORM;X2;Second;shape"));
    put(frame("TF-2", "X2", 21.5));
  }
  // As another program's rebuild leaves the index of that tag: emptied.
  void emptyIndex(const std::string& tag) {
    // Truncates the index file to zero bytes but leaves it in place. A tag that matches no index
    // changes nothing.
    for (const data::DbfIndexEntry& index : tables::dbfTable("PRODFRAME")->aIndName)
      if (index.cTag == tag) std::filesystem::resize_file(fixture.dir.path() / "PRODUCT" / index.cFile, 0);
  }
  Frame& make() {
    page = std::make_unique<Frame>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{1034, 661}, false);
    // The page keeps a plain pointer to the fake order window and gets it before create() builds
    // the controls.
    page->oOrderDlg = &host;
    page->create();
    return *page;
  }
  // The shown rows: {frame number, material, item number}, the list marking none.
  struct Row {
    std::string number, material, item;
  };
  // Replaces the three parallel vectors and hands the rows to the browse. It neither moves the
  // cursor nor calls setData(), so the page still holds the frame drawn before until mark() is
  // called.
  void list(const std::vector<Row>& rows) {
    Frame& p = *page;
    p.aFrameB.clear(), p.aKeyB.clear(), p.aMatB.clear();
    for (const Row& r : rows) {
      p.aFrameB.push_back(
          {Value("Lumen"), Value("M-" + r.number), Value("F1"), Value("18"), Value("Metal"), Value("Black")});
      // The fifth field is the item number, the sixth the item text that some captions show, and
      // the seventh the frame type that the OXU edition uses.
      p.aKeyB.push_back(Value::newArray({Value("LUM"), Value(platform::padL(r.number, 20)), Value("1"),
                                         Value(""), Value(r.item), Value("Item " + r.number), Value("T7")}));
      p.aMatB.push_back(r.material);
    }
    p.lEmpty = rows.empty();
    p.oBrow->aData = p.aFrameB;
    p.oBrow->refreshAll();
  }
  // Rows count from 1. Moving the cursor alone does not draw the frame here; setData() makes the
  // page take notice of the row.
  void mark(int row) {
    page->oBrow->setCursor(row, page->oBrow->colPos());
    page->setData();
  }
  // A button that does not exist counts as off, so only an expected true also proves that the
  // button is there.
  static bool on(const char* name) {
    auto* b = ui::publicControl<ui::XG_DesignButton>(name);
    return b && !b->lDisable;
  }
  // Does nothing when the button does not exist.
  static void set(const char* name, bool state) {
    if (auto* b = ui::publicControl<ui::XG_DesignButton>(name)) state ? b->enable() : b->disable();
  }
  std::string caption(const char* name) const {
    return ui::caption(ui::findControl<QLabel>(page.get(), name));
  }

  // Members are destroyed in reverse order, so the page goes before the host it points to, and the
  // host before the fixture with its folder.
  test::UiFixture fixture;
  bool opened = false;
  fakes::FrameHost host;
  std::unique_ptr<Frame> page;
};

// ---- the open and the locked page ---------------------------------------------------

TEST(FrameTake, LockingAndOpeningSetThePageAndBothBars) {
  // tracerAfter and shapeAfter are the states expected of oB_Form02 and oB_Frame04 after enable();
  // the other buttons come out the same in every case.
  struct Case {
    const char* name;
    std::string edition, user;
    bool replacement;
    bool tracerAfter, shapeAfter;
  };
  const Case cases[] = {
      {"tracer configured", "", "[TRACER]\r\nTRACER=T1\r\n", false, true, true},
      {"no tracer: the tracer button stays", "", "", false, false, true},
      {"JQX with replacement lenses", "JQX", "[TRACER]\r\nTRACER=T1\r\n", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env(c.edition, "", c.user);
    Frame& p = env.make();
    if (c.replacement) p.lReplace->setData(true);
    // All six are switched on first; a button that was already off would make the checks after
    // disable() meaningless.
    for (const char* b : {"oB_Form02", "oB_Form03", "oB_Form04", "oB_Frame02", "oB_Frame03", "oB_Frame04"})
      Env::set(b, true);
    p.disable();
    EXPECT_FALSE(p.lEnabled);
    EXPECT_FALSE(p.oBrow->isEnabled());
    EXPECT_FALSE(p.CBSupplier->isEnabled());
    EXPECT_FALSE(p.lSport->isenabled());
    for (const char* b : {"oB_Form02", "oB_Form03", "oB_Form04", "oB_Frame02", "oB_Frame03", "oB_Frame04"})
      EXPECT_FALSE(Env::on(b)) << b;
    // Remove runs opposite to the other buttons: it is on while the page is locked and off again
    // after enable().
    EXPECT_TRUE(Env::on("oB_Frame05"));

    p.enable();
    EXPECT_TRUE(p.lEnabled);
    EXPECT_TRUE(p.oBrow->isEnabled());
    EXPECT_TRUE(p.ModelNumber->isEnabled());
    // The tracer button comes back only with a tracer in the user settings, and the shape button
    // stays off when JQX has replacement lenses chosen.
    EXPECT_EQ(Env::on("oB_Form02"), c.tracerAfter);
    EXPECT_TRUE(Env::on("oB_Form03"));
    EXPECT_TRUE(Env::on("oB_Frame03"));
    EXPECT_EQ(Env::on("oB_Frame04"), c.shapeAfter);
    EXPECT_FALSE(Env::on("oB_Frame05"));
    // Deleting the shape and the lens filter are not given back here.
    EXPECT_FALSE(Env::on("oB_Form04"));
    EXPECT_FALSE(Env::on("oB_Frame02"));
  }
}

TEST(FrameTake, TheXuhEditionLeavesEverythingAsItIs) {
  Env env("XUH");
  Frame& p = env.make();
  // The two buttons are set to the reverse of what disable() leaves in other editions, so any
  // effect would show.
  Env::set("oB_Frame03", true);
  Env::set("oB_Frame05", false);
  p.disable();
  EXPECT_TRUE(p.lEnabled);
  EXPECT_TRUE(p.oBrow->isEnabled());
  EXPECT_TRUE(Env::on("oB_Frame03"));
  EXPECT_FALSE(Env::on("oB_Frame05"));
  // Set by hand, because disable() does not lock the page in this edition; enable() then has
  // something it could change.
  p.lEnabled = false;
  p.enable();
  EXPECT_FALSE(p.lEnabled);
}

// ---- the marked frame ---------------------------------------------------------------------

TEST(FrameTake, MarkingDrawsTheFrameOnceAndAnUnreadableRowKeepsTheDrawing) {
  Env env;
  ASSERT_TRUE(env.opened);
  env.put(frame("TF-1", "X1", 18.5));
  Frame& p = env.make();
  // GONE is listed but has no record in the table, so reading it fails.
  env.list({{"TF-1", "3;1", ""}, {"GONE", "3;1", ""}});
  env.mark(1);
  // The key is the three characters of the supplier followed by the number at its padded width of
  // 20.
  EXPECT_EQ(p.cKey, "LUM" + platform::padL("TF-1", 20));
  EXPECT_TRUE(p.oGraphic->CheckShape());
  EXPECT_FALSE(p.showMarked()) << "the frame drawn is not drawn again";
  p.oBrow->setCursor(2, 1);
  // The cursor is on GONE, yet cKey below still names TF-1: a failed read must not forget the
  // frame that is still drawn.
  EXPECT_FALSE(p.showMarked());
  EXPECT_EQ(p.cKey, "LUM" + platform::padL("TF-1", 20));
  // Back on the drawn row, that frame is still the one taken.
  p.oBrow->setCursor(1, 1);
  EXPECT_FALSE(p.showMarked());
  EXPECT_TRUE(p.takeFrame("FRAME"));
  EXPECT_DOUBLE_EQ(env.host.record->nDbl, 18.5);
  p.lEmpty = true;
  p.oBrow->setCursor(1, 1);
  EXPECT_FALSE(p.showMarked());
}

// ---- taking a frame ---------------------------------------------------------------------------

TEST(FrameTake, TheKeptDblSurvivesUnlessAFrameOfMaterialOneIsTaken) {
  struct Case {
    const char* kind;
    const char* material;
    double dbl;
  };
  // The record holds 18 before the take and the catalogue frame has 16.5. Taking the frame with
  // "3;1" replaces the value, while the frame with "1;2" and the mere shape leave 18 in place.
  const Case cases[] = {{"FRAME", "3;1", 16.5}, {"FRAME", "1;2", 18}, {"FORM", "3;1", 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.material);
    Env env;
    env.put(frame("TF-1", "X1", 16.5));
    Frame& p = env.make();
    env.list({{"TF-1", c.material, "IT-9"}});
    env.mark(1);
    // Stands for a DBL already entered in the order, so it has to be set before the take.
    env.host.record->nDbl = 18;
    ASSERT_TRUE(p.takeFrame(c.kind));
    EXPECT_DOUBLE_EQ(env.host.record->nDbl, c.dbl);
    EXPECT_TRUE(env.host.record->lForm);
    EXPECT_EQ(p.cItemNumb, "IT-9");
  }
}

TEST(FrameTake, SportAndIndexRulesRefuseBeforeAnythingChanges) {
  // The text is written in the ANSI code page and converted, because the message arrives in the
  // OEM one. The escape \xe4 ends before the s, which is no hex digit.
  const std::string notBelow =
      platform::ansiToOem("Fassung kann nur mit Gl\xe4sern ab Index 1.53 bestellt werden");
  // leftLens does two jobs: it is the left lens's index type, and when empty it also means that
  // there is no left lens.
  struct Case {
    const char* name;
    std::string edition, check, category;
    double indexR;
    std::string indTypeR, leftLens;
    std::string message;  // empty: taken
  };
  // The air rule needs index 1.53 or more: 1.5 is refused and 1.53 itself passes. It applies to
  // the JQX edition or the JQX check, and blanks and case in the category do not matter. The sport
  // rule also finds the word inside a longer category such as "Kids sport", and wants ZOR on both
  // sides, so ZOR on the right without a left lens is refused.
  const Case cases[] = {
      {"air with index 1.5 in JQX", "JQX", "", " air ", 1.5, "", "", "air"},
      {"air with index 1.53 passes", "JQX", "", " air ", 1.53, "", "", ""},
      {"air elsewhere without the JQX check", "ORV", "", "air", 1.5, "", "", ""},
      {"air elsewhere with the JQX check", "ORV", "JQX", "AIR", 1.5, "", "", "air"},
      {"sport frame, ZOR right, no left lens", "JQX", "", "Kids sport", 1.6, "ZOR", "", "sport"},
      {"sport frame, ZOR on both sides", "JQX", "", "SPORT", 1.6, "ZOR", "ZOR", ""},
      {"sport frame under the WUB check", "ORV", "WUB", "Sport", 1.6, "", "", "sport"},
      {"sport frame elsewhere", "ORV", "", "Sport", 1.6, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env(c.edition);
    env.put(frame("TF-1", "X1", 16.5, "", c.category));
    Frame& p = env.make();
    env.host.withLens = true;
    env.host.check = c.check;
    env.host.lens(true, "L1", c.indexR, c.indTypeR);
    // An empty leftLens gives an empty lens code; "ZOR" gives lens L2 with that index type.
    env.host.lens(false, c.leftLens.empty() ? "" : "L2", 1.6, c.leftLens);
    env.list({{"TF-1", "3;1", ""}});
    env.mark(1);
    test::MessageRecorder boxes;
    const bool taken = p.takeFrame("FRAME");
    // The page and the order's record have to agree with the result: a refused frame is neither
    // marked as taken nor leaves a shape behind.
    EXPECT_EQ(taken, c.message.empty());
    EXPECT_EQ(p.lFrame, taken);
    EXPECT_EQ(env.host.record->lForm, taken);
    const std::vector<std::string> texts = boxes->texts();
    if (c.message == "air")
      EXPECT_EQ(texts, std::vector<std::string>{notBelow});
    else if (c.message == "sport")
      EXPECT_EQ(texts, std::vector<std::string>{config::text(10312)});
    else
      EXPECT_TRUE(texts.empty());
    // Only the shape is always taken.
    if (!taken) {
      EXPECT_TRUE(p.takeFrame("FORM"));
    }
  }
}

TEST(FrameTake, TheFrameTakenIsTheMarkedRowsAndAnUnreadableOneIsRefused) {
  Env env;
  env.put(frame("TF-1", "X1", 16.5));
  env.put(frame("TF-2", "X2", 21.5));
  Frame& p = env.make();
  // The third row has no record in the table, and each row has its own item number, so the item
  // taken shows which row was used.
  env.list({{"TF-1", "3;1", "IT-1"}, {"TF-2", "3;1", "IT-2"}, {"GONE", "3;1", "IT-3"}});
  env.mark(1);
  // The list moved without drawing (a sort, a refill): the marked row counts.
  p.oBrow->nPointer = 2;
  ASSERT_TRUE(p.takeFrame("FORM"));
  // 21.5 belongs to TF-2; 16.5 would mean that the frame drawn earlier had been taken instead of
  // the marked one.
  EXPECT_DOUBLE_EQ(env.host.record->nDbl, 21.5);
  EXPECT_EQ(p.cItemNumb, "IT-2");
  EXPECT_EQ(p.cKey, "LUM" + platform::padL("TF-2", 20));

  // Emptied so that lForm below can only be true if the refused take had written a shape.
  env.host.record->clear();
  p.oBrow->nPointer = 3;
  EXPECT_FALSE(p.takeFrame("FRAME"));
  EXPECT_FALSE(p.lFrame);
  EXPECT_FALSE(env.host.record->lForm);
  // The item is still that of the last successful take, so a refused row must not have set its own
  // IT-3.
  EXPECT_EQ(p.cItemNumb, "IT-2");
}

TEST(FrameTake, AFrameWhoseShapeCannotBeReadIsNotTaken) {
  // One shape is missing and one is present but unreadable; both must end the same way.
  for (const char* form : {"", "not a shape"}) {
    SCOPED_TRACE(form);
    Env env;
    Fields f = frame("TF-1", "X1", 16.5);
    // Replaces the valid ellipse from frame() before the record is stored; the other fields stay
    // good, so the shape is the only reason to refuse.
    for (auto& [name, value] : f)
      if (std::string(name) == "FORM") value = form;
    env.put(f);
    Frame& p = env.make();
    env.list({{"TF-1", "3;1", "IT-1"}});
    env.mark(1);
    test::MessageRecorder boxes;
    for (const char* kind : {"FRAME", "FORM"}) EXPECT_FALSE(p.takeFrame(kind)) << kind;
    // One message per kind: unlike the sport and index rules, this refusal also applies when just
    // the shape is taken.
    EXPECT_EQ(boxes->texts(), std::vector<std::string>(2, config::text(12990)));
    EXPECT_FALSE(p.lFrame);
    EXPECT_FALSE(env.host.record->lForm);
    // The shape page must not be asked to load anything when the take fails.
    EXPECT_TRUE(env.host.shape.calls.empty());
  }
}

TEST(FrameTake, TakingLocksThePageAndRemovingOpensIt) {
  // The empty user part leaves no tracer configured, which decides the state of oB_Form02 at the
  // end.
  Env env("", "", "");
  env.put(frame("TF-1", "X1", 16.5));
  env.put(frame("TF-2", "X2", 21.5));
  Frame& p = env.make();
  env.list({{"TF-1", "3;1", "IT-1"}});
  env.mark(1);
  // Leftovers of an earlier frame, so that the empty fields after deleteFrame() show that it
  // clears the order as well.
  env.host.order->cFrameNo = "OLD";
  env.host.order->cShapeId = "S";
  // Switched on by hand, so that taking the frame visibly switches it off and removing the frame
  // visibly does not bring it back.
  Env::set("oB_Form02", true);

  auto* take = ui::publicControl<ui::XG_DesignButton>("oB_Frame03");
  ASSERT_TRUE(take);
  // Goes through loadFrame(), which does more than takeFrame() has to answer for: the checks below
  // cover the shape page, the lock, both bars and the captions together.
  p.loadFrame("FRAME");
  EXPECT_TRUE(p.lFrame);
  EXPECT_FALSE(p.lEnabled);
  EXPECT_FALSE(p.oBrow->isEnabled());
  EXPECT_TRUE(env.host.shape.loadFrame());
  EXPECT_EQ(env.host.shape.calls, std::vector<std::string>{"LoadData"});
  EXPECT_TRUE(env.host.record->lForm);
  EXPECT_TRUE(Env::on("oB_Frame05"));
  for (const char* b : {"oB_Form02", "oB_Form03", "oB_Form04", "oB_Frame03", "oB_Frame04"})
    EXPECT_FALSE(Env::on(b)) << b;
  EXPECT_EQ(env.caption("Model"), "Lumen M-TF-1");
  EXPECT_EQ(env.caption("Material"), "Metal");
  EXPECT_EQ(env.caption("FormText"), "18");
  EXPECT_EQ(p.frameNumber(), p.oFrame->cFrameNo);
  EXPECT_TRUE(env.host.calls.empty()) << "the shape page comes to the front only for a shape";
  // A refill that marks another row leaves the taken frame in place.
  env.list({{"TF-2", "3;1", "IT-2"}, {"TF-1", "3;1", "IT-1"}});
  // Row 1 is now TF-2. If marking it replaced the taken frame, the order would be saved with a
  // frame the user never took.
  env.mark(1);
  EXPECT_EQ(platform::allTrim(p.frameNumber()), "TF-1");
  EXPECT_EQ(p.cItemNumb, "IT-1");

  // Undoes every part of the take: the shape page, the order's fields, the item, the captions and
  // the lock.
  p.deleteFrame();
  EXPECT_FALSE(p.lFrame);
  EXPECT_TRUE(p.lEnabled);
  EXPECT_FALSE(env.host.shape.loadFrame());
  EXPECT_EQ(env.host.shape.calls.back(), "DeleteShape");
  EXPECT_EQ(env.host.order->cFrameNo, "");
  EXPECT_EQ(env.host.order->cShapeId, "");
  EXPECT_EQ(p.cItemNumb, "");
  EXPECT_EQ(env.caption("Model"), "");
  EXPECT_FALSE(Env::on("oB_Frame05"));
  EXPECT_TRUE(Env::on("oB_Frame03"));
  EXPECT_TRUE(Env::on("oB_Frame04"));
  EXPECT_TRUE(Env::on("oB_Form03"));
  EXPECT_FALSE(Env::on("oB_Form02")) << "no tracer is configured";
  EXPECT_EQ(p.frameNumber(), "");

  // Only the shape: the shape page comes forward and the page stays open.
  ASSERT_TRUE(p.takeFrame("FORM"));
  EXPECT_FALSE(p.lFrame);
  EXPECT_TRUE(p.lEnabled);
  EXPECT_FALSE(env.host.shape.loadFrame());
  EXPECT_EQ(env.host.calls, std::vector<std::string>{"show FORM"});
}

TEST(FrameTake, CaptionsOfTheTakenFrameByEdition) {
  struct Case {
    std::string edition;
    const char *model, *material, *form, *colour, *collection;
  };
  // list() fills the same six columns for every edition, while the captions read them by position.
  // The JQX list has the DBL third, the material fourth and the colour fifth, so this row gives
  // "F1", "18" and "Metal" there. OXU takes the model from the item text in the key row instead.
  const Case cases[] = {
      {"", "Lumen M-TF-1", "Metal", "18", "Black", ""},   {"JQX", "M-TF-1", "18", "F1", "Metal", "Lumen"},
      {"WUB", "M-TF-1", "Metal", "F1 - 18", "Black", ""}, {"WAQ", "M-TF-1", "18", "18", "Metal", "Lumen"},
      {"OXU", "Item TF-1", "Metal", "18", "Black", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    Env env(c.edition);
    env.put(frame("TF-1", "X1", 16.5));
    Frame& p = env.make();
    env.list({{"TF-1", "3;1", "IT-1"}});
    env.mark(1);
    ASSERT_TRUE(p.takeFrame("FRAME"));
    EXPECT_EQ(env.caption("Model"), c.model);
    EXPECT_EQ(env.caption("Material"), c.material);
    EXPECT_EQ(env.caption("FormText"), c.form);
    EXPECT_EQ(env.caption("Colour"), c.colour);
    EXPECT_EQ(env.caption("CollectionText"), c.collection);
    // The frame type in the key row is picked up for OXU alone, although list() supplies T7 each
    // time.
    EXPECT_EQ(p.cFrType, c.edition == "OXU" ? "T7" : "");
  }
}

TEST(FrameTake, ClearingEmptiesTheFiltersAndTheFrameAndRefillsTheWayTheListIsRead) {
  Env env;
  env.put(frame("TF-1", "X1", 16.5));
  Frame& p = env.make();
  env.list({{"TF-1", "3;1", "IT-1"}});
  env.mark(1);
  ASSERT_TRUE(p.takeFrame("FRAME"));
  // The filter flag, the typed model number and the taken frame are the three things that clear()
  // must reset.
  p.lFilter = true;
  p.ModelNumber->setData("M-");
  // With lenses present, the refill is asked of the order window, which records it as "spectacle".
  env.host.withLens = true;
  p.clear();
  EXPECT_FALSE(p.lFrame);
  EXPECT_FALSE(p.lFilter);
  EXPECT_TRUE(p.lEnabled);
  EXPECT_EQ(p.cItemNumb, "");
  EXPECT_EQ(p.ModelNumber->getData(), "");
  EXPECT_EQ(p.oBrow->nPointer, 1);
  EXPECT_EQ(env.host.calls, std::vector<std::string>{"spectacle"});
}

// ---- the order's frame ----------------------------------------------------------------------------

TEST(FrameTake, SavingWritesTheTakenFrameAndItsItem) {
  struct Case {
    const char* name;
    std::string edition, kind, type;
    bool orderShape;
    const char *frameNo, *category;
    bool item;
  };
  // The frame number needs both a frame taken as FRAME and a shape in the order; otherwise the old
  // frame fields are emptied. The item row is written either way. A RETRACE order also gets the
  // frame category SC.
  const Case cases[] = {
      {"taken with a shape", "", "FRAME", "ENTRY", true, "TF-1", "", true},
      {"taken without a shape in the order", "", "FRAME", "ENTRY", false, "", "", true},
      {"only the shape of a row with an item", "", "FORM", "ENTRY", true, "", "", true},
      {"retrace order", "", "FRAME", "RETRACE", true, "TF-1", "SC", true},
      {"OXU frame type", "OXU", "FRAME", "ENTRY", true, "TF-1", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env(c.edition);
    env.put(frame("TF-1", "X1", 16.5));
    Frame& p = env.make();
    env.host.type = c.type;
    env.list({{"TF-1", "3;1", "IT-1"}});
    env.mark(1);
    ASSERT_TRUE(p.takeFrame(c.kind));
    auto order = newOrder();
    // The old values tell a field that was emptied from one that was never touched.
    order->cFrameNo = "OLD", order->cFSupplier = "OS", order->cFrame = "OR", order->cFrameCat = "";
    order->cModelCode = "OM";
    order->oForm->lForm = c.orderShape;
    p.saveData(*order);
    EXPECT_EQ(platform::allTrim(order->cFrameNo), c.frameNo);
    // The dereference tests the first character, so an empty expected number also means empty
    // supplier, reference and model fields.
    EXPECT_EQ(order->cFSupplier, *c.frameNo ? "LUS" : "");
    EXPECT_EQ(platform::allTrim(order->cFrame), *c.frameNo ? "Ref TF-1" : "");
    EXPECT_EQ(order->cFrameCat, c.category);
    EXPECT_EQ(order->cModelCode, *c.frameNo ? "M-TF-1" : "");
    ASSERT_TRUE(order->aItem);
    ASSERT_EQ(order->aItem->size(), 1u);
    const platform::Array& row = *(*order->aItem)[0].array();
    // Joins the first four columns of the item row, so that one comparison covers them all,
    // starting with the item number.
    EXPECT_EQ(row[0].text() + row[1].text() + row[2].text() + row[3].text(), "IT-1FRAMFRAME99");
    EXPECT_EQ(order->oMemoSpecial->getString("OXUFRAMETYPE"), c.edition == "OXU" ? "T7" : "");
  }
}

TEST(FrameTake, SaveThenLoadPutsTheFrameBackAsTaken) {
  Env env;
  env.put(frame("TF-1", "X1", 16.5));
  env.put(frame("TF-2", "X2", 21.5));
  Frame& p = env.make();
  env.list({{"TF-1", "3;1", ""}, {"TF-2", "3;1", "IT-2"}});
  // Marks the second row, so that finding it again after loading needs a real move of the list.
  env.mark(2);
  ASSERT_TRUE(p.takeFrame("FRAME"));
  auto order = newOrder();
  order->oForm->lForm = true;
  p.saveData(*order);
  // Loading looks the frame up by supplier and number; the supplier is set here by the test
  // itself.
  order->cSupplier = "LUM";

  // A new order on the page, then the stored one.
  p.clear();
  env.list({{"TF-1", "3;1", ""}, {"TF-2", "3;1", "IT-2"}});
  env.mark(1);
  // Makes sure that another frame is on the page, otherwise the checks after loading could pass on
  // what was left there.
  ASSERT_EQ(p.cKey, "LUM" + platform::padL("TF-1", 20));
  env.host.order = order;
  test::MessageRecorder boxes;
  ASSERT_TRUE(p.loadOrderFrame());
  EXPECT_TRUE(boxes->texts().empty());
  EXPECT_TRUE(p.lFrame);
  EXPECT_FALSE(p.lEnabled);
  EXPECT_EQ(p.oBrow->nPointer, 2) << "found by its item number";
  EXPECT_EQ(p.cItemNumb, "IT-2");
  EXPECT_EQ(p.cKey, "LUM" + platform::padL("TF-2", 20));
  EXPECT_TRUE(env.host.shape.loadFrame());
  // A loaded order shows the item text from the key row, where a fresh take in this edition shows
  // collection and model, such as "Lumen M-TF-1".
  EXPECT_EQ(env.caption("Model"), "Item TF-2");
  EXPECT_TRUE(Env::on("oB_Frame05"));
  EXPECT_FALSE(Env::on("oB_Form03"));

  // The same frame saved again.
  auto again = newOrder();
  again->oForm->lForm = true;
  p.saveData(*again);
  EXPECT_EQ(again->cFrameNo, order->cFrameNo);
  EXPECT_EQ(platform::allTrim(again->cFrame), "Ref TF-2");
  ASSERT_TRUE(again->aItem);
  // The reloaded item is written once, not added a second time.
  EXPECT_EQ(again->aItem->size(), 1u);

  // Found by supplier and number when the first item is no frame item.
  order->aItem->clear();
  // The load above locked the page. It is opened and moved back to row 1, so that reaching row 2
  // again is the work of the second search.
  p.enable();
  p.oBrow->setCursor(1, 1);
  ASSERT_TRUE(p.loadOrderFrame());
  EXPECT_EQ(p.oBrow->nPointer, 2);
}

TEST(FrameTake, AnOrderWhoseFrameLeftTheCatalogueKeepsItsFrameFields) {
  Env env;
  env.put(frame("TF-1", "X1", 16.5));
  Frame& p = env.make();
  env.list({{"TF-1", "3;1", "IT-1"}});
  env.mark(1);
  // Puts a taken frame on the page first, so the failed load has something of the previous order
  // to clear away.
  ASSERT_TRUE(p.takeFrame("FRAME"));
  env.host.order->cSupplier = "LUM";
  env.host.order->cFrameNo = platform::padL("GONE", 20);
  env.host.order->cFSupplier = "OS";
  env.host.order->cFrame = "Old ref";
  test::MessageRecorder boxes;
  // The load fails with a message, and the page must not go on showing TF-1 as if it belonged to
  // this order.
  EXPECT_FALSE(p.loadOrderFrame());
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{config::text(10183)});
  EXPECT_FALSE(p.lFrame);
  EXPECT_EQ(env.caption("Model"), "") << "the previous order's frame is not shown";

  auto saved = newOrder();
  saved->cFrameNo = env.host.order->cFrameNo, saved->cFSupplier = "OS", saved->cFrame = "Old ref";
  saved->oForm->lForm = true;
  // No frame is taken at this point, yet the fields stay. Emptying them would lose the order's
  // frame just because the catalogue no longer lists it.
  p.saveData(*saved);
  EXPECT_EQ(saved->cFrameNo, platform::padL("GONE", 20));
  EXPECT_EQ(saved->cFSupplier, "OS");
  EXPECT_EQ(saved->cFrame, "Old ref");

  // Once the user removes the frame, the order loses it.
  p.deleteFrame();
  // The same save now empties the fields, so deleteFrame() has to end the state in which they are
  // kept.
  p.saveData(*saved);
  EXPECT_EQ(saved->cFrameNo, "");
  EXPECT_EQ(saved->cFrame, "");
}

// Another program empties the frame table's index to rebuild it and leaves
// it so: marking a row, taking it and loading an order's frame each say so,
// naming the table, and nothing is drawn or taken.
TEST(FrameTake, AFrameItsIndexCutShortSaysSoAndIsNeitherDrawnNorTaken) {
  Env env;
  env.put(frame("TF-1", "X1", 16.5));
  Frame& p = env.make();
  env.list({{"TF-1", "3;1", "IT-1"}});
  // Emptied before any row is marked, so no frame has been read through this index and kept on the
  // page.
  env.emptyIndex("FRAMENO");
  // Has to stay in scope while the actions run, as it limits their waiting to half a second.
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  const std::function<bool()> actions[] = {
      [&] { return p.takeFrame("FRAME"); },
      [&] {
        env.host.order->cSupplier = "LUM";
        env.host.order->cFrameNo = platform::padL("TF-1", 20);
        return p.loadOrderFrame();
      },
  };
  for (const auto& action : actions) {
    // A new recorder for each action, so the count of one message holds for each on its own.
    test::MessageRecorder boxes;
    EXPECT_FALSE(action());
    ASSERT_EQ(boxes->texts().size(), 1u);
    // The message names the table itself, not PRODFRAME, under which the test opens it.
    EXPECT_NE(boxes->texts()[0].find("ZU6_FRAME"), std::string::npos) << boxes->texts()[0];
    EXPECT_FALSE(p.lFrame);
    EXPECT_FALSE(env.host.record->lForm);
  }
}

TEST(FrameTake, AJqxOrderComesBackWithItsReplacementChoiceAndAlternateShape) {
  Env env("JQX");
  env.putWithAlternate();
  Frame& p = env.make();
  env.list({{"TF-1", "1;1", ""}});
  env.mark(1);
  // Two entries for one alternate: the frame's own shape comes first, then X2.
  ASSERT_EQ(p.aAddForm.size(), 2u);
  env.host.order->cSupplier = "LUM";
  env.host.order->cFrameNo = platform::padL("TF-1", 20);
  // The stored shape number X2 has to bring back the alternate, and the mark RE the replacement
  // choice.
  env.host.order->cShapeId = "X2";
  env.host.order->cReplace = "RE";
  ASSERT_TRUE(p.loadOrderFrame());
  EXPECT_TRUE(p.lFrame);
  EXPECT_TRUE(p.replacementChosen());
  EXPECT_FALSE(p.lReplace->isenabled());
  EXPECT_FALSE(p.lComplet->isenabled());
  // The caption describes the alternate: model and form code come from TF-2, and the 7 is its
  // NOMDBL, not its DBL of 21.5.
  EXPECT_EQ(env.caption("FormText"), "M-TF-2   F1 -  7");
  auto order = newOrder();
  order->oForm->lForm = true;
  p.saveData(*order);
  EXPECT_EQ(platform::allTrim(order->cShapeId), "X2") << "the alternate restored is saved again";
  EXPECT_EQ(order->cReplace, "");  // without a lens page the replacement mark is not written
}

TEST(FrameTake, AnOrderWithoutFrameLocksNothing) {
  Env env;
  Frame& p = env.make();
  // A number made of blanks counts as no frame: loading succeeds and leaves the page open.
  env.host.order->cFrameNo = "  ";
  ASSERT_TRUE(p.loadOrderFrame());
  EXPECT_FALSE(p.lFrame);
  EXPECT_TRUE(p.lEnabled);
}

// ---- the picture --------------------------------------------------------------------------------

std::string encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toBase64().toStdString();
}

TEST(FramePicture, OnlyStrictBase64OfASmallImageIsAPicture) {
  QImage small(40, 20, QImage::Format_RGB32);
  small.fill(Qt::red);
  const std::string png = encoded(small, "PNG");
  std::string wrapped = png;
  // Position 10 lies inside the third group of four characters, so the line break splits a group
  // and must still be accepted.
  wrapped.insert(10, "\r\n");
  struct Case {
    const char* name;
    std::string text;
    bool picture;
  };
  // The refused texts fail at different stages: no Base64 at all, valid Base64 that holds no
  // image, an image cut in half, and a good image one pixel wider than the limit.
  const Case cases[] = {
      {"PNG", png, true},
      {"JPEG", encoded(small, "JPG"), true},
      {"wrapped lines", wrapped, true},
      {"empty", "", false},
      {"not Base64", "this is *not* base64!", false},
      {"Base64 of text", QByteArray("just some words").toBase64().toStdString(), false},
      {"damaged image", png.substr(0, png.size() / 2), false},
      {"too large", encoded(QImage(kPictureMaxSide + 1, 2, QImage::Format_RGB32), "PNG"), false},
  };
  for (const Case& c : cases) {
    const QImage image = framePicture(c.text);
    EXPECT_EQ(!image.isNull(), c.picture) << c.name;
    if (c.picture) {
      EXPECT_EQ(image.width(), 40) << c.name;
    }
  }
}

TEST(FramePicture, ThePageShowsThePictureOrTheTextInItsPlace) {
  QImage small(40, 20, QImage::Format_RGB32);
  small.fill(Qt::blue);
  struct Case {
    std::string edition, picture;
    bool shown;
    const char* text;
  };
  // A picture that is missing or unreadable gives the same text in JQX, while KWE leaves the place
  // empty.
  const Case cases[] = {
      {"JQX", encoded(small, "PNG"), true, ""},
      {"JQX", "garbage", false, "Kein Bild vorhanden"},
      {"JQX", "", false, "Kein Bild vorhanden"},
      {"KWE", "garbage", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition + " " + c.picture.substr(0, 8));
    Env env(c.edition);
    Fields f = frame("TF-1", "X1", 16.5);
    f.push_back({"PICTURE", c.picture});
    env.put(f);
    Frame& p = env.make();
    ASSERT_TRUE(p.oPicStat && p.oPicError);
    env.list({{"TF-1", "3;1", ""}});
    env.mark(1);
    // The picture and the text share one place, so exactly one of them may be visible.
    EXPECT_EQ(!p.oPicStat->isHidden(), c.shown);
    EXPECT_EQ(p.oPicError->isHidden(), c.shown);
    if (!c.shown) {
      EXPECT_EQ(ui::caption(p.oPicError), c.text);
    }
  }
  Env env("JQX");
  Frame& p = env.make();
  // No row is marked here; with replacement lenses chosen, showPicture() puts a text of its own in
  // place of the one for a missing picture.
  p.lReplace->setData(true);
  p.showPicture();
  EXPECT_EQ(ui::caption(p.oPicError), "Ersatzglasbestellung");
}

// ---- the alternate shapes -------------------------------------------------------------------------

TEST(FramePicture, AlternateLinesArePaddedAndOtherLinesSkipped) {
  // Each line becomes exactly four fields: FORM;X4 is filled up with two empty ones, and
  // FORM;X5;a;b;c loses its c. The INFO line is dropped.
  const std::vector<AlternateLine> lines =
      alternateLines("FORM;X2;Cap;Two\r\nINFO;X3\r\nFORM;X4\r\nFORM;X5;a;b;c");
  const std::vector<AlternateLine> expected = {
      {"FORM", "X2", "Cap", "Two"}, {"FORM", "X4", "", ""}, {"FORM", "X5", "a", "b"}};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(alternateLines("").empty());
  // The first field has to be FORM as a whole; a word that merely begins with it does not count.
  EXPECT_TRUE(alternateLines("FORMX;1;2;3").empty());
}

TEST(FramePicture, TilesShowTheAlternatesFoundByTheirExactNumber) {
  struct Case {
    const char* name;
    std::string info;
    std::vector<std::string> tiles;  // field 2 per shown tile, sorted
  };
  // The frame's own shape X1 gets a tile only when at least one alternate is found, so the result
  // is never a single tile. "X" is the beginning of both stored numbers and must match neither. In
  // the first case # separates the two lines.
  const Case cases[] = {
      {"one found", "FORM;X2;Second;shape#FORM;MISSING;a;b", {"X1", "X2"}},
      {"none found", "FORM;MISSING;a;b", {}},
      {"only the beginning of a number", "FORM;X;a;b", {}},
      {"a short line", "FORM;X2", {"X1", "X2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env("JQX");
    env.put(frame("TF-1", "X1", 16.5, c.info));
    env.put(frame("TF-2", "X2", 21.5));
    Frame& p = env.make();
    ASSERT_EQ(p.aFramStat.size(), 8u);
    env.list({{"TF-1", "3;1", ""}});
    env.mark(1);
    ASSERT_EQ(p.aAddForm.size(), c.tiles.size());
    for (std::size_t i = 0; i < c.tiles.size(); ++i) {
      // Index 1 is the second field, the extended frame number.
      EXPECT_EQ((*p.aAddForm[i].array())[1].text(), c.tiles[i]);
      EXPECT_FALSE(p.aFramStat[i]->isHidden());
    }
    // There are eight tiles on the page, and those beyond the alternates have to be hidden so that
    // none keeps an earlier shape.
    for (std::size_t i = c.tiles.size(); i < 8; ++i) EXPECT_TRUE(p.aFramStat[i]->isHidden());
    EXPECT_EQ(!p.FormBrow->isHidden(), !c.tiles.empty());
  }
}

// The index of the extended frame numbers emptied by another program's
// rebuild and left so: marking the frame says so and offers no alternate.
TEST(FramePicture, AlternatesTheirIndexCutShortSaySoAndShowNoTile) {
  Env env("JQX");
  env.putWithAlternate();
  Frame& p = env.make();
  env.list({{"TF-1", "3;1", ""}});
  // Only the index of the extended numbers is emptied. The frame itself is still found by its
  // number, so the message comes from the search for alternates.
  env.emptyIndex("FREXT");
  test::MessageRecorder boxes;
  {
    // The inner block ends the shorter waiting time as soon as the row has been marked.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    env.mark(1);
  }
  // Not even the frame's own shape is offered when the search breaks off.
  EXPECT_TRUE(p.aAddForm.empty());
  for (const ui::XG_DesignThumbnail* tile : p.aFramStat) EXPECT_TRUE(tile->isHidden());
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("ZU6_FRAME"), std::string::npos) << boxes->texts()[0];
}

TEST(FramePicture, TheMarkedAlternateIsTheShapeTakenAndSaved) {
  Env env("JQX");
  env.putWithAlternate();
  // TF-3 has no info text and so no alternates; its DBL of 25.5 differs from the other two.
  env.put(frame("TF-3", "X3", 25.5));
  Frame& p = env.make();
  env.list({{"TF-1", "1;1", ""}, {"TF-3", "1;1", ""}});
  env.mark(1);
  ASSERT_EQ(p.aAddForm.size(), 2u);
  // Only two entries exist, so a fifth cannot be marked and the call reports that.
  EXPECT_FALSE(p.markFrame(5));
  // A click on the second tile.
  p.createCodeBlock("INFO", 2)();
  // For an unknown name the returned function is empty, so it must be tested before it is called.
  EXPECT_FALSE(p.createCodeBlock("OTHER", 2));
  ASSERT_TRUE(p.takeFrame("FRAME"));
  // The list row is still TF-1 with 16.5; the click on tile 2 alone makes the shape that of TF-2.
  EXPECT_DOUBLE_EQ(env.host.record->nDbl, 21.5) << "the alternate's shape";
  auto order = newOrder();
  order->oForm->lForm = true;
  p.saveData(*order);
  EXPECT_EQ(platform::allTrim(order->cShapeId), "X2");

  // Another frame without alternates: no stale alternate goes into the order.
  p.deleteFrame();
  // Had the alternate marked for TF-1 been kept, the next order would be saved with X2 instead of
  // this frame's own X3.
  env.mark(2);
  EXPECT_TRUE(p.aAddForm.empty());
  EXPECT_TRUE(p.FormBrow->isHidden());
  ASSERT_TRUE(p.takeFrame("FRAME"));
  EXPECT_DOUBLE_EQ(env.host.record->nDbl, 25.5);
  auto other = newOrder();
  other->oForm->lForm = true;
  p.saveData(*other);
  EXPECT_EQ(platform::allTrim(other->cShapeId), "X3");
}

TEST(FramePicture, Picture) {
  // A taken JQX frame with its picture and two alternate shapes, in the
  // shipped colours.
  Env env("JQX");
  // Removes the small file that Env wrote, so that the default one takes its place. It is then
  // read and passed through writeShell() like any other shell text.
  std::filesystem::remove(env.fixture.dir.path() / "SHELL.INI");
  config::writeDefaultSettings(env.fixture.dir.path());
  env.fixture.writeShell(env.fixture.dir.read("SHELL.INI"));
  QImage photo(380, 150, QImage::Format_RGB32);
  photo.fill(Qt::white);
  {
    // The inner block ends the painter before the image is encoded below.
    QPainter paint(&photo);
    paint.setPen(QPen(QColor(40, 40, 60), 7));
    paint.drawEllipse(QRect(30, 30, 140, 90));
    paint.drawEllipse(QRect(210, 30, 140, 90));
    // Qt counts arc angles in sixteenths of a degree: the arc starts at 20 degrees and spans 140.
    paint.drawArc(QRect(165, 55, 50, 30), 20 * 16, 140 * 16);
    paint.drawLine(30, 60, 5, 50);
    paint.drawLine(350, 60, 375, 50);
  }
  Fields f = frame("TF-1", "X1", 18, "FORM;X2;M-TF-2;F2-16#FORM;X3;M-TF-3;F3-20");
  f.push_back({"PICTURE", encoded(photo, "PNG")});
  env.put(f);
  // The DBLs 10, 18 and 30 give ellipses 22.5, 24.5 and 27.5 wide by the formula in frame(), so
  // the three tiles differ visibly.
  env.put(frame("TF-2", "X2", 10));
  env.put(frame("TF-3", "X3", 30));
  Frame& p = env.make();
  env.list({{"TF-1", "3;1", ""}});
  // The row as the JQX list has it: collection, model, DBL, material, colour, colour code.
  p.aFrameB[0] = {Value("Lumen"), Value("M-TF-1"), Value("18"), Value("Metal"), Value("Black"), Value("C9")};
  // list() has already handed the general row to the browse, so the changed one must be assigned
  // again before it is marked.
  p.oBrow->aData = p.aFrameB;
  env.mark(1);
  ASSERT_EQ(p.aAddForm.size(), 3u);
  ASSERT_TRUE(p.takeFrame("FRAME"));
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  ::orv::test::processEvents();
  EXPECT_FALSE(p.oPicStat->isHidden());
  // The third tile is the last one needed: the frame itself and its two alternates.
  EXPECT_FALSE(p.aFramStat[2]->isHidden());
  // The page is saved as an image only when this variable names a file; otherwise the test ends
  // with the checks above.
  if (const char* out = std::getenv("ORV_FRAME_TAKEN_PNG")) {
    EXPECT_TRUE(p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::shape
