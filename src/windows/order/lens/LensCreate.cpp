// create and its phases: the button bar and the places by edition, the
// refraction steps, tints and switches, the control arrays and keyboard
// chains and the end. The other phases belong to their own items.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include "catalogue/OptionProduct.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/StartLog.h"
#include "config/StatusSetting.h"
#include "config/TIniFile.h"
#include "order/OrderPrices.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/DialogSupport.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensEditions.h"
#include "windows/order/lens/LensFields.h"

namespace orv::windows::order {

using lens::moveTo;
using lens::shift;
using lens::sizeTo;

namespace {

// Keys match only within one kind: text "1" and number 1 differ, and a nil key equals nothing but
// another nil.
bool sameKey(const platform::Value& a, const platform::Value& b) {
  if (a.isText() && b.isText()) return a.text() == b.text();
  if (a.isNumber() && b.isNumber()) return a.number() == b.number();
  return a.isNil() && b.isNil();
}

// QComboBox sends activated for a choice by the user, not for an index set by the program, so an
// action may set other boxes without starting their actions. The connection ends with the context
// object. A null box is skipped, which lets callers pass boxes that were not made.
void onItemSelected(ui::XG_DesignComboBox* box, QObject* context, std::function<void()> action) {
  if (!box) return;
  QObject::connect(box, QOverload<int>::of(&QComboBox::activated), context,
                   [action = std::move(action)](int) { action(); });
}

}  // namespace

// Table order is run order, and later phases build on earlier ones: the base curve phase makes the
// tint boxes that the entry field phase puts into its arrays, and the end phase may lay out the
// page again once the others are done. The table is built once, on the first call.
const std::vector<Lens::Phase>& Lens::phases() {
  static const std::vector<Phase> kPhases = {
      {" LENS: Create Controlbar ", &Lens::phaseControlbar},
      {" LENS: customize fields ", &Lens::phaseCustomizeFields},
      {" LENS: set Font ", &Lens::phaseFont},
      {" LENS: set add on ", &Lens::phaseAddOn},
      {" LENS: set base curve ", &Lens::phaseBaseCurve},
      {" LENS: set customer ", &Lens::phaseCustomer},
      {" LENS: set CTO UV hard ", &Lens::phaseCtoUvHard},
      {" LENS: set design", &Lens::phaseDesign},
      {" LENS: set glaz/spec", &Lens::phaseGlazingSpectacle},
      {" LENS: set radio boxes", &Lens::phaseRadioBoxes},
      {" LENS: fill lens info", &Lens::phaseFillLensInfo},
      {" LENS: set selection", &Lens::phaseSelection},
      {" LENS: set entry fields", &Lens::phaseEntryFields},
      {" LENS: end create", &Lens::phaseEndCreate},
  };
  return kPhases;
}

Lens& Lens::create() {
  // The file object and the two selection settings must be there before the phases run:
  // makeTintBox and phaseEntryFields read colours through oShellPrivate, and phaseEntryFields
  // picks the field order by lAltEntry.
  oShellPrivate = std::make_shared<config::TIniFile>("SHELL.INI");
  lKeySearch = config::lensSettings().logical("SELECTION", "KEYSEARCH", false);
  lAltEntry = config::lensSettings().logical("SELECTION", "ALTENTRY", false);
  _LENS::create();
  ui::setBackground(this, nBGCol);
  for (const Phase& phase : phases()) {
    // The marker is written before the work, so if creation stops halfway, the last marker in the
    // start log names the phase that was running.
    config::startLog(phase.marker);
    (this->*phase.work)();
  }
  // After every width the settings and the edition give.
  using orv::order::OrderText;
  fitToStore(Reference, OrderText::Reference);
  fitToStore(Reference1, OrderText::SecondReference);
  fitToStore(RefFirst, OrderText::FirstOrderReference);
  fitToStore(CustNumb, OrderText::CustomerNumber);
  // Comes last because findChildren sees only the children that exist at the time of the call; the
  // tint boxes made during the phases would otherwise go unwatched.
  watchUserEdits();
  return *this;
}

namespace {

// A click or key on a check box or radio button is the user's choice; the
// program's own setData sends neither.
class ChoiceWatch : public QObject {
 public:
  // Keeps a reference, not a copy: the flag set here is the page's own lUpdate, so it has to live
  // as long as events can arrive.
  ChoiceWatch(QObject* parent, bool& changed) : QObject(parent), changed_(changed) {}

