// The individual pages of the order information view: which pages the view
// builds for the installation's types and edition, the page an order's type
// is shown on, and what each page writes, one order after another.
#include <gtest/gtest.h>

#include <algorithm>

#include "InfoPageFixture.h"
#include "catalogue/LensProduct.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/information/InformationDisplay.h"
#include "windows/information/InformationIndividual.h"
#include "windows/information/layouts/_INFOINDQOD.h"
#include "windows/information/layouts/_INFOINDSPORT.h"
#include "windows/information/layouts/_INFOINDZUW.h"

namespace orv::windows::information {
namespace {

// The text comes from the current language table, so a view has to exist when this is called.
std::string t(int n) { return ui::langText(n); }

// The view with MEROVANT.INI and INDIVIDUAL.INI as given.
struct IndividualView {
  // The order of steps matters: the view chooses its pages from the TYPE list while it is being
  // made, so INDIVIDUAL.INI has to be written and opened before make(). The View constructor does
  // not call make() itself, which leaves room for this.
  IndividualView(const std::string& lens, const std::string& individual) : view(lens) {
    view.env.fixture.dir.write("INDIVIDUAL.INI", individual);
    pub().oIndIni = std::make_shared<config::TIniFile>("INDIVIDUAL.INI");
    view.make();
  }
  Information& info() { return *view.info; }
  // An order of that individual type with the right lens ordered.
  static std::shared_ptr<order::Order_Header> order(bool right = true) {
    // The left lens is ordered in either case. Passing false leaves only the left one, which the
    // tests use to see from which side a page takes a value it shows once.
    auto o = order::Order_Header::create();
    o->clear();
    o->oSideR->lOrder = right;
    o->oSideL->lOrder = true;
    return o;
  }
  // Individual values such as CVD or inset are kept in the order's oIndividual. PD, height and the
  // numeric base curve are set on the order's own oSideR and oSideL instead.
  individual::Individual_Side& right(order::Order_Header& o) { return *o.oIndividual->oSideR; }
  // The page is chosen by the type of the lens product, not by the order. A new product is made at
  // each call, so no other product field carries over; tests that need one, such as cType5, set up
  // the product themselves. The lists are read again from the settings each time.
  void show(const std::string& type, const order::Order_Header& o) {
    info().oLensProd = std::make_shared<catalogue::LensProduct>();
    info().oLensProd->cIndType = type;
    info().showIndividualPage(o, readDisplayLists());
  }
  View view;
};

// Gives the class names in the order the pages stand in aIndDlg, so comparing with them checks the
// building order too.
std::vector<std::string> builtPages(const Information& i) {
  std::vector<std::string> names;
  for (const InformationPage* p : i.aIndDlg) names.push_back(p->objectName().toStdString());
  return names;
}

TEST(InformationIndividual, PagesBuiltByTypeListAndEdition) {
  // The expected pages follow a fixed order, not that of the setting: "WUF;QEV;KYB" gives KYB,
  // QEV, WUF. Several codes may share a page, as QE2, QE3 and QE4 do. Under KWE one KWI page takes
  // the place of the QEV and KYB pages, and KWV1 or KY3 get a page only there. The edition is
  // compared with its case, so "kwe" changes nothing.
  struct Case {
    const char* lens;
    const char* types;
    std::vector<std::string> pages;
  } cases[] = {
      {"[CONFIGURATION]\nTYPE=KWE\n", "QEV;KYB;KIW", {"_INFOINDKWI", "_INFOINDKIW"}},
      {"", "WUF;QEV;KYB", {"_INFOINDKYB", "_INFOINDQEV", "_INFOINDWUF"}},
      {"[CONFIGURATION]\nTYPE=KWE\n", "KWV1", {"_INFOINDKWI"}},
      {"[CONFIGURATION]\nTYPE=KWE\n", "KY3", {"_INFOINDKWI"}},
      {"", "KWV1", {}},
      {"", "KY3", {}},
      {"[CONFIGURATION]\nTYPE=kwe\n", "QEV", {"_INFOINDQEV"}},
      {"", "KIW;QE3", {"_INFOINDQE2", "_INFOINDKIW"}},
      {"", "QE2;QE3;QE4;WUF;WU2", {"_INFOINDQE2", "_INFOINDWUF"}},
      // Only the families named by letters match inside an element.
      {"", "XQE2;KIWX", {}},
      {"", "QO3", {"_INFOINDQOD"}},
      {"", "QOT;QO8", {}},
      {"",
       "XAJ;QOD;JOW;ZIT;XIQ",
       {"_INFOINDQOD", "_INFOINDXAJ", "_INFOINDXIQ", "_INFOINDZIT", "_INFOINDJOW"}},
      {"", "XZORY;zor", {"_INFOINDSPORT"}},
      {"", "ZUWABC;KYB", {"_INFOINDKYB", "_INFOINDZUW"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + " " + c.types);
    IndividualView v(c.lens, std::string("[INDIVIDUAL]\nTYPE=") + c.types + "\n");
    Information& i = v.info();
    EXPECT_EQ(builtPages(i), c.pages);
    ASSERT_TRUE(i.oIndiv);
    // The tab itself need not be open for this check. The container is there even when the type
    // list is empty; only the button disappears then.
    EXPECT_TRUE(i.oIndiv->isVisibleTo(i.oTabIndiv));
    EXPECT_EQ(ui::currentSize(i.oIndiv), (ui::Size{750, 192}));
    EXPECT_EQ(i.BTINDIVIDUAL->isVisibleTo(&i), !c.pages.empty());
    // Each page is also reachable through a typed pointer that is null when the page was not
    // built. Counting the pointers that are set and comparing with the list catches a page entered
    // in one place only.
    const std::vector<InformationPage*> members = {i.oIndKwi, i.oIndQE2, i.oIndKiw,   i.oIndKyb, i.oIndKy2,
                                                   i.oIndQEV, i.oIndWuf, i.oIndQOD,   i.oIndXaj, i.oIndXiq,
                                                   i.oIndZit, i.oIndJOW, i.oIndSport, i.oIndZUW};
    EXPECT_EQ(std::count_if(members.begin(), members.end(), [](auto* p) { return p != nullptr; }),
              static_cast<std::ptrdiff_t>(c.pages.size()));
    for (InformationPage* p : i.aIndDlg) {
      EXPECT_EQ(p->parentWidget(), i.oIndiv);
      // Pages are built hidden, all at the same place one above the other. showIndividualPage()
      // later brings one of them to the front by showing it and hiding the rest.
      EXPECT_FALSE(p->isVisibleTo(i.oIndiv));
      EXPECT_EQ(ui::currentPos(p), (ui::Pos{5, 0}));
      // Five pages are 650 pixels wide and the others 350; from x 5 both widths fit into the
      // container's 750.
      const bool wide =
          p == i.oIndKwi || p == i.oIndQE2 || p == i.oIndKiw || p == i.oIndQOD || p == i.oIndZUW;
      const int width = wide ? 650 : 350;
      EXPECT_EQ(ui::currentSize(p), (ui::Size{width, 192}));
    }
  }
}

TEST(InformationIndividual, CaptionsAndFontsByEdition) {
  {
    IndividualView v("[CONFIGURATION]\nTYPE=KWE\n", "[INDIVIDUAL]\nTYPE=QE2;KWV\n");
    Information& i = v.info();
    ASSERT_TRUE(i.oIndKwi && i.oIndQE2);
    EXPECT_EQ(ui::caption(i.oIndKwi->CFASSUNGSVORNEIGUNG), t(127));
    EXPECT_EQ(ui::caption(i.oIndQE2->CFASSUNGSVORNEIGUNG), t(127));
    // Values bold, captions in the page's own font.
    EXPECT_TRUE(i.oIndKwi->LATERALITY->font().bold());
    EXPECT_TRUE(i.oIndKwi->PROGLEN->font().bold());
    EXPECT_FALSE(i.oIndKwi->CLATERALITY->font().bold());
    EXPECT_TRUE(i.oIndQE2->HAND->font().bold());
  }
  {
    // KWE stands under the product check here and must have no effect: the QEV page is built as
    // such, not replaced by KWI, and the QE2 caption does not become text 127. WUB as
    // configuration type is what adds the units in brackets.
    IndividualView v("[CONFIGURATION]\nTYPE=WUB\n[PRODUCT]\nCHECK=KWE\n",
                     "[INDIVIDUAL]\nTYPE=QE2;QEV;WU2;KYB\n");
    Information& i = v.info();
    ASSERT_TRUE(i.oIndQE2 && i.oIndQEV && i.oIndWuf && i.oIndKyb);
    EXPECT_EQ(ui::caption(i.oIndQE2->CGROESSE), t(10273) + " (cm)");
    EXPECT_EQ(ui::caption(i.oIndQE2->CHSA), t(10276) + " (mm)");
    // QEV and WUF carry text 127 in this edition too. On the QE2 page it appears only with the
    // configuration type KWE.
    EXPECT_NE(ui::caption(i.oIndQE2->CFASSUNGSVORNEIGUNG), t(127));
    EXPECT_EQ(ui::caption(i.oIndQEV->CFASSUNGSVORNEIGUNG), t(127));
    EXPECT_EQ(ui::caption(i.oIndWuf->CFASSUNGSVORNEIGUNG), t(127));
    EXPECT_FALSE(i.oIndWuf->CRECHTS->isVisibleTo(i.oIndWuf));
    EXPECT_TRUE(i.oIndKyb->CRECHTS->isVisibleTo(i.oIndKyb));
    EXPECT_TRUE(i.oIndKiw == nullptr);
  }
}

TEST(InformationIndividual, KwiPreferenceProgressionAndLaterality) {
  IndividualView v("[CONFIGURATION]\nTYPE=KWE\n", "[INDIVIDUAL]\nTYPE=KYB;KY2;KWV1;KWV4\n");
  Information& i = v.info();
  ASSERT_TRUE(i.oIndKwi);
  _INFOINDKWI& p = *i.oIndKwi;
  // A preference is stored either as digits or as letters. In "101" the places stand for texts 70,
  // 71 and 72, so the first and third appear; "NMF" names all three by letter. Nothing chosen
  // gives text 7057. Letters are matched with their case, so "n" counts as no choice, and a QEV
  // order shows nothing here at all.
  struct Pref {
    const char* type;
    const char* stored;
    std::string shown;
  } prefs[] = {
      {"KYB", "101", t(70) + " / " + t(72)},
      {"KYB", "1", t(70)},
      {"KYB", "000", t(7057)},
      {"KYB", "", t(7057)},
      {"KYB", "NMF", t(70) + " / " + t(71) + " / " + t(72)},
      {"KYB", "011", t(71) + " / " + t(72)},
      {"KY2", "FN", t(72)},
      {"KY2", "n", t(7057)},
      {"KWV1", "N", t(70)},
      {"QEV", "N", ""},
  };
  for (const Pref& c : prefs) {
    SCOPED_TRACE(std::string(c.type) + " '" + c.stored + "'");
    auto o = IndividualView::order();
    // A new order for each row, but always the same page, so a text that was not rewritten would
    // show up as the result of the row before.
    v.right(*o).cPreference = c.stored;
    v.show(c.type, *o);
    EXPECT_EQ(ui::caption(p.PREFERENCE), c.shown);
    // Read from a copy: the order keeps its code as stored.
    EXPECT_EQ(v.right(*o).cPreference, c.stored);
    EXPECT_TRUE(p.isVisibleTo(i.oIndiv));
  }

  // A length of zero reads "Auto" for KWV4, and the unit is hidden so that it does not follow the
  // word. For KWV1 the same zero leaves the field empty and the unit in place. There are two
  // places, so 100 becomes "**".
  struct Progression {
    const char* type;
    double length;
    const char* shown;
    bool unit;
  } lengths[] = {
      {"KWV4", 0, "Auto", false}, {"KWV1", 0, "", true}, {"KWV4", 14, "14", true}, {"KWV1", 100, "**", true}};
  for (const Progression& c : lengths) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.length));
    auto o = IndividualView::order();
    v.right(*o).nProgLen = c.length;
    v.show(c.type, *o);
    EXPECT_EQ(ui::caption(p.PROGLEN), c.shown);
    EXPECT_EQ(p.CMM3->isVisibleTo(&p), c.unit);
  }

