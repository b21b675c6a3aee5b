#pragma once
// Whole text files as the installer handles them: one byte per character
// (ISO 8859-1) in both directions, so a file read and written again keeps
// every byte that was not changed. Paths are program paths ("IMPORT\x.txt"),
// resolved with the Windows rules (names match without regard to case).
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace orv::updater {

// Text is emptied first; a missing or unreadable file leaves it empty.
// Reading stops before the first zero byte.
void readTextFile(std::string_view path, std::string& text);

// Replaces the file as a whole (temporary file renamed over it), so a failed
// write leaves the old content. The installer passes failures over; the
// answer is there for callers that care.
bool writeTextFile(std::string_view path, std::string_view text);
// Characters above 255 cannot be stored in a byte and are written as "?".
bool writeTextFile(std::string_view path, const QString& text);

// Names (without folder) of the plain files in folder matching pattern ("*"
// any run, "?" one character; case ignored), sorted ignoring case. Folders,
// links and hidden files are left out; an empty folder is the working
// directory; a missing one gives an empty list.
void listFiles(std::string_view folder, std::string_view pattern, std::vector<std::string>& names);

// The pattern match of listFiles, for one name.
bool matchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace orv::updater