 protected:
  // Sets the flag without comparing the box's state before and after. The event is passed on
  // through the base class, which does not consume it, so the box still reacts to the click or key
  // as usual.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease ||
        (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space))
      changed_ = true;
    return QObject::eventFilter(watched, e);
  }

 private:
  bool& changed_;
};

}  // namespace

void Lens::watchUserEdits() {
  // Whatever the user types or chooses on the page is an unsaved change, so
  // that leaving the window asks first; what the program fills in is not.
  for (auto* field : findChildren<ui::XG_DesignSLE*>())
    QObject::connect(field, &QLineEdit::textEdited, this, [this] { lUpdate = true; });
  // QLineEdit::textEdited above and activated here are both sent for user input only; textChanged
  // or currentIndexChanged would also report what the program fills in.
  for (auto* list : findChildren<ui::XG_DesignComboBox*>())
    QObject::connect(list, QOverload<int>::of(&QComboBox::activated), this, [this] { lUpdate = true; });
  // One watcher serves all check boxes and radio buttons, and the page owns it as its parent.
  auto* watch = new ChoiceWatch(this, lUpdate);
  for (auto* box : findChildren<ui::XG_DesignCheckBox*>()) box->installEventFilter(watch);
  for (auto* radio : findChildren<ui::XG_DesignRadioButton*>()) radio->installEventFilter(watch);
}

// ---- the button bar, " LENS: Create Controlbar " -------------------------------

