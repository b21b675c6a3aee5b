#include "platform/Paths.h"

#include <cctype>
#include <map>
#include <mutex>
#include <vector>

#include "platform/CodePage.h"
#include "platform/NoCase.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace orv::platform {
namespace {

std::mutex driveMutex;
std::map<char, fs::path>& driveRoots() {
  static std::map<char, fs::path> roots;
  return roots;
}

std::vector<std::string> splitNames(std::string_view p) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : p) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) out.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A name from the file system as program text. A name that is no UTF-8 was
// written in the program's own bytes (by an earlier version, or another
// program of the code page) and stays as it is, so it is found again.
std::string programName(std::string_view name) {
  return isAscii(name) || !isUtf8(name) ? std::string(name) : utf8ToOem(name);
}

// The name inside dir that matches name, exact first, then ignoring case.
std::string matchName(const fs::path& dir, const std::string& name) {
  if (name == "." || name == "..") return name;
  std::string host = hostName(name);
  std::error_code ec;
  if (fs::exists(dir / host, ec)) return host;
  // A text that holds a host path already (a folder of the environment put
  // into a program path) or a name in the program's own bytes on disk.
  if (host != name && fs::exists(dir / name, ec)) return name;
  std::string upperName;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (equalsNoCase(candidate, name)) return candidate;
    // Read as program text: umlauts without regard to case, and a letter the
    // code page lacks as the "?" that programPath gave the program.
    if (isAscii(candidate)) continue;
    if (upperName.empty()) upperName = upper(name);
    if (upper(programName(candidate)) == upperName) return candidate;
  }
  return host;
}

}  // namespace

std::string hostName(std::string_view name) { return isAscii(name) ? std::string(name) : oemToUtf8(name); }

fs::path hostPath(std::string_view p) {
  fs::path base;
  std::string_view rest = p;
  if (rest.size() >= 2 && (rest.substr(0, 2) == "\\\\" || rest.substr(0, 2) == "//")) {
    base = "/mnt";
    rest.remove_prefix(2);
  } else if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    char drive = upperAscii(rest[0]);
    {
      std::lock_guard lock(driveMutex);
      auto it = driveRoots().find(drive);
      base = it != driveRoots().end() ? it->second : fs::path("/");
    }
    rest.remove_prefix(2);
  } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
    base = "/";
  }

  const std::vector<std::string> names = splitNames(rest);
  fs::path exact = base;
  for (const std::string& name : names)
    exact = exact.empty() ? fs::path(hostName(name)) : exact / hostName(name);
  // A path that exists as written needs no matching of its names one by one.
  std::error_code ec;
  fs::path out = base;
  if (!names.empty() && fs::exists(exact, ec)) {
    out = std::move(exact);
  } else {
    for (const std::string& name : names) {
      std::string matched = matchName(out, name);
      out = out.empty() ? fs::path(matched) : out / matched;
    }
  }
  if (out.empty()) out = ".";
  // Keep a trailing separator: "LOG\" names a folder.
  if (!rest.empty() && (rest.back() == '\\' || rest.back() == '/') && out.filename() != "") out += "/";
  return out;
}

fs::path resolveIn(const fs::path& hostFolder, std::string_view relative) {
  fs::path out = hostFolder;
  for (const std::string& name : splitNames(relative)) {
    std::string matched = matchName(out, name);
    out = out.empty() ? fs::path(matched) : out / matched;
  }
  return out;
}

fs::path programFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

std::string programText(const fs::path& host) {
  std::string s = host.string();
  if (isAscii(s)) return s;
  std::string out;
  for (std::size_t from = 0; from <= s.size();) {
    const std::size_t slash = std::min(s.find('/', from), s.size());
    out += programName(std::string_view(s).substr(from, slash - from));
    if (slash < s.size()) out += '/';
    from = slash + 1;
  }
  return out;
}

std::string programPath(const fs::path& host) {
  std::string s = programText(host);
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

bool fileExists(std::string_view p) {
  std::error_code ec;
  return fs::is_regular_file(hostPath(p), ec);
}

bool directoryExists(std::string_view p) {
  std::error_code ec;
  return fs::is_directory(hostPath(p), ec);
}

void setDriveRoot(char drive, fs::path root) {
  std::lock_guard lock(driveMutex);
  driveRoots()[upperAscii(drive)] = std::move(root);
}

void clearDriveRoots() {
  std::lock_guard lock(driveMutex);
  driveRoots().clear();
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  return true;
}

bool staysInside(std::string_view relative) {
  if (relative.empty()) return false;
  if (relative[0] == '/' || relative[0] == '\\') return false;
  if (relative.find(':') != std::string_view::npos) return false;
  int depth = 0;
  for (const std::string& name : splitNames(relative)) {
    if (name == "..") {
      if (--depth < 0) return false;
    } else if (name != ".") {
      ++depth;
    }
  }
  return true;
}

}  // namespace orv::platform
