#include "config/DefaultSettings.h"

#include <system_error>
#include <utility>

#include "config/IniDocument.h"
#include "config/IniFileIo.h"
#include "config/VQ_Language.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/NoCase.h"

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

// Whether the folder's settings keep the language files in UTF-8
// (HANDLEUTF8 of [CONFIGURATION], USER.INI over MEROVANT.INI).
bool languageFilesInUtf8(const fs::path& folder) {
  for (const char* name : {"USER.INI", "MEROVANT.INI"}) {
    const std::optional<fs::path> file = present(folder, name);
    const std::optional<std::string> bytes = file ? readFileBytes(*file) : std::nullopt;
    if (!bytes) continue;
    const std::optional<std::string> value = IniDocument(*bytes).value("CONFIGURATION", "HANDLEUTF8");
    if (value && !value->empty()) return *value == "YES";
  }
  return false;
}

}  // namespace

std::vector<std::string> fillLanguageFiles(const fs::path& folder) {
  std::vector<std::string> unfilled;
  const bool utf8 = languageFilesInUtf8(folder);
  for (const defaults::EmbeddedFile& f : defaults::files()) {
    const std::string lang = languageOf(f.name);
    if (lang.empty() || !platform::equalsNoCase(f.name.substr(0, 5), "LANG_")) continue;
    const std::optional<fs::path> file = present(folder, f.name);
    if (!file) continue;
    const IniDocument shipped(f.bytes);
    const std::optional<std::vector<std::string>> lines = shipped.sectionLines("LANG");
    if (!lines) continue;
    const int page = utf8 ? platform::kUtf8 : codePagesOfLanguage(lang).ansi;
    // Adds what the file lacks; false when it lacks nothing.
    const auto fill = [&](IniDocument& own) {
      for (const std::string& line : *lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // A text the shop has, in its own words, stays; one it lacks or left
        // empty gets the program's.
        if (const auto have = own.valueView("LANG", key); have && !have->empty()) continue;
        own.setValue("LANG", key, platform::convertCodePage(line.substr(eq + 1), platform::kUtf8, page));
      }
      return own.changed();
    };
    // Looked at first without the lock: a file that lacks nothing is not written.
    if (const std::optional<std::string> now = readFileBytes(*file)) {
      IniDocument looked(*now);
      looked.index();
      if (!fill(looked)) continue;
    }
    const bool written = editFileLocked(*file, [&](std::string& bytes) {
      IniDocument own(bytes);
      if (!fill(own)) return EditResult::Unchanged;
      bytes = own.bytes();
      return EditResult::Changed;
    });
    if (!written) unfilled.push_back(file->filename().string());
  }
  return unfilled;
}

std::optional<std::string> shippedValue(std::string_view file, std::string_view section,
                                        std::string_view key) {
  for (const defaults::EmbeddedFile& f : defaults::files())
    if (platform::equalsNoCase(f.name, file)) return IniDocument(f.bytes).value(section, key);
  return std::nullopt;
}

bool writeDefaultSettings(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return false;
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
