#pragma once
// The version of the program installed in a program folder, as the update
// installer and the main program's hand-over both keep it: "INSTALLED.VER"
// holds the highest version either of them installed there (decimal text),
// and lasts; "CURR.VER", which an online update leaves for the installer,
// counts as well. A folder with neither (a first installation) has the
// version the running program was released as. An update is taken only when
// its signed version is newer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orv::util {

constexpr const char* kInstalledVersionFile = "INSTALLED.VER";
// The entry of the program's version resource (platform/VersionResource.h)
// that gives its own version in the numbers update archives are signed with.
constexpr const char* kUpdateVersionEntry = "UpdateVersion";

// Decimal text (blanks and line ends around it aside) as a number; anything
// else, or nothing, counts as 0.
int64_t versionValue(std::string_view text);

// Versions are dates, in two forms only: the build date as YYYYMMDD (8
// digits, as builds made before carried it) or, as archive names give them,
// YYYYMMDD and one digit more (9 digits), of a year from 1990 to 2099. Any
// other text (a number of another length, one whose date is none, the
// placeholder 99991231) is no version.
bool isVersionForm(std::string_view text);
// Why the text is no version, for a refusal that names it; empty when it is.
std::string versionFormProblem(std::string_view text);

// The two forms compare as the dates they are (20261230 is newer than
// 202501010, older than 209901010); a number of neither form is never newer.
bool newerVersion(int64_t candidate, int64_t installed);

// The date rule of versions for the update server's stamps: eight digits
// that form a version (a day of the calendar, YYYYMMDD). A stamp that is no
// date is no stamp.
bool isStampDate(std::string_view yyyymmdd);

struct InstalledVersion {
  int64_t version = 0;  // 0: none known
  // A record that cannot be read as a version, and why; no update may be
  // judged against it.
  std::string unreadable;
  // A record that holds a number of neither form, and why it was passed
  // over: it counts as none.
  std::string passedOver;
};

// The installed version of the folder: the larger of "INSTALLED.VER" and
// "CURR.VER" (an empty "CURR.VER" names none; a number of neither form
// counts as none), else the running program's own version.
InstalledVersion installedVersion(const std::filesystem::path& folder);

// Records version as installed in the folder unless a larger one is
// recorded; false when the file could not be written, or the version is of
// neither form (it is not recorded).
bool recordInstalledVersion(const std::filesystem::path& folder, std::string_view version);

}  // namespace orv::util