void Lens::phaseControlbar() {
  // Over the rightmost 99 pixels, one beyond the right, top and bottom edges.
  oControl = new ui::VQ_Controlbar(this, {width() - 100 + 1, -1}, {100, height() + 2}, "LENS");
  oControl->setObjectName("oControl");
  oControl->createButtons();
  const config::Edition page = edition();
  if (lens::ordersAsWebshop(page) && lSqlStorage) {
    // Positions are lower-left corners with y upward, so the caption at 486 stands above the right
    // field at 462 and the left one at 438.
    moveTo(cMittendicke1, {274, 486});
    moveTo(MidThR, {293, 462});
    moveTo(MidThL, {293, 438});
    moveTo(cBasiskurve1, {374, 486});
    moveTo(CBBaseCurveR, {391, 360});
    moveTo(CBBaseCurveL, {391, 336});
  }
  // A width of zero means the edition asks for no change, and the captions keep their size.
  if (const int width = lens::ctoCaptionWidth(page)) {
    sizeTo(cCTOR, {width, 24});
    sizeTo(cCTOL, {width, 24});
  }
  if (lForceOPC) {
    sizeTo(BaseCurR, {68, 22});
    sizeTo(BaseCurL, {68, 22});
  }
  const auto noDeviatingDiameters = [this] {
    lens::disable(RBDMDevR);
    lens::disable(RBDMDevL);
    for (QWidget* w : {static_cast<QWidget*>(RBDMDevR), static_cast<QWidget*>(RBDMDevL),
                       static_cast<QWidget*>(cAbweichend1), static_cast<QWidget*>(cAbweichend2)})
      lens::hide(w);
    // shift is relative to the present place, so each run moves the two lists further left by 90
    // and 92.
    shift(DiamR, {-90, 0});
    shift(DiamL, {-92, 0});
  };
  if (lens::offersDraftAndExpress(page)) {
    cAlsEntwurf->setFont(ui::fontFromCompoundName("10.Arial Fett"));
    lStoreDraft = true;
    noDeviatingDiameters();
    for (QLabel* c : {cLager1, cLager2}) {
      ui::setCaption(c, "Lager / Express");
      sizeTo(c, {100, 24});
    }
  } else {
    lens::hide(lStoreAsDraft);
    lens::hide(cAlsEntwurf);
    lStoreDraft = false;
  }
  // Drafts and express moved the lists above already.
  if (lens::hidesDeviatingDiameters(page)) noDeviatingDiameters();
  // Price groups need all three conditions: the edition, a mode other than MVSQL and a price
  // column setting other than 3. They displace the send date; in the other case only PriceGrp is
  // hidden.
  if (lens::showsPriceGroups(page) && cDlgMode != "MVSQL" && nPriceCol != 3) {
    for (QLabel* c : {PriceLens, PriceOpt, PriceFrame, PriceTot})
      c->setFont(ui::fontFromCompoundName("10.Arial Fett"));
    lens::hide(SendDate);
    platform::Array prisms, cylinders;
    orv::order::GETPRISMCYLGROUP("WUF", prisms, cylinders);
    // The local arrays are moved into the values and must not be used after this.
    aPrsGr = platform::Value::newArray(std::move(prisms));
    aCylGr = platform::Value::newArray(std::move(cylinders));
  } else {
    lens::hide(PriceGrp);
  }
  // The STOREASDRAFT setting can bring drafts to an edition that does not have them. The branch
  // above has then hidden both controls, so this has to come later and show them again. With
  // lSqlStorage the earlier decision stands.
  if ((lens::storesAsDraft(page) || config::lensSettings().logical("ORDER", "STOREASDRAFT", false)) &&
      !lSqlStorage) {
    cAlsEntwurf->setFont(ui::fontFromCompoundName("10.Arial Fett"));
    lStoreDraft = true;
    lens::show(cAlsEntwurf);
    lens::show(lStoreAsDraft);
  }
  // The box starts ticked when the configured status for new orders has the code REQU. This must
  // follow both places that decide lStoreDraft.
  if (lStoreDraft) lStoreAsDraft->setData(config::statusSetting(config::kNewOrderStatus).code == "REQU");
  if (!config::lensSettings().logical("ORDER", "PRINTLOCAL", false)) {
    lens::hide(cPrintLocal);
    lens::hide(lPrintLocal);
  }
  if (!config::lensSettings().logical("ORDER", "DOFBLK", false)) {
    lens::hide(cDoFBlk);
    lens::hide(lDoFBlk);
  }
  const auto hideSecondPair = [this] {
    lens::hide(cFirst);
    lens::hide(cSecond);
    lens::hide(lSecond);
    lens::hide(RefFirst);
  };
  if (lSecondPair) {
    lens::hide(SendDate);
    // The first order's reference starts locked. Where the second pair is not an option product,
    // ticking lSecond unlocks it through the action set in phaseBaseCurve.
    lens::disable(RefFirst);
    if (lens::secondPairIsOption(page)) {
      catalogue::OptionProduct second;
      second.clear();
      // In these editions the second pair is sold as a product, so its controls stay only if that
      // product can be read.
      if (!second.read_Product("UWA", "SECOND", false)) hideSecondPair();
    }
  } else {
    hideSecondPair();
  }
  if (config::lensSettings().logical("PRODUCT", "HIDECTO", false))
    for (QWidget* w : {static_cast<QWidget*>(cCTOR), static_cast<QWidget*>(cCTOL),
                       static_cast<QWidget*>(lCTOR), static_cast<QWidget*>(lCTOL)})
      lens::hide(w);
  // The angle is the entry's key, the direction its text.
  if (lPrismCB) {
    using platform::Value;
    const auto pair = [](const char* key, const char* text) {
      return Value::newArray({Value(key), Value(text)});
    };
    const Value right =
        Value::newArray({pair("000", "I"), pair("180", "O"), pair("090", "U"), pair("270", "D")});
    // The horizontal directions are mirrored between the sides: "I" stands for 000 on the right
    // but 180 on the left, and "O" the other way round. "U" and "D" keep 090 and 270 on both.
    const Value left =
        Value::newArray({pair("180", "I"), pair("000", "O"), pair("090", "U"), pair("270", "D")});
    CBBase1R->FillArray(right, true);
    CBBase2R->FillArray(right, true);
    CBBase1L->FillArray(left, true);
    CBBase2L->FillArray(left, true);
    // The base direction is either chosen from a list or typed, so one of the two sets of controls
    // is hidden, depending on lPrismCB.
    for (ui::XG_DesignSLE* f : {Base1R, Base2R, Base1L, Base2L}) lens::hide(f);
  } else {
    for (ui::XG_DesignComboBox* c : {CBBase1R, CBBase2R, CBBase1L, CBBase2L}) lens::hide(c);
  }
  if (!lPMZ) {
    lens::hide(chPMZ);
    lens::hide(cPMZ);
  } else {
    ui::onHelpRequest(chPMZ, [this] { checkPMZ(); });
  }
}

