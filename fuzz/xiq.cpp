// The lens-order and ordLst XML imports: the first byte picks the reader,
// the rest is the document (one document, or a NUL byte between the whole
// file and the one order's or item's document).
#include "FuzzSettings.h"
#include "formats/xiq/XiqOrder.h"
#include "order/Order_Header.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  fuzz::Input in(data, size);
  const bool ordLst = in.byte() & 1;
  const std::string_view whole = in.piece();
  const std::string_view part = in.rest();
  auto order = order::Order_Header::create();
  order->clear();
  const std::string refusal = ordLst ? formats::xiq::readOrdLst(*order, whole, part, "SHAPES\\")
                                     : formats::xiq::readLensOrder(*order, whole, part);
  if (refusal.empty()) fuzz::passed();
  return 0;
}
