#pragma once
// The presentation space of a picture on the screen: device units are the
// pixels of the control that shows it, origin at its lower-left corner, y
// upwards. Everything is drawn into a backing image that lives as long as
// the space and follows the control's size; the control shows that image
// whenever it is painted, so a covered or moved picture comes back as it was.
//
// Segments are retained: what is drawn while a segment is open is drawn at
// once and kept (with the attributes in force when the segment opened), so
// drawSegment draws it again. Destroying a segment forgets its record, not
// its pixels; they go when the owner paints its background and replays the
// rest. Drawing outside a segment (a background) is drawn and not kept.
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/PainterSpace.h"

namespace orv::ui {

class ScreenSpace : public PaintTarget, public PainterSpace {
 public:
  // Bound to a control: its size, its screen's resolution, its paint and
  // resize events. A resize keeps the pixels at the lower-left corner and
  // posts ev::Paint to the control, whose handler replays the picture.
  explicit ScreenSpace(QWidget* control);
  // An image of its own without a control (pictures drawn offscreen), at
  // dotsPerInch for the size of texts.
  ScreenSpace(QSize size, double dotsPerInch = 96);
  ~ScreenSpace() override;

  const QImage& backing() const { return image_; }
  QWidget* control() const { return control_; }
  // Gives the backing image a new size, as a resize of the control does.
  void resizeBacking(QSize size);

  // Draws a kept segment again; false for an id that is not kept.
  bool drawSegment(int id) override;
  bool keeps(int id) const { return kept_.count(id) > 0; }

  AttrArray setStringAttrs(const AttrArray& given) override;
  AttrArray setLineAttrs(const AttrArray& given) override;
  AttrArray setAreaAttrs(const AttrArray& given) override;
  AttrArray setMarkerAttrs(const AttrArray& given) override;
  void setColor(long colorNumber) override;
  std::shared_ptr<PrintFont> setFont(const std::shared_ptr<PrintFont>& font) override;
  void stringAt(PagePoint start, std::string_view text) override;
  void line(PagePoint from, PagePoint to) override;
  void box(PagePoint from, PagePoint to, int mode) override;
  void image(const QImage& picture, PagePoint lowerLeft, PagePoint upperRight) override;
  void beginPath() override;
  void endPath(bool closeFigure) override;
  void paintPath(int mode) override;
  void clipPath() override;
  void clipOff() override;
  void moveTo(PagePoint to) override;
  void lineTo(PagePoint to) override;
  void arc(PagePoint centre, double radius, double startDegrees, double sweepDegrees,
           ArcParams params = {}) override;
  void circle(PagePoint centre, double radius, int mode, ArcParams params = {}) override;
  void marker(PagePoint at) override;
  int openSegment() override;
  void closeSegment() override;
  bool destroySegment(int id) override;

  // The paint target: the backing image.
  QPainter* painter() override;
  QRectF printableArea() const override;
  double dotsPerUnit() const override { return 1; }
  double unitsPerFontUnit() const override { return dotsPerInch_ / 254.0; }
  bool invertsAreas() const override { return true; }

 private:
  struct Kept {
    AttrArray string, line, area, marker;
    std::shared_ptr<PrintFont> font;
    std::vector<std::function<void()>> steps;
  };
  // Keeps a step of the open segment.
  void keep(std::function<void()> step);
  void restartPainter();
  class View;

  QPointer<QWidget> control_;
  std::unique_ptr<View> view_;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  double dotsPerInch_ = 96;
  std::map<int, Kept> kept_;
  int open_ = 0;
};

}  // namespace orv::ui
