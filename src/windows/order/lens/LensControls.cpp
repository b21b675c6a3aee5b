/*
 * Gives the lens page one set of operations for controls that consist of more than one widget or
 * whose layout height differs from their real height. Reads go through placed, which picks the rim
 * or frame, while changes cast to the designed type and use its own method. The height of an
 * opened list is kept as a property on the widget itself, and posOf, sizeOf and moveTo convert
 * with it, so callers can stay in layout units.
 */
#include "windows/order/lens/LensControls.h"

#include <algorithm>

#include "ui/WindowTools.h"
#include "ui/controls/ControlSwitch.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "ui/controls/XG_DesignTextButton.h"

namespace orv::windows::order::lens {
namespace {

constexpr const char* kListHeight = "orvListHeight";
constexpr int kEntryHeight = 24;

int listHeight(const QWidget* c) {
  const QVariant v = c->property(kListHeight);
  return v.isValid() ? v.toInt() : 0;
}

// What lies at the control's layout rectangle.
const QWidget* placed(const QWidget* c) {
  if (auto* f = qobject_cast<const ui::XG_DesignSLE*>(c)) return f->oStatic;
  if (auto* b = qobject_cast<const ui::XG_DesignTextButton*>(c)) return b->oFrame;
  return c;
}

}  // namespace

void hide(QWidget* c) {
  if (!c) return;
  if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c))
    f->hide();
  else if (auto* b = qobject_cast<ui::XG_DesignTextButton*>(c))
    b->hide();
  else
    c->hide();
}

void show(QWidget* c) {
  if (!c) return;
  if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c))
    f->show();
  else if (auto* b = qobject_cast<ui::XG_DesignTextButton*>(c))
    b->show();
  else
    c->show();
}

void setShown(QWidget* c, bool shown) { shown ? show(c) : hide(c); }

void enable(QWidget* c) { ui::switchOn(c); }

void disable(QWidget* c) { ui::switchOff(c); }

// Both the rim or frame and the control itself must be unhidden. isHidden does not look at
// parents, so a control under a hidden parent can still count as shown. Null gives false.
bool isShown(const QWidget* c) { return c && !placed(c)->isHidden() && !c->isHidden(); }

bool isEnabled(const QWidget* c) {
  if (!c) return false;
  if (auto* k = qobject_cast<const ui::XG_DesignCheckBox*>(c)) return k->isenabled();
  if (auto* r = qobject_cast<const ui::XG_DesignRadioButton*>(c)) return r->lEnable;
  if (auto* p = qobject_cast<const ui::XG_DesignTabpage*>(c)) return !p->isdisabled();
  // A designed button switched off keeps its look: its own state says.
  if (qobject_cast<const ui::XG_DesignTextButton*>(c)) return ui::isSwitchedOn(c);
  return c->isEnabled();
}

ui::Pos posOf(const QWidget* c) {
  if (!c) return {};
  const ui::Pos p = ui::currentPos(placed(c));
  // The entry is the top part of the layout rectangle and y grows upward, so the list's height
  // comes off y.
  return {p.x, p.y - listHeight(c)};
}

ui::Size sizeOf(const QWidget* c) {
  if (!c) return {};
  const ui::Size s = ui::currentSize(placed(c));
  return {s.w, s.h + listHeight(c)};
}

void moveTo(QWidget* c, ui::Pos pos) {
  if (!c) return;
  if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c))
    f->setPos(pos);
  else if (auto* b = qobject_cast<ui::XG_DesignTextButton*>(c))
    b->setPos(pos);
  else
    ui::setPos(c, {pos.x, pos.y + listHeight(c)});
}

void shift(QWidget* c, ui::Pos d) {
  if (!c) return;
  const ui::Pos p = posOf(c);
  moveTo(c, {p.x + d.x, p.y + d.y});
}

void sizeTo(QWidget* c, ui::Size size) {
  if (!c) return;
  if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c)) {
    f->setSize(size);
  } else if (auto* b = qobject_cast<ui::XG_DesignTextButton*>(c)) {
    b->setSize(size);
  } else if (auto* combo = qobject_cast<ui::XG_DesignComboBox*>(c)) {
    // The lower-left corner of the whole box stays where it is.
    const ui::Pos p = posOf(c);
    // Example: a height of 208 gives an entry of 24 and a noted list of 184, so at layout y 140
    // the entry itself lies at 324. The position is read before the property changes, because
    // posOf would otherwise combine the old place with the new list height.
    const int h = std::min(size.h, kEntryHeight);
    combo->setProperty(kListHeight, size.h - h);
    combo->resizeEntry({size.w, h});
    moveTo(c, p);
  } else if (auto* r = qobject_cast<ui::XG_DesignRadioButton*>(c)) {
    r->setSize(size);
  } else {
    ui::setSize(c, size);
  }
}

void noteListHeight(QWidget* combo, int layoutHeight) {
  // Clamped at zero, so a layout height below the widget's own height notes no list.
  if (combo) combo->setProperty(kListHeight, std::max(0, layoutHeight - ui::currentSize(combo).h));
}

}  // namespace orv::windows::order::lens