  // Only the left lens is ordered. Head inclination and hand are shown once and are taken from the
  // left here, whereas the paired fields are read from each side separately.
  auto o = IndividualView::order(false);
  o->oIndividual->oSideL->nHeadIncl = -3;
  o->oIndividual->oSideL->cHand = "L";
  o->oIndividual->oSideR->nDERC = 12;
  o->oSideR->nPD = 31.5;
  v.show("KWV1", *o);
  EXPECT_EQ(ui::caption(p.HEAD), "-3");
  EXPECT_EQ(ui::caption(p.LATERALITY), t(10315));
  // The right side's values show although only the left lens is ordered.
  EXPECT_EQ(ui::caption(p.ROTR), "12.0");
  EXPECT_EQ(ui::caption(p.PDR), "31.5");
  EXPECT_EQ(ui::caption(p.PDL), "");
  // The page is constructed with the longer caption made of texts 20 and 144; within the view only
  // text 20 remains.
  EXPECT_EQ(ui::caption(p.CHOEHENULL), t(20));
  v.show("KYB", *o);
  // The order still says "L". A KYB order does not use this field, so the text written for KWV1
  // has to be cleared.
  EXPECT_EQ(ui::caption(p.LATERALITY), "");
}

TEST(InformationIndividual, KiwValuesAndDominantEye) {
  // Keys and texts are matched by position: R is the first key and gives A. X is the third key,
  // but there are only two texts.
  IndividualView v("", "[INDIVIDUAL]\nTYPE=KIW;KI5\n[KI3]\nDOMINATEEYEKEY=R;L;X\nDOMINATEEYE=A;B\n");
  Information& i = v.info();
  ASSERT_TRUE(i.oIndKiw);
  _INFOINDKIW& p = *i.oIndKiw;
  // Widths differ by field. Tilt has four places, so -8.0 fits and -12.0 becomes "****"; inset has
  // three, so 10.0 becomes "***". An inset is shown when it is not zero or when its flag is set.
  // The cap depends on the flag alone: 15 without it stays hidden, 0 with it reads "0.0".
  struct Case {
    double panto, inset;
    bool insetFlag;
    double cap;
    bool capFlag;
    const char* eye;
    const char* pantoShown;
    const char* insetShown;
    const char* capShown;
    const char* eyeShown;
  } cases[] = {
      {-12, 0, true, 0, true, "R", "****", "0.0", "0.0", "A"},
      {-8, 10, false, 15, false, "Q", "-8.0", "***", "", ""},
      {0, 2.5, false, 15, true, "  ", "", "2.5", "15.0", ""},
      // A key beyond the texts shows nothing.
      {0, 0, false, 0, false, "X", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pantoShown) + " " + c.eye);
    auto o = IndividualView::order();
    individual::Individual_Side& s = v.right(*o);
    s.nPanto = c.panto;
    s.nCap = c.cap;
    s.lCap = c.capFlag;
    s.cDomEye = c.eye;
    s.nHeadEye = 0.35;
    s.nObjectDist = 40;
    // Inset is set on the left only, so the right field has to stay empty in every row.
    o->oIndividual->oSideL->nInset = c.inset;
    o->oIndividual->oSideL->lInset = c.insetFlag;
    v.show("KI5", *o);
    EXPECT_EQ(ui::caption(p.PANTO), c.pantoShown);
    EXPECT_EQ(ui::caption(p.INSETL), c.insetShown);
    EXPECT_EQ(ui::caption(p.INSETR), "");
    EXPECT_EQ(ui::caption(p.CAP), c.capShown);
    EXPECT_EQ(ui::caption(p.DOMEYE), c.eyeShown);
    // Each value has its own format: the head and eye value keeps two decimals, the reading
    // distance none.
    EXPECT_EQ(ui::caption(p.HEADEYE), "0.35");
    EXPECT_EQ(ui::caption(p.READDIST), "40");
    EXPECT_TRUE(p.isVisibleTo(i.oIndiv));
  }
}

