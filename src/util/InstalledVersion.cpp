#include "util/InstalledVersion.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <system_error>

#include "platform/AtomicWrite.h"
#include "util/ArchiveSignature.h"
#include "util/VersionText.h"

namespace orv::util {
namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kMaxRecord = 256;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<int64_t> wholeNumber(std::string_view text) {
  text = trimmed(text);
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
  return n;
}

// One record file: nothing when it is not there (or, where allowed, empty).
struct Record {
  std::optional<int64_t> version;
  std::string unreadable;
};

Record readRecord(const fs::path& file, bool emptyIsNone) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return {};
  const auto text = readWholeFile(file, kMaxRecord);
  const std::string name = file.filename().string();
  if (!text) return {std::nullopt, name + " cannot be read"};
  if (emptyIsNone && trimmed(*text).empty()) return {};
  if (const auto n = wholeNumber(*text)) return {*n, {}};
  return {std::nullopt, name + " holds no version number"};
}

}  // namespace

int64_t versionValue(std::string_view text) { return wholeNumber(text).value_or(0); }

bool newerVersion(int64_t candidate, int64_t installed) {
  const auto asArchiveName = [](int64_t v) { return v >= 10'000'000 && v <= 99'999'999 ? v * 10 : v; };
  return asArchiveName(candidate) > asArchiveName(installed);
}

InstalledVersion installedVersion(const fs::path& folder) {
  // The online update writes CURR.VER from a setting that may be empty.
  const Record installed = readRecord(folder / kInstalledVersionFile, false);
  const Record current = readRecord(folder / "CURR.VER", true);
  for (const Record* r : {&installed, &current})
    if (!r->unreadable.empty()) return {0, r->unreadable};
  if (installed.version || current.version) {
    const int64_t a = installed.version.value_or(0), b = current.version.value_or(0);
    return {newerVersion(b, a) ? b : a, {}};
  }
  // A first installation: no update older than the program itself.
  return {versionValue(versionEntry(kUpdateVersionEntry).value_or("")), {}};
}

bool recordInstalledVersion(const fs::path& folder, std::string_view version) {
  const Record recorded = readRecord(folder / kInstalledVersionFile, false);
  if (!newerVersion(versionValue(version), recorded.version.value_or(0))) return true;
  return !platform::writeFileAtomically(folder / kInstalledVersionFile, version);
}

}  // namespace orv::util
