/*
 * Answers named questions about the lens page by finding the widget at the moment of the call and
 * turning its state into a plain value. Two free helpers do the conversion: boxChosen for check
 * and radio boxes, keyText for lists, and both accept a failed lookup. The filter, range and
 * supplier answers come from the selection panel instead, provided it is a FilterPanel. Only the
 * filters handed to the second constructor are stored; the rest follows the page live.
 */
#include "windows/order/lens/LensSelectionView.h"

#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/LensPanelBoxes.h"
#include "windows/selection/FilterPanel.h"

namespace orv::windows::order::lens {

using selection::FilterPanel;
using selection::newPanelFilter;

bool boxChosen(const QWidget* box) {
  if (const auto* c = qobject_cast<const ui::XG_DesignCheckBox*>(box)) return c->getData();
  if (const auto* r = qobject_cast<const ui::XG_DesignRadioBox*>(box)) return r->getData();
  return false;
}

// A numeric key is converted and trimmed, so callers can compare text and number keys alike; any
// other kind of key reads as empty.
std::string keyText(const QWidget* combo) {
  const auto* c = qobject_cast<const ui::XG_DesignComboBox*>(combo);
  if (!c) return {};
  const platform::Value key = c->getKey();
  if (key.isText()) return key.text();
  if (key.isNumber()) return platform::allTrim(platform::numberToText(key.number()));
  return {};
}

namespace {
// Null both when the page has no selection panel and when the panel is of another kind, so each
// caller tests the result.
const FilterPanel* filterPanel(const Lens& page) {
  return dynamic_cast<const FilterPanel*>(page.oSelection.data());
}
}  // namespace

// The view keeps a reference to the page, so the page must outlive it.
LensSelectionView::LensSelectionView(const Lens& page) : page_(page) {}
LensSelectionView::LensSelectionView(const Lens& page, PanelFilter main, PanelFilter second)
    : page_(page), main_(std::move(main)), second_(std::move(second)) {}

bool LensSelectionView::pageBox(std::string_view name) const {
  return boxChosen(ui::findControl(&page_, name));
}

std::string LensSelectionView::entry(std::string_view name) const {
  const auto* f = ui::findControl<ui::XG_DesignSLE>(&page_, name);
  return f ? f->getData() : std::string();
}

bool LensSelectionView::panelBox(std::string_view name) const { return boxChosen(panelMember(page_, name)); }

std::string LensSelectionView::comboKey(std::string_view name) const {
  return keyText(panelMember(page_, name));
}

std::string LensSelectionView::secondChoice() const {
  return page_.oSecond ? page_.oSecond->objectName().toStdString() : std::string();
}

std::string LensSelectionView::selectionCode() const { return page_.cSelection; }
std::string LensSelectionView::custList() const { return page_.cCustList; }

PanelFilter LensSelectionView::filter() const {
  // Presence decides, not content: a stored filter wins even if it holds no conditions.
  if (main_) return *main_;
  const FilterPanel* p = filterPanel(page_);
  return p ? p->getFilter() : newPanelFilter();
}

PanelFilter LensSelectionView::secondFilter() const {
  if (second_) return *second_;
  const FilterPanel* p = filterPanel(page_);
  return p ? p->getSecondFilter() : PanelFilter{};
}

bool LensSelectionView::rangeFilter() const {
  const FilterPanel* p = filterPanel(page_);
  // Any other panel is asked for its lRange box by name, which reads false when there is none.
  return p ? p->rangeFilter() : panelBox("lRange");
}

std::string LensSelectionView::supplier() const {
  const FilterPanel* p = filterPanel(page_);
  return p ? p->supplier() : std::string();
}

}  // namespace orv::windows::order::lens
