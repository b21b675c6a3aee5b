/*
 * Finds a panel control by name, then reads, sets or marks it by testing at run time whether it is
 * a designed radio box or a designed check box. A null pointer or another kind of widget matches
 * neither cast, so the reads give false and tick and markSecond do nothing; callers can therefore
 * hand those the result of panelMember unchecked.
 */
#include "windows/order/lens/LensPanelBoxes.h"

#include "ui/Controls.h"
#include "ui/Resources.h"
#include "ui/controls/ControlSwitch.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/order/lens/Lens.h"
#include "windows/selection/SelectionPanel.h"

namespace orv::windows::order::lens {

QWidget* panelMember(const Lens& page, std::string_view name) {
  return page.oSelection ? selection::panelMember(page.oSelection.data(), name) : nullptr;
}

bool isTicked(const QWidget* box) {
  if (auto* r = qobject_cast<const ui::XG_DesignRadioBox*>(box)) return r->getData();
  if (auto* c = qobject_cast<const ui::XG_DesignCheckBox*>(box)) return c->getData();
  return false;
}

bool isBoxEnabled(const QWidget* box) {
  if (auto* r = qobject_cast<const ui::XG_DesignRadioBox*>(box)) return r->isenabled();
  if (auto* c = qobject_cast<const ui::XG_DesignCheckBox*>(box)) return c->isenabled();
  return false;
}

void tick(QWidget* box, bool on) {
  if (auto* r = qobject_cast<ui::XG_DesignRadioBox*>(box))
    r->setData(on);
  else if (auto* c = qobject_cast<ui::XG_DesignCheckBox*>(box))
    c->setData(on);
}

void enableBox(QWidget* box, bool on) { ui::switchControl(box, on); }

void markSecond(QWidget* box) {
  QLabel* stat = nullptr;
  if (auto* r = qobject_cast<ui::XG_DesignRadioBox*>(box)) stat = r->oStat;
  if (auto* c = qobject_cast<ui::XG_DesignCheckBox*>(box)) stat = c->oStat;
  // A box whose oStat label is null keeps its look.
  if (stat) stat->setPixmap(ui::bitmap(111));
}

}  // namespace orv::windows::order::lens
