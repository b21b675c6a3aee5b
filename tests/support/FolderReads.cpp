/*
 * Notes the last path part of a folder opened by opendir or fdopendir before the real function
 * runs, and folderReads counts the equal names. The list and its mutex are function statics, so a
 * listing made during static initialisation finds them ready.
 */
#include "support/FolderReads.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex& readsMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& listed() {
  static std::vector<std::string> folders;
  return folders;
}
// "/a/b/" is noted as "b", and "/" as an empty name.
void note(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::lock_guard guard(readsMutex());
  listed().push_back(path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
}

}  // namespace

extern "C" DIR* opendir(const char* name) {
  static const auto real = reinterpret_cast<DIR* (*)(const char*)>(dlsym(RTLD_NEXT, "opendir"));
  note(name);
  return real(name);
}

extern "C" DIR* fdopendir(int fd) {
  static const auto real = reinterpret_cast<DIR* (*)(int)>(dlsym(RTLD_NEXT, "fdopendir"));
  char path[4096];
  // readlink writes no terminating zero, so n gives the length.
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  note(n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string());
  return real(fd);
}

namespace orv::test {

long folderReads(std::string_view name) {
  const std::lock_guard guard(readsMutex());
  long n = 0;
  for (const std::string& f : listed()) n += f == name;
  return n;
}

}  // namespace orv::test
