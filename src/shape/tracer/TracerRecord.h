#pragma once
// A tracer record held as its bytes, read from the hexadecimal text in which
// the program keeps it. Every read is checked against the record's length:
// a decoder first asks whether the record reaches its highest position and
// refuses it otherwise, and a read beyond the end gives 0, never a byte of
// something else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::shape::tracer {

class TracerRecord {
 public:
  TracerRecord() = default;
  explicit TracerRecord(std::string bytes) : bytes_(std::move(bytes)) {}

  // The record of a hexadecimal text (either letter case); nullopt for an
  // odd count of digits or any other character.
  static std::optional<TracerRecord> fromHex(std::string_view hex);

  size_t size() const { return bytes_.size(); }
  const std::string& bytes() const { return bytes_; }
  // True when positions pos to pos + count - 1 (1-based) lie inside.
  bool reaches(size_t pos, size_t count = 1) const { return pos >= 1 && pos + count - 1 <= bytes_.size(); }

  // Byte at 1-based position pos; 0 outside the record.
  uint8_t byte(size_t pos) const;
  // The byte read as a signed 8-bit step (above 127 stands for byte - 256).
  int step(size_t pos) const;
  // Unsigned 16-bit value of positions pos and pos + 1.
  unsigned word(size_t pos, bool lowByteFirst) const;
  // The bytes of positions pos to pos + count - 1, cut at the end.
  std::string_view text(size_t pos, size_t count) const;

 private:
  std::string bytes_;
};

}  // namespace orv::shape::tracer
