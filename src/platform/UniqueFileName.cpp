#include "platform/UniqueFileName.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Paths.h"

namespace orv::platform {

std::string uniqueFileName(std::string_view folder, std::string_view base, std::string_view ext) {
  std::string dir(folder);
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  for (int n = 0; n < 100000; ++n) {
    std::string name =
        dir + std::string(base) + (n ? "_" + std::to_string(n) : std::string()) + std::string(ext);
    int fd = ::open(hostPath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace orv::platform
