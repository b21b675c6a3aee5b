#pragma once
// The shape and centration page "FORM" of the order window: the layout
// _FORM with the page's settings, read once when the page is made, its
// working state and its operations. Every value lives in the order window's
// shape record, reached through oOrderDlg.
#include <QLabel>
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config/Edition.h"
#include "platform/runtime/Value.h"
#include "windows/shape/OrderPage.h"
#include "windows/shape/_CHOOSEORDER.h"
#include "windows/shape/_FORM.h"

namespace orv::platform {
class FunctionRegistry;
}
namespace orv::shape::tracer {
class VQ_TracerConvert;
}
namespace orv::shape::device {
class VQ_TracerThread;
}
namespace orv::ui {
class ScreenSpace;
namespace drawing {
class Graphic;
}
}  // namespace orv::ui

namespace orv::windows::shape {

// Screen pixels per millimetre for the 1:1 display: the settings window's
// measuring box is 396 pixels wide and MEASUREMENT holds the millimetres it
// measures. 0 (uncalibrated) unless the value is a positive number.
double realSizeFactor(std::string_view measurement);
// The number an entered text begins with, a decimal comma read as a point;
// 0 without one.
double enteredNumber(std::string_view text);
// Pixels per millimetre of the standard scale: 80 mm across a drawing area
// less its rim.
double standardScale(int areaWidth);
// The crib's distance outside the outline for a side's correction value:
// corrMode "C" a circumference difference, else a diameter difference.
double cribOffset(double correction, const std::string& corrMode);

class Form : public _FORM, public PageOperations {
  Q_OBJECT
  Q_PROPERTY(bool lLoadFrame MEMBER lLoadFrame)
 public:
  // Runs init with the layout's arguments.
  Form(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {320, 38},
       ui::Size size = {897, 698}, bool visible = false);
  ~Form() override;

  QWidget* widget() override { return this; }
  void createPage() override { create(); }

  // 1 to 5.
  Form& create();
  void setFields() override;
  void clear(bool lFull = false) override;
  Q_INVOKABLE void CheckConfig();
  // 6 to 10: the value carrying and the product and edge rules.
  void CheckValue(QWidget* control);
  Q_INVOKABLE void HandleProduct() override;
  // The edge-type rules after a choice in oEFTyp, the user's or the lens
  // page's: only such a choice takes the drill holes away.
  Q_INVOKABLE void HandleEFTyp() { HandleEFTyp(true); }
  // chosen false: the rules derived again (construction, loading, reset,
  // the frame switch), which keep the holes.
  void HandleEFTyp(bool chosen);
  void drillTabFollowsEdgeType(bool chosen);
  Q_INVOKABLE void HandleBevP();
  void HandleFrame(bool lFrame = false);
  // 11 to 18: capture, generated and modified shapes, display.
  // lRetableau: the tableau opens again with the stored shape, no file.
  Q_INVOKABLE void GetShape(bool lRetableau = false);
  Q_INVOKABLE void GenerateShape();
  void LoadFrameProperties();
  Q_INVOKABLE void ModifyShape();
  void ShowShape(const std::string& mode = "") override;
  void DeleteShape(const std::string& mode = "") override;
  // lSwitch toggles STANDARD and REAL (REAL needs a calibration) and
  // stores the choice; lRedraw draws again.
  Q_INVOKABLE void switchScale(bool lRedraw = true, bool lSwitch = true);
  Q_INVOKABLE void FillObjects() override;
  // 19 to 26: the order's data, checks, order choice, frame search.
  void LoadData(const platform::Value& order = {}, bool load = false) override;
  void HandleFocus(int error, const std::string& side) override;
  void HandleModButton();
  // The entries against the [PLAUSIBILITY] limits; the first failure is
  // shown with the focus on its field. Reached by name.
  // NOLINTNEXTLINE(bugprone-virtual-near-miss): the shape check, not the drill page's
  Q_INVOKABLE bool CheckEntryData();
  // The choose window, run until it ends: another order's shape or a
  // catalogue frame taken over, or nothing.
  Q_INVOKABLE void ChooseOrder();
  // mode "FORM" the order of the choose window's order number, "FRAME" the
  // frame (in frame-item mode the item) of its frame number, "LOAD" the
  // frame the frame search chose, empty the frame when a frame number is
  // typed, else the order. True when taken over; false after its message,
  // the current order untouched.
  bool GetShapeFrameData(const std::string& mode = "");
  // The frame search over the choose window; true when a frame was chosen
  // and taken over.
  bool SearchFrame();
  // The frame number names a frame item of sales_item: a spectacles order
  // on a lens page with FRAMITEM set.
  bool frameItemMode();
  Q_INVOKABLE void SwitchTracer();

