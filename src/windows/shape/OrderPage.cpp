#include "windows/shape/OrderPage.h"

#include <QLabel>

#include "ui/Controls.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::shape {

namespace {
template <class T>
T* field(QWidget* page, const char* name, ui::Pos pos, ui::Size size) {
  auto* control = new T(page, pos, size);
  control->setObjectName(name);
  return control;
}
}  // namespace

OrderPage::OrderPage(std::string kind, QWidget* parent, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent), cKind(std::move(kind)) {
  setObjectName(QString::fromStdString("o" + cKind + "Page"));
  ui::place(this, pos, size);
  setVisible(visible);
}

OrderPage& OrderPage::create() {
  const ui::Size area = ui::currentSize(this);
  oControl = new ui::VQ_Controlbar(this, {area.w - 100 + 1, -1}, {100, area.h + 2}, cKind);
  oControl->setObjectName("oControl");
  // The fields the order window reads and writes by name.
  if (cKind == "FORM") {
    int y = area.h - 40;
    for (const char* name : {"oPDR", "oPDL", "oHeightR", "oHeightL", "oDBL", "oMinThk"}) {
      field<ui::XG_DesignSLE>(this, name, {20, y}, {60, 22});
      y -= 28;
    }
    ui::make<QLabel>(this, "cOrder", {20, y}, {300, 22});
    field<ui::XG_DesignComboBox>(this, "oEFTyp", {20, y - 150}, {160, 120});
  } else if (cKind == "DRILL") {
    field<ui::XG_DesignSLE>(this, "oMinThk", {20, area.h - 40}, {60, 22});
  } else if (cKind == "FRAME") {
    field<ui::XG_DesignCheckBox>(this, "lReplace", {20, area.h - 40}, {16, 24});
  }
  return *this;
}

void OrderPage::note(std::string_view operation) { aCalls.emplace_back(operation); }

void OrderPage::DeleteShape(const std::string& mode) {
  note(mode.empty() ? "DeleteShape" : "DeleteShape " + mode);
}
void OrderPage::LoadData(const platform::Value&, bool load) { note(load ? "LoadData load" : "LoadData"); }
void OrderPage::clear(bool disableButtons) { note(disableButtons ? "clear" : "clear keep buttons"); }
void OrderPage::setFields() { note("setFields"); }
void OrderPage::HandleProduct() { note("HandleProduct"); }
void OrderPage::FillObjects() { note("FillObjects"); }
void OrderPage::ShowShape(const std::string& mode) { note(mode.empty() ? "ShowShape" : "ShowShape " + mode); }
void OrderPage::HandleFocus(int error, const std::string& side) {
  note("HandleFocus " + std::to_string(error) + side);
}
bool OrderPage::checkEntryData() {
  note("checkEntryData");
  return lCheckAnswer;
}
void OrderPage::LoadOrder() { note("LoadOrder"); }
void OrderPage::getFrameData() { note("getFrameData"); }
void OrderPage::setData() { note("setData"); }
void OrderPage::loadData() { note("loadData"); }
void OrderPage::changeFilter() { note("changeFilter"); }
void OrderPage::loadFrame(const std::string& kind) { note("loadFrame " + kind); }
void OrderPage::DeleteFrame() { note("DeleteFrame"); }

PageMaker& pageMaker() {
  static PageMaker maker = [](const std::string& kind, QWidget* parent, ui::Pos pos, ui::Size size) {
    return new OrderPage(kind, parent, pos, size, false);
  };
  return maker;
}

}  // namespace orv::windows::shape
