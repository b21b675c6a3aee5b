#include "transfer/FtpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <mutex>

#include "platform/NoCase.h"
#include "platform/PlainFile.h"
#include "transfer/HttpPost.h"

namespace orv::transfer {

namespace {

// A listing larger than this is no folder of the maker's server.
constexpr size_t kMaxListingBytes = 16u << 20;
// Longest name a host file system takes.
constexpr size_t kMaxNameBytes = 255;

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

FtpResult resultOf(CURLcode code) { return FtpResult{static_cast<int>(code), curl_easy_strerror(code)}; }

// Splits "host[:port]" or "[v6]:port"; the port defaults to 21.
bool splitHostPort(const std::string& hostPort, std::string& host, std::string& port) {
  port = "21";
  if (hostPort.empty()) return false;
  if (hostPort.front() == '[') {
    const size_t end = hostPort.find(']');
    if (end == std::string::npos) return false;
    host = hostPort.substr(1, end - 1);
    if (end + 1 < hostPort.size()) {
      if (hostPort[end + 1] != ':') return false;
      port = hostPort.substr(end + 2);
    }
  } else {
    const size_t colon = hostPort.find(':');
    host = hostPort.substr(0, colon);
    if (colon != std::string::npos) port = hostPort.substr(colon + 1);
  }
  if (host.empty() || port.empty()) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

// Opens a TCP connection and waits for the server's first answer line: the
// reachability test that Connect reports before any login.
CURLcode probeGreeting(const std::string& host, const std::string& port, long timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  auto msLeft = [&] {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
    return CURLE_COULDNT_RESOLVE_HOST;
  CURLcode result = CURLE_COULDNT_CONNECT;
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    bool connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      const int n = ::poll(&p, 1, msLeft());
      int err = 0;
      socklen_t len = sizeof err;
      if (n == 0) result = CURLE_OPERATION_TIMEDOUT;
      connected = n > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    if (connected) {
      std::string line;
      result = CURLE_OPERATION_TIMEDOUT;
      while (line.find('\n') == std::string::npos && line.size() < 4096) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, msLeft()) <= 0) break;
        char buf[512];
        const ssize_t got = ::recv(fd, buf, sizeof buf, 0);
        if (got <= 0) {
          result = CURLE_WEIRD_SERVER_REPLY;
          break;
        }
        line.append(buf, static_cast<size_t>(got));
      }
      if (line.find('\n') != std::string::npos)
        result = line.size() >= 3 && line[0] == '2' ? CURLE_OK : CURLE_WEIRD_SERVER_REPLY;
      if (result == CURLE_OK) {
        static const char quit[] = "QUIT\r\n";
        [[maybe_unused]] ssize_t sent = ::send(fd, quit, sizeof quit - 1, MSG_NOSIGNAL);
      }
    }
    ::close(fd);
    if (connected || result == CURLE_OPERATION_TIMEDOUT) break;
  }
  freeaddrinfo(found);
  return result;
}

