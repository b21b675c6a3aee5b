/*
 * Fills, arranges and stores the calculation parameters, and starts the calculation from them.
 * create() adapts one common layout to the edition, settles cSupplier and then loads the values;
 * everything later works on that supplier. Saving goes from the fields through commitNumberFields
 * and values() to the store, loading goes back through showValues(). A change of supplier or a
 * calculation also refreshes the other pages through oMain.
 */
#include "windows/retail/PricCalcCHPar.h"

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/retail/PriceListPdf.h"
#include "pricing/retail/RetailPrices.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/retail/NumberFields.h"
#include "windows/retail/PricCalcCH.h"
#include "windows/retail/PricCalcCHAktion.h"
#include "windows/retail/PricCalcCHSample.h"
#include "windows/retail/PricCalcEdit.h"
#include "windows/retail/RetailEditions.h"

namespace orv::windows::retail {

using pricing::retail::parameterFields;
using pricing::retail::ParameterSet;

namespace {

// An entry field hides with its rim.
void hideAll(std::initializer_list<QWidget*> controls) {
  // QWidget::hide is not virtual, so a call through the QWidget pointer would miss the entry
  // field's own hide and leave the rim standing. Null pointers are skipped.
  for (QWidget* c : controls) {
    if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c))
      sle->hide();
    else if (c)
      c->hide();
  }
}

ui::XG_DesignButton* barButton(int n) {
  return ui::publicControl<ui::XG_DesignButton>(ui::VQ_Controlbar::buttonName(PricCalcCHPar::kBar, n));
}

}  // namespace

