// The base-curve choice of a side and the order kind (lens, spectacle,
// glazing or edging order) with the frame and price buttons.
#include <QVariant>

#include "catalogue/BaseCurveList.h"
#include "catalogue/LensProduct.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensPanelBoxes.h"

namespace orv::windows::order {

using catalogue::LensProduct;
using lens::codeIs;
using lens::codeIsIn;
using platform::Value;

namespace {

// The base-curve document of a lens type, under the working folder. A key
// that could leave the folder names no document.
bool documentExists(const Value& lensTypeKey) {
  // The key becomes part of a path, so a key that is not text, is blank, contains a colon or two
  // dots, or does not form a plain file name counts as having no document. A key AB12 looks for
  // AB12.PDF in the Documentation folder.
  if (!lensTypeKey.isText()) return false;
  const std::string key = platform::allTrim(lensTypeKey.text());
  if (key.empty() || key.find(':') != std::string::npos || key.find("..") != std::string::npos ||
      !platform::isPlainFileName(key + ".PDF"))
    return false;
  return platform::fileExists("Documentation\\" + key + ".PDF");
}

// The button is looked up by its public name; if there is none, the call does nothing.
void enableButton(std::string_view button, bool on) {
  if (QWidget* b = ui::publicControl<QWidget>(button)) on ? lens::enable(b) : lens::disable(b);
}

}  // namespace

// ---- base curves ---------------------------------------------------------------------------

Lens& Lens::setBaseCurve(LensProduct* oProduct, ui::XG_DesignComboBox* oCombo, ui::XG_DesignSLE* oSle,
                         QWidget*) {
  // Without a product or either field nothing is changed, not even the documentation button.
  if (!oProduct || !oCombo || !oSle) return *this;
  const config::Settings ini = config::lensSettings();
  // The documentation button looks at both sides.
  if (ini.text("CONFIGURATION", "BASECURVE") != "NO" && ui::publicControl<QWidget>("oB_Lens08") &&
      lens::offersBaseCurveDocuments(config::edition(ini))) {
    // A side counts when its product has a base curve with a non-empty list and the selected lens
    // type has a document.
    const auto offers = [](const LensProduct* p, const ui::XG_DesignComboBox* type) {
      return p && p->lBaseCurve && p->aBase && !p->aBase->empty() && documentExists(type->getKey());
    };
    // Either side is enough, whichever one this call is for, so setting one eye does not close the
    // button while the other still has a document.
    const bool on = oOrderDlg && (offers(oOrderDlg->lensProduct(true).get(), LensTypeR) ||
                                  offers(oOrderDlg->lensProduct(false).get(), LensTypeL));
    enableButton("oB_Lens08", on);
  }
  // Exactly one of the two fields is shown on each path. Without a base curve it is the list,
  // empty and locked.
  if (!oProduct->lBaseCurve) {
    oCombo->clear();
    lens::show(oCombo);
    lens::disable(oCombo);
    oSle->setData("");
    oSle->hide();
    oSle->disable();
    return *this;
  }
  // With a list of curves the user picks from it, and the free field is emptied so that no typed
  // value remains behind it.
  if (oProduct->aBase && !oProduct->aBase->empty()) {
    lens::show(oCombo);
    lens::enable(oCombo);
    oSle->setData("");
    oSle->hide();
    oSle->disable();
    const catalogue::BaseCurveList list =
        catalogue::baseCurveList(catalogue::baseCurveValues(oProduct->aBase), oProduct->nBaseDefault);
    // The texts serve as keys too, so the key of an entry is the curve as shown. The list is
    // filled before the position is set, since the position refers to these entries.
    std::vector<Value> keys(list.texts.begin(), list.texts.end());
    oCombo->Fill(keys, list.texts);
    oCombo->setData(list.position);
    return *this;
  }
  lens::hide(oCombo);
  oCombo->clear();
  oSle->show();
  // A stock lens shows its curve but does not let it be edited. A default of 0 or less leaves the
  // field empty.
  if (oProduct->lStock)
    oSle->disable();
  else
    oSle->enable();
  // A value of the previous product never stays behind.
  oSle->setData(oProduct->nBaseDefault > 0 ? platform::numberToText(oProduct->nBaseDefault, 5, 2)
                                           : std::string());
  return *this;
}

// ---- order kind ------------------------------------------------------------------------------

void Lens::setSpectacle() {
  // The order kind comes from one of three places: the selection's cOrderType under VAR, the
  // cOrder list on a list panel, or else the panel's separate tick boxes.
  const bool var = cSelection == "VAR";
  const bool lists = listPanel();
  const auto box = [this](std::string_view name) { return lens::isTicked(lens::panelMember(*this, name)); };
  std::string key;
  if (var) {
    key = oSelection ? oSelection->property("cOrderType").toString().toStdString() : std::string();
  } else if (lists) {
    // A list without a text key gives an empty key, which matches none of the kinds below.
    if (auto* list = qobject_cast<ui::XG_DesignComboBox*>(lens::panelMember(*this, "cOrder")))
      key = list->getKey().isText() ? list->getKey().text() : std::string();
  }
  const bool spectacle = var || lists ? key == "S" : box("lSpect");
  const bool secondPair = config::lensSettings().logical("CONFIGURATION", "SECONDPAIR", false);
  const bool frames = oOrderDlg && oOrderDlg->offers(HostOffer::FramePage);
  const bool frameTaken = oOrderDlg && oOrderDlg->neighbourPage(HostPage::Frame) &&
                          oOrderDlg->neighbourPage(HostPage::Frame)->property("lFrame").toBool();
  if (secondPair) {
    // Compared before cOldType is updated further down. The lens information is refilled only when
    // the order moves into or out of spectacle: from N to spectacle it is, from S to S it is not.
    const bool spect = var ? key == "S" : box("lSpect");
    if (((cOldType == "N" || cOldType == "E") && spect) || (cOldType == "S" && !spect)) fillLensInfo();
  }
  // Closed first under VAR; the branches below open it again for the kinds that need it.
  if (var && frames) enableButton("oB_Frame03", false);
  if (oOrderDlg && oOrderDlg->offers(HostOffer::Glazing)) {
    // Glazing ends the method here, so neither the spectacle rules nor the question about the
    // frame apply to it.
    if ((var && key == "G") || (!var && !lists && box("lGlazing"))) {
      if (frames) {
        // The edition decides which of the two frame buttons a glazing order gets. When it is
        // button 04, button 03 is closed.
        if (lens::glazingOpensFrameButton04(edition())) {
          enableButton("oB_Frame04", true);
          enableButton("oB_Frame03", false);
        } else {
          enableButton("oB_Frame03", true);
        }
      }
      cOldType = "G";
      return;
    }
    if (lists && key == "G") {
      if (frames) enableButton("oB_Frame03", true);
      cOldType = "G";
      return;
    }
  }
  if (lens::spectacleLocksFrameButton04(edition()) && !var) enableButton("oB_Frame04", !box("lSpect"));
  if (lens::remainingEdgeOpensFrameButton03(edition()) && !var && box("lRemEdge")) {
    enableButton("oB_Frame03", true);
    cOldType = "E";
    return;
  }
  // VAR leaves at the end of this block, so a frame already taken is never asked about on that
  // path.
  if (var) {
    if (frames) enableButton("oB_Frame04", true);
    if (key == "S") {
      if (frames && !frameTaken) enableButton("oB_Frame03", true);
      if (secondPair) enableButton("oB_Lens02", false);
      cOldType = "S";
    } else if (key == "E") {
      if (frames && !frameTaken) enableButton("oB_Frame03", true);
    }
    return;
  }
  if (spectacle) {
    // Button 03 opens only while no frame is taken.
    if (frames && !frameTaken) enableButton("oB_Frame03", true);
    if (secondPair) enableButton("oB_Lens02", false);
    cOldType = "S";
    return;
  }
  // The order is no longer a spectacle order but still holds a frame, so the user decides whether
  // the frame goes.
  if (frames && frameTaken) {
    const int answer = ui::VQ_CONFIRMBOX(nullptr, config::text(10187) + "\r\n" + config::text(10188),
                                         config::text(7), ui::kMbYesNo, ui::kMbIconExclamation, 0);
    if (answer == ui::kIdYes) {
      oOrderDlg->deleteFrame();
      // The page's flag is reset along with the frame; otherwise the next call would find a frame
      // and ask again.
      oOrderDlg->neighbourPage(HostPage::Frame)->setProperty("lFrame", false);
      enableButton("oB_Frame03", false);
    } else {
      // Declined: the frame stays, so the order stays a spectacle order.
      lens::tick(lens::panelMember(*this, "lSpect"), true);
      if (secondPair) enableButton("oB_Lens02", false);
      cOldType = "S";
      return;
    }
  } else if (frames) {
    enableButton("oB_Frame03", false);
  }
  // Reached when there was no frame to give up or the user agreed to drop it. The button that a
  // spectacle order closes when second pairs are configured is opened again, and the order counts
  // as a plain lens order.
  enableButton("oB_Lens02", true);
  cOldType = "N";
}

}  // namespace orv::windows::order
