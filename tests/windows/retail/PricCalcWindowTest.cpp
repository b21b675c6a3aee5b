// The retail price calculation window by object names, as a user meets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <tuple>

#include "catalogue/OwnPrice.h"
#include "catalogue/Zu6Tables.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"
#include "pricing/retail/RetailParameters.h"
#include "support/RecordingMessageSink.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/browse/TechSLE.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/VQ_DesignDlg.h"
#include "uisupport/UiHarness.h"
#include "windows/retail/PricCalcCH.h"
#include "windows/retail/PricCalcCHAktion.h"
#include "windows/retail/PricCalcCHPar.h"
#include "windows/retail/PricCalcCHSample.h"
#include "windows/retail/PricCalcEdit.h"
#include "windows/retail/_PricCalcCHAktion.h"
#include "windows/retail/_PricCalcCHSample.h"
#include "windows/retail/_PricCalcEdit.h"

namespace orv::windows::retail {
namespace {

using orv::test::control;

// The default settings of a first start, an English language table, the
// given edition, and the ZU6 tables open with one lens of supplier AB.
struct RetailEnv {
  // Prepares everything the window reads, in a fixed order: files first, then the settings objects
  // on them, then the language, and last the tables, which are created and opened through those
  // settings. A test that needs other MEROVANT.INI or PRICE.INI entries passes their text here.
  explicit RetailEnv(const std::string& lensIni = "", const std::string& priceIni = "") {
    // A static initialised by a lambda runs once in the process, so the window functions are
    // registered a single time however many environments the tests build.
    static const bool registered = [] {
      registerRetailWindowFunctions(platform::functions());
      return true;
    }();
    (void)registered;
    config::writeDefaultSettings(fixture.dir.path());
    for (const auto& f : config::defaults::files())
      if (f.name == "SHELL.INI") fixture.writeShell(std::string(f.bytes));
    // Comes after the default settings, so that this text and the PRICE.INI below are what the
    // settings objects open. lensIni is appended after the PATH section and therefore has to begin
    // with a section of its own.
    fixture.dir.write("MEROVANT.INI", "[PATH]\nPRODUCT=PRODUCT\\\n" + lensIni);
    if (!priceIni.empty()) fixture.dir.write("PRICE.INI", priceIni);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    // Built with the user settings as an argument, so oUserIni has to exist first.
    pub().oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang("en");
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni);
    add("LENSTYPE", {{"SUPPCODE", "AB"}, {"LENSCODE", "SV15"}, {"LGROUP", "0"}});
    // Prices in the table are hundredths in seven digits: "0004000" is a purchase price of 40.00.
    add("LENSPRICE", {{"SUPPCODE", "AB"}, {"LENSCODE", "SV15"}, {"DIAM", "65"}, {"PRICE1", "0004000"}});
  }
  // The body runs before the members are destroyed, so the tables are closed while the fixture
  // still stands. The code pages are put back to 850 and 1252, so that each test hands the same
  // pair to the next.
  ~RetailEnv() {
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
    platform::setActiveCodePages(850, 1252);
  }
  // A function of its own because the fatal ASSERT macros return from the function they stand in:
  // they need a void function and cannot be used in a constructor. A failure ends this call but
  // not the caller.
  static void add(const char* alias, const std::vector<std::pair<const char*, const char*>>& fields) {
    data::DBF_Table* t = tables::dbfTable(alias);
    ASSERT_NE(t, nullptr);
    data::RecordPtr r = t->Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    ASSERT_TRUE(t->insert(r));
  }
  // One list for opening and closing, so the two cannot drift apart.
  static constexpr const char* kTables = "LENSTYPE;LENSPRICE;OPTION;OPTPRICE";
  // Declared first and so destroyed last, after the messages and the program variables.
  orv::test::UiFixture fixture;
  platform::ScopedProgramVariables variables;
  orv::test::MessageRecorder messages;
};

// Another program empties the table's index to rebuild it and leaves it so.
void cutIndex(const char* alias) {
  // The path comes from the open table, so the table has to be open when this is called. at(0)
  // throws if the table has no index.
  const data::DBF_Table& t = *tables::dbfTable(alias);
  std::filesystem::resize_file(platform::hostPath(t.cPath + t.aIndName.at(0).cFile), 0);
}

// Whether a box said so, naming the table's file.
bool saidCutShort(const orv::test::MessageRecorder& boxes, const std::string& file) {
  // Looks through all boxes recorded so far, and both parts must be in the same text. The sentence
  // is the English one, which RetailEnv selects.
  for (const std::string& t : boxes->texts())
    if (t.find(file) != std::string::npos && t.find("could not be read to its end") != std::string::npos)
      return true;
  return false;
}

PricCalcCH* tabsOf(QWidget* dialog) { return dialog->findChild<PricCalcCH*>("PricCalcCH"); }

// Reads an entry field or a label alike. A null pointer or another kind of control gives "(none)",
// so a misspelt name shows up as a failed comparison and not as a crash.
std::string text(QWidget* w) {
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(w)) return sle->getData();
  if (auto* label = qobject_cast<QLabel*>(w)) return ui::fromQString(label->text());
  return "(none)";
}

// Opens the window by name and runs the step on it while it is shown.
void openAnd(const std::function<void(QWidget* dialog, PricCalcCH& tabs)>& step) {
  // The call below returns only after the modal loop has ended, so the step is registered
  // beforehand and runs inside the loop. The flag proves that it ran: without it, a window that
  // did not open would pass unnoticed.
  bool shown = false;
  orv::test::whenShown("PRICCALCULATIONCH", [&](QWidget* w) {
    shown = true;
    PricCalcCH* tabs = tabsOf(w);
    ASSERT_NE(tabs, nullptr);
    step(w, *tabs);
    // Ends the loop after the step. A step that has already closed the window leaves the depth at
    // 0, and nothing is posted.
    if (ui::modalLoopDepth() > 0) ui::post(w, ui::ev::Close);
  });
  ASSERT_TRUE(platform::functions().call("PRICCALCULATIONCH").ok());
  EXPECT_TRUE(shown);
  EXPECT_EQ(ui::modalLoopDepth(), 0);
}

