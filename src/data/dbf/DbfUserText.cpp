/*
 * Turns the engine's answer into the user's words by looking for fixed phrases in it. A reason is
 * mostly a text number, which the message functions hand on as a parameter of their own text; a
 * changed file or a held index gives finished words instead. The phrases must match the engine's
 * wording exactly, case included: an answer that matches none falls to the text that points to the
 * log. Nothing is kept here between calls.
 */
#include "data/dbf/DbfUserText.h"

#include <filesystem>
#include <string_view>

#include "config/LanguageText.h"
#include "platform/Paths.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"

namespace orv::data {

namespace {

bool holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A caller that already knows of a conflict passes busy, and the answer is then not looked at.
long reasonOf(bool busy, const std::string& engineWhy) { return busy ? 98705 : dbfReasonText(engineWhy); }

// The index file whose lock another user kept past the wait, as the
// engine's answer names it; empty where it names none.
std::filesystem::path heldIndexOf(const std::string& engineWhy) {
  static constexpr std::string_view kHead = "index file ", kHeld = " stays locked by another user";
  const size_t head = engineWhy.find(kHead), held = engineWhy.find(kHeld);
  // "index file data/a.ntx stays locked by another user" gives head 0 and held 21, so the name is
  // the 10 characters from 11 on. The last test keeps the unsigned length from wrapping when the
  // phrases stand the other way round.
  if (head == std::string::npos || held == std::string::npos || held < head + kHead.size()) return {};
  return engineWhy.substr(head + kHead.size(), held - head - kHead.size());
}

// The reason as words where a file was changed under the program, which
// they name, or where the workstation that holds an index is storing an
// order (it may be stopped there); else as the reason's text number.
config::LangParam reasonWords(bool busy, const std::string& engineWhy) {
  // A known conflict outranks a changed file, though not the named holder of an index below.
  if (std::string words = changedElsewhereText(engineWhy); !busy && !words.empty()) return words;
  if (const std::filesystem::path index = heldIndexOf(engineWhy); !index.empty())
    if (const std::string orders = platform::dbf::indexHolder(index); !orders.empty())
      return config::text(99400, {indexShownName(index), orders});
  return reasonOf(busy, engineWhy);
}

}  // namespace

std::string indexShownName(const std::filesystem::path& file) {
  // "data/a.ntx" is shown as "data\a.ntx"; "a.ntx" and "./a.ntx" are shown as "a.ntx".
  const std::filesystem::path folder = file.parent_path().filename();
  std::string name = platform::programText(file.filename());
  if (folder.empty() || folder == ".") return name;
  return platform::programText(folder) + "\\" + name;
}

std::string changedElsewhereText(const std::string& engineWhy) {
  std::string file;
  bool index = false;
  if (!platform::dbf::changedUnderFile(engineWhy, &file, &index)) return {};
  return config::text(index ? 98720 : 98721, {file});
}

long dbfReasonText(const std::string& engineWhy) {
  // The first match wins, so an answer that speaks of a lock and of denied permission counts as a
  // wait, not as something to mend.
  if (holds(engineWhy, "locked by another user") || holds(engineWhy, "in use by another")) return 98705;
  if (holds(engineWhy, "No space left")) return 98706;
  // The file itself, its folder being writable: the rights it has shut this user out.
  if (holds(engineWhy, "this user may not open the file")) return 98716;
  if (holds(engineWhy, "a link stands at its name")) return 98717;
  if (holds(engineWhy, "second name of another file")) return 98718;
  if (holds(engineWhy, "Permission denied") || holds(engineWhy, "Read-only file system") ||
      holds(engineWhy, "Not a directory"))
    return 98707;
  return 98708;
}

// 98715 is no result of dbfReasonText; walkCutShortText uses it for an index being rebuilt, which
// is a wait too.
bool dbfReasonToMend(long reason) { return reason != 98705 && reason != 98708 && reason != 98715; }

bool dbfHeldElsewhere(const std::string& engineWhy) { return dbfReasonText(engineWhy) == 98705; }

std::string tableMissingText(const std::string& file) { return config::text(98700, {file}); }

std::string tableNotOpenedText(const std::string& file, bool busy, const std::string& engineWhy) {
  return config::text(98701, {file, reasonWords(busy, engineWhy)});
}

std::string indexMissingText(const std::string& file) { return config::text(98702, {file}); }

std::string indexNotUsableText(const std::string& file, bool present, const std::string& engineWhy) {
  return config::text(present ? 98704 : 98703, {file, reasonWords(false, engineWhy)});
}

std::string recordNotAddedText(const std::string& table, bool busy, const std::string& engineWhy) {
  return config::text(98709, {table, reasonWords(busy, engineWhy)});
}

std::string recordNotLockedText(const std::string& table, long record, bool busy,
                                const std::string& engineWhy) {
  return config::text(98710, {table, std::to_string(record), reasonWords(busy, engineWhy)});
}

std::string maintenanceRefusedText(const std::string& table, bool pack) {
  return config::text(pack ? 98712 : 98711, {table});
}

std::string notReopenedText(const std::string& table) { return config::text(98713, {table}); }

std::string walkCutShortText(const std::string& table, bool rebuilt, const std::string& engineWhy) {
  // The rebuild is itself the reason here, so the engine's answer is not used.
  if (rebuilt) return config::text(98714, {table, 98715});
  return config::text(98714, {table, reasonWords(false, engineWhy)});
}

std::string dbfEngineAnswer() { return platform::dbf::workAreas().error(); }

}  // namespace orv::data
