#pragma once
// ODBC connection strings: built from the keys of a connection section, with
// values quoted where they would break the string, and masked for the logs.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::data {

struct SqlConnectKeys {
  std::string dsn, driver, server, user, pass, port, database, trust, connect;
};

// A value as it may stand after "KEY=": in braces ("}" doubled) when it holds
// ";", "{", "}", "=" or begins or ends with a blank; unchanged otherwise.
std::string quoteConnectValue(std::string_view value);

// The string by the first rule that applies: CONNECT as it stands, a data
// source, Oracle with a port, a port, or driver/server/database; then
// Trusted_Connection when TRUST is set.
std::string buildConnectString(const SqlConnectKeys& k);

// What the drivers take a keyword of a connection string for: besides the
// keywords buildConnectString writes, the drivers' own names (SQL Server's
// Address and Addr, which override Server; MariaDB's USER and PASSWORD;
// the data source of Oracle and Access in DBQ).
enum class ConnectRole { Other, Account, Password, Server };
ConnectRole connectKeywordRole(std::string_view keyword);

// The settings keys ("DSN", "DRIVER", "SERVER", "USER", "PASS", "PORT",
// "DATABASE", "TRUST", "CONNECT") whose values the string buildConnectString
// makes of k carries as account, password or server, each with its role:
// Oracle with a port, for one, logs in with DATABASE. An empty value plays
// no role.
std::vector<std::pair<std::string, ConnectRole>> connectKeyRoles(const SqlConnectKeys& k);

// Which values maskConnectString replaces: the passwords, or the whole
// account (account, password and server) for text that leaves the
// installation.
enum class ConnectSecrets { Passwords, Account };

// The string with the value of every such key replaced by "***", braced
// values included.
std::string maskConnectString(std::string_view connStr, ConnectSecrets which = ConnectSecrets::Passwords);

// Any text (a log line, a driver message) with the value after every
// "PWD=" and "PASSWORD=" (case ignored) replaced by "***": a braced value to
// its closing brace, another one to the next ";" or line end.
std::string maskSecrets(std::string_view text);

// The values the string gives an account, a password or a server, each as
// the driver takes it (braces and the doubled "}" inside them undone).
std::vector<std::string> connectSecretValues(std::string_view connStr);

// Whether the string sets the key (case ignored), e.g. CHARSET or OPTION.
bool connectStringHasKey(std::string_view connStr, std::string_view key);

}  // namespace orv::data
