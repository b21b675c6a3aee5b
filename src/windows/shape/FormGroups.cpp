/*
 * Applies one action to a page's controls, picked by name, or shifts all controls of a drawing
 * area. applyGroup finds each control and passes it to the helper for the action, and the helpers
 * treat entry fields and text buttons apart from the rest.
 */
#include "windows/shape/FormGroups.h"

#include "ui/Controls.h"
#include "ui/WindowTools.h"
#include "ui/controls/ControlSwitch.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"

namespace orv::windows::shape {

void hideControl(QWidget* control) {
  // QWidget::hide is not virtual, so the cast is needed to reach the entry field's own hide.
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(control))
    sle->hide();
  else
    control->hide();
}

void enableControl(QWidget* control, bool on) {
  ui::switchControl(control, on);
  // The pages' rules ask Qt whether a text button is on.
  if (qobject_cast<ui::XG_DesignTextButton*>(control)) control->setEnabled(on);
}

void moveControl(QWidget* control, ui::Pos offset) {
  // An entry field moves with its rim, which is the page's child.
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(control)) {
    const ui::Pos p = sle->currentPos();
    sle->setPos({p.x + offset.x, p.y + offset.y});
  } else {
    ui::SHIFTFIELD(control, offset);
  }
}

void applyGroup(QWidget* page, GroupAction action, std::initializer_list<std::string_view> names,
                ui::Pos offset) {
  for (std::string_view name : names) {
    QWidget* control = ui::findControl(page, name);
    if (!control) continue;
    switch (action) {
      case GroupAction::Hide:
        hideControl(control);
        break;
      case GroupAction::HideDisable:
        hideControl(control);
        enableControl(control, false);
        break;
      case GroupAction::Disable:
        enableControl(control, false);
        break;
      case GroupAction::Enable:
        enableControl(control, true);
        break;
      case GroupAction::Move:
        moveControl(control, offset);
        break;
    }
  }
}

// Shifts direct children only, since nested controls move along with their parent. Children that
// are windows of their own keep their place.
void moveAllControls(QWidget* area, ui::Pos offset, const QWidget* except) {
  for (QObject* child : area->children())
    if (auto* control = qobject_cast<QWidget*>(child); control && control != except && !control->isWindow())
      ui::SHIFTFIELD(control, offset);
}

}  // namespace orv::windows::shape
