#pragma once
// The wordings earlier releases shipped for texts the language files now
// word otherwise: an installation's text still in such words is the
// program's, not the shop's, and is renewed.
#include <cstdint>
#include <string_view>

namespace orv::config {

// Whether text (UTF-8) is a wording an earlier release shipped for the text
// of that number in the language's file, now worded otherwise.
bool supersededWording(std::string_view language, long number, std::string_view text);

// Changes whenever the table does.
std::uint64_t supersededWordingsStamp();

// The 64-bit FNV-1a hash the table keeps of each wording.
std::uint64_t wordingHash(std::string_view text);

}  // namespace orv::config
