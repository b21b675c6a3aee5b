#include "util/CipherCall.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/OutsideLibrary.h"
#include "platform/RuntimeLog.h"

namespace orv::util {

namespace {

constexpr std::string_view kLibraryName = "XBTBASE4.DLL";

using CipherExport = int(const char*, const char*, char*, int);

// The library stays loaded for the rest of the run once it has loaded: a
// shape with many records would otherwise open and close it for each line.
// Kept per folder and file, so a changed program folder or mapping loads the
// file it now names; a failed load is not kept, so a library installed later
// is found.
platform::OutsideLibrary cipherLibrary() {
  static std::mutex mutex;
  static std::map<std::string, platform::OutsideLibrary> loaded;
  const platform::LibraryLoader& loader = platform::libraryLoader();
  const std::string where = (loader.folder() / loader.platformFileName(kLibraryName)).string();
  const std::lock_guard<std::mutex> lock(mutex);
  const auto found = loaded.find(where);
  if (found != loaded.end()) return found->second;
  platform::OutsideLibrary lib = loader.open(kLibraryName);
  if (lib.ready()) loaded.emplace(where, lib);
  return lib;
}

}  // namespace

int callCipherLibrary(std::string_view exportName, std::string_view key, std::string_view input,
                      std::string& buffer, long long length) {
  if (length < 0 || length > kMaxCipherLength) return kCipherBadLength;
  if (key.find('\0') != std::string_view::npos || input.find('\0') != std::string_view::npos)
    return kCipherNulByte;
  const platform::OutsideLibrary lib = cipherLibrary();
  const auto call = lib.function<CipherExport>(exportName);
  if (!call) {
    platform::runtimeLog(std::string(exportName) + ": " + call.error());
    return call.status() == platform::LibraryStatus::MissingExport ? kCipherMissingExport
                                                                   : kCipherNotInstalled;
  }
  const std::string keyText(key), inputText(input);
  std::vector<char> out(static_cast<std::size_t>(length) + 1, ' ');
  buffer.copy(out.data(), std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(length)));
  out.back() = '\0';
  const int written = call(keyText.c_str(), inputText.c_str(), out.data(), static_cast<int>(length));
  if (written >= 0) buffer.assign(out.data(), static_cast<std::size_t>(length));
  return written;
}

}  // namespace orv::util
