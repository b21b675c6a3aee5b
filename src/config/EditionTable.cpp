/*
 * Matches edition codes against an area's tables, exactly or by part of the text, and picks the
 * first rule of an ordered table that takes the code.
 */
#include "config/EditionTable.h"

#include "platform/Text.h"

namespace orv::config {

bool editionIn(std::span<const std::string_view> codes, std::string_view code) {
  for (std::string_view c : codes)
    if (c == code) return true;
  return false;
}

bool editionWithin(std::string_view list, std::string_view code) {
  return platform::containsText(list, code, platform::EmptyNeedle::NotContained);
}

bool editionWithinOrEmpty(std::string_view list, std::string_view code) {
  return platform::containsText(list, code, platform::EmptyNeedle::Contained);
}

bool editionMatches(EditionMatch how, std::string_view rowCodes, std::string_view code) {
  switch (how) {
    case EditionMatch::Is:
      return code == rowCodes;
    case EditionMatch::Within:
      return editionWithin(rowCodes, code);
    case EditionMatch::Begins:
      return code.starts_with(rowCodes);
    // The reverse of Within: the row's text is looked for in the code.
    case EditionMatch::Holds:
      return code.find(rowCodes) != std::string_view::npos;
  }
  return false;
}

// Row order matters: with Begins "JEV" ahead of Is "JEV_DE", the code "JEV_DE" gets the first
// row's number.
int firstEditionRule(std::span<const NumberedEditionRule> rules, std::string_view code, int none) {
  for (const NumberedEditionRule& r : rules)
    if (editionMatches(r.match, r.codes, code)) return r.rule;
  return none;
}

}  // namespace orv::config