// REF lists hold numbers and LANG lists the text numbers for the same positions: CVD 12 reads as
// text 70 and 14 as text 72. LANGPANTO is shorter on purpose, so 8 has no text. REFBODY gives one
// usual distance per height class, which makes 40 the one for H2.
const char* const kQe2Ini =
    "[INDIVIDUAL]\nTYPE=QE2;QE3;QE4\n[QE2]\nREFCVD=12;14\nLANGCVD=70;72\nREFPANTO=0;8\nLANGPANTO=71\n"
    "REFBODY=35;40;45\n";

TEST(InformationIndividual, Qe2ReferencesBodyHeightAndVisibility) {
  IndividualView v("", kQe2Ini);
  Information& i = v.info();
  ASSERT_TRUE(i.oIndQE2);
  _INFOINDQE2& p = *i.oIndQE2;
  // The distance is left out when it equals the reference of the height class: H2 with 40 shows
  // nothing, with 38 it shows "38.0". A blank class still shows the distance, while the unknown
  // class H9 shows neither. A zero tilt matches the reference 0 and gets its text, but a zero CVD
  // matches nothing and stays empty.
  struct Case {
    double cvd, panto;
    const char* body;
    double distance;
    const char* cvdShown;
    const char* pantoShown;
    std::string bodyShown;
    const char* distanceShown;
  } cases[] = {
      {12, 3, "H2", 40, "Nah", "3.0", "160 - 180", ""},
      {13, 0, "H2", 38, "13.0", "Mitte", "160 - 180", "38.0"},
      // A reference without its text shows the number.
      {14, 8, "  ", 38, "Fern", "8.0", "", "38.0"},
      {0, 0, "H9", 38, "", "Mitte", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cvdShown) + " " + c.body);
    auto o = IndividualView::order();
    individual::Individual_Side& s = v.right(*o);
    s.nCVD = c.cvd;
    s.nPanto = c.panto;
    s.cBodyHeight = c.body;
    s.nObjectDist = c.distance;
    v.show("QE3", *o);
    EXPECT_EQ(ui::caption(p.HSAK), c.cvdShown);
    EXPECT_EQ(ui::caption(p.PANTO), c.pantoShown);
    EXPECT_EQ(ui::caption(p.BODYHEIGHT), c.bodyShown);
    EXPECT_EQ(ui::caption(p.OBJECTDIST), c.distanceShown);
  }

  auto o = IndividualView::order();
  v.right(*o).cHand = "R";
  // The three types are shown one after another on one page, so each has to set the visibility
  // anew. QE4 shows the hand and hides the rest checked here, QE3 shows everything, QE2 everything
  // but the hand.
  v.show("QE4", *o);
  EXPECT_TRUE(p.HAND->isVisibleTo(&p));
  EXPECT_TRUE(p.CHAENDIGKEIT->isVisibleTo(&p));
  EXPECT_EQ(ui::caption(p.HAND), t(10314));
  for (QWidget* w : {p.HSAK, p.PDR, p.CPD, p.CLINKS1, p.BODYHEIGHT})
    EXPECT_FALSE(w->isVisibleTo(&p)) << w->objectName().toStdString();
  v.show("QE3", *o);
  for (QWidget* w : {p.HAND, p.HSAK, p.PDR, p.CPD, p.CLINKS1, p.BODYHEIGHT})
    EXPECT_TRUE(w->isVisibleTo(&p)) << w->objectName().toStdString();
  v.show("QE2", *o);
  EXPECT_FALSE(p.HAND->isVisibleTo(&p));
  // The field is hidden, not emptied, so its text is still the one written before.
  EXPECT_EQ(ui::caption(p.HAND), t(10314));
}