// EDIT, the page of own prices, appears only for XUH and QOD and only with PRICELIST=YES; OXU does
// not get it even then. QOD asks for a password unless PASSWORDCHECK is exactly "NO".
TEST(RetailWindow, OpensByNameWithTheEditionsTabsAndPassword) {
  // tabs stays empty for the cases that ask for the password, because their window is not opened.
  struct Case {
    const char* name;
    std::string lensIni;
    const char* passwordCheck;  // nullptr: none stored
    bool asksPassword;
    std::vector<std::string> tabs;
  };
  const std::vector<Case> cases = {
      {"no edition", "", nullptr, false, {"PARAM", "AKTION", "SAMPLE"}},
      {"XUH with price lists",
       "[CONFIGURATION]\nTYPE=XUH\nPRICELIST=YES\n",
       nullptr,
       false,
       {"PARAM", "EDIT", "AKTION", "SAMPLE"}},
      {"XUH without",
       "[CONFIGURATION]\nTYPE=XUH\nPRICELIST=NO\n",
       nullptr,
       false,
       {"PARAM", "AKTION", "SAMPLE"}},
      {"OXU with price lists",
       "[CONFIGURATION]\nTYPE=OXU\nPRICELIST=YES\n",
       nullptr,
       false,
       {"PARAM", "AKTION", "SAMPLE"}},
      {"QOD, check off",
       "[CONFIGURATION]\nTYPE=QOD\nPRICELIST=YES\n",
       "NO",
       false,
       {"PARAM", "EDIT", "AKTION", "SAMPLE"}},
      {"QOD asks", "[CONFIGURATION]\nTYPE=QOD\n", nullptr, true, {}},
      {"QOD asks unless exactly NO", "[CONFIGURATION]\nTYPE=QOD\n", "no", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RetailEnv env(c.lensIni);
    if (c.passwordCheck) pub().oUserIni->SetString("PRICCALC", "PASSWORDCHECK", c.passwordCheck, true);
    if (c.asksPassword) {
      // Cancelling the password opens nothing.
      bool asked = false;
      // The password dialog is waited for by its own name. Closing it stands for the user's
      // cancel.
      orv::test::whenShown("PassWordDlg", [&](QWidget* w) {
        asked = true;
        w->close();
      });
      // Called directly and not through openAnd, which would fail because the window is not
      // expected here.
      platform::functions().call("PRICCALCULATIONCH");
      EXPECT_TRUE(asked);
      EXPECT_EQ(orv::test::visibleWindow("PRICCALCULATIONCH"), nullptr);
      continue;
    }
    openAnd([&](QWidget* dialog, PricCalcCH& tabs) {
      EXPECT_EQ(tabs.aPageNames, c.tabs);
      ui::Size outer{850, 664};
      // The expected size goes through the same correction as the window's own, so the comparison
      // does not depend on what that correction adds.
      ui::VQ_Dialog::correctSize(outer);
      EXPECT_EQ(ui::currentSize(dialog), outer);
      EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
      // lPrice has to agree with whether the own-price page was made, in every edition.
      EXPECT_EQ(tabs.lPrice, tabs.oEditDlg != nullptr);
    });
  }
}

// The edition and price list are chosen so that all four pages exist and each has its close
// button. The empty name stands for the close of the window frame.
TEST(RetailWindow, EachCloseEndsTheLoop) {
  RetailEnv env("[CONFIGURATION]\nTYPE=XUH\nPRICELIST=YES\n");
  for (const char* button :
       {"oB_PricCalcCHPar03", "oB_PricCalcCHAktion02", "oB_PricCalcCHSample02", "oB_PricCalcEdit01", ""}) {
    SCOPED_TRACE(button);
    bool clicked = false;
    orv::test::whenShown("PRICCALCULATIONCH", [&](QWidget* w) {
      if (!*button) {
        w->close();  // the frame's close
        clicked = true;
        return;
      }
      // The buttons are found by their public name, and the test clicks them without changing to
      // their page first.
      auto* b = ui::publicControl<ui::XG_DesignButton>(button);
      ASSERT_NE(b, nullptr);
      orv::test::click(b);
      clicked = true;
    });
    // openAnd would post a close of its own and hide a button that does nothing, so the function
    // is called directly here.
    platform::functions().call("PRICCALCULATIONCH");
    EXPECT_TRUE(clicked);
    EXPECT_EQ(ui::modalLoopDepth(), 0);
    EXPECT_EQ(orv::test::visibleWindow("PRICCALCULATIONCH"), nullptr);
  }
  // A bar without its buttons: the window still opens and closes.
  env.fixture.writeShell("");
  openAnd([](QWidget*, PricCalcCH&) {
    EXPECT_EQ(ui::publicControl<ui::XG_DesignButton>("oB_PricCalcCHPar03"), nullptr);
  });
}

// Leaving the promotion page stores its deduction, and entering the sample page recalculates. The
// settings are changed between the steps, so each value seen can come only from the step just
// done.
TEST(RetailWindow, TabChangesStoreTheDeductionAndRecalculateTheSample) {
  RetailEnv env;
  // Stored as the field shows it: "15", or "15.0" once its template ran.
  const auto deduction = [] {
    // Compares the number and not the text, so either form passes.
    return platform::leadingNumber(pub().oUserIni->GetString("PRICCALC", "AKTIONABZUG"));
  };
  openAnd([&](QWidget*, PricCalcCH& tabs) {
    tabs.oAktionDlg->AKTIONABZUG->setData("15");
    tabs.ChangeTabPage("AKTION");  // entering stores nothing
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALC", "AKTIONABZUG"), "");
    pub().oUserIni->SetString("PRICCALC", "AUFSCHLAG", "5");
    // Clicking the tab leaves AKTION, which stores the 15, and enters SAMPLE, which reads the
    // surcharge of 5.
    orv::test::click(tabs.oSampleTab->oRegister);
    EXPECT_DOUBLE_EQ(deduction(), 15);
    // No purchase price has been typed, so the total consists of the surcharge alone.
    EXPECT_EQ(text(tabs.oSampleDlg->GESAMT), "   5.00");
    pub().oUserIni->SetString("PRICCALC", "AUFSCHLAG", "7");
    tabs.changeTabpage(std::string("SAMPLE"));  // the base's name reaches the window's
    // SAMPLE was in front already; asking for it again must still recalculate with the new
    // surcharge.
    EXPECT_EQ(text(tabs.oSampleDlg->GESAMT), "   7.00");
    // Numbers count from 1 in the order of the tabs: PARAM, AKTION, SAMPLE.
    tabs.changeTabpage(2);  // by number: AKTION
    EXPECT_EQ(tabs.cLastTab.value_or(""), "AKTION");
    tabs.oAktionDlg->AKTIONABZUG->setData("-5");
    // Leaving AKTION would store the field, but -5 is refused and the earlier 15 stays.
    tabs.ChangeTabPage("PARAM");
    EXPECT_DOUBLE_EQ(deduction(), 15);  // a negative one is not stored
  });
}

TEST(RetailWindow, FieldsTemplatesCaptionsAndTheEnterOrder) {
  RetailEnv env;
  openAnd([](QWidget* dialog, PricCalcCH& tabs) {
    PricCalcCHPar& page = *tabs.oParamDlg;
    // What is typed into a field and what its template makes of it once the field is left.
    struct Typed {
      const char* field;
      const char* typed;
      const char* shown;
    };
    for (const Typed& t :
         {Typed{"BONUS", "1,5", "  1.5"}, Typed{"BERES", "12a", " 12"}, Typed{"BONUS", "1000", "*****"},
          Typed{"INDEX", "100", "****"}, Typed{"MWST", "   ", "   "}, Typed{"KKK", "abc", "  0.0"},
          Typed{"GRENZE", "-5", " -5.00"}}) {
      // The template runs on leaving a field. A comma becomes the decimal point, digits before a
      // letter are kept, and a number too wide for the field turns into stars: 1000 does not fit
      // the five characters of BONUS. Blanks in MWST stay blanks, while letters alone in KKK give
      // 0.0.
      auto* f = control<ui::XG_DesignSLE>(dialog, t.field);
      ASSERT_NE(f, nullptr) << t.field;
      orv::test::focus(f);
      f->setData(t.typed);
      // Focus has to go to a different field or nothing is left, so INDEX itself hands over to
      // BONUS.
      orv::test::focus(page.INDEX == f ? page.BONUS : page.INDEX);
      EXPECT_EQ(f->getData(), t.shown) << t.field << " " << t.typed;
    }
    orv::test::focus(page.GRENZE);
    page.GRENZE->setData("150");
    // Leaving GRENZE also rewrites the two captions that quote the limit.
    orv::test::focus(page.BONUS);
    EXPECT_EQ(text(page.CABCHF), "from 150.00 CHF");
    EXPECT_EQ(text(page.CBISCHF), "up to 150.00 CHF");

    std::vector<std::string> order;
    orv::test::focus(page.BONUS);
    // The ring has fourteen fields. Sixteen rounds go through it once and two steps on, which
    // proves that Enter in the last field returns to the first.
    for (int i = 0; i < 16; ++i) {
      // The name is taken before Enter is pressed, so the list begins with BONUS. A stop on a
      // control that is not an entry field would leave the list too short.
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(QApplication::focusWidget()))
        order.push_back(f->objectName().toStdString());
      orv::test::key(QApplication::focusWidget(), Qt::Key_Return);
    }
    const std::vector<std::string> expected = {"BONUS",    "INDEX",     "RISIKO", "KKK",   "MWST",  "GRENZE",
                                               "LOGWERT1", "LOGWERT2",  "BERES",  "MONES", "BERMS", "MONMS",
                                               "PSK",      "AUFSCHLAG", "BONUS",  "INDEX"};
    EXPECT_EQ(order, expected);
  });
}

