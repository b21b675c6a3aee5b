// Two phases of create: the stock, thickness and option fields by
// edition and product check, the order-number, remark and reference fields
// with the predefined remarks (" LENS: customize fields "), then the fonts
// of the group captions and header texts, the decentration fields and the
// centration link (" LENS: set Font ").
#include <QLabel>

#include "config/RemarkFile.h"
#include "config/Settings.h"
#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/LensSteps.h"

namespace orv::windows::order {

using lens::Case;
using lens::codeIs;
using lens::codeIsIn;
using lens::Do;
using lens::Step;

namespace {

// The four constants are text numbers for ui::langText, so a changed value changes the caption and
// not the layout. kKnifeEdge is used by both phases, which therefore give the further-option boxes
// the same words.
constexpr int kKnifeEdge = 61;
constexpr int kIndexJQX = 10414;
constexpr int kRemarkTextKWE = 10290;
constexpr int kCentration = 34;

// A static text of the page that no member keeps: it lives as the page's child.
QLabel* pageStatic(QWidget* page, ui::Pos pos, ui::Size size, const std::string& caption,
                   Qt::Alignment align) {
  auto* s = new QLabel(page);
  ui::place(s, pos, size);
  s->setAlignment(align);
  ui::setCaption(s, caption);
  // Qt keeps a child added to an already visible parent hidden until it is shown, so the label
  // needs its own show().
  s->show();
  return s;
}

// The predefined remarks: one entry {key, text} per line of the remark file.
// A line with one field is key and text at once; a line without a field is
// skipped with a log line.
platform::Value readRemarks(const std::string& languageCode) {
  // Used for the log lines only; the file itself is found by readRemarkFile from the language
  // code. "XX" is logged as "Remark_XX.txt".
  const std::string name = "Remark_" + languageCode + ".txt";
  std::vector<platform::Value> entries;
  for (const std::vector<std::string>& fields : config::readRemarkFile(languageCode)) {
    if (fields.empty()) {
      ui::logLine("LENS: " + name + ": a line without key or text is skipped");
      continue;
    }
    // Logged but not skipped: the line still becomes an entry below.
    if (fields.size() == 1)
      ui::logLine("LENS: " + name + ": the line " + fields[0] + " has no text; its key is shown");
    // Fields {"A1"} give the entry {"A1", "A1"}, and {"A1", "Gift", "x"} gives {"A1", "Gift"}:
    // from the third field on, nothing is read. fields[0] is safe to index because empty lines
    // have already been passed over.
    const std::string& text = fields.size() > 1 ? fields[1] : fields[0];
    entries.push_back(platform::Value::newArray({platform::Value(fields[0]), platform::Value(text)}));
  }
  // The entries keep the order of the file, and duplicate keys are not merged. With no usable line
  // the result is an empty array.
  return platform::Value::newArray(std::move(entries));
}

}  // namespace

// ---- the fields by edition, " LENS: customize fields " -------------------------

void Lens::phaseCustomizeFields() {
  const config::Settings ini = config::lensSettings();
  const std::string knife = ui::langText(kKnifeEdge);

  // Stock, RX, CTO and further-option fields: the first case that holds.
  const std::vector<Step> noRX = {
      {Do::Hide, {cLagerRX1, cLagerRX2, lStockRXR, lStockRXL, cRX1, cRX2, lRXR, lRXL}}};
  const std::vector<Step> noOther = {{Do::Hide, {lOtherR, lOtherL, cAndere1, cAndere2}}};
  // Takes the first list by value, so noRX itself stays unchanged for the last case, which runs it
  // on its own.
  const auto join = [](std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The order of the cases is their priority: an edition that meets both the plain-lens and the
  // stock-row decision gets the plain-lens steps alone. The last case holds for every edition and
  // is the default, so a new case has to stand before it.
  lens::runFirst({
      {[this] { return lens::plainLensEntry(edition()); },
       {{Do::Disable, {lCTOR, lCTOL, Prism1R, Prism2R, Base1R, Base2R, Prism1L, Prism2L, Base1L, Base2L}},
        {Do::Hide,
         {cLagerRX1, cLagerRX2, lStockRXR, lStockRXL, cRX1, cRX2, lRXR, lRXL, lOtherR, lOtherL, cAndere1,
          cAndere2}},
        {Do::Disable, {RBDMDevR, RBDMDevL}},
        {Do::Size, {cCTOR, cCTOL}, 108, 24}}},
      // The stock row reads RX, stock, stock-RX per eye; the left eye 318 further right.
      {[this] { return lens::stockRowPerEye(edition()); },
       {{Do::HideDisable, {MidThR, MidThL}},
        {Do::Hide, {cMittendicke1, cMittendicke2}},
        {Do::Caption, {cAndere1, cAndere2}, 0, 0, knife},
        {Do::Size, {cCTOR, cCTOL}, 68, 24},
        {Do::Hide, {lBalanceR, lBalanceL, cAusgleich1, cAusgleich2}},
        {Do::Place, {lRXR}, 360, 376},
        {Do::Place, {cRX1}, 380, 376},
        {Do::Place, {lStockR}, 410, 376},
        {Do::Place, {cLager1}, 430, 376},
        {Do::Size, {cLager1}, 40, 24},
        {Do::Place, {lStockRXR}, 470, 376},
        {Do::Place, {cLagerRX1}, 490, 376},
        {Do::Place, {lRXL}, 678, 376},
        {Do::Place, {cRX2}, 698, 376},
        {Do::Place, {lStockL}, 728, 376},
        {Do::Place, {cLager2}, 748, 376},
        {Do::Size, {cLager2}, 40, 24},
        {Do::Place, {lStockRXL}, 788, 376},
        {Do::Place, {cLagerRX2}, 808, 376}}},
      {[this] { return lens::hidesRxAndOtherBoxes(edition()); },
       join(join(noRX, {{Do::Size, {cCTOR, cCTOL}, 68, 24}}), noOther)},
      {[] { return true; }, noRX,
       [&] {
         // With KNIFEEDGE on, the further-option boxes stay in view and serve as knife-edge boxes;
         // phaseFont gives them that caption under the same setting.
         if (!ini.logical("CONFIGURATION", "KNIFEEDGE", false)) lens::run(noOther);
       }},
  });

  // Centre thickness.
  if (lens::hidesCentreThickness(edition()))
    lens::run({{Do::HideDisable, {MidThR, MidThL}}, {Do::Hide, {cMittendicke1, cMittendicke2}}});

  // ---- order number, remark, reduction prism, internal remark, reference ----
  if (cOrdNumbMode != "FREEENTRY" && cOrdNumbMode != "JOBTRAY")
    lens::run({{Do::Hide, {cAuftragsnummer, OrdNumb}}, {Do::Disable, {OrdNumb}}});
  // Hidden fields are still moved by the shifts further down, but no later step of this phase
  // shows Remark or cBemerkung again, so the setting holds.
  if (config::settingCode(ini.text("CONFIGURATION", "REMARK")) == "NO")
    lens::run({{Do::HideDisable, {Remark}}, {Do::Hide, {cBemerkung}}});
  const bool reductionPrism = ini.logical("CONFIGURATION", "REDUCTIONPRISM", false);
  if (reductionPrism) {
    // Remark and reference move down 10 already here. The internal-remark branches below therefore
    // leave these four out when the reduction prism is on; listing them there as well would move
    // them 20.
    lens::run({{Do::Shift, {Remark, cBemerkung, Reference, cReferenz}, 0, 10}});
    lReductionprism->setData(true);
  } else {
    lens::run({{Do::Hide, {lReductionprism, cReduktionsprisma}}});
  }
  const bool remarkInt = ini.logical("CONFIGURATION", "REMARKINT", false);
  const bool remarkStruct = ini.logical("CONFIGURATION", "REMARKSTRUCT", false);
  const std::vector<Step> noRemarkInt = {{Do::HideDisable, {RemarkInt}}, {Do::Hide, {cBemerkungInt}}};
  // The internal remark wins over the structured list: with both settings on, the list is built
  // only if the edition hides the internal remark. An edition that hides it without REMARKSTRUCT
  // goes to the second branch too and gets the shifted rows, but neither field.
  if (remarkInt && !lens::hidesInternalRemark(edition())) {
    if (reductionPrism)
      lens::run({{Do::Shift, {RemarkInt, cBemerkungInt, cReduktionsprisma, lReductionprism}, 0, 10}});
    else
      lens::run({{Do::Shift,
                  {RemarkInt, cBemerkungInt, Remark, cBemerkung, Reference, cReferenz, Reference1,
                   cReduktionsprisma},
                  0,
                  10}});
  } else if (remarkInt || remarkStruct) {
    if (reductionPrism)
      lens::run({{Do::Shift, {cReduktionsprisma, lReductionprism}, 0, 10}});
    else
      lens::run(
          {{Do::Shift, {Remark, cBemerkung, Reference, cReferenz, Reference1, cReduktionsprisma}, 0, 10}});
    // Has to run before the edition cases below, which show cBemerkungInt again as the caption of
    // the list and, in one case, RemarkInt as well. Run after them, it would hide both.
    lens::run(noRemarkInt);
    if (remarkStruct) {
      // The right edge is at 646 + 226 = 872, and the editions that resize the list keep it there:
      // the discount list goes to 646 + 66 = 712 with width 160, the extra action to 646 - 70 =
      // 576 with width 296. Change shift and width together.
      RemStruct = new ui::XG_DesignComboBox(this, {646, -95}, {226, 122});
      RemStruct->setObjectName("RemStruct");
      // Repeats the height passed to the constructor; the resizing cases below also keep 122 and
      // change only the width.
      lens::noteListHeight(RemStruct, 122);
      // Without a language object an empty language code is passed on, so the lookup still runs.
      aRemStruct = readRemarks(pub().oLang ? pub().oLang->cLang : std::string());
      RemStruct->FillArray(aRemStruct, true);
      // The shifts are relative and add to those above. For the discount and extra-action lists,
      // Remark ends 20 higher than it began: down 10 (with the reduction prism in its own step,
      // otherwise in this branch), then up 30.
      lens::runEach({
          {[this] { return lens::remarkListHasTextCaption(edition()); },
           {{Do::Caption, {cBemerkungInt}, 0, 0, ui::langText(kRemarkTextKWE)},
            {Do::Show, {cBemerkungInt}},
            {Do::Shift, {cBemerkungInt}, 0, 2},
            {Do::Size, {cBemerkungInt}, 146, 22}}},
          {[this] { return lens::remarkListIsDiscount(edition()); },
           {{Do::Caption, {cBemerkungInt}, 0, 0, "Rabatt (%)"},
            {Do::Caption, {cBemerkung}, 0, 0, "Lieferscheinnr. Erstbestellung"},
            {Do::Show, {cBemerkungInt}},
            {Do::Shift, {Remark}, 136, -30},
            {Do::Shift, {cBemerkung}, 54, -30},
            {Do::Shift, {RemStruct}, 66, 34},
            {Do::Shift, {cBemerkungInt}, 54, 32},
            {Do::Size, {cBemerkungInt}, 140, 22},
            {Do::Size, {RemStruct}, 160, 122},
            {Do::Size, {cBemerkung}, 152, 22},
            {Do::Size, {Remark}, 64, 22}}},
          {[this] { return lens::remarkListIsExtraAction(edition()); },
           {{Do::Caption, {cBemerkungInt}, 0, 0, "Zusatzaktion"},
            {Do::Show, {cBemerkungInt}},
            {Do::Shift, {Remark, cBemerkung}, 0, -30},
            {Do::Shift, {RemStruct}, -70, 34},
            {Do::Shift, {cBemerkungInt}, 0, 32},
            {Do::Size, {RemStruct}, 296, 122}}},
          {[this] { return lens::remarkListIsRouting(edition()); },
           {{Do::Shift, {cBemerkungInt}, 0, 2},
            {Do::Size, {cBemerkungInt}, 146, 22},
            {Do::Caption, {cBemerkungInt}, 0, 0, "Routing Interfaces"},
            {Do::Show, {cBemerkungInt}}}},
          // The internal remark stays in use beside the list.
          {[this] { return lens::keepsInternalRemarkBesideList(edition()); },
           {{Do::Shift, {RemarkInt}, -400, 4}, {Do::Enable, {RemarkInt}}, {Do::Show, {RemarkInt}}}},
      });
    }
  } else {
    lens::run(noRemarkInt);
  }
  // Cleared after all three branches, so the text starts empty whether the internal remark field
  // is in use or not.
  cRemarkInt.clear();

  // A second reference the order tables keep none of would be lost on save.
  if (orv::order::secondReferenceShown()) {
    // The captions by edition are the ones a refused save names them by.
    const orv::order::ReferenceCaption first = orv::order::firstReferenceCaption(cProgType, true);
    const orv::order::ReferenceCaption second = orv::order::secondReferenceCaption(cProgType);
    // cReduktionsprisma is reused as the caption of Reference1. This must follow the
    // reduction-prism and remark steps, since it shows a label they may have hidden and takes the
    // prism box away even where REDUCTIONPRISM is on.
    lens::run(
        {{Do::Show, {Reference1, cReduktionsprisma}},
         {Do::Hide, {lReductionprism}},
         {Do::Caption, {cReduktionsprisma}, 0, 0, ui::langText(second.text) + std::string(second.suffix)},
         {Do::Caption, {cReferenz}, 0, 0, ui::langText(first.text)}});
    if (lens::shortSecondReference(edition())) Reference1->bufferLength(16);
  } else {
    // Only the field goes: cReduktionsprisma keeps the state the reduction-prism setting gave it,
    // as it still captions that box.
    lens::run({{Do::HideDisable, {Reference1}}});
  }

  // ---- option rows of three editions ----
  const auto underBaseCurves = [this](int y, const std::string& caption) {
    // One label per eye at the same height; the left one stands 787 - 469 = 318 further right, the
    // same distance as in the stock row.
    pageStatic(this, {787, y}, {90, 20}, caption, Qt::AlignCenter);
    pageStatic(this, {469, y}, {90, 20}, caption, Qt::AlignCenter);
  };
  const std::vector<QWidget*> uvHardClean = {lCleanR, cClean1, lHardR, cHart1, lUVR, cUV1,    lCleanL,
                                             cClean2, lHardL,  cHart2, lUVL,   cUV2, cUVClean};
  lens::runEach({
      {[this] { return lens::baseCurvesInIndex153(edition()); },
       {{Do::Shift, {cBasiskurve1, cBasiskurve2}, 0, 14},
        {Do::Hide, uvHardClean},
        {Do::Hide, {lEllipticR, lEllipticL, cEllipse1, cEllipse2}},
        {Do::Shift,
         {cSonder, lAddOn1R, lAddOn1L, cAddOn1R, cAddOn1L, lAddOn2R, lAddOn2L, cAddOn2R, cAddOn2L, lAddOn3R,
          lAddOn3L, cAddOn3R, cAddOn3L},
         0,
         24}},
       [&] {
         underBaseCurves(116, "dpt in Index 1.53");
         // The flag goes with the row: both cases that hide uvHardClean clear it, while the third
         // leaves row and flag alone.
         lUVHardClean = false;
       }},
      // The elliptic controls stay.
      {[this] { return lens::hidesUvHardCleanRow(edition()); },
       {{Do::Hide, uvHardClean}},
       [this] { lUVHardClean = false; }},
      {[this] { return lens::baseCurvesCaptionedIndex(edition()); },
       {{Do::Shift, {cBasiskurve1, cBasiskurve2}, 0, -6}},
       [&] { underBaseCurves(136, ui::langText(kIndexJQX)); }},
  });
}

// ---- fonts and centration, " LENS: set Font " ----------------------------------

void Lens::phaseFont() {
  const std::vector<QWidget*> groups = {cRefraktion, cProdukt, cKunde,      cStatus,
                                        cGeometrie,  cPrismen, cZentrierung};
  const std::vector<QWidget*> header = {cReferenz, StCustNumb, StCustName, EntryDate, SendDate, NumbStat};
  // Null entries are passed over, so a control that was not created may stay in the lists.
  const auto give = [](const std::vector<QWidget*>& controls, const QFont& font) {
    for (QWidget* c : controls)
      if (c) c->setFont(font);
  };
  give(groups, ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  give({OrderInfo}, ui::fontFromCompoundName("16.Arial Fett Kursiv"));
  give(header, ui::fontFromCompoundName("10.Arial Fett"));
  // The program-wide font objects draw the configured code page.
  if (pub().nPubCodePage > 0) {
    // A second pass over the same controls, so it must come after the named fonts to replace them.
    // The draft caption and the prices get a font only here; without a code page they keep the one
    // they have.
    give(groups, ui::pubFont(ui::PubFont::Arial9FettKurs));
    give({OrderInfo}, ui::pubFont(ui::PubFont::Arial16FettKurs));
    give(header, ui::pubFont(ui::PubFont::Arial10Fett));
    give({cAlsEntwurf, PriceLens, PriceOpt, PriceFrame, PriceTot}, ui::pubFont(ui::PubFont::Arial10Fett));
  }
  // Later operations decide whether the decentration fields are shown again.
  lens::run({{Do::Hide, {DecXR, DecXL, DecYR, DecYL}}, {Do::Disable, {DecXR, DecXL, DecYR, DecYL}}});
  if (lDecenter) {
    // The fonts must be given before this point: groups still holds the deleted caption, so it may
    // not be passed to give again afterwards. The link is not in that list and gets no group font
    // here.
    delete cZentrierung;
    auto* link = new ui::XG_DesignUnderScoreButton(this, {748, 508}, {100, 24});
    link->setObjectName("cZentrierung");
    link->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::setCaption(link, ui::langText(kCentration) + " >>");
    link->nCol = ui::clr::Blue;
    link->create();
    // The lens product is looked up when the event comes, not when the link is built, so a later
    // order dialog is respected; without a dialog setCentering receives null.
    ui::onHelpRequest(
        link, [this] { setCentering(oOrderDlg ? oOrderDlg->lensProduct(true).get() : nullptr, true); });
    cZentrierung = link;
    // Registers the link under the name of the caption it replaces, so that the name no longer
    // stands for the deleted widget.
    replaceMember("cZentrierung", link);
  }
  // Completes the default case of phaseCustomizeFields, which leaves these boxes visible under
  // this setting. Where an edition has hidden them, only the text changes.
  if (config::lensSettings().logical("CONFIGURATION", "KNIFEEDGE", false))
    lens::run({{Do::Caption, {cAndere1, cAndere2}, 0, 0, ui::langText(kKnifeEdge)}});
}

}  // namespace orv::windows::order
