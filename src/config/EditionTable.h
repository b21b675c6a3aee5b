#pragma once
// An area's own decisions by edition, for a decision only that area makes:
// a named table of the codes it holds for, beside the code that decides,
//
//   // Editions whose lens page keeps the brand boxes ticked.
//   constexpr std::string_view kPresetsBrands[] = {"KWE", "JQX"};
//   if (config::editionIn(kPresetsBrands, edition.type())) ...
//
// or rows keyed by the code, when one edition decides several things there
// (found with editionRow). A decision that more than one area makes is a
// predicate of config::Edition instead.
#include <span>
#include <string_view>

namespace orv::config {

// The code is exactly one of the table's.
bool editionIn(std::span<const std::string_view> codes, std::string_view code);

// The code is a part of the list text, as the old "#"-separated lists were
// searched: "JEV" is within "JEV_DE#JEV_KR", an empty code within none.
// Kept where a list always matched so, so that no installation changes side.
bool editionWithin(std::string_view list, std::string_view code);
// The same, an empty code (the shipped state) counting as within every list.
bool editionWithinOrEmpty(std::string_view list, std::string_view code);

// How a row of an area's table takes a code, as the compare it replaced did.
enum class EditionMatch {
  Is,      // exactly the row's code
  Within,  // a part of the row's list (editionWithin)
  Begins,  // the code begins with the row's
  Holds,   // the code holds the row's
};
bool editionMatches(EditionMatch how, std::string_view rowCodes, std::string_view code);

// A numbered rule of an ordered table: the first whose codes take the code
// decides, `none` when no rule does.
struct NumberedEditionRule {
  int rule;
  EditionMatch match;
  std::string_view codes;
};
int firstEditionRule(std::span<const NumberedEditionRule> rules, std::string_view code, int none);

// The row whose member `edition` is the code, or nullptr.
template <class Row>
const Row* editionRow(std::span<const Row> rows, std::string_view code) {
  for (const Row& row : rows)
    if (row.edition == code) return &row;
  return nullptr;
}

}  // namespace orv::config
