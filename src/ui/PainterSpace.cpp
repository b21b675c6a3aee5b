#include "ui/PainterSpace.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <numbers>

#include "ui/Colors.h"

namespace orv::ui {
namespace {

// Texts are laid out at this many Qt pixels per page unit, so whole-pixel
// font sizes still give a tenth of a page unit.
constexpr double kTextScale = 16;

Qt::PenStyle penStyle(int lineType) {
  switch (lineType) {
    case linetype::Dot:
    case linetype::DoubleDot:
      return Qt::DotLine;
    case linetype::ShortDash:
    case linetype::LongDash:
      return Qt::DashLine;
    case linetype::DashDot:
      return Qt::DashDotLine;
    case linetype::DashDoubleDot:
      return Qt::DashDotDotLine;
    case linetype::Invisible:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

Qt::BrushStyle brushStyle(int pattern) {
  if (pattern >= fillpattern::Dense1 && pattern <= fillpattern::Dense8)
    return static_cast<Qt::BrushStyle>(Qt::Dense1Pattern + std::min(pattern - 1, 6));
  switch (pattern) {
    case fillpattern::Vertical:
      return Qt::VerPattern;
    case fillpattern::Horizontal:
      return Qt::HorPattern;
    case fillpattern::Diagonal1:
    case fillpattern::Diagonal2:
      return Qt::BDiagPattern;
    case fillpattern::Diagonal3:
    case fillpattern::Diagonal4:
      return Qt::FDiagPattern;
    case fillpattern::Halftone:
      return Qt::Dense4Pattern;
    case fillpattern::NoShade:
    case fillpattern::Blank:
      return Qt::NoBrush;
    default:
      return Qt::SolidPattern;
  }
}

QRectF rectOf(PagePoint a, PagePoint b) { return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized(); }

QPointF qpoint(PagePoint p) { return QPointF(p.x, p.y); }

bool finite(PagePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The rectangle of an arc's ellipse; y runs upwards here, so Qt's angles,
// counted counter-clockwise on a y-down device, are turned by the caller.
QRectF arcRect(PagePoint c, double radius, ArcParams k) {
  const double rx = std::abs(radius * k.p), ry = std::abs(radius * k.q);
  return QRectF(c.x - rx, c.y - ry, 2 * rx, 2 * ry);
}

PagePoint arcPoint(PagePoint c, double radius, ArcParams k, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {c.x + radius * k.p * std::cos(a), c.y + radius * k.q * std::sin(a)};
}

}  // namespace

QColor paperColor(long colorNumber) {
  if (colorNumber == clr::Background) return Qt::white;
  return toQColor(colorNumber);
}

PainterSpace::PainterSpace(PaintTarget& target, double pageWidth, double pageHeight)
    : PresentationSpace(pageWidth, pageHeight), target_(target) {}

QPainter* PainterSpace::begin() {
  QPainter* p = target_.painter();
  if (!p) return nullptr;
  const QRectF area = target_.printableArea();
  const double s = target_.dotsPerUnit();
  // Page units with y upwards from the printable area's lower-left corner.
  p->setWorldTransform(QTransform(s, 0, 0, -s, area.left(), area.bottom()));
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return p;
}

void PainterSpace::paintFigure(QPainter* p, const QPainterPath& figure, int mode) {
  if (mode == kFill || mode == kOutlineFill) {
    if (areaMixMode() == kMixNotCopySource && target_.invertsAreas())
      p->setCompositionMode(QPainter::RasterOp_NotSource);
    p->fillPath(figure, areaBrush());
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (mode != kFill) {
    p->setPen(linePen());
    p->setBrush(Qt::NoBrush);
    p->drawPath(figure);
  }
}

QPen PainterSpace::linePen() const {
  QPen pen(paperColor(lineColor()));
  pen.setWidthF(lineWidth());
  pen.setCosmetic(lineWidth() == 0);
  pen.setStyle(penStyle(lineType()));
  // Bars and rules end exactly where they are drawn to.
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

QBrush PainterSpace::areaBrush() const { return QBrush(paperColor(areaColor()), brushStyle(areaPattern())); }

const PainterSpace::FontEntry& PainterSpace::fontEntry() {
  const PrintFont& f = currentFont();
  for (const FontEntry& e : fonts_)
    if (e.key.sameAs(f)) return e;
  QFont qf = f.qfont(kTextScale * target_.unitsPerFontUnit());
  fonts_.push_back(FontEntry{f, qf, QFontMetricsF(qf)});
  return fonts_.back();
}

std::array<PagePoint, 4> PainterSpace::textBox(std::string_view text) {
  const FontEntry& e = fontEntry();
  const double width = e.metrics.horizontalAdvance(e.key.toUnicode(text)) / kTextScale;
  return turnedBox(width, e.metrics.ascent() / kTextScale, e.metrics.descent() / kTextScale);
}

void PainterSpace::stringAt(PagePoint start, std::string_view text) {
  const FontEntry& e = fontEntry();
  QPainter* p = begin();
  if (!p) return;
  const QString shown = e.key.toUnicode(text);
  // The anchor moves along the text's own direction by the alignment.
  double dx = 0, dy = 0;
  const double width = e.metrics.horizontalAdvance(shown);
  if (horizontalAlignment() == align::Right) dx = -width;
  if (horizontalAlignment() == align::Centre) dx = -width / 2;
  if (verticalAlignment() == align::Top) dy = e.metrics.ascent();
  if (verticalAlignment() == align::Bottom) dy = -e.metrics.descent();
  p->translate(start.x, start.y);
  p->rotate(directionDegrees());
  p->scale(1 / kTextScale, -1 / kTextScale);
  p->setFont(e.font);
  p->setPen(paperColor(stringColor()));
  p->drawText(QPointF(dx, dy), shown);
}

void PainterSpace::line(PagePoint from, PagePoint to) {
  QPainter* p = begin();
  if (!p) return;
  p->setPen(linePen());
  p->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void PainterSpace::box(PagePoint from, PagePoint to, int mode) {
  QPainter* p = begin();
  if (!p) return;
  const QRectF r = rectOf(from, to);
  if (mode == kFill || mode == kOutlineFill) p->fillRect(r, areaBrush());
  if (mode != kFill) {
    p->setPen(linePen());
    p->setBrush(Qt::NoBrush);
    p->drawRect(r);
  }
}

void PainterSpace::image(const QImage& picture, PagePoint lowerLeft, PagePoint upperRight) {
  if (picture.isNull()) return;
  QPainter* p = begin();
  if (!p) return;
  const QRectF r = rectOf(lowerLeft, upperRight);
  // Pictures are stored top row first; turn the y axis back for them.
  p->translate(r.left(), r.bottom());
  p->scale(1, -1);
  p->drawImage(QRectF(0, 0, r.width(), r.height()), picture);
}

void PainterSpace::beginPath() {
  // A path starts at the current position, so an arc begun right after a
  // move joins no line from the origin.
  path_ = QPainterPath(QPointF(current_.x, current_.y));
  inPath_ = true;
}

void PainterSpace::endPath(bool closeFigure) {
  if (closeFigure) path_.closeSubpath();
  inPath_ = false;
}

void PainterSpace::paintPath(int mode) {
  QPainter* p = begin();
  if (!p || inPath_) return;
  paintFigure(p, path_, mode);
}

void PainterSpace::clipPath() {
  QPainter* p = begin();
  if (!p || inPath_) return;
  p->setClipPath(path_);
}

void PainterSpace::clipOff() {
  if (QPainter* p = begin()) p->setClipping(false);
}

void PainterSpace::moveTo(PagePoint to) {
  if (!finite(to)) return;
  current_ = to;
  if (inPath_) path_.moveTo(qpoint(to));
}

void PainterSpace::lineTo(PagePoint to) {
  if (!finite(to)) return;
  if (inPath_) {
    path_.lineTo(qpoint(to));
  } else if (QPainter* p = begin()) {
    p->setPen(linePen());
    p->drawLine(qpoint(current_), qpoint(to));
  }
  current_ = to;
}

void PainterSpace::arc(PagePoint centre, double radius, double startDegrees, double sweepDegrees,
                       ArcParams params) {
  if (!finite(centre) || !std::isfinite(radius) || !std::isfinite(startDegrees) ||
      !std::isfinite(sweepDegrees))
    return;
  // The painter's y runs downwards in its device, but the page transform
  // turns it back: Qt's counter-clockwise angles are the page's clockwise ones.
  const QRectF r = arcRect(centre, radius, params);
  if (inPath_) {
    path_.arcTo(r, -startDegrees, -sweepDegrees);
  } else if (QPainter* p = begin()) {
    QPainterPath a;
    a.arcMoveTo(r, -startDegrees);
    a.arcTo(r, -startDegrees, -sweepDegrees);
    p->setPen(linePen());
    p->setBrush(Qt::NoBrush);
    p->drawPath(a);
  }
  current_ = arcPoint(centre, radius, params, startDegrees + sweepDegrees);
}

void PainterSpace::circle(PagePoint centre, double radius, int mode, ArcParams params) {
  if (!finite(centre) || !std::isfinite(radius) || !std::isfinite(params.p) || !std::isfinite(params.q))
    return;
  QPainter* p = begin();
  if (!p) return;
  QPainterPath figure;
  figure.addEllipse(arcRect(centre, radius, params));
  paintFigure(p, figure, mode);
}

void PainterSpace::marker(PagePoint at) {
  if (!finite(at)) return;
  QPainter* p = begin();
  if (!p) return;
  // Three units across: three pixels on the screen, 0.3 mm on paper.
  const double half = 1.5;
  const QColor colour = paperColor(markerColor());
  if (markerSymbol() == kMarkerDot) {
    p->setPen(Qt::NoPen);
    p->setBrush(colour);
    p->drawEllipse(qpoint(at), half, half);
    p->setBrush(Qt::NoBrush);
  } else {
    QPen pen(colour);
    pen.setCosmetic(true);
    p->setPen(pen);
    p->drawLine(QPointF(at.x - half, at.y), QPointF(at.x + half, at.y));
    p->drawLine(QPointF(at.x, at.y - half), QPointF(at.x, at.y + half));
  }
}

}  // namespace orv::ui
