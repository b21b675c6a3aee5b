/*
 * Works out the prisms of one lens side and stores them as labels on the side record, which is the
 * state the calculations share. The decentration and thinning steps each leave a magnitude and a
 * base there, and TOTALPRISM reads those labels back and adds them as vectors, so it has to run
 * after both. The slab-off result goes to labels of its own and does not enter that sum. Trace
 * lines go to the log along the way. An empty side letter means "R" throughout.
 */
#include "optics/Prisms.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "optics/Labels.h"
#include "optics/LensProbe.h"
#include "optics/Primitives.h"
#include "optics/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::optics {

namespace {

using platform::Value;

constexpr double kDeg = std::numbers::pi / 180.0;

// The platform's plain text of a value, as the trace lines show numbers and arrays.
std::string plain(const Value& v) {
  if (v.isNumber()) return platform::allTrim(platform::numberToText(v.number()));
  if (v.isText()) return v.text();
  if (v.isLogical()) return v.logical() ? ".T." : ".F.";
  if (v.isArray()) {
    std::string s = "{";
    // The opening brace alone has size 1, so no comma goes before the first element.
    for (const Value& e : *v.array()) s += (s.size() > 1 ? "," : "") + plain(e);
    return s + "}";
  }
  return "NIL";
}

std::string sagsText(const Sags& s) { return plain(Value::newArray({s.front, s.back, s.prism})); }

// Magnitude and base are kept as given, even a negative magnitude; the components then point the
// opposite way, so vector sums still come out right.
PrismVector withComponents(double magnitude, double base) {
  const Cartesian c = polarToCartesian(base, magnitude);
  return {magnitude, base, c.x, c.y};
}

std::vector<double> asResult(const PrismVector& p) { return {p.magnitude, p.base, p.x, p.y}; }

struct Power {
  double fs = 0, fc = 0, axis = 0;
};

// Plus-cylinder form of the labels; a "DG" front gives the sphere less the addition.
Power plusCylinder(const Value& side, std::string_view sph, std::string_view cyl, std::string_view ax) {
  const std::vector<double> p =
      TRANSFORMCYLINDER(labelNumber(side, sph), labelNumber(side, cyl), labelNumber(side, ax), "P");
  Power out{p[0], p[1], p[2]};
  // The addition comes off after the transposition, so the cylinder and axis are not affected by
  // it.
  if (readLabel(side, "VQ_SURFACE1").text == "DG") out.fs -= labelNumber(side, "ADD");
  return out;
}

void clearLabels(const Value& side, std::string_view magnitude, std::string_view base) {
  setLabel(side, magnitude, Value());
  setLabel(side, base, Value());
}

}  // namespace

// Epsilon is the angle from the cylinder axis to the decentration, delta the same angle after the
// two meridian powers have bent it. With fs 2, fc 0, axis 0 and d 5, phi 0 gives prism 5 * 2 / 10
// = 1 at base 0. Phi 180 gives cos(epsilon) = -1 and delta 0, so prism -1 at base 0, which is the
// same vector as 1 at 180.
DecentrationRule decentrationRule(double d, double phi, double fs, double fc, double axis) {
  // The sphere is a divisor below. A tiny value keeps a purely cylindrical lens computable, and
  // the growing 1 / cos(delta) makes up for the small factor in the prism.
  if (fs == 0) fs = 0.0001;
  double eps = phi - axis;
  // Across the axis the tangent below is infinite; a tenth of a degree keeps it finite.
  const double a = std::fabs(eps);
  // The comparison uses the absolute difference, so one list serves both directions: phi 0 with
  // axis 90 gives -90, which becomes -89.9.
  for (const double across : {90.0, 270.0, 450.0, 630.0})
    if (std::fabs(a - across) < 0.5) {
      eps += 0.1;
      break;
    }
  DecentrationRule r;
  r.epsilon = eps * kDeg;
  r.delta = std::atan((fs + fc) / fs * std::tan(r.epsilon));
  r.prism = d * std::cos(r.epsilon) * fs / (10.0 * std::cos(r.delta));
  r.base = axis + r.delta / kDeg;
  return r;
}

