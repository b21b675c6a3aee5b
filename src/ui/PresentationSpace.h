#pragma once
// The drawing surface of a page as the print code sees it: page units of
// 0.1 mm, origin at the lower-left corner of the printable area, y upwards.
//
// Attributes come as arrays, as the layouts hold them: a string array of 12
// elements, a line and an area array of 5. Setting an array changes only the
// elements that are given (NIL, a missing element or one of the wrong type
// keeps the current value) and returns the whole previous array. Elements
// that are kept but not drawn (background mix modes, shear) only round-trip;
// the area mix mode 14 inverts on a device that can (the screen) and fills
// plainly on paper.
//
// This class keeps the attributes, the current font and the segment ids; the
// drawing itself is the derived class's (PainterSpace on a QPainter, the
// tests' recording space).
#include <QImage>
#include <array>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"
#include "ui/PrintFont.h"

namespace orv::ui {

using AttrArray = std::vector<platform::Value>;

struct PagePoint {
  double x = 0;
  double y = 0;
  bool operator==(const PagePoint&) const = default;
};

// Element numbers, counted from 1 as the layouts write them.
namespace attr {
// String attributes.
constexpr int kAsColor = 1;
constexpr int kAsBackColor = 2;
constexpr int kAsMixMode = 3;
constexpr int kAsBgMixMode = 4;
constexpr int kAsBox = 5;
constexpr int kAsAngle = 6;  // baseline direction {x, y}
constexpr int kAsShear = 7;
constexpr int kAsHorizAlign = 8;  // 0 left, 2 right, 6 centred
constexpr int kAsVertAlign = 9;   // 0 top, 8 bottom, 24 baseline (the default)
constexpr size_t kStringCount = 12;
// Line attributes.
constexpr int kAlColor = 1;
constexpr int kAlMixMode = 2;
constexpr int kAlWidth = 3;  // page units; 0 the thinnest line the device draws
constexpr int kAlType = 4;
constexpr int kAlJoin = 5;
constexpr size_t kLineCount = 5;
// Area attributes.
constexpr int kAaColor = 1;
constexpr int kAaBackColor = 2;
constexpr int kAaMixMode = 3;
constexpr int kAaBgMixMode = 4;
constexpr int kAaSymbol = 5;  // fill pattern
constexpr size_t kAreaCount = 5;
// Marker attributes.
constexpr int kAmColor = 1;
constexpr int kAmBackColor = 2;
constexpr int kAmMixMode = 3;
constexpr int kAmBgMixMode = 4;
constexpr int kAmSymbol = 5;  // 9 a dot; any other a cross
constexpr size_t kMarkerCount = 5;
}  // namespace attr

// Text alignments (string attributes 8 and 9).
namespace align {
constexpr int Left = 0;
constexpr int Right = 2;
constexpr int Centre = 6;
constexpr int Top = 0;
constexpr int Bottom = 8;
constexpr int Baseline = 24;
}  // namespace align

// The area mix mode that paints the inverse of the colour.
constexpr int kMixNotCopySource = 14;
// Marker symbol of a dot.
constexpr int kMarkerDot = 9;

// The arc parameters {p, 0, 0, q}: an arc of radius m is drawn as an
// ellipse with the semi-axes m * p across and m * q upwards.
struct ArcParams {
  double p = 1;
  double q = 1;
  bool operator==(const ArcParams&) const = default;
};

// Line types (line attribute 4).
namespace linetype {
constexpr int Default = 0;
constexpr int Dot = 1;
constexpr int ShortDash = 2;
constexpr int DashDot = 3;
constexpr int DoubleDot = 4;
constexpr int LongDash = 5;
constexpr int DashDoubleDot = 6;
constexpr int Solid = 7;
constexpr int Invisible = 8;
}  // namespace linetype

// Fill patterns (area attribute 5).
namespace fillpattern {
constexpr int Default = 0;  // solid
constexpr int Dense1 = 1;   // 1 to 8: from nearly solid to sparse dots
constexpr int Dense8 = 8;
constexpr int Vertical = 9;
constexpr int Horizontal = 10;
constexpr int Diagonal1 = 11;  // rising to the right
constexpr int Diagonal2 = 12;
constexpr int Diagonal3 = 13;  // falling to the right
constexpr int Diagonal4 = 14;
constexpr int NoShade = 15;  // nothing filled
constexpr int Solid = 16;
constexpr int Halftone = 17;
constexpr int Blank = 64;  // nothing filled
}  // namespace fillpattern

// Box modes.
constexpr int kFill = 1;
constexpr int kOutline = 2;
constexpr int kOutlineFill = 3;

// The unit code of page units of 0.1 mm, as setPageSize reports it.
constexpr int kUnitTenthMm = 12;

// Reached by name too (a print object's oPS), so callers can ask the page size.
class PresentationSpace : public platform::Object {
  ORV_OBJECT(PresentationSpace)