TEST(InformationIndividual, Qe2ListsWithoutTextsAndTheClassWithoutReference) {
  // No LANGCVD at all, a text list shorter than its references, two
  // reference distances for three classes.
  IndividualView v("", "[INDIVIDUAL]\nTYPE=QE2\n[QE2]\nREFCVD=12\nREFFACE=5;6\nLANGFACE=70\nREFBODY=35;40\n");
  // Each value hits an entry that lacks its counterpart: CVD 12 has no text list, 6 is the second
  // face form with only one text, and H3 is the third class with only two distances. The first two
  // fall back on the number, and the distance is shown because there is nothing to compare it
  // with.
  _INFOINDQE2& p = *v.info().oIndQE2;
  auto o = IndividualView::order();
  individual::Individual_Side& s = v.right(*o);
  s.nCVD = 12;
  s.nFaceForm = 6;
  s.cBodyHeight = "H3";
  s.nObjectDist = 45;
  v.show("QE2", *o);
  EXPECT_EQ(ui::caption(p.HSAK), "12.0");
  EXPECT_EQ(ui::caption(p.FACEFORM), "6.0");
  EXPECT_EQ(ui::caption(p.BODYHEIGHT), "> 180");
  EXPECT_EQ(ui::caption(p.OBJECTDIST), "45.0");
}

TEST(InformationIndividual, KweLowerCasesTheReferenceTexts) {
  IndividualView v("[CONFIGURATION]\nTYPE=KWE\n", kQe2Ini);
  auto o = IndividualView::order();
  // 14 is the second reference, whose text reads "Fern" in the test above. Only the edition
  // differs here.
  v.right(*o).nCVD = 14;
  v.show("QE2", *o);
  EXPECT_EQ(ui::caption(v.info().oIndQE2->HSAK), "fern");
}

TEST(InformationIndividual, PagesOfTheOtherEditions) {
  IndividualView v("", "[INDIVIDUAL]\nTYPE=QEV;WUF;WU2;KYB;KY2\n");
  Information& i = v.info();
  // One order goes through all five pages. Only its left lens is ordered, so single values come
  // from the left, while paired fields still read the right side.
  auto o = IndividualView::order(false);
  individual::Individual_Side& left = *o->oIndividual->oSideL;
  left.nObjectDist = 40;
  left.nHeadIncl = 7.6;
  left.cPreference = "011";
  o->oSideR->nDH = -2;
  v.show("QEV", *o);
  // A CVD that was never set is written as "0.0" on this page, whereas a PD of zero leaves its
  // field empty.
  EXPECT_EQ(ui::caption(i.oIndQEV->HSAK), "0.0");
  EXPECT_EQ(ui::caption(i.oIndQEV->PDR), "");
  v.show("WUF", *o);
  // Changing the type has to hide the page before as well as show the new one, since all pages lie
  // at the same place.
  EXPECT_FALSE(i.oIndQEV->isVisibleTo(i.oIndiv));
  EXPECT_TRUE(i.oIndWuf->isVisibleTo(i.oIndiv));
  // An installation offering WU2 still shows a WUF order's distance.
  EXPECT_TRUE(i.oIndWuf->READDIST->isVisibleTo(i.oIndWuf));
  EXPECT_EQ(ui::caption(i.oIndWuf->READDIST), "40.0");
  v.show("WU2", *o);
  // The type of the order decides about the distance, not the list of installed types: WUF just
  // showed it on this very page.
  EXPECT_FALSE(i.oIndWuf->READDIST->isVisibleTo(i.oIndWuf));
  v.show("KYB", *o);
  // The head inclination is shown without decimals and rounded, 7.6 becoming 8.
  EXPECT_EQ(ui::caption(i.oIndKyb->HEAD), "8");
  EXPECT_EQ(ui::caption(i.oIndKyb->PREFERENCE), t(71) + " / " + t(72));
  v.show("KY2", *o);
  EXPECT_EQ(ui::caption(i.oIndKy2->HEIGHTNULLR), "-2.0");
  // The code "011" is still stored. KYB reads it as digits and names two texts, but for KY2 digits
  // choose nothing, so the text for no preference appears.
  EXPECT_EQ(ui::caption(i.oIndKy2->PREFERENCE), t(7057));
  EXPECT_TRUE(i.BTINDIVIDUAL->isenabled());
}

