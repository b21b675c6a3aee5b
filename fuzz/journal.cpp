// The take-back of a DBF order change from the journal its writer left: the
// input is the journal file, found beside the order tables as a dead
// writer's. An input passes when its change is taken back, so the records
// it names are locked and written with the values it holds. The order
// tables are made anew every 500 runs, so what the journals wrote does not
// pile up.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/OldValuesJournal.h"

using namespace orv;

namespace {

namespace fs = std::filesystem;
constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

// Order 1001 with its right side, as a store leaves them.
void freshTables() {
  tables::CLOSE_DBF_TABLE(kTables);
  std::error_code ec;
  fs::remove_all("ORDER", ec);
  tables::createMissingTables(*pub().oLensIni);
  tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni);
  for (const char* alias : {"ORDHEAD", "ORDPROP"}) {
    data::DBF_Table* t = tables::dbfTable(alias);
    if (!t) continue;
    auto r = t->Record();
    r->set("ORDNUMB", "      1001");
    if (std::string(alias) == "ORDPROP") r->set("SIDE", "R");
    t->insert(r);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int runs = 0;
  static bool tookBack = false;
  if (runs++ % 500 == 0) {
    static const bool ready = [] {
      fs::current_path(fuzz::scratch());
      fuzz::writeFile("MEROVANT.INI", "[PATH]\r\nORDER=ORDER\\\r\n");
      pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
      platform::setRuntimeLogHook([](std::string_view line) {
        if (line.find("is taken back") != std::string_view::npos) tookBack = true;
      });
      return true;
    }();
    (void)ready;
    freshTables();
  }
  data::DBF_Table* head = tables::dbfTable("ORDHEAD");
  if (!head) return 0;
  std::error_code ec;
  fs::create_directories("ORDER/JOURNAL", ec);
  fuzz::writeFile("ORDER/JOURNAL/0123456789abcdef.JNL",
                  std::string_view(reinterpret_cast<const char*>(data), size));
  // A writer raises the folder's marker before its journal goes up.
  std::ofstream("ORDER/JOURNAL/CHANGES", std::ios::binary | std::ios::app) << 'x';
  tookBack = false;
  tables::settleOldValuesJournals(*head, "1001");
  if (tookBack) fuzz::passed();
  return 0;
}
