#include "transfer/SupportRedaction.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/CipherKey.h"
#include "data/SecretWords.h"
#include "data/sql/SqlConnectString.h"
#include "platform/Base64.h"
#include "platform/VQ_Crypt.h"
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

// A text under redaction and, stretch by stretch, what of the text first
// given it stands for: a copied stretch letter for letter, a decoded escape
// ("%3D" as "=") or a mask ("***") for all it replaced. So a secret found
// in the text as an encoding inside it reads is masked where it stands.
struct Stretch {
  size_t at, size;    // in the text under redaction
  size_t begin, end;  // in the text first given
  bool same;          // letter for letter
  bool mask;
};
struct Traced {
  std::string text;
  std::vector<Stretch> map;
};

Traced traced(std::string_view text) {
  Traced t{std::string(text), {}};
  if (!text.empty()) t.map.push_back({0, text.size(), 0, text.size(), true, false});
  return t;
}

// Builds a text from another, left to right: what is not replaced is copied.
class Rewrite {
 public:
  explicit Rewrite(const Traced& in) : in_(in) {}
  size_t copied() const { return copied_; }
  bool changed() const { return changed_; }
  // Copies up to from, then stands with for the letters up to to.
  void replace(size_t from, size_t to, std::string_view with, bool mask) {
    from = std::max(from, copied_);
    if (to <= from) return;
    copy(from);
    const auto first = stretchAt(from), last = stretchAt(to - 1);
    const size_t begin = first->same ? first->begin + (from - first->at) : first->begin;
    const size_t end = last->same ? last->begin + (to - last->at) : last->end;
    out_.map.push_back({out_.text.size(), with.size(), begin, end, false, mask});
    out_.text += with;
    copied_ = to;
    changed_ = true;
  }
  void mask(size_t from, size_t to) { replace(from, to, "***", true); }
  Traced done() {
    copy(in_.text.size());
    return std::move(out_);
  }

 private:
  std::vector<Stretch>::const_iterator stretchAt(size_t i) const {
    return std::upper_bound(in_.map.begin(), in_.map.end(), i,
                            [](size_t p, const Stretch& s) { return p < s.at + s.size; });
  }
  void copy(size_t to) {
    for (auto it = stretchAt(copied_); copied_ < to && it != in_.map.end(); ++it) {
      const size_t a = std::max(it->at, copied_), b = std::min(it->at + it->size, to);
      Stretch s = *it;
      if (s.same) {
        s.begin += a - it->at;
        s.end = s.begin + (b - a);
      }
      s.at = out_.text.size();
      s.size = b - a;
      Stretch* back = out_.map.empty() ? nullptr : &out_.map.back();
      if (s.same && back && back->same && back->end == s.begin) {
        back->size += s.size;
        back->end = s.end;
      } else {
        out_.map.push_back(s);
      }
      out_.text.append(in_.text, a, b - a);
      copied_ = b;
    }
  }

  const Traced& in_;
  Traced out_;
  size_t copied_ = 0;
  bool changed_ = false;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The number of the hex digits at i (count of them), -1 when one is none.
int hexAt(std::string_view text, size_t i, size_t count) {
  if (i + count > text.size()) return -1;
  int n = 0;
  for (size_t k = 0; k < count; ++k) {
    const int d = hexDigit(text[i + k]);
    if (d < 0) return -1;
    n = n * 16 + d;
  }
  return n;
}

// The encodings a secret may stand in inside a text, one level each: URL
// encoding ("PWD%3D", "pass%77ord"), the escapes of a string in JSON or a
// program ("\"", "\u0022") and the entities of XML and HTML ("&quot;").
// Line ends stay as they are written, so a value keeps its line.
std::optional<Traced> urlDecoded(const Traced& in) {
  Rewrite r(in);
  const std::string_view t = in.text;
  for (size_t i = t.find('%'); i != std::string_view::npos; i = t.find('%', i + 1))
    if (const int c = hexAt(t, i + 1, 2); c >= 0) {
      r.replace(i, i + 3, std::string(1, static_cast<char>(c)), false);
      i += 2;
    }
  if (!r.changed()) return std::nullopt;
  return r.done();
}

std::optional<Traced> unescaped(const Traced& in) {
  Rewrite r(in);
  const std::string_view t = in.text;
  for (size_t i = t.find('\\'); i != std::string_view::npos; i = t.find('\\', i + 1)) {
    if (i + 1 >= t.size()) break;
    const char c = t[i + 1];
    if (c == '"' || c == '\'' || c == '\\' || c == '/') {
      r.replace(i, i + 2, std::string(1, c), false);
      ++i;
    } else if (const int u = c == 'u' ? hexAt(t, i + 2, 4) : -1; u > 0 && u < 0x80) {
      r.replace(i, i + 6, std::string(1, static_cast<char>(u)), false);
      i += 5;
    }
  }
  if (!r.changed()) return std::nullopt;
  return r.done();
}

std::optional<Traced> entitiesDecoded(const Traced& in) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
  Rewrite r(in);
  const std::string_view t = in.text;
  for (size_t i = t.find('&'); i != std::string_view::npos; i = t.find('&', i + 1)) {
    // An entity is short: the look for its ";" goes no further.
    const size_t found = t.substr(i, 9).find(';');
    if (found == std::string_view::npos) continue;
    const size_t semi = i + found;
    const std::string_view entity = t.substr(i, semi + 1 - i);
    int c = -1;
    for (const auto& [name, letter] : kNamed)
      if (upper(entity) == upper(name)) c = static_cast<unsigned char>(letter);
    if (c < 0 && entity.size() > 3 && entity[1] == '#') {
      const bool hex = entity[2] == 'x' || entity[2] == 'X';
      const std::string_view digits = entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3));
      int n = 0;
      for (const char d : digits) n = n < 0x80 ? n * (hex ? 16 : 10) + (hex ? hexDigit(d) : d - '0') : n;
      const bool digitsOnly = !digits.empty() && std::all_of(digits.begin(), digits.end(), [&](char d) {
        return hex ? hexDigit(d) >= 0 : std::isdigit(static_cast<unsigned char>(d)) != 0;
      });
      if (digitsOnly && n > 0 && n < 0x80) c = n;
    }
    if (c < 0) continue;
    r.replace(i, semi + 1, std::string(1, static_cast<char>(c)), false);
    i = semi;
  }
  if (!r.changed()) return std::nullopt;
  return r.done();
}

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
// closing mark (a quote escaped by "\" closes nothing); another one after
// "=" at ";", "&", the line's end or a space before the next key, after ":"
// (a log line, JSON) at a space, "," or "}" as well; a quote closing a
// string the key stood in stays outside.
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
    for (size_t j = v + 1; j < line; ++j) {
      if (text[j] == '\\')
        ++j;
      else if (text[j] == first)
        return j + 1;
    }
    return line;
  }
  using namespace std::string_view_literals;
  // A value of a connection string ends at its ";", one of a log line at
  // its space as well.
  const std::string_view rest = text.substr(v, line - v);
  const bool spaceEnds = afterColon || rest.find(';') == std::string_view::npos;
  size_t end = std::min(rest.find_first_of(spaceEnds ? ";&, \t}\0"sv : ";&\0"sv), rest.size()) + v;
  if (!spaceEnds)
    for (size_t j = v; j < end; ++j)
      if ((text[j] == ' ' || text[j] == '\t') && keyFollows(text, j + 1, line)) {
        end = j;
        break;
      }
  while (end > v + 1 && (text[end - 1] == '"' || text[end - 1] == '\'' || text[end - 1] == ' ')) --end;
  return end;
}

