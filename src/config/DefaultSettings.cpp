#include "config/DefaultSettings.h"

#include <system_error>

#include "config/VQ_Language.h"
#include "platform/AtomicWrite.h"
#include "platform/CodePage.h"
#include "platform/NoCase.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

bool present(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (platform::equalsNoCase(it->path().filename().string(), name)) return true;
  return false;
}

// "LANG_de.INI" -> "de"; empty for other names.
std::string languageOf(std::string_view name) {
  if (name.size() <= 9 || !platform::equalsNoCase(name.substr(0, 5), "LANG_") ||
      !platform::equalsNoCase(name.substr(name.size() - 4), ".INI"))
    return {};
  return std::string(name.substr(5, name.size() - 9));
}

}  // namespace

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

}  // namespace orv
