// The selection panel set from a lens product, and the second lens group
// chosen by a right click on a group box.
#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/MessageBoxes.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {

using catalogue::LensProduct;
using lens::codeIs;
using lens::codeIsIn;

namespace {

// "occurs in": a piece of the text; an empty value is in none.
bool occursIn(std::string_view value, std::string_view text) { return codeIsIn(value, text); }
bool beginsWith(std::string_view value, std::string_view start) {
  return value.substr(0, start.size()) == start;
}

struct Row {
  bool (*holds)(const LensProduct&, std::string_view code);
  const char* box;
};

// The first row that holds names the box; empty when none.
std::string firstBox(const std::vector<Row>& rows, const LensProduct& p, std::string_view code) {
  for (const Row& r : rows)
    if (r.holds(p, code)) return r.box;
  return {};
}

const std::vector<Row> kKwe = {
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "0"; }, "lSingle"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "3"; }, "lProgressiv"},
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "4"; }, "lDegressiv"},
};
const std::vector<Row> kSport = {
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cIndType, "ZOR") || p.lSport; },
     "lSport"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "0"); }, "lSingle"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "3"; }, "lProgressiv"},
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "4"; }, "lDegressiv"},
};
const std::vector<Row> kGeneric = {
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "0"; }, "lSingle"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, std::string_view code) {
       return p.cGroup == "4" && occursIn(code, "XUH#XOK#JQX#UZU");
     },
     "lDegressiv"},
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "3" || p.cGroup == "4"; },
     "lProgressiv"},
};
bool qodSV(const LensProduct& p, std::string_view) { return occursIn(p.cIndType, "QO1 QO7"); }
bool qodInd(const LensProduct& p, std::string_view) { return occursIn(p.cIndType, "QO2 QO3 QO4 QO5 QO8"); }
const std::vector<Row> kQodSecond = {
    {qodSV, "lIndividSV"},
    {qodInd, "lIndividual"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "04"); }, "lSingle"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "3"; }, "lProgressiv"},
};
const std::vector<Row> kQodMain = {
    {qodSV, "lIndividSV"},
    {qodInd, "lIndividual"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "4"); }, "lOtherSV"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "0"); }, "lSingle"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, std::string_view) { return p.cGroup == "3"; }, "lProgressiv"},
};
const std::vector<Row> kZov = {
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "0"); }, "lSingle"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "12"); }, "lMulti"},
    {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "34"); }, "lProgressiv"},
};
std::vector<Row> qayRows(const char* groupThree) {
  return {
      {[](const LensProduct& p, std::string_view) { return p.cType3 == "F"; }, "lFreeForm"},
      {[](const LensProduct& p, std::string_view) { return p.cType3 == "I"; }, "lIndividual"},
      {[](const LensProduct& p, std::string_view) { return p.cType3 == "M"; }, "lMultiFocal"},
      {[](const LensProduct& p, std::string_view) { return p.cGroup == "0"; }, "lSingle"},
      {[](const LensProduct& p, std::string_view) { return occursIn(p.cGroup, "12"); }, "lMulti"},
      {[](const LensProduct& p, std::string_view) { return p.cGroup == "3"; }, groupThree},
      {[](const LensProduct& p, std::string_view) { return p.cGroup == "4"; }, "lDegressiv"},
  };
}

std::string secondGroupBox(const LensProduct& p, const std::string& code) {
  if (codeIs(code, "KWE")) return firstBox(kKwe, p, code);
  if (codeIs(code, "QOD")) return firstBox(kQodSecond, p, code);
  if (occursIn(code, "ZEQ#WUB#VQI#WOX")) return firstBox(kSport, p, code);
  return firstBox(kGeneric, p, code);
}

std::string mainGroupBox(const LensProduct& p, const std::string& code) {
  if (codeIs(code, "KWE")) return firstBox(kKwe, p, code);
  if (codeIs(code, "QOD")) return firstBox(kQodMain, p, code);
  if (occursIn(code, "WUB#WOX") || occursIn(code, "ZEQ#VQI")) return firstBox(kSport, p, code);
  if (codeIs(code, "ZOV")) return firstBox(kZov, p, code);
  if (occursIn(code, "QAY")) return firstBox(qayRows("lOther"), p, code);
  if (occursIn(code, "UWA")) return firstBox(qayRows("lProgressiv"), p, code);
  return firstBox(kGeneric, p, code);
}

}  // namespace

