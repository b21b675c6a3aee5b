// Every reader of the workstation's name ([USER] NAME) takes it through
// config::stationName(), which reads the settings file's code page: a reader
// that took the key itself would store the file's bytes into orders, send
// files and SQL rows instead of the program's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace orv {
namespace {

TEST(StationNameReaders, EveryReaderTakesTheNameThroughTheSettings) {
  const std::regex key(R"~("USER"\s*,\s*"NAME")~");
  // The engine's writes, and a settings page's (FieldWrites as fields_).
  const std::regex write(R"~(\b(SetString|writeString|writeBackText|fields_\.text)\s*\()~");
  std::vector<std::string> readers;
  int writes = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(ORV_SOURCE_TREE)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string file = fs::relative(e.path(), ORV_SOURCE_TREE).generic_string();
    std::ifstream in(e.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto m = std::sregex_iterator(text.begin(), text.end(), key); m != std::sregex_iterator(); ++m) {
      // The statement up to the key: a write or a read.
      const std::size_t at = static_cast<std::size_t>(m->position());
      const std::size_t from = text.find_last_of(";{}", at);
      const std::string before = text.substr(from == std::string::npos ? 0 : from, at - from);
      if (std::regex_search(before, write)) {
        ++writes;
      } else if (file != "config/Settings.cpp") {
        readers.push_back(file + ":" + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1));
      }
    }
  }
  // The scan sees the page's and the session's writes: a broken scan passes nothing.
  EXPECT_GE(writes, 3);
  std::string list;
  for (const std::string& r : readers) list += "\n  " + r;
  EXPECT_TRUE(readers.empty()) << "read without config::stationName():" << list;
}

}  // namespace
}  // namespace orv