TEST(RetailWindow, SaveAndCalculateWithTheBar) {
  RetailEnv env;
  openAnd([&](QWidget*, PricCalcCH& tabs) {
    PricCalcCHPar& page = *tabs.oParamDlg;
    page.INDEX->setData(" 2.5");
    page.AUFSCHLAG->setData(" 30.00");
    page.RBR50->setData(true);
    // This button only stores. The values are read back through loadParameters, not from the page.
    orv::test::click(ui::publicControl<ui::XG_DesignButton>("oB_PricCalcCHPar01"));
    const pricing::retail::ParameterSet saved = pricing::retail::loadParameters("");
    EXPECT_EQ(saved.text("INDEX"), " 2.5");
    EXPECT_EQ(saved.text("AUFSCHLAG"), " 30.00");
    // The choice RBR50 is stored as the number 3, the same code the worked example further down
    // uses for RUNDUNG.
    EXPECT_EQ(saved.rounding, 3);
    EXPECT_EQ(env.messages->texts().back(), "The parameters have been saved.");

    page.AUFSCHLAG->setData(" 31.00");
    // Calculates from the page as it stands: the surcharge of 31.00 was not saved with the first
    // button.
    orv::test::click(ui::publicControl<ui::XG_DesignButton>("oB_PricCalcCHPar02"));
    EXPECT_EQ(env.messages->texts().back(), "The retail prices have been calculated.");
    // The shipped defaults (tax 7.7 %, card commission 2 %) came with the
    // load: 2.5 * 1.02 * 1.077 * 4000 + 3100, up to the next 0.50.
    data::RecordPtr row = tables::dbfTable("LENSPRICE")->fetchRecord(1);
    ASSERT_NE(row, nullptr);
    // 2.5 * 1.02 * 1.077 * 4000 is 10985.4. With 3100 that makes 14085.4, rounded up to 14100,
    // which is 141.00.
    EXPECT_EQ(row->get("PRICE5").text(), "0014100");
  });
}

// A value typed with a decimal comma and saved by a bar button at once,
// without leaving the field, is stored and calculated as the field shows it.
TEST(RetailWindow, ACommaTypedBeforeABarButtonIsStoredAsShown) {
  // Each case changes one parameter and leaves the others at the shipped defaults.
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
    const char* price;  // PRICE5 of the lens at a purchase price of 40.00
  };
  const Case cases[] = {
      {"MWST", "8,1", "  8.1", "0008900"},
      {"INDEX", "8,1", " 8.1", "0035600"},
      {"AUFSCHLAG", "8,1", "  8.10", "0009600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    RetailEnv env;
    openAnd([&](QWidget* dialog, PricCalcCH&) {
      auto* f = control<ui::XG_DesignSLE>(dialog, c.field);
      ASSERT_NE(f, nullptr);
      orv::test::focus(f);
      // Selecting everything lets the typed keys replace the old text. The test moves no focus
      // afterwards, so the button itself has to see to it that the field is taken over.
      f->selectAll();
      QTest::keyClicks(f, c.typed);
      orv::test::click(ui::publicControl<ui::XG_DesignButton>("oB_PricCalcCHPar02"));
      EXPECT_EQ(f->getData(), c.shown);
      // The stored text has to equal the shown one with its leading blanks, not just the number.
      EXPECT_EQ(pricing::retail::loadParameters("").text(c.field), c.shown);
      data::RecordPtr row = tables::dbfTable("LENSPRICE")->fetchRecord(1);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->get("PRICE5").text(), c.price);
    });
  }

  RetailEnv env;
  openAnd([&](QWidget*, PricCalcCH& tabs) {
    // The promotion page's deduction, before its price button.
    ui::XG_DesignSLE* deduction = tabs.oAktionDlg->AKTIONABZUG;
    tabs.ChangeTabPage("AKTION");
    orv::test::focus(deduction);
    deduction->selectAll();
    QTest::keyClicks(deduction, "12,5");
    orv::test::click(ui::publicControl<ui::XG_DesignButton>("oB_PricCalcCHAktion01"));
    EXPECT_EQ(deduction->getData(), " 12.5");
    // The deduction is stored trimmed, while the field pads it to five characters.
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALC", "AKTIONABZUG"), "12.5");

    // The sample's purchase price, before its calculate button.
    tabs.ChangeTabPage("SAMPLE");
    ui::XG_DesignSLE* ek = tabs.oSampleDlg->EK;
    orv::test::focus(ek);
    ek->selectAll();
    QTest::keyClicks(ek, "40,5");
    orv::test::click(ui::publicControl<ui::XG_DesignButton>("oB_PricCalcCHSample01"));
    EXPECT_EQ(ek->getData(), " 40.50");

    // A text that is no number is refused in words, and nothing is stored.
    tabs.ChangeTabPage("PARAM");
    const std::string before = pub().oUserIni->GetString("PRICCALC", "MEHRWERTSTEUER");
    // The value must exist already; otherwise the comparison at the end would hold even if the
    // refusal had emptied the setting.
    ASSERT_NE(before, "");
    orv::test::focus(tabs.oParamDlg->MWST);
    tabs.oParamDlg->MWST->selectAll();
    QTest::keyClicks(tabs.oParamDlg->MWST, "8x");
    orv::test::click(ui::publicControl<ui::XG_DesignButton>("oB_PricCalcCHPar01"));
    // back() on an empty list is undefined, so the test stops here if no box came up.
    ASSERT_FALSE(env.messages->texts().empty());
    EXPECT_EQ(env.messages->texts().back(), "8x is no number: nothing has been stored.");
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALC", "MEHRWERTSTEUER"), before);
  });
}

