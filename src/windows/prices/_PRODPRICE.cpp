/*
 * Builds the price window's controls from the control table and gives access to them by name. The
 * constructor makes and binds them, create realises them and shows the window if asked; derived
 * code reaches the numbered row fields through rowField.
 */
#include "windows/prices/_PRODPRICE.h"

#include "platform/Pub.h"
#include "ui/Actions.h"
#include "ui/Fonts.h"
#include "ui/GeneratedLayout.h"

namespace orv::windows::prices {

_PRODPRICE::_PRODPRICE(QWidget* owner, ui::Pos pos, ui::Size size, PresParams pres, bool visible)
    : ui::VQ_DesignDlg(owner, pos, size, false), pres_(std::move(pres)), visible_(visible) {
  setObjectName("PRODPRICE");
  pres_.push_back({PresParam::Font, "8.Arial"});
  // The last font entry is the window's: the caller's fonts come before it.
  for (const PresParam& p : pres_)
    if (p.attribute == PresParam::Font) setFont(ui::fontFromCompoundName(p.value));
  // Only the disabled background: the caller's entries and the window font
  // are not handed to the controls.
  const ui::LayoutStyle style{.disabledBackground = ui::layoutBackground()};
  layout_ = ui::buildLayout(oWin, controlTable(), style);
  members_.reserve(layout_.controls().size());
  // The names are views into the static control table, so they stay valid without a copy.
  for (const ui::BuiltLayout::Made& m : layout_.controls()) members_.emplace_back(m.row->member, m.control);
  // A missing control is logged and leaves a null member instead of stopping the window, so users
  // of these members must test for null.
  auto bind = [this](std::string_view name) {
    QLabel* l = field(name);
    if (!l) ui::logLine("_PRODPRICE: no control " + std::string(name));
    return l;
  };
  CPREIS = bind("CPREIS");
  PRODUKTRECHTS = bind("PRODUKTRECHTS");
  LEVEL11 = bind("LEVEL11");
  LEVEL21 = bind("LEVEL21");
  PRODUKTLINKS = bind("PRODUKTLINKS");
  LEVEL12 = bind("LEVEL12");
  LEVEL22 = bind("LEVEL22");
  PRODFRAME = bind("PRODFRAME");
  PRICEFRAME = bind("PRICEFRAME");
  SUMME = bind("SUMME");
  SUM1 = bind("SUM1");
  SUM2 = bind("SUM2");
  // Fetched directly, since bind looks up labels only.
  CBPRICESWITCH = layout_.get<ui::XG_DesignComboBox>("CBPRICESWITCH");
}

_PRODPRICE& _PRODPRICE::create() {
  ui::createGeneratedLayout(oWin, layout_);
  if (visible_) show();
  return *this;
}

QLabel* _PRODPRICE::field(std::string_view name) const { return layout_.get<QLabel>(name); }

QLabel* _PRODPRICE::rowField(std::string_view prefix, int row, std::string_view suffix) const {
  // Row 12 with "Price" and "L2" gives "Price12L2"; the table spells it "PRICE12L2", so the lookup
  // must ignore letter case.
  return field(std::string(prefix) + std::to_string(row) + std::string(suffix));
}

}  // namespace orv::windows::prices
