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
  std::string passedOver;
};

Record readRecord(const fs::path& file, bool emptyIsNone) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return {};
  const auto text = readWholeFile(file, kMaxRecord);
  const std::string name = file.filename().string();
  if (!text) return {std::nullopt, name + " cannot be read"};
  if (emptyIsNone && trimmed(*text).empty()) return {};
  if (const auto n = wholeNumber(*text)) {
    // A record of another form (an earlier run took any length) judges nothing.
    if (!isVersionForm(trimmed(*text)))
      return {std::nullopt,
              {},
              name + " holds " + std::string(trimmed(*text)) + ", " + versionFormProblem(trimmed(*text))};
    return {*n, {}, {}};
  }
  return {std::nullopt, name + " holds no version number", {}};
}

}  // namespace

int64_t versionValue(std::string_view text) { return wholeNumber(text).value_or(0); }

std::string versionFormProblem(std::string_view text) {
  if (text.size() != 8 && text.size() != 9)
    return "no version: a version is a date of 8 digits (YYYYMMDD) or 9 with its digit";
  for (char c : text)
    if (c < '0' || c > '9') return "no version: a version has digits only";
  const auto number = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1990 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] + (month == 2 && leap))
    return "no version: its first 8 digits are no date (YYYYMMDD)";
  // 99991231 is the placeholder for "never": taken as a version it would
  // keep every later update out.
  if (year > 2099) return "no version: its year lies past 2099";
  return {};
}

bool isVersionForm(std::string_view text) { return versionFormProblem(text).empty(); }

bool newerVersion(int64_t candidate, int64_t installed) {
  const auto asArchiveName = [](int64_t v) -> int64_t {
    if (v >= 10'000'000 && v <= 99'999'999) return v * 10;
    return v >= 100'000'000 && v <= 999'999'999 ? v : -1;
  };
  const int64_t c = asArchiveName(candidate);
  return c >= 0 && c > asArchiveName(installed);
}

bool isStampDate(std::string_view yyyymmdd) { return yyyymmdd.size() == 8 && isVersionForm(yyyymmdd); }

InstalledVersion installedVersion(const fs::path& folder) {
  // The online update writes CURR.VER from a setting that may be empty.
  const Record installed = readRecord(folder / kInstalledVersionFile, false);
  const Record current = readRecord(folder / "CURR.VER", true);
  for (const Record* r : {&installed, &current})
    if (!r->unreadable.empty()) return {0, r->unreadable, {}};
  std::string passedOver;
  for (const Record* r : {&installed, &current})
    if (!r->passedOver.empty()) passedOver += (passedOver.empty() ? "" : "; ") + r->passedOver;
  if (installed.version || current.version) {
    const int64_t a = installed.version.value_or(0), b = current.version.value_or(0);
    return {newerVersion(b, a) ? b : a, {}, passedOver};
  }
  // A first installation: no update older than the program itself.
  const std::string own = versionEntry(kUpdateVersionEntry).value_or("");
  return {isVersionForm(own) ? versionValue(own) : 0, {}, passedOver};
}

bool recordInstalledVersion(const fs::path& folder, std::string_view version) {
  if (!isVersionForm(version)) return false;
  const Record recorded = readRecord(folder / kInstalledVersionFile, false);
  if (!newerVersion(versionValue(version), recorded.version.value_or(0))) return true;
  return !platform::writeFileAtomically(folder / kInstalledVersionFile, version);
}

}  // namespace orv::util