// The parameters belong to a supplier, and choosing another one in the list has to carry all pages
// along: the parameters, the deduction of the promotion page and the own prices.
TEST(RetailWindow, QodPriceListsAndTheSupplierChange) {
  RetailEnv env("[CONFIGURATION]\nTYPE=QOD\nPRICELIST=YES\n",
                "[SUPPLIERLIST]\nITEM01=AB;Supplier AB\nITEM02=CD;Supplier CD\n");
  // Without this the edition would ask for its password and the window would not open.
  pub().oUserIni->SetString("PRICCALC", "PASSWORDCHECK", "NO", true);
  pricing::retail::ParameterSet cd;
  cd.setText("MWST", "8.1");
  pricing::retail::saveParameters("CD", cd);
  // The section name is the supplier code followed by PRICCALC, so each supplier keeps its own
  // deduction.
  pub().oUserIni->SetString("CDPRICCALC", "AKTIONABZUG", "7");
  openAnd([](QWidget*, PricCalcCH& tabs) {
    PricCalcCHPar& page = *tabs.oParamDlg;
    // The first entry of the supplier list is the one the page starts with.
    EXPECT_EQ(page.cSupplier, "AB");
    EXPECT_TRUE(page.CBPRICELIST->isVisible());
    EXPECT_FALSE(page.INDES->isVisible());
    // Only there to be cleared: the new supplier must not start with the old search.
    tabs.oEditDlg->SEARCHPROD->setData("coat");
    // Entry 2 by the control's own count from 1 is index 1 in Qt's signal. The signal is sent by
    // hand because setting the entry does not count as a choice by the user.
    page.CBPRICELIST->setData(2);
    emit page.CBPRICELIST->activated(1);
    EXPECT_EQ(page.cSupplier, "CD");
    EXPECT_EQ(page.MWST->getData(), "  8.1");
    // The promotion page follows with the new supplier's deduction.
    EXPECT_EQ(tabs.oAktionDlg->AKTIONABZUG->getData(), "7");
    // The own prices start again with the new supplier: search cleared.
    EXPECT_EQ(tabs.oEditDlg->SEARCHPROD->getData(), "");
    // Enter passes over the hidden individual times.
    std::vector<std::string> order;
    orv::test::focus(page.BONUS);
    for (int i = 0; i < 15; ++i) {
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(QApplication::focusWidget()))
        order.push_back(f->objectName().toStdString());
      orv::test::key(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Fifteen names from fifteen steps mean that each stop was an entry field.
    EXPECT_EQ(order.size(), 15u);
    EXPECT_EQ(std::count(order.begin(), order.end(), "INDES"), 0);
    // INDEXOPT is visible in this edition and belongs to the ring, unlike in the run without an
    // edition above.
    EXPECT_EQ(std::count(order.begin(), order.end(), "INDEXOPT"), 1);
  });
}

// An empty limit gives 0.00 in both captions; a supplier list with one or
// no entry still opens the page.
TEST(RetailWindow, EmptyLimitAndShortSupplierLists) {
  for (const char* list : {"[SUPPLIERLIST]\nITEM01=AB;Supplier AB\n", "[SUPPLIERLIST]\n"}) {
    RetailEnv env("[CONFIGURATION]\nTYPE=QOD\n", list);
    pub().oUserIni->SetString("PRICCALC", "PASSWORDCHECK", "NO", true);
    openAnd([&](QWidget*, PricCalcCH& tabs) {
      PricCalcCHPar& page = *tabs.oParamDlg;
      // With an empty list the page has no supplier, and cSupplier stays empty.
      EXPECT_EQ(page.cSupplier, std::string(list).find("AB") != std::string::npos ? "AB" : "");
      page.GRENZE->setData("");
      // setData does not leave the field, so the captions are brought up to date by a direct call.
      page.setLimitCaptions();
      EXPECT_EQ(text(page.CABCHF), "from 0.00 CHF");
    });
  }
}

// ORV_RETAIL_PARAM_PNG=OUT.png (and ORV_RETAIL_LANG=de or en) under Xvfb
// with QT_QPA_PLATFORM=xcb: the window on its parameter page.
TEST(RetailWindow, PictureOfTheParameterPage) {
  RetailEnv env("[CONFIGURATION]\nTYPE=XUH\nPRICELIST=YES\n");
  // The window takes its texts when it opens, so the language has to be set before openAnd.
  if (const char* lang = std::getenv("ORV_RETAIL_LANG")) pub().oLang->setLang(lang);
  openAnd([](QWidget* dialog, PricCalcCH& tabs) {
    EXPECT_TRUE(tabs.oParamDlg->isVisible());
    // XUH has no surcharge line, and no option index or individual times:
    // the fields go with their rims.
    for (ui::XG_DesignSLE* f : {tabs.oParamDlg->AUFSCHLAG, tabs.oParamDlg->INDEXOPT, tabs.oParamDlg->INDES}) {
      EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
      // Not each field is required to have a rim; one that exists must be hidden with its field.
      if (f->oStatic) {
        EXPECT_FALSE(f->oStatic->isVisible()) << f->objectName().toStdString();
      }
    }
    // The checks above run in each test run; only the picture depends on the variable.
    if (const char* out = std::getenv("ORV_RETAIL_PARAM_PNG")) {
      EXPECT_TRUE(dialog->grab().save(QString::fromLocal8Bit(out)));
    }
  });
}

// The own-price page with two more lenses and an option of supplier AB.
struct OwnPriceEnv : RetailEnv {
  // Adds to the lens SV15 of the base, which has no description and so appears as an empty first
  // cell in the lists. Names and prices are ordered differently, so that sorting by one cannot
  // pass for sorting by the other.
  OwnPriceEnv() : RetailEnv("[CONFIGURATION]\nTYPE=XUH\nPRICELIST=YES\n") {
    add("LENSTYPE", {{"SUPPCODE", "AB"},
                     {"LENSCODE", "PR20"},
                     {"DESCR", "Progressive"},
                     {"LGROUP", "1"},
                     {"MATERIAL", "2"}});
    add("LENSTYPE", {{"SUPPCODE", "AB"},
                     {"LENSCODE", "SV30"},
                     {"DESCR", "Single 1.5"},
                     {"LGROUP", "0"},
                     {"MATERIAL", "2"}});
    // The two power group values return in the key of a stored own price: PR20 becomes PR20_01_00.
    for (auto [code, price] : {std::pair{"PR20", "0015000"}, {"SV30", "0003000"}})
      add("LENSPRICE", {{"SUPPCODE", "AB"},
                        {"LENSCODE", code},
                        {"DIAM", "70"},
                        {"PGSPH", "01"},
                        {"PGTOR", "00"},
                        {"PRICE1", price}});
    add("OPTPRICE", {{"SUPPCODE", "AB"}, {"OPTCODE", "HC"}, {"PLASTIC", "1"}, {"PRICE1", "0000900"}});
    add("OPTION", {{"SUPPCODE", "AB"}, {"OPTCODE", "HC"}, {"DESCR", "Hard coat"}, {"PLASTIC", "1"}});
  }
};

// Reads the rows the list holds, in their present order, and not what is painted on the screen.
std::vector<std::string> firstColumn(const ui::browse::XG_ArrBrowse* browse) {
  std::vector<std::string> out;
  for (const auto& row : browse->aData) out.push_back(ui::browse::cellText(row.at(0)));
  return out;
}

// Walks through one page without reopening it, so each block relies on the filters, search and
// sorting the block before left behind.
TEST(OwnPricePage, ListsFiltersSearchAndSort) {
  OwnPriceEnv env;
  openAnd([](QWidget*, PricCalcCH& tabs) {
    ASSERT_NE(tabs.oEditDlg, nullptr);
    tabs.ChangeTabPage("EDIT");
    PricCalcEdit& page = *tabs.oEditDlg;
    auto* lens = page.oBrow;
    auto* options = page.oBrowOpt;
    ASSERT_TRUE(lens && options);
    EXPECT_EQ(orv::test::control(&page, "oBrow"), lens);
    EXPECT_EQ(orv::test::control(&page, "oBrowOpt"), options);
    auto clickBox = [](ui::XG_DesignRadioBox* box) {
      orv::test::click(box);
      // Lets the events the click has posted run, so that the lists are read after their refill.
      orv::test::processEvents();
    };
    EXPECT_TRUE(lens->isVisible());
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(lens->colCount(), 7);
    EXPECT_EQ(lens->columnWidth(1), 0);  // no diameters without PRICING/DIAMETER
    // The empty cell is SV15, which sorts before the names.
    EXPECT_EQ(firstColumn(lens), (std::vector<std::string>{"", "Progressive", "Single 1.5"}));

    // The first box of a pair leaves itself alone on, the second toggles.
    clickBox(page.LSV);
    // A click on LSV switches LMV off, which leaves the lenses of group 0. LMV, the second box,
    // changes only itself.
    EXPECT_TRUE(page.LSV->getData());
    EXPECT_FALSE(page.LMV->getData());
    EXPECT_EQ(firstColumn(lens), (std::vector<std::string>{"", "Single 1.5"}));
    clickBox(page.LPLASTIC);
    EXPECT_FALSE(page.LPLASTIC->getData());
    // SV30 has material 2 and goes with the plastic lenses; SV15 has no material and stays.
    EXPECT_EQ(firstColumn(lens), (std::vector<std::string>{""}));  // only SV15 is not plastic
    clickBox(page.LPLASTIC);
    clickBox(page.LMV);
    EXPECT_TRUE(page.LSV->getData() && page.LMV->getData());
    clickBox(page.LSV);
    clickBox(page.LSV);  // on already: still only itself
    EXPECT_FALSE(page.LMV->getData());
    // Switches the second box back on, so that the search below runs over all three lenses.
    clickBox(page.LMV);

    orv::test::type(page.SEARCHPROD, "gress");
    EXPECT_EQ(firstColumn(lens).size(), 3u);  // typing alone does not refill
    orv::test::key(page.SEARCHPROD, Qt::Key_Return);
    orv::test::processEvents();
    // The search finds its text inside a name, not just at the start of it.
    EXPECT_EQ(firstColumn(lens), (std::vector<std::string>{"Progressive"}));
    orv::test::click(page.PBCLEAR);
    orv::test::processEvents();
    EXPECT_EQ(page.SEARCHPROD->getData(), "");
    EXPECT_EQ(firstColumn(lens).size(), 3u);

    // Headings: another column ascending, the same again descending.
    QHeaderView* heading = lens->horizontalHeader();
    // Columns are counted from 1 here and from 0 in Qt's header, hence the minus 1. The click
    // lands 5 pixels inside the section, away from the border that would resize it.
    auto clickHeading = [&](int column) {
      QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                        QPoint(heading->sectionViewportPosition(column - 1) + 5, heading->height() / 2));
      orv::test::processEvents();
    };
    clickHeading(5);
    // In this order the purchase prices are 30.00, 40.00 and 150.00; by name the empty cell would
    // come first.
    EXPECT_EQ(firstColumn(lens), (std::vector<std::string>{"Single 1.5", "", "Progressive"}));
    clickHeading(5);
    EXPECT_EQ(firstColumn(lens), (std::vector<std::string>{"Progressive", "", "Single 1.5"}));

    // Options: the lens list goes, filters and search start again.
    clickBox(page.LSV);
    page.SEARCHPROD->setData("x");
    clickBox(page.LOPTION);
    EXPECT_FALSE(lens->isVisible());
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(page.SEARCHPROD->getData(), "");
    for (ui::XG_DesignRadioBox* b :
         {page.LSV, page.LMV, page.LMINERAL, page.LPLASTIC, page.LPRICE, page.LNOPRICE})
      EXPECT_TRUE(b->getData()) << b->objectName().toStdString();
    EXPECT_EQ(firstColumn(options), (std::vector<std::string>{"Hard coat"}));
    clickBox(page.LLENS);
    EXPECT_TRUE(lens->isVisible());
    // The descending sort chosen above is gone: coming back to the lenses starts again with the
    // first column.
    EXPECT_EQ(page.lists.nSort, 1);
    EXPECT_EQ(firstColumn(lens), (std::vector<std::string>{"", "Progressive", "Single 1.5"}));
  });
}

