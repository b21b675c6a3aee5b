#pragma once
// The shape file: raw bytes of every order's shape, one after another.
#include <cstdint>
#include <optional>
#include <string>

namespace orv::formats::aufs {

// Size in bytes; 0 when the file does not exist, none when it cannot be told.
std::optional<std::uintmax_t> shapeFileSize(const std::string& file);
// `length` bytes from `offset`; empty when the file is missing or the range
// does not lie inside the file.
std::string readShapeBytes(const std::string& file, double offset, double length);
// Appends the bytes (creating the file). On failure the file is cut back to
// its former size, so no half shape stays behind.
bool appendShapeBytes(const std::string& file, const std::string& bytes);

}  // namespace orv::formats::aufs
