#pragma once
// The installer's update procedure: takes the update archives of the program
// folder (the working directory), unpacks and carries out each one's
// CONTROL.TXT and restarts the main program. Every archive is read once,
// its signature checked against the update key (unsigned ones only where
// ALLOWUNSIGNED says so), refused unless its signed version is newer than
// the installed one (util/InstalledVersion.h), tested whole and unpacked from
// those same bytes into a fresh staging folder; the files its commands
// change are kept and put back when one of them fails.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orv::updater {

class IniText;

struct UpdateHooks {
  std::function<void(const std::string& text, bool keep)> status;
  std::function<void(int ms)> delay;
  std::function<void()> closeWindow;
  // No archive was there to install.
  std::function<void()> nothingFound;
  // Archives were there, and every one was refused or failed.
  std::function<void()> nothingInstalled;
};

void runUpdate(IniText& userIni, const IniText& mainIni, const UpdateHooks& hooks);

// The version text of an archive name ("X_2024010100000.zip" gives
// "202401010"), empty for a name without "_"; it counts only for an
// unsigned archive of a test installation.
std::optional<std::string> archiveVersion(std::string_view name);
// Decimal text as a 64-bit number; anything else counts as 0.
int64_t versionNumber(std::string_view text);

}  // namespace orv::updater
