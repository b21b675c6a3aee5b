#include "util/Interpolation.h"

namespace orv {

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

}  // namespace orv
