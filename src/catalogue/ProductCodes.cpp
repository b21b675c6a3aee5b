/*
 * Translates between component type numbers, code words and captions, finds the component line of
 * a type on an order side, and checks codes against the configured cut-to-order lists. A key is
 * first matched to a row of a constant table, and that row's number then selects the order line.
 * The first match wins in both steps, so the order of rows and lines matters. The cut-to-order
 * functions use no table: they read their lists from the lens settings on each call and fall back
 * to the general list.
 */
#include "catalogue/ProductCodes.h"

#include <array>
#include <memory>
#include <utility>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "config/VQ_Language.h"
#include "platform/Text.h"

namespace orv::catalogue {

using platform::Array;
using platform::Value;

namespace {

// A text of the table: a number of the language table, or a fixed word.
struct CodeRow {
  const char* number;
  const char* code;
  long textNumber;
  // Null where the caption comes from textNumber; rows with a fixed word carry 0 there. The word
  // is tested first, so a row needs only one of the two.
  const char* word;
};

// The size has to equal the number of rows. With fewer rows the rest would hold null pointers,
// from which rowMatches cannot form a string view. Key "23" stops at MONT, the first of its two
// rows; MONB is reached only by its code word.
constexpr std::array<CodeRow, 47> kCodeRows{{
    {"01", "LENS", 99, nullptr},
    {"02", "TINT", 13, nullptr},
    {"03", "COAT", 12, nullptr},
    {"04", "HARD", 75, nullptr},
    {"05", "UV", 33, nullptr},
    {"20", "CTO", 11004, nullptr},
    {"21", "KNED", 61, nullptr},
    {"22", "OVAL", 11, nullptr},
    {"23", "MONT", 195, nullptr},
    {"23", "MONB", 195, nullptr},
    {"24", "FRST", 0, "Frosten"},
    {"25", "LENT", 0, "Super-Lenti"},
    {"26", "SLAB", 0, "Slab Off"},
    {"27", "EDGE", 0, "Formranden"},
    {"28", "BICOCA", 0, "Bi-Concave"},
    {"29", "BICOVE", 0, "Bi-Convex"},
    {"30", "DETI", 0, "De-Tinting"},
    {"31", "DEHA", 0, "De-Hardening"},
    {"32", "DECO", 0, "De-Coating"},
    {"33", "SAFETY", 0, "Safety"},
    {"34", "SPORT", 0, "Sport"},
    {"35", "SERV", 0, "Additional Service"},
    {"50", "VELM", 0, "Velmira"},
    {"51", "SPHMAX", 0, "Higher Sphere"},
    {"52", "CYLMAX", 0, "Higher Cylinder"},
    {"53", "PRISM", 29, nullptr},
    {"54", "PRSMAX", 0, "Higher Prism"},
    {"55", "DECENT", 128, nullptr},
    {"56", "DEVCUR", 0, "Forced basecurve"},
    {"57", "DEVDIA", 0, "Dev. diameter"},
    {"58", "DEVTHK", 0, "Forced Thickness"},
    {"60", "PUB", 0, "Publicite"},
    {"61", "ZOMA", 0, "Zomaline"},
    {"62", "ADDMAX", 0, "Higher Addition"},
    {"63", "HALFP", 0, "Half pair match"},
    {"64", "TOUGH", 0, "Toughening"},
    {"65", "DPFEE", 0, "Dispensing Fee"},
    {"66", "GLS", 0, "Glasant"},
    {"67", "KRU", 0, "Krulane"},
    {"68", "ENGRAV", 0, "Engraving"},
    {"69", "WRAP", 0, "Wrap"},
    {"70", "POLISH", 0, "Polish"},
    {"71", "EXPR", 0, "Express"},
    {"72", "SLIP", 0, "Slip guard"},
    {"80", "WARR", 0, "Warrantycard"},
    {"98", "SPEC", 0, "Special"},
    {"99", "FRAME", 0, "Frame"},
}};

// The order-sheet table: numbers and code words only, 51 and 52 swapped
// against the full table.
constexpr std::array<std::pair<const char*, const char*>, 21> kTextRows{{
    {"01", "LENS"}, {"02", "TINT"},   {"03", "COAT"},   {"04", "HARD"},  {"05", "UV"},     {"20", "CTO"},
    {"21", "KNED"}, {"22", "OVAL"},   {"23", "MONT"},   {"24", "FRST"},  {"25", "LENT"},   {"26", "SLAB"},
    {"50", "VELM"}, {"51", "CYLMAX"}, {"52", "SPHMAX"}, {"53", "PRISM"}, {"54", "PRSMAX"}, {"55", "DECENT"},
    {"60", "PUB"},  {"66", "GLS"},    {"67", "KRU"},
}};

// The key may be either form: "02" and "TINT" select the same row.
bool rowMatches(std::string_view number, std::string_view code, std::string_view key) {
  return platform::equalsExact(number, key) || platform::equalsExact(code, key);
}

// 0-based position of the first non-empty component line of the type, or -1.
long firstLineOfType(const Array& lines, std::string_view type) {
  // Skipped lines still count in the position returned, because GETPRODUCTTEXT uses it as an index
  // into a parallel array.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Value& line = lines[i];
    if (!line.isArray() || !line.array() || line.array()->size() < 2) continue;
    const Value& lineType = (*line.array())[1];
    if (lineType.isText() && platform::equalsExact(lineType.text(), type)) return static_cast<long>(i);
  }
  return -1;
}

// The line must be an array, which firstLineOfType has checked for the positions it returns. A
// line without a third element has no second code and gives the empty text.
Value element(const Value& line, std::size_t index) {
  const Array& items = *line.array();
  return index < items.size() ? items[index] : Value(std::string());
}

std::vector<std::string> supplierList(const std::string& supplier) {
  return config::lensSettings().list("PRODUCT", platform::allTrim(supplier) + "_CODE_CTO");
}

// Blank-only entries are no codes (a trailing ";" leaves one behind).
bool hasCodes(const std::vector<std::string>& list) {
  for (const auto& entry : list)
    if (!platform::isEmptyText(entry)) return true;
  return false;
}

}  // namespace

