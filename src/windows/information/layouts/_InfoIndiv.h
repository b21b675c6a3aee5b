#pragma once
// Layout of the individual page container of the order information view: a
// multi-line remark field; the individual information pages are made as its
// children by the view.
#include <QWidget>
#include <vector>

#include "ui/controls/XG_DesignMLE.h"
#include "windows/information/layouts/InformationPage.h"

#define ORV_INFOINDIV_CONTROLS(X) X(ui::XG_DesignMLE, AddRemark)

namespace orv::windows::information {

class _InfoIndiv : public InformationPage {
 public:
  // Without a position {278, 348}, without a size 782 x 227; hidden.
  explicit _InfoIndiv(QWidget* parent = nullptr, ui::Pos pos = {278, 348}, ui::Size size = {782, 227},
                      bool visible = false);

  static ui::LayoutTable controlTable();

  // Kept empty: nothing reads or fills it.
  std::vector<QWidget*> editControls;
  ORV_INFOINDIV_CONTROLS(ORV_LAYOUT_MEMBER)
};

}  // namespace orv::windows::information
