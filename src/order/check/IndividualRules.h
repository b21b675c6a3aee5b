#pragma once
// The table-driven engine of the individual parameter checks: a range row
// names its section and key of the limits, the value it tests, when it is
// skipped and its message; the type groups and the per-eye checks are
// tables of such rows. The configured parameter lists of the configurable
// types are a table of cases keyed by parameter name.
#include <optional>
#include <string>
#include <vector>

#include "order/check/CheckSupport.h"

namespace orv::catalogue {
class LensProduct;
}
namespace orv::individual {
class Individual_Side;
}

namespace orv::order {

class Order_Check;

namespace check {

using Eye = individual::Individual_Side;

struct Failure {
  double code = 0;
  std::string message;
  std::string side = "B";
};

// What a row may look at.
struct RuleContext {
  const Order_Check& owner;
  const std::string& type;                // the individual type code
  Eye& eye;                               // the eye whose values are tested
  const catalogue::LensProduct* product;  // that side's lens product, may be null
  std::string side;                       // "R"/"L" for per-eye rows, "" otherwise
  const std::string& type5() const;       // the product's type5 code, "" without product
};

// A tag: a language text, a fixed word, or the text the edition captions the
// frame tilt with.
struct Tag {
  long number = 0;
  const char* fixed = nullptr;
  long numberPantoscopic = 0;  // instead of number where the edition captions the tilt "Pantoscopic"
  long joined = 0;             // a second text joined with a blank
  std::string resolve(const RuleContext& c) const;
};

enum class Skip { None, Zero, NotPositive };               // a value of 0 (or not above 0) passes
enum class FlagUse { None, OnlyWhenSet, FailsWhenUnset };  // the value's entered-flag

struct RangeRow {
  bool (*runs)(const RuleContext&) = nullptr;  // null: always
  const char* section = nullptr;               // null: the type code
  const char* key = nullptr;
  double Eye::*value = nullptr;
  Skip skip = Skip::None;
  bool Eye::*flag = nullptr;
  FlagUse flagUse = FlagUse::None;
  Tag tag;
  long unit = 0;  // 0: no unit
  int decimals = 0;
  double code = 0;
  bool lensIniLimits = false;             // limits from MEROVANT.INI, not INDIVIDUAL.INI
  bool perEye = false;                    // the message names the eye
  const char* fallbackSection = nullptr;  // when the section gives no numbers
  std::string (*sectionOf)(const RuleContext&) = nullptr;
  std::optional<Failure> (*custom)(RuleContext&) = nullptr;  // a rule that is not a range
};

// The first failing row, in table order.
std::optional<Failure> runRows(const std::vector<RangeRow>& rows, RuleContext& context);

// One entry of a configured parameter: pieces lower;upper[;OPT].
struct ConfiguredEntry {
  bool tested = false;  // the entry has pieces
  bool optional = false;
  std::optional<Limits> limits;
};
ConfiguredEntry parseEntry(const platform::Value& entry);

}  // namespace check
}  // namespace orv::order
