#include "platform/UniqueFileName.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace orv::platform {

std::string uniqueFileName(std::string_view folder, std::string_view base, std::string_view ext) {
  std::string dir(folder);
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  for (int n = 0; n < 100000; ++n) {
    std::string name =
        dir + std::string(base) + (n ? "_" + std::to_string(n) : std::string()) + std::string(ext);
    const PlainOpen made = openPlainFile(hostPath(name), O_WRONLY | O_CREAT | O_EXCL);
    if (made.ok()) {
      ::close(made.fd);
      return name;
    }
    if (made.found.error != EEXIST) return {};
  }
  return {};
}

}  // namespace orv::platform
