#pragma once
// Empty tables for a data folder that has none: the first start of a new
// installation. Only missing files are made; an existing table is never
// replaced.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/DbfTypes.h"

namespace orv::config {
class TIniFile;
}

namespace orv::tables {

// The fields of the order, sales-frame and customer tables; nullopt for
// any other alias.
std::optional<std::vector<platform::dbf::FieldInfo>> ownTableFields(const std::string& alias);

// Fields of the tables another area defines (the catalogue tables).
using TableFields =
    std::function<std::optional<std::vector<platform::dbf::FieldInfo>>(const std::string& alias)>;

// Creates each registered table whose file is missing and whose fields are
// known (own tables first, then otherFields), with its folder; with a list
// in only, just the aliases it names. Returns the aliases created; a table
// that could not be made is logged and skipped.
std::vector<std::string> createMissingTables(const config::TIniFile& ini, const TableFields& otherFields = {},
                                             const std::vector<std::string>& only = {});

// The DBF tables an installation with SQL storage keeps: the product
// catalogue, which the order's price lookup reads from DBF on either
// storage, and the local shape library (orders and sessions are in its
// database).
std::vector<std::string> dbfTablesOfSqlStorage();

// The session table "SYSTEM_USER.DBF" that all workstations share: one
// record per program run.
std::vector<platform::dbf::FieldInfo> sessionTableFields();
// Makes the empty session table file (a program path) with its folder when
// it is missing; false when it could not be made (logged).
bool createSessionTable(const std::string& file);

}  // namespace orv::tables
