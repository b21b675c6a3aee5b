/*
 * Finds key values not yet present in an SQL table by changing single characters of the taken
 * ones. The search works on the joined values and cuts each candidate back to the original
 * lengths, while the SQL side comes in as a callback, so the search itself needs no database.
 * CREATEUNIQUEKEY supplies that callback, and the registration makes it callable by name.
 */
#include "util/sql/UniqueKey.h"

#include <string_view>

#include "data/sql/SQL_Select.h"
#include "platform/MessageSink.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util::sql {
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Select;

namespace {

// The order is the order of trial: digits come before letters, so a free digit wins over a free
// letter at the same position.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Undoes the joining: "AB12" with lengths 2 and 2 gives "AB" and "12". The lengths must add up to
// no more than the text, or substr throws.
std::vector<std::string> cut(const std::string& work, const std::vector<size_t>& lengths) {
  std::vector<std::string> pieces;
  size_t at = 0;
  for (size_t len : lengths) {
    pieces.push_back(work.substr(at, len));
    at += len;
  }
  return pieces;
}

std::string joinedOf(const std::vector<std::string>& values) {
  std::string s;
  for (const std::string& v : values) s += v;
  return s;
}

}  // namespace

std::vector<std::string> findUniqueKey(const std::vector<std::string>& values,
                                       const std::optional<std::vector<int>>& positions, bool blankAsZero,
                                       const std::function<bool(const std::vector<std::string>&)>& exists) {
  // Values that are free come back untouched, even with blankAsZero: their blanks stay blanks.
  if (!exists(values)) return values;
  std::string combined;
  std::vector<size_t> lengths;
  for (const std::string& v : values) {
    combined += v;
    lengths.push_back(v.size());
  }
  if (blankAsZero)
    for (char& c : combined)
      if (c == ' ') c = '0';

  std::vector<int> order;
  if (positions)
    order = *positions;
  else
    for (int p = static_cast<int>(combined.size()); p >= 1; --p) order.push_back(p);

  std::string work = combined;
  // The zero-filled form is a candidate of its own. It is tested only when it differs from the
  // values, which are already known to be taken.
  if (blankAsZero && work != joinedOf(values) && !exists(cut(work, lengths))) return cut(work, lengths);
  // An exhausted position keeps its "Z" while the next one is varied: from "A1" in the default
  // order, "A0" to "AZ" are tried, then "0Z" to "ZZ".
  for (int pos : order) {
    // Positions outside the joined values are skipped, so a list made for longer keys does no
    // harm.
    if (pos < 1 || pos > static_cast<int>(work.size())) continue;
    for (char c : kAlphabet) {
      work[static_cast<size_t>(pos - 1)] = c;
      std::vector<std::string> candidate = cut(work, lengths);
      if (!exists(candidate)) return candidate;
    }
  }
  platform::showMessage("Cannot create unique code from " + combined);
  return {};
}

std::vector<std::string> CREATEUNIQUEKEY(const std::vector<std::string>& values, const std::string& statement,
                                         const std::optional<std::vector<int>>& positions, bool blankAsZero,
                                         std::shared_ptr<SQL_Connection> connection) {
  // One statement object serves the whole search; each candidate is only bound anew.
  SQL_Select select(std::move(connection));
  auto exists = [&](const std::vector<std::string>& candidate) {
    std::vector<RecordValue> params(candidate.begin(), candidate.end());
    return select.checkExistence(statement, false, params);
  };
  std::vector<std::string> result = findUniqueKey(values, positions, blankAsZero, exists);
  select.destroy();
  return result;
}

void registerUniqueKeyFunctions(platform::FunctionRegistry& r) {
  // An empty position list means the default order; oConnection is accepted, oSQLConnection used.
  r.bind("CREATEUNIQUEKEY",
         [](const std::vector<std::string>& values, const std::string& statement,
            const std::vector<int>& positions, bool blankAsZero, const platform::Value&) {
           // An empty list handed on as chosen would leave no position to vary, so it becomes "no
           // list".
           std::optional<std::vector<int>> chosen;
           if (!positions.empty()) chosen = positions;
           return CREATEUNIQUEKEY(values, statement, chosen, blankAsZero);
         },
         {"aValues", "cStatement", "aPositions", {"lBlank", false}, "oConnection"});
}

}  // namespace orv::util::sql
