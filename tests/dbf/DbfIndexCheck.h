/*
 * Walks one order with deleted records shown and the filter cleared, evaluates the key on each
 * record and collects the record numbers, then puts the caller's order, filter and deleted setting
 * back.
 */
#pragma once
// Checks an index against its table: walking it visits every record once,
// with keys in ascending order.
#include <gtest/gtest.h>

#include <algorithm>

#include "dbf/DbfTestSupport.h"

namespace orv::test::dbf {

// The type of a decides, so both keys must come from the same expression.
inline bool keyLess(const Value& a, const Value& b) {
  if (a.isNumber()) return a.number() < b.number();
  if (a.isDate()) return a.date() < b.date();
  return a.text() < b.text();
}

inline void expectIndexMatchesTable(WorkArea& t, int order) {
  SCOPED_TRACE("order " + std::to_string(order) + " " + t.indexKeyExpression(order));
  const bool hide = hideDeleted();
  setHideDeleted(false);
  const std::string filter = t.filter();
  t.setFilter("");
  const int saved = t.order();
  ASSERT_TRUE(t.setOrder(order));
  const std::string expression = t.indexKeyExpression(order);
  std::vector<uint32_t> seen;
  Value previous;
  for (bool more = t.goTop(); more; more = t.skip()) {
    seen.push_back(t.recno());
    platform::EvalResult k = t.evaluate(expression);
    ASSERT_TRUE(k.ok()) << k.error;
    // Equal neighbours pass, since just a smaller key fails; the first record has nothing to
    // compare with.
    if (!previous.isNil()) {
      EXPECT_FALSE(keyLess(k.value, previous)) << "record " << t.recno() << " out of order";
    }
    previous = k.value;
  }
  // Sorted, the numbers must be exactly 1 to recordCount, so a record missed or met twice shows.
  std::sort(seen.begin(), seen.end());
  std::vector<uint32_t> all(t.recordCount());
  for (size_t i = 0; i < all.size(); ++i) all[i] = uint32_t(i + 1);
  EXPECT_EQ(seen, all);
  t.setOrder(saved);
  t.setFilter(filter);
  setHideDeleted(hide);
}

}  // namespace orv::test::dbf