// The lens and option lists whose price table is read short list nothing,
// and a box names the table.
TEST(OwnPricePage, AListItsTableCutShortListsNothingAndABoxSaysWhy) {
  OwnPriceEnv env;
  // Both indexes are cut before the window opens, so the very first reading of each table fails.
  cutIndex("LENSPRICE");
  cutIndex("OPTPRICE");
  // A named object, so that the 500 milliseconds hold until the test ends and cover both readings.
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  openAnd([&](QWidget*, PricCalcCH& tabs) {
    tabs.ChangeTabPage("EDIT");
    PricCalcEdit& page = *tabs.oEditDlg;
    EXPECT_EQ(firstColumn(page.oBrow), (std::vector<std::string>{""}));
    // The single empty row looks just like SV15, which has no name. Only this flag tells a list
    // without lenses from a list with that one lens.
    EXPECT_TRUE(page.lists.lensEmpty);
    EXPECT_TRUE(saidCutShort(env.messages, "ZU6_LENSPRICE.DBF"));
    orv::test::click(page.LOPTION);
    orv::test::processEvents();
    EXPECT_EQ(firstColumn(page.oBrowOpt), (std::vector<std::string>{""}));
    EXPECT_TRUE(page.lists.optionEmpty);
    // The options are read when LOPTION is chosen, so their box is looked for only after the
    // click.
    EXPECT_TRUE(saidCutShort(env.messages, "ZU6_OPTPRICE.DBF"));
  });
}

