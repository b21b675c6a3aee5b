#pragma once
// The lens page with a stand-in selection panel for the refresh and the
// refraction checks: fixed panels as areas of designed radio boxes (each
// area one group, as on the real panels), the range box as a check box, the
// supplier list; the configurable panel answering set filters.
#include <QWidget>
#include <initializer_list>
#include <string>
#include <vector>

#include "LensFixture.h"
#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "windows/order/lens/LensSelectionView.h"
#include "windows/selection/FilterPanel.h"

namespace orv::windows::order::test {

// The configurable panel as the refresh reads it.
class FilterStandIn : public QWidget, public selection::FilterPanel {
 public:
  explicit FilterStandIn(QWidget* parent) : QWidget(parent) { setObjectName("oSelection"); }
  selection::PanelFilter getFilter() const override {
    ++asked;
    return main;
  }
  selection::PanelFilter getSecondFilter() const override { return second; }
  bool rangeFilter() const override { return rangeOn; }
  selection::PanelFilter main = selection::newPanelFilter();
  selection::PanelFilter second{};
  bool rangeOn = false;
  mutable int asked = 0;
};

struct RefreshPage {
  // The page of the edition (TYPE and CHECK), with a fixed panel of the given
  // areas of group boxes, or the configurable panel when areas is empty and
  // configurable is set.
  RefreshPage(const std::string& edition, const std::string& extra,
              std::initializer_list<std::vector<const char*>> areas, bool configurable = false,
              const std::string& progType = "")
      : env(ini(edition, extra, progType)), page(env.page()) {
    if (configurable) {
      filters = new FilterStandIn(&page);
      page.oSelection = filters;
      page.cSelection = "VAR";
    } else {
      auto* panel = new QWidget(&page);
      panel->setObjectName("oSelection");
      int n = 0;
      for (const std::vector<const char*>& area : areas) {
        auto* frame = new QWidget(panel);
        frame->setObjectName(QString("area%1").arg(n++));
        for (const char* name : area) {
          auto* box = new ui::XG_DesignRadioBox(frame, {40, 4}, {100, 20});
          box->setObjectName(name);
        }
        for (auto* b : frame->findChildren<ui::XG_DesignRadioBox*>()) b->lSingle = area.size() == 1;
      }
      auto* range = new ui::XG_DesignCheckBox(panel, {4, 4}, {20, 20});
      range->setObjectName("lRange");
      auto* suppliers = new ui::XG_DesignComboBox(panel, {4, 4}, {100, 120});
      suppliers->setObjectName("CBSupplier");
      page.oSelection = panel;
      page.cSelection = edition;
    }
    page.lRight->setData(true);
    page.lLeft->setData(true);
    page.aCalls.clear();
    env.log.clear();
  }

  static std::string ini(const std::string& edition, const std::string& extra, const std::string& progType) {
    std::string text = editionIni(edition, extra);
    if (!progType.empty()) text += "[CONFIGURATION]\r\nTYPE=" + progType + "\r\n";
    return text;
  }

  // Searched in the stand-in: the panel the page built itself is still there.
  ui::XG_DesignRadioBox* box(const char* name) {
    return ui::findControl<ui::XG_DesignRadioBox>(page.oSelection.data(), name);
  }
  ui::XG_DesignCheckBox* range() {
    return ui::findControl<ui::XG_DesignCheckBox>(page.oSelection.data(), "lRange");
  }
  // Chooses the box (and so unchooses the others of its area).
  void choose(const char* name) { box(name)->setData(true); }
  catalogue::LensProduct& product(bool right) {
    return right ? *env.order->oProductR : *env.order->oProductL;
  }
  catalogue::selection::Order_Info& info() { return *env.order->oInfo; }

  LensEnv env;
  RecordingLens& page;
  FilterStandIn* filters = nullptr;
};

inline std::vector<ui::XG_DesignCheckBox*> stockBoxes(Lens& p) {
  return {p.lStockRXR, p.lStockRXL, p.lStockR, p.lStockL, p.lRXR, p.lRXL};
}

// The six stock boxes as "E"/"d" (enabled/disabled) and "x"/"." (ticked),
// in the order lStockRXR, lStockRXL, lStockR, lStockL, lRXR, lRXL.
inline std::string stockState(Lens& p) {
  std::string s;
  for (ui::XG_DesignCheckBox* b : stockBoxes(p)) {
    s += b->isenabled() ? 'E' : 'd';
    s += b->getData() ? 'x' : '.';
  }
  return s;
}

inline void setStock(Lens& p, bool enabled, bool ticked) {
  for (ui::XG_DesignCheckBox* b : stockBoxes(p)) {
    enabled ? b->enable() : b->disable();
    b->setData(ticked);
  }
}

}  // namespace orv::windows::order::test
