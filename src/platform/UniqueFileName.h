#pragma once
// A file name in a folder that no file has yet: base + ext when free, else
// base + "_" + n + ext with the smallest free n. The file is created empty to
// reserve the name against another program asking at the same moment.
#include <string>
#include <string_view>

namespace orv::platform {

// Folder, base and extension in the program's form ("C:\EXPORT\", "ORD", ".TXT");
// the result is in the same form. Empty when the folder cannot take a file.
std::string uniqueFileName(std::string_view folder, std::string_view base, std::string_view ext);

}  // namespace orv::platform
