#pragma once
// The action kinds the individual window attaches to its page's controls.
#include <string_view>
#include <vector>

#include "ui/Geometry.h"

class QWidget;

namespace orv::ui {
class XG_DesignSLE;
}

namespace orv::windows::individual {

class Individual;

enum class ActionKind {
  Disable,         // each control disabled
  Hide,            // each control hidden
  Show,            // each control shown
  Shift,           // each control moved by the offset (SHIFTFIELD)
  Exclusive,       // first box, when clicked on, unticks the partners
  UncheckPartner,  // first box, when clicked, unticks its partner
  FocusColour,     // field gets background 0 when it gains the focus
  ValueNotice,     // field losing the focus: setPelumoMio(code, filled)
  ClassNotice,     // box clicked: setPelumoMio(code, ticked)
  InfoText,        // an info button inside the holder opens the text of code
  Caption,         // each control gets the text code, or language text number
  Place,           // each control placed at the offset
  EntryOrder,      // the fields, in this order, become the page's entry chain
  FieldsKwv,       // the configured parameters enable their fields (setFieldsKWV)
  TitleFont,       // each control gets the program-wide bold italic title font
};

struct Action {
  ActionKind kind;
  std::vector<std::string_view> controls;
  ui::Pos offset{};
  std::string_view code;
  int number = 0;
};

// Move, hide and switch a control of the page; an entry field takes its
// rim along, the designed controls their look and actions.
void shiftControl(QWidget* control, ui::Pos offset);
void hideControl(QWidget* control);
void switchControl(QWidget* control, bool on);
void disableControl(QWidget* control);

// Applies one action to the window's page; unknown names are skipped.
void applyAction(Individual& window, const Action& action);

// The page's entry fields in focus order, and the chain every one shares.
std::vector<ui::XG_DesignSLE*> entryOrder(const Individual& window);
void setEntryChain(Individual& window, std::vector<ui::XG_DesignSLE*> fields);

}  // namespace orv::windows::individual
