#pragma once
// Whether the installation keeps its orders in SQL or in dBase tables.
#include <string_view>

namespace orv::config {
class TIniFile;
}

namespace orv::order {

// Exactly "SQL" (blanks around it trimmed) under key DATAACCESS of the given
// section of MEROVANT.INI; anything else, or no settings, means DBF.
bool isSqlStorage(const config::TIniFile* lensIni, std::string_view section = "CONFIGURATION");
// The same on the program-wide MEROVANT.INI.
bool isSqlStorage(std::string_view section = "CONFIGURATION");

}  // namespace orv::order
