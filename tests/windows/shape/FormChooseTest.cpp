// The shape page's choose window: its rows by edition, the refusals of a
// missing or unknown number (the order untouched), and another order's
// shape taken from the DBF order tables by typing its number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/DefaultSettings.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/OrderDbfFunctions.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/ModalLoop.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/BoxShape.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormChooseTestSupport.h"
#include "windows/shape/FormFixture.h"
#include "windows/shape/_CHOOSEORDER.h"

namespace orv::windows::shape {
namespace {

using orv::order::Order_Header;

TEST(ShapePageChoose, TheWindowAndTheSearchPanelAreClassesByName) {
  // Both classes are looked up only after this registration; the local registry itself is not
  // consulted again.
  platform::FunctionRegistry registry;
  registerShapePageFunctions(registry);
  // The last name is the first one in lower case, so the lookup has to find a class whatever case
  // its name is written in.
  for (const char* name : {"_CHOOSEORDER", "SALESFRAME", "_chooseorder"})
    EXPECT_NE(platform::classes().find(name), nullptr) << name;
}

TEST(ShapePageChoose, TheOrderRowIsShownOnlyForItsEditions) {
  struct Case {
    const char* edition;
    bool orderRow;
    const char* title;
  };
  // An empty TYPE is treated like KAZ here: the order row is hidden and the title speaks of the
  // catalogue alone.
  const Case cases[] = {
      {"JQX", true, "Form oder Fassung aus anderem Auftrag"},
      {"KWE", true, "Form oder Fassung aus anderem Auftrag"},
      {"", false, "Fassung aus dem Katalog"},
      {"KAZ", false, "Fassung aus dem Katalog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    ChooseEnv env(std::string("[CONFIGURATION]\r\nTYPE=") + c.edition + "\r\n");
    Form& f = env.make();
    bool shown = false;
    // Has to be set up before ChooseOrder, which runs its own modal loop and returns only when the
    // window is closed. The callback runs inside that loop, so it makes the checks and also closes
    // the window.
    test::whenShown("CHOOSEORDER", [&](QWidget* w) {
      shown = true;
      auto* choose = static_cast<_CHOOSEORDER*>(w);
      EXPECT_EQ(ui::modalLoopDepth(), 1);
      EXPECT_EQ(choose->windowTitle().toStdString(), c.title);
      for (QWidget* row :
           std::initializer_list<QWidget*>{choose->cFormText, choose->Auftragsnummer, choose->OrdNumb}) {
        // Visibility is asked relative to the choose window, so the answer concerns the row itself
        // and does not depend on whether the window is already on the screen.
        EXPECT_EQ(row->isVisibleTo(choose), c.orderRow);
        EXPECT_EQ(row->isEnabled(), c.orderRow);
      }
      // Without the order row the frame row takes its place.
      EXPECT_EQ(choose->FrameNumb->currentPos().y, c.orderRow ? 45 : 165);
      // Both parts of the frame row move by the same amount: with the order row hidden the field
      // goes from 45 to 165 and its text from 80 to 200, 120 each.
      EXPECT_EQ(ui::currentPos(choose->cFassText).y, c.orderRow ? 80 : 200);
      // The frame row in the large bold font, the order row too where it is shown.
      EXPECT_TRUE(choose->cFassText->font().bold());
      // The comparison is itself compared with orderRow, so it works both ways: the fonts must be
      // equal where the order row is shown and must differ where it is hidden.
      EXPECT_EQ(test::fontKey(choose->cFormText->font()) == test::fontKey(choose->cFassText->font()),
                c.orderRow);
      EXPECT_EQ(test::fontKey(choose->OrdNumb->font()) == test::fontKey(choose->FrameNumb->font()),
                c.orderRow);
      // The focus goes to the first field that can be filled in, which is the frame number when
      // the order row is hidden.
      QWidget* const focused = c.orderRow ? choose->OrdNumb : choose->FrameNumb;
      // The focus comes with the window's activation, later on a busy machine.
      for (int i = 0; i < 100 && QApplication::focusWidget() != focused; ++i) {
        // At most 100 rounds of 10 ms, about a second in all; after that the check below fails
        // instead of the test waiting on.
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      EXPECT_EQ(QApplication::focusWidget(), focused);
      // Button 3 closes the window and so ends the modal loop; ChooseOrder below returns after
      // this.
      test::click(chooseBar(3));
    });
    f.ChooseOrder();
    // Expectations in a callback that never ran would pass unnoticed, so the flag proves that the
    // window really came up.
    EXPECT_TRUE(shown);
    // After the return the page must hold no pointer to the closed window, and the loop depth of 1
    // seen inside must be back to 0.
    EXPECT_FALSE(f.oChoose);
    EXPECT_EQ(ui::modalLoopDepth(), 0);
    EXPECT_EQ(test::visibleWindow("CHOOSEORDER"), nullptr);
  }
}

TEST(ShapePageChoose, TheShippedBarsOfferTakeSearchAndClose) {
  ChooseEnv env("[CONFIGURATION]\r\nTYPE=JQX\r\n");
  // The shipped SHELL.INI takes the place of the test bars that the environment has written, and
  // it has to do so before the page is made.
  for (const config::defaults::EmbeddedFile& file : config::defaults::files())
    if (file.name == "SHELL.INI") env.fixture.writeShell(std::string(file.bytes));
  Form& f = env.make();
  std::vector<std::string> captions;
  test::whenShown("CHOOSEORDER", [&](QWidget*) {
    // A missing button is passed over rather than dereferenced; it then shows as a wrong number of
    // captions.
    for (int n : {1, 2, 3})
      if (ui::XG_DesignButton* b = chooseBar(n)) captions.push_back(b->cText);
    if (chooseBar(3)) test::click(chooseBar(3));
  });
  f.ChooseOrder();
  // Stops the test here on a wrong count, because the lines below index into the list.
  ASSERT_EQ(captions.size(), 3u);
  EXPECT_EQ(captions[0], "Laden");
  EXPECT_EQ(captions[1], "Suchen");
  EXPECT_EQ(test::visibleWindow("CHOOSEORDER"), nullptr);
}

TEST(ShapePageChoose, AMissingOrUnknownNumberIsRefusedAndTheOrderStaysAsItWas) {
  struct Case {
    const char* mode;
    const char* order;
    const char* frame;
    const char* message;
    bool orderField;
  };
  // With an empty mode the frame field decides: "F-1" leads to the catalogue and its message,
  // while an empty or blank one leads to the order number. FORM asks for the order number even
  // when a frame number is typed, and FRAME and LOAD complain about the frame although an order
  // number is there.
  const Case cases[] = {
      {"FORM", "", "F-1", "Auftragsnummer fehlt", true},
      // Button 01 with nothing typed asks for the order number.
      {"", "", "  ", "Auftragsnummer fehlt", true},
      {"FRAME", "1001", "", "Fassungsnummer fehlt", false},
      // The frame search chose nothing.
      {"LOAD", "1001", "F-1", "Fassungsnummer fehlt", false},
      // No order tables hold it; the quote and backslash are only typed.
      {"FORM", "10'01\\", "", "Der Auftrag wurde nicht gefunden", true},
      {"", "1001", "", "Der Auftrag wurde nicht gefunden", true},
      // Without an SQL catalogue no frame is found.
      {"", "1001", "F-1", "Die Fassung wurde nicht gefunden", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " '" + c.order + "' '" + c.frame + "'");
    ChooseEnv env("[CONFIGURATION]\r\nTYPE=JQX\r\n");
    // Gives the record a shape of its own, so that a refusal which cleared or replaced it would be
    // noticed below.
    env.traced();
    Form& f = env.make();
    // The window is shown here without a modal loop, so the test can call GetShapeFrameData
    // directly and look at the fields afterwards. The environment owns the window.
    _CHOOSEORDER& choose = env.openChoose(f);
    choose.OrdNumb->setData(c.order);
    choose.FrameNumb->setData(c.frame);
    // A copy taken before the call, since the record itself is what might change.
    const std::string hex = env.host.record->cTracerHex;
    // Must exist before the call, so that the message is collected in it.
    test::MessageRecorder boxes;
    EXPECT_FALSE(f.GetShapeFrameData(c.mode));
    // Compares the whole list: exactly one message, with no second one following from the first
    // refusal.
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{c.message});
    // The focus goes to the field that has to be corrected, which is not always the empty one: an
    // unknown order number also leads back to its field.
    EXPECT_EQ(QApplication::focusWidget(), c.orderField ? choose.OrdNumb : choose.FrameNumb);
    EXPECT_TRUE(env.host.record->cTracerHex == hex);
    EXPECT_TRUE(env.host.record->lForm);
    EXPECT_EQ(env.host.order->cFrameItem, "");
  }
}

// The order tables of a new data folder, live and archive.
struct DbfChooseEnv : ChooseEnv {
  DbfChooseEnv()
      : ChooseEnv(
            "[CONFIGURATION]\r\nTYPE=JQX\r\n"
            "[PATH]\r\nORDER=ORDER\\\r\nARCHORD=ARCH\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\n") {
    // Creates the empty live tables in the folders named in the settings text above, so those
    // settings must already be loaded.
    tables::createMissingTables(*pub().oLensIni);
    namespace fs = std::filesystem;
    // The archive gets its tables as copies of the empty live ones, made before either set is
    // opened or written to.
    fs::create_directories(fixture.dir.path() / "ARCH");
    for (const auto& e : fs::directory_iterator(fixture.dir.path() / "ORDER"))
      fs::copy_file(e.path(), fixture.dir.path() / "ARCH" / e.path().filename());
    platform::FunctionRegistry scratch;
    order::registerDbfOrderFunctions(scratch);
    // The first call opens the live tables, the second, with its last argument true, the archive;
    // the second is skipped if the first fails. The result is kept in a member because an ASSERT
    // cannot be used in a constructor, so the test has to check it.
    opened = tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni) &&
             tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni, false, false, true);
  }
  // This body runs before the base class and its fixture are destroyed, so the tables are closed
  // while their folder still belongs to the test.
  ~DbfChooseEnv() { tables::CLOSE_DBF_TABLE(); }
  static constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";
  bool opened = false;
};

TEST(ShapePageChoose, TheTypedOrdersShapeIsTakenFromTheLiveOrTheArchiveTables) {
  DbfChooseEnv env;
  // Nothing below makes sense with closed tables, so the test ends here if opening failed.
  ASSERT_TRUE(env.opened);
  const std::shared_ptr<Order_Header> live = storedShapeOrder("1001");
  ASSERT_TRUE(live->write_DBF_Order()) << live->cError;
  // Order 1002 goes to the archive alone and 1001 to the live tables alone, so finding both proves
  // that both places are searched. Both come from the same helper and hold the same 50 x 30 shape,
  // which is why the checks below can use the live order for either number.
  const std::shared_ptr<Order_Header> archived = storedShapeOrder("1002");
  ASSERT_TRUE(archived->write_DBF_Order(false, true)) << archived->cError;
  Form& f = env.make();
  for (const char* number : {"1001", "1002"}) {
    SCOPED_TRACE(number);
    // One page serves both rounds, so the record is set back to a 30 x 20 box; otherwise the
    // second round could pass on the shape left by the first.
    env.traced("30", "20");
    // Differs from the 33 in the stored order, so the check below can tell whose value is in the
    // record.
    env.host.record->oSideR->nPD = 30.5;
    bool typed = false;
    test::whenShown("CHOOSEORDER", [&](QWidget* w) {
      auto* choose = static_cast<_CHOOSEORDER*>(w);
      test::type(choose->OrdNumb, number);
      // Return in the order field is enough to load the shape and end the window; no button is
      // clicked in this test.
      test::key(choose->OrdNumb, Qt::Key_Return);
      typed = true;
    });
    test::MessageRecorder boxes;
    f.ChooseOrder();
    // If the callback had not run, the checks below would say nothing about the typed number.
    ASSERT_TRUE(typed);
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
    EXPECT_FALSE(f.oChoose);
    EXPECT_EQ(test::visibleWindow("CHOOSEORDER"), nullptr);
    // The stored order's shape and frame values, this order's centration.
    EXPECT_TRUE(env.host.record->cTracerHex == live->oForm->cTracerHex);
    EXPECT_EQ(platform::allTrim(env.host.record->oSideR->cBevP), "4");
    // Had the stored order's centration been taken over too, this would be 33.
    EXPECT_DOUBLE_EQ(env.host.record->oSideR->nPD, 30.5);
    EXPECT_EQ(platform::allTrim(f.oBoxR->getData()), "50.0 / 30.0");
    // The stored 33.4 appears in the page's field with two decimals.
    EXPECT_EQ(platform::allTrim(f.oBevM->getData()), "33.40");
  }
}

// The picture for the docs: the window with an order number typed;
// ORV_CHOOSE_ORDER_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(ShapePageChoose, PictureWithAnOrderNumberTyped) {
  ChooseEnv env("[CONFIGURATION]\r\nTYPE=JQX\r\n");
  Form& f = env.make();
  bool shown = false;
  test::whenShown("CHOOSEORDER", [&](QWidget* w) {
    shown = true;
    auto* choose = static_cast<_CHOOSEORDER*>(w);
    test::type(choose->OrdNumb, "1001");
    // Lets the typed text be painted before the screen is grabbed.
    test::processEvents();
    // With the variable unset no picture is taken, but the test still opens the window, types into
    // it and closes it.
    if (const char* out = std::getenv("ORV_CHOOSE_ORDER_PNG")) {
      // Window id 0 stands for the whole screen, so the picture holds whatever else is on it. A
      // file that cannot be saved fails the test.
      EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(out)));
    }
    test::click(chooseBar(3));
  });
  f.ChooseOrder();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace orv::windows::shape