// ---- refraction steps, tints and switches, " LENS: set base curve " ------------

ui::XG_DesignComboBox* Lens::makeTintBox(std::string_view name, ui::Pos pos, ui::Size size) {
  auto* box = new ui::XG_DesignComboBox(this, pos, size);
  box->setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  box->nColBG = ui::rgbColor(config::Settings(oShellPrivate).colour("COLOR", "BACKGROUND"));
  // The box is made at its full layout height. Noting the list's share here lets posOf, sizeOf and
  // moveTo give layout values for it from then on.
  lens::noteListHeight(box, size.h);
  return box;
}

void Lens::phaseBaseCurve() {
  const config::Settings ini = config::lensSettings();
  // The typed base curve fields start hidden and locked. Setting NO then removes the lists and
  // captions too, FREEENTRY swaps the lists for the typed fields, and any other text leaves the
  // lists in place.
  lens::hide(BaseCurL);
  lens::hide(BaseCurR);
  lens::disable(BaseCurL);
  lens::disable(BaseCurR);
  const std::string baseCurve = ini.text("CONFIGURATION", "BASECURVE");
  if (baseCurve == "NO") {
    for (QWidget* w : {static_cast<QWidget*>(CBBaseCurveL), static_cast<QWidget*>(CBBaseCurveR),
                       static_cast<QWidget*>(cBasiskurve1), static_cast<QWidget*>(cBasiskurve2)})
      lens::hide(w);
  } else if (baseCurve == "FREEENTRY") {
    lens::hide(CBBaseCurveL);
    lens::hide(CBBaseCurveR);
    lens::show(BaseCurL);
    lens::show(BaseCurR);
    lens::enable(BaseCurL);
    lens::enable(BaseCurR);
    lBaseFree = true;
  }
  const bool dpt100 = ini.logical("PRODUCT", "100DPT", false);
  const bool dpt125 = ini.logical("PRODUCT", "125DPT", false);
  const config::Edition page = edition();
  // The step switch stays in two cases: the edition shows it regardless, or it shows it for fine
  // steps and at least one of the settings 100DPT and 125DPT is on.
  if (!lens::alwaysShowsStepSwitch(page) &&
      (!lens::showsStepSwitchForFineSteps(page) || (!dpt100 && !dpt125))) {
    lens::hide(lAchtel);
    lens::hide(cSphaereZyl);
  }
  const auto placeSwitch = [this] {
    sizeTo(cRefraktion, {80, 24});
    moveTo(cRefraktion, {170, 508});
    moveTo(cSphaereZyl, {276, 508});
    moveTo(lAchtel, {252, 508});
  };
  const auto switchFont = [this] { cSphaereZyl->setFont(ui::pubFont(ui::PubFont::Arial8Fett)); };
  if (lens::eighthsSwitch(page) || (lens::eighthsSwitchWithHundredths(page) && dpt100)) {
    placeSwitch();
    ui::setCaption(cSphaereZyl, ui::langText(10285));
    switchFont();
    // Editions that refill do so before checking, so checkDioptrie runs after fillLensInfo has
    // done its work.
    if (lens::eighthsRefillLenses(page))
      ui::onHelpRequest(lAchtel, [this] {
        fillLensInfo();
        checkDioptrie();
      });
    else
      ui::onHelpRequest(lAchtel, [this] { checkDioptrie(); });
  }
  // Hundredth steps win over eighths.
  if (lens::fineStepsSwitch(page) && (dpt100 || dpt125)) {
    placeSwitch();
    // With both settings on, 100DPT decides: caption 10415 and type '1'. With 125DPT alone it is
    // caption 10178 and type '8'.
    ui::setCaption(cSphaereZyl, ui::langText(dpt100 ? 10415 : 10178));
    cTypeRefr.assign(1, dpt100 ? '1' : '8');
    switchFont();
    ui::onHelpRequest(lAchtel, [this] { checkDioptrie(); });
  }
  // The base-curve fields show the vertex distance.
  if (lens::baseCurveFieldsShowVertexDistance(page)) {
    sizeTo(cRefraktion, {80, 24});
    ui::setCaption(cBasiskurve1, ui::langText(93));
    ui::setCaption(cBasiskurve2, ui::langText(93));
    // These calls undo what the BASECURVE setting did above, so they must come after it: NO has
    // hidden the captions, and FREEENTRY has unlocked the fields, which are locked again here.
    lens::show(cBasiskurve1);
    lens::show(cBasiskurve2);
    lens::show(BaseCurL);
    lens::show(BaseCurR);
    lens::disable(BaseCurL);
    lens::disable(BaseCurR);
    for (ui::XG_DesignSLE* f : {BaseCurL, BaseCurR}) {
      f->codeblock.reset();
      f->numberTemplate = ui::NumberTemplate{5, 1, false, true};
    }
    for (ui::XG_DesignSLE* f : {BaseCurR, BaseCurL})
      ui::onKillInputFocus(f, [this, f](QWidget*) { setFormCenter(f); });
  }
  // Call this only once both filter boxes exist, since a null box gets no action. It runs in just
  // one of the two places that make them.
  const auto filterActions = [this] {
    onItemSelected(TintFiltR, this, [this] {
      setTintFilter("R");
      checkTintFilter();
    });
    onItemSelected(TintFiltL, this, [this] {
      setTintFilter("L");
      checkTintFilter();
    });
  };
  const bool percentBoxes = lens::tintPercentBoxes(page) && lTintPerc;
  if (percentBoxes) {
    // Each side fills the same 272 pixels with gaps of 4. On the right the filter runs from 282 to
    // 362, the tint from 366 to 486 and the percentage from 490 to 554; the left row repeats this
    // 316 further on.
    TintFiltR = makeTintBox("TintFiltR", {282, 140}, {80, 208});
    TintPercR = makeTintBox("TintPercR", {490, 140}, {64, 208});
    moveTo(TintR, {366, 140});
    sizeTo(TintR, {120, 208});
    TintFiltL = makeTintBox("TintFiltL", {598, 140}, {80, 208});
    TintPercL = makeTintBox("TintPercL", {806, 140}, {64, 208});
    moveTo(TintL, {682, 140});
    sizeTo(TintL, {120, 208});
    filterActions();
    onItemSelected(TintPercR, this, [this] {
      // The right percentage is carried over only while the left side is in use and lens type,
      // filter and tint agree. The copy goes by list index, so it depends on both sides offering
      // the same list.
      if (lLeft->getData() && sameKey(LensTypeR->getKey(), LensTypeL->getKey()) &&
          TintFiltR->currentIndex() == TintFiltL->currentIndex() &&
          TintR->currentIndex() == TintL->currentIndex())
        TintPercL->setData(TintPercR->currentIndex());
    });
  }
  ui::XG_DesignSLE* const absorption[] = {AbsoTopR, AbsoBotR, AbsoTopL, AbsoBotL};
  if (!lTintAbso) {
    for (ui::XG_DesignSLE* f : absorption) lens::hide(f);
    for (ui::XG_DesignSLE* f : absorption) lens::disable(f);
    if (!lTintPerc) {
      // With neither filter nor percentage boxes the tint box takes the full 272 pixels of its
      // row.
      sizeTo(TintR, {272, 208});
      sizeTo(TintL, {272, 208});
    }
  } else {
    // With the percentage boxes made above the filter boxes exist
    // already and the tint boxes have their places: one box per side.
    if (!percentBoxes) {
      const auto split = [this](ui::XG_DesignComboBox* tint, std::string_view name) {
        // Place and size are read first, because both are needed after the tint box has moved. The
        // filter takes 80 pixels and a gap of 4 at the left; the tint starts 84 further right and
        // is 84 narrower, so its right edge stays where it was.
        const ui::Pos p = lens::posOf(tint);
        const ui::Size s = lens::sizeOf(tint);
        ui::XG_DesignComboBox* filter = makeTintBox(name, p, {80, 208});
        moveTo(tint, {p.x + 84, p.y});
        sizeTo(tint, {s.w - 84, s.h});
        return filter;
      };
      TintFiltR = split(TintR, "TintFiltR");
      TintFiltL = split(TintL, "TintFiltL");
      filterActions();
    }
    // In this branch the absorption fields are locked but not hidden.
    for (ui::XG_DesignSLE* f : absorption) lens::disable(f);
  }
  // Stock counts as on unless the setting turns it off. BALANCE and ELLIPTIC below likewise hide
  // their controls only for the exact text NO.
  if (!ini.logical("CONFIGURATION", "STOCK", true))
    for (QWidget* w : {static_cast<QWidget*>(lStockR), static_cast<QWidget*>(lStockL),
                       static_cast<QWidget*>(cLager1), static_cast<QWidget*>(cLager2)})
      lens::hide(w);
  if (ini.text("CONFIGURATION", "BALANCE") == "NO")
    for (QWidget* w : {static_cast<QWidget*>(lBalanceR), static_cast<QWidget*>(lBalanceL),
                       static_cast<QWidget*>(cAusgleich1), static_cast<QWidget*>(cAusgleich2)})
      lens::hide(w);
  if (ini.text("CONFIGURATION", "ELLIPTIC") == "NO") {
    for (QWidget* w : {static_cast<QWidget*>(lEllipticR), static_cast<QWidget*>(lEllipticL),
                       static_cast<QWidget*>(cEllipse1), static_cast<QWidget*>(cEllipse2)})
      lens::hide(w);
    // The CTO boxes and captions move 78 pixels left, into the room the elliptic controls leave.
    for (QWidget* w : {static_cast<QWidget*>(lCTOR), static_cast<QWidget*>(cCTOR),
                       static_cast<QWidget*>(lCTOL), static_cast<QWidget*>(cCTOL)})
      shift(w, {-78, 0});
  }
  if (ini.text("CONFIGURATION", "REFERENCE") == "OLD") Reference->bufferLength(10);
  if (lens::secondPairIsOption(page)) {
    ui::onHelpRequest(lSecond, [this] { setUVHardCleanL(lSecond, lAddOn1R, "R"); });
  } else {
    ui::onHelpRequest(lSecond, [this] {
      if (lSecond->getData()) {
        lens::enable(RefFirst);
      } else {
        lens::disable(RefFirst);
        // Emptied as well as locked, so that no reference to a first order stays behind once the
        // second pair is unticked.
        RefFirst->setData("");
      }
    });
  }
  // The lists are filled when a lens product is chosen.
  CBBaseCurveL->clear();
  CBBaseCurveR->clear();
  BaseCurL->setData("");
  BaseCurR->setData("");
}