// Where a JSON object or array that begins at v ends, its strings read as
// strings, over lines; v when it does not close.
size_t balancedEnd(std::string_view text, size_t v) {
  std::vector<char> open;
  for (size_t j = v; j < text.size(); ++j) {
    const char c = text[j];
    if (c == '"') {
      for (++j; j < text.size() && text[j] != '"'; ++j)
        if (text[j] == '\\') ++j;
    } else if (c == '{' || c == '[') {
      open.push_back(c == '{' ? '}' : ']');
    } else if (c == '}' || c == ']') {
      if (open.empty() || open.back() != c) return v;
      open.pop_back();
      if (open.empty()) return j + 1;
    }
  }
  return v;
}

// An HTTP authorization keeps its scheme ("Basic ***"), however it is
// written; Digest's credentials run to the line's end.
size_t pastScheme(std::string_view text, size_t v, bool& toLineEnd) {
  toLineEnd = false;
  for (std::string_view scheme : {"Basic", "Bearer", "Digest", "NTLM", "Negotiate", "Token"}) {
    size_t w = v + scheme.size();
    if (w >= text.size() || upper(text.substr(v, scheme.size())) != upper(scheme) ||
        (text[w] != ' ' && text[w] != '\t'))
      continue;
    while (w < text.size() && (text[w] == ' ' || text[w] == '\t')) ++w;
    toLineEnd = scheme == "Digest";
    return w;
  }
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

// The key before the "=" (or a password's ":") at eq: the word before it
// (its parts joined by "-" or "." as well: "ssh-key"), in quotes or not,
// with the word before that where the two make one ("User ID", "Data Source").
// A key of a connection string ("=") may be wrapped: its "=" or its second
// word ("User\r\nID") on the next line. A secret's word with another one
// after it before a log's colon ("Authorization failed:") is a phrase about
// it, no key ("Secret Key=" is one).
bool secretBefore(std::string_view text, size_t eq, bool (*secretKey)(std::string_view)) {
  const bool wraps = text[eq] == '=';
  auto blank = [&](char c) { return c == ' ' || c == '\t' || (wraps && (c == '\r' || c == '\n')); };
  size_t e = eq;
  while (e > 0 && blank(text[e - 1])) --e;
  if (e > 0 && (text[e - 1] == '"' || text[e - 1] == '\'')) --e;
  size_t b = e;
  while (b > 0 && (wordChar(text[b - 1]) || ((text[b - 1] == '-' || text[b - 1] == '.') && b < e))) --b;
  while (b < e && !wordChar(text[b])) ++b;
  if (b == e) return false;
  if (secretKey(text.substr(b, e - b))) return true;
  size_t pe = b;
  while (pe > 0 && blank(text[pe - 1])) --pe;
  if (pe == b) return false;
  size_t pb = pe;
  while (pb > 0 && wordChar(text[pb - 1])) --pb;
  const std::string_view first = text.substr(pb, pe - pb);
  const bool phrase = text[eq] == ':' && data::namesSecret(first);
  return pb < pe && !phrase && secretKey(std::string(first) + " " + std::string(text.substr(b, e - b)));
}

// Whether the name is a secret's key itself ("pwd", "SMTP_PASS", "Password1"),
// not a word that holds one ("secretary1", "tokenuser").
bool namesSecretKey(std::string_view name) {
  if (!data::namesSecret(name)) return false;
  std::string n = upper(name);
  while (!n.empty() && std::isdigit(static_cast<unsigned char>(n.back()))) n.pop_back();
  for (std::string_view word :
       {"PASSWORD", "PASSWORT", "PASSWD", "PWD", "PASS", "KENNWORT", "SECRET", "GEHEIM", "TOKEN", "KEY",
        "CREDENTIAL", "CREDENTIALS", "AUTHORIZATION", "AUTH", "PASSPHRASE", "PASSCODE", "PIN"})
    if (n.size() >= word.size() && n.compare(n.size() - word.size(), word.size(), word) == 0) return true;
  return false;
}

// "scheme://account@host": the account (and a password after ":") goes.
Traced redactAddressAccounts(const Traced& in) {
  const std::string_view text = in.text;
  Rewrite r(in);
  for (size_t at = text.find("://"); at != std::string_view::npos; at = text.find("://", at + 3)) {
    const size_t from = at + 3;
    const size_t stop = std::min(text.find_first_of("/ \t\r\n\"'<>", from), text.size());
    const size_t sign = text.rfind('@', stop == 0 ? 0 : stop - 1);
    if (sign == std::string_view::npos || sign < from || sign >= stop) continue;
    r.mask(from, sign);
  }
  return r.done();
}

// The secret's key word itself, digits after it allowed ("pwd", "Token2"),
// not a name that only ends in one ("chopin", "annapass").
bool isSecretKeyWord(std::string_view name) {
  std::string n = upper(name);
  while (!n.empty() && std::isdigit(static_cast<unsigned char>(n.back()))) n.pop_back();
  for (std::string_view word :
       {"PASSWORD", "PASSWORT", "PASSWD", "PWD", "PASS", "KENNWORT", "SECRET", "GEHEIM", "TOKEN", "KEY",
        "APIKEY", "CREDENTIAL", "CREDENTIALS", "AUTHORIZATION", "AUTH", "PASSPHRASE", "PASSCODE", "PIN"})
    if (n == word) return true;
  return false;
}

// Whether a host's name or number begins at i: a dotted name or address,
// "localhost", or a name a port or a path follows ("host:21", "host:/in").
bool addressAt(std::string_view text, size_t i) {
  size_t e = i;
  while (e < text.size() &&
         (std::isalnum(static_cast<unsigned char>(text[e])) || text[e] == '.' || text[e] == '-'))
    ++e;
  const std::string_view host = text.substr(i, e - i);
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  if (host.find('.') != std::string_view::npos || upper(host) == "LOCALHOST") return true;
  return e + 1 < text.size() &&
         (text[e] == '/' ||
          (text[e] == ':' && (text[e + 1] == '/' || std::isdigit(static_cast<unsigned char>(text[e + 1])))));
}

// "account:password@host" without a scheme (a scheme's is done apart); a
// password may hold "@", the host follows the last one. "pwd:p@ss" is a
// password's value, which its key masks; an account whose name only ends
// in such a word ("chopin:x@host.lab") is one by the address after it.
Traced redactBareAccounts(const Traced& in) {
  const std::string_view text = in.text;
  constexpr std::string_view kStops = "\"'<>(),;/=&";
  auto stops = [&](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || kStops.find(c) != std::string_view::npos;
  };
  Rewrite r(in);
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    if (at < r.copied() || at + 1 >= text.size() || !std::isalnum(static_cast<unsigned char>(text[at + 1])))
      continue;
    size_t b = at;
    while (b > r.copied() && !stops(text[b - 1])) --b;
    const std::string_view account = text.substr(b, at - b);
    const size_t colon = account.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == account.size() ||
        account.find("***") != std::string_view::npos)
      continue;
    size_t last = at;
    for (size_t n = at + 1; n < text.size() && !stops(text[n]); ++n)
      if (text[n] == '@' && n + 1 < text.size() && std::isalnum(static_cast<unsigned char>(text[n + 1])))
        last = n;
    const std::string_view user = account.substr(0, colon);
    if (namesSecretKey(user) && (isSecretKeyWord(user) || !addressAt(text, last + 1))) continue;
    r.mask(b, last);
    at = last;
  }
  return r.done();
}

