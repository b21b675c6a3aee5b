// The choose window over the SQL order and frame tables of the test server:
// an order from the live or the archive tables, a frame by its number or by
// a frame item, the drill-hole question, and the frame search's choice.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormChooseFrame.h"
#include "windows/shape/FormChooseTestSupport.h"
#include "windows/shape/_CHOOSEORDER.h"

namespace orv::windows::shape {
namespace {

using orv::order::Order_Header;
using platform::MessageAnswer;

// Each test gets a fresh schema and a page environment whose order already has a traced shape. The
// box sizes tell the sources apart: 45 x 25 for the order's own shape, 50 x 30 for a stored order
// and 52, 54 or 56 x 32 for frames, so comparing cTracerHex shows which shape the record holds.
class ChooseDb : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Without a usable server nothing else is built and env stays null, which is why tests ask
    // ready() before they touch it.
    if (IsSkipped() || HasFatalFailure()) return;
    env =
        std::make_unique<ChooseEnv>("[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\n");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    createSchema();
    pub().oSQLConnection = connect();
    pub().cPubServerType = "MYSQL";
    env->traced("45", "25");
    // Must equal the SuppCode that frame() inserts.
    env->host.order->cSupplier = "ABC";
    // Both sides start with a drill text, so that a take-over which empties it can be noticed.
    for (orv::order::Order_Side* s : {env->host.order->oSideR.get(), env->host.order->oSideL.get()})
      s->cDrill = "DRILLE=R;C;1;1";
    // A value that a stored order must not overwrite; the order test compares it after each
    // attempt.
    env->host.record->oSideR->nPD = 30.5;
  }
  void TearDown() override {
    // The connection is closed before the environment and the database fixture go. It may be null
    // when SetUp returned early.
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    env.reset();
    DbTest::TearDown();
  }
  // googletest looks at a skip or fatal failure only after its own call of SetUp, so a test that
  // calls SetUp again has to ask here itself.
  bool ready() const { return !IsSkipped() && !HasFatalFailure(); }
  // Writes to the settings of the current environment, so it has to follow any repeated SetUp,
  // which builds new ones.
  void edition(const std::string& e) { pub().oLensIni->SetString("CONFIGURATION", "TYPE", e); }

  // A stored order with a 50 x 30 box; its number.
  std::string store(bool archive) {
    auto o = storedShapeOrder("");
    // The number is emptied so that writing the order assigns one, which is then read back from
    // the same object without its padding.
    o->cOrdNumb.clear();
    if (archive)
      o->setSQL_Archive();
    else
      o->setSQL();
    EXPECT_EQ(o->write_SQL_Order(false, archive), 0) << o->cError << statementLog();
    return platform::allTrim(o->cOrdNumb);
  }
  // Text as a MariaDB string literal holds it.
  static std::string literal(const std::string& text) {
    return platform::strTran(platform::strTran(text, "\\", "\\\\"), "'", "''");
  }
  // A catalogue frame with a box shape and one hole on each side, and a
  // frame item that names it.
  std::string frame(const std::string& number, const char* width, const std::string& item,
                    const std::string& reference) {
    // The returned hex is the same text that goes into the Form column, so a test can compare it
    // with cTracerHex after the take-over.
    const std::string hex = boxShapeHex(width, "32");
    orv::shape::geometry::DrillHole hole;
    hole.startX = 12.5;
    hole.startY = 3;
    hole.diameter = 1.6;
    hole.thickness = 1.6;
    const orv::shape::geometry::DrillList holes{hole};
    // The same list serves as right and left side, which is why either side of the record must end
    // up with one hole.
    const std::string drill = orv::shape::geometry::encodeVcaDrill(&holes, &holes, 1.6);
    EXPECT_TRUE(
        db_->exec("INSERT INTO sales_frame (SuppCode, FrameNo, FReference, TrcType, Form, HBoxR, VBoxR,"
                  " HBoxL, VBoxL, BevP, BevM, Polish, Drill) VALUES ('ABC', '" +
                  platform::padL(number, 20) + "', '" + literal(reference) + "', 'GENVCA', '" + hex + "', " +
                  width + ", 32, " + width + ", 32, '4', 33.4, '0', '" + drill + "')"));
    // Both numbers are stored padded on the left to 20 characters, and FrameNumb has to be padded
    // just like FrameNo for the item to lead to its frame.
    EXPECT_TRUE(db_->exec("INSERT INTO sales_item (ItemNumb, FrameNumb, Descr) VALUES ('" +
                          platform::padL(item, 20) + "', '" + platform::padL(number, 20) + "', 'Item " +
                          item + "')"));
    return hex;
  }
  // Frame items count for a spectacles order on a lens page.
  void frameItems() {
    pub().oLensIni->SetString("FRAME", "FRAMITEM", "YES");
    env->host.lensPage = &lensPage;
    env->host.spectacles = true;
  }

