/*
 * Decides which left lenses pair with a right lens and turns the typed lens and diameter lists
 * into the runtime's nested arrays.
 */
#include "catalogue/selection/LensLists.h"

#include <algorithm>

#include "platform/Text.h"

namespace orv::catalogue::selection {

using platform::Value;

// Only code is trimmed here, so pairWith must come in trimmed.
bool pairsWith(const std::string& pairWith, const std::string& code,
               const std::optional<std::vector<std::string>>& partners) {
  const std::string own = platform::allTrim(code);
  if (own == pairWith) return true;
  // A partner list replaces the three-character rule: if it is empty, just the lens's own code
  // pairs.
  if (partners) return std::find(partners->begin(), partners->end(), own) != partners->end();
  return pairWith.substr(0, 3) == own.substr(0, 3);
}

Value lensEntryValue(const LensEntry& e) {
  std::vector<Value> items = {e.cCode, e.cText, e.cSort, e.cAddDeg, e.cIndividual};
  // Extras follow the five fixed elements, whose positions readers rely on.
  items.insert(items.end(), e.aExtra.begin(), e.aExtra.end());
  return Value::newArray(std::move(items));
}

Value lensListValue(const LensList& list) {
  std::vector<Value> items;
  items.reserve(list.size());
  for (const LensEntryPtr& e : list) items.push_back(lensEntryValue(*e));
  return Value::newArray(std::move(items));
}

Value diamListsValue(const DiamLists& lists) {
  std::vector<Value> items;
  items.reserve(lists.size());
  for (const DiamSlot& slot : lists) {
    if (!slot) {
      // The NIL keeps later diameters at the same position as their lens.
      items.emplace_back();
      continue;
    }
    std::vector<Value> pairs;
    for (const DiamEntry& d : *slot) pairs.push_back(Value::newArray({d.cKey, d.cText}));
    items.push_back(Value::newArray(std::move(pairs)));
  }
  return Value::newArray(std::move(items));
}

}  // namespace orv::catalogue::selection
