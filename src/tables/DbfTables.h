#pragma once
// The program-wide table objects: one DBF_Table per open registered table,
// reached by its public name "oT_" + alias (+ "ARCH" for the archive twin
// of an order table), compared without regard to case. The objects and
// their work areas belong to the GUI thread; a run on a worker opens its
// own tables.
#include <chrono>
#include <string>
#include <vector>

#include "data/dbf/DBF_Table.h"
#include "tables/DbfRegistry.h"

namespace orv::config {
class TIniFile;
}

namespace orv::tables {

// How long a user of the order tables waits for another workstation's
// locks on them (an index held while it stores an order, an order's
// journal) before it is told so: a live writer ends its store within moments.
inline constexpr std::chrono::seconds kOrderTablesWait{5};

struct DbfOpenFlags {
  bool lExclusive = false;
  bool lDeleteIndexes = false;  // delete the NTX files first, so they are built anew
  bool lArchive = false;        // the archive twins in the archive folder
};

// What an open did: whether it went on at all (false only when the archive
// twins were asked for and the archive folder lacks its header table) and the
// public names whose table did not open.
struct DbfOpenResult {
  bool lDone = true;
  std::vector<std::string> aFailed;
};

// The archive folder: PATH/ARCHORD (default "ORDERARCHIVE\") below the
// user's local folder in multi-user local mode.
std::string archiveFolder(const config::TIniFile& ini);

// What a pack or an index build killed midway left beside the tables of
// the registry and the order archive goes, each file logged; never one
// under way elsewhere (it holds its file locked).
void dropCutRewrites(const config::TIniFile& ini, const DbfRegistry& registry);

// Opens the registered tables of a ";" list (unknown aliases skipped) as
// public objects and commits all work areas. An index of an order table
// that another workstation holds is waited for kOrderTablesWait at most.
DbfOpenResult openDbfTables(const std::string& cList, const config::TIniFile& ini,
                            const DbfOpenFlags& flags = {});
bool OPEN_DBF_TABLE(const std::string& cList, const config::TIniFile& ini, bool lExclusive = false,
                    bool lDeleteIndexes = false, bool lArchive = false);
// Closes and releases the objects of a ";" list of names as they follow
// "oT_"; a name without an object is passed over.
bool CLOSE_DBF_TABLE(const std::string& cList = "");

// Closes the listed tables and opens them again for exclusive use. When one
// of them does not open so, all are closed and opened shared again and the
// result is false: a run that needs them alone must not go on.
bool reopenExclusive(const std::string& cList, const config::TIniFile& ini);

// The object of a public name as it follows "oT_" ("LensType",
// "OrdHeadArch"), or null.
data::DBF_Table* dbfTable(const std::string& name);
// Whether the object of a name holds an open table.
bool dbfTableOpen(const std::string& name);

// The aliases the program opens at start: the order, product and sales
// tables, customers by edition, and the optional product tables present.
std::string startupTableList(const config::TIniFile& ini);
// The same for an installation with SQL storage: the DBF tables it keeps.
std::string sqlStartupTableList(const config::TIniFile& ini);
// Closes the start-up list and, when they were opened, the archive twins.
void closeStartupTables(const config::TIniFile& ini);

}  // namespace orv::tables
