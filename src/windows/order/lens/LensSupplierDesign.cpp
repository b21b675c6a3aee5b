// setSupplierDesign: the selection panel of the installation (the panel
// table), its set-up, the box set-up of each panel row, the supplier
// choice box and the range filter, and the order of the later blocks.
#include <span>
#include <string_view>

#include "catalogue/selection/BrandBoxes.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensPanelActions.h"
#include "windows/selection/SelectionPanel.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {

namespace brand = catalogue::selection::brand;

using lens::codeContains;
using lens::hideControl;
using lens::shiftControl;

// ---- the panel accessor by kind ---------------------------------------------------

ui::XG_DesignRadioBox* Lens::panelBox(std::string_view member) {
  // Callers use the result without a null test, so a name the panel lacks must still yield a box.
  // The set-up in setPanelBoxes relies on this when a panel has only some of the members or was
  // not created at all.
  return panel<ui::XG_DesignRadioBox>(member);
}

ui::XG_DesignComboBox* Lens::panelCombo(std::string_view member) {
  return panel<ui::XG_DesignComboBox>(member);
}

// Returns a plain QWidget because frames and labels of the panel are only hidden or moved,
// whatever their class. A real member is looked up in oSelection itself.
QWidget* Lens::panelFrame(std::string_view member) {
  // A missing frame is an inert box: hiding or moving it goes nowhere.
  if (panelHas(member)) return selection::panelMember(oSelection.data(), member);
  return panel<ui::XG_DesignRadioBox>(member);
}

// ---- the panel table ----------------------------------------------------------------

namespace {

using config::EditionMatch;

// Links a code to the panel class to create and to the selection code the page then works with.
// The two are separate: row 14 has a class of its own but runs under the selection "VQR", while
// rows 5, 8 and 15 share one class outside SQL storage. row is the number setPanelBoxes switches
// on, so it must stay in step with the cases there.
struct PanelRow {
  EditionMatch match;  // exactly, a part of its list, or held by the code
  bool byEdition;      // CONFIGURATION TYPE decides, not the design code
  std::string_view codes;
  int row;
  std::string_view className, selection;
  // On SQL storage, when it has a panel of its own there.
  std::string_view sqlClassName, sqlSelection;
  // The panel code is the design code itself.
  bool designSelection = false;
};

// The first row that holds makes the page's panel.
constexpr PanelRow kPanelTable[] = {
    {EditionMatch::Is, false, "KWE", 2, "_SELECTIONKWE", "KWE", {}, {}},
    {EditionMatch::Is, false, "QOD", 3, "_SELECTIONQOD", "QOD", {}, {}},
    {EditionMatch::Is, false, "XUH", 4, "_SELECTIONXUH", "XUH", {}, {}},
    {EditionMatch::Is, false, "YUF", 5, "_SELECTIONVQR", "VQR", "_SELECTIONVQR_SQL", "VQR SQL"},
    {EditionMatch::Within, false, "UZU", 6, "_SELECTIONUZU", "UZU", {}, {}},
    {EditionMatch::Within, false, "WUB", 7, "_SELECTIONWUB", "WUB", {}, {}},
    {EditionMatch::Within, false, "VQR KOJ UVO K+W WYK UKX KUY JOQ QEM", 8, "_SELECTIONVQR", "VQR",
     "_SELECTIONVQR_SQL", "VQR SQL"},
    {EditionMatch::Within, false, "ZOV", 9, "_SELECTIONZOV", "ZOV", {}, {}},
    {EditionMatch::Within, false, "UWA", 10, "_SELECTIONUWA", {}, {}, {}, true},
    {EditionMatch::Within, false, "QAY", 11, "_SELECTIONQAY", {}, {}, {}, true},
    {EditionMatch::Is, false, "WOX", 12, "_SELECTIONWOX", "WOX", {}, {}},
    {EditionMatch::Is, true, "ZEQ", 13, "_SELECTIONZEQ", "ZEQ", "_SELECTIONZEQ", "ZEQ SQL"},
    {EditionMatch::Is, false, "XAJ", 14, "_SELECTIONXAJ", "VQR", {}, {}},
    {EditionMatch::Holds, false, "KIW", 15, "_SELECTIONVQR", "VQR", {}, {}},
    {EditionMatch::Is, false, "XOK", 16, "_SELECTIONXOK", "XOK", {}, {}},
    {EditionMatch::Is, false, "JQX", 17, "_SELECTIONJQX", "JQX", {}, {}},
};
// Product checks whose list panel (row 8) on SQL storage is their own.
constexpr std::string_view kOwnSqlListPanel[] = {"VQI"};

// The caller passes the design code or the edition type, as the row's byEdition asks; this test
// does not know which one it has.
bool panelRowHolds(const PanelRow& r, std::string_view code) {
  return config::editionMatches(r.match, r.codes, code);
}

}  // namespace