std::string escapeSegment(CURL* h, std::string_view segment) {
  char* e = curl_easy_escape(h, segment.data(), static_cast<int>(segment.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

// "/a/b" + "../c" -> "/a/c"; an absolute folder starts over.
std::string normalise(const std::string& base, std::string_view folder) {
  std::vector<std::string> parts;
  auto add = [&](std::string_view path) {
    size_t i = 0;
    while (i <= path.size()) {
      const size_t j = std::min(path.find('/', i), path.size());
      const std::string_view part = path.substr(i, j - i);
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.emplace_back(part);
      }
      i = j + 1;
    }
  };
  if (folder.empty() || folder.front() != '/') add(base);
  add(folder);
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

struct Sink {
  std::string* text = nullptr;
  FILE* file = nullptr;
  std::uint64_t limit = 0;  // for a file; 0: none
  std::uint64_t written = 0;
  bool overflow = false;
};

size_t writeSink(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->file) {
    // Also when the server announced a smaller size or none at all.
    if (sink->limit && sink->written + n > sink->limit) {
      sink->overflow = true;
      return 0;
    }
    sink->written += n;
    return std::fwrite(data, 1, n, sink->file);
  }
  if (sink->text->size() + n > kMaxListingBytes) {
    sink->overflow = true;
    return 0;
  }
  sink->text->append(data, n);
  return n;
}

// The server's answer lines ("213 11"), a multi-line answer by its last;
// and a line inside one that starts with a blank, MLST's facts.
template <class Answers>
size_t recordAnswer(char* data, size_t size, size_t count, void* user) {
  const size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto* answers = static_cast<Answers*>(user);
  const bool coded = line.size() >= 3 && digit(line[0]) && digit(line[1]) && digit(line[2]);
  if (coded && (line.size() == 3 || line[3] == ' ')) {
    // A refusal is read as a whole: its earlier lines ("550-...") go before
    // its last, so a reason given there is not lost.
    if (line[0] == '5' && !answers->more.empty())
      answers->lines.push_back(std::string(line.substr(0, 3)) + " " + answers->more + "; " +
                               std::string(line.size() > 4 ? line.substr(4) : std::string_view()));
    else
      answers->lines.emplace_back(line);
    answers->more.clear();
  } else if (coded && line[3] == '-') {
    if (!answers->more.empty()) answers->more += "; ";
    answers->more += line.substr(4);
  } else if (line.size() > 1 && line[0] == ' ') {
    answers->fact = line.substr(1);
  }
  return n;
}

std::string lowerAscii(std::string_view text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  for (const std::string_view p : parts)
    if (text.find(p) != std::string_view::npos) return true;
  return false;
}

// A whole word of a lower-case text, letters and digits on neither side.
bool hasWord(std::string_view text, std::string_view word) {
  auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end]))) return true;
  }
  return false;
}

bool answered(const std::vector<std::string>& answers, char first) {
  for (const auto& a : answers)
    if (a[0] == first) return true;
  return false;
}

bool answered(const std::vector<std::string>& answers, std::string_view code) {
  for (const auto& a : answers)
    if (a.compare(0, 3, code) == 0) return true;
  return false;
}

size_t readFile(char* data, size_t size, size_t count, void* user) {
  return std::fread(data, 1, size * count, static_cast<FILE*>(user));
}

// Commands and answers to the trace; the password never.
int traceDialogue(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
  auto* trace = static_cast<std::function<void(std::string_view)>*>(user);
  std::string_view text(data, size);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  const char* dir = type == CURLINFO_HEADER_OUT ? "> " : "< ";
  if (type == CURLINFO_HEADER_OUT && text.size() >= 4 && curl_strnequal(text.data(), "PASS", 4))
    (*trace)(std::string(dir) + "PASS ***");
  else
    (*trace)(std::string(dir) + std::string(text));
  return 0;
}

bool controlFree(std::string_view name) {
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

struct Word {
  size_t begin, end;
};

std::vector<Word> wordsOf(std::string_view line, size_t most) {
  std::vector<Word> words;
  size_t i = 0;
  while (words.size() < most) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    words.push_back({start, i});
  }
  return words;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The number that starts an answer's text, after its blanks, where a blank
// or the end follows it.
std::optional<std::uint64_t> leadingSize(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || (end != text.data() + text.size() && *end != ' '))
    return std::nullopt;
  return value;
}

// The standard size fact of MLST's facts ("type=file;size=8192; /data/x"),
// its name in either case.
std::optional<std::uint64_t> sizeFact(std::string_view facts) {
  facts = facts.substr(0, facts.find(' '));
  while (!facts.empty()) {
    const size_t end = std::min(facts.find(';'), facts.size());
    const std::string_view fact = facts.substr(0, end);
    facts.remove_prefix(std::min(end + 1, facts.size()));
    if (fact.size() > 5 && platform::equalsNoCase(fact.substr(0, 5), "size=") && allDigits(fact.substr(5)))
      return leadingSize(fact.substr(5));
  }
  return std::nullopt;
}

// "12:30" or "5:07", with the AM/PM of the MS-DOS form when ampm.
bool clockTime(std::string_view s, bool ampm) {
  if (ampm && s.size() > 2) {
    const std::string_view tail = s.substr(s.size() - 2);
    if (platform::equalsNoCase(tail, "AM") || platform::equalsNoCase(tail, "PM")) s.remove_suffix(2);
  }
  const size_t colon = s.find(':');
  return colon != std::string_view::npos && colon >= 1 && colon <= 2 && allDigits(s.substr(0, colon)) &&
         s.size() - colon - 1 == 2 && allDigits(s.substr(colon + 1));
}

