#pragma once
// What the contour and point evaluations share: one lens read once and asked
// for its thickness at many points (as LTHICK answers in its full mode), the
// members of the objects handed in by name, and the calculation log lines.
#include <string>
#include <string_view>

#include "optics/LensDescription.h"
#include "optics/SurfaceSag.h"
#include "optics/Thickness.h"
#include "platform/runtime/Value.h"

namespace orv::optics {

class LensProbe {
 public:
  LensProbe(const platform::Value& calcIni, const platform::Value& job, std::string_view side,
            const platform::Value& backSurf, const platform::Value& frontTab);
  // The thickness at the polar point, or a failure code of -1000 and below.
  double at(double angle, double radius, Sags& sags) const;

 private:
  platform::Value calcIni_, job_, backSurf_, frontTab_;
  std::string side_;
  LensDescription lens_;
  SagContext ctx_;
};

// Failure codes of the thickness calculations are -1000 and below.
inline bool isFailure(double v) { return !(v > -1000.0); }

// A member of an object handed in by name; nothing when absent.
platform::Value memberOf(const platform::Value& object, std::string_view name);
std::string memberTextOf(const platform::Value& object, std::string_view name);
// Sets a label of a side record; a record without that label is left alone.
void setLabel(const platform::Value& record, std::string_view name, platform::Value value);

// One calculation log line "JOB: side - tail"; nothing without a log object.
void writeCalcLog(const platform::Value& log, const platform::Value& job, std::string_view side,
                  std::string_view tail, int level);

// Element i of a point array as a number, 0 when missing or not a number.
double elementNumber(const platform::Value& point, std::size_t i);

}  // namespace orv::optics
