#include "ui/PresentationSpace.h"

#include <cmath>
#include <numbers>

#include "ui/Colors.h"

namespace orv::ui {
namespace {

using platform::Value;

Value pair(double a, double b) { return Value::newArray({a, b}); }

bool isNumberPair(const Value& v) {
  if (!v.isArray() || v.array()->size() < 2) return false;
  return (*v.array())[0].isNumber() && (*v.array())[1].isNumber();
}

// An element takes a value of the kind its current one has: a number for a
// number, a pair of numbers for a pair; an element without a value takes any.
AttrArray merge(AttrArray& current, const AttrArray& given) {
  AttrArray previous = current;
  for (size_t i = 0; i < current.size() && i < given.size(); ++i) {
    const Value& v = given[i];
    if (v.isNil()) continue;
    if (current[i].isNumber()) {
      if (v.isNumber() && std::isfinite(v.number())) current[i] = v;
    } else if (current[i].isArray()) {
      if (isNumberPair(v)) current[i] = pair((*v.array())[0].number(), (*v.array())[1].number());
    } else {
      current[i] = v;
    }
  }
  return previous;
}

double element(const AttrArray& a, int n) { return a[static_cast<size_t>(n - 1)].number(); }

const PrintFont& defaultFont() {
  static const std::shared_ptr<PrintFont> font = PrintFont::fromCompoundName("8.Arial");
  return *font;
}

}  // namespace

const platform::ClassInfo& PresentationSpace::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<PresentationSpace>("PresentationSpace")
          .method("setPageSize",
                  std::function<Value(PresentationSpace&, platform::CallArgs&)>(
                      [](PresentationSpace& ps, platform::CallArgs&) { return ps.setPageSize(); }))
          .build();
  return info;
}

Value PresentationSpace::setPageSize() const {
  return Value::newArray({pair(width_, height_), kUnitTenthMm});
}

PresentationSpace::PresentationSpace(double pageWidth, double pageHeight)
    : width_(pageWidth),
      height_(pageHeight),
      string_{clr::Black, clr::Background, 0,       0,       Value(), pair(1, 0), pair(0, 1),
              0,          align::Baseline, Value(), Value(), Value()},
      line_{clr::Black, 0, 1, linetype::Default, 0},
      area_{clr::Black, clr::Background, 0, 0, fillpattern::Default},
      marker_{clr::Black, clr::Background, 0, 0, kMarkerDot} {}

AttrArray PresentationSpace::setStringAttrs(const AttrArray& given) { return merge(string_, given); }
AttrArray PresentationSpace::setLineAttrs(const AttrArray& given) { return merge(line_, given); }
AttrArray PresentationSpace::setAreaAttrs(const AttrArray& given) { return merge(area_, given); }
AttrArray PresentationSpace::setMarkerAttrs(const AttrArray& given) { return merge(marker_, given); }

void PresentationSpace::setColor(long colorNumber) {
  string_[attr::kAsColor - 1] = colorNumber;
  line_[attr::kAlColor - 1] = colorNumber;
  area_[attr::kAaColor - 1] = colorNumber;
  marker_[attr::kAmColor - 1] = colorNumber;
}

std::shared_ptr<PrintFont> PresentationSpace::setFont(const std::shared_ptr<PrintFont>& font) {
  std::shared_ptr<PrintFont> previous = font_;
  font_ = font ? std::make_shared<PrintFont>(*font) : nullptr;
  return previous;
}

const PrintFont& PresentationSpace::currentFont() const { return font_ ? *font_ : defaultFont(); }

int PresentationSpace::openSegment() {
  const int id = nextSegment_++;
  segments_.insert(id);
  openSegment_ = id;
  return id;
}

void PresentationSpace::closeSegment() { openSegment_ = 0; }

bool PresentationSpace::destroySegment(int id) {
  if (id == openSegment_) openSegment_ = 0;
  return segments_.erase(id) > 0;
}

bool PresentationSpace::drawSegment(int) { return false; }

long PresentationSpace::stringColor() const { return static_cast<long>(element(string_, attr::kAsColor)); }

PagePoint PresentationSpace::direction() const {
  const Value& v = string_[attr::kAsAngle - 1];
  const double x = (*v.array())[0].number();
  const double y = (*v.array())[1].number();
  if (x == 0 && y == 0) return {1, 0};
  return {x, y};
}

double PresentationSpace::directionDegrees() const {
  const PagePoint d = direction();
  return std::atan2(d.y, d.x) * 180 / std::numbers::pi;
}

long PresentationSpace::lineColor() const { return static_cast<long>(element(line_, attr::kAlColor)); }
double PresentationSpace::lineWidth() const { return std::max(0.0, element(line_, attr::kAlWidth)); }
int PresentationSpace::lineType() const { return static_cast<int>(element(line_, attr::kAlType)); }
long PresentationSpace::areaColor() const { return static_cast<long>(element(area_, attr::kAaColor)); }
int PresentationSpace::areaPattern() const { return static_cast<int>(element(area_, attr::kAaSymbol)); }
int PresentationSpace::areaMixMode() const { return static_cast<int>(element(area_, attr::kAaMixMode)); }
long PresentationSpace::markerColor() const { return static_cast<long>(element(marker_, attr::kAmColor)); }
int PresentationSpace::markerSymbol() const { return static_cast<int>(element(marker_, attr::kAmSymbol)); }
int PresentationSpace::horizontalAlignment() const {
  return static_cast<int>(element(string_, attr::kAsHorizAlign));
}
int PresentationSpace::verticalAlignment() const {
  return static_cast<int>(element(string_, attr::kAsVertAlign));
}

std::array<PagePoint, 4> PresentationSpace::turnedBox(double width, double ascent, double descent) const {
  const PagePoint d = direction();
  const double len = std::hypot(d.x, d.y);
  const double c = d.x / len;
  const double s = d.y / len;
  auto turn = [&](double x, double y) { return PagePoint{x * c - y * s, x * s + y * c}; };
  return {turn(0, ascent), turn(0, -descent), turn(width, ascent), turn(width, -descent)};
}

}  // namespace orv::ui
