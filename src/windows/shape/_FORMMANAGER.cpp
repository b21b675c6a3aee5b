/*
 * Builds the dialog's controls and binds them to the members; the base is always given false, so
 * the requested visibility takes effect only after binding.
 */
#include "windows/shape/_FORMMANAGER.h"

namespace orv::windows::shape {

_FORMMANAGER::_FORMMANAGER(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("FORMMANAGER");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ORV_FORMMANAGER_CONTROLS(ORV_LAYOUT_BIND)
  setVisible(visible);
}

_FORMMANAGER& _FORMMANAGER::create() {
  ui::createGeneratedLayout(oWin, layout_);
  return *this;
}

}  // namespace orv::windows::shape
