#pragma once
// Index keys and FOR conditions. Their text comes from index files, which
// may come from a shared data folder or a supplier's update, so before it is
// compiled it may only read fields of the table and call functions without
// side effects.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/DbfFile.h"
#include "platform/dbf/NtxIndex.h"

namespace orv::platform::dbf {

// Checks an index expression and gives the text to compile. False with the
// reason when it uses anything else than fields, literals, operators and
// UPPER, STR, DTOS, DTOC, SUBSTR, LEFT, RIGHT, PADL, PADR, IIF, VAL, DESCEND,
// DELETED, EMPTY, INT, ABS, ROUND.
bool prepareIndexExpression(std::string_view text, const DbfLayout& layout, std::string* compiled,
                            std::string* error);

// A text key made of fields joined by "+" only: C fields as they stand or
// in UPPER(), N fields in STR() at their own width and decimals, D fields
// in DTOS(). Its bytes come straight from the record, as evaluating the
// expression would give them, for a table in the program's code page.
class KeyPlan {
 public:
  // False (no plan: evaluate the key) for any other expression.
  static bool make(std::string_view text, const DbfLayout& layout, KeyPlan* plan);
  bool ok() const { return !parts_.empty(); }
  // The key of a record, cut or padded with blanks to length; false when
  // the record holds a number or date in a form the evaluation would
  // write otherwise, or the program's code page changed: evaluate then.
  bool build(std::string_view record, size_t length, std::string* key) const;

 private:
  enum class Kind : uint8_t { Text, Upper, Number, Date };
  struct Part {
    Kind kind;
    uint16_t offset;
    uint16_t length;
    uint8_t decimals;
  };
  std::vector<Part> parts_;
  std::vector<std::string> blankNumbers_;  // STR() of a blank field (zero), by part
  int codePage_ = 0;
  std::array<char, 256> upper_{};
};

// Two key texts that compile to the same key (letter case and blanks
// outside literals do not count).
bool sameIndexExpression(std::string_view a, std::string_view b);

// A property of an index that changes what a walk or a seek of it meets.
enum class WalkProperty { None, Key, Width, Decimals, Condition, Unique, Descending };
// The first of them in which held differs from wanted; None when a walk
// of either meets the same records in the same order.
WalkProperty walkDifference(const NtxHeader& held, const NtxHeader& wanted);

// What makes the index now another one than the one opened: its key, key
// width or decimals, FOR condition, uniqueness or order, in the engine's
// words ("the key "X", not "Y""); empty when it orders and holds the
// records as before.
std::string indexDefinitionChange(const NtxHeader& opened, const NtxHeader& now);

}  // namespace orv::platform::dbf
