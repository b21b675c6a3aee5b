#pragma once
// Table sort by several columns, scans of lists and XML node trees, and
// object copies.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

struct SortKey {
  std::size_t column = 1;   // 1-based position in the row
  bool descending = false;  // direction exactly "D"
};

// The keys of a sort order ({{column, direction}, ...}); one
// ascending key on column 1 when it is NIL or empty.
std::vector<SortKey> sortKeysOf(const platform::Value& order);

// Sorts the rows (arrays) of the table in place by the keys in order, texts
// compared exactly (trailing blanks not counting). Rows tying in one key are
// ordered by the next key's values themselves. permutation[p] receives the
// 1-based position, before the sort, of the row now at p. False (nothing
// sorted) for fewer than two rows.
bool ASORTALL(platform::Array& table, const std::vector<SortKey>& keys,
              std::vector<double>* permutation = nullptr);

// The 1-based positions of every element equal to value (texts: the element
// begins with the searched text).
std::vector<double> ASCANALL(const platform::Array& list, const platform::Value& value);

// Every node of that name (any letter case) in a tree of node arrays: the
// nodes of a level first, then those below, depth first.
platform::Array ASCANXMLARRAY(std::string_view name, const platform::Array& nodes);

// A new object of the same class with the same member values (shallow); NIL for NIL.
platform::Value OCLONE(const platform::Value& object);

// The comparison of two values of one column during the sort (<0, 0, >0).
int compareSortValues(const platform::Value& a, const platform::Value& b);

// Registers the functions above by name.
void registerArrayFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
