#pragma once
// The next free order number: the workstation counter in USER.INI (mode
// "INI", optionally tested against the DBF order table), the highest number
// of an SQL order table within a range with a gap search (modes "TABLE" and
// "ARCHIVE", and the temporary table), or the counter table (mode "SYSTEM").
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orv::data {
class SQL_Connection;
class SQL_Select;
}  // namespace orv::data

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util::sql {

struct OrderNumberRequest {
  std::string mode;                                  // empty: key NUMBERMODE, else "INI"
  bool check = false;                                // "INI": test candidates against ORDHEAD
  std::shared_ptr<data::SQL_Connection> connection;  // null: oSQLConnection
  bool host = false;                                 // the host order number (OrdNumbH)
  std::string storeNumber;                           // accepted, not used
  bool side = false;                                 // the side order number (OrdNumbS)
  bool temporary = false;                            // search the temporary order table
  // The statement object of the searches ("TABLE", "ARCHIVE"), on the same
  // connection, so a caller's kept prepared statements serve again; null:
  // one of its own.
  std::shared_ptr<data::SQL_Select> select;
  // "TABLE", "ARCHIVE": a number found taken by another workstation; the
  // number drawn is above it, as the search may read a snapshot of the
  // caller's transaction that does not show that number yet. 0: none.
  double above = 0;
};

// True when a number was found and put into number. Ranges whose first number
// exceeds the last, numbers that do not fit, and failed statements give false.
bool GETORDERNUMBER(double& number, const OrderNumberRequest& request = {});

// The seek of mode "INI" with the check: whether ORDHEAD, or one of the side
// tables, holds records under the 10-character key (the number
// right-aligned). The DBF table registry installs it when it opens ORDHEAD;
// without one the check fails.
using OrderHeadSeek = std::function<bool(std::string_view key10)>;
void setOrderHeadSeek(OrderHeadSeek seek);
// That seek; true (in use) without one.
bool orderNumberInUse(std::string_view key10);

// The date placeholders of PREFIXHOST replaced from yyyymmdd.
std::string replacePrefixDate(std::string prefix, std::string_view yyyymmdd);

// Registers the functions above by name.
void registerOrderNumberFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql
