#pragma once
// The settings and language files a first start needs, built into the program.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::config {

// Writes every default file that the folder does not hold yet (names compared
// without regard to case); files that exist are never touched. Language files
// are kept as UTF-8 in the sources and written in the ANSI code page of their
// language. False when the folder cannot be made or a file cannot be written.
bool writeDefaultSettings(const std::filesystem::path& folder);

// A language file the start could not bring up to this version.
struct UnfilledLanguageFile {
  std::string name;
  bool held = false;  // another program held its lock past the wait
};

// Brings the language files the folder holds (an earlier version wrote them)
// up to this version: each text of the program's own file that the folder's
// file lacks, holds empty or holds in words an earlier version shipped is
// written in the program's words, in UTF-8 when utf8 says so (see
// languageFilesInUtf8), else in the language's ANSI page; a text the shop
// worded stays. The lock of a file is waited for a few seconds at most;
// what a killed fill left of its temporary file is removed. The folder's
// ".LANG.STAMP" keeps the size, times and identity of files found complete,
// so that a start finding them so again reads none of them. Answers the
// files that could not be written (the program then shows the missing texts
// by number).
std::vector<UnfilledLanguageFile> fillLanguageFiles(const std::filesystem::path& folder, bool utf8);

// The value the shipped file gives the key (an INI file other than a
// language file); none when the file or the key is not shipped.
std::optional<std::string> shippedValue(std::string_view file, std::string_view section,
                                        std::string_view key);

namespace defaults {
struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
  std::string_view sha1;  // of the bytes, in hex
};
// The embedded files as they stand in the sources.
const std::vector<EmbeddedFile>& files();
}  // namespace defaults

}  // namespace orv::config
