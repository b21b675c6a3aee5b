// The selection panel set from a lens product, and the second lens group
// chosen by a right click on a group box.
#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/MessageBoxes.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensEditions.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {

using catalogue::LensProduct;
using lens::codeIsIn;

namespace {

// "occurs in": a piece of the text; an empty value is in none.
bool occursIn(std::string_view value, std::string_view text) { return codeIsIn(value, text); }
// A value shorter than start never matches: substr cuts it at its own end, so an empty value
// begins only with an empty start. "12" begins with "1", while "" doesn't begin with " ".
bool beginsWith(std::string_view value, std::string_view start) {
  return value.substr(0, start.size()) == start;
}

// One line of a decision table: a test and the name of the panel box it stands for. The tests are
// lambdas without captures, because only those convert to the plain function pointer held here;
// whatever a test needs must come in through its two arguments.
struct Row {
  bool (*holds)(const LensProduct&, const config::Edition&);
  const char* box;
};

// The first row that holds names the box; empty when none.
std::string firstBox(const std::vector<Row>& rows, const LensProduct& p, const config::Edition& e) {
  // The order of the rows is the priority. A row placed before another takes over every product
  // that fits both, so moving a row changes the box that is ticked.
  for (const Row& r : rows)
    if (r.holds(p, e)) return r.box;
  return {};
}

// The digits 1 and 2 share one box, so "1" and "2" both give lMulti. An empty cGroup fits no row,
// and the answer is then an empty name.
const std::vector<Row> kPlainRows = {
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "0"; }, "lSingle"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "3"; }, "lProgressiv"},
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "4"; }, "lDegressiv"},
};
// The sport test stands first and so beats the group: a product with lSport and group "3" gives
// lSport, not lProgressiv.
const std::vector<Row> kSportRows = {
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cIndType, "ZOR") || p.lSport; },
     "lSport"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "0"); }, "lSingle"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "3"; }, "lProgressiv"},
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "4"; }, "lDegressiv"},
};
// Group "4" is tested twice. If the edition has the degressive box, the third row takes it; if
// not, it falls through to the last row and shares lProgressiv with group "3".
const std::vector<Row> kGenericRows = {
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "0"; }, "lSingle"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, const config::Edition& e) {
       return p.cGroup == "4" && lens::genericDegressiveBox(e);
     },
     "lDegressiv"},
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "3" || p.cGroup == "4"; },
     "lProgressiv"},
};
// The text is a list of codes parted by blanks, and cIndType has to occur in it. An empty cIndType
// fits neither this test nor the next one, so such a product goes on to the rows by group.
bool individualSV(const LensProduct& p, const config::Edition&) { return occursIn(p.cIndType, "QO1 QO7"); }
bool individualType(const LensProduct& p, const config::Edition&) {
  return occursIn(p.cIndType, "QO2 QO3 QO4 QO5 QO8");
}
// The individual type goes before the group. Group "4" shares lSingle with group "0" here, unlike
// in the main table below, where it has a box of its own.
const std::vector<Row> kIndividualSecondRows = {
    {individualSV, "lIndividSV"},
    {individualType, "lIndividual"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "04"); }, "lSingle"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "3"; }, "lProgressiv"},
};
// The row for "4" leads to lOtherSV, so the same product can have different boxes as main and as
// second group: group "4" without an individual type is lOtherSV here and lSingle above.
const std::vector<Row> kIndividualMainRows = {
    {individualSV, "lIndividSV"},
    {individualType, "lIndividual"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "4"); }, "lOtherSV"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "0"); }, "lSingle"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "3"; }, "lProgressiv"},
};
// Groups "3" and "4" both end in lProgressiv; this table never answers lDegressiv.
const std::vector<Row> kByGroupDigitsRows = {
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "0"); }, "lSingle"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "34"); }, "lProgressiv"},
};
// Builds the table in which cType3 decides before the group: cType3 "I" with group "0" gives
// lIndividual. Only the box for group "3" varies. Row keeps the bare pointer, so groupThree must
// live as long as the table, as the string literals passed below do.
std::vector<Row> freeFormRows(const char* groupThree) {
  return {
      {[](const LensProduct& p, const config::Edition&) { return p.cType3 == "F"; }, "lFreeForm"},
      {[](const LensProduct& p, const config::Edition&) { return p.cType3 == "I"; }, "lIndividual"},
      {[](const LensProduct& p, const config::Edition&) { return p.cType3 == "M"; }, "lMultiFocal"},
      {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "0"; }, "lSingle"},
      {[](const LensProduct& p, const config::Edition&) { return occursIn(p.cGroup, "12"); }, "lMulti"},
      {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "3"; }, groupThree},
      {[](const LensProduct& p, const config::Edition&) { return p.cGroup == "4"; }, "lDegressiv"},
  };
}

