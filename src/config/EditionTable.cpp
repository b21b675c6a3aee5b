#include "config/EditionTable.h"

#include "platform/Text.h"

namespace orv::config {

bool editionIn(std::span<const std::string_view> codes, std::string_view code) {
  for (std::string_view c : codes)
    if (c == code) return true;
  return false;
}

bool editionWithin(std::string_view list, std::string_view code) {
  return platform::containsText(list, code, platform::EmptyNeedle::NotContained);
}

}  // namespace orv::config
