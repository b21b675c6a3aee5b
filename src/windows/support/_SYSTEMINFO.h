#pragma once
// Layout of the hotline window: its 26 static controls, made from one
// control table and bound to the members below by name.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order.
#define ORV_SYSTEMINFO_CONTROLS(X) \
  X(QLabel, CHOTLINE)              \
  X(QLabel, CTEL)                  \
  X(QLabel, OTEL)                  \
  X(QLabel, CVERSION)              \
  X(QLabel, CVERSNO)               \
  X(QLabel, OVERSNO)               \
  X(QLabel, CDATE)                 \
  X(QLabel, ODATE)                 \
  X(QLabel, CSYSTEM)               \
  X(QLabel, COS)                   \
  X(QLabel, OOS)                   \
  X(QLabel, OORGA)                 \
  X(QLabel, CORGA)                 \
  X(QLabel, CPRICELIST)            \
  X(QLabel, OPRICELIST)            \
  X(QLabel, CPROGRAMNAME)          \
  X(QLabel, OPRICELISTNAME)        \
  X(QLabel, OPRICELIST1)           \
  X(QLabel, OPRICELISTNAME2)       \
  X(QLabel, OPRICELIST2)           \
  X(QLabel, OPRICELISTNAME3)       \
  X(QLabel, OPRICELIST3)           \
  X(QLabel, OSUPP1)                \
  X(QLabel, OSUPP2)                \
  X(QLabel, OSUPP3)                \
  X(QLabel, LOGO)

namespace orv::windows::support {

class _SYSTEMINFO : public ui::VQ_DesignDlg {
 public:
  // Without a position {565, 275}, without a size 553 x 421; hidden.
  explicit _SYSTEMINFO(QWidget* owner = nullptr, ui::Pos pos = {565, 275}, ui::Size size = {553, 421},
                       bool visible = false);
  _SYSTEMINFO& create();

  static ui::LayoutTable controlTable();

  ORV_SYSTEMINFO_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::support
