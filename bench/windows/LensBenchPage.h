#pragma once
// The lens page as the refresh benchmarks open it: a selection panel that
// filters single-vision lenses by range, both sides ordered.
#include <QWidget>

#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"
#include "windows/selection/FilterPanel.h"

namespace orv::bench {

class LensBenchPanel : public QWidget, public windows::selection::FilterPanel {
 public:
  explicit LensBenchPanel(QWidget* parent) : QWidget(parent) { setObjectName("oSelection"); }
  windows::selection::PanelFilter getFilter() const override { return {"0", "", "2", "", "", ""}; }
  windows::selection::PanelFilter getSecondFilter() const override { return {}; }
  bool rangeFilter() const override { return true; }
};

// Creates the page in the order window with the panel and both sides on.
inline void openLensPage(windows::order::Order& order, windows::order::Lens& page) {
  page.oOrderDlg = &order;
  page.create();
  page.oSelection = new LensBenchPanel(&page);
  page.cSelection = "VAR";
  page.lRight->setData(true);
  page.lLeft->setData(true);
}

}  // namespace orv::bench
