#include "order/ControlFlags.h"

namespace orv::order {

void setFlag(std::string& flags, std::size_t width, std::size_t pos, char c) {
  if (flags.size() < width) flags.resize(width, ' ');
  if (pos >= 1 && pos <= flags.size()) flags[pos - 1] = c;
}

std::string fittedFlags(std::string flags, std::size_t width) {
  flags.resize(width, ' ');
  return flags;
}

}  // namespace orv::order
