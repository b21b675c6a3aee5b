#pragma once
// A second supplier's catalogue for a shop beside the sample: the sample's
// files with KWE in their head and KW15 for the sample's single-vision lens,
// so that KW15 is a lens of KWE alone.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "util/ZipArchive.h"

namespace orv::test {

// The sample's files with code in their head and lens for the sample's
// single-vision lens SV15, zipped as "<code in lower case>.zip" in the
// working folder dir: a catalogue of that supplier alone.
inline bool zipSupplierCatalogue(const std::filesystem::path& dir, const std::string& code,
                                 const std::string& lens) {
  namespace fs = std::filesystem;
  std::string name = code;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  fs::create_directories(dir / name);
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(ORV_ZU6_SAMPLE)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"manufacturer-code             LUM",
                                              "manufacturer-code             " + code},
          {"SV15", lens}})
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    const std::string file = e.path().filename().string();
    std::ofstream(dir / name / file, std::ios::binary) << text;
    files.push_back(name + "\\" + file);
  }
  return util::ZIPFILE(files, name + ".zip");
}

// The catalogue zipped as "kwe.zip" in the working folder dir.
inline bool zipSecondSupplier(const std::filesystem::path& dir) {
  return zipSupplierCatalogue(dir, "KWE", "KW15");
}

}  // namespace orv::test