// Where the quoted name before the ":" at colon ends ("token": in JSON,
// the colon also on a line of its own); npos when no quote stands there.
size_t quotedNameEnd(std::string_view text, size_t colon) {
  size_t e = colon;
  while (e > 0 && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return e > 0 && (text[e - 1] == '"' || text[e - 1] == '\'') ? e : std::string_view::npos;
}

// The shell's working folders ("PWD=/home/anna/orv" in a list of the
// environment) are no password: support needs them. In a connection string
// (a ";" on its line) PWD is the password, whatever it looks like.
bool workingFolder(std::string_view text, size_t eq, size_t v) {
  size_t k = eq;
  while (k > 0 && wordChar(text[k - 1])) --k;
  if (const std::string_view key = text.substr(k, eq - k); key != "PWD" && key != "OLDPWD") return false;
  const size_t lineStart =
      text.find_last_of("\r\n", eq) == std::string_view::npos ? 0 : text.find_last_of("\r\n", eq) + 1;
  const size_t lineEnd = std::min(text.find_first_of("\r\n", v), text.size());
  const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
  const std::string_view value = text.substr(v, lineEnd - v);
  const bool absolute = (value.size() > 1 && value[0] == '/') ||
                        (value.size() > 3 && std::isalpha(static_cast<unsigned char>(value[0])) &&
                         value[1] == ':' && (value[2] == '\\' || value[2] == '/'));
  return absolute && line.find(';') == std::string_view::npos;
}

// A value that stands alone on the line after its key's "password=" (a
// wrapped log): one word, no key of its own, no section head or comment.
size_t valueOnNextLine(std::string_view text, size_t v, size_t& end) {
  size_t n = v;
  while (n < text.size() && (text[n] == ' ' || text[n] == '\t')) ++n;
  if (n < text.size() && text[n] == '\r') ++n;
  if (n >= text.size() || text[n] != '\n') return std::string_view::npos;
  ++n;
  while (n < text.size() && (text[n] == ' ' || text[n] == '\t')) ++n;
  const size_t lineEnd = std::min(text.find_first_of("\r\n", n), text.size());
  size_t e = lineEnd;
  while (e > n && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  const std::string_view word = text.substr(n, e - n);
  if (word.empty() || word.find_first_of(" \t=") != std::string_view::npos || word[0] == '[' ||
      word[0] == ';' || word[0] == '#')
    return std::string_view::npos;
  end = e;
  return n;
}

bool base64Text(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
  });
}

