/*
 * Computes the front sag at one contour point from an aspheric parameter table. GETASPHSAG reads
 * the whole table into memory, takes the form letter and an optional radius from its first record,
 * and hands the point's radius to the formula for that form. Formulas with a junction circle are
 * built so that both sides agree at the junction. Failures travel as ordinary return values at or
 * below -1000, so a partial result has to be tested before it enters a sum.
 */
#include "optics/AsphericSag.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "optics/Labels.h"
#include "optics/LensDescription.h"
#include "optics/SurfaceSag.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::optics {

namespace {

constexpr double kNoTable = -1060.0;
constexpr double kNoRecords = -1061.0;
constexpr double kBeyond = -1062.0;
constexpr double kZeroDenominator = -1063.0;
constexpr double kUnknownForm = -1064.0;

// Fixed-width tables pad their texts; the codes and letters are compared without the padding.
std::string textOf(const platform::Value& v) {
  return v.isText() ? platform::allTrim(v.text()) : std::string();
}

double numberOf(const platform::Value& v) {
  if (v.isNumber()) return v.number();
  if (v.isText()) return platform::leadingNumber(v.text());
  return 0;
}

// Positions count from 1. A position past the end of a short record yields a nil value, which
// textOf reads as empty and numberOf as 0, so callers need no length checks.
const platform::Value& field(const platform::Array& record, size_t position) {
  static const platform::Value kNil;
  return position >= 1 && position <= record.size() ? record[position - 1] : kNil;
}

// Every record of the table object, walked by name; none when it is missing or empty.
std::vector<platform::Array> readRecords(const platform::Value& table) {
  std::vector<platform::Array> out;
  if (!table.isObject()) return out;
  const platform::EvalResult count = platform::callMethod(table, "RECCOUNT");
  if (!count.ok() || !(count.value.number() > 0)) return out;
  if (!platform::callMethod(table, "goTop").ok()) return out;
  // A cursor that never reaches its end must not hang the calculation.
  for (int guard = 0; guard < 100000; ++guard) {
    const platform::EvalResult eof = platform::callMethod(table, "EOF");
    if (!eof.ok() || eof.value.logical()) break;
    const platform::EvalResult rec = platform::callMethod(table, "RecordGet");
    // A record that cannot be read still takes its place as an empty one, and the formulas see it
    // as having no code and a coefficient of 0.
    out.push_back(rec.ok() && rec.value.isArray() ? *rec.value.array() : platform::Array{});
    if (!platform::callMethod(table, "SKIP", {platform::Value(1)}).ok()) break;
  }
  return out;
}

// The exponent is read from at most two characters after the code's first letter: "A4" gives 4 and
// "A10" gives 10. A code of one character gives 0.
double power(const platform::Array& record) {
  const std::string code = textOf(field(record, 1));
  return code.size() > 1 ? platform::leadingNumber(std::string_view(code).substr(1, 2)) : 0.0;
}

double sphere(double radius, double r) {
  FrontSurface f;
  f.kind = FrontKind::Sphere;
  f.radius = radius;
  return frontSag(f, 0, r, SagContext{});
}

// Solves the conic for its sag. With r0 = 100, k = 1 and r = 30 the root is sqrt(9100) = 95.39 and
// the sag 4.61, the same as a sphere's. Here k = 1 means a sphere, while formE reaches the sphere
// at k = 0. The negated comparison also turns a NaN into kBeyond.
double conicInside(double r0, double k, double r) {
  const double under = r0 * r0 - k * r * r;
  if (!(under >= 0) || k == 0) return kBeyond;
  return (r0 - std::sqrt(under)) / k;
}

// The series runs over the diameter, hence 2 * r, whereas the polynomial terms of formE run over
// the radius.
double formS(const std::vector<platform::Array>& records, double r) {
  double s = 0;
  for (const platform::Array& rec : records)
    s += coefficientValue(field(rec, 2)) * std::pow(2 * r, power(rec));
  return s;
}

double formE(const std::vector<platform::Array>& records, double r0, double r) {
  if (r0 == 0) return kBeyond;
  // Without an "E" record k stays 0 and the base curve is a sphere; with several, the first one
  // counts.
  double k = 0;
  for (const platform::Array& rec : records)
    if (textOf(field(rec, 1)) == "E") {
      k = numberOf(field(rec, 2));
      break;
    }
  const double under = 1 - (k + 1) * r * r / (r0 * r0);
  if (!(under >= 0)) return kBeyond;
  const double den = 1 + std::sqrt(under);
  if (den == 0) return kZeroDenominator;
  // This form of the conic does not divide by k, so k = 0 needs no special case. With r0 = 100, k
  // = 0 and r = 30 it gives 9 / 1.954 = 4.61.
  double s = (r * r / r0) / den;
  for (const platform::Array& rec : records) {
    const platform::Value& code = field(rec, 1);
    if (code.isText() && code.text().starts_with("A"))
      s += coefficientValue(field(rec, 2)) * std::pow(r, power(rec));
  }
  return s;
}

// Form X beyond the junction: the sag grows as a 125 mm sphere's does.
double formXOutside(double r0, double k, double h, double r) {
  constexpr double kOuter = 125.0;
  const double underR = kOuter * kOuter - r * r;
  const double underH = kOuter * kOuter - h * h;
  if (!(underR >= 0) || !(underH >= 0)) return kBeyond;
  const double zh = conicInside(r0, k, h);
  if (zh <= kBeyond) return kBeyond;
  // Only the growth of the outer sphere from h to r is added, so at r = h the result is exactly
  // zh. From h = 20 to r = 30 it adds about 2.04.
  return zh + (kOuter - std::sqrt(underR)) - (kOuter - std::sqrt(underH));
}

// Form Y beyond the junction: a sphere of radius R0 meeting the conic at h
// with its slope, bending the other way.
double formYOutside(double r0, double k, double h, double r) {
  if (r0 == 0 || k == 0) return kBeyond;
  const double underQ = 1 - k * (h / r0) * (h / r0);
  if (!(underQ >= 0)) return kBeyond;
  const double q = std::sqrt(underQ);
  if (q == 0) return kBeyond;
  // The conic's slope at h is h / (r0 * q), and alpha is that slope as an angle.
  const double alpha = std::atan(h / (r0 * q));
  const double u = r0 * (1 - std::cos(alpha));
  // The outer sphere's axis lies at radius c. At r = h, t equals sin(alpha) and the last term
  // cancels u, leaving zh with the conic's own slope; the sag then flattens towards r = c.
  const double c = h + r0 * std::sin(alpha);
  const double zh = conicInside(r0, k, h);
  if (zh <= kBeyond) return kBeyond;
  const double t = (c - r) / r0;
  if (!(1 - t * t >= 0)) return kBeyond;
  return zh + u - r0 * (1 - std::sqrt(1 - t * t));
}

}  // namespace

