// The phases of create from " LENS: set design" to " LENS: set selection":
// the selection panel and its lists, the order-kind boxes, the product-group
// boxes and defaults, the first filling of the lens lists and the user
// actions of the panel and of the sides.
#include <exception>
#include <string_view>
#include <vector>

#include "catalogue/selection/Order_Info.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Actions.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensEditions.h"
#include "windows/order/lens/LensPanelActions.h"
#include "windows/order/lens/LensSelectionView.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {

using lens::hideControl;
using lens::onItemSelected;
using lens::shiftControl;

namespace {

// The items of a key of section PRODUCT as {value, caption} entries.
platform::Value productItems(std::string_view key) {
  // Without the lens settings the result is an array with no rows, which emptyItems treats like a
  // key without items. An item without a caption shows its value.
  platform::Array rows;
  if (pub().oLensIni)
    for (const config::IniItem& item : pub().oLensIni->getItems("PRODUCT", key))
      rows.push_back(platform::Value::newArray(
          {platform::Value(item.value), platform::Value(item.caption.value_or(item.value))}));
  return platform::Value::newArray(std::move(rows));
}

// Anything that is not an array counts as empty too, so callers may fill a list box whenever this
// is false.
bool emptyItems(const platform::Value& items) {
  return !items.isArray() || !items.array() || items.array()->empty();
}

// An empty text is not a number here, and signs, blanks and decimal points are refused.
// phaseRadioBoxes uses it to decide whether a group code may be padded with a zero.
bool isDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// ---- the supplier design and the panel's lists, " LENS: set design" ------------

void Lens::phaseDesign() {
  setSupplierDesign();
  // A key without items hides the whole frame, not just the list, so no empty box is shown. The
  // box itself is not removed, which is why the handlers below can be attached without asking
  // whether it was filled.
  const auto fillOrHide = [this](std::string_view key, const char* frame, const char* combo) {
    const platform::Value items = productItems(key);
    if (emptyItems(items))
      hideControl(panelFrame(frame));
    else
      panelCombo(combo)->FillArray(items);
  };
  if (cSelection == "VQI SQL") {
    fillOrHide("ORDERTYPE", "OrderType", "cOrderType");
    fillOrHide("TYPE", "Type", "cType");
    fillOrHide("ORDER", "Order", "cOrder");
    // A change of the order type refills nothing, hence the empty action. SaveData reads the box
    // when the order is saved.
    onItemSelected(panelCombo("cOrderType"), [] {});
    onItemSelected(panelCombo("cType"), [this] { fillLensInfo(); });
    onItemSelected(panelCombo("cOrder"), [this] { setSpectacle(); });
  } else if (cSelection == "UWA") {
    fillOrHide("TYPE", "Type", "cType");
    fillOrHide("ORDER", "Order", "cOrder");
    // Unlike Type and Order, these three have no frame hidden when their key has no items. The box
    // is then passed over: not filled, and given no action in this loop.
    for (const auto& [key, combo] : {std::pair{"MATCODE", "cMaterial"}, std::pair{"MATPHOTO", "cPhoto"},
                                     std::pair{"PROGLEN", "CBProgLen"}}) {
      const platform::Value items = productItems(key);
      if (emptyItems(items)) continue;
      panelCombo(combo)->FillArray(items);
      onItemSelected(panelCombo(combo), [this] { fillLensInfo(); });
    }
    onItemSelected(panelCombo("cType"), [this] { fillLensInfo(); });
    onItemSelected(panelCombo("cOrder"), [this] { setSpectacle(); });
  } else if (cSelection == "VAR") {
    // For this panel the lists are not filled from the PRODUCT section here; only the actions are
    // attached.
    for (const char* combo : {"cMaterial", "cPhoto", "CBProgLen", "cType"})
      onItemSelected(panelCombo(combo), [this] { fillLensInfo(); });
    onItemSelected(panelCombo("cOrder"), [this] { setSpectacle(); });
  }
  if (lens::framedOrderCaptions(edition()) && cSelection != "VAR") {
    panelBox("lGlazing")->setSize({120, 24});
    ui::setCaption(panelBox("lGlazing"), "Fassung kommt");
    ui::setCaption(panelBox("lSpect"), "Komplettbrille");
  }
  if (config::lensSettings().logical("PRODUCT", "SEARCHLENSCODE", false)) createSearchCode();
  if (config::lensSettings().text("ORDER", "TYPE") == "NO") {
    hideControl(panelFrame("Order"));
    if (!listPanel() && cSelection != "VAR") {
      // The frames move by the same distance as each other, so their spacing stays as it was.
      for (const char* frame : {"Material", "Type", "Group"}) shiftControl(panelFrame(frame), {0, 60});
      if (lens::designHasOwnBrandBoxes(config::edition()))
        for (const char* frame : {"XokBox", "JowBox"}) shiftControl(panelFrame(frame), {0, 60});
    }
  }
  // Shifts are relative and add up. On a generated panel whose ORDER TYPE is "NO", Type and Group
  // have already moved by 60 and end up 160 away from their first place. For the same reason this
  // phase must not run twice on one panel.
  if (lens::ordersAsWebshop(edition())) {
    hideControl(panelFrame("Material"));
    shiftControl(panelFrame("Type"), {0, 100});
    shiftControl(panelFrame("Group"), {0, 100});
  }
}

// ---- the order-kind boxes, " LENS: set glaz/spec" ------------------------------

void Lens::phaseGlazingSpectacle() {
  // Without an order window neither kind is offered, and the whole adaptation of the panel below
  // is skipped.
  const bool spectacle = oOrderDlg && oOrderDlg->offers(HostOffer::Spectacle);
  const bool glazing = oOrderDlg && oOrderDlg->offers(HostOffer::Glazing);
  // True for the panel with radio boxes. The list panels and "VAR" choose the order kind in a list
  // and have no such boxes to move.
  const bool generated = !listPanel() && cSelection != "VAR";
  // Without a panel (no row of the panel table) there are no boxes to adapt.
  if (nPanelRow != 0 && generated && (spectacle || glazing)) {
    ui::XG_DesignRadioBox* spect = panelBox("lSpect");
    ui::XG_DesignRadioBox* glaz = panelBox("lGlazing");
    ui::XG_DesignRadioBox* remEdge = panelBox("lRemEdge");
    ui::XG_DesignRadioBox* standard = panelBox("lStandard");
    // A kind that is not offered is disabled as well as hidden. The two boxes handled after the
    // loop do not depend on an offer and get their action in any case.
    for (auto [box, offered] : {std::pair{spect, spectacle}, std::pair{glaz, glazing}}) {
      if (offered) {
        box->show();
        ui::onHelpRequest(box, [this] { setSpectacle(); });
      } else {
        box->hide();
        box->disable();
      }
    }
    ui::onHelpRequest(remEdge, [this] { setSpectacle(); });
    ui::onHelpRequest(standard, [this] { setSpectacle(); });
    const lens::OrderKindLayout layout = lens::orderKindLayout(config::edition());
    if (layout == lens::OrderKindLayout::Stacked) {
      spect->setSize({100, 24});
      spect->setPos({28, 4});
      remEdge->setPos({28, 24});
      standard->setPos({28, 44});
      // The other caption is set in this layout only; the two further layouts keep the present
      // one.
      if (config::lensSettings().logical("CONFIGURATION", "SECONDPAIR", false))
        ui::setCaption(spect, ui::langText(10196));
    }
    const auto shiftGroups = [this](std::initializer_list<const char*> frames, ui::Pos d) {
      for (const char* f : frames) shiftControl(panelFrame(f), d);
    };
    // These first positions hold for three rows, when no glazing is offered: 4, 24 and 44.
    if (layout == lens::OrderKindLayout::StackedWithGlazing) {
      spect->setSize({100, 24});
      spect->setPos({28, 4});
      remEdge->setPos({28, 24});
      standard->setPos({28, 44});
      // Glazing takes the second row, so the two boxes after it move down the list by one step of
      // 20, to 44 and 64.
      if (glazing) {
        glaz->setSize({100, 24});
        spect->setPos({28, 4});
        glaz->setPos({28, 24});
        remEdge->setPos({28, 44});
        standard->setPos({28, 64});
      }
      // Runs with or without glazing, so the groups stand at the same place in both cases.
      shiftGroups({"Order", "Material", "Type", "Group"}, {0, -20});
    }
    if (layout == lens::OrderKindLayout::FittedToOffers) {
      QWidget* order = panelFrame("Order");
      // Four boxes need the frame of height 100, with rows 22 apart at 4, 26, 48 and 70. With one
      // kind offered, three boxes at 4, 28 and 52 fit into 80. The groups are shifted by 50 or 30
      // to match, so frame size, rows and shift have to be changed together.
      if (spectacle && glazing) {
        lens::sizeTo(order, {132, 100});
        spect->setSize({100, 24});
        glaz->setSize({100, 24});
        spect->setPos({28, 4});
        glaz->setPos({28, 26});
        remEdge->setPos({28, 48});
        standard->setPos({28, 70});
        shiftGroups({"Order", "Material", "Group", "Type"}, {0, -50});
      } else {
        // The outer condition requires at least one offer and the branch above took the case of
        // both, so exactly one is offered here.
        ui::XG_DesignRadioBox* offered = spectacle ? spect : glaz;
        lens::sizeTo(order, {132, 80});
        offered->setSize({100, 24});
        offered->setPos({28, 4});
        remEdge->setPos({28, 28});
        standard->setPos({28, 52});
        shiftGroups({"Order", "Material", "Group", "Type"}, {0, -30});
      }
    }
  }
  // The single diameter fields and their dashes start hidden, on panels of every kind. This fits
  // phaseRadioBoxes, which ticks the list buttons RBDMListR and RBDMListL as the start choice.
  for (ui::XG_DesignSLE* f : {DM1R, DM2R, DMGR}) {
    lens::hide(f);
    lens::disable(f);
  }
  lens::hide(cStrichR);
  for (ui::XG_DesignSLE* f : {DM1L, DM2L, DMGL}) {
    lens::hide(f);
    lens::disable(f);
  }
  lens::hide(cStrichL);
}

// ---- the product-group boxes and defaults, " LENS: set radio boxes" ------------

void Lens::phaseRadioBoxes() {
  const config::Settings ini = config::lensSettings();
  const bool var = cSelection == "VAR";
  const bool vqiOrUwa = listPanel();
  const bool anyPanel = nPanelRow != 0;
  const auto box = [this](const char* name) { return panelBox(name); };
  // The member lSingle set here is a property of the box and has nothing to do with the box named
  // "lSingle". Where both are needed it is set before the tick, so that setData already meets the
  // box in its final mode.
  const auto group = [&](const char* name) { box(name)->lSingle = false; };
  const auto single = [&](const char* name) { box(name)->lSingle = true; };
  const auto tick = [&](const char* name) { box(name)->setData(true); };
  const auto untick = [&](const char* name) { box(name)->setData(false); };
  const config::Edition page = edition();
  if (anyPanel && !var) {
    const std::string salesType = ini.text("ORDER", "SALESTYPE");
    if (lSqlStorage && salesType != "NO" && !lens::withoutSalesTypeBoxes(page) && cSelection != "VQI SQL") {
      group("lRegular");
      tick("lRegular");
    }
    // CONFIGURATION TYPE itself here, without the page's fallback to MEROVANT TYPE.
    const config::Edition configured = config::edition(ini);
    // This reads SALESTYPE as a logical value, while the test above compares its text with "NO".
    // The shift comes on top of those made in phaseDesign and phaseGlazingSpectacle.
    if (config::storageFor(config::StoragePurpose::Installation) == config::StorageMode::Sql &&
        !ini.logical("ORDER", "SALESTYPE", true) && !lens::withoutSalesTypeBoxes(configured) &&
        cSelection != "VQI SQL") {
      hideControl(panelFrame("OrderType"));
      for (const char* f : {"Order", "Material", "Group", "Type"}) shiftControl(panelFrame(f), {0, 100});
    }
    if (lens::groupsBrandBox(page)) group("lMarke");
    if (!vqiOrUwa) group("lStandard");
    if (cSelection != "UWA") group("lPlastic");
    group("lSingle");
    if (lens::groupsSpecificBox(page)) group("lSpecific");
    if (!vqiOrUwa) {
      // These ticks are the general defaults. The blocks for particular editions further down
      // change them again and therefore have to stay behind: the webshop block, for instance,
      // unticks the lMarke ticked here.
      tick("lMarke");
      tick("lStandard");
    }
    if (cSelection != "UWA") tick("lPlastic");
    tick("lSingle");
    if (lens::remoteEdgingOnly(page)) {
      tick("lRemEdge");
      box("lStandard")->disable();
      box("lStandard")->hide();
    }
    // Both boxes are made single and then both ticked, so in these editions brand and net start
    // out chosen together.
    if (lens::separateBrandAndNet(page)) {
      single("lMarke");
      single("lNetto");
      tick("lNetto");
      tick("lMarke");
    }
    if (lens::brandBoxIsWebshop(page)) {
      single("lMarke");
      ui::setCaption(box("lMarke"), "Webshop");
      box("lNetto")->hide();
      untick("lMarke");
    }
    if (lens::hasPrivateLabelBox(page)) {
      single("lMarke");
      single("lStandardPL");
      single("lNetto");
      tick("lMarke");
      untick("lStandardPL");
      untick("lNetto");
    }
  }
  // Has to follow the edition blocks, because it overrules them. In a private label edition lNetto
  // and lStandardPL were just unticked; without lBrand they are ticked again and hidden, so the
  // user can't change them.
  if (anyPanel && !lBrand) {
    if (vqiOrUwa || var) {
      hideControl(panelFrame("Type"));
    } else {
      for (const char* name : {"lNetto", "lMarke"}) {
        single(name);
        tick(name);
        box(name)->hide();
      }
      if (lens::hasPrivateLabelBox(page)) {
        single("lStandardPL");
        tick("lStandardPL");
        box("lStandardPL")->hide();
      }
    }
  }
  // Any of the three sources is enough. It comes after the tick of lSingle, so the progressive
  // group is the last one chosen.
  if (anyPanel && !var &&
      (lens::designTicksProgressive(config::edition(ini)) || lens::startTicksProgressive(page) ||
       ini.text("ORDER", "DEFAULTGROUP") == "PR"))
    tick("lProgressiv");
  // Holds the code of the order kind the panel starts with. Each branch below that presets a kind
  // changes it too, so that the two agree.
  cOldType = "N";
  const std::string defaultType = config::userSettings().text("ORDER", "DEFAULTTYPE");
  if (var) {
    const std::string code = defaultType == "REMEDGE"     ? "E"
                             : defaultType == "GLAZING"   ? "G"
                             : defaultType == "SPECTACLE" ? "S"
                                                          : "N";
    // The cast gives null when the selection is missing or of another class. The panel calls are
    // then left out, but cOldType is still set.
    auto* panel = qobject_cast<selection::SelectionVAR*>(oSelection.data());
    if (panel) panel->setOrderType(code);
    cOldType = code;
    std::string groupCode = config::userSettings().text("ORDER", "DEFAULTGROUP", "01");
    // A default group without a leading number falls back to the first item. "PR", which the
    // generated panel understands as progressive, therefore becomes "01" here.
    if (platform::leadingNumber(groupCode) == 0) groupCode = "01";
    const config::Settings shell(oShellPrivate);
    std::string item = shell.text("SELECTION", "ITEM" + groupCode);
    // "1" names the item the settings number "01".
    if (item.empty() && isDigits(groupCode) && groupCode.size() < 2)
      item = shell.text("SELECTION", "ITEM" + std::string(2 - groupCode.size(), '0') + groupCode);
    // From an item such as "S;12" the panel gets "S", the first character of the first piece, and
    // "12", the whole second piece.
    const std::vector<std::string> pieces = config::SPLITTEXT(item, ";", true, 4);
    if (panel) panel->setData("2", 0.0, false, false, false, pieces[0].substr(0, 1), pieces[1], false);
  } else if (vqiOrUwa) {
    // A word that matches none of the three leaves the list at its own choice and cOldType at "N".
    for (const auto& [word, code] :
         {std::pair{"REMEDGE", "E"}, std::pair{"GLAZING", "G"}, std::pair{"SPECTACLE", "S"}})
      if (defaultType == word) {
        panelCombo("cOrder")->setKey(platform::Value(code));
        cOldType = code;
      }
  } else if (anyPanel) {
    // SPECTACLE has no branch here: on a generated panel that default leaves the boxes as they
    // were ticked above and cOldType at "N".
    if (defaultType == "REMEDGE") {
      tick("lRemEdge");
      cOldType = "E";
    } else if (defaultType == "GLAZING") {
      tick("lGlazing");
      cOldType = "G";
    }
  }
  if (anyPanel && !var && ini.logical("PRODUCT", "SECONDGROUP", false)) {
    // The action keeps its own copy of the pointer b, because the loop variable is gone by the
    // time the user clicks.
    const auto second = [this](const std::vector<std::string_view>& names) {
      for (std::string_view n : names) {
        ui::XG_DesignRadioBox* b = panelBox(n);
        ui::onRightClick(b, [this, b] { setSecondType(b); });
      }
    };
    second({"lSingle", "lMulti", "lProgressiv", "lDegressiv", "lIndividual", "lOther"});
    second(lens::secondGroupBoxes(page));
    // The boxes are only hidden; whatever ticks they got above remain in force.
    if (lens::secondGroupHidesBrandAndNet(page)) {
      box("lMarke")->hide();
      box("lNetto")->hide();
    }
  }
  ui::setBackground(SelectionFrame,
                    ui::rgbColor(config::Settings(oShellPrivate).colour("COLOR", "CONTROLBAR")));
  // Both eyes start as ordered, and SaveData later skips a side whose box is not ticked. With the
  // list buttons ticked it takes the diameters from the key of the list, not from the deviating
  // values.
  lRight->setData(true);
  lLeft->setData(true);
  RBDMListR->setData(true);
  RBDMListL->setData(true);
  if (ini.logical("PRODUCT", "SETSTOCK", false)) {
    lStockR->setData(true);
    lStockL->setData(true);
  }
}

// ---- the first filling of the lens lists, " LENS: fill lens info" --------------

void Lens::phaseFillLensInfo() { fillLensInfo(); }

// ---- the actions of the panel and the sides, " LENS: set selection" ------------

void Lens::phaseSelection() {
  const auto refill = [this](const std::vector<std::string_view>& names) {
    for (std::string_view n : names) ui::onHelpRequest(panelBox(n), [this] { fillLensInfo(); });
  };
  // A new choice of the first group drops oSecond. It has to be cleared before fillLensInfo runs,
  // otherwise the lists would still be filled with the second group in place.
  const auto refillFirst = [this](const std::vector<std::string_view>& names) {
    for (std::string_view n : names)
      ui::onHelpRequest(panelBox(n), [this] {
        oSecond = nullptr;
        fillLensInfo();
      });
  };
  const config::Edition page = edition();
  if (cSelection != "VAR" && nPanelRow != 0) {
    // The list panel has no material boxes to attach to, so its material and photo lists take
    // their place. Here they get the action whether or not phaseDesign found items for them.
    if (cSelection == "UWA") {
      onItemSelected(panelCombo("cMaterial"), [this] { fillLensInfo(); });
      onItemSelected(panelCombo("cPhoto"), [this] { fillLensInfo(); });
    } else {
      refill({"lGlass", "lPlastic", "lPolyCarb"});
      refill(lens::materialRefillBoxes(page));
    }
    refillFirst({"lSingle", "lMulti", "lProgressiv", "lIndividual", "lOther", "lDegressiv"});
    refillFirst(lens::groupRefillBoxes(page));
    if (cSelection == "UWA") refillFirst({"lIndSI", "lConvSI", "vOdodoRA", "zEza", "lIndPR"});
    if (!listPanel()) {
      refill({"lMarke", "lNetto"});
      if (lens::hasPrivateLabelBox(page)) refill({"lStandardPL"});
    }
    // The brand box only toggles.
    if (lens::brandBoxIsWebshop(page)) ui::onHelpRequest(panelBox("lMarke"), [] {});
  }
  // Each action holds its own copy of b, so that the method knows which button was pressed after
  // the loop has ended. The loop below does the same.
  for (ui::XG_DesignRadioButton* b : {RBDMDevR, RBDMDevL, RBDMListR, RBDMListL})
    ui::onHelpRequest(b, [this, b] { setDMListDev(b); });
  for (ui::XG_DesignCheckBox* b : {lRXR, lRXL, lStockRXR, lStockRXL, lStockR, lStockL})
    ui::onHelpRequest(b, [this, b] { checkStock(b); });
  if (lens::balanceLooksUpLens(page)) {
    const auto balance = [this](ui::XG_DesignCheckBox* box, bool right) {
      // Only a tick starts the lookup; removing it changes nothing here.
      if (!box->getData()) return;
      if (oOrderDlg && oOrderDlg->selectionInfo()) {
        catalogue::selection::Order_Info& info = *oOrderDlg->selectionInfo();
        catalogue::selection::Order_Info_Side& side = *(right ? info.oSideR : info.oSideL);
        // getTypeGroupMat takes the current choices from the page and must run before the side
        // looks up its lens. A failure is logged and goes no further, so the refraction check at
        // the end takes place all the same, as it does without any selection info.
        try {
          info.getTypeGroupMat(lens::LensSelectionView(*this));
          side.getLensMTB();
        } catch (const std::exception& e) {
          ui::logLine(std::string("LENS: balance lens lookup failed: ") + e.what());
        }
        // The side's list stays empty in the check below.
        saysListCut("balance lens lookup", side.cListError);
      }
      checkRefraction(right ? SphereR : SphereL, true);
    };
    // The lambda balance is captured by copy, since it is a local of this phase and the action
    // runs long after the phase has returned.
    ui::onHelpRequest(lBalanceR, [this, balance] { balance(lBalanceR, true); });
    ui::onHelpRequest(lBalanceL, [this, balance] { balance(lBalanceL, false); });
  } else {
    // In these editions balance can be ticked on one side only. The clicked side is refilled
    // first; the other one is refilled only if it lost its tick.
    ui::onHelpRequest(lBalanceR, [this] {
      fillLensInfo("R");
      if (lBalanceL->getData()) {
        // The tick must go before the refill, so that the left lists are built without balance.
        lBalanceL->setData(false);
        fillLensInfo("L");
      }
    });
    ui::onHelpRequest(lBalanceL, [this] {
      fillLensInfo("L");
      if (lBalanceR->getData()) {
        lBalanceR->setData(false);
        fillLensInfo("R");
      }
    });
  }
  // The last argument of setUVHardCleanL names the side that was clicked, here and in the calls
  // below. The diameters of that side are refilled first, then the tick is passed to the coupling.
  ui::onHelpRequest(lEllipticR, [this] {
    fillDiameter("R", false);
    setUVHardCleanL(lEllipticR, lEllipticL, "R");
  });
  ui::onHelpRequest(lEllipticL, [this] {
    fillDiameter("L", false);
    setUVHardCleanL(lEllipticR, lEllipticL, "L");
  });
  ui::onHelpRequest(cRechts, [this] { setSide("L"); });
  ui::onHelpRequest(cLinks, [this] { setSide("R"); });
  // Gives the left boxes an action as well. It is called only for the editions that close a
  // thickness field; in the others this phase attaches the coupling of hard, UV, clean and other
  // to the right box alone.
  const auto leftCoupling = [this] {
    ui::onHelpRequest(lHardL, [this] { setUVHardCleanL(lHardR, lHardL, "L"); });
    ui::onHelpRequest(lUVL, [this] { setUVHardCleanL(lUVR, lUVL, "L"); });
    ui::onHelpRequest(lCleanL, [this] { setUVHardCleanL(lCleanR, lCleanL, "L"); });
    ui::onHelpRequest(lOtherL, [this] { setUVHardCleanL(lOtherR, lOtherL, "L"); });
  };
  // Disabling is not enough: saveRefraction reads the text of the thickness fields without asking
  // whether they are enabled. Emptying them keeps an old value out of the order.
  const auto emptyAndDisable = [](ui::XG_DesignSLE* right, ui::XG_DesignSLE* left) {
    lens::disable(right);
    lens::disable(left);
    right->setData("");
    left->setData("");
  };
  if (lens::closesEdgeThickness(page)) {
    leftCoupling();
    emptyAndDisable(EdgeThR, EdgeThL);
  }
  if (lens::closesThickness(page)) {
    leftCoupling();
    emptyAndDisable(EdgeThR, EdgeThL);
    emptyAndDisable(MidThR, MidThL);
  }
  ui::onHelpRequest(lHardR, [this] { setUVHardCleanL(lHardR, lHardL, "R"); });
  ui::onHelpRequest(lUVR, [this] { setUVHardCleanL(lUVR, lUVL, "R"); });
  ui::onHelpRequest(lCleanR, [this] { setUVHardCleanL(lCleanR, lCleanL, "R"); });
  // CTO is coupled from both sides in every edition, which is why it is not part of leftCoupling.
  ui::onHelpRequest(lCTOR, [this] { setUVHardCleanL(lCTOR, lCTOL, "R"); });
  ui::onHelpRequest(lCTOL, [this] { setUVHardCleanL(lCTOR, lCTOL, "L"); });
  ui::onHelpRequest(lOtherR, [this] { setUVHardCleanL(lOtherR, lOtherL, "R"); });
  ui::onHelpRequest(lRight, [this] { setRightLeft("R"); });
  ui::onHelpRequest(lLeft, [this] { setRightLeft("L"); });
  onItemSelected(LensTypeR, [this] { setLensType(LensTypeR, "R"); });
  onItemSelected(LensTypeL, [this] { setLensType(LensTypeL, "L"); });
  // The focus moves and the message wait until the focus change is over.
  for (auto [type, sphere] : {std::pair{LensTypeR, SphereR}, std::pair{LensTypeL, SphereL}}) {
    // The lens type can't be chosen before a sphere is entered; blanks count as no entry. The
    // capture sphere = sphere makes a real variable of the structured binding, which C++17 does
    // not allow a lambda to capture directly.
    ui::onSetInputFocus(type, [this, sphere = sphere](QWidget*) {
      if (!platform::allTrim(sphere->getData()).empty()) return;
      ui::queue(this, [sphere] {
        // Focus is set before and after the message, because the message box takes it while open.
        // The second call brings the cursor back to the sphere.
        sphere->setFocus();
        ui::VQ_MSGBOX(ui::langText(8045));
        sphere->setFocus();
      });
    });
  }
  onItemSelected(DiamR, [this] { setDiameter(DiamR, "R"); });
  onItemSelected(DiamL, [this] { setDiameter(DiamL, "L"); });
  // The second argument tells setTintCoat which of the two lists was changed: "T" for tint, "C"
  // for coat.
  onItemSelected(TintR, [this] { setTintCoat("R", "T"); });
  onItemSelected(CoatR, [this] { setTintCoat("R", "C"); });
  onItemSelected(TintL, [this] { setTintCoat("L", "T"); });
  onItemSelected(CoatL, [this] { setTintCoat("L", "C"); });
  // The right base curve is carried over to the left only while both sides have the same lens
  // type, and a change on the left is not carried back. Two empty keys count as the same, but a
  // text "12" and a number 12 do not, since the kinds must match as well.
  onItemSelected(CBBaseCurveR, [this] {
    const platform::Value r = LensTypeR->getKey(), l = LensTypeL->getKey();
    const bool same = (r.isText() && l.isText() && r.text() == l.text()) ||
                      (r.isNumber() && l.isNumber() && r.number() == l.number()) || (r.isNil() && l.isNil());
    if (same) CBBaseCurveL->setKey(CBBaseCurveR->getKey());
  });
}

}  // namespace orv::windows::order