  std::unique_ptr<ChooseEnv> env;
  // The host keeps the address of this widget. Members are destroyed in reverse order, this one
  // before env, so TearDown has to drop env first.
  QWidget lensPage;
};

TEST_F(ChooseDb, AnOrderIsFoundLiveOrInTheArchiveAndAnUnknownNumberChangesNothing) {
  if (!ready()) return;
  const std::string live = store(false);
  // The archive draws its numbers apart: this one is moved out of the live range.
  const std::string first = platform::padL(store(true), 20), archived = "9001";
  for (const char* table : {"archive_order_header", "archive_order_lensproperties", "archive_order_component",
                            "archive_order_shape", "archive_order_status"})
    db_->exec(std::string("UPDATE ") + table + " SET OrdNumb = '" + platform::padL(archived, 20) +
              "' WHERE OrdNumb = '" + first + "'");
  // The header holds the number in a second column, which has to follow the move to 9001.
  ASSERT_TRUE(db_->exec("UPDATE archive_order_header SET OrdNumbH = OrdNumb"));
  const std::string storedHex = boxShapeHex("50", "30");
  const std::string ownHex = env->host.record->cTracerHex;
  struct Case {
    std::string number;
    bool found;
  };
  // The last two numbers contain quotes and a backslash and must be compared as plain text. If a
  // quote ended the literal, ' OR '1'='1 would match every order and count as found.
  const Case cases[] = {
      {live, true}, {archived, true}, {"999999", false}, {"1'0\\", false}, {"' OR '1'='1", false}};
  Form& f = env->make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // A found order replaces the traced shape, so it is set anew for each case; otherwise an
    // unknown number after a found one would be compared with the wrong shape.
    env->traced("45", "25");
    _CHOOSEORDER& choose = env->openChoose(f);
    choose.OrdNumb->setData(c.number);
    test::MessageRecorder boxes;
    EXPECT_EQ(f.GetShapeFrameData("FORM"), c.found);
    EXPECT_EQ(boxes->texts(), c.found ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Der Auftrag wurde nicht gefunden"});
    EXPECT_TRUE(env->host.record->cTracerHex == (c.found ? storedHex : ownHex));
    EXPECT_DOUBLE_EQ(env->host.record->oSideR->nPD, 30.5);
  }
}

