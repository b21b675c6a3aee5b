#pragma once
// A second supplier's catalogue for a shop beside the sample: the sample's
// files with KWE in their head and KW15 for the sample's single-vision lens,
// so that KW15 is a lens of KWE alone.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "util/ZipArchive.h"

namespace orv::test {

// The catalogue zipped as "kwe.zip" in the working folder dir.
inline bool zipSecondSupplier(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "kwe");
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(ORV_ZU6_SAMPLE)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"manufacturer-code             LUM",
                                                                       "manufacturer-code             KWE"},
                                   {"SV15", "KW15"}})
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    const std::string name = e.path().filename().string();
    std::ofstream(dir / "kwe" / name, std::ios::binary) << text;
    files.push_back("kwe\\" + name);
  }
  return util::ZIPFILE(files, "kwe.zip");
}

}  // namespace orv::test
