#pragma once
// The tint transition window: where the transition of a gradient tint lies,
// as a ratio from "5:5" to "9:1". It edits the lens page's cAbsoEdge ("" or
// "5" to "9"), which serves both sides of the order; bar button 01 accepts,
// 02 cancels, and so does the frame's close.
#include "ui/VQ_Controlbar.h"
#include "windows/order/lens/_TINTTRANSITION.h"

namespace orv::windows::order {

class Lens;

class TintTransition : public _TINTTRANSITION {
  Q_OBJECT
 public:
  explicit TintTransition(Lens& lens, QWidget* owner = nullptr, ui::Pos pos = {600, 500},
                          ui::Size size = {355, 193}, bool visible = false);
  // The ratio list and the bar "TINTTRANS".
  TintTransition& create();
  static void INITCLASS() { _TINTTRANSITION::INITCLASS(); }

  // Selects the page's setting; a value not in the list selects the empty row.
  bool loadData();
  // The selected key into the page's setting ("" for the empty row).
  bool saveData();

  Lens* oLensDlg = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
};

// Runs the window modally over the lens page; the focus goes back where it was.
void EnterTintTransition(Lens& lens);

}  // namespace orv::windows::order
