#pragma once
// Drill holes as text: the VCA form (DRILLE lines and "_DRHTHK="), the order
// column form (the same with "#CRLF#" for each line end), the "K+W"/"WYK"
// records, the Nidek drill section and the fixed-width forms "H0" (read and
// written), "P0" and the point form (read). Layouts: docs/formats/drill-holes.md.
#include <optional>
#include <string>
#include <string_view>

#include "shape/geometry/DrillHoles.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

// What DECODEDRILLHOLE gives: one side list, or the pair for side "B" in the
// VCA and "K+W"/"WYK" forms.
struct DecodedDrill {
  DrillList list;
  std::optional<DrillPair> pair;
};

// Form "VCA", "NDK", "K+W", "WYK" or "AUTO" (the fixed-width forms, told
// apart by their first two characters); any other form gives an empty list.
DecodedDrill DECODEDRILLHOLE(std::string_view text, std::string_view side = "R",
                             std::string_view form = "AUTO");

// The writers of ENCODEDRILLHOLE by form. A null list is not written.
// VCA: the DRILLE lines of the given lists and the thickness line
// (thickness 0 counts as 2.0).
std::string encodeVcaDrill(const DrillList* right, const DrillList* left, double thickness);
// "K+W"/"WYK": one record per hole, each in its own side's frame.
std::string encodeKwDrill(const DrillList* right, const DrillList* left);
// "H0": at most six holes in polar form, hexadecimal; values clipped to their
// fields, rounded half away from zero, letters in upper case.
std::string encodeH0Drill(const DrillList& holes);

// Readers of the single forms (the text already trimmed and with CR LF).
DrillList decodeKwDrill(std::string_view text, std::string_view side, std::optional<DrillPair>* pair);
DrillList decodeFixedWidthDrill(std::string_view text);

void registerDrillHoleTextFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
