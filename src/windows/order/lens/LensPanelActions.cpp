/*
 * Applies one action to a group of controls. Hiding and shifting first test for a designed radio
 * box, which is moved or hidden through its own methods; other controls go to the page helpers.
 */
#include "windows/order/lens/LensPanelActions.h"

#include <QComboBox>

#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order::lens {

void hideControl(QWidget* c) {
  if (auto* box = qobject_cast<ui::XG_DesignRadioBox*>(c))
    box->hide();
  else
    hide(c);
}

void shiftControl(QWidget* c, ui::Pos d) {
  if (auto* box = qobject_cast<ui::XG_DesignRadioBox*>(c)) {
    // The offset is relative: a box at {100, 40} shifted by {0, 15} lands at {100, 55}, and a
    // second call moves it again.
    const ui::Pos p = ui::currentPos(box);
    box->setPos({p.x + d.x, p.y + d.y});
  } else {
    shift(c, d);
  }
}

void applyToGroup(std::initializer_list<QWidget*> group, GroupAction action, ui::Pos offset) {
  for (QWidget* c : group) {
    // A group may name controls that were not made.
    if (!c) continue;
    switch (action) {
      case GroupAction::Enable:
        enable(c);
        break;
      case GroupAction::Disable:
        disable(c);
        break;
      case GroupAction::Hide:
        hideControl(c);
        break;
      case GroupAction::Shift:
        shiftControl(c, offset);
        break;
      case GroupAction::SmallFont:
        c->setFont(ui::pubFont(ui::PubFont::Arial8));
        break;
    }
  }
}

}  // namespace orv::windows::order::lens