// A line that goes on with the value before it, which ran to its line's
// end (at): one word indented as a folded header or a wrapped setting
// writes it ("Authorization: Basic dXNl" / " cjpw"), or, not indented, the
// next piece of a Base64 value cut into whole groups. Its start, or npos.
size_t continuationLine(std::string_view text, size_t at, std::string_view before, size_t& end) {
  size_t n = at;
  if (n < text.size() && text[n] == '\r') ++n;
  if (n >= text.size() || text[n] != '\n') return std::string_view::npos;
  ++n;
  const size_t start = n;
  while (n < text.size() && (text[n] == ' ' || text[n] == '\t')) ++n;
  const bool indented = n > start;
  const size_t lineEnd = std::min(text.find_first_of("\r\n", n), text.size());
  size_t e = lineEnd;
  while (e > n && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  const std::string_view word = text.substr(n, e - n);
  if (word.empty() || word.find_first_of(" \t") != std::string_view::npos) return std::string_view::npos;
  // Without its closing quote and Base64 padding, a piece holds no key of its own.
  std::string_view core = word;
  while (!core.empty() && (core.back() == '"' || core.back() == '\'')) core.remove_suffix(1);
  while (!core.empty() && core.back() == '=') core.remove_suffix(1);
  if (core.empty() || core.find_first_of("=:;[]#<>{}") != std::string_view::npos)
    return std::string_view::npos;
  if (!indented) {
    std::string_view piece = before;
    while (!piece.empty() && (piece.front() == '"' || piece.front() == '\'')) piece.remove_prefix(1);
    if (piece.size() < 16 || piece.size() % 4 != 0 || !base64Text(piece) || !base64Text(core))
      return std::string_view::npos;
  }
  end = e;
  return n;
}

// Whether a line of words begins at v with a secret's or an account's
// name ("password is X"), not with a value.
bool phraseAt(std::string_view text, size_t v) {
  size_t w = v;
  while (w < text.size() && wordChar(text[w])) ++w;
  if (w == v || w >= text.size() || (text[w] != ' ' && text[w] != '\t')) return false;
  const std::string_view word = text.substr(v, w - v);
  return data::namesSecret(word) || data::namesAccount(word);
}

// "key=value" for every secret; "password: value" and "login: anna" (a
// log line) only for a password or an account, as a colon also follows
// words that keep nothing secret ("server: down"). A JSON value may stand
// on the next line; an object or array after a secret's name goes whole,
// what follows it stays.
Traced redactKeyedValues(const Traced& in) {
  const std::string_view text = in.text;
  Rewrite r(in);
  for (size_t eq = text.find_first_of("=:"); eq != std::string_view::npos;
       eq = text.find_first_of("=:", eq + 1)) {
    if (eq < r.copied()) continue;
    const bool colon = text[eq] == ':';
    const size_t nameEnd = colon ? quotedNameEnd(text, eq) : std::string_view::npos;
    const bool json = nameEnd != std::string_view::npos;
    if (!secretBefore(text, json ? nameEnd : eq, !colon ? secretKeyword : json ? jsonKeyword : colonKeyword))
      continue;
    size_t v = eq + 1;
    while (v < text.size() &&
           (text[v] == ' ' || text[v] == '\t' || (json && (text[v] == '\r' || text[v] == '\n'))))
      ++v;
    size_t end = v;
    if (!colon && workingFolder(text, eq, v)) continue;
    // A JSON name whose value is not on its line, before a key of its own
    // ("password=" on the next line): that key's rule reads what follows.
    if (json && text.find_first_of("\r\n", eq) < v &&
        keyFollows(text, v, std::min(text.find_first_of("\r\n", v), text.size())))
      continue;
    // Nor is a sentence about a secret there ("password is X"): its own
    // words tell the value, and the name it begins with is none.
    if (json && text.find_first_of("\r\n", eq) < v && phraseAt(text, v)) continue;
    if (!json) {
      size_t nextEnd = 0;
      if (const size_t next = valueOnNextLine(text, v, nextEnd); next != std::string_view::npos) {
        r.mask(next, nextEnd);
        eq = nextEnd - 1;
        continue;
      }
    }
    if (colon && v < text.size() && (text[v] == '{' || text[v] == '[')) {
      end = balancedEnd(text, v);
      // Cut short: to its end as any other value.
      if (end == v) end = valueEnd(text, v, colon);
    } else {
      bool toLineEnd = false;
      v = pastScheme(text, v, toLineEnd);
      end = valueEnd(text, v, colon);
      if (toLineEnd) end = std::max(end, std::min(text.find_first_of("\r\n", v), text.size()));
    }
    if (end == v) continue;
    r.mask(v, end);
    eq = end - 1;
    // A value cut onto the lines after it goes with them.
    for (size_t lineEnd = std::min(text.find_first_of("\r\n", end), text.size()), piece = v;
         !json && text.substr(end, lineEnd - end).find_first_not_of(" \t\"'") == std::string_view::npos;) {
      size_t next = 0;
      const size_t from = continuationLine(text, lineEnd, text.substr(piece, end - piece), next);
      if (from == std::string_view::npos) break;
      r.mask(from, next);
      piece = from;
      end = next;
      eq = next - 1;
      lineEnd = std::min(text.find_first_of("\r\n", end), text.size());
    }
  }
  return r.done();
}

// A word that stands for a password rather than in a sentence: a digit, a
// mark or a capital after its first letter in it. Words that open a quote,
// a key or a bracket of their own are left to the passes that read those.
bool looksLikeSecret(std::string_view word) {
  if (word == "***" || word.find_first_of("=:\"'([{<") != std::string_view::npos) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    const auto c = static_cast<unsigned char>(word[k]);
    if (std::isdigit(c) || (!std::isalpha(c) && c < 0x80) || (k > 0 && std::isupper(c))) return true;
  }
  return false;
}

// A password's own name ("Passwort", "SMTP_PASS", "pwd"), not a token's:
// "support token T-42" names a ticket.
bool namesPassword(std::string_view word) {
  if (!data::namesSecret(word)) return false;
  const std::string n = upper(word);
  for (std::string_view part : {"PASSW", "PWD", "KENNW", "PASSPHRASE", "PASSCODE"})
    if (n.find(part) != std::string::npos) return true;
  return n.size() >= 4 && n.compare(n.size() - 4, 4, "PASS") == 0;
}

// Words of a log or a configuration without "=": "password 'x'" and "for
// user 'sa'" (a quoted value after a password's or an account's name), and
// a line of a name and its value alone ("user anna", "password x" in a .cfg).
Traced redactSpacedValues(const Traced& in) {
  const std::string_view text = in.text;
  Rewrite r(in);
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    for (size_t i = 0; i < line.size();) {
      if (!wordChar(line[i]) || (i > 0 && wordChar(line[i - 1]))) {
        ++i;
        continue;
      }
      size_t w = i;
      while (w < line.size() && wordChar(line[w])) ++w;
      const std::string_view word = line.substr(i, w - i);
      size_t v = w;
      while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
      const bool named = v > w && v < line.size() && (data::namesSecret(word) || data::namesAccount(word));
      if (named && (line[v] == '\'' || line[v] == '"')) {
        const size_t close = line.find(line[v], v + 1);
        if (close != std::string_view::npos) {
          r.mask(pos + v + 1, pos + close);
          i = close + 1;
          continue;
        }
      }
      // "password Xy7!" within a line: a word no sentence has (a digit, a
      // mark, a capital inside) after a password's name; "password expired" stays.
      if (v > w && v < line.size() && namesPassword(word)) {
        size_t t = v;
        while (t < line.size() && line[t] != ' ' && line[t] != '\t' && line[t] != '\r') ++t;
        size_t te = t;
        while (te > v && (line[te - 1] == '.' || line[te - 1] == ',' || line[te - 1] == ')')) --te;
        if (te > v && looksLikeSecret(line.substr(v, te - v))) {
          r.mask(pos + v, pos + te);
          i = t;
          continue;
        }
      }
      // The line's first word and one value after it, nothing more.
      const std::string rest = trim(line.substr(std::min(v, line.size())));
      if (named && trim(line.substr(0, i)).empty() && !rest.empty() &&
          rest.find_first_of(" \t=:") == std::string::npos) {
        r.mask(pos + v, pos + v + rest.size());
        break;
      }
      i = w;
    }
    pos = end + 1;
  }
  return r.done();
}