std::vector<double> DECENTPRISM(const Value& job, std::string_view sideLetter, const Value& log) {
  const std::string side = sideLetter.empty() ? "R" : std::string(sideLetter);
  const Value s = sideRecord(job, side);
  // Zero is written before anything is read, so the early return for a centred lens leaves a zero
  // prism for TOTALPRISM instead of an earlier result.
  setLabel(s, "RPRVM", Value("0.0"));
  setLabel(s, "RPRVA", Value("0"));
  double h = 0, v = 0;
  // SBOCIN decides for both values; a SBOCUP without it is ignored.
  if (!readLabel(s, "SBOCIN").empty) {
    h = labelNumber(s, "SBOCIN");
    v = labelNumber(s, "SBOCUP");
  }
  if (h == 0 && v == 0) return {0, 0, 0, 0};
  // The horizontal part changes sign on the left side, so an inward shift points the right way in
  // the common angle system.
  if (side == "L") h = -h;
  // A filled VQ_SSPH switches sphere, cylinder and axis together, so values of the two
  // prescriptions are never mixed.
  const bool alternative = !readLabel(s, "VQ_SSPH").empty;
  const Power f =
      alternative ? plusCylinder(s, "VQ_SSPH", "VQ_SCYL", "VQ_SAX") : plusCylinder(s, "SPH", "CYL", "AX");
  const auto line = [&](const std::string& tail) { writeCalcLog(log, job, side, "RPRVM: " + tail, 4); };
  line("Dec: " + labelTextInFull(h, 6, 2) + "/" + labelTextInFull(v, 6, 2));
  line("Sph: " + labelTextInFull(f.fs, 6, 2) + " Cyl: " + labelTextInFull(f.fc, 6, 2) +
       " Axe: " + labelTextInFull(f.axis, 3, 0));
  double d = 0, phi = 0;
  cartesianToPolar(h, v, d, phi);
  line("Mag: " + labelTextInFull(d, 6, 2) + " Ang: " + labelTextInFull(phi, 3, 0));
  const DecentrationRule r = decentrationRule(d, phi, f.fs, f.fc, f.axis);
  line("Epsilon: " + labelTextInFull(r.epsilon, 8, 4) + " Delta: " + labelTextInFull(r.delta, 8, 4));
  const PrismVector p = withComponents(r.prism, r.base);
  line("Result: " + labelTextInFull(p.magnitude, 6, 2) + "/" + labelTextInFull(p.base, 3, 0));
  // Kept as the rule gives them (a negative prism, a base past 360), which
  // the total prism adds as vectors; written in full where 3 places are too few.
  setLabel(s, "RPRVM", Value(labelTextInFull(p.magnitude, 6, 2)));
  setLabel(s, "RPRVA", Value(labelTextInFull(p.base, 3, 0)));
  // The caller gets the unformatted numbers, while the labels hold their text form.
  return asResult(p);
}

