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

StorageMode storageFor(StoragePurpose purpose, const TIniFile* ini) {
  const StorageMode own = storageMode(ini, "MEROVANT");
  const StorageMode configuration = storageMode(ini, "CONFIGURATION");
  const bool eitherSql = own == StorageMode::Sql || configuration == StorageMode::Sql;
  const bool eitherDbf = own == StorageMode::Dbf || configuration == StorageMode::Dbf;
  switch (purpose) {
    case StoragePurpose::Orders: {
      const StorageMode named = own == StorageMode::Unset ? configuration : own;
      return named == StorageMode::Unset ? StorageMode::Dbf : named;
    }
    case StoragePurpose::Customers:
      if (own == StorageMode::Dbf) return StorageMode::Dbf;
      return eitherSql ? StorageMode::Sql : StorageMode::Dbf;
    case StoragePurpose::Sessions:
    case StoragePurpose::Options:
      return own == StorageMode::Dbf ? StorageMode::Dbf : StorageMode::Sql;
    case StoragePurpose::Catalogue:
      return eitherDbf ? StorageMode::Dbf : StorageMode::Sql;
    case StoragePurpose::ProductConnection:
      for (const char* section : {"MEROVANT", "KESTROLIN", "PELLUCAST", "CONFIGURATION"})
        if (storageMode(ini, section) == StorageMode::Sql) return StorageMode::Sql;
      return StorageMode::Dbf;
    case StoragePurpose::Frames:
      return eitherSql ? StorageMode::Sql : StorageMode::Dbf;
    case StoragePurpose::Installation:
      // An installation set up with [MEROVANT] alone has that one store.
      return configuration == StorageMode::Unset ? own : configuration;
  }
  return StorageMode::Dbf;
}

StorageMode storageFor(StoragePurpose purpose) { return storageFor(purpose, pub().oLensIni.get()); }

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
