#include "util/FixedWidthFile.h"

#include <algorithm>

namespace orv {

std::vector<std::string> SPLIT(std::string_view text, std::string_view separator) {
  std::vector<std::string> out;
  if (separator.empty()) {
    if (!text.empty()) out.emplace_back(text);
    return out;
  }
  size_t first = text.find(separator);
  if (first == std::string_view::npos) {
    if (!text.empty()) out.emplace_back(text);
    return out;
  }
  // Files of many thousand lines: reserve once from the spacing of the first
  // and last separator.
  size_t last = text.rfind(separator);
  out.reserve(std::max<size_t>(1, (last + 1) / (first + 1)) + 1);
  size_t start = 0;
  for (size_t p = first; p != std::string_view::npos; p = text.find(separator, start)) {
    out.emplace_back(text.substr(start, p - start));
    start = p + separator.size();
  }
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

}  // namespace orv
