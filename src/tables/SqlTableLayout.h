#pragma once
// The layout of the SQL order and customer tables as a database holds them,
// against the program's own control file (its columns, keys and the columns
// the order tables are joined on): a column the program writes that the
// table lacks, or keeps in a kind, width or scale that would change a value
// (a text cut, a number rounded, a text read as a number, a minus sign
// refused), a key the save finds its rows by that is missing or a unique key
// that would refuse what it writes, a column the program does not know that
// takes no row it writes, a joined column in another collation, and an order
// table that cannot take back half a save. Columns the file has in another
// but keeping form (char for varchar, text, wider, more decimals) pass, so a
// database set up by hand or by an older program works as it is.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::data {
class SQL_Connection;
}

namespace orv::tables {

struct SqlLayoutProblem {
  enum class Kind {
    Missing,         // the table lacks the column
    Column,          // the column would not keep what the program writes
    Unsigned,        // a number column that takes no value below zero
    NoTransactions,  // the table's engine keeps what a failed save wrote
    KeyMissing,      // no unique key over the columns the save finds a row by
    KeyRefuses,      // a unique key that two rows the program writes may share
    NoValue,         // a column the program does not write that takes no row without a value
    Generated,       // a column the database computes, which takes no value written
    Collation,       // a column the program joins on in another collation than its partner's
  };
  Kind kind = Kind::Column;
  std::string table;   // as the control file names it
  std::string column;  // as the control file (or, for a shop's own column, the database) names it
  std::string held;    // the column's type or collation, the key's columns, or the table's engine
  std::string wanted;  // the type, key columns or collation the program needs
  std::string other;   // the key's name; the partner table; why an engine change failed
  long rows = 0;       // Missing: the rows the table holds, which would get no value
};

// Every problem of the order and customer tables the database has; a table
// it lacks is no problem here (it is made, or its failure said, elsewhere).
// On a MySQL-family server in two questions for all tables.
std::vector<SqlLayoutProblem> sqlLayoutProblems(const std::shared_ptr<data::SQL_Connection>& conn);

// Whether the last check found the table's unique key over more columns
// than the program finds its rows by (a primary key over OrdNumb and
// Reference, say): such a key refuses no taken order number, so the save
// looks for the number itself.
bool sqlKeyWiderThanNumber(std::string_view table);

// The tables an order is kept in (live, archived, being imported), where a
// failed write must leave nothing.
bool orderTableSavedTogether(std::string_view table);
std::vector<std::string> orderTablesSavedTogether();

// Whether an order table may lack the column where it holds orders: a column
// a later layout added, which the stored orders never had. Any other column
// was made by every release; missing, it was renamed or dropped by another
// hand, and an empty one in its place would lose what the orders hold.
bool addedByLaterLayout(std::string_view table, std::string_view column);

// The user's words for one problem (what the column, key or engine is and
// what to change), as the start and a refused save tell it.
std::string sqlLayoutProblemWords(const SqlLayoutProblem& p);

// The start found the tables as the program needs them: a mark of each
// table's definition (its kind, engine and the time the server last wrote
// it, which any change of a column, key or engine renews) is kept for this
// run.
void noteSqlLayoutChecked(const std::shared_ptr<data::SQL_Connection>& conn);
// Whether a start's check left its marks for the connection's database.
bool sqlLayoutWatched(const std::shared_ptr<data::SQL_Connection>& conn);
// The problems of tables another hand changed since the start's check (one
// question when nothing changed); none when nothing changed, when no start
// checked the tables in this run, or where the server has no catalogue to
// ask. A change that keeps every value is kept as the new mark.
std::vector<SqlLayoutProblem> sqlLayoutChangedSinceStart(const std::shared_ptr<data::SQL_Connection>& conn);
// The user's words for the tables changed since the start's check, each in
// the text given (its table and the problem's words); "" when none changed.
std::string sqlLayoutChangedWords(const std::shared_ptr<data::SQL_Connection>& conn, long text);
// The same, looked at by the tables given alone (a save's own, by their
// exact names): every problem is told once one of them changed. hold: the
// look reads the tables too, so the open transaction holds them and their
// layout stays as seen until it ends; a change another hand makes meanwhile
// waits for it. Without, a look made after the transaction's writes tells
// the layout they went into (each write holds its table).
std::string sqlLayoutChangedWords(const std::shared_ptr<data::SQL_Connection>& conn, long text,
                                  const std::vector<std::string>& tables, bool hold);
struct SqlEngineChange {
  std::string table;
  std::string engine;  // the engine it was kept by
  long rows = 0;       // the rows it holds, all kept
};

// Brings each order table of a NoTransactions problem to InnoDB, every row
// kept, and takes its problem away; a table the server does not change keeps
// its problem, with the server's reason in other.
std::vector<SqlEngineChange> makeTransactional(const std::shared_ptr<data::SQL_Connection>& conn,
                                               std::vector<SqlLayoutProblem>& problems);

}  // namespace orv::tables
