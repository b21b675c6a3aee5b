/*
 * Builds a view that shows one order on stacked pages for refraction, prices, shape, individual
 * lens data and, if configured, the consumer, with one page visible at a time. The constructor
 * loads lists from the settings; create() must follow before an order is shown, because it builds
 * the pages that the later methods write to. showOrder() then drives everything: it reads the
 * order, reads the lens products, and fills page after page from those shared members. Buttons on
 * the view change the page by a mode letter, and any change that alters the space used is reported
 * through the onNeededWidth callback.
 */
#include "windows/information/Information.h"

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/RemarkFile.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/exchange/JqxFrames.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Customer.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/stored/ViewedOrder.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/FrameCls.h"
#include "shape/records/FrameLists.h"
#include "shape/records/TracerTable.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/MessageBoxes.h"
#include "ui/ScreenSpace.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/WindowValue.h"
#include "ui/drawing/Graphic.h"
#include "windows/information/InformationDisplay.h"
#include "windows/information/InformationEditions.h"
#include "windows/information/InformationIndividual.h"
#include "windows/information/InformationPrices.h"

namespace orv::windows::information {
namespace {

constexpr ui::Pos kPagePos{140, 28};
constexpr ui::Size kPageSize{750, 196};
constexpr long kDarkBlue = 9;

std::string lensString(std::string_view section, std::string_view key) {
  return ui::iniString(pub().oLensIni.get(), section, key);
}
// The edition as the lens settings the window was given hold it.
config::Edition lensEdition() { return config::edition(config::Settings(pub().oLensIni.get())); }
// A missing key counts as false, so whatever is tested through this helper stays off until the
// lens settings switch it on.
bool lensLogical(std::string_view section, std::string_view key) {
  return config::Settings(pub().oLensIni).logical(section, key, false);
}
bool codePage() { return pub().nPubCodePage > 0; }

// The compound font is set first and then replaced by the code page font where a code page is
// active, so the order of the two loops matters. A field that must keep its compound font in both
// cases has to get it with setFont directly, as SECONDPAIR and MID do.
void setFonts(std::initializer_list<QWidget*> fields, const char* compoundName, ui::PubFont pubFont,
              bool withCodePage) {
  for (QWidget* w : fields) w->setFont(ui::fontFromCompoundName(compoundName));
  if (withCodePage && codePage())
    for (QWidget* w : fields) w->setFont(ui::pubFont(pubFont));
}

// The static local is built on the first call and reused after that. editInternalRemark needs this
// class description to hand the main page to a registered function as a value.
const platform::ClassInfo& mainPageClass() {
  static const platform::ClassInfo info = ui::WindowClass<_INFOMAIN>("_INFOMAIN").build();
  return info;
}

// A drawing of one side on the field, in the shape colours of SHELL.INI.
std::unique_ptr<ui::drawing::Graphic> shapeGraphic(const std::shared_ptr<ui::ScreenSpace>& space,
                                                   QWidget* field, const char* side) {
  const config::Settings shell = config::shellSettings();
  auto g = std::make_unique<ui::drawing::Graphic>();
  g->oPS = space;
  g->useShapeColours();
  g->lFill = true;
  g->cSide = side;
  // Size and centre come from the field as it is now: a field of 200 by 100 gives the centre 100,
  // 50. The graphic keeps these numbers, so a field resized later is matched only by a new
  // graphic, which showThumbnail and showShapePage make for the next order they draw.
  const ui::Size size = ui::currentSize(field);
  g->aSize = {static_cast<double>(size.w), static_cast<double>(size.h)};
  g->aCenter = ui::PagePoint{size.w / 2.0, size.h / 2.0};
  g->create();
  return g;
}

// Draws one side into a prepared graphic. A null side still clears the field and goes through the
// drawing calls with an empty shape, so nothing of the earlier drawing is left; only the drill
// holes are skipped.
void drawSide(ui::drawing::Graphic& g, const std::shared_ptr<order::Order_Header>& order,
              const shape::records::Form_Side* side, const std::shared_ptr<catalogue::LensProduct>& product,
              const char* letter) {
  g.SetShape(side ? platform::Value(side->aTrc) : platform::Value(), letter);
  // The clearing has to come before DrawShape and DrawDetail, otherwise it would wipe what they
  // have just drawn.
  g.clear("B");
  g.DrawShape();
  g.DrawDetail(g.PrepareDetail(platform::Value(order), platform::Value(product), letter));
  if (!side || !side->aDrillhole || side->aDrillhole->empty()) return;
  std::vector<std::vector<double>> holes;
  // A hole that is not an array goes in as an empty list instead of being dropped, so the
  // positions in the result still match those in aDrillhole.
  for (const platform::Value& hole : *side->aDrillhole) {
    std::vector<double> numbers;
    if (hole.isArray())
      for (const platform::Value& n : *hole.array()) numbers.push_back(n.number());
    holes.push_back(std::move(numbers));
  }
  g.DrawAllDrillHoles(holes);
}

std::string fixed(double v, int width, int decimals) { return platform::numberToText(v, width, decimals); }

// The seventh field of a side's first drill hole, when it has one.
std::optional<double> firstHoleAngle(const shape::records::Form_Side* side) {
  if (!side || !side->aDrillhole || side->aDrillhole->empty()) return std::nullopt;
  const platform::Value& hole = (*side->aDrillhole)[0];
  // No hole and an incomplete hole are told apart. Without holes the result is empty and
  // showShapePage tries the other side; a first hole with, say, five fields gives 0.0, which
  // counts as an angle and is shown.
  if (!hole.isArray() || hole.array()->size() < 7) return 0.0;
  return (*hole.array())[6].number();
}

}  // namespace

// Runs init() alone, which loads data and builds no page. create() has to be called on the
// finished object before showOrder.
Information::Information(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : _INFORMATION(parent, pos, size, visible) {
  setObjectName("oInfo");
  init();
}

Information::~Information() = default;

// Loads what does not depend on an order. A settings file that is not there leaves its lists as
// they were, and the later steps then find nothing to match in them.
void Information::init() {
  cShowMode = "M";
  const config::TIniFile* frameIni = pub().oFrameIni.get();
  // This list decides which individual pages buildIndividualPages makes. Changing it after
  // create() has no effect on the pages.
  if (pub().oIndIni) aIndividual = pub().oIndIni->getArray("INDIVIDUAL", "TYPE");
  if (frameIni) {
    aFSupplier = frameIni->getComponentArray("FSUPPLIER", "ITEM");
    // The collections replace the supplier list instead of adding to it, so the assignment must
    // stay after the one above. showFrameOrTracer later looks up the frame's supplier in whichever
    // list was kept.
    if (framesListedByCollection(config::edition()))
      aFSupplier = frameIni->getComponentArray("COLLECTION", "ITEM");
    aBevel = frameIni->getComponents("BEVEL", "CONTROL");
  }
  // Row count of the last price page written; showPrice hands it to the next write and then
  // replaces it.
  nPriceRow = 1;
  aMaterial = shape::records::frameList("MATERIAL");
  aTracer = shape::records::tracerTable(platform::programFolder());
  // The customer object exists in this mode alone, which is why showCustomerLine tests the pointer
  // before it uses it.
  if (lensString("MEROVANT", "MODE") == "CUSTOMER") {
    oCustomer = std::make_shared<order::Customer>();
    oCustomer->clear();
  }
  oFrame = std::make_shared<shape::records::FrameCls>();
}

// Makes a hidden holder for one page, owned by the view as its Qt parent. The holders share one
// place and size and so lie on top of each other; changeShowMode keeps them from being visible
// together.
QLabel* Information::pageArea() {
  auto* area = new QLabel(this);
  ui::place(area, kPagePos, kPageSize);
  ui::setBackground(area, 0);
  area->hide();
  return area;
}

Information& Information::create() {
  // Has to be read before buildShapePage, which picks the caption of the correction fields by it.
  cShapeCorrection = lensString("SHAPE", "CORRECTION");
  createFrame();
  ui::setBackground(this, 0);
  setFonts({ENTRYDATE, SENDDATE, DELIVERDATE}, "10.Arial Fett", ui::PubFont::Arial10Fett, true);

  // The letters passed here are those areaOf translates into a page holder. A new page needs its
  // letter in both places.
  ui::onHelpRequest(BTMAIN, [this] { changeShowMode("M"); });
  ui::onHelpRequest(BTPRODUCTPRICE, [this] { changeShowMode("P"); });
  ui::onHelpRequest(BTINDIVIDUAL, [this] { changeShowMode("I"); });
  ui::onHelpRequest(BTFORMFRAME, [this] { changeShowMode("F"); });

  // The price page is still built in this case. The button gets another text, and
  // choosePriceColumns hides the price fields.
  if (lensString("CONFIGURATION", "PRICE") == "NO") ui::setCaption(BTPRODUCTPRICE, ui::langText(7015));
  if (const int caption = individualButtonText(config::edition()); caption != 0)
    ui::setCaption(BTINDIVIDUAL, ui::langText(caption));
  if (pub().oLang && pub().oLang->cLang == "nl") ui::setCaption(BTFORMFRAME, "Vorm / " + ui::langText(50));

  // Stays off until showIndividualPage finds a page that fits the lens of the order shown.
  BTINDIVIDUAL->disable();

  oTabMain = pageArea();
  oTabForm = pageArea();
  oTabIndiv = pageArea();
  oTabProd = pageArea();
  // Matches the mode letter M that init() has set. If the two differed, the first change of page
  // would hide the wrong holder.
  oTabMain->show();

  oMain = new _INFOMAIN(oTabMain, {0, 0}, kPageSize);
  // The window flags are set before create(), here and on the other pages, so that the page is
  // created with them.
  oMain->taskList = false;
  oMain->titleBar = false;
  oMain->border = 1;
  oMain->create();
  ui::setBackground(oMain, 0);
  oMain->show();

  setUpMainPage();
  buildPricePage();
  buildShapePage();
  buildIndividualPages();
  buildConsumerPage();
  // The three drawing spaces are bound to fields of the main and shape pages, so those pages must
  // exist by now. choosePriceColumns in turn hides labels of the price page and therefore also
  // comes after the builders.
  oPS = std::make_shared<ui::ScreenSpace>(oMain->FORM);
  oPSR = std::make_shared<ui::ScreenSpace>(oForm->SHAPER);
  oPSL = std::make_shared<ui::ScreenSpace>(oForm->SHAPEL);
  choosePriceColumns();
  readRemarkTexts();
  return *this;
}

// Sets the fonts of the main page and hides the fields the edition or the lens settings do not
// use. This is done once, so a changed setting does not bring a field back on an existing view.
void Information::setUpMainPage() {
  _INFOMAIN& m = *oMain;
  ui::onHelpRequest(m.EDITREMINT, [this] { editInternalRemark(); });
  const std::initializer_list<QWidget*> values = {
      m.SPHERER, m.CYLINDERR, m.AXISR, m.ADDITIONR, m.PRISM1R,   m.BASE1R,   m.PRISM2R, m.BASE2R,
      m.SPHEREL, m.CYLINDERL, m.AXISL, m.ADDITIONL, m.PRISM1L,   m.BASE1L,   m.PRISM2L, m.BASE2L,
      m.MDR,     m.MDL,       m.RDR,   m.RDL,       m.BASECURR,  m.BASECURL, m.PDR,     m.HEIGHTR,
      m.PDL,     m.HEIGHTL,   m.PRODR, m.PRODL,     m.REFERENCE, m.REMARK};
  setFonts(values, "8.Arial Fett", ui::PubFont::Arial8Fett, true);
  // The second-pair note keeps the compound font also with a code page.
  m.SECONDPAIR->setFont(ui::fontFromCompoundName("8.Arial Fett"));

  if (!config::edition().showsMinimumCentre()) m.CMITTEND->hide();
  if (lensString("CONFIGURATION", "BASECURVE") == "NO") m.CBASISK->hide();
  if (!lensLogical("CONFIGURATION", "REMARKINT")) m.EDITREMINT->hide();
  // Comes after the BASECURVE test on purpose, since it can show the caption again. With BASECURVE
  // set to NO and an edition that shows the vertex distance there, the caption ends up visible
  // with text 93.
  if (config::edition().showsVertexDistanceAsBaseCurve()) {
    m.CBASISK->show();
    ui::setCaption(m.CBASISK, ui::langText(93));
  }
  if (lensString("MEROVANT", "MODE") == "CUSTOMER") {
    ui::setSize(m.REFERENCE, {190, 20});
    setFonts({m.CUSTNAME}, "10.Arial Fett", ui::PubFont::Arial10Fett, true);
    ui::setForeground(m.CUSTNAME, kDarkBlue);
  } else {
    m.CUSTNAME->hide();
    m.CKUNDE->hide();
  }
}

// Builds the price page and lays out its headings. The rows are filled later by showPrice.
void Information::buildPricePage() {
  const bool code = lensLogical("PRICE", "SHOWCODE");
  oProd = new _INFOPRICE(oTabProd, {0, 0}, {750, 192});
  oProd->taskList = false;
  oProd->titleBar = false;
  oProd->border = 1;
  oProd->create();
  _INFOPRICE& p = *oProd;
  if (code) {
    // The row labels are found by name, from Price1R1 and Price1L1 up to Price12R1 and Price12L1.
    // A name the layout does not have gives a null pointer and is passed over.
    for (int n = 1; n <= 12; ++n)
      for (const char* side : {"R1", "L1"})
        if (auto* l = qobject_cast<QLabel*>(ui::findControl(oProd, "Price" + std::to_string(n) + side)))
          l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {p.LEVEL11, p.LEVEL12}) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  ui::setBackground(oProd, 0);
  setFonts(
      {p.LEVEL11, p.LEVEL21, p.LEVEL12, p.LEVEL22, p.PRODUKTRECHTS, p.PRODUKTLINKS, p.SUM1, p.SUM2, p.SUMME},
      "8.Arial Fett", ui::PubFont::Arial8Fett, true);
  const std::pair<QLabel*, ui::Pos> headings[] = {{p.PRODUKTRECHTS, {12, 168}}, {p.LEVEL11, {240, 168}},
                                                  {p.LEVEL21, {324, 168}},      {p.PRODUKTLINKS, {388, 168}},
                                                  {p.LEVEL12, {612, 168}},      {p.LEVEL22, {696, 168}}};
  for (const auto& [l, at] : headings) ui::setPos(l, at);
  // The layout's price heading lies above the page, where nobody sees it;
  // the side headings above say what the page shows.
  p.CPREIS->hide();
  // Must follow the loop that places the headings, because it moves two of them again: LEVEL11
  // from 240 to 272 and LEVEL12 from 612 to 644. In the other order the loop would undo it.
  if (code) {
    ui::place(p.LEVEL11, {272, 168}, {48, 20});
    ui::place(p.LEVEL12, {644, 168}, {48, 20});
  }
  // The 90 taken off here belongs to the 90 by which showPriceSwitch moves the box to the right,
  // 686 instead of 596. A box 150 wide ends at 746 either way, so the two numbers must change
  // together.
  if (narrowPriceSwitch(lensEdition())) {
    const ui::Size size = ui::currentSize(p.CBPRICESWITCH);
    ui::setSize(p.CBPRICESWITCH, {size.w - 90, size.h});
  }
  // A pick by mouse or arrow key shows its level at once; showPrice reads
  // the switch's choice again.
  ui::onItemSelected(p.CBPRICESWITCH, [this] { showPrice(); });
  oProd->show();
}

// Builds the shape page and fits it to the settings. Several steps show or move fields that an
// earlier step has hidden or placed, so their order is part of the result.
void Information::buildShapePage() {
  oForm = new _INFOFORM(oTabForm, {0, 0}, {750, 192});
  oForm->taskList = false;
  oForm->titleBar = false;
  oForm->border = 1;
  oForm->create();
  ui::setBackground(oForm, 0);
  oForm->show();
  _INFOFORM& f = *oForm;
  setFonts({f.PDR,     f.HEIGHTR, f.DECXR, f.DECYR,       f.DMR,    f.CORRR, f.BOXR,  f.CIRCR,  f.PDL,
            f.HEIGHTL, f.DECXL,   f.DECYL, f.DML,         f.CORRL,  f.BOXL,  f.CIRCL, f.AZG,    f.TRACER,
            f.FPINB,   f.FCRV,    f.FTILT, f.GWIDTHDEPTH, f.POLISH, f.EFTYP, f.BEVP,  f.ADDFORM},
           "8.Arial Fett", ui::PubFont::Arial8Fett, true);
  ui::setCaption(f.CUMFKORR, ui::langText(cShapeCorrection == "CIRC" ? 68 : 69));
  const config::Edition edition = lensEdition();
  // With frames switched off the whole frame group goes. The SIMPLE form is looked at only when
  // frames are on, and takes away just the curve and the angle.
  if (!lensLogical("CONFIGURATION", "FRAME")) {
    for (QWidget* w :
         {f.FPINB, f.FCRV, f.FTILT, f.GWIDTHDEPTH, f.POLISH, f.EFTYP, f.BEVP, f.CFASSUNGSTYP, f.CFACETTENLAGE,
          f.CRILLBREITE, f.CKANTENBRUCH, f.CPOLIEREN, f.CFASSUNGSKURVE, f.CFASSUNGSWINKEL})
      w->hide();
  } else if (lensString("CONFIGURATION", "FORM") == "SIMPLE") {
    for (QWidget* w : {f.FCRV, f.CFASSUNGSKURVE, f.FTILT, f.CFASSUNGSWINKEL}) w->hide();
  }
  if (shapePageWithoutPinBevel(edition)) {
    f.FPINB->hide();
    f.CKANTENBRUCH->hide();
    for (QWidget* w : {f.POLISH, f.CPOLIEREN}) ui::SHIFTFIELD(w, {0, 20});
  }
  // ADDFORM and its caption are shown here for editions with a special shape, but
  // showFrameOrTracer decides again for the order at hand and hides them when the order has no
  // frame.
  if (framesWithSpecialShape(edition)) {
    f.CSONDERFORM->show();
    f.ADDFORM->show();
    for (QWidget* w : {f.CSONDERFORM, f.CTRACER, f.ADDFORM, f.TRACER}) ui::SHIFTFIELD(w, {0, 4});
    ui::setForeground(f.ADDFORM, kDarkBlue);
    // The literal is split in two because a hex escape takes in as many hex digits as follow it.
    // Joined up, the letter e would become part of the last escape.
    ui::setCaption(f.CSONDERFORM,
                   "Form / Gr\x94\xE1"
                   "e");
    for (QWidget* w : {f.FPINB, f.GWIDTHDEPTH, f.BEVP, f.CFACETTENLAGE, f.CRILLBREITE, f.CKANTENBRUCH})
      w->hide();
    for (QWidget* w : {f.POLISH, f.CPOLIEREN}) ui::SHIFTFIELD(w, {0, 60});
  } else {
    f.CSONDERFORM->hide();
    f.ADDFORM->hide();
  }
  // Comes after the frame tests so that drill holes bring FTILT back even where these have hidden
  // it. The field then serves for the angle of a drill hole, which showShapePage writes into it.
  // Without the setting just the caption is hidden here, and the field stays as the steps above
  // left it.
  if (lensLogical("CONFIGURATION", "DRILLHOLE")) {
    f.FTILT->show();
    f.CFASSUNGSWINKEL->show();
    ui::setCaption(f.CFASSUNGSWINKEL, ui::langText(45));
    ui::SHIFTFIELD(f.FTILT, {80, 0});
    ui::setSize(f.CFASSUNGSWINKEL, {162, 20});
  } else {
    f.CFASSUNGSWINKEL->hide();
  }
  // A missing CORRECTION keeps the correction fields.
  if (lensString("CONFIGURATION", "CORRECTION") == "NO")
    for (QWidget* w : {f.CORRR, f.CORRL, f.CUMFKORR}) w->hide();
}

// Makes one individual page, hidden, as a child of oIndiv, which must therefore exist first.
// Showing it is left to showIndividualPage; the caller keeps the pointer and adds the page to
// aIndDlg.
template <class Page>
Page* Information::individualPage(int width) {
  auto* page = new Page(oIndiv, {5, 0}, {width, 192}, true);
  page->taskList = false;
  page->titleBar = false;
  page->border = 1;
  page->create();
  ui::setBackground(page, 0);
  page->hide();
  return page;
}

// Builds pages only for the types listed in aIndividual. A type that is not listed gets no page,
// so showIndividualPage tests the page pointer before filling it.
void Information::buildIndividualPages() {
  oIndiv = new _InfoIndiv(oTabIndiv, {0, 0}, {750, 192});
  oIndiv->taskList = false;
  oIndiv->titleBar = false;
  // No horizontal scroll bar and no border of the remark field.
  oIndiv->AddRemark->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  oIndiv->AddRemark->setFrameShape(QFrame::NoFrame);
  oIndiv->border = 1;
  oIndiv->create();
  ui::setBackground(oIndiv, 0);
  oIndiv->show();
  // This list holds the pages built below so that showIndividualPage can hide them together. A new
  // page left out of it would stay visible under the next one, and would not count in the test at
  // the end that hides the button.
  aIndDlg.clear();

  const std::vector<std::string>& indTypes = aIndividual;
  // The edition is read anew for each page.
  const auto onKwvPage = [] { return config::edition().individualTypesOnKwvPage(); };
  const auto bold = [](std::initializer_list<QWidget*> fields) {
    setFonts(fields, "8.Arial Fett", ui::PubFont::Arial8Fett, true);
  };
  // One wide page serves several types when the edition wants them together. The blocks for KYB,
  // KY2, QEV, WUF and WU2 further down ask for the opposite, so such a type gets either the shared
  // page or its own. KYB, for example, leads to the page of width 650 or to the one of width 350,
  // not to both.
  if ((listHolds(indTypes, {"QEV", "WUF", "WU2", "KYB", "KY2", "KY3"}) || listContains(indTypes, "KWV")) &&
      onKwvPage()) {
    _INFOINDKWI& p = *(oIndKwi = individualPage<_INFOINDKWI>(650));
    ui::setCaption(p.CFASSUNGSVORNEIGUNG, ui::langText(127));
    bold({p.HSAK, p.HEAD, p.PDR, p.PDL, p.PREFERENCE, p.ROTR, p.ROTL, p.LATERALITY});
    bold({p.HEIGHTNULLR, p.HEIGHTNULLL, p.PANTO, p.FACEFORM, p.READDIST, p.PROGLEN});
    aIndDlg.push_back(oIndKwi);
  }
  if (listHolds(indTypes, {"QE2", "QE3", "QE4"})) {
    _INFOINDQE2& p = *(oIndQE2 = individualPage<_INFOINDQE2>(650));
    // The captions are chosen once, when the page is built, and are not touched again for the
    // single order.
    if (qe2CaptionsPantoscopicTilt(lensEdition())) ui::setCaption(p.CFASSUNGSVORNEIGUNG, ui::langText(127));
    if (qe2CaptionsUnits(lensEdition())) {
      ui::setCaption(p.CGROESSE, ui::langText(10273) + " (cm)");
      ui::setCaption(p.CHSA, ui::langText(10276) + " (mm)");
    }
    bold({p.HSAK, p.PDR, p.PDL, p.BODYHEIGHT, p.INSETR, p.INSETL});
    bold({p.HEIGHTR, p.HEIGHTL, p.PANTO, p.FACEFORM, p.OBJECTDIST});
    bold({p.HAND});
    aIndDlg.push_back(oIndQE2);
  }
  if (listHolds(indTypes, {"KIW", "KI2", "KI3", "KI4", "KI5", "KI6", "KI7"})) {
    _INFOINDKIW& p = *(oIndKiw = individualPage<_INFOINDKIW>(650));
    for (std::initializer_list<QWidget*> group : {std::initializer_list<QWidget*>{p.INITIAL, p.PROGLENGTH},
                                                  {p.HEADEYE, p.COEFF},
                                                  {p.READDIST, p.PANTO},
                                                  {p.FACEFORM, p.CAP},
                                                  {p.HSAR, p.HSAL},
                                                  {p.INSETR, p.INSETL},
                                                  {p.HEIGHTR, p.HEIGHTL},
                                                  {p.PDR, p.PDL},
                                                  {p.DERCR, p.DERCL},
                                                  {p.DOMEYE}})
      bold(group);
    aIndDlg.push_back(oIndKiw);
  }
  // The counterpart of the shared page above: this block and the next three run only if the
  // edition keeps these types on pages of their own.
  if (listHolds(indTypes, {"KYB"}) && !onKwvPage()) {
    _INFOINDKYB& p = *(oIndKyb = individualPage<_INFOINDKYB>(350));
    bold({p.HSAK, p.HEAD, p.PDR, p.PDL, p.PREFERENCE});
    aIndDlg.push_back(oIndKyb);
  }
  if (listHolds(indTypes, {"KY2"}) && !onKwvPage()) {
    _INFOINDKY2& p = *(oIndKy2 = individualPage<_INFOINDKY2>(350));
    bold({p.HSAK, p.HEIGHTNULLR, p.HEIGHTNULLL, p.PDR, p.PDL, p.PREFERENCE});
    aIndDlg.push_back(oIndKy2);
  }
  if (listHolds(indTypes, {"QEV"}) && !onKwvPage()) {
    _INFOINDQEV& p = *(oIndQEV = individualPage<_INFOINDQEV>(350));
    if (config::edition().captionsPantoscopicTilt()) ui::setCaption(p.CFASSUNGSVORNEIGUNG, ui::langText(127));
    bold({p.HSAK, p.PANTO, p.FACEFORM, p.PDR, p.PDL});
    aIndDlg.push_back(oIndQEV);
  }
  if (listHolds(indTypes, {"WUF", "WU2"}) && !onKwvPage()) {
    _INFOINDWUF& p = *(oIndWuf = individualPage<_INFOINDWUF>(350));
    p.CRECHTS->hide();
    p.CLINKS->hide();
    if (config::edition().captionsPantoscopicTilt()) ui::setCaption(p.CFASSUNGSVORNEIGUNG, ui::langText(127));
    bold({p.HSAK, p.PANTO, p.FACEFORM, p.READDIST});
    aIndDlg.push_back(oIndWuf);
  }
  if (listHolds(indTypes, {"QOD", "QOS", "DO5", "ZU1", "DU0", "VU0", "ZU0", "ZOD", "ZIZ", "VOD",
                           "ZA6", "ZO8", "RU1", "QO1", "QO2", "QO3", "QO4", "QO5", "QO6", "QO7"})) {
    _INFOINDQOD& p = *(oIndQOD = individualPage<_INFOINDQOD>(650));
    bold({p.HSAKL, p.HSAKR, p.PANTO, p.OBJECTDIST});
    bold({p.FACEFORM, p.PROGLENGTH, p.PDR, p.PDL, p.INITIAL});
    // MID keeps the compound font also with a code page.
    bold({p.NEARTYPE, p.BASECURVE, p.FICTIV});
    // Set apart from the list above because setFonts would replace the font under a code page.
    p.MID->setFont(ui::fontFromCompoundName("8.Arial Fett"));
    aIndDlg.push_back(oIndQOD);
  }
  if (listHolds(indTypes, {"XAJ"})) {
    _INFOINDXAJ& p = *(oIndXaj = individualPage<_INFOINDXAJ>(350));
    bold({p.BASECURVE, p.PROGLENGTH, p.PDR, p.PDL, p.READDIST});
    aIndDlg.push_back(oIndXaj);
  }
  if (listHolds(indTypes, {"XIQ"})) {
    _INFOINDXIQ& p = *(oIndXiq = individualPage<_INFOINDXIQ>(350));
    bold({p.ADDMEAS, p.PROGLENGTH, p.PDR, p.PDL, p.READDIST, p.INSETR, p.INSETL});
    aIndDlg.push_back(oIndXiq);
  }
  if (listHolds(indTypes, {"ZIT"})) {
    _INFOINDZIT& p = *(oIndZit = individualPage<_INFOINDZIT>(350));
    bold({p.HSAL, p.HSAR, p.PANTO, p.OBJECTDIST});
    bold({p.FACEFORM, p.PDR, p.PDL});
    bold({p.LIFESTYLE, p.HEIGHTR, p.HEIGHTL});
    aIndDlg.push_back(oIndZit);
  }
  if (listHolds(indTypes, {"JOW"})) {
    _INFOINDJOW& p = *(oIndJOW = individualPage<_INFOINDJOW>(350));
    bold({p.DESIGN, p.PROGLENGTH, p.PDR, p.PDL});
    aIndDlg.push_back(oIndJOW);
  }
  if (listContains(indTypes, "ZOR")) {
    _INFOINDSPORT& p = *(oIndSport = individualPage<_INFOINDSPORT>(350));
    bold({p.BASECURVE, p.FACEFORM, p.PANTO, p.PDR, p.PDL});
    aIndDlg.push_back(oIndSport);
  }
  if (listContains(indTypes, "ZUW")) {
    _INFOINDZUW& p = *(oIndZUW = individualPage<_INFOINDZUW>(650));
    bold({p.INITIAL,    p.PROGLENGTH, p.READDIST,     p.PANTO,     p.HSAR,     p.HSAL,        p.INSETR,
          p.INSETL,     p.DESIGNCODE, p.CORRIDORCODE, p.FACEFORM,  p.CAP,      p.NVB,         p.DERCR,
          p.DERCL,      p.DOMEYE,     p.PHORIAR,      p.PHORIAL,   p.VMAP,     p.DEGRESSIONR, p.DEGRESSIONL,
          p.DESIGNTYPE, p.FVS,        p.NVS,          p.EDGEBLEND, p.LENTIDIA, p.LENTIANG,    p.FINEEDGE});
    // Records the layout while the page is still untouched. showIndividualPage goes back to it
    // before it shifts fields, so it must be taken before any order is shown.
    zuwDesign = designOf(p);
    aIndDlg.push_back(oIndZUW);
  }
  // Without any page the button is hidden for good, while a single order that has no page merely
  // disables it.
  if (aIndDlg.empty()) BTINDIVIDUAL->hide();
}

// Takes over the price columns the settings ask for and hides the labels that stay unused. It
// needs the finished price page.
void Information::choosePriceColumns() {
  const PriceColumns c =
      information::choosePriceColumns(config::Settings(pub().oLensIni), config::Settings(pub().oUserIni));
  nPrice = c.nPrice;
  nPrice2 = c.nPrice2;
  lPrice2 = c.lPrice2;
  aPriceHead = c.aPriceHead;
  aSwitch = c.aSwitch;
  if (c.hideHeadings)
    for (QLabel* l : {oProd->LEVEL11, oProd->LEVEL12, oProd->LEVEL21, oProd->LEVEL22}) l->hide();
  if (lensString("CONFIGURATION", "PRICE") == "NO") {
    for (QLabel* l : {oProd->SUM1, oProd->SUM2, oProd->SUMME}) l->hide();
    // Goes through twelve rows with two columns for either side, 48 names in all. Names the layout
    // lacks are skipped.
    for (int n = 1; n <= 12; ++n)
      for (const char* suffix : {"R1", "R2", "L1", "L2"})
        if (QWidget* w = ui::findControl(oProd, "Price" + std::to_string(n) + suffix)) w->hide();
  }
}

// Offers the choice of price level if the lens settings and the edition allow more than simple
// prices and the user settings hold SWITCH as YES. In all other cases the box is hidden.
void Information::showPriceSwitch() {
  ui::XG_DesignComboBox* box = oProd->CBPRICESWITCH;
  if (lensString("CONFIGURATION", "PRICE") == "SIMPLE" || config::edition().simplePrices() ||
      ui::iniString(pub().oUserIni.get(), "PRICE", "SWITCH") != "YES") {
    box->hide();
    return;
  }
  std::vector<platform::Value> entries;
  for (const auto& [key, text] : aSwitch) entries.push_back(platform::Value::newArray({key, text}));
  box->FillArray(platform::Value::newArray(std::move(entries)));
  // The key is set after the entries are filled in, so that there is an entry to select. It puts
  // the level now in use into the box, and showPrice reads it back from there.
  box->setKey(platform::Value(std::to_string(nPrice)));
  box->show();
  ui::setPos(box, {narrowPriceSwitch(lensEdition()) ? 686 : 596, -56});
}

// Computes the price page and writes it. Besides showOrder, the price switch calls it too, so it
// has to work at any time after create(), also with no order.
Information& Information::showPrice() {
  const config::Settings lens(pub().oLensIni), user(pub().oUserIni);
  const platform::Value key = oProd->CBPRICESWITCH->getKey();
  // A key that is not text is passed on as an empty string, which leaves the column to the
  // settings.
  nPrice = displayedPriceColumn(lens, user, key.isText() ? key.text() : "");

  PriceSettings s;
  s.code = lens.logical("PRICE", "SHOWCODE", false);
  s.showFrame = lens.logical("PRICE", "SHOWFRAME", false);
  s.hideCto = lens.logical("PRODUCT", "HIDECTO", false);
  s.secondPair = lens.logical("CONFIGURATION", "SECONDPAIR", false);
  s.noPrice = lens.text("CONFIGURATION", "PRICE") == "NO";
  // Without an order a cleared one takes its place for this call, which empties the page by the
  // normal path. The member oOrder stays null.
  std::shared_ptr<order::Order_Header> shown = oOrder;
  if (!shown) {
    shown = order::Order_Header::create();
    shown->clear();
  }
  PriceColumns columns;
  columns.aPriceHead = aPriceHead;
  const PricePage page = priceModel(*shown, nPrice, nPrice2, columns, s);
  // The second column is taken back from the result, so the next call starts from the column this
  // page ended up with.
  nPrice2 = page.nPrice2;
  writePricePage(*oProd, page, s, lPrice2, nPriceRow);
  // Updated after the write, because writePricePage needs the count of the page before. If the
  // last order filled five rows and this one fills two, the call gets 5 and the member then
  // becomes 2.
  nPriceRow = static_cast<int>(page.rows.size());
  // An error is told once for an order: changing the price level with the same error stays silent,
  // while a different error is told again. If showOrder has already reported a cut catalogue, the
  // error is only remembered. showOrder resets both marks.
  if (!page.error.empty() && page.error != cPriceTold) {
    cPriceTold = page.error;
    if (!lCatalogueCutTold)
      ui::VQ_MSGBOX(config::text(98738, {platform::allTrim(shown->cOrdNumb), page.error}), {}, this);
  }
  return *this;
}

// Without the setting neither the button nor the page is made, so other methods test oCons before
// they use it.
void Information::buildConsumerPage() {
  if (!lensLogical("CONFIGURATION", "CONSUMER")) return;
  BtConsumer = new ui::XG_DesignUnderScoreButton(this, {660, 4}, {120, 20});
  BtConsumer->setObjectName("BtConsumer");
  BtConsumer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ui::setCaption(BtConsumer, ui::langText(7062));
  BtConsumer->create();
  ui::onHelpRequest(BtConsumer, [this] { changeShowMode("C"); });

  oTabCons = pageArea();
  oCons = new _INFOCONSUMER(oTabCons, {0, 0}, {750, 192});
  oCons->taskList = false;
  oCons->titleBar = false;
  oCons->border = 1;
  oCons->create();
  ui::setBackground(oCons, 0);
  oCons->show();

  _INFOCONSUMER& c = *oCons;
  setFonts({c.LANGUAGE, c.TITLE, c.NAME, c.STREET, c.CITY, c.BIRTHDAY, c.PHONE, c.MAIL, c.COMMERCIAL},
           "8.Arial Fett", ui::PubFont::Arial8Fett, true);
  if (!lensLogical("CONSUMER", "COMMERCIAL"))
    for (QWidget* w : {c.CMAIL, c.MAIL, c.CWERBUNG, c.COMMERCIAL}) w->hide();
}

// Without a language object the remark file is asked for with an empty language.
void Information::readRemarkTexts() {
  aRemStruct = config::readRemarkFile(pub().oLang ? pub().oLang->cLang : std::string());
}

// Null means that the letter is unknown or that its page was not built, as with C when the
// consumer page is off. Callers must test for it.
QLabel* Information::areaOf(const std::string& cMode) const {
  if (cMode == "M") return oTabMain;
  if (cMode == "P") return oTabProd;
  if (cMode == "F") return oTabForm;
  if (cMode == "I") return oTabIndiv;
  if (cMode == "C") return oTabCons;
  return nullptr;
}

// Changes the visible page. Asking for the current page or for one that does not exist does
// nothing, so callers need not check first.
Information& Information::changeShowMode(const std::string& cMode) {
  if (cShowMode == cMode) return *this;
  QLabel* next = areaOf(cMode);
  // A letter without a page area would leave the view empty.
  if (!next) return *this;
  if (QLabel* shown = areaOf(cShowMode)) shown->hide();
  next->show();
  cShowMode = cMode;
  tellNeededWidth();
  return *this;
}

// Gives the right edge of what is visible now, from the fields directly on the view and from the
// page shown. The tests look at whether a field itself is hidden, not whether it is on the screen,
// so the result also holds before the window is opened.
int Information::neededWidth() const {
  QLabel* shown = areaOf(cShowMode);
  // The holders are left out of the first loop because they have the full page width, whatever
  // they contain.
  const QList<QLabel*> areas = {oTabMain, oTabProd, oTabForm, oTabIndiv, oTabCons};
  int used = 0;
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && !w->isHidden() && !areas.contains(qobject_cast<QLabel*>(w)))
      used = std::max(used, w->x() + w->width());
  if (!shown) return used;
  // A page is a holder as wide as its area: what it shows counts, and no
  // more than the area shows of it.
  int page = 0;
  // The search goes down through all levels, so positions are mapped to the holder before they are
  // compared.
  for (QWidget* w : shown->findChildren<QWidget*>())
    if (!w->isWindow() && w->isVisibleTo(shown) && !qobject_cast<InformationPage*>(w))
      page = std::max(page, w->mapTo(shown, QPoint(w->width(), 0)).x());
  // With a holder at 140 and 750 wide, a last field ending at 600 gives 740. One ending at 800 is
  // cut at 750 and gives 890.
  return std::max(used, shown->x() + std::min(page, shown->width()));
}

void Information::tellNeededWidth() {
  const int now = neededWidth();
  if (now == toldWidth_) return;
  // Stored before the callback runs, so that a callback which leads back here finds the width
  // unchanged and the calls end.
  toldWidth_ = now;
  if (onNeededWidth) onNeededWidth();
}

// Empties the refraction and product fields. The notes go as well if asked for; showOrder leaves
// them alone, since showNotes follows there.
void Information::blankMainPage(bool withNotes) {
  _INFOMAIN& m = *oMain;
  for (QWidget* w : {m.SPHERER,  m.CYLINDERR, m.AXISR,     m.ADDITIONR, m.PRISM1R,   m.BASE1R,  m.PRISM2R,
                     m.BASE2R,   m.SPHEREL,   m.CYLINDERL, m.AXISL,     m.ADDITIONL, m.PRISM1L, m.BASE1L,
                     m.PRISM2L,  m.BASE2L,    m.MDR,       m.MDL,       m.RDR,       m.RDL,     m.BASECURR,
                     m.BASECURL, m.PDR,       m.HEIGHTR,   m.PDL,       m.HEIGHTL,   m.PRODR,   m.PRODL})
    ui::setCaption(w, "");
  if (withNotes)
    for (QWidget* w : {m.REMARK, m.REFERENCE, m.SECONDPAIR}) ui::setCaption(w, "");
}

// State of the view for an empty order number. Buttons are disabled and the main page is brought
// to the front, so that the user is not left on a page whose button no longer works.
void Information::showNoOrder() {
  blankMainPage(true);
  oMain->FORM->hide();
  for (QWidget* w : {SENDDATE, UEBERTRAGEN, CSTATUS, STATUSTEXT, DELIVERDATE, CLIEFERDATUM}) w->hide();
  ui::setCaption(ENTRYDATE, "");
  BTFORMFRAME->disable();
  BTPRODUCTPRICE->disable();
  BTINDIVIDUAL->disable();
  // Nothing of the person of the previous order stays on the view.
  ui::setCaption(oMain->CUSTNAME, "");
  if (oCons)
    for (QWidget* w : {oCons->LANGUAGE, oCons->TITLE, oCons->NAME, oCons->STREET, oCons->CITY,
                       oCons->BIRTHDAY, oCons->PHONE, oCons->MAIL, oCons->COMMERCIAL})
      ui::setCaption(w, "");
  changeShowMode("M");
}

std::shared_ptr<order::Order_Header> Information::readOrder(const std::string& cNumber, bool archive) {
  // Read through the storage the installation keeps its orders in.
  return order::stored::readViewedOrder(order::orderStorage(), cNumber, archive);
}

// Does nothing outside customer mode. The object is cleared before each read, so an order that was
// not found leaves nothing of the customer before it.
void Information::showCustomerLine() {
  if (!oCustomer || lensString("MEROVANT", "MODE") != "CUSTOMER") return;
  oCustomer->clear();
  if (oOrder) oCustomer->read_Customer_DBF(oOrder->cCustNumb, "CUSTOMER");
  ui::setCaption(oMain->CUSTNAME,
                 platform::allTrim(oCustomer->cCustNumb) + " - " + platform::allTrim(oCustomer->cCustName));
}

// Fills the products of both sides and picks the one that stands for the whole order. Later steps
// of showOrder depend on these members, so this has to run before them.
void Information::readProducts(const order::Order_Header& order) {
  oLensProdR = std::make_shared<catalogue::LensProduct>("R");
  oLensProdL = std::make_shared<catalogue::LensProduct>("L");
  oLensProd = std::make_shared<catalogue::LensProduct>();
  // The objects are new for each order and cleared at once, so a side that is not ordered still
  // has a valid, empty product.
  for (auto* p : {oLensProdR.get(), oLensProdL.get(), oLensProd.get()}) p->clear();
  // Gives the code in the first field of the first row, or an empty string if the list is missing,
  // empty or not built that way.
  const auto firstCode = [](const order::Order_Side& side) {
    if (!side.aCode || side.aCode->empty() || !(*side.aCode)[0].isArray()) return std::string();
    const platform::Array& first = *(*side.aCode)[0].array();
    return !first.empty() && first[0].isText() ? first[0].text() : std::string();
  };
  if (order.oSideL && order.oSideL->lOrder) {
    oLensProdL->read_Product(order.cSupplier, firstCode(*order.oSideL), "B");
    oLensProd = oLensProdL;
  }
  // Read after the left side so that the right one wins. With both sides ordered oLensProd is the
  // right product, with the left alone it is the left one, and with neither it stays the cleared
  // one. It shares the object with its side and is not a copy.
  if (order.oSideR && order.oSideR->lOrder) {
    oLensProdR->read_Product(order.cSupplier, firstCode(*order.oSideR), "B");
    oLensProd = oLensProdR;
  }
}

// Draws the small shape on the main page, or hides the field if the order has no shape.
void Information::showThumbnail(const std::shared_ptr<order::Order_Header>& order) {
  const auto form = order->oForm;
  if (!form || !form->lForm) {
    oMain->FORM->hide();
    return;
  }
  // The products are hung on the order's own form sides, the same objects showShapePage calculates
  // with later. It therefore has to run first.
  if (form->oSideR) form->oSideR->oProduct = oLensProdR;
  if (form->oSideL) form->oSideL->oProduct = oLensProdL;
  oGraphic = shapeGraphic(oPS, oMain->FORM, "R");
  // The right side's shape and holes, also for a left lens alone.
  const shape::records::Form_Side* right = form->oSideR.get();
  oGraphic->SetShape(right ? platform::Value(right->aTrc) : platform::Value(), "R");
  oGraphic->clear("B");
  oGraphic->DrawShape();
  oGraphic->DrawDetail(oGraphic->PrepareDetail(platform::Value(oOrder), platform::Value(oLensProdR), "R"));
  if (right && right->aDrillhole && !right->aDrillhole->empty()) {
    std::vector<std::vector<double>> holes;
    for (const platform::Value& hole : *right->aDrillhole) {
      std::vector<double> numbers;
      if (hole.isArray())
        for (const platform::Value& n : *hole.array()) numbers.push_back(n.number());
      holes.push_back(std::move(numbers));
    }
    oGraphic->DrawAllDrillHoles(holes);
  }
  oMain->FORM->show();
  oMain->FORM->update();
}

// Fills the shape page, which needs both sides of the form. If one is missing the button is
// disabled, and a user who is on this page is taken back to the main page.
void Information::showShapePage(const std::shared_ptr<order::Order_Header>& order) {
  _INFOFORM& f = *oForm;
  f.CFASSUNGSWINKEL->hide();
  const auto form = order->oForm;
  if (!form || !form->lForm || !form->oSideR || !form->oSideL) {
    if (cShowMode == "F") changeShowMode("M");
    BTFORMFRAME->disable();
    return;
  }
  BTFORMFRAME->enable();
  // Some of these fields, such as DMR, EFTYP and FCRV, are written below only under a condition.
  // Without this they would keep the values of the order shown before.
  for (QLabel* l :
       {f.CORRR, f.DMR, f.CORRL, f.DML, f.EFTYP, f.BEVP, f.FPINB, f.FCRV, f.FTILT, f.GWIDTHDEPTH, f.POLISH})
    ui::setCaption(l, "");
  oGraphicR = shapeGraphic(oPSR, f.SHAPER, "R");
  drawSide(*oGraphicR, order, form->oSideR.get(), oLensProdR, "R");
  f.SHAPER->show();
  f.SHAPER->update();
  oGraphicL = shapeGraphic(oPSL, f.SHAPEL, "L");
  drawSide(*oGraphicL, order, form->oSideL.get(), oLensProdL, "L");
  f.SHAPEL->show();
  f.SHAPEL->update();

  const config::Settings lens = config::lensSettings();
  const bool oval = showsOvalShape(config::edition(lens)) || lens.logical("SHAPE", "SHOWOVAL", false);
  // Ties the data of one side to its labels so that one loop serves both. It holds references into
  // the order and must not outlive this call.
  struct Side {
    shape::records::Form_Side& shape;
    const order::Order_Side& order;
    QLabel *pd, *height, *decX, *decY, *box, *circ, *corr, *dm;
  };
  const Side sides[] = {
      {*form->oSideR, *order->oSideR, f.PDR, f.HEIGHTR, f.DECXR, f.DECYR, f.BOXR, f.CIRCR, f.CORRR, f.DMR},
      {*form->oSideL, *order->oSideL, f.PDL, f.HEIGHTL, f.DECXL, f.DECYL, f.BOXL, f.CIRCL, f.CORRL, f.DML},
  };
  for (const Side& s : sides) {
    ui::setCaption(s.pd, fixed(s.shape.nPD, 5, 1));
    ui::setCaption(s.height, fixed(s.shape.nHeight, 5, 1));
    ui::setCaption(s.decX, fixed(s.shape.nDecX, 6, 1));
    ui::setCaption(s.decY, fixed(s.shape.nDecY, 6, 1));
    // A missing or short box list counts as 0.0, so the field still shows two numbers.
    const auto boxAt = [&s](size_t i) {
      return s.shape.aBox && i < s.shape.aBox->size() ? (*s.shape.aBox)[i].number() : 0.0;
    };
    ui::setCaption(s.box, fixed(boxAt(0), 4, 1) + " / " + fixed(boxAt(1), 4, 1));
    ui::setCaption(s.circ, fixed(s.shape.nCirc, 6, 2));
    ui::setCaption(s.corr, s.shape.nCorr != 0 ? fixed(s.shape.nCorr, 6, 3) : "");
    // The margin is set on the form, while the sides can differ in lCTO. It is therefore set again
    // for each side before its diameter is worked out: with a CTO lens on the right and a stock
    // margin on the left, the first pass uses SAFETY_MARGIN_CTO and the second SAFETY_MARGIN_STD.
    form->setSafetyMargin(lens.decimal("SHAPE", s.order.lCTO ? "SAFETY_MARGIN_CTO" : "SAFETY_MARGIN_STD", 0));
    // Both sides get their power values again after the margin has changed. The product is chosen
    // by the address of the entry, the first entry being the right side, so the order of the array
    // matters.
    for (const Side& each : sides)
      each.shape.setSafetyMarginPow(each.order.nSphere, each.order.nCylinder,
                                    platform::leadingNumber(each.order.cAxis), each.order.lCTO,
                                    (&each == &sides[0] ? oLensProdR : oLensProdL)->lStock);
    // The oval calculation needs both a third diameter above zero and an edition or setting that
    // shows ovals; otherwise the round one is used. A result of zero or less leaves the field
    // blank.
    const double minDiam =
        s.order.nDM3 > 0 && oval ? s.shape.CalcMinDM("O") : s.shape.CalcMinDM("R", "BC", s.order.lCTO);
    if (minDiam > 0) ui::setCaption(s.dm, fixed(minDiam, 5, 1));
  }
  ui::setCaption(f.AZG, fixed(form->nDbl, 5, 1));
  showFrameOrTracer(*order);

  // From here on the frame details come from the right side alone. The drill hole angle is the
  // exception and may come from the left.
  const shape::records::Form_Side& right = *form->oSideR;
  // The key joins the two trimmed types with a semicolon: types of 1 and 2 are looked up as 1;2 in
  // the first column of the material list. The first match ends the search, and without a match
  // the field stays blank.
  const std::string types = platform::allTrim(form->cFTyp) + ";" + platform::allTrim(form->cETyp);
  for (const platform::Value& row : aMaterial)
    if (row.isArray() && !row.array()->empty() && (*row.array())[0].isText() &&
        (*row.array())[0].text() == types) {
      const platform::Value text = row.array()->size() > 1 ? (*row.array())[1] : platform::Value("");
      ui::setCaption(f.EFTYP, text.isText() ? text.text() : "");
      break;
    }
  // The bevel is shown from the back on a copy: the order shown keeps its own.
  shape::records::Form_Side bevel = right;
  bevel.convBevFrontBack("D2B");
  ui::setCaption(f.BEVP, shape::records::bevelText(bevel.cBevP, bevel.nBevM, aBevelCodes));
  // One of the two values is enough. The SIMPLE form gives a text in either case; otherwise both
  // numbers are shown, or nothing if neither is above zero.
  const bool pin = right.nFPinB > 0 || right.nPinB > 0;
  if (lens.text("CONFIGURATION", "FORM") == "SIMPLE")
    ui::setCaption(f.FPINB, ui::langText(pin ? 7054 : 7055));
  else if (pin)
    ui::setCaption(f.FPINB, fixed(right.nFPinB, 5, 2) + " / " + fixed(right.nPinB, 5, 2));
  if (right.nFCrv > 0) ui::setCaption(f.FCRV, fixed(right.nFCrv, 5, 2));
  std::optional<double> angle = firstHoleAngle(form->oSideR.get());
  // The left side is asked only if the right one has no hole at all. An angle of 0.0 from the
  // right side is kept.
  if (!angle) angle = firstHoleAngle(form->oSideL.get());
  if (angle) {
    ui::setCaption(f.FTILT, fixed(*angle, 4, 1));
    f.CFASSUNGSWINKEL->show();
  }
  if (right.nGDepth > 0 || right.nGWidth > 0)
    ui::setCaption(f.GWIDTHDEPTH, fixed(right.nGWidth, 5, 2) + " / " + fixed(right.nGDepth, 5, 2));
  ui::setCaption(f.POLISH, ui::langText(form->lPolish ? 7054 : 7055));
}

// Converts the supplier rows on the first call and keeps the result, so a later change to
// aFSupplier would not show up. Short rows are filled up with empty text, which gives each pair
// its two fields.
const platform::Array& Information::supplierPairs() {
  if (aFSupplierPairs.empty())
    for (const std::vector<std::string>& row : aFSupplier)
      aFSupplierPairs.push_back(platform::Value::newArray(
          {row.empty() ? std::string() : row[0], row.size() > 1 ? row[1] : std::string()}));
  return aFSupplierPairs;
}

// Uses the same two labels for a frame or for a tracer, so either branch must set caption, text
// and colour; whatever it left out would remain from the previous order.
void Information::showFrameOrTracer(const order::Order_Header& order) {
  _INFOFORM& f = *oForm;
  if (!order.lFrame) {
    ui::setCaption(f.CTRACER, ui::langText(49));
    std::string name = order.oForm ? order.oForm->cTracerTyp : "";
    // Looks up the tracer's text by its code. A code that is not in the table is shown as it
    // stands.
    for (const platform::Value& row : aTracer)
      if (row.isArray() && row.array()->size() > 1 && (*row.array())[0].isText() &&
          (*row.array())[0].text() == name) {
        name = (*row.array())[1].isText() ? (*row.array())[1].text() : name;
        break;
      }
    ui::setCaption(f.TRACER, name);
    ui::setForeground(f.TRACER, 1);
    f.ADDFORM->hide();
    f.CSONDERFORM->hide();
    return;
  }
  ui::setCaption(f.CTRACER, ui::langText(50));
  oFrame->clear();
  ui::setForeground(f.TRACER, kDarkBlue);
  const bool jqx = framesWithSpecialShape(lensEdition());
  // Nothing of the frame of the order shown before stays; a frame the
  // catalogue's index hid is not shown as if it had no frame text.
  const auto noFrame = [&f](const std::string& why) {
    ui::setCaption(f.TRACER, "");
    ui::setCaption(f.ADDFORM, "");
    f.ADDFORM->hide();
    if (!why.empty()) ui::VQ_MSGBOX(why);
  };
  // An order whose frame cannot be read ends here with empty fields, and a message appears only if
  // the read gave a reason.
  if (!oFrame->read_Frame(order.cSupplier, order.cFrameNo)) return noFrame(oFrame->cError);
  std::string text;
  if (jqx) {
    // The description is the return value, while the text of the shape and any error come back
    // through the arguments. The error must be tested before the two texts are used.
    std::string shapeText, error;
    text = formats::exchange::JQX_GETFRAMEDESCR(order.cSupplier, order.cFrameNo, oFrame->cReference,
                                                order.cShapeId, shapeText, order.cReplace == "RE", &error);
    if (!error.empty()) return noFrame(error);
    ui::setCaption(f.ADDFORM, " " + shapeText);
    f.ADDFORM->show();
    f.CSONDERFORM->show();
  } else {
    const platform::Array& suppliers = supplierPairs();
    text = shape::records::describe(suppliers, oFrame->cFSupplier) + " " + platform::allTrim(oFrame->cModel) +
           " " + platform::allTrim(oFrame->cColor);
  }
  ui::setCaption(f.TRACER, " " + text);
}

// Shows the order with the given number, or the empty view if the number is blank. The steps build
// on each other through the members, so their order matters: products first, then the main page,
// prices, shape and individual data.
void Information::showOrder(const std::string& cNumber, bool archive) {
  // Whatever the order shows or hides, the list hears of the width it needs.
  struct TellAtEnd {
    Information* view;
    // Runs on every way out, including the early return for a blank number, after the pages have
    // got their final state.
    ~TellAtEnd() { view->tellNeededWidth(); }
  } tell{this};
  const DisplayLists lists = readDisplayLists();
  cOrdNumb = cNumber;
  // Both marks are reset for each order, so that a message told for one order can appear again for
  // the next.
  cPriceTold.clear();
  lCatalogueCutTold = false;
  lArchive = archive;
  lDecent = false;
  const std::string number = platform::allTrim(cNumber);
  if (number.empty()) {
    oOrder.reset();
    showNoOrder();
    return;
  }
  BTPRODUCTPRICE->enable();
  // A missing order shows as a cleared one; the remark button then has no
  // order to act on.
  oOrder = readOrder(number, archive);
  // From here on two pointers are in use: shown is never null and feeds the pages, while oOrder
  // stays null for a missing order and guards the steps that need a real one.
  std::shared_ptr<order::Order_Header> shown = oOrder;
  if (!shown) {
    shown = order::Order_Header::create();
    shown->clear();
  }
  const order::Order_Header& o = *shown;
  readProducts(o);
  showCustomerLine();
  blankMainPage(false);

  const MainSettings settings = MainSettings::read();
  lDecent = showRefraction(*oMain, o, *oLensProdR, *oLensProdL, settings);
  // Filled through the pointer while productLine calls describe, so it can be tested only after
  // both lines are made. It is declared first because describe must not outlive it.
  std::string productsCut;
  const Describe describe = catalogueTexts(o, &productsCut);
  ui::setCaption(oMain->PRODR, o.oSideR ? productLine(*o.oSideR, lists, settings, describe) : "");
  ui::setCaption(oMain->PRODL, o.oSideL ? productLine(*o.oSideL, lists, settings, describe) : "");
  // A product its catalogue's index hid would show by its code as unknown.
  if (!productsCut.empty()) {
    ui::setCaption(oMain->PRODR, "");
    ui::setCaption(oMain->PRODL, "");
    ui::VQ_MSGBOX(productsCut);
    // Set before showPrice runs, which then keeps back its own message, so the user sees one
    // message for the order and not two.
    lCatalogueCutTold = true;
  }
  showNotes(*oMain, o, *oLensProd, aRemStruct, settings);
  showThumbnail(shown);
  showDatesAndStatus(*this, o, config::Settings(pub().oLensIni).logical("ORDER", "STATUS", true));
  // The side prices go into the order object before showPrice reads it. This is skipped for a
  // missing order.
  if (oOrder) order::orderStorage().sidePrices(*oOrder);
  if (!lPrice2 && !lensLogical("PRICE", "SHOWCODE"))
    for (QLabel* l : {oProd->LEVEL21, oProd->LEVEL22, oProd->SUM2}) l->hide();
  // Goes before showPrice, which takes the price level from the box filled here.
  showPriceSwitch();
  showPrice();
  showShapePage(shown);
  showIndividualPage(o, lists);

  cCentering = oLensProd->cCentering;
  // Needs lDecent from showRefraction and the centring of the product chosen in readProducts, and
  // so comes after both.
  showCentringCaptions(*oMain, oForm, lDecent, cCentering, config::edition().type());
  if (oCons && lensLogical("CONFIGURATION", "CONSUMER")) showConsumer(*oCons, o, lists);
}

// Picks the individual page by the type of the lens product, fills it and shows it alone. The
// variable page stays null if the type is blank, is switched off or has no page built, and these
// cases end the same way.
void Information::showIndividualPage(const order::Order_Header& o, const DisplayLists& lists) {
  const std::string type = oLensProd->cIndType;
  // DIALOG is true when it is not set, so a type has to be switched off explicitly.
  const bool offered =
      !platform::allTrim(type).empty() && config::individualSettings().logical(type, "DIALOG", true);
  InformationPage* page = nullptr;
  if (offered) {
    const bool right = o.oSideR && o.oSideR->lOrder;
    // An empty side stands in when the order has no individual data, so the filling functions can
    // take a reference and need no null test.
    static const individual::Individual_Side none;
    const individual::Individual_Side* side = nullptr;
    // Prefers the right side when it is ordered, the same choice readProducts makes for oLensProd.
    // Type and values thus belong to the same eye.
    if (o.oIndividual) side = (right ? o.oIndividual->oSideR : o.oIndividual->oSideL).get();
    const individual::Individual_Side& s = side ? *side : none;
    switch (individualPageOf(type, lensEdition().configuration())) {
      case IndividualPage::Kwi:
        // The comma keeps filling and choosing under the one test: a page that was not built is
        // neither filled nor shown.
        if (oIndKwi) fillKwi(*oIndKwi, type, s, o), page = oIndKwi;
        break;
      case IndividualPage::Kiw:
        if (oIndKiw) fillKiw(*oIndKiw, s, o, lists), page = oIndKiw;
        break;
      case IndividualPage::Qe2:
        if (oIndQE2) fillQe2(*oIndQE2, type, s, o, lists), page = oIndQE2;
        break;
      case IndividualPage::Qev:
        if (oIndQEV) fillQev(*oIndQEV, s, o), page = oIndQEV;
        break;
      case IndividualPage::Wuf:
        if (oIndWuf) fillWuf(*oIndWuf, type, s), page = oIndWuf;
        break;
      case IndividualPage::Kyb:
        if (oIndKyb) fillKyb(*oIndKyb, s, o), page = oIndKyb;
        break;
      case IndividualPage::Ky2:
        if (oIndKy2) fillKy2(*oIndKy2, s, o), page = oIndKy2;
        break;
      case IndividualPage::Qod:
        if (oIndQOD) fillQod(*oIndQOD, type, oLensProd->cType5, s, o, lists), page = oIndQOD;
        break;
      case IndividualPage::Xaj:
        if (oIndXaj) fillXaj(*oIndXaj, s, o, lists), page = oIndXaj;
        break;
      case IndividualPage::Xiq:
        if (oIndXiq) fillXiq(*oIndXiq, s, o, lists), page = oIndXiq;
        break;
      case IndividualPage::Zit:
        if (oIndZit) fillZit(*oIndZit, s, o), page = oIndZit;
        break;
      case IndividualPage::Jow:
        if (oIndJOW) fillJow(*oIndJOW, s, o, lists), page = oIndJOW;
        break;
      case IndividualPage::Sport:
        if (oIndSport)
          fillSport(*oIndSport, config::individualSettings().logical(type, "PANTO", false), s, o),
              page = oIndSport;
        break;
      case IndividualPage::Zuw: {
        if (!oIndZUW) break;
        const std::string recordType = o.oIndividual ? o.oIndividual->cType : std::string();
        const bool shifted = config::individualSettings().logical(recordType, "SHIFTFIELDS", false);
        // Brings the fields back to their first layout before a possible shift. Otherwise the
        // shift for one order would still be there for the next, even if that one needs none.
        restore(zuwDesign);
        if (shifted) zuwCodes = shiftFieldsZUW(*oIndZUW, recordType);
        // The codes are passed only if this order has shifted the fields; zuwCodes may still hold
        // those of an earlier order.
        fillZuw(*oIndZUW, zuwSettings(type, recordType), s, o, shifted ? &zuwCodes : nullptr);
        page = oIndZUW;
        break;
      }
      case IndividualPage::None:
        break;
    }
  }
  // All pages are hidden before one is shown, because they lie on the same spot in oIndiv.
  for (InformationPage* p : aIndDlg) p->hide();
  // A type whose page the window never built counts as one without a page.
  if (!page) {
    BTINDIVIDUAL->disable();
    // The user may be on the individual page while moving to an order without one, and would
    // otherwise look at an empty page with its button disabled.
    if (cShowMode == "I") changeShowMode("M");
    return;
  }
  BTINDIVIDUAL->enable();
  oIndiv->AddRemark->hide();
  page->show();
}

void Information::editInternalRemark() {
  // The order shown now, never one kept from an earlier click.
  if (!oOrder) return;
  platform::FunctionRegistry& registry = platform::functions();
  // The comment window is looked up by name at run time. If it is not registered the click leaves
  // a line in the log and changes nothing.
  if (!registry.exists("EDITCOMMENT")) {
    platform::runtimeLog("Order information: the comment window EDITCOMMENT is not available");
    return;
  }
  // The last argument is false for an order from the archive and true for a current one. The
  // arguments go by position, so the empty values in between must stay.
  const platform::EvalResult r = registry.call(
      "EDITCOMMENT", {platform::Value(oOrder), platform::Value(), ui::windowValue(oMain, mainPageClass()),
                      platform::Value(), platform::Value(), platform::Value(!lArchive)});
  if (!r.ok()) platform::runtimeLog("Order information: EDITCOMMENT: " + r.error);
}

}  // namespace orv::windows::information
