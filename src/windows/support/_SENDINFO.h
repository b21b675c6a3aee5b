#pragma once
// Layout of the support-files dialog: seven choice boxes with their labels,
// the remark and the heading, made from one control table.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignMLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

#define ORV_SENDINFO_CONTROLS(X)            \
  X(ui::XG_DesignMLE, REMARK)               \
  X(ui::XG_DesignCheckBox, CHBINI)          \
  X(ui::XG_DesignCheckBox, CHBINTERFACE)    \
  X(ui::XG_DesignCheckBox, CHBARCHIVE)      \
  X(ui::XG_DesignCheckBox, CHBORDER)        \
  X(QLabel, CBEMERKUNG)                     \
  X(QLabel, CSUPPORT)                       \
  X(QLabel, CINIFILES)                      \
  X(QLabel, CSCHNITTSTELLEN)                \
  X(QLabel, CARCHIV)                        \
  X(QLabel, CAUFTRAGSTABELLEN)              \
  X(ui::XG_DesignCheckBox, CHBSYSTEM)       \
  X(QLabel, CSYSTEMDATEIEN)                 \
  X(ui::XG_DesignCheckBox, CHBSALES)        \
  X(QLabel, CFORM)                          \
  X(ui::XG_DesignCheckBox, CHBORDERARCHIVE) \
  X(QLabel, CARCHIV1)

namespace orv::windows::support {

class _SENDINFO : public ui::VQ_DesignDlg {
 public:
  // Without a position {387, 265}, without a size 599 x 485; hidden.
  explicit _SENDINFO(QWidget* owner = nullptr, ui::Pos pos = {387, 265}, ui::Size size = {599, 485},
                     bool visible = false);
  _SENDINFO& create();

  static ui::LayoutTable controlTable();

  ORV_SENDINFO_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::support
