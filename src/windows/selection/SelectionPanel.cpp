/*
 * Makes any of the selection panels as one widget class, with the differences between them held in
 * PanelClass data. make() finds the class by name, fills in missing position and size, and
 * constructs the panel, whose constructor builds the controls into layout_. create() then
 * completes that layout once, and member() looks controls up in it by either of their spellings.
 */
#include "windows/selection/SelectionPanel.h"

#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/GeneratedLayout.h"
#include "windows/selection/PanelClass.h"

namespace orv::windows::selection {

// Lists the panels chosen by code only; make() also accepts the SQL panels and _SELECTIONVAR,
// which findPanelClass() knows as well.
const std::vector<std::string>& SelectionPanel::classNames() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const PanelClass& c : panelClasses()) names.emplace_back(c.name);
    return names;
  }();
  return kNames;
}

SelectionPanel* SelectionPanel::make(std::string_view className, QWidget* parent, QWidget*, ui::Pos pos,
                                     ui::Size size, PresParams* presParams, bool visible) {
  // Wrapping both values in std::optional selects the overload that does the work. The second
  // widget pointer is unnamed and has no effect.
  return make(className, parent, std::optional(pos), std::optional(size), presParams, visible);
}

SelectionPanel* SelectionPanel::make(std::string_view className, QWidget* parent, QWidget*) {
  return make(className, parent, std::nullopt, std::nullopt, nullptr, false);
}

// Returns null for an unknown class name, so callers have to check. A panel with a parent is
// deleted by it, as Qt does with children; without one the caller owns it.
SelectionPanel* SelectionPanel::make(std::string_view className, QWidget* parent, std::optional<ui::Pos> pos,
                                     std::optional<ui::Size> size, PresParams* presParams, bool visible) {
  const PanelClass* cls = findPanelClass(className);
  if (!cls) return nullptr;
  PresParams own;
  PresParams& params = presParams ? *presParams : own;
  // When the caller passes a list, params refers to it, so this entry is added to the caller's
  // list too. The constructor takes its own copy, so the local list may end with this function.
  params.emplace_back(15, "8.Arial");
  return new SelectionPanel(*cls, parent, pos.value_or(cls->pos), size.value_or(cls->size), params, visible);
}

SelectionPanel::SelectionPanel(const PanelClass& cls, QWidget* parent, ui::Pos pos, ui::Size size,
                               PresParams presParams, bool visible)
    : QWidget(parent), class_(cls.name), presParams_(std::move(presParams)) {
  setObjectName(QString::fromLatin1(class_.data(), static_cast<int>(class_.size())));
  ui::place(this, pos, size);
  setFont(ui::fontFromCompoundName("8.Arial"));
  // Read once per panel: every control gets this one disabled background.
  const long background = ui::layoutBackground();
  controlPresParams_ = {{12, std::to_string(background)}};
  layout_ = ui::buildLayout(this, cls.table, {.disabledBackground = background});
  setVisible(visible);
}

// Cuts the ten characters of the prefix, so "_SELECTIONVQR_SQL" gives "VQR_SQL". A name shorter
// than the prefix would make substr throw.
std::string SelectionPanel::code() const { return class_.substr(std::string_view("_SELECTION").size()); }

SelectionPanel& SelectionPanel::create() {
  if (created_) return *this;
  // Set before the work, so a call that comes back here meanwhile returns at once.
  created_ = true;
  ui::createGeneratedLayout(this, layout_);
  return *this;
}

SelectionPanel& SelectionPanel::show() {
  QWidget::show();
  return *this;
}

// The table's own name is tried first and the lens page's spelling second, so an alias cannot hide
// a real member of the same name.
QWidget* SelectionPanel::member(std::string_view name) const {
  if (QWidget* w = layout_.control(name)) return w;
  return layout_.control(memberOf(class_, name));
}

QWidget* panelMember(const QWidget* panel, std::string_view name) {
  // The cast gives null for a null pointer or another kind of widget, and the general search then
  // takes over.
  if (const auto* p = qobject_cast<const SelectionPanel*>(panel)) return p->member(name);
  return ui::findControl(panel, name);
}

}  // namespace orv::windows::selection
