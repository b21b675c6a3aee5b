#include "platform/WritableFolder.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace orv::platform {

WritableFolder writableFolder(std::string_view programPath) {
  WritableFolder out;
  std::error_code ec;
  const fs::path host = programPath.empty() ? fs::path(".") : hostPath(programPath);
  out.folder = fs::absolute(host, ec).lexically_normal();
  if (!out.folder.empty() && !out.folder.has_filename()) out.folder = out.folder.parent_path();
  fs::create_directories(host, ec);
  if (ec) {
    out.code = ec;
    out.error = ec.message();
    return out;
  }
  // Permissions alone do not tell (a root process, a read-only mount): a
  // file is made and removed again.
  const fs::path probe = host / (".write-check-" + std::to_string(::getpid()));
  std::ofstream file(probe, std::ios::binary | std::ios::trunc);
  if (!file) {
    out.code = std::make_error_code(fs::is_directory(host, ec) ? std::errc::permission_denied
                                                               : std::errc::not_a_directory);
    out.error = out.code.message();
    return out;
  }
  file.close();
  fs::remove(probe, ec);
  return out;
}

}  // namespace orv::platform
