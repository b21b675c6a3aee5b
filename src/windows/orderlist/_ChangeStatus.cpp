#include "windows/orderlist/_ChangeStatus.h"

#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/Fonts.h"

namespace orv::windows::orderlist {

_ChangeStatus::_ChangeStatus(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("ChangeStatus");
  setFont(ui::fontFromCompoundName("8.Arial"));
  const ui::LayoutStyle style{.disabledBackground = ui::layoutBackground()};
  layout_ = ui::buildLayout(oWin, controlTable(), style);
#define ORV_CHANGESTATUS_BIND(Type, name) \
  name = layout_.get<Type>(#name);        \
  if (!name) ui::logLine("_ChangeStatus: no control " #name);
  ORV_CHANGESTATUS_CONTROLS(ORV_CHANGESTATUS_BIND)
#undef ORV_CHANGESTATUS_BIND
  setVisible(visible);
}

_ChangeStatus& _ChangeStatus::create() {
  if (pub().nPubCodePage > 0) oWin->setFont(ui::pubFont(ui::PubFont::Arial8));
  layout_.create();
  return *this;
}

}  // namespace orv::windows::orderlist