bool monthName(std::string_view s) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (const char* m : kMonths)
    if (platform::equalsNoCase(s, m)) return true;
  return false;
}

// "2027-01-02" of a long form, "01-02-27" or "01-02-2027" of the MS-DOS one.
bool numericDate(std::string_view s, bool yearFirst) {
  if (yearFirst) return s.size() == 10 && s[4] == '-' && s[7] == '-' && allDigits(s.substr(0, 4));
  return (s.size() == 8 || s.size() == 10) && s[2] == '-' && s[5] == '-' && allDigits(s.substr(0, 2)) &&
         allDigits(s.substr(3, 2)) && allDigits(s.substr(6));
}

bool permissions(std::string_view s) {
  if (s.size() < 10 || std::string_view("-dlbcps").find(s[0]) == std::string_view::npos) return false;
  for (char c : s.substr(1, 9))
    if (std::string_view("rwxsStTl-").find(c) == std::string_view::npos) return false;
  return true;
}

// The names of a listing; where unread is given, it says whether a LIST
// line was of no known form.
std::vector<std::string> namesOf(std::string_view text, bool namesOnly, bool* unread) {
  std::vector<std::string> names;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    if (j == std::string_view::npos) j = text.size();
    std::string_view line = text.substr(i, j - i);
    i = j + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string listed;
    if (!namesOnly) {
      if (const auto name = listedName(line)) {
        listed = *name;
        line = listed;
      } else {
        if (unread && !line.empty() && !line.starts_with("total ")) *unread = true;
        // A server's own form: its last word is all that can be told.
        const size_t blank = line.find_last_of(' ');
        if (blank != std::string_view::npos) line = line.substr(blank + 1);
      }
    } else if (const size_t slash = line.find_last_of('/'); slash != std::string_view::npos) {
      line = line.substr(slash + 1);
    }
    if (line.empty() || line == "." || line == ".." || line.size() > kMaxNameBytes || !controlFree(line))
      continue;
    names.emplace_back(line);
  }
  return names;
}

}  // namespace

std::optional<std::string> listedName(std::string_view line) {
  const std::vector<Word> words = wordsOf(line, 9);
  auto word = [&](size_t k) { return line.substr(words[k].begin, words[k].end - words[k].begin); };
  // After the word that ends the date, one blank, then the name as it is.
  auto nameAfter = [&](size_t k) {
    const size_t start = words[k].end + 1;
    return start < line.size() ? std::string(line.substr(start)) : std::string();
  };
  if (words.size() >= 4 && numericDate(word(0), false) && clockTime(word(1), true) &&
      (word(2) == "<DIR>" || allDigits(word(2))))
    return std::string(line.substr(words[3].begin));
  if (words.empty() || !permissions(word(0))) return std::nullopt;
  // The date follows the size, and the owner (or a group) comes before the
  // size: an owner or group that reads as a month ("jan 50") is no date.
  for (size_t k = 3; k + 1 < words.size(); ++k) {
    std::string name;
    if (!allDigits(word(k - 1))) continue;
    if (k + 2 < words.size() && monthName(word(k)) && allDigits(word(k + 1)) && word(k + 1).size() <= 2 &&
        (clockTime(word(k + 2), false) || (allDigits(word(k + 2)) && word(k + 2).size() == 4)))
      name = nameAfter(k + 2);
    else if (numericDate(word(k), true) && clockTime(word(k + 1), false))
      name = nameAfter(k + 1);
    else
      continue;
    if (word(0)[0] == 'l')
      if (const size_t arrow = name.find(" -> "); arrow != std::string::npos) name.resize(arrow);
    return name;
  }
  return std::nullopt;
}

std::vector<std::string> listingNames(std::string_view text, bool namesOnly) {
  return namesOf(text, namesOnly, nullptr);
}

