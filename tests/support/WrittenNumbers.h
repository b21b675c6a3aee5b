#pragma once
// Sizes as shops write them into a settings file, each with the number every
// reader of the key is to take from it: none where the reader's own default
// stands (an empty value, a word, a sign alone).
#include <optional>

namespace orv::test {

struct WrittenNumber {
  const char* written;
  std::optional<double> read;
};

// "0.8" in each way a shop writes it, and values that hold no number.
inline constexpr WrittenNumber kWrittenPointEight[] = {
    {"0,8", 0.8},          {" 0.8 ", 0.8},          {"0.8 ; mm", 0.8},  {"0,8 # groove", 0.8},
    {"\"0,8\"", 0.8},      {"0,8 mm", 0.8},         {"", std::nullopt}, {"abc", std::nullopt},
    {"- 1", std::nullopt}, {"; 0.8", std::nullopt},
};

// "2.5" likewise.
inline constexpr WrittenNumber kWrittenTwoAndAHalf[] = {
    {"2,5", 2.5},     {" 2.5 ", 2.5},     {"2.5 ; mm", 2.5},
    {"\"2,5\"", 2.5}, {"", std::nullopt}, {"x", std::nullopt},
};

}  // namespace orv::test
