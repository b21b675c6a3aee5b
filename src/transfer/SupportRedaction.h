#pragma once
// The copies of settings files and customer tables that go into a support
// archive keep their secrets out: INI values of keys that hold passwords,
// accounts or server addresses become "***", and the password field of a
// customer table is blanked. The originals are not touched.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv::transfer {

// The INI text with the value of every secret key replaced by "***" (line
// ends and everything else kept): passwords, accounts, the servers and the
// proxy the program connects to, in each section the keys its connection
// string takes for account, password or server (data::connectKeyRoles),
// and in a connection string (CONNECT, also in quotes) the account,
// password and server inside it.
std::string redactIniText(std::string_view text);
// The same, with the keys of alsoSecret ("SECTION\nKEY", upper case)
// masked as well.
std::string redactIniText(std::string_view text, const std::set<std::string>& alsoSecret);
bool isSecretIniKey(std::string_view section, std::string_view key);
// Whether a file is a settings file, whose values run to their line's end:
// one named so ("USER.INI", a kept "TABLE.INI~") or holding a section head,
// whatever its name. In any other text (a log) a value ends where the text
// itself ends it, so what follows it on the line stays for support.
bool isSettingsText(std::string_view name, std::string_view text);

// The keys ("SECTION\nKEY", upper case) that the connection strings built
// of one settings file as the program reads it carry as account, password
// or server: texts holds the file's overlays, the one asked first first,
// and the file itself last; a key reads as the first of them that gives it
// a value. An Oracle login in USER.INI (DATABASE) with the driver and port
// in MEROVANT.INI is a login only so.
std::set<std::string> connectionSecretsOfChain(const std::vector<std::string>& texts);

// Any text (a log, a copy of a settings file under another name, a remark)
// with the value after every key that names a password, an account or a
// server ("PWD=", "UID =", "User ID=", "PROXY_PASSWORD=", "SERVER01="),
// wherever it stands and however it is quoted, replaced by "***"; so is
// the account of an address ("ftp://acc:pw@host").
std::string redactSecretText(std::string_view text);

// The values a settings text holds secret: of every secret key
// (isSecretIniKey, and the keys of alsoSecret, "SECTION\nKEY" upper case)
// as they stand and, where enciphered, deciphered; and the account,
// password and server inside a connection string. Values shorter than four
// characters are left to the rules by key: masked wherever they stand, they
// would eat the words around them.
std::set<std::string> heldSecretValues(std::string_view iniText,
                                       const std::set<std::string>& alsoSecret = {});

// The text with every place where one of the values stands masked ("***"),
// however it is written there: as it is, in UTF-16, as hexadecimal digits,
// escaped letter by letter ("%41", "\x41", "\u0041", "&#65;"), inside
// Base64 (of the value or of its UTF-16; the whole Base64 word goes), and
// cut onto the next lines anywhere.
std::string maskHeldSecrets(std::string_view text, const std::set<std::string>& values);

// Blanks the field (name letter case aside) in every record of a dBASE
// table held in bytes; false when the bytes are no table with that field.
bool blankDbfField(std::string& bytes, std::string_view field);
// Blanks every field whose name says it holds a secret (data/SecretWords.h);
// the number of such fields, -1 for bytes that are no table.
int blankSecretDbfFields(std::string& bytes);

// The text in bytes through redact in the encoding it came in: UTF-16 with
// or without its byte order mark is redacted as the text it holds and
// written back so; anything else as it is, a stray NUL and all.
std::string redactInItsEncoding(std::string_view bytes,
                                const std::function<std::string(std::string_view)>& redact);

}  // namespace orv::transfer
