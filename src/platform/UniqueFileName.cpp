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
    const std::filesystem::path path = hostPath(name);
    const PlainOpen made = openPlainFile(path, O_WRONLY | O_CREAT | O_EXCL);
    if (made.ok()) {
      ::close(made.fd);
      return name;
    }
    // A link, a FIFO or a folder another user placed at the name takes it as
    // a file would; a link on the way to the folder ends the search.
    const bool taken = made.found.error == EEXIST || (made.found.foreign() && lookAtName(path).error == 0);
    if (!taken) return {};
  }
  return {};
}

}  // namespace orv::platform
