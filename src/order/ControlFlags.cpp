/*
 * Reads and writes single characters in fixed-position flag strings; the own-point pair builds on
 * setFlag.
 */
#include "order/ControlFlags.h"

namespace orv::order {

void setFlag(std::string& flags, std::size_t width, std::size_t pos, char c) {
  if (flags.size() < width) flags.resize(width, ' ');
  // Position 0 or one past the end writes nothing.
  if (pos >= 1 && pos <= flags.size()) flags[pos - 1] = c;
}

std::string fittedFlags(std::string flags, std::size_t width) {
  flags.resize(width, ' ');
  return flags;
}

OwnPoint ownPoint(const std::string& sideFlags) {
  const char c = sideFlags.size() >= kOwnPointFlag ? sideFlags[kOwnPointFlag - 1] : ' ';
  return c == 'S' ? OwnPoint::Segment : c == 'O' ? OwnPoint::Centre : OwnPoint::Lens;
}

void setOwnPoint(std::string& sideFlags, OwnPoint point) {
  // Returning early keeps an unmarked short string from being padded to thirty characters.
  if (point == OwnPoint::Lens && ownPoint(sideFlags) == OwnPoint::Lens) return;
  const char c = point == OwnPoint::Segment ? 'S' : point == OwnPoint::Centre ? 'O' : ' ';
  setFlag(sideFlags, kSideFlags, kOwnPointFlag, c);
}

}  // namespace orv::order
