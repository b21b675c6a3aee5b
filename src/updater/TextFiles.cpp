#include "updater/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QVector>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace orv::updater {
namespace {

namespace fs = std::filesystem;

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool lessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(lowerAscii(x)) < static_cast<unsigned char>(lowerAscii(y));
  });
}

}  // namespace

void readTextFile(std::string_view path, std::string& text) {
  text.clear();
  // Reached by the walk: a link another user placed on the way (a swapped
  // update folder and the commands of its CONTROL.TXT) leads nowhere, and
  // no read waits at a FIFO.
  const int fd = platform::openWalkedFd(platform::hostPath(path), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  std::string bytes;
  bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::vector<char> buffer(1 << 16);
  while (read) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      read = n == 0;
      break;
    }
    bytes.append(buffer.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  if (!read) return;
  if (size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  text = std::move(bytes);
}

bool writeTextFile(std::string_view path, std::string_view text) {
  return !platform::writeFileAtomically(platform::hostPath(path), text);
}

bool writeTextFile(std::string_view path, const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  // By code point, so a character outside the basic plane is one "?", not two.
  for (uint c : text.toUcs4()) bytes.push_back(c > 255 ? '?' : static_cast<char>(c));
  return writeTextFile(path, bytes);
}

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  // Iterative match with one backtrack point: linear enough for file names.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void listFiles(std::string_view folder, std::string_view pattern, std::vector<std::string>& names) {
  names.clear();
  fs::path host = folder.empty() ? fs::path(".") : platform::hostPath(folder);
  std::error_code ec;
  fs::directory_iterator it(host, ec);
  if (ec) return;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = platform::programText(it->path().filename());
    if (name.empty() || name[0] == '.') continue;
    // symlink_status: a link is not a plain file of this folder.
    if (!fs::is_regular_file(it->symlink_status(ec)) || ec) continue;
    if (matchesWildcard(pattern, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), lessIgnoringCase);
}

}  // namespace orv::updater
