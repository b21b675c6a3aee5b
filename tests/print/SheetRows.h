#pragma once
// Reading the rows of an order sheet's table in the tests.
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "print/SheetParts.h"
#include "util/ValueDump.h"

namespace orv::test {

// A cell as text; "NIL" for a cell that holds no text.
inline std::string cellText(const platform::Value& c) { return c.isText() ? c.text() : util::dumpText(c); }

inline size_t rowCount(const print::SheetTable& t) { return t.rows.isArray() ? t.rows.array()->size() : 0; }

// Row r (1 the first).
inline std::vector<std::string> row(const print::SheetTable& t, size_t r) {
  std::vector<std::string> out;
  for (const platform::Value& c : *t.rows.array()->at(r - 1).array()) out.push_back(cellText(c));
  return out;
}

inline std::string cell(const print::SheetTable& t, size_t r, size_t c) { return row(t, r).at(c - 1); }

inline std::vector<std::string> column(const print::SheetTable& t, size_t c) {
  std::vector<std::string> out;
  for (size_t r = 1; r <= rowCount(t); ++r) out.push_back(cell(t, r, c));
  return out;
}

// A value's dump without the padding of its numbers.
inline std::string squeezed(const platform::Value& v) {
  std::string out;
  for (char c : util::dumpText(v))
    if (c != ' ' || (!out.empty() && out.back() != ' ' && out.back() != '{')) out += c;
  return out;
}

// The rows, one line each with the cells between bars, then the defaults
// and the entries.
inline std::string dump(const print::SheetTable& t) {
  std::string out;
  for (const platform::Value& r : *t.rows.array()) {
    out += "|";
    for (const platform::Value& c : *r.array()) out += cellText(c) + "|";
    out += "\n";
  }
  return out + "defaults " + squeezed(t.defaults) + "\nentries " + squeezed(t.formats) + "\n";
}

}  // namespace orv::test
