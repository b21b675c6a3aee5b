#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {

Calculation::Calculation(QWidget* parent, QWidget*, ui::Pos pos, ui::Size size, bool visible)
    : XG_DesignTabGroup(parent, pos, size, false), visible_(visible) {
  setObjectName("oCalcDlg");
}

namespace {
std::function<void(Calculation&)>& pageBuilder() {
  static std::function<void(Calculation&)> builder;
  return builder;
}
}  // namespace

void Calculation::setPageBuilder(std::function<void(Calculation&)> builder) {
  pageBuilder() = std::move(builder);
}

Calculation& Calculation::create() {
  if (pageBuilder()) pageBuilder()(*this);
  if (visible_) show();
  return *this;
}

bool Calculation::LoadOrder(const std::string& number, const platform::Value& order) {
  cNumber = number;
  oOrder = number.empty() ? order : platform::Value();
  return true;
}

void Calculation::destroy() {
  QWidget::hide();
  deleteLater();
}

}  // namespace orv::windows::calculation
