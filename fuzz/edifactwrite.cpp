// EDIFACT writer and reader together: the input becomes an order (which
// eyes are ordered, then NUL-separated lens codes, remarks, reference and
// frame text), the order is written as one message and read back, and every
// value must come back where it was written. Control bytes (line ends and
// tabs among them, which the writer blanks), DEL and the placeholder bytes
// 200 to 204 cannot travel in this format and are left out of the values;
// the writer trims the texts and cuts the reference to what the reader
// keeps.
#include <cstdlib>
#include <string>

#include "FuzzSettings.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/edifact/EdiSegments.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"

using namespace orv;
using namespace orv::formats::edifact;
using platform::allTrim;
using platform::Value;

namespace {

std::string value(fuzz::Input& in) {
  std::string out;
  for (const char c : in.piece()) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F && (b < 200 || b > 204)) out += c;
  }
  return out;
}

std::string lensCode(const order::Order_Side& s) {
  if (!s.aCode || s.aCode->empty() || !(*s.aCode)[0].isArray()) return {};
  const platform::Array& row = *(*s.aCode)[0].array();
  return !row.empty() && row[0].isText() ? row[0].text() : std::string();
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::useScratchSettings();
  fuzz::Input in(data, size);
  const uint8_t flags = in.byte();
  auto order = order::Order_Header::create();
  order->clear();
  order->oSideR->lOrder = flags & 1;
  order->oSideL->lOrder = flags & 2;
  order->oForm->lForm = order->lForm = flags & 4;
  for (const auto& side : {order->oSideR, order->oSideL})
    (*side->aCode)[0] = Value::newArray({Value(value(in)), Value("01"), Value("X")});
  order->cRemark = value(in);
  order->cRemarkKey = value(in);
  order->cReference = value(in);
  order->oSideR->cFrame = value(in);
  order->oForm->cTracerHex = value(in);

  EdiMessageCall call{"FUZZ.EDI", true, true, 0, "V1.0", value(in)};
  const EdiWritten w = writeEdiOrder(*order, call);
  Delimiters d;
  const EdiCut cut = getEdiOrder(GETDELIMITER(w.text, d), d);
  check(cut.orders.size() == 1 && cut.refs.size() == 1);
  fuzz::passed();
  auto read = order::Order_Header::create();
  read->clear();
  readEdiOrder(*read, cut.orders[0], cut.head, cut.refs[0], d);

  const bool none = !order->oSideR->lOrder && !order->oSideL->lOrder;
  for (const auto& [written, back] :
       {std::pair{order->oSideR, read->oSideR}, {order->oSideL, read->oSideL}}) {
    const std::string code = allTrim(lensCode(*written));
    check(back->lOrder == (written->lOrder && !code.empty()));
    if (written->lOrder || none) check(allTrim(lensCode(*back)) == code);
  }
  check(allTrim(read->cRemark) == allTrim(order->cRemark));
  check(allTrim(read->cRemarkKey) == allTrim(order->cRemarkKey));
  const std::string reference =
      allTrim(order->cReference).substr(0, static_cast<size_t>(ediReferenceLength()));
  check(allTrim(read->cReference) == allTrim(reference));
  if (order->lForm) check(read->oForm->cTracerHex == order->oForm->cTracerHex);
  return 0;
}
