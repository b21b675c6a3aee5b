#pragma once
// The page's group actions: one small action applied to every control of a
// fixed list, in list order. The page's construction, its read-only switch
// and its frame-output lock are written as such lists.
#include <QWidget>
#include <initializer_list>
#include <string_view>

#include "ui/Geometry.h"

namespace orv::windows::shape {

enum class GroupAction { Hide, HideDisable, Disable, Enable, Move };

// The controls are found by name among page's children; a missing one is
// skipped. offset is used by Move only (y upwards).
void applyGroup(QWidget* page, GroupAction action, std::initializer_list<std::string_view> names,
                ui::Pos offset = {});
// Every child control of the page's drawing area, hidden ones included,
// but except (the button bar, which stays at the page's edge).
void moveAllControls(QWidget* area, ui::Pos offset, const QWidget* except = nullptr);
void moveControl(QWidget* control, ui::Pos offset);

// One control's part of the actions, by the control's kind.
void hideControl(QWidget* control);
void enableControl(QWidget* control, bool on);

}  // namespace orv::windows::shape
