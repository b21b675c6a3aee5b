#include "transfer/SupportRedaction.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <set>
#include <string>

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

namespace {

// Calls fn(line, section, key, value, keyed, cr, last) for each line of an
// INI text, without its line end: keyed is false for a comment, a section
// head or a line without "=", cr says the line ended in CR LF, last that
// no line end follows.
template <typename Fn>
void eachIniLine(std::string_view text, Fn&& fn) {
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
    const bool keyed = !key.empty() && key[0] != ';';
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
    fn(line, section, key, value, keyed, cr, end == std::string_view::npos);
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
}

using SectionKeys = std::map<std::string, data::SqlConnectKeys>;

constexpr std::pair<const char*, std::string data::SqlConnectKeys::*> kConnectFields[] = {
    {"DSN", &data::SqlConnectKeys::dsn},           {"DRIVER", &data::SqlConnectKeys::driver},
    {"SERVER", &data::SqlConnectKeys::server},     {"USER", &data::SqlConnectKeys::user},
    {"PASS", &data::SqlConnectKeys::pass},         {"PORT", &data::SqlConnectKeys::port},
    {"DATABASE", &data::SqlConnectKeys::database}, {"TRUST", &data::SqlConnectKeys::trust},
    {"CONNECT", &data::SqlConnectKeys::connect}};

// The connection keys of each section of one file (upper case).
SectionKeys connectKeysOf(std::string_view text) {
  SectionKeys sections;
  eachIniLine(text, [&](std::string_view, const std::string& section, const std::string& key,
                        std::string_view value, bool keyed, bool, bool) {
    if (!keyed) return;
    data::SqlConnectKeys& k = sections[upper(trim(section))];
    for (const auto& [name, field] : kConnectFields)
      if (upper(key) == name) k.*field = trim(value);
  });
  return sections;
}

// The keys of each section that the connection string built of them
// carries as account, password or server ("SECTION\nKEY", upper case):
// whichever section the program takes for its connection, it is read so.
std::set<std::string> rolesOf(const SectionKeys& sections) {
  std::set<std::string> out;
  for (const auto& [section, keys] : sections)
    for (const auto& [key, role] : data::connectKeyRoles(keys)) out.insert(section + "\n" + key);
  return out;
}

}  // namespace

std::set<std::string> connectionSecretsOfChain(const std::vector<std::string>& texts) {
  // Laid from the file up to the overlay asked first: an empty value, as
  // the settings read it, lets the one below show through.
  SectionKeys merged;
  for (auto it = texts.rbegin(); it != texts.rend(); ++it)
    for (const auto& [section, keys] : connectKeysOf(*it))
      for (const auto& [name, field] : kConnectFields)
        if (!(keys.*field).empty()) merged[section].*field = keys.*field;
  return rolesOf(merged);
}

namespace {

// A connection string in quotes keeps them; the string inside is masked.
std::string maskedConnect(std::string_view value) {
  const std::string bare = trim(value);
  if (bare.size() >= 2 && (bare.front() == '"' || bare.front() == '\'') && bare.back() == bare.front()) {
    const size_t open = value.find(bare.front()), close = value.rfind(bare.front());
    return std::string(value.substr(0, open + 1)) +
           data::maskConnectString(value.substr(open + 1, close - open - 1), data::ConnectSecrets::Account) +
           std::string(value.substr(close));
  }
  return data::maskConnectString(value, data::ConnectSecrets::Account);
}

}  // namespace

std::string redactIniText(std::string_view text) { return redactIniText(text, {}); }

std::string redactIniText(std::string_view text, const std::set<std::string>& alsoSecret) {
  std::set<std::string> connection = rolesOf(connectKeysOf(text));
  connection.insert(alsoSecret.begin(), alsoSecret.end());
  std::string out;
  eachIniLine(text, [&](std::string_view line, const std::string& section, const std::string& key,
                        std::string_view value, bool keyed, bool cr, bool last) {
    const size_t eq = line.find('=');
    const bool secret =
        isSecretIniKey(section, key) || connection.count(upper(trim(section)) + "\n" + upper(key)) > 0;
    if (keyed && secret && !trim(value).empty())
      out += std::string(line.substr(0, eq + 1)) + "***";
    else if (keyed && upper(key) == "CONNECT")
      // A free connection string keeps its shape, without account, password and server.
      out += std::string(line.substr(0, eq + 1)) + maskedConnect(value);
    else
      out += line;
    if (cr) out += '\r';
    if (!last) out += '\n';
  });
  return out;
}