// "the ftp password is X", "Kennwort für anna lautet X", "token for anna: X":
// a password's or an account's name, the words of what it is for (after
// "for", "für" ...), a word that links it to its value, and the value.
// Only a whole phrase of a state keeps it ("password is expired", "Kennwort
// ist falsch", "user is not known"); a filler word alone does not ("is
// also X", "ist nur X").
Traced redactLinkedValues(const Traced& in) {
  static const std::set<std::string> kFor = {"FOR", "OF",  "FROM", "AT",  "ON", "F?R",
                                             "VON", "VOM", "DES",  "BEI", "ZU", "ZUM"};
  static const std::set<std::string> kLinks = {"IS",   "WAS",    "ARE",    "WERE",   "IST",  "WAR",
                                               "SIND", "LAUTET", "LAUTEN", "HEISST", "HEI?T"};
  // Upper case, a letter beyond ASCII as "?" in any code page: "für" is "F?R".
  // Words between the link and the value ("is now", "was set to", "ist jetzt").
  static const std::set<std::string> kOnTheWay = {"NOW",   "SET", "CHANGED", "TO",  "STILL",
                                                  "JETZT", "NUN", "NOCH",    "AUF", "IN"};
  static const std::set<std::string> kStates = {
      "WRONG",      "INCORRECT", "CORRECT",      "INVALID",    "VALID",       "EXPIRED",     "REQUIRED",
      "MISSING",    "EMPTY",     "BLANK",        "SENT",       "RESET",       "SAVED",       "STORED",
      "LOCKED",     "UNLOCKED",  "UNKNOWN",      "KNOWN",      "ACCEPTED",    "REJECTED",    "REFUSED",
      "OK",         "FINE",      "NONE",         "SAME",       "DIFFERENT",   "NEW",         "OLD",
      "LOGGED",     "ONLINE",    "OFFLINE",      "SHORT",      "LONG",        "WEAK",        "SENSITIVE",
      "FALSCH",     "RICHTIG",   "KORREKT",      "UNG?LTIG",   "G?LTIG",      "ABGELAUFEN",  "ERFORDERLICH",
      "N?TIG",      "NOTWENDIG", "LEER",         "GESETZT",    "GE?NDERT",    "GESPEICHERT", "GESPERRT",
      "UNBEKANNT",  "BEKANNT",   "ANGENOMMEN",   "ABGELEHNT",  "NEU",         "ALT",         "GLEICH",
      "VERSCHICKT", "GESENDET",  "ANGEMELDET",   "ABGEMELDET", "KURZ",        "LANG",        "SCHWACH",
      "GIVEN",      "NEEDED",    "DEFINED",      "CONFIGURED", "ENTERED",     "USED",        "ACTIVE",
      "INACTIVE",   "ENABLED",   "DISABLED",     "HINTERLEGT", "EINGETRAGEN", "VERGEBEN",    "ANGEGEBEN",
      "VORHANDEN",  "BEN?TIGT",  "KONFIGURIERT", "AKTIV",      "INAKTIV"};
  // Words that only lead to what follows them ("is also X", "ist nur X",
  // "is not known"): a state after them keeps the value, anything else is one.
  static const std::set<std::string> kFillers = {
      "NOT",   "NO",   "TOO",   "BEING", "ALREADY", "A",       "AN",     "THE",  "ALSO", "ONLY",  "CASE",
      "NICHT", "KEIN", "KEINE", "ZU",    "SCHON",   "BEREITS", "EIN",    "EINE", "DER",  "DIE",   "DAS",
      "AUCH",  "NUR",  "EVEN",  "JUST",  "SOGAR",   "EBEN",    "LONGER", "MORE", "MEHR", "L?NGER"};
  const std::string_view text = in.text;
  Rewrite r(in);
  for (size_t pos = 0; pos < text.size();) {
    const size_t lineEnd = std::min(text.find_first_of("\r\n", pos), text.size());
    struct Word {
      size_t at, end;
    };
    std::vector<Word> words;
    for (size_t i = pos; i < lineEnd;) {
      while (i < lineEnd && (text[i] == ' ' || text[i] == '\t')) ++i;
      const size_t b = i;
      while (i < lineEnd && text[i] != ' ' && text[i] != '\t') ++i;
      if (i > b) words.push_back({b, i});
    }
    auto bare = [&](size_t k) {
      std::string_view w = text.substr(words[k].at, words[k].end - words[k].at);
      while (!w.empty() && !wordChar(w.back()) && static_cast<unsigned char>(w.back()) < 0x80)
        w.remove_suffix(1);
      while (!w.empty() && !wordChar(w.front()) && static_cast<unsigned char>(w.front()) < 0x80)
        w.remove_prefix(1);
      std::string out;
      for (const char c : w)
        if (static_cast<unsigned char>(c) < 0x80)
          out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (out.empty() || out.back() != '?')
          out += '?';
      return out;
    };
    auto endsWithMark = [&](size_t k, char mark) { return text[words[k].end - 1] == mark; };
    for (size_t k = 0; k + 1 < words.size(); ++k) {
      const std::string name = bare(k);
      if (name.empty() || endsWithMark(k, ':') || endsWithMark(k, '=') ||
          !(data::namesSecret(name) || data::namesAccount(name)))
        continue;
      // The link: right after the name, or after a few words of what it is for.
      size_t link = std::string::npos;
      bool colonLink = false;
      if (k + 1 < words.size() && kLinks.count(bare(k + 1))) link = k + 1;
      if (link == std::string::npos && k + 1 < words.size() && kFor.count(bare(k + 1)))
        for (size_t j = k + 2; j < words.size() && j <= k + 5; ++j) {
          if (kLinks.count(bare(j))) {
            link = j;
            break;
          }
          const char last = text[words[j].end - 1];
          if (last == ':') {
            link = j;
            colonLink = true;
            break;
          }
          if (last == ',' || last == '.' || last == ';') break;
        }
      if (link == std::string::npos) continue;
      size_t v = link + 1;
      for (size_t before = words.size(); !colonLink && v < words.size() && v != before;) {
        before = v;
        while (v < words.size() && kOnTheWay.count(bare(v))) ++v;
        while (v < words.size() && kFillers.count(bare(v))) ++v;
      }
      if (v >= words.size()) continue;
      // A word of what it is for begins no value ("is set for the lab X",
      // "ist für anna gesetzt"): the words tell a state, unless a colon
      // among them gives the value ("is set for anna: X").
      if (!colonLink && kFor.count(bare(v))) {
        size_t j = v + 1;
        for (; j < words.size() && j <= v + 4; ++j) {
          const char last = text[words[j].end - 1];
          if (last == ':' || last == ',' || last == '.' || last == ';') break;
        }
        if (j >= words.size() || j > v + 4 || text[words[j].end - 1] != ':') continue;
        v = j + 1;
        if (v >= words.size()) continue;
      }
      const char first = text[words[v].at];
      if (first == '\'' || first == '"') {
        const size_t close = text.find(first, words[v].at + 1);
        if (close != std::string_view::npos && close < lineEnd && close > words[v].at + 1)
          r.mask(words[v].at + 1, close);
        continue;
      }
      if (kStates.count(bare(v))) continue;
      size_t e = words[v].end;
      while (e > words[v].at + 1 &&
             (text[e - 1] == '.' || text[e - 1] == ',' || text[e - 1] == ';' || text[e - 1] == ')'))
        --e;
      if (words[v].at >= r.copied()) r.mask(words[v].at, e);
    }
    pos = lineEnd + 1;
  }
  return r.done();
}

