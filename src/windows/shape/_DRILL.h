#pragma once
// Layout of the drill-hole page "DRILL" of the order window: the shape
// frame, the entry grid of six hole rows, the container of the hole list and
// the move and settings groups, 80 controls made from one control table
// (DrillControlTable.cpp) and bound to the members below by name. The page
// logic reaches a row's controls by column prefix and row number
// ("oStartX" + 3 is OSTARTX3).
#include <QLabel>
#include <QWidget>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"

// One grid row: eight controls named by column prefix and row number.
#define ORV_DRILL_ROW(X, n)               \
  X(ui::XG_DesignCheckBox, LDRILLHOLE##n) \
  X(ui::XG_DesignSLE, OSTARTX##n)         \
  X(ui::XG_DesignSLE, OSTARTY##n)         \
  X(ui::XG_DesignSLE, OENDX##n)           \
  X(ui::XG_DesignSLE, OENDY##n)           \
  X(ui::XG_DesignSLE, ODIA##n)            \
  X(ui::XG_DesignSLE, ODEPTH##n)          \
  X(ui::XG_DesignComboBox, OSIDE##n)

// The members in creation order: type and name.
#define ORV_DRILL_CONTROLS(X)               \
  X(ui::XG_DesignLineFrame, CSHAPE)         \
  X(QLabel, CMINTHK)                        \
  X(QLabel, CDRILLHOLE)                     \
  X(ui::XG_DesignSLE, OMINTHK)              \
  X(ui::XG_DesignTextButton, PBSWITCHSCALE) \
  X(QLabel, DRHGRP)                         \
  X(QLabel, CSTARTX)                        \
  X(QLabel, CSTARTY)                        \
  X(QLabel, CENDX)                          \
  X(QLabel, CENDY)                          \
  X(QLabel, CDHDIA)                         \
  X(QLabel, CDEPTH)                         \
  ORV_DRILL_ROW(X, 1)                       \
  ORV_DRILL_ROW(X, 2)                       \
  ORV_DRILL_ROW(X, 3)                       \
  ORV_DRILL_ROW(X, 4)                       \
  ORV_DRILL_ROW(X, 5)                       \
  ORV_DRILL_ROW(X, 6)                       \
  X(QLabel, DRHBROWSER)                     \
  X(QLabel, MOVEGRP)                        \
  X(QLabel, CMOVE)                          \
  X(QLabel, CSPACER4)                       \
  X(ui::XG_DesignTextButton, OBUTTONUP)     \
  X(ui::XG_DesignTextButton, OBUTTONLEFT)   \
  X(ui::XG_DesignTextButton, OBUTTONRIGHT)  \
  X(ui::XG_DesignTextButton, OBUTTONDOWN)   \
  X(ui::XG_DesignSLE, OMOVE)                \
  X(QLabel, SETTINGGRP)                     \
  X(QLabel, CSETTINGS)                      \
  X(QLabel, CBOTH)                          \
  X(QLabel, CRIGHT)                         \
  X(QLabel, CLEFT)                          \
  X(ui::XG_DesignRadioButton, LBOTH)        \
  X(ui::XG_DesignRadioButton, LRIGHT)       \
  X(ui::XG_DesignRadioButton, LLEFT)        \
  X(ui::XG_DesignTextButton, OBUTTONMIRROR) \
  X(QLabel, CMSG1)                          \
  X(QLabel, CMSG2)

namespace orv::windows::shape {

class _DRILL : public QWidget {
  Q_OBJECT
 public:
  // Without a parent a window on the desktop; hidden until shown.
  explicit _DRILL(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {587, 77},
                  ui::Size size = {929, 663}, bool visible = false);
  _DRILL& create();

  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_DRILL_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
  bool visible_ = false;
};

}  // namespace orv::windows::shape