// Works out the panel from its arguments alone and creates nothing, so it can be asked without a
// page. A non-empty ITEM01 wins over the whole table and gives the VAR panel; otherwise the first
// matching row decides, and no match gives nullopt. With design "YUF", "SQL" leads to
// "_SELECTIONVQR_SQL" with "VQR SQL", and other storage to "_SELECTIONVQR" with "VQR".
std::optional<Lens::PanelChoice> Lens::choosePanel(std::string_view item01, std::string_view design,
                                                   std::string_view progType, std::string_view dataAccess,
                                                   std::string_view productCheck) {
  const bool sql = dataAccess == "SQL";
  if (!item01.empty()) return PanelChoice{1, "SelectionVAR", "VAR"};
  for (const PanelRow& r : kPanelTable) {
    // Because the first match ends the search, row order counts: the edition row 13 is reached
    // only when the design code has matched none of the rows before it.
    if (!panelRowHolds(r, r.byEdition ? progType : design)) continue;
    // The product check matters only here, for row 8 on SQL storage. It has to be tested before
    // the row's general SQL panel is taken.
    if (r.row == 8 && sql && config::editionIn(kOwnSqlListPanel, productCheck))
      return PanelChoice{r.row, "_SELECTIONVQI_SQL", "VQI SQL"};
    // sqlSelection alone tells whether a row has an SQL variant. Row 13 repeats its class name
    // there, so only the selection changes, from "ZEQ" to "ZEQ SQL".
    const bool own = sql && !r.sqlSelection.empty();
    std::string selection(r.designSelection ? design : own ? r.sqlSelection : r.selection);
    return PanelChoice{r.row, std::string(own ? r.sqlClassName : r.className), std::move(selection)};
  }
  return std::nullopt;
}

// Goes by the selection code, not the row number, since row 8 also yields panels that do not count
// here.
bool Lens::listPanel() const { return cSelection == "VQI SQL" || cSelection == "UWA"; }

// ---- setSupplierDesign ----------------------------------------------------------------

