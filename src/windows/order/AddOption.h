#pragma once
// The add-on option picker of one order side: the options chosen on the
// left, the options the side's lens product offers and that are not chosen
// on the right; "<<" and ">>" move the marked ones, bar button 03 empties
// the choice. An option entry is an array {code, text, value, offered}; the
// picker moves whole entries and never changes one.
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "ui/VQ_Controlbar.h"
#include "windows/order/_AddOption.h"

namespace orv::catalogue {
class LensProduct;
}

namespace orv::windows::order {

class AddOption : public _AddOption {
  Q_OBJECT
 public:
  explicit AddOption(QWidget* owner, ui::Pos pos = {387, 257}, ui::Size size = {809, 429},
                     bool visible = false);
  // Creates the window and its bar and fills both lists from aOption and
  // oProduct, which are set before.
  AddOption& create();

  // "<<": the marked available entries to the end of the selected list.
  // (Named in lower case: a member cannot carry its class's name.)
  void addOption();
  // ">>": the marked selected entries to the end of the available list.
  void DelOption();
  // Button 03: every selected entry to the end of the available list.
  void DelAllOptions();
  // aOption := a deep copy of the selected entries; returns it.
  platform::ArrayPtr SaveOption();

  // The option text of an entry (its second value).
  static std::string optionText(const platform::Value& entry);

  const catalogue::LensProduct* oProduct = nullptr;
  platform::ArrayPtr aOption;
  std::vector<platform::Value> aOptSel;
  std::vector<platform::Value> aOptProd;
  ui::VQ_Controlbar* oControl = nullptr;

 private:
  void fill();
};

// Runs the picker for one side, owned by caller: returns on acceptance a
// deep copy of the chosen list in its shown order, else a deep copy of
// options; never the caller's array. text is always set to the returned
// options' texts, each trimmed, joined with " / ".
platform::ArrayPtr AddOptions(QWidget* caller, const catalogue::LensProduct* product,
                              const platform::ArrayPtr& options, std::string& text);

// The result text of an option list.
std::string optionsText(const platform::ArrayPtr& options);

}  // namespace orv::windows::order
