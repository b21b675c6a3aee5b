#include "windows/individual/layouts/IndividualPage.h"

#include <string>

#include "ui/WindowTools.h"

namespace orv::windows::individual {

IndividualPage::IndividualPage(std::string_view name, ui::LayoutTable table, QWidget* owner, ui::Pos pos,
                               ui::Size size, bool visible)
    : VQ_DesignDlg(owner, pos, size, false) {
  setObjectName(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  layout_ = ui::buildGeneratedLayout(this, oWin, table);
  setVisible(visible);
}

IndividualPage& IndividualPage::create() {
  ui::createGeneratedLayout(oWin, layout_);
  return *this;
}

void moveIntoView(QWidget* area, int designTop, int pageHeight) {
  for (QWidget* child : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    ui::SHIFTFIELD(child, {0, pageHeight - designTop});
}

}  // namespace orv::windows::individual
