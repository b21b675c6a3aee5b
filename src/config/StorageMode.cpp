#include "config/StorageMode.h"

#include <filesystem>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"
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

namespace {

bool namesStore(StorageMode mode) { return mode == StorageMode::Dbf || mode == StorageMode::Sql; }

}  // namespace

bool DataAccessKeys::split() const {
  return namesStore(own) && namesStore(configuration) && own != configuration;
}

StorageMode DataAccessKeys::named() const {
  if (namesStore(own)) return own;
  return namesStore(configuration) ? configuration : StorageMode::Unset;
}

DataAccessKeys dataAccessKeys(const TIniFile* ini) {
  DataAccessKeys keys;
  if (!ini) return keys;
  keys.own = storageMode(*ini, "MEROVANT");
  keys.configuration = storageMode(*ini, "CONFIGURATION");
  if (keys.configuration == StorageMode::Other &&
      platform::allTrim(ini->GetString("CONFIGURATION", "DATAACCESS")) == "NONE")
    keys.configuration = StorageMode::Unset;
  return keys;
}

DataAccessKeys dataAccessKeys() { return dataAccessKeys(pub().oLensIni.get()); }

std::string storageSplitWords(const TIniFile* ini) {
  const DataAccessKeys keys = dataAccessKeys(ini);
  if (!keys.split()) return {};
  // Where each choice finds what is stored: the DBF tables of this folder, or
  // the database the connection section names.
  std::string database = platform::allTrim(ini->GetString("SQL", "DATABASE"));
  if (database.empty()) database = platform::allTrim(ini->GetString("SQL", "DSN"));
  if (database.empty()) database = "[SQL]";
  std::error_code ec;
  const std::string folder = platform::programText(std::filesystem::current_path(ec));
  return text(19117, {Settings(ini).fileHolding("MEROVANT", "DATAACCESS"), std::string(storageWord(keys.own)),
                      Settings(ini).fileHolding("CONFIGURATION", "DATAACCESS"),
                      std::string(storageWord(keys.configuration))}) +
         ".\r\n" + text(19118) + ".\r\n" +
         text(19119, {folder, database, std::string(storageWord(keys.own))}) + ".";
}

std::string storageSplitWords() { return storageSplitWords(pub().oLensIni.get()); }

StorageMode storageFor(StoragePurpose purpose, const TIniFile* ini) {
  const DataAccessKeys keys = dataAccessKeys(ini);
  if (keys.split()) {
    // The start ends on such keys and every order road refuses; what else
    // asks meanwhile gets the section its own rule names.
    switch (purpose) {
      case StoragePurpose::Orders:
        return StorageMode::Other;
      case StoragePurpose::Catalogue:
        return StorageMode::Dbf;
      case StoragePurpose::ProductConnection:
      case StoragePurpose::Frames:
        return StorageMode::Sql;
      case StoragePurpose::Installation:
        return keys.configuration;
      case StoragePurpose::Customers:
      case StoragePurpose::Sessions:
      case StoragePurpose::Options:
        return keys.own;
    }
  }
  const StorageMode named = keys.named();
  switch (purpose) {
    case StoragePurpose::Orders: {
      const StorageMode word = keys.own == StorageMode::Unset ? keys.configuration : keys.own;
      return word == StorageMode::Unset ? StorageMode::Dbf : word;
    }
    case StoragePurpose::Customers:
      return named == StorageMode::Unset ? StorageMode::Dbf : named;
    case StoragePurpose::Sessions:
    case StoragePurpose::Options:
    case StoragePurpose::Catalogue:
      return named == StorageMode::Dbf ? StorageMode::Dbf : StorageMode::Sql;
    case StoragePurpose::ProductConnection:
      if (named == StorageMode::Sql) return StorageMode::Sql;
      for (const char* section : {"KESTROLIN", "PELLUCAST"})
        if (storageMode(ini, section) == StorageMode::Sql) return StorageMode::Sql;
      return StorageMode::Dbf;
    case StoragePurpose::Frames:
      return named == StorageMode::Sql ? StorageMode::Sql : StorageMode::Dbf;
    case StoragePurpose::Installation:
      return named;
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