  std::string cFrameMode;
  bool lModification = false;
  bool lTechnical = false;
  bool lEditGroove = true;
  bool lLoadFrame = false;
  std::unique_ptr<orv::shape::tracer::VQ_TracerConvert> oTracerConvert;
  platform::Value oFormClass;
  bool lShowCrib = false;
  platform::Value aTracer;
  std::vector<QLabel*> aField;
  std::vector<QWidget*> aEntry;
  platform::Value aBevel = platform::Value::newArray();
  platform::Value aFrame = platform::Value::newArray();
  platform::Value aBevValue;
  platform::Value aFrameDef = platform::Value::newArray();
  platform::Value aPlausi;
  std::array<double, 2> aMinDMOC{0, 0};
  std::array<double, 2> aMinDMBC{0, 0};
  std::array<double, 2> aFED{0, 0};
  std::unique_ptr<ui::drawing::Graphic> oGraphicR;
  std::unique_ptr<ui::drawing::Graphic> oGraphicL;
  std::shared_ptr<ui::ScreenSpace> oPSR;
  std::shared_ptr<ui::ScreenSpace> oPSL;
  std::string cCentering = "  ";
  std::string cOrderText;
  std::string OrdNumb;
  std::string cOrderBG;
  std::string cMessage;
  std::string cProg = "MV";
  // The installation's edition, read with the page's settings.
  config::Edition oEdition;
  std::string cDataAccess;
  QPointer<_CHOOSEORDER> oChoose;
  std::string cFrameNumb;
  bool lExit = false;
  double nConvReal = 0;
  std::string cScaleType = "STANDARD";
  bool lSegDHT = false;
  bool lTraced = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void init();
  // Takes a converted shape into the record: the Convert result (box
  // width, box height, circumference, bridge width as {right, left}) and
  // both outlines, with bridge also the bridge width; false, record
  // unchanged, for an empty result.
  bool takeOverShape(const platform::Array& result, const platform::Array& right, const platform::Array& left,
                     bool bridge);
  // After a new shape was taken: the optimised centration, values,
  // drawing, the lens page's centration locked, the delete button.
  void shapeTaken();
  // The chosen shape file into the record; false, record unchanged and
  // the user told which file and why, when it cannot be read.
  bool importShapeFile(const std::string& mask, bool ignoreBoxing);
  // The tracer's data after its signal, with the status window or, for
  // the tableau, without; empty when cancelled or nothing came.
  std::string waitForShape(orv::shape::device::VQ_TracerThread& thread, bool tableau);
  // The bar's buttons by the window type and the shape: in VIEW none.
  void setButtons();
  // The tracer caption: text 67, the active set's number, its description.
  void setTracerCaption(const std::string& active);
};

// The shape page of the active order window (the last one made when none
// is active); null without one.
Form* activeShapePage();

// SwitchTracer() by name, for a button of the page's bar: acts on
// activeShapePage(). Also offers the classes of the choose window and the
// frame search panel by name.
void registerShapePageFunctions(platform::FunctionRegistry& registry);
void registerChooseClasses();

}  // namespace orv::windows::shape