bool saysNoSuchName(std::string_view answer) {
  const std::string whole = lowerAscii(answer.size() > 4 ? answer.substr(4) : std::string_view());
  // Words of a server that could not look, or would not show it.
  if (containsAny(whole, {"denied",     "permission",   "access",       "not allowed",   "not permitted",
                          "forbidden",  "can't check",  "cannot check", "could not get", "couldn't get",
                          "verweigert", "berechtigung", "zugriff",      "nicht erlaubt", "nicht zul",
                          "rights",     "privilege",    "authori",      "unauthori",     "rechte",
                          "berechtigt", "befugnis"}))
    return false;
  // The answer as a whole is one statement: the name asked for ("/data/ORDERS.VCA: ")
  // may stand before it and a full stop after it; anything more (a reason in
  // brackets, after ";", ",", ":" or a second sentence) is a second reason.
  std::string_view said = whole;
  if (const size_t colon = said.find(": ");
      colon != std::string_view::npos && said.substr(0, colon).find(' ') == std::string_view::npos)
    said.remove_prefix(colon + 2);
  while (!said.empty() && (said.back() == ' ' || said.back() == '.')) said.remove_suffix(1);
  while (!said.empty() && said.front() == ' ') said.remove_prefix(1);
  if (said.find_first_of(";:,()[]{}!?") != std::string_view::npos ||
      said.find(". ") != std::string_view::npos || said.find(" - ") != std::string_view::npos)
    return false;
  if (!containsAny(
          said, {"no such file", "no such directory", "no such path", "not found", "does not exist",
                 "doesn't exist", "not exist", "cannot find", "can't find", "could not find", "couldn't find",
                 "unable to find", "nicht gefunden", "existiert nicht", "nicht vorhanden", "gibt es nicht"}))
    return false;
  // "not found or ...", "nicht gefunden oder ...": a second reason, and the
  // answer no longer says which; "No such file or directory" is one.
  std::string rest(said);
  for (const std::string_view one :
       {"no such file or directory", "file or directory", "datei oder verzeichnis"})
    for (size_t at = rest.find(one); at != std::string::npos; at = rest.find(one, at))
      rest.replace(at, one.size(), std::string(one.size(), '_'));
  return !hasWord(rest, "or") && !hasWord(rest, "oder") && !hasWord(rest, "either") &&
         !hasWord(rest, "entweder");
}

struct FtpClient::Curl {
  CURL* h = nullptr;
  Curl() : h(curl_easy_init()) {}
  ~Curl() {
    if (h) curl_easy_cleanup(h);
  }
};

const platform::ClassInfo& FtpClient::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<FtpClient>("FtpClient")
          .property("cServer", [](const FtpClient& c) { return platform::Value(c.host_); })
          .property("lLoggedIn", [](const FtpClient& c) { return platform::Value(c.loggedIn_); })
          .property("cFolder", [](const FtpClient& c) { return platform::Value(c.folder_); })
          .build();
  return info;
}

FtpClient::FtpClient() { globalInit(); }

FtpResult FtpClient::failure(int code) { return resultOf(static_cast<CURLcode>(code)); }

FtpClient::~FtpClient() { close(); }

bool FtpClient::isCommandSafe(std::string_view name) {
  return !name.empty() && name.size() <= 1024 && controlFree(name);
}

FtpResult FtpClient::connect(std::string_view address, const FtpOptions& options) {
  close();
  options_ = options;
  std::string rest(address);
  while (!rest.empty() && rest.back() == ' ') rest.pop_back();
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  if (rest.size() >= 6 && curl_strnequal(rest.c_str(), "ftp://", 6)) rest.erase(0, 6);
  const size_t slash = rest.find('/');
  std::string hostPort = rest.substr(0, slash);
  startFolder_ = slash == std::string::npos ? std::string() : rest.substr(slash);
  std::string host, port;
  // A user or password inside the address would end up where texts are shown.
  if (!controlFree(rest) || hostPort.find('@') != std::string::npos || !splitHostPort(hostPort, host, port))
    return resultOf(CURLE_URL_MALFORMAT);
  const CURLcode probe = probeGreeting(host, port, std::max(1L, options_.timeoutSeconds));
  if (probe != CURLE_OK) return resultOf(probe);
  host_ = hostPort;
  connected_ = true;
  return {};
}

