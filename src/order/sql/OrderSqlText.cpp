/*
 * Builds the text, number and date forms in which order rows are compared and written, and turns
 * bytes into Base64 and back. The functions keep no state between calls. Both number formatters
 * share one rounding helper, and both Base64 directions share one alphabet table, so encoder and
 * decoder cannot drift apart.
 */
#include "order/sql/OrderSqlText.h"

#include <cmath>

#include "config/Edition.h"

namespace orv::order::ordersql {
using data::RecordDate;
using data::RecordValue;

std::string trimBlanks(std::string_view t) {
  auto b = t.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(t.substr(b, t.find_last_not_of(' ') - b + 1));
}

// Status needs its own NULL test: in SQL, NULL <> 'XXXX' is not true, so a row without a status
// would be missed. The number is matched as given, so callers align it first.
data::SqlWhere unarchivedRow(const std::string& ordNumb) {
  return data::SqlWhere(
      "OrdNumb = ? AND (Status IS NULL OR Status <> '" + std::string(kArchivedStatus) + "')",
      {RecordValue(ordNumb)});
}

std::string rightAligned(std::string_view t, std::size_t width) {
  std::string v = trimBlanks(t);
  return v.size() >= width ? v : std::string(width - v.size(), ' ') + v;
}

std::string padRight(std::string_view t, std::size_t width) {
  std::string v(t.substr(0, width));
  v.resize(width, ' ');
  return v;
}

std::string cut(std::string_view t, std::size_t width) { return std::string(t.substr(0, width)); }

namespace {
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
long long rounded(double n) {
  return static_cast<long long>(n < 0 ? -std::floor(-n + 0.5) : std::floor(n + 0.5));
}
}  // namespace

std::string numberText(double n, std::size_t width) {
  std::string v = std::to_string(rounded(n));
  if (v.size() > width) return std::string(width, '*');
  return std::string(width - v.size(), ' ') + v;
}

// The sign comes on top of width: -5 in width 3 gives "-005".
std::string zeroPadded(double n, std::size_t width) {
  long long r = rounded(n);
  std::string v = std::to_string(r < 0 ? -r : r);
  if (v.size() < width) v = std::string(width - v.size(), '0') + v;
  return r < 0 ? "-" + v : v;
}

RecordDate recordDate(platform::Date d) {
  if (d.empty()) return {};
  return RecordDate::make(d.year(), d.month(), d.day());
}

RecordValue storedDate(platform::Date d) { return d.empty() ? RecordValue() : RecordValue(recordDate(d)); }

platform::Date dateOf(const RecordValue& v) {
  if (v.isDate() && !v.date().blank())
    return platform::Date::fromYmd(v.date().year, v.date().month, v.date().day);
  return {};
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the unsigned casts, a byte above 0x7F could sign-extend and overwrite its
    // neighbours' bits.
    unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(n >> s) & 63];
  }
  // One byte left over gives two characters and "==", two give three and "=".
  if (i < bytes.size()) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// On false, out may still hold the bytes decoded before the bad character. Blanks and line breaks
// are refused too.
bool unbase64(std::string_view text, std::string& out) {
  out.clear();
  unsigned buf = 0;
  int bits = 0;
  std::size_t pad = 0;
  for (char c : text) {
    if (c == '=') {
      ++pad;
      continue;
    }
    if (pad) return false;
    // The length 64 keeps the table's closing NUL from matching.
    const char* p = std::char_traits<char>::find(kAlphabet, 64, c);
    if (!p) return false;
    // Bits already written out may overflow off the top; at most six unwritten ones are carried
    // over.
    buf = (buf << 6) | static_cast<unsigned>(p - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buf >> bits) & 0xFF);
    }
  }
  return pad <= 2;
}

bool consumerFlagsInOrder(const config::Edition& edition) {
  return edition.consumerFlagsInOrder() || edition.sharesOrdersWithXuhKestrolin();
}

}  // namespace orv::order::ordersql
