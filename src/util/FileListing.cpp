#include "util/FileListing.h"

#include <algorithm>
#include <system_error>

#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace orv::util {

bool matchesPattern(std::string_view p, std::string_view n) {
  if (p.empty()) return n.empty();
  if (p[0] == '*') return matchesPattern(p.substr(1), n) || (!n.empty() && matchesPattern(p, n.substr(1)));
  if (n.empty()) return false;
  const bool same = p[0] == '?' || platform::upperAscii(p[0]) == platform::upperAscii(n[0]);
  return same && matchesPattern(p.substr(1), n.substr(1));
}

std::vector<fs::path> matchingFiles(const std::string& folder, const std::string& mask) {
  std::vector<fs::path> out;
  const fs::path dir = platform::hostPath(folder.empty() ? "." : folder);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    // The mask is program text: the names are compared as the program reads them.
    if (it->is_regular_file(ec) && matchesPattern(mask, platform::programText(it->path().filename())))
      out.push_back(it->path());
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
    const std::string x = a.filename().string(), y = b.filename().string();
    const std::string ux = platform::upper(x), uy = platform::upper(y);
    return ux != uy ? ux < uy : x < y;
  });
  return out;
}

}  // namespace orv::util
