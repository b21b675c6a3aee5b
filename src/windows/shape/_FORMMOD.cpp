#include "windows/shape/_FORMMOD.h"

#include "platform/runtime/Value.h"

namespace orv::windows::shape {

_FORMMOD::_FORMMOD(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("FORMMOD");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ORV_FORMMOD_CONTROLS(ORV_LAYOUT_BIND)
  // The rotation steps in degrees, keys equal to the texts; "1" is chosen.
  if (oDegree) {
    using platform::Value;
    oDegree->FillArray(Value::newArray({Value("1"), Value("5"), Value("10")}), false, Value("1"));
  }
  setVisible(visible);
}

_FORMMOD& _FORMMOD::create() {
  ui::createGeneratedLayout(oWin, layout_);
  return *this;
}

}  // namespace orv::windows::shape
