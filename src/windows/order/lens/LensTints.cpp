// The product lists of the lens page that follow a chosen tint, coating,
// colour type or diameter: setTintCoat narrows the coatings and aligns the
// other eye, setTintFilter rebuilds a side's tint list for its colour type,
// checkTintFilter shows the tint transition button, setDiameter marks a
// diameter chosen by hand.
#include "catalogue/LensProduct.h"
#include "catalogue/OptionProduct.h"
#include "config/Settings.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensControls.h"
#include "windows/order/lens/LensFieldEditions.h"
#include "windows/order/lens/rules/TintRules.h"
namespace orv::windows::order {

using lens::codeIs;
using lens::codeIsIn;
using platform::Value;

namespace {

// The number of the selected entry, counted from 1; 0 when none is.
int entry(const ui::XG_DesignComboBox* box) { return box ? box->currentIndex() + 1 : 0; }

Value key(const ui::XG_DesignComboBox* box) { return box ? box->getKey() : Value(std::string()); }

std::string keyText(const ui::XG_DesignComboBox* box) {
  const Value k = key(box);
  return k.isText() ? k.text() : std::string();
}

// Element n (from 1) of a row; NIL when the row is shorter or no row.
Value element(const Value& row, size_t n) {
  if (!row.isArray() || !row.array() || n == 0 || row.array()->size() < n) return {};
  return (*row.array())[n - 1];
}

Value rows(const platform::ArrayPtr& list) { return list ? Value(list) : Value::newArray(); }

// A list holding one entry of empty key and text, selected.
void fillEmpty(ui::XG_DesignComboBox* box) {
  if (box) box->Fill({Value(std::string())}, {std::string()});
}

void clearAndDisable(ui::XG_DesignSLE* field) {
  if (!field) return;
  field->setData("");
  field->disable();
}

// The controls of one side.
struct Side {
  std::string name;
  ui::XG_DesignComboBox *tint, *coat, *perc, *filter, *lensType;
  ui::XG_DesignSLE *top, *bottom;
};

Side sideOf(Lens& p, bool right) {
  if (right) return {"R", p.TintR, p.CoatR, p.TintPercR, p.TintFiltR, p.LensTypeR, p.AbsoTopR, p.AbsoBotR};
  return {"L", p.TintL, p.CoatL, p.TintPercL, p.TintFiltL, p.LensTypeL, p.AbsoTopL, p.AbsoBotL};
}

}  // namespace

catalogue::LensProduct* Lens::product(const std::string& side) const {
  if (!oOrderDlg) return nullptr;
  return (side == "R" ? oOrderDlg->lensProduct(true) : oOrderDlg->lensProduct(false)).get();
}

Lens::TintOptionReader& Lens::tintOptionReader() {
  static TintOptionReader reader = [](catalogue::OptionProduct& option, const std::string& supplier,
                                      const std::string& code,
                                      bool colour) { option.read_Product(supplier, code, colour); };
  return reader;
}

Lens::TintProductReader& Lens::tintProductReader() {
  static TintProductReader reader = [](catalogue::LensProduct& product, const std::string& supplier,
                                       const std::string& lensCode, const std::string& custList,
                                       const std::string& filter) {
    return product.read_Product(supplier, lensCode, "A", custList, true, filter);
  };
  return reader;
}

// ---- tint and coating lists --------------------------------------------------

Lens& Lens::setTintCoat(const std::string& cRL, const std::string& cKind, bool lKeepOther, bool lCheckCombi) {
  const bool right = cRL == "R";
  const Side s = sideOf(*this, right);
  const Side o = sideOf(*this, !right);
  catalogue::LensProduct* prod = product(s.name);
  catalogue::LensProduct* other = product(o.name);
  const bool tintKind = cKind != "C";

  // The coatings that may go with the tint, and the switches they allow.
  if (lCheckCombi) {
    if (prod) {
      prod->checkCombi("T", keyText(s.tint), keyText(s.coat));
      if (tintKind && s.coat) s.coat->UpdateArray(rows(prod->aCoatChk), !prod->lCoatChk, key(s.coat));
    }
    setOptions(s.name);
  }

  // The bottom absorption only for a gradient tint.
  if (cKind == "T" && lTintAbso) {
    const std::string tint = keyText(s.tint);
    bool gradient = false;
    if (!platform::allTrim(tint).empty()) {
      catalogue::OptionProduct option;
      option.clear();
      tintOptionReader()(option, oOrderDlg ? oOrderDlg->supplierCode() : std::string(), tint,
                         lens::tintCodesAreColours(edition()));
      gradient = option.lGradient10 || option.lGradient;
    }
    // An enabled field keeps its value.
    const lens::rules::AbsorptionFields fields = lens::rules::absorptionFor(tint, gradient);
    for (const auto& [f, on] : {std::pair{s.top, fields.top}, std::pair{s.bottom, fields.bottom}})
      if (on && f)
        f->enable();
      else
        clearAndDisable(f);
  }

  // The variants of the chosen tint. A catalogue row may lack its
  // variants entirely: that tint then has none.
  if (lens::tintsByPercentVariant(edition()) && cKind == "T" && lTintPerc && s.perc) {
    const int n = entry(s.tint) - (prod && prod->lTintChk ? 0 : 1);
    const Value variants = n > 0 && prod ? element(prod->aTintPercChk, static_cast<size_t>(n)) : Value();
    if (variants.isArray() && variants.array() && !variants.array()->empty())
      s.perc->FillArray(variants, false);
    else
      fillEmpty(s.perc);
  }

  // The same lens type on both sides takes the right choice to the left.
  if (right && !lKeepOther && key(LensTypeR).identical(key(LensTypeL)) && entry(LensTypeR) > 1) {
    if (cKind == "C") {
      CoatL->setKey(key(CoatR));
      setTintCoat("L", "C");
    } else if (cKind == "T") {
      TintL->setKey(key(TintR));
      setTintCoat("L", "T");
    } else if (cKind == "P") {
      if (key(TintR).identical(key(TintL)) && entry(TintR) > 1 && TintPercL)
        TintPercL->setKey(key(TintPercR));
    }
  }

  // Where the eyes may not differ, the other one follows.
  const bool sameEyes = lens::eyesMayNotDiffer(edition());
  const bool mix = config::lensSettings().logical("PRODUCT", "MIXCOLORCOAT", true);
  if ((sameEyes || !mix) && lLeft->getData() && lRight->getData() && !lKeepOther) {
    if (!tintKind) {
      o.coat->setKey(key(s.coat));
      if (other) other->checkCombi("C", keyText(o.tint), keyText(o.coat));
      setOptions(o.name);
      if (!key(CoatL).identical(key(CoatR)) && sameEyes)
        ui::VQ_MSGBOX(ui::langText(8000) + "! " + ui::langText(8001) + "!");
    } else {
      o.tint->setKey(key(s.tint));
      if (other) {
        other->checkCombi("T", keyText(o.tint), keyText(o.coat));
        o.coat->UpdateArray(rows(other->aCoatChk), !other->lCoatChk, key(o.coat));
      }
      setOptions(o.name);
      if (!key(TintL).identical(key(TintR))) ui::VQ_MSGBOX(ui::langText(8000) + "! " + ui::langText(8002));
    }
  }

  if (edition().showsComponentPrices()) showCompPrice("LO");
  return *this;
}

// ---- diameter choice ---------------------------------------------------------

Lens& Lens::setDiameter(QWidget*, const std::string& cSide) {
  // By hand: a diameter after the empty row, and not left to the CTO.
  const auto byHand = [](const ui::XG_DesignComboBox* list, const ui::XG_DesignCheckBox* cto) {
    return entry(list) > 1 && !(cto && cto->getData());
  };
  if (cSide == "R") {
    if (key(LensTypeL).identical(key(LensTypeR)) && entry(LensTypeR) > 1) {
      DiamL->setKey(key(DiamR));
      lDMSetL = byHand(DiamL, lCTOL);
    }
    lDMSetR = byHand(DiamR, lCTOR);
  } else {
    lDMSetL = byHand(DiamL, lCTOL);
  }
  if (edition().showsComponentPrices()) showCompPrice("LO");
  return *this;
}

// ---- tint filter and absorption edge ------------------------------------------

Lens& Lens::setTintFilter(const std::string& cRL, bool lCopySide) {
  if (cRL != "R" && cRL != "L") return *this;
  const bool right = cRL == "R";
  const Side s = sideOf(*this, right);
  // Installations without colour types have no filter lists.
  if (!s.filter) return *this;

  std::string filter;
  if (lTintAbso) {
    // A new colour type on the right resets the absorption of both eyes.
    for (const Side& side : right ? std::vector<Side>{s, sideOf(*this, false)} : std::vector<Side>{s}) {
      if (side.top) side.top->setData("");
      if (side.bottom) side.bottom->setData("");
      if (side.top) side.top->disable();
      if (side.bottom) side.bottom->disable();
    }
    filter = keyText(s.filter);
    if (platform::allTrim(filter).empty()) {
      fillEmpty(s.tint);
      if (right) {
        if (TintFiltL) TintFiltL->setData(1);
        fillEmpty(TintL);
      }
      return *this;
    }
  } else {
    const int chosen = entry(s.filter);
    if (chosen == 1) {
      fillEmpty(s.tint);
      fillEmpty(s.perc);
      if (right) {
        if (TintFiltL) TintFiltL->setData(1);
        fillEmpty(TintL);
        fillEmpty(TintPercL);
      }
      return *this;
    }
    filter = lens::rules::filterOfEntry(chosen);
    if (edition().tintsByColourType()) filter = keyText(s.filter);
  }

  // The product's tints of that colour type.
  catalogue::LensProduct* prod = product(s.name);
  if (prod) tintProductReader()(*prod, oOrderDlg->supplierCode(), keyText(s.lensType), cCustList, filter);

  const platform::ArrayPtr tints = prod ? prod->aTintChk : nullptr;
  if (tints && !tints->empty()) {
    std::vector<Value> list;
    for (const Value& row : *tints) {
      if (!row.isArray()) continue;
      if (lTintAbso) {
        const Value type = element(row, 10);
        if (!type.isText() || !lens::codeContains(filter, type.text())) continue;
      }
      const Value code = element(row, 7), text = element(row, 2);
      list.push_back(Value::newArray(
          {code.isNil() ? Value(std::string()) : code, text.isText() ? text : Value(std::string())}));
    }
    s.tint->FillArray(Value::newArray(std::move(list)), !prod->lTintChk);
  } else {
    fillEmpty(s.tint);
  }

  if (lTintPerc) fillEmpty(s.perc);

  if (right && lLeft->getData() && lCopySide && TintFiltL) {
    TintFiltL->setData(entry(TintFiltR));
    setTintFilter("L");
    checkTintFilter();
  }
  return *this;
}

bool Lens::checkTintFilter() {
  auto* button = ui::publicControl<ui::XG_DesignButton>("oB_Lens13");
  if (!button || !(lTintAbso || lTintPerc)) return true;
  if (lens::rules::transitionOffered(keyText(TintFiltR), keyText(TintFiltL))) {
    button->show();
  } else {
    button->hide();
    cAbsoEdge.clear();
  }
  return true;
}

}  // namespace orv::windows::order
