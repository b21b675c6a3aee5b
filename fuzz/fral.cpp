// FRAL order files read into an order from the scratch folder.
#include "FuzzSettings.h"
#include "formats/fral/FralOrder.h"
#include "order/Order_Header.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  fuzz::writeFile("ORDER.FRA", std::string_view(reinterpret_cast<const char*>(data), size));
  auto order = order::Order_Header::create();
  order->clear();
  // As the import reads it, with every completeness check.
  if (formats::fral::readFralOrder(*order, "ORDER.FRA", true).empty()) fuzz::passed();
  return 0;
}
