#pragma once
// The vertical bar of picture buttons at the right edge of a window. Its
// buttons come from the window's button section of "SHELL.INI" (window name +
// "BUTTON"), one XG_DesignButton per entry, each kept as a program-wide
// control "oB_" + window + two-digit number, so the window's code reaches it
// by name (ui::publicControl<XG_DesignButton>("oB_EditComment01")).
#include <QFrame>
#include <string>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignButton;

class VQ_Controlbar : public QFrame {
  Q_OBJECT
 public:
  VQ_Controlbar(QWidget* parent, ui::Pos pos, ui::Size size, std::string window, bool visible = true);

  void createButtons();
  // Button n made from an entry in the form of the section's lines (what a
  // bar whose settings lack an expected button is given in its place).
  XG_DesignButton* addButton(int n, const std::string& entry);
  VQ_Controlbar& setSize(ui::Size size);
  // The buttons at the places the settings give; in a bar lower than them
  // the room between them closes up, then each keeps its own height and
  // caption, so none lies above the bar (a shell window's bar, again at each
  // new size; a window that stretches its bar places its own).
  void fitButtons();

  // The name of button n of a window's bar.
  static std::string buttonName(std::string_view window, int n);

  long nColBG = 0;
  std::string cWindow;
  QWidget* oControl = nullptr;
};

}  // namespace orv::ui
