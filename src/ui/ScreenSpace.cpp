/*
 * Draws into a backing image with one long-lived painter and records the calls made while a
 * segment is open. An overridden drawing call first stores a closure that repeats it on the base
 * class, then carries it out at once. drawSegment sets the attributes captured at opening, runs
 * the closures and puts the caller's attributes back. An event filter on the control shows the
 * image on paint and resizes it with the control. The painter works on image_, so it has to end
 * before that image is replaced.
 */
#include "ui/ScreenSpace.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>
#include <utility>

#include "ui/Colors.h"
#include "ui/Events.h"

namespace orv::ui {

// Shows the backing image in the control's paint events and follows its size.
class ScreenSpace::View : public QObject {
 public:
  // The filter needs no removal: Qt drops it when either object is destroyed.
  View(ScreenSpace& space, QWidget* control) : space_(space) { control->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control != space_.control()) return false;
    if (event->type() == QEvent::Paint) {
      QPainter p(control);
      p.drawImage(QPoint(0, 0), space_.backing());
      // True ends the event here, so the control's own paint handler cannot draw over the picture.
      return true;
    }
    if (event->type() == QEvent::Resize) {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      if (size != space_.backing().size()) {
        space_.resizeBacking(size);
        // Posted after the image has its new size, so the handler draws into the new one.
        post(control, ev::Paint);
      }
    }
    return false;
  }

 private:
  ScreenSpace& space_;
};

namespace {

// A QImage without extent is null and cannot be painted on, so each side is at least 1 pixel: 0 x
// 40 becomes 1 x 40.
QImage blank(QSize size) {
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(toQColor(clr::Background));
  return image;
}

}  // namespace

// PaintTarget is the first base, so it exists when PainterSpace is handed *this. The painter is
// made only in the body, once image_ exists.
ScreenSpace::ScreenSpace(QWidget* control)
    : PaintTarget(),
      PainterSpace(*this, control ? control->width() : 1, control ? control->height() : 1),
      control_(control),
      image_(blank(control ? control->size() : QSize(1, 1))),
      dotsPerInch_(control ? control->logicalDpiY() : 96) {
  if (control) {
    view_ = std::make_unique<View>(*this, control);
    // A control the program draws on: what it shows is neither caption nor picture.
    control->setProperty("orvDrawing", true);
  }
  restartPainter();
}

// Without a control there is no view and no event handling; a resolution of 0 or less becomes 96.
ScreenSpace::ScreenSpace(QSize size, double dotsPerInch)
    : PaintTarget(),
      PainterSpace(*this, size.width(), size.height()),
      image_(blank(size)),
      dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : 96) {
  restartPainter();
}

ScreenSpace::~ScreenSpace() {
  if (painter_ && painter_->isActive()) painter_->end();
}

// A new QPainter starts with default settings, so the render hints are set again; a clip or pen of
// the old one is lost.
void ScreenSpace::restartPainter() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_ = std::make_unique<QPainter>(&image_);
  painter_->setRenderHint(QPainter::Antialiasing);
  painter_->setRenderHint(QPainter::TextAntialiasing);
}

void ScreenSpace::resizeBacking(QSize size) {
  QImage grown = blank(size);
  painter_->end();
  {
    // The origin is the lower-left corner: the picture stays there.
    QPainter p(&grown);
    // Image rows count from the top, so the old picture moves by the difference in height: from
    // 100 to 130 it lands at y = 30, from 100 to 80 at y = -20, which cuts off its top.
    p.drawImage(QPoint(0, grown.height() - image_.height()), image_);
  }
  image_ = grown;
  restartPainter();
}

QPainter* ScreenSpace::painter() {
  // update only queues a paint event, so several drawing calls can be shown by one repaint.
  if (control_) control_->update();
  return painter_.get();
}

QRectF ScreenSpace::printableArea() const {
  // Whole device units fall on pixel centres.
  return QRectF(0.5, -0.5, image_.width(), image_.height());
}

// open_ is 0 outside a segment and during a replay; no record is found then and the step is
// dropped. This relies on no segment having the id 0.
void ScreenSpace::keep(std::function<void()> step) {
  auto it = kept_.find(open_);
  if (it != kept_.end()) it->second.steps.push_back(std::move(step));
}

int ScreenSpace::openSegment() {
  const int id = PresentationSpace::openSegment();
  // Captures the attributes now, so a replay starts from the same state whatever is set later. The
  // list of steps starts empty.
  kept_[id] = Kept{stringAttrs(), lineAttrs(), areaAttrs(), markerAttrs(), font(), {}};
  open_ = id;
  return id;
}

void ScreenSpace::closeSegment() {
  PresentationSpace::closeSegment();
  // Only the recording ends; the record stays in kept_ for drawSegment.
  open_ = 0;
}

bool ScreenSpace::destroySegment(int id) {
  if (id == open_) open_ = 0;
  kept_.erase(id);
  return PresentationSpace::destroySegment(id);
}