// Runs the decentration rule at the segment and keeps only the vertical part of the prism. Both
// exits return true and leave VQ_SLABPRVM and VQ_SLABPRVA filled, with zeros when there is no
// decentration.
bool SLABOFFPRISM(const Value& job, std::string_view sideLetter, const Value& log) {
  const std::string side = sideLetter.empty() ? "R" : std::string(sideLetter);
  const Value s = sideRecord(job, side);
  double h = 0, v = 0;
  // A direct segment position wins; otherwise it is formed as the difference of the SBOC and SBSG
  // pairs, and only when both horizontal values are present. With neither, the shift can still
  // come from VQ_SHEIGHT.
  if (!readLabel(s, "SGOCIN").empty) {
    h = -labelNumber(s, "SGOCIN");
    v = -labelNumber(s, "SGOCUP");
  } else if (!readLabel(s, "SBOCIN").empty && !readLabel(s, "SBSGIN").empty) {
    h = -(labelNumber(s, "SBOCIN") - labelNumber(s, "SBSGIN"));
    v = -(labelNumber(s, "SBOCUP") - labelNumber(s, "SBSGUP"));
  }
  if (!readLabel(s, "VQ_SHEIGHT").empty) v -= labelNumber(s, "VQ_SHEIGHT") / 2;
  if (h == 0 && v == 0) {
    setLabel(s, "VQ_SLABPRVM", Value("0.0"));
    setLabel(s, "VQ_SLABPRVA", Value("0"));
    return true;
  }
  if (side == "L") h = -h;
  const Power f = plusCylinder(s, "SPH", "CYL", "AX");
  const auto line = [&](const std::string& tail) { writeCalcLog(log, job, side, "SlabPRVM: " + tail, 4); };
  line("Dec: " + labelTextInFull(h, 6, 2) + "/" + labelTextInFull(v, 6, 2));
  line("Sph: " + labelTextInFull(f.fs, 6, 2) + " Cyl: " + labelTextInFull(f.fc, 6, 2) +
       " Axe: " + labelTextInFull(f.axis, 3, 0));
  double d = 0, phi = 0;
  // The second change of sign undoes the one made on reading: on the right side SGOCIN 3 and
  // SGOCUP 4 are traced as -3/-4 but enter the rule as (3, 4), distance 5 at about 53 degrees.
  cartesianToPolar(-h, -v, d, phi);
  line("Mag: " + labelTextInFull(d, 6, 2) + " Ang: " + labelTextInFull(phi, 3, 0));
  const DecentrationRule r = decentrationRule(d, phi, f.fs, f.fc, f.axis);
  line("Epsilon: " + labelTextInFull(r.epsilon, 8, 4) + " Delta: " + labelTextInFull(r.delta, 8, 4));
  line("RPRVM: " + labelTextInFull(r.prism, 8, 4) + " / " + labelTextInFull(r.base, 8, 4));
  double prism = r.prism, base = r.base;
  // Turns a negative prism into a positive one with the base half a turn on, so -1 at 200 becomes
  // 1 at 20.
  if (prism < 0) {
    prism = -prism;
    base += 180;
    if (base >= 360) base -= 360;
  }
  // The sine takes the vertical component, and its sign is dropped, which is why the base is
  // always written as 90: a prism of 2 at 30 gives 1.00 at 90.
  prism = std::fabs(prism * std::sin(base * kDeg));
  line("Result: " + labelTextInFull(prism, 6, 2) + "/" + labelTextInFull(90, 3, 0));
  setLabel(s, "VQ_SLABPRVM", Value(labelTextInFull(prism, 6, 2)));
  setLabel(s, "VQ_SLABPRVA", Value("90"));
  return true;
}

