#pragma once
// A text that acts like a link: bold, in the link colour, underlined while
// the mouse is over it. A click queues the help-request event to the button
// itself; users install their action as its help-request handler
// (ui::onHelpRequest), never as the click handler, which the button owns.
#include <QLabel>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignUnderScoreButton : public QLabel {
  Q_OBJECT
 public:
  XG_DesignUnderScoreButton(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  // Colours and callbacks as set before: call after a change of nCol.
  XG_DesignUnderScoreButton& create();
  XG_DesignUnderScoreButton& disable();
  XG_DesignUnderScoreButton& enable();
  bool isenabled() const { return lEnable; }

  bool lEnable = true;
  long nCol = 0;
  QFont oFont;

 private:
  QFont plain_;
};

}  // namespace orv::ui