TEST(InformationIndividual, TypesWithoutAPageDisableTheButton) {
  IndividualView v("", "[INDIVIDUAL]\nTYPE=KYB;QEV;KY3;QOT\n[QEV]\nDIALOG=NO\n");
  Information& i = v.info();
  auto o = IndividualView::order();
  // Each type without a page fails for its own reason: QOT belongs to no page, KY3 is installed
  // but needs KWE, KIW is not installed, and QEV is installed with DIALOG=NO. " KYB" shows that
  // the type is not trimmed. KYB comes a second time to prove that the button recovers.
  struct Case {
    const char* type;
    bool page;
  } cases[] = {{"KYB", true}, {"QOT", false}, {" KYB", false}, {"KY3", false},
               {"KYB", true}, {"  ", false},  {"KIW", false},  {"QEV", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The individual page is opened before every order. Only from there can one see the view go
    // back to "M" when the order has no page, and stay on "I" when it has one.
    i.changeShowMode("I");
    v.show(c.type, *o);
    EXPECT_EQ(i.BTINDIVIDUAL->isenabled(), c.page);
    EXPECT_EQ(i.cShowMode, c.page ? "I" : "M");
    EXPECT_EQ(i.oIndKyb->isVisibleTo(i.oIndiv), c.page);
    if (c.page) {
      EXPECT_FALSE(i.oIndiv->AddRemark->isVisibleTo(i.oIndiv));
    }
  }
}

TEST(InformationIndividual, XajXiqZitAndJowPages) {
  IndividualView v(
      "",
      "[INDIVIDUAL]\nTYPE=XAJ;XIQ;ZIT;JOW\n[XAJ]\nBASECURVEKEY=B4;B6;B8\nBASECURVE= Flat ; Steep \n"
      "[XIQ]\nADDMEASKEY=A;B\nADDMEAS=Near;Far\n[JOW]\nDESIGNKEY=S;H\nDESIGN=Soft\n");
  Information& i = v.info();
  auto o = IndividualView::order(false);
  individual::Individual_Side& left = *o->oIndividual->oSideL;
  // B6 is the second key and picks the second text, whose surrounding blanks are dropped.
  left.cBasecurve = "B6";
  left.cAddMeas = "B";
  // The same distance tests two formats: the two places on the XAJ page overflow to "**", while
  // the ZIT page has room for "100.0".
  left.nObjectDist = 100;
  o->oIndividual->oSideL->nInset = -1.5;
  // CVD and PD are set on the right only, although the left lens is the ordered one. The paired
  // fields must show them on the right and stay empty on the left.
  o->oIndividual->oSideR->nCVD = 13;
  o->oSideR->nPD = 31;
  v.show("XAJ", *o);
  EXPECT_EQ(ui::caption(i.oIndXaj->BASECURVE), "Steep");
  EXPECT_EQ(ui::caption(i.oIndXaj->PROGLENGTH), "0");
  EXPECT_EQ(ui::caption(i.oIndXaj->READDIST), "**");
  EXPECT_EQ(ui::caption(i.oIndXaj->PDR), "31.0");
  EXPECT_EQ(ui::caption(i.oIndXaj->PDL), "");
  // The third key has no text.
  left.cBasecurve = "B8";
  v.show("XAJ", *o);
  // The text "Steep" from the call before must be gone as well.
  EXPECT_EQ(ui::caption(i.oIndXaj->BASECURVE), "");
  v.show("XIQ", *o);
  EXPECT_FALSE(i.oIndXaj->isVisibleTo(i.oIndiv));
  EXPECT_EQ(ui::caption(i.oIndXiq->ADDMEAS), "Far");
  EXPECT_EQ(ui::caption(i.oIndXiq->INSETL), "-1.5");
  EXPECT_EQ(ui::caption(i.oIndXiq->INSETR), "");

  // The code is matched with its case: "D" gives "Drive" and "d" gives "Spontan", while blanks
  // give nothing. The tilt is zero throughout, so its flag alone decides between "0.0" and an
  // empty field.
  struct Style {
    const char* code;
    bool tilt;
    const char* style;
    const char* panto;
  } styles[] = {{"D", true, "Drive", "0.0"}, {"d", false, "Spontan", ""}, {"  ", true, "", "0.0"}};
  for (const Style& c : styles) {
    SCOPED_TRACE(c.code);
    left.cLifeStyle = c.code;
    left.lPanto = c.tilt;
    v.show("ZIT", *o);
    EXPECT_EQ(ui::caption(i.oIndZit->LIFESTYLE), c.style);
    EXPECT_EQ(ui::caption(i.oIndZit->PANTO), c.panto);
    EXPECT_EQ(ui::caption(i.oIndZit->HSAR), "13.0");
    EXPECT_EQ(ui::caption(i.oIndZit->HSAL), "");
    EXPECT_EQ(ui::caption(i.oIndZit->OBJECTDIST), "100.0");
  }

  // The second key has no text and the third is not a key at all; both must clear the "Soft"
  // written in the first round.
  for (const auto& [key, shown] : {std::pair{"S", "Soft"}, {"H", ""}, {"X", ""}}) {
    left.cDesign = key;
    v.show("JOW", *o);
    EXPECT_EQ(ui::caption(i.oIndJOW->DESIGN), shown) << key;
    EXPECT_EQ(ui::caption(i.oIndJOW->PROGLENGTH), "0");
    EXPECT_TRUE(i.oIndJOW->isVisibleTo(i.oIndiv));
  }
}

TEST(InformationIndividual, SportLayoutByTheTypesTiltSetting) {
  // Only YES turns the tilt on, so "maybe" counts as no. XZORX has its own section, which shows
  // that the setting is read under the full type and not under the ZOR it contains.
  IndividualView v("", "[INDIVIDUAL]\nTYPE=ZOR;XZORX\n[ZOR]\nPANTO=YES\n[XZORX]\nPANTO=maybe\n");
  Information& i = v.info();
  ASSERT_TRUE(i.oIndSport);
  _INFOINDSPORT& p = *i.oIndSport;
  const std::vector<QWidget*> moved = {p.BASECURVE, p.CBASISKURVE, p.FACEFORM, p.CFASSUNGSSCH};
  // The places are noted before the first order is shown, since the tilt layout moves these
  // controls.
  std::vector<ui::Pos> designed;
  for (QWidget* w : moved) designed.push_back(ui::currentPos(w));
  auto o = IndividualView::order(false);
  o->oIndividual->oSideL->nPanto = 8;
  o->oSideL->nBasCurv = 4.5;
  // Going there, back and there again shows that the controls are placed from their designed
  // positions. Moving them relative to where they stand would add up by the third round.
  for (const char* type : {"ZOR", "XZORX", "ZOR"}) {
    SCOPED_TRACE(type);
    const bool tilt = std::string(type) == "ZOR";
    v.show(type, *o);
    EXPECT_TRUE(p.isVisibleTo(i.oIndiv));
    // The base curve on this page comes from the right side, where it is zero; the 4.5 on the
    // ordered left side does not show. The tilt is taken from the left.
    EXPECT_EQ(ui::caption(p.BASECURVE), "0.00");
    EXPECT_EQ(ui::caption(p.FACEFORM), "0.0");
    EXPECT_EQ(ui::caption(p.PANTO), "8.0");
    EXPECT_EQ(ui::caption(p.PDR), "");
    for (QWidget* w : {p.PANTO, p.CFASSUNGSVOR, p.CGRAD2}) EXPECT_EQ(w->isVisibleTo(&p), tilt);
    if (tilt) {
      // With the tilt, the base curve goes up to y 20, the face form to 44 and the tilt itself to
      // 68. PANTO was designed at y 20, so without the move it would share that row with the base
      // curve.
      EXPECT_EQ(ui::currentPos(p.BASECURVE), (ui::Pos{184, 20}));
      EXPECT_EQ(ui::currentPos(p.CFASSUNGSSCH), (ui::Pos{16, 44}));
      EXPECT_EQ(ui::currentPos(p.CGRAD2), (ui::Pos{268, 44}));
      EXPECT_EQ(ui::currentPos(p.PANTO), (ui::Pos{184, 68}));
    } else {
      for (std::size_t n = 0; n < moved.size(); ++n) EXPECT_EQ(ui::currentPos(moved[n]), designed[n]);
    }
  }
}

TEST(InformationIndividual, QodValuesByType) {
  IndividualView v("", "[INDIVIDUAL]\nTYPE=QOD;QO2;QO5\n[QO5]\nBASECURVEKEY=1;2\nBASECURVE=Flat; Steep \n");
  Information& i = v.info();
  ASSERT_TRUE(i.oIndQOD);
  _INFOINDQOD& p = *i.oIndQOD;
  // For QOD the distance is a whole number in two places, so 0 is written and 100 overflows. For
  // QO2 it has one decimal and appears only when it is above zero.
  struct Case {
    const char* type;
    double distance;
    const char* shown;
  } cases[] = {{"QOD", 40, "40"},   {"QOD", 0, "0"}, {"QOD", 100, "**"},
               {"QO2", 40, "40.0"}, {"QO2", 0, ""},  {"QO2", -3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.distance));
    auto o = IndividualView::order();
    v.right(*o).nObjectDist = c.distance;
    v.show(c.type, *o);
    EXPECT_EQ(ui::caption(p.OBJECTDIST), c.shown);
    EXPECT_EQ(ui::caption(p.FICTIV), "-");
    EXPECT_TRUE(p.isVisibleTo(i.oIndiv));
  }
  auto o = IndividualView::order(false);
  individual::Individual_Side& left = *o->oIndividual->oSideL;
  left.nFrameFit = 2.5;
  left.nProgLen = 17.6;
  left.cFictiv = "1";
  left.cBasecurve = "2";
  left.lPanto = true;
  o->oIndividual->oSideR->nCVD = 12;
  // QO5 puts the frame fit of 2.5 into the field that shows the progression length for other
  // types. The order holds both values, so QO2 at the end has to switch back and show 17.6 rounded
  // to 18.
  v.show("QO5", *o);
  EXPECT_EQ(ui::caption(p.PROGLENGTH), "2.5");
  // The left lens is the fictive one, so the field names the left side by text 7003 instead of the
  // "-" in the table above.
  EXPECT_EQ(ui::caption(p.FICTIV), t(7003));
  EXPECT_EQ(ui::caption(p.BASECURVE), "Steep");
  // The flag is set and the tilt is zero, so "0.0" appears. The face form is zero without a flag
  // and stays empty.
  EXPECT_EQ(ui::caption(p.PANTO), "0.0");
  EXPECT_EQ(ui::caption(p.FACEFORM), "");
  EXPECT_EQ(ui::caption(p.HSAKR), "12.0");
  EXPECT_EQ(ui::caption(p.HSAKL), "");
  v.show("QO2", *o);
  EXPECT_EQ(ui::caption(p.PROGLENGTH), "18");
}

