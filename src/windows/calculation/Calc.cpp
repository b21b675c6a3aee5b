/*
 * Drives the calculation window, which sets the ordered lens (controls ending in 1) beside a
 * comparison lens (ending in 2). LoadOrder fills the order's side from oCalcDlg and copies the
 * order into oOrderCmp, which the comparison controls then work on. From there a change runs
 * downwards: HandleLens or a material click calls FillCmpType, which offers lens types, and
 * HandleType and HandleDiameter follow for each eye. ShowShape draws the traces and ShowResult
 * writes the calculated record into the fields. The work needs create() to have run, as the
 * drawings are made there.
 */
#include "windows/calculation/Calc.h"

#include <cmath>
#include <tuple>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/selection/Order_Info.h"
#include "catalogue/selection/Order_Info_Side.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "optics/Primitives.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Resources.h"
#include "ui/ScreenSpace.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcEditions.h"
#include "windows/calculation/CalcPages.h"

namespace orv::windows::calculation {

using platform::Value;

namespace {

std::string trimmed(double v, int width, int decimals) {
  return platform::allTrim(platform::numberToText(v, width, decimals));
}
// Zero counts as positive and gets a "+"; a negative number brings its own sign.
std::string signedText(double v) { return (v >= 0 ? "+" : "") + trimmed(v, 6, 2); }
// Right-aligned in two characters; a wider diameter is written whole.
std::string twoDigits(double v) {
  // Rounds to whole numbers first: 5 gives " 5", 65.5 gives "66" and 100 gives "100".
  const std::string digits = std::to_string(static_cast<long long>(platform::roundHalfAway(v, 0)));
  return digits.size() < 2 ? std::string(2 - digits.size(), ' ') + digits : digits;
}

// Right-aligned in the width; a number wider than that is written whole.
std::string fitted(double v, int width, int decimals) {
  const std::string text = platform::numberToText(v, width, decimals);
  // An asterisk in the text marks a number that did not fit the width; it is then written again
  // without a width limit.
  return text.find('*') == std::string::npos ? text : platform::fixedText(v, decimals);
}

bool ordered(const order::Order_Side* s) { return s && s->lOrder; }

// Characters 1-2, 3-4 or 5-6 of a diameter key as a number.
double keyPart(const std::string& key, size_t field) {
  // For the key "657055", field 0 is 65, field 1 is 70 and field 2 is 55. A key too short to reach
  // the field gives 0.
  return key.size() > field * 2 ? platform::leadingNumber(platform::allTrim(key.substr(field * 2, 2))) : 0;
}

std::string lensCodeOf(const order::Order_Side& side) {
  return side.aCode ? platform::allTrim(catalogue::GETPRODUCTCODE("LENS", *side.aCode, std::nullopt).text())
                    : std::string();
}

}  // namespace

// With diameters 65, 70 and 55, form "R" gives "6570" when elliptic, "O" gives "6570/55 E" when
// elliptic and otherwise "65 / 70" plus the suffix, and "F" gives "6570/55 A". Other forms give
// "65 / 70". Without a second diameter only "65" stands in its place.
std::string orderedDiameterText(const order::Order_Side& side, bool ellipticDm,
                                const std::string& ovalSuffix) {
  const std::string d1 = twoDigits(side.nDM1), d2 = twoDigits(side.nDM2), d3 = twoDigits(side.nDM3);
  const bool second = side.nDM2 > 0;
  const std::string& form = side.cForm;
  if (form == "R" && ellipticDm) return second ? d1 + d2 : d1;
  if (form == "O" && ellipticDm) return (second ? d1 + d2 : d1) + "/" + d3 + " E";
  if (form == "O") return (second ? d1 + " / " + d2 : d1) + ovalSuffix;
  if (form == "F") return (second ? d1 + d2 : d1) + "/" + d3 + " A";
  return second ? d1 + " / " + d2 : d1;
}

// Returns the key and the text of one diameter entry. For 65, 70 and 55 the key is "657055"; the
// text is " 6570 / 55" for an elliptic catalogue entry and otherwise " 65 / 70" plus the suffix.
// Both are empty when a diameter needs three digits.
std::pair<std::string, std::string> comparisonDiameter(double d1, double d2, double d3, bool fromCatalogue,
                                                       bool ellipticDm, const std::string& ovalSuffix) {
  // A missing second or third diameter becomes two blanks, so that the other fields keep their
  // place in the key for keyPart.
  const std::string D1 = twoDigits(d1), D2 = d2 > 0 ? twoDigits(d2) : "  ",
                    D3 = d3 > 0 ? twoDigits(d3) : "  ";
  // A key field holds two characters: a wider diameter has no key.
  if (D1.size() != 2 || D2.size() != 2 || D3.size() != 2) return {};
  std::string text = " " + D1;
  if (fromCatalogue && ellipticDm) {
    if (d2 > 0) text += D2;
    if (d3 > 0) text += " / " + D3;
  } else {
    if (d2 > 0) text += " / " + D2;
    if (d3 > 0) text += ovalSuffix;
  }
  return {D1 + D2 + D3, text};
}

namespace {

// How a corner rule's codes are matched, as each rule always did: "within"
// searches the list, in which an empty code is part of every list; "begins"
// takes a code that begins with the listed one, "holds" one that contains it.
using config::EditionMatch;

// An empty code is within every list here.
bool matches(EditionMatch match, std::string_view codes, std::string_view code) {
  return (match == EditionMatch::Within && code.empty()) || config::editionMatches(match, codes, code);
}

// The corner rule each edition code (MEROVANT TYPE) takes, tried in order;
// rule 12 when none holds. Rule 5 also holds for the installation types
// (CONFIGURATION TYPE) within its list, which hide the selections.
struct CornerEditions {
  // The rule number that supplierCorner switches on and reports in the result's row.
  int row;
  EditionMatch match;
  std::string_view codes;
  std::string_view installations;
};
// The order decides, since the first row that holds wins. An empty edition code is within the list
// of row 1 and so takes rule 1.
constexpr CornerEditions kCornerEditions[] = {
    {1, EditionMatch::Within, "VQR#KOJ#K+W#WYK#WOX#UKX#ZEQ#KUY#JOQ#ZOV#ORV", {}},
    {2, EditionMatch::Within, "JQX", {}},
    {3, EditionMatch::Begins, "YUF", {}},
    {4, EditionMatch::Begins, "WUB", {}},
    {5, EditionMatch::Is, "KWE", "JEV"},
    {6, EditionMatch::Begins, "XUH", {}},
    {7, EditionMatch::Within, "UWA#QAY", {}},
    {8, EditionMatch::Begins, "XAJ", {}},
    {9, EditionMatch::Holds, "KIW", {}},
    {10, EditionMatch::Within, "OFW", {}},
    {11, EditionMatch::Within, "KEJ", {}},
};

}  // namespace

// Works out the corner from its arguments alone, without touching a control. The panel height
// serves only to centre the logo vertically; SetSupplierDesign applies the result.
SupplierCorner supplierCorner(const std::string& edition, const std::string& installation,
                              const std::string& graphicType, int panelHeight) {
  using Panel = SupplierCorner::Panel;
  // The graphic type compares over the listed text's length.
  const auto equals = [](const std::string& code, std::string_view listed) {
    return code.rfind(listed, 0) == 0;
  };
  int rule = 12;
  // Set anew for each row, so after the loop it tells whether the row that ended it held through
  // the installation type. Rule 5 needs that to decide on hiding the selections.
  bool byInstallation = false;
  for (const CornerEditions& e : kCornerEditions) {
    byInstallation = !e.installations.empty() && matches(EditionMatch::Within, e.installations, installation);
    if (matches(e.match, e.codes, edition) || byInstallation) {
      rule = e.row;
      break;
    }
  }
  const int P = panelHeight;
  // k is the height used for centring and may differ from the logo's height h. With a panel of
  // 200, k of 60 puts the logo at y 70, and k of 65 at 67 by whole-number division.
  const auto centred = [P](int x, int k, int w, int h) {
    return std::pair{ui::Pos{x, (P - k) / 2}, ui::Size{w, h}};
  };
  SupplierCorner c;
  const auto set = [&c](int row, Panel panel, std::pair<ui::Pos, ui::Size> logo) {
    c.row = row;
    c.panel = panel;
    std::tie(c.logoPos, c.logoSize) = logo;
  };
  switch (rule) {
    case 1:
      set(1, Panel::Bitmap, centred(1, 60, 120, 60));
      break;
    case 2:
      set(2, Panel::Bitmap, centred(1, 65, 120, 60));
      break;
    case 3:
      set(3, Panel::Bitmap, centred(1, 65, 91, 65));
      break;
    case 4:
      set(4, Panel::Bitmap, equals(graphicType, "ZUJ") ? centred(10, 60, 94, 60) : centred(20, 65, 82, 65));
      c.paletteColour = true;
      break;
    case 5:
      set(5, Panel::Plain, centred(18, 60, 130, 60));
      c.shellColour = true;
      c.hideSelections = byInstallation;
      break;
    case 6:
      set(6, Panel::Plain, centred(18, 42, 130, 42));
      c.shellColour = true;
      break;
    case 7: {
      // The graphic type decides both the logo's size and which background colour the panel takes;
      // exactly one of the two colour flags is set.
      const bool vqr = equals(graphicType, "VQR");
      set(7, Panel::Plain, vqr ? centred(18, 60, 120, 60) : centred(18, 49, 130, 49));
      c.paletteColour = vqr;
      c.shellColour = !vqr;
      break;
    }
    case 8:
      set(8, Panel::Bitmap, centred(35, 65, 52, 65));
      break;
    case 9:
      set(9, Panel::Bitmap, centred(15, 60, 83, 60));
      break;
    // Rules 10 and 11 have no panel, so their logo position is measured from the window's corner
    // and is not centred.
    case 10:
      set(10, Panel::None, {ui::Pos{15, 550}, ui::Size{120, 60}});
      break;
    case 11:
      set(11, Panel::None, {ui::Pos{15, 550}, ui::Size{130, 60}});
      break;
    default:
      set(12, Panel::Plain, centred(15, 60, 130, 60));
      c.paletteColour = true;
  }
  return c;
}

// Connects the controls and creates the comparison's data objects. The four drawings do not exist
// yet; create() makes them.
Calc::Calc(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size) : _Calc(parent, owner, pos, size) {
  ui::onClose(this, [this] { CloseForm(); });
  ui::onClick(lLens2, [this] { HandleLens(2); });
  // The button of one eye copies its choice to the other: FillSide names the side that receives,
  // so oRight2 fills "L".
  ui::onClick(oRight2, [this] { FillSide("L"); });
  ui::onClick(oLeft2, [this] { FillSide("R"); });
  const config::Settings lens = config::lensSettings();
  if (const std::string cto = lens.text("PRODUCT", "TEXT_CTO"); !cto.empty())
    for (QLabel* c : {cCTOR1, cCTOL1, cCTOR2, cCTOL2}) ui::setCaption(c, cto);
  oRight2->nCol = ui::clr::Blue;
  oLeft2->nCol = ui::clr::Blue;
  ui::onItemSelected(oLensTypR2, [this] { HandleType("R"); });
  ui::onItemSelected(oLensTypL2, [this] { HandleType("L"); });
  // A click on the right eye's box is passed on to the left eye when that eye is ticked in the
  // order's part. The left diameter is then refreshed here explicitly.
  ui::onClick(lCTOR2, [this] {
    HandleDiameter("R");
    if (lLeft->getData()) {
      lCTOL2->setData(lCTOR2->getData());
      HandleDiameter("L");
    }
  });
  ui::onClick(lCTOL2, [this] { HandleDiameter("L"); });
  const std::pair<QWidget*, std::unique_ptr<ui::drawing::Graphic>*> areas[] = {
      {cShape1R, &oGraR1}, {cShape1L, &oGraL1}, {cShape2R, &oGraR2}, {cShape2L, &oGraL2}};
  // The handler keeps the address of the owning pointer, not the drawing, because the drawings are
  // made later in create(). Until then the pointer is null and painting does nothing. The address
  // is copied into the handler, as the loop's own variable is gone when it runs.
  for (const auto& [area, g] : areas)
    ui::onPaint(area, [g = g] {
      if (*g) (*g)->repaint();
    });
  oInfo = catalogue::selection::Order_Info::create();
  oOrderCmp = order::Order_Header::create();
  // Only a value beginning with "LEFT" turns the row captions.
  if (config::shellSettings().text("CONFIGURATION", "ALIGN").rfind("LEFT", 0) == 0)
    for (QLabel* c : {CRIGHT,      CLEFT,       CLENSTYPR1,  CDIAMETERR1, CCTR1,    CETMINR1, CETMAXR1,
                      CBASER1,     CLENSTYPL1,  CDIAMETERL1, CCTL1,       CETMINL1, CETMAXL1, CBASEL1,
                      CLENSTYPR2,  CDIAMETERR2, CCTR2,       CETMINR2,    CETMAXR2, CBASER2,  CLENSTYPL2,
                      CDIAMETERL2, CCTL2,       CETMINL2,    CETMAXL2,    CBASEL2})
      c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  oEdition = config::edition(lens);
  for (ui::XG_DesignSLE* m : {oMsgR1, oMsgR2}) {
    ui::setForeground(m, ui::clr::DarkRed);
    ui::SETPUBFONT(m, "9.Arial Fett");
  }
}

// Defined where Graphic is a complete type, which the deletion through the unique_ptr members
// needs.
Calc::~Calc() = default;

// Completes the window after the base class has created its controls: fonts, colours, drawings,
// read-only fields and the supplier corner. Returns the window itself so that calls can be
// chained.
Calc& Calc::create() {
  _Calc::create();
  for (ui::XG_DesignRadioBox* first : {lPlastic1, lPlastic2, lSingle1, lSingle2}) first->lSingle = false;
  ui::setBackground(this, nBGCol);
  const long panel = ui::shellColor("COLOR", "CONTROLBAR");
  ui::setBackground(cSelection1, panel);
  ui::setBackground(cSelection2, panel);
  for (QWidget* w :
       std::initializer_list<QWidget*>{cSelection1, cSelection2, cRefraction, cPrismHead, cCentering, cLens1,
                                       cRight1, cLeft1, cLens2, oRight2, oLeft2})
    ui::SETPUBFONT(w, "9.Arial Fett");
  // Builds the drawing for one area; its settings are filled in before g->create() runs. An area
  // of 200 by 150 gives a drawing of 198 by 148, centred at 100, 75.
  const auto makeGraphic = [](QWidget* area, const char* side) {
    ui::setBackground(area, ui::clr::Background);
    auto g = std::make_unique<ui::drawing::Graphic>();
    g->oPS = std::make_shared<ui::ScreenSpace>(area);
    g->nColorFG = ui::shellColor("COLOR", "SHAPE");
    g->nColorBG = ui::shellColor("COLOR", "SHAPE_BACKGROUND");
    g->nColorDetail = ui::shellColor("COLOR", "SHAPE_GEOMETRY");
    g->nColorDrill = ui::shellColor("COLOR", "SHAPE_DRILLHOLE");
    g->cSide = side;
    g->lFill = true;
    const ui::Size size = ui::currentSize(area);
    g->aSize = {static_cast<double>(size.w - 2), static_cast<double>(size.h - 2)};
    g->aCenter = ui::PagePoint{size.w / 2.0, size.h / 2.0};
    g->create();
    return g;
  };
  oGraR1 = makeGraphic(cShape1R, "R");
  oGraR2 = makeGraphic(cShape2R, "R");
  oGraL1 = makeGraphic(cShape1L, "L");
  oGraL2 = makeGraphic(cShape2L, "L");
  // These boxes only show what was ordered, so they are set by loadSide and never by the user.
  for (ui::XG_DesignCheckBox* b : {lRight, lCTOR1, lLeft, lCTOL1}) b->disable();
  for (ui::XG_DesignSLE* f :
       {oSphR,       oCylR,      oAxisR,      oAddR,   oPrsR,    oBasR,    oPDR,     oHeightR, oSphL,
        oCylL,       oAxisL,     oAddL,       oPrsL,   oBasL,    oPDL,     oHeightL, oDbl,     oLensTypR1,
        oDiameterR1, oLensTypL1, oDiameterL1, oCTR1,   oETMinR1, oETMaxR1, oBaseR1,  oMsgR1,   oCTL1,
        oETMinL1,    oETMaxL1,   oBaseL1,     oMsgL1,  oCTR2,    oETMinR2, oETMaxR2, oBaseR2,  oMsgR2,
        oCTL2,       oETMinL2,   oETMaxL2,    oBaseL2, oMsgL2})
    f->disable();
  oDiameterR2->disable();
  oDiameterL2->disable();
  // Each lens's messages go to one line across both columns.
  oMsgR1->setPos({275, 4}).setSize({591, 22});
  oMsgR2->setPos({275, 5}).setSize({591, 22});
  oMsgL1->hide();
  oMsgL2->hide();
  ui::place(cSpacer4, {525, 34}, {1, 150});
  ui::place(cSpacer6, {525, 35}, {1, 150});
  lLens2->setData(true);
  // A designed option reports its click as a help request, after it has taken it.
  for (ui::XG_DesignRadioBox* b : {lGlass2, lPlastic2, lPolycarb2})
    ui::onHelpRequest(b, [this] { FillCmpType(); });
  SetSupplierDesign();
  const config::Settings lens = config::lensSettings();
  if (lens.logical("PRODUCT", "HIDECTO", false))
    for (QWidget* w :
         std::initializer_list<QWidget*>{lCTOR1, lCTOL1, lCTOR2, lCTOL2, cCTOR1, cCTOL1, cCTOR2, cCTOL2})
      w->hide();
  if (lens.logical("CALCULATION", "HIDECOMPARE", false)) CmpGrp->hide();
  const ui::Size area = ui::currentSize(this);
  // The bar reaches one pixel past the window's top, right and bottom: in a window of 800 by 600
  // it spans x 701 to 801 and y -1 to 601.
  oControl = new ui::VQ_Controlbar(this, {area.w - 99, -1}, {100, area.h + 2}, "CALC");
  return *this;
}

void Calc::CloseForm() {
  // The window disappears at once, but the object is deleted only when the event loop runs again.
  // An immediate delete would destroy it while its own close handler is still running.
  hide();
  deleteLater();
}

// Places the supplier's panel and logo at the lower left, as supplierCorner decides from the
// edition, the installation and the graphic type. The designed Logo control gives way to the icon
// made here.
void Calc::SetSupplierDesign() {
  const int h = ui::currentSize(this).h;
  const config::Edition installed = config::edition();
  const SupplierCorner c =
      supplierCorner(installed.type(), installed.configuration(),
                     config::shellSettings().text("CONFIGURATION", "GRAPHICTYPE"), h - 541);
  Logo->hide();
  // The logo's position counts from its parent: from the panel when there is one, otherwise from
  // the window.
  QWidget* logoParent = this;
  if (c.panel != SupplierCorner::Panel::None) {
    SuppBack = new QLabel(this);
    SuppBack->setObjectName("SuppBack");
    // The panel starts at y 541 and takes the rest of the height, the same height that
    // supplierCorner centres in. A window 741 high leaves 200.
    ui::place(SuppBack, {1, 541}, {166, h - 541});
    if (c.panel == SupplierCorner::Panel::Bitmap) SuppBack->setPixmap(ui::bitmap(4));
    if (c.paletteColour) ui::setBackground(SuppBack, ui::clr::Background);
    if (c.shellColour) ui::setBackground(SuppBack, ui::shellColor("COLOR", "BACKGROUND"));
    // Qt does not show a child that is added to a window already visible, so panel and icon are
    // shown explicitly.
    SuppBack->show();
    logoParent = SuppBack;
  }
  SupplierIcon = new QLabel(logoParent);
  SupplierIcon->setObjectName("SupplierIcon");
  ui::place(SupplierIcon, c.logoPos, c.logoSize);
  SupplierIcon->setPixmap(ui::bitmap(2));
  SupplierIcon->show();
  if (c.hideSelections) {
    cSelection1->hide();
    cSelection2->hide();
  }
}

// Switches the comparison lens on or off by the state of lLens2; the argument plays no part.
// Switching on rebuilds the offered types, while switching off leaves each box with one blank
// entry.
void Calc::HandleLens(int) {
  const bool on = lLens2->getData();
  for (ui::XG_DesignRadioBox* b : {lPlastic2, lGlass2, lPolycarb2}) on ? b->enable() : b->disable();
  if (on) {
    // The boxes lCTOR2 and lCTOL2 open only for an order with a shape, the same condition under
    // which LoadOrder leaves them enabled.
    if (oCalcDlg && oCalcDlg->oOrderOrg && oCalcDlg->oOrderOrg->lForm) {
      lCTOR2->enable();
      lCTOL2->enable();
    }
    oLensTypR2->enable();
    oLensTypL2->enable();
    FillCmpType();
  } else {
    lCTOR2->disable();
    lCTOL2->disable();
    for (ui::XG_DesignComboBox* box : {oLensTypR2, oDiameterR2, oLensTypL2, oDiameterL2}) {
      box->Fill({Value(std::string())}, {std::string()});
      box->disable();
    }
  }
  // The button is looked up by its public name and may not exist. It is disabled after every
  // switch, on or off, and so also after LoadOrder.
  if (auto* print = ui::publicControl<ui::XG_DesignButton>("oB_Calc02")) print->disable();
}

// Copies type, diameter and CTO choice from the other eye to the given one. The type goes first,
// because HandleType refills the diameter box and would overwrite a diameter copied before it.
void Calc::FillSide(const std::string& side) {
  const bool left = side == "L";
  (left ? oLensTypL2 : oLensTypR2)->setKey((left ? oLensTypR2 : oLensTypL2)->getKey());
  HandleType(left ? "L" : side);
  (left ? oDiameterL2 : oDiameterR2)->setKey((left ? oDiameterR2 : oDiameterL2)->getKey());
  (left ? lCTOL2 : lCTOR2)->setData((left ? lCTOR2 : lCTOL2)->getData());
}

// Looks up the lens types the supplier offers in the chosen material for the ordered eyes, keeps
// those available for both and fills the type boxes. aLensRef and aDiamRef run in parallel: entry
// i of the one holds the diameters of lens i of the other.
void Calc::FillCmpType() {
  if (!oCalcDlg || !oCalcDlg->oOrderOrg) return;
  const order::Order_Header& o = *oCalcDlg->oOrderOrg;
  const config::Settings lens = config::lensSettings();
  oInfo->Clear();
  oInfo->cSupplier = config::firstSupplierCode(lens);
  oInfo->getRefraction(nullptr, &o);
  const bool withoutAddition = comparesReadingLensWithoutAddition(config::edition(lens));
  // The addition is cleared after getRefraction has been given the order, and only for an eye
  // whose comparison product is of cType4 "R" in an edition that compares without it.
  for (bool right : {true, false}) {
    const auto* form =
        oOrderCmp->oForm ? (right ? oOrderCmp->oForm->oSideR : oOrderCmp->oForm->oSideL).get() : nullptr;
    const auto product = form ? std::dynamic_pointer_cast<catalogue::LensProduct>(form->oProduct) : nullptr;
    if (product && product->cType4 == "R" && withoutAddition)
      (right ? oInfo->oSideR : oInfo->oSideL)->nAddition = 0;
  }
  oInfo->cInfoType = "CALC";
  // "24" covers two material codes: loadSide ticks plastic for a product whose material is
  // contained in it, thus for "2" as well as "4".
  const std::string material = lGlass2->getData()      ? "1"
                               : lPlastic2->getData()  ? "24"
                               : lPolycarb2->getData() ? "3"
                                                       : "";
  aLensRef.clear();
  aDiamRef.clear();
  const bool right = ordered(o.oSideR.get()), left = ordered(o.oSideL.get());
  // Another program's rebuild that cut a side's lookup short: none is offered.
  std::string cut;
  // Without a material the lookup would not be restricted: nothing is offered.
  if (!material.empty()) {
    // Both lookups of an eye report into cListError. Only the first error of the whole run is
    // kept, so the message names the one that came first.
    const auto lookup = [&](catalogue::selection::Order_Info_Side& info, const catalogue::LensProduct* p) {
      info.cMaterial = material;
      info.cGroup = p ? p->cGroup : std::string();
      info.getLensMTB(false);
      // A list cut short leaves none to look the ranges up for.
      if (cut.empty()) cut = info.cListError;
      info.getLensRef("");
      if (cut.empty()) cut = info.cListError;
    };
    if (right) {
      lookup(*oInfo->oSideR, oCalcDlg->oProductR.get());
      nDM3R = o.oSideR->nDM3;
      // The right eye's lists are the starting point for both eyes. The left eye's lists take
      // their place only when the right eye is not ordered.
      aLensRef = oInfo->oSideR->aLensRef;
      // A third diameter in the order selects the elliptic diameter lists.
      aDiamRef = nDM3R > 0 ? oInfo->oSideR->aDiamRefEll : oInfo->oSideR->aDiamRef;
    }
    if (left) {
      lookup(*oInfo->oSideL, oCalcDlg->oProductL.get());
      nDM3L = o.oSideL->nDM3;
      if (!right) {
        aLensRef = oInfo->oSideL->aLensRef;
        aDiamRef = nDM3L > 0 ? oInfo->oSideL->aDiamRefEll : oInfo->oSideL->aDiamRef;
      }
    }
    // With both eyes ordered, the lists are reduced to what both can have: a lens must occur by
    // code in both, and its diameters must match in the first field.
    if (right && left) {
      const catalogue::selection::DiamLists& leftDiams =
          nDM3L > 0 ? oInfo->oSideL->aDiamRefEll : oInfo->oSideL->aDiamRef;
      const catalogue::selection::LensList& leftLenses = oInfo->oSideL->aLensRef;
      // Gives each lens an entry, so that the index used below is valid in both lists.
      aDiamRef.resize(aLensRef.size());
      // Runs from the end, because erasing an entry moves only those behind it, which have been
      // dealt with.
      for (size_t i = aLensRef.size(); i-- > 0;) {
        size_t match = leftLenses.size();
        for (size_t j = 0; j < leftLenses.size(); ++j)
          if (leftLenses[j]->cCode == aLensRef[i]->cCode) {
            match = j;
            break;
          }
        bool drop = match == leftLenses.size();
        // A lens without a diameter list for the right eye is kept on its code alone.
        if (!drop && aDiamRef[i]) {
          catalogue::selection::DiamList& diams = *aDiamRef[i];
          const catalogue::selection::DiamList* offered =
              match < leftDiams.size() && leftDiams[match] ? &*leftDiams[match] : nullptr;
          for (size_t k = diams.size(); k-- > 0;) {
            // Only the first diameter is compared, so "6570" on one side matches "65" on the
            // other. When the left eye has no list for the lens, nothing matches, the list runs
            // empty and the lens is dropped.
            bool found = false;
            for (size_t m = 0; offered && m < offered->size() && !found; ++m)
              found = keyPart((*offered)[m].cKey, 0) == keyPart(diams[k].cKey, 0);
            if (!found) diams.erase(diams.begin() + static_cast<long>(k));
          }
          drop = diams.empty();
        }
        if (drop) {
          aLensRef.erase(aLensRef.begin() + static_cast<long>(i));
          aDiamRef.erase(aDiamRef.begin() + static_cast<long>(i));
        }
      }
    }
  }
  // An incomplete list is not offered at all: both lists go, so the type boxes keep only their
  // blank entry.
  if (!cut.empty()) {
    aLensRef.clear();
    aDiamRef.clear();
  }
  for (ui::XG_DesignComboBox* box : {oLensTypR2, oLensTypL2, oDiameterR2, oDiameterL2})
    box->Fill({Value(std::string())}, {std::string()});
  if (!cut.empty()) {
    platform::runtimeLog("Calculation: comparison lens types: " + cut);
    ui::VQ_MSGBOX(cut, {}, this);
  }
  // The boxes take the entries in the order of aLensRef. HandleDiameter relies on this, since it
  // uses the box's position as index into aDiamRef.
  std::vector<Value> keys;
  std::vector<std::string> texts;
  for (const auto& e : aLensRef) {
    keys.emplace_back(e->cCode);
    texts.push_back(platform::allTrim(e->cText));
  }
  for (bool r : {true, false}) {
    const order::Order_Side* s = (r ? o.oSideR : o.oSideL).get();
    ui::XG_DesignComboBox* types = r ? oLensTypR2 : oLensTypL2;
    if (!ordered(s)) {
      types->disable();
      (r ? oDiameterR2 : oDiameterL2)->disable();
      (r ? lCTOR2 : lCTOL2)->disable();
      continue;
    }
    if (aLensRef.empty()) continue;
    types->Fill(keys, texts);
    // Preselects the ordered lens when the comparison offers it. setData counts from 1, so the
    // entry at index 0 is chosen with 1.
    const std::string code = lensCodeOf(*s);
    for (size_t i = 0; i < keys.size(); ++i)
      if (platform::allTrim(keys[i].text()) == code) {
        types->setData(static_cast<int>(i) + 1);
        break;
      }
    HandleDiameter(r ? "R" : "L");
  }
}

// Takes over the chosen lens type for one eye: writes its code into the comparison order, reads
// the product and refreshes the diameter. A choice for the right eye is then repeated for an
// ordered left eye; the call for "L" goes no further, which ends the recursion.
void Calc::HandleType(const std::string& side) {
  const bool right = side == "R";
  order::Order_Side* s = (right ? oOrderCmp->oSideR : oOrderCmp->oSideL).get();
  const Value key = (right ? oLensTypR2 : oLensTypL2)->getKey();
  if (s) {
    // The code array may be missing or empty in the comparison order. It is brought to 20 rows,
    // and the first row to at least three columns, before the lens code goes into columns 1 and 3.
    if (!s->aCode) s->aCode = std::make_shared<platform::Array>(20);
    if (s->aCode->empty()) s->aCode->resize(20);
    Value& line = (*s->aCode)[0];
    if (!line.isArray()) line = Value::newArray({Value(), Value(std::string()), Value()});
    line.array()->resize(std::max<size_t>(line.array()->size(), 3));
    (*line.array())[0] = key;
    (*line.array())[2] = key;
  }
  bool cut = false;
  if (oOrderCmp->oForm) {
    auto& form = right ? oOrderCmp->oForm->oSideR : oOrderCmp->oForm->oSideL;
    if (form)
      if (auto product = std::dynamic_pointer_cast<catalogue::LensProduct>(form->oProduct)) {
        product->clear();
        // Only a failed read that also left an error text counts as cut short. A product that is
        // merely not found gives no message.
        cut = !product->read_Product(oOrderCmp->cSupplier, key.isText() ? key.text() : std::string()) &&
              !product->cReadError.empty();
        if (cut) {
          platform::runtimeLog("Calculation: comparison lens: " + product->cReadError);
          ui::VQ_MSGBOX(product->cReadError, {}, this);
        }
      }
  }
  HandleDiameter(side);
  // Cut short, the left side would only say it again.
  if (!cut && right && oCalcDlg && oCalcDlg->oOrderOrg && ordered(oCalcDlg->oOrderOrg->oSideL.get())) {
    oLensTypL2->setKey(oLensTypR2->getKey());
    HandleType("L");
  }
}

// Fills the diameter box with the one entry that applies to the eye: the smallest need met by the
// catalogue when CTO is ticked, otherwise the diameters held in the comparison order.
void Calc::HandleDiameter(const std::string& side) {
  const bool right = side == "R";
  const std::string ovalSuffix = oEdition.marksEllipticDiameters() ? " E" : "";
  const bool cto = (right ? lCTOR2 : lCTOL2)->getData();
  const order::Order_Side* s = (right ? oOrderCmp->oSideR : oOrderCmp->oSideL).get();
  ui::XG_DesignComboBox* types = right ? oLensTypR2 : oLensTypL2;
  ui::XG_DesignComboBox* diameters = right ? oDiameterR2 : oDiameterL2;
  // The order's diameter is only the fallback; with a shape present, the minimum diameter
  // calculated from it replaces it.
  double d1 = s ? s->nDM1 : 0;
  if (oOrderCmp->oForm && oOrderCmp->oForm->lForm)
    if (auto& form = right ? oOrderCmp->oForm->oSideR : oOrderCmp->oForm->oSideL)
      d1 = form->CalcMinDM("R", "BC", cto);
  std::pair<std::string, std::string> entry;
  // Takes the first catalogue entry, in list order, whose first diameter is not below the need:
  // with 60, 65 and 70 listed and 62 needed, that is 65. When none is large enough or the type has
  // no list, the box gets a blank entry.
  if (cto) {
    const int pos = types->currentIndex();
    const catalogue::selection::DiamList* diams =
        pos >= 0 && static_cast<size_t>(pos) < aDiamRef.size() && aDiamRef[pos] ? &*aDiamRef[pos] : nullptr;
    for (size_t i = 0; diams && i < diams->size(); ++i) {
      const std::string& key = (*diams)[i].cKey;
      if (keyPart(key, 0) < d1) continue;
      const bool elliptic = config::lensSettings().logical("CONFIGURATION", "ELLIPTICDM", false);
      const double first = keyPart(key, 0), second = keyPart(key, 1);
      double third = right ? nDM3R : nDM3L;
      // Without elliptic diameters the third value is taken as 10 less than the first, so a first
      // diameter of 65 gives 55. It enters the key, while the text shows only the suffix.
      if (third > 0 && !elliptic) third = first - 10;
      entry = comparisonDiameter(first, second, third, true, elliptic, ovalSuffix);
      break;
    }
  } else if (s) {
    entry = comparisonDiameter(s->nDM1, s->nDM2, s->nDM3, false, false, ovalSuffix);
  }
  // The box always ends up with a single entry, which is selected at once; an empty pair shows as
  // blank.
  diameters->Fill({Value(entry.first)}, {entry.second});
  diameters->setKey(Value(entry.first));
}

// Empties the result fields: "O" those of the ordered lens, "C" those of the comparison, "B" both.
// An empty argument empties nothing. The field names are put together from row, side and digit,
// such as "oCT", "R" and "1" for oCTR1.
void Calc::clear(const std::string& lens) {
  const auto empty = [this](const char* digit) {
    for (const char* side : {"R", "L"})
      for (const char* row : {"oCT", "oETMin", "oETMax", "oBase", "oMsg"})
        if (auto* f = layout().get<ui::XG_DesignSLE>(std::string(row) + side + digit)) f->setData("");
  };
  if (!lens.empty() && platform::containsText("B#O", lens, platform::EmptyNeedle::NotContained)) empty("1");
  if (!lens.empty() && platform::containsText("B#C", lens, platform::EmptyNeedle::NotContained)) empty("2");
}

// Shows one ordered eye in the upper part and ticks the matching options of the comparison. Values
// of zero are not written, so their fields keep what they held before.
void Calc::loadSide(const order::Order_Side& s, const catalogue::LensProduct* p, bool right,
                    const std::string& ovalSuffix) {
  const std::string side = right ? "R" : "L";
  // The row name plus the side must name an existing control, as "oSph" and "R" name oSphR; the
  // result is used without a check.
  const auto put = [this, &side](const char* row, const std::string& text) {
    layout().get<ui::XG_DesignSLE>(row + side)->setData(text);
  };
  (right ? lRight : lLeft)->setData(true);
  put("oSph", signedText(s.nSphere));
  // The axis is written only together with a cylinder, as it has no meaning without one.
  if (s.nCylinder != 0) {
    put("oCyl", signedText(s.nCylinder));
    put("oAxis", platform::numberToTextZero(platform::leadingNumber(platform::allTrim(s.cAxis)), 3));
  }
  if (s.nAddition > 0 && !(p && p->cType4 == "R")) put("oAdd", trimmed(s.nAddition, 5, 2));
  // The two prisms of the order are combined into one amount and one base direction, as the window
  // has a single pair of fields for them.
  double amount = 0, base = 0;
  optics::CALCCOMBPRISM(s.nPrism1, platform::leadingNumber(platform::allTrim(s.cBase1)), s.nPrism2,
                        platform::leadingNumber(platform::allTrim(s.cBase2)), &amount, &base);
  if (amount > 0) {
    put("oPrs", trimmed(amount, 5, 2));
    put("oBas", trimmed(base, 3, 0));
  }
  if (s.nPD > 0) put("oPD", fitted(s.nPD, 5, 1));
  if (s.nDH > 0) put("oHeight", fitted(s.nDH, 5, 1));
  if (p) {
    // The material is ticked for both lenses, so the comparison starts with the ordered material.
    // LoadOrder depends on this, because FillCmpType reads the tick shortly afterwards.
    if (p->cMaterial == "1") {
      lGlass1->setData(true);
      lGlass2->setData(true);
    } else if (!p->cMaterial.empty() &&
               platform::containsText("24", p->cMaterial, platform::EmptyNeedle::NotContained)) {
      lPlastic1->setData(true);
      lPlastic2->setData(true);
    } else if (p->cMaterial == "3") {
      lPolycarb1->setData(true);
      lPolycarb2->setData(true);
    }
    tickLensGroup(p->cGroup, {lSingle1, lSingle2}, {lMulti1, lMulti2}, {lProgressiv1, lProgressiv2},
                  {lOffice1, lOffice2});
    (right ? oLensTypR1 : oLensTypL1)->setData(p->cDescr);
    if (p->lDegressiv) ui::setCaption(CADDITION, ui::langText(139));
  }
  // The elliptic notation applies to the forms "R" and "O" only, so the setting is consulted just
  // for them.
  const bool elliptic = (s.cForm == "R" || s.cForm == "O") &&
                        config::lensSettings().logical("CONFIGURATION", "ELLIPTICDM", false);
  (right ? oDiameterR1 : oDiameterL1)->setData(orderedDiameterText(s, elliptic, ovalSuffix));
  // A CTO code in the order also ticks the comparison's box, so that HandleDiameter starts from
  // the catalogue diameters.
  if (s.aCode && !catalogue::GETPRODUCTCODE("CTO", *s.aCode, std::nullopt).isEmpty()) {
    (right ? lCTOR1 : lCTOL1)->setData(true);
    (right ? lCTOR2 : lCTOL2)->setData(true);
  }
}

// Shows the order and prepares the comparison; does nothing without an order. The steps build on
// each other: loadSide ticks material and CTO, setVar copies the order, and HandleLens then offers
// types from both.
void Calc::LoadOrder(bool activeCmp) {
  if (!oCalcDlg || !oCalcDlg->oOrderOrg) return;
  const order::Order_Header& o = *oCalcDlg->oOrderOrg;
  const std::string ovalSuffix = oEdition.marksEllipticDiameters() ? " E" : "";
  if (ordered(o.oSideR.get())) loadSide(*o.oSideR, oCalcDlg->oProductR.get(), true, ovalSuffix);
  if (ordered(o.oSideL.get())) loadSide(*o.oSideL, oCalcDlg->oProductL.get(), false, ovalSuffix);
  // Must come before HandleLens, because the lookups and the diameters it triggers read oOrderCmp.
  oOrderCmp->setVar(o);
  if (o.oForm && o.oForm->lForm) {
    oDbl->setData(fitted(o.oForm->nDbl, 5, 1));
  } else {
    lCTOR2->disable();
    lCTOL2->disable();
  }
  // The ordered lens's material and the lens group of both lenses stay fixed. For the comparison
  // only the material, type and diameter can be chosen.
  for (ui::XG_DesignRadioBox* b : {lPlastic1, lGlass1, lPolycarb1, lSingle1, lMulti1, lProgressiv1, lOffice1,
                                   lSingle2, lMulti2, lProgressiv2, lOffice2})
    b->disable();
  lLens2->setData(activeCmp);
  HandleLens(2);
}

void Calc::ShowShape() {
  // The four drawings are made together in create(), so the first one stands for all of them.
  if (!oCalcDlg || !oGraR1) return;
  const std::pair<ui::drawing::Graphic*, bool> drawings[] = {
      {oGraR1.get(), true}, {oGraL1.get(), false}, {oGraR2.get(), true}, {oGraL2.get(), false}};
  // Both lenses of an eye are drawn from the same trace; the comparison changes the lens, not the
  // shape.
  for (const auto& [g, right] : drawings) {
    g->SetShape(Value(right ? oCalcDlg->aTrcR : oCalcDlg->aTrcL), right ? "R" : "L");
    g->clear();
    g->DrawShape();
  }
  const order::Order_Header* o = oCalcDlg->oOrderOrg.get();
  if (!o || !o->oForm || !o->oForm->lForm) return;
  for (bool right : {true, false}) {
    const auto& fs = right ? o->oForm->oSideR : o->oForm->oSideL;
    // Holes are drawn last, over the shapes, and an eye without any is passed over.
    if (!fs || !fs->aDrillhole || fs->aDrillhole->empty()) continue;
    std::vector<std::vector<double>> holes;
    for (const Value& h : *fs->aDrillhole) holes.push_back(ui::drawing::numbersOf(h));
    (right ? oGraR1 : oGraL1)->DrawAllDrillHoles(holes);
    (right ? oGraR2 : oGraL2)->DrawAllDrillHoles(holes);
  }
}

// Writes one calculation record into the fields of the lens, "ORG" for the ordered and "CMP" for
// the comparison. Other names and an empty record are ignored.
void Calc::ShowResult(const platform::ArrayPtr& record, const std::string& lens) {
  if ((lens != "ORG" && lens != "CMP") || !record || record->empty()) return;
  const char* digit = lens == "ORG" ? "1" : "2";
  ui::XG_DesignSLE* message = lens == "ORG" ? oMsgR1 : oMsgR2;
  // Any status but the number 0, a missing one included, counts as failure. Only the message is
  // written then, and the value fields keep their contents.
  const Value status = element(*record, rec::Status);
  if (!status.isNumber() || status.number() != 0) {
    message->setData(ui::langText(10116));
    return;
  }
  const order::Order_Header* o = oCalcDlg ? oCalcDlg->oOrderOrg.get() : nullptr;
  for (int eye = 1; eye <= 2; ++eye) {
    const order::Order_Side* s = o ? (eye == 1 ? o->oSideR.get() : o->oSideL.get()) : nullptr;
    if (!ordered(s)) continue;
    const std::string suffix = std::string(eye == 1 ? "R" : "L") + digit;
    const auto put = [&](const char* row, int n, int decimals) {
      // An element that is no number is shown as 0, so the field does not keep an earlier result.
      const Value e = element(*record, n, eye);
      if (auto* f = layout().get<ui::XG_DesignSLE>(row + suffix))
        f->setData(fitted(e.isNumber() ? e.number() : 0, 5, decimals));
    };
    put("oCT", rec::OpticalThk, 1);
    put("oETMin", rec::MinEdge, 1);
    put("oETMax", rec::MaxEdge, 1);
    put("oBase", rec::Base, 2);
  }
  // A code counts when either eye carries it, as text within its message or as the number in its
  // extended status.
  const auto flagged = [&record](const char* code, double number) {
    for (int eye = 1; eye <= 2; ++eye) {
      const Value m = element(*record, rec::Message, eye), x = element(*record, rec::XStatus, eye);
      if (m.isText() && platform::containsText(m.text(), code, platform::EmptyNeedle::NotContained))
        return true;
      if (x.isNumber() && x.number() == number) return true;
    }
    return false;
  };
  if (flagged("2500", 2500)) message->setData(ui::langText(10164));
  // Written after the message for 2500 and to the same line, so this one stands when both codes
  // are present. With neither code the line is left as it was.
  if (flagged("1218", 1218) && config::edition().explainsThinEdge()) message->setData(ui::langText(10301));
}

}  // namespace orv::windows::calculation
