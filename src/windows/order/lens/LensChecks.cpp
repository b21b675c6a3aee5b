// The entry checks of the page: the order checks, the side checks of each
// ordered side (right first), then the closing checks by edition and the
// individual parameters. The first failure is reported once, with the focus
// on its control, and the check answers false; the entries stay. Also the
// focus by the error number of a failed order check.
#include <array>
#include <limits>

#include "catalogue/LensProduct.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "individual/Individual_Header.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/check/Order_Check.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/AppFocus.h"
#include "ui/MessageBoxes.h"
#include "util/Arrays.h"
#include "windows/individual/IndividualWindowFunctions.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensFields.h"
#include "windows/order/lens/LensPanelBoxes.h"

namespace orv::windows::order {

using lens::numberOf;
using lens::textOf;
using lens::ticked;
using platform::isEmptyText;
using platform::Value;

namespace {

// Without a language object the message is empty, but the caller still refuses the entry.
std::string errorText(long number, std::string_view tag) {
  return pub().oLang ? pub().oLang->getErrorText(number, "", tag) : std::string();
}

// The first selected position of a list; a list with no selection counts
// as standing on its first entry.
int firstPosition(const ui::XG_DesignComboBox* box) {
  // Counts from 1: index 3 gives 4, while index 0, no selection and a missing list all give 1. The
  // checks that compare with 1 therefore treat these three as "nothing chosen".
  return box && box->currentIndex() >= 0 ? box->currentIndex() + 1 : 1;
}

bool sixDigits(const std::string& remark) {
  // The length is taken without outer blanks, the digits from the text as it stands: "0000000"
  // passes, " 123456" fails on its leading blank. The trimmed length is never above the full one,
  // so the loop stays inside the text.
  if (platform::allTrim(remark).size() < 6) return false;
  for (size_t i = 0; i < 6; ++i)
    if (remark[i] < '0' || remark[i] > '9') return false;
  return true;
}

}  // namespace

// Gives a reference to one function shared by all pages, so assigning to the result replaces the
// window for each of them. Unless replaced, it opens the individual window of the order window.
std::function<void(Lens&, const catalogue::LensProduct&)>& Lens::individualWindow() {
  static std::function<void(Lens&, const catalogue::LensProduct&)> window =
      [](Lens& page, const catalogue::LensProduct& p) {
        // Does nothing if the order window isn't such a host, or if p is neither of its two
        // products. The match is by address, so a copy of a product wouldn't be found.
        auto* host = dynamic_cast<windows::individual::IndividualOrderHost*>(page.oOrderDlg);
        if (!host) return;
        // The window takes the order window's own product of that side.
        for (bool right : {true, false})
          if (host->lensProduct(right).get() == &p)
            return windows::individual::EnterIndividual(*host, host->lensProduct(right));
      };
  return window;
}

// ---- order and side checks ---------------------------------------------------

bool Lens::checkEntryData(bool lIndividual, bool lLensOnly) {
  const config::Settings ini = config::lensSettings();
  // One number is the lower limit alone.
  std::vector<double> limits;
  // An empty setting leaves limits empty, which turns the cylinder check off. "-6;6" gives a lower
  // and an upper limit.
  if (const std::string cyl = ini.text("PLAUSIBILITY", "CYL"); !platform::allTrim(cyl).empty())
    limits = config::SPLITTEXT_N(cyl, ";");
  const bool shape = oOrderDlg && oOrderDlg->orderHasShape();
  // The customer and the order number belong to the order as a whole, so a check of the lenses
  // alone skips both.
  if (ini.text("MEROVANT", "MODE") == "CUSTOMER" && !lLensOnly && !(oCustomer && oCustomer->lCustomer)) {
    ui::VQ_MSGBOX(config::text(10158));
    return false;
  }
  if (cOrdNumbMode == "FREEENTRY" && !lLensOnly && isEmptyText(textOf(OrdNumb))) {
    ui::VQ_MSGBOX(errorText(8044, config::text(7140)));
    ui::SETAPPFOCUS(OrdNumb);
    return false;
  }
  // These are the pairs that setCentering refuses on switching, tested again here against the
  // state at the time of the check.
  if (lCenterDec && shape) {
    ui::VQ_MSGBOX(config::text(10286) + ". " + config::text(10287));
    return false;
  }
  if (lCenterDec && (ticked(lStockR) || ticked(lStockL))) {
    ui::VQ_MSGBOX(config::text(7008) + ". " + config::text(10287));
    return false;
  }
  // The left side only after the right one passed.
  if (ticked(lRight) && !checkSide("R", limits)) return false;
  if (ticked(lLeft) && !checkSide("L", limits)) return false;
  return checkClosing(lIndividual, lLensOnly);
}

// Checks one side, "R" or "L", and stops at the first failure. The order of the tests decides
// which message the user sees. The only entries changed are the bases of blank prisms; diameters
// may change in the entry opened for them.
bool Lens::checkSide(const std::string& side, const std::vector<double>& limits) {
  const auto field = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignSLE>(this, base, side);
  };
  const auto combo = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignComboBox>(this, base, side);
  };
  const auto box = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignCheckBox>(this, base, side);
  };
  const auto button = [&](std::string_view base) {
    return lens::sideControl<ui::XG_DesignRadioButton>(this, base, side);
  };
  const bool left = side == "L";
  const std::string label = config::text(left ? 7003 : 7002);
  // Answers false itself, so a test can end with "return fail(...)". The side's name goes in front
  // of the text, as both sides share the messages.
  const auto fail = [&](long text, QWidget* focus) {
    ui::VQ_MSGBOX(label + ": " + config::text(text), config::text(7045));
    ui::SETAPPFOCUS(focus);
    return false;
  };
  const catalogue::LensProduct& product = sideProduct(side);
  const bool varPanel = cSelection == "VAR";
  // The configurable panel's first filter element: its main product group.
  const auto panelGroup = [this]() -> std::string {
    // An empty answer, without a panel or without a list named cGroup, isn't "0" and so counts as
    // a group that may need an addition.
    if (!oSelection) return {};
    if (auto* group = qobject_cast<ui::XG_DesignComboBox*>(lens::panelMember(*this, "cGroup")))
      return lens::keyOf(group);
    return {};
  };
  const auto panelBox = [this](std::string_view name) {
    return oSelection && lens::tickedBox(lens::panelMember(*this, name));
  };
  if (isEmptyText(textOf(field("Sphere")))) return fail(8009, field("Sphere"));
  const double cylinder = numberOf(field("Cylinder"));
  // The limits themselves are allowed: with -6 and 6, a cylinder of -6 passes and -6.25 is
  // refused. With one limit there is no upper test, and 999.9 only fills the range shown in the
  // message.
  if (!limits.empty() && (cylinder < limits[0] || (limits.size() > 1 && cylinder > limits[1]))) {
    const std::array<double, 2> range{limits[0], limits.size() > 1 ? limits[1] : 999.9};
    ui::VQ_MSGBOX(pub().oLang ? pub().oLang->getPlausiText(config::text(35), std::nullopt,
                                                           " " + config::text(161), range, 1)
                              : std::string());
    ui::SETAPPFOCUS(field("Cylinder"));
    return false;
  }
  // Without a cylinder the axis has no meaning, so it may stay blank.
  if (isEmptyText(textOf(field("Axis"))) && cylinder != 0) return fail(8010, field("Axis"));
  // A degressive lens with one fixed addition needs none on the page.
  std::string group;
  if (varPanel) group = panelGroup();
  // Whether the lens is single vision comes from the panel's group "0" or from the lSingle box,
  // depending on the panel. Only a product that takes an addition can need one here.
  const bool additionWanted = (varPanel ? group != "0" : !panelBox("lSingle")) && product.lAddition &&
                              !(product.lDegressiv && product.nAddition > 0);
  if (additionWanted && isEmptyText(textOf(field("Addition")))) return fail(8011, field("Addition"));
  // A blank prism clears its base.
  for (const char* n : {"1", "2"}) {
    ui::XG_DesignSLE* prism = field(std::string("Prism") + n);
    ui::XG_DesignComboBox* listBase = combo(std::string("CBBase") + n);
    ui::XG_DesignSLE* typedBase = field(std::string("Base") + n);
    if (isEmptyText(textOf(prism))) {
      // lPrismCB tells whether the base is chosen in a list or typed. Only the control in use is
      // reset, and the loop goes on without asking for a base.
      if (lPrismCB) {
        if (listBase) listBase->setData(1);
      } else if (typedBase) {
        typedBase->setData("");
      }
      continue;
    }
    // A filled prism needs its base, read from that same control.
    const bool missing = lPrismCB ? isEmptyText(lens::keyOf(listBase)) : isEmptyText(textOf(typedBase));
    if (missing) return fail(8012, lPrismCB ? static_cast<QWidget*>(listBase) : typedBase);
  }
  // The first entry stands for "no lens type", so it is refused like an empty field.
  if (firstPosition(combo("LensType")) == 1) return fail(8013, combo("LensType"));
  if (ticked(button("RBDMList")) && firstPosition(combo("Diam")) == 1) return fail(8015, combo("Diam"));
  // The first deviating diameter, the value the save stores, must be
  // above 0.
  const std::vector<double>& dev = left ? aDevDML : aDevDMR;
  const bool deviating = ticked(button("RBDMDev"));
  // Opens the diameter entry instead of setting the focus. It answers false whatever is entered
  // there, so the check has to be started again.
  const auto openDeviating = [&](long text) {
    ui::VQ_MSGBOX(label + ": " + config::text(text), config::text(7045));
    EnterDevDiameter(field("DMG"));
    return false;
  };
  // The test for an empty list has to stand before dev[0], which would otherwise be read out of
  // bounds.
  if (deviating && (textOf(field("DM1")).empty() || dev.empty() || dev[0] <= 0)) return openDeviating(8014);
  // The second diameter is at index 2, so the list needs at least three places before it may be
  // read.
  if ((ticked(box("lElliptic")) || lens::deviatingNeedsSecondDiameter(edition())) && deviating &&
      (dev.size() < 3 || dev[2] <= 0))
    return openDeviating(8014);
  // A base curve must be chosen only if the product has a list of them, the setting is "YES" and
  // there is no default. A default of 0 counts as one; only a negative value means none.
  if (product.aBase && !product.aBase->empty() &&
      config::lensSettings().text("CONFIGURATION", "BASECURVE") == "YES" && product.nBaseDefault < 0 &&
      firstPosition(combo("CBBaseCurve")) == 1) {
    ui::VQ_MSGBOX(label + ": " + errorText(8025, config::text(6)));
    return false;
  }
  // The question stands last, so it is asked only if every other condition holds. "No" ends the
  // check, any other answer goes on to the next test.
  if (lens::asksEdgeThicknessWithShape(edition()) && !ticked(box("lStock")) && !ticked(box("lCTO")) &&
      oOrderDlg && oOrderDlg->orderHasShape() && numberOf(field("EdgeTh")) > 0 &&
      ui::VQ_CONFIRMBOX(nullptr, config::text(10307) + "\r\n" + config::text(10011), config::text(7018),
                        ui::kMbYesNo, ui::kMbIconExclamation, 0) == ui::kIdNo)
    return false;
  if (lCenterDec && lens::decentresSingleVisionOnly(edition())) {
    // The product's own group or the choice on the panel is enough. An empty cGroup isn't taken as
    // contained, so a side without a group doesn't count as multifocal by itself.
    const bool multifocal =
        platform::containsText("1#2", product.cGroup, platform::EmptyNeedle::NotContained) ||
        (varPanel ? (platform::containsText(group, "1", platform::EmptyNeedle::NotContained) ||
                     platform::containsText(group, "2", platform::EmptyNeedle::NotContained))
                  : panelBox("lMulti"));
    if (multifocal || (product.cGroup == "0" && product.cAsphere != "0")) {
      ui::VQ_MSGBOX(config::text(multifocal ? 185 : 165) + ". " + config::text(10287));
      return false;
    }
  }
  // A component list past the places of the order is refused before a save.
  if (sideComponents(side).entries.size() > static_cast<size_t>(orv::order::Order_Side::kSlots))
    return fail(8090, left ? AddOnMultL : AddOnMultR);
  return true;
}

