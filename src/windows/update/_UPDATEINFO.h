#pragma once
// Layout of the update information window: the heading field and the text
// area, which scrolls when the text is taller than the desktop leaves room
// for. The lines of the text and the button bar are made by UpdateInfo.
#include <QLabel>
#include <QScrollArea>

#include "ui/GeneratedLayout.h"
#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::windows::update {

#define ORV_UPDATEINFO_CONTROLS(X) X(QLabel, CHEADING)

class _UPDATEINFO : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  // text: the size of the whole text (the window may be smaller).
  _UPDATEINFO(QWidget* owner, ui::Pos pos, ui::Size size, ui::Size text);
  _UPDATEINFO& create();

  static ui::LayoutTable controlTable();

  QScrollArea* oScroll = nullptr;
  QWidget* oText = nullptr;  // the text's own area, as high as the text
  ORV_UPDATEINFO_CONTROLS(ORV_LAYOUT_MEMBER)

 protected:
  ui::BuiltLayout layout_;
};

}  // namespace orv::windows::update