PricCalcCHPar::PricCalcCHPar(QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : _PricCalcCHPar(parent, pos, size, visible) {
  pricing::retail::resetParameterCounter();
}

// The lookup can give null, so values() and showValues() test the result before using it.
ui::XG_DesignSLE* PricCalcCHPar::field(std::string_view control) const {
  return layout_.get<ui::XG_DesignSLE>(control);
}

PricCalcCHPar& PricCalcCHPar::create() {
  _PricCalcCHPar::create();
  ui::setBackground(this, nBGCol);
  const ui::Size area = ui::currentSize(this);
  oControl = new ui::VQ_Controlbar(this, {area.w - 99, -1}, {100, area.h + 2}, kBar);

  const config::Edition installed = config::edition();
  const bool xuh = showsParameterRanges(installed);
  // The order here is the order in which Enter walks the fields. saveParameter checks the same
  // list, so a new number field belongs in it as well.
  aEntry = {BONUS, INDEX, INDEXOPT, RISIKO, KKK,   MWST,  GRENZE, LOGWERT1, LOGWERT2,
            BERES, MONES, INDES,    BERMS,  MONMS, INDMS, PSK,    AUFSCHLAG};
  // Without the option index its three fields leave the list, and with it both the Enter order and
  // the check before saving.
  if (!installed.retailOptionIndex())
    std::erase_if(aEntry, [&](ui::XG_DesignSLE* f) { return f == INDEXOPT || f == INDES || f == INDMS; });
  // Controls that do not exist are null and are taken out before the fields are chained.
  std::erase(aEntry, nullptr);
  ui::XG_DesignSLE::chain(aEntry);

  // With a code page set the headings take the shared fonts; otherwise each font is built from its
  // name.
  const bool codePage = pub().nPubCodePage > 0;
  auto heading = [&](QLabel* c, const char* name, ui::PubFont font) {
    if (c) c->setFont(codePage ? ui::pubFont(font) : ui::fontFromCompoundName(name));
  };
  for (QLabel* c : {CMATERIAL, CBERUNDMONTAGE, CRUNDUNG, CLOGISTIKZUSCHLAG})
    heading(c, "9.Arial Fett Kursiv", ui::PubFont::Arial9FettKurs);
  for (QLabel* c : {CEINSTAERKEN, CMEHRSTAERKEN}) heading(c, "8.Arial Fett", ui::PubFont::Arial8Fett);
  heading(CPREISLISTE, "9.Arial Fett", ui::PubFont::Arial9Fett);

  // Both logistics captions quote the limit, so they are rewritten when the user leaves GRENZE.
  if (GRENZE) ui::onKillInputFocus(GRENZE, [this](QWidget*) { setLimitCaptions(); });
  if (auto* save = barButton(1)) save->setCodeBlock([this] { saveParameter(true); });
  if (auto* calc = barButton(2)) calc->setCodeBlock([this] { calculate(); });

  // These editions show the permitted range in place of the plain unit. The table makes a unit 36
  // wide, too narrow for a text such as (5 - 60 min), so the captions are widened to 80.
  if (xuh) {
    const std::pair<QLabel*, const char*> hints[] = {
        {CPR1, "(0 - 30 %)"},    {CPR2, "(1 - 10)"},      {CPR3, "(1 - 15 %)"},
        {CPR4, "(0 - 4 %)"},     {CMIN1, "(5 - 60 min)"}, {CMIN2, "(5 - 60 min)"},
        {CMIN3, "(5 - 60 min)"}, {CMIN4, "(5 - 60 min)"}, {CCHFH, "(0 - 999 CHF)"}};
    for (const auto& [c, hint] : hints) {
      if (!c) continue;
      ui::setCaption(c, hint);
      ui::setSize(c, {80, 22});
    }
    hideAll({CAUFSCHLAG, AUFSCHLAG, CCHF4});
  }
  if (installed.retailParametersPerSupplier()) {
    if (CBPRICELIST && pub().oPriceIni) {
      CBPRICELIST->FillIni(*pub().oPriceIni, "SUPPLIERLIST");
      // Qt sends activated only for a choice by the user, not for filling the box. The first
      // supplier is therefore read here, and changeSupplier, which also refreshes the other pages,
      // is not needed while the window is still being built.
      QObject::connect(CBPRICELIST, QOverload<int>::of(&QComboBox::activated), this,
                       [this](int) { changeSupplier(); });
      const platform::Value key = CBPRICELIST->getKey();
      cSupplier = key.isText() ? key.text() : std::string();
    }
    if (CINDEX) ui::setCaption(CINDEX, ui::langText(10198));
    // Places that replace those of the control table for this edition. Label, field and unit of a
    // row move together: BERMS goes from 350 to 330, and so do CZEITBERATUNG2 and CMIN3.
    const std::pair<QWidget*, ui::Pos> moves[] = {
        {CZEITINDIVIDUAL1, {368, 390}}, {INDES, {524, 390}},     {CMIN5, {580, 390}},
        {CZEITBERATUNG2, {368, 330}},   {BERMS, {524, 330}},     {CMIN3, {580, 330}},
        {CZEITMONTAGE2, {368, 302}},    {MONMS, {524, 302}},     {CMIN4, {580, 302}},
        {CZEITINDIVIDUAL2, {368, 274}}, {INDMS, {524, 274}},     {CMIN6, {580, 274}},
        {CPERSONALKOSTEN, {368, 226}},  {PSK, {524, 226}},       {CCHFH, {580, 226}},
        {CAUFSCHLAG, {368, 198}},       {AUFSCHLAG, {524, 198}}, {CCHF4, {580, 198}},
        {CMEHRSTAERKEN, {396, 358}},    {CINDEXOPT, {20, 390}},  {INDEXOPT, {176, 390}}};
    for (const auto& [c, pos] : moves) {
      if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c))
        sle->setPos(pos);
      else if (c)
        ui::setPos(c, pos);
    }
    // Moves three rows by one step of 28: RISIKO from 390 to 362, KKK from 362 to 334, MWST from
    // 334 to 306. That frees 390 for INDEXOPT, which was moved there above.
    for (QWidget* c :
         std::initializer_list<QWidget*>{CKREDITKART, CMEHRWERTSTEUER, CRISIKO, CPR3, CPR4, CPR5})
      if (c) ui::setPos(c, {ui::currentPos(c).x, ui::currentPos(c).y - 28});
    for (ui::XG_DesignSLE* f : {RISIKO, KKK, MWST})
      if (f) f->setPos({f->currentPos().x, f->currentPos().y - 28});
    const long price = pub().oShellIni ? pub().oShellIni->getColor("COLOR", "BROWSER_PRICE").packed() : 0;
    for (ui::XG_DesignSLE* f : {INDES, INDMS, INDEXOPT})
      if (f) f->setColorBG(price);
    // A missing price file counts as INDIVIDUAL switched off. The two rows of individual times
    // then go, while INDEXOPT stays.
    if (!pub().oPriceIni || !pub().oPriceIni->getLogical("PRICING", "INDIVIDUAL", false)) {
      hideAll({CZEITINDIVIDUAL1, CZEITINDIVIDUAL2, INDES, INDMS, CMIN5, CMIN6});
      for (ui::XG_DesignSLE* f : {INDES, INDMS})
        if (f) f->disable();
    }
  } else {
    // Without a price-list box there is no supplier to choose, so cSupplier stays cleared and one
    // set of parameters is loaded and saved.
    hideAll({CBPRICELIST, CPREISLISTE, INDEXOPT, CINDEXOPT, CZEITINDIVIDUAL1, CZEITINDIVIDUAL2, INDES, INDMS,
             CMIN5, CMIN6});
    cSupplier.clear();
  }
  // Comes after both branches, because loadParameter reads by the cSupplier they have settled.
  loadParameter();

  // The PDF price lists, where the bar has their buttons; an empty edition
  // code is in no list.
  if (offersPdfPriceLists(installed)) {
    // Pairs of bar button and list mode: button 4 asks for mode 2, button 5 for mode 1. The mode
    // is copied into the handler, but cSupplier is read at the click, so a later choice of
    // supplier counts.
    const std::pair<int, int> pdf[] = {{4, 2}, {5, 1}};
    for (const auto& [button, mode] : pdf)
      if (auto* b = barButton(button))
        b->setCodeBlock([this, mode = mode] {
          pricing::retail::SHOWPRICELISTPDF(platform::Value(std::string()), platform::Value(cSupplier),
                                            platform::Value(static_cast<double>(mode)));
        });
  }
  return *this;
}

