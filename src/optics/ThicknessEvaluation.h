#pragma once
// Checking a calculated lens against its thickness rules: the thickness list
// (centre, crib and shape edge, optical zone, ring, drill holes, prism base,
// segment, centre plus edge), the violations it shows, and the correction of
// the minimum centre thickness that asks for another calculation pass.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

struct ThicknessEntry {
  double required = 0;
  double actual = 0;
  std::string type;  // CT, ET, EDG, OPT, RNG, DRH, PRV, SEG, SUM
};

// The measurements along contours and at points that the list takes from
// other evaluations. Each returns a thickness in mm or a failure code of
// -1000 and below; by default they are the evaluations of those names called
// by name, and an evaluation that is not there reads as a failure.
struct ThicknessProbes {
  // EVAL_EDGETHK: mode "C" (crib, writes THNP ...), "S" (shape, VQ_THNP ...) or "R" (a circle).
  std::function<double(std::string_view mode, const platform::Array& contour)> edge;
  // EVAL_DRILLTHK: pair receives {required, thinnest found}.
  std::function<double(platform::Array& pair)> drill;
  std::function<double()> prism;    // EVAL_PRISMTHK
  std::function<double()> segment;  // EVAL_SEGTHK
  // GETRING: the rings of the lens, each an array whose first element is its diameter as text.
  std::function<platform::Value()> rings;
};

struct ThicknessEvaluation {
  platform::Value vca;    // the job record
  platform::Value order;  // the order of the job
  std::string side = "R";
  platform::Array crib;
  platform::Array shape;
  double minCT = 0, minET = 0, minETShape = 0, tolerance = 0;
  platform::Value backSurf, frontTab, log, calc;
  double pass = 1;
  bool cto = false, adjust = false, firstStage = false, reportIncrease = false;
};

// 1 for another pass, 0 for none, a failure code (also left in the
// calculation object's nErrorR / nErrorL). master receives "S" or "C".
double evaluateThickness(const ThicknessEvaluation& e, const ThicknessProbes& probes, std::string& master,
                         std::vector<ThicknessEntry>* list = nullptr);
// The probes of the named evaluations, with the arguments of e.
ThicknessProbes probesByName(const ThicknessEvaluation& e);

double EVALUATETHICKNESS(std::string* master, const platform::Value& vca, const platform::Value& unused,
                         const platform::Value& order, std::string_view side, const platform::Array& crib,
                         const platform::Array& shape, double minCT, double minET, double minETShape,
                         double tolerance, const platform::Value& backSurf, const platform::Value& frontTab,
                         const platform::Value& log, const platform::Value& calc, double pass, bool cto,
                         bool adjust, bool firstStage, bool reportIncrease);

void registerThicknessEvaluationFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
