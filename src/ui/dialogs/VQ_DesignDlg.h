#pragma once
// The designed dialog frame. A top-level dialog whose drawing area holds a
// thin frame line (oFrame) and, inside it, the borderless content window
// oWin in the "SHELL.INI" background colour. Every control of a designed
// dialog is a child of oWin; positions in layout classes are relative to it.
//
// The requested size is the outer size as drawn on the reference system; it
// is corrected by the measured border sizes of the running system
// (correctSize), so the drawing area gets the size the layout was drawn for.
#include <QWidget>

#include "ui/Geometry.h"

class QFrame;

namespace orv::ui {

class VQ_DesignDlg : public QWidget {
  Q_OBJECT
 public:
  // owner: the window that owns the dialog (stays below it); the dialog is a
  // top-level window on the desktop. The size is corrected in place.
  VQ_DesignDlg(QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);

  VQ_DesignDlg& hideFrame();
  using QWidget::resize;
  VQ_DesignDlg& resize();
  // Corrects a requested outer size in place and returns it.
  static ui::Size& correctSize(ui::Size& size);

  bool lHide = false;
  ui::Size aSize;
  QFrame* oFrame = nullptr;
  QWidget* oWin = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The plain variant: a dialog without frame line and content window that
// only applies the size correction (an empty size stays uncorrected).
class VQ_Dialog : public QWidget {
  Q_OBJECT
 public:
  VQ_Dialog(QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  static ui::Size& correctSize(ui::Size& size) { return VQ_DesignDlg::correctSize(size); }
};

// Measurements of the system's window borders, kept for expressions of the
// settings: lPubXP and aPubBorder.
bool CHECKSTYLE();
bool CHECKBORDERSIZE();
bool pubXP();
ui::Size pubBorder();

// Window flags of every designed dialog: a top-level dialog with a sizeable
// border, title bar and close button.
void makeDialogWindow(QWidget* window, QWidget* owner);

}  // namespace orv::ui
