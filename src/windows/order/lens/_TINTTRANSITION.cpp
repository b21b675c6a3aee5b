/*
 * Builds the tint transition window's three controls from a small table and binds them by name,
 * leaving fonts for a code page, the layout's last step and showing to create().
 */
#include "windows/order/lens/_TINTTRANSITION.h"

#include "platform/Pub.h"
#include "ui/Fonts.h"

namespace orv::windows::order {
namespace {

using ui::ControlRow;
using ui::Family;

// The list's height holds its opened part: the closed field lies level with its label.
constexpr ControlRow kRows[] = {
    ControlRow("CBTINTTRANSPOS", Family::ComboBox).at(105, -93).size(60, 200).tab(),
    ControlRow("CTINTTRANSPOS", Family::Static).at(20, 85).size(80, 22).text(7309),
    ControlRow("CTINTTRANSITION", Family::Static).at(20, 120).size(200, 22).text(10419),
};

}  // namespace

// Places count upwards from the bottom: the list spans -93 to 107 (-93 + 200) and its label 85 to
// 107 (85 + 22), so their tops meet.
ui::LayoutTable _TINTTRANSITION::controlTable() { return kRows; }

// The base is told false so that the window stays hidden until create() reads visible_.
_TINTTRANSITION::_TINTTRANSITION(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : ui::VQ_DesignDlg(owner, pos, size, false), visible_(visible) {
  setObjectName("TINTTRANSITION");
  setFont(ui::fontFromCompoundName("8.Arial"));
  layout_ = ui::buildLayout(oWin, controlTable(), {.disabledBackground = ui::layoutBackground()});
  CBTINTTRANSPOS = layout_.get<ui::XG_DesignComboBox>("CBTINTTRANSPOS");
  CTINTTRANSPOS = layout_.get<QLabel>("CTINTTRANSPOS");
  CTINTTRANSITION = layout_.get<QLabel>("CTINTTRANSITION");
}

_TINTTRANSITION& _TINTTRANSITION::create() {
  if (pub().nPubCodePage > 0) oWin->setFont(ui::pubFont(ui::PubFont::Arial8));
  layout_.create();
  if (visible_) show();
  return *this;
}

}  // namespace orv::windows::order
