#include "windows/shape/FormManager.h"

#include <QApplication>
#include <QPointer>
#include <utility>

#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::windows::shape {

FormManager::FormManager(QWidget* /*parent: the desktop*/, QWidget* owner, ui::Pos pos, ui::Size size,
                         bool visible)
    : _FORMMANAGER(owner, pos, size, visible) {
  setObjectName("FormManager");
}

FormManager& FormManager::create() {
  _FORMMANAGER::create();
  // The page buttons show their bitmaps (normal, focused, disabled) instead of the layout's captions.
  const std::pair<ui::XG_DesignButton*, int> pages[] = {
      {oButtonTop, 140}, {oButtonBottom, 143}, {oButtonUp, 146}, {oButtonDown, 149}};
  for (auto [button, first] : pages)
    if (button) button->setGraphic(first, first + 1, first + 2);
  const ui::Size area = ui::drawingArea(oWin);
  oBar = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, "FORMMANAGER");
  oBar->setObjectName("oBar");
  oBar->createButtons();
  for (int n : {1, 2})
    if (auto* b = ui::findControl<ui::XG_DesignButton>(oBar, ui::VQ_Controlbar::buttonName("FORMMANAGER", n)))
      b->setCodeBlock([this] { ui::post(this, ui::ev::Close); });
  ui::onClose(this, [this] { CloseForm(); });
  hadFocus_ = QApplication::focusWidget();
  ui::setModal(this, true);
  show();
  return *this;
}

void FormManager::CloseForm() {
  cFilter.clear();
  hide();
  ui::setModal(this, false);
  if (QPointer<QWidget> back = hadFocus_) back->setFocus();
  deleteLater();
}

}  // namespace orv::windows::shape