FtpResult FtpClient::login(std::string_view user, std::string_view password) {
  if (!connected_) return resultOf(CURLE_COULDNT_CONNECT);
  // A new login is a new session: curl would reuse the old one otherwise.
  curl_.reset();
  loggedIn_ = false;
  user_ = user;
  password_ = password;
  entry_.clear();
  FtpResult r = perform("/", [](void* h) { curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_NOBODY, 1L); });
  if (!r.ok()) {
    curl_.reset();
    return r;
  }
  char* entry = nullptr;
  curl_easy_getinfo(curl_->h, CURLINFO_FTP_ENTRY_PATH, &entry);
  entry_ = entry && *entry == '/' ? entry : "/";
  folder_ = normalise("/", entry_);
  loggedIn_ = true;
  ascii_ = true;  // a session starts in ASCII mode
  noMachineLook_ = noNameListLook_ = sizeSaysNothing_ = sizeRefused_ = noHash_ = false;
  if (!startFolder_.empty()) return changeFolder(startFolder_);
  return {};
}

void FtpClient::close() {
  curl_.reset();  // sends QUIT on the cached connection
  connected_ = loggedIn_ = false;
  folder_.clear();
}

std::string FtpClient::urlOf(std::string_view path) const {
  // "%2F" makes the path absolute on the server (curl's rule for FTP URLs).
  // FTPS is explicit (AUTH TLS on the plain port), so the scheme stays ftp.
  std::string url = "ftp://" + host_ + "/%2F";
  size_t i = 1;
  bool first = true;
  while (i < path.size()) {
    const size_t j = std::min(path.find('/', i), path.size());
    if (!first) url += "/";
    url += escapeSegment(curl_->h, path.substr(i, j - i));
    first = false;
    i = j + 1;
  }
  if (!path.empty() && path.back() == '/' && path.size() > 1) url += "/";
  return url;
}

std::string FtpClient::joinFolder(std::string_view name) const {
  std::string path = folder_;
  if (path.back() != '/') path += '/';
  return path + std::string(name);
}

FtpResult FtpClient::perform(const std::string& path, const std::function<void(void*)>& setup) {
  if (!curl_) curl_ = std::make_unique<Curl>();
  if (!curl_->h) return resultOf(CURLE_FAILED_INIT);
  CURL* h = curl_->h;
  curl_easy_reset(h);  // options only: the session's connection stays open
  curl_easy_setopt(h, CURLOPT_URL, urlOf(path).c_str());
  curl_easy_setopt(h, CURLOPT_USERNAME, user_.c_str());
  curl_easy_setopt(h, CURLOPT_PASSWORD, password_.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(h, CURLOPT_PROXY, "");  // proxies from the environment do not apply
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, options_.timeoutSeconds);
  if (!options_.passive) curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
  if (options_.tls) {
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) trustCaFile(h, options_.caFile);
  }
  if (options_.trace) {
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, traceDialogue);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &options_.trace);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  }
  answers_ = {};
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, recordAnswer<Answers>);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &answers_);
  setup(h);
  return resultOf(curl_easy_perform(h));
}

FtpResult FtpClient::changeFolder(std::string_view folder) {
  if (!loggedIn_) return resultOf(CURLE_COULDNT_CONNECT);
  if (!controlFree(folder)) return resultOf(CURLE_REMOTE_ACCESS_DENIED);
  const std::string target = folder.empty() ? entry_ : normalise(folder_, folder);
  FtpResult r = perform(target == "/" ? target : target + "/",
                        [](void* h) { curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_NOBODY, 1L); });
  if (r.ok()) folder_ = target;
  return r;
}

FtpResult FtpClient::download(std::string_view name, std::FILE* out) {
  if (!loggedIn_) return resultOf(CURLE_COULDNT_CONNECT);
  if (!isCommandSafe(name)) return resultOf(CURLE_REMOTE_FILE_NOT_FOUND);
  Sink sink;
  sink.file = out;
  sink.limit = options_.maxDownloadBytes;
  FtpResult r = perform(joinFolder(name), [&](void* h) {
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEFUNCTION, writeSink);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEDATA, &sink);
    // A size the server announces is refused before the first byte.
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options_.maxDownloadBytes));
  });
  ascii_ = false;
  if (sink.overflow) r = resultOf(CURLE_FILESIZE_EXCEEDED);
  if (r.ok() && std::fflush(out) != 0) r = resultOf(CURLE_WRITE_ERROR);
  return r;
}

