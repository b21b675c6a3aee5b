#include "config/DefaultSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "config/IniDocument.h"
#include "config/IniFileIo.h"
#include "config/ProfileString.h"
#include "config/SupersededTexts.h"
#include "config/VQ_Language.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/FileLock.h"
#include "platform/NoCase.h"
#include "platform/PlainFile.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

// The file of that name in the folder, its name compared without regard to case.
std::optional<fs::path> present(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (platform::equalsNoCase(it->path().filename().string(), name)) return it->path();
  return std::nullopt;
}

// "LANG_de.INI" or "InfoText_de.txt" -> "de"; empty for other names. These
// files are kept as UTF-8 and written in the language's ANSI code page.
std::string languageOf(std::string_view name) {
  for (const auto& [prefix, suffix] : {std::pair<std::string_view, std::string_view>{"LANG_", ".INI"},
                                       std::pair<std::string_view, std::string_view>{"InfoText_", ".txt"}}) {
    const size_t edges = prefix.size() + suffix.size();
    if (name.size() > edges && platform::equalsNoCase(name.substr(0, prefix.size()), prefix) &&
        platform::equalsNoCase(name.substr(name.size() - suffix.size()), suffix))
      return std::string(name.substr(prefix.size(), name.size() - edges));
  }
  return {};
}

constexpr std::string_view kStampName = ".LANG.STAMP";
// Another start fills a file within milliseconds; a holder past this is
// stuck, and the start goes on without the new texts.
constexpr std::chrono::milliseconds kLockWait{3000};

struct ShippedLanguage {
  ShippedLanguage(const defaults::EmbeddedFile* f, std::string code) : file(f), language(std::move(code)) {}
  const defaults::EmbeddedFile* file;
  std::string language;
  // Of [LANG], "key=value" in UTF-8; read from the file only when a fill
  // needs them, not at a start that finds the files complete.
  const std::vector<std::string>& lines() const {
    std::call_once(parsed_, [this] {
      lines_ = IniDocument(file->bytes).sectionLines("LANG").value_or(std::vector<std::string>{});
    });
    return lines_;
  }

 private:
  mutable std::once_flag parsed_;
  mutable std::vector<std::string> lines_;
};

const std::deque<ShippedLanguage>& shippedLanguageFiles() {
  static const std::deque<ShippedLanguage> all = [] {
    std::deque<ShippedLanguage> out;
    for (const defaults::EmbeddedFile& f : defaults::files()) {
      const std::string language = languageOf(f.name);
      if (!language.empty() && platform::equalsNoCase(f.name.substr(0, 5), "LANG_"))
        out.emplace_back(&f, language);
    }
    return out;
  }();
  return all;
}

// What the stamp holds beside the files' states: the shipped texts, the
// superseded wordings and the code page they are written in.
std::string stampHead(bool utf8) {
  std::string head;
  for (const ShippedLanguage& s : shippedLanguageFiles()) head += std::string(s.file->sha1) + " ";
  char tail[48];
  std::snprintf(tail, sizeof tail, "%016llx %d\n", static_cast<unsigned long long>(supersededWordingsStamp()),
                utf8 ? 1 : 0);
  return head + tail;
}

// The file's identity, size and times: a change of the file, a new file in
// its place, changes them.
std::optional<std::string> stateOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  char text[160];
  std::snprintf(text, sizeof text, "%ju %ju %jd %jd.%09ld %jd.%09ld", static_cast<uintmax_t>(st.st_dev),
                static_cast<uintmax_t>(st.st_ino), static_cast<intmax_t>(st.st_size),
                static_cast<intmax_t>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec,
                static_cast<intmax_t>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec);
  return std::string(text);
}

struct FoundLanguage {
  const ShippedLanguage* shipped;
  fs::path path;
  std::string state;  // as found (stateOf)
};

// The folder's files of the shipped languages: the exact name looked at
// first, the folder read once for the names not found so.
std::vector<FoundLanguage> languageFilesIn(const fs::path& folder) {
  std::vector<FoundLanguage> found;
  std::vector<const ShippedLanguage*> missing;
  for (const ShippedLanguage& s : shippedLanguageFiles()) {
    fs::path exact = folder / std::string(s.file->name);
    if (std::optional<std::string> state = stateOf(exact))
      found.push_back({&s, std::move(exact), std::move(*state)});
    else
      missing.push_back(&s);
  }
  if (missing.empty()) return found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    for (const ShippedLanguage* s : missing)
      if (platform::equalsNoCase(it->path().filename().string(), s->file->name))
        if (std::optional<std::string> state = stateOf(it->path()))
          found.push_back({s, it->path(), std::move(*state)});
  return found;
}

