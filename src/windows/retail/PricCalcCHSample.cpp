/*
 * Runs the sample page: it reads the purchase price and the two radio choices, hands them with the
 * supplier code to the pricing model, and writes the result into the labels. The base class makes
 * the controls; create() adds the bar, fonts and events on top. From then on a radio box, leaving
 * EK or the first bar button leads to calcSample(). The supplier is read from the parameter page
 * of oMain at each calculation, so the page keeps no copy of it.
 */
#include "windows/retail/PricCalcCHSample.h"

#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/retail/RetailSample.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/retail/NumberFields.h"
#include "windows/retail/PricCalcCH.h"
#include "windows/retail/PricCalcCHPar.h"

namespace orv::windows::retail {

namespace {

using pricing::retail::SampleParameter;

std::string amount(double v) { return platform::numberToText(v, 7, 2); }
// Shows the parameter's own text, not a reformatted number: a text of "2.5" gives " 2.5 %".
std::string rate(const SampleParameter& p) { return " " + p.text + " %"; }

}  // namespace

PricCalcCHSample::PricCalcCHSample(QWidget* parent, ui::Pos pos, ui::Size size)
    : _PricCalcCHSample(parent, pos, size) {
  EK->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

PricCalcCHSample& PricCalcCHSample::create() {
  _PricCalcCHSample::create();
  const ui::Size area = ui::currentSize(this);
  // The bar overlaps the page by one pixel at the top, right and bottom: on a page 806 wide it
  // starts at 707 and ends at 807.
  oControl = new ui::VQ_Controlbar(this, {area.w - 99, -1}, {100, area.h + 2}, "PRICCALCCHSAMPLE");
  ui::setBackground(this, nBGCol);

  const bool shared = pub().nPubCodePage > 0;
  const QFont bold9 =
      shared ? ui::pubFont(ui::PubFont::Arial9Fett) : ui::fontFromCompoundName("9.Arial Fett");
  const QFont bold8 =
      shared ? ui::pubFont(ui::PubFont::Arial8Fett) : ui::fontFromCompoundName("8.Arial Fett");
  FRAME->setFont(bold9);
  SELECTION->setFont(bold9);
  for (QWidget* w : std::initializer_list<QWidget*>{
           CBERATUNGSKOSTEN, CMONTAGEKOSTEN, CMATERIALKOSTEN, BONUSG,     SUM1G,        INDEXG,
           RISIKOG,          KKKG,           MWSTG,           MATERIAL,   BERKOSG,      BERKKKG,
           BERMWSTG,         BERATUNG,       MONKOSG,         MONRISIKOG, MONKKKG,      MONMWSTG,
           MONTAGE,          SUMME,          AUFSCHLAG,       GESAMT,     GESAMTAKTION, MONTAGEG,
           BERATUNGG,        MATERIALG})
    w->setFont(bold8);
  ui::setBackground(SELECTION, ui::shellColor("COLOR", "CONTROLBAR"));

  // The first box of each pair was made alone in its container: it joins the pair's group.
  for (ui::XG_DesignRadioBox* first : {LES, LMARKE}) {
    first->lSingle = false;
    first->setData(true);
  }
  for (ui::XG_DesignRadioBox* box : {LMARKE, LNETTO, LES, LMS})
    ui::onHelpRequest(box, [this] { calcSample(); });
  // EK is evaluated when it loses the focus, not at each keystroke, so a half-typed price is not
  // calculated.
  ui::onKillInputFocus(EK, [this](QWidget*) { calcSample(); });
  if (auto* first =
          ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName("PRICCALCCHSAMPLE", 1)))
    first->setCodeBlock([this] {
      // The button can be pressed while EK still holds an unfinished entry, so the entry is
      // committed first. If that fails, the previous figures stay.
      if (commitNumberFields({EK}, window())) calcSample();
    });
  return *this;
}

// Rewrites its result fields in full on each call, so a change of choice leaves no figure from the
// previous one.
PricCalcCHSample& PricCalcCHSample::calcSample() {
  const std::string supplier = oMain && oMain->oParamDlg ? oMain->oParamDlg->cSupplier : "";
  pricing::retail::SampleInput in;
  // Accepts a decimal comma: " 85,50" is trimmed, becomes "85.50" and is read as 85.5.
  in.ek = platform::leadingNumber(platform::strTran(platform::allTrim(EK->getData()), ",", "."));
  in.brand = LMARKE->getData();
  in.singleVision = LES->getData();
  const pricing::retail::SampleResult r = pricing::retail::calcSample(supplier, in);

  // The signs in front of the amounts are only text added here. Block totals are written twice,
  // once under their own addends and once in the right-hand column that leads to the final price.
  auto set = [](QWidget* w, const std::string& text) { ui::setCaption(w, text); };
  // Both branches fill the same three fields. A brand price shows a bonus taken off with its rate;
  // a net price shows logistics added and which side of the limit applied, for example "> 100 CHF"
  // when aboveLimit is set and the limit's text is "100".
  if (in.brand) {
    set(CBONUS, "- " + ui::langText(10041));
    set(BONUSG, "- " + amount(r.bonus));
    set(CBONUSV, rate(r.rabatt));
  } else {
    set(CBONUS, "+ " + ui::langText(10028));
    set(BONUSG, "+ " + amount(r.logistics));
    set(CBONUSV, ui::langText(10029) + (r.aboveLimit ? " > " : " < ") + r.limit.text + " CHF");
  }
  set(SUM1G, amount(r.afterBonus));

  set(INDEXG, amount(r.indexed));
  set(RISIKOG, "+ " + amount(r.riskMaterial));
  set(KKKG, "+ " + amount(r.cardMaterial));
  set(MWSTG, "+ " + amount(r.vatMaterial));
  set(MATERIAL, amount(r.material));
  set(MATERIALG, amount(r.material));
  set(CINDEXV, " " + r.index.text + "    ");
  set(CRISIKOV, rate(r.risk));
  set(CKKKV, rate(r.card));
  set(CMWSTV, rate(r.vat));

  set(CBERZEITPSKV, r.consultingMinutes.text + " min, " + r.personnel.text + " CHF/h");
  set(CMONZEITPSKV, r.workshopMinutes.text + " min, " + r.personnel.text + " CHF/h");

  set(BERKOSG, amount(r.consultingTime));
  set(BERKKKG, "+ " + amount(r.cardConsulting));
  set(BERMWSTG, "+ " + amount(r.vatConsulting));
  set(BERATUNG, amount(r.consulting));
  set(BERATUNGG, amount(r.consulting));
  set(CKKKV1, rate(r.card));
  set(CMWSTV1, rate(r.vat));

  set(MONKOSG, amount(r.workshopTime));
  set(MONRISIKOG, "+ " + amount(r.riskAssembly));
  set(MONKKKG, "+ " + amount(r.cardAssembly));
  set(MONMWSTG, "+ " + amount(r.vatAssembly));
  set(MONTAGE, amount(r.assembly));
  set(MONTAGEG, amount(r.assembly));
  set(CRISIKOV2, rate(r.risk));
  set(CKKKV2, rate(r.card));
  set(CMWSTV2, rate(r.vat));

  set(SUMME, amount(r.sum));
  set(AUFSCHLAG, "+ " + amount(r.surcharge.value));
  set(CAKTION, ui::langText(10114) + " - " + r.promotion.text + " %");
  set(GESAMT, amount(r.retail));
  set(GESAMTAKTION, amount(r.promotionPrice));
  return *this;
}

}  // namespace orv::windows::retail
