/*
 * Builds the geometry panel's controls in the constructor and hands the stored layout on in
 * create().
 */
#include "windows/calculation/_CALCFORMGEO.h"

namespace orv::windows::calculation {

_CALCFORMGEO::_CALCFORMGEO(QWidget* parent, QWidget* /*owner*/, ui::Pos pos, ui::Size size)
    : QWidget(parent) {
  setObjectName("CalcFormGeo");
  if (!parent) setWindowFlags(Qt::Window);
  setVisible(false);
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  // Must follow the build, which makes the controls bound here.
  ORV_CALCFORMGEO_CONTROLS(ORV_LAYOUT_BIND)
}

_CALCFORMGEO& _CALCFORMGEO::create() {
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

}  // namespace orv::windows::calculation
