#pragma once
// Tab EDIT of the retail price calculation window: the optician's own
// prices of the supplier's lens or option price rows, typed into the last
// column of the list. The rows, filters and storage are the model's
// (pricing/retail/OwnPrices.h); the page keeps the browses in step with it.
#include <string>

#include "pricing/retail/OwnPrices.h"
#include "ui/browse/BrowseTypes.h"
#include "windows/retail/_PricCalcEdit.h"

namespace orv::ui {
class VQ_Controlbar;
namespace browse {
class XG_ArrBrowse;
}
}  // namespace orv::ui

namespace orv::windows::retail {

class PricCalcCH;

class PricCalcEdit : public _PricCalcEdit {
  Q_OBJECT
 public:
  PricCalcEdit(QWidget* parent, ui::Pos pos, ui::Size size);
  // The bar, the filter boxes and their actions, both lists (lenses shown).
  PricCalcEdit& create();

  // Refills the visible list for the supplier; reset first clears the
  // search, switches every filter box on and sorts by column 1 ascending.
  // refresh false only fills the rows (before the lists exist).
  PricCalcEdit& fillBrowser(const std::string& supplier, bool refresh, bool reset = false);
  // The heading click of lens column n: sort by it, again reverses.
  void setSort(int column);
  // A finished cell edit of the visible list: stores the price of the
  // browse's current row. False (the cell kept) where nothing was stored.
  bool saveRecord(double price);

  PricCalcCH* oMain = nullptr;
  long nBGCol = 0;
  ui::VQ_Controlbar* oControl = nullptr;
  ui::browse::XG_ArrBrowse* oBrow = nullptr;
  ui::browse::XG_ArrBrowse* oBrowOpt = nullptr;
  pricing::retail::OwnPriceLists lists;

 private:
  std::string supplier() const;
  pricing::retail::OwnPriceFilter filter() const;
  ui::browse::XG_ArrBrowse* makeBrowse(QWidget* area, const std::vector<ui::browse::ColumnDescr>& columns,
                                       int editColumn);
  void show(ui::browse::XG_ArrBrowse* browse, const std::vector<pricing::retail::OwnPriceRow>& rows);
};

}  // namespace orv::windows::retail