// ---- closing checks ------------------------------------------------------------

bool Lens::checkClosing(bool lIndividual, bool lLensOnly) {
  const config::Settings ini = config::lensSettings();
  // Asked once, whichever side lacks a coating.
  if (!lLensOnly && ini.logical("PRODUCT", "NOCOATASWARNING", false) &&
      ((ticked(lRight) && !ticked(lStockR) && lens::keyOf(CoatR).empty()) ||
       (ticked(lLeft) && !ticked(lStockL) && lens::keyOf(CoatL).empty())) &&
      ui::VQ_CONFIRMBOX(this, config::text(10401) + "\r\n" + config::text(11058), config::text(12),
                        ui::kMbYesNo, ui::kMbIconQuestion) == ui::kIdNo)
    return false;
  const bool remarkStruct = ini.logical("CONFIGURATION", "REMARKSTRUCT", false);
  const std::string remark = textOf(Remark);
  const bool blankRemark = isEmptyText(remark);
  // Position 1 is the entry without a reason, so a value above 1 means that one was chosen.
  const int reason = firstPosition(RemStruct);
  // Carries no side in its message, unlike the one in checkSide, because these checks concern the
  // order as a whole.
  const auto fail = [](const std::string& message, QWidget* focus) {
    ui::VQ_MSGBOX(message);
    ui::SETAPPFOCUS(focus);
    return false;
  };
  // The first three texts are kept in the OEM code page, the last two in ANSI.
  if (lens::remarkListIsDiscount(edition()) && remarkStruct) {
    // Reason and delivery note number go together: either both are blank or both are filled. A
    // filled number must also begin with six digits, which "0000000" does.
    if (blankRemark && reason > 1)
      return fail("Bitte Lieferscheinnummer der Erstbestellung oder 0000000 eingeben", Remark);
    if (!blankRemark && reason == 1) return fail("Bitte Rabattgrund ausw\x84hlen", RemStruct);
    if (!blankRemark && !sixDigits(remark)) return fail("Falsche Lieferscheinnummer", Remark);
    if (!isEmptyText(lens::keyOf(RemStruct)) && ((ticked(lRight) && sideProduct("R").cType3 == "W") ||
                                                 (ticked(lLeft) && sideProduct("L").cType3 == "W")))
      return fail(platform::ansiToOem("fenlow Gl\xe4ser sind nicht rabattierf\xe4hig"), RemStruct);
    // Compared only if both sides are ordered and both thicknesses are filled; one blank field is
    // accepted beside any value.
    if (ticked(lRight) && ticked(lLeft) && !isEmptyText(textOf(EdgeThR)) && !isEmptyText(textOf(EdgeThL)) &&
        numberOf(EdgeThR) != numberOf(EdgeThL))
      return fail(platform::ansiToOem("Unterschiedliche Randdicken nicht zul\xe4ssig"), EdgeThR);
  }
  if (lens::remarkListIsExtraAction(edition()) && remarkStruct && blankRemark && reason > 1)
    return fail(config::text(20001), Remark);
  // The left product counts only with lIndividual.
  const auto individualType = [](const catalogue::LensProduct& p) {
    return !isEmptyText(p.cIndType) && p.cIndType != "ZUWXXX";
  };
  const catalogue::LensProduct& right = sideProduct("R");
  const catalogue::LensProduct& left = sideProduct("L");
  if (individualType(right) || (lIndividual && individualType(left))) {
    // The right product goes first if it has an individual type. That type also names the section
    // of the individual settings read below.
    const catalogue::LensProduct& product = !isEmptyText(right.cIndType) ? right : left;
    const config::Settings ind = config::individualSettings();
    const std::string& type = product.cIndType;
    const bool optional = ind.logical(type, "OPTIONAL", false);
    // The window opens only while lIndCheck is unset and the type isn't optional. "KI5" and "KI7"
    // need lPivane as well, and DIALOG can turn the window off for a type.
    if (!lIndCheck && !optional && (!codeIsIn(type, "KI5#KI7") || lPivane) &&
        ind.logical(type, "DIALOG", true)) {
      individualWindow()(*this, product);
      // The flag is read again after the window: if it is still unset, the individual values
      // aren't confirmed and the check fails.
      if (!lIndCheck) return false;
    }
    // An optional type doesn't open the window. The order window's individual record is set from a
    // clone of the one in the order tree instead, and becomes null if the clone is of another
    // type.
    if (optional && !lIndCheck && oOrderDlg) {
      orv::order::Order_Header* order = oOrderDlg->orderTree().get();
      if (order && order->oIndividual) {
        const Value copy = util::OCLONE(Value(order->oIndividual));
        oOrderDlg->individualRecord() =
            std::dynamic_pointer_cast<orv::individual::Individual_Header>(copy.object());
      }
    }
  }
  return true;
}

