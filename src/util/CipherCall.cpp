#include "util/CipherCall.h"

#include <algorithm>
#include <vector>

#include "platform/OutsideLibrary.h"
#include "platform/RuntimeLog.h"

namespace orv::util {

namespace {

constexpr std::string_view kLibraryName = "XBTBASE4.DLL";

using CipherExport = int(const char*, const char*, char*, int);

}  // namespace

int callCipherLibrary(std::string_view exportName, std::string_view key, std::string_view input,
                      std::string& buffer, long long length) {
  if (length < 0 || length > kMaxCipherLength) return kCipherBadLength;
  if (key.find('\0') != std::string_view::npos || input.find('\0') != std::string_view::npos)
    return kCipherNulByte;
  const platform::OutsideLibrary lib = platform::openLibrary(kLibraryName);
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
