/*
 * Resamples a polar outline by one of three routes, depending on whether points must be added,
 * removed or only respaced. Each route works on its own copy, extends it across the 0/360 wrap so
 * that every wanted angle lies between two known points, and interpolates the radii linearly. The
 * results are built aside and handed over only after a last check for finite numbers. Input points
 * are expected in rising order of angle, because the routes sweep forward through them once.
 */
#include "shape/geometry/ShapeInterpolation.h"

#include <algorithm>
#include <cmath>

#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::shape::geometry {

using platform::Value;

namespace {

// The radius at 0/360 degrees on the straight line across the wrap from the
// last point to the first.
double wrapRadius(const PolarPoint& first, const PolarPoint& last) {
  // A last point at 350 with radius 30 and a first at 10 with radius 32 leave a gap of 20, and
  // halfway across it the radius is 31.
  const double gap = first.angle + (360.0 - last.angle);
  if (gap == 0.0) return last.radius;
  return last.radius + (360.0 - last.angle) / gap * (first.radius - last.radius);
}

// roundHalfAway(r, 2) without its decimal text where the value is not near a
// tie: k / 100 for the nearest whole k is the same double the decimal text
// "k / 100" reads as. Resampling to 3600 points rounds every radius.
double roundHundredths(double r) {
  const double x = r * 100;
  // 25.123 takes the short way to 25.12, while 25.125 is a tie and goes to the decimal routine, as
  // do huge values and NaN, for which this comparison is false.
  if (std::fabs(x) < 1e12) {
    const double fraction = std::fabs(x - std::trunc(x));
    if (std::fabs(fraction - 0.5) > 1e-6) return std::round(x) / 100;
  }
  return platform::roundHalfAway(r, 2);
}

void closeAtBothEnds(PolarShape& w, double r0) {
  w.push_back({360.0, r0});
  w.insert(w.begin(), PolarPoint{0.0, r0});
}

int addPoints(PolarShape w, long long wanted, PolarShape& output) {
  const PolarPoint first = w.front(), last = w.back();
  // A point at 0 also stands for 360 degrees. If the input already ends at 360, the extra point
  // makes a segment of no width, which the loop skips.
  if (first.angle == 0.0)
    w.push_back({360.0, first.radius});
  else
    closeAtBothEnds(w, wrapRadius(first, last));

  const double step = 360.0 / static_cast<double>(wanted);
  const size_t room = static_cast<size_t>(wanted) + 1;  // one spare for the point at 360
  PolarShape made;
  made.reserve(room);
  int status = kResampled;
  double running = 0.0;
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    const double dA = w[i + 1].angle - w[i].angle;
    const double dR = w[i + 1].radius - w[i].radius;
    // Two points at one angle make no segment to walk (dividing by its width
    // would put NaN radii into stored orders).
    if (dA == 0.0) continue;
    // The end of the segment is included, so an input angle that is hit exactly belongs to the
    // segment ending there; `running` carries over to the next one.
    while (running <= w[i + 1].angle) {
      const double r = w[i].radius + dR / dA * (running - w[i].angle);
      // Written as a negation so that NaN, for which every comparison is false, is caught as well.
      if (!(r > 0.0) || !std::isfinite(r)) status = kNoRadius;
      if (made.size() >= room) {
        status = kTooManyPoints;
        break;
      }
      made.push_back({running, roundHundredths(r)});
      // Accumulated, not multiplied: callers see these exact angles.
      running += step;
    }
  }
  // Fewer points than wanted leave angles without a radius.
  if (status == kResampled && made.size() < static_cast<size_t>(wanted)) status = kNoRadius;
  if (status != kResampled) return status;
  // Drops the point at 360 degrees, which repeats the one at 0. It may be absent when the summed
  // steps end slightly above 360.
  made.resize(static_cast<size_t>(wanted));
  output = std::move(made);
  return kResampled;
}

// The radius at `angle` from the first work point at or beyond it, searched
// forward from `from`; false when there is none.
bool radiusAt(const PolarShape& w, double angle, size_t& from, double& radius) {
  while (from < w.size() && w[from].angle < angle) ++from;
  if (from >= w.size()) return false;
  const PolarPoint& p = w[from];
  // Without a usable point before it, or with two points at one angle, the radius is taken as it
  // stands; interpolating would read before the start or divide by zero.
  if (p.angle == angle || from == 0 || p.angle == w[from - 1].angle) {
    radius = p.radius;
  } else {
    const PolarPoint& q = w[from - 1];
    // Between radius 30 at 10 degrees and 32 at 20 degrees, an angle of 15 gives 31.
    radius = q.radius + (p.radius - q.radius) / (p.angle - q.angle) * (angle - q.angle);
  }
  return true;
}