// ---- focus by error number -----------------------------------------------------

bool Lens::HandleFocus(const orv::order::Order_Check& oCheck) {
  // Anything but "R", an empty side included, is taken as the left one.
  const std::string side = oCheck.cErrSide == "R" ? "R" : "L";
  // Looked up as a plain QWidget, because the targets are of different classes and only need to
  // take the focus.
  const auto field = [&](std::string_view base) -> QWidget* {
    return lens::sideControl<QWidget>(this, base, side);
  };
  const long error = static_cast<long>(oCheck.nError);
  QWidget* target = nullptr;
  switch (error) {
    case -1401:
      // Back to centration entry, where the PD fields are.
      if (lCenterDec) setCentering(oOrderDlg ? oOrderDlg->lensProduct(true).get() : nullptr, true);
      // Has to come after the switch, since the PD fields are hidden in decentration.
      target = field("PD");
      break;
    case -1402:
      target = field("Height");
      break;
    case -1204:
      target = field("DecX");
      break;
    case -1205:
      target = field("DecY");
      break;
    case -1201:
    case -1202:
      target = field("EdgeTh");
      break;
    case -1203:
      target = field("MidTh");
      break;
    case -1106:
      target = field("Axis");
      break;
    case -1107:
      // The same choice between list and typed base as in checkSide, so the focus goes to the
      // control in use.
      target = field(lPrismCB ? "CBBase1" : "Base1");
      break;
    case -1108:
      target = field(lPrismCB ? "CBBase2" : "Base2");
      break;
    case -1711:
      // In the other editions the field doesn't show this value, so no target is set.
      if (edition().showsVertexDistanceAsBaseCurve()) target = field("BaseCur");
      break;
    case -1501:
      target = Reference;
      break;
    case -1601:
    case -1602:
    case -1603:
    case -1103:
      // With a deviating diameter the entry for it is opened at once. Afterwards only -1603 names
      // a target, DM2; the other numbers leave it null. Without one, all four point to the
      // diameter list.
      if (ticked(lens::sideControl<ui::XG_DesignRadioButton>(this, "RBDMDev", side))) {
        EnterDevDiameter(field("DMG"));
        if (error == -1603) target = field("DM2");
      } else {
        target = field("Diam");
      }
      break;
    case -1008:
      target = field("AbsoTop");
      break;
    case -1009:
      target = field("AbsoBot");
      break;
    default:
      break;
  }
  // Also reached with a null target, for numbers not listed above. The answer is true in each
  // case, so it doesn't tell whether a field was found.
  ui::SETAPPFOCUS(target);
  return true;
}

}  // namespace orv::windows::order
