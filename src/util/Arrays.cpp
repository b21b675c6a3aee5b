/*
 * Sorts tables of rows by several columns, scans lists and node trees, clones objects, and binds
 * all this into the function registry. A sort order given as a value first becomes a list of keys;
 * the sort then arranges row numbers and moves the rows only at the end, which is also how it can
 * report the permutation. The sort switches the exact text mode on while it runs, whereas the list
 * scan compares texts in whatever mode is in force. Positions handed out count from 1.
 */
#include "util/Arrays.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {

using platform::Array;
using platform::Value;
using platform::ValueType;

namespace {

// A row that is no array or is too short yields nil, so ragged tables can be sorted too. The nil
// is static because the sort keeps the address of what is returned here.
const Value& cell(const Value& row, std::size_t column) {
  static const Value nil;
  const platform::ArrayPtr& a = row.array();
  return a && column >= 1 && column <= a->size() ? (*a)[column - 1] : nil;
}

// Equality of the array scan: by value, texts in the plain (begins-with) mode.
bool scanEquals(const Value& element, const Value& searched) {
  // Types must agree first, so the text "1" does not match the number 1.
  if (element.type() != searched.type()) return false;
  switch (element.type()) {
    case ValueType::Nil:
      return true;
    case ValueType::Logical:
      return element.logical() == searched.logical();
    case ValueType::Number:
      return element.number() == searched.number();
    case ValueType::Text:
      return platform::equalsByMode(element.text(), searched.text());
    case ValueType::Date:
      return element.date() == searched.date();
    default:
      return element.identical(searched);
  }
}

std::string upperName(const Value& v) { return platform::upper(v.text()); }

// Expects wanted in upper case. Two shapes are followed: an element whose first entry is an array
// is itself a list of nodes, and any other element has its children in the third entry. The
// separate second loop keeps the hits of this level ahead of deeper ones.
void scanXml(const std::string& wanted, const Array& list, Array& out, int depth) {
  if (depth > 200) return;  // a tree that contains itself is not followed forever
  for (const Value& e : list) {
    const platform::ArrayPtr& node = e.array();
    if (node && !node->empty() && (*node)[0].isText() && upperName((*node)[0]) == wanted) out.push_back(e);
  }
  for (const Value& e : list) {
    const platform::ArrayPtr& node = e.array();
    if (!node || node->empty()) continue;
    if ((*node)[0].isArray())
      scanXml(wanted, *(*node)[0].array(), out, depth + 1);
    else if (node->size() >= 3 && (*node)[2].isArray())
      scanXml(wanted, *(*node)[2].array(), out, depth + 1);
  }
}

}  // namespace

int compareSortValues(const Value& a, const Value& b) {
  // Values of different types are ordered by their type's place in ValueType, so a mixed column
  // still has the consistent order that sorting needs.
  if (a.type() != b.type()) return static_cast<int>(a.type()) - static_cast<int>(b.type());
  switch (a.type()) {
    case ValueType::Logical:
      return static_cast<int>(a.logical()) - static_cast<int>(b.logical());
    case ValueType::Number:
      return a.number() < b.number() ? -1 : (b.number() < a.number() ? 1 : 0);
    case ValueType::Text:
      return platform::compareExactMode(a.text(), b.text());
    case ValueType::Date:
      return a.date() < b.date() ? -1 : (b.date() < a.date() ? 1 : 0);
    // Nil and types without an order of their own tie, which leaves the decision to the next key.
    default:
      return 0;
  }
}

std::vector<SortKey> sortKeysOf(const Value& order) {
  std::vector<SortKey> keys;
  if (order.isArray())
    for (const Value& k : *order.array()) {
      // Entries that are no array, or an empty one, are skipped; if no key is left, the default
      // below applies.
      if (!k.isArray() || k.array()->empty()) continue;
      const Array& pair = *k.array();
      SortKey key;
      key.column = static_cast<std::size_t>(platform::toWholeNumber(pair[0].number(), 1).value_or(1));
      key.descending = pair.size() > 1 && pair[1].isText() && pair[1].text() == "D";
      keys.push_back(key);
    }
  if (keys.empty()) keys.push_back({1, false});
  return keys;
}

