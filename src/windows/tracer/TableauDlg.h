#pragma once
// The digitiser window: the tracer thread's reception opens it (through the
// digitiser host, on the GUI thread) to calibrate the screen against the
// tableau's circle and take a shape traced or drawn there. It reads and sets
// the thread's shape itself; closing it ends the reception.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"
#include "shape/device/TableauScale.h"
#include "shape/device/TableauShape.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "windows/tracer/DigitiserWindowHost.h"
#include "windows/tracer/_TableauDlg.h"

namespace orv::config {
class TIniFile;
}
namespace orv::shape::device {
class VQ_TracerThread;
}
namespace orv::ui {
class ScreenSpace;
class VQ_Controlbar;
class XG_DesignSLE;
}  // namespace orv::ui
namespace orv::ui::drawing {
class Graphic;
}

namespace orv::windows::tracer {

class TableauDlg : public _TableauDlg, public DigitiserWindow {
  Q_OBJECT
 public:
  // The window's init: no position (0, 0) and no size the desktop; no
  // owner the program's main window. Reads the settings, takes "SCALE.INI"
  // over and, for a received shape without any calibration, stores the
  // desktop's default one.
  explicit TableauDlg(orv::shape::device::VQ_TracerThread& tracer, QWidget* owner = nullptr,
                      std::optional<ui::Pos> pos = std::nullopt, std::optional<ui::Size> size = std::nullopt);

  // Makes the controls, the bar and the start state, shows the window
  // application-modal and, calibrated, the received shape.
  TableauDlg& create();
  void CloseDlg();
  // Stretches the layout drawn for 1024 x 768 to the desktop.
  void ResizeDlg();
  void SetForm();
  void DeleteForm();
  // Hands the shown shape to the tracer thread as tableau data and closes.
  void SaveForm();
  // A stroke on the shape area: pen down, every move and the release
  // (origin "D": the position is in the window's drawing area).
  void StartDrawing(ui::Pos aPos);
  void DrawShape(ui::Pos aPos, bool lEnd, std::string_view cOrigin = "S");
  bool ShowForm(bool lCreate = true);
  void SmoothShape(orv::shape::device::PolarShape& shape, bool lDraw);
  // Rebuilds the shown shape at the entered box; a refused box puts the
  // field's previous value back.
  void ScaleShape();
  // The key filter of the box fields; false when the entry was refused.
  bool SetBoxing(int nKey, ui::XG_DesignSLE* oField);
  void ShowDrillHoles() {}
  void rotateShape(double nDelta);
  void StartScaling();
  // A left click into the drawing area: a calibration point while no
  // calibration is in force.
  void SetScalePositions(ui::Pos aPos);
  void SetSide(std::string_view side);
  // Computes and stores the calibration from two points (none: the
  // desktop's default pair); refused points keep the one in force.
  TableauDlg& ScaleDialog(const std::optional<std::array<ui::Pos, 2>>& points, bool draw);
  TableauDlg& DrawShapeArea(ui::Pos pos, ui::Size size);

  QWidget* widget() override { return this; }
  platform::Array getDrillhole(std::string_view cSide) const override;
  ~TableauDlg() override;

  std::shared_ptr<config::TIniFile> oScaleIni;
  ui::VQ_Controlbar* oControl = nullptr;
  std::array<std::array<double, 2>, 4> aSmooth{{{0, 0}, {5, 5}, {8, 10}, {11, 15}}};
  bool lForm = false;
  std::string cTracertype;
  orv::shape::tracer::VQ_TracerConvert oTrcConvert;
  orv::shape::device::VQ_TracerThread* oTracer = nullptr;
  orv::shape::device::PolarShape aTrcR, aTrcL, aTrc, aSmoothTrc;
  std::string cTracerStr;
  bool lScale = false;
  std::string cScale;
  std::string cStatus;
  std::optional<ui::Pos> aPosScale1, aPosScale2, aPos1, aPos2, aStartPos, aCenterPos;
  double nScaleShape = 1;
  double nScaleHori = 1;
  double nRotation = 0;
  double nRotDiff = 0;
  bool lRotKeepShape = true;
  std::vector<orv::shape::device::TableauHole> aDrillhole, aDrillholeOrg;
  orv::shape::device::CartesianPoint aXYDiff;
  std::shared_ptr<ui::ScreenSpace> oPS;
  std::unique_ptr<ui::drawing::Graphic> oGraphic;
  int nMaxHole = 6;
  long nShapeColor = 0;
  int nOutSize = 360;
  int nTblMode = 0;
  std::string cProgType;

 private:
  // The prompt for the first calibration point.
  void promptFirstPoint();
  // Decodes the held tracer data into the two sides.
  void decodeTracerData();
  orv::shape::device::SmoothLevel smoothLevel() const;
  // Outline and holes drawn afresh on the coordinate system.
  void drawAll();
  void fillBox();
};

// Installs the digitiser host with this window for the program's tracer threads.
void installTableauWindow();

}  // namespace orv::windows::tracer
