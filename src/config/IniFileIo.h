#pragma once
// Reading and replacing settings files so that several processes and
// workstations can share them: a read takes the whole file in one go; a
// change runs under an exclusive lock on the file (Linux open file
// description lock, so threads of one process exclude each other too) and
// replaces the file by a temporary file in the same folder and a rename, so
// a reader sees the old or the new file, never half of one, and a crash
// leaves the old file whole. A counter drawn at every order may instead
// change its digits in place (see WriteWay).
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orv::config {

// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

enum class EditResult { Unchanged, Changed, Refused };

// How a change is written. Replace: a temporary file, flushed, renamed over
// the file, the folder flushed. SectorInPlace: when the change keeps the
// length and the bytes it changes lie within one disk sector (a counter's
// digits, also at a carry), those bytes are written into the file and
// flushed (one flush): the disk writes a sector whole, so a crash leaves
// the old or the new digits; any other change is written as by Replace.
enum class WriteWay { Replace, SectorInPlace };

// Runs edit on the current bytes of file (empty when the file is missing)
// while holding the lock, and writes the result when it answers Changed.
// A missing file is created only when something is written. Returns false
// when edit refused, or the file could not be locked (within wait, when
// given), read or replaced.
bool editFileLocked(const std::filesystem::path& file, const std::function<EditResult(std::string&)>& edit,
                    WriteWay way = WriteWay::Replace,
                    std::chrono::milliseconds wait = std::chrono::milliseconds{-1});

}  // namespace orv::config
