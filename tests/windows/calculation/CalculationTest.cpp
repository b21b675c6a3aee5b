// The calculation window: its tabs and buttons, loading an order object,
// and the members the pages and the lens optics reach by name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "catalogue/LensProduct.h"
#include "config/CipherKey.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/vca/VCA_Header.h"
#include "optics/Prisms.h"
#include "optics/TestLens.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/OutsideLibrary.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/VQ_Crypt.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "print/PdfReadBack.h"
#include "print/PrintOrder.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "support/RunTool.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/PrinterList.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/StatusDlg.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {
namespace {

namespace fs = std::filesystem;
using order::Order_Header;
using platform::Value;

// A page that records what the window tells it.
class RecordingPage : public QWidget, public CalculationPage {
 public:
  // The parent given here is the tab the window made for the page, so Qt deletes the page together
  // with the window and no test frees it.
  explicit RecordingPage(QWidget* parent) : QWidget(parent) {}
  // The flag is folded into the recorded name: true becomes "LoadOrder(.T.)", false plain
  // "LoadOrder". One comparison of the list then checks the arguments and the order of the calls
  // together.
  void LoadOrder(bool activeCmp) override { calls.push_back(activeCmp ? "LoadOrder(.T.)" : "LoadOrder"); }
  void ShowShape() override { calls.push_back("ShowShape"); }
  void FillCmpType() override { calls.push_back("FillCmpType"); }
  void changeShowMode(const std::string& mode) override { calls.push_back("changeShowMode " + mode); }
  // The records are dropped and just the lens tag, ORG or CMP, is kept. Tests that need the
  // completed values read them from the record they passed in or from aResult.
  void ShowResult(const platform::ArrayPtr&, const std::string& lens) override {
    calls.push_back("ShowResult " + lens);
  }
  void ChangeForm(const std::string& mode) override { calls.push_back("ChangeForm " + mode); }
  // Entries gather from the moment the page exists, so a test clears the list before the step it
  // checks. Otherwise calls made while opening or in an earlier load would be counted too.
  std::vector<std::string> calls;
};

// Common ground for the tests: the fixture writes the settings files, replaces the global settings
// objects and opens a window whose two pages only record. open() may be called repeatedly in one
// test, provided the previous window has been deleted first.
class CalculationWindow : public ::testing::Test {
 protected:
  // Both files are written before settings() runs, because that call creates the user settings and
  // language objects that refer to them.
  CalculationWindow() {
    f.dir.write("LANG_en.INI",
                "[LANG]\n0006005=Lens\n0000016=Shape\n0007100=Inspection\n0011049=Not loaded\n"
                "0008051=Calculation\n0011040=Order not found\n0011155=Error\n");
    f.dir.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    settings("");
  }
  // The page builder is held statically and its lambda captures this fixture, so it is reset
  // before the fixture goes. The window is deleted while its parent host still exists; calc is
  // null if the test already deleted it, and deleting null does nothing. Sending the
  // DeferredDelete events then finishes pending deleteLater calls.
  ~CalculationWindow() override {
    Calculation::setPageBuilder({});
    delete calc.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Rewrites MEROVANT.INI and replaces the three global objects, so nothing from an earlier call
  // remains. An open window can be affected as well: a later LoadOrder in the same window follows
  // the new ACTIVECMP setting.
  void settings(const std::string& lensIni) {
    f.dir.write("MEROVANT.INI", "[LANGUAGE]\nLANG_GUI=en\n" + lensIni);
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    // The user settings are handed to this object as its second argument, so oUserIni has to be
    // renewed before it. In the other order it would be tied to the previous test row's user
    // settings.
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  // The window with recording pages and the buttons named (public, as the
  // pages' button bars make them).
  Calculation& open(std::vector<std::string> buttons = {"oB_Calc01", "oB_Calc02", "oB_Calc04",
                                                        "oB_CalcForm04"}) {
    // The button names are captured by value because the builder stays registered after open() has
    // returned.
    Calculation::setPageBuilder([this, buttons](Calculation& c) {
      c.oCalcDlg = calcPage = new RecordingPage(c.oCalcTab);
      c.oFormDlg = formPage = new RecordingPage(c.oFormTab);
      // Loading an order moves the focus to the control of this name, so the recording page has to
      // offer one.
      auto* lens = new ui::XG_DesignSLE(calcPage, {0, 0}, {40, 20});
      lens->setObjectName("oLensTypR2");
      field = new ui::XG_DesignSLE(calcPage, {0, 30}, {40, 20});
      field->setObjectName("oOrdNumb");
      for (const std::string& name : buttons) {
        auto* b = new ui::XG_DesignButton(calcPage, {0, 60}, {20, 20});
        b->setObjectName(QString::fromStdString(name));
        // Registering the name is what lets button() find the control later. The object name alone
        // serves findControl(), which searches below a given widget.
        ui::setPublic(name, b);
      }
    });
    // The QPointer turns null when the window is deleted, so a test may delete it through
    // calc.data() or through the returned reference without the fixture deleting it a second time.
    calc = new Calculation(&host, nullptr, {4, 1}, {600, 400});
    calc->create();
    host.show();
    calc->show();
    return *calc;
  }
  static ui::XG_DesignButton* button(const char* name) {
    return ui::publicControl<ui::XG_DesignButton>(name);
  }
  // An order object on the sides given, with crib diameters and no shape.
  static std::shared_ptr<Order_Header> order(const std::string& sides) {
    // clear() comes first so that the values set below are not wiped again. The order is then
    // complete enough for LoadOrder without any table or catalogue.
    auto o = Order_Header::create();
    o->clear();
    o->cOrdNumb = "      1001";
    o->cSupplier = "LUM";
    for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      // "B" orders both sides; otherwise just the side whose cRL equals the letter is ordered.
      // With "L" the left one gets true and the right one false.
      s->lOrder = sides == "B" || sides == s->cRL;
      // Diameters in mm. The plain crib has radius 70 / 2 = 35 all round; form "O" takes the
      // second diameter as well and has 35 at 0 degrees and 60 / 2 = 30 at 90 degrees.
      s->nDM1 = 70;
      s->nDM3 = 60;
    }
    return o;
  }
  // The second value of a shape point is its radius. The index equals the angle in degrees only
  // for a shape of 360 points, and an empty shape must not be passed, so callers assert the size
  // first.
  static double radiusAt(const platform::ArrayPtr& shape, int angle) {
    return (*(*shape)[angle].array())[1].number();
  }

  test::UiFixture f;
  test::MessageRecorder messages;
  QWidget host;
  QPointer<Calculation> calc;
  RecordingPage* calcPage = nullptr;
  RecordingPage* formPage = nullptr;
  ui::XG_DesignSLE* field = nullptr;
};

// Each row gives the settings, the tab names expected and whether the shape tab's register shows.
// TYPE=KWE and TYPE=QNL hide the register but keep FORM among the page names, so code that goes by
// the names still finds the page.
TEST_F(CalculationWindow, TabsByInspectionKeyAndEditionDisabledUntilLoaded) {
  const struct {
    const char* ini;
    std::vector<std::string> tabs;
    bool formShown;
  } cases[] = {
      {"", {"CALC", "FORM"}, true},
      {"[CONFIGURATION]\nCALCMEAS=YES\n", {"CALC", "FORM", "MEAS"}, true},
      {"[CONFIGURATION]\nTYPE=KWE\n", {"CALC", "FORM"}, false},
      {"[CONFIGURATION]\nTYPE=QNL\nCALCMEAS=YES\n", {"CALC", "FORM", "MEAS"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    settings(c.ini);
    // The window of the previous row goes before the next one is opened; on the first row the
    // pointer is null and nothing happens.
    delete calc.data();
    Calculation& w = open();
    EXPECT_EQ(w.aPageNames, c.tabs);
    EXPECT_EQ(w.oFormTab->oRegister->isVisibleTo(&host), c.formShown);
    ASSERT_TRUE(w.oFormDlg);  // made even where its tab is hidden
    EXPECT_EQ(ui::fromQString(w.oCalcTab->oRegister->text()), "Lens");
    EXPECT_TRUE(w.oFormTab->isdisabled());
    // The inspection tab is created only with CALCMEAS=YES, which is also the only case with three
    // names. Elsewhere the pointer is null, hence the guard before it is used.
    EXPECT_EQ(bool(w.oMeasTab), c.tabs.size() == 3);
    if (w.oMeasTab) {
      EXPECT_TRUE(w.oMeasTab->isdisabled());
      EXPECT_TRUE(w.oMeasDlg);
    }
    EXPECT_EQ(w.getTab(), 1);
    EXPECT_FALSE(w.lLoad);
    // Before a load the other tabs refuse; the shape page goes back to its
    // thickness view all the same.
    formPage->calls.clear();
    // The refusal is silent for the caller: the current tab stays 1. The page call comes even so,
    // which is why the list was cleared just before.
    w.ChangeTabPage("FORM");
    EXPECT_EQ(w.getTab(), 1);
    EXPECT_EQ(formPage->calls, std::vector<std::string>{"changeShowMode T"});
    // Saving with nothing loaded counts as success, so a caller that saves before going on is not
    // held up by an empty window.
    EXPECT_TRUE(w.SaveOrder());
  }
}

TEST_F(CalculationWindow, ButtonsAreWiredByNameAndAMissingOneIsSkipped) {
  Calculation& w = open();
  EXPECT_FALSE(button("oB_Calc01")->lDisable);
  // Printing and the 3D button start disabled because there is no result yet; calculating is
  // possible from the start.
  EXPECT_TRUE(button("oB_Calc02")->lDisable);
  EXPECT_TRUE(button("oB_Calc04")->lDisable);
  EXPECT_FALSE(button("oB_CalcForm04")->lDisable);
  // The calculate button calculates: without a library or a service the
  // order's lens is not calculated.
  ASSERT_TRUE(w.LoadOrder({}, Value(order("B"))));
  // post() only queues the click. The handler runs inside processEvents(), so the results may be
  // read only after it.
  ui::post(button("oB_Calc01"), ui::ev::LeftClick);
  test::processEvents();
  ASSERT_EQ(w.aResult->size(), 1u);
  // A status of -1 means that no calculation took place. The run still leaves one record for the
  // lens, so the pages and the print check have something to judge.
  EXPECT_EQ(element(*(*w.aResult)[0].array(), rec::Status).number(), -1);
  // The first window has to be gone before the second is opened, since both would use the same
  // public names. Deleting through the reference also resets calc.
  delete &w;
  // A page bar without any of them: the window opens all the same.
  Calculation& bare = open({});
  EXPECT_EQ(bare.getTab(), 1);
  // The second page bar registers no buttons, so this also shows that the name of the deleted
  // window's button is no longer held.
  EXPECT_FALSE(ui::isPublic("oB_Calc01"));
}

TEST_F(CalculationWindow, AnOrderObjectLoadsItsCribsAndIsHandedToThePages) {
  settings("[CALCULATION]\nACTIVECMP=YES\n");
  Calculation& w = open();
  formPage->calls.clear();
  auto o = order("B");
  // Only the left side becomes oval, so its radius changes from 35 at 0 degrees to 30 at 90
  // degrees while the right side stays round.
  o->oSideL->cForm = "O";
  // With 0 here the second diameter of 60 is not used either: the right crib comes out round with
  // a radius of 32.5, a diameter of 65 mm.
  o->oSideR->nDM1 = 0;  // no diameter: the default crib
  ASSERT_TRUE(w.LoadOrder({}, Value(o)));
  // The window works on the caller's object and not on a copy, so changes made through oOrderOrg
  // are seen by the caller and the other way round.
  EXPECT_EQ(w.oOrderOrg, o);  // the very object
  EXPECT_TRUE(w.lLoad);
  EXPECT_FALSE(w.oFormTab->isdisabled());
  EXPECT_EQ(w.getTab(), 1);
  EXPECT_EQ(host.focusWidget(), ui::findControl(calcPage, "oLensTypR2"));
  // The order of the calls matters: the page takes over the order, then the shape is drawn, then
  // the comparison types are filled. The last call comes only while the comparison is active;
  // without it the list ends at ShowShape.
  EXPECT_EQ(calcPage->calls, (std::vector<std::string>{"LoadOrder(.T.)", "ShowShape", "FillCmpType"}));
  EXPECT_EQ(formPage->calls, std::vector<std::string>{"LoadOrder"});
  ASSERT_EQ(w.aTrcR->size(), 360u);
  ASSERT_EQ(w.aTrcL->size(), 360u);
  EXPECT_NEAR(radiusAt(w.aTrcR, 0), 32.5, 1e-9);
  EXPECT_NEAR(radiusAt(w.aTrcR, 90), 32.5, 1e-9);
  EXPECT_NEAR(radiusAt(w.aTrcL, 0), 35, 1e-9);
  EXPECT_NEAR(radiusAt(w.aTrcL, 90), 30, 1e-9);
  EXPECT_TRUE(messages->boxes().empty());

  // Only the left side ordered, with the comparison off; now the oval is
  // one the crib maker refuses: that side is emptied, not kept.
  settings("");
  calcPage->calls.clear();
  auto left = order("L");
  left->oSideL->cForm = "O";
  // Both diameters are now 70, so an oval without two different axes is asked for. The earlier
  // pair of 70 and 60 was accepted.
  left->oSideL->nDM3 = 70;
  std::vector<std::string> logged;
  auto saved = platform::setRuntimeLogHook([&](std::string_view l) { logged.emplace_back(l); });
  ASSERT_TRUE(w.LoadOrder({}, Value(left)));
  platform::setRuntimeLogHook(saved);
  EXPECT_TRUE(w.aTrcR->empty());
  EXPECT_TRUE(w.aTrcL->empty());
  // One line for the ordered left side only. The right side is empty because it was not ordered,
  // and that is not worth a log entry.
  ASSERT_EQ(logged.size(), 1u);
  // The log names the side and the trimmed order number, which is what is needed to find the order
  // whose crib could not be made.
  EXPECT_NE(logged[0].find("side L of order 1001"), std::string::npos);
  EXPECT_EQ(calcPage->calls, (std::vector<std::string>{"LoadOrder", "ShowShape"}));
}

TEST_F(CalculationWindow, TheShapeDecentrationGoesIntoTheCentreOffsetsByLensGroup) {
  Calculation& w = open();
  const Value sentinel = Value::newArray({Value(9.0), Value(9.0)});
  // Group "0" takes the decentration as it is, 2.5 and 1. Group "2" subtracts the pair in aBCSG:
  // 2.5 - 2 = 0.5 and 1 - (-5) = 6. An empty or unknown group writes nothing, so the 9 set
  // beforehand stays.
  const struct {
    const char* group;
    double x, y;  // the left pairs after the load; 9 where they stay
  } cases[] = {{"0", 2.5, 1}, {"2", 0.5, 6}, {"", 9, 9}, {"X", 9, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // Index 1 is the left eye. Every lens gets an array of its own, so a write to one lens's pair
    // cannot show up in the other and hide that the loop in the window skipped it.
    for (Value& lens : *w.aFCBC) (*lens.array())[1] = Value::newArray({Value(9.0), Value(9.0)});
    auto o = order("L");
    o->oForm->lForm = true;  // a shape record without tracer data
    o->oForm->oSideL->nDecX = 2.5;
    o->oForm->oSideL->nDecY = 1;
    // The product the lookup leaves (there is no catalogue here).
    w.oProductL->cGroup = c.group;
    // Set before the load, because the load reads group and pair from the product when it fills
    // the offsets.
    w.oProductL->aBCSG = Value::newArray({Value(2.0), Value(-5.0)}).array();
    ASSERT_TRUE(w.LoadOrder({}, Value(o)));
    // The shape record alone is enough for the order to count as having a shape; no traced points
    // are needed.
    EXPECT_TRUE(o->lForm);
    for (const Value& lens : *w.aFCBC) {
      const platform::Array& p = *(*lens.array())[1].array();
      EXPECT_DOUBLE_EQ(p[0].number(), c.x);
      EXPECT_DOUBLE_EQ(p[1].number(), c.y);
    }
    // The right side is not ordered: its shape is empty.
    EXPECT_TRUE(w.aTrcR->empty());
  }
}

TEST_F(CalculationWindow, NothingToLoadIsRefusedAndLeavesTheWindowCleared) {
  Calculation& w = open();
  // A successful load first, so that the refusals below have a state to clear: lLoad was true and
  // the shape tab enabled.
  ASSERT_TRUE(w.LoadOrder({}, Value(order("B"))));
  // What the clearing empties on the comparison page and what it keeps.
  auto* box = new ui::XG_DesignCheckBox(calcPage, {0, 90}, {20, 20});
  box->setData(true);
  auto* group = new QWidget(calcPage);
  // The extra widget puts the next field three levels below the page. Clearing reaches controls
  // directly on the page and those at this third level, but not the one directly in the group.
  auto* inner = new QWidget(group);
  auto* deep = new ui::XG_DesignSLE(inner, {0, 0}, {40, 20});
  auto* shallow = new ui::XG_DesignSLE(group, {0, 0}, {40, 20});
  deep->setData("1.2");
  shallow->setData("kept");
  field->setData("4711");
  // A nil value and a value of the wrong type are both refused, each with its own message box. The
  // second pass also shows that refusing an already cleared window works.
  for (const Value& nothing : {Value(), Value("not an order")}) {
    ASSERT_FALSE(w.LoadOrder({}, nothing));
    EXPECT_FALSE(w.lLoad);
    EXPECT_TRUE(w.oFormTab->isdisabled());
  }
  EXPECT_FALSE(box->getData());
  EXPECT_EQ(deep->getData(), "");
  EXPECT_EQ(shallow->getData(), "kept");
  EXPECT_EQ(field->getData(), "");
  ASSERT_EQ(messages->boxes().size(), 2u);
  EXPECT_EQ(messages->boxes()[0].text, "Not loaded");
  EXPECT_EQ(messages->boxes()[0].title, "Calculation");
}

// The lens optics read the window's members by name.
TEST_F(CalculationWindow, TheLensOpticsReadTheWindowsMembersByName) {
  Calculation& w = open();
  // The value wraps the live window, so reads and writes by name act on its C++ members; the write
  // of nErrorR below is seen directly in w.
  const Value value = w.asValue();
  EXPECT_EQ(platform::getMember(value, "cMode").value.text(), "C");
  EXPECT_TRUE(platform::getMember(value, "aFCBC").value.isArray());
  EXPECT_TRUE(platform::getMember(value, "oProductR").value.isObject());
  EXPECT_TRUE(platform::getMember(value, "oCalcIni").value.isObject());
  // Writing by name can fail, for instance on an unknown member, so the result is checked and not
  // just the member afterwards.
  ASSERT_TRUE(platform::setMember(value, "nErrorR", Value(3)).ok());
  EXPECT_EQ(w.nErrorR, 3);

  // A compensating prism of the window goes into the total.
  w.nPrvMCompR = 2;
  w.nPrvACompR = 90;
  // The job carries the single label LIND and so no prism of its own. The total is therefore
  // exactly the window's compensating prism: amount 2 at axis 90.
  const Value job = optics::test::jobWith({{"LIND", "1.5"}});
  // The result holds the amount first and the axis in degrees second.
  const std::vector<double> p = optics::TOTALPRISM("R", job, value, {});
  EXPECT_NEAR(p[0], 2, 1e-9);
  EXPECT_NEAR(p[1], 90, 1e-9);
}

// The newer library is chosen by the files of the program folder (names in
// any case), never by one planted in the working folder.
TEST_F(CalculationWindow, TheLibraryFilesAreLookedUpInTheProgramFolder) {
  // These files go into the folder the test program itself runs from, so each has to be removed
  // again whatever the outcome of the row.
  const fs::path folder = platform::programFolder();
  // Creates the file on construction and removes it on destruction, also when an assertion leaves
  // the test early. The objects are kept through unique_ptr so that the list can grow without a
  // copied object removing its file too soon.
  struct Planted {
    fs::path path;
    Planted(const fs::path& p) : path(p) { std::ofstream(p) << "x"; }
    ~Planted() { fs::remove(path); }
  };
  // The setting and the files decide different things. lCalcQT needs CALCULATIONQT=YES and a file
  // in the program folder, while the name follows the files alone: with the setting at NO the MV
  // name is still chosen. With files only in the working folder both fall back, to false and the
  // plain name.
  const struct {
    const char* ini;
    std::vector<std::string> programFiles, workFiles;
    bool qt;
    const char* name;
  } cases[] = {
      {"[CONFIGURATION]\nCALCULATIONQT=YES\n",
       {"MarduvinQT.dll", "MarduvinQT_MV.dll"},
       {},
       true,
       "MarduvinQT_MV.dll"},
      {"[CONFIGURATION]\nCALCULATIONQT=YES\n", {"marduvinqt.DLL"}, {}, true, "MarduvinQT.dll"},
      {"[CONFIGURATION]\nCALCULATIONQT=NO\n",
       {"MarduvinQT.dll", "MarduvinQT_MV.dll"},
       {},
       false,
       "MarduvinQT_MV.dll"},
      {"[CONFIGURATION]\nCALCULATIONQT=YES\n",
       {},
       {"MarduvinQT.dll", "MarduvinQT_MV.dll"},
       false,
       "MarduvinQT.dll"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    settings(c.ini);
    std::vector<std::unique_ptr<Planted>> files;
    for (const auto& n : c.programFiles) files.push_back(std::make_unique<Planted>(folder / n));
    for (const auto& n : c.workFiles) files.push_back(std::make_unique<Planted>(f.dir.path() / n));
    // The constructor alone makes the choice, so create() is not called. The planted files live to
    // the end of the loop body and therefore longer than this window.
    Calculation w(&host, nullptr, {0, 0}, {100, 100});
    EXPECT_EQ(w.lCalcQT, c.qt);
    EXPECT_EQ(w.cCalcQTName, c.name);
  }
}

// The window's evaluation: the message file of the language (else the
// English one), the inspection tab, the original lens's answer kept.
TEST_F(CalculationWindow, AnAnswerIsEvaluatedWithTheLanguagesMessageFile) {
  settings("[CONFIGURATION]\nCALCMEAS=YES\n");
  Calculation& w = open();
  // An XSTATUS line holds side, number, text and kind, separated by semicolons. The number is
  // looked up in the message file; the text and kind serve when it has no entry there.
  const std::string failed = "STATUS=2\r\nXSTATUS=R;-1102;x;E\r\n";
  f.dir.write("Calc_en.ini", "[LANG]\n-1102=Blank too small\n");
  EXPECT_EQ(element(*w.EvaluateVCACalc(failed, "CMP"), rec::Message, 1).text(), "Blank too small");
  // Only the answer for the original lens is kept in oVCA. An evaluation tagged CMP leaves it nil,
  // so the inspection page cannot pick up the comparison lens's data.
  EXPECT_TRUE(w.oVCA.isNil());
  f.dir.write("Calc_en.ini", "[LANG]\n");
  // With no entry for -1102 the message is built from the answer itself: kind E gives "ERROR: "
  // and the text x follows. The window was not reopened, so the message file is read anew for the
  // evaluation.
  EXPECT_EQ(element(*w.EvaluateVCACalc(failed, "CMP"), rec::Message, 1).text(), "ERROR: x");

  EXPECT_TRUE(w.oMeasTab->isdisabled());
  // The empty part after the semicolon belongs to the left eye. The inspection value for one eye
  // is enough to enable the tab.
  const platform::ArrayPtr r = w.EvaluateVCACalc("STATUS=0\r\nINSSPH=1.25;\r\n", "ORG");
  EXPECT_EQ(element(*r, rec::InsSph, 1).number(), 1.25);
  EXPECT_FALSE(w.oMeasTab->isdisabled());
  EXPECT_TRUE(w.oVCA.isObject());
}

// A grid of 10 degrees and 5 mm out to 80 mm whose thickness is
// 2 + diameter / 10 + angle / 100 mm; heights in hundredths.
platform::ArrayPtr thicknessGrid() {
  // Each node holds angle, diameter, lower height and upper height. The thickness is the
  // difference of the heights divided by 100: at 40 degrees and 25 mm it is (50 + 200 + 250 + 40 -
  // 50) / 100 = 4.9 mm.
  auto grid = std::make_shared<platform::Array>();
  for (int a = 0; a < 360; a += 10)
    for (int d = 5; d <= 80; d += 5)
      grid->push_back(Value::newArray({Value(a), Value(d), Value(50.0), Value(50.0 + 200 + d * 10 + a)}));
  return grid;
}

TEST_F(CalculationWindow, ThicknessAtPointsOfTheGrid) {
  Calculation& w = open();
  w.aC3DOrgR = thicknessGrid();
  (*(*w.aBCThk)[0].array())[0] = Value(2.0);
  (*(*w.aBCThk)[1].array())[0] = Value(1.5);
  // The grid counts in diameters, the point in radii, so radius 12.5 meets the 25 mm ring. At
  // radius 1 the value lies 2/5 of the way from the centre's 2 mm to 2.9 mm: 2.36. At 355 degrees
  // 8 and 4.5 mm average to 6.25; at 359 degrees 0.1 * 8 + 0.9 * 4.5 = 4.85. Diameter 90 lies
  // beyond the 80 mm ring and gives 0.
  const struct {
    double angle, radius;
    const char* type;
    double x;  // offset of the right side's grid
    double thickness;
  } cases[] = {
      {0, 0, "", 0, 2},           // the centre
      {40, 12.5, "ORG", 0, 4.9},  // a node
      {40, 1, "", 0, 2.36},       // between the centre and the 5 mm node
      {355, 12.5, "", 0, 6.25},   // across the seam, equal weights
      {359, 12.5, "", 0, 4.85},   // the 0 degree nodes weigh 0.9
      {0, 45, "", 0, 0},          // outside the outermost ring
      {0, 2, "", 2, 2},           // moved onto the centre by the offset
      {40, 12.5, "CMP", 0, 0},    // no comparison grid
      {0, 0, "CMP", 0, 1.5},      // but its centre thickness
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " " + std::to_string(c.radius) + " " + c.type);
    (*(*w.aFCBC)[0].array())[0] = Value::newArray({Value(c.x), Value(0.0)});
    // The work array is always filled to four entries, of which the last is the thickness. Outside
    // the grid that entry has to be 0 as well, since callers may read it in place of the return
    // value.
    platform::Array thk;
    EXPECT_NEAR(w.GetThickness("R", {Value(c.angle), Value(c.radius)}, c.type, &thk), c.thickness, 1e-9);
    ASSERT_EQ(thk.size(), 4u);
    if (c.thickness == 0) {
      EXPECT_EQ(thk[3].number(), 0);
    }
  }
  // A grid replaced (of the same size) or changed in size is looked up anew.
  (*(*w.aFCBC)[0].array())[0] = Value::newArray({Value(0.0), Value(0.0)});
  platform::ArrayPtr thicker = thicknessGrid();
  // 100 hundredths more on the upper height make every node 1 mm thicker, so the node's 4.9
  // becomes 5.9 and, after the second round below, 6.9.
  for (Value& n : *thicker) (*n.array())[3] = Value((*n.array())[3].number() + 100);
  w.aC3DOrgR = thicker;
  EXPECT_NEAR(w.GetThickness("R", {Value(40.0), Value(12.5)}), 5.9, 1e-9);
  // Removes the node at 350 degrees and 80 mm, far from the point asked for. It changes only the
  // size, which is how the window notices that a grid it already knows was altered in place.
  thicker->pop_back();
  for (Value& n : *thicker) (*n.array())[3] = Value((*n.array())[3].number() + 100);
  EXPECT_NEAR(w.GetThickness("R", {Value(40.0), Value(12.5)}), 6.9, 1e-9);

  // By name, the work array filled through the caller's reference.
  (*(*w.aFCBC)[0].array())[0] = Value::newArray({Value(0.0), Value(0.0)});
  // Passed by reference as the fourth argument, as callers by name do. Passed by value, the filled
  // entries would not be assured to reach the caller.
  Value work = Value::newArray({});
  platform::ArgList args;
  args.add(Value("R")).add(Value::newArray({Value(0.0), Value(0.0)})).add(Value("ORG")).ref(work);
  const platform::EvalResult r = platform::callMethod(w.asValue(), "GetThickness", args);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_DOUBLE_EQ(r.value.number(), 2);
  ASSERT_EQ(work.array()->size(), 4u);
  EXPECT_DOUBLE_EQ((*work.array())[3].number(), 2);
}

TEST_F(CalculationWindow, EdgeThicknessFromTheGridOrTheDeliveredList) {
  Calculation& w = open();
  ASSERT_TRUE(w.LoadOrder({}, Value(order("B"))));  // 360-point cribs of 35 mm
  (*(*w.aBCThk)[0].array())[0] = Value(2.0);
  // With neither grid nor result there is nothing to measure, and an unknown lens tag is treated
  // alike: an empty list, not null, so callers can ask for its size at once.
  EXPECT_TRUE(w.CalcEdgeThickness("ORG", "R")->empty());
  EXPECT_TRUE(w.CalcEdgeThickness("XYZ", "R")->empty());

  // Sets one record with a constant edge thickness of 1.5 for both eyes. The rec numbers count
  // from 1, hence the - 1 wherever the array is indexed directly.
  const auto delivered = [&](size_t count) {
    auto record = std::make_shared<platform::Array>(rec::Size);
    auto list = std::make_shared<platform::Array>(count, Value(1.5));
    (*record)[rec::EdgeList - 1] = Value::newArray({Value(list), Value(list)});
    w.aResult = Value::newArray({Value(record)}).array();
  };
  for (size_t count : {180u, 360u}) {
    delivered(count);
    const platform::ArrayPtr edge = w.CalcEdgeThickness("ORG", "L");
    // The edge has as many points as the delivered list, not as many as the shape: 180 values give
    // 180 points. Each point holds the shape's radius as its second and the thickness as its third
    // value.
    ASSERT_EQ(edge->size(), count);
    EXPECT_DOUBLE_EQ((*(*edge)[0].array())[2].number(), 1.5);
    EXPECT_NEAR((*(*edge)[0].array())[1].number(), 35, 1e-6);
    EXPECT_TRUE(w.CalcEdgeThickness("CMP", "L")->empty());  // no second record
  }
  // The grid wins over the list.
  w.aC3DOrgR = thicknessGrid();
  const platform::ArrayPtr edge = w.CalcEdgeThickness("ORG", "R");
  ASSERT_EQ(edge->size(), 360u);
  EXPECT_NEAR((*(*edge)[0].array())[2].number(), 2 + 7 + 0, 1e-9);  // 0 degrees, 70 mm across
}

// A record as the evaluation gives it: status, centre 2 mm, no angles, the
// grid given for both eyes and the inward offsets.
platform::ArrayPtr record(double status, const platform::ArrayPtr& grid, const char* inR = "",
                          const char* inL = "") {
  auto r = std::make_shared<platform::Array>(rec::Size);
  const auto pair = [](Value a, Value b) { return Value::newArray({std::move(a), std::move(b)}); };
  (*r)[rec::Status - 1] = Value(status);
  // A failed lens has a status and nothing else; its other entries stay nil. The grid argument is
  // not used then, which is why callers pass {} for it.
  if (status != 0) return r;
  (*r)[rec::CentreThk - 1] = pair(Value(2.0), Value(2.0));
  (*r)[rec::OpticalThk - 1] = pair(Value(0.0), Value(3.3));
  // An edge thickness of 5.5 appears nowhere in the grids, so a test can tell a delivered value
  // that was kept from one the window worked out.
  for (int n : {rec::MaxEdge, rec::MinEdge}) (*r)[n - 1] = pair(Value(5.5), Value(5.5));
  // An angle of -1 stands for none delivered. It makes the window search the edge itself and
  // replace the thickness with it, whereas a delivered angle keeps the delivered thickness.
  for (int n : {rec::MaxAngle, rec::MinAngle}) (*r)[n - 1] = pair(Value(-1.0), Value(-1.0));
  (*r)[rec::Grid - 1] = pair(Value(grid), Value(grid));
  (*r)[rec::FcbcIn - 1] = pair(Value(inR), Value(inL));
  (*r)[rec::FcbcUp - 1] = pair(Value("0"), Value("0"));
  return r;
}

// Puts each marker into one text of kind, lens and rounded angle, such as "MIN ORG 0", so that
// lists can be compared whole.
std::vector<std::string> markers(const platform::ArrayPtr& list) {
  std::vector<std::string> out;
  for (const Value& m : *list) {
    const platform::Array& a = *m.array();
    out.push_back(a[0].text() + " " + a[1].text() + " " + std::to_string(std::lround(a[2].number())));
  }
  return out;
}

TEST_F(CalculationWindow, ResultsCompleteTheRecordsSetMarkersAndGoToThePages) {
  Calculation& w = open();
  ASSERT_TRUE(w.LoadOrder({}, Value(order("B"))));
  calcPage->calls.clear();
  formPage->calls.clear();
  const platform::ArrayPtr grid = thicknessGrid();

  // The order's lens only; the left offset is mirrored.
  platform::ArrayPtr org = record(0, grid, "", "1.5");
  // ShowResult completes the record it is given in place, so the checks below read the changed
  // values from org itself.
  w.ShowResult({Value(org)});
  EXPECT_EQ(calcPage->calls, std::vector<std::string>{"ShowResult ORG"});
  EXPECT_EQ(formPage->calls, (std::vector<std::string>{"ShowResult ORG", "ChangeForm SHAPE"}));
  EXPECT_EQ(w.aC3DOrgR->size(), grid->size());
  const platform::Array& left = *(*(*w.aFCBC)[0].array())[1].array();
  // Inward points the opposite way on the left eye, so the delivered 1.5 is stored as -1.5.
  EXPECT_DOUBLE_EQ(left[0].number(), -1.5);
  // Thinnest at 0 degrees (2 + 7), thickest at 350 (2 + 7 + 3.5) on the right's 70 mm crib.
  EXPECT_NEAR(element(*org, rec::MinEdge, 1).number(), 9, 1e-9);
  EXPECT_EQ(element(*org, rec::MinAngle, 1).number(), 0);
  EXPECT_NEAR(element(*org, rec::MaxEdge, 1).number(), 12.5, 1e-9);
  EXPECT_EQ(element(*org, rec::MaxAngle, 1).number(), 350);
  EXPECT_NEAR(element(*org, rec::OpticalThk, 1).number(), 2, 1e-9);  // no decentration: the centre
  EXPECT_EQ(element(*org, rec::OpticalThk, 2).number(), 3.3);        // given: kept
  EXPECT_EQ(markers(w.aEdgeMarkerR), (std::vector<std::string>{"MIN ORG 0", "MAX ORG 350"}));
  EXPECT_EQ(w.aEdgeThkOrgR->size(), 360u);

  // The order's lens failed, the comparison lens calculated with delivered
  // angles; 360 marks the point of 0 degrees.
  w.aC3DOrgR->clear();
  w.aC3DOrgL->clear();
  calcPage->calls.clear();
  platform::ArrayPtr cmp = record(0, grid);
  (*(*cmp)[rec::MinAngle - 1].array())[0] = Value(359.0);
  (*(*cmp)[rec::MaxAngle - 1].array())[0] = Value(360.0);
  w.ShowResult({Value(record(3, {})), Value(cmp)});
  EXPECT_EQ(calcPage->calls, (std::vector<std::string>{"ShowResult ORG", "ShowResult CMP"}));
  EXPECT_TRUE(w.aC3DOrgR->empty());
  // The markers follow the comparison lens because the original one failed and offers no edge to
  // mark.
  EXPECT_EQ(markers(w.aEdgeMarkerR), (std::vector<std::string>{"MIN CMP 359", "MAX CMP 0"}));
  EXPECT_EQ(element(*cmp, rec::MinEdge, 1).number(), 5.5);  // delivered with its angle: kept

  // No grid and no delivered list: the delivered values stay, no markers.
  platform::ArrayPtr bare = record(0, std::make_shared<platform::Array>());
  w.ShowResult({Value(bare)});
  EXPECT_EQ(element(*bare, rec::MinEdge, 1).number(), 5.5);
  EXPECT_EQ(element(*bare, rec::MaxAngle, 2).number(), -1);
  // Without an edge there is no angle to mark. The lists are emptied as well, so the markers of
  // the previous answer do not stay.
  EXPECT_TRUE(w.aEdgeMarkerR->empty());
  EXPECT_TRUE(w.aEdgeMarkerL->empty());
}

// An answer with edge lists and no grid: at the optical centre, where the
// decentration puts it, each eye has its centre thickness.
TEST_F(CalculationWindow, WithoutAGridTheOpticalCentreHasTheCentreThickness) {
  Calculation& w = open();
  auto o = order("B");
  // The decentration equals the offset the record delivers: 2 inward for the right eye, and -2 for
  // the left, whose delivered 2.0 is mirrored. The optical centre therefore falls on the lens's
  // centre, where the thickness of 2.0 is known without a grid.
  o->oForm->oSideR->nDecX = 2.0;
  o->oForm->oSideL->nDecX = -2.0;
  for (auto* fs : {o->oForm->oSideR.get(), o->oForm->oSideL.get()}) fs->nDecY = 0.5;
  ASSERT_TRUE(w.LoadOrder({}, Value(o)));
  platform::ArrayPtr r = record(0, std::make_shared<platform::Array>(), "2.0", "2.0");
  const auto pair = [](Value a, Value b) { return Value::newArray({std::move(a), std::move(b)}); };
  (*r)[rec::FcbcUp - 1] = pair(Value("0.5"), Value("0.5"));
  (*r)[rec::OpticalThk - 1] = pair(Value(0.0), Value(0.0));
  const Value edges = Value::newArray(platform::Array(360, Value(4.5)));
  (*r)[rec::EdgeList - 1] = pair(edges, edges);
  // The delivered edge list is looked up in aResult and not in the records passed to ShowResult,
  // so it has to be set first. With it the thinnest edge becomes 4.5 in place of the delivered
  // 5.5.
  w.aResult = Value::newArray({Value(r)}).array();
  w.ShowResult(*w.aResult);
  for (int eye : {1, 2}) {
    SCOPED_TRACE(eye);
    EXPECT_DOUBLE_EQ(element(*r, rec::OpticalThk, eye).number(), 2.0);
    EXPECT_EQ(element(*r, rec::MinEdge, eye).number(), 4.5);
  }
}

TEST_F(CalculationWindow, AfterARunThePrintButtonNeedsEveryLensAskedFor) {
  Calculation& w = open();
  ASSERT_TRUE(w.LoadOrder({}, Value(order("B"))));
  const platform::ArrayPtr grid = thicknessGrid();
  // An empty answer still evaluates to a record, so the run has one entry but no calculated lens.
  // The case without any record is tested separately below.
  const Value empty = Value(w.EvaluateVCACalc("", "ORG"));
  const Value unlabelled = Value(w.EvaluateVCACalc("JOB=1\r\n", "ORG"));
  const Value ok = Value(record(0, grid)), failed = Value(record(3, {}));
  // Printing needs every lens that was asked for, so with compare set one failed or absent record
  // is enough to refuse it. The shape tab needs only one calculated lens, whichever it is.
  const struct {
    const char* why;
    std::vector<Value> records;
    bool compare, print, form;
  } cases[] = {
      {"empty answer", {empty}, false, false, false},
      {"answer without STATUS", {unlabelled}, false, false, false},
      {"no record", {}, false, false, false},
      {"order's lens", {ok}, false, true, true},
      {"both lenses", {ok, ok}, true, true, true},
      {"comparison failed", {ok, failed}, true, false, true},
      {"order's lens failed", {failed, ok}, true, false, true},
      {"comparison asked, none came", {ok}, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Each row starts with printing allowed and the shape tab disabled, the opposite of what a
    // fresh window and a good run leave. A row that expects otherwise passes only if
    // finishCalculation really switches the control.
    button("oB_Calc02")->enable();
    w.oFormTab->disable();
    w.finishCalculation(platform::Array(c.records.begin(), c.records.end()), c.compare);
    EXPECT_EQ(!button("oB_Calc02")->lDisable, c.print);
    EXPECT_EQ(!w.oFormTab->isdisabled(), c.form);
  }
  // aResult, which the sheet prints, holds the records as completed for the pages.
  platform::ArrayPtr shown = record(0, grid);
  w.finishCalculation({Value(shown)}, false);
  // The run completes copies of the records: the caller's keeps the delivered 5.5 while the one in
  // aResult has the 9 mm found on the grid.
  EXPECT_EQ(element(*shown, rec::MinEdge, 1).number(), 5.5);  // the caller's records as evaluated
  EXPECT_NEAR(element(*(*w.aResult)[0].array(), rec::MinEdge, 1).number(), 9, 1e-9);
  EXPECT_TRUE(button("oB_Calc04")->lDisable);
  // The button for the 3D view depends on this flag alone among the values changed here; the same
  // record leaves it disabled while l3D is false.
  w.l3D = true;
  w.finishCalculation({Value(shown)}, false);
  EXPECT_FALSE(button("oB_Calc04")->lDisable);
}

// What the window hands the order sheet, caught by name.
struct PrintCalls {
  // Replaces the registered PRINTORDER with one that records its arguments and reports success.
  // The values are copied out because the argument object belongs to the call.
  PrintCalls() {
    platform::functions().add("PRINTORDER", [this](platform::CallArgs& a) {
      std::vector<Value> args;
      for (size_t i = 0; i < a.count(); ++i) args.push_back(a[i]);
      calls.push_back(args);
      return Value(true);
    });
  }
  // The recording function captures this object, so it must not stay registered once the object is
  // gone. The one put in its place captures nothing and answers false.
  ~PrintCalls() {
    platform::functions().add("PRINTORDER", [](platform::CallArgs&) { return Value(false); });
  }
  std::vector<std::vector<Value>> calls;
};

// Reads one column of the thickness table. A nil cell becomes -1, which keeps an empty cell apart
// from a thickness of 0.
std::vector<double> column(const Value& table, size_t c) {
  std::vector<double> out;
  for (const Value& row : *table.array()) {
    const Value& v = (*row.array())[c];
    out.push_back(v.isNil() ? -1 : v.number());
  }
  return out;
}

TEST_F(CalculationWindow, TheSheetGetsTheThicknessTableAndTheResults) {
  PrintCalls printed;
  Calculation& w = open();
  auto* compare = new ui::XG_DesignCheckBox(calcPage, {0, 90}, {20, 20});
  compare->setObjectName("lLens2");
  // Without a result PrintResult refuses before it reaches PRINTORDER, so no arguments are
  // recorded.
  EXPECT_FALSE(w.PrintResult());  // no result yet
  EXPECT_TRUE(printed.calls.empty());

  auto o = order("R");
  o->oForm->oSideR->aDrillhole = std::make_shared<platform::Array>();
  // Seven holes for a table with room for six: four edge points and six holes make its ten rows.
  // Each hole lies at radius 10 and 0 degrees, so it measures 2 + 20 / 10 = 4 mm.
  for (int i = 0; i < 7; ++i)
    o->oForm->oSideR->aDrillhole->push_back(Value::newArray({Value(10.0), Value(0.0)}));
  ASSERT_TRUE(w.LoadOrder({}, Value(o)));
  const platform::ArrayPtr grid = thicknessGrid();
  w.aResult = Value::newArray({Value(record(0, grid))}).array();
  (*(*w.aBCThk)[0].array())[0] = Value(2.0);
  w.aC3DOrgR = grid;
  ASSERT_TRUE(w.PrintResult());
  ASSERT_EQ(printed.calls.size(), 1u);
  std::vector<Value> args = printed.calls[0];
  // Nine arguments without a comparison lens; with one calculated there are ten.
  ASSERT_EQ(args.size(), 9u);
  EXPECT_TRUE((*args[0].array())[0].isObject());
  EXPECT_TRUE((*args[0].array())[1].isNil());
  EXPECT_EQ(args[1].text(), "C");
  EXPECT_EQ(args[6].array(), w.aResult);
  // Right: 0, 180, 90, 270 degrees on the 70 mm crib, then six of the seven holes.
  const std::vector<double> right = column(args[7], 0);
  // The edge points on the 70 mm crib: 9 at 0 degrees, 9 + 1.8 at 180, 9 + 0.9 at 90 and 9 + 2.7
  // at 270.
  const std::vector<double> expected{9, 10.8, 9.9, 11.7, 4, 4, 4, 4, 4, 4};
  for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(right[i], expected[i], 1e-9) << i;
  // A side that is not ordered gives zeros, while a lens that was not asked for leaves its cells
  // nil. The sheet can tell the two apart.
  EXPECT_EQ(column(args[7], 1), std::vector<double>(10, 0));   // left not ordered
  EXPECT_EQ(column(args[7], 2), std::vector<double>(10, -1));  // no comparison

  // Both sides, no grid: the delivered lists by angle.
  ASSERT_TRUE(w.LoadOrder({}, Value(order("B"))));
  // The values are 1 to n, so a value read back is its own position plus one and shows which entry
  // was picked.
  const auto listed = [](size_t n) {
    auto list = std::make_shared<platform::Array>();
    for (size_t i = 1; i <= n; ++i) list->push_back(Value(static_cast<double>(i)));
    return Value(list);
  };
  // The entry is chosen by the share of the full circle. With 36 values one step is 10 degrees, so
  // 180 degrees is entry 18 with the value 19. The left eye has 0 and 180 exchanged, and a list
  // with one value serves all angles.
  for (const auto& [n, r, l] :
       {std::tuple{36u, std::vector<double>{1, 19, 10, 28}, std::vector<double>{19, 1, 10, 28}},
        std::tuple{360u, std::vector<double>{1, 181, 91, 271}, std::vector<double>{181, 1, 91, 271}},
        std::tuple{1u, std::vector<double>{1, 1, 1, 1}, std::vector<double>{1, 1, 1, 1}}}) {
    SCOPED_TRACE(n);
    platform::ArrayPtr rec0 = record(0, std::make_shared<platform::Array>());
    (*rec0)[rec::EdgeList - 1] = Value::newArray({listed(n), listed(n)});
    w.aResult = Value::newArray({Value(rec0)}).array();
    const platform::ArrayPtr table = w.thicknessTable();
    std::vector<double> got = column(Value(table), 0), gotL = column(Value(table), 1);
    EXPECT_EQ(std::vector<double>(got.begin(), got.begin() + 4), r);
    EXPECT_EQ(std::vector<double>(gotL.begin(), gotL.begin() + 4), l);
    EXPECT_EQ(got[4], -1);  // no drill holes
  }

  // The comparison ticked: printed only with its record calculated; the
  // order's lens failing leaves its columns empty, the order still printed.
  compare->setData(true);
  printed.calls.clear();
  w.aResult = Value::newArray({Value(record(0, grid))}).array();
  EXPECT_FALSE(w.PrintResult());
  // The position in the list tells the lenses apart: first the order's, then the comparison's. A
  // failed first record therefore has to stay in its place.
  w.aResult = Value::newArray({Value(record(3, {})), Value(record(0, grid))}).array();
  w.aC3DCmpR = grid;
  w.aOrderCmp = Value::newArray({Value("cmp")});
  ASSERT_TRUE(w.PrintResult());
  ASSERT_EQ(printed.calls.size(), 1u);
  args = printed.calls[0];
  ASSERT_EQ(args.size(), 10u);
  EXPECT_EQ((*args[0].array())[0].object(), w.oOrderOrg);
  EXPECT_TRUE((*args[0].array())[1].isArray());
  // The order's lens failed, so its column is nil from top to bottom, although the order itself is
  // still the first object handed over.
  EXPECT_EQ(column(args[7], 0), std::vector<double>(10, -1));
  EXPECT_NEAR(column(args[7], 2)[0], 9, 1e-9);
}

// The real order sheet to the PDF printer, read back: the thickness rows of
// both eyes and the drill holes' values on one page.
TEST_F(CalculationWindow, TheCalculationSheetReadsBackFromThePdf) {
  const fs::path file = f.dir.path() / "calc.pdf";
  settings("[PRINTER]\nDEVNAME=PDF:" + file.string() + "\n[MEROVANT]\nDATAACCESS=DBASE\n" +
           "[CONFIGURATION]\nDATAACCESS=NONE\n");
  ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
  // PrintCalls leaves a PRINTORDER behind that answers false. Registering the real functions here
  // makes the test independent of which tests ran before it.
  print::registerPrintOrderFunctions(platform::functions());
  Calculation& w = open();
  auto o = order("B");
  // Radius 10 at 0 degrees and 20 at 90 degrees: 4.0 and 6.9 mm on the grid.
  o->oForm->oSideR->aDrillhole = Value::newArray({Value::newArray({Value(10.0), Value(0.0)}),
                                                  Value::newArray({Value(0.0), Value(20.0)})})
                                     .array();
  ASSERT_TRUE(w.LoadOrder({}, Value(o)));
  EXPECT_FALSE(w.PrintResult());  // nothing calculated: no printer opened
  EXPECT_FALSE(fs::exists(file));

  // At the end of a run, as the print button finds it: the right lens's
  // optical centre and both thinnest edges not delivered as the lens has them.
  w.finishCalculation({Value(record(0, thicknessGrid()))}, false);
  ASSERT_TRUE(w.PrintResult());
  EXPECT_EQ(test::pdfPages(file).count, 1);
  const std::string text = test::runTool("pdftotext", {"-layout", file.string(), "-"}).out;
  // The result rows as the pages show them: centre, the four points, thinnest and thickest edge.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(2\.0\s+9\.0\s+10\.8\s+9\.9\s+11\.7\s+9\.0\s+12\.5)")))
      << text;
  // Left eye: the delivered 3.3 is kept, and the first two edge points are exchanged against the
  // right eye's row.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(3\.3\s+10\.8\s+9\.0\s+9\.9\s+11\.7\s+9\.0\s+12\.5)")))
      << text;
  // Right: 0, 180, 90, 270 degrees on the 70 mm crib; left with 0 and 180 swapped.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(9\.0\s+10\.8\s+9\.9\s+11\.7)"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(10\.8\s+9\.0\s+9\.9\s+11\.7)"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex(R"(1\s+4\.0\s+2\s+6\.9)"))) << text;
  // A value that is not a number would be printed as text without any error, so the page is
  // searched for it.
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
}

// The shipped settings in both languages: the tabs' captions, and the
// window's picture with a loaded order.
TEST_F(CalculationWindow, TheShippedSettingsInGermanAndEnglish) {
  for (const char* name : {"LANG_en.INI", "MEROVANT.INI", "USER.INI", "SHELL.INI"})
    std::filesystem::remove(f.dir.path() / name);  // the shipped ones, not the fixture's
  ASSERT_TRUE(config::writeDefaultSettings(f.dir.path()));
  f.writeShell(f.dir.read("SHELL.INI"));
  const struct {
    const char* lang;
    std::vector<std::string> captions;
  } cases[] = {{"de", {"Glasvergleich", "Geometrie"}}, {"en", {"Lens comparison", "Geometry"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    f.dir.write("USER.INI", std::string("[LANGUAGE]\nLANG_GUI=") + c.lang + "\n");
    // The settings objects are renewed by hand because settings() would overwrite the shipped
    // MEROVANT.INI with the fixture's short one.
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    delete calc.data();
    // The pages as the program has them.
    Calculation::setPageBuilder({});
    calc = new Calculation(&host, nullptr, {4, 1}, {760, 520});
    Calculation& w = calc->create();
    host.resize(768, 528);
    host.show();
    w.show();
    // All captions are gathered and compared as one list, so an extra tab fails the test just as a
    // wrong text does.
    std::vector<std::string> captions;
    for (const ui::XG_DesignTabpage* p : w.aPages) captions.push_back(ui::fromQString(p->oRegister->text()));
    EXPECT_EQ(captions, c.captions);
    ASSERT_TRUE(w.LoadOrder({}, Value(order("B"))));
    EXPECT_TRUE(messages->boxes().empty());
    // The picture is saved for looking at and is not compared with anything, so a failed save does
    // not fail the test.
    w.grab().save(QString::fromStdString(std::string(ORV_PICTURE_DIR "/calculation-") + c.lang + ".png"));
  }
}

TEST_F(CalculationWindow, TheDataAccessKeys) {
  // Either key alone decides and neither gives DBASE. When the two name different stores the
  // window settles on none and keeps an empty text.
  const struct {
    const char* ini;
    const char* access;
  } cases[] = {{"", "DBASE"},
               {"[MEROVANT]\nDATAACCESS=DBASE\n", "DBASE"},
               {"[CONFIGURATION]\nDATAACCESS=SQL\n", "SQL"},
               {"[MEROVANT]\nDATAACCESS=DBASE\n[CONFIGURATION]\nDATAACCESS=SQL\n", ""}};
  for (const auto& c : cases) {
    settings(c.ini);
    Calculation w(&host, nullptr, {0, 0}, {100, 100});
    EXPECT_EQ(w.cDataAccess, c.access) << c.ini;
  }
}

// The calculation libraries: stand-ins installed in a program folder of the
// test's own under the names the installation gives them.
class CalculationRun : public CalculationWindow {
 protected:
  // The loader's folder is process-wide, so it is saved before it is changed. Mappings and the two
  // environment variables are cleared as well, since they would otherwise carry over from another
  // test.
  CalculationRun() : savedFolder_(platform::libraryLoader().folder()) {
    platform::libraryLoader().setFolder(programDir.path());
    platform::libraryLoader().clearMappings();
    ::unsetenv("ORV_CALC_MODE");
    ::unsetenv("ORV_CALC_ANSWER");
  }
  // Runs before the temporary program folder is removed, so the loader does not keep pointing at a
  // deleted folder.
  ~CalculationRun() override {
    platform::libraryLoader().clearMappings();
    platform::libraryLoader().setFolder(savedFolder_);
    ::unsetenv("ORV_CALC_MODE");
    ::unsetenv("ORV_CALC_ANSWER");
  }
  // The file is copied under the name the window looks for. Overwriting is allowed because a test
  // may install the same name again.
  void install(const std::string& name, const char* standIn = ORV_STANDIN_CALC) {
    fs::copy_file(standIn, programDir.path() / name, fs::copy_options::overwrite_existing);
  }
  // Returns the calls logged since the last time and removes the log. A test can therefore call it
  // without using the result, just to start the next step from an empty log.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    std::ifstream in(f.dir.path() / "standin-calls.log");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    fs::remove(f.dir.path() / "standin-calls.log");
    return out;
  }
  // The window loaded with an order of both eyes and the products' modes.
  Calculation& loaded(const std::string& modeR = "", const std::string& modeL = "") {
    Calculation& w = open();
    // EXPECT is used because an ASSERT can only stand in a function returning void, and this one
    // returns the window.
    EXPECT_TRUE(w.LoadOrder({}, Value(order("B"))));
    // Set after the load, so these are the modes CalcOrder finds whatever the load put into the
    // products.
    w.oProductR->cCalcMod = modeR;
    w.oProductL->cCalcMod = modeL;
    return w;
  }
  double status(const Calculation& w, size_t lens = 0) const {
    // -99 means that there is no record for the lens at all, which keeps it apart from -1, a
    // record of a lens not calculated.
    if (!w.aResult || w.aResult->size() <= lens) return -99;
    return element(*(*w.aResult)[lens].array(), rec::Status).number();
  }
  test::TempDir programDir;

 private:
  fs::path savedFolder_;
};

TEST_F(CalculationRun, TheRouteByTheInstalledLibrariesAndTheProductsModes) {
  // The newer library needs every mode named to be QT, and an empty one does not object. XB on one
  // side leads to the older library, and QT falls back to it when the newer one is not installed.
  // XB never uses the newer one unless CALCULATIONQT=YES overrides the modes.
  const struct {
    const char* why;
    std::vector<std::string> files;
    const char* ini;
    const char *modeR, *modeL;
    std::string first;  // the first call, with the file it came from
    double status;
  } cases[] = {
      {"older library", {"MARDUVIN.DLL"}, "", "XB", "XB", "Marduvin|4096|MARDUVIN.DLL", 0},
      {"both older ones: the MV one",
       {"MARDUVIN.DLL", "MARDUVIN_MV.DLL"},
       "",
       "",
       "",
       "Marduvin|4096|MARDUVIN_MV.DLL",
       0},
      {"QT and XB: the older one",
       {"MARDUVIN.DLL", "MarduvinQT.dll"},
       "",
       "QT",
       "XB",
       "Marduvin|4096|MARDUVIN.DLL",
       0},
      {"CALCULATIONQT: the newer one whatever the type",
       {"MARDUVIN.DLL", "MarduvinQT.dll"},
       "[CONFIGURATION]\nCALCULATIONQT=YES\n",
       "XB",
       "XB",
       "createCalculation|Calc|0|MarduvinQT.dll",
       0},
      {"QT without the newer one: the older one",
       {"MARDUVIN.DLL"},
       "",
       "QT",
       "QT",
       "Marduvin|4096|MARDUVIN.DLL",
       0},
      {"QT on one side", {"marduvinqt.dll"}, "", "QT", "", "createCalculation|Calc|0|marduvinqt.dll", 0},
      {"XB with only the newer one: not calculated", {"MarduvinQT.dll"}, "", "XB", "XB", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The folder is emptied for each row, because a library left from the row before would change
    // the route.
    for (const auto& e : fs::directory_iterator(programDir.path())) fs::remove(e.path());
    for (const std::string& name : c.files) install(name);
    settings(c.ini);
    Calculation& w = loaded(c.modeR, c.modeL);
    // The run returns true even when the lens could not be calculated. The outcome is in the
    // record's status, which decides about printing and the shape tab.
    EXPECT_EQ(w.CalcOrder().logical(), true);
    const std::vector<std::string> seen = calls();
    EXPECT_EQ(seen.empty() ? std::string() : seen.front(), c.first);
    EXPECT_EQ(status(w), c.status);
    EXPECT_EQ(!button("oB_Calc02")->lDisable, c.status == 0);
    EXPECT_EQ(!w.oFormTab->isdisabled(), c.status == 0);
    if (c.status == 0) {
      EXPECT_DOUBLE_EQ(element(*(*w.aResult)[0].array(), rec::Weight, 1).number(), 12.5);
      EXPECT_EQ(calcPage->calls.back(), "ShowResult ORG");
    } else {
      // The message names the library that was looked for, so the user can see what has to be
      // installed.
      EXPECT_NE(element(*(*w.aResult)[0].array(), rec::Message, 1).text().find("MARDUVIN.DLL"),
                std::string::npos);
    }
    delete calc.data();
  }
}

TEST_F(CalculationRun, TheOlderLibraryExchangesTextAndTheFilesRecordIt) {
  install("MARDUVIN.DLL");
  Calculation& w = loaded();
  ASSERT_TRUE(w.CalcOrder().logical());
  const std::string request = f.dir.read("calc_request1.vca");
  const std::string response = f.dir.read("calc_response1.vca");
  EXPECT_NE(request.find("JOB="), std::string::npos);
  EXPECT_NE(response.find("STATUS=0"), std::string::npos);
  // Only one lens was asked for, so the second pair of files is not written.
  EXPECT_FALSE(fs::exists(f.dir.path() / "calc_request2.vca"));
  // The job number: hundredths of a second since midnight.
  const Value job = element(*(*w.aResult)[0].array(), rec::Job);
  // At 10:00:00 the number would be 36000 * 100 = 3600000. The tolerance of 6000 allows a minute
  // between the run and this check.
  EXPECT_NEAR(platform::leadingNumber(job.text()), platform::secondsSinceMidnight() * 100, 6000);
  // Drops the calls logged so far, so the comparison after the next run sees only that run.
  calls();

  // A longer answer than the first buffer is asked for again; one without
  // STATUS is no calculation.
  const std::string longAnswer = "STATUS=0\r\nOTHK=2.2;2.0\r\n_REMARK=" + std::string(5000, 'x') + "\r\n";
  ::setenv("ORV_CALC_ANSWER", longAnswer.c_str(), 1);
  ASSERT_TRUE(w.CalcOrder().logical());
  EXPECT_EQ(status(w), 0);
  // The answer has 5034 characters and does not fit the first buffer of 4096. The second call
  // offers 5035, one more for the terminating null.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "Marduvin|4096|MARDUVIN.DLL",
                         "Marduvin|" + std::to_string(longAnswer.size() + 1) + "|MARDUVIN.DLL"}));
  ::setenv("ORV_CALC_ANSWER", "OTHK=2.2;2.0\r\n", 1);
  ASSERT_TRUE(w.CalcOrder().logical());
  EXPECT_EQ(status(w), -1);
  EXPECT_TRUE(button("oB_Calc02")->lDisable);
  calls();

  // Without the export: not calculated. (Another file, mapped: a library
  // once loaded may stay in the process.)
  fs::remove(programDir.path() / "MARDUVIN.DLL");
  install("lacking.so", ORV_STANDIN_CALC_LACKING);
  platform::libraryLoader().mapLibrary("MARDUVIN.DLL", "lacking.so");
  ASSERT_TRUE(w.CalcOrder().logical());
  EXPECT_EQ(status(w), -1);
  // The function is looked for before anything is called, so a library without it leaves no entry
  // in the log.
  EXPECT_TRUE(calls().empty());
}

TEST_F(CalculationRun, TheNewerLibrarysLengthsHandlesAndExports) {
  settings("[CALCULATION]\nQTPRODUCT=PRD\nQTKEY=KEY123\n");
  install("MarduvinQT.dll");
  // Each mode makes the library behave differently. A handle that was given out is released even
  // if the answer turns out unusable; only "nohandle", where none was received, must not lead to a
  // delete call.
  const struct {
    const char* mode;
    double status;
    bool deleted;
  } cases[] = {
      {"", 0, true},       {"zero", 0, true},       {"short", 0, true},
      {"empty", -1, true}, {"nohandle", -1, false}, {"huge", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ::setenv("ORV_CALC_MODE", c.mode, 1);
    Calculation& w = loaded("QT", "QT");
    // The blanks are there on purpose: the library has to receive the number trimmed, as 5005.
    w.oOrderOrg->cCustNumb = "  5005 ";
    w.oOrderOrg->cSupplier = "LUM";
    ASSERT_TRUE(w.CalcOrder().logical());
    EXPECT_EQ(status(w), c.status);
    const std::vector<std::string> seen = calls();
    const bool deleted =
        std::find(seen.begin(), seen.end(), "deleteCalculation|17|MarduvinQT.dll") != seen.end();
    EXPECT_EQ(deleted, c.deleted);
    if (c.status == 0) {
      // The first call creates the calculation; its handle 17 then goes with the customer, the
      // product, the supplier and the key into the run.
      EXPECT_EQ(seen[1], "runOnlineCalculation|17|5005|PRD|LUM|KEY123|MarduvinQT.dll");
      const std::string log = f.dir.read("vcaqt.log");
      EXPECT_EQ(log.substr(0, 4), "JOB=");
      EXPECT_EQ(log.back(), '\n');  // trimmed of blanks only
    }
    if (std::string(c.mode) == "empty") {
      // An empty answer still writes the file. Otherwise the answer of the row before would be
      // taken for this one.
      EXPECT_EQ(f.dir.read("vcaqt.log"), "");
    }
    // The request is logged without the key, although the library received it.
    EXPECT_EQ(f.dir.read("calc_request_qt.log").find("KEY123"), std::string::npos);
    delete calc.data();
  }
  // A library lacking a function is not called at all.
  ::unsetenv("ORV_CALC_MODE");
  fs::remove(programDir.path() / "MarduvinQT.dll");
  install("lacking.so", ORV_STANDIN_CALC_LACKING);
  platform::libraryLoader().mapLibrary("MarduvinQT.dll", "lacking.so");
  Calculation& w = loaded("QT", "QT");
  ASSERT_TRUE(w.CalcOrder().logical());
  EXPECT_EQ(status(w), -1);
  // With one function lacking, not even the create call is made, so no handle can be left open.
  EXPECT_TRUE(calls().empty());
}

// Status lines and design files of the newer library, called for one lens.
TEST_F(CalculationRun, TheNewerLibrarysStatusNumbersAndDesignFiles) {
  install("MarduvinQT.dll");
  settings("[CONFIGURATION]\nCALCULATIONQT=YES\n");
  ::setenv("ORV_CALC_ANSWER",
           "STATUS=2\r\nXSTATUS=R;1234;w;W\r\nXSTATUS=R;-20;e;E\r\nXSTATUS=R;-30;e;E\r\nXSTATUS=B;5;b;E\r\n"
           "XSTATUS=L;77;i;I\r\n",
           1);
  fs::create_directories(f.dir.path() / "ff");
  f.dir.write("MARDUVIN.INI", "[PATH]\nFREEFORM=ff\n");
  f.dir.write("LDS.INI", "[FF]\nLDS_INPUT=#ORDNUMBH#_#SIDE#.in\nLDS_OUTPUT=#ORDNUMBH#_#ORDNUMBS#.out\n");
  // Inside the FREEFORM folder and named with the order number filled up with zeros to eight
  // places: 4711 becomes 00004711. The same name one level up, written below, must never be the
  // one that is read.
  f.dir.write("ff/00004711_R.in", "design in");  // numbers in eight places
  f.dir.write("ff/00004711_00000009.out", "design out");
  f.dir.write("00004711_R.in", "outside");
  Calculation& w = open();
  const struct {
    const char *why, *ordNumbH, *ordNumbS;
    bool in, out;
  } cases[] = {
      {"plain numbers", "4711", "9", true, true},
      {"a header number leading out", "../4711", "9", false, false},
      {"a side number with a drive", "4711", "c:9", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto copy = order("B");
    copy->cOrdNumbH = c.ordNumbH;
    // The side number is used only in the output name. One that could lead elsewhere, like "c:9",
    // still rules out both files, so the input file is not read either.
    copy->oSideR->cOrdnumbS = c.ordNumbS;
    production::Production_Header prod;
    prod.clear();
    auto vca = formats::vca::VCA_Header::create();
    vca->setOrder(*copy);
    vca->oSideR->labels["VQ_XCALC"] = "FF";  // the calculation type, as production gave it
    // A mark to recognise an untouched field by. A refused name must leave the field as it was and
    // not empty it.
    prod.oSideR->cLDS_In = prod.oSideR->cLDS_Out = "kept";
    const LibraryAnswer a = w.calcQT(*copy, prod, *vca);
    ASSERT_TRUE(a.calculated);
    EXPECT_EQ(a.code, 3);
    // A warning fills 0, an error replaces 0 or more, a negative one stays.
    EXPECT_EQ(prod.oSideR->nErrorNumb, -20);
    EXPECT_EQ(prod.oSideL->nErrorNumb, 5);
    const std::string key = config::cipherKeyText();
    // The file's content is stored encrypted with the program's key. The check further down
    // decrypts it again, as a reader of the record has to.
    EXPECT_EQ(prod.oSideR->cLDS_In, c.in ? platform::VQ_CRYPT("design in", key) : "kept");
    EXPECT_EQ(prod.oSideR->cLDS_Out, c.out ? platform::VQ_CRYPT("design out", key) : "kept");
    if (c.in) {
      EXPECT_EQ(platform::VQ_CRYPT(prod.oSideR->cLDS_In, key, "D"), "design in");
    }
  }
}

TEST_F(CalculationRun, TheNewerLibrarysCribContoursBySide) {
  install("MarduvinQT.dll");
  settings("[CONFIGURATION]\nCALCULATIONQT=YES\n");
  ::setenv("ORV_CALC_ANSWER", "STATUS=0\r\nCRIB=60;60\r\n_CRIBTYPE=R;\r\n", 1);
  Calculation& w = open();
  // Only the sides of the job are written. For "B" the left eye has no crib type and is emptied;
  // for "R" it is not part of the job and keeps its value; for "L" the right one keeps its value.
  const struct {
    const char* side;
    bool right;
    const char* left;
  } cases[] = {{"B", true, ""}, {"R", true, "kept"}, {"L", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    auto copy = order("B");
    production::Production_Header prod;
    prod.clear();
    prod.oSideR->cCribShape = prod.oSideL->cCribShape = "kept";
    auto vca = formats::vca::VCA_Header::create(std::string(c.side));
    ASSERT_TRUE(w.calcQT(*copy, prod, *vca).calculated);
    // The right side's crib type gives its contour; the left has none.
    EXPECT_EQ(!prod.oSideR->cCribShape.empty() && prod.oSideR->cCribShape != "kept", c.right);
    if (!c.right) {
      EXPECT_EQ(prod.oSideR->cCribShape, "kept");
    }
    EXPECT_EQ(prod.oSideL->cCribShape, c.left);
  }
}

// The web service: no library installed, the loopback server answering.
class CalculationService : public CalculationRun {
 protected:
  // Points the program at the loopback server; kind is the path with its query and decides how the
  // server answers. It has to run before the window is opened, as it replaces the global settings.
  void link(const std::string& kind, const std::string& lensIni = "") {
    ASSERT_FALSE(server.port().empty()) << server.log();
    // The extra text follows directly after the CALCULATION section, so keys without a header of
    // their own belong to that section.
    settings("[MEROVANT]\nTYPE=ORV\n[CUSTOMER]\nNUMBER=5005\n[CALCULATION]\nCANCELWAIT=2\n" + lensIni);
    pub().oLensIni->SetString("CALCULATION", "FALLBACKCUSTOMER", "1");
    pub().oLensIni->SetString("CALCULATION", "FALLBACKPASSWORD", "GUESTPWD", true);
    // The password is filled in only if the caller's text does not mention one. An explicit empty
    // "PASSWORD=" thus stays empty and brings the fallback sign-in into play.
    if (lensIni.find("PASSWORD=") == std::string::npos)
      pub().oLensIni->SetString("CUSTOMER", "PASSWORD", "secret", true);
    config::TIniFile comm("COMMUNICATION.INI");
    comm.SetString("COMM CALCULATION", "SERVICE", "Calculate");
    comm.SetString("COMM CALCULATION", "SERVER01", server.url(kind), true);
  }
  // The comparison lens ticked with a type and diameters for both eyes.
  void compare() {
    // open() put a plain field with this name on the page. It has to go first, or a search by name
    // could return it instead of the list made below.
    delete ui::findControl(calcPage, "oLensTypR2");
    auto* box = new ui::XG_DesignCheckBox(calcPage, {0, 90}, {20, 20});
    box->setObjectName("lLens2");
    box->setData(true);
    int y = 120;
    for (const char* name : {"oLensTypR2", "oLensTypL2", "oDiameterR2", "oDiameterL2"}) {
      auto* list = new ui::XG_DesignComboBox(calcPage, {0, y += 30}, {80, 20});
      list->setObjectName(name);
      // The second letter tells the two kinds of list apart: "oDiameterR2" has a D there,
      // "oLensTypR2" an L.
      const bool diameter = name[1] == 'D';
      list->Fill({Value(diameter ? "706560" : "SV15")}, {diameter ? "70/65/60" : "Single vision"});
      list->setKey(Value(diameter ? "706560" : "SV15"));
    }
  }
  // Runs the calculation while action works on the status window.
  Value run(Calculation& w, std::function<void(ui::StatusDlg&)> action = {}) {
    // CalcOrder returns only when the run is over, so the action has to be scheduled beforehand.
    // It fires while the status window processes events; with the window as context object it is
    // dropped if the window is deleted first.
    if (action)
      QTimer::singleShot(300, &w, [&w, action] {
        for (auto* dlg : w.findChildren<ui::StatusDlg*>())
          if (!dlg->closed()) action(*dlg);
      });
    return w.CalcOrder();
  }
  test::SoapTestServer server;
};

TEST_F(CalculationService, BothLensesByTwoWorkersAndTheSignIn) {
  const struct {
    const char* why;
    std::string ini;
    std::string uid, pwd;
  } cases[] = {
      {"the customer's own", "", "5005", "secret"},
      {"no password: the fallback", "[CUSTOMER]\nPASSWORD=\n", "1", "GUESTPWD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    link("calculation", c.ini);
    Calculation& w = loaded();
    compare();
    // The server collects requests over all rows, so only those after this count belong to the
    // present run.
    const auto before = server.requests().size();
    ASSERT_TRUE(run(w).logical());
    ASSERT_EQ(w.aResult->size(), 2u);
    EXPECT_EQ(status(w, 0), 0);
    EXPECT_EQ(status(w, 1), 0);
    EXPECT_FALSE(button("oB_Calc02")->lDisable);
    EXPECT_FALSE(w.l3D);  // no viewer
    const auto seen = server.requests();
    ASSERT_EQ(seen.size() - before, 2u);
    std::vector<std::string> jobs;
    for (size_t i = before; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].find("UID")->bytes, c.uid);
      EXPECT_EQ(seen[i].find("PWD")->bytes, c.pwd);
      EXPECT_EQ(seen[i].find("PARTNER")->bytes, "ORV");
      // The job numbers come from aResult, which is ordered by lens. The requests themselves may
      // arrive in either order because two workers send them.
      jobs.push_back(element(*(*w.aResult)[i - before].array(), rec::Job).text());
    }
    // Each worker sent its own lens.
    EXPECT_NE(jobs[0], jobs[1]);
    EXPECT_NE(f.dir.read("calc_request2.vca").find("JOB=" + jobs[1]), std::string::npos);
    EXPECT_NE(f.dir.read("calc_response1.vca").find("JOB=" + jobs[0]), std::string::npos);
    const std::string log = f.dir.read("calc_request1.vca") + f.dir.read("calc_request2.vca");
    // Neither request file may contain the password, although both requests carried it.
    EXPECT_EQ(log.find(c.pwd), std::string::npos);
    const Value cmp = w.aOrderCmp;
    ASSERT_TRUE(cmp.isArray());
    // The first entry is the right eye, and its third value is the diameter key chosen in the
    // list.
    EXPECT_EQ((*(*cmp.array())[0].array())[2].text(), "706560");
    delete calc.data();
  }
}

TEST_F(CalculationService, TheRequestsAndTheComparisonLensesOrderData) {
  link("calculation", "[PRODUCT]\nCODE_CTO=CT1;CT2\n");
  Calculation& w = loaded();
  // Appears in the request with two decimals, as 1.50.
  w.oOrderOrg->oForm->nDrMinThk = 1.5;
  w.oOrderOrg->oForm->oSideL->aDrillhole =
      Value::newArray({Value::newArray({Value(10.0), Value(0.0)})}).array();
  compare();
  auto* cto = new ui::XG_DesignCheckBox(calcPage, {0, 300}, {20, 20});
  // Only the right eye's box exists and is ticked, so the code CT1 appears in the right entry and
  // the left one stays empty.
  cto->setObjectName("lCTOR2");
  cto->setData(true);
  ASSERT_TRUE(run(w).logical());
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  // Holes on the left only: the minimum thickness at the holes is asked for.
  for (const auto& r : seen)
    EXPECT_NE(platform::base64Decode(r.find("DATA")->bytes).value_or("").find("_DRHTHK=1.50\r\n"),
              std::string::npos);
  const platform::Array& cmp = *w.aOrderCmp.array();
  const auto entry = [&](size_t i) {
    std::vector<std::string> out;
    for (const Value& v : *cmp[i].array()) out.push_back(v.text());
    return out;
  };
  EXPECT_EQ(entry(0), (std::vector<std::string>{"SV15", "CT1", "706560"}));
  EXPECT_EQ(entry(1), (std::vector<std::string>{"SV15", "", "706560"}));

  // An ordered side without a comparison diameter: "no" ends the run
  // untouched, "yes" goes on without the comparison lens.
  ui::findControl<ui::XG_DesignComboBox>(calcPage, "oDiameterR2")->clear();
  messages->queueAnswer(platform::MessageAnswer::No);
  // Nil means that the user stopped before anything began; the earlier two results are kept and no
  // request is sent. A run that was tried and failed returns false instead.
  EXPECT_TRUE(run(w).isNil());
  EXPECT_EQ(w.aResult->size(), 2u);
  EXPECT_EQ(server.requests().size(), 2u);
  messages->queueAnswer(platform::MessageAnswer::Yes);
  ASSERT_TRUE(run(w).logical());
  EXPECT_EQ(w.aResult->size(), 1u);
  // Going on without the comparison lens also unticks its box, so the page matches the single
  // result and a later print does not ask for a second record.
  EXPECT_FALSE(ui::findControl<ui::XG_DesignCheckBox>(calcPage, "lLens2")->getData());
  EXPECT_EQ(messages->boxes().size(), 2u);
}

// A value no request may hold (too wide for its label, not finite) asks
// neither worker: the run ends at once, the window is usable again and the
// user is told which value it was.
TEST_F(CalculationService, AValueNoRequestMayHoldAsksNoServiceAndIsNamed) {
  // The message text is added before link(), which creates the language object the window takes
  // its texts from.
  f.dir.write("LANG_en.INI", f.dir.read("LANG_en.INI") + "0098500=Not calculated: #REASON#\n");
  link("calculation");
  // The labels have a fixed width, so a sphere of 1000 does not fit the six characters, and a
  // value that is not a number has no valid form. The last row fails at another label, which shows
  // that the check is not confined to the prescription.
  const struct {
    const char* what;
    double sphere, holeThickness;
    const char* named;
  } cases[] = {{"a sphere of 1000", 1000, 1.5, "the label SPH 1000 does not fit its 6 characters"},
               {"a sphere not finite", std::nan(""), 1.5, "the label SPH nan does not fit"},
               {"300 digits at the holes", -1.25, 1e300, "the label _DRHTHK 1e+300 does not fit"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Calculation& w = loaded();
    w.oOrderOrg->oSideR->nSphere = c.sphere;
    w.oOrderOrg->oForm->nDrMinThk = c.holeThickness;
    w.oOrderOrg->oForm->oSideL->aDrillhole =
        Value::newArray({Value::newArray({Value(10.0), Value(0.0)})}).array();
    messages->clear();
    const auto before = server.requests().size();
    // False and not nil: the run was begun and then given up.
    EXPECT_FALSE(run(w).logical());
    // The value is found before any worker sends, so the server sees not even the request of a
    // lens that would have been fine.
    EXPECT_EQ(server.requests().size(), before);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0].rfind("Not calculated: ", 0), 0u) << messages->texts()[0];
    EXPECT_NE(messages->texts()[0].find(c.named), std::string::npos) << messages->texts()[0];
    EXPECT_TRUE(w.findChildren<ui::StatusDlg*>().empty() || w.findChildren<ui::StatusDlg*>()[0]->closed());
    delete calc.data();
  }
}

TEST_F(CalculationService, FaultsAndACancelEndTheRunInTheStatusWindow) {
  const struct {
    const char* why;
    std::string kind, ini, shown;
  } cases[] = {
      {"fault with its code", "calculation?fault=1&text=%3Cb%3ENo%20lens%3C/b%3E", "",
       "Calculation 1234: <b>No lens</b>"},
      {"fault without detail", "calculation?fault=1&detail=0&text=Refused", "", "Calculation: Refused"},
      {"cancelled", "calculation?s=20", "CANCEL=YES\n", "Calculation: Cancelled"},
  };
  // link() creates the language object, so the two texts are added before the loop.
  f.dir.write("LANG_en.INI", f.dir.read("LANG_en.INI") + "0010323=Cancelled\n0000082=Calculating\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    link(c.kind, "[CALCULATION]\nCANCELWAIT=2\n" + c.ini);
    Calculation& w = loaded();
    std::string shown;
    bool plain = false;
    // The status window stays open after a fault so the user can read it, and CalcOrder returns
    // only once it is closed. The action therefore has to close it in every branch.
    const Value r = run(w, [&](ui::StatusDlg& dlg) {
      if (c.ini.empty()) {
        shown = dlg.status();
        // The text comes from the service, so it must be shown as plain text: the tags in "<b>No
        // lens</b>" are to appear as characters.
        plain = dlg.cStatus->textFormat() == Qt::PlainText;
        dlg.CloseForm();
        return;
      }
      // Only requests the cancel; the text changes later. The server would take 20 seconds, so
      // reading it after another 300 ms shows that the run does not wait for the answer.
      dlg.lTerminated.cancel();
      QTimer::singleShot(300, &dlg, [&, d = &dlg] {
        shown = d->status();
        plain = d->cStatus->textFormat() == Qt::PlainText;
        d->CloseForm();
      });
    });
    EXPECT_FALSE(r.logical());
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(plain);
    // After a fault or a cancel no result is left, so there is nothing to print.
    EXPECT_TRUE(w.aResult->empty());
    EXPECT_TRUE(button("oB_Calc02")->lDisable);
    delete calc.data();
  }
}

TEST_F(CalculationService, TheViewersFileGetsTheLensesThreeDData) {
  f.dir.write("Vistreme.ini", "[GLASS1]\nfilename=lens1.l3d\n[GLASS2]\nfilename=../lens2.l3d\n");
  // Existing content, so the test can tell a rewritten file from one left alone.
  f.dir.write("lens1.l3d", "old");
  link("calculation?l3d=POINTS");
  Calculation& w = loaded();
  ASSERT_TRUE(run(w).logical());
  // Set because a viewer is configured and the answer brought 3D data; it is what enables the
  // button checked below.
  EXPECT_TRUE(w.l3D);
  EXPECT_EQ(f.dir.read("lens1.l3d"), "POINTS");
  EXPECT_FALSE(button("oB_Calc04")->lDisable);
  delete calc.data();
  // No 3D data: the old file goes; a name leading out is refused.
  link("calculation");
  Calculation& again = loaded();
  compare();
  ASSERT_TRUE(run(again).logical());
  // The file is removed and not left with the previous lens's points, which the viewer would
  // otherwise show for this order.
  EXPECT_FALSE(fs::exists(f.dir.path() / "lens1.l3d"));
  EXPECT_FALSE(fs::exists(f.dir.path().parent_path() / "lens2.l3d"));
}

}  // namespace
}  // namespace orv::windows::calculation
