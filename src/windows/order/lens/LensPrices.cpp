// The lens page's price block (edition JQX): lens, option, frame and total
// prices of the entries, looked up in the supplier's ZU6 DBF price tables
// at the page's price level.
#include <algorithm>
#include <cmath>

#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
#include "optics/Primitives.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/Text.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"

namespace orv::windows::order {

using platform::Array;
using platform::leadingNumber;
using platform::Value;

namespace {

std::string keyText(const ui::XG_DesignComboBox* box) {
  const Value k = box ? box->getKey() : Value();
  return k.isText() ? k.text() : std::string();
}

double number(const ui::XG_DesignSLE* field) { return field ? leadingNumber(field->getData()) : 0; }

std::string priceText(double amount) { return platform::allTrim(platform::numberToText(amount, 8, 2)); }

double numberAt(const Value& list, size_t n) {
  if (!list.isArray() || !list.array() || n == 0 || list.array()->size() < n) return 0;
  const Value& v = (*list.array())[n - 1];
  return v.isNumber() ? v.number() : 0;
}

// The first group (from 1) whose bound is set and reaches the value; 0 when none does.
int groupOf(const Value& bounds, double value) {
  if (!bounds.isArray() || !bounds.array()) return 0;
  const Array& b = *bounds.array();
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i].isNumber() && b[i].number() > 0 && b[i].number() >= value) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

void Lens::showCompPrice(const std::string& kinds, bool zero) {
  // 1
  if (zero) {
    for (QLabel* c : {PriceLens, PriceOpt, PriceFrame, PriceTot}) ui::setCaption(c, "0.00");
    return;
  }
  // 2
  if (cDlgMode == "MVSQL") return;
  const std::string supplier = oOrderDlg ? oOrderDlg->cSupp : std::string();
  // A level outside the six counts as the nearest one.
  const size_t level = static_cast<size_t>(std::clamp(nPriceCol, 1, 6));
  const auto at = [level](const Array& row) {
    return level <= row.size() && row[level - 1].isNumber() ? row[level - 1].number() : 0.0;
  };

  struct Side {
    ui::XG_DesignCheckBox* ordered;
    ui::XG_DesignComboBox *lensType, *diam, *tint, *coat;
    ui::XG_DesignSLE *sphere, *cylinder, *prism1, *base1, *prism2, *base2;
    ui::XG_DesignCheckBox* cto;
    bool highCylinder = false;
  };
  Side sides[] = {
      {lRight, LensTypeR, DiamR, TintR, CoatR, SphereR, CylinderR, Prism1R, Base1R, Prism2R, Base2R, lCTOR},
      {lLeft, LensTypeL, DiamL, TintL, CoatL, SphereL, CylinderL, Prism1L, Base1L, Prism2L, Base2L, lCTOL}};
  const Array cylinderGroups = aCylGr.isArray() && aCylGr.array() ? *aCylGr.array() : Array();

  // 3
  if (kinds.find('L') != std::string::npos) {
    double sum = 0;
    for (Side& s : sides) {
      if (!s.ordered->getData() || s.lensType->currentIndex() + 1 <= 1) continue;
      std::string diameter = keyText(s.diam);
      if (diameter.empty()) diameter = "40";
      bool substituted = false;
      Array prices, balance;
      catalogue::GETLENSPRICE_DBF_ZU6(supplier, keyText(s.lensType), diameter, number(s.sphere),
                                      number(s.cylinder), number(AdditionL), substituted, cylinderGroups,
                                      s.highCylinder, prices, balance);
      sum += at(prices);
    }
    ui::setCaption(PriceLens, priceText(sum));
  }

  // 4
  if (kinds.find('O') != std::string::npos) {
    double sum = 0;
    for (Side& s : sides) {
      if (!s.ordered->getData()) continue;
      const std::string lens = keyText(s.lensType);
      bool singleVision = true;
      std::string material = "1";
      catalogue::GETPRODTEXT_ZU6(supplier, lens, "L", singleVision, material);
      // The catalogue lookup asks whether the lens is spherical (no cylinder).
      const bool spherical = number(s.cylinder) == 0;
      // Adds the option's price; only: when the lookup found a row.
      const auto option = [&](const std::string& code, bool onlyFound) {
        Array prices;
        const bool found = catalogue::GETOPTIONPRICE_DBF_ZU6(supplier, code, lens, material, singleVision,
                                                             spherical, prices);
        if (found || !onlyFound) sum += at(prices);
      };
      if (const std::string tint = keyText(s.tint); !tint.empty()) option(tint, false);
      if (const std::string coat = keyText(s.coat); !coat.empty()) option(coat, false);
      if (s.cto->getData()) option(platform::padR(catalogue::GETCTOCODE(supplier), 6), false);
      const double p1 = number(s.prism1), p2 = number(s.prism2);
      if (p1 > 0 || p2 > 0) {
        double prism = p2 == 0 ? p1 : p1 == 0 ? p2 : 0;
        if (p1 != 0 && p2 != 0) {
          double base = 0;
          optics::CALCCOMBPRISM(p1, number(s.base1), p2, number(s.base2), &prism, &base);
        }
        const int n = groupOf(aPrsGr, prism);
        option(n > 0 ? "P" + std::to_string(n) : std::string("P6"), true);
      }
      if (s.highCylinder) {
        const int n = groupOf(aCylGr, std::fabs(number(s.cylinder)));
        option(n > 1 ? "Z" + std::to_string(n - 1) : std::string("Z3"), true);
      }
    }
    ui::setCaption(PriceOpt, priceText(sum));
  }

  // 5 The frame's price is always its first one.
  double frame = 0;
  if (oOrderDlg && oOrderDlg->lLoadFrame && oOrderDlg->lFrame) {
    std::string description, second;
    Array prices;
    catalogue::GETFRAMEPRICE_DBF_ZU6(supplier, oOrderDlg->cFrameNo, description, second, prices,
                                     oOrderDlg->lReplace);
    frame += numberAt(Value(std::make_shared<Array>(prices)), 1);
  }
  ui::setCaption(PriceFrame, priceText(frame));

  // 6 Captions not computed now count as they show.
  const double total = leadingNumber(ui::caption(PriceLens)) + leadingNumber(ui::caption(PriceOpt)) +
                       leadingNumber(ui::caption(PriceFrame));
  ui::setCaption(PriceTot, priceText(total));
}

}  // namespace orv::windows::order
