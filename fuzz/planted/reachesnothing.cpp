// A target that refuses every input at its format check, as the import's
// did while no reader was put in its table: scripts/fuzz.sh must fail it on
// its seeds before it fuzzes the real ones.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "FuzzSupport.h"

namespace {

// The readers by layout; nothing puts one in.
std::map<std::string, std::function<void(std::string_view)>>& readers() {
  static std::map<std::string, std::function<void(std::string_view)>> table;
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::fuzz::Input in(data, size);
  const char* const layouts[] = {"EDIFACT", "XML", "XMLB2B", "FRAL", "CSVGLO"};
  const auto reader = readers().find(layouts[in.byte() % std::size(layouts)]);
  if (reader == readers().end()) return 0;  // the layout is not known
  orv::fuzz::passed();
  reader->second(in.rest());
  return 0;
}
