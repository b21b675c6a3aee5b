#include "config/StorageMode.h"

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"

namespace orv::config {

StorageMode storageMode(const TIniFile& ini, std::string_view section) {
  const std::string value = platform::allTrim(ini.GetString(section, "DATAACCESS"));
  if (value == "SQL") return StorageMode::Sql;
  if (value == "DBASE") return StorageMode::Dbf;
  return value.empty() ? StorageMode::Unset : StorageMode::Other;
}

StorageMode storageMode(const TIniFile* ini, std::string_view section) {
  return ini ? storageMode(*ini, section) : StorageMode::Unset;
}

StorageMode storageMode(std::string_view section) { return storageMode(pub().oLensIni.get(), section); }

bool frameCatalogueInSql() {
  return storageMode("MEROVANT") == StorageMode::Sql || storageMode("CONFIGURATION") == StorageMode::Sql;
}

bool withoutCatalogue(std::string_view section) {
  return pub().oLensIni && pub().oLensIni->GetString(section, "DATAACCESS") == "NONE";
}

std::string_view storageWord(StorageMode mode) {
  switch (mode) {
    case StorageMode::Sql:
      return "SQL";
    case StorageMode::Dbf:
      return "DBASE";
    case StorageMode::Unset:
    case StorageMode::Other:
      break;
  }
  return "";
}

}  // namespace orv::config
