#include "windows/order/OrderPanel.h"

#include <QMetaObject>

#include "ui/Controls.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"

namespace orv::windows::order {

bool panelChecked(const QWidget* panel, std::string_view member) {
  if (!panel) return false;
  QWidget* control = ui::findControl(panel, member);
  if (auto* box = qobject_cast<ui::XG_DesignCheckBox*>(control)) return box->getData();
  if (auto* box = qobject_cast<ui::XG_DesignRadioBox*>(control)) return box->getData();
  return false;
}

std::string panelKey(const QWidget* panel, std::string_view member) {
  if (!panel) return {};
  if (auto* list = ui::findControl<ui::XG_DesignComboBox>(panel, member)) return list->getKey().text();
  return {};
}

std::string panelOrderType(QWidget* panel) {
  QString code;
  if (panel &&
      QMetaObject::invokeMethod(panel, "getOrderType", Qt::DirectConnection, Q_RETURN_ARG(QString, code)))
    return code.toStdString();
  return {};
}

std::optional<bool> panelRangeFilter(QWidget* panel) {
  bool on = false;
  if (panel &&
      QMetaObject::invokeMethod(panel, "getRangeFilter", Qt::DirectConnection, Q_RETURN_ARG(bool, on)))
    return on;
  return std::nullopt;
}

}  // namespace orv::windows::order
