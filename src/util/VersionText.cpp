#include "util/VersionText.h"

#include <mutex>
#include <optional>

#include "config/SplitText.h"
#include "platform/FunctionRegistry.h"
#include "platform/Text.h"

#ifndef ORV_PROGRAM_VERSION
#define ORV_PROGRAM_VERSION "0.0.0"
#endif

namespace orv {
namespace {

std::mutex versionMutex;
std::vector<std::pair<std::string, std::string>>& versionPairs() {
  static std::vector<std::pair<std::string, std::string>> pairs = {{"ProductName", "Orvessa"},
                                                                   {"FileVersion", ORV_PROGRAM_VERSION}};
  return pairs;
}

}  // namespace

void setVersionResource(std::vector<std::pair<std::string, std::string>> pairs) {
  std::lock_guard lock(versionMutex);
  versionPairs() = std::move(pairs);
}

std::string GETVERSIONINFO() {
  std::vector<std::pair<std::string, std::string>> pairs;
  {
    std::lock_guard lock(versionMutex);
    pairs = versionPairs();
  }
  auto find = [&](const char* name) -> std::optional<std::string> {
    for (const auto& [k, v] : pairs)
      if (k == name) return v;
    return std::nullopt;
  };
  std::string text;
  if (auto v = find("ProductName")) text = "ProductName: " + platform::allTrim(*v);
  if (auto v = find("FileVersion")) text += " | FileVersion: " + platform::allTrim(*v);
  if (auto v = find("ProductVersion")) {
    std::vector<std::string> p = SPLITTEXT(*v, "-");
    if (p.size() == 1)
      text += " | ProductVersion: " + platform::allTrim(p[0]);
    else if (p.size() == 2)
      text += " | ProductVersion: " + platform::allTrim(p[1]) + " | Date: " + p[0];
    else if (p.size() >= 3)
      text += " | ProductVersion: " + platform::allTrim(p[1]) + " | Build: " + platform::allTrim(p[2]) +
              " | Date: " + p[0];
  }
  return text;
}

void registerVersionTextFunctions(platform::FunctionRegistry& r) {
  r.bind("GETVERSIONINFO", &GETVERSIONINFO);
}

}  // namespace orv
