#pragma once
// The action slots of the selection panel and the side controls as the
// lens page fills them: one action per slot, a later one replacing an
// earlier one, and box operations that treat a designed radio box whole
// (its box beside the text moves and hides with it).
#include <QWidget>
#include <functional>
#include <initializer_list>

#include "ui/Geometry.h"
#include "ui/controls/XG_DesignComboBox.h"

namespace orv::windows::order::lens {

using ui::onItemSelected;
// Hides or moves by an offset a control; a designed radio box with its box.
void hideControl(QWidget* control);
void shiftControl(QWidget* control, ui::Pos offset);

// The actions the page applies to a group of controls, member by member.
enum class GroupAction { Enable, Disable, Hide, Shift, SmallFont };
void applyToGroup(std::initializer_list<QWidget*> group, GroupAction action, ui::Pos offset = {});

}  // namespace orv::windows::order::lens
