#pragma once
// Where the installation keeps its data, read from key DATAACCESS of the
// sections of MEROVANT.INI. Every caller asks storageFor with what it reads
// or writes; which section decides, and what a missing key means, is kept
// here once per kind of data.
#include <string>
#include <string_view>

namespace orv::config {

class TIniFile;

// Unset: the key is missing or empty; Other: it holds neither word.
enum class StorageMode { Unset, Dbf, Sql, Other };

// What a caller keeps or reads. Each kind has its own rule (StorageMode.cpp).
enum class StoragePurpose {
  // The order tables: the order window's save and load, the order list, the
  // send, the calculation, individual and information windows, the imports
  // and exports of orders, the duplicate check and the SQL start.
  Orders,
  // The customer table: the customer search and the order sheet's look-up.
  Customers,
  // The user session table of the session thread.
  Sessions,
  // The product catalogue: lens products, lens selection, the supplier
  // look-up, the frame record's reads and the catalogue imports.
  Catalogue,
  // The option product record and the promotion page's lens list.
  Options,
  // Whether a lens product record holds an SQL connection.
  ProductConnection,
  // The frame catalogue page and the frame record's SQL objects.
  Frames,
  // The installation's own section: the settings window and its user page,
  // the shape and lens pages' SQL cases, the contact entry of a save, the
  // product checks of the b2b and VCA imports, the order sheet's customer
  // flag.
  Installation,
};

// An installation has one storage: the word of [MEROVANT], or of
// [CONFIGURATION] while [MEROVANT] names no store ("NONE" in
// [CONFIGURATION] says only that no catalogue is installed). While the two
// keys name the two stores, orders are Other (every order road refuses) and
// the start ends saying so (storageSplitWords); what asks regardless gets
// its kind's own section: the catalogue Dbf, frames and the product
// connection Sql, Installation [CONFIGURATION]'s word, the rest [MEROVANT]'s.
// Orders: [MEROVANT] as written, else [CONFIGURATION] as written; neither
// key is Dbf; a word that names neither store is Other.
// Customers: the installation's storage, Dbf without one.
// Sessions, Options, Catalogue: Dbf when the installation's storage is Dbf,
// else Sql.
// ProductConnection: Sql when the installation's storage is Sql, or when
// [KESTROLIN] or [PELLUCAST] says "SQL", else Dbf.
// Frames: Sql when the installation's storage is Sql, else Dbf.
// Installation: the installation's storage, Unset without one.
// No settings object at all reads as no keys.
StorageMode storageFor(StoragePurpose purpose, const TIniFile* ini);
// The same on the program-wide MEROVANT.INI (pub().oLensIni).
StorageMode storageFor(StoragePurpose purpose);

// The two DATAACCESS keys of the installation. Only the values: naming the
// file that holds each looks at the disk, so only the words below do it.
struct DataAccessKeys {
  StorageMode own = StorageMode::Unset;            // [MEROVANT]
  StorageMode configuration = StorageMode::Unset;  // [CONFIGURATION], "NONE" as no key
  // The two keys name the two stores.
  bool split() const;
  // The one storage both name: [MEROVANT]'s store, else [CONFIGURATION]'s;
  // Unset when neither names one.
  StorageMode named() const;
};
DataAccessKeys dataAccessKeys(const TIniFile* ini);
// The same on the program-wide MEROVANT.INI.
DataAccessKeys dataAccessKeys();
// The words of keys that split the installation: both keys with the file
// holding each and its value, what to set and where each choice finds the
// stored orders and the catalogue; empty while they agree.
std::string storageSplitWords(const TIniFile* ini);
// The same on the program-wide MEROVANT.INI.
std::string storageSplitWords();

// The key of one section as written: "DBASE" is Dbf and "SQL" is Sql, blanks
// around the value trimmed and the case as written ("sql" is Other); no
// settings object at all is Unset. Only the rules above call it.
StorageMode storageMode(const TIniFile* ini, std::string_view section);
StorageMode storageMode(const TIniFile& ini, std::string_view section);
// The same on the program-wide MEROVANT.INI.
StorageMode storageMode(std::string_view section);

// DATAACCESS of the section holds "NONE": the installation has no product
// catalogue, so the texts stored with an order stand for it.
bool withoutCatalogue(std::string_view section);

// The word the mode stands for: "DBASE", "SQL", or "" for Unset and Other.
std::string_view storageWord(StorageMode mode);

}  // namespace orv::config
