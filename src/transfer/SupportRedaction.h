#pragma once
// The copies of settings files and customer tables that go into a support
// archive keep their secrets out: INI values of keys that hold passwords,
// accounts or server addresses become "***", and the password field of a
// customer table is blanked. The originals are not touched.
#include <string>
#include <string_view>

namespace orv::transfer {

// The INI text with the value of every secret key replaced by "***" (line
// ends and everything else kept): passwords, accounts, the servers and the
// proxy the program connects to, in each section the keys its connection
// string takes for account, password or server (data::connectKeyRoles),
// and in a connection string (CONNECT) the account, password and server
// inside it.
std::string redactIniText(std::string_view text);
bool isSecretIniKey(std::string_view section, std::string_view key);

// Blanks the field (name letter case aside) in every record of a dBASE
// table held in bytes; false when the bytes are no table with that field.
bool blankDbfField(std::string& bytes, std::string_view field);

}  // namespace orv::transfer
