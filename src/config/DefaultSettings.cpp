#include "config/DefaultSettings.h"

#include <system_error>
#include <utility>

#include "config/IniDocument.h"
#include "config/VQ_Language.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/NoCase.h"

namespace fs = std::filesystem;

namespace orv::config {
namespace {

bool present(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (platform::equalsNoCase(it->path().filename().string(), name)) return true;
  return false;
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

}  // namespace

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
