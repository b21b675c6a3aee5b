// The order information view in a host at 908 x 220: the frame, the page
// buttons' captions by configuration, page switching, the lists init reads,
// the main and consumer page rules, the remark texts and the remark button.
#include <gtest/gtest.h>

#include <QApplication>

#include "InfoPageFixture.h"
#include "config/RemarkFile.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "windows/information/Information.h"

namespace orv::windows::information {
namespace {

using Lines = std::vector<std::vector<std::string>>;

// Runs with the default settings, so neither a consumer page nor special captions are expected. It
// fixes the geometry and start state that the later tests build on.
TEST(InformationView, FrameAndPagesAfterCreate) {
  View v;
  Information& i = v.make();
  EXPECT_EQ(i.layout().controls().size(), 13u);
  EXPECT_EQ(ui::currentPos(i.STRICH), (ui::Pos{135, 0}));
  EXPECT_EQ(ui::currentSize(i.BTINDIVIDUAL), (ui::Size{140, 20}));
  EXPECT_EQ(ui::caption(i.BTPRODUCTPRICE), ui::langText(7015) + " / " + ui::langText(7035));
  EXPECT_EQ(i.cShowMode, "M");
  // The four page areas share one rectangle, so visibility alone decides which page the user sees.
  // After creation that must be the main area and no other.
  for (QLabel* area : {i.oTabMain, i.oTabProd, i.oTabForm, i.oTabIndiv}) {
    ASSERT_TRUE(area);
    EXPECT_EQ(ui::currentPos(area), (ui::Pos{140, 28}));
    EXPECT_EQ(ui::currentSize(area), (ui::Size{750, 196}));
    EXPECT_EQ(area->isVisible(), area == i.oTabMain);
  }
  // The main page has the same 750 x 196 size as the area that holds it.
  ASSERT_TRUE(i.oMain);
  EXPECT_TRUE(i.oMain->isVisible());
  EXPECT_EQ(ui::currentSize(i.oMain), (ui::Size{750, 196}));
  EXPECT_FALSE(i.BTINDIVIDUAL->isenabled());
  EXPECT_TRUE(i.BTMAIN->isenabled());
  // The pointers are joined with "or", so the expectation holds only when button, area and page
  // are all null. Without CONSUMER=YES none of the three is created.
  EXPECT_FALSE(i.BtConsumer || i.oTabCons || i.oCons);
  EXPECT_EQ(i.ENTRYDATE->font().pointSize(), ui::pubFont(ui::PubFont::Arial10Fett).pointSize());
  EXPECT_TRUE(i.ENTRYDATE->font().bold());
}

// Each row builds a fresh view from its own lens settings and language, then compares three button
// captions. Only the exact value NO shortens the price caption to text 7015; "no" and an empty
// value keep both halves.
TEST(InformationView, PageButtonCaptionsFollowTheSettings) {
  using ui::Caption;
  // These captions are built before any view exists, so they stay unresolved here. The loop calls
  // resolve() after the row's view has set its language, which lets the "nl" row reuse the same
  // objects.
  const Caption price = Caption::text(7015) + Caption::literal(" / ") + Caption::text(7035);
  const Caption indiv = Caption::text(7037) + Caption::literal(" / ") + Caption::text(21);
  const Caption form = Caption::text(14) + Caption::literal(" / ") + Caption::text(50);
  // TYPE=WAQ counts only under [CONFIGURATION]; the same key under [MEROVANT] leaves the default
  // caption. With CHECK=KIW the individual button shows text 10009, without it text 21. In the
  // "nl" row the first half of the form caption is a literal instead of text 14.
  struct Case {
    const char* lens;
    const char* lang;
    Caption price, indiv, form;
  } cases[] = {
      {"[CONFIGURATION]\nPRICE=NO\n", "de", Caption::text(7015), indiv, form},
      {"[CONFIGURATION]\nPRICE=no\n", "de", price, indiv, form},
      {"[CONFIGURATION]\nPRICE=\n", "de", price, indiv, form},
      {"[PRODUCT]\nCHECK=KIW\n[CONFIGURATION]\nTYPE=WAQ\n", "de", price, Caption::text(10009), form},
      {"[CONFIGURATION]\nTYPE=WAQ\n", "de", price, Caption::text(21), form},
      {"[MEROVANT]\nTYPE=WAQ\n", "de", price, indiv, form},
      {"", "nl", price, indiv, Caption::literal("Vorm / ") + Caption::text(50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + " " + c.lang);
    View v(c.lens, "", c.lang);
    Information& i = v.make();
    EXPECT_EQ(ui::caption(i.BTPRODUCTPRICE), c.price.resolve());
    EXPECT_EQ(ui::caption(i.BTINDIVIDUAL), c.indiv.resolve());
    EXPECT_EQ(ui::caption(i.BTFORMFRAME), c.form.resolve());
  }
}

// What of each page the view shows lies inside its page area: every
// control the page leaves shown with a caption, the shape picture and the
// page's own controls, on each individual page in turn.
TEST(InformationView, EveryControlOfEachPageLiesInsideItsPageArea) {
  // These settings bring in the optional parts: the consumer page, the customer fields together
  // with the remark button, and one further TYPE.
  const char* const settings[] = {
      "",
      "[CONFIGURATION]\nCONSUMER=YES\n",
      "[MEROVANT]\nMODE=CUSTOMER\n[CONFIGURATION]\nREMARKINT=YES\n",
      "[CONFIGURATION]\nTYPE=KWE\n",
  };
  for (const char* lens : settings) {
    SCOPED_TRACE(lens);
    View v(lens);
    // The file and the oIndIni object that reads it must be in place before make(), because the
    // view builds its individual pages from this list.
    v.env.fixture.dir.write("INDIVIDUAL.INI",
                            "[INDIVIDUAL]\nTYPE=XAJ;QOD;JOW;ZIT;XIQ;KIW;QE2;KYB;KY2;WUF;QEV;XZORY\n");
    pub().oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
    Information& i = v.make();
    // Each page is paired with the area that frames it. The consumer pair is added only if that
    // page exists, and all individual pages share oTabIndiv.
    std::vector<std::pair<QLabel*, QWidget*>> shown = {
        {i.oTabMain, i.oMain}, {i.oTabProd, i.oProd}, {i.oTabForm, i.oForm}};
    if (i.oCons) shown.emplace_back(i.oTabCons, i.oCons);
    for (InformationPage* page : i.aIndDlg) shown.emplace_back(i.oTabIndiv, page);
    for (auto [area, page] : shown) {
      // Individual pages lie on top of each other in one area, so just the one under test is
      // shown. For a page of another kind no pointer matches and they are all hidden, which does
      // not disturb the check.
      for (InformationPage* other : i.aIndDlg) other->setVisible(other == page);
      const QRect room = area->rect();
      for (QWidget* w : page->findChildren<QWidget*>()) {
        // Most areas are hidden at this point, so isVisible() would be false for their children
        // and the loop would check nothing. isVisibleTo(area) asks whether the control would show
        // if its area did.
        if (!w->isVisibleTo(area) || w->width() <= 0 || w->height() <= 0) continue;
        // A field the view has not written shows nothing yet; one drawn on does.
        if (auto* l = qobject_cast<QLabel*>(w); l && l->metaObject() == &QLabel::staticMetaObject &&
                                                l->text().isEmpty() && !w->property("orvDrawing").toBool())
          continue;
        // mapTo adds up the offsets of nested parents, so position and room are both in the area's
        // coordinates. In a 750 wide area a control at x 700 may be 50 wide, covering 700 to 749;
        // at 51 it fails.
        const QRect at(w->mapTo(area, QPoint(0, 0)), w->size());
        EXPECT_TRUE(room.contains(at))
            << page->objectName().toStdString() << " " << w->objectName().toStdString() << " at " << at.x()
            << "," << at.y() << " " << at.width() << "x" << at.height() << " in " << room.width() << "x"
            << room.height();
      }
    }
  }
}

// Switching needs an existing page for the letter. Otherwise both the visible area and cShowMode
// stay as they were, so the two can't drift apart.
TEST(InformationView, ChangeShowModeSwitchesOnlyToExistingPages) {
  View v("[CONFIGURATION]\nCONSUMER=YES\n");
  Information& i = v.make();
  ASSERT_TRUE(i.oTabCons && i.BtConsumer);
  EXPECT_EQ(ui::currentPos(i.BtConsumer), (ui::Pos{660, 4}));
  EXPECT_EQ(ui::caption(i.BtConsumer), ui::langText(7062));
  // Asking for the page already shown must not hide it.
  i.changeShowMode("M");
  EXPECT_TRUE(i.oTabMain->isVisible());
  i.changeShowMode("C");
  EXPECT_FALSE(i.oTabMain->isVisible());
  EXPECT_TRUE(i.oTabCons->isVisible());
  EXPECT_EQ(i.cShowMode, "C");
  // A letter without a page keeps the page shown.
  i.changeShowMode("X");
  EXPECT_TRUE(i.oTabCons->isVisible());
  EXPECT_EQ(i.cShowMode, "C");
  i.changeShowMode("P");
  EXPECT_TRUE(i.oTabProd->isVisible());
  EXPECT_FALSE(i.oTabCons->isVisible());

  // The letter "C" is valid above but has no page in this view, so it is treated like the unknown
  // "X".
  View plain;
  Information& p = plain.make();
  p.changeShowMode("C");
  EXPECT_TRUE(p.oTabMain->isVisible());
  EXPECT_EQ(p.cShowMode, "M");
}

TEST(InformationView, PageButtonsSwitchByTheirClick) {
  View v;
  Information& i = v.make();
  ui::XG_DesignUnderScoreButton* buttons[] = {i.BTPRODUCTPRICE, i.BTFORMFRAME, i.BTMAIN};
  const char* modes[] = {"P", "F", "M"};
  // The view starts in mode "M", so the main button comes last. In this order each click has to
  // change the mode, and a dead button can't pass by chance.
  for (int n = 0; n < 3; ++n) {
    test::click(buttons[n]);
    EXPECT_EQ(i.cShowMode, modes[n]);
  }
}

// The supplier list comes from a section chosen by TYPE, and the customer object exists only in
// customer mode. The frame text is shared by the three blocks so that only the settings differ.
TEST(InformationView, InitReadsTheConfiguredLists) {
  const char* frame = "[FSUPPLIER]\nITEM01=A;Alpha\nITEM02=B;Beta\n[BEVEL]\nCONTROL01=1\nCONTROL02=2\n";
  {
    View v("", frame);
    Information& i = v.make();
    // Entries are split at the semicolon into code and text and keep the order of their numbers.
    // Bevel entries are plain strings.
    EXPECT_EQ(i.aFSupplier, (Lines{{"A", "Alpha"}, {"B", "Beta"}}));
    EXPECT_EQ(i.aBevel, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(i.oCustomer);
    EXPECT_TRUE(i.oFrame);
  }
  {
    View v("[CONFIGURATION]\nTYPE=JQX\n[MEROVANT]\nMODE=CUSTOMER\n", frame);
    Information& i = v.make();
    // TYPE=JQX does not read [FSUPPLIER], so its two entries are ignored. The next block adds
    // [COLLECTION] to the same text and gets that section's entry instead.
    EXPECT_TRUE(i.aFSupplier.empty());
    EXPECT_TRUE(i.oCustomer);
  }
  {
    View v("[CONFIGURATION]\nTYPE=JQX\n", std::string(frame) + "[COLLECTION]\nITEM01=C;Gamma\n");
    EXPECT_EQ(v.make().aFSupplier, (Lines{{"C", "Gamma"}}));
  }
}

// Switch values are compared exactly, so "yes" and "customer" in lower case behave as if not set.
// Each row names its settings and the resulting visibility of the optional controls.
TEST(InformationView, MainPageRules) {
  struct Case {
    const char* lens;
    bool mittend, basisk, remarkButton, customer;
    // Text 56 is the normal caption. CHECK=QOD changes it to 93 and also keeps the label shown
    // although BASECURVE=NO would hide it, so the product check wins over the switch.
    int basiskCaption;
  } cases[] = {
      {"", true, true, false, false, 56},
      {"[PRODUCT]\nCHECK=KIW\n", false, true, false, false, 56},
      {"[CONFIGURATION]\nBASECURVE=NO\n", true, false, false, false, 56},
      {"[PRODUCT]\nCHECK=QOD\n[CONFIGURATION]\nBASECURVE=NO\n", true, true, false, false, 93},
      {"[CONFIGURATION]\nREMARKINT=YES\n", true, true, true, false, 56},
      {"[CONFIGURATION]\nREMARKINT=yes\n", true, true, false, false, 56},
      {"[MEROVANT]\nMODE=CUSTOMER\n", true, true, false, true, 56},
      {"[MEROVANT]\nMODE=customer\n", true, true, false, false, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    View v(c.lens);
    _INFOMAIN& m = *v.make().oMain;
    EXPECT_EQ(m.CMITTEND->isVisible(), c.mittend);
    EXPECT_TRUE(m.MDR->isVisible());
    EXPECT_EQ(m.CBASISK->isVisible(), c.basisk);
    // Only the label follows the base curve rule; the value field beside it stays visible even
    // when CBASISK is hidden.
    EXPECT_TRUE(m.BASECURR->isVisible());
    EXPECT_EQ(ui::caption(m.CBASISK), ui::langText(c.basiskCaption));
    EXPECT_EQ(m.EDITREMINT->isVisible(), c.remarkButton);
    EXPECT_EQ(m.CUSTNAME->isVisible(), c.customer);
    EXPECT_EQ(m.CKUNDE->isVisible(), c.customer);
    // The reference field is 520 wide on its own and narrows to 190 when the customer name and its
    // label are shown.
    EXPECT_EQ(ui::currentSize(m.REFERENCE).w, c.customer ? 190 : 520);
    EXPECT_TRUE(m.SPHERER->font().bold());
    EXPECT_TRUE(m.SECONDPAIR->font().bold());
    if (c.customer) {
      EXPECT_EQ(m.CUSTNAME->palette().color(QPalette::WindowText), ui::toQColor(9));
      EXPECT_EQ(m.CUSTNAME->font().pointSize(), ui::pubFont(ui::PubFont::Arial10Fett).pointSize());
    }
  }
}

// A row lists only the controls its settings affect, not the whole page. Polish moves with the
// configuration: y is 56 by default, 76 for UWA and 116 for JQX, each with FRAME=YES in the last
// two.
TEST(InformationView, ShapePageRules) {
  struct Case {
    const char* lens;
    std::vector<const char*> shown, hidden;
    std::vector<std::pair<const char*, ui::Pos>> places;
  } cases[] = {
      {"",
       {"PDR", "CorrR", "cUmfKorr", "Tracer"},
       {"FPinB", "EFTyp", "cFassungstyp", "FTilt", "cFassungswinkel", "cSonderForm", "AddForm"},
       {{"Polish", {612, 56}}}},
      {"[CONFIGURATION]\nDRILLHOLE=YES\n",
       {"FTilt", "cFassungswinkel"},
       {"FCrv", "EFTyp"},
       {{"FTilt", {692, 16}}}},
      {"[CONFIGURATION]\nFRAME=YES\nFORM=SIMPLE\n",
       {"EFTyp", "BevP", "GWidthDepth", "FPinB", "Polish"},
       {"FCrv", "cFassungskurve", "FTilt", "cFassungswinkel"},
       {}},
      {"[CONFIGURATION]\nFRAME=YES\nTYPE=UWA\n",
       {"Polish", "FTilt"},
       {"FPinB", "cKantenbruch", "cFassungswinkel"},
       {{"Polish", {612, 76}}}},
      {"[CONFIGURATION]\nFRAME=YES\nTYPE=JQX\n",
       {"EFTyp", "Polish", "FCrv", "FTilt", "cSonderForm", "AddForm"},
       {"FPinB", "GWidthDepth", "BevP", "cFacettenlage"},
       {{"Polish", {612, 116}}, {"AddForm", {105, 148}}}},
      {"[CONFIGURATION]\nCORRECTION=NO\n", {"PDR"}, {"CorrR", "CorrL", "cUmfKorr"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    View v(c.lens);
    Information& i = v.make();
    // The page must be shown first. Qt reports a child of a hidden parent as not visible, so the
    // "shown" checks would fail and the "hidden" ones would pass without proving anything.
    i.changeShowMode("F");
    ASSERT_TRUE(i.oForm);
    for (const char* name : c.shown) EXPECT_TRUE(ui::findControl(i.oForm, name)->isVisible()) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(ui::findControl(i.oForm, name)->isVisible()) << name;
    for (const auto& [name, at] : c.places)
      EXPECT_EQ(ui::currentPos(ui::findControl(i.oForm, name)), at) << name;
    EXPECT_TRUE(i.oForm->PDR->font().bold());
  }
  // CIRC selects text 68 for the correction label. The value is case-sensitive: "circ" further
  // down falls back to text 69.
  View circ("[SHAPE]\nCORRECTION=CIRC\n[CONFIGURATION]\nTYPE=JQX\nDRILLHOLE=YES\n");
  Information& i = circ.make();
  EXPECT_EQ(ui::caption(i.oForm->CUMFKORR), ui::langText(68));
  // The literal is split before the final "e" because that letter is also a hex digit and would
  // otherwise be read as part of the \xE1 escape.
  EXPECT_EQ(ui::caption(i.oForm->CSONDERFORM),
            "Form / Gr\x94\xE1"
            "e");
  EXPECT_EQ(ui::caption(i.oForm->CFASSUNGSWINKEL), ui::langText(45));
  EXPECT_EQ(ui::currentSize(i.oForm->CFASSUNGSWINKEL), (ui::Size{162, 20}));
  View other("[SHAPE]\nCORRECTION=circ\n");
  EXPECT_EQ(ui::caption(other.make().oForm->CUMFKORR), ui::langText(69));
}

// COMMERCIAL=YES adds the mail and advertising controls, but only on a page that CONSUMER=YES has
// created. On its own it creates nothing.
TEST(InformationView, ConsumerPageFlags) {
  struct Case {
    const char* lens;
    bool page, mail;
  } cases[] = {
      {"[CONFIGURATION]\nCONSUMER=YES\n", true, false},
      {"[CONFIGURATION]\nCONSUMER=YES\n[CONSUMER]\nCOMMERCIAL=YES\n", true, true},
      {"[CONFIGURATION]\nCONSUMER=NO\n[CONSUMER]\nCOMMERCIAL=YES\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    View v(c.lens);
    Information& i = v.make();
    // An assertion is used because the lines below dereference oCons. Rows without a page stop at
    // the next line.
    ASSERT_EQ(i.oCons != nullptr, c.page);
    if (!c.page) continue;
    i.changeShowMode("C");
    EXPECT_EQ(ui::currentSize(i.oCons), (ui::Size{750, 192}));
    EXPECT_TRUE(i.oCons->NAME->isVisible());
    EXPECT_TRUE(i.oCons->NAME->font().bold());
    for (QWidget* w : {i.oCons->CMAIL, i.oCons->MAIL, i.oCons->CWERBUNG, i.oCons->COMMERCIAL})
      EXPECT_EQ(w->isVisible(), c.mail);
  }
}

TEST(InformationView, RemarkTextsFromTheLanguageFile) {
  View v;
  // Lines end with CR LF. Blank lines are skipped and empty fields dropped, so "K2;;Text two;x"
  // gives three fields. The blank before K3 stays part of the key, and a line without a semicolon
  // gives a single field.
  v.env.fixture.dir.write("Remark_de.txt", "K1;Text one\r\n\r\nK2;;Text two;x\r\n K3;blank key\r\nK4\r\n");
  v.env.fixture.dir.write("Remark_en.txt", "A;one\nB;two\n");
  EXPECT_EQ(v.make().aRemStruct,
            (Lines{{"K1", "Text one"}, {"K2", "Text two", "x"}, {" K3", "blank key"}, {"K4"}}));
  // A bare LF does not end a line. The whole file is therefore one entry, split only at
  // semicolons, with the line feeds kept inside the fields.
  EXPECT_EQ(config::readRemarkFile("en"), (Lines{{"A", "one\nB", "two\n"}}));
  EXPECT_TRUE(config::readRemarkFile("fr").empty());
  // A code that is not letters never names a file.
  v.env.fixture.dir.write("Remark_..txt", "K;T\r\n");
  // For the code "." the name would be Remark_..txt, which was just written. The empty result thus
  // shows that the code is refused, not that a file is absent.
  for (const char* code : {"", ".", "../de", "d e", "de/"})
    EXPECT_TRUE(config::readRemarkFile(code).empty()) << code;
  EXPECT_TRUE(config::isLanguageCode("nl"));
  EXPECT_FALSE(config::isLanguageCode("n1"));
}

TEST(InformationView, RemarkButtonActsOnTheOrderShown) {
  View v("[CONFIGURATION]\nREMARKINT=YES\n");
  Information& i = v.make();
  std::vector<std::pair<std::string, bool>> calls;
  // A recorder is registered under the name the button calls. It keeps the order number from the
  // first argument and the flag from the sixth, and "-" would mark a call without an order.
  platform::functions().add("EDITCOMMENT", [&calls](platform::CallArgs& a) {
    auto order = std::dynamic_pointer_cast<order::Order_Header>(a[0].object());
    calls.push_back({order ? order->cOrdNumb : "-", a[5].logical()});
    return platform::Value(std::string());
  });
  // A blank number leaves oOrder null, and the button must then make no call at all.
  i.showOrder("  ", false);
  test::click(i.oMain->EDITREMINT);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(i.oOrder);

  // The order is set directly on the view, so the test needs no stored order to read.
  i.oOrder = std::make_shared<order::Order_Header>();
  i.oOrder->cOrdNumb = "4711";
  // The sixth argument is the opposite of lArchive: an archived order passes false, a current one
  // true.
  i.lArchive = true;
  test::click(i.oMain->EDITREMINT);
  i.lArchive = false;
  test::click(i.oMain->EDITREMINT);
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{"4711", false}, {"4711", true}}));
  // An order that cannot be read leaves nothing to edit.
  i.showOrder("999999", false);
  EXPECT_FALSE(i.oOrder);
  test::click(i.oMain->EDITREMINT);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(InformationView, BlankNumberEmptiesTheViewOfThePreviousOrder) {
  View v("[CONFIGURATION]\nCONSUMER=YES\n[MEROVANT]\nMODE=CUSTOMER\n");
  Information& i = v.make();
  _INFOMAIN& m = *i.oMain;
  _INFOCONSUMER& c = *i.oCons;
  const std::vector<QLabel*> fields = {m.SPHERER,    m.BASE2L,   m.PRODR,    m.REMARK, m.REFERENCE,
                                       m.SECONDPAIR, m.CUSTNAME, c.NAME,     c.STREET, c.BIRTHDAY,
                                       c.MAIL,       c.PHONE,    i.ENTRYDATE};
  // Every field gets a text first, so an empty caption later proves that it was cleared and not
  // just never written.
  for (QLabel* w : fields) ui::setCaption(w, "previous");
  // An order that cannot be read still enables the products page.
  i.showOrder("999999", false);
  EXPECT_TRUE(i.BTPRODUCTPRICE->isenabled());
  EXPECT_EQ(ui::caption(m.SPHERER), "");
  EXPECT_EQ(ui::caption(m.REMARK), "");
  // After a failed read the customer name still shows its separator between two empty parts. A
  // blank number, checked below, leaves the field wholly empty.
  EXPECT_EQ(ui::caption(m.CUSTNAME), " - ");
  // Leaving the main page first makes the return to mode "M" below a result of the blank number.
  i.changeShowMode("C");
  i.showOrder("   ", false);
  for (QLabel* w : fields) EXPECT_EQ(ui::caption(w), "") << w->objectName().toStdString();
  for (QWidget* w : {i.SENDDATE, i.UEBERTRAGEN, i.CSTATUS, i.STATUSTEXT, i.DELIVERDATE, i.CLIEFERDATUM})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_FALSE(m.FORM->isVisible());
  // The pages that need an order are disabled, while main and consumer stay reachable.
  for (auto* b : {i.BTFORMFRAME, i.BTPRODUCTPRICE, i.BTINDIVIDUAL}) EXPECT_FALSE(b->isenabled());
  EXPECT_TRUE(i.BTMAIN->isenabled());
  EXPECT_TRUE(i.BtConsumer->isenabled());
  EXPECT_EQ(i.cShowMode, "M");
  EXPECT_TRUE(i.oTabMain->isVisible());
  EXPECT_FALSE(i.oOrder);
}

// The picture for the docs: the main page with the consumer button.
TEST(InformationView, Picture) {
  View v("[CONFIGURATION]\nCONSUMER=YES\nREMARKINT=YES\n[MEROVANT]\nMODE=CUSTOMER\n");
  Information& i = v.make();
  i.showOrder("", false);
  EXPECT_TRUE(i.BtConsumer->isVisible());
  // Without the variable no file is written and the test checks only that the consumer button is
  // visible.
  if (const char* out = std::getenv("ORV_INFORMATION_PNG")) {
    EXPECT_TRUE(v.host.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::information