// Takes a prism already given in PTPRVM, or else derives one from the lens shape or from a
// percentage of the addition. Lenses outside group "PR" and jobs with PTOK at 0 get zeros and
// empty labels.
std::vector<double> THINNINGPRISM(const Value& calcIni, std::string_view sideLetter, const Value& job,
                                  const platform::Array& shape, const platform::Array& limits,
                                  const Value& modeArg, const Value& typeArg, const Value& log,
                                  const Value& frontTab, const Value& backSurf) {
  const std::string side = sideLetter.empty() ? "R" : std::string(sideLetter);
  const Value s = sideRecord(job, side);
  std::vector<double> none{0, 0, 0, 0};
  if (readLabel(s, "VQ_LENSGROUP").text != "PR") {
    clearLabels(s, "PTPRVM", "PTPRVA");
    return none;
  }
  // PTOK sits on the job, not the side. This function sets it to 0 when one side falls below the
  // limit, so a later call for the other side stops here.
  if (const Label ptok = readLabel(job, "PTOK"); !ptok.empty && ptok.number == 0) {
    clearLabels(s, "PTPRVM", "PTPRVA");
    return none;
  }
  std::string mode = modeArg.isText() ? modeArg.text() : plain(modeArg);
  std::string type = typeArg.isText() ? typeArg.text() : plain(typeArg);
  if (const Label property = readLabel(s, "VQ_PROPERTY1"); !property.empty) {
    // The third and fourth characters of the property override the arguments: 60 there means type
    // "ADD" with mode "60". A blank code leaves the arguments as they are, and an unknown one
    // means no thinning prism.
    const std::string code = property.text.size() > 2 ? property.text.substr(2, 2) : std::string();
    if (!platform::isEmptyText(code)) {
      if (code == "T1") {
        type = "T1", mode = "0";
      } else if (code == "TH") {
        type = "THK", mode = "0";
      } else if (platform::leadingNumber(code) > 0) {
        type = "ADD", mode = code;
      } else {
        clearLabels(s, "PTPRVM", "PTPRVA");
        return none;
      }
    }
  }
  const std::vector<double> power =
      TRANSFORMCYLINDER(labelNumber(s, "SPH"), labelNumber(s, "CYL"), labelNumber(s, "AX"), "P");
  // The given prism has to be read before the labels are cleared below. -1 stands for none, and a
  // negative magnitude in the label is treated the same way.
  const Label given = readLabel(s, "PTPRVM");
  const double pg = given.empty ? -1.0 : given.number;
  const double bg = given.empty ? -1.0 : labelNumber(s, "PTPRVA");
  const double add = labelNumber(s, "ADD");
  clearLabels(s, "PTPRVM", "PTPRVA");
  const double n = labelNumber(s, "LIND");
  const double limit = limits.empty() || !limits[0].isNumber() ? 0.0 : limits[0].number();
  const auto line = [&](const std::string& tail, int level) {
    writeCalcLog(log, job, side, "PTPRVM: " + tail, level);
  };
  line("Sph: " + labelTextInFull(power[0], 6, 2) + " | Cyl: " + labelTextInFull(power[1], 6, 2) +
           " | Add: " + labelTextInFull(add, 4, 2),
       4);
  line("PTPrvM: " + labelTextInFull(pg, 6, 2) + "/" + labelTextInFull(bg, 3, 0) + " | Type: " + type +
           " | Mode: " + mode + " | Limit: " + plain(Value::newArray(limits)),
       4);
  double prism = pg, base = bg;
  // A given magnitude of zero or more skips the whole derivation, including the limit test and the
  // change to PTOK.
  if (pg < 0) {
    prism = 0;
    base = 270;
    // In plus-cylinder form sphere plus cylinder is the stronger meridian, so the limit is
    // compared with the highest power including the addition.
    if (power[0] + power[1] + add >= limit) {
      if (mode == "0") {
        const std::size_t m = shape.size();
        // Points are picked by their share of the list, not by searching for an angle, so the
        // shape must be evenly spaced over one turn starting at 0: 72 points give indexes 54 and
        // 18.
        const auto i270 = static_cast<std::size_t>(std::trunc(0.75 * static_cast<double>(m)));
        const auto i90 = static_cast<std::size_t>(std::trunc(0.25 * static_cast<double>(m)));
        const LensProbe probe(calcIni, job, side, backSurf, frontTab);
        // A shape too short for its points is a point that cannot be evaluated.
        const auto at = [&](std::size_t i, Sags& sags) {
          return i < m ? probe.at(elementNumber(shape[i], 0), elementNumber(shape[i], 1), sags) : -1030.0;
        };
        Sags a270, a90;
        const double t270 = at(i270, a270);
        if (isFailure(t270)) {
          line("ERROR " + plain(Value(t270)) + ": Thickness 270 evaluation failed", 1);
          return none;
        }
        const double t90 = at(i90, a90);
        if (isFailure(t90)) {
          line("ERROR " + plain(Value(t90)) + ": Thickness 90 evaluation failed", 1);
          return none;
        }
        // "THK" evens out the full thickness, the other types only the front surface.
        const double dz = type == "THK" ? std::fabs(t270 - t90) : std::fabs(a270.front - a90.front);
        // Both indexes are known to be in range here, since a point outside the shape has already
        // returned as a failure. With dz 1, y 50 and n 1.5 the prism is 100 * 0.5 * atan(0.02),
        // about 1.00.
        const double y = elementNumber(shape[i270], 1) + elementNumber(shape[i90], 1);
        // A shape without height has no slope to even out.
        prism = y > 0 ? 100 * (n - 1.0) * std::atan(dz / y) : 0.0;
        line("Sag1: " + sagsText(a270) + " Sag2: " + sagsText(a90), 5);
        line("DeltaZ: " + labelTextInFull(dz, 6, 2) + " Y: " + labelTextInFull(y, 6, 2), 4);
      } else {
        // The mode is a percentage of the addition: "60" with an addition of 2.00 gives 1.20.
        prism = platform::leadingNumber(mode) / 100 * add;
      }
      // A base that came with a negative magnitude is still honoured; otherwise the base is 270.
      base = bg >= 0 ? bg : 270.0;
    } else {
      setLabel(job, "PTOK", Value("0"));
    }
  }
  line("Result: " + labelTextInFull(prism, 6, 2) + "/" + labelTextInFull(base, 3, 0), 4);
  const PrismVector p = withComponents(prism, base);
  // A negative result, as from an index below 1 or a negative addition, leaves the labels empty,
  // though the vector is still returned.
  if (p.magnitude >= 0) {
    setLabel(s, "PTPRVM", Value(labelTextInFull(p.magnitude, 6, 2)));
    setLabel(s, "PTPRVA", Value(labelTextInFull(p.base, 3, 0)));
  }
  return asResult(p);
}