Lens& Lens::setCategories(LensProduct* oProduct, bool lSecond, const std::string& cSide) {
  if (!oProduct) return *this;
  const LensProduct& p = *oProduct;
  const auto box = [this](std::string_view name) { return lens::panelMember(*this, name); };
  const auto check = [&](std::string_view name) { lens::tick(box(name), true); };
  const bool var = cSelection == "VAR";
  selection::SelectionVAR* panel = varPanel();
  if (var) {
    if (panel)
      panel->setData(p.cMaterial, p.nLIndex, p.lPhoto, p.lPolar, p.lTintIncl, p.cGroup, p.cType3, lSecond);
  } else {
    // Materials.
    if (codeIs(cProductCheck, "KWE")) {
      if (p.cMaterial == "1")
        check("lGlass");
      else if (occursIn(p.cMaterial, "23"))
        check("lPlastic");
    } else {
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
      if (occursIn(cProductCheck, "QOD#XOK#JQX") && p.cMaterial == "3") check("lPlastic");
      if (occursIn(cProductCheck, "ZEQ#VQI#XUH#WOX#XOK#JQX#UZU#QAY") && p.cMaterial == "4") check("lTrivex");
      if (codeIs(cProductCheck, "WUB") && p.cMaterial == "4") check("lPolycarb");
      if (occursIn(cProductCheck, "JQX") && occursIn(p.cColor, "12")) check("lPolycarb");
      if (codeIs(cProductCheck, "ZOV") && p.cMaterial == "4") check("l15to156");
    }
    // Groups.
    if (lSecond) {
      QWidget* candidate = box(secondGroupBox(p, cProductCheck));
      if (candidate && !lens::isTicked(candidate)) oSecond = candidate;
    }
    if (!oSecond) {
      const std::string main = mainGroupBox(p, cProductCheck);
      if (!main.empty()) check(main);
      if (occursIn(cProductCheck, "ZEQ#VQI") || codeIs(cProductCheck, "ZOV"))
        if (p.lPhoto) check("lPhoto");
    } else {
      lens::markSecond(oSecond);
    }
  }
  // Price type.
  if (listPanel() || var) {
    const std::string key = p.cType == "0" ? "S" : p.cType == "1" ? "M" : p.cType == "2" ? "N" : "MNS";
    if (var) {
      if (panel) panel->list("CTYPE")->setKey(platform::Value(key));
    } else if (auto* list = qobject_cast<ui::XG_DesignComboBox*>(box("cType")))
      list->setKey(platform::Value(key));
  } else if (occursIn(p.cType, "02")) {
    check("lNetto");
  } else if (beginsWith(p.cType, "1") && beginsWith(p.cType1, " ")) {
    check("lMarke");
  }
  // Stock.
  const config::Settings ini = config::lensSettings();
  if (ini.logical("CONFIGURATION", "STOCK", false) && ini.logical("CONFIGURATION", "STOCKORRX", false)) {
    (cSide == "R" ? lStockR : lStockL)->setData(p.lStock);
    if (var) {
      if (panel) panel->setRangeFilter(p.lStock, p.lStock);
    } else if (lRangeFilter) {
      QWidget* range = box("lRange");
      lens::tick(range, p.lStock);
      lens::enableBox(range, !p.lStock);
    }
  }
  if (panel) panel->setSupplier();
  return *this;
}

bool Lens::setSecondType(QWidget* oBox) {
  if (cSelection == "VAR") return true;
  if (!oBox || lens::isTicked(oBox) || !lens::isBoxEnabled(oBox)) return false;
  if (oSecond) {
    ui::VQ_MSGBOX("Es ist nur eine zus\x84tzliche Gruppenauswahl m\x94glich");
    return false;
  }
  // Object identity with the shown panel's boxes.
  std::vector<const char*> sub;
  if (cProductCheck == "KWE")
    sub = {"lIndividual", "lOther", "lSport", "lOtherSV", "lIndividDeg",
           "lOtherDeg",   "lEcoSV", "lEcoPR", "lEcoDeg"};
  else if (cProductCheck == "XUH")
    sub = {"lIndividual", "lOther", "lDegressiv", "lSport", "lSportSV"};
  else if (cProductCheck == "QOD")
    sub = {"lIndividual", "lOther", "lDegressiv", "lOtherSV", "lIndividSV"};
  else if (cProductCheck == "ZOV")
    sub = {"lSVstd", "lSVspec", "lPRstd", "lPRspec"};
  else
    sub = {"lIndividual", "lOther", "lDegressiv"};
  for (const char* name : sub)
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
