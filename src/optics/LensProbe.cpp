/*
 * Keeps one lens and its sag context ready for repeated thickness queries, and provides tolerant
 * access to members, labels and log lines. The accessors answer a missing object or member with an
 * empty value, empty text or 0, so calls can be chained without checks.
 */
#include "optics/LensProbe.h"

#include "optics/Labels.h"
#include "optics/ProgressiveSag.h"
#include "platform/runtime/Object.h"

namespace orv::optics {

using platform::Value;

LensProbe::LensProbe(const Value& calcIni, const Value& job, std::string_view side, const Value& backSurf,
                     const Value& frontTab)
    : calcIni_(calcIni),
      job_(job),
      backSurf_(backSurf),
      frontTab_(frontTab),
      side_(side),
      lens_(readLens(sideRecord(job, side))) {
  // The context points at this object's own copies, not at the constructor's arguments. A copied
  // probe would still point into the one it was copied from.
  ctx_.calcIni = &calcIni_;
  ctx_.job = &job_;
  ctx_.frontTab = &frontTab_;
  ctx_.side = side_;
  // Read once for the whole contour rather than at every progressive point.
  ctx_.radialExtension = radialExtensionSetting(calcIni_);
}

double LensProbe::at(double angle, double radius, Sags& sags) const {
  return lensThickness(lens_, angle, radius, ctx_, backSurf_, sags);
}

Value memberOf(const Value& object, std::string_view name) {
  if (!object.isObject()) return {};
  const platform::EvalResult got = platform::getMember(object, name);
  return got.ok() ? got.value : Value();
}

// A member that holds a number also gives empty text; it is not converted.
std::string memberTextOf(const Value& object, std::string_view name) {
  const Value v = memberOf(object, name);
  return v.isText() ? v.text() : std::string();
}

void setLabel(const Value& record, std::string_view name, Value value) {
  if (record.isObject()) platform::setMember(record, name, std::move(value));
}

void writeCalcLog(const Value& log, const Value& job, std::string_view side, std::string_view tail,
                  int level) {
  // Leaves before the job is read or the line is built.
  if (!log.isObject()) return;
  const std::string text = memberTextOf(job, "JOB") + ": " + std::string(side) + " - " + std::string(tail);
  platform::callMethod(log, "write", {Value(text), Value(level)});
}

double elementNumber(const Value& point, std::size_t i) {
  // The size is checked before indexing, so a short point array reads as 0 beyond its end.
  if (!point.isArray() || point.array()->size() <= i) return 0;
  const Value& v = (*point.array())[i];
  return v.isNumber() ? v.number() : 0.0;
}

}  // namespace orv::optics
