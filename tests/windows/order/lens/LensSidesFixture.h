#pragma once
// The lens page with a stand-in selection panel of the given boxes and lists,
// for the side operations (categories, stock, CTO, centration).
#include <string>
#include <vector>

#include "LensFixture.h"
#include "LensShown.h"
#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "windows/selection/SelectionVAR.h"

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
  // The real configurable panel of these SELECTION settings in place of the
  // stand-in, made as the page makes it.
  selection::SelectionVAR* useVarPanel(const std::string& selection) {
    env.fixture.writeShell("[COLOR]\r\nBACKGROUND=220;220;220\r\n[SELECTION]\r\n" + selection);
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    delete p.oSelection.data();
    auto* var = new selection::SelectionVAR(&p, nullptr, {1, 1}, {166, 540});
    var->setObjectName("oSelection");
    var->oLensDlg = &p;
    var->create();
    p.oSelection = var;
    p.cSelection = "VAR";
    p.aCalls.clear();
    return var;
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
  // The lens-list refreshes after the page was made.
  RefreshLog refreshLog;
};

}  // namespace orv::windows::order::test
