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

// An index of one of the program's own tables: its file beside the table,
// its tag and its key expression.
struct OwnIndex {
  std::string file;
  std::string tag;
  std::string key;
};

// A field as an earlier release made the table: without it (width 0), or
// as a narrower text.
struct EarlierField {
  std::string name;
  int width = 0;
};

// The one definition of each order, sales-frame and customer table, read by
// the first start's make, the registry's open, the start's check and its
// upgrade: the table file, its fields, its indexes and what earlier
// releases made differently.
struct OwnTable {
  std::string file;
  std::vector<platform::dbf::FieldInfo> fields;
  std::vector<OwnIndex> indexes;
  // Indexes only the editions that index the end customer open.
  std::vector<OwnIndex> consumerIndexes;
  std::vector<EarlierField> earlier;
};
// Nullopt for any other alias.
std::optional<OwnTable> ownTable(const std::string& alias);

// The fields of the order, sales-frame and customer tables; nullopt for
// any other alias.
std::optional<std::vector<platform::dbf::FieldInfo>> ownTableFields(const std::string& alias);

// The fields a table held as given has in the current layout: every field
// kept as it is, the fields earlier releases made the table without added,
// the texts they made narrower as wide as the program makes them.
std::vector<platform::dbf::FieldInfo> currentFields(const std::string& alias,
                                                    const std::vector<platform::dbf::FieldInfo>& held);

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
