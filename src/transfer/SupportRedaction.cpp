#include "transfer/SupportRedaction.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "data/sql/SqlConnectString.h"

namespace orv::transfer {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

bool isSecretIniKey(std::string_view section, std::string_view key) {
  const std::string k = upper(trim(key));
  if (k.find("PASSWORD") != std::string::npos || k.find("PWD") != std::string::npos || k == "USERNAME" ||
      k == "PASS" || k == "UID")
    return true;
  // The account and server of a database connection; its section is a
  // setting of its own (TABLESECTION), so these names count everywhere.
  if (k == "USER" || k == "SERVER") return true;
  // The proxy's address.
  if (k == "IP" && upper(trim(section)) == "PROXY") return true;
  // SERVER01 ... SERVER99: the enciphered server addresses.
  return k.size() == 8 && k.rfind("SERVER", 0) == 0 && std::isdigit(static_cast<unsigned char>(k[6])) &&
         std::isdigit(static_cast<unsigned char>(k[7]));
}

std::string redactIniText(std::string_view text) {
  std::string out;
  std::string section;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.remove_suffix(1);
    const std::string bare = trim(line);
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']')
      section = bare.substr(1, bare.size() - 2);
    const size_t eq = line.find('=');
    const std::string key = eq == std::string_view::npos ? std::string() : trim(line.substr(0, eq));
    const bool comment = key.empty() || key[0] == ';';
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
    if (!comment && isSecretIniKey(section, key) && !trim(value).empty())
      out += std::string(line.substr(0, eq + 1)) + "***";
    else if (!comment && upper(key) == "CONNECT")
      // A free connection string keeps its shape, without account and password.
      out +=
          std::string(line.substr(0, eq + 1)) + data::maskConnectString(value, data::ConnectSecrets::Account);
    else
      out += line;
    if (cr) out += '\r';
    if (end == std::string_view::npos) break;
    out += '\n';
    pos = end + 1;
  }
  return out;
}

bool blankDbfField(std::string& bytes, std::string_view field) {
  if (bytes.size() < 33) return false;
  auto u16 = [&](size_t at) {
    return static_cast<size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  const size_t records = static_cast<size_t>(static_cast<unsigned char>(bytes[4])) |
                         static_cast<size_t>(static_cast<unsigned char>(bytes[5])) << 8 |
                         static_cast<size_t>(static_cast<unsigned char>(bytes[6])) << 16 |
                         static_cast<size_t>(static_cast<unsigned char>(bytes[7])) << 24;
  const size_t header = u16(8), recordLength = u16(10);
  if (header > bytes.size() || recordLength == 0) return false;
  size_t offset = 1;  // after the deletion flag
  for (size_t d = 32; d + 32 <= header && bytes[d] != '\r'; d += 32) {
    std::string name(bytes.data() + d, 11);
    name.resize(name.find('\0') == std::string::npos ? 11 : name.find('\0'));
    const size_t length = static_cast<unsigned char>(bytes[d + 16]);
    if (upper(name) == upper(field)) {
      if (offset + length > recordLength) return false;
      for (size_t r = 0; r < records; ++r) {
        const size_t at = header + r * recordLength + offset;
        if (at + length > bytes.size()) break;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), length, ' ');
      }
      return true;
    }
    offset += length;
  }
  return false;
}

}  // namespace orv::transfer
