#pragma once
// Layout of the digitiser window: the prompt line, the shape area, the
// smoothing, boxing, side and mode groups (each an outline panel with an
// inner panel) and the side marks, made from one control table
// (TableauControlTable.cpp) and bound to the members below by name. The
// window's logic derives from it.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order: type and name.
#define ORV_TABLEAU_CONTROLS(X)              \
  X(QLabel, oStatic)                         \
  X(ui::XG_DesignLineFrame, cShape)          \
  X(QLabel, oOptionsFrame)                   \
  X(QLabel, oOptions)                        \
  X(QLabel, cSmooth)                         \
  X(QLabel, cSmoothNone)                     \
  X(QLabel, cSmoothSmall)                    \
  X(QLabel, cSmoothMedium)                   \
  X(QLabel, cSmoothLarge)                    \
  X(ui::XG_DesignRadioButton, lSmoothNone)   \
  X(ui::XG_DesignRadioButton, lSmoothSmall)  \
  X(ui::XG_DesignRadioButton, lSmoothMedium) \
  X(ui::XG_DesignRadioButton, lSmoothLarge)  \
  X(QLabel, oBoxingFrame)                    \
  X(QLabel, oBoxing)                         \
  X(QLabel, cBoxing)                         \
  X(QLabel, cWidth)                          \
  X(QLabel, cHeight)                         \
  X(ui::XG_DesignSLE, oWidth)                \
  X(ui::XG_DesignSLE, oHeight)               \
  X(QLabel, oSideFrame)                      \
  X(QLabel, oSide)                           \
  X(QLabel, cSide)                           \
  X(QLabel, cRight)                          \
  X(QLabel, cLeft)                           \
  X(ui::XG_DesignRadioButton, lRight)        \
  X(ui::XG_DesignRadioButton, lLeft)         \
  X(QLabel, cMarkLeft)                       \
  X(QLabel, cMarkRight)                      \
  X(QLabel, oModeFrame)                      \
  X(QLabel, oMode)                           \
  X(ui::XG_DesignRadioButton, lModeStd)      \
  X(QLabel, cModeStd)                        \
  X(ui::XG_DesignRadioButton, lModeDrh)      \
  X(ui::XG_DesignRadioButton, lModeRot)      \
  X(QLabel, cModeDrh)                        \
  X(QLabel, cModeRot)                        \
  X(QLabel, cModeTxt)

namespace orv::windows::tracer {

class _TableauDlg : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  // Without a position {239, 49}, without a size 1024 x 802; hidden. The
  // boxing labels follow the edition (PEX: texts 12807 and 12808).
  explicit _TableauDlg(QWidget* owner = nullptr, ui::Pos pos = {239, 49}, ui::Size size = {1024, 802},
                       bool visible = false);
  _TableauDlg& create();

  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_TABLEAU_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::tracer
