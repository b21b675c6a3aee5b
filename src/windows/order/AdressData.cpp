#include "windows/order/AdressData.h"

#include <QApplication>

#include "config/Memofield.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/order/DialogSupport.h"

namespace orv::windows::order {
namespace {
constexpr const char* kBar = "PRICEINFO";
}

AdressData::AdressData(QWidget* owner, ui::Pos pos, ui::Size size, bool visible)
    : _AdressData(owner, pos, size, visible) {
  ui::setCaption(this, "Kundendaten / Adressdaten");
}

AdressData& AdressData::create(const config::Memofield* memo) {
  _AdressData::create();
  for (size_t i = 0; i < kTags.size(); ++i) {
    const std::string tag(kTags[i]);
    for (auto [field, key] : {std::pair{aCustomer[i], tag}, std::pair{aDelivery[i], "DELV" + tag}}) {
      if (!field) continue;
      field->setData(memo ? memo->getString(key) : std::string());
      field->setReadOnly(true);
    }
  }
  const ui::Size area = ui::drawingArea(oWin);
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 100 + 1, -1}, {100, area.h + 2}, kBar);
  ui::setBackground(oWin, ui::shellColor("COLOR", "BACKGROUND"));
  return *this;
}

void OXU_showAdressData(const config::Memofield* memo, QWidget* owner) {
  const ui::Size size{900, 500};
  QWidget* hadFocus = QApplication::focusWidget();
  auto* dlg = new AdressData(owner, ui::VQ_CENTERWINDOW(size), size);
  dlg->create(memo);
  if (ui::XG_DesignButton* close = barButton(kBar, 1))
    close->setCodeBlock([dlg] { ui::post(dlg, ui::ev::Close); });
  runSmallDialog(dlg, hadFocus);
}

}  // namespace orv::windows::order
