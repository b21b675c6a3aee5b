/*
 * Measures a lens side at its centre, edges and special places, pairs each actual thickness with
 * its required one, and decides whether the centre thickness has to change. evaluateThickness
 * gathers the inputs with readChecked, fills the list with buildList and lets check judge it.
 * Measurements come through probes, which call registered functions by name. Besides the return
 * value, results go out through labels on the VCA side and an error number per side on the
 * calculation object, and both persist between calls. Codes at or below -1000 mean that a
 * measurement failed; 0 and 1 are ordinary answers.
 */
#include "optics/ThicknessEvaluation.h"

#include <algorithm>
#include <cmath>

#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "optics/Labels.h"
#include "optics/Primitives.h"
#include "optics/Settings.h"
#include "optics/Thickness.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::optics {

namespace {

using platform::Value;

constexpr double kNotThere = -1000.0;  // an evaluation that is not registered
constexpr double kFailedEdge = 99.0;
constexpr double kLowerSum = -99.99;
constexpr double kUpperSum = 99.99;
constexpr int kCirclePoints = 72;

// Written as a negation so that NaN counts as failed too. The value -999, used as a starting value
// in this code, is not a failure.
bool failed(double v) { return !(v > -1000.0); }

bool nonEmptyArray(const Value& v) { return v.isArray() && !v.array()->empty(); }

void writeLabel(const Value& side, std::string_view name, std::string text) {
  if (side.isObject()) platform::setMember(side, name, Value(std::move(text)));
}

// Points are angle and radius pairs in steps of 5 degrees, from 0 to 355; the start is not
// repeated at 360.
platform::Array circle(double radius) {
  platform::Array points;
  for (int i = 0; i < kCirclePoints; ++i)
    points.push_back(Value::newArray({i * 360.0 / kCirclePoints, radius}));
  return points;
}

// Reads one element of the first contour point, index 0 for the angle and 1 for the radius. A
// missing point or element yields 0.
double pointElement(const platform::Array& contour, size_t i) {
  if (contour.empty() || !contour[0].isArray() || contour[0].array()->size() <= i) return 0;
  return (*contour[0].array())[i].number();
}

// Everything the list and the check read of the job, the order and the settings.
struct Checked {
  // Held by reference, so a Checked must not outlive the evaluation it was read from.
  const ThicknessEvaluation& e;
  Value side;       // VCA side
  Value orderSide;  // order side
  Value calcIni;
  std::string job;
  std::string calcType, etViolation, ctViolation, master, ctoMaster, prvMode, xcalc;
  double sumLower = kLowerSum, sumUpper = kUpperSum;
  bool checkMinThkCd = false;

