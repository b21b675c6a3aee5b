#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace orv::platform {

// A folder the program writes its files into (print, export, send): made
// when it is missing and tried with a file of its own. folder is its
// absolute host path; error says why it cannot be written, empty when it can,
// and code is that reason for a caller that names it in the user's words.
struct WritableFolder {
  std::filesystem::path folder;
  std::string error;
  std::error_code code;
  bool ok() const { return error.empty(); }
};
WritableFolder writableFolder(std::string_view programPath);

}  // namespace orv::platform
