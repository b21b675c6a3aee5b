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

// A side's thirty positions. 30: the point its decentration and fitting
// height measure where that is not the one its lens's centring names, "S"
// the segment's, "O" the optical centre's (an import that found no lens
// read the record's labels as they stand); a blank: its lens's point.
inline constexpr std::size_t kSideFlags = 30;
inline constexpr std::size_t kOwnPointFlag = 30;
enum class OwnPoint { Lens, Segment, Centre };
OwnPoint ownPoint(const std::string& sideFlags);
// Marks the point; flags without a mark stay as they are for Lens.
void setOwnPoint(std::string& sideFlags, OwnPoint point);

}  // namespace orv::order
