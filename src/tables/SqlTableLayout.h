#pragma once
// The layout of the SQL order and customer tables as a database holds them,
// against the program's own control file: a column the program writes that
// the table lacks, or keeps in a kind, width or scale that would change a
// value (a text cut, a number rounded, a text read as a number), and an
// order table that cannot take back half a save. Columns the file has in
// another but keeping form (char for varchar, text, wider, more decimals)
// pass, so a database set up by hand or by an older program works as it is.
#include <memory>
#include <string>
#include <vector>

namespace orv::data {
class SQL_Connection;
}

namespace orv::tables {

struct SqlLayoutProblem {
  enum class Kind {
    Missing,         // the table lacks the column
    Column,          // the column would not keep what the program writes
    NoTransactions,  // the table's engine keeps what a failed save wrote
  };
  Kind kind = Kind::Column;
  std::string table;   // as the control file names it
  std::string column;  // as the control file names it; empty for NoTransactions
  std::string held;    // the column's type, or the table's engine
  std::string wanted;  // the type the control file gives the column
};

// Every problem of the order and customer tables the database has; a table
// it lacks is no problem here (it is made, or its failure said, elsewhere).
std::vector<SqlLayoutProblem> sqlLayoutProblems(const std::shared_ptr<data::SQL_Connection>& conn);

}  // namespace orv::tables
