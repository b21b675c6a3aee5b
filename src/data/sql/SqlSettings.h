#pragma once
// The settings the SQL layer reads: the connection section of "MEROVANT.INI"
// (through oLensIni) and the user name of "USER.INI" (through oUserIni).
// Tests may put a settings source of their own in place.
#include <memory>
#include <string>
#include <string_view>

namespace orv::data {

class SqlSettings {
 public:
  virtual ~SqlSettings() = default;
  // The key's value without edge blanks, or the default. decipher: the value
  // is stored enciphered (USER, PASS).
  virtual std::string getString(std::string_view section, std::string_view key, std::string_view def = "",
                                bool decipher = false) = 0;
  // Key NAME of section USER of "USER.INI".
  virtual std::string userName() = 0;
  // Key NAME of section USER of "MEROVANT.INI".
  virtual std::string lensUserName() = 0;

  // "YES" true, "NO" false (exactly), the default otherwise.
  bool getLogical(std::string_view section, std::string_view key, bool def = true);
  double getNumber(std::string_view section, std::string_view key, std::string_view def);
};

SqlSettings& sqlSettings();
// nullptr: back to the program's INI objects.
void setSqlSettings(std::shared_ptr<SqlSettings> settings);

}  // namespace orv::data