 public:
  PresentationSpace(double pageWidth, double pageHeight);
  ~PresentationSpace() override = default;
  PresentationSpace(const PresentationSpace&) = delete;
  PresentationSpace& operator=(const PresentationSpace&) = delete;

  double pageWidth() const { return width_; }
  double pageHeight() const { return height_; }
  // {{width, height}, unit code}.
  platform::Value setPageSize() const;

  virtual AttrArray setStringAttrs(const AttrArray& given);
  virtual AttrArray setLineAttrs(const AttrArray& given);
  virtual AttrArray setAreaAttrs(const AttrArray& given);
  virtual AttrArray setMarkerAttrs(const AttrArray& given);
  const AttrArray& stringAttrs() const { return string_; }
  const AttrArray& lineAttrs() const { return line_; }
  const AttrArray& areaAttrs() const { return area_; }
  const AttrArray& markerAttrs() const { return marker_; }

  // The one colour of texts, lines, areas and markers.
  virtual void setColor(long colorNumber);

  // Sets the font (null: the default "8.Arial") and returns the previous one.
  // The space keeps a copy, so a font changed by name afterwards is set again.
  virtual std::shared_ptr<PrintFont> setFont(const std::shared_ptr<PrintFont>& font);
  const std::shared_ptr<PrintFont>& font() const { return font_; }

  // The box of a text in the current font and direction, relative to its
  // start point: top-left, bottom-left, top-right, bottom-right.
  virtual std::array<PagePoint, 4> textBox(std::string_view text) = 0;
  // A text (program bytes in the font's code page) with its baseline starting at `start`.
  virtual void stringAt(PagePoint start, std::string_view text) = 0;
  virtual void line(PagePoint from, PagePoint to) = 0;
  // Modes 1 fill, 2 outline, 3 both; any other is drawn as an outline.
  virtual void box(PagePoint from, PagePoint to, int mode) = 0;
  // A picture scaled into the rectangle of the two corners.
  virtual void image(const QImage& picture, PagePoint lowerLeft, PagePoint upperRight) = 0;

  // Paths and the current position. Between beginPath and endPath, moveTo,
  // lineTo and arc build the path; outside a path lineTo and arc draw at
  // once in the line attributes. The ended path is drawn by paintPath (modes
  // as for box) or becomes the clip by clipPath; clipOff drops the clip.
  virtual void beginPath() = 0;
  virtual void endPath(bool closeFigure) = 0;
  virtual void paintPath(int mode) = 0;
  virtual void clipPath() = 0;
  virtual void clipOff() = 0;
  virtual void moveTo(PagePoint to) = 0;
  virtual void lineTo(PagePoint to) = 0;
  // A partial arc from start degrees, sweeping counter-clockwise (a negative
  // sweep runs clockwise); the current position moves to its end.
  virtual void arc(PagePoint centre, double radius, double startDegrees, double sweepDegrees,
                   ArcParams params = {}) = 0;
  // A full circle, or an ellipse with params; modes as for box.
  virtual void circle(PagePoint centre, double radius, int mode, ArcParams params = {}) = 0;
  // A marker in the marker attributes.
  virtual void marker(PagePoint at) = 0;

  // Graphic segments: on paper only their ids are kept; what is drawn goes
  // onto the page at once.
  virtual int openSegment();
  virtual void closeSegment();
  // False for an id that is not kept.
  virtual bool destroySegment(int id);
  // Draws a kept segment again where the device retains them (the screen);
  // false on paper, which keeps no drawing.
  virtual bool drawSegment(int id);
  bool hasSegment(int id) const { return segments_.count(id) > 0; }

  // Readings of the current attributes.
  long stringColor() const;
  PagePoint direction() const;  // {1, 0} when the element is no usable vector
  double directionDegrees() const;
  long lineColor() const;
  double lineWidth() const;
  int lineType() const;
  long areaColor() const;
  int areaPattern() const;
  int areaMixMode() const;
  long markerColor() const;
  int markerSymbol() const;
  int horizontalAlignment() const;
  int verticalAlignment() const;
  // The current font or the default.
  const PrintFont& currentFont() const;

  // The four corners of a box of `width` from `descent` below to `ascent`
  // above the baseline, turned into the current direction.
  std::array<PagePoint, 4> turnedBox(double width, double ascent, double descent) const;

 private:
  double width_;
  double height_;
  AttrArray string_;
  AttrArray line_;
  AttrArray area_;
  AttrArray marker_;
  std::shared_ptr<PrintFont> font_;
  std::set<int> segments_;
  int nextSegment_ = 1;
  int openSegment_ = 0;
};

}  // namespace orv::ui