  void log(const std::string& tail, int level) const {
    if (!e.log.isObject()) return;
    platform::callMethod(e.log, "write", {Value(job + ": " + e.side + " - " + tail), Value(level)});
  }
  // The side is part of the member name, so the errors for R and L live side by side on one
  // calculation object. Negative codes are errors, positive ones warnings.
  void setError(double code) const { platform::setMember(e.calc, "nError" + e.side, Value(code)); }
  double error() const { return memberNumber(e.calc, "nError" + e.side); }
};

Checked readChecked(const ThicknessEvaluation& e) {
  Checked l{e};
  l.side = sideRecord(e.vca, e.side);
  l.orderSide = member(e.order, "oSide" + e.side);
  l.calcIni = member(e.calc, "oCalcIni");
  l.job = memberText(e.vca, "JOB");
  l.calcType = settingText(l.calcIni, "MARDUVIN", "TYPE", "");
  l.etViolation = settingText(l.calcIni, "CALCULATION", "ET_VIOLATION", "WARNING");
  l.ctViolation = settingText(l.calcIni, "CALCULATION", "CT_VIOLATION", "WARNING");
  l.master = settingText(l.calcIni, "CALCULATION", "ET_MASTER", "CRIB");
  l.ctoMaster = settingText(l.calcIni, "CTO", "ET_MASTER", "SHAPE");
  // A range with a number missing keeps the default bound for it.
  const std::string sumText = settingText(l.calcIni, "THICKNESS", "MINSUM", "-99.99;99.99");
  const std::vector<std::string> sum =
      sumText.empty() ? std::vector<std::string>{} : config::SPLITTEXT(sumText, ";", true);
  // The text "-8;" moves the lower bound to -8 and leaves the upper one at 99.99.
  if (sum.size() >= 1 && !platform::isEmptyText(sum[0])) l.sumLower = platform::leadingNumber(sum[0]);
  if (sum.size() >= 2 && !platform::isEmptyText(sum[1])) l.sumUpper = platform::leadingNumber(sum[1]);
  l.checkMinThkCd = settingLogical(l.calcIni, "CALCULATION", "CHECKMINTHKCD", false);
  // Without VQ_XCALC the mode stays empty. Empty differs from SURFACE, so the prism check in
  // buildList is still possible then.
  if (!readLabel(l.side, "VQ_XCALC").empty)
    l.prvMode =
        config::TIniFile("LDS.INI").GetString(memberText(e.calc, "cLDSSection"), "PRVMODE", "SURFACE");
  // Masters given on the calculation object win over the settings, so these lines must follow the
  // settings reads.
  if (const std::string m = memberText(e.calc, "cETMaster"); !m.empty()) l.master = m;
  if (const std::string m = memberText(e.calc, "cETMasterCTO"); !m.empty()) l.ctoMaster = m;
  l.xcalc = memberText(e.calc, "cXCalc");
  return l;
}

// A failed crib or shape edge keeps the list going with 99 mm, which can
// show no violation: the failure is logged so that it does not pass unseen.
double edgeOrFallback(const Checked& l, const ThicknessProbes& p, std::string_view mode,
                      const platform::Array& contour, std::string_view prefix) {
  const double t = p.edge(mode, contour);
  if (!failed(t)) return t;
  l.log(std::string(prefix) + "edge thickness failed: " + labelText(t, 10, 1), 1);
  const std::string angle = labelText(pointElement(l.e.crib, 0), 3, 0);
  const std::string radius = labelText(pointElement(l.e.crib, 1), 5, 2);
  // The prefix text also selects the label set: "shape " with its trailing blank writes VQ_THNP
  // and its companions, anything else the plain names. A changed call text would silently redirect
  // the labels.
  const std::string pre(prefix == "shape " ? "VQ_" : "");
  writeLabel(l.side, pre + "THNP", "99");
  writeLabel(l.side, pre + "THNA", angle);
  writeLabel(l.side, pre + "THNR", radius);
  writeLabel(l.side, pre + "THKP", "99");
  writeLabel(l.side, pre + "THKA", angle);
  writeLabel(l.side, pre + "THKR", radius);
  return kFailedEdge;
}

// The list; a failure code when an evaluation that ends the call failed.
double buildList(const Checked& l, const ThicknessProbes& p, std::vector<ThicknessEntry>& list,
                 std::string& master) {
  const ThicknessEvaluation& e = l.e;
  double x = labelNumber(l.side, "SBOCIN");
  const double y = labelNumber(l.side, "SBOCUP");
  // The horizontal offset is mirrored for the left side before the conversion to polar form.
  if (platform::equalsExact(e.side, "L")) x = -x;
  double radius = 0, angle = 0;
  cartesianToPolar(x, y, radius, angle);
  platform::Array sags;
  const double centre = LTHICK(l.calcIni, "", e.side, {angle, radius}, e.vca, e.backSurf, sags, e.frontTab);
  if (failed(centre)) return centre;
  // The edge entry gets a placeholder first and is measured on the next line. A failed centre ends
  // the call, whereas a failed edge carries on with the fallback.
  list = {{e.minCT, centre, "CT"}, {e.minET, -999.0, "ET"}};
  list[1].actual = edgeOrFallback(l, p, "C", e.crib, "crib ");
  if (!e.shape.empty()) list.push_back({e.minETShape, edgeOrFallback(l, p, "S", e.shape, "shape "), "EDG"});
  // The first stage stops here with two or three entries and leaves master untouched.
  if (e.firstStage) return 0;

  // The optical zone is measured only if it is more than 10 smaller than the lens and also smaller
  // than the crib. With DIA 70, CRIB 60 and VQ_DIA2 55 a circle of radius 27.5 is checked.
  const Label dia2 = readLabel(l.side, "VQ_DIA2");
  if (!dia2.empty && dia2.number < labelNumber(l.side, "DIA") - 10 &&
      dia2.number < labelNumber(l.side, "CRIB")) {
    const double t = p.edge("R", circle(dia2.number / 2));
    if (failed(t)) return t;
    list.push_back({e.minET, t, "OPT"});
  }

  // Without a ring list there is no ring to measure.
  if (settingLogical(l.calcIni, "RING", "CHECKTHICKNESS", false)) {
    const Value rings = p.rings();
    if (nonEmptyArray(rings) && nonEmptyArray(rings.array()->back())) {
      // Takes the first field of the last ring row, as text or number. For CTO orders the MINRING
      // setting replaces it, with this diameter as the default.
      const Value& first = rings.array()->back().array()->front();
      std::string dia = first.isText() ? first.text() : labelText(first.number(), 10, 2);
      if (e.cto) dia = settingText(l.calcIni, "CTO", "MINRING", dia);
      const double t = p.edge("R", circle(platform::leadingNumber(dia) / 2));
      if (failed(t)) return t;
      list.push_back({0.2, t, "RNG"});
    }
  }

  if (nonEmptyArray(member(member(l.orderSide, "oFormSide"), "aDrillhole")) ||
      !memberText(l.orderSide, "cDrill").empty()) {
    // The probe fills the pair with the required thickness first and the actual one second.
    // Resizing afterwards keeps both indexes valid if a shorter array comes back.
    platform::Array pair{0.0, 0.0};
    const double t = p.drill(pair);
    if (failed(t)) return t;
    pair.resize(2);
    list.push_back({pair[0].number(), pair[1].number(), "DRH"});
  }

  const Label prvm = readLabel(l.side, "PRVM");
  if (!prvm.empty && prvm.number >= 1.0 && labelNumber(l.side, "SPH") <= -1.0 && l.prvMode != "SURFACE" &&
      !readLabel(l.side, "VQ_GPRVM").empty) {
    const double t = p.prism();
    if (failed(t)) return t;
    list.push_back({e.minCT, t, "PRV"});
  }

  const Label depth = readLabel(l.side, "SDEPTH");
  if (platform::containsText("BI#TR#BA", readLabel(l.side, "VQ_LENSGROUP").text,
                             platform::EmptyNeedle::NotContained) &&
      !depth.empty && depth.number > 0) {
    // The segment needs its depth plus 0.5, so a depth of 1.2 requires 1.7.
    const double t = p.segment();
    if (failed(t)) return t;
    list.push_back({depth.number + 0.5, t, "SEG"});
  }

  // SHAPE can only become the master when the order has a form; CTO orders use their own master
  // setting.
  if (member(e.order, "lForm").logical())
    master = (e.cto ? l.ctoMaster : l.master) == "SHAPE" ? "S" : "C";
  else
    master = "C";

  const double sa = labelNumber(l.side, "SPH") + labelNumber(l.side, "ADD");
  const double minSum = labelNumber(l.side, "VQ_MINSUM");
  // The bounds apply to sphere plus addition: -2.00 with 1.50 gives -0.50, which must lie inside
  // the MINSUM range.
  if (minSum > 0 && l.sumLower <= sa && sa <= l.sumUpper) {
    // Reads the edge from the side labels, not from the list, so it depends on the edge
    // measurements above having run. After a fallback the label holds 99.
    const double edge = labelNumber(l.side, master == "S" ? "VQ_THNP" : "THNP");
    list.push_back({minSum, edge + labelNumber(l.side, "CTHICK"), "SUM"});
  }
  return 0;
}

double shortfall(const ThicknessEntry& t) {
  // Positive means too thin. Extra centre thickness adds the same amount at the edge, so a sum
  // that is 0.6 short needs only 0.3 more and its difference is halved.
  const double d = t.required - t.actual;
  return t.type == "SUM" ? d / 2 : d;
}

double violationCode(std::string_view type) {
  static const std::pair<const char*, double> kCodes[] = {{"CT", -1201},  {"ET", -1202},  {"EDG", -1203},
                                                          {"DRH", -1204}, {"PRV", -1205}, {"SEG", -1206},
                                                          {"SUM", -1207}};
  for (const auto& [t, code] : kCodes)
    if (type == t) return code;
  // OPT and RNG have no code of their own and end up here.
  return -9999;
}

// Entries outside the check list that the rules leave out of the largest shortfall.
bool skipped(const Checked& l, double orderMinCtr, double orderMinEdg, std::string_view t) {
  // Called only for types outside the fixed list in check, which means ET, EDG and, for YAX
  // without CTO, also DRH. An entered centre without AUTOINCREASE therefore drops all of them from
  // the largest shortfall.
  const bool shape = !l.e.shape.empty();
  const bool cto = l.e.cto;
  if (orderMinCtr > 0 && l.ctViolation != "AUTOINCREASE" && t != "CT") return true;
  if (l.calcType == "YAX" && !cto && shape && t == "EDG") return true;
  const bool etAuto = l.etViolation == "AUTOINCREASE";
  if (orderMinEdg > 0 && !cto && !etAuto) {
    // With an entered edge the master decides. SHAPE drops just the crib edge, so EDG stays
    // decisive; otherwise the entries that are not edges drop out.
    if (l.master == "SHAPE" && shape) return t == "ET";
    return !(t == "ET" || (shape && t == "EDG"));
  }
  if (orderMinEdg > 0 && cto && !etAuto) {
    if (l.ctoMaster == "SHAPE") return t == "ET";
    return !(t == "ET" || t == "EDG");
  }
  if (cto && !etAuto) return l.ctoMaster == "SHAPE" && t == "ET";
  if (!cto && shape && !etAuto) return l.master == "SHAPE" && t == "ET";
  return false;
}

const ThicknessEntry* firstOf(const std::vector<ThicknessEntry>& list, std::string_view type) {
  for (const ThicknessEntry& t : list)
    if (t.type == type) return &t;
  return nullptr;
}

double check(const Checked& l, const std::vector<ThicknessEntry>& list, double startMinCtr,
             const std::function<void()>& reevaluateFirstStage) {
  const ThicknessEvaluation& e = l.e;
  const double tol = e.tolerance;
  const double orderMinCtr = memberNumber(l.orderSide, "nMinCtr");
  const double orderMinEdg = memberNumber(l.orderSide, "nMinEdg");
  // These types count towards the largest shortfall whatever the order enters. CT is among them,
  // so at least one entry is always compared.
  const std::string checked =
      l.calcType == "YAX" && !e.cto ? "CT#OPT#PRV#SEG#SUM#RNG" : "CT#DRH#OPT#PRV#SEG#SUM#RNG";

  double largest = -999.0;
  for (size_t i = 0; i < list.size(); ++i) {
    const ThicknessEntry& t = list[i];
    if (!platform::containsText(checked, t.type, platform::EmptyNeedle::NotContained) &&
        skipped(l, orderMinCtr, orderMinEdg, t.type))
      continue;
    largest = std::max(largest, shortfall(t));
    // DIFF shows the running maximum so far, not the difference of this entry.
    l.log("aThk[" + std::to_string(i + 1) + "]: " + platform::padL(t.type, 3) +
              ": S: " + labelText(t.required, 6, 3) + " | A: " + labelText(t.actual, 6, 3) +
              " | DIFF: " + labelText(largest, 6, 3),
          4);
  }

  // Within tolerance the thickness is settled and what remains is reporting. An entered centre
  // selects the centre rule; an entered edge, or XUH with CTO, selects the edge rule.
  if (std::fabs(largest) < tol) {
    std::string mode = "AUTOINCREASE";
    if (orderMinCtr > 0)
      mode = l.ctViolation;
    else if ((l.calcType == "XUH" && e.cto) || orderMinEdg > 0)
      mode = l.etViolation;
    if (!l.xcalc.empty()) {
      // Adds the small remainder to the centre thickness and measures centre and edges again. The
      // list used below still holds the earlier values.
      writeLabel(l.side, "CTHICK", labelText(labelNumber(l.side, "CTHICK") + largest, 8, 2));
      l.log("Patch CTHICK", 4);
      reevaluateFirstStage();
    }
    if (mode == "ERROR" || mode == "WARNING") {
      const ThicknessEntry* worst = nullptr;
      double worstShortfall = -999.0;
      // Searches the whole list, including entries left out of the largest shortfall. If ET was
      // skipped but is 0.4 too thin, ERROR stores -1202 and WARNING stores 1202.
      for (const ThicknessEntry& t : list)
        if (shortfall(t) > worstShortfall) {
          worstShortfall = shortfall(t);
          worst = &t;
        }
      if (worst && std::fabs(worstShortfall) >= tol) {
        const double code = violationCode(worst->type);
        l.setError(mode == "WARNING" ? -code : code);
        if (mode == "ERROR") return 0;
      } else if (l.error() >= 1201 && l.error() <= 1209) {
        l.setError(0);
      }
    } else if (mode == "NONE") {
      // Leaves before the error handling below, so an existing error number stays as it is.
      return 0;
    }
  }

  // These two codes are worked out anew in each call that gets here. Any other error stays and
  // blocks the tests that follow.
  if (l.error() == 1208 || l.error() == 1209) l.setError(0);
  if (l.error() == 0) {
    const auto off = [tol](const ThicknessEntry* t) {
      return t && std::fabs(t->required - t->actual) >= tol;
    };
    if (orderMinCtr > 0 && off(firstOf(list, "CT"))) l.setError(1208);
    if (orderMinEdg > 0) {
      // The shape edge is compared with the requirement when there is one, otherwise the crib
      // edge. Deviations in both directions count.
      const ThicknessEntry* edge = firstOf(list, "EDG");
      if (off(edge ? edge : firstOf(list, "ET"))) l.setError(1208);
    }
    if (l.checkMinThkCd && l.error() == 0)
      if (const ThicknessEntry* et = firstOf(list, "ET"); et && et->required - et->actual > tol)
        l.setError(1209);
  }

  // The order of these exits matters. On pass 1 with an XCalc type, a lens that is not too thin
  // ends here without a change to MINCTR, even when adjusting is allowed.
  if (!l.xcalc.empty() && largest < tol && e.pass == 1)
    return platform::containsText("XAJ#XAV", l.xcalc, platform::EmptyNeedle::NotContained) &&
                   member(e.vca, "lForm").logical()
               ? 1
               : 0;
  // Reports the need for more thickness before the adjustment is reached, so MINCTR keeps its
  // value.
  if (largest > tol && e.reportIncrease) return 1;
  // From the third pass on, an XCalc lens that is too thick is accepted instead of being thinned
  // further.
  if (largest < -tol && !l.xcalc.empty() && e.pass >= 3) return 0;
  if (std::fabs(largest) >= tol && e.adjust) {
    // Works in both directions: a start of 2.0 becomes 2.35 with a shortfall of 0.35 and 1.8 with
    // an excess of 0.2.
    writeLabel(l.side, "MINCTR", labelText(startMinCtr + largest, 8, 4));
    return 1;
  }
  return 0;
}

double callNumber(std::string_view name, platform::ArgList& args) {
  const platform::EvalResult r = platform::functions().call(name, args);
  // A failed call, a non-numeric answer and a non-finite number all become -1000, which failed()
  // recognises.
  return r.ok() && r.value.isNumber() && std::isfinite(r.value.number()) ? r.value.number() : kNotThere;
}

}  // namespace

