#pragma once
// Fixed-width catalogue text files, and the splitter that cuts them into lines.
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The pieces of text between separators (exact, case-sensitive, no overlap).
// An empty text gives no piece; a separator at the very end adds no empty piece.
std::vector<std::string> SPLIT(std::string_view text, std::string_view separator);

}  // namespace orv