std::vector<ComponentCode> componentCodeTable() {
  std::vector<ComponentCode> table;
  table.reserve(kCodeRows.size());
  for (const CodeRow& row : kCodeRows)
    table.push_back({row.number, row.code, row.word ? std::string(row.word) : config::text(row.textNumber)});
  return table;
}

Value GETPRODUCTCODE(const std::string& key, const Array& lines, const std::optional<std::string>& modeArg) {
  const std::string mode = modeArg && !modeArg->empty() ? *modeArg : std::string("VQR");
  // Answered before any search, so key and lines play no part. The rows are built anew for each
  // call, and a caller may change its copy without touching the table.
  if (mode == "ARR") {
    Array rows;
    for (const auto& row : componentCodeTable())
      rows.push_back(Value::newArray({row.number, row.code, row.text}));
    return Value::newArray(std::move(rows));
  }
  const CodeRow* found = nullptr;
  for (const CodeRow& row : kCodeRows)
    if (rowMatches(row.number, row.code, key)) {
      found = &row;
      break;
    }
  // Only the text mode needs the language table: a code lookup runs for
  // every component of every order shown.
  if (mode == "TEXT")
    return Value(!found        ? std::string("OPTION")
                 : found->word ? std::string(found->word)
                               : config::text(found->textNumber));
  if (mode == "NUMB") return Value(std::string(found ? found->number : "??"));
  if (!found) return Value(std::string());
  // The search goes by number even when the key was a code word. For key "TINT" and lines {"A1",
  // "01"}, {"B2", "02", "C3"} the position is 1; mode VQR then gives "B2" and SALES gives "C3".
  const long at = firstLineOfType(lines, found->number);
  if (at < 0) return Value(std::string());
  // "SALES" and "EXT" both occur in the joined text and select the second code; "VQR" does not and
  // selects the first.
  const bool second = platform::containsText("SALES#EXT", mode, platform::EmptyNeedle::NotContained);
  return element(lines[static_cast<std::size_t>(at)], second ? 2 : 0);
}

Value GETPRODUCTTEXT(const std::string& key, const Array& values, const Array& lines) {
  // Because of the swapped rows, "CYLMAX" looks for lines of type 51 here but of type 52 in
  // GETPRODUCTCODE. The two tables cannot be merged without changing results.
  for (const auto& [number, code] : kTextRows) {
    if (!rowMatches(number, code, key)) continue;
    const long at = firstLineOfType(lines, number);
    // values runs parallel to lines: a type found on the third line takes the third value. A
    // values array too short for that gives the empty text.
    if (at < 0 || static_cast<std::size_t>(at) >= values.size()) return Value(std::string());
    return values[static_cast<std::size_t>(at)];
  }
  return Value(std::string());
}

// "AB  " counts as two characters and passes, "ABCD" does not. Leading blanks count, and an empty
// code passes as well.
bool isColourCode(const std::string& code) { return platform::trimRight(code).size() <= 3; }

bool CHECKCTOCODE(const std::string& code, const std::string& supplier) {
  const std::string wanted = platform::allTrim(code);
  // Refused up front, so that a blank code cannot match a blank list entry.
  if (wanted.empty()) return false;
  if (platform::isEmptyText(supplier)) {
    // Without a supplier, a code listed for any one of them is enough; the general list is tried
    // last.
    for (const auto& each : config::supplierCodes())
      if (platform::codeInList(wanted, supplierList(each))) return true;
    return platform::codeInList(wanted, config::lensSettings().list("PRODUCT", "CODE_CTO"));
  }
  // A supplier's own list replaces the general one instead of adding to it: if it holds only "X1",
  // a general "X2" is refused for that supplier. A list of blanks counts as no list.
  const std::vector<std::string> own = supplierList(supplier);
  return platform::codeInList(wanted,
                              hasCodes(own) ? own : config::lensSettings().list("PRODUCT", "CODE_CTO"));
}

std::string GETCTOCODE(const std::string& supplier) {
  std::vector<std::string> list;
  // Without a supplier this goes straight to the general list and, unlike CHECKCTOCODE, does not
  // walk through the suppliers.
  if (!platform::isEmptyText(supplier)) list = supplierList(supplier);
  if (!hasCodes(list)) list = config::lensSettings().list("PRODUCT", "CODE_CTO");
  return list.empty() ? std::string() : platform::allTrim(list.front());
}

}  // namespace orv::catalogue
