#pragma once
// The profile-string functions that settings objects read and write INI
// files with, under the names and argument order of the Windows functions
// they stand in for. The file is a path in the program's form
// ("..\SYSTEM\FRAME.INI", ".\USER.INI"), mapped through platform::hostPath.
// File layout and name matching: see config/IniDocument.h; locking and
// atomic replacement: config/IniFileIo.h. Every call answers from the file
// as it is now: the file is read at every call and parsed again only when
// its bytes differ from those it was parsed from (its times and identity
// cannot tell: a change within the file system's time step keeps them, and
// the file server's clock need not agree with ours). Under a
// config::SettingsReadScope (Settings.h) a file is looked at once per scope.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::config {

// Reads of this thread that look at the disk again while it lives, also
// under an open config::SettingsReadScope (Settings.h).
class UnpinnedReads {
 public:
  UnpinnedReads();
  ~UnpinnedReads();
  UnpinnedReads(const UnpinnedReads&) = delete;
  UnpinnedReads& operator=(const UnpinnedReads&) = delete;

 private:
  bool was_;
};

// Called with the host path of each settings file this process looks at on
// disk, before it looks; none by default. The tests that count how often one
// operation reads its settings set one.
using SettingsLookHook = void (*)(const std::filesystem::path& host);
void setSettingsLookHook(SettingsLookHook hook);
// Tells the hook of a look that reads a settings file otherwise (whole).
void tellSettingsLook(const std::filesystem::path& host);

// The state a read of the file finds now: the same object for as long as
// the file holds the same bytes, another one once they change. One look at
// the file, or none under a config::SettingsReadScope that looked already;
// what is worked out of a file's values may be kept while its state stays.
std::shared_ptr<const void> settingsFileState(std::string_view file);

// buffer receives the key's value, or the default when the section, the key
// or the file is missing, cut to size - 1 characters and ended by a NUL; the
// rest of the buffer is left as it was (it is made size long first). Returns
// the number of characters copied, the NUL not counted.
unsigned long GETPRIVATEPROFILESTRINGA(std::string_view section, std::string_view key,
                                       std::string_view defaultValue, std::string& buffer, unsigned long size,
                                       std::string_view file);

// What GETPRIVATEPROFILESTRINGA copies into its buffer, as a text of its own.
std::string profileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          unsigned long size, std::string_view file);

// Sets the key, creating the file and the section when missing; no value
// (std::nullopt, the Windows 0) removes the key. False when the file could
// not be written or the names cannot be stored.
bool WRITEPRIVATEPROFILESTRINGA(std::string_view section, std::string_view key,
                                std::optional<std::string_view> value, std::string_view file);

// A counter drawn under the file's lock: next gets the key's value (none
// when missing) and answers the value to store, or none to store nothing
// (then false). A change of the same length within one disk sector is
// written in place with one flush (see config::WriteWay::SectorInPlace),
// any other as by
// WRITEPRIVATEPROFILESTRINGA. The lock is held only while next runs and the
// file is written.
bool drawProfileString(
    std::string_view section, std::string_view key, std::string_view file,
    const std::function<std::optional<std::string>(std::optional<std::string_view>)>& next);

// buffer receives every line of the section, each ended by a NUL, the whole
// ended by one more NUL; a section that does not fit is cut and the result is
// size - 2. Returns the number of characters copied, the last NUL not counted.
unsigned long GETPRIVATEPROFILESECTIONA(std::string_view section, std::string& buffer, unsigned long size,
                                        std::string_view file);

// Replaces the lines of the section ("key=value" each); no lines
// (std::nullopt, the Windows 0) removes the whole section.
bool WRITEPRIVATEPROFILESECTIONA(std::string_view section,
                                 const std::optional<std::vector<std::string>>& lines, std::string_view file);

}  // namespace orv::config
