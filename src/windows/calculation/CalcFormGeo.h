#pragma once
// The geometry panel of the thickness-over-shape page: minimum blank
// diameters, crib and decentration of both sides and both lenses, in the
// lenses' colours, every field a display; the inspection block only with
// SHOWINSP.
#include <string>

#include "windows/calculation/_CALCFORMGEO.h"

namespace orv::windows::calculation {

class CalcFormGeo : public _CALCFORMGEO {
 public:
  // A child window without border or title bar.
  explicit CalcFormGeo(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {326, 257},
                       ui::Size size = {763, 328});
  CalcFormGeo& create();

  // The text of a field by its name; a name the panel lacks is skipped.
  void setField(const std::string& name, const std::string& text);
  // The geometry fields of "1" the order's lens, "2" the comparison lens,
  // or with an empty text of both.
  void clearFields(const std::string& lens = {});
};

}  // namespace orv::windows::calculation
