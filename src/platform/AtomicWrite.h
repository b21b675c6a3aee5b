#pragma once
// Replacing a whole file so that a reader sees either the old or the new
// content, never a half-written one, and a crash leaves one of the two.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace orv::platform {

// Writes bytes to a temporary file in the target's folder, flushes it to the
// disk, and renames it over the target (then flushes the folder). An existing
// target keeps its permission bits; a new one gets the usual ones (0666 less
// the umask). On failure the target is unchanged, the temporary file is
// removed and the error is returned; success returns an empty error_code.
//
// Callers that must not lose a concurrent writer's change hold a FileLock
// on the target around their read-modify-write.
//
// The temporary file is named ".NAME.tmp<pid>-<hex>" and locked by its
// writer while it writes, so that a later writer can tell a killed writer's
// leftover from a live one (removeLeftoverTemporaries).
std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The name of the file a temporary of writeFileAtomically was made for
// ("TABLE.INI" of ".TABLE.INI.tmp4711-0a1b2c3d"), or nothing when the name
// is no such temporary. A crash leaves one behind with the file's content.
std::optional<std::string> atomicTemporaryOf(std::string_view fileName);

// Removes the temporary files that writers of target killed midway left:
// those no writer holds locked and that are some seconds older than target,
// which the caller has just written (so both times come from the file
// server's clock). A temporary file of another target, or one still locked,
// stays. Reads the whole folder, so it suits folders of settings, not of
// exported files.
void removeLeftoverTemporaries(const std::filesystem::path& target);

}  // namespace orv::platform
