#include "windows/shape/OrderPage.h"

#include <QLabel>

#include "ui/Actions.h"
#include "ui/Controls.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/shape/Drill.h"
#include "windows/shape/Form.h"
#include "windows/shape/Frame.h"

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
    field<ui::XG_DesignRadioBox>(this, "lReplace", {20, area.h - 40}, {80, 20});
  }
  return *this;
}

void OrderPage::standIn(std::string_view operation) {
  if (standInsSaid_.insert(std::string(operation)).second)
    ui::logLine(cKind + " page: " + std::string(operation) + " is not built yet");
}

void OrderPage::DeleteShape(const std::string&) { standIn("DeleteShape"); }
void OrderPage::LoadData(const platform::Value&, bool) { standIn("LoadData"); }
void OrderPage::clear(bool) { standIn("clear"); }
void OrderPage::setFields() { standIn("setFields"); }
void OrderPage::HandleProduct() { standIn("HandleProduct"); }
void OrderPage::FillObjects() { standIn("FillObjects"); }
void OrderPage::ShowShape(const std::string&) { standIn("ShowShape"); }
void OrderPage::HandleFocus(int, const std::string&) { standIn("HandleFocus"); }
bool OrderPage::checkEntryData() {
  standIn("checkEntryData");
  return lCheckAnswer;
}
void OrderPage::LoadOrder() { standIn("LoadOrder"); }
void OrderPage::getFrameData() { standIn("getFrameData"); }
void OrderPage::changeFilter() { standIn("changeFilter"); }

PageMaker& pageMaker() {
  static PageMaker maker = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                              ui::Size size) -> PageOperations* {
    if (kind == "FORM") return new Form(parent, nullptr, pos, size, false);
    if (kind == "DRILL") return makeDrillPage(parent, pos, size);
    if (kind == "FRAME") return makeFramePage(parent, pos, size);
    return new OrderPage(kind, parent, pos, size, false);
  };
  return maker;
}

}  // namespace orv::windows::shape
