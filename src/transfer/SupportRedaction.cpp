#include "transfer/SupportRedaction.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "data/SecretWords.h"
#include "data/sql/SqlConnectString.h"
#include "util/Utf8.h"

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
  // A line of a log before its first "=" is no key: the words in it are
  // judged where they stand (redactSecretText).
  if (k.find_first_of(":<>\"'\t") != std::string::npos || std::count(k.begin(), k.end(), ' ') > 1)
    return false;
  if (data::namesSecret(k) || data::namesAccount(k)) return true;
  // The server of a database connection; its section is a setting of its
  // own (TABLESECTION), so the name counts everywhere.
  if (k == "SERVER") return true;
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

}  // namespace

bool isSettingsText(std::string_view name, std::string_view text) {
  std::string n = upper(trim(name));
  while (!n.empty() && n.back() == '~') n.pop_back();
  if (n.size() >= 4 && n.compare(n.size() - 4, 4, ".INI") == 0) return true;
  bool section = false;
  eachIniLine(text, [&](std::string_view line, const std::string&, const std::string&, std::string_view, bool,
                        bool, bool) {
    const std::string bare = trim(line);
    section = section || (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']');
  });
  return section;
}

namespace {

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

// Whether a key and its "=" begin at i: the word a value of the one
// before ends at.
bool keyFollows(std::string_view text, size_t i, size_t line) {
  size_t j = i;
  while (j < line && wordChar(text[j])) ++j;
  while (j < line && text[j] == ' ') ++j;
  return j > i && j < line && text[j] == '=';
}

// Where the value that begins at v ends: a braced or quoted value after its
// closing mark; another one after "=" at ";", "&", the line's end or a space
// before the next key, after ":" (a log line, JSON) at a space, "," or "}"
// as well; a quote closing a string the key stood in stays outside.
size_t valueEnd(std::string_view text, size_t v, bool afterColon) {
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
  using namespace std::string_view_literals;
  // A value of a connection string ends at its ";", one of a log line at
  // its space as well.
  const size_t semicolon = std::min(text.find(';', v), line);
  const bool spaceEnds = afterColon || semicolon == line;
  size_t end = std::min(text.find_first_of(spaceEnds ? ";&, \t}\0"sv : ";&\0"sv, v), line);
  if (!spaceEnds)
    for (size_t j = v; j < end; ++j)
      if ((text[j] == ' ' || text[j] == '\t') && keyFollows(text, j + 1, line)) {
        end = j;
        break;
      }
  while (end > v + 1 && (text[end - 1] == '"' || text[end - 1] == '\'' || text[end - 1] == ' ')) --end;
  return end;
}

// An HTTP authorization keeps its scheme ("Basic ***").
size_t pastScheme(std::string_view text, size_t v) {
  for (std::string_view scheme : {"Basic ", "Bearer ", "Digest ", "NTLM ", "Negotiate "})
    if (text.substr(v, scheme.size()) == scheme) return v + scheme.size();
  return v;
}

// After a colon in a log line ("password: x", "modem login: anna"): a
// password or an account, however it is spelt around.
bool colonKeyword(std::string_view key) {
  return data::namesSecret(trim(key)) || data::namesAccount(trim(key));
}

// A quoted JSON name: a password or an account.
bool jsonKeyword(std::string_view key) {
  return data::namesSecret(trim(key)) || data::namesAccount(trim(key));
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

// Whether the ":" at colon follows a quoted name ("token": in JSON).
bool afterQuotedName(std::string_view text, size_t colon) {
  size_t e = colon;
  while (e > 0 && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return e > 0 && (text[e - 1] == '"' || text[e - 1] == '\'');
}

// "key=value", also URL-encoded ("PWD%3Dpw"), for every secret; "password:
// value" and "login: anna" (a log line) only for a password or an account,
// as a colon also follows words that keep nothing secret ("server: down").
std::string redactKeyedValues(std::string_view text) {
  std::string out;
  size_t copied = 0;
  for (size_t eq = text.find_first_of("=:%"); eq != std::string_view::npos;
       eq = text.find_first_of("=:%", eq + 1)) {
    if (eq < copied) continue;
    size_t v = eq + 1;
    bool colon = text[eq] == ':';
    if (text[eq] == '%') {
      if (upper(text.substr(eq, 3)) != "%3D") continue;
      v = eq + 3;
      colon = true;  // the value ends at the next "%" or "&" as well
    }
    bool (*keyword)(std::string_view) = !colon || text[eq] == '%'   ? secretKeyword
                                        : afterQuotedName(text, eq) ? jsonKeyword
                                                                    : colonKeyword;
    if (!secretBefore(text, eq, keyword)) continue;
    while (v < text.size() && (text[v] == ' ' || text[v] == '\t')) ++v;
    v = pastScheme(text, v);
    size_t end = valueEnd(text, v, colon);
    if (text[eq] == '%') end = std::min(end, std::min(text.find('%', v), text.size()));
    if (end == v) continue;
    out.append(text.substr(copied, v - copied));
    out += "***";
    copied = end;
    eq = end - 1;
  }
  out.append(text.substr(copied));
  return out;
}

// Words of a log or a configuration without "=": "password 'x'" and "for
// user 'sa'" (a quoted value after a password's or an account's name), and
// a line of a name and its value alone ("user anna", "password x" in a .cfg).
std::string redactSpacedValues(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = std::min(text.find('\n', pos), text.size());
    std::string line(text.substr(pos, end - pos));
    std::string result;
    size_t copied = 0;
    for (size_t i = 0; i < line.size();) {
      if (!wordChar(line[i]) || (i > 0 && wordChar(line[i - 1]))) {
        ++i;
        continue;
      }
      size_t w = i;
      while (w < line.size() && wordChar(line[w])) ++w;
      const std::string word = line.substr(i, w - i);
      size_t v = w;
      while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
      const bool spaced = v > w && v < line.size();
      if (spaced && (line[v] == '\'' || line[v] == '"') &&
          (data::namesSecret(word) || data::namesAccount(word))) {
        const size_t close = line.find(line[v], v + 1);
        if (close != std::string::npos) {
          result += line.substr(copied, v + 1 - copied) + "***";
          copied = close;
          i = close + 1;
          continue;
        }
      }
      // The line's first word and one value after it, nothing more.
      const std::string rest = trim(std::string_view(line).substr(std::min(v, line.size())));
      if (spaced && trim(line.substr(0, i)).empty() &&
          (data::namesSecret(word) || data::namesAccount(word)) && !rest.empty() &&
          rest.find_first_of(" \t=:") == std::string::npos) {
        result += line.substr(copied, v - copied) + "***";
        copied = v + rest.size();
        if (!line.empty() && line.back() == '\r' && copied >= line.size()) copied = line.size() - 1;
        break;
      }
      i = w;
    }
    result += line.substr(std::min(copied, line.size()));
    out += result;
    if (end < text.size()) out += '\n';
    pos = end + 1;
  }
  return out;
}

// XML: the text of an element of a secret's name (<password>x</password>)
// and the value beside a key that names one (<add key="Password" value="x"/>).
std::string redactXml(std::string_view text) {
  std::string out;
  size_t copied = 0;
  for (size_t lt = text.find('<'); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
    const size_t gt = text.find('>', lt);
    if (gt == std::string_view::npos) break;
    const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    size_t n = 0;
    while (n < tag.size() && (wordChar(tag[n]) || tag[n] == ':' || tag[n] == '-')) ++n;
    const std::string_view name = tag.substr(0, n);
    const std::string_view local =
        name.substr(name.rfind(':') == std::string_view::npos ? 0 : name.rfind(':') + 1);
    if (n > 0 && tag.back() != '/' && (data::namesSecret(local) || data::namesAccount(local))) {
      // A CDATA section is the element's text: "<pwd><![CDATA[x]]></pwd>".
      constexpr std::string_view kCdata = "<![CDATA[";
      size_t from = gt + 1, close = text.find('<', from);
      if (text.substr(from, kCdata.size()) == kCdata) {
        from += kCdata.size();
        close = text.find("]]>", from);
      }
      if (close != std::string_view::npos && close > from && gt + 1 >= copied) {
        out.append(text.substr(copied, from - copied));
        out += "***";
        copied = close;
        lt = close;
      }
      continue;
    }
    // key="Password" value="x": the value attribute of a secret key.
    const std::string upperTag = upper(tag);
    for (const char* keyAttr : {"KEY=\"", "NAME=\""}) {
      const size_t k = upperTag.find(keyAttr);
      if (k == std::string::npos) continue;
      const size_t kv = k + std::string_view(keyAttr).size(), ke = tag.find('"', kv);
      if (ke == std::string_view::npos) continue;
      const std::string_view keyName = tag.substr(kv, ke - kv);
      if (!data::namesSecret(keyName) && !data::namesAccount(keyName)) continue;
      const size_t val = upperTag.find("VALUE=\"");
      if (val == std::string::npos) continue;
      const size_t vs = lt + 1 + val + 7, ve = text.find('"', vs);
      if (ve == std::string_view::npos || ve > gt || vs < copied) continue;
      out.append(text.substr(copied, vs - copied));
      out += "***";
      copied = ve;
    }
  }
  out.append(text.substr(copied));
  return out;
}

// "account:password@host" without a scheme (a scheme's is done apart).
std::string redactBareAccounts(std::string_view text) {
  std::string out;
  size_t copied = 0;
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    if (at + 1 >= text.size() || !std::isalnum(static_cast<unsigned char>(text[at + 1]))) continue;
    size_t b = at;
    while (b > copied && !std::isspace(static_cast<unsigned char>(text[b - 1])) &&
           std::string_view("\"'<>(),;/").find(text[b - 1]) == std::string_view::npos)
      --b;
    const std::string_view account = text.substr(b, at - b);
    const size_t colon = account.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == account.size() ||
        account.find("***") != std::string_view::npos)
      continue;
    out.append(text.substr(copied, b - copied));
    out += "***";
    copied = at;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

std::string redactSecretText(std::string_view text) {
  return redactBareAccounts(redactAddressAccounts(redactXml(redactSpacedValues(redactKeyedValues(text)))));
}

namespace {

// Blanks, in every record of a dBASE table held in bytes, each field that
// wanted takes; the number of fields so blanked, -1 for bytes that are no table.
template <typename Wanted>
int blankDbfFields(std::string& bytes, Wanted&& wanted) {
  if (bytes.size() < 33) return -1;
  auto u16 = [&](size_t at) {
    return static_cast<size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  const size_t records = static_cast<size_t>(static_cast<unsigned char>(bytes[4])) |
                         static_cast<size_t>(static_cast<unsigned char>(bytes[5])) << 8 |
                         static_cast<size_t>(static_cast<unsigned char>(bytes[6])) << 16 |
                         static_cast<size_t>(static_cast<unsigned char>(bytes[7])) << 24;
  const size_t header = u16(8), recordLength = u16(10);
  if (header > bytes.size() || recordLength == 0) return -1;
  int blanked = 0;
  size_t offset = 1;  // after the deletion flag
  for (size_t d = 32; d + 32 <= header && bytes[d] != '\r'; d += 32) {
    std::string name(bytes.data() + d, 11);
    name.resize(name.find('\0') == std::string::npos ? 11 : name.find('\0'));
    const size_t length = static_cast<unsigned char>(bytes[d + 16]);
    if (wanted(name)) {
      if (offset + length > recordLength) return -1;
      for (size_t r = 0; r < records; ++r) {
        const size_t at = header + r * recordLength + offset;
        if (at + length > bytes.size()) break;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), length, ' ');
      }
      ++blanked;
    }
    offset += length;
  }
  return blanked;
}

// The encodings of text the program may meet besides its code pages.
enum class Utf16 { No, LittleEndian, BigEndian };

// UTF-16 by its mark, else by its letters: most of the first ones ASCII,
// each with a zero byte on the same side.
Utf16 utf16Of(std::string_view bytes, bool& marked) {
  marked = false;
  if (bytes.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    marked = true;
    if (b0 == 0xFF && b1 == 0xFE) return Utf16::LittleEndian;
    if (b0 == 0xFE && b1 == 0xFF) return Utf16::BigEndian;
    marked = false;
  }
  if (bytes.size() < 4 || bytes.size() % 2 != 0) return Utf16::No;
  const size_t units = std::min<size_t>(bytes.size() / 2, 256);
  size_t low = 0, high = 0;
  for (size_t i = 0; i < units; ++i) {
    const char a = bytes[2 * i], b = bytes[2 * i + 1];
    low += a != '\0' && b == '\0';
    high += a == '\0' && b != '\0';
  }
  if (low * 10 >= units * 9) return Utf16::LittleEndian;
  if (high * 10 >= units * 9) return Utf16::BigEndian;
  return Utf16::No;
}

std::string utf16ToUtf8(std::string_view bytes, bool big) {
  std::string out;
  auto unit = [&](size_t i) {
    const auto a = static_cast<unsigned char>(bytes[2 * i]), b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<uint32_t>(big ? (a << 8 | b) : (b << 8 | a));
  };
  const size_t n = bytes.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(++i) - 0xDC00);
    util::appendUtf8(out, c);
  }
  return out;
}

std::string utf8ToUtf16(std::string_view text, bool big) {
  std::string out;
  auto put = [&](uint32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += big ? hi : lo;
    out += big ? lo : hi;
  };
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    if (c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

}  // namespace

bool blankDbfField(std::string& bytes, std::string_view field) {
  return blankDbfFields(bytes, [&](const std::string& name) { return upper(name) == upper(field); }) > 0;
}

int blankSecretDbfFields(std::string& bytes) {
  return blankDbfFields(bytes, [](const std::string& name) { return data::namesSecret(name); });
}

std::string redactInItsEncoding(std::string_view bytes,
                                const std::function<std::string(std::string_view)>& redact) {
  bool marked = false;
  const Utf16 utf16 = utf16Of(bytes, marked);
  if (utf16 == Utf16::No) return redact(bytes);
  const bool big = utf16 == Utf16::BigEndian;
  const std::string_view body = bytes.substr(marked ? 2 : 0);
  const std::string text = utf16ToUtf8(body, big);
  const std::string safe = redact(text);
  if (safe == text) return std::string(bytes);
  return std::string(bytes.substr(0, marked ? 2 : 0)) + utf8ToUtf16(safe, big);
}

}  // namespace orv::transfer
