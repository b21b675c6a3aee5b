#pragma once
// The drawing object: one picture of frame shapes and lenses on one
// presentation space, a control's on the screen (ui::ScreenSpace) or the
// printer's page. Geometry comes in millimetres around a lens centre and is
// placed at centre + millimetres * nConv; each kind of figure is one
// retained segment in its numbered slot of aSegment, so the picture can be
// drawn again (repaint) and one figure replaced without the others.
//
// Owners set the fields, call create, hand over the contours, clear with
// "B", then draw. The drawing methods return the new segment's number, 0
// when they drew nothing: no presentation space, no create, a scale that is
// not above 0, a missing contour or a figure that has no sound value.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"
#include "shape/geometry/PolarShape.h"
#include "ui/PresentationSpace.h"

namespace orv::ui::drawing {

using shape::geometry::PolarShape;

// The 100 slots of the segment registry: slots 5 (drill holes) and 9 (edge
// contours) hold lists, every other slot one number or none (0).
class SegmentSlots {
 public:
  static constexpr int kCount = 100;
  static constexpr int kGrid = 2, kShape = 3, kDetail = 4, kHoles = 5, kSection = 6, kEdgeMarkers = 7,
                       kEdges = 9, kCrib = 10, kBoxing = 11, kLenti = 12;

  static bool isList(int slot) { return slot == kHoles || slot == kEdges; }
  // The number of a single slot; 0 when empty or out of range.
  int at(int slot) const;
  const std::vector<int>& list(int slot) const;
  void set(int slot, int segment);
  void append(int slot, int segment);
  std::vector<int>& listOf(int slot);
  void reset();

 private:
  std::array<int, kCount> single_{};
  std::vector<int> holes_, edges_;
};

class Graphic {
 public:
  Graphic();

  double nConv = 3.75;
  PagePoint aSize{300, 300};
  std::optional<PagePoint> aCenter;
  std::optional<std::array<PagePoint, 2>> aCenterB;
  long nColorFG = 9;
  long nColorBG = 0;
  long nColorDetail = 7;
  long nColorDrill = 3;
  long nColorOriginal = 12;
  long nColorCompare = 2;
  bool lFill = false;
  double nScale = 1;
  std::string cSide = "R";
  bool lOverlay = false;
  SegmentSlots aSegment;
  PolarShape aTrcR, aTrcL;
  std::optional<PagePoint> aLBCorner;
  PolarShape aCribR, aCribL;
  PolarShape aLentiR, aLentiL;
  platform::Value aShapeDetail;
  std::shared_ptr<PresentationSpace> oPS;

  // The defaults (run by the constructor).
  void init();
  // Outline, background, detail and drill-hole colours of the shape
  // drawings, from keys SHAPE, SHAPE_BACKGROUND, SHAPE_GEOMETRY and
  // SHAPE_DRILLHOLE of section COLOR of "SHELL.INI".
  void useShapeColours();
  // Scale, centres and corner from the fields the caller set.
  void create();
  // "B" destroys every segment and paints the background, "DRH" only the
  // drill holes, any other value every segment without painting.
  void clear(std::string_view cScope = "B");
  // Draws every recorded segment again, in slot order.
  void repaint();
  bool DeleteSegment(int nSegment);

  // A polar shape array, or with "B" the pair {right, left}. A contour whose
  // points are not all pairs of finite numbers is taken as empty.
  bool SetShape(const platform::Value& aShape, std::string_view side = "R", double nDistance = 0);
  bool SetCrib(const platform::Value& aCrib, std::string_view side = "R");
  bool SetLentiContour(const platform::Value& aContour, std::string_view side = "R");
  bool CheckShape() const;
  bool CheckCrib() const;
  bool CheckLentiContour() const;

  // The non-empty slots in slot order: numbers, and lists as arrays.
  platform::Value GetSegment() const;
  double GetConv() const { return nConv; }
  // A copy of a centre, or with "B" on a two-side object the pair.
  platform::Value GetCenter(std::string_view cWhich = "B") const;
  // One centre point: a side's on a two-side object, else aCenter.
  PagePoint centreOf(std::string_view cWhich) const;

