#include "util/VersionText.h"

#include <optional>

#include "config/SplitText.h"
#include "platform/Text.h"
#include "platform/VersionResource.h"
#include "platform/runtime/FunctionRegistry.h"

#ifndef ORV_PROGRAM_VERSION
#define ORV_PROGRAM_VERSION "0.0.0"
#endif

namespace orv::util {
using config::SPLITTEXT;

std::optional<std::string> versionEntry(std::string_view name) {
  if (const auto pairs = platform::versionResource())
    for (const auto& [k, v] : *pairs)
      if (k == name) return platform::allTrim(v);
  return std::nullopt;
}

std::string GETVERSIONINFO() {
  const platform::VersionPairs pairs = platform::versionResource().value_or(
      platform::VersionPairs{{"ProductName", "Orvessa"}, {"FileVersion", ORV_PROGRAM_VERSION}});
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

}  // namespace orv::util
