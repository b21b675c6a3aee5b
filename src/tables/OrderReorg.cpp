#include "tables/OrderReorg.h"

#include <filesystem>
#include <vector>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/StatusWindow.h"
#include "platform/runtime/Object.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "tables/OrderUpkeep.h"
#include "util/ZipArchive.h"

namespace orv::tables {
using data::DBF_Table;
using data::RecordPtr;

using util::ZIPFILE;

using config::TIniFile;

namespace fs = std::filesystem;

namespace {

constexpr const char* kOrderTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS;FRAME";

struct Packed {
  const char* name;
  const char* label;
};
constexpr Packed kPacked[] = {{"OrdHead", ": Header ..."},    {"OrdProp", ": Properties ..."},
                              {"OrdComp", ": Component ..."}, {"OrdShape", ": Shape ..."},
                              {"OrdStatus", ": Status ..."},  {"Frame", ": Frame ..."}};

TIniFile* userIni() { return pub().oUserIni ? pub().oUserIni.get() : pub().oLensIni.get(); }

class Steps {
 public:
  explicit Steps(const ReorgOptions& o) : o_(o) {}
  void show(const std::string& step) const {
    if (o_.oStatus)
      o_.oStatus->setStatus(step);
    else if (o_.lLogMode && o_.oLog)
      o_.oLog(step, 3, "ORDER");
  }

 private:
  const ReorgOptions& o_;
};

struct Compacted {
  const char* alias;
  const char* file;
  const char* copy;
  bool sales;
};
constexpr Compacted kCompacted[] = {{"ORDSHAPE", "ORDER_SHAPE.DBF", "temp_shape", false},
                                    {"ORDHEAD", "ORDER_HEADER.DBF", "temp_header", false},
                                    {"ORDPROP", "ORDER_LENSPROPERTIES.DBF", "temp_properties", false},
                                    {"FRAME", "SALES_FRAME.DBF", "temp_frame", true}};

// Side rows of a save that was killed before it wrote the header: no road
// reads them, and they would stay for good. Under exclusive use no save
// can be between its side rows and its header.
void dropSidesWithoutHeader() {
  DBF_Table* head = dbfTable("OrdHead");
  // Without its number index every side row would look so.
  if (!head || !dbfTableOpen("OrdHead")) return;
  for (const char* name : {"OrdProp", "OrdComp", "OrdShape"}) {
    DBF_Table* t = dbfTable(name);
    if (!t) continue;
    std::vector<long> orphans;
    for (bool more = t->goTop(); more && !t->eof(); more = t->skip()) {
      const long recno = t->recNo();
      if (t->isDeleted(recno)) continue;
      if (head->seek(data::toRecordValue(t->fieldGet("ORDNUMB")), "NUMBER")) continue;
      // A header lookup that failed (the file replaced, its index cut
      // short) says nothing of the row: none goes.
      if (!head->cWalkError.empty()) return;
      orphans.push_back(recno);
    }
    for (long recno : orphans) t->Delete(recno);
  }
}

}  // namespace

bool REORG_ORDER_DBT(bool lCheckCycle) {
  const config::Settings lens = config::lensSettings();
  TIniFile& user = *userIni();
  std::string order = lens.text("PATH", "ORDER");
  std::string sales = lens.text("PATH", "SALES");
  const platform::Date last = platform::Date::fromDtos(user.GetString("REORGANISATION", "DBT"));
  const int cycle = static_cast<int>(config::Settings(&user).number("REORGANISATION", "CYCLEDBT", 30));
  if (lCheckCycle && !last.empty()) {
    const platform::Date due = last + cycle;
    const platform::Date now = platform::today();
    auto number = [](const platform::Date& d) { return d.year() * 10000 + d.month() * 100 + d.day(); };
    if (number(due) > number(now)) return true;
  }
  const std::string local = userLocalFolder();
  sales = local + sales;
  order = local + order;

  for (const auto& [folder, archive] :
       {std::pair{order, "ARCHIVE\\Order.zip"}, std::pair{sales, "ARCHIVE\\Sales.zip"}}) {
    const std::vector<std::string> files = filesOf(folder);
    if (files.empty()) continue;
    platform::makeFolders(platform::hostPath("ARCHIVE\\"));
    ZIPFILE(files, archive);
  }

  bool all = true;
  for (const Compacted& c : kCompacted)
    all = compactMemo(c.alias, c.file, c.copy, c.sales ? sales : order) && all;
  if (all) user.SetString("REORGANISATION", "DBT", platform::todayDtos());
  return all;
}

bool REORG_ORDER_DBF(const ReorgOptions& o) {
  const TIniFile& lens = *pub().oLensIni;
  TIniFile& user = *userIni();
  const Steps steps(o);
  std::string order = lens.GetString("PATH", "ORDER");

  Exclusive exclusive;
  if (!o.lLogMode && !exclusive.take()) {
    if (o.lMsg) refusedMessage(10378);
    return false;
  }
  if (!o.lMsg && !user.getLogical("REORGANISATION", "AUTO", true)) return false;
  order = userLocalFolder() + order;

  steps.show(config::text(10369) + " ...");
  if (lens.getLogical("REORGANISATION", "ZIP", true)) {
    int n = static_cast<int>(config::Settings(&user).number("REORGANISATION", "ZIPNUM", 0));
    if (n > 9 || n < 0) n = 0;
    const std::string archive = "archive\\Order" + std::to_string(n) + ".zip";
    platform::removeName(platform::hostPath(archive));
    platform::makeFolders(platform::hostPath("archive\\"));
    ZIPFILE(filesOf(order), archive);
    user.SetString("REORGANISATION", "ZIPNUM", std::to_string(n + 1));
  }

  dropSidesWithoutHeader();
  for (const Packed& p : kPacked) {
    DBF_Table* t = dbfTable(p.name);
    if (!t) continue;
    if (const long first = t->firstRecord(); first > 0)
      if (RecordPtr r = t->fetchRecord(first)) t->update(r, t->nRecNo);
  }
  for (const Packed& p : kPacked) {
    steps.show(config::text(10379) + p.label);
    DBF_Table* t = dbfTable(p.name);
    if (!t || !t->pack(o.lMsg)) return false;
  }

  steps.show(config::text(10346) + " ...");
  CLOSE_DBF_TABLE(kOrderTables);
  steps.show(config::text(10380) + " ...");
  REORG_ORDER_DBT(!o.lForceDbt);
  steps.show(config::text(10347) + " ...");
  OPEN_DBF_TABLE(kOrderTables, lens, false, true);

  user.SetString("REORGANISATION", "DATE", platform::todayDtos() + " " + platform::currentTimeText());
  return true;
}

}  // namespace orv::tables
