#include "tables/OrderReorg.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/DBF_Table.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Object.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/StatusWindow.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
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

std::string text(long number) { return pub().oLang ? pub().oLang->getText(number) : std::string(); }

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

// The session's exclusive use. Without a session object (a single
// workstation before any session exists) nobody else can be logged in.
class Exclusive {
 public:
  bool take() {
    const platform::Value& user = pub().oPubUser;
    if (!user.isObject()) return true;
    platform::EvalResult r = platform::callMethod(user, "setExclusiv", {platform::Value(true)});
    held_ = r.ok() && r.value.logical();
    return held_;
  }
  void giveBack() {
    if (!held_) return;
    platform::callMethod(pub().oPubUser, "setExclusiv", {platform::Value(false)});
    held_ = false;
  }
  ~Exclusive() { giveBack(); }

 private:
  bool held_ = false;
};

void refusedMessage() {
  std::string msg = text(10378) + ",\r\n" + text(10118) + ".\r\n\r\n" + text(10107) + ":\r\n";
  platform::EvalResult users = platform::getMember(pub().oPubUser, "aUser");
  if (users.ok() && users.value.isArray())
    for (const platform::Value& u : *users.value.array())
      msg += (u.isText() ? u.text() : std::string()) + "\r\n";
  platform::showMessage(msg);
}

std::vector<std::string> filesOf(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path host = folder.empty() ? fs::path(".") : platform::hostPath(folder);
  for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(folder + it->path().filename().string());
  return out;
}

// The memo file beside a table file: the extension's last letter becomes
// "T" in the case of the table's extension.
fs::path memoOf(const fs::path& dbf) {
  fs::path memo = dbf;
  std::string ext = dbf.extension().string();
  if (!ext.empty()) ext.back() = (ext.back() == 'f') ? 't' : 'T';
  return memo.replace_extension(ext.empty() ? ".DBT" : ext);
}

bool renameIfPresent(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return true;
  fs::rename(from, to, ec);
  if (ec) platform::runtimeLog("Memo compaction: " + from.string() + " not renamed: " + ec.message());
  return !ec;
}

void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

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

// Copies one table beside itself, checks the copy holds as many records as
// the table shows, and swaps the copy in by renaming; on any failure the
// table keeps its files and the copy goes.
bool compactOne(const Compacted& c, const std::string& folder) {
  const fs::path live = platform::hostPath(folder + c.file);
  const fs::path dir = live.parent_path();
  const fs::path copy = dir / (std::string(c.copy) + ".dbf");
  const fs::path old = dir / (std::string(c.copy) + ".old.dbf");
  auto dropCopy = [&] {
    removeQuietly(copy);
    removeQuietly(memoOf(copy));
  };
  dropCopy();
  long count = -1;
  bool exported = false;
  {
    DBF_Table table(folder, c.file, c.alias, {}, false, false, 0, false);
    if (table.aStruc) {
      count = table.countRecords();
      exported = table.exportTo(platform::programPath(copy));
    }
    table.close();
  }
  if (!exported) {
    platform::runtimeLog(std::string("Memo compaction: ") + c.file + " could not be copied; it is kept");
    dropCopy();
    return false;
  }
  long copied = -1;
  {
    DBF_Table check("", platform::programPath(copy), "MEMOCOPY", {}, false, true, 0, false);
    if (check.aStruc) copied = check.countRecords();
    check.close();
  }
  if (copied != count) {
    platform::runtimeLog(std::string("Memo compaction: the copy of ") + c.file + " holds " +
                         std::to_string(copied) + " records instead of " + std::to_string(count) +
                         "; the table is kept");
    dropCopy();
    return false;
  }
  // The live files step aside first, so they can come back when the copy
  // cannot take their place.
  removeQuietly(old);
  removeQuietly(memoOf(old));
  if (!renameIfPresent(memoOf(live), memoOf(old))) {
    dropCopy();
    return false;
  }
  if (!renameIfPresent(live, old)) {
    renameIfPresent(memoOf(old), memoOf(live));
    dropCopy();
    return false;
  }
  if (!renameIfPresent(copy, live) || !renameIfPresent(memoOf(copy), memoOf(live))) {
    removeQuietly(live);
    removeQuietly(memoOf(live));
    renameIfPresent(old, live);
    renameIfPresent(memoOf(old), memoOf(live));
    dropCopy();
    return false;
  }
  removeQuietly(old);
  removeQuietly(memoOf(old));
  return true;
}

}  // namespace

bool REORG_ORDER_DBT(bool lCheckCycle) {
  const TIniFile& lens = *pub().oLensIni;
  TIniFile& user = *userIni();
  std::string order = lens.GetString("PATH", "ORDER");
  std::string sales = lens.GetString("PATH", "SALES");
  const platform::Date last = platform::Date::fromDtos(user.GetString("REORGANISATION", "DBT"));
  const int cycle =
      static_cast<int>(platform::leadingNumber(user.GetString("REORGANISATION", "CYCLEDBT", "30")));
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
    std::error_code ec;
    fs::create_directories(platform::hostPath("ARCHIVE\\"), ec);
    ZIPFILE(files, archive);
  }

  bool all = true;
  for (const Compacted& c : kCompacted) all = compactOne(c, c.sales ? sales : order) && all;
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
    if (o.lMsg) refusedMessage();
    return false;
  }
  if (!o.lMsg && !user.getLogical("REORGANISATION", "AUTO", true)) return false;
  order = userLocalFolder() + order;

  steps.show(text(10369) + " ...");
  if (lens.getLogical("REORGANISATION", "ZIP", true)) {
    int n = static_cast<int>(platform::leadingNumber(user.GetString("REORGANISATION", "ZIPNUM")));
    if (n > 9 || n < 0) n = 0;
    const std::string archive = "archive\\Order" + std::to_string(n) + ".zip";
    std::error_code ec;
    fs::remove(platform::hostPath(archive), ec);
    fs::create_directories(platform::hostPath("archive\\"), ec);
    ZIPFILE(filesOf(order), archive);
    user.SetString("REORGANISATION", "ZIPNUM", std::to_string(n + 1));
  }

  for (const Packed& p : kPacked) {
    DBF_Table* t = dbfTable(p.name);
    if (!t) continue;
    if (const long first = t->firstRecord(); first > 0)
      if (RecordPtr r = t->fetchRecord(first)) t->update(r, t->nRecNo);
  }
  for (const Packed& p : kPacked) {
    steps.show(text(10379) + p.label);
    DBF_Table* t = dbfTable(p.name);
    if (!t || !t->pack(o.lMsg)) return false;
  }

  steps.show(text(10346) + " ...");
  CLOSE_DBF_TABLE(kOrderTables);
  steps.show(text(10380) + " ...");
  REORG_ORDER_DBT(!o.lForceDbt);
  steps.show(text(10347) + " ...");
  OPEN_DBF_TABLE(kOrderTables, lens, false, true);

  user.SetString("REORGANISATION", "DATE", platform::todayDtos() + " " + platform::currentTimeText());
  return true;
}

}  // namespace orv::tables