bool ScreenSpace::drawSegment(int id) {
  auto it = kept_.find(id);
  if (it == kept_.end()) return false;
  const Kept& k = it->second;
  // Saved because both the record's attributes and the steps in it overwrite the current ones.
  const AttrArray string = stringAttrs(), line = lineAttrs(), area = areaAttrs(), marker = markerAttrs();
  const std::shared_ptr<PrintFont> current = font();
  // The qualified calls bypass the overrides, so this set-up is not recorded in a segment that
  // happens to be open.
  PresentationSpace::setStringAttrs(k.string);
  PresentationSpace::setLineAttrs(k.line);
  PresentationSpace::setAreaAttrs(k.area);
  PresentationSpace::setMarkerAttrs(k.marker);
  PresentationSpace::setFont(k.font);
  // A step may not add to the record it is replayed from.
  const int open = std::exchange(open_, 0);
  for (const auto& step : k.steps) step();
  open_ = open;
  // A clip set by the steps must not limit what is drawn next.
  PainterSpace::clipOff();
  PresentationSpace::setStringAttrs(string);
  PresentationSpace::setLineAttrs(line);
  PresentationSpace::setAreaAttrs(area);
  PresentationSpace::setMarkerAttrs(marker);
  PresentationSpace::setFont(current);
  return true;
}

AttrArray ScreenSpace::setStringAttrs(const AttrArray& given) {
  // The closure holds its own copy of the attributes and names the base class, so a replay does
  // not pass through keep again.
  keep([this, given] { PresentationSpace::setStringAttrs(given); });
  return PresentationSpace::setStringAttrs(given);
}

AttrArray ScreenSpace::setLineAttrs(const AttrArray& given) {
  keep([this, given] { PresentationSpace::setLineAttrs(given); });
  return PresentationSpace::setLineAttrs(given);
}

AttrArray ScreenSpace::setAreaAttrs(const AttrArray& given) {
  keep([this, given] { PresentationSpace::setAreaAttrs(given); });
  return PresentationSpace::setAreaAttrs(given);
}

AttrArray ScreenSpace::setMarkerAttrs(const AttrArray& given) {
  keep([this, given] { PresentationSpace::setMarkerAttrs(given); });
  return PresentationSpace::setMarkerAttrs(given);
}

void ScreenSpace::setColor(long colorNumber) {
  keep([this, colorNumber] { PresentationSpace::setColor(colorNumber); });
  PresentationSpace::setColor(colorNumber);
}

std::shared_ptr<PrintFont> ScreenSpace::setFont(const std::shared_ptr<PrintFont>& font) {
  // The fields of a PrintFont are public, so the record needs its own copy: a later change to the
  // caller's font must not alter the replay. The call below still gets the caller's object.
  std::shared_ptr<PrintFont> copy = font ? std::make_shared<PrintFont>(*font) : nullptr;
  keep([this, copy] { PresentationSpace::setFont(copy); });
  return PresentationSpace::setFont(font);
}

void ScreenSpace::stringAt(PagePoint start, std::string_view text) {
  // A string_view does not own its bytes, so the closure keeps a std::string that lasts until the
  // replay.
  keep([this, start, t = std::string(text)] { PainterSpace::stringAt(start, t); });
  PainterSpace::stringAt(start, text);
}

void ScreenSpace::line(PagePoint from, PagePoint to) {
  keep([this, from, to] { PainterSpace::line(from, to); });
  PainterSpace::line(from, to);
}

void ScreenSpace::box(PagePoint from, PagePoint to, int mode) {
  keep([this, from, to, mode] { PainterSpace::box(from, to, mode); });
  PainterSpace::box(from, to, mode);
}

void ScreenSpace::image(const QImage& picture, PagePoint lowerLeft, PagePoint upperRight) {
  // QImage shares its pixels until one side changes them, so this copy is cheap and later changes
  // by the caller do not reach it.
  keep([this, picture, lowerLeft, upperRight] { PainterSpace::image(picture, lowerLeft, upperRight); });
  PainterSpace::image(picture, lowerLeft, upperRight);
}

void ScreenSpace::beginPath() {
  // Path calls are kept one by one, so a path has to begin and end in the same segment to be
  // replayed whole.
  keep([this] { PainterSpace::beginPath(); });
  PainterSpace::beginPath();
}

void ScreenSpace::endPath(bool closeFigure) {
  keep([this, closeFigure] { PainterSpace::endPath(closeFigure); });
  PainterSpace::endPath(closeFigure);
}

void ScreenSpace::paintPath(int mode) {
  keep([this, mode] { PainterSpace::paintPath(mode); });
  PainterSpace::paintPath(mode);
}

void ScreenSpace::clipPath() {
  keep([this] { PainterSpace::clipPath(); });
  PainterSpace::clipPath();
}

void ScreenSpace::clipOff() {
  keep([this] { PainterSpace::clipOff(); });
  PainterSpace::clipOff();
}

void ScreenSpace::moveTo(PagePoint to) {
  keep([this, to] { PainterSpace::moveTo(to); });
  PainterSpace::moveTo(to);
}

void ScreenSpace::lineTo(PagePoint to) {
  keep([this, to] { PainterSpace::lineTo(to); });
  PainterSpace::lineTo(to);
}

void ScreenSpace::arc(PagePoint centre, double radius, double startDegrees, double sweepDegrees,
                      ArcParams params) {
  // Captures the arguments by value, as references would dangle by the time of the replay; `this`
  // stays valid because the records live in the space itself.
  keep([=, this] { PainterSpace::arc(centre, radius, startDegrees, sweepDegrees, params); });
  PainterSpace::arc(centre, radius, startDegrees, sweepDegrees, params);
}

void ScreenSpace::circle(PagePoint centre, double radius, int mode, ArcParams params) {
  keep([=, this] { PainterSpace::circle(centre, radius, mode, params); });
  PainterSpace::circle(centre, radius, mode, params);
}

void ScreenSpace::marker(PagePoint at) {
  // Only the position is kept; attribute changes are replayed by their own steps, in order.
  keep([this, at] { PainterSpace::marker(at); });
  PainterSpace::marker(at);
}

}  // namespace orv::ui
