// b2bOptic XML orders read into an order: the whole file, optionally a NUL
// byte and the document of one order within it.
#include "FuzzSettings.h"
#include "formats/b2boptic/B2bImport.h"
#include "order/Order_Header.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  fuzz::Input in(data, size);
  const std::string_view whole = in.piece();
  const std::string_view part = in.rest();
  auto order = order::Order_Header::create();
  order->clear();
  if (formats::b2boptic::read_XML_B2B(*order, whole, part).empty()) fuzz::passed();
  return 0;
}
