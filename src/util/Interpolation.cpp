#include "util/Interpolation.h"

#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {

bool VQ_2POINTINTERPOLATION(std::string_view, const InterpolationPoint& a, const InterpolationPoint& b,
                            InterpolationPoint& t) {
  int axis = a[0] == b[0] ? 1 : 0;
  double span = b[axis] - a[axis];
  // Coinciding points: the target takes the first point's values.
  double f = span == 0 ? 0.0 : (t[axis] - a[axis]) / span;
  t[2] = a[2] + (b[2] - a[2]) * f;
  t[3] = a[3] + (b[3] - a[3]) * f;
  return true;
}

bool VQ_4POINTINTERPOLATION(std::string_view mode, const InterpolationPoint& a, const InterpolationPoint& b,
                            const InterpolationPoint& c, const InterpolationPoint& d, InterpolationPoint& t) {
  InterpolationPoint p{a[0], t[1], 0, 0};
  InterpolationPoint q{c[0], t[1], 0, 0};
  VQ_2POINTINTERPOLATION(mode, a, b, p);
  VQ_2POINTINTERPOLATION(mode, c, d, q);
  VQ_2POINTINTERPOLATION(mode, p, q, t);
  return true;
}

namespace {

InterpolationPoint pointOf(const platform::Value& v) {
  InterpolationPoint p{0, 0, 0, 0};
  if (!v.isArray()) return p;
  const platform::Array& a = *v.array();
  for (std::size_t i = 0; i < p.size() && i < a.size(); ++i) p[i] = a[i].number();
  return p;
}

// The target's two values go into the caller's array itself.
void writeValues(const platform::Value& target, const InterpolationPoint& p) {
  if (!target.isArray()) return;
  platform::Array& a = *target.array();
  if (a.size() < 4) a.resize(4);
  a[2] = p[2];
  a[3] = p[3];
}

}  // namespace

void registerInterpolationFunctions(platform::FunctionRegistry& r) {
  using platform::Value;
  r.bind("VQ_2POINTINTERPOLATION",
         [](std::string_view mode, const Value& a, const Value& b, const Value& target) {
           InterpolationPoint t = pointOf(target);
           VQ_2POINTINTERPOLATION(mode, pointOf(a), pointOf(b), t);
           writeValues(target, t);
           return true;
         },
         {{"cMode", "K"}, "aA", "aB", "aT"});
  r.bind("VQ_4POINTINTERPOLATION",
         [](std::string_view mode, const Value& a, const Value& b, const Value& c, const Value& d,
            const Value& target) {
           InterpolationPoint t = pointOf(target);
           VQ_4POINTINTERPOLATION(mode, pointOf(a), pointOf(b), pointOf(c), pointOf(d), t);
           writeValues(target, t);
           return true;
         },
         {{"cMode", "K"}, "aA", "aB", "aC", "aD", "aT"});
}

}  // namespace orv::util
