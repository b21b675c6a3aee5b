#pragma once
// What the small order dialogs share: their bar buttons by number, the
// modal run that ends only on a close aimed at the dialog itself, the
// check for control characters in typed texts, entry fields as wide as
// their store and deep copies of option lists.
#include <QWidget>
#include <string>
#include <string_view>

#include "order/OrderStorage.h"
#include "platform/runtime/Value.h"

namespace orv::ui {
class XG_DesignButton;
class XG_DesignSLE;
}  // namespace orv::ui

namespace orv::windows::order {

// Button n of the bar of window ("oB_" + window + two digits); null when
// the bar's section of "SHELL.INI" defines no such button.
ui::XG_DesignButton* barButton(std::string_view window, int n);

// Shows dlg application-modal and runs its loop until a close aimed at it
// (a bar button posts it, the frame's close too); the program-wide exit
// flag does not end it. Then the dialog is made modeless, hidden and
// deleted, and the focus goes to focusBack. focusFirst, when given, gets
// the focus once the dialog is shown.
void runSmallDialog(QWidget* dlg, QWidget* focusBack, QWidget* focusFirst = nullptr);

// True when the text holds a control character (below blank, or DEL).
bool hasControlCharacter(std::string_view text);

// When the field's text holds a control character: the message naming the
// field by its label text, the focus back into the field, and true.
bool refuseControlCharacters(ui::XG_DesignSLE* field, int labelText);

// The field takes no more than the installation's order store keeps of
// the text it fills, so that an order the window took is stored whole.
void fitToStore(ui::XG_DesignSLE* field, orv::order::OrderText text);

// The characters of the remark the order window takes and saves: as many
// as the installation's order store gives back as the remark.
int remarkWidth();

// A copy of the value in which every array, also a nested one, is new.
platform::Value deepCopy(const platform::Value& value);
platform::ArrayPtr deepCopy(const platform::ArrayPtr& array);

}  // namespace orv::windows::order
