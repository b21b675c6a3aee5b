/*
 * Builds the inspection page's controls on construction; create() afterwards passes the same
 * stored layout on.
 */
#include "windows/calculation/_CALCMEAS.h"

namespace orv::windows::calculation {

_CALCMEAS::_CALCMEAS(QWidget* parent, QWidget* /*owner*/, ui::Pos pos, ui::Size size) : QWidget(parent) {
  setObjectName("CalcMeas");
  if (!parent) setWindowFlags(Qt::Window);
  // Hidden explicitly, so showing the parent later does not show this page.
  setVisible(false);
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_CALCMEAS_CONTROLS(ORV_LAYOUT_BIND)
}

_CALCMEAS& _CALCMEAS::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

}  // namespace orv::windows::calculation