// Adds up the prisms in stages, storing a subtotal on the way, then derives the wedge angle for
// the total and turns the stored bases if the lens is swung.
std::vector<double> TOTALPRISM(std::string_view sideLetter, const Value& job, const Value& calc,
                               const Value& logArg) {
  const std::string side = sideLetter.empty() ? "R" : std::string(sideLetter);
  const Value s = sideRecord(job, side);
  const Value log = logArg.isObject() ? logArg : memberOf(calc, "oLog");
  const double swing =
      platform::leadingNumber(settingText(memberOf(calc, "oCalcIni"), "CALCULATION", "SWING", "10"));
  const double n = labelNumber(s, "LIND");
  const auto number = [&calc](std::string_view name) {
    const Value v = memberOf(calc, name);
    return v.isNumber() && std::isfinite(v.number()) ? v.number() : 0.0;
  };
  double mc = 0, bc = 0;
  if (side == "R") {
    mc = number("nPrvMCompR");
    bc = number("nPrvACompR");
  } else {
    mc = number("nPrvMCompL");
    const double b = number("nPrvACompL");
    // Mirrors the left compensation base about the vertical: 30 becomes 150 and 200 becomes 340.
    bc = b > 180 ? 540 - b : 180 - b;
  }
  double x = 0, y = 0;
  const auto add = [&](double magnitude, double base) {
    const Cartesian c = polarToCartesian(base, magnitude);
    x += c.x;
    y += c.y;
  };
  // These three count only when positive, unlike the decentration prism below.
  for (const auto& [m, b] : {std::pair{"PRVM", "PRVA"}, {"PTPRVM", "PTPRVA"}, {"VQ_SPRVM", "VQ_SPRVA"}})
    if (const Label l = readLabel(s, m); !l.empty && l.number > 0) add(l.number, labelNumber(s, b));
  double mi = 0, bi = 0;
  // The subtotal must be taken here, before the decentration and compensation prisms enter the
  // same running sums.
  cartesianToPolar(x, y, mi, bi);
  setLabel(s, "INSPRPRVM", Value(labelTextInFull(mi, 6, 2)));
  setLabel(s, "INSPRPRVA", Value(labelTextInFull(bi, 3, 0)));
  // Tested against zero rather than for a positive value, because DECENTPRISM may store a negative
  // magnitude; the conversion to components then reverses its direction.
  if (const Label r = readLabel(s, "RPRVM"); !r.empty && r.number != 0)
    add(r.number, labelNumber(s, "RPRVA"));
  if (mc > 0) add(mc, bc);
  double mt = 0, bt = 0;
  cartesianToPolar(x, y, mt, bt);
  // Filled before any swing, so the returned base stays unturned even where the labels are turned.
  std::vector<double> result{mt, bt, x, y};
  if (mt > 0) {
    setLabel(s, "VQ_OPRVM", Value(labelTextInFull(mt, 6, 2)));
    setLabel(s, "VQ_OPRVA", Value(labelTextInFull(bt, 3, 0)));
    // A wedge of index 1 or less (an empty LIND) has no meaning: a negative
    // angle would turn the wedge of every thickness after it the wrong way.
    if (n > 1) {
      // One prism dioptre deflects by 1 in 100, which gives the deviation angle; the next step
      // finds the wedge that causes it. A prism of 5 at index 1.5 needs about 5.69 degrees.
      const double delta = std::atan(mt / 100);
      const double g = std::atan(std::sin(delta) / (n - std::cos(delta))) / kDeg;
      setLabel(s, "VQ_GPRVM", Value(labelTextInFull(g, 6, 2)));
      setLabel(s, "VQ_GPRVA", Value(labelTextInFull(bt, 3, 0)));
    } else {
      setLabel(s, "VQ_GPRVM", Value("0.00"));
      setLabel(s, "VQ_GPRVA", Value("0"));
      writeCalcLog(log, job, side, "GPRVM: refractive index " + plain(Value(n)) + " gives no generated prism",
                   1);
    }
    std::optional<double> w;
    const std::string remark = platform::upper(memberTextOf(job, "REM"));
    const auto mentions = [&remark](std::string_view word) {
      return platform::containsText(remark, word, platform::EmptyNeedle::NotContained);
    };
    // The label wins over the remark, even with a swing of 0. In the remark the plus words are
    // tried before the minus words, and the amount comes from the SWING setting, 10 by default.
    if (const Label l = readLabel(s, "VQ_SWING"); !l.empty)
      w = l.number;
    else if (mentions("+GESCHWENKT") || mentions("+SWING"))
      w = swing;
    else if (mentions("-GESCHWENKT") || mentions("-SWING"))
      w = -swing;
    if (w) {
      for (const char* label : {"VQ_OPRVA", "VQ_GPRVA"}) {
        // Starts from the base as stored in the label: 5 on side "R" with a swing of 10 becomes
        // 355.
        const double turned = SWIVEL_AXE(labelNumber(s, label), side, *w, 360);
        setLabel(s, label, Value(plain(Value(turned))));
      }
    }
  } else {
    setLabel(s, "VQ_OPRVM", Value("0.00"));
    setLabel(s, "VQ_OPRVA", Value("0"));
    setLabel(s, "VQ_GPRVM", Value("0.00"));
    setLabel(s, "VQ_GPRVA", Value("0"));
  }
  // Copied last, so that these labels carry the turned base.
  setLabel(s, "CPRVM", memberOf(s, "VQ_OPRVM"));
  setLabel(s, "CPRVA", memberOf(s, "VQ_OPRVA"));
  return result;
}

// Each name list follows the parameter order of its C++ function, so the two have to be changed
// together.
void registerPrismFunctions(platform::FunctionRegistry& r) {
  r.bind("DECENTPRISM", &DECENTPRISM, {"oVCA", {"cSide", "R"}, "oLog"});
  r.bind("SLABOFFPRISM", &SLABOFFPRISM, {"oVCA", {"cSide", "R"}, "oLog"});
  r.bind("THINNINGPRISM", &THINNINGPRISM,
         {"oCalcIni",
          {"cSide", "R"},
          "oVCA",
          "aShape",
          "aLimits",
          "cMode",
          "cType",
          "oLog",
          "oFrontTab",
          "oBackSurf"});
  r.bind("TOTALPRISM", &TOTALPRISM, {{"cSide", "R"}, "oVCA", "oCalc", "oLog"});
}

}  // namespace orv::optics