  int DrawCoorSys(std::string_view cMode = "S");
  void DrawBackground();
  int DrawShape(std::optional<long> nColor = {}, std::string_view cMode = "S");
  int DrawCrib(std::optional<long> nColor = {}, std::string_view cMode = "S");
  int DrawLentiContour(std::optional<long> nColor = {}, std::string_view cMode = "S");

  // A hole or slot {x1, y1, x2, y2[, diameter mm]} in device units; a slot
  // given right to left is turned round in the record.
  int DrawDrillHole(std::vector<double>& aHole, int nNumber = 0, std::string_view cMode = "S",
                    std::optional<long> nColor = {});
  // The holes of one lens in mm around its centre, each labelled by its
  // position when lNumber; one result per record.
  std::vector<int> DrawAllDrillHoles(const std::vector<std::vector<double>>& aDrillhole, bool lNumber = false,
                                     std::string_view cMode = "S", std::optional<long> nColor = {});

  // The design details of one side of an order: the 100-element array
  // DrawDetail draws (NIL when no detail can be prepared).
  platform::Value PrepareDetail(const platform::Value& order, const platform::Value& product,
                                std::string_view side);
  // One array, or {right, left} on a two-side object; NIL draws nothing.
  int DrawDetail(const platform::Value& details, std::string_view cMode = "S", bool centric = false);

  // A dashed circle (60 dashes of 2 degrees every 6) in the open segment, in
  // the current colour; centre and diameter in device units.
  bool DrawDashedCircle(PagePoint centre, double diameter);

  // The profiles of the ordered and the comparison lens along a cut, "HORI"
  // or any other text for vertical; rows {angle, distance mm, front, back,
  // comparison front, comparison back}. A row without the ordered lens's
  // four finite numbers draws nothing and gives 0.
  int DrawSection(std::string_view cDirection, const platform::Value& aCut);
  // The box of the side's shape with its six dimensions X, X1, X2, Y, Y1,
  // Y2. Leaves its font, alignment and (on the screen) clip set.
  int DrawBoxing(std::string_view cMode = "S");
  // A closed curve at shape radius + edge thickness around aCenter, rows
  // {angle, radius mm, thickness mm}, with a tick on every tenth row; each
  // call adds a segment to slot 9.
  int DrawEdge(std::string_view side, const platform::Value& aEdge, long nColor);

  // The thinnest and thickest edge positions of one side's lens.
  int DrawEdgeMarker(std::string_view side, const platform::Value& markers, std::string_view cMode = "S",
                     std::string_view style = "FILL", bool showValues = false);

  // The print line width (key LINEWIDTH of [PRINTER]).
  static double printLineWidth();

 protected:
  // Whether figures can be drawn at all.
  bool ready() const;
  // Device point of a millimetre point around a centre.
  PagePoint place(PagePoint centre, double angle, double radius) const;
  // The contour figures of one method: right and left, or the one of cSide.
  struct Figure {
    const PolarShape* contour;
    PagePoint centre;
  };
  std::vector<Figure> figures(const PolarShape& right, const PolarShape& left) const;
  bool bothPresent(const PolarShape& right, const PolarShape& left) const;
  // The device offset of a polar point in mm.
  PagePoint polarOffset(double radiusMm, double angle) const;
  // Makes the drawing area the clip path (the screen modes).
  void clipToArea();
  // Replaces the segment of a single slot with a newly opened one.
  int openInSlot(int slot);
  int drawContours(int slot, const PolarShape& right, const PolarShape& left, long color, bool fill,
                   std::string_view cMode);

 private:
  class DetailPainter;
  bool created_ = false;
};

// A record of numbers from a by-name array; a non-number becomes NaN.
std::vector<double> numbersOf(const platform::Value& record);

}  // namespace orv::ui::drawing
