#pragma once
// SQL text that differs by server type ("MSSQL", "MYSQL", "ORA", "ACCESS";
// any other value, "UNKNOWN" included, takes the last branch of each
// function). Without a server type the functions use cPubServerType.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SqlValue.h"

namespace orv {

using ServerType = std::optional<std::string_view>;

std::string CTODSQL(std::string_view cDate, ServerType cServerType = std::nullopt);
std::string CONCAT_SQL(const std::vector<std::string>& aParts, ServerType cServerType = std::nullopt);
std::string GETDAYFROMDATE_SQL(std::string_view cExpr, ServerType cServerType = std::nullopt);
std::string GETMONTHFROMDATE_SQL(std::string_view cExpr, ServerType cServerType = std::nullopt);
std::string GETYEARFROMDATE_SQL(std::string_view cExpr, ServerType cServerType = std::nullopt);
std::string DTOCSQL(const SqlValue& xValue, ServerType cServerType = std::nullopt);
SqlDate DTODSQL(const SqlValue& xValue, ServerType cServerType = std::nullopt);
std::string ISODTOCSQL(std::string_view cDate, std::string_view cFormat = "ISO");
std::string GETCURRDATE_SQL(ServerType cServerType = std::nullopt);
std::string TRIM_SQL(std::string_view cExpr, ServerType cServerType = std::nullopt);
std::string SUBSTR_SQL(std::string_view cArgs, ServerType cServerType = std::nullopt);
std::string CASTCLOB_SQL(std::string_view cExpr, ServerType cServerType = std::nullopt);
std::string ESCAPEFIELDLIST_SQL(std::string_view cFieldList, ServerType cServerType = std::nullopt);
std::string EMPTYC(std::string_view cText, ServerType cServerType = std::nullopt);
// No default here: an absent server type counts as "any other".
std::string CREATEMAXSELECT(std::string_view cStmt, long nMaxRows, std::string_view cServerType = {});
// yyyy-mm-dd... text to a date; anything that is no real day gives the blank date.
SqlDate CONVERTDATE(std::string_view cDate);

// ---- Literals of values written into statement text (logs, generated text).

// Where a literal stands: the VALUES and SET lists convert text to the ANSI
// code page and write ACCESS dates in display form; conditions do not.
enum class LiteralPlace { Values, Condition };

// A text between single quotes that the server reads back unchanged: single
// quotes doubled. On MYSQL the connection runs with NO_BACKSLASH_ESCAPES,
// so a backslash is an ordinary character there too.
std::string SQLSTRING_SQL(std::string_view cText, std::string_view cServerType);
// The literal of a value by its kind: number text, date literal, quoted text
// ("' '" for an empty text on ORA), NULL for an unset value, 1/0 for a logical.
// Text is converted from OEM to ANSI.
std::string SQLLITERAL_SQL(const SqlValue& xValue, std::string_view cServerType,
                           LiteralPlace place = LiteralPlace::Values);
// A column name quoted for the server ([x], "X" / "x", `x`); names are
// quoted as identifiers, the closing quote character doubled.
std::string QUOTENAME_SQL(std::string_view cName, std::string_view cServerType, bool upperOra);

// The date in the program's date format (ACCESS dates, the stamps of the logs).
std::string programDateText(const SqlDate& d);

}  // namespace orv