// XML: the text of an element of a secret's name (<password>x</password>)
// and the value beside a key that names one (<add key="Password" value="x"/>).
Traced redactXml(const Traced& in) {
  const std::string_view text = in.text;
  Rewrite r(in);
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
      if (close != std::string_view::npos && close > from && gt + 1 >= r.copied()) {
        r.mask(from, close);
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
      if (ve == std::string_view::npos || ve > gt || vs < r.copied()) continue;
      r.mask(vs, ve);
    }
  }
  return r.done();
}

// A private key written as a block ("-----BEGIN RSA PRIVATE KEY-----"):
// the lines between its head and its end go, a block cut short to the end.
Traced redactKeyBlocks(const Traced& in) {
  const std::string_view text = in.text;
  constexpr std::string_view kBegin = "-----BEGIN ", kEnd = "-----END ", kDashes = "-----";
  Rewrite r(in);
  for (size_t b = text.find(kBegin); b != std::string_view::npos; b = text.find(kBegin, b + 1)) {
    const size_t head = text.find(kDashes, b + kBegin.size());
    if (head == std::string_view::npos) break;
    if (upper(text.substr(b, head - b)).find("PRIVATE") == std::string::npos) continue;
    const size_t from = head + kDashes.size();
    const size_t to = std::min(text.find(kEnd, from), text.size());
    r.mask(from, to);
    b = to == from ? b : to - 1;
  }
  return r.done();
}

bool base64Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; }

// A Base64 blob (a settings file or a login packed into one value): where
// the text it decodes to holds a secret, the blob goes whole. Only a blob
// that decodes to text is read; shorter ones hold no settings.
Traced redactBase64Blobs(const Traced& in) {
  constexpr size_t kShortest = 16;
  const std::string_view text = in.text;
  Rewrite r(in);
  for (size_t i = 0; i < text.size();) {
    if (!base64Char(text[i]) || (i > 0 && base64Char(text[i - 1]))) {
      ++i;
      continue;
    }
    size_t e = i;
    while (e < text.size() && base64Char(text[e])) ++e;
    size_t padded = e;
    while (padded < text.size() && padded - e < 2 && text[padded] == '=') ++padded;
    if (e - i >= kShortest) {
      const std::optional<std::string> decoded = platform::base64Decode(text.substr(i, padded - i));
      const bool isText = decoded && std::all_of(decoded->begin(), decoded->end(), [](char c) {
                            const auto u = static_cast<unsigned char>(c);
                            return (u >= 0x20 && u < 0x7F) || c == '\r' || c == '\n' || c == '\t';
                          });
      if (isText && (redactSecretText(*decoded) != *decoded || redactIniText(*decoded) != *decoded))
        r.mask(i, padded);
    }
    i = padded;
  }
  return r.done();
}

Traced redactTraced(const Traced& text) {
  // An address's account first: "user:pw@host" names the host after it.
  // One pass after the other, so a big log is held twice at most.
  Traced t = redactAddressAccounts(text);
  for (auto pass : {redactBareAccounts, redactKeyedValues, redactSpacedValues, redactLinkedValues, redactXml,
                    redactKeyBlocks, redactBase64Blobs})
    t = pass(t);
  return t;
}

}  // namespace

