#pragma once
// Columns of a fixed-width line, counted from 1; what lies beyond the end of
// the line is empty.
#include <string_view>

namespace orv::formats::mdm5 {

inline std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first < 1 || first > line.size() || last < first) return {};
  return line.substr(first - 1, last - first + 1);
}
inline char column(std::string_view line, std::size_t at) {
  return at >= 1 && at <= line.size() ? line[at - 1] : ' ';
}

}  // namespace orv::formats::mdm5
