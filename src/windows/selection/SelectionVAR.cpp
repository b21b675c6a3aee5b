#include "windows/selection/SelectionVAR.h"

#include <QLabel>
#include <cstdio>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"

namespace orv::windows::selection {
namespace {

using platform::Value;

Value pairs(std::initializer_list<std::pair<const char*, const char*>> items) {
  platform::Array rows;
  for (const auto& [key, text] : items) rows.push_back(Value::newArray({Value(key), Value(text)}));
  return Value::newArray(std::move(rows));
}

template <class T>
T* named(T* control, const char* name) {
  control->setObjectName(name);
  return control;
}

}  // namespace

SelectionVAR::SelectionVAR(QWidget* parent, QWidget*, ui::Pos pos, ui::Size size) : QWidget(parent) {
  ui::place(this, pos, size);
  QWidget::hide();
}

SelectionVAR& SelectionVAR::create() {
  if (cOrder) return *this;
  ui::setBackground(this, ui::shellColor("COLOR", "CONTROLBAR"));
  setFont(ui::pubFont(ui::PubFont::Arial9Fett));
  const int width = ui::currentSize(this).w;
  int top = ui::currentSize(this).h - 4;
  const auto frame = [&](const char* name, int rows) {
    const int h = rows * 26 + 8;
    auto* f = named(new QLabel(this), name);
    ui::place(f, {4, top - h}, {width - 8, h});
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    top -= h + 6;
    return f;
  };
  const auto list = [&](QWidget* parent, const char* name, int row) {
    const int h = ui::currentSize(parent).h;
    return named(new ui::XG_DesignComboBox(parent, {6, h - 4 - (row + 1) * 26 - 96}, {width - 20, 120}),
                 name);
  };
  cOrder = list(frame("Order", 1), "cOrder", 0);
  cOrder->FillArray(
      pairs({{"N", "Standard"}, {"E", "Remote edging"}, {"G", "Glazing"}, {"S", "Spectacles"}}));
  cType = list(frame("Type", 1), "cType", 0);
  QLabel* material = frame("Material", 2);
  cMaterial = list(material, "cMaterial", 0);
  cPhoto = list(material, "cPhoto", 1);
  cPhoto->FillArray(pairs(
      {{" ", "-"}, {"T", "Tinted"}, {"P", "Photochromic"}, {"F", "Polarised"}, {"TP", "Tinted + photo"}}));
  // The main items of the lens groups, one box each.
  std::vector<std::vector<std::string>> items;
  if (pub().oShellIni) items = pub().oShellIni->getComponentArray("SELECTION", "ITEM");
  QLabel* groups = frame("Group", static_cast<int>(items.size()) + 1);
  int y = ui::currentSize(groups).h - 4 - 22;
  for (size_t i = 0; i < items.size(); ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "ITEM%02zu", i + 1);
    auto* box = named(new ui::XG_DesignRadioBox(groups, {28, y}, {width - 40, 18}), name);
    const std::vector<std::string>& item = items[i];
    box->setText(QString::fromStdString(item.size() > 2 ? item[2] : item.empty() ? std::string() : item[0]));
    y -= 22;
  }
  CBProgLen = list(groups, "CBProgLen", static_cast<int>(items.size()));
  QWidget::show();
  return *this;
}

void SelectionVAR::setOrderType(const std::string& code) {
  if (cOrder) cOrder->setKey(Value(code));
}

void SelectionVAR::setData(const std::string& material, double index, bool tinted, bool photo, bool polar,
                           const std::string& group, const std::string& type, bool second) {
  cMaterialKey = material;
  if (index > 0) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(index * 10000 + 0.5));
    cMaterialKey += digits;
  }
  cPhotoKey = tinted && photo ? "TP" : tinted ? "T" : photo ? "P" : polar ? "F" : " ";
  if (cMaterial) cMaterial->setKey(Value(cMaterialKey));
  if (cPhoto) cPhoto->setKey(Value(cPhotoKey));
  (second ? cGroup2 : cGroup) = group;
  (second ? cTypeCode2 : cTypeCode) = type;
  if (second || group.empty() || !pub().oShellIni) return;
  const auto items = pub().oShellIni->getComponentArray("SELECTION", "ITEM");
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty() || items[i][0].find(group) == std::string::npos) continue;
    char name[16];
    std::snprintf(name, sizeof name, "ITEM%02zu", i + 1);
    if (auto* box = findChild<ui::XG_DesignRadioBox*>(name)) box->setData(true);
    break;
  }
}

void SelectionVAR::enableFields() {
  for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(true);
}

void SelectionVAR::disableFields() {
  for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(false);
}

}  // namespace orv::windows::selection
