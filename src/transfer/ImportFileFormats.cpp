#include "transfer/ImportFileFormats.h"

#include <string>

#include "formats/b2boptic/B2bImport.h"
#include "formats/edifact/EdiOrder.h"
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

// An order file of its own: cut short, it lacks keys every order has.
std::string readFral(order::Order_Header& order, const ImportReadCall& call) {
  return formats::fral::readFralOrder(order, call.file, true);
}

std::string readCsv(order::Order_Header& order, const ImportReadCall& call) {
  if (!call.frame) return "no frame record to read the line into";
  return formats::exchange::readCsvOrder(order, call.entry, *call.frame);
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
}

}  // namespace orv::transfer
