#pragma once
// Rows of the SQL sales tables written as ZU6 data lines. A layout is the
// field list of a ZU6 file; each field takes the value of the table column of
// its name, found by position in the table's structure, so rows must hold
// the table's columns in the table's order.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Zu6Dictionary.h"
#include "data/RecordValue.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue::zu6 {

// One ZU6 record: one text per layout field, in layout order.
using Zu6Cells = std::vector<std::string>;
using Zu6CellRows = std::vector<Zu6Cells>;

// For each layout field the 1-based position of the table column of the same
// name (upper-cased), 0 when the table has none. SALES_COMBINATION's sixth
// field (the colour code) is always the seventh value: its reads supply a
// constant there.
std::vector<size_t> zu6PositionMap(const Zu6Fields& layout, const std::string& table);

// A value as a ZU6 field writes it: NIL as empty text; a number right-aligned
// with the field's decimals (none when it has no decimals; asterisks when it
// does not fit); a date as yyyymmdd (blank: eight blanks); a memo (with
// memo) trimmed with its line breaks escaped and "~" after it; other text
// padded or cut to the width.
std::string zu6Cell(const data::RecordValue& value, const Zu6Field& field, bool memo = false);

// Writes the rows of the table (all of them, or those of the bound select
// when it is not empty) as the ZU6 file, anew. Memo fields keep their length;
// fields the table lacks are left out of the line. SALES_FRAME (exactly so)
// fills an empty PICTURE from FRAMEPICPATH of section EXPORTSF6 plus the
// frame number and ".jpg", as Base64; a frame number that is no plain file
// name finds no picture.
bool FILLFILEFROMSQL(const std::string& cFile, const std::string& cTable, const Zu6Fields& aLayout,
                     const std::string& cSelect = "", const std::vector<data::RecordValue>& aParams = {});

// The rows as ZU6 records; fields the table lacks are empty.
Zu6CellRows TRANSFORM2ARRAY(const data::RecordRows& aRows, const std::string& cTable,
                            const Zu6Fields& aLayout);

// The same in place for long lists: each value at its position is replaced
// by its cell (a text already as wide as its field stays as it is), then the
// row's first value (the supplier code) is dropped.
void TRANSFORM2ARRAYCOMBI(data::RecordRows& aRows, const std::string& cTable, const Zu6Fields& aLayout);

// The combinations of the sales tables (of one product list when cListNumb
// is not empty), read in pages of 10000 rows on the connection and appended
// to "Combination.dat" of the current folder page by page.
void GETCOMBIDATANEW(std::shared_ptr<data::SQL_Connection> oConnection, const std::string& cListNumb,
                     const Zu6Fields& aLayout);

// Writes records through the fixed-width writer (OEM to ANSI, CR LF).
bool writeZu6Cells(const Zu6CellRows& rows, const std::string& file, const Zu6Fields& layout,
                   bool append = false);

}  // namespace orv::catalogue::zu6
