/*
 * Keeps one process-wide table of page factories by key and gives the settings pages shared
 * helpers for moving and hiding controls. A lookup hands the caller a copy of the factory, or an
 * empty function to test for. PendingPage stands in for a page: a panel with a heading that stays
 * hidden until it is shown.
 */
#include "windows/settings/ConfigPage.h"

#include <QLabel>
#include <algorithm>
#include <map>

#include "ui/Fonts.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::settings {
namespace {

std::map<std::string, ConfigPageFactory>& factories() {
  static std::map<std::string, ConfigPageFactory> m;
  return m;
}

}  // namespace

void setConfigPageFactory(const std::string& key, ConfigPageFactory factory) {
  if (factory)
    factories()[key] = std::move(factory);
  else
    factories().erase(key);
}

ConfigPageFactory configPageFactory(const std::string& key) {
  const auto it = factories().find(key);
  return it == factories().end() ? ConfigPageFactory() : it->second;
}

void shiftControls(std::initializer_list<QWidget*> controls, int dy) {
  for (QWidget* c : controls) {
    if (auto* field = qobject_cast<ui::XG_DesignSLE*>(c)) {
      const ui::Pos p = field->currentPos();
      field->setPos({p.x, p.y + dy});
    } else {
      ui::SHIFTFIELD(c, {0, dy});
    }
  }
}

void hideControls(std::initializer_list<QWidget*> controls) {
  for (QWidget* c : controls) {
    // qobject_cast gives null for a null pointer too, so the second test lets a list hold null
    // entries.
    if (auto* field = qobject_cast<ui::XG_DesignSLE*>(c))
      field->hide();
    else if (c)
      c->hide();
  }
}

std::string showOwnState(const std::string& code, std::initializer_list<std::string_view> offered,
                         ui::XG_DesignRadioButton* own, QLabel* caption) {
  // With A and B offered, code A gives an empty string and hides the button, while C is shown and
  // returned. An empty code hides the button whether it is offered or not.
  const bool listed = std::find(offered.begin(), offered.end(), code) != offered.end();
  std::string shown = listed ? std::string() : code;
  caption->setText(ui::toQString(shown));
  own->setVisible(!shown.empty());
  caption->setVisible(!shown.empty());
  return shown;
}

PendingPage::PendingPage(QWidget* area, ui::Pos pos, ui::Size size, std::string heading)
    : QWidget(area), heading_(std::move(heading)) {
  // Qualified because both base classes have a hide(); the plain name would be ambiguous.
  QWidget::hide();
  ui::place(this, pos, size);
}

PendingPage& PendingPage::create() {
  auto* title = new QLabel(ui::toQString(heading_), this);
  title->setObjectName("cHeading");
  title->setFont(ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  ui::place(title, {10, 380}, {300, 24});
  return *this;
}

}  // namespace orv::windows::settings
