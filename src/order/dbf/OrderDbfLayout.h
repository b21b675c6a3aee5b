#pragma once
// Whether a shop's DBF order and customer tables keep what the program
// stores there, judged by the fields the program makes them with
// (tables::ownTableFields): every field there, of its kind, with at least
// its digits and decimals; a text the order window fills may be narrower,
// as each store refuses a value too long for it by name. A wider field or
// more decimals keep every value and are read back as written.
#include <string>
#include <vector>

#include "platform/dbf/DbfTypes.h"

namespace orv::config {
class TIniFile;
}

namespace orv::order::orderdbf {

// The first field of the table of the alias (ORDHEAD ... CUSTOMER) that is
// missing or would change what the program writes there, in the user's
// words naming the field, what it is and what the program writes; empty
// when the fields keep every value.
std::string fieldsProblem(const std::string& alias, const std::vector<platform::dbf::FieldInfo>& fields);

// What a rewrite of these tables that a start cut short left beside them,
// finished (and told as the rewrite is) or dropped before any of them is
// opened; the user's words when it cannot be, empty otherwise.
std::string cutRewritesProblem(const config::TIniFile& ini);

// The order tables the start opened and the customer table the orders
// read, where it stands: the first that cannot keep every value, in the
// user's words naming its file and what to do; empty when all can.
std::string startTablesProblem(const config::TIniFile& ini);

// The same of the archive tables, where they are open, in words that say
// nothing was moved into the archive; a text narrower there than the
// program writes it only when a value of the orders of these numbers
// (those the run is to move) is longer.
std::string archiveTablesProblem(const std::vector<std::string>& numbers);

}  // namespace orv::order::orderdbf
