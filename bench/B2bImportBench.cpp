// Reading a b2bOptic file of many items as the order-file import does: the
// whole file parsed once, then per item its own document (the text before
// the first item, the item, the closing tags), the order cleared and read.
// Items per second are orders per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/b2boptic/B2bImport.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"

namespace {

const char* kItem =
    "      <item>\r\n"
    "         <parties role=\"SHIPTO\"><id>K100</id><name>Optik &amp; "
    "Co</name><address><city>Z&#252;rich</city>"
    "<addressLine>Weg 1</addressLine><countryCode>CH</countryCode></address></parties>\r\n"
    "         <remark>Bitte bis Freitag</remark><referenceNo>REF</referenceNo>"
    "<requestedDate>2024-03-22</requestedDate>\r\n"
    "         <pair>\r\n"
    "            <patient><id>P-1</id><contact><lastName>M\xC3\xBCller</lastName></contact>"
    "<nearObjectDistance>400</nearObjectDistance><preference>NEAR</preference></patient>\r\n";

std::string lens(const char* side) {
  return std::string("            <lens quantity=\"1\" side=\"") + side +
         "\"><commercialCode>PGX160</commercialCode><rxData><sphere>-2.25</sphere><cylinder><power>-0.75</"
         "power>"
         "<axis>95</axis></cylinder><addition>2.00</addition><prism><power>1</power><base>90</base></prism>"
         "</rxData><coating coatingType=\"ANTIREFLEX\"><commercialCode>SUPRA</commercialCode></coating>"
         "<coating coatingType=\"COLOR\"><commercialCode>BR85</commercialCode><minIntensity>20</minIntensity>"
         "</coating><centration><monocularCentrationDistance "
         "reference=\"FAR\">31.5</monocularCentrationDistance>"
         "<height reference=\"FAR\">23</height></centration><geometry><diameter><physical>70</physical>"
         "<optical>65</optical></diameter><thickness "
         "reference=\"CENTER\">2.0</thickness></geometry></lens>\r\n";
}

struct File {
  std::string text;
  std::vector<std::string> orders;
};

File file(int items) {
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<b2bOptic>\r\n   <header msgType=\"ORDER\">"
      "<customersOrderId>F-1</customersOrderId><orderParties role=\"ORIGINATOR\"><id>4711</id></orderParties>"
      "</header>\r\n   <items>\r\n";
  const std::string tail = "   </items>\r\n</b2bOptic>\r\n";
  const std::string item = kItem + lens("RIGHT") + lens("LEFT") + "         </pair>\r\n      </item>\r\n";
  File f;
  f.text = head;
  for (int i = 0; i < items; ++i) {
    f.text += item;
    f.orders.push_back(head + item + tail);
  }
  f.text += tail;
  return f;
}

void BM_B2bImportFile(benchmark::State& state) {
  const File f = file(static_cast<int>(state.range(0)));
  auto order = orv::order::Order_Header::create();
  for (auto _ : state) {
    const auto whole = orv::formats::b2boptic::WholeDocument::read(f.text);
    for (const std::string& document : f.orders) {
      order->clear();
      orv::formats::b2boptic::read_XML_B2B(*order, whole, document);
    }
    benchmark::DoNotOptimize(order->oSideL->nSphere);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_B2bImportFile)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