// Text i belongs to entry i of parameterFields(), here and in showValues(); a field without a
// control keeps the text of a fresh ParameterSet. Rounding is numbered 1 to 4 in the order RBR0,
// RBR10, RBR50, RBR100, and 4 also stands for no button marked.
ParameterSet PricCalcCHPar::values() const {
  ParameterSet v;
  const auto& fields = parameterFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (ui::XG_DesignSLE* f = field(fields[i].control)) v.texts[i] = f->getData();
  v.rounding = RBR0 && RBR0->getData()     ? 1
               : RBR10 && RBR10->getData() ? 2
               : RBR50 && RBR50->getData() ? 3
                                           : 4;
  return v;
}

void PricCalcCHPar::showValues(const ParameterSet& v) {
  const auto& fields = parameterFields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (ui::XG_DesignSLE* f = field(fields[i].control)) f->setData(v.texts[i]);
  ui::XG_DesignRadioButton* choice[] = {RBR0, RBR10, RBR50, RBR100};
  // A rounding outside 1 to 4 is drawn to the nearer end: 0 marks RBR0 and 7 marks RBR100. RBR10
  // saved as 2 comes back as choice[1].
  if (auto* r = choice[std::clamp(v.rounding, 1, 4) - 1]) r->setData(true);
}

PricCalcCHPar& PricCalcCHPar::loadParameter() {
  showValues(pricing::retail::loadParameters(cSupplier));
  // Setting the field by program is no loss of focus, so the captions have to follow the loaded
  // limit here.
  setLimitCaptions();
  return *this;
}

bool PricCalcCHPar::saveParameter(bool confirm) {
  // The fields are brought into form first, so values() collects the texts as they are then shown.
  if (!commitNumberFields(aEntry, window())) return false;
  pricing::retail::saveParameters(cSupplier, values());
  if (confirm) ui::VQ_MSGBOX(ui::langText(10129), {}, window());
  return true;
}

void PricCalcCHPar::setLimitCaptions() {
  // Without the GRENZE control the limit counts as 0. The amount is formatted to a fixed width,
  // and trimming takes off the padding before it joins the caption.
  const double limit = GRENZE ? platform::leadingNumber(GRENZE->getData()) : 0;
  const std::string amount = platform::allTrim(platform::numberToText(limit, 6, 2));
  if (CABCHF) ui::setCaption(CABCHF, ui::langText(7185) + " " + amount + " CHF");
  if (CBISCHF) ui::setCaption(CBISCHF, ui::langText(7081) + " " + amount + " CHF");
}

void PricCalcCHPar::calculate() {
  // Saves without a message. If a field is refused, neither the calculation nor the refill takes
  // place.
  if (!saveParameter(false)) return;
  ui::CHANGEPOINTER(window(), true);
  pricing::retail::CALCPRICECH(cSupplier);
  ui::CHANGEPOINTER(window(), false);
  if (oMain && oMain->lPrice && oMain->oEditDlg) oMain->oEditDlg->fillBrowser(cSupplier, true);
}

void PricCalcCHPar::changeSupplier() {
  const platform::Value key = CBPRICELIST ? CBPRICELIST->getKey() : platform::Value();
  // cSupplier must change before anything is reloaded: loadParameter reads it directly, and
  // fillListBox fetches it back through the window. A key that is no text clears it.
  cSupplier = key.isText() ? key.text() : std::string();
  loadParameter();
  if (oMain && oMain->oAktionDlg) oMain->oAktionDlg->fillListBox();
  if (oMain && oMain->lPrice && oMain->oEditDlg) oMain->oEditDlg->fillBrowser(cSupplier, true, true);
}

}  // namespace orv::windows::retail