const std::vector<Row>& rowsOf(lens::GroupRows rows) {
  using lens::GroupRows;
  // Built once, on the first call, and kept for the whole run, so the reference handed back stays
  // valid.
  static const std::vector<Row> kFreeFormOther = freeFormRows("lOther");
  static const std::vector<Row> kFreeFormProgressive = freeFormRows("lProgressiv");
  switch (rows) {
    case GroupRows::Plain:
      return kPlainRows;
    case GroupRows::Sport:
      return kSportRows;
    case GroupRows::IndividualSecond:
      return kIndividualSecondRows;
    case GroupRows::IndividualMain:
      return kIndividualMainRows;
    case GroupRows::ByGroupDigits:
      return kByGroupDigitsRows;
    case GroupRows::FreeFormOther:
      return kFreeFormOther;
    case GroupRows::FreeFormProgressive:
      return kFreeFormProgressive;
    case GroupRows::Generic:
      break;
  }
  // Also the answer for a value that no case names, so a new GroupRows entry gets the generic
  // table until it has a case here.
  return kGenericRows;
}

std::string secondGroupBox(const LensProduct& p, const config::Edition& e) {
  return firstBox(rowsOf(lens::secondGroupRows(e)), p, e);
}

std::string mainGroupBox(const LensProduct& p, const config::Edition& e) {
  return firstBox(rowsOf(lens::mainGroupRows(e)), p, e);
}

}  // namespace

