#include "catalogue/selection/LensLists.h"

#include "platform/Clock.h"
#include "platform/Number.h"

namespace orv::catalogue::selection {

using platform::Value;

bool deliveredToday(double from, double to) {
  const double today = platform::leadingNumber(platform::todayDtos());
  return !((from > 0 && today < from) || (to > 0 && today > to));
}

Value lensEntryValue(const LensEntry& e) {
  std::vector<Value> items = {e.cCode, e.cText, e.cSort, e.cAddDeg, e.cIndividual};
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
