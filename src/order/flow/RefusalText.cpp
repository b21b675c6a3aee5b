#include "order/flow/RefusalText.h"

#include <array>

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"

namespace orv::order::flow {

using orv::order::RefusalCause;

namespace {

// The captions of the window's fields by the names the stores and their
// writers give them: the DBF field, the packed text, the SQL column's text.
struct Label {
  std::string_view field;
  long text;
};
constexpr std::array kLabels{
    Label{"the field REFERENCE", 7016},
    Label{"the reference", 7016},
    Label{"the field CONSNAME", 7011},
    Label{"the end customer's name", 7011},
    Label{"the field CONSSTREET", 7067},
    Label{"the end customer's street", 7067},
    Label{"the field CONSCITY", 7065},
    Label{"the end customer's city", 7065},
    Label{"the field CONSZIPC", 7066},
    Label{"the end customer's postcode", 7066},
    Label{"the field CONSAREA", 7226},
    Label{"the end customer's first name", 7226},
    Label{"the end customer's title", 7305},
    Label{"the end customer's language", 7248},
    Label{"the end customer's phone", 7191},
    Label{"the remark", 7001},
    Label{"the diameter", 9},
    Label{"the second diameter", 9},
    Label{"the third diameter", 9},
    Label{"the component's diameter", 9},
    Label{"the field SPHERE", 32},
    Label{"the field CYLINDER", 35},
    Label{"the field AXIS", 2},
    Label{"the field ADDITION", 3},
    Label{"the field PRISM1", 29},
    Label{"the field PRISM2", 29},
    Label{"the field PRBASE1", 5},
    Label{"the field PRBASE2", 5},
    Label{"the field EDGETHICK", 24},
    Label{"the field CENTTHICK", 1},
    Label{"the field PD", 27},
    Label{"the field HEIGHT", 20},
    Label{"the field BASECURVE", 6},
};

// With a second reference both references change their captions by
// edition, as the lens page gives them.
std::string referenceLabel(bool second) {
  const std::string edition = config::edition().configurationOrTypeIfMissing();
  constexpr long kReference = 7016;
  constexpr long kCommission = 7341;
  if (!second) {
    const bool both = config::lensSettings().logical("CONFIGURATION", "REFERENCE1", false);
    return config::text(both && edition == "OXU" ? kCommission : kReference);
  }
  if (edition == "OXU") return config::text(kReference);
  if (edition == "UWA" || edition == "QAY") return config::text(kCommission);
  return config::text(kReference) + " 1";
}

std::string sideLabel(std::string_view side) {
  if (side == "R") return config::text(11046);
  if (side == "L") return config::text(11047);
  return {};
}

}  // namespace

std::string windowLabel(std::string_view field, std::string_view side) {
  std::string label;
  if (field == "the field REFERENCE" || field == "the reference") {
    label = referenceLabel(false);
  } else if (field == "the field PRODPLAN" || field == "the second reference") {
    label = referenceLabel(true);
  } else if (field == "the third reference") {
    label = config::text(7016) + " 2";
  } else if (field == "the code") {
    return sideLabel(side);
  } else {
    for (const Label& l : kLabels)
      if (l.field == field) label = config::text(l.text);
  }
  if (label.empty()) return {};
  const std::string where = sideLabel(side);
  return where.empty() ? label : where + ", " + label;
}

std::string refusalText(const RefusalCause& cause) {
  using Kind = RefusalCause::Kind;
  switch (cause.kind) {
    case Kind::None:
      return {};
    case Kind::Value: {
      const std::string label = windowLabel(cause.field, cause.side);
      // A number parameter would name a text: the width goes in as text.
      const std::string width = std::to_string(cause.width);
      if (cause.number)
        return label.empty() ? config::text(98153, {cause.value, width})
                             : config::text(98152, {label, cause.value, width});
      return label.empty() ? config::text(98151, {cause.value, width})
                           : config::text(98150, {label, cause.value, width});
    }
    case Kind::IndexFile:
      return config::text(98154, {cause.file});
    case Kind::IndexHeld:
      return config::text(98570, {cause.file});
    case Kind::TableFile:
      return config::text(98155, {cause.file});
    case Kind::TableWrite:
      return config::text(98165, {cause.file});
    case Kind::NumbersLocked:
      return config::text(98156);
    case Kind::OrderLocked:
      return config::text(98157);
    case Kind::OrderGone:
      return config::text(7366);
    case Kind::OtherSave:
      return config::text(98158);
    case Kind::NoConnection:
      return config::text(98159);
    case Kind::Leftovers:
      return config::text(98164);
    case Kind::NoStore:
      return config::text(98169);
  }
  return {};
}

}  // namespace orv::order::flow
