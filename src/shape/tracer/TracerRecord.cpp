#include "shape/tracer/TracerRecord.h"

#include "config/CipherKey.h"

namespace orv::shape::tracer {

std::optional<TracerRecord> TracerRecord::fromHex(std::string_view hex) {
  std::string bytes;
  if (!config::hexToBytes(hex, bytes)) return std::nullopt;
  return TracerRecord(std::move(bytes));
}

uint8_t TracerRecord::byte(size_t pos) const {
  return reaches(pos) ? static_cast<uint8_t>(bytes_[pos - 1]) : 0;
}

int TracerRecord::step(size_t pos) const {
  const int b = byte(pos);
  return b > 127 ? b - 256 : b;
}

unsigned TracerRecord::word(size_t pos, bool lowByteFirst) const {
  const unsigned first = byte(pos), second = byte(pos + 1);
  return lowByteFirst ? first + 256 * second : 256 * first + second;
}

std::string_view TracerRecord::text(size_t pos, size_t count) const {
  if (pos < 1 || pos > bytes_.size()) return {};
  return std::string_view(bytes_).substr(pos - 1, count);
}

}  // namespace orv::shape::tracer
