#pragma once
// Layout of the simple end-customer window: surname, forename, street, ZIP
// code and city, made from one control table. Controls only; Consumer
// gives them their behaviour.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order: type and name.
#define ORV_CONSUMER_CONTROLS(X) \
  X(QLabel, CNAME)               \
  X(QLabel, CSTRASSE)            \
  X(QLabel, CPLZ)                \
  X(QLabel, CORT)                \
  X(ui::XG_DesignSLE, ZIPCODE)   \
  X(ui::XG_DesignSLE, NAME)      \
  X(ui::XG_DesignSLE, VNAME)     \
  X(QLabel, CVORNAME)            \
  X(ui::XG_DesignSLE, STREET)    \
  X(ui::XG_DesignSLE, CITY)

namespace orv::windows::order {

class _Consumer : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  explicit _Consumer(QWidget* owner, ui::Pos pos = {363, 311}, ui::Size size = {593, 189},
                     bool visible = false);
  _Consumer& create();

  static ui::LayoutTable controlTable();

  ORV_CONSUMER_CONTROLS(ORV_LAYOUT_MEMBER)

 protected:
  ui::BuiltLayout layout_;

 private:
  bool visible_;
};

}  // namespace orv::windows::order
