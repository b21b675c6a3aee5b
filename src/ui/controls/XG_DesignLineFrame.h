#pragma once
// A framed panel: a plain area inside a one-pixel line in the frame colour of
// "SHELL.INI". The line is four one-pixel children, not painted, and can be
// switched off for the whole installation (key FRAMELINE).
#include <QWidget>
#include <array>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignLineFrame : public QWidget {
  Q_OBJECT
 public:
  XG_DesignLineFrame(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  XG_DesignLineFrame& Resize();
  XG_DesignLineFrame& hide();
  XG_DesignLineFrame& show();

  ui::Size aSize;
  std::array<QWidget*, 4> aSide{};  // bottom, left, right, top
  bool lFrame = true;
  long nFrameCol = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace orv::ui
