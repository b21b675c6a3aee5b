#include "ui/PainterSpace.h"

#include <QPainter>
#include <QPen>
#include <cmath>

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
  return p;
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
  QFont qf = f.qfont(kTextScale);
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
  p->translate(start.x, start.y);
  p->rotate(directionDegrees());
  p->scale(1 / kTextScale, -1 / kTextScale);
  p->setFont(e.font);
  p->setPen(paperColor(stringColor()));
  p->drawText(QPointF(0, 0), e.key.toUnicode(text));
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

}  // namespace orv::ui