// ---- control arrays and keyboard chains, " LENS: set entry fields " ------------

void Lens::phaseEntryFields() {
  using Fields = std::vector<ui::XG_DesignSLE*>;
  ui::XG_DesignSLE* const custNumbS = CustNumbS;
  const Fields refrR = {SphereR, CylinderR, AxisR, AdditionR};
  const Fields refrL = {SphereL, CylinderL, AxisL, AdditionL};
  const Fields prismR = {Prism1R, Base1R, Prism2R, Base2R};
  const Fields prismL = {Prism1L, Base1L, Prism2L, Base2L};
  // ALTENTRY: right refraction, left refraction, right prisms; else the right side first.
  Fields entry = {CustNumb, custNumbS, OrdNumb};
  for (const Fields* part : lAltEntry ? std::vector<const Fields*>{&refrR, &refrL, &prismR, &prismL}
                                      : std::vector<const Fields*>{&refrR, &prismR, &refrL, &prismL})
    entry.insert(entry.end(), part->begin(), part->end());
  // Both entry orders have 3 + 16 = 19 fields up to here, so the fields that follow have the same
  // index whichever order was chosen.
  entry.insert(entry.end(),
               {PDR,      HeightR,  PDL,      HeightL, DecXR,  DecYR,    DecXL,     DecYL,  AbsoTopR,
                AbsoBotR, AbsoTopL, AbsoBotL, DMGR,    DM1R,   DM2R,     DMGL,      DM1L,   DM2L,
                EdgeThR,  MidThR,   BaseCurR, EdgeThL, MidThL, BaseCurL, Reference, Remark, Reference1});
  const config::Edition page = edition();
  if (lens::ordersAsWebshop(page)) {
    // The webshop page has only the refraction, the distance and the height in its side arrays;
    // the full page adds prisms, decentration, absorption, thickness and base curve.
    aEntryR = std::make_shared<Fields>(Fields{SphereR, CylinderR, AxisR, AdditionR, PDR, HeightR});
    aEntryL = std::make_shared<Fields>(Fields{SphereL, CylinderL, AxisL, AdditionL, PDL, HeightL});
    // Index 39 is counted from zero: 19 fields before the common part and 20 within it put
    // FReference between MidThR and BaseCurR. Adding or removing a field before that point means
    // changing this number.
    if (FReference) entry.insert(entry.begin() + 39, FReference);
  } else {
    aEntryR = std::make_shared<Fields>(Fields{SphereR, CylinderR, AxisR, AdditionR, Prism1R, Base1R, Prism2R,
                                              Base2R, PDR, HeightR, DecXR, DecYR, AbsoTopR, AbsoBotR, EdgeThR,
                                              MidThR, BaseCurR});
    aEntryL = std::make_shared<Fields>(Fields{SphereL, CylinderL, AxisL, AdditionL, Prism1L, Base1L, Prism2L,
                                              Base2L, PDL, HeightL, DecXL, DecYL, AbsoTopL, AbsoBotL, EdgeThL,
                                              MidThL, BaseCurL});
  }
  // The local list is moved away here, so any insertion has to happen before this line.
  aEntry = std::make_shared<Fields>(std::move(entry));
  // The arrays of the two sides run in parallel: the same index names the same kind of control
  // right and left. Add to both sides at the same place, here and in the check box and radio
  // button arrays below.
  aComboR = {LensTypeR, TintR, CoatR, DiamR, CBBaseCurveR, CBBase1R, CBBase2R};
  aComboL = {LensTypeL, TintL, CoatL, DiamL, CBBaseCurveL, CBBase1L, CBBase2L};
  // The same condition under which phaseBaseCurve makes the percentage boxes; without it TintPercR
  // and TintPercL have not been made there.
  if (lens::tintPercentBoxes(page) && lTintPerc) {
    aComboR.push_back(TintPercR);
    aComboL.push_back(TintPercL);
    aComboR.push_back(TintFiltR);
    aComboL.push_back(TintFiltL);
  }
  aChbR = {lHardR, lUVR, lCleanR, lCTOR, lEllipticR, lStockR, lStockRXR, lRXR, lOtherR, lBalanceR};
  aChbL = {lHardL, lUVL, lCleanL, lCTOL, lEllipticL, lStockL, lStockRXL, lRXL, lOtherL, lBalanceL};
  aRBR = {RBDMListR, RBDMDevR};
  aRBL = {RBDMListL, RBDMDevL};
  // Every member shares the arrays themselves.
  for (ui::XG_DesignSLE* f : *aEntry) f->aEntryFields = aEntry;
  // Only fields of a side array get the two side arrays; CustNumb, Reference and Remark, for
  // instance, have just the common one. The arrays hold plain pointers, so sharing them does not
  // make the fields own each other.
  for (const auto& side : {aEntryR, aEntryL})
    for (ui::XG_DesignSLE* f : *side) {
      f->aEntryFieldsR = aEntryR;
      f->aEntryFieldsL = aEntryL;
    }
  // A later action on the same field replaces an earlier one.
  const auto onLeave = [this](ui::XG_DesignSLE* f, void (Lens::*op)(QWidget*)) {
    // The field is captured because the widget passed in is not the one being left; SetDevDiameter
    // below receives it as a separate argument.
    ui::onKillInputFocus(f, [this, f, op](QWidget*) { (this->*op)(f); });
  };
  // The general check is set first and the special actions after it. MidThR thus ends with
  // setThickL alone, while MidThL keeps checkRefraction.
  for (ui::XG_DesignSLE* f : *aEntry) ui::onKillInputFocus(f, [this, f](QWidget*) { checkRefraction(f); });
  for (ui::XG_DesignSLE* f : {PDR, PDL, HeightR, HeightL}) onLeave(f, &Lens::setFormCenter);
  for (ui::XG_DesignSLE* f : {EdgeThR, MidThR, BaseCurR}) onLeave(f, &Lens::setThickL);
  for (ui::XG_DesignSLE* f : {AbsoTopR, AbsoBotR}) onLeave(f, &Lens::setAbsoL);
  // This is an action on entering, so it does not displace the check on leaving that these two
  // fields got above.
  for (ui::XG_DesignSLE* f : {DMGR, DMGL})
    ui::onSetInputFocus(f, [this, f](QWidget*) { EnterDevDiameter(f); });
  ui::onSetInputFocus(RemarkInt, [this](QWidget*) { editInternalRemark(); });
  for (ui::XG_DesignSLE* f : {DM1R, DM2R, DM1L, DM2L})
    ui::onKillInputFocus(f, [this, f](QWidget* to) { SetDevDiameter(f, to); });
  ui::onKillInputFocus(CustNumb, [this](QWidget*) { getCustomer(); });
  // BaseCurR got setThickL and BaseCurL checkRefraction in the loops above, so the vertex distance
  // action has to be set once more at the end.
  if (page.showsVertexDistanceAsBaseCurve())
    for (ui::XG_DesignSLE* f : {BaseCurR, BaseCurL}) onLeave(f, &Lens::setFormCenter);
  // The design code as the settings hold it now.
  if (config::edition().drawsBlockStyle()) {
    const long line = ui::rgbColor(config::Settings(oShellPrivate).colour("COLOR", "LINE"));
    for (QLabel* s : {Strich1, Strich2, Strich3, Strich4, Strich6, Strich7, Strich8, Strich9, Strich10,
                      Strich11, Strich99})
      ui::setBackground(s, line);
  }
}

