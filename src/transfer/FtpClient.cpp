#include "transfer/FtpClient.h"

#include <curl/curl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>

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

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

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

}  // namespace

std::vector<std::string> listingNames(std::string_view text, bool namesOnly) {
  std::vector<std::string> names;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    if (j == std::string_view::npos) j = text.size();
    std::string_view line = text.substr(i, j - i);
    i = j + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!namesOnly) {
      // Names with blanks lose their first words here; only a server
      // without NLST gets this far.
      const size_t blank = line.find_last_of(' ');
      if (blank != std::string_view::npos) line = line.substr(blank + 1);
    } else if (const size_t slash = line.find_last_of('/'); slash != std::string_view::npos) {
      line = line.substr(slash + 1);
    }
    if (line.empty() || line == "." || line == ".." || line.size() > kMaxNameBytes || !controlFree(line))
      continue;
    names.emplace_back(line);
  }
  return names;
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
    if (!options_.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, options_.caFile.c_str());
  }
  if (options_.trace) {
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, traceDialogue);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &options_.trace);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  }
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
  if (sink.overflow) r = resultOf(CURLE_FILESIZE_EXCEEDED);
  if (r.ok() && std::fflush(out) != 0) r = resultOf(CURLE_WRITE_ERROR);
  return r;
}

FtpResult FtpClient::upload(const std::filesystem::path& source, std::string_view name) {
  if (!loggedIn_) return resultOf(CURLE_COULDNT_CONNECT);
  if (!isCommandSafe(name)) return resultOf(CURLE_UPLOAD_FAILED);
  FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) return resultOf(CURLE_READ_ERROR);
  std::error_code ec;
  const auto size = std::filesystem::file_size(source, ec);
  FtpResult r = perform(joinFolder(name), [&](void* h) {
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_READFUNCTION, readFile);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_READDATA, in);
    if (!ec) curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  });
  std::fclose(in);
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

FtpPresence FtpClient::holds(std::string_view name) {
  if (!loggedIn_ || !isCommandSafe(name)) return FtpPresence::Untold;
  // Without a body curl asks for the size only; a server that refuses SIZE
  // (other than with 550) leaves the size unknown.
  const FtpResult sized = perform(joinFolder(name), [](void* h) {
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_NOBODY, 1L);
    // curl hands the size on as header lines; they are no one's output.
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_HEADERFUNCTION, discard);
    curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEFUNCTION, discard);
  });
  curl_off_t size = -1;
  if (sized.ok()) curl_easy_getinfo(curl_->h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
  if (size >= 0) return FtpPresence::Held;
  std::vector<std::string> names;
  if (list(names).ok()) {
    // A LIST line gives only the last word of a name with blanks.
    const std::string_view lastWord = name.substr(name.find_last_of(' ') + 1);
    for (const auto& n : names)
      if (n == name || n == lastWord) return FtpPresence::Held;
    return FtpPresence::Absent;
  }
  return sized.code == CURLE_REMOTE_FILE_NOT_FOUND ? FtpPresence::Absent : FtpPresence::Untold;
}

FtpResult FtpClient::list(std::vector<std::string>& names) {
  names.clear();
  if (!loggedIn_) return resultOf(CURLE_COULDNT_CONNECT);
  const std::string dir = folder_ == "/" ? folder_ : folder_ + "/";
  std::string text;
  auto fetch = [&](bool namesOnly) {
    text.clear();
    Sink sink;
    sink.text = &text;
    FtpResult r = perform(dir, [&](void* h) {
      curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_DIRLISTONLY, namesOnly ? 1L : 0L);
      curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEFUNCTION, writeSink);
      curl_easy_setopt(static_cast<CURL*>(h), CURLOPT_WRITEDATA, &sink);
    });
    return r;
  };
  FtpResult r = fetch(true);
  const bool fromNames = r.ok();
  if (!fromNames) {
    const FtpResult full = fetch(false);
    if (!full.ok()) return r;
    r = full;
  }
  names = listingNames(text, fromNames);
  return r;
}

}  // namespace orv::transfer
