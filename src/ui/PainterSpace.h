#pragma once
// The presentation space drawn with a QPainter: the one place where page
// units, colours, line types, fill patterns and fonts become Qt pens,
// brushes and fonts (the rules are written down in docs/printing.md).
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <vector>

#include "ui/PresentationSpace.h"

class QPainter;

namespace orv::ui {

// What a painter space draws on: the painter of the open page and where the
// printable area lies in that painter's coordinates.
class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  // Null while no page is open; drawing then does nothing.
  virtual QPainter* painter() = 0;
  // The printable area in painter coordinates (y downwards).
  virtual QRectF printableArea() const = 0;
  // Painter units per page unit (0.1 mm).
  virtual double dotsPerUnit() const = 0;
  // Page units per font unit (0.1 mm): a screen of pixels says how many
  // pixels a tenth of a millimetre is, so texts keep their point size.
  virtual double unitsPerFontUnit() const { return 1; }
  // Whether the area mix mode 14 inverts (a raster device); paper fills plainly.
  virtual bool invertsAreas() const { return false; }
};

class PainterSpace : public PresentationSpace {
 public:
  PainterSpace(PaintTarget& target, double pageWidth, double pageHeight);

  std::array<PagePoint, 4> textBox(std::string_view text) override;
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

  // The Qt forms of the current attributes.
  QPen linePen() const;
  QBrush areaBrush() const;

 private:
  struct FontEntry {
    PrintFont key;
    QFont font;
    QFontMetricsF metrics;
  };
  const FontEntry& fontEntry();
  QPainter* begin();
  // Fills and outlines a figure by mode, in the area and line attributes.
  void paintFigure(QPainter* p, const QPainterPath& figure, int mode);

  PaintTarget& target_;
  QPainterPath path_;  // the path being built, then the ended one
  bool inPath_ = false;
  PagePoint current_;
  std::vector<FontEntry> fonts_;  // the fonts of this space, few per job
};

// The colour of a colour number on paper: the background (0) is white.
QColor paperColor(long colorNumber);

}  // namespace orv::ui
