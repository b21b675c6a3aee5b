#pragma once
// A panel whose border is made of bitmaps: four square corners and four
// sides of the thickness nSize around a transparent middle. setGraphic makes
// the pieces; a resize lays them out again.
#include <QLabel>
#include <QWidget>
#include <array>

#include "ui/Geometry.h"

namespace orv::ui {

class XG_DesignFrame : public QWidget {
  Q_OBJECT
 public:
  XG_DesignFrame(QWidget* parent, ui::Pos pos, ui::Size size, bool visible = true);

  // Corners: lower left, upper left, lower right, upper right; sides: left,
  // right, bottom, top. Each a bitmap number.
  XG_DesignFrame& setGraphic(int size, const std::array<int, 4>& corners, const std::array<int, 4>& sides);
  XG_DesignFrame& Resize();

  ui::Size aSize;
  int nSize = 0;
  std::array<QLabel*, 4> aCorner{};
  std::array<QLabel*, 4> aSide{};

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace orv::ui