double coefficientValue(const platform::Value& v) {
  if (v.isNumber()) return v.number();
  if (!v.isText()) return 0;
  // Upper case first, so that a lower-case "e" also splits the exponent.
  const std::string t = platform::upper(v.text());
  const size_t e = t.find('E');
  if (e == std::string::npos) return platform::leadingNumber(t);
  const std::string_view s(t);
  return platform::leadingNumber(s.substr(0, e)) * std::pow(10.0, platform::leadingNumber(s.substr(e + 1)));
}

double GETASPHSAG(const platform::Value& /*calcIni*/, const platform::Array& point,
                  const platform::Value& job, std::string_view side, const platform::Value& frontTab) {
  const platform::Value record = sideRecord(job, side);
  if (readLabel(record, "VQ_REFSAG").empty) return kNoTable;
  const std::vector<platform::Array> records = readRecords(frontTab);
  if (records.empty()) return kNoRecords;
  const platform::Array& first = records.front();

  double r0 = labelNumber(record, "VQ_FRNT");
  // A positive third field of the first record replaces the front radius from the side record.
  if (numberOf(field(first, 3)) > 0) r0 = numberOf(field(first, 3));
  const double r = point.size() < 2 ? 0.0 : point[1].number();
  const std::string form = textOf(field(first, 4));

  double s;
  if (form == "S") {
    s = formS(records, r);
  } else if (form == "E") {
    s = formE(records, r0, r);
  } else if (form == "X" || form == "Y") {
    // Forms X and Y need their conic parameter in the first record, marked by a K in its code.
    if (platform::upper(textOf(field(first, 1))).find('K') == std::string::npos) return kBeyond;
    const double k = numberOf(field(first, 2));
    const Label dia2 = readLabel(record, "VQ_DIA2");
    if (dia2.empty) return kBeyond;
    double h = dia2.number / 2;
    // This replaces the junction taken from VQ_DIA2, but that label must still be filled, since
    // its absence has already returned kBeyond.
    if (form == "Y" && r0 < 29.0) h = 19.0;
    if (r < h)
      s = conicInside(r0, k, r);
    else
      s = form == "X" ? formXOutside(r0, k, h, r) : formYOutside(r0, k, h, r);
  } else if (form == "Z") {
    double h;
    const Label dia2 = readLabel(record, "VQ_DIA2");
    // A positive diameter in a "D" record takes precedence over VQ_DIA2.
    if (textOf(field(first, 1)) == "D" && numberOf(field(first, 2)) > 0)
      h = numberOf(field(first, 2)) / 2;
    else if (!dia2.empty)
      h = dia2.number / 2;
    else
      return kBeyond;
    // The inner sphere keeps the side record's radius even when the table has replaced r0, which
    // then serves the outer sphere only.
    const double f = labelNumber(record, "VQ_FRNT");
    if (r <= h) {
      s = sphere(f, r);
      if (s <= -1000.0) return kBeyond;
    } else {
      // A sphere sag that failed would make the sum meaningless.
      const double outer = sphere(r0, r), inner = sphere(f, h), outerAtH = sphere(r0, h);
      if (outer <= -1000.0 || inner <= -1000.0 || outerAtH <= -1000.0) return kBeyond;
      s = outer + inner - outerAtH;
    }
  } else {
    return kUnknownForm;
  }
  // Failure codes pass through unchanged. A NaN fails this comparison and becomes kBeyond on the
  // next line.
  if (s <= -1000.0) return s;
  return std::isfinite(s) ? s : kBeyond;
}

void registerAsphericSagFunctions(platform::FunctionRegistry& r) {
  r.bind("GETASPHSAG", &GETASPHSAG, {"oCalcIni", "aPoint", "oVCA", "cSide", "oFrontTab"});
}

}  // namespace orv::optics
