#pragma once
// The program update: archives fetched from the maker's server (FTP road or
// the SOAP service PROGRAMUPDATE), checked whole and by signature, the
// installer taken from the last fetched archive, and the hand-over to the
// installer prepared through lPubProgUpdate and lPubExit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::transfer::update {

// One entry of a STREAM or FTP archive list: the version text and the
// 1-based slice of the data block.
struct StreamEntry {
  std::string version;
  std::size_t offset = 0;
  std::size_t length = 0;
};

// The entries of the list, or nothing when an entry lacks a field or names a
// slice outside the block (offset from 1, length above 0).
std::optional<std::vector<StreamEntry>> parseStreamList(std::string_view list, std::size_t blockSize);

// Why the archive may not be kept, shared or unpacked: it cannot be read
// whole, its signature "<archive>.sig" is missing or bad under PUBLICKEY of
// [UPDATE] (unless ALLOWUNSIGNED is on and no key is set), an entry fails
// its check sum, or an entry is absolute, leaves the folder or is a link.
// Nothing when it passes.
std::optional<std::string> updateArchiveProblem(std::string_view archive);

// Copies a file through a temporary file beside the target; the target is
// replaced only when the copy has the source's size. False leaves the
// target as it was.
bool copyWhole(std::string_view from, std::string_view to);

// Why an installer placed by an update run no longer is what the run took
// from its checked archive (size and SHA-256 kept in [UPDATE] of USER.INI
// under the file's name in capitals); nothing when it is, or when no run
// placed it. Installed as the hand-over's integrity check at start-up.
std::optional<std::string> installerProblem(const std::filesystem::path& file);

// connected: the caller's network connection is up; comm: the caller's
// Communication object or NIL. True when the update waits for the installer
// and the program is about to end.
bool PROGUPDATEONLINE(const platform::Value& connected = {}, const platform::Value& comm = {});

// The tracer program's update over the SOAP service only; comm: the
// caller's Communication object or NIL. Its archives are checked as the
// program's are; the checked archive is also unpacked into UPDATEPATH of
// [UPDATE] (default the folder IMPORT) when that lies inside the program folder.
bool PROGUPDATETRACERONLINE(const platform::Value& comm = {});

// The tracer program's version on the server (service INFO, entry PLIMBET)
// against [UPDATE] PROGRAM: a newer one is kept in CHECKPROGRAM and PROG.VER
// and offered as AUTOUPDATE + mode says. False when mode does not occur in
// [UPDATE] CHECK or the server gave no version list.
bool GETPROGRAMINFO(const platform::Value& callerComm = {}, const platform::Value& mode = {});
// The reminder of a pending version without the server; false when none.
bool CHECKPROGRAMINFO(const platform::Value& mode = {});

}  // namespace orv::transfer::update