TEST(InformationIndividual, QodRowsPlacesAndCaptionsBySubGroup) {
  // Only QOD is installed, yet orders of many sub-groups follow. Building the page once is enough
  // to show them all.
  IndividualView v("", "[INDIVIDUAL]\nTYPE=QOD\n");
  Information& i = v.info();
  _INFOINDQOD& p = *i.oIndQOD;
  const auto y = [](QWidget* w) { return ui::currentPos(w).y; };
  const auto seen = [&p](QWidget* w) { return w->isVisibleTo(&p); };
  auto o = IndividualView::order();
  o->oSideR->nBasCurv = 5.25;
  o->oSideL->nBasCurv = 4;

  // The steps run on one page, each starting from what the one before left. QO7 therefore comes
  // first: it moves the face form down to 120 and renames the length, and the QOD step has to undo
  // both.
  v.show("QO7", *o);
  EXPECT_EQ(y(p.FACEFORM), 120);
  EXPECT_EQ(ui::currentPos(p.CPROGRESSIONSLAENGE), (ui::Pos{16, 96}));
  EXPECT_EQ(ui::caption(p.CPROGRESSIONSLAENGE), "Frame Fit");
  // The renamed field holds the frame fit, and the unit beside it is hidden.
  EXPECT_FALSE(seen(p.CMM3));
  EXPECT_FALSE(seen(p.HSAKR));

  v.show("QOD", *o);
  EXPECT_EQ(y(p.FACEFORM), 48);
  EXPECT_EQ(y(p.CGRAD1), 48);
  EXPECT_EQ(ui::currentPos(p.PROGLENGTH), (ui::Pos{184, 24}));
  EXPECT_EQ(ui::caption(p.CPROGRESSIONSLAENGE), t(77));
  for (QWidget* w : {p.HSAKR, p.PANTO, p.OBJECTDIST, p.FACEFORM, p.CMM3, p.INITIAL}) EXPECT_TRUE(seen(w));
  for (QWidget* w : {p.FICTIV, p.BASECURVE, p.MID}) EXPECT_FALSE(seen(w));

  v.show("ZU0", *o);
  // ZU0 differs from QOD by its hidden initials; the length stays.
  EXPECT_FALSE(seen(p.INITIAL));
  EXPECT_TRUE(seen(p.PROGLENGTH));

  v.show("QOS", *o);
  // The length goes to the row at 116 and its unit has to follow, which is why both places are
  // checked.
  EXPECT_EQ(ui::currentPos(p.PROGLENGTH), (ui::Pos{184, 116}));
  EXPECT_EQ(ui::currentPos(p.CMM3), (ui::Pos{268, 116}));
  EXPECT_FALSE(seen(p.FACEFORM));

  for (const auto& [type5, mid] : {std::pair{"O", true}, {"X", false}}) {
    // show() makes a product without cType5, so the product is set up by hand here. With QO4 the
    // MID field appears only when that type is "O".
    v.info().oLensProd = std::make_shared<catalogue::LensProduct>();
    v.info().oLensProd->cIndType = "QO4";
    v.info().oLensProd->cType5 = type5;
    v.info().showIndividualPage(*o, readDisplayLists());
    EXPECT_EQ(seen(p.MID), mid) << type5;
    EXPECT_FALSE(seen(p.FICTIV));
    EXPECT_EQ(ui::currentPos(p.CMM3), (ui::Pos{268, 24}));
    EXPECT_EQ(ui::caption(p.CPROGRESSIONSLAENGE), "Frame Fit");
  }

  v.show("ZA6", *o);
  // The right side's 5.25 is shown, not the 4 of the left, although both lenses are ordered.
  EXPECT_EQ(ui::caption(p.BASECURVE), "5.25");
  EXPECT_EQ(ui::currentPos(p.BASECURVE), (ui::Pos{216, 48}));
  // The base curve now takes the row at 48 where QOD had the face form, so the face form moves
  // down one row of 24.
  EXPECT_EQ(y(p.FACEFORM), 72);
  EXPECT_FALSE(seen(p.OBJECTDIST));
  v.show("ZOD", *o);
  EXPECT_FALSE(seen(p.BASECURVE));
  v.show("QO5", *o);
  EXPECT_TRUE(seen(p.BASECURVE));
  // QO5 shows the base curve in the second column, so the place at 216 set by ZA6 must not
  // persist.
  EXPECT_EQ(ui::currentPos(p.BASECURVE), (ui::Pos{456, 96}));
  EXPECT_EQ(ui::currentPos(p.CSCHEINGLAS), (ui::Pos{328, 144}));

  v.show("QO6", *o);
  EXPECT_EQ(ui::currentPos(p.PROGLENGTH), (ui::Pos{184, 120}));
  EXPECT_FALSE(seen(p.CMM3));
  v.show("QO2", *o);
  EXPECT_EQ(y(p.FACEFORM), 72);
  EXPECT_FALSE(seen(p.OBJECTDIST));
  EXPECT_TRUE(seen(p.INITIAL));
  v.show("QO3", *o);
  // The distance takes the row at 72 that the face form had for QO2, so one of the two has to be
  // hidden.
  EXPECT_EQ(y(p.OBJECTDIST), 72);
  EXPECT_FALSE(seen(p.FACEFORM));
  // No page for the two codes outside the family.
  v.show("QOT", *o);
  EXPECT_FALSE(i.BTINDIVIDUAL->isenabled());
  // The page was open for QO3 just before and must not stay behind when the next order has none.
  EXPECT_FALSE(p.isVisibleTo(i.oIndiv));
}

