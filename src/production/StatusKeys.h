#pragma once
// Order keys of the status writers.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace orv::production {

// The key under which the SQL order tables keep an order: the number
// without surrounding blanks, right-aligned in 20. None for an empty number
// or a longer one, which no row can hold.
inline std::optional<std::string> sqlOrderKey(std::string_view number) {
  const std::string t = platform::allTrim(number);
  if (t.empty() || t.size() > 20) return std::nullopt;
  return platform::padL(t, 20);
}

}  // namespace orv::production
