#pragma once
// The vision preference between the three FRAL flags and the form the
// individual type stores (individual/IndividualString.h): flag characters,
// a single code, or, for a type without a form, the letters themselves.
#include <string>
#include <string_view>

namespace orv::formats::fral {

// The letters "N", "M", "F" (in this order) a stored preference holds.
std::string preferenceLetters(std::string_view type, std::string_view stored);
// The stored form of a set of letters; the empty text for none.
std::string preferenceStored(std::string_view type, std::string_view letters);

}  // namespace orv::formats::fral
