#pragma once
// A presentation space that draws nothing and writes down every call, one
// line each, in order, with the attribute arrays as given:
//   "stringAttrs {2,NIL,...}", "color 1", "font Arial 28/12 bold cp850",
//   "textBox \"ab\"", "string {100, 200} \"ab\"", "line {0, 0} {10, 0}",
//   "box {0, 0} {10, 10} 3", "image 16x16 {0, 0} {10, 10}",
//   "openSegment 1", "closeSegment", "destroySegment 1",
//   "drawSegment 1", "markerAttrs {...}",
//   "beginPath", "endPath close" (or "open"), "paintPath 1", "clipPath",
//   "clipOff", "moveTo {1, 2}", "lineTo {3, 4}", "marker {1, 2}",
//   "arc {10, 20} 5 220 100" (" {2.5,0,0,1}" after it for an ellipse),
//   "circle {10, 20} 4 3" (the mode last, the same ellipse parameters).
// Attributes behave as on paper (NIL keeps, the previous array comes back).
// Its text box is a fixed measure: each character as wide as the font's
// width (half the height when the font has none), 0.8 of the height above
// the baseline and 0.2 below, turned into the text direction.
#include <string>
#include <vector>

#include "ui/PresentationSpace.h"

namespace orv::test {

class RecordingSpace : public ui::PresentationSpace {
 public:
  explicit RecordingSpace(double pageWidth = 2000, double pageHeight = 2870)
      : PresentationSpace(pageWidth, pageHeight) {}

  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  // A line of the caller's own between the drawing calls (a printer's page start).
  void note(std::string line) { calls_.push_back(std::move(line)); }

  ui::AttrArray setStringAttrs(const ui::AttrArray& given) override;
  ui::AttrArray setLineAttrs(const ui::AttrArray& given) override;
  ui::AttrArray setAreaAttrs(const ui::AttrArray& given) override;
  ui::AttrArray setMarkerAttrs(const ui::AttrArray& given) override;
  void setColor(long colorNumber) override;
  std::shared_ptr<ui::PrintFont> setFont(const std::shared_ptr<ui::PrintFont>& font) override;
  std::array<ui::PagePoint, 4> textBox(std::string_view text) override;
  void stringAt(ui::PagePoint start, std::string_view text) override;
  void line(ui::PagePoint from, ui::PagePoint to) override;
  void box(ui::PagePoint from, ui::PagePoint to, int mode) override;
  void image(const QImage& picture, ui::PagePoint lowerLeft, ui::PagePoint upperRight) override;
  void beginPath() override;
  void endPath(bool closeFigure) override;
  void paintPath(int mode) override;
  void clipPath() override;
  void clipOff() override;
  void moveTo(ui::PagePoint to) override;
  void lineTo(ui::PagePoint to) override;
  void arc(ui::PagePoint centre, double radius, double startDegrees, double sweepDegrees,
           ui::ArcParams params = {}) override;
  void circle(ui::PagePoint centre, double radius, int mode, ui::ArcParams params = {}) override;
  void marker(ui::PagePoint at) override;
  int openSegment() override;
  void closeSegment() override;
  bool destroySegment(int id) override;
  // Written down as "drawSegment 3"; true for a kept id.
  bool drawSegment(int id) override;

 private:
  std::vector<std::string> calls_;
};

// "{12.5, 30}" as the call lines write points.
std::string shownPoint(ui::PagePoint p);

}  // namespace orv::test