TEST(InformationIndividual, ZuwFixedLayout) {
  // ZUW1 has lengths with texts and the distance in the smaller unit, ZUW2 has lengths without
  // texts, and ZUW3 asks for shifted fields without naming a parameter.
  IndividualView v("",
                   "[INDIVIDUAL]\nTYPE=ZUW1;ZUW2;ZUW3\n[ZUW1]\nPROGLENLIST=10;12;14\nPROGLENTEXT=S;M;L\n"
                   "OBJECTDISTMM=YES\n[ZUW2]\nPROGLENLIST=10;12\n[ZUW3]\nSHIFTFIELDS=YES\n");
  Information& i = v.info();
  ASSERT_TRUE(i.oIndZUW);
  _INFOINDZUW& p = *i.oIndZUW;
  const auto seen = [&p](QWidget* w) { return w->isVisibleTo(&p); };
  auto o = IndividualView::order();
  individual::Individual_Side& s = v.right(*o);
  s.nProgLen = 12;
  s.nObjectDist = 40;
  s.lFVS = true;
  s.nDERC = -2;
  s.nDegression = -0.5;
  o->oIndividual->oSideL->nInset = 12.5;
  // A length found in the list is replaced by its text: 12 is the second and reads "M", in a field
  // widened to 80 and without the unit. Without texts the number stays, at width 44. OBJECTDISTMM
  // turns 40 into 400, and the unit text changes with it so that number and unit agree.
  struct Case {
    const char* type;
    const char* length;
    int width;
    bool unit;
    const char* distance;
    int distanceUnit;
  } cases[] = {{"ZUW1", "M", 80, false, "400", 7022}, {"ZUW2", "12.0", 44, true, "40.0", 7196}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The type is set on the order and on the product, since both carry one and the two should not
    // disagree.
    o->oIndividual->cType = c.type;
    v.show(c.type, *o);
    EXPECT_TRUE(p.isVisibleTo(i.oIndiv));
    EXPECT_EQ(ui::caption(p.PROGLENGTH), c.length);
    EXPECT_EQ(ui::currentSize(p.PROGLENGTH).w, c.width);
    EXPECT_EQ(seen(p.CMM), c.unit);
    EXPECT_EQ(ui::caption(p.READDIST), c.distance);
    EXPECT_EQ(ui::caption(p.CMM6), t(c.distanceUnit));
    // The inset has three places, so 12.5 does not fit.
    EXPECT_EQ(ui::caption(p.INSETL), "***");
    EXPECT_EQ(ui::caption(p.INSETR), "");
    EXPECT_EQ(ui::caption(p.DERCR), "-2.0");
    // A negative degression is not shown, whereas the negative DERC above it is written with its
    // sign.
    EXPECT_EQ(ui::caption(p.DEGRESSIONR), "");
    // The flag is set and the value is zero, so the zero is shown.
    EXPECT_EQ(ui::caption(p.FVS), "0");
    for (QWidget* w :
         {p.CORRIDORCODE, p.DESIGNCODE, p.CDOMEYE, p.DESIGNTYPE, p.LENTIDIA, p.CGRAD3, p.FINEEDGE})
      EXPECT_FALSE(seen(w)) << w->objectName().toStdString();
    for (QWidget* w : {p.HSAR, p.PANTO, p.PHORIAR, p.VMAP, p.NVB}) EXPECT_TRUE(seen(w));
  }
  // A length of 0 keeps the width the order before left.
  s.nProgLen = 0;
  v.show("ZUW2", *o);
  EXPECT_EQ(ui::caption(p.PROGLENGTH), "");
  EXPECT_EQ(ui::currentSize(p.PROGLENGTH).w, 44);
  // A configured type without a parameter list: the page with no rows.
  o->oIndividual->cType = "ZUW3";
  v.show("ZUW3", *o);
  EXPECT_TRUE(i.BTINDIVIDUAL->isenabled());
  EXPECT_TRUE(p.isVisibleTo(i.oIndiv));
  // With SHIFTFIELDS the rows come from the parameter list alone. There is none, so no row appears
  // and the headings go with them.
  for (QWidget* w : {p.HSAR, p.INITIAL, p.CRECHTS, p.CLINKS}) EXPECT_FALSE(seen(w));
}

