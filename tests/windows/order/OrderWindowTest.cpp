// The order window: its objects and pages by settings, the start log, the
// page switch with refusing and accepting pages, the button bindings by
// edition, loading and clearing with window types and the edit rule, the
// order and close checks, the shape check, the centre-thickness step, the
// calculation hand-over and the tracer thread's end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <filesystem>
#include <fstream>

#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/check/Order_Check.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/order/Order_Control_Header.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/AppFocus.h"
#include "ui/Events.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calculation.h"
#include "windows/order/OrderButtons.h"
#include "windows/order/OrderChecks.h"
#include "windows/order/OrderWindowFixture.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensLoadFixture.h"
#include "windows/orderlist/List.h"
#include "windows/shape/Form.h"

namespace orv::windows::order {
namespace {

using platform::MessageAnswer;
using test::OrderEnv;

std::vector<std::string> pageNames(const Order& o) { return o.aPageNames; }

// Gives nullptr when the settings made no such page. Tests that name a page some settings leave
// out must check the result before using it.
ui::XG_DesignTabpage* tab(const Order& o, const std::string& name) {
  for (ui::XG_DesignTabpage* p : o.aPages)
    if (p->cName == name) return p;
  return nullptr;
}

// nCurrent counts from 1 and 0 means that no page is in front, hence the minus one and the empty
// string. With the names LENS, FORM, DRILL an nCurrent of 2 gives "FORM".
std::string front(const Order& o) { return o.nCurrent ? o.aPageNames[o.nCurrent - 1] : std::string(); }

bool called(const std::vector<std::string>& calls, const std::string& what) {
  // Compares the whole noted text, arguments included: "ShowShape" does not match a noted
  // "ShowShape S", and neither matches "ShowShape " with its trailing blank.
  return std::find(calls.begin(), calls.end(), what) != calls.end();
}

// While alive, notes the mode of every consulting link the lens page makes
// (the link to the outside program itself is the real one).
struct ConsultLinks {
  // The maker in use is copied before it is replaced, so that the new one can still pass each call
  // on to it. The new maker holds this object's address, so the object must stay where it was
  // built and must not be copied.
  ConsultLinks() : saved(Lens::consultMaker()) {
    Lens::consultMaker() = [this](int mode) {
      modes.push_back(mode);
      return saved(mode);
    };
  }
  // consultMaker gives a reference to a shared setting. Without putting the old maker back, it
  // would keep pointing at this object after its end.
  ~ConsultLinks() { Lens::consultMaker() = saved; }
  Lens::ConsultMaker saved;
  std::vector<int> modes;
};

ui::XG_DesignSLE* sle(QWidget* page, const char* name) {
  return ui::findControl<ui::XG_DesignSLE>(page, name);
}

// ---- objects and pages -------------------------------------------------------

TEST(OrderWindowCreate, ObjectsAndSettingsOfInit) {
  // The supplier code is expected with its blanks: shorter codes are filled up to three
  // characters, longer ones stay whole. mode and type are the values after create has run, not
  // after the constructor.
  struct Case {
    const char* ini;
    const char* supp;
    bool control;
    const char* mode;
    const char* type;
  };
  // The third row shows the reading of a list: " lum ;kwe" is split at the semicolon, its first
  // entry trimmed and put in capitals, giving "LUM". In the fourth the empty first entry is passed
  // over, so "AB" counts and is filled up to "AB ".
  const Case cases[] = {
      {"[PRODUCT]\r\nSUPPLIER=AB\r\n", "AB ", false, "", "ENTRY"},
      // The installation's first supplier, never cut: the save refuses one too long.
      {"[PRODUCT]\r\nSUPPLIER=ABCD\r\nADDCOMPONENT=YES\r\n", "ABCD", true, "", "ENTRY"},
      {"[PRODUCT]\r\nSUPPLIER= lum ;kwe\r\n", "LUM", false, "", "ENTRY"},
      {"[PRODUCT]\r\nSUPPLIER=;AB\r\n", "AB ", false, "", "ENTRY"},
      {"[CONFIGURATION]\r\nFASTORDERENTRY=YES\r\n", "   ", false, "U", "VIEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    OrderEnv env(c.ini);
    // Built directly and not through env.window(), because the objects are to be checked between
    // the constructor and create.
    Order o(&env.host, nullptr, {4, 1}, {1000, 780});
    EXPECT_EQ(o.cSupp, c.supp);
    EXPECT_EQ(o.oInfo->cSupplier, c.supp);
    // The cast tells which class was made: ADDCOMPONENT=YES is the one row that expects the order
    // with control data.
    EXPECT_EQ(std::dynamic_pointer_cast<production::Order_Control_Header>(o.oOrder) != nullptr, c.control);
    EXPECT_TRUE(o.oProductR && o.oProductL && o.oForm && o.oIndividual);
    // DBF storage: no status, production or price objects.
    EXPECT_FALSE(o.oStatus || o.oProduction || o.oPrice);
    EXPECT_FALSE(o.lLoad);
    // The same arguments go in for each row, but just the FASTORDERENTRY row keeps "U" and "VIEW".
    // The others end with an empty mode and the type ENTRY.
    o.create("U", "VIEW");
    EXPECT_EQ(o.cMode, c.mode);
    EXPECT_EQ(o.cType, c.type);
    EXPECT_FALSE(o.isHidden());
  }
}

TEST(OrderWindowCreate, PagesFollowTheSettings) {
  // frameTabHidden matters only in rows whose page list contains FRAME, since the check below is
  // skipped when that page was not made.
  struct Case {
    const char* ini;
    bool frameFile;
    std::vector<std::string> pages;
    bool frameTabHidden;
  };
  const Case cases[] = {
      {"", false, {"LENS", "FORM", "DRILL"}, false},
      {"[CONFIGURATION]\r\nDRILLHOLE=NO\r\n", false, {"LENS", "FORM"}, false},
      {"[CONFIGURATION]\r\nFRAME=NO\r\n", false, {"LENS", "FORM"}, false},
      // No frame catalogue file in a DBF installation: no frame page.
      {"[CONFIGURATION]\r\nSPECTACLE=YES\r\n", false, {"LENS", "FORM", "DRILL"}, false},
      // A frame file whose table has no records: the page, its tab hidden.
      {"[CONFIGURATION]\r\nSPECTACLE=YES\r\n", true, {"LENS", "FORM", "DRILL", "FRAME"}, true},
      {"[CONFIGURATION]\r\nFORMFROMFRAME=YES\r\nFRAMEPAGE=NO\r\n", true, {"LENS", "FORM", "DRILL"}, false},
      {"[CONFIGURATION]\r\nLOGISTIC=YES\r\n", false, {"LENS", "FORM", "DRILL"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    OrderEnv env(c.ini);
    // The file has to exist before env.window() runs, because the window decides on its frame page
    // while it is being created.
    if (c.frameFile) env.fixture.dir.write("ZU6_FRAME.DBF", "");
    Order& o = env.window();
    EXPECT_EQ(pageNames(o), c.pages);
    EXPECT_EQ(front(o), "LENS");
    // LENS is already in front, yet no last page is noted: creating the window does not count as a
    // switch, and ChangeTabPage is what fills cLastTab.
    EXPECT_FALSE(o.cLastTab.has_value());
    EXPECT_TRUE(tab(o, "FORM")->isdisabled());
    // Two rows switch the drill page off. tab() then gives nullptr, which must not be used here.
    if (o.lDrill) {
      EXPECT_TRUE(tab(o, "DRILL")->isdisabled());
    }
    // The setting flag and the page have to agree: lFrame without a page, or a page without
    // lFrame, fails in each row.
    EXPECT_EQ(o.lFrame, o.oFrameDlg != nullptr);
    if (ui::XG_DesignTabpage* f = tab(o, "FRAME")) {
      EXPECT_EQ(f->oRegister->isHidden(), c.frameTabHidden);
    }
    EXPECT_EQ(o.oLogDlg, nullptr);
    // The logistics setting makes no page, whatever its value. Switched on, it leaves exactly one
    // line in the log instead.
    EXPECT_EQ(env.logged("no logistics page"), o.lLogistic ? 1 : 0);
    EXPECT_EQ(o.lens()->oOrderDlg, &o);
    // The shape page keeps the window as a ShapeOrderHost. The cast names that base explicitly,
    // since a pointer to a base may differ in address from the pointer to the whole object.
    EXPECT_EQ(o.formPage()->oOrderDlg, static_cast<shape::ShapeOrderHost*>(&o));
    EXPECT_FALSE(o.isHidden());
  }
}

TEST(OrderWindowCreate, StartLogLinesOfInitAndCreate) {
  OrderEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\n");
  env.fixture.dir.write("ZU6_FRAME.DBF", "");
  // Fixes the time the log lines carry. Hour 9, minute 5 and second 7 are single digits on purpose
  // of the check below, which expects them filled up as "09:05:07".
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 19), 9, 5, 7);
  // The flag is shared by the whole program, so it is on just while the window is made and off
  // again before the log is read.
  pub().lPubStartLog = true;
  env.window();
  pub().lPubStartLog = false;
  // Opened in binary mode so that the line ends stay "\r\n" on any platform. The search below cuts
  // at exactly these two characters.
  std::ifstream in(env.fixture.dir.path() / "START.LOG", std::ios::binary);
  const std::string logText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> order;
  // Each hit is cut from " ORDER: " up to its line end, leaving out the time stamp in front. The
  // ++at steps past the hit, as the next find would otherwise return the same place for ever.
  for (size_t at = 0; (at = logText.find(" ORDER: ", at)) != std::string::npos; ++at) {
    const size_t end = logText.find("\r\n", at);
    order.push_back(logText.substr(at, end - at));
  }
  // The sequence is part of the check: the buttons are set after the lens page and before the
  // shape page. The trailing blank belongs to the text of each line except the last.
  const std::vector<std::string> expected{" ORDER: Init Order ",      " ORDER: Add Tabpages ",
                                          " ORDER: Create Lens Dlg ", " ORDER: Set Buttons ",
                                          " ORDER: Create FormDLG ",  " ORDER: Create DrillDLG ",
                                          " ORDER: Create FrameDLG ", " ORDER: Show Dialogs"};
  EXPECT_EQ(order, expected);
  // The one check of a complete line, with the fixed date and time in front and the line end
  // behind.
  EXPECT_NE(logText.find("20261219 09:05:07 ORDER: Init Order \r\n"), std::string::npos);
}

// ---- page switching ----------------------------------------------------------

TEST(OrderWindowTabs, RegisterClicksCheckTheDrillPageAndHandItsDataOver) {
  OrderEnv env;
  Order& o = env.window();
  // Both tabs start disabled in a new window. A switch to a disabled tab would leave the lens page
  // in front, so they are opened first.
  tab(o, "DRILL")->enable();
  tab(o, "FORM")->enable();
  // A click on the register reaches ChangeTabPage.
  ui::post(tab(o, "DRILL")->oRegister, ui::ev::LeftClick);
  // The click was only put in the event queue. Until the queue is worked off, the window has not
  // switched.
  QApplication::processEvents();
  EXPECT_EQ(front(o), "DRILL");
  // The noted last page is the one now in front, not the one that was left.
  EXPECT_EQ(o.cLastTab.value_or(""), "DRILL");
  EXPECT_TRUE(called(env.drill()->aCalls, "LoadOrder"));

  // The page in front clicked again: its check and preparation run again.
  ASSERT_TRUE(o.ChangeTabPage("DRILL"));
  // The first switch came from the lens page and did not ask the drill page, so its check has run
  // once, on the second call. Its preparation ran on both, which gives two LoadOrder calls.
  EXPECT_EQ(std::count(env.drill()->aCalls.begin(), env.drill()->aCalls.end(), "checkEntryData"), 1);
  EXPECT_EQ(std::count(env.drill()->aCalls.begin(), env.drill()->aCalls.end(), "LoadOrder"), 2);

  // The drill-hole page refuses: the user stays.
  env.drill()->lCheckAnswer = false;
  // A refusal stops the switch before anything changes and is reported by the return value, so a
  // caller must not take the new page for granted.
  EXPECT_FALSE(o.ChangeTabPage("LENS"));
  EXPECT_EQ(front(o), "DRILL");

  // Accepted: thickness and hole lists go over as copies.
  env.drill()->lCheckAnswer = true;
  sle(env.drill(), "oMinThk")->setData("2");
  auto hole = platform::Value::newArray({platform::Value(1.5), platform::Value(2.0)});
  // One list for each side, the right one first. Here the right side has one hole and the left
  // side none.
  env.drill()->aDrillhole =
      platform::Value::newArray({platform::Value::newArray({hole}), platform::Value::newArray()});
  ASSERT_TRUE(o.ChangeTabPage("LENS"));
  EXPECT_EQ(front(o), "LENS");
  // The text "2" becomes the number 2 in the shape record, and the shape page's field shows it in
  // its own format, as " 2.0" with a leading blank.
  EXPECT_EQ(o.oForm->nDrMinThk, 2);
  EXPECT_EQ(sle(&env.form(), "oMinThk")->getData(), " 2.0");
  EXPECT_TRUE(called(env.form().aCalls, "ShowShape S"));
  // Stops the test when the list has another size, because the next check reads its first element.
  ASSERT_EQ(o.oForm->oSideR->aDrillhole->size(), 1u);
  (*hole.array())[0] = platform::Value(9.0);  // a later edit on the page
  // The page's list and the variable share the hole's array, so the edit to 9.0 reaches the page.
  // The record still has 1.5, which holds only if the copy goes down to the numbers of each hole
  // and not just to the outer list.
  EXPECT_EQ((*(*o.oForm->oSideR->aDrillhole)[0].array())[0].number(), 1.5);
}

TEST(OrderWindowTabs, ADisabledFormTabStillPreparesTheShapePage) {
  OrderEnv env;
  Order& o = env.window();
  // The call succeeds although the tab is disabled. It must not be read as "the page is in front":
  // both checks below find LENS.
  ASSERT_TRUE(o.ChangeTabPage("FORM"));
  EXPECT_EQ(front(o), "LENS");
  EXPECT_EQ(o.cLastTab.value_or(""), "LENS");
  // The page is prepared even though it is not shown, so its contents are already up to date with
  // the lens page.
  for (const char* call : {"HandleProduct", "ShowShape"})
    EXPECT_TRUE(called(env.form().aCalls, call)) << call;
  EXPECT_FALSE(called(env.form().aCalls, "FillObjects"));  // no shape
}

TEST(OrderWindowTabs, OrderTypeCaptionOfTheShapePage) {
  // A row uses either the panel's list or one of its boxes. Rows with both empty check that a
  // panel without a choice leaves the caption alone.
  struct Case {
    const char* selection;
    const char* key;       // the panel's order-type list, or
    const char* checkBox;  // the check box that is on
    long text;             // 0: the caption keeps its text
  };
  // The first row, traced: the selection "UWA" with the key "E" leads to text 15, so the caption
  // reads text 7058, a colon, a blank and text 15. The key "X" is not known to the window and
  // changes nothing.
  const Case cases[] = {
      {"UWA", "E", nullptr, 15},     {"VQI SQL", "S", nullptr, 7},     {"UWA", "X", nullptr, 0},
      {"", nullptr, "lGlazing", 60}, {"", nullptr, "lStandard", 7017}, {"", nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection + std::string(" ") + (c.key ? c.key : "") + (c.checkBox ? c.checkBox : ""));
    OrderEnv env;
    Order& o = env.window();
    // The panel is a child of the lens page and the controls are children of the panel, so Qt
    // deletes them with the page and the test frees nothing.
    auto* panel = new QWidget(&env.lens());
    auto* list = new ui::XG_DesignComboBox(panel, {4, 4}, {100, 120});
    list->setObjectName("cOrder");
    // Rows without a key still get a filled list with "R" chosen. They show that with an empty
    // selection the boxes decide and the list is not looked at.
    list->FillArray(platform::Value::newArray({platform::Value(c.key ? c.key : "R")}));
    list->setKey(platform::Value(c.key ? c.key : "R"));
    for (const char* name : {"lStandard", "lRemEdge", "lGlazing", "lSpect"}) {
      auto* box = new ui::XG_DesignRadioBox(panel, {4, 4}, {100, 20});
      box->setObjectName(name);
      if (c.checkBox && std::string(name) == c.checkBox) box->setData(true);
    }
    env.lens().oSelection = panel;
    env.lens().cSelection = c.selection;
    QWidget* caption = ui::findControl(&env.form(), "cOrder");
    // A known text put in just before the switch. Finding it again afterwards proves that the
    // caption was not written at all.
    ui::setCaption(caption, "before");
    o.ChangeTabPage("FORM");
    EXPECT_EQ(ui::caption(caption), c.text ? OrderEnv::text(7058) + ": " + OrderEnv::text(c.text) : "before");
  }
}

TEST(OrderWindowTabs, TheFrameListIsReadOnceUnlessAskedAgain) {
  OrderEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\nTYPE=JQX\r\n");
  env.fixture.dir.write("ZU6_FRAME.DBF", "");
  Order& o = env.window();
  ASSERT_TRUE(env.frame());
  // Counts anew at each call, so the same expression can be used before and after the flag is set.
  const auto reads = [&] {
    return std::count(env.frame()->aCalls.begin(), env.frame()->aCalls.end(), "getFrameData");
  };
  ui::findControl<ui::XG_DesignRadioBox>(env.frame(), "lReplace")->setData(true);
  // The second switch goes to the page already in front. It runs the page's preparation again but
  // must not read the frame list a second time.
  o.ChangeTabPage("FRAME");
  o.ChangeTabPage("FRAME");
  EXPECT_EQ(reads(), 1);
  EXPECT_FALSE(OrderEnv::enabled("oB_Frame04"));  // JQX with the replace box on
  // The flag is a request from outside the window that works once: the next switch to the frame
  // page reads the list again and takes the flag back. If it stayed set, each later switch would
  // read again.
  pub().lPubFrameLoad = true;
  o.ChangeTabPage("FRAME");
  EXPECT_EQ(reads(), 2);
  EXPECT_FALSE(pub().lPubFrameLoad);
}

// ---- buttons ---------------------------------------------------------------------

TEST(OrderWindowButtons, BindingsByEdition) {
  // At most one of lensCall, saveCall and priceCheck is set in a row. The expected message box,
  // the link mode and the page in front are all derived from these three.
  struct Case {
    const char* ini;
    const char* interfaceIni;
    const char* press;     // the button pressed
    const char* lensCall;  // what the lens page then does (or empty)
    const char* saveCall;  // the save it starts (or empty)
    bool priceCheck;       // a price display: the entry check without a save
    std::vector<const char*> hiddenButtons;
    std::vector<const char*> disabledButtons;
  };
  const Case cases[] = {
      {"", "", "oB_Lens01", "", "SaveOrder", false, {"oB_Lens03", "oB_Lens07", "oB_Lens13"}, {}},
      {"", "", "oB_Lens02", "", "", true, {}, {}},
      {"[CONFIGURATION]\r\nPRICE=SALES\r\n", "", "oB_Lens02", "", "", true, {}, {}},
      {"[CONFIGURATION]\r\nPRICE=SALES\r\nORDERENTRYQT=YES\r\n",
       "",
       "oB_Lens02",
       "",
       "SaveOrder no price viewer",
       false,
       {},
       {}},
      {"", "", "oB_Lens08", "", "SaveOrder control", false, {}, {}},
      {"", "", "oB_Lens12", "", "SaveOrder order view", false, {}, {}},
      {"[CONFIGURATION]\r\nPRICE=NO\r\nCALCULATION=NO\r\n",
       "",
       "oB_Form01",
       "",
       "SaveOrder",
       false,
       {"oB_Lens02", "oB_Lens04", "oB_Form06", "oB_Drill03"},
       {}},
      {"[MEROVANT]\r\nTYPE=XUH\r\n", "", "oB_Lens01", "", "SaveOrder", false, {"oB_Lens07"}, {}},
      {"[MEROVANT]\r\nTYPE=KIWCH\r\n[CONFIGURATION]\r\nTYPE=OXU\r\n",
       "",
       "oB_Lens08",
       "base-curve document",
       "",
       false,
       {},
       {"oB_Lens08"}},
      {"", "[INTERFACE]\r\nCONSULTING=PRG2\r\n", "oB_Lens07", "consulting link 1", "", false, {}, {}},
      {"[MEROVANT]\r\nTYPE=QOD\r\n",
       "[INTERFACE]\r\nCONSULTING2=B\r\n",
       "oB_Lens08",
       "consulting link 2",
       "",
       false,
       {},
       {}},
      {"[MEROVANT]\r\nTYPE=QOD\r\n", "", "oB_Lens01", "", "SaveOrder", false, {"oB_Lens08"}, {}},
      {"[CONFIGURATION]\r\nTYPE=KWE\r\n", "", "oB_Lens01", "", "SaveOrder", false, {"oB_Lens08"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + c.interfaceIni + c.press);
    OrderEnv env(c.ini, "", test::fullShell(), c.interfaceIni);
    Order& o = env.window();
    // The shape page can only be brought forward with its tab open, and the shape and drill pages
    // start disabled.
    for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
    // Starting from FORM makes the effect of a press visible: if LENS is in front afterwards, the
    // press has moved it there.
    o.maximize(std::string("FORM"));
    // Made after the window and destroyed before it, so the former maker is back in place when the
    // window goes.
    ConsultLinks links;
    OrderEnv::press(c.press);
    // Saves and price displays start with the lens page's entry check, which
    // refuses the empty page; a refused save brings the lens page forward.
    const bool checked = *c.saveCall || c.priceCheck;
    // The base-curve document of an empty page: no lens type, no file.
    const bool document = std::string(c.lensCall) == "base-curve document";
    // A consulting link without an answer file reports it.
    const std::string linkCall = "consulting link ";
    // A search that may only match at position 0, that is, a test for the beginning. From
    // "consulting link 2" the rest after the prefix is "2", which becomes the expected mode 2.
    const bool consult = std::string(c.lensCall).rfind(linkCall, 0) == 0;
    // The whole list of boxes is compared, so a second message or an unexpected one fails as well.
    // A row with none of the three outcomes expects no box.
    EXPECT_EQ(env.boxes->texts(),
              checked    ? std::vector<std::string>{OrderEnv::text(7002) + ": " + OrderEnv::text(8009)}
              : document ? std::vector<std::string>{"File not found: Documentation\\.PDF"}
              : consult  ? std::vector<std::string>{"Import file is missing: "}
                         : std::vector<std::string>{});
    // Only edition QOD reaches the second link.
    EXPECT_EQ(links.modes, consult
                               ? std::vector<int>{std::stoi(std::string(c.lensCall).substr(linkCall.size()))}
                               : std::vector<int>{});
    // Save and price display show the same refusal but differ here: the save brings the lens page
    // forward, while the price display leaves the user on the shape page.
    EXPECT_EQ(front(o), *c.saveCall ? "LENS" : "FORM");
    for (const char* b : c.hiddenButtons) EXPECT_TRUE(OrderEnv::hidden(b)) << b;
    for (const char* b : c.disabledButtons) EXPECT_FALSE(OrderEnv::enabled(b)) << b;
    // Save buttons always stay.
    EXPECT_FALSE(OrderEnv::hidden("oB_Lens01"));
  }
}

TEST(OrderWindowButtons, TheIndividualButtonOpensTheWindowOfTheProductWithAType) {
  // The individual window has a button bar of its own. Its section is added to the shell settings
  // because the test clicks the first of its buttons.
  OrderEnv env("", "", test::fullShell() + test::barSection("INDWIN", 2));
  Order& o = env.window();
  // Just the left product gets a type. The button must appear even though the right product, which
  // is asked first, has none.
  o.oProductL->cIndType = "QEV";
  o.oProductL->lIndividual = true;
  o.setIndividualDialog();
  EXPECT_FALSE(OrderEnv::hidden("oB_Lens03"));
  ::orv::test::whenShown("_INDIVIDUALQEV", [](QWidget* page) {
    // The page asks for tilt and face form.
    ui::findControl<ui::XG_DesignSLE>(page, "Panto")->setData("8");
    ui::findControl<ui::XG_DesignSLE>(page, "FaceForm")->setData("5");
    ::orv::test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1)));
  });
  // The page is filled in and confirmed by the callback registered above, which therefore has to
  // be in place before this press. The checks that follow already read the confirmed result.
  OrderEnv::press("oB_Lens03");
  EXPECT_TRUE(env.lens().lIndCheck);
  EXPECT_EQ(o.oOrder->oIndividual->cType, "QEV");
  // The window and its order must hold the same object, not two equal ones. Otherwise an entry
  // made through one would be missing in the other.
  EXPECT_EQ(o.oIndividual, o.oOrder->oIndividual);
  // The right product's type comes first: one without a page opens none.
  o.oProductR->cIndType = "KY3";
  // The left product still has the valid type QEV, but it is not used as a way out: the right type
  // alone decides, and its failure is reported.
  OrderEnv::press("oB_Lens03");
  EXPECT_EQ(env.boxes->texts(), std::vector<std::string>{"Invalid individual type"});
  // A new lens type withdraws the confirmation.
  o.setIndividualDialog();
  EXPECT_FALSE(env.lens().lIndCheck);
}

TEST(OrderWindowButtons, ConsultingCaptionsFromTheNumberedLists) {
  // An entry is a code and a caption with a semicolon between them. CONSULTING=PRG2 finds
  // INTERFACECONS02 and so shows "Second". The second list has the entry "Q1" without a caption,
  // and there the code itself is shown.
  const std::string lists =
      "[INTERFACE]\r\nCONSULTING=PRG2\r\nCONSULTING2=Q1\r\nINTERFACECONS01=PRG1;First\r\n"
      "INTERFACECONS02=PRG2;Second\r\nINTERFACECONS201=Q1\r\n";
  {
    OrderEnv env("", "", test::fullShell(), lists);
    env.window();
    EXPECT_EQ(OrderEnv::button("oB_Lens07")->cText, "Second");
  }
  {
    // The same settings with another edition: now the other button, oB_Lens08, takes its caption
    // from the second list.
    OrderEnv env("[MEROVANT]\r\nTYPE=QOD\r\n", "", test::fullShell(), lists);
    env.window();
    EXPECT_EQ(OrderEnv::button("oB_Lens08")->cText, "Q1");
  }
  {
    // Not in the list: the configured caption stays, the action is bound.
    OrderEnv env("", "", test::fullShell(),
                 "[INTERFACE]\r\nCONSULTING=NONE\r\nINTERFACECONS01=PRG1;First\r\n");
    env.window();
    EXPECT_EQ(OrderEnv::button("oB_Lens07")->cText, "B7");
    ConsultLinks links;
    OrderEnv::press("oB_Lens07");
    EXPECT_EQ(links.modes, std::vector<int>{1});
  }
}

TEST(OrderWindowButtons, RemarkCodes) {
  struct Case {
    const char* remark;
    const char* code;
    const char* stored;
    const char* shown;
  };
  // A code at the start is replaced, any other text is kept below the new code. In the last row
  // "APLC2" goes, the white space around "more" is cut, and "APLC3\r\nmore" is stored. The
  // one-line field shows the line break as three blanks.
  const Case cases[] = {
      {"APLC2", "APLC3", "APLC3", "APLC3"},
      {"", "APLC4", "APLC4", "APLC4"},
      {"text", "APLC2", "APLC2\r\ntext", "APLC2   text"},
      {"  APLC3 \t\r\n", "APLC2", "APLC2", "APLC2"},
      {"APLC4\r\nmore", "APLC4", "APLC4\r\nmore", "APLC4   more"},
      {"APLC2\r\n\tmore\r\n", "APLC3", "APLC3\r\nmore", "APLC3   more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remark);
    // The stored text is made first and the field text is derived from it, so each row checks the
    // two functions in the order in which the page needs them.
    const std::string stored = applyRemarkCode(c.remark, c.code);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(remarkFieldText(stored), c.shown);
  }
  // The OXU buttons on the page; KIWCH takes 08, so 09 and 10 stay unbound.
  OrderEnv env("[CONFIGURATION]\r\nTYPE=OXU\r\n");
  env.window();
  // Set on the page's member and not typed into the field, because the button starts from the
  // stored text with its line breaks. The field shows only the flattened form.
  env.lens().cRemarkInt = "text";
  OrderEnv::press("oB_Lens07");
  EXPECT_EQ(env.lens().cRemarkInt, "APLC2\r\ntext");
  EXPECT_EQ(env.lens().RemarkInt->getData(), "APLC2   text");
  OrderEnv::press("oB_Lens10");
  // The second button takes the place of the first one's code. Codes do not pile up, and "text"
  // survives both presses.
  EXPECT_EQ(env.lens().cRemarkInt, "APLC4\r\ntext");
  OrderEnv kiwch("[MEROVANT]\r\nTYPE=KIWCH\r\n[CONFIGURATION]\r\nTYPE=OXU\r\n");
  kiwch.window();
  // An empty bBlock means that the button has no action. In the edition without KIWCH the same
  // button put APLC4 in front of the remark.
  EXPECT_FALSE(OrderEnv::button("oB_Lens10")->bBlock);
}

TEST(OrderWindowButtons, FramePageButtonsAndMissingExpectedButtons) {
  // Both values of the setting are tried with the same frame file, so the visibility of oB_Frame02
  // can only come from the setting.
  for (const bool combi : {false, true}) {
    OrderEnv env(std::string("[CONFIGURATION]\r\nSPECTACLE=YES\r\n[PRODUCT]\r\nCHECKFRAMECOMBI=") +
                 (combi ? "YES" : "NO") + "\r\n");
    env.fixture.dir.write("ZU6_FRAME.DBF", "");
    env.window();
    EXPECT_EQ(OrderEnv::hidden("oB_Frame02"), !combi);
    if (combi) {
      EXPECT_EQ(OrderEnv::button("oB_Frame02")->cText, "Filter Glas ein");
    }
    EXPECT_FALSE(OrderEnv::enabled("oB_Frame05"));
    OrderEnv::press("oB_Frame03");
    OrderEnv::press("oB_Frame04");
    // Two buttons lead to the same operation with different arguments. The argument is part of the
    // noted text, so both calls are told apart.
    EXPECT_TRUE(called(env.frame()->aCalls, "loadFrame FRAME"));
    EXPECT_TRUE(called(env.frame()->aCalls, "loadFrame FORM"));
  }
  // A bar without the shape page's section: each expected button is named once.
  OrderEnv env("", "", "[COLOR]\r\nBACKGROUND=220;220;220\r\n" + test::barSection("LENS", 5));
  env.window();
  // The count must be exactly 1: zero would mean that a gap in the bar goes unnoticed, more than
  // one that it is reported again at each binding.
  for (const char* b : {"oB_Form01", "oB_Form06", "oB_Drill01", "oB_Drill03"})
    EXPECT_EQ(env.logged(std::string("expected button ") + b), 1) << b;
  EXPECT_EQ(env.logged("oB_Lens07"), 0);  // optional ones are skipped silently
}

// ---- loading and clearing --------------------------------------------------------

std::shared_ptr<orv::order::Order_Header> handedOrder(const std::string& status, const std::string& procFlag,
                                                      const std::string& recStat, bool right = true) {
  auto o = orv::order::Order_Header::create();
  // The order is emptied before its fields are set. Done the other way round, clear would take the
  // values away again.
  o->clear();
  o->cSupplier = "XYZ";
  o->cReference = "Ref";
  o->cEntryType = "W";
  o->cStatus = status;
  o->cProcFlag = procFlag;
  o->cRecStat = recStat;
  // Tells whether the right side is ordered. Tests that pass false get an order in which the right
  // side needs no lens.
  o->oSideR->lOrder = right;
  return o;
}

TEST(OrderWindowLoad, AHandedOverOrderSetsTypeButtonsAndFocus) {
  // save stands for the lens page's buttons that store or restart an entry, form for the buttons
  // of the shape page. Each group is expected to switch as a whole.
  struct Case {
    const char* type;
    bool save, form;
  };
  // COPY and ENTRY leave both groups on and VIEW turns both off. RETRACE opens the shape page's
  // buttons alone, as the lens data may not be changed there.
  const Case cases[] = {
      {"COPY", true, true}, {"VIEW", false, false}, {"RETRACE", false, true}, {"ENTRY", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    OrderEnv env;
    Order& o = env.window();
    auto given = handedOrder("NEW", "", "", false);
    // The order number is empty and the object is given instead, so nothing is looked up in the
    // tables.
    o.LoadOrder({}, "R", platform::Value(given), platform::Value(c.type));
    EXPECT_EQ(o.oOrder, given);  // the object itself, not read
    EXPECT_FALSE(o.lLoad);
    EXPECT_EQ(o.cMode, "R");
    EXPECT_EQ(o.cType, c.type);
    EXPECT_EQ(o.cSupp, "XYZ");
    EXPECT_EQ(o.cReference, "Ref");
    // The window keeps its own pointer to the shape record. It has to move to the new order on
    // loading, or the pages would go on editing the shape of the former one.
    EXPECT_EQ(o.oForm, given->oForm);
    for (const char* b : {"oB_Lens01", "oB_Lens04", "oB_Lens05", "oB_Lens11", "oB_Lens12"})
      EXPECT_EQ(OrderEnv::enabled(b), c.save) << b;
    for (const char* b : {"oB_Form01", "oB_Form03", "oB_Form06"})
      EXPECT_EQ(OrderEnv::enabled(b), c.form) << b;
    // RETRACE asks for the shape page, which stays closed while a side of
    // the lens page waits for its lens (none of this catalogue).
    EXPECT_EQ(front(o), "LENS");
    EXPECT_EQ(tab(o, "FORM")->isdisabled(), true);
    EXPECT_EQ(env.lens().Reference->getData(), "Ref");  // the lens page shows the order
    EXPECT_TRUE(called(env.form().aCalls, "LoadData load"));
    EXPECT_TRUE(called(env.form().aCalls, "setFields"));
  }
}

TEST(OrderWindowLoad, TheEditRule) {
  // controlState stands for two fields together: the processing flag "A" and the record state
  // "CONT". The rows without it get an empty flag and "PREP".
  struct Case {
    const char* type;
    const char* allowed;
    const char* status;
    bool controlState;
    bool save, control, orderView;
  };
  // The second row, traced: the type EDIT with the list "NEW;PREP" and the status "SENT" finds no
  // match, so the save is off. An empty list sets no limit, as in the first row. A control state
  // opens the save in spite of the list, and ENTRY and COPY are not measured against it.
  const Case cases[] = {
      {"EDIT", "", "SENT", false, true, false, true},
      {"EDIT", "NEW;PREP", "SENT", false, false, false, true},
      {"EDIT", "NEW;PREP", "PREP", false, true, false, true},
      {"EDIT", "NEW;PREP", "SENT", true, true, true, false},
      {"ENTRY", "NEW", "SENT", false, true, true, false},
      {"COPY", "", "SENT", true, true, true, false},
      {"VIEW", "", "NEW", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.allowed + " " + c.status + (c.controlState ? " CONT" : ""));
    OrderEnv env(std::string("[CONFIGURATION]\r\nALLOWEDIT=YES\r\nALLOWEDITSTATUS=") + c.allowed + "\r\n");
    Order& o = env.window();
    o.LoadOrder(
        {}, "R",
        platform::Value(handedOrder(c.status, c.controlState ? "A" : "", c.controlState ? "CONT" : "PREP")),
        platform::Value(c.type));
    EXPECT_EQ(OrderEnv::enabled("oB_Lens01"), c.save);
    EXPECT_EQ(OrderEnv::enabled("oB_Lens08"), c.control);
    EXPECT_EQ(OrderEnv::enabled("oB_Lens12"), c.orderView);
  }
  // Without ALLOWEDIT the order-view button keeps the state the type gave it.
  OrderEnv env;
  Order& o = env.window();
  o.LoadOrder({}, "R", platform::Value(handedOrder("NEW", "", "")), platform::Value("COPY"));
  // With ALLOWEDIT=YES the COPY row above expects this button to be off. The edit rule is what
  // turns it off, not the type.
  EXPECT_TRUE(OrderEnv::enabled("oB_Lens12"));
}

TEST(OrderWindowLoad, ClearKeepsOrEndsTheTypeAndEmptiesThePages) {
  OrderEnv env;
  Order& o = env.window();
  o.LoadOrder({}, "R", platform::Value(handedOrder("NEW", "", "")), platform::Value("EDIT"));
  ASSERT_EQ(env.lens().Reference->getData(), "Ref");
  // Both flags are raised by hand so that clear has something to take back. In a fresh order they
  // would be down anyway and the checks would prove nothing.
  o.lComplaint = true;
  o.oOrder->oForm->lForm = true;
  // Called without an argument it empties the contents but keeps the type, so an edit window
  // remains one.
  o.clear();
  EXPECT_EQ(o.cType, "EDIT");
  EXPECT_EQ(o.cMode, "R");  // clear leaves the mode
  EXPECT_FALSE(o.lLoad || o.lComplaint);
  // Read through the window again and not through a kept pointer, as clear may have put another
  // order in place.
  EXPECT_FALSE(o.oOrder->oForm->lForm);
  EXPECT_EQ(env.lens().Reference->getData(), "");
  EXPECT_TRUE(called(env.form().aCalls, "clear keep buttons"));
  o.LoadOrder({}, "R", platform::Value(handedOrder("NEW", "", "")), platform::Value("VIEW"));
  EXPECT_FALSE(OrderEnv::enabled("oB_Lens01"));
  o.clear("N");  // a view window stays a view window
  EXPECT_EQ(o.cType, "VIEW");
  o.LoadOrder({}, "R", platform::Value(handedOrder("NEW", "", "")), platform::Value("COPY"));
  // Unlike a plain clear, this button ends the type: COPY becomes ENTRY. The button states follow,
  // with the save on and oB_Lens12 off.
  OrderEnv::press("oB_Lens11");
  EXPECT_EQ(o.cType, "ENTRY");
  EXPECT_TRUE(OrderEnv::enabled("oB_Lens01"));
  EXPECT_FALSE(OrderEnv::enabled("oB_Lens12"));
  EXPECT_TRUE(OrderEnv::hidden("oB_Lens03"));
}

TEST(OrderWindowLoad, AnOrderThatCannotBeReadLeavesAnEmptyEntryWindow) {
  OrderEnv env;
  Order& o = env.window();
  // An order that can be edited is loaded first, so that the failing load has something to leave
  // behind. Neither its type EDIT nor its number may remain.
  o.LoadOrder({}, "R", platform::Value(handedOrder("NEW", "", "")), platform::Value("EDIT"));
  // Without an object the order is to be read by its number, which fails here. The window falls
  // back to an empty entry and stays usable.
  o.LoadOrder("4711", "U");  // no order tables at all
  EXPECT_FALSE(o.lLoad);
  EXPECT_EQ(o.cType, "ENTRY");
  // The number may be empty or consist of blanks, since both forms stand for an order without a
  // number.
  EXPECT_TRUE(o.oOrder->cOrdNumb.empty() || o.oOrder->cOrdNumb.find_first_not_of(' ') == std::string::npos);
  // The next line reads the last message. On an empty list that would be undefined, so the test
  // stops here instead.
  ASSERT_FALSE(env.boxes->texts().empty());
  EXPECT_EQ(env.boxes->texts().back(), OrderEnv::text(10099));
  EXPECT_TRUE(OrderEnv::enabled("oB_Lens01"));
}

TEST(OrderWindowLoad, ThePreviousShapeGoesBeforeTheNextOrder) {
  OrderEnv env;
  Order& o = env.window();
  auto first = handedOrder("NEW", "", "");
  first->oForm->lForm = true;
  // The window's own order had no shape yet, so nothing is deleted on this load although the order
  // coming in has one. What counts is the shape shown before, not the one that arrives.
  o.LoadOrder({}, "R", platform::Value(first));
  EXPECT_FALSE(called(env.form().aCalls, "DeleteShape LOAD"));  // nothing shown before
  o.LoadOrder({}, "R", platform::Value(handedOrder("NEW", "", "")));
  EXPECT_TRUE(called(env.form().aCalls, "DeleteShape LOAD"));
  // Qt gives the focus only within an active window. Where the platform activates none, as without
  // a screen, the check accepts that.
  EXPECT_TRUE(sle(&env.lens(), "SphereL")->hasFocus() || !QApplication::activeWindow());
}

// ---- checks ------------------------------------------------------------------------

TEST(OrderWindowChecks, ErrorGroupsChoosePageAndFocus) {
  // shape is a condition of its own: several errors lead to the shape or frame page only if the
  // order has a shape, and to the lens page otherwise.
  struct Case {
    int code;
    bool shape;
    const char* type;
    const char* page;   // in front afterwards
    const char* focus;  // "form", the lens page's control or "<none>"
  };
  // The lens page puts the focus only for the numbers it knows.
  const Case cases[] = {
      {-1802, true, "ENTRY", "FRAME", "<none>"},  {-1802, false, "ENTRY", "LENS", "<none>"},
      {-1408, true, "ENTRY", "FORM", "form"},     {-1401, false, "ENTRY", "LENS", "PDL"},
      {-1804, true, "ENTRY", "LENS", "<none>"},   {-1501, true, "ENTRY", "LENS", "Reference"},
      {-1106, true, "RETRACE", "DRILL", "AxisL"}, {-1408, true, "RETRACE", "FORM", "form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.shape ? " shape " : " ") + c.type);
    OrderEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\n");
    env.fixture.dir.write("ZU6_FRAME.DBF", "");
    Order& o = env.window();
    for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
    // DRILL is in front before each check, so every other page found afterwards was chosen by
    // checkResult.
    o.maximize(std::string("DRILL"));
    o.cType = c.type;
    o.oOrder->oForm->lForm = c.shape;
    orv::order::Order_Check check;
    check.nError = c.code;
    check.cError = "the error";
    // The focus target is shared by the program. Emptied first, it cannot carry a control from the
    // row before into this result.
    ui::SETAPPFOCUS(nullptr);
    EXPECT_FALSE(o.checkResult(false, check));
    EXPECT_EQ(front(o), c.page);
    EXPECT_FALSE(o.cLastTab.has_value());  // maximize leaves the last switch's page
    EXPECT_EQ(env.boxes->texts(), std::vector<std::string>{"the error"});
    QWidget* focused = ui::appFocusTarget();
    const bool onForm = std::string(c.focus) == "form";
    EXPECT_EQ(onForm || !focused ? std::string("<none>") : focused->objectName().toStdString(),
              onForm ? "<none>" : c.focus);
    EXPECT_EQ(called(env.form().aCalls, "HandleFocus " + std::to_string(c.code)),
              std::string(c.focus) == "form");
  }
}

TEST(OrderWindowChecks, WarningsAskAndOnlyNoStops) {
  OrderEnv env;
  Order& o = env.window();
  orv::order::Order_Check check;
  // A passed check without a warning goes straight through. The box list is looked at before any
  // answer is queued, so an unexpected question would show.
  EXPECT_TRUE(o.checkResult(true, check));  // no warning: no box
  EXPECT_TRUE(env.boxes->boxes().empty());
  check.lWarning = true;
  check.cWarning = "Careful";
  env.boxes->queueAnswer(MessageAnswer::No);
  EXPECT_FALSE(o.checkResult(true, check));
  env.boxes->queueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(o.checkResult(true, check));
  // A box closed without an answer lets the order go on. Closing the window is stricter and takes
  // the same answer as a no.
  env.boxes->queueAnswer(MessageAnswer::None);
  EXPECT_TRUE(o.checkResult(true, check));
  ASSERT_EQ(env.boxes->boxes().size(), 3u);
  // The question is added below the warning on a line of its own. The first button is the preset
  // one.
  EXPECT_EQ(env.boxes->boxes()[0].text, "Careful\r\n" + OrderEnv::text(10011));
  EXPECT_EQ(env.boxes->boxes()[0].defaultButton, 1);
  EXPECT_EQ(front(o), "LENS");
}

TEST(OrderWindowChecks, TheRefractionRangeSwitch) {
  struct Panel : QWidget {
    using QWidget::QWidget;
  };
  struct Case {
    const char* selection;
    const char* ini;
    bool rangeBox;
    bool expected;
  };
  // Just the selection "VQI SQL" looks at the range box; "UWA" gives true with the box off.
  // FASTORDERENTRY comes before both and gives false although the box is on.
  const Case cases[] = {
      {"VQI SQL", "", false, false},
      {"VQI SQL", "", true, true},
      {"UWA", "", false, true},
      {"VQI SQL", "[CONFIGURATION]\r\nFASTORDERENTRY=YES\r\n", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selection) + c.ini + (c.rangeBox ? " range" : ""));
    OrderEnv env(c.ini);
    Order& o = env.window();
    auto* panel = new QWidget(&env.lens());
    auto* box = new ui::XG_DesignCheckBox(panel, {4, 4}, {16, 24});
    box->setObjectName("lRange");
    box->setData(c.rangeBox);
    env.lens().oSelection = panel;
    env.lens().cSelection = c.selection;
    EXPECT_EQ(o.refractionSwitch(), c.expected);
  }
}

TEST(OrderWindowChecks, ClosingAsksOnlyWithUnsavedEntriesAndOnlyYesCloses) {
  OrderEnv env;
  Order& o = env.window();
  // Without unsaved entries the window may close at once. This call uses no queued answer, so the
  // first box recorded is that of the next call.
  EXPECT_TRUE(o.checkUpd());
  env.lens().lUpdate = true;
  env.boxes->queueAnswer(MessageAnswer::None);  // closed without an answer
  EXPECT_FALSE(o.checkUpd());
  env.boxes->queueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(o.checkUpd());
  // The second button is preset, so confirming the box without reading it does not choose the
  // first one.
  EXPECT_EQ(env.boxes->boxes()[0].defaultButton, 2);
}

TEST(OrderWindowChecks, CheckFormMovesCentrationAndKeepsTheLensPageOnAFailure) {
  OrderEnv env;
  Order& o = env.window();
  // The texts cover a proper number, an empty field and a number with something behind it. In the
  // record they become 31.5, 0 and 22, while the lens page gets the texts themselves, "22x"
  // included.
  sle(&env.form(), "oPDR")->setData("31.5");
  sle(&env.form(), "oPDL")->setData("");
  sle(&env.form(), "oHeightR")->setData("22x");
  sle(&env.form(), "oDBL")->setData("18");
  env.lens().PDR->setData("old");
  // Raised beforehand to show that checkForm without a shape leaves the diameter flags alone. They
  // are only worked out after a shape check that passes.
  env.lens().lDMSetR = true;
  // No shape: no check, the texts go to the lens page as they are.
  EXPECT_TRUE(o.checkForm());
  EXPECT_EQ(o.oForm->oSideR->nPD, 31.5);
  EXPECT_EQ(o.oForm->oSideL->nPD, 0);
  EXPECT_EQ(o.oForm->oSideR->nHeight, 22);
  EXPECT_EQ(o.oForm->nDbl, 18);
  EXPECT_EQ(env.lens().PDR->getData(), "31.5");
  EXPECT_EQ(env.lens().PDL->getData(), "");
  EXPECT_EQ(env.lens().HeightR->getData(), "22x");
  EXPECT_TRUE(env.lens().lDMSetR);
  EXPECT_TRUE(called(env.form().aCalls, "FillObjects"));
  EXPECT_TRUE(env.boxes->boxes().empty());

  // A shape the shape check refuses: message, focus, lens page unchanged.
  o.oForm->lForm = true;
  o.oForm->cETyp = "-1";  // no edge type chosen
  sle(&env.form(), "oPDR")->setData("99");
  ASSERT_FALSE(o.checkForm());
  // A refusal does not undo everything: the shape record already has the new 99, and only the step
  // to the lens page is left out, which therefore still shows 31.5.
  EXPECT_EQ(o.oForm->oSideR->nPD, 99);
  EXPECT_EQ(env.lens().PDR->getData(), "31.5");
  EXPECT_EQ(env.boxes->boxes().size(), 1u);
  // Only the beginning is compared, because the error number behind it is not the point of this
  // test.
  EXPECT_TRUE(std::any_of(env.form().aCalls.begin(), env.form().aCalls.end(),
                          [](const std::string& c) { return c.rfind("HandleFocus", 0) == 0; }));
  // Leaving the shape page is refused with it.
  tab(o, "FORM")->enable();
  // The shape page is brought to the front first. Leaving it then runs the same check, and its
  // refusal keeps the page where it is.
  o.ChangeTabPage("FORM");
  EXPECT_FALSE(o.ChangeTabPage("LENS"));
  EXPECT_EQ(front(o), "FORM");
}

TEST(OrderWindowChecks, DiameterFlagsAfterAPassingShapeCheck) {
  struct Case {
    int right, left;  // selected positions from 1
    bool ctoLeft;
    bool setR, setL;  // both start false
  };
  // The first position stands for no choice of one's own. In the first row the right list is at 1
  // and stays unset, and the left one at 3 is set. A ticked left CTO box stops both sides: the
  // last row sets neither flag, the right one included.
  const Case cases[] = {{1, 3, false, false, true}, {2, 1, false, true, false}, {2, 3, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + std::to_string(c.left) + (c.ctoLeft ? " cto" : ""));
    OrderEnv env;
    Order& o = env.window();
    auto& lens = env.lens();
    for (ui::XG_DesignComboBox* list : {lens.DiamR, lens.DiamL})
      list->FillArray(
          platform::Value::newArray({platform::Value("65"), platform::Value("70"), platform::Value("75")}));
    // The table counts positions from 1 and the list's index from 0, so position 1 is index 0.
    lens.DiamR->setCurrentIndex(c.right - 1);
    lens.DiamL->setCurrentIndex(c.left - 1);
    lens.lCTOL->setData(c.ctoLeft);
    o.applyDiameterFlags();
    EXPECT_EQ(lens.lDMSetR, c.setR);
    EXPECT_EQ(lens.lDMSetL, c.setL);
  }
}

TEST(OrderWindowChecks, SetOptimizedFollowsTheShape) {
  // right and left are the ticks expected afterwards. leftHandlerRuns is separate from them, since
  // a tick can be changed with or without running the box's action.
  struct Case {
    const char* ini;
    bool shape;
    bool argument;
    bool rightEnabled;
    bool startTicked;
    bool right, left;
    bool leftHandlerRuns;  // the left CTO box's action: the left diameter comes from the list
  };
  // Without SETOPTIMIZED nothing moves. With it and no shape, the argument true takes both ticks
  // away and false leaves them. In the fourth row the right box is disabled and stays empty, while
  // the left one is ticked and runs its action. The WUB row ends with both ticks off in spite of
  // the shape.
  const Case cases[] = {
      {"", true, true, true, false, false, false, false},
      {"[SHAPE]\r\nSETOPTIMIZED=YES\r\n", false, false, true, true, true, true, false},
      {"[SHAPE]\r\nSETOPTIMIZED=YES\r\n", false, true, false, true, false, false, false},
      {"[SHAPE]\r\nSETOPTIMIZED=YES\r\n", true, true, false, false, false, true, true},
      {"[SHAPE]\r\nSETOPTIMIZED=YES\r\n[CONFIGURATION]\r\nTYPE=WUB\r\n", true, true, true, true, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + (c.shape ? " shape" : "") + (c.argument ? " set" : ""));
    OrderEnv env(c.ini);
    Order& o = env.window();
    auto& lens = env.lens();
    auto* types = ui::findControl<ui::XG_DesignComboBox>(&env.form(), "oEFTyp");
    types->FillArray(platform::Value::newArray({platform::Value("3;1")}));
    types->setKey(platform::Value("3;1"));
    o.oForm->lForm = c.shape;
    lens.lCTOR->setData(c.startTicked);
    lens.lCTOL->setData(c.startTicked);
    if (!c.rightEnabled) lens.lCTOR->disable();
    // Diameters chosen by hand on both sides.
    lens.lDMSetR = lens.lDMSetL = true;
    lens::enable(lens.DiamR);
    lens::enable(lens.DiamL);
    // Flags and lists were put into the hand-chosen state on both sides just before, so a run of a
    // box's action shows as a lowered flag and a locked list.
    o.setOptimized(c.argument);
    EXPECT_EQ(lens.lCTOR->getData(), c.right);
    EXPECT_EQ(lens.lCTOL->getData(), c.left);
    EXPECT_EQ(lens.lDMSetL, !c.leftHandlerRuns);
    EXPECT_EQ(lens::isEnabled(lens.DiamL), !c.leftHandlerRuns);
    EXPECT_TRUE(lens.lDMSetR);  // the right box never runs its action here
    EXPECT_TRUE(lens::isEnabled(lens.DiamR));
  }
}

// ---- the window as the lens page's host -------------------------------------------

TEST(OrderWindowLensHost, ThePagesOperationsReachTheRealNeighbours) {
  OrderEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\n");
  env.fixture.dir.write("ZU6_FRAME.DBF", "");
  Order& o = env.window();
  // The calls go through the interface the lens page knows, so the test reaches what that page can
  // reach and nothing more of the window.
  LensOrderHost& host = o;
  EXPECT_EQ(host.neighbourPage(HostPage::Shape), o.oFormDlg);
  EXPECT_EQ(host.neighbourPage(HostPage::Frame), o.oFrameDlg);
  EXPECT_EQ(host.pageTab(HostPage::Shape), o.oFormTab);
  ASSERT_TRUE(env.frame());
  // The lens page reaches the shape page through the window.
  o.oForm->lForm = true;
  // Creating the window has already left calls in the list. Emptied here, it can only contain
  // FillObjects if the lens page's request arrived.
  env.form().aCalls.clear();
  env.lens().callShapePage(PageOperation::FillObjects);
  EXPECT_TRUE(called(env.form().aCalls, "FillObjects"));
  // Typed operations: a page that does not answer one is a stand-in, said
  // once (the recording page is no shape page of the real kind).
  host.callPage(HostPage::Shape, PageOperation::HandleProduct);
  EXPECT_TRUE(called(env.form().aCalls, "HandleProduct"));
  host.callPage(HostPage::Frame, PageOperation::FillBrowser);
  // Sent twice on purpose: the missing answer must be logged at the first call only, which the
  // count of 1 below confirms.
  host.callPage(HostPage::Frame, PageOperation::FillBrowser);
  EXPECT_EQ(env.logged("no page answers fillBrowser of the page oFRAMEPage"), 1);
  host.callPage(HostPage::Shape, PageOperation::HandleEFTyp);
  EXPECT_EQ(env.logged("no page answers HandleEFTyp of the page oFORMPage"), 1);
  host.deleteFrame();
  EXPECT_TRUE(called(env.frame()->aCalls, "DeleteFrame"));
  // The wait display of the list that opened the window.
  orderlist::List list(&env.host);
  // Whether the window came from a list depends on oList alone. Without it the wait display must
  // be a call without effect, not a use of a null pointer.
  EXPECT_FALSE(host.fromOrderList());
  host.showListWait(true);  // no list: nothing to do
  o.oList = &list;
  EXPECT_TRUE(host.fromOrderList());
  // Qt lets only a visible widget grab the mouse, and the grab is how this test sees the wait
  // display.
  list.show();
  host.showListWait(true);
  EXPECT_EQ(QWidget::mouseGrabber(), &list);
  // The grab has to be given back. As long as the list held it, no other widget would receive
  // mouse input.
  host.showListWait(false);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// ---- calculation ---------------------------------------------------------------

TEST(OrderWindowCalc, RefusedWithoutAnOwnerAndTheWindowsOwnOrderIsHandedOver) {
  // A catalogue of one lens; the order check reads it, without the ranges.
  OrderEnv env("[PRODUCT]\r\nSUPPLIER=LUM\r\nREFCHECK=NO\r\n[PATH]\r\nPRODUCT=PRODUCT\\\r\n");
  // Creates the tables first, since opening them needs the files to be there.
  tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(test::kCatalogueTables, *pub().oLensIni));
  // Closes the tables when the test ends, also when an ASSERT leaves it early. Declared after env,
  // it runs before env is destroyed, while the table files still exist.
  struct Close {
    ~Close() {
      tables::CLOSE_DBF_TABLE(test::kCatalogueTables);
      platform::dbf::workAreas().closeAll();
    }
  } close;
  data::DBF_Table& types = *tables::dbfTable("LENSTYPE");
  data::RecordPtr lensRecord = types.Record();
  // The supplier is the one named in the settings above. The order check can only find the lens
  // when both codes agree.
  lensRecord->set("SUPPCODE", "LUM");
  lensRecord->set("LENSCODE", "LENS01");
  lensRecord->set("LGROUP", "0");
  types.insert(lensRecord);
  Order& o = env.window();
  // The window has no list yet, so there is nobody to take the calculation. The refusal goes to
  // the log, not to a message box.
  EXPECT_FALSE(o.CalcOrder());
  EXPECT_EQ(env.logged("CalcOrder refused"), 1);
  EXPECT_TRUE(env.boxes->texts().empty());  // refused before the save's checks

  orderlist::List list(&env.host);
  o.oList = &list;
  // With a list the save's checks run: the empty lens page is refused.
  platform::Value handed;
  // The function registered here takes the place of the calculation's entry and keeps the order it
  // was called with. The variable stays nil as long as no call is made.
  platform::functions().add("CalcEntry", [&handed](platform::CallArgs& a) {
    handed = a[2];
    return platform::Value();
  });
  EXPECT_FALSE(o.CalcOrder());
  EXPECT_EQ(env.boxes->texts(), std::vector<std::string>{OrderEnv::text(7002) + ": " + OrderEnv::text(8009)});
  // The entry check stands before the hand-over: an order that is refused never reaches the
  // calculation.
  EXPECT_TRUE(handed.isNil());
  // A complete entry passes them, then the window's own order goes.
  auto& lens = env.lens();
  // With the left side switched off, only the right side's fields have to be filled for the entry
  // to count as complete.
  lens.lLeft->setData(false);
  sle(&lens, "SphereR")->setData("+1.00");
  // Each list gets one entry and then has it chosen by key. The diameter key carries its trailing
  // blanks, and the same text is used for both steps.
  for (const auto& [c, key] : {std::pair{lens.LensTypeR, "LENS01"}, std::pair{lens.DiamR, "70    "}}) {
    c->FillArray(platform::Value::newArray(
                     {platform::Value::newArray({platform::Value(key), platform::Value("entry")})}),
                 true);
    c->setKey(platform::Value(key));
  }
  lens.RBDMListR->setData(true);
  // Removes the refusal of the attempt before, so that the empty list below speaks for this call
  // alone.
  env.boxes->clear();
  EXPECT_TRUE(o.CalcOrder());
  EXPECT_EQ(env.boxes->texts(), std::vector<std::string>{});
  // Compares identity, not contents: the calculation must work on the window's own order. The cast
  // brings both sides to the same pointer type.
  EXPECT_EQ(handed.object(), std::static_pointer_cast<platform::Object>(o.oOrder));
  EXPECT_EQ(o.oOrder->oSideR->nSphere, 1);  // the lens page's entry went into it

  // An open calculation window gets the very object.
  calculation::Calculation calc(&env.host, nullptr, {0, 0}, {400, 300});
  // With a calculation window already open, the order is put straight into it, and the entry by
  // name is not needed.
  list.oCalcDlg = &calc;
  o.handOverToCalculation();
  EXPECT_EQ(calc.oOrder.object(), std::static_pointer_cast<platform::Object>(o.oOrder));

  // Without one the entry is called by name with the list and the object.
  list.oCalcDlg = nullptr;
  // The variable still holds the order from the earlier call. Without emptying it, the last check
  // would pass even if nothing were called.
  handed = platform::Value();
  platform::functions().add("CalcEntry", [&handed](platform::CallArgs& a) {
    handed = a[2];
    return platform::Value();
  });
  o.handOverToCalculation();
  EXPECT_EQ(handed.object(), std::static_pointer_cast<platform::Object>(o.oOrder));
}

}  // namespace
}  // namespace orv::windows::order

namespace orv::windows::order {
namespace {

// The picture of the window of a default installation for the docs:
// ORV_ORDER_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(OrderWindowPicture, OfADefaultInstallation) {
  test::OrderEnv env("", "", "");
  // The settings files a first start writes, the lens bar's buttons among them.
  for (const char* file : {"SHELL.INI", "MEROVANT.INI"})
    std::filesystem::remove(env.fixture.dir.path() / file);
  config::writeDefaultSettings(env.fixture.dir.path());
  // Passes the bar settings just written on to the fixture, so the window gets the buttons of a
  // default installation and not those of the test bar.
  env.fixture.writeShell(env.fixture.dir.read("SHELL.INI"));
  // The settings object read at the start still holds the test's values. It is replaced before the
  // window is made, because the window reads its settings on creation.
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  Order& o = env.window();
  env.host.show();
  ASSERT_TRUE(::orv::test::showActive(&env.host));
  EXPECT_FALSE(o.isHidden());
  EXPECT_EQ(o.aPageNames, (std::vector<std::string>{"LENS", "FORM", "DRILL"}));
  // Stops the test if the button is missing, as the next line uses the pointer.
  ASSERT_TRUE(test::OrderEnv::button("oB_Lens01"));
  EXPECT_TRUE(test::OrderEnv::button("oB_Lens01")->isVisibleTo(&o));
  // Without the variable the test only checks the window and writes no file. Qt takes the picture
  // format from the ending of the file name.
  if (const char* out = std::getenv("ORV_ORDER_PNG")) {
    EXPECT_TRUE(o.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order

namespace orv::windows::order {
namespace {

// The real shape page with the window's calls to it noted.
class NotingForm : public shape::Form {
 public:
  using Form::Form;
  // Noted but not passed on to the real page, so the shape stays as it is and the test sees only
  // that the window asked.
  void DeleteShape(const std::string& mode) override { calls.push_back("DeleteShape " + mode); }
  void LoadData(const platform::Value&, bool load) override {
    calls.emplace_back(load ? "LoadData load" : "LoadData");
  }
  // The one noted call that also runs the real method, because the test below checks that the
  // page's fields really become empty.
  void clear(bool full) override {
    calls.emplace_back(full ? "clear full" : "clear");
    Form::clear(full);
  }
  void HandleProduct() override { calls.emplace_back("HandleProduct"); }
  // The mode is always appended, so an empty one leaves "ShowShape " with a blank at the end. The
  // test has to look for exactly that.
  void ShowShape(const std::string& mode) override { calls.push_back("ShowShape " + mode); }
  std::vector<std::string> calls;
};

TEST(OrderWindowShapePage, TheWindowMakesTheShapePageAndReachesIt) {
  OrderEnv env;
  // A copy of the maker in use, taken before the next statement replaces it. Held by reference,
  // the new maker would call itself without end for each page other than FORM.
  const shape::PageMaker others = shape::pageMaker();
  shape::pageMaker() = [others](const std::string& kind, QWidget* parent, ui::Pos pos,
                                ui::Size size) -> shape::PageOperations* {
    // Only the shape page is made anew here. The other kinds go to the former maker, so env still
    // gets the pages it expects.
    if (kind == "FORM") return new NotingForm(parent, nullptr, pos, size, false);
    return others(kind, parent, pos, size);
  };
  Order& o = env.window();
  // The cast proves that the window asked the maker for its page. It gives nullptr if the page is
  // of another class, and the ASSERT stops before the first use.
  auto* form = dynamic_cast<NotingForm*>(o.formPage());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->oOrderDlg, static_cast<shape::ShapeOrderHost*>(&o));
  EXPECT_TRUE(form->oControl && form->oGraphicR && form->oGraphicL);
  // The page's own buttons and the window's save and calculation.
  for (const char* b : {"oB_Form01", "oB_Form02", "oB_Form03", "oB_Form06"})
    EXPECT_TRUE(OrderEnv::button(b) && OrderEnv::button(b)->bBlock) << b;

  o.oForm->lForm = true;  // the shape shown goes before the next order's
  o.LoadOrder({}, "R", platform::Value(handedOrder("NEW", "", "", false)), platform::Value("ENTRY"));
  EXPECT_TRUE(called(form->calls, "DeleteShape LOAD"));
  EXPECT_TRUE(called(form->calls, "LoadData load"));
  tab(o, "FORM")->enable();
  ASSERT_TRUE(o.ChangeTabPage("FORM"));
  EXPECT_TRUE(called(form->calls, "HandleProduct"));
  EXPECT_TRUE(called(form->calls, "ShowShape "));
  form->oPDR->setData("32.0");
  o.clear();
  // A plain "clear" means that the window passed false for full. A complete clear would have been
  // noted as "clear full".
  EXPECT_TRUE(called(form->calls, "clear"));
  EXPECT_EQ(form->oPDR->getData(), "");
}

TEST(OrderWindowShapePage, TheLensPagesDiameterListRecomputesTheRealShapePage) {
  OrderEnv env;
  const shape::PageMaker others = shape::pageMaker();
  shape::pageMaker() = [others](const std::string& kind, QWidget* parent, ui::Pos pos,
                                ui::Size size) -> shape::PageOperations* {
    if (kind == "FORM") return new shape::Form(parent, nullptr, pos, size, false);
    return others(kind, parent, pos, size);
  };
  // The maker has to be replaced before this line, since the window makes its pages while it is
  // created.
  Order& o = env.window();
  auto* form = dynamic_cast<shape::Form*>(o.formPage());
  ASSERT_TRUE(form);
  // The shape record's sides read the window's own products.
  o.shapeTakesProducts();
  // Both must be the same objects and not copies, so that a lens chosen on the lens page is also
  // what the shape record calculates with.
  EXPECT_EQ(o.oForm->oSideR->oProduct, o.oProductR);
  EXPECT_EQ(o.oForm->oSideL->oProduct, o.oProductL);

  o.oForm->lForm = true;
  for (const auto& side : {o.oForm->oSideR, o.oForm->oSideL}) {
    side->aTrc = std::make_shared<platform::Array>();
    for (int i = 0; i < 360; ++i)
      side->aTrc->push_back(platform::Value::newArray({platform::Value(i), platform::Value(25.0)}));
    // The box is given apart from the 360 points. Its two values, 50.0 and 40.0, are what the
    // field must show as "50.0 / 40.0".
    side->aBox = platform::Value::newArray({platform::Value(50.0), platform::Value(40.0)}).array();
  }
  Lens& lens = env.lens();
  lens.LensTypeR->Fill({platform::Value(""), platform::Value("A")}, {"", "A"});
  lens.LensTypeR->setData(2);
  lens.fillDiameter(nullptr, lens.DiamR, lens.lEllipticR, lens.LensTypeR);
  // The test filled no field of the shape page itself. Contents found here can only come from the
  // lens page's call reaching that page.
  EXPECT_EQ(form->oBoxR->getData(), "50.0 / 40.0");
  EXPECT_FALSE(form->oDiaR->getData().empty());
}

TEST(OrderWindowShapePage, LoadingAnOrderKeepsItsTracedFlagAndFrame) {
  // With this setting, deleting a shape also removes the frame data from the order. That makes the
  // difference between loading and the delete button visible.
  OrderEnv env("[SHAPE]\r\nDELFRAMEPROP=YES\r\n");
  const shape::PageMaker others = shape::pageMaker();
  shape::pageMaker() = [others](const std::string& kind, QWidget* parent, ui::Pos pos,
                                ui::Size size) -> shape::PageOperations* {
    if (kind == "FORM") return new shape::Form(parent, nullptr, pos, size, false);
    return others(kind, parent, pos, size);
  };
  Order& o = env.window();
  ASSERT_TRUE(dynamic_cast<shape::Form*>(o.formPage()));
  // Loading deletes the shape shown before only if there is one. The flag makes sure that this
  // path is really taken.
  o.oForm->lForm = true;  // the shape of the order shown before
  auto stored = handedOrder("NEW", "", "", true);
  stored->cControl = "ABCDEF1HIJ";
  stored->cFrameNo = "F1";
  stored->cFrameCat = "CAT";
  o.LoadOrder({}, "R", platform::Value(stored), platform::Value("ENTRY"));
  // The old shape is removed during the load, but this must not touch the order coming in: its
  // control text and frame fields arrive unchanged.
  EXPECT_EQ(o.oOrder->cControl, "ABCDEF1HIJ");
  EXPECT_EQ(o.oOrder->cFrameNo, "F1");
  EXPECT_EQ(o.oOrder->cFrameCat, "CAT");
  // The delete button still forgets them.
  o.oForm->lForm = true;
  dynamic_cast<shape::Form*>(o.formPage())->DeleteShape();
  // Only the seventh character, the "1", is replaced by a blank. The text keeps its length, so the
  // characters behind it stay in their places.
  EXPECT_EQ(o.oOrder->cControl, "ABCDEF HIJ");
  EXPECT_EQ(o.oOrder->cFrameNo, "");
}

}  // namespace
}  // namespace orv::windows::order
