#pragma once
// Where the installation keeps its data, read from key DATAACCESS of one
// section of MEROVANT.INI. Read here only, so that every caller parses the
// value by the same rule.
#include <string_view>

namespace orv::config {

class TIniFile;

// Unset: the key is missing or empty; Other: it holds neither word. Callers
// decide what those mean: the order roads take them as DBF, the catalogue
// readers (which ask for "DBASE") as SQL, and some fall back to a second
// section when the first is Unset.
enum class StorageMode { Unset, Dbf, Sql, Other };

// "DBASE" is Dbf and "SQL" is Sql, blanks around the value trimmed and the
// case as written ("sql" is Other); no settings object at all is Unset.
StorageMode storageMode(const TIniFile* ini, std::string_view section);
StorageMode storageMode(const TIniFile& ini, std::string_view section);
// The same on the program-wide MEROVANT.INI (pub().oLensIni).
StorageMode storageMode(std::string_view section);

// The frame catalogue is read from SQL: DATAACCESS of section MEROVANT, or
// else of section CONFIGURATION, is "SQL" by the rule above. The frame page
// and the frame record choose their storage by this one rule.
bool frameCatalogueInSql();

// DATAACCESS of the section holds "NONE": the installation has no product
// catalogue, so the texts stored with an order stand for it.
bool withoutCatalogue(std::string_view section);

// The word the mode stands for: "DBASE", "SQL", or "" for Unset and Other.
std::string_view storageWord(StorageMode mode);

}  // namespace orv::config