FtpResult FtpClient::upload(const std::filesystem::path& source, std::string_view name) {
  if (!loggedIn_) return resultOf(CURLE_COULDNT_CONNECT);
  if (!isCommandSafe(name)) return resultOf(CURLE_UPLOAD_FAILED);
  // A device (/dev/null, which uploads nothing) as itself; any other source
  // only as a plain file, never through a link another user placed.
  const int fd = source.parent_path() == "/dev" ? ::open(source.c_str(), O_RDONLY | O_CLOEXEC)
                                                : platform::openPlainFile(source, O_RDONLY).fd;
  FILE* in = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
  if (!in) {
    if (fd >= 0) ::close(fd);
    return resultOf(CURLE_READ_ERROR);
  }
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const auto size = st.st_size;
  FtpResult r = perform(joinFolder(name), [&](void* h) {
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_READFUNCTION, readFile);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_READDATA, in);
    if (sized)
      curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  });
  const long read = std::ftell(in);
  if (read > 0) r.sent = static_cast<std::uint64_t>(read);
  std::fclose(in);
  ascii_ = false;
  // The only preliminary answer of an upload is the one to its STOR.
  r.opened = answered(answers_.lines, '1');
  return r;
}

FtpResult FtpClient::command(const std::vector<std::string>& commands) {
  if (!loggedIn_) return resultOf(CURLE_COULDNT_CONNECT);
  curl_slist* list = nullptr;
  for (const auto& c : commands) {
    if (!isCommandSafe(c)) {
      curl_slist_free_all(list);
      return resultOf(CURLE_QUOTE_ERROR);
    }
    list = curl_slist_append(list, c.c_str());
  }
  // After the transfer's change into the current folder, so relative names
  // mean what they say on a reused connection too.
  FtpResult r = perform(folder_ == "/" ? folder_ : folder_ + "/", [&](void* h) {
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_POSTQUOTE, list);
  });
  curl_slist_free_all(list);
  return r;
}

FtpResult FtpClient::remove(std::string_view name) { return command({"DELE " + std::string(name)}); }

FtpResult FtpClient::rename(std::string_view from, std::string_view to) {
  return command({"RNFR " + std::string(from), "RNTO " + std::string(to)});
}

std::optional<FtpDigest> FtpClient::sha256(std::string_view name) {
  if (!loggedIn_ || noHash_ || !isCommandSafe(name)) return std::nullopt;
  // "213 SHA-256 0-8192 <digest> ORDERS.VCA": the range says which bytes it covers.
  if (!command({"*OPTS HASH SHA-256", "*HASH " + std::string(name)}).ok() || answers_.lines.empty())
    return std::nullopt;
  const std::string& said = answers_.lines.back();
  if (said.starts_with("50")) noHash_ = true;  // a server that does not know HASH
  const std::vector<Word> words = wordsOf(said, 4);
  if (!said.starts_with("213") || words.size() < 4) return std::nullopt;
  const auto word = [&](std::size_t i) {
    return std::string_view(said).substr(words[i].begin, words[i].end - words[i].begin);
  };
  FtpDigest out;
  out.hex = lowerAscii(word(3));
  const std::string_view range = word(2);
  const size_t dash = range.find('-');
  if (!platform::equalsNoCase(word(1), "SHA-256") || dash == std::string_view::npos ||
      !allDigits(range.substr(0, dash)) || !allDigits(range.substr(dash + 1)) || out.hex.size() != 64 ||
      out.hex.find_first_not_of("0123456789abcdef") != std::string::npos)
    return std::nullopt;
  if (std::from_chars(range.data(), range.data() + dash, out.first).ec != std::errc() ||
      std::from_chars(range.data() + dash + 1, range.data() + range.size(), out.last).ec != std::errc())
    return std::nullopt;  // a number past any file's size
  // The name it gives, where it gives one, is the one asked for: the digest
  // of another file says nothing of ours.
  std::string_view named = std::string_view(said).substr(std::min(words[3].end + 1, said.size()));
  while (!named.empty() && named.back() == ' ') named.remove_suffix(1);
  if (const size_t slash = named.find_last_of('/'); slash != std::string_view::npos)
    named.remove_prefix(slash + 1);
  if (!named.empty() && !platform::equalsNoCase(named, name)) return std::nullopt;
  return out;
}

