// The ZU6 catalogue import into the DBF tables, from an archive zipped here:
// the input is a list of files, each a byte picking its name from the
// delivery's file names and its content up to the next NUL byte. Tables are
// made once; each run replaces the supplier's rows.
#include <string>
#include <vector>

#include "FuzzSettings.h"
#include "FuzzSupport.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6DbfImport.h"
#include "config/TIniFile.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "tables/DbfFirstStart.h"
#include "util/ZipArchive.h"

using namespace orv;

namespace {

const char* const kNames[] = {
    "HEAD.DAT",         "LENSTYPE.DAT",     "LENSRANGE.DAT",    "LENSPRICE.DAT",        "LENSGEO.DAT",
    "OPTIONS.DAT",      "OPTIONSCOLOR.DAT", "OPTIONSPRICE.DAT", "COMBINATION.DAT",      "INFORMATION.DAT",
    "PRODUCTGROUP.DAT", "ORDEROPTIONS.DAT", "TRANSLATION.DAT",  "CODESUBSTITUTION.DAT", "EXTENSION.DAT",
    "FRAME.DAT",        "PACKAGE.DAT"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const bool ready = [] {
    fs::current_path(fuzz::scratch());
    fuzz::writeFile("MEROVANT.INI", "[PATH]\r\nPRODUCT=PRODUCT\\\r\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().aPubSupp = {"LUM"};
    platform::installMessageSink(std::make_shared<fuzz::QuietMessages>());
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    return true;
  }();
  (void)ready;
  std::error_code ec;
  for (const char* name : kNames) fs::remove(name, ec);
  fuzz::Input in(data, size);
  std::vector<std::string> files;
  while (!in.empty() && files.size() < 20) {
    const std::string name = kNames[in.byte() % std::size(kNames)];
    fuzz::writeFile(name, in.piece());
    files.push_back(name);
  }
  fs::remove("DELIVERY.ZIP", ec);
  if (!files.empty() && util::ZIPFILE(files, "DELIVERY.ZIP")) {
    catalogue::zu6::Zu6ImportOptions o;
    o.cArchive = "DELIVERY.ZIP";
    o.lMsg = false;
    o.lReopen = false;
    const catalogue::zu6::Zu6ImportResult r = catalogue::zu6::IMP_DBF_ZU6(o);
    if (r.lDone || !r.cSupplier.empty()) fuzz::passed();
  }
  return 0;
}