// The configured arrangement: rows by the list in two columns of eight,
// captions from the section, the headings over pairs only, and each order
// from the page as designed.
TEST(InformationIndividual, ZuwConfiguredRows) {
  IndividualView v(
      "",
      "[INDIVIDUAL]\nTYPE=ZUW1;ZUW2\n"
      "[ZUW1]\nSHIFTFIELDS=YES\nPARAMETER=INITIAL;XYZ;CVD\nINITIALDESC=Engraving\n"
      "CVDDESC=Vertex\nCVDDESCLANG=7003\n"
      "[ZUW2]\nSHIFTFIELDS=YES\nPARAMETER=PANTOSCOPIC;FACEFORMANGLE;OBJECTDIST;PROGRESSIONLENGTH;"
      "INITIAL;CAP;NVB;VMAP;PHORIA;DERC;DESIGNCODE;DOMEYE\n"
      "DESIGNCODEKEY=A;B;C\nDESIGNCODETEXT=Near; Far \nDOMEYEKEY=R;L\nDOMEYELANG=0;7003\n");
  Information& i = v.info();
  _INFOINDZUW& p = *i.oIndZUW;
  const auto seen = [&p](QWidget* w) { return w->isVisibleTo(&p); };
  const auto at = [](QWidget* w) { return ui::currentPos(w); };
  // The designed captions are kept here, before ZUW1 replaces them, to check later that ZUW2 gets
  // them back.
  const std::string initial = ui::caption(p.CINITIAL), cvd = ui::caption(p.CHORNHAUTSCHEITELABSTAND);
  auto o = IndividualView::order();
  individual::Individual_Side& s = v.right(*o);

  o->oIndividual->cType = "ZUW1";
  v.show("ZUW1", *o);
  // Rows are filled from the bottom: the first parameter lies at y 144 and each further one 20
  // pixels higher, so CVD as the second known name gets 124.
  EXPECT_EQ(at(p.INITIAL), (ui::Pos{160, 144}));
  EXPECT_EQ(at(p.CINITIAL), (ui::Pos{16, 144}));
  // The unknown name takes no row.
  EXPECT_EQ(at(p.HSAR), (ui::Pos{148, 124}));
  EXPECT_EQ(at(p.HSAL), (ui::Pos{192, 124}));
  EXPECT_EQ(at(p.CMM2), (ui::Pos{240, 124}));
  EXPECT_EQ(ui::caption(p.CINITIAL), "Engraving");
  // The section gives both a plain caption and a language number for CVD. The number wins, so
  // "Vertex" does not appear. INITIAL has only the plain one.
  EXPECT_EQ(ui::caption(p.CHORNHAUTSCHEITELABSTAND), t(7003));
  // The headings for right and left appear because CVD has a field for each side.
  for (QWidget* w : {p.CRECHTS, p.CLINKS, p.HSAR, p.INITIAL}) EXPECT_TRUE(seen(w));
  for (QWidget* w : {p.PANTO, p.CINSET, p.DESIGNCODE, p.CDOMEYE, p.PHORIAR, p.DEGRESSIONL, p.FINEEDGE})
    EXPECT_FALSE(seen(w)) << w->objectName().toStdString();

  s.cDesignCode = "B";
  s.cDomEye = "L";
  o->oIndividual->cType = "ZUW2";
  v.show("ZUW2", *o);
  // Rows nine and on in the second column; no pair under the headings.
  EXPECT_EQ(at(p.PANTO), (ui::Pos{160, 144}));
  // VMAP is the eighth parameter: 144 minus seven steps of 20 is 4, the top of the first column.
  EXPECT_EQ(at(p.CVMAP), (ui::Pos{16, 4}));
  // PHORIA is the ninth and starts the second column at the bottom again, 332 pixels to the right.
  // All its parts move by the same amount: 148 to 480, 192 to 524, 240 to 572.
  EXPECT_EQ(at(p.PHORIAR), (ui::Pos{480, 144}));
  EXPECT_EQ(at(p.PHORIAL), (ui::Pos{524, 144}));
  EXPECT_EQ(at(p.CDPT1), (ui::Pos{572, 144}));
  EXPECT_EQ(at(p.DERCR), (ui::Pos{480, 124}));
  // The twelfth parameter is the fourth in its column, 144 minus 60. A single field starts at 160
  // instead of 148, hence 492.
  EXPECT_EQ(at(p.DOMEYE), (ui::Pos{492, 84}));
  EXPECT_TRUE(seen(p.CRECHTS));  // PHORIA is a pair
  // The captions and places of the type before are gone.
  EXPECT_EQ(ui::caption(p.CINITIAL), initial);
  // INITIAL is the fifth parameter of this type, four steps above 144. A place kept from ZUW1
  // would still be 144.
  EXPECT_EQ(at(p.INITIAL), (ui::Pos{160, 64}));
  EXPECT_FALSE(seen(p.HSAR));
  EXPECT_EQ(ui::caption(p.CHORNHAUTSCHEITELABSTAND), cvd);
  // The code B is the second key and takes the second text without its blanks. For the eye, L
  // picks the second language number.
  EXPECT_EQ(ui::caption(p.DESIGNCODE), "Far");
  EXPECT_EQ(ui::caption(p.DOMEYE), t(7003));
  // A code without its text, and one not in the list.
  s.cDesignCode = "C";
  s.cDomEye = "X";
  v.show("ZUW2", *o);
  EXPECT_EQ(ui::caption(p.DESIGNCODE), "");
  EXPECT_EQ(ui::caption(p.DOMEYE), "");

  // Runs only when the variable names a file to write; otherwise the test ends its configured part
  // here. The values only serve to fill the rows of the picture.
  if (const char* out = std::getenv("ORV_INFORMATION_ZUW_PNG")) {
    s.nCVD = 13;
    s.nPanto = 8;
    s.lPanto = true;
    s.nFaceForm = 5;
    s.lFaceForm = true;
    s.nObjectDist = 40;
    s.cInitial = "JD";
    s.nCap = 12;
    s.lCap = true;
    s.cNVB = "N";
    s.cPhoria = "1.50";
    s.cDesignCode = "B";
    s.cDomEye = "L";
    v.show("ZUW2", *o);
    // The picture is taken of the whole host, so the individual page has to be opened first.
    i.changeShowMode("I");
    EXPECT_TRUE(v.view.host.grab().save(QString::fromLocal8Bit(out)));
  }

  // The fixed layout after a configured one: every row in its place.
  o->oIndividual->cType = "ZUW3";
  v.show("ZUW3", *o);
  // ZUW3 has no section in this file, so nothing shifts. Both places differ from those of the two
  // configured types, and the headings, the tilt and the hidden design code return to the fixed
  // arrangement.
  EXPECT_EQ(at(p.INITIAL), (ui::Pos{160, 24}));
  EXPECT_EQ(at(p.HSAR), (ui::Pos{148, 144}));
  for (QWidget* w : {p.HSAR, p.INITIAL, p.CRECHTS, p.PANTO}) EXPECT_TRUE(seen(w));
  EXPECT_FALSE(seen(p.DESIGNCODE));
}

// The pictures for the docs: a KWI, a KIW and a QOD order on the individual
// page.
TEST(InformationIndividual, Pictures) {
  // Each case names the lens settings that lead to its page, the order type, and the variable that
  // holds the path for its picture.
  struct Case {
    const char* lens;
    const char* type;
    const char* env;
  } cases[] = {{"[CONFIGURATION]\nTYPE=KWE\n", "KWV4", "ORV_INFORMATION_KWI_PNG"},
               {"", "KI3", "ORV_INFORMATION_KIW_PNG"},
               {"", "QOD", "ORV_INFORMATION_QOD_PNG"}};
  for (const Case& c : cases) {
    IndividualView v(
        c.lens, "[INDIVIDUAL]\nTYPE=KWV4;KI3;QOD\n[KI3]\nDOMINATEEYEKEY=R;L\nDOMINATEEYELANG=10314;10315\n");
    auto o = IndividualView::order();
    // Both sides get the same individual values, so that the paired fields are filled right and
    // left. PD and height are set apart below, as they belong to the order's sides.
    for (individual::Individual_Side* s : {o->oIndividual->oSideR.get(), o->oIndividual->oSideL.get()}) {
      s->nCVD = 13;
      s->nPanto = 8;
      s->nFaceForm = 5.2;
      s->nObjectDist = 40;
      s->nHeadIncl = -3;
      s->nDERC = 25.5;
      s->nInset = 2.5;
      s->cPreference = "N";
      s->cHand = "R";
      s->cDomEye = "R";
      s->nHeadEye = 0.35;
      s->nStable = 0.6;
      s->cInitial = "JD";
    }
    o->oSideR->nPD = 31.5;
    o->oSideL->nPD = 32;
    o->oSideR->nDH = 22;
    o->oSideL->nDH = 22.5;
    v.show(c.type, *o);
    Information& i = v.info();
    i.changeShowMode("I");
    EXPECT_TRUE(i.oTabIndiv->isVisible());
    // Real visibility is counted, not visibility to the container, so the tab has to be open.
    // Exactly one page may show, as they all lie at the same place.
    EXPECT_EQ(std::count_if(i.aIndDlg.begin(), i.aIndDlg.end(), [](QWidget* p) { return p->isVisible(); }),
              1);
    // The checks above run every time; a file is written only when the variable is set.
    if (const char* out = std::getenv(c.env)) {
      EXPECT_TRUE(v.view.host.grab().save(QString::fromLocal8Bit(out)));
    }
  }
}

}  // namespace
}  // namespace orv::windows::information
