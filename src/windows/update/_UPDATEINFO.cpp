#include "windows/update/_UPDATEINFO.h"

#include "ui/GeneratedLayout.h"

namespace orv::windows::update {
namespace {

using ui::ControlRow;
using ui::Family;

// The heading field; UpdateInfo places it at the text's top.
constexpr ControlRow kRows[] = {
    ControlRow("CHEADING", Family::Static).at(120, 30).size(50, 24).withFont("14.Arial Fett"),
};

}  // namespace

ui::LayoutTable _UPDATEINFO::controlTable() { return kRows; }

_UPDATEINFO::_UPDATEINFO(QWidget* owner, ui::Pos pos, ui::Size size, ui::Size text)
    : ui::VQ_DesignDlg(owner, pos, size, false) {
  setObjectName("UPDATEINFO");
  oScroll = new QScrollArea(oWin);
  oScroll->setObjectName("oScroll");
  oScroll->setFrameShape(QFrame::NoFrame);
  oScroll->setWidgetResizable(false);
  oText = new QWidget;
  oText->setObjectName("oText");
  oText->setAutoFillBackground(false);
  oText->resize(text.w, text.h);
  oScroll->setWidget(oText);
  oScroll->viewport()->setAutoFillBackground(false);
  layout_ = ui::buildGeneratedLayout(this, oText, controlTable());
  ORV_UPDATEINFO_CONTROLS(ORV_LAYOUT_BIND)
}

_UPDATEINFO& _UPDATEINFO::create() {
  ui::createGeneratedLayout(oText, layout_);
  return *this;
}

}  // namespace orv::windows::update