// Carries the product over to the panel; a null product leaves the page as it was. With cSelection
// "VAR" the panel takes the product's values in one call and the boxes by name are left out.
// Otherwise the material is ticked first, then the group. Price type and stock follow for both
// kinds.
Lens& Lens::setCategories(LensProduct* oProduct, bool lSecond, const std::string& cSide) {
  if (!oProduct) return *this;
  const LensProduct& p = *oProduct;
  const auto box = [this](std::string_view name) { return lens::panelMember(*this, name); };
  // Only sets ticks. A box ticked for an earlier product isn't cleared by this call.
  const auto check = [&](std::string_view name) { lens::tick(box(name), true); };
  const bool var = cSelection == "VAR";
  const config::Edition page = edition();
  selection::SelectionVAR* panel = varPanel();
  if (var) {
    if (panel)
      panel->setData(p.cMaterial, p.nLIndex, p.lPhoto, p.lPolar, p.lTintIncl, p.cGroup, p.cType3, lSecond);
  } else {
    // Materials.
    if (lens::glassOrPlasticOnly(page)) {
      if (p.cMaterial == "1")
        check("lGlass");
      else if (occursIn(p.cMaterial, "23"))
        check("lPlastic");
    } else {
      // With "UWA" the material is chosen in a list by its key, and the boxes of this chain are
      // passed over. The edition tests after the chain still run.
      if (cSelection == "UWA") {
        if (auto* list = qobject_cast<ui::XG_DesignComboBox*>(box("cMaterial")))
          list->setKey(platform::Value(p.cMaterial));
      } else if (p.cMaterial == "1") {
        check("lGlass");
      } else if (p.cMaterial == "2") {
        check("lPlastic");
      } else if (p.cMaterial == "3") {
        check("lPolycarb");
      }
      // These tests are no part of the chain above, so one product can tick two boxes: in such an
      // edition material "3" ticks lPolycarb and then lPlastic as well.
      if (lens::polycarbonateTicksPlastic(page) && p.cMaterial == "3") check("lPlastic");
      // Material "4" has no fixed meaning; the edition decides which box it stands for.
      if (lens::materialFourIsTrivex(page) && p.cMaterial == "4") check("lTrivex");
      if (lens::materialFourIsPolycarbonate(page) && p.cMaterial == "4") check("lPolycarb");
      if (lens::colourTicksPolycarbonate(page) && occursIn(p.cColor, "12")) check("lPolycarb");
      if (lens::materialFourIs15to156(page) && p.cMaterial == "4") check("l15to156");
    }
    // Groups.
    if (lSecond) {
      QWidget* candidate = box(secondGroupBox(p, page));
      // A box that is already ticked is the main choice and can't be the second one too. In that
      // case, or without a box, oSecond keeps the value it had.
      if (candidate && !lens::isTicked(candidate)) oSecond = candidate;
    }
    // Also skipped when oSecond was set earlier, for instance by setSecondType: the main group
    // then stays as chosen and only the second box is marked again.
    if (!oSecond) {
      const std::string main = mainGroupBox(p, page);
      if (!main.empty()) check(main);
      if (lens::ticksPhotoBox(page))
        if (p.lPhoto) check("lPhoto");
    } else {
      lens::markSecond(oSecond);
    }
  }
  // Price type.
  if (listPanel() || var) {
    // "0" becomes "S", "1" becomes "M" and "2" becomes "N". Any other value, an empty one
    // included, becomes "MNS".
    const std::string key = p.cType == "0" ? "S" : p.cType == "1" ? "M" : p.cType == "2" ? "N" : "MNS";
    if (var) {
      if (panel) panel->list("CTYPE")->setKey(platform::Value(key));
    } else if (auto* list = qobject_cast<ui::XG_DesignComboBox*>(box("cType")))
      list->setKey(platform::Value(key));
  } else if (occursIn(p.cType, "02")) {
    // Without a price list, types "0" and "2" share one box. Type "1" ticks lMarke only if cType1
    // starts with a blank; an empty cType1 ticks nothing.
    check("lNetto");
  } else if (beginsWith(p.cType, "1") && beginsWith(p.cType1, " ")) {
    check("lMarke");
  }
  // Stock.
  const config::Settings ini = config::lensSettings();
  // Both switches have to be on, and a missing one counts as off. A cSide other than "R" means the
  // left side.
  if (ini.logical("CONFIGURATION", "STOCK", false) && ini.logical("CONFIGURATION", "STOCKORRX", false)) {
    (cSide == "R" ? lStockR : lStockL)->setData(p.lStock);
    if (var) {
      if (panel) panel->setRangeFilter(p.lStock, p.lStock);
    } else if (lRangeFilter) {
      QWidget* range = box("lRange");
      lens::tick(range, p.lStock);
      // A stock product ticks the range box and locks it; for any other product the box is
      // unticked and open to the user.
      lens::enableBox(range, !p.lStock);
    }
  }
  if (panel) panel->setSupplier();
  return *this;
}

// Makes oBox the second group. True means accepted, and with "VAR" it is given at once with
// nothing changed. A missing, ticked or locked box is refused silently, while a second choice
// already made or a sub group box is refused with a message.
bool Lens::setSecondType(QWidget* oBox) {
  if (cSelection == "VAR") return true;
  if (!oBox || lens::isTicked(oBox) || !lens::isBoxEnabled(oBox)) return false;
  if (oSecond) {
    // The umlauts are single bytes of the OEM code page. A hex escape runs on as long as hex
    // digits follow, so a letter from a to f right after one would need a split literal.
    ui::VQ_MSGBOX("Es ist nur eine zus\x84tzliche Gruppenauswahl m\x94glich");
    return false;
  }
  // Object identity with the shown panel's boxes.
  for (std::string_view name : lens::subGroupBoxes(edition()))
    if (lens::panelMember(*this, name) == oBox) {
      ui::VQ_MSGBOX("Zus\x84tzliche Gruppenauswahl nur f\x81r Hauptgruppen m\x94glich");
      return false;
    }
  oSecond = oBox;
  lens::markSecond(oBox);
  fillLensInfo();
  return true;
}

}  // namespace orv::windows::order