// ---- the end, " LENS: end create " ---------------------------------------------

void Lens::phaseEndCreate() {
  // Runs as the last phase, when the others have made, moved and hidden their controls.
  if (cDlgMode == "MVSQL" || cDlgMode == "DYNAMIC") reDesignLayout();
}

// ---- internal remark -----------------------------------------------------------

void Lens::editInternalRemark() {
  // The focus the comment window gives back opens no second one.
  if (lEditingRemark) return;
  platform::FunctionRegistry& registry = platform::functions();
  // The comment window is found by name at run time. If it is not registered, the call is logged
  // and the remark stays as it is.
  if (!registry.exists("EDITCOMMENT")) {
    platform::runtimeLog("LENS: the comment window EDITCOMMENT is not available");
    return;
  }
  static const platform::ClassInfo pageClass = ui::WindowClass<Lens>("Lens").build();
  // Held only around the call. While it is set, focus coming back to RemarkInt returns at once; it
  // is cleared before the result is examined, so a failed call does not block the next attempt.
  lEditingRemark = true;
  const platform::EvalResult r = registry.call(
      "EDITCOMMENT", {platform::Value(), platform::Value(cRemarkInt), ui::windowValue(this, pageClass),
                      platform::Value(lens::textOf(Reference)), platform::Value(), platform::Value(true)});
  lEditingRemark = false;
  if (!r.ok()) {
    platform::runtimeLog("LENS: EDITCOMMENT: " + r.error);
    return;
  }
  // A result that is not text leaves the stored remark unchanged.
  if (r.value.isText()) cRemarkInt = r.value.text();
  // The field shows a one-line form: each line break becomes three spaces and the outer blanks go,
  // so "a\r\nb" appears as "a   b". cRemarkInt keeps its line breaks and is what the window gets
  // next time.
  RemarkInt->setData(platform::allTrim(platform::strTran(cRemarkInt, "\r\n", "   ")));
}

}  // namespace orv::windows::order
