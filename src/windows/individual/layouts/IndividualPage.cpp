#include "windows/individual/layouts/IndividualPage.h"

#include <algorithm>
#include <limits>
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

void bringIntoView(QWidget* area) {
  const QList<QWidget*> children = area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  for (const QWidget* child : children)
    if (!child->isHidden()) {
      top = std::min(top, child->y());
      bottom = std::max(bottom, child->y() + child->height());
    }
  if (top >= 0 || bottom < top) return;
  const int down = std::min(-top + 4, std::max(0, area->height() - bottom));
  for (QWidget* child : children) ui::SHIFTFIELD(child, {0, -down});
}

}  // namespace orv::windows::individual
