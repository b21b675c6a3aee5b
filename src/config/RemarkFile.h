#pragma once
// The predefined remarks of a language, "Remark_<language>.txt" in the
// working folder: lines at CR LF, fields at ";", empty lines and fields
// dropped; field 1 a remark key, field 2 its text.
#include <string>
#include <string_view>
#include <vector>

namespace orv::config {

// A language code as it may enter a file name: letters only.
bool isLanguageCode(std::string_view code);

// The fields of each line in file order (a line of only ";" gives none).
// Nothing when the file is missing or the code is no language code.
std::vector<std::vector<std::string>> readRemarkFile(std::string_view language);

}  // namespace orv::config
