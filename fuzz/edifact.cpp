// EDIFACT interchanges of ORDERS messages: the service string advice read,
// the interchange cut into orders, and each order read into an order.
#include "FuzzSettings.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/edifact/EdiSegments.h"
#include "order/Order_Header.h"

using namespace orv;
using namespace orv::formats::edifact;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Delimiters d;
  const EdiCut cut = getEdiOrder(GETDELIMITER(text, d), d);
  if (!cut.orders.empty()) fuzz::passed();
  auto order = order::Order_Header::create();
  for (std::size_t i = 0; i < cut.orders.size() && i < cut.refs.size(); ++i) {
    order->clear();
    readEdiOrder(*order, cut.orders[i], cut.head, cut.refs[i], d);
  }
  return 0;
}
