#pragma once
// The drill-hole page "DRILL" of the order window: the layout _DRILL with
// the page's settings, read once when the page is made, the holes of both
// lenses it edits and its operations. The page edits copies: the order
// window loads them on entering the tab (LoadOrder) and takes aDrillhole and
// the field oMinThk back when the tab is left.
//
// A stored hole has ten fields in millimetres from the centre of its lens's
// shape box (seven for holes of some older texts): start x, start y, end x,
// end y, diameter, depth, minimum thickness, angle mode, angle L, angle V.
// The page works on an eleven-field form with the side letter ("N" or "T")
// inserted at field 8 and the coordinates in the user's reference cRefX +
// cRefY.
#include <QPoint>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Value.h"
#include "shape/geometry/PolarShape.h"
#include "ui/browse/BrowseTypes.h"
#include "windows/shape/OrderPage.h"
#include "windows/shape/_DRILL.h"

namespace orv::data {
class RecordObject;
}
namespace orv::ui {
class ScreenSpace;
namespace browse {
class XG_ArrBrowse;
}
namespace drawing {
class Graphic;
}
}  // namespace orv::ui

namespace orv::windows::shape {

// The page's host when it is the frame page of another window ("TQ"): the
// two bar buttons save or cancel there, and only when the host offers both.
class DrillFrameHost {
 public:
  virtual ~DrillFrameHost() = default;
  virtual bool offersSaveCancel() const = 0;
  virtual void Save() = 0;
  virtual void Cancel() = 0;
};

// The fitted scale of a shape area of the given width: 80 mm fill it.
double fittedDrillScale(int areaWidth);
// Field n (from 1) of a hole as a number; 0 when the hole has none.
double holeField(const platform::Value& hole, size_t n);
// A coordinate or angle as the page shows it (6.2), a diameter or depth (4.2).
std::string coordinateText(double value);
std::string sizeText(double value);

class Drill : public _DRILL, public PageOperations {
  Q_OBJECT
 public:
  // Runs init with the layout's arguments.
  Drill(QWidget* parent = nullptr, QWidget* owner = nullptr, ui::Pos pos = {587, 77},
        ui::Size size = {929, 663}, bool visible = false);
  ~Drill() override;

  QWidget* widget() override { return this; }
  void createPage() override { create(); }

  Drill& create();
  void CloseForm();
  Drill& enable();
  Drill& disable();
  Drill& ClearFields();
  void HandleSide(bool lMark);

  // Display.
  void ShowShape(const std::string& mode = "") override;
  void ShowDrillhole(int nHole, bool lMark = false);
  void switchScale(bool lRedraw = true, bool lSwitch = true);
  void SetDrillState(QPoint aPos, int nState);

  // Coordinates.
  platform::Value TransformCoordinates(const platform::Value& aHole, std::string_view cFrom,
                                       std::string_view cTo) const;
  double CalcEdgeDist(orv::shape::geometry::CartesianPoint aPos,
                      const std::vector<orv::shape::geometry::CartesianPoint>& aEdge) const;
  // The pointer's position in centre millimetres; {0, 0} when nothing was done.
  std::array<double, 2> SetDrillholeCoordinates(QPoint aPos);

  // The hole list and the order.
  void AddDrillhole(QPoint aPos, const std::string& mode);
  void MoveDrillhole(const std::string& cDirection);
  void LoadDrillhole(bool lMark = true);
  void DeleteDrillhole();
  void MirrorDrillhole();
  void MarkDrillhole(QPoint aPos);
  bool checkEntryData() override;
  void LoadOrder() override;
  // A catalogue frame's shape and holes (its fields Drill, Form, TrcType
  // and Corr1); the page's traces and holes stay when the frame has no
  // shape or one that cannot be read.
  void LoadFrame(const data::RecordObject& oFrameRec);
  std::string getData() const;
  bool saveRecord(const std::string& cValue, int nCol, int nRow, std::string& cMsg);
  // The callbacks of row n: kind 1 runs HandleKeyboard for the control it
  // is run for (focus lost, side chosen), any other kind nothing; the mark
  // callback redraws the row's hole.
  std::function<void(QWidget*)> CreateCodeblock(int kind, int n);
  std::function<void()> CreateBlockMark(int n);
  // A row's field or side left: the hole stored or updated, then mirrored.
  void HandleKeyboard(QWidget* obj, int n);

  // 1 right, 2 left: the lens whose side button is selected.
  int sideIndex() const;
  std::string sideLetter() const;
  // The shape of the edited lens.
  const orv::shape::geometry::PolarShape& currentShape() const;
  // The stored holes of a lens (1 right, 2 left).
  platform::Array& holes(int side);
  const platform::Array& holes(int side) const;
  // Whether a point in millimetres around the centre lies on or inside the
  // edited lens's shape.
  bool insideShape(double x, double y) const;
  // The hole list's rows; empty in the row form.
  ui::browse::Rows* rows();

  // Settings.
  bool lSlot = false;
  std::string cProgram = "MV";
  bool lEnable = true;
  std::array<std::vector<double>, 2> aPlausi;
  std::vector<std::pair<int, int>> aDrhSegment;  // {hole number, segment or 0}
  orv::shape::geometry::PolarShape aTrcR, aTrcL;
  std::string cRefX = "C";
  std::string cRefY = "C";
  int nDrillState = 1;
  int nDrillhole = 1;
  double nDiameter = 0;
  double nDepth = 0;
  double nMinThickness = 0;
  int nMaxDrillholes = 6;
  bool lEditDepth = true;
  bool lDrhBrowser = false;
  bool lDrhAngles = false;
  double nConvReal = 0;
  std::string cScaleType = "STANDARD";
  // Depth fields editable after create: the setting and the edition.
  bool lDepthEditable = true;
  bool lShowWarning = false;
  std::vector<std::vector<platform::Value>> aEdit;
  ui::browse::XG_ArrBrowse* oBrow = nullptr;
  std::unique_ptr<ui::drawing::Graphic> oGraphic;
  std::shared_ptr<ui::ScreenSpace> oPS;
  // The frame page of the "TQ" host; none in the order window.
  DrillFrameHost* oFrameHost = nullptr;

  // The row controls of the row form by stem and row ("oStartX", 3).
  template <class T>
  T* rowControl(std::string_view stem, int n) const;
  // The entry rows the form offers: MAXHOLES, at most the layout's six.
  int formRows() const;

 private:
  void init();
  void initControls();
  void makeBrowse();
  void makeButtonBar();
  // The thickness, step, side and move controls, in both forms.
  void enablePageControls(bool on);
  // A new hole list row of empty texts.
  ui::browse::Row emptyRow() const;
  // The segment slot of a hole, grown as holes come.
  std::pair<int, int>& segmentOf(int nHole);
};

// The page made for "DRILL" in the order window.
PageOperations* makeDrillPage(QWidget* parent, ui::Pos pos, ui::Size size);

}  // namespace orv::windows::shape
