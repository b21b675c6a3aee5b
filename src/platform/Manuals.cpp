#include "platform/Manuals.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/Paths.h"

namespace orv::platform {

std::string findManual(std::string_view stem, std::string_view language) {
  const std::string base = "Documentation\\" + std::string(stem) + "_";
  std::vector<std::string> candidates;
  const bool letters = !language.empty() && std::all_of(language.begin(), language.end(),
                                                        [](unsigned char c) { return std::isalpha(c) != 0; });
  if (letters) candidates.push_back(base + std::string(language) + ".PDF");
  candidates.push_back(base + "EN.PDF");
  candidates.push_back(base + "DE.PDF");
  for (const std::string& name : candidates)
    if (fileExists(name)) return name;
  return {};
}

}  // namespace orv::platform
