#pragma once
// Helpers shared by the fuzz targets: a scratch folder per process and a
// reader that takes the fuzzer's bytes apart.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace orv::fuzz {

// A folder of this process's own under the temporary folder, made once and
// removed when the process ends; targets write their files into it.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvfuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return dir;
}

// A target marks each input that got past its format check into the code
// it is there to reach. On exit the count goes to stderr as the line
// "fuzz: N inputs passed the format check"; scripts/fuzz.sh runs the seeds
// alone and fails a target whose seeds pass none (or that prints no line):
// a target that reaches nothing finds nothing.
inline long& passedInputs() {
  static long count = 0;
  return count;
}
inline void passed() { ++passedInputs(); }
inline const bool kPassedReport = [] {
  std::atexit([] { std::fprintf(stderr, "\nfuzz: %ld inputs passed the format check\n", passedInputs()); });
  return true;
}();

// A target whose input goes on past its format check to an end of its own
// (the import: an order read is still to be numbered and stored) names that
// end once, before its first input is taken, and marks each input that got
// there. On exit the line "fuzz: N inputs reached <end>" goes to stderr;
// scripts/fuzz.sh fails a target that named an end its seeds never reach:
// the code between its format check and that end is fuzzed by nothing.
inline std::string& roadEnd() {
  static std::string end;
  return end;
}
inline long& reachedInputs() {
  static long count = 0;
  return count;
}
inline void goesOnTo(std::string_view end) {
  if (roadEnd().empty())
    std::atexit(
        [] { std::fprintf(stderr, "\nfuzz: %ld inputs reached %s\n", reachedInputs(), roadEnd().c_str()); });
  roadEnd() = end;
}
inline void reached() { ++reachedInputs(); }

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  uint8_t byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  uint16_t u16() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
  // The next n bytes, fewer at the end.
  std::string_view take(size_t n) {
    std::string_view out = rest_.substr(0, n);
    rest_.remove_prefix(out.size());
    return out;
  }
  // Up to the next NUL byte (consumed), or the rest.
  std::string_view piece() {
    const size_t k = rest_.find('\0');
    std::string_view out = rest_.substr(0, k);
    rest_.remove_prefix(k == std::string_view::npos ? rest_.size() : k + 1);
    return out;
  }
  std::string_view rest() {
    std::string_view out = rest_;
    rest_ = {};
    return out;
  }
  bool empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace orv::fuzz
