#pragma once
// The DBF table registry: for every alias of the program, the folder, table
// file and NTX indexes it is opened from. Built afresh on every call from
// the folder settings, the user session and the edition, so a changed
// setting takes effect at the next open.
#include <string>
#include <vector>

#include "data/dbf/DBF_Table.h"

namespace orv::config {
class TIniFile;
}

namespace orv::tables {

struct DbfTableEntry {
  std::string cAlias;   // upper case; the work-area alias
  std::string cFolder;  // put in front of every file name, no separator added
  std::string cFile;
  std::vector<data::DbfIndexEntry> aIndex;
};
using DbfRegistry = std::vector<DbfTableEntry>;

// The user's local folder when the session works in multi-user local mode
// (pub().oPubUser an object, lMulti true, cType exactly "LOCAL"); else "".
// Order, sales and archive folders lie below it; products and customers
// never do.
std::string userLocalFolder();

// Folders come from section PATH of ini; the edition switch (MEROVANT/TYPE
// "QOD") always from pub().oLensIni.
DbfRegistry SET_DBF_TABLE(const config::TIniFile& ini);

// The entry of an alias (exact, upper case), or null.
const DbfTableEntry* findEntry(const DbfRegistry& registry, const std::string& alias);

// Whether the table file of an alias (exact, upper case) stands where the
// registry opens it from: its folder of section PATH, which a first start
// leaves empty (the data folder itself). False for an alias it does not know.
bool tableFileExists(const config::TIniFile& ini, const std::string& alias);
// The same with the program's settings (pub().oLensIni); false without them.
bool tableFileExists(const std::string& alias);

}  // namespace orv::tables
