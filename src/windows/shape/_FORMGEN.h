#pragma once
// Layout of the box shape generator: the three box values A, B and ED with
// their labels and the OK and Cancel buttons, made from one control table
// (FormGenControlTable.cpp) and bound to the members below by name.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order: type and name.
#define ORV_FORMGEN_CONTROLS(X)    \
  X(QLabel, CHBOX)                 \
  X(QLabel, CVBOX)                 \
  X(QLabel, CFED)                  \
  X(ui::XG_DesignSLE, OHBOX)       \
  X(ui::XG_DesignSLE, OVBOX)       \
  X(ui::XG_DesignSLE, OFED)        \
  X(ui::XG_DesignTextButton, PBOK) \
  X(ui::XG_DesignTextButton, PBCANCEL)

namespace orv::windows::shape {

class _FORMGEN : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  // Without a position {500, 318}, without a size 227 x 205; hidden.
  explicit _FORMGEN(QWidget* owner = nullptr, ui::Pos pos = {500, 318}, ui::Size size = {227, 205},
                    bool visible = false);
  _FORMGEN& create();

  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_FORMGEN_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::shape
