#include "transfer/ImportFileFormats.h"

#include <string>
#include <utility>

#include "formats/b2boptic/B2bImport.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/edifact/EdiSegments.h"
#include "formats/exchange/CsvOrder.h"
#include "formats/exchange/ImportReaders.h"
#include "formats/fral/FralOrder.h"
#include "order/Order_Header.h"
#include "platform/ReadRefusal.h"

namespace orv::transfer {

namespace {

using formats::exchange::ImportReadCall;

std::string readEdifact(order::Order_Header& order, const ImportReadCall& call) {
  formats::edifact::Delimiters d;
  d.component = call.component;
  d.element = call.element;
  d.release = call.release;
  std::string refusal;
  const platform::ReadRefusal gather(refusal);
  formats::edifact::readEdiOrder(order, call.segments, call.head, call.reference, d);
  return refusal;
}

// The file, or the one order's document within it.
std::string readB2b(order::Order_Header& order, const ImportReadCall& call) {
  return formats::b2boptic::read_XML_B2B(order, call.text, call.entry, call.interface);
}

// An order file of its own: one cut short (inside a line or behind one, as
// far as the file shows it) or a lens without its refraction is refused.
std::string readFral(order::Order_Header& order, const ImportReadCall& call) {
  return formats::fral::readFralOrder(order, call.file, true);
}

std::string readCsv(order::Order_Header& order, const ImportReadCall& call) {
  if (!call.frame) return "no frame record to read the line into";
  return formats::exchange::readCsvOrder(order, call.entry, *call.frame);
}

// The delimiters of its UNA segment (blank ones take their defaults), its
// check as a whole, then its orders.
formats::exchange::EdifactInterchange cutEdifact(const std::string& text) {
  formats::exchange::EdifactInterchange x;
  formats::edifact::Delimiters given{"", "", "", "", "", ""};
  x.prepared = formats::edifact::GETDELIMITER(text, given);
  x.component = given.component;
  x.element = given.element;
  x.release = given.release;
  x.terminator = given.terminator;
  if (x.prepared.empty()) return x;
  formats::edifact::Delimiters d;
  d.terminator = x.terminator;
  d.element = x.element;
  d.component = x.component;
  x.refusal = formats::edifact::checkEdiInterchange(x.prepared, d);
  if (!x.refusal.empty()) return x;
  d.release = x.release;
  formats::edifact::EdiCut cut = formats::edifact::getEdiOrder(x.prepared, d);
  x.head = std::move(cut.head);
  x.refs = std::move(cut.refs);
  x.orders = std::move(cut.orders);
  return x;
}

}  // namespace

void registerImportFileReaders() {
  for (const auto& [layout, reader] :
       {std::pair<const char*, formats::exchange::ImportReader>{"EDIFACT", readEdifact},
        {"FRAL", readFral},
        {"XML", readB2b},
        {"XMLB2B", readB2b},
        {"CSVGLO", readCsv}})
    formats::exchange::replaceImportReader(layout, reader);
  formats::exchange::replaceEdifactCutter(cutEdifact);
}

}  // namespace orv::transfer