TEST(OwnPricePage, TypedPricesReachUserIni) {
  OwnPriceEnv env;
  openAnd([&](QWidget*, PricCalcCH& tabs) {
    tabs.ChangeTabPage("EDIT");
    PricCalcEdit& page = *tabs.oEditDlg;
    auto* lens = page.oBrow;
    // Types into one cell the way a user does: Enter opens the entry field on the cell and a
    // second Enter accepts it. Rows count from 1, so row 2 is aData[1]. Cursor and nPointer are
    // set together to name the same row.
    auto edit = [&](ui::browse::XG_ArrBrowse* browse, int row, const char* typed) {
      browse->setCursor(row, 1);
      browse->nPointer = row;
      orv::test::key(browse, Qt::Key_Return);
      ASSERT_TRUE(browse->oSLE);
      orv::test::type(browse->oSLE, typed);
      orv::test::key(browse->oSLE, Qt::Key_Return);
      orv::test::processEvents();
    };
    auto stored = [](const char* section, const char* key) {
      // The settings do not hold the price as plain digits, so it goes through DECRYPTVALUEPRICE
      // before the comparison.
      return catalogue::DECRYPTVALUEPRICE(pub().oUserIni->GetString(section, key));
    };
    // Rounded to hundredths as typed, the comma as the decimal sign.
    for (const auto& [typed, hundredths, cell] :
         {std::tuple{"1,005", "101", "1.01"}, {"9.995", "1000", "10.00"}, {"12,5", "1250", "12.50"}}) {
      SCOPED_TRACE(typed);
      edit(lens, 2, typed);
      // 1.005 has to become 101 hundredths. As a binary fraction it lies slightly below 1.005, so
      // multiplying by 100 and rounding would give 100; the rounding has to follow the typed
      // decimals.
      EXPECT_EQ(stored("_PRICES_L", "PR20_01_00"), hundredths);
      EXPECT_EQ(ui::browse::cellText(lens->aData[1][6]), cell);
    }

    // Too large for the stored text: refused, nothing stored, the cell kept.
    edit(lens, 3, "9999999");
    // The default "none" comes back only if the key is missing, which tells "not stored" from
    // "stored empty".
    EXPECT_EQ(pub().oUserIni->GetString("_PRICES_L", "SV30_01_00", "none"), "none");
    EXPECT_EQ(ui::browse::cellText(lens->aData[2][6]), "");
    // A refusal may leave the entry field open. It is closed here, or the next edit would begin
    // inside it.
    if (lens->oSLE) orv::test::key(lens->oSLE, Qt::Key_Escape);

    // Letters are refused in words; the stored price stays.
    edit(lens, 2, "abc");
    ASSERT_FALSE(env.messages->texts().empty());
    EXPECT_EQ(env.messages->texts().back(), "abc is no number: nothing has been stored.");
    // 1250 is the last price accepted in the loop above, 12.50.
    EXPECT_EQ(stored("_PRICES_L", "PR20_01_00"), "1250");
    if (lens->oSLE) orv::test::key(lens->oSLE, Qt::Key_Escape);
    // An emptied cell removes it.
    edit(lens, 2, " ");
    // The key itself is removed, not stored with an empty value.
    EXPECT_EQ(pub().oUserIni->GetString("_PRICES_L", "PR20_01_00", "none"), "none");

    orv::test::click(page.LOPTION);
    orv::test::processEvents();
    auto* options = page.oBrowOpt;
    edit(options, 1, "4.2");
    // An option's key is built from its code and its material marks; this one, HC for plastic,
    // reads HC_____1__. 4.2 is stored as 420 hundredths.
    EXPECT_EQ(stored("_PRICES_O", "HC_____1__"), "420");

    // A filter that leaves nothing: the blank row stores nothing.
    page.SEARCHPROD->setData("nothing like it");
    orv::test::key(page.SEARCHPROD, Qt::Key_Return);
    orv::test::processEvents();
    EXPECT_TRUE(page.lists.optionEmpty);
    edit(options, 1, "5");
    // The one entry is the 4.20 from before. The 5 typed into the blank row belongs to no option
    // and has added nothing.
    EXPECT_EQ(pub().oUserIni->ReadSection("_PRICES_O").size(), 1u);
  });
}

TEST(OwnPricePage, LayoutTableIsSoundWithItsFamilies) {
  ui::FamilyCounts expected{};
  expected[static_cast<int>(ui::Family::Static)] = 11;
  expected[static_cast<int>(ui::Family::Entry)] = 1;
  expected[static_cast<int>(ui::Family::TextButton)] = 2;
  expected[static_cast<int>(ui::Family::RadioBox)] = 8;
  EXPECT_EQ(ui::checkLayoutTable(_PricCalcEdit::controlTable(), expected), std::vector<std::string>{});
  _PricCalcEdit layout;
  layout.create();
  // The two lists lie on the same place, so the page must hide one whenever it shows the other.
  EXPECT_EQ(layout.BROWSER->geometry(), layout.BROWSEROPT->geometry());
  // A control's position counts from its parent, so a wrong parent would move it even with the
  // right numbers in the table.
  EXPECT_EQ(layout.SELECTION->parentWidget(), layout.SELECTIONFRAME);
  EXPECT_EQ(layout.LSV->parentWidget(), layout.STATIC1);
  EXPECT_EQ(layout.CTEXT1->text(), "");
}

TEST(OwnPricePage, Picture) {
  OwnPriceEnv env;
  if (const char* lang = std::getenv("ORV_RETAIL_LANG")) pub().oLang->setLang(lang);
  openAnd([](QWidget* dialog, PricCalcCH& tabs) {
    // The window opens on another page, so the own prices are brought to the front before the
    // picture is taken.
    tabs.ChangeTabPage("EDIT");
    EXPECT_TRUE(tabs.oEditDlg->isVisible());
    if (const char* out = std::getenv("ORV_RETAIL_EDIT_PNG")) {
      EXPECT_TRUE(dialog->grab().save(QString::fromLocal8Bit(out)));
    }
  });
}

// The promotion page over three lenses of supplier AB in the DBF catalogue.
struct PromotionEnv : RetailEnv {
  PromotionEnv() : RetailEnv("[MEROVANT]\nDATAACCESS=DBASE\n") {
    // Inserted out of alphabetical order, so that a sorted list proves the page sorts. SV15 from
    // the base has no description and gives the empty entry.
    for (auto [code, descr] : {std::pair{"B1", "Bravo"}, {"A1", "Alpha"}, {"C1", "Charlie"}})
      add("LENSTYPE", {{"SUPPCODE", "AB"}, {"LENSCODE", code}, {"DESCR", descr}});
  }
};

