#pragma once
// Layout of the local shape library: fifteen thumbnails in three rows of
// five, the information strip below them and the four paging buttons, made
// from one control table (FormManagerControlTable.cpp) and bound to the
// members below by name. The library's logic derives from it.
#include <QLabel>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "ui/dialogs/VQ_DesignDlg.h"

// The members in creation order: type and name.
#define ORV_FORMMANAGER_CONTROLS(X)     \
  X(ui::XG_DesignThumbnail, Picture_1)  \
  X(ui::XG_DesignThumbnail, Picture_2)  \
  X(ui::XG_DesignThumbnail, Picture_3)  \
  X(ui::XG_DesignThumbnail, Picture_4)  \
  X(ui::XG_DesignThumbnail, Picture_5)  \
  X(ui::XG_DesignThumbnail, Picture_6)  \
  X(ui::XG_DesignThumbnail, Picture_7)  \
  X(ui::XG_DesignThumbnail, Picture_8)  \
  X(ui::XG_DesignThumbnail, Picture_9)  \
  X(ui::XG_DesignThumbnail, Picture_10) \
  X(ui::XG_DesignThumbnail, Picture_11) \
  X(ui::XG_DesignThumbnail, Picture_12) \
  X(ui::XG_DesignThumbnail, Picture_13) \
  X(ui::XG_DesignThumbnail, Picture_14) \
  X(ui::XG_DesignThumbnail, Picture_15) \
  X(QLabel, cSpacer1)                   \
  X(QLabel, oTracerTyp)                 \
  X(QLabel, cTracerTyp)                 \
  X(QLabel, oModel)                     \
  X(QLabel, cModel)                     \
  X(QLabel, oCirc)                      \
  X(QLabel, cCircR)                     \
  X(QLabel, cRight)                     \
  X(QLabel, cLeft)                      \
  X(QLabel, cCircL)                     \
  X(QLabel, cShapeR)                    \
  X(QLabel, cBoxR)                      \
  X(QLabel, cShapeL)                    \
  X(QLabel, cBoxL)                      \
  X(QLabel, oDBL)                       \
  X(QLabel, cDbl)                       \
  X(ui::XG_DesignButton, oButtonTop)    \
  X(ui::XG_DesignButton, oButtonUp)     \
  X(ui::XG_DesignButton, oButtonDown)   \
  X(ui::XG_DesignButton, oButtonBottom)

namespace orv::windows::shape {

class _FORMMANAGER : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  // Without a position {217, 56}, without a size 767 x 729; hidden.
  explicit _FORMMANAGER(QWidget* owner = nullptr, ui::Pos pos = {217, 56}, ui::Size size = {767, 729},
                        bool visible = false);
  _FORMMANAGER& create();

  static ui::LayoutTable controlTable();
  const ui::BuiltLayout& layout() const { return layout_; }

  ORV_FORMMANAGER_CONTROLS(ORV_LAYOUT_MEMBER)

 private:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::shape
