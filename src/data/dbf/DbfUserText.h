#pragma once
// What the table object tells the user when a table or an index cannot be
// used, in the program's language: the file and why, as far as the engine's
// answer shows it; the whole answer goes to the log.
#include <filesystem>
#include <string>

namespace orv::data {

// The language text that says why, from the engine's answer: another
// workstation holds it, a full disk, a file whose rights shut this user out,
// a link or a second name (a hard link) at its name, a folder that takes no
// file, else the log.
long dbfReasonText(const std::string& engineWhy);
// Whether such a text names what the shop can mend (a full disk, rights, a
// link at the name), rather than a wait or the log.
bool dbfReasonToMend(long reason);
// Whether that answer says another workstation holds the file (a lock or
// exclusive use), rather than that it is damaged or missing.
bool dbfHeldElsewhere(const std::string& engineWhy);
// An index file the engine names, as the settings name it: its folder and
// its name, or its name alone where the tables lie in the working folder.
std::string indexShownName(const std::filesystem::path& file);
// The engine's last answer on this thread: why an open that left no work
// area failed.
std::string dbfEngineAnswer();

// Another program replaced or rewrote a table or memo file, or built an
// index anew by another key, since this program opened it: the user's
// words naming that file, from the engine's answer; empty for any other.
std::string changedElsewhereText(const std::string& engineWhy);

std::string tableMissingText(const std::string& file);
std::string tableNotOpenedText(const std::string& file, bool busy, const std::string& engineWhy);
std::string indexMissingText(const std::string& file);
std::string indexNotUsableText(const std::string& file, bool present, const std::string& engineWhy);
std::string recordNotAddedText(const std::string& table, bool busy, const std::string& engineWhy);
std::string recordNotLockedText(const std::string& table, long record, bool busy,
                                const std::string& engineWhy);
// ZAP and PACK: the table could not be had alone, or not opened again after.
std::string maintenanceRefusedText(const std::string& table, bool pack);
std::string notReopenedText(const std::string& table);
// A walk of the table its index ended before the last record: another
// program rebuilds the index (rebuilt), or the engine's answer says why.
std::string walkCutShortText(const std::string& table, bool rebuilt, const std::string& engineWhy);

}  // namespace orv::data
