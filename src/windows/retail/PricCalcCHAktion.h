#pragma once
// Tab AKTION of the retail price calculation window: the supplier's lenses
// without and with promotion, moved between the two lists, and the
// promotion deduction. The lists and their store are the model's
// (pricing/retail/Promotions.h).
#include "pricing/retail/Promotions.h"
#include "windows/retail/_PricCalcCHAktion.h"

namespace orv::ui {
class VQ_Controlbar;
}

namespace orv::windows::retail {

class PricCalcCH;

class PricCalcCHAktion : public _PricCalcCHAktion {
  Q_OBJECT
 public:
  PricCalcCHAktion(QWidget* parent, ui::Pos pos, ui::Size size);
  // The bar with the price button, the actions, the lists filled.
  PricCalcCHAktion& create();

  // Both lists and the deduction for the parameter page's supplier.
  PricCalcCHAktion& fillListBox();
  // The typed deduction as AKTIONABZUG, as its template writes it; false
  // (nothing written) for one below 0 or above 100, or no number. leaving:
  // called as the field loses the focus, before its template has run.
  bool saveAbzug(bool leaving = false);
  // PBADD and PBDEL: the marked lenses to the other list, stored at once.
  PricCalcCHAktion& Add();
  PricCalcCHAktion& Del();

  PricCalcCH* oMain = nullptr;
  long nBGCol = 0;
  ui::VQ_Controlbar* oControl = nullptr;
  pricing::retail::PromotionLists lists;

 private:
  std::string supplier() const;
  void showLists();
};

}  // namespace orv::windows::retail
