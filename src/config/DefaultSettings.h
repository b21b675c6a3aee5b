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

// Brings the language files the folder holds (an earlier version wrote them)
// up to this version: each text of the program's own file that the folder's
// file lacks, or holds empty, is added in the file's code page; a text the
// file has stays as the shop worded it. Answers the files that could not be
// written (the program then shows the missing texts by number).
std::vector<std::string> fillLanguageFiles(const std::filesystem::path& folder);

// The value the shipped file gives the key (an INI file other than a
// language file); none when the file or the key is not shipped.
std::optional<std::string> shippedValue(std::string_view file, std::string_view section,
                                        std::string_view key);

namespace defaults {
struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};
// The embedded files as they stand in the sources.
const std::vector<EmbeddedFile>& files();
}  // namespace defaults

}  // namespace orv::config
