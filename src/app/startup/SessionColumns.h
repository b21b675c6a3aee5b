#pragma once
// The columns of the session table, one row each: what the program keeps
// there, which kinds of column a table may hold it in, and how it is
// written into and read from each kind. The layout check, the writes and
// the reads of the user session all go by this table, so a table the check
// lets through is written and read alike.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordValue.h"
#include "data/sql/SqlKnownTables.h"
#include "platform/dbf/DbfTypes.h"

namespace orv::app::session {

// What the program keeps in a column.
enum class Use {
  Text,     // a name, kept as it is
  Code,     // a flag or code ("Y", "CHECK"), compared without the padding
  Date,     // a day
  Clock,    // a time of day as "hh:mm:ss"
  Seconds,  // seconds of a day, 0 to 86399
};

// How a table keeps a column.
enum class Form { Text, Number, Date, Time };

struct Column {
  std::string_view name;  // in lower case
  Use use;
  int width;  // characters; for seconds the digits
};

// The program's columns, in its layout's order.
const std::vector<Column>& columns();
const Column* column(std::string_view name);

// A table's column as the session sees it; nullopt in a Held: a kind of
// column the session table cannot use (a bit, an enumeration, a year ...).
struct Held {
  Form form = Form::Text;
  int width = -1;  // characters or digits; -1 without a limit that matters
};
std::optional<Held> heldBySql(const data::SqlColumn& c);
std::optional<Held> heldByDbf(const platform::dbf::FieldInfo& f);

// Whether a column of that kind and width keeps what the program writes.
bool keeps(const Column& c, const Held& held);

// The program's value as a column of that form is written.
data::RecordValue written(const Column& c, Form form, const data::RecordValue& value);
// The program's value of what a column holds, of any form it accepts:
// text without its padding, seconds as a number, a date as a date.
data::RecordValue read(const Column& c, const data::RecordValue& stored);

}  // namespace orv::app::session
