// VCA records read into a job record: the first byte picks the starting
// side and the reading mode, the rest is the record text.
#include "FuzzSupport.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaFunctions.h"
#include "platform/runtime/FunctionRegistry.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    formats::vca::registerVcaFunctions(platform::functions());
    return true;
  }();
  (void)registered;
  fuzz::Input in(data, size);
  const uint8_t pick = in.byte();
  const char* sides[] = {"B", "R", "L"};
  const char* modes[] = {"", "WEQ", "ORDER", "CALC_PROD"};
  auto header = formats::vca::VCA_Header::create(sides[pick % 3]);
  const std::string_view text = in.rest();
  if (!header->AnalyseVCA(text, modes[(pick / 3) % 4], pick & 0x80).empty()) fuzz::passed();
  (void)header->AnalyseVCADrill(text);
  return 0;
}