// Binds each probe to a registered function. The lambdas keep a reference to the evaluation, which
// must outlive them, but own a copy of the settings value. Arguments are positional, so their
// order has to match the registered functions.
ThicknessProbes probesByName(const ThicknessEvaluation& e) {
  const Value calcIni = member(e.calc, "oCalcIni");
  ThicknessProbes p;
  p.edge = [&e, calcIni](std::string_view mode, const platform::Array& contour) {
    platform::ArgList args;
    args.add(calcIni)
        .add(mode)
        .add(e.vca)
        .add(e.side)
        .add(Value::newArray(contour))
        .add(e.backSurf)
        .add(e.frontTab)
        .add(e.log);
    return callNumber("EVAL_EDGETHK", args);
  };
  p.drill = [&e, calcIni](platform::Array& pair) {
    // The pair travels through a reference argument and is copied back even if the call failed;
    // the caller tests the returned number first.
    Value slot = Value::newArray(pair);
    platform::ArgList args;
    args.add(calcIni)
        .add(e.vca)
        .add(e.side)
        .add(e.order)
        .add(e.backSurf)
        .add(e.frontTab)
        .add(member(e.calc, "oMinThkList"))
        .add(e.log)
        .ref(slot)
        .add(e.cto);
    const double r = callNumber("EVAL_DRILLTHK", args);
    if (slot.isArray()) pair = *slot.array();
    return r;
  };
  p.prism = [&e, calcIni] {
    platform::ArgList args;
    args.add(calcIni).add(e.vca).add(e.side).add(Value::newArray(e.crib)).add(e.backSurf).add(e.frontTab);
    return callNumber("EVAL_PRISMTHK", args);
  };
  p.segment = [&e, calcIni] {
    platform::ArgList args;
    args.add(calcIni).add(e.vca).add(e.side).add(e.backSurf).add(e.frontTab);
    return callNumber("EVAL_SEGTHK", args);
  };
  p.rings = [&e, calcIni] {
    const Value side = sideRecord(e.vca, e.side);
    platform::ArgList args;
    args.add(calcIni)
        .add(readLabel(side, "LMFR").text + readLabel(side, "LNAM").text)
        .add(readLabel(side, "VQ_MATCODE").text)
        .add(Value())
        .add(Value())
        .add(Value())
        .add(!memberText(e.calc, "cXCalc").empty());
    const platform::EvalResult r = platform::functions().call("GETRING", args);
    // A failed lookup gives an empty value, which buildList takes as "no rings" rather than as an
    // error.
    return r.ok() ? r.value : Value();
  };
  return p;
}

