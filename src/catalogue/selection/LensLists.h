#pragma once
// The lens list and range results of one side of the lens selection, as the
// lens page, the calculation window and the comparison tab read them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/DeliveryWindow.h"
#include "platform/runtime/Value.h"

namespace orv::catalogue::selection {

// One lens of the lens list. Code, display text, sort key, addition-
// degression code and individual type code are elements 1 to 5 when the
// list is read by name; a storage that delivers more (the SQL sales list)
// puts them in aExtra, elements 6 on.
struct LensEntry {
  std::string cCode;  // with the trailing blanks of its field
  std::string cText;
  std::string cSort;
  std::string cAddDeg;
  std::string cIndividual;
  std::vector<platform::Value> aExtra;
};
// The range result holds the very entries of the lens list it was made
// from, so a later lens list leaves it as it was.
using LensEntryPtr = std::shared_ptr<const LensEntry>;
using LensList = std::vector<LensEntryPtr>;

// One diameter: a six-character code whose first two characters are the
// diameter in millimetres, and the text the diameter list shows.
struct DiamEntry {
  std::string cKey;
  std::string cText;
  friend bool operator==(const DiamEntry&, const DiamEntry&) = default;
};
using DiamList = std::vector<DiamEntry>;

// The diameters of one lens of the range result. nullopt stands for the
// element that holds nothing: the SQL range lookups in single-lens mode with
// no lens code take the whole list over untested, and callers test only the
// lengths there.
using DiamSlot = std::optional<DiamList>;
using DiamLists = std::vector<DiamSlot>;

// Whether a lens type is delivered today: the catalogue's rule, which the
// options keep too.
using catalogue::deliveredToday;

// Whether the left lens `code` pairs with the right lens `pairWith`: its own
// code always does; otherwise a lens the right lens's information row (type
// 83) names, or without such a row one of the same first three characters.
bool pairsWith(const std::string& pairWith, const std::string& code,
               const std::optional<std::vector<std::string>>& partners);

// As the runtime's arrays: {code, text, sort, adddeg, individual, extras...}.
platform::Value lensEntryValue(const LensEntry& e);
platform::Value lensListValue(const LensList& list);
// {{key, text}, ...} per lens; NIL for a slot that holds nothing.
platform::Value diamListsValue(const DiamLists& lists);

}  // namespace orv::catalogue::selection
