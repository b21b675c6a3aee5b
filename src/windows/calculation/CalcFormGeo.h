#pragma once
// The geometry panel of the thickness-over-shape page: minimum blank
// diameters, crib and decentration of both sides and both lenses.
#include <QWidget>
#include <string>

#include "ui/Geometry.h"

namespace orv::windows::calculation {

class CalcFormGeo : public QWidget {
 public:
  CalcFormGeo(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  CalcFormGeo& create();

  // The text of a field by its name; a name the panel lacks is skipped.
  void setField(const std::string& name, const std::string& text);
  // "1" the order's lens, "2" the comparison lens, empty both.
  void clearFields(const std::string& lens = {});
};

}  // namespace orv::windows::calculation
