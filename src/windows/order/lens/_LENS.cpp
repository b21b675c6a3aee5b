/*
 * Builds the lens page in two steps: the constructor makes the controls from the table and binds
 * them to the members, then create() sets the final font, finishes the layout and shows the page
 * if asked.
 */
#include "windows/order/lens/_LENS.h"

#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/Fonts.h"

namespace orv::windows::order {

_LENS::_LENS(QWidget* parent, QWidget* /*owner*/, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent), visible_(visible) {
  setObjectName("LENS");
  if (!parent) setWindowFlags(Qt::Window);
  setVisible(false);
  ui::place(this, pos, size);
  setFont(ui::fontFromCompoundName("8.Arial"));
  const ui::LayoutStyle style{.disabledBackground = ui::layoutBackground()};
  layout_ = ui::buildLayout(this, controlTable(), style);
  // Sized from the table, though the entries come from the macro list; a failed lookup is logged
  // and still entered, as null.
  members_.reserve(layout_.controls().size());
#define ORV_LENS_BIND(Type, name)                       \
  name = layout_.get<Type>(#name);                      \
  if (!(name)) ui::logLine("_LENS: no control " #name); \
  members_.emplace_back(#name, name);
  ORV_LENS_CONTROLS(ORV_LENS_BIND)
#undef ORV_LENS_BIND
}

_LENS& _LENS::create() {
  // Controls without a font of their own follow the drawing area's.
  if (pub().nPubCodePage > 0) setFont(ui::pubFont(ui::PubFont::Arial8));
  layout_.create();
  if (visible_) show();
  return *this;
}

// The match is exact in letter case, and an unknown name changes nothing.
void _LENS::replaceMember(std::string_view name, QWidget* control) {
  for (auto& [member, widget] : members_)
    if (member == name) widget = control;
}

}  // namespace orv::windows::order
