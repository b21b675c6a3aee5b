/*
 * The constructor makes the controls into layout_ before it binds the members to them, and
 * create() hands that same layout_ on to finish the page.
 */
#include "windows/calculation/_Calc.h"

namespace orv::windows::calculation {

_Calc::_Calc(QWidget* parent, QWidget* /*owner*/, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("Calc");
  if (!parent) setWindowFlags(Qt::Window);
  setVisible(false);
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CALC_CONTROLS(ORV_LAYOUT_BIND)
}

_Calc& _Calc::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

}  // namespace orv::windows::calculation
