/*
 * Builds the digitiser window's controls from its table, binds them and adapts two captions to the
 * edition; create() then runs the layout's second step on the drawing area.
 */
#include "windows/tracer/_TableauDlg.h"

#include "config/Edition.h"
#include "config/Settings.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/tracer/TracerEditions.h"

namespace orv::windows::tracer {

_TableauDlg::_TableauDlg(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("TableauDlg");
  layout_ = ui::buildGeneratedLayout(this, oWin, controlTable());
  ORV_TABLEAU_CONTROLS(ORV_LAYOUT_BIND)
  // The layout's one edition switch.
  if (ownTableauSizeCaptions(config::edition())) {
    ui::setCaption(cWidth, ui::langText(12807));
    ui::setCaption(cHeight, ui::langText(12808));
  }
  // The base was given false, so the requested visibility takes effect only here, with the
  // controls in place.
  setVisible(visible);
}

_TableauDlg& _TableauDlg::create() {
  ui::createGeneratedLayout(oWin, layout_);
  return *this;
}

}  // namespace orv::windows::tracer