void Lens::setSupplierDesign() {
  aPageSize = ui::drawingArea(this);
  const std::string design = config::edition().type();
  // lSqlStorage overrides the configured data access, so a page on SQL storage gets the SQL panels
  // whatever cDataAccess says.
  const std::optional<PanelChoice> choice =
      choosePanel(config::shellSettings().text("SELECTION", "ITEM01"), design, cProgType,
                  lSqlStorage ? "SQL" : cDataAccess, cProductCheck);
  // 0 stands for no panel; the numbers of real rows start at 1.
  nPanelRow = choice ? choice->row : 0;
  if (!choice) {
    ui::logLine("LENS: no selection panel for the design code \"" + design + "\"");
  } else if (choice->row == 1) {
    // The VAR panel is wired by hand: it gets its way back to this page through oLensDlg before
    // create() runs. It also skips setPanelBoxes, which has no case for row 1.
    auto* var = new selection::SelectionVAR(SelectionFrame, nullptr, {1, 1}, {166, 540});
    var->setObjectName("oSelection");
    oSelection = var;
    var->oLensDlg = this;
    var->create();
    cSelection = "VAR";
    if (config::lensSettings().logical("PRODUCT", "HIDECLEAN", false)) compactCleanHard();
  } else {
    // Set before the panel is made, so the later blocks and the box set-up can go by it even when
    // the class turns out to be missing.
    cSelection = choice->selection;
    selection::SelectionPanel* p =
        selection::SelectionPanel::make(choice->className, SelectionFrame, nullptr, {1, 1}, {166, 540});
    if (!p) {
      // A class this build lacks: the page goes on without a panel.
      ui::logLine("LENS: no panel class " + choice->className);
    } else {
      p->setObjectName("oSelection");
      oSelection = p;
      p->border = 1;
      p->titleBar = false;
      p->create();
      p->show();
      ui::setBackground(p->drawingArea(), ui::shellColor("COLOR", "CONTROLBAR"));
      p->drawingArea()->setFont(ui::fontFromCompoundName("9.Arial Fett"));
      // With a code page set, this font replaces the one given on the line before, so the order of
      // the two calls matters.
      if (pub().nPubCodePage > 0) p->drawingArea()->setFont(ui::pubFont(ui::PubFont::Arial9Fett));
    }
    // Runs even without a panel object. Its settings that belong to the page, such as lMultiSupp,
    // are still made, and the calls on boxes land on inert ones.
    setPanelBoxes(design);
  }
  setSupplierStrip(design);
  setSupplierRows(design);
  setSupplierFields(design);
}

// A name of its own for one group branch, because both setSupplierDesign and setSupplierRows ask
// for it.
void Lens::compactCleanHard() { applyGroups("CLEANHARD"); }

// ---- the box set-up of each panel row -------------------------------------------

