#pragma once
// The canonical texts of the refraction block of an order: what the lens
// page writes back into a sphere, cylinder, addition, axis, base or prism
// field once it is left, and what it shows when the order is loaded. One
// rule for typing and loading, so both show the same text for one value.
#include <string>
#include <string_view>

namespace orv::order {

enum class RefractionField { Sphere, Cylinder, Addition, Axis, Base, Prism };

// The step mode of the lens page: its fine-step box, the product-check code
// and the setting that the configurable panel uses for eighth steps.
struct RefractionSteps {
  bool fineStep = false;
  std::string_view productCheck;
  bool dpt125 = false;
};

// The canonical text of a typed text. A comma counts as a decimal point; a
// number typed without a point is read in hundredths where it lies beyond
// the plausible range (sphere and cylinder beyond 24, addition and prism
// above 9.99). A text that is blank gives the empty text; one without a
// number gives the text of 0.
std::string refractionText(RefractionField kind, std::string_view typed, const RefractionSteps& steps);

// The grid step of the kind in that mode; 0 when the value stays as typed.
// Axis, base and prism have no grid.
double refractionStep(RefractionField kind, const RefractionSteps& steps);

// The number a typed text stands for before any rule: commas as points.
double typedValue(std::string_view typed);

// The text on the quarter-dioptre grid that the fine-step box gives every
// sphere, cylinder and addition when it is switched off (the text read as
// it is, a comma not taken as a point). Blank stays empty.
std::string quarterStepText(RefractionField kind, std::string_view text);

}  // namespace orv::order
