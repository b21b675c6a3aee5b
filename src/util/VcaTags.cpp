#include "util/VcaTags.h"

#include "util/FixedWidthFile.h"

namespace orv::util {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool isBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A record with single CR or single LF line ends, read as CR LF. A record
// that needs no change is read in place: the shape decoder asks a dozen tags
// of one long record.
std::string_view normalised(std::string_view r, std::string& out) {
  if (r.find(kCrLf) != std::string_view::npos) return r;
  char single =
      r.find('\r') != std::string_view::npos ? '\r' : (r.find('\n') != std::string_view::npos ? '\n' : 0);
  if (!single) return r;
  out.reserve(r.size() + r.size() / 8);
  for (char c : r) {
    if (c == single)
      out += kCrLf;
    else
      out += c;
  }
  return out;
}

// The text from start up to the first CR LF at or after from, else the first NUL, else the end.
std::string valueFrom(std::string_view r, size_t start, size_t from) {
  if (start > r.size()) return {};
  size_t end = r.find(kCrLf, from);
  if (end == std::string_view::npos) end = r.find('\0', from);
  if (end == std::string_view::npos || end < start) end = end == std::string_view::npos ? r.size() : start;
  return std::string(r.substr(start, end - start));
}

}  // namespace

std::string VQ_GETVCATAG(std::string_view record, std::string_view label, std::string_view side) {
  std::string copy;
  const std::string_view r = normalised(record, copy);
  std::string key = std::string(label) + "=";
  size_t p = r.find(key);
  if (p == std::string_view::npos) return {};

  if (label == "XSTATUS" || label == "MESG") {
    std::vector<std::string> lines = SPLIT(r, kCrLf);
    std::string wanted = "B" + std::string(side);
    std::string out;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      const std::string& line = *it;
      if (label == "MESG") {
        if (line.rfind(key, 0) == 0) out += line + std::string(kCrLf);
        continue;
      }
      if (line.rfind(label, 0) != 0 || line.size() <= label.size() + 1) continue;
      char letter = line[label.size() + 1];
      if (wanted.find(letter) == std::string::npos) continue;
      out += "XSTATUS=" + std::string(side) + line.substr(label.size() + 2) + std::string(kCrLf);
    }
    return out;
  }

  std::string value;
  if (p <= 1) {
    value = valueFrom(r, p + key.size(), p);
  } else {
    size_t q = r.find(std::string(kCrLf) + key);
    if (q == std::string::npos) return {};
    value = valueFrom(r, q + 2 + key.size(), q + 2);
  }
  if ((side == "R" || side == "L") && value.find(';') != std::string::npos) {
    size_t semi = value.find(';');
    return side == "L" ? value.substr(semi + 1) : value.substr(0, semi);
  }
  return value;
}

unsigned crc16Ccitt(std::string_view bytes) {
  unsigned crc = 0;
  for (unsigned char b : bytes) {
    crc ^= static_cast<unsigned>(b) << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
    crc &= 0xFFFF;
  }
  return crc;
}

std::string VQ_GETVCACRC(std::string_view record, bool send) {
  if (!send || isBlank(record)) return {};
  if (!record.empty() && record.front() == '\x1c') record.remove_prefix(1);
  return "CRC=" + std::to_string(crc16Ccitt(record)) + std::string(kCrLf);
}

std::string VQ_GetIGCTag(const std::vector<std::vector<std::string>>& table, std::string_view tag,
                         std::string_view side) {
  for (const auto& row : table) {
    if (row.empty() || row[0] != tag) continue;
    size_t index = side == "L" ? 2 : 1;
    return row.size() > index ? row[index] : std::string();
  }
  return {};
}

}  // namespace orv::util
