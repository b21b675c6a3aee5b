#pragma once
// Zip archives: packing, extraction, listing and testing through libzip.
//
// The unzip functions share one frame: the library's messages go through
// UNZIPCALLBACK into a temporary message file ("Z<n>.TMP" in the working
// folder), which is read back line by line with READFLATRECORD. The callback
// holds one program-wide handle, so only one unzip, view or test runs at a
// time (a second caller waits).
//
// Extraction and test are limited by [ZIP] of the shared settings (MEROVANT.INI):
// MAXSIZEMB (all entries together, default 2048), MAXENTRIES (default 10000)
// and MAXRATIO (unpacked to packed size of an entry above 1 MB, default 200).
// An archive whose directory passes a limit is refused whole and logged with
// the reason; one that passes it while being read stops there.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

// Packs the files into the archive (created, or extended: an entry of the same
// name, compared without regard to case, is replaced). Entries carry the bare
// file names. The archive is written to a temporary file and renamed, under an
// exclusive lock of the archive, so that packers of other processes wait their
// turn (up to 30 s) instead of dropping each other's entries. True only when
// every file exists and the library wrote the archive.
bool ZIPFILE(const std::vector<std::string>& files, std::string_view archive);
// The same for a caller that tells the user why nothing was written.
struct Packed {
  bool written = false;
  std::string refusedName;  // what this user may not write (ArchiveTurn::refusedName)
  std::string rights;       // its rights in words
};
Packed packFiles(const std::vector<std::string>& files, std::string_view archive);
// One file; without an archive name the archive is the file name cut after its
// first "." followed by "ZIP" (ORDERS.DBF gives ORDERS.ZIP).
bool ZIPFILE(std::string_view file, std::string_view archive = {});

// One packer's turn at an archive, as ZIPFILE takes it: the archive's lock
// (waiting up to 30 s for packers of other processes and workstations) and
// the archive opened for adding. Under the lock it first takes away what
// killed packers left in the archive's folder: libzip's temporary copies
// ("<archive>.XXXXXX", of this archive and of any other that no packer
// holds, with that other archive when it has no bytes); an empty archive of
// its own is opened as one without entries. No other packer reads or
// rewrites the archive while the turn lasts, so a name chosen against its
// entries stays free until pack. A turn ended without pack leaves the
// archive as it was (an empty one the lock made is removed).
class ArchiveTurn {
 public:
  explicit ArchiveTurn(std::string_view archive);
  ~ArchiveTurn();
  ArchiveTurn(const ArchiveTurn&) = delete;
  ArchiveTurn& operator=(const ArchiveTurn&) = delete;

  // False when the archive could not be locked or opened; problem() says why.
  explicit operator bool() const;
  const std::string& problem() const { return problem_; }
  // The turn was refused because this user may not write the archive (or
  // make it in its folder): refusedName() names the archive, or its folder
  // where the archive is not there, and rights() its rights in words;
  // both empty otherwise.
  const std::string& refusedName() const { return refusedName_; }
  const std::string& rights() const { return rights_; }

  // True when the archive has an entry of that name, letter case not counting.
  bool holds(std::string_view entry) const;

  struct Entry {
    std::string name;            // the entry's name
    std::filesystem::path file;  // the file packed under it
  };
  // Adds the files (an entry of the same name is replaced) and writes the
  // archive; ends the turn. False with problem() when nothing was written.
  bool pack(const std::vector<Entry>& entries);

 private:
  struct State;
  std::unique_ptr<State> s_;
  std::string archive_;
  std::string problem_;
  std::string refusedName_;
  std::string rights_;
};

// Extracts every entry into the target folder and returns the extracted names
// (bare names, or the full names as written when fullNames is true). Entries
// that are absolute or would leave the target folder are refused and logged;
// so is an archive past the limits above.
std::vector<std::string> UNZIPFILE(std::string_view archive, std::string_view target = ".\\",
                                   bool fullNames = false, bool restoreFolders = false);

// The entries of an archive: bare names, or with details one field list per
// entry: name, size, packed size, date (yyyymmdd), time (hh:mm:ss).
std::vector<std::vector<std::string>> VIEWZIPDETAILS(std::string_view archive);
std::vector<std::string> VIEWZIP(std::string_view archive);

// True when reading every entry (with its check sum) recorded no message; an
// archive past the limits above records one.
bool TESTUNZIP(std::string_view archive);

// True when the file is one zip archive from its first byte to its last:
// its end record closes the file and its directory ends where that record
// (or its Zip64 form) begins, so that nothing stands before, between or
// after, such as a second archive behind the first. The library reads such
// a file from its last end record alone.
bool isOneWholeArchive(std::string_view archive);

// The message sink of the unzip frame. With a temporary file name it creates
// that file and keeps its handle; with close it closes the handle; otherwise it
// records a library message (21 and 22: the text; 15: its second field).
void UNZIPCALLBACK(int number, std::string_view text, std::string_view tempFile = {}, bool close = false);

// The fields of a library message: the texts before each "|".
std::vector<std::string> SPLITZIPMESSAGE(std::string_view text);

// Reads one CR LF record from an open file. With a record number the file is
// rewound first and number - 1 records are skipped. A last piece without CR
// gives the empty text and goes to *unfinished when given.
std::string READFLATRECORD(std::FILE* file, std::optional<int> record = std::nullopt,
                           std::string* unfinished = nullptr);

// Registers the functions above by name.
void registerZipFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