void Lens::setPanelBoxes(const std::string& design) {
  (void)design;
  const auto refill = [this](std::initializer_list<const char*> names) {
    for (const char* n : names) ui::onHelpRequest(panelBox(n), [this] { fillLensInfo(); });
  };
  // Like refill, but also stores the box's group in USER.INI under PRODUCT, GROUP. The refill
  // comes first and does not depend on the write: a missing or unwritable file is only logged. The
  // group is moved into the handler, which outlives this call.
  const auto remember = [this](const char* name, std::string group) {
    ui::onHelpRequest(panelBox(name), [this, group = std::move(group)] {
      fillLensInfo();
      config::TIniFile* user = pub().oUserIni.get();
      if (!user || !user->writeString("PRODUCT", "GROUP", group))
        ui::logLine("LENS: the product group " + group + " could not be stored in USER.INI");
    });
  };
  const auto tick = [this](std::initializer_list<const char*> names) {
    for (const char* n : names) panelBox(n)->setData(true);
  };
  // Starts the panel with the boxes of its brand preset ticked; the names come from BrandBoxes,
  // not from this switch.
  const auto tickBrands = [this](std::string_view panel) {
    for (const char* n : brand::preset(panel)) panelBox(n)->setData(true);
  };
  const auto hideAll = [this](std::initializer_list<const char*> names) {
    for (const char* n : names) hideControl(panelFrame(n));
  };
  const auto hideAndDisable = [this](const char* name) {
    ui::XG_DesignRadioBox* b = panelBox(name);
    b->hide();
    b->disable();
  };
  const bool sports = config::lensSettings().logical("PRODUCT", "SPORTS", true);
  // Without an order dialog neither offer holds, so the boxes that depend on them are taken off
  // the panel.
  const bool spectacle = oOrderDlg && oOrderDlg->offers(HostOffer::Spectacle);
  const bool glazing = oOrderDlg && oOrderDlg->offers(HostOffer::Glazing);

  switch (nPanelRow) {
    case 2:
      remember(brand::kBrenvik, "KWE");
      remember(brand::kPexor, "WUF");
      remember(brand::kKYB, "T+D");
      refill({"lSport", "lOtherSV", "lEcoSV", "lEcoPr", "lEcoDeg", "lIndividDeg", "lOtherDeg"});
      tickBrands("KWE");
      hideAll({"Markebox", "Nettobox"});
      break;
    case 3:
      refill({brand::kVelt, brand::kTrume, brand::kKembra});
      panelBox(brand::kVelt)->lSingle = false;
      tickBrands("QOD");
      refill({"lIndividSV", "lOtherSV"});
      shiftControl(panelBox("lOtherSV"), {-12, 0});
      hideAll({"Markebox", "Nettobox"});
      break;
    case 4:
      refill({"lSport", "lSportPR", "lTrivex", "lDegrConv", "lDegrHD", "lDegrHDFF", "lSportHD", "lVetra"});
      tick({"lNetto"});
      break;
    case 6:
      refill({"lSport", "lSportPR", "lTrivex"});
      tick({"lNetto"});
      break;
    case 7: {
      if (!spectacle) hideAndDisable("lSpect");
      if (!glazing) hideAndDisable("lGlazing");
      const std::string graphic = config::shellSettings().text("CONFIGURATION", "GRAPHICTYPE");
      // The graphic type changes the panel within one row: for "ZUJ" two boxes go and the parts
      // around them move down, by 16 for the frame and 28 for lDegressiv.
      if (graphic == "ZUJ") {
        hideAll({"lGlass", "lMulti"});
        shiftControl(panelFrame("Group"), {0, 16});
        shiftControl(panelBox("lDegressiv"), {0, 28});
        ui::setCaption(panelBox("lPolyCarb"), "Poly / Trivex");
      }
      if (graphic == "KUF") ui::setCaption(panelBox("lPolyCarb"), "Polic / TRX");
      refill({"lSport", "lSportPR", "lSportSI", "lIndSI", "lConvSI"});
      tick({"lNetto"});
      if (!sports) hideAll({"lSport", "lSportSI", "lSportPR"});
      break;
    }
    case 8:
      if (cSelection == "VQI SQL") {
        refill({"lSport", "lIndSI", "lConvSI"});
        if (!sports) hideAll({"lSport"});
      }
      // "VQR SQL" and "VQI SQL" get the range filter, plain "VQR" the supplier choice. The two
      // exclude each other in this row.
      if (codeContains(cSelection, "SQL"))
        setRangeFilter();
      else
        setSupplierChoice();
      break;
    case 10:
      refill({"lOther", "lMulti"});
      break;
    case 11:
      hideAll({"lDesign", "lSpherical", "lAspherical"});
      refill({"lTrivex", "lOther", "lMulti", "lMultiFocal", "lFreeForm"});
      break;
    case 12:
      refill({"lSport", "lIndSI", "lConvSI"});
      tick({"lNetto"});
      if (!sports) hideAll({"lSport"});
      break;
    case 13:
      refill({"lSport", "lIndSI", "lConvSI"});
      if (!sports) hideAll({"lSport"});
      setRangeFilter();
      break;
    case 14: {
      hideAll({"lPolyCarb"});
      hideControl(panelCombo("CBSupplier"));
      hideAll({"cChooseSuppl"});
      shiftControl(panelBox("lGlass"), {0, 20});
      shiftControl(panelFrame("Group"), {0, 20});
      const std::string orderType = config::lensSettings().text("ORDER", "TYPE");
      // A setting that contains "SPEC", is exactly "YES" or is empty keeps the spectacle box; a
      // value such as "NO" hides it. The host must offer spectacles as well.
      const bool keep =
          orderType.find("SPEC") != std::string::npos || orderType == "YES" || orderType.empty();
      if (!spectacle || !keep) hideAll({"lSpect"});
      break;
    }
    case 15:
      ui::setCaption(panelBox("lMulti"), ui::langText(62));
      ui::setCaption(panelBox("lIndividual"), ui::langText(10007));
      ui::setCaption(panelBox("lOther"), ui::langText(10008));
      ui::setCaption(panelBox("lDegressiv"), ui::langText(7053));
      ui::setCaption(panelBox("lPolyCarb"), "Veloria");
      hideControl(panelCombo("CBSupplier"));
      hideAll({"cChooseSuppl"});
      // This row drops the supplier box without looking at the supplier list, so the flag is
      // cleared here as setSupplierChoice would do for a single supplier.
      lMultiSupp = false;
      break;
    case 16: {
      refill({"lSport", "lTrivex", "lDegrConv", "lDegrFF", brand::kXok, brand::kJow});
      tickBrands("XOK");
      // KELVORA is the switch of the brand frames; older installations
      // spell it WENDAK or TARVEN, read only when KELVORA is not there.
      bool brandFrames = false;
      // The first key that exists decides, even when it says no: with KELVORA off and WENDAK on,
      // the frames are hidden. With none of the three present they are hidden too.
      for (const char* key : {"KELVORA", "WENDAK", "TARVEN"})
        if (config::lensSettings().has("CONFIGURATION", key)) {
          brandFrames = config::lensSettings().logical("CONFIGURATION", key, false);
          break;
        }
      if (!brandFrames) {
        hideAll({"XokBox", "JowBox"});
        shiftControl(panelFrame("Group"), {0, 60});
        shiftControl(panelFrame("Material"), {0, 60});
      }
      break;
    }
    case 17:
      remember(brand::kJexa, "JQX");
      remember(brand::kPexor, "WUF");
      remember(brand::kOrbelle, "ORB");
      remember(brand::kMade, "MIG");
      tickBrands("JQX");
      refill({"lSport", "lSportSV", "lIndividSV", "lKomfort", "lTrivex"});
      tick({"lNetto"});
      break;
    default:
      break;
  }
}

