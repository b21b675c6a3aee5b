/*
 * Building runs in two steps on one stored layout: the constructor makes the hidden page's
 * controls and binds the members, then create() passes layout_ on for completion.
 */
#include "windows/calculation/_CalcForm.h"

namespace orv::windows::calculation {

_CalcForm::_CalcForm(QWidget* parent, QWidget* /*owner*/, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("CalcForm");
  if (!parent) setWindowFlags(Qt::Window);
  setVisible(false);
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CALCFORM_CONTROLS(ORV_LAYOUT_BIND)
}

_CalcForm& _CalcForm::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

}  // namespace orv::windows::calculation