int removePoints(PolarShape w, long long wanted, PolarShape& output) {
  const PolarPoint first = w.front(), last = w.back();
  // An end point at 360 already holds the radius for 0. Otherwise the wrap is interpolated, which
  // for a first point at 0 simply returns its own radius.
  if (last.angle == 360.0)
    w.insert(w.begin(), PolarPoint{0.0, last.radius});
  else
    closeAtBothEnds(w, wrapRadius(first, last));

  const double step = 360.0 / static_cast<double>(wanted);
  PolarShape made(static_cast<size_t>(wanted));
  // Kept across the whole loop: the angles only rise, so the search never has to go back.
  size_t from = 0;
  double running = 0.0;
  for (PolarPoint& p : made) {
    p.angle = running;
    if (!radiusAt(w, running, from, p.radius)) return kNoRadius;
    running += step;
  }
  output = std::move(made);
  return kResampled;
}

int sameCount(PolarShape w, long long wanted, PolarShape& output) {
  const PolarPoint first = w.front(), last = w.back();
  if (first.angle == 0.0) {
    // Points already evenly spaced from 0 degrees are returned unchanged, angles included. The
    // widest and narrowest gap may differ by 0.001, and a single point passes with both at zero.
    double widest = 0.0, narrowest = 0.0;
    for (size_t i = 1; i < w.size(); ++i) {
      const double gap = std::fabs(w[i].angle - w[i - 1].angle);
      widest = i == 1 ? gap : std::max(widest, gap);
      narrowest = i == 1 ? gap : std::min(narrowest, gap);
    }
    if (widest - narrowest <= 0.001) {
      output = std::move(w);
      return kResampled;
    }
  }
  // A shape with points at both 0 and 360 matches none of these cases and needs no addition.
  if (first.angle != 0.0 && last.angle == 360.0)
    w.insert(w.begin(), PolarPoint{0.0, last.radius});
  else if (first.angle != 0.0)
    closeAtBothEnds(w, wrapRadius(first, last));
  else if (last.angle != 360.0)
    w.push_back({360.0, first.radius});

  const double step = 360.0 / static_cast<double>(wanted);
  PolarShape made(static_cast<size_t>(wanted));
  size_t from = 0;
  for (size_t i = 0; i < made.size(); ++i) {
    // Multiplied here, while the other two routes add up the step, so the same nominal angle can
    // differ in its last bits between them.
    made[i].angle = static_cast<double>(i) * step;
    if (!radiusAt(w, made[i].angle, from, made[i].radius)) return kNoRadius;
  }
  output = std::move(made);
  return kResampled;
}

bool allFinite(const PolarShape& shape) {
  return std::all_of(shape.begin(), shape.end(),
                     [](const PolarPoint& p) { return std::isfinite(p.angle) && std::isfinite(p.radius); });
}

}  // namespace

int Interpolation(long long count, long long wanted, const PolarShape& input, PolarShape& output,
                  std::string_view mode) {
  if (input.empty() || count != static_cast<long long>(input.size())) return kBadInput;
  if (wanted < 1 || wanted > kMaxShapePoints) return kBadInput;
  // The order matters: the checks above leave the output alone, the mode check below leaves it
  // empty. Since this happens before the input is read, input and output must be different
  // objects.
  output.clear();
  if (!platform::equalsExact(mode, "C")) return kBadInput;

  PolarShape made;
  int status;
  if (count < wanted)
    status = addPoints(input, wanted, made);
  else if (count > wanted)
    status = removePoints(input, wanted, made);
  else
    status = sameCount(input, wanted, made);
  // The removing and respacing routes do not test their radii themselves, so a NaN or infinity
  // from the input is stopped here.
  if (status == kResampled && !allFinite(made)) status = kNoRadius;
  if (status == kResampled) output = std::move(made);
  return status;
}

void registerInterpolationFunctions(platform::FunctionRegistry& r) {
  r.bind("Interpolation",
         [](const Value& count, const Value& wanted, const Value& input, Value& target,
            const Value& mode) -> double {
           const std::optional<PolarShape> shape = shapeFrom(input);
           if (!shape || !count.isNumber() || !wanted.isNumber() || !std::isfinite(count.number()) ||
               !std::isfinite(wanted.number()))
             return kBadInput;
           // A nil mode counts as "C"; any other value is passed on by its text.
           const std::string_view m = mode.isNil() ? std::string_view("C") : std::string_view(mode.text());
           PolarShape out;
           const int status = Interpolation(static_cast<long long>(count.number()),
                                            static_cast<long long>(wanted.number()), *shape, out, m);
           // kBadInput alone does not tell whether the output was cleared, so the early refusals
           // are tested again here. A wrong mode is not among them, and the target is then
           // overwritten with the empty shape.
           const bool untouched = status == kBadInput &&
                                  (shape->empty() || count.number() != static_cast<double>(shape->size()) ||
                                   wanted.number() < 1 || wanted.number() > kMaxShapePoints);
           if (!untouched) writeShape(target, out);
           return status;
         },
         {"nCount", "nWanted", "aShape", "aTarget", {"cMode", "C"}});
}

}  // namespace orv::shape::geometry
