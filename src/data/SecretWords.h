#pragma once
// The one list of words that say a name (an INI key, a table field, an SQL
// column, a word in a log) holds a secret, in German and English. Both the
// SQL layer, which keeps such values out of its logs, and the support
// archive, which keeps them out of its copies, ask here.
#include <string_view>

namespace orv::data {

// A password, a key, a token, a PIN or credentials: "PASSWORD", "PASSWORT",
// "KENNWORT", "SMTPPASS", "PWD", "APIKEY", "PRIVATEKEY", "ACCESSKEY",
// "PASSPHRASE", "TOKEN", "SECRET", "PIN", "AUTH", "CREDENTIALS" (letter case
// and the marks that join words aside).
bool namesSecret(std::string_view name);
// An account to log in with: "USER", "USERNAME", "UID", "LOGIN", "ACCOUNT",
// "BENUTZER", "KONTO". A user's name is no secret of its own, so the SQL
// layer logs these; the support archive keeps them out.
bool namesAccount(std::string_view name);

}  // namespace orv::data