std::vector<std::string> items(const ui::XG_DesignListBox* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(ui::fromQString(list->item(i)->text()));
  return out;
}

// Follows lenses from the left list to the promotion and back, and checks after each move that the
// numbered keys in USER.INI match the right list.
TEST(PromotionPage, MarkedLensesMoveAndAreStored) {
  PromotionEnv env;
  openAnd([](QWidget*, PricCalcCH& tabs) {
    tabs.ChangeTabPage("AKTION");
    PricCalcCHAktion& page = *tabs.oAktionDlg;
    auto* left = orv::test::control<ui::XG_DesignListBox>(&page, "LBLENS");
    auto* right = orv::test::control<ui::XG_DesignListBox>(&page, "LBAKTION");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(items(left), (std::vector<std::string>{"", "Alpha", "Bravo", "Charlie"}));
    // Positions count from 1, so 2 and 4 are Alpha and Charlie; the empty entry is number 1.
    left->setData({2, 4});
    orv::test::click(orv::test::control(&page, "PBADD"));
    orv::test::processEvents();
    EXPECT_EQ(items(left), (std::vector<std::string>{"", "Bravo"}));
    EXPECT_EQ(items(right), (std::vector<std::string>{"Alpha", "Charlie"}));
    // The keys hold lens codes, not the names shown, numbered in the order of the right list.
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALCAKTION", "TYP001"), "A1");
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALCAKTION", "TYP002"), "C1");
    right->setData({1});
    orv::test::click(orv::test::control(&page, "PBDEL"));
    orv::test::processEvents();
    EXPECT_EQ(items(right), (std::vector<std::string>{"Charlie"}));
    // A lens that comes back is added at the end and not sorted in.
    EXPECT_EQ(items(left), (std::vector<std::string>{"", "Bravo", "Alpha"}));
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALCAKTION", "TYP001"), "C1");
    // Charlie moves up to TYP001, and the key it left stays with an empty value. A removed key
    // would give "none".
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALCAKTION", "TYP002", "none"), "");
  });
}

// The lens table read short: neither list shows a lens, a box names it.
TEST(PromotionPage, ALensTableCutShortListsNoLensAndABoxSaysWhy) {
  PromotionEnv env;
  // Stored beforehand, so that the end of the test can show that a failed reading does not wipe
  // the promotion.
  pub().oUserIni->SetString("PRICCALCAKTION", "TYP001", "A1");
  cutIndex("LENSTYPE");
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  openAnd([&](QWidget*, PricCalcCH& tabs) {
    tabs.ChangeTabPage("AKTION");
    PricCalcCHAktion& page = *tabs.oAktionDlg;
    // Really empty here, unlike the own-price lists, which keep one blank row.
    EXPECT_EQ(items(control<ui::XG_DesignListBox>(&page, "LBLENS")), (std::vector<std::string>{}));
    EXPECT_EQ(items(control<ui::XG_DesignListBox>(&page, "LBAKTION")), (std::vector<std::string>{}));
    EXPECT_TRUE(saidCutShort(env.messages, "ZU6_LENSTYPE.DBF"));
  });
  // Checked after the window has closed, so closing must not write the empty right list back
  // either.
  EXPECT_EQ(pub().oUserIni->GetString("PRICCALCAKTION", "TYP001"), "A1");
}

TEST(PromotionPage, TheDeductionIsStoredWhenLeftAndRefusedBeyondHundred) {
  PromotionEnv env;
  openAnd([](QWidget* dialog, PricCalcCH& tabs) {
    // Qt gives the keyboard focus only to controls of the active window, and this test depends on
    // fields being entered and left.
    ASSERT_TRUE(orv::test::showActive(dialog));
    tabs.ChangeTabPage("AKTION");
    PricCalcCHAktion& page = *tabs.oAktionDlg;
    auto* field = orv::test::control<ui::XG_DesignSLE>(&page, "AKTIONABZUG");
    orv::test::type(field, "12,5");
    // Moving to the list leaves the field, and that is what stores the deduction.
    orv::test::focus(page.LBLENS);
    orv::test::processEvents();
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALC", "AKTIONABZUG"), "12.5");  // as shown
    EXPECT_EQ(field->getData(), " 12.5");
    // Emptied first, so that the field holds 150 alone and not an addition to the old text.
    field->setData("");
    orv::test::type(field, "150");
    orv::test::focus(page.LBLENS);
    orv::test::processEvents();
    EXPECT_EQ(pub().oUserIni->GetString("PRICCALC", "AKTIONABZUG"), "12.5");
    // A refused value brings the focus back to its field. The events are processed before the
    // check so that the return has taken place.
    EXPECT_EQ(QApplication::focusWidget(), field);
  });
}

TEST(PromotionPage, LayoutTableIsSoundWithItsFamilies) {
  ui::FamilyCounts expected{};
  expected[static_cast<int>(ui::Family::Static)] = 4;
  expected[static_cast<int>(ui::Family::Entry)] = 1;
  expected[static_cast<int>(ui::Family::ListBox)] = 2;
  expected[static_cast<int>(ui::Family::TextButton)] = 2;
  EXPECT_EQ(ui::checkLayoutTable(_PricCalcCHAktion::controlTable(), expected), std::vector<std::string>{});
  _PricCalcCHAktion layout;
  layout.create();
  // The page takes its design size from create() alone and stays hidden until somebody shows it.
  EXPECT_EQ(layout.size(), QSize(806, 550));
  EXPECT_FALSE(layout.isVisible());
  const ui::BuiltLayout::Made* l = layout.layout().find("LBLENS");
  const ui::BuiltLayout::Made* r = layout.layout().find("LBAKTION");
  ASSERT_TRUE(l && r);
  EXPECT_EQ(l->placed->size(), r->placed->size());
  // Both lists have the same size and end at the same height, so they stand level side by side.
  EXPECT_EQ(l->placed->geometry().bottom(), r->placed->geometry().bottom());
  // These are Qt's coordinates, which grow downwards: the smaller y puts the add button above the
  // remove button.
  EXPECT_LT(layout.layout().find("PBADD")->placed->y(), layout.layout().find("PBDEL")->placed->y());
}

TEST(PromotionPage, Picture) {
  PromotionEnv env;
  if (const char* lang = std::getenv("ORV_RETAIL_LANG")) pub().oLang->setLang(lang);
  openAnd([](QWidget* dialog, PricCalcCH& tabs) {
    tabs.ChangeTabPage("AKTION");
    // Marks Alpha, the second entry, so that the picture shows a selection.
    tabs.oAktionDlg->LBLENS->setData({2});
    if (const char* out = std::getenv("ORV_RETAIL_AKTION_PNG")) {
      EXPECT_TRUE(dialog->grab().save(QString::fromLocal8Bit(out)));
    }
  });
}

