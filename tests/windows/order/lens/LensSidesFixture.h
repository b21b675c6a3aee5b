#pragma once
// The lens page with a stand-in selection panel of the given boxes and lists,
// for the side operations (categories, stock, CTO, centration).
#include <string>
#include <vector>

#include "LensFixture.h"
#include "catalogue/LensProduct.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignCheckBox.h"

namespace orv::windows::order::test {

struct SidesPage {
  explicit SidesPage(const std::string& code = "", const std::string& extra = "",
                     const std::string& selection = "QOD", const std::vector<std::string>& boxes = {},
                     const std::vector<std::string>& combos = {})
      : env(editionIni(code, extra)), p(env.page()) {
    if (!boxes.empty() || !combos.empty()) {
      // Supplier panels hold designed check boxes.
      auto* panel = new QWidget(&p);
      panel->setObjectName("oSelection");
      for (const std::string& name : boxes)
        (new ui::XG_DesignCheckBox(panel, {4, 4}, {16, 16}))->setObjectName(QString::fromStdString(name));
      for (const std::string& name : combos)
        (new ui::XG_DesignComboBox(panel, {4, 4}, {100, 120}))->setObjectName(QString::fromStdString(name));
      p.oSelection = panel;
      p.cSelection = selection;
    }
    p.lRight->setData(true);
    p.lLeft->setData(true);
    p.aCalls.clear();
  }
  ui::XG_DesignCheckBox* box(const std::string& name) {
    return qobject_cast<ui::XG_DesignCheckBox*>(ui::findControl(p.oSelection.data(), name));
  }
  ui::XG_DesignComboBox* list(const std::string& name) {
    return qobject_cast<ui::XG_DesignComboBox*>(ui::findControl(p.oSelection.data(), name));
  }
  catalogue::LensProduct& product(bool right) {
    return right ? *env.order->oProductR : *env.order->oProductL;
  }
  // The side's lens-type list on a chosen lens type (position 2).
  void chooseType(bool right) {
    ui::XG_DesignComboBox* l = right ? p.LensTypeR : p.LensTypeL;
    l->FillArray(platform::Value::newArray({platform::Value("T1")}), true);
    l->setData(2);
  }

  LensEnv env;
  RecordingLens& p;
};

}  // namespace orv::windows::order::test