FtpSize FtpClient::size(std::string_view name) {
  FtpSize out;
  out.kind = FtpSize::Unread;
  if (!loggedIn_ || !isCommandSafe(name)) return out;
  // A listing left ASCII mode, in which some servers refuse SIZE with 550.
  std::vector<std::string> commands;
  if (ascii_) commands.emplace_back("TYPE I");
  // "*": the answer is read here, a refusal ends nothing.
  commands.push_back("*SIZE " + std::string(name));
  const std::string said = sizeRefused_ || !command(commands).ok() || answers_.lines.empty()
                               ? std::string()
                               : answers_.lines.back();
  if (!said.empty()) ascii_ = false;
  if (sizeRefused_) {
    out.kind = FtpSize::Refused;
  } else if (said.starts_with("213")) {
    // The size first, words of the server's own may follow ("213 8192 bytes");
    // a size written another way is not read.
    if (const auto bytes = leadingSize(std::string_view(said).substr(3))) {
      out.kind = FtpSize::Sized;
      out.bytes = *bytes;
    }
  } else if (said.starts_with("550")) {
    out.kind = saysNoSuchName(said) ? FtpSize::NoSuchFile : FtpSize::Untold;
  } else if (said.starts_with("50")) {
    out.kind = FtpSize::Refused;  // a server that does not know SIZE, and is not asked again
    sizeRefused_ = true;
  }
  // A server that will not size by SIZE may still give the size fact of
  // its look at the one name.
  if ((out.kind == FtpSize::Refused || out.kind == FtpSize::Unread) && !noMachineLook_ &&
      machineLook(name) == FtpPresence::Held && factSize_) {
    out.kind = FtpSize::Sized;
    out.bytes = *factSize_;
  }
  return out;
}

FtpPresence FtpClient::holds(std::string_view name, FtpSizing& sizing, std::string_view own) {
  held_.clear();
  if (!loggedIn_ || !isCommandSafe(name)) return FtpPresence::Untold;
  // The look at the one name first: where the server knows it, it tells in
  // one command whether the name is there, and how the server spells it.
  if (!noMachineLook_)
    if (const FtpPresence seen = machineLook(name); seen != FtpPresence::Untold) return seen;
  FtpSize sized;
  if (sizing != FtpSizing::SizesNothing && !sizeSaysNothing_) {
    sized = size(name);
    if (sized.kind == FtpSize::Sized) {
      sizing = FtpSizing::SizesFiles;
      held_ = name;
      return FtpPresence::Held;
    }
    if (sized.kind == FtpSize::Refused) sizing = FtpSizing::SizesNothing;
    if (sized.kind == FtpSize::NoSuchFile && sizing == FtpSizing::Unknown && !own.empty())
      sizing = size(own).kind == FtpSize::Sized ? FtpSizing::SizesFiles : FtpSizing::SizesNothing;
    if (sized.kind == FtpSize::NoSuchFile && sizing == FtpSizing::SizesFiles) return FtpPresence::Absent;
  }
  if (!noNameListLook_)
    if (const FtpPresence seen = nameListLook(name); seen != FtpPresence::Untold) {
      // Its SIZE said nothing of a name it does not hold: not asked again.
      if (seen == FtpPresence::Absent && sized.kind == FtpSize::Untold) sizeSaysNothing_ = true;
      return seen;
    }
  std::vector<std::string> names;
  bool told = true;
  if (listing(names, told).ok()) {
    for (const auto& n : names)
      if (platform::equalsNoCase(n, name)) {
        held_ = n;
        return FtpPresence::Held;
      }
    if (told) return FtpPresence::Absent;
  }
  return sized.kind == FtpSize::NoSuchFile ? FtpPresence::Absent : FtpPresence::Untold;
}

