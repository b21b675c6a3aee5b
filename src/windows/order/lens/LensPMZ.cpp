// The prismatic centration shift: with the box ticked each ordered side's
// PD and fitting height move by a quarter millimetre per prism dioptre of
// the resulting prism's horizontal and vertical component, always from the
// values the fields held when the box was ticked.
#include <string>

#include "optics/Primitives.h"
#include "platform/Number.h"
#include "shape/geometry/ShapeOperations.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/lens/Lens.h"

namespace orv::windows::order {

namespace {

constexpr double kShiftPerDioptre = 0.25;

double fieldNumber(const ui::XG_DesignSLE* field) {
  if (!field) return 0.0;
  std::string text = field->getData();
  for (char& c : text)
    if (c == ',') c = '.';
  return platform::leadingNumber(text);
}

void writeNumber(ui::XG_DesignSLE* field, double value) {
  if (!field) return;
  std::string text = platform::numberToText(platform::roundHalfAway(value, 1), 6, 1);
  text.erase(0, text.find_first_not_of(' '));
  field->setData(text);
}

}  // namespace

void Lens::checkPMZ() {
  if (chPMZ->getData()) {
    nPDR_PMZ = fieldNumber(PDR);
    nPDL_PMZ = fieldNumber(PDL);
    nHeightR_PMZ = fieldNumber(HeightR);
    nHeightL_PMZ = fieldNumber(HeightL);
    handlePMZ();
    return;
  }
  // Ticked by a loaded order, nothing was remembered: the loaded values stay.
  if (nPDR_PMZ == 0 && nPDL_PMZ == 0 && nHeightR_PMZ == 0 && nHeightL_PMZ == 0) return;
  writeNumber(PDR, nPDR_PMZ);
  writeNumber(PDL, nPDL_PMZ);
  writeNumber(HeightR, nHeightR_PMZ);
  writeNumber(HeightL, nHeightL_PMZ);
  nPDR_PMZ = nPDL_PMZ = nHeightR_PMZ = nHeightL_PMZ = 0.0;
}

void Lens::handlePMZ() {
  if (!chPMZ->getData()) return;
  struct Side {
    ui::XG_DesignCheckBox* ordered;
    ui::XG_DesignSLE *prism1, *base1, *prism2, *base2, *pd, *height;
    double& pdKept;
    double& heightKept;
    double sign;  // the left PD moves the other way
  };
  Side sides[] = {{lRight, Prism1R, Base1R, Prism2R, Base2R, PDR, HeightR, nPDR_PMZ, nHeightR_PMZ, 1.0},
                  {lLeft, Prism1L, Base1L, Prism2L, Base2L, PDL, HeightL, nPDL_PMZ, nHeightL_PMZ, -1.0}};
  for (Side& s : sides) {
    if (!s.ordered || !s.ordered->getData()) continue;
    double prism = 0, base = 0;
    optics::CALCCOMBPRISM(fieldNumber(s.prism1), fieldNumber(s.base1), fieldNumber(s.prism2),
                          fieldNumber(s.base2), &prism, &base);
    double h = 0, v = 0;
    shape::geometry::TRANSFORMCOORDINATES(h, v, prism, base, "P2K");
    if (s.pdKept == 0) s.pdKept = fieldNumber(s.pd);
    if (s.heightKept == 0) s.heightKept = fieldNumber(s.height);
    if (s.pdKept > 0) {
      writeNumber(s.pd, s.pdKept + s.sign * kShiftPerDioptre * h);
      setFormCenter(s.pd);
    }
    if (s.heightKept > 0) {
      writeNumber(s.height, s.heightKept - kShiftPerDioptre * v);
      setFormCenter(s.height);
    }
  }
}

}  // namespace orv::windows::order
