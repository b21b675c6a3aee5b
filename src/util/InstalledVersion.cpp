#include "util/InstalledVersion.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/AtomicWrite.h"
#include "util/ArchiveSignature.h"

namespace orv::util {
namespace fs = std::filesystem;

namespace {

int64_t fileVersion(const fs::path& file) {
  const auto text = readWholeFile(file, 256);
  return text ? versionValue(*text) : 0;
}

}  // namespace

int64_t versionValue(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 0) return 0;
  return n;
}

int64_t installedVersion(const fs::path& folder) {
  return std::max(fileVersion(folder / kInstalledVersionFile), fileVersion(folder / "CURR.VER"));
}

bool recordInstalledVersion(const fs::path& folder, std::string_view version) {
  if (versionValue(version) <= fileVersion(folder / kInstalledVersionFile)) return true;
  return !platform::writeFileAtomically(folder / kInstalledVersionFile, version);
}

}  // namespace orv::util