// Writes the program's text into own where own lacks it, holds it empty or
// in words an earlier version shipped; a text the shop worded stays. True
// when own changed.
bool fillTexts(IniDocument& own, const ShippedLanguage& shipped, int page) {
  for (const std::string& line : shipped.lines()) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    if (const auto have = own.valueView("LANG", key); have && !have->empty()) {
      const long number = std::strtol(key.c_str(), nullptr, 10);
      if (!supersededWording(shipped.language, number,
                             platform::convertCodePage(*have, page, platform::kUtf8)))
        continue;
    }
    own.setValue("LANG", key, platform::convertCodePage(line.substr(eq + 1), platform::kUtf8, page));
  }
  return own.changed();
}

// The names of the folder's files a killed writer's temporary file stands for.
std::set<std::string> leftoversIn(const fs::path& folder) {
  std::set<std::string> of;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (const std::optional<std::string> base = platform::atomicTemporaryOf(it->path().filename().string()))
      of.insert(*base);
  return of;
}

// Kept beside the files; written in place, so that a start killed meanwhile
// leaves no temporary file: a stamp cut short matches no folder.
void writeStamp(const fs::path& file, const std::string& text) {
  const int fd = platform::openWalkedFd(file, O_WRONLY | O_CREAT, 0666, false);
  if (fd < 0) return;
  if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
      ::ftruncate(fd, static_cast<off_t>(text.size())) != 0)
    (void)::ftruncate(fd, 0);
  ::close(fd);
}

}  // namespace

std::vector<UnfilledLanguageFile> fillLanguageFiles(const fs::path& folder, bool utf8) {
  std::vector<UnfilledLanguageFile> unfilled;
  const std::vector<FoundLanguage> files = languageFilesIn(folder);
  if (files.empty()) return unfilled;
  const fs::path stampFile = folder / std::string(kStampName);
  // As at the last start that found them complete: nothing to read.
  std::string stamp = stampHead(utf8);
  for (const FoundLanguage& f : files) stamp += f.path.filename().string() + " " + f.state + "\n";
  if (readFileBytes(stampFile) == stamp) return unfilled;

  std::set<std::string> leftovers = leftoversIn(folder);
  stamp = stampHead(utf8);
  bool complete = true;
  for (const FoundLanguage& f : files) {
    const std::string name = f.path.filename().string();
    const int page = utf8 ? platform::kUtf8 : codePagesOfLanguage(f.shipped->language).ansi;
    std::optional<std::string> state;
    // Looked at first without the lock: a file that lacks nothing is not
    // written. Once written, it is looked at again for the stamp.
    for (int round = 0; round < 2; ++round) {
      const std::optional<std::string> before = stateOf(f.path);
      tellSettingsLook(f.path);
      const std::optional<std::string> now = readFileBytes(f.path);
      if (!before || !now) break;
      IniDocument looked(*now);
      looked.index();
      if (!fillTexts(looked, *f.shipped, page) && !leftovers.contains(name)) {
        if (stateOf(f.path) == before) state = before;
        break;
      }
      if (round > 0) break;
      tellSettingsLook(f.path);
      const bool written = editFileLocked(
          f.path,
          [&](std::string& bytes) {
            // Under the file's lock no writer of it is at work: a temporary
            // file of it that no one holds is a killed writer's.
            platform::removeLeftovers(
                folder, [&](std::string_view entry) { return platform::atomicTemporaryOf(entry) == name; });
            IniDocument own(bytes);
            if (!fillTexts(own, *f.shipped, page)) return EditResult::Unchanged;
            bytes = own.bytes();
            return EditResult::Changed;
          },
          WriteWay::Replace, kLockWait);
      if (!written) {
        const bool held = platform::FileLock::tryLock(f.path, platform::LockMode::Exclusive).status() ==
                          platform::LockStatus::Busy;
        unfilled.push_back({name, held});
        break;
      }
      leftovers.erase(name);
    }
    if (!state) complete = false;
    stamp += name + " " + state.value_or("-") + "\n";
  }
  if (complete) writeStamp(stampFile, stamp);
  return unfilled;
}

std::optional<std::string> shippedValue(std::string_view file, std::string_view section,
                                        std::string_view key) {
  for (const defaults::EmbeddedFile& f : defaults::files())
    if (platform::equalsNoCase(f.name, file)) return IniDocument(f.bytes).value(section, key);
  return std::nullopt;
}

bool writeDefaultSettings(const fs::path& folder) {
  if (platform::makeFolders(folder) != 0) return false;
  bool ok = true;
  for (const defaults::EmbeddedFile& f : defaults::files()) {
    if (present(folder, f.name)) continue;
    std::string bytes(f.bytes);
    if (const std::string lang = languageOf(f.name); !lang.empty())
      bytes = platform::convertCodePage(bytes, platform::kUtf8, codePagesOfLanguage(lang).ansi);
    if (platform::writeFileAtomically(folder / std::string(f.name), bytes)) ok = false;
  }
  return ok;
}

}  // namespace orv::config
