/*
 * Runs the promotion page: two lists of the supplier's lenses and the deduction in AKTIONABZUG.
 * The supplier is read from the parameter page at each use, so after a change there fillListBox
 * has to be called again. The lists are changed in the model first and then redrawn from it, and
 * the deduction is stored when its field is left, when the page is left or before prices are
 * calculated.
 */
#include "windows/retail/PricCalcCHAktion.h"

#include <QTimer>

#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/retail/RetailPrices.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/retail/NumberFields.h"
#include "windows/retail/PricCalcCH.h"
#include "windows/retail/PricCalcCHPar.h"
#include "windows/retail/PricCalcEdit.h"

namespace orv::windows::retail {

PricCalcCHAktion::PricCalcCHAktion(QWidget* parent, ui::Pos pos, ui::Size size)
    : _PricCalcCHAktion(parent, pos, size) {
  LBLENS->markMode(3);
  LBAKTION->markMode(3);
}

// Gives an empty text while the page has no window or the window has no parameter page yet.
std::string PricCalcCHAktion::supplier() const {
  return oMain && oMain->oParamDlg ? oMain->oParamDlg->cSupplier : "";
}

PricCalcCHAktion& PricCalcCHAktion::create() {
  _PricCalcCHAktion::create();
  const ui::Size area = ui::currentSize(this);
  oControl = new ui::VQ_Controlbar(this, {area.w - 99, -1}, {100, area.h + 2}, "PRICCALCCHAKTION");
  ui::setBackground(this, nBGCol);
  if (auto* price =
          ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName("PRICCALCCHAKTION", 1)))
    price->setCodeBlock([this] {
      // A text that is no number ends the action here. CALCPRICECH is handed only the supplier, so
      // deduction and parameters are stored before it runs, and the own prices are refilled after
      // it.
      if (!commitNumberFields({AKTIONABZUG}, window())) return;
      saveAbzug();
      if (!oMain || !oMain->oParamDlg || !oMain->oParamDlg->saveParameter(false)) return;
      ui::CHANGEPOINTER(window(), true);
      pricing::retail::CALCPRICECH(supplier());
      ui::CHANGEPOINTER(window(), false);
      if (oMain->lPrice && oMain->oEditDlg) oMain->oEditDlg->fillBrowser(supplier(), true);
    });
  for (QLabel* heading : {CAKTIONSGLAESER, CGLAESEROHNE})
    heading->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                            : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  PBADD->setCodeBlock([this] { Add(); });
  PBDEL->setCodeBlock([this] { Del(); });
  // A refused deduction keeps the field and the focus.
  ui::onKillInputFocus(AKTIONABZUG, [this](QWidget*) {
    // The focus is still moving while this handler runs, so it is set back from the event loop by
    // a timer of 0 ms. With the field as context, the timer is dropped if the field is destroyed
    // first.
    if (!saveAbzug(true)) QTimer::singleShot(0, AKTIONABZUG, [this] { AKTIONABZUG->setFocus(); });
  });
  fillListBox();
  return *this;
}

void PricCalcCHAktion::showLists() {
  LBLENS->clear();
  for (const auto& lens : lists.left) LBLENS->addItem(lens.descr);
  LBAKTION->clear();
  for (const auto& lens : lists.right) LBAKTION->addItem(lens.descr);
}

// The lists are shown before the error is reported, so the message stands over the new contents.
// The deduction field then takes the stored value in place of what was typed.
PricCalcCHAktion& PricCalcCHAktion::fillListBox() {
  lists.fill(supplier());
  showLists();
  if (!lists.cError.empty()) ui::VQ_MSGBOX(lists.cError, {}, window());
  AKTIONABZUG->setData(pricing::retail::storedDeduction(supplier()));
  return *this;
}

bool PricCalcCHAktion::saveAbzug(bool leaving) {
  // While the field is losing the focus hasFocus() is already false, and commitNumberFields would
  // pass it over; naming it as the field being left has it checked all the same.
  if (!commitNumberFields({AKTIONABZUG}, window(), leaving ? AKTIONABZUG : nullptr)) return false;
  return pricing::retail::saveDeduction(supplier(), AKTIONABZUG->getData());
}

PricCalcCHAktion& PricCalcCHAktion::Add() {
  // The lists are redrawn only when the model reports success; otherwise they stay as they are.
  if (lists.add(supplier(), LBLENS->getData())) showLists();
  return *this;
}

PricCalcCHAktion& PricCalcCHAktion::Del() {
  if (lists.del(supplier(), LBAKTION->getData())) showLists();
  return *this;
}

}  // namespace orv::windows::retail
