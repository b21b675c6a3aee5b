#pragma once
// Index keys and FOR conditions. Their text comes from index files, which
// may come from a shared data folder or a supplier's update, so before it is
// compiled it may only read fields of the table and call functions without
// side effects.
#include <string>
#include <string_view>

#include "platform/dbf/DbfFile.h"

namespace orv::platform::dbf {

// Checks an index expression and gives the text to compile. False with the
// reason when it uses anything else than fields, literals, operators and
// UPPER, STR, DTOS, DTOC, SUBSTR, LEFT, RIGHT, PADL, PADR, IIF, VAL, DESCEND,
// DELETED, EMPTY, INT, ABS, ROUND.
bool prepareIndexExpression(std::string_view text, const DbfLayout& layout, std::string* compiled,
                            std::string* error);

// Two key texts that compile to the same key (letter case and blanks
// outside literals do not count).
bool sameIndexExpression(std::string_view a, std::string_view b);

}  // namespace orv::platform::dbf
