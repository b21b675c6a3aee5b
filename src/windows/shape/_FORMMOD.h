#pragma once
// Layout of the shape modification window: the 500 x 500 shape area, the
// six size fields with their labels, the rotation controls and the scale
// button, made from one control table (FormModControlTable.cpp) and bound to
// the members below by name. The modification logic derives from it.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order: type and name.
#define ORV_FORMMOD_CONTROLS(X)        \
  X(ui::XG_DesignLineFrame, oShape)    \
  X(QLabel, cX)                        \
  X(QLabel, cY)                        \
  X(ui::XG_DesignSLE, oX)              \
  X(ui::XG_DesignSLE, oY)              \
  X(QLabel, cX1)                       \
  X(QLabel, cX2)                       \
  X(ui::XG_DesignSLE, oX1)             \
  X(ui::XG_DesignSLE, oX2)             \
  X(QLabel, cY1)                       \
  X(QLabel, cY2)                       \
  X(ui::XG_DesignSLE, oY1)             \
  X(ui::XG_DesignSLE, oY2)             \
  X(ui::XG_DesignTextButton, oACWBttn) \
  X(ui::XG_DesignTextButton, oCWBttn)  \
  X(ui::XG_DesignComboBox, oDegree)    \
  X(QLabel, cDegree)                   \
  X(QLabel, cRotation)                 \
  X(ui::XG_DesignTextButton, PBSwitchScale)

namespace orv::windows::shape {

class _FORMMOD : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  // Without a position {604, 74}, without a size 765 x 603; hidden.
  explicit _FORMMOD(QWidget* owner = nullptr, ui::Pos pos = {604, 74}, ui::Size size = {765, 603},
                    bool visible = false);
  _FORMMOD& create();

  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_FORMMOD_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::shape
