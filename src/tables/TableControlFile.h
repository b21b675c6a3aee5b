#pragma once
// The table control file ("TabCreate.dat"): table lines ("***TAB" and the
// name from the 10th character), a "***KEY" line per table, and ";"-separated
// column and key lines. The reader keeps every field as text; what makes no
// sense to the server shows only when the statements run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::tables {

// Receives the progress texts of a long run (the status window's line).
using StatusFn = std::function<void(const std::string&)>;

using FieldList = std::vector<std::string>;

struct TableEntry {
  std::string name;                             // as written in the file
  std::vector<FieldList> columns;               // column lines in file order
  std::vector<std::vector<FieldList>> indexes;  // each index: its key lines
};

using TableList = std::vector<TableEntry>;

// The lines of a delivered text file (control file, list file, data file):
// split at CR LF (a bare LF counts as well), empty lines dropped.
std::vector<std::string> fileLines(std::string_view text);

// The table list of the control file's lines. Lines before the first table
// line belong to no table and are passed over.
TableList ANALYZETABLEFILE(const std::vector<std::string>& aLines, const StatusFn& status = {});

// Lines a reader of the file would want to know about: before any table,
// column lines with fewer than nine fields, key lines with fewer than three.
// Texts of the form "line n: ...".
std::vector<std::string> controlFileProblems(const std::vector<std::string>& aLines);

// Field n (from 1) of a line, empty when the line is shorter.
const std::string& field(const FieldList& fields, size_t n);

}  // namespace orv::tables
