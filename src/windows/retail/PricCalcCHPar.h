#pragma once
// The parameter page (tab PARAM) of the retail price calculation: the
// supplier's calculation parameters in entry fields, saved and applied by
// the page's bar; in edition QOD per price list of PRICE.INI's
// SUPPLIERLIST, in every other edition one set for the whole catalogue.
#include <string>
#include <vector>

#include "pricing/retail/RetailParameters.h"
#include "windows/retail/_PricCalcCHPar.h"

namespace orv::ui {
class VQ_Controlbar;
}

namespace orv::windows::retail {

class PricCalcCH;

class PricCalcCHPar : public _PricCalcCHPar {
  Q_OBJECT
 public:
  static constexpr const char* kBar = "PRICCALCCHPAR";

  // Starts the parameter counter afresh, as each opening of the window does.
  PricCalcCHPar(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = false);
  // The bar, the Enter order, the edition's changes and the loaded values.
  PricCalcCHPar& create();

  PricCalcCHPar& loadParameter();
  // With confirm, text 10129 once everything is written; false, with
  // nothing written, when a field holds no number.
  bool saveParameter(bool confirm);
  // Button 02: save, calculate, refill the own prices.
  void calculate();
  // A choice in the price-list box (edition QOD).
  void changeSupplier();

  // The values the fields show, and back.
  pricing::retail::ParameterSet values() const;
  void showValues(const pricing::retail::ParameterSet& values);
  // The captions of the two logistics rows from GRENZE.
  void setLimitCaptions();

  std::vector<ui::XG_DesignSLE*> aEntry;
  PricCalcCH* oMain = nullptr;
  long nBGCol = 0;
  std::string cSupplier;
  ui::VQ_Controlbar* oControl = nullptr;

 private:
  ui::XG_DesignSLE* field(std::string_view control) const;
};

}  // namespace orv::windows::retail
