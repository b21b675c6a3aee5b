#pragma once
// A selectable picture tile: a body with a dark border and a thicker top
// edge, a picture area that its user paints, and a caption below it. A click
// and a double click on picture or caption run one action each; marked
// tiles show a dark blue border and a light caption on dark blue.
#include <QLabel>
#include <functional>
#include <string_view>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignThumbnail : public QLabel {
  Q_OBJECT
 public:
  // The object is the picture area; the body lies in parent at pos.
  XG_DesignThumbnail(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  // "lbClick" or "lbDblClick" exactly; another name installs nothing.
  XG_DesignThumbnail& setCodeBlock(std::string_view event, std::function<void()> block);
  XG_DesignThumbnail& setMarked(bool marked);
  XG_DesignThumbnail& disable();
  XG_DesignThumbnail& enable();
  XG_DesignThumbnail& hide();
  XG_DesignThumbnail& show();

  long nColBG = 0;
  long nColM = 0;
  QWidget* oFrame = nullptr;
  QLabel* oText = nullptr;
  QWidget* oBottom = nullptr;
  QWidget* oTop = nullptr;
  QWidget* oLeft = nullptr;
  QWidget* oRight = nullptr;
  std::function<void()> abBlock[2];
  bool lDisable = false;

 private:
  void installActions();
};

}  // namespace orv::ui