bool ASORTALL(Array& table, const std::vector<SortKey>& keysIn, std::vector<double>* permutation) {
  std::vector<SortKey> keys = keysIn.empty() ? std::vector<SortKey>{{1, false}} : keysIn;
  // order[p] is the 0-based number of the row that ends up at p. It starts as the identity, so a
  // table too short to sort still gets a valid permutation.
  std::vector<std::size_t> order(table.size());
  std::iota(order.begin(), order.end(), 0);
  if (table.size() >= 2) {
    platform::ScopedExactMode exact(true);  // on every way out, off again
    // The cells of each key column, found once rather than at every comparison.
    std::vector<std::vector<const Value*>> cells(keys.size(), std::vector<const Value*>(table.size()));
    // These pointers lead into the rows, so the table must stay untouched until the sorting is
    // done.
    for (std::size_t k = 0; k < keys.size(); ++k)
      for (std::size_t r = 0; r < table.size(); ++r) cells[k][r] = &cell(table[r], keys[k].column);
    // A column of texts only is copied side by side into one buffer: the
    // comparisons of a large table then read memory in a row instead of
    // following each cell to its own text.
    struct TextColumn {
      std::string buffer;
      std::vector<std::pair<std::size_t, std::size_t>> spans;  // start, length
      std::string_view at(std::size_t r) const { return {buffer.data() + spans[r].first, spans[r].second}; }
    };
    std::vector<std::optional<TextColumn>> texts(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
      // A single cell that is no text, or is missing, keeps the whole column on compareSortValues,
      // which also orders different types.
      if (!std::all_of(cells[k].begin(), cells[k].end(), [](const Value* v) { return v->isText(); }))
        continue;
      TextColumn& t = texts[k].emplace();
      std::size_t size = 0;
      for (const Value* v : cells[k]) size += v->text().size();
      t.buffer.reserve(size);
      t.spans.reserve(table.size());
      for (const Value* v : cells[k]) {
        t.spans.emplace_back(t.buffer.size(), v->text().size());
        t.buffer += v->text();
      }
    }
    // Stable, so rows equal in every key keep their former order. A descending key reverses the
    // test but still gives false for equal rows, as the strict ordering needed by std::stable_sort
    // demands.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
      for (std::size_t k = 0; k < keys.size(); ++k) {
        const int c = texts[k] ? platform::compareExactMode(texts[k]->at(x), texts[k]->at(y))
                               : compareSortValues(*cells[k][x], *cells[k][y]);
        if (c != 0) return keys[k].descending ? c > 0 : c < 0;
      }
      return false;
    });
    Array sorted;
    sorted.reserve(table.size());
    // Each row number occurs exactly once in order, so no row is moved from twice.
    for (std::size_t i : order) sorted.push_back(std::move(table[i]));
    table = std::move(sorted);
  }
  if (permutation) {
    permutation->clear();
    // With 30, 10, 20 in an ascending key column, order is 1, 2, 0 and the caller receives 2, 3,
    // 1.
    for (std::size_t i : order) permutation->push_back(static_cast<double>(i + 1));
  }
  return table.size() >= 2;
}

std::vector<double> ASCANALL(const Array& list, const Value& value) {
  std::vector<double> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (scanEquals(list[i], value)) out.push_back(static_cast<double>(i + 1));
  return out;
}

Array ASCANXMLARRAY(std::string_view name, const Array& nodes) {
  Array out;
  scanXml(platform::upper(name), nodes, out, 0);
  return out;
}

Value OCLONE(const Value& object) {
  if (!object.isObject()) return {};
  const platform::Object& source = *object.object();
  // The registry is asked by class name first, then the source's own class info; if neither
  // creates an object, the result is NIL.
  platform::ObjectPtr copy = platform::classes().create(source.className());
  if (!copy) copy = source.classInfo().create();
  if (!copy) return {};
  platform::ClassRegistry::copyMembers(source, *copy);
  return Value(copy);
}

void registerArrayFunctions(platform::FunctionRegistry& r) {
  using platform::Value;
  // Sorted in place; the permutation goes to the caller's aPos. NIL when
  // nothing was sorted; no array: nothing happens.
  r.bind("ASORTALL",
         [](const Value& table, const Value& order, Value& permutation) -> Value {
           if (!table.isArray()) return {};
           std::vector<double> perm;
           // A table of one row gives NIL here, yet the permutation is still set, to the single
           // position 1.
           const bool sorted = ASORTALL(*table.array(), sortKeysOf(order), &perm);
           permutation = platform::valueOf(perm);
           return sorted ? Value(true) : Value();
         },
         {"aArray", "aSort", "aPos"});
  r.bind("ASCANALL", &ASCANALL, {"aArray", "xValue"});
  // aResult and xRef are accepted for the callers' sake; the nodes found are the result.
  r.bind("ASCANXMLARRAY",
         [](std::string_view name, const platform::Array& nodes, const Value&, const Value&) {
           return ASCANXMLARRAY(name, nodes);
         },
         {"cName", "aNodes", "aResult", "xRef"});
  r.bind("OCLONE", &OCLONE, {"oObject"});
}

}  // namespace orv::util
