#pragma once
// The digitiser window: the tracer thread's reception opens it (through the
// digitiser host, on the GUI thread) to calibrate the screen against the
// tableau's circle and take a shape traced or drawn there. It reads and sets
// the thread's shape itself; closing it ends the reception.
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"
#include "shape/device/TableauScale.h"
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
class VQ_Controlbar;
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

  std::shared_ptr<config::TIniFile> oScaleIni;
  ui::VQ_Controlbar* oControl = nullptr;
  std::array<std::array<double, 2>, 4> aSmooth{{{0, 0}, {5, 5}, {8, 10}, {11, 15}}};
  bool lForm = false;
  std::string cTracertype;
  orv::shape::tracer::VQ_TracerConvert oTrcConvert;
  orv::shape::device::VQ_TracerThread* oTracer = nullptr;
  platform::Array aTrcR, aTrcL, aTrc, aSmoothTrc;
  std::string cTracerStr;
  bool lScale = false;
  std::string cScale;
  std::string cStatus;
  std::optional<ui::Pos> aPosScale1, aPosScale2, aPos1, aPos2, aStartPos, aCenterPos;
  double nScaleShape = 1;
  double nScaleHori = 1;
  int nRotation = 0;
  int nRotDiff = 0;
  bool lRotKeepShape = true;
  platform::Array aDrillhole, aDrillholeOrg;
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
  // Operations of the window's later steps: one log line each.
  void notBuilt(std::string_view operation);
  std::set<std::string, std::less<>> notBuiltSaid_;
};

// Installs the digitiser host with this window for the program's tracer threads.
void installTableauWindow();

}  // namespace orv::windows::tracer