// The worked example's parameters for the whole catalogue (no edition).
void storeWorkedExample() {
  // These numbers are the basis of the amounts in the sample test below; changing one changes
  // nearly all of them. They are written before the window opens, which reads them from PRICCALC.
  for (auto [key, value] : {std::pair{"RABATT", "10"},
                            {"INDEX", "2.5"},
                            {"RISIKOZUSCHLAG", "5"},
                            {"KREDITKARTENKOMM", "2"},
                            {"MEHRWERTSTEUER", "8"},
                            {"PERSONALKOSTEN", "120"},
                            {"ESZEITBERATUNG", "15"},
                            {"ESZEITATELIER", "10"},
                            {"MSZEITBERATUNG", "30"},
                            {"MSZEITATELIER", "20"},
                            {"AUFSCHLAG", "5"},
                            {"AKTIONABZUG", "10"},
                            {"RUNDUNG", "3"},
                            {"LOGISTIKZUSCHLAG1", "4"},
                            {"LOGISTIKZUSCHLAG2", "6"},
                            {"GRENZELOGISTIKZUSCH", "100"}})
    pub().oUserIni->SetString("PRICCALC", key, value);
}

// Leaving the purchase price and clicking a choice each recalculate the sample. The two pairs of
// choices, LMARKE with LNETTO and LES with LMS, work independently: a click in one pair leaves the
// other as it is.
TEST(SamplePage, ThePurchasePriceAndTheChoicesRecalculate) {
  RetailEnv env;
  storeWorkedExample();
  openAnd([](QWidget* dialog, PricCalcCH& tabs) {
    ASSERT_TRUE(orv::test::showActive(dialog));
    tabs.ChangeTabPage("SAMPLE");
    PricCalcCHSample& page = *tabs.oSampleDlg;
    auto* ek = orv::test::control<ui::XG_DesignSLE>(&page, "EK");
    // Changing to the page puts the focus into the purchase price, so that typing can start at
    // once.
    EXPECT_EQ(QApplication::focusWidget(), ek);
    EXPECT_TRUE(page.LMARKE->getData() && page.LES->getData());
    EXPECT_FALSE(page.LNETTO->getData() || page.LMS->getData());
    orv::test::type(ek, "100");
    orv::test::focus(page.LMARKE);
    orv::test::processEvents();
    struct Shown {
      const char* name;
      const char* text;
    };
    // Compares a set of fields by object name, whether they are labels or entry fields.
    auto check = [&](std::initializer_list<Shown> fields) {
      for (const Shown& f : fields) EXPECT_EQ(text(orv::test::control(&page, f.name)), f.text) << f.name;
    };
    // 100 less 10 % is 90; times 2.5 is 225, the risk surcharge of 5 makes 230, the 2 % commission
    // 234.60, and 8 % tax adds 18.77: 253.37. Fifteen minutes at 120 an hour are 30.00, with
    // commission and tax 33.05. Ten minutes are 20.00, with 5 %, 2 % and 8 % added 23.13. The
    // three make 309.55, plus 5 is 314.55, rounded up to 315.00, and less 10 % it is 283.50.
    check({{"BONUSG", "-   10.00"},
           {"CBONUSV", " 10 %"},
           {"SUM1G", "  90.00"},
           {"CINDEXV", " 2.5    "},
           {"MWSTG", "+   18.77"},
           {"MATERIALG", " 253.37"},
           {"CBERZEITPSKV", "15 min, 120 CHF/h"},
           {"BERATUNGG", "  33.05"},
           {"MONTAGEG", "  23.13"},
           {"SUMME", " 309.55"},
           {"AUFSCHLAG", "+    5.00"},
           {"GESAMT", " 315.00"},
           {"GESAMTAKTION", " 283.50"}});

    // Net, EK 12,50 below the limit; then MS times.
    ek->setData("");
    orv::test::type(ek, "12,50");
    // Leaves the field first, so that the new purchase price has been taken over before the choice
    // is clicked.
    orv::test::focus(page.LNETTO);
    orv::test::click(page.LNETTO);
    orv::test::processEvents();
    EXPECT_EQ(ek->getData(), " 12.50");
    EXPECT_FALSE(page.LMARKE->getData());
    EXPECT_TRUE(page.LES->getData());
    // Below the limit of 100 the first logistics surcharge is added instead of a discount: 12.50 +
    // 4.00 = 16.50.
    check({{"BONUSG", "+    4.00"}, {"SUM1G", "  16.50"}, {"CBONUSV", "Purchase < 100 CHF"}});
    orv::test::click(page.LMS);
    orv::test::processEvents();
    EXPECT_FALSE(page.LES->getData());
    EXPECT_TRUE(page.LNETTO->getData());
    // The MS times come from the settings: 30 minutes at 120 an hour are 60.00.
    check({{"CBERZEITPSKV", "30 min, 120 CHF/h"}, {"BERKOSG", "  60.00"}});
  });
}

TEST(SamplePage, LayoutTableIsSoundWithItsFamilies) {
  ui::FamilyCounts expected{};
  expected[static_cast<int>(ui::Family::Static)] = 68;
  expected[static_cast<int>(ui::Family::Entry)] = 1;
  expected[static_cast<int>(ui::Family::RadioBox)] = 4;
  expected[static_cast<int>(ui::Family::LineFrame)] = 1;
  EXPECT_EQ(ui::checkLayoutTable(_PricCalcCHSample::controlTable(), expected), std::vector<std::string>{});
  // Design places whatever the page's size: a lower page cuts the top lines.
  _PricCalcCHSample layout(nullptr, {0, 0}, {806, 400});
  layout.create();
  // The page keeps the height it was given, although its lines need more than that.
  EXPECT_EQ(layout.size(), QSize(806, 400));
  EXPECT_EQ(layout.MONTAGE->y() - layout.CMONTAGEKOSTEN->y(), 4);  // the caption 4 pixels higher
  // The places count from the bottom edge, so on a lower page the topmost caption ends up above
  // the upper edge with a negative y.
  EXPECT_LT(layout.CEINKAUFSPREIS->y(), 0);
  // Each pair of choices sits in a frame of its own.
  EXPECT_EQ(layout.LMARKE->parentWidget(), layout.TYPE1);
  EXPECT_EQ(layout.LMS->parentWidget(), layout.TYPE2);
  EXPECT_EQ(layout.STRICH3->height(), 1);
}

TEST(SamplePage, Picture) {
  RetailEnv env;
  storeWorkedExample();
  if (const char* lang = std::getenv("ORV_RETAIL_LANG")) pub().oLang->setLang(lang);
  openAnd([](QWidget* dialog, PricCalcCH& tabs) {
    tabs.ChangeTabPage("SAMPLE");
    tabs.oSampleDlg->EK->setData("100.00");
    // setData does not leave the field, so nothing would be recalculated for the picture without
    // this call.
    tabs.oSampleDlg->calcSample();
    if (const char* out = std::getenv("ORV_RETAIL_SAMPLE_PNG")) {
      EXPECT_TRUE(dialog->grab().save(QString::fromLocal8Bit(out)));
    }
  });
}

}  // namespace
}  // namespace orv::windows::retail