std::string redactSecretText(std::string_view text) {
  // The text as it stands and as each encoding inside it reads, one level
  // and more deep: what any of them masks goes. One view at a time is
  // redacted and dropped once its own decodings are made.
  std::vector<std::pair<size_t, size_t>> hidden;
  std::set<size_t> done;
  std::vector<Traced> todo{traced(text)};
  while (!todo.empty()) {
    Traced view = std::move(todo.back());
    todo.pop_back();
    if (!done.insert(std::hash<std::string>{}(view.text)).second) continue;
    for (const Stretch& s : redactTraced(view).map)
      if (s.mask) hidden.emplace_back(s.begin, s.end);
    for (auto decode : {urlDecoded, unescaped, entitiesDecoded})
      if (std::optional<Traced> d = decode(view)) todo.push_back(std::move(*d));
  }
  if (hidden.empty()) return std::string(text);
  std::sort(hidden.begin(), hidden.end());
  std::string out;
  size_t copied = 0;
  for (size_t k = 0; k < hidden.size();) {
    size_t end = hidden[k].second;
    const size_t begin = hidden[k].first;
    for (++k; k < hidden.size() && hidden[k].first <= end; ++k) end = std::max(end, hidden[k].second);
    out.append(text.substr(copied, begin - copied));
    out += "***";
    copied = end;
  }
  out.append(text.substr(copied));
  return out;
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

namespace {

constexpr size_t kShortestHeld = 4;

// A value as a settings read gives it: enciphered ones deciphered, where the
// text is one the cipher made (it enciphers back to itself) and reads as text.
std::optional<std::string> deciphered(const std::string& value) {
  if (!base64Text(value)) return std::nullopt;
  const std::string key = config::cipherKeyText();
  std::string clear = platform::VQ_CRYPT(value, key, "D");
  if (clear.empty() || platform::VQ_CRYPT(clear, key, "E") != value) return std::nullopt;
  const bool text = std::all_of(clear.begin(), clear.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u != 0x7F;
  });
  if (!text) return std::nullopt;
  return clear;
}

// Where a line break a writer wraps a value with (a "\" or "=" before it,
// blanks after it) may end at i, each to out: after the line end and after
// each blank of the indent, since the first of them may be the value's own.
void wrapEnds(std::string_view text, size_t i, std::vector<size_t>& out) {
  size_t n = i;
  if (n < text.size() && (text[n] == '\\' || text[n] == '=')) ++n;
  if (n < text.size() && text[n] == '\r') ++n;
  if (n >= text.size() || text[n] != '\n') return;
  out.push_back(++n);
  while (n < text.size() && (text[n] == ' ' || text[n] == '\t')) out.push_back(++n);
}

// One letter of a held value: its bytes as the value holds them and the
// character they are (UTF-8; a byte that starts no character is one itself).
struct Letter {
  std::string bytes;
  unsigned long code = 0;
};

std::vector<Letter> lettersOf(std::string_view value) {
  std::vector<Letter> out;
  for (size_t i = 0; i < value.size();) {
    const auto lead = static_cast<unsigned char>(value[i]);
    const size_t n = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 1;
    unsigned long code = n == 1 ? lead : lead & (0x7F >> n);
    bool whole = n == 1 || (lead < 0xF5 && i + n <= value.size());
    for (size_t k = 1; whole && k < n; ++k) {
      const auto next = static_cast<unsigned char>(value[i + k]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    const size_t size = whole ? n : 1;
    out.push_back({std::string(value.substr(i, size)), whole ? code : lead});
    i += size;
  }
  return out;
}

bool startsWith(std::string_view text, size_t i, std::string_view part) {
  return text.substr(i, part.size()) == part;
}

// Where what introduces an escape ends when it stands at i, as written
// once or escaped again by the same rule ("%" or "%25", "&" or "&amp;",
// "\" or "\\"); each end goes to out.
void introEnds(std::string_view text, size_t i, std::string_view once, std::string_view twice,
               std::vector<size_t>& out) {
  if (startsWith(text, i, once)) out.push_back(i + once.size());
  if (startsWith(text, i, twice)) out.push_back(i + twice.size());
}

// Where the bytes written from i end when each is written as the
// introducer, the mark and two hex digits ("%C3%A4", "\xc3\xa4").
std::vector<size_t> bytesEscaped(std::string_view text, size_t i, std::string_view bytes,
                                 std::string_view once, std::string_view twice, std::string_view mark) {
  std::vector<size_t> at{i}, intro;
  for (const char b : bytes) {
    std::vector<size_t> next;
    for (const size_t p : at) {
      intro.clear();
      introEnds(text, p, once, twice, intro);
      for (size_t q : intro) {
        if (!startsWith(text, q, mark) && (mark.empty() || !startsWith(text, q, upper(mark)))) continue;
        q += mark.size();
        if (hexAt(text, q, 2) == static_cast<unsigned char>(b)) next.push_back(q + 2);
      }
    }
    at = std::move(next);
  }
  return at;
}

// Where the character's entity ends ("&#38;", "&#x26;", "&amp;", and each
// with its "&" written "&amp;"), the introducer's end at i.
void entityEnds(std::string_view text, size_t i, unsigned long code, std::vector<size_t>& out) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"quot;", '"'}, {"apos;", '\''}, {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}};
  for (const auto& [name, letter] : kNamed)
    if (code == static_cast<unsigned char>(letter) && upper(text.substr(i, name.size())) == upper(name))
      out.push_back(i + name.size());
  if (i >= text.size() || text[i] != '#') return;
  const bool hex = i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X');
  unsigned long n = 0;
  size_t d = i + (hex ? 2 : 1);
  const size_t first = d;
  for (; d < text.size() && d < first + 8; ++d) {
    const int v =
        hex ? hexDigit(text[d]) : (std::isdigit(static_cast<unsigned char>(text[d])) ? text[d] - '0' : -1);
    if (v < 0) break;
    n = n * (hex ? 16 : 10) + static_cast<unsigned long>(v);
  }
  if (d > first && d < text.size() && text[d] == ';' && n == code) out.push_back(d + 1);
}

// Where one letter written at i ends, each way it may be written there: as
// it is, or escaped as URL encoding ("%41", "%2541"), a program's or JSON's
// escapes ("\x41", "\u0041", "\t", "\\", "\\\\"), an entity ("&#65;", "&#x41;",
// "&amp;", "&amp;#65;"), "+" for a blank. Each end goes to out.
void letterEnds(std::string_view text, size_t i, const Letter& c, bool escapes, bool anyCase,
                std::vector<size_t>& out) {
  if (i >= text.size()) return;
  const auto same = [&](char a, char b) {
    return a == b || (anyCase && std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b)));
  };
  if (i + c.bytes.size() <= text.size() &&
      std::equal(c.bytes.begin(), c.bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(i), same))
    out.push_back(i + c.bytes.size());
  if (!escapes) return;
  const char at = text[i];
  if (at == '+' && c.code == ' ') out.push_back(i + 1);
  if (at == '%') {
    for (const size_t end : bytesEscaped(text, i, c.bytes, "%", "%25", "")) out.push_back(end);
  } else if (at == '\\') {
    for (const size_t end : bytesEscaped(text, i, c.bytes, "\\", "\\\\", "x")) out.push_back(end);
    std::vector<size_t> intro;
    introEnds(text, i, "\\", "\\\\", intro);
    for (const size_t q : intro) {
      if (c.code < 0x10000 && q < text.size() && (text[q] == 'u' || text[q] == 'U') &&
          hexAt(text, q + 1, 4) == static_cast<int>(c.code))
        out.push_back(q + 5);
      // A tab as a string writes it.
      if (c.code == '\t' && q < text.size() && text[q] == 't') out.push_back(q + 1);
      // The letters a string escapes with a backslash of their own.
      if (c.code == '"' || c.code == '\'' || c.code == '/' || c.code == '\\') {
        // Escaped again, the backslash and the quote take one more.
        const bool again = q - i == 2 && (c.code == '"' || c.code == '\\');
        const std::string own = again ? "\\" + c.bytes : c.bytes;
        if (startsWith(text, q, own)) out.push_back(q + own.size());
      }
    }
  } else if (at == '&') {
    std::vector<size_t> intro;
    introEnds(text, i, "&", "&amp;", intro);
    for (const size_t q : intro) entityEnds(text, q, c.code, out);
  }
}

// Where the letters written from i end, a line break allowed between any
// two of them; npos when they do not stand there. Every way each letter
// may be written is followed, so a letter that also begins an escape ("%",
// "&", "\") or a wrap ("=", "\") is read either way.
size_t patternAt(std::string_view text, size_t i, const std::vector<Letter>& letters, bool escapes,
                 bool anyCase) {
  if (letters.empty() || i >= text.size()) return std::string_view::npos;
  // Most places begin no way of writing the first letter: told at once.
  const char first = letters[0].bytes[0];
  const bool mayBegin = text[i] == first ||
                        (escapes && std::string_view("%\\&+").find(text[i]) != std::string_view::npos) ||
                        (anyCase && std::tolower(static_cast<unsigned char>(text[i])) ==
                                        std::tolower(static_cast<unsigned char>(first)));
  if (!mayBegin) return std::string_view::npos;
  std::vector<size_t> at{i}, next;
  for (size_t k = 0; k < letters.size(); ++k) {
    if (k > 0)
      for (size_t n = at.size(), j = 0; j < n; ++j) wrapEnds(text, at[j], at);
    next.clear();
    for (const size_t p : at) letterEnds(text, p, letters[k], escapes, anyCase, next);
    if (next.empty()) return std::string_view::npos;
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    std::swap(at, next);
  }
  return at.back();
}

