#pragma once
// The lens page with a real selection panel: settings of one design code,
// the panel's boxes and frames by name, clicks that run their actions, the
// count of a call to the order window and the lens-list refreshes.
#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <string>

#include "LensFixture.h"
#include "LensShown.h"
#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"
#include "windows/selection/SelectionPanel.h"

namespace orv::windows::order::test {

// MEROVANT.INI with the design code, the product check and further sections.
inline std::string designIni(const std::string& design, const std::string& check = "",
                             const std::string& extra = "") {
  std::string ini = "[MEROVANT]\r\nDATAACCESS=DBASE\r\n";
  if (!design.empty()) ini += "TYPE=" + design + "\r\n";
  ini += "[PRODUCT]\r\n";
  if (!check.empty()) ini += "CHECK=" + check + "\r\n";
  return ini + extra;
}

struct PanelPage {
  explicit PanelPage(const std::string& lensIni, const std::string& userIni = "",
                     const std::string& shellIni = "[COLOR]\r\nBACKGROUND=220;220;220\r\n",
                     std::vector<std::string> suppliers = {})
      : env(lensIni, userIni, shellIni), savedSuppliers(pub().aPubSupp) {
    pub().aPubSupp = std::move(suppliers);
  }
  ~PanelPage() { pub().aPubSupp = savedSuppliers; }

  RecordingLens& page() { return env.page(); }
  // The page made at another height (the order window's tab page size).
  RecordingLens& pageOfHeight(int height) {
    if (!own) {
      ownOrder = std::make_unique<RecordingOrder>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{919, height});
      own = std::make_unique<RecordingLens>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{919, height}, false);
      own->oOrderDlg = ownOrder.get();
      ownOrder->log = &own->aCalls;
      if (beforeCreate) beforeCreate(*ownOrder, *own);
      own->create();
    }
    return *own;
  }
  QWidget* panel() { return page().oSelection.data(); }
  ui::XG_DesignRadioBox* box(std::string_view name) {
    return qobject_cast<ui::XG_DesignRadioBox*>(member(name));
  }
  ui::XG_DesignComboBox* combo(std::string_view name) {
    return qobject_cast<ui::XG_DesignComboBox*>(member(name));
  }
  // By the page's spelling, through the panel's name table.
  QWidget* member(std::string_view name) { return panel() ? selection::panelMember(panel(), name) : nullptr; }
  // A user's click on a box: its state changes, then its action runs.
  void click(QWidget* box) {
    if (auto* c = qobject_cast<ui::XG_DesignCheckBox*>(box)) box = c->oStat;
    if (auto* r = qobject_cast<ui::XG_DesignRadioButton*>(box)) box = r->oStat;
    ::orv::test::click(box);
    ::orv::test::processEvents();
  }
  int calls(const std::string& call) {
    const std::vector<std::string>& c = page().aCalls;
    return static_cast<int>(std::count(c.begin(), c.end(), call));
  }
  void forgetCalls() {
    page().aCalls.clear();
    refreshLog.forget();
  }
  // The lens-list refreshes since the fixture was made or since forgetCalls.
  std::vector<std::string> refreshes() const { return refreshLog.refreshes(); }
  int refreshCount() const { return static_cast<int>(refreshes().size()); }

  LensEnv env;
  RefreshLog refreshLog;
  std::vector<std::string> savedSuppliers;
  // Runs on the page made by pageOfHeight before its create.
  std::function<void(Order&, Lens&)> beforeCreate;
  std::unique_ptr<RecordingOrder> ownOrder;
  std::unique_ptr<RecordingLens> own;
};

inline ui::Pos at(const QWidget* c) { return ui::currentPos(c); }
// Shown on the page: the control and every frame around it.
inline bool visible(const QWidget* c) { return c && lens::isShown(c) && c->isVisibleTo(c->window()); }

}  // namespace orv::windows::order::test