double evaluateThickness(const ThicknessEvaluation& e, const ThicknessProbes& probes, std::string& master,
                         std::vector<ThicknessEntry>* listOut) {
  const Checked l = readChecked(e);
  l.log("ET_MASTER: " + l.master + " | ET_MASTER CTO: " + l.ctoMaster, 4);
  // Taken before anything is measured, so the adjustment in check starts from the value the call
  // began with.
  const double startMinCtr = labelNumber(l.side, "MINCTR");
  std::vector<ThicknessEntry> list;
  const double built = buildList(l, probes, list, master);
  // Copied before the failure test, so the caller also receives the entries gathered up to a
  // failure.
  if (listOut) *listOut = list;
  if (failed(built)) {
    l.setError(built);
    return built;
  }
  if (e.firstStage) return 0;
  // The copy differs only in firstStage, so the same probes can serve it. As a first stage returns
  // before check, the recursion ends after one level.
  return check(l, list, startMinCtr, [&e, &probes] {
    ThicknessEvaluation again = e;
    again.firstStage = true;
    std::string ignored;
    evaluateThickness(again, probes, ignored);
  });
}

double EVALUATETHICKNESS(std::string* master, const Value& vca, const Value& /*unused*/, const Value& order,
                         std::string_view side, const platform::Array& crib, const platform::Array& shape,
                         double minCT, double minET, double minETShape, double tolerance,
                         const Value& backSurf, const Value& frontTab, const Value& log, const Value& calc,
                         double pass, bool cto, bool adjust, bool firstStage, bool reportIncrease) {
  ThicknessEvaluation e;
  e.vca = vca;
  e.order = order;
  e.side = std::string(side);
  e.crib = crib;
  e.shape = shape;
  e.minCT = minCT;
  e.minET = minET;
  e.minETShape = minETShape;
  e.tolerance = tolerance;
  e.backSurf = backSurf;
  e.frontTab = frontTab;
  e.log = log;
  e.calc = calc;
  e.pass = pass;
  e.cto = cto;
  e.adjust = adjust;
  e.firstStage = firstStage;
  e.reportIncrease = reportIncrease;
  std::string m;
  const double r = evaluateThickness(e, probesByName(e), m);
  // The caller's text is replaced in every case; after a first stage or an early failure it
  // becomes empty.
  if (master) *master = m;
  return r;
}

void registerThicknessEvaluationFunctions(platform::FunctionRegistry& r) {
  // The names follow the parameter order of the function, including the unused third one. Only the
  // last two have defaults.
  r.bind("EVALUATETHICKNESS", &EVALUATETHICKNESS,
         {"cMaster",
          "oVCA",
          "xUnused",
          "oOrder",
          "cSide",
          "aCrib",
          "aShape",
          "nMinCT",
          "nMinET",
          "nMinETShape",
          "nTolerance",
          "oBackSurf",
          "oFrontTab",
          "oLog",
          "oCalc",
          "nPass",
          "lCTO",
          "lAdjust",
          {"lFirstStage", false},
          {"lReportIncrease", false}});
}

}  // namespace orv::optics
