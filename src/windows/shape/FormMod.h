#pragma once
// The shape modification window: the order's right shape scaled as a whole
// or by halves, rotated, shown fitted or at true size, reset, and stored
// back into the order's shape record with its drill holes following the
// edge. The arithmetic is in ShapeModification.h; this class ties it to the
// layout _FORMMOD and the bar "FORMMOD" (store, reset, cancel).
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"
#include "windows/shape/ShapeModification.h"
#include "windows/shape/_FORMMOD.h"

namespace orv::shape::tracer {
class VQ_TracerConvert;
}
namespace orv::ui {
class ScreenSpace;
class VQ_Controlbar;
namespace drawing {
class Graphic;
}
}  // namespace orv::ui

namespace orv::windows::shape {

class ShapeOrderHost;

class FormMod : public _FORMMOD {
  Q_OBJECT
 public:
  // Reads the settings; centred, 21 pixels higher with the 1:1 display.
  explicit FormMod(QWidget* owner = nullptr);
  ~FormMod() override;
  // Builds the window on oOrderDlg's shape record and shows it modal.
  FormMod& create();
  // Modeless, focus back, destroyed.
  bool CloseForm();
  // "K": the field's "+"/"-" handler; "F": its leave handler; else nothing.
  std::function<void(int keyCode)> CreateCodeblock(std::string_view kind, std::string_view code,
                                                   int position);

  void switchScale(bool lShow = true, bool lSwitch = true);
  bool HandleScale(ui::XG_DesignSLE* field, std::string_view code);
  void HandleFrame();
  bool HandleRotate(std::string_view direction);
  void ShowShape();
  void ResetShape();
  // Writes the working shape and holes into the order's shape record.
  void SaveShape();

  ShapeOrderHost* oOrderDlg = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
  QPointer<QWidget> oOldFocus;
  std::unique_ptr<orv::shape::tracer::VQ_TracerConvert> oTracerConvert;
  bool lTechnical = false;
  std::string cType = "MV";
  std::string cFTyp, cETyp;
  orv::shape::geometry::PolarShape aTrcL;
  ShapeModState state;  // aTrcR, aScaleTrc, the holes, aVal, nRound
  std::unique_ptr<ui::drawing::Graphic> oGraphic;
  std::shared_ptr<ui::ScreenSpace> oPS;
  double nConvReal = 0;
  std::string cScaleType = "STANDARD";
  bool lRotation = false;
  bool lScaleOnScreen = false;

 private:
  ui::XG_DesignSLE* sizeField(int n) const;
  void showFields();
  void readFields();
};

// The window as the shape page runs it over its order window: made, shown
// and served until it closes.
void runFormMod(ShapeOrderHost* host, QWidget* owner = nullptr);

}  // namespace orv::windows::shape