// ---- supplier choice box and range filter ---------------------------------------

void Lens::setSupplierChoice() {
  ui::XG_DesignComboBox* box = panelCombo("CBSupplier");
  const std::vector<std::string>& codes = pub().aPubSupp;
  if (codes.size() > 1) {
    lMultiSupp = true;
    std::vector<std::string> texts;
    // texts stays empty without a lens INI, and it may be shorter than the list of codes. With
    // codes A and B and the single text "Alpha", the box shows "Alpha" and "B".
    if (pub().oLensIni) texts = config::lensSettings().list("PRODUCT", "SUPPTEXT");
    platform::Array entries;
    for (size_t i = 0; i < codes.size(); ++i) {
      // A supplier without a text of its own shows its code.
      const std::string& text = i < texts.size() && !texts[i].empty() ? texts[i] : codes[i];
      aSupplier.emplace_back(codes[i], text);
      // Each entry is a pair of code and text, in the order of the supplier codes and of
      // aSupplier.
      entries.push_back(platform::Value::newArray({platform::Value(codes[i]), platform::Value(text)}));
    }
    box->FillArray(platform::Value::newArray(std::move(entries)));
    // All parts move up by the same 68, so their distances to each other and to the choice box
    // stay as they were.
    for (const char* name : {"Type", "Group", "Material", "Order"}) shiftControl(panelFrame(name), {0, -68});
    shiftControl(box, {0, -68});
    shiftControl(panelFrame("cChooseSuppl"), {0, -68});
    lens::onItemSelected(box, [this] { fillLensInfo(); });
  } else {
    hideControl(box);
    hideControl(panelFrame("cChooseSuppl"));
    lMultiSupp = false;
  }
}

// Either opens the range box for the user or takes it off the panel. lRangeFilter records that it
// is open, and checkStock locks and releases the box on panels other than VAR only while that flag
// is set.
void Lens::setRangeFilter() {
  ui::XG_DesignRadioBox* range = panelBox("lRange");
  if (config::lensSettings().logical("PRODUCT", "RANGEFILTER", false)) {
    lRangeFilter = true;
    range->setData(lSetRange);
    ui::onHelpRequest(range, [this] { fillLensInfo(); });
  } else {
    // The hidden box stays ticked, so code that reads it finds the range switched on although
    // nobody can change it.
    range->setData(true);
    range->hide();
    hideControl(panelFrame("Delivery"));
  }
}

// ---- blocks of the supplier strip and the edition fields ----------------------------

}  // namespace orv::windows::order