struct Pattern {
  std::vector<Letter> letters;
  bool escapes = false, anyCase = false, base64 = false;
  std::string mask = "***";
};

std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

// The letters of the Base64 of the bytes, standing at each of the three
// places a longer text may put them, that the bytes alone decide.
std::vector<std::string> base64Cores(std::string_view bytes) {
  std::vector<std::string> out;
  for (size_t lead = 0; lead < 3; ++lead) {
    const std::string coded = platform::base64Encode(std::string(lead, '\0') + std::string(bytes), false);
    const size_t from = (8 * lead + 5) / 6, to = 8 * (lead + bytes.size()) / 6;
    if (to <= from || to - from < kShortestHeld) continue;
    std::string core = coded.substr(from, to - from);
    out.push_back(core);
    // The URL-safe alphabet as well.
    std::replace(core.begin(), core.end(), '+', '-');
    std::replace(core.begin(), core.end(), '/', '_');
    if (core != out.back()) out.push_back(core);
  }
  return out;
}

std::vector<Pattern> patternsOf(const std::string& value) {
  std::vector<Pattern> out;
  out.push_back({lettersOf(value), true, false, false, "***"});
  const std::string little = utf8ToUtf16(value, false), big = utf8ToUtf16(value, true);
  // The bytes of UTF-16 and of the encodings below stand letter for letter.
  const auto bytesOf = [](std::string_view bytes) {
    std::vector<Letter> letters;
    for (const char b : bytes) letters.push_back({std::string(1, b), static_cast<unsigned char>(b)});
    return letters;
  };
  out.push_back({bytesOf(little), false, false, false, utf8ToUtf16("***", false)});
  out.push_back({bytesOf(big), false, false, false, utf8ToUtf16("***", true)});
  for (const std::string& bytes : {value, little}) {
    out.push_back({bytesOf(hexOf(bytes)), false, true, false, "***"});
    for (const std::string& core : base64Cores(bytes))
      out.push_back({bytesOf(core), false, false, true, "***"});
  }
  return out;
}

bool base64Letter(char c) { return base64Char(c) || c == '-' || c == '_' || c == '='; }

// Where a Base64 word that begins at b ends, from a place e inside it: also
// on the next lines, where a writer wrapped it before it was whole (its
// letters a multiple of four, with at most two "=" at the end).
size_t base64WordEnd(std::string_view text, size_t b, size_t e) {
  std::vector<size_t> wrapped;
  for (;;) {
    while (e < text.size() && base64Letter(text[e])) ++e;
    const auto letters = std::count_if(text.begin() + static_cast<std::ptrdiff_t>(b),
                                       text.begin() + static_cast<std::ptrdiff_t>(e), base64Letter);
    size_t pads = 0;
    while (pads < e - b && text[e - 1 - pads] == '=') ++pads;
    const bool whole = letters % 4 == 0 && pads <= 2;
    wrapped.clear();
    // A "=" before the line end may be the wrap's rather than the word's.
    if (pads > 0) wrapEnds(text, e - 1, wrapped);
    if (wrapped.empty()) wrapEnds(text, e, wrapped);
    if (wrapped.empty() || wrapped.back() >= text.size()) return e;
    // After a whole word only its padding goes on, which begins no other word.
    const char next = text[wrapped.back()];
    if (whole ? next != '=' : !base64Letter(next)) return e;
    e = wrapped.back();
  }
}

}  // namespace

std::set<std::string> heldSecretValues(std::string_view iniText, const std::set<std::string>& alsoSecret) {
  std::set<std::string> connection = rolesOf(connectKeysOf(iniText));
  connection.insert(alsoSecret.begin(), alsoSecret.end());
  std::set<std::string> out;
  const auto hold = [&](std::string value) {
    if (value.size() >= kShortestHeld) out.insert(std::move(value));
  };
  eachIniLine(iniText, [&](std::string_view, const std::string& section, const std::string& key,
                           std::string_view raw, bool keyed, bool, bool) {
    if (!keyed) return;
    std::string value = trim(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (value.empty()) return;
    if (upper(key) == "CONNECT")
      for (std::string& inner : data::connectSecretValues(value)) hold(std::move(inner));
    if (!isSecretIniKey(section, key) && connection.count(upper(trim(section)) + "\n" + upper(key)) == 0)
      return;
    if (std::optional<std::string> clear = deciphered(value)) hold(std::move(*clear));
    hold(std::move(value));
  });
  return out;
}

std::string maskHeldSecrets(std::string_view text, const std::set<std::string>& values) {
  struct Hidden {
    size_t begin, end;
    std::string mask;
  };
  std::vector<Hidden> hidden;
  for (const std::string& value : values) {
    if (value.size() < kShortestHeld) continue;
    for (const Pattern& p : patternsOf(value)) {
      for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = patternAt(text, i, p.letters, p.escapes, p.anyCase);
        if (end == std::string_view::npos) continue;
        size_t b = i, e = end;
        // Inside Base64 the letters around belong to it: the word goes to
        // its ends on the lines the value stands on, and its last letters
        // where they were cut onto the next line.
        if (p.base64) {
          while (b > 0 && base64Letter(text[b - 1])) --b;
          e = base64WordEnd(text, b, e);
        }
        hidden.push_back({b, e, p.mask});
        i = end - 1;
      }
    }
  }
  if (hidden.empty()) return std::string(text);
  std::sort(hidden.begin(), hidden.end(), [](const Hidden& a, const Hidden& b) { return a.begin < b.begin; });
  std::string out;
  size_t copied = 0;
  for (size_t k = 0; k < hidden.size();) {
    const size_t begin = hidden[k].begin;
    size_t end = hidden[k].end;
    const std::string& mask = hidden[k].mask;
    for (++k; k < hidden.size() && hidden[k].begin <= end; ++k) end = std::max(end, hidden[k].end);
    out.append(text.substr(copied, begin - copied));
    out += mask;
    copied = end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace orv::transfer