namespace {

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool secretKeyword(std::string_view key) {
  return isSecretIniKey("", key) || data::connectKeywordRole(key) != data::ConnectRole::Other;
}

// Where the value that begins at v ends: a braced or quoted value after its
// closing mark, another one at ";" or the line's end; a quote closing a
// string the key stood in stays outside.
size_t valueEnd(std::string_view text, size_t v) {
  const size_t line = std::min(text.find_first_of("\r\n", v), text.size());
  if (v >= line) return v;
  const char first = text[v];
  if (first == '{') {
    for (size_t j = v + 1; j < line; ++j)
      if (text[j] == '}') {
        if (j + 1 < line && text[j + 1] == '}') {
          ++j;
          continue;
        }
        return j + 1;
      }
    return line;
  }
  if (first == '"' || first == '\'') {
    const size_t close = text.find(first, v + 1);
    return close < line ? close + 1 : line;
  }
  size_t end = std::min(text.find(';', v), line);
  while (end > v + 1 && (text[end - 1] == '"' || text[end - 1] == '\'')) --end;
  return end;
}

// A key that names a password, however it is spelt around.
bool passwordKeyword(std::string_view key) {
  const std::string k = upper(trim(key));
  return k.find("PASSWORD") != std::string::npos || k.find("PWD") != std::string::npos || k == "PASS";
}

// The key before the "=" (or a password's ":") at eq: the word before it,
// in quotes or not, with the word before that where the two make one
// ("User ID", "Data Source").
bool secretBefore(std::string_view text, size_t eq, bool (*secretKey)(std::string_view)) {
  size_t e = eq;
  while (e > 0 && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (e > 0 && (text[e - 1] == '"' || text[e - 1] == '\'')) --e;
  size_t b = e;
  while (b > 0 && wordChar(text[b - 1])) --b;
  if (b == e) return false;
  if (secretKey(text.substr(b, e - b))) return true;
  size_t pe = b;
  while (pe > 0 && text[pe - 1] == ' ') --pe;
  if (pe == b) return false;
  size_t pb = pe;
  while (pb > 0 && wordChar(text[pb - 1])) --pb;
  return pb < pe &&
         secretKey(std::string(text.substr(pb, pe - pb)) + " " + std::string(text.substr(b, e - b)));
}

// "scheme://account@host": the account (and a password after ":") goes.
std::string redactAddressAccounts(std::string_view text) {
  std::string out;
  size_t copied = 0;
  for (size_t at = text.find("://"); at != std::string_view::npos; at = text.find("://", at + 3)) {
    const size_t from = at + 3;
    const size_t stop = std::min(text.find_first_of("/ \t\r\n\"'<>", from), text.size());
    const size_t sign = text.rfind('@', stop == 0 ? 0 : stop - 1);
    if (sign == std::string_view::npos || sign < from || sign >= stop) continue;
    out.append(text.substr(copied, from - copied));
    out += "***";
    copied = sign;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

std::string redactSecretText(std::string_view text) {
  std::string out;
  size_t copied = 0;
  // "key=value" for every secret; "password: value" (a log line, JSON) only
  // for a password, as a colon also follows words that keep nothing secret.
  for (size_t eq = text.find_first_of("=:"); eq != std::string_view::npos;
       eq = text.find_first_of("=:", eq + 1)) {
    if (eq < copied || !secretBefore(text, eq, text[eq] == '=' ? secretKeyword : passwordKeyword)) continue;
    size_t v = eq + 1;
    while (v < text.size() && (text[v] == ' ' || text[v] == '\t')) ++v;
    const size_t end = valueEnd(text, v);
    if (end == v) continue;
    out.append(text.substr(copied, v - copied));
    out += "***";
    copied = end;
    eq = end - 1;
  }
  out.append(text.substr(copied));
  return redactAddressAccounts(out);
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
