#include "windows/calculation/CalcFormGeo.h"

#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::calculation {

CalcFormGeo::CalcFormGeo(QWidget* parent, QWidget*, ui::Pos pos, ui::Size size, bool visible)
    : QWidget(parent) {
  setObjectName("CalcFormGeo");
  ui::place(this, pos, size);
  setVisible(visible);
}

CalcFormGeo& CalcFormGeo::create() { return *this; }

void CalcFormGeo::setField(const std::string& name, const std::string& text) {
  if (auto* f = findChild<ui::XG_DesignSLE*>(QString::fromStdString(name))) f->setData(text);
}

void CalcFormGeo::clearFields(const std::string& lens) {
  for (auto* f : findChildren<ui::XG_DesignSLE*>())
    if (lens.empty() || f->objectName().endsWith(QString::fromStdString(lens))) f->setData("");
}

}  // namespace orv::windows::calculation
