#pragma once
// The control flag strings of an order (the header's ten characters, a
// side's thirty): one character per switch, by its 1-based position.
#include <cstddef>
#include <string>

namespace orv::order {

// Writes c at position pos (1-based) of a flag string of width characters,
// keeping every other character; a shorter string is filled with blanks.
void setFlag(std::string& flags, std::size_t width, std::size_t pos, char c);
// The flags as exactly width characters: blanks added or the rest cut.
std::string fittedFlags(std::string flags, std::size_t width);

// The header's positions the shape page keeps: 7 the shape came from a
// tracer, a file or the box generator; 8 the stop control.
inline constexpr std::size_t kHeaderFlags = 10;
inline constexpr std::size_t kTracedFlag = 7;
inline constexpr std::size_t kStopControlFlag = 8;

}  // namespace orv::order
