#pragma once
// Layout of the choose window of the shape page: the order row (caption,
// label, order number) above the frame row (caption, label, frame or frame
// item number), made from one control table and bound to the members below
// by name. The bar of the window name "CHOOSEORDER" goes to the right.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order: type and name.
#define ORV_CHOOSEORDER_CONTROLS(X) \
  X(QLabel, cFormText)              \
  X(QLabel, Auftragsnummer)         \
  X(ui::XG_DesignSLE, OrdNumb)      \
  X(QLabel, cFassText)              \
  X(QLabel, Fassungsnummer)         \
  X(ui::XG_DesignSLE, FrameNumb)

namespace orv::platform {
class ClassInfo;
}

namespace orv::windows::shape {

class _CHOOSEORDER : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  // Without a size 500 x 300; hidden.
  explicit _CHOOSEORDER(QWidget* owner = nullptr, ui::Pos pos = {0, 0}, ui::Size size = {500, 300},
                        bool visible = false);
  _CHOOSEORDER& create();

  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_CHOOSEORDER_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

// The class by name, for settings expressions that reach the window.
const platform::ClassInfo& chooseOrderClass();

}  // namespace orv::windows::shape
