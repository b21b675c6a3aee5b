// A target whose readers take every input but whose road stops before the
// store, as the import's did while no save road was put in: scripts/fuzz.sh
// must fail it on its seeds, though they all pass the format check.
#include <string_view>

#include "FuzzSupport.h"

namespace {

// The store the road should end in; nothing puts one in.
bool (*store)(std::string_view) = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool named = (orv::fuzz::goesOnTo("the order tables"), true);
  (void)named;
  orv::fuzz::Input in(data, size);
  in.byte();  // the layout
  orv::fuzz::passed();
  if (store && store(in.rest())) orv::fuzz::reached();
  return 0;
}
