/*
 * Builds the page hidden and only notes the wish for visibility, which create() honours once the
 * layout is created; without a parent it becomes a window.
 */
#include "windows/shape/_FRAME.h"

namespace orv::windows::shape {

_FRAME::_FRAME(QWidget* parent, QWidget* /*owner*/, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent), visible_(visible) {
  setObjectName("FRAME");
  if (!parent) setWindowFlags(Qt::Window);
  setVisible(false);
  ui::place(this, pos, size);
  layout_ = ui::buildGeneratedLayout(this, this, controlTable());
  ORV_FRAME_CONTROLS(ORV_LAYOUT_BIND)
}

_FRAME& _FRAME::create() {
  ui::createGeneratedLayout(this, layout_);
  if (visible_) show();
  return *this;
}

}  // namespace orv::windows::shape
