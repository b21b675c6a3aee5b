#include "updater/TextFiles.h"

#include <QVector>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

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
  fs::path host = platform::hostPath(path);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) return;
  std::ifstream in(host, std::ios::binary);
  if (!in) return;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return;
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
