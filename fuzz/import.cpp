// The import of one order file into the DBF order tables: the first byte
// picks the layout, the rest is the file. An input passes when it reaches
// its layout's reader and gets to its end when an order of it is stored:
// numbering, the order tables and their width refusals lie between. The
// order tables are made anew every 200 runs, so stored orders do not pile
// up.
#include <string>

#include "FuzzSettings.h"
#include "FuzzSupport.h"
#include "config/TIniFile.h"
#include "formats/b2boptic/B2bOpticFunctions.h"
#include "formats/edifact/EdifactFunctions.h"
#include "formats/exchange/ExchangeFunctions.h"
#include "formats/exchange/ImportFile.h"
#include "formats/exchange/ImportReaders.h"
#include "formats/fral/FralOrder.h"
#include "order/dbf/OrderDbfFunctions.h"
#include "order/flow/SaveRoad.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/ProductionFunctions.h"
#include "production/order/OrderDataHelpers.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "transfer/ImportFileFormats.h"

using namespace orv;

namespace {

constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";
const char* const kLayouts[] = {"EDIFACT", "XML", "XMLB2B", "FRAL", "CSVGLO"};

void freshTables() {
  namespace fs = std::filesystem;
  tables::CLOSE_DBF_TABLE(kTables);
  std::error_code ec;
  fs::remove_all("ORDER", ec);
  tables::createMissingTables(*pub().oLensIni);
  tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int runs = 0;
  if (runs++ % 200 == 0) {
    static const bool ready = [] {
      std::filesystem::current_path(fuzz::scratch());
      fuzz::writeFile("MEROVANT.INI", "[PATH]\r\nORDER=ORDER\\\r\n[ORDER]\r\nRANGE=1;999999\r\n");
      fuzz::writeFile("USER.INI", "[USER]\r\nNAME=fuzz\r\n[CUSTOMER]\r\nNUMBER=815\r\n");
      fuzz::writeFile("INTERFACE.INI", "");
      pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
      pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
      pub().oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
      platform::installMessageSink(std::make_shared<fuzz::QuietMessages>());
      platform::FunctionRegistry& r = platform::functions();
      order::registerDbfOrderFunctions(r);
      formats::edifact::registerEdifactFunctions(r);
      formats::fral::registerFralMethods();
      formats::b2boptic::registerB2bOpticFunctions(r);
      formats::exchange::registerExchangeFunctions(r);
      production::registerProductionFunctions(r);
      production::registerOrderDataMethods();
      // The import stores through the save road, as at the program's start.
      order::flow::registerSaveRoad();
      fuzz::goesOnTo("the order tables");
      // The layouts' readers, put in as the program's start does; each
      // counts the entries that reach it.
      transfer::registerImportFileReaders();
      for (const char* layout : kLayouts)
        if (formats::exchange::ImportReader reader = formats::exchange::importReader(layout))
          formats::exchange::replaceImportReader(
              layout, [reader](order::Order_Header& order, const formats::exchange::ImportReadCall& call) {
                fuzz::passed();
                return reader(order, call);
              });
      return true;
    }();
    (void)ready;
    freshTables();
  }
  pub().aPubImport = platform::Value::newArray();
  fuzz::Input in(data, size);
  const char* layout = kLayouts[in.byte() % std::size(kLayouts)];
  fuzz::writeFile("IN.DAT", in.rest());
  formats::exchange::ImportLists lists;
  if (formats::exchange::importOrderFile({"IN.DAT", layout, nullptr, {}, "FUZZ"}, lists).stored > 0)
    fuzz::reached();
  return 0;
}