TEST_F(ChooseDb, AFrameIsFoundByItsNumberOrInFrameItemModeByItsItem) {
  if (!ready()) return;
  const std::string hex = frame("F-1", "52", "IT-7", "One");
  struct Case {
    bool items;
    const char* typed;
    bool found;
  };
  // The two modes exclude each other: F-1 is not found while items count, and IT-7 is not found
  // while they don't.
  const Case cases[] = {
      {false, "F-1", true}, {false, "IT-7", false}, {true, "IT-7", true}, {true, "F-1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.items ? " items" : ""));
    // A take-over changes the order and the record, and frameItems() changes the settings, so each
    // case starts from a new schema and environment and inserts its frame again.
    TearDown();
    SetUp();
    ASSERT_TRUE(ready());
    frame("F-1", "52", "IT-7", "One");
    if (c.items) frameItems();
    const std::string ownHex = env->host.record->cTracerHex;
    Form& f = env->make();
    _CHOOSEORDER& choose = env->openChoose(f);
    choose.FrameNumb->setData(c.typed);
    test::MessageRecorder boxes;
    EXPECT_EQ(f.GetShapeFrameData("FRAME"), c.found);
    EXPECT_EQ(boxes->texts(), c.found ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Die Fassung wurde nicht gefunden"});
    EXPECT_TRUE(env->host.record->cTracerHex == (c.found ? hex : ownHex));
    // The item number is stored in the order only when the frame was reached through it; a search
    // by frame number leaves the field empty.
    EXPECT_EQ(env->host.order->cFrameItem, c.found && c.items ? "IT-7" : "");
    // The hole list is a pointer that may be null, which counts as no holes.
    const auto& holes = env->host.record->oSideR->aDrillhole;
    EXPECT_EQ(holes ? holes->size() : 0u, c.found ? 1u : 0u);
  }
}

TEST_F(ChooseDb, ForJqxAndKweANoKeepsTheTracedShapeAndTakesOnlyTheDrillHoles) {
  if (!ready()) return;
  struct Case {
    const char* edition;
    MessageAnswer answer;
    bool asked;
    bool shapeReplaced;
    bool polishKept;
  };
  // JQX and KWE ask before they replace a traced shape, while XUH replaces it without a question.
  // The drill holes are taken in every case, also after a No.
  const Case cases[] = {
      {"JQX", MessageAnswer::No, true, false, true},
      {"JQX", MessageAnswer::Yes, true, true, true},
      {"KWE", MessageAnswer::No, true, false, true},
      // The frame's own polish flag replaces the order's.
      {"KWE", MessageAnswer::Yes, true, true, false},
      {"XUH", MessageAnswer::No, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + (c.answer == MessageAnswer::Yes ? " yes" : " no"));
    TearDown();
    SetUp();
    ASSERT_TRUE(ready());
    const std::string frameHex = frame("F-1", "52", "IT-7", "One");
    edition(c.edition);
    // The catalogue frame has polish 0, so the flag starts as true to show whether the frame's
    // value was taken.
    env->host.record->lPolish = true;
    const std::string ownHex = env->host.record->cTracerHex;
    Form& f = env->make();
    _CHOOSEORDER& choose = env->openChoose(f);
    choose.FrameNumb->setData("F-1");
    test::MessageRecorder boxes;
    // Queued for XUH as well, where no box may appear; the No waiting there must not keep the
    // shape from being replaced.
    boxes->queueAnswer(c.answer);
    EXPECT_TRUE(f.GetShapeFrameData());
    EXPECT_EQ(boxes->boxes().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(boxes->texts().front(), "Wollen Sie die Formdaten ersetzen?");
    }
    EXPECT_TRUE(env->host.record->cTracerHex == (c.shapeReplaced ? frameHex : ownHex));
    EXPECT_EQ(env->host.record->lPolish, c.polishKept);
    ASSERT_TRUE(env->host.record->oSideL->aDrillhole);
    EXPECT_EQ(env->host.record->oSideL->aDrillhole->size(), 1u);
    EXPECT_DOUBLE_EQ(env->host.record->nDrMinThk, 1.6);
    if (!c.shapeReplaced) {
      // After a No the new holes belong to the record, and the drill text that SetUp gave the
      // order is emptied.
      EXPECT_EQ(env->host.order->oSideR->cDrill, "");
    }
  }
}

TEST_F(ChooseDb, TheFrameSearchHandsItsChoiceToTheTakeOverOrLeavesTheChooseWindowOpen) {
  if (!ready()) return;
  frame("F-1", "52", "IT-7", "One");
  const std::string twoHex = frame("F-2", "56", "IT-8", "Two");
  const std::string ownHex = env->host.record->cTracerHex;
  Form& f = env->make();
  _CHOOSEORDER& choose = env->openChoose(f);
  // Closing comes first, because picking replaces the shape in the record and ownHex would no
  // longer match afterwards.
  for (const bool pick : {false, true}) {
    SCOPED_TRACE(pick ? "picked" : "closed");
    bool shown = false;
    // The handler is registered before SearchFrame() is called and works the window while that
    // call is running. The shown flag proves that it ran, since its own checks would otherwise be
    // missing without a failure.
    test::whenShown("FRAMESEARCH", [&](QWidget* w) {
      shown = true;
      auto* panel = test::control<SALESFRAME>(w, "SALESFRAME");
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->aNumber, (std::vector<std::string>{"F-1", "F-2"}));
      if (!pick) return test::click(searchBar(2));
      // Tw occurs only in the reference Two, so Return narrows the list to F-2 and the button then
      // takes that row.
      test::type(panel->SearchText, "Tw");
      test::key(panel->SearchText, Qt::Key_Return);
      EXPECT_EQ(panel->aNumber, std::vector<std::string>{"F-2"});
      test::click(searchBar(1));
    });
    test::MessageRecorder boxes;
    EXPECT_EQ(f.SearchFrame(), pick);
    EXPECT_TRUE(shown);
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
    EXPECT_EQ(test::visibleWindow("FRAMESEARCH"), nullptr);
    // The choose window stays open after a pick too, with the picked number filled into its frame
    // field.
    EXPECT_TRUE(choose.isVisible());
    EXPECT_TRUE(env->host.record->cTracerHex == (pick ? twoHex : ownHex));
    EXPECT_EQ(platform::allTrim(choose.FrameNumb->getData()), pick ? "F-2" : "");
  }
}

// The typed text reaches the search only as a bound value.
TEST_F(ChooseDb, TheSearchTextIsAValueAndItsWildcardsMatchThemselves) {
  if (!ready()) return;
  frame("F-1", "52", "IT-7", "50%_off");
  frame("F-2", "56", "IT-8", "5000 off");
  frame("F-3", "54", "IT-9", "O'Neil \\ frame");
  struct Case {
    const char* text;
    std::vector<std::string> found;
  };
  // As a pattern, 0%_ would also match 5000 off, since a zero is followed by more characters
  // there; taken literally it occurs only in 50%_off. An empty text lists all frames.
  const Case cases[] = {
      {"0%_", {"F-1"}}, {"O'Neil \\", {"F-3"}}, {"' OR '1'='1", {}}, {"", {"F-1", "F-2", "F-3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SALESFRAME panel;
    panel.create();
    panel.SearchText->setData(c.text);
    // A search without a hit still returns true and leaves the list empty.
    EXPECT_TRUE(panel.Search());
    EXPECT_EQ(panel.aNumber, c.found);
  }
}

}  // namespace
}  // namespace orv::windows::shape
