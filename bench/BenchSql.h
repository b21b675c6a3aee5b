#pragma once
// What the benchmarks against the test server share: its environment and the
// SQL settings they hand to the SQL layer.
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "data/SqlSettings.h"

namespace orv::bench {

inline std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

class BenchSqlSettings : public data::SqlSettings {
 public:
  std::string getString(std::string_view section, std::string_view key, std::string_view def, bool) override {
    if (section != "SQL") return std::string(def);
    auto it = values.find(std::string(key));
    return it == values.end() ? std::string(def) : it->second;
  }
  std::string userName() override { return {}; }
  std::string lensUserName() override { return {}; }
  std::map<std::string, std::string> values;
};

}  // namespace orv::bench
