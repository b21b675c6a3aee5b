/*
 * Builds the nested widgets of a designed dialog and ties their sizes to its drawing area. A
 * requested outer size is first shifted by the difference between measured and reference borders;
 * the frame and content window are then fitted into the resulting area, and fitted again on each
 * resize. The border measurements at the end are kept in file-wide variables that the getters
 * read.
 */
#include "ui/dialogs/VQ_DesignDlg.h"

#include <QFrame>
#include <QResizeEvent>

#include "ui/Colors.h"
#include "ui/Settings.h"

namespace orv::ui {
namespace {

bool gPubXP = false;
ui::Size gPubBorder;

// The drawing area of the runtime's invisible test dialog of a given outer
// size: the system's borders are measured, not assumed.
ui::Size testDialogArea(ui::Size outer) { return ui::drawingAreaForOuter(outer); }

}  // namespace

void makeDialogWindow(QWidget* window, QWidget* owner) {
  window->setParent(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
}

ui::Size& VQ_DesignDlg::correctSize(ui::Size& size) {
  const ui::Size d = testDialogArea({200, 200});
  // The reference borders take 12 and 31 of the 200. Where the running system leaves only 184 by
  // 161, a request of 300 by 200 becomes 304 by 208.
  size.w = size.w - d.w + 188;
  size.h = size.h - d.h + 169;
  return size;
}

VQ_DesignDlg::VQ_DesignDlg(QWidget* owner, ui::Pos pos, ui::Size size, bool visible) : QWidget(nullptr) {
  ui::makeDialogWindow(this, owner);
  if (size.w != 0 || size.h != 0) correctSize(size);
  ui::placeWindow(this, pos, size);
  ui::setBackground(this, ui::clr::Background);
  aSize = ui::drawingArea(this);
  const long background = ui::shellColor("COLOR", "BACKGROUND");
  oFrame = new QFrame(this);
  oFrame->setObjectName("oFrame");
  oFrame->setFrameShape(QFrame::Box);
  oFrame->setFrameShadow(QFrame::Plain);
  oFrame->setLineWidth(1);
  ui::place(oFrame, {5, 5}, {aSize.w - 10, aSize.h - 10});
  oWin = new QWidget(oFrame);
  oWin->setObjectName("oWin");
  ui::place(oWin, {1, 1}, {aSize.w - 12, aSize.h - 12});
  ui::setBackground(oWin, background);
  setVisible(visible);
}

VQ_DesignDlg& VQ_DesignDlg::hideFrame() {
  aSize = ui::drawingArea(this);
  // oWin now covers the frame line, 2 larger each way than before; lHide makes resize() keep that
  // size.
  ui::place(oWin, {0, 0}, {aSize.w - 10, aSize.h - 10});
  lHide = true;
  return *this;
}

VQ_DesignDlg& VQ_DesignDlg::resize() {
  aSize = ui::drawingArea(this);
  ui::setSize(oFrame, {aSize.w - 10, aSize.h - 10});
  ui::setSize(oWin, lHide ? ui::Size{aSize.w - 10, aSize.h - 10} : ui::Size{aSize.w - 12, aSize.h - 12});
  return *this;
}

void VQ_DesignDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // oWin is made after oFrame, so once it is set resize() finds both.
  if (oWin) resize();
}

VQ_Dialog::VQ_Dialog(QWidget* owner, ui::Pos pos, ui::Size size, bool visible) : QWidget(nullptr) {
  ui::makeDialogWindow(this, owner);
  if (size.w != 0 || size.h != 0) {
    correctSize(size);
    ui::placeWindow(this, pos, size);
  }
  setVisible(visible);
}

bool CHECKSTYLE() {
  gPubXP = testDialogArea({100, 100}).h == 62;
  return gPubXP;
}

// Until this has run, pubBorder() returns the default size.
bool CHECKBORDERSIZE() {
  const ui::Size d = testDialogArea({300, 300});
  gPubBorder = {300 - d.w, 300 - d.h};
  return true;
}

bool pubXP() { return gPubXP; }
ui::Size pubBorder() { return gPubBorder; }

}  // namespace orv::ui
