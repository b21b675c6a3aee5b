#pragma once
// The predefined remark texts of a language, "Remark_<code>.txt" in the
// working folder, and the check a language code passes before it becomes
// part of any file name.
#include <string>
#include <string_view>
#include <vector>

namespace orv::config {

// Letters only: a code with a separator, a dot or a blank would let a
// setting pick a file outside the intended name.
bool isLanguageCode(std::string_view code);

// One entry per non-empty CR LF line, each the line's non-empty ";" fields
// as they stand (field 1 the key, field 2 the text). A file with LF line
// ends alone is one line. No entry for a missing file or a code that is
// not letters. The callers decide what a line of one field means.
std::vector<std::vector<std::string>> readRemarkFile(std::string_view languageCode);

}  // namespace orv::config
