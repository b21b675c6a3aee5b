#pragma once
// The import folder of the table runs: the files a delivery unpacks there,
// their protocols, and the monthly archive that keeps what was loaded.
#include <optional>
#include <string>
#include <string_view>

namespace orv::tables {

// Key IMPORT of section PATH of "MEROVANT.INI" (a folder prefix, empty for
// the working folder).
std::string importFolder();

// "Archive" + yyyymm + ".zip" in the folder, for the month of the clock.
std::string monthlyArchive(const std::string& folder);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& programPath);
bool writeWholeFile(const std::string& programPath, std::string_view bytes);
// Appends the text and CR LF; the file is created when missing.
void appendLine(const std::string& programPath, std::string_view text);
void removeFile(const std::string& programPath);

// Copies the file to savName in the folder, deletes the file, adds the copy
// to the monthly archive and deletes the copy when the archive exists
// afterwards (a failed zip leaves the copy in place).
void archiveByMonth(const std::string& folder, const std::string& file, const std::string& savName);

// A table name from a delivered file: letters, digits and "_" only, so it is
// also a part of file names.
bool isPlainTableName(std::string_view name);

}  // namespace orv::tables
