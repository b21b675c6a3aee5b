#pragma once
// The calculation window's thickness-over-shape page (tab "FORM"): both
// lenses drawn over their frame shapes with details, edge-thickness bands,
// markers, drill holes and the lenticular contour, or as sections; the
// thickness figures of the order's lens (column 1) and the comparison lens
// (column 2); the readout under the pointer; the geometry panel over the
// value tables.
#include <array>
#include <memory>
#include <string>

#include "platform/runtime/Value.h"
#include "shape/geometry/PolarShape.h"
#include "windows/calculation/Calculation.h"
#include "windows/calculation/_CalcForm.h"

namespace orv::ui {
class PresentationSpace;
class VQ_Controlbar;
namespace drawing {
class Graphic;
}
}  // namespace orv::ui

namespace orv::windows::calculation {

class CalcFormGeo;

class CalcForm : public _CalcForm, public CalculationPage {
 public:
  explicit CalcForm(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {293, 168},
                    ui::Size size = {903, 684});
  ~CalcForm() override;

  // Colours, drawing objects, the bar with its actions and, when the bar has
  // buttons 06 and 07, the geometry panel. oCalcDlg and nBGCol come first.
  CalcForm& create();
  void CloseForm();

  // "T" the value tables, "G" the geometry panel over them.
  void changeShowMode(const std::string& mode) override;
  void LoadOrder(bool activeCmp) override;
  void ShowResult(const platform::ArrayPtr& record, const std::string& lens) override;
  // "O" column 1, "C" column 2, "B" both with the sections, the readout's
  // thicknesses and the geometry panel.
  void clear(const std::string& lens) override;
  // "SHAPE", "HORI" or "VERT"; another text only becomes cShowMode.
  void ChangeForm(const std::string& mode) override;
  // The readout at pointer pos (pixels of the side's area, y up); the
  // position in mm, or nothing when the side is not ordered.
  std::optional<std::array<double, 2>> SetShapeCoordinates(const std::string& side, QPoint pos);
  // The cut lists of "R", "L" or "B" for the lens ("CMP", else the order's).
  void CreateSectionalView(const std::string& lens = {}, const std::string& side = "B");

  // The sections: rows {angle, distance, front, back, comparison front, back}.
  platform::ArrayPtr aCutHoriR, aCutHoriL, aCutVertR, aCutVertL;

  Calculation* oCalcDlg = nullptr;
  long nBGCol = 0;
  ui::VQ_Controlbar* oControl = nullptr;
  std::string cShowMode = "SHAPE";
  std::string cTabMode = "T";
  std::unique_ptr<ui::drawing::Graphic> oGraR, oGraL;
  std::shared_ptr<ui::PresentationSpace> oPS1, oPS2;
  std::array<int, 2> aSegment{};
  // The lenticular contours as drawn (moved by the order's decentration).
  shape::geometry::PolarShape aLentiR, aLentiL;
  QLabel* oTabGeo = nullptr;
  CalcFormGeo* oGeoDlg = nullptr;
  bool lShowMinDM = true;

 private:
  void drawShapeSide(int eye);
  void showSide(const platform::Array& record, const std::string& lens, int eye);
  void cutList(platform::ArrayPtr& list, const std::string& side, size_t a, size_t b, bool cmp);
  ui::drawing::Graphic* graphic(int eye) const;
  // The contours as converted, before the decentration.
  shape::geometry::PolarShape lentiR_, lentiL_;
};

}  // namespace orv::windows::calculation