FtpPresence FtpClient::machineLook(std::string_view name) {
  factSize_.reset();
  if (!command({"*MLST " + std::string(name)}).ok() || answers_.lines.empty()) return FtpPresence::Untold;
  const std::string& said = answers_.lines.back();
  if (said[0] == '2') {
    // The facts end in the path as the server has it, after one blank.
    const size_t blank = answers_.fact.find(' ');
    const std::string path = blank == std::string::npos ? std::string() : answers_.fact.substr(blank + 1);
    const size_t slash = path.find_last_of('/');
    const std::string shown = path.substr(slash == std::string::npos ? 0 : slash + 1);
    factSize_ = sizeFact(answers_.fact);
    if (shown.empty()) {
      held_ = name;
    } else if (platform::equalsNoCase(shown, name)) {
      held_ = shown;
    } else {
      // The facts of another name ("ORDERS.VCA.old") say nothing of ours,
      // and a server that answers so is not asked again.
      noMachineLook_ = true;
      factSize_.reset();
      return FtpPresence::Untold;
    }
    return FtpPresence::Held;
  }
  if (said.starts_with("550")) return saysNoSuchName(said) ? FtpPresence::Absent : FtpPresence::Untold;
  noMachineLook_ = true;  // a server that does not know MLST
  return FtpPresence::Untold;
}

FtpPresence FtpClient::nameListLook(std::string_view name) {
  std::string text;
  Sink sink;
  sink.text = &text;
  const std::string request = "NLST " + std::string(name);
  const FtpResult r = perform(folder_ == "/" ? folder_ : folder_ + "/", [&](void* h) {
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_CUSTOMREQUEST, request.c_str());
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEFUNCTION, writeSink);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEDATA, &sink);
  });
  ascii_ = true;
  const std::string said = answers_.lines.empty() ? std::string() : answers_.lines.back();
  if (!r.ok() || !said.starts_with("2")) {
    if (said.starts_with("550")) return saysNoSuchName(said) ? FtpPresence::Absent : FtpPresence::Untold;
    if (said.starts_with("50")) noNameListLook_ = true;  // no NLST, or none of one name
    return FtpPresence::Untold;
  }
  const std::vector<std::string> names = namesOf(text, true, nullptr);
  for (const auto& n : names)
    if (platform::equalsNoCase(n, name)) {
      held_ = n;
      return FtpPresence::Held;
    }
  // Other names: a folder's files, or a server that listed its whole folder;
  // none, where the server says it could not look ("failed to open"): untold.
  if (!names.empty() || containsAny(lowerAscii(said), {"fail", "denied", "error"}))
    return FtpPresence::Untold;
  return FtpPresence::Absent;
}

FtpResult FtpClient::fetchListing(bool namesOnly, std::string& text) {
  const std::string dir = folder_ == "/" ? folder_ : folder_ + "/";
  text.clear();
  Sink sink;
  sink.text = &text;
  FtpResult r = perform(dir, [&](void* h) {
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_DIRLISTONLY, namesOnly ? 1L : 0L);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEFUNCTION, writeSink);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEDATA, &sink);
  });
  ascii_ = true;
  // libcurl takes 450 for "no files"; servers also give it for a listing
  // they will not make.
  if (r.ok() && answered(answers_.lines, "450")) r = resultOf(CURLE_REMOTE_FILE_NOT_FOUND);
  return r;
}

FtpResult FtpClient::listing(std::vector<std::string>& names, bool& told) {
  names.clear();
  told = true;
  if (!loggedIn_) return resultOf(CURLE_COULDNT_CONNECT);
  std::string text;
  FtpResult r = fetchListing(true, text);
  if (r.ok()) {
    names = namesOf(text, true, nullptr);
    return r;
  }
  FtpResult full = fetchListing(false, text);
  if (!full.ok()) return r;
  bool unread = false;
  names = namesOf(text, false, &unread);
  told = !unread;
  return full;
}

FtpResult FtpClient::list(std::vector<std::string>& names) {
  bool told = true;
  const FtpResult r = listing(names, told);
  // Both listings answered 450: the server says it has no files.
  return r.code == CURLE_REMOTE_FILE_NOT_FOUND ? FtpResult{} : r;
}

}  // namespace orv::transfer
