#include "tables/OrderArchive.h"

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
#include "platform/Text.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "tables/OrderUpkeep.h"
#include "util/ZipArchive.h"

namespace orv::tables {
using config::TIniFile;
using data::DBF_Table;
using data::RecordPtr;

namespace fs = std::filesystem;

namespace {

constexpr const char* kLiveList = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";
constexpr const char* kArchiveList = "ORDHEADARCH;ORDPROPARCH;ORDCOMPARCH;ORDSHAPEARCH;ORDSTATUSARCH";

struct Twin {
  const char* name;
  const char* label;
};
constexpr Twin kTwins[] = {{"OrdHeadArch", ": Header ..."},
                           {"OrdPropArch", ": Properties ..."},
                           {"OrdCompArch", ": Components ..."},
                           {"OrdShapeArch", ": Shape ..."},
                           {"OrdStatusArch", ": Status ..."}};

struct ArchiveMemo {
  const char* file;
  const char* area;
  const char* copy;
  const char* label;
};
constexpr ArchiveMemo kMemos[] = {
    {"order_shape.dbf", "ordshapearch", "temp_shape", ": Shape ..."},
    {"order_header.dbf", "ordheadarch", "temp_header", ": Header ..."},
    {"order_lensproperties.dbf", "ordproparch", "temp_properties", ": Properties ..."}};

DbfOrderMover& mover() {
  static DbfOrderMover m;
  return m;
}

TIniFile* userIni() { return pub().oUserIni ? pub().oUserIni.get() : pub().oLensIni.get(); }

long dayNumber(const platform::Date& d) { return d.year() * 10000L + d.month() * 100L + d.day(); }

// Step texts go to the status window of an interactive run, else to the log
// of a log-mode run, else nowhere.
class Steps {
 public:
  Steps(const ArchiveOptions& o, platform::StatusWindow* window) : o_(o), window_(window) {}
  void show(const std::string& step, int level = 3) const {
    if (window_)
      window_->setStatus(step);
    else if (o_.lLogMode && o_.oLog)
      o_.oLog(step, level, "ORDER");
  }
  // A per-order text: the reference in the window, the order number in the log.
  void order(long textNumber, const std::string& reference, const std::string& number) const {
    if (window_)
      window_->setStatus(config::text(textNumber) + " " + platform::allTrim(reference));
    else
      show(config::text(textNumber) + " " + platform::allTrim(number), 4);
  }

 private:
  const ArchiveOptions& o_;
  platform::StatusWindow* window_;
};

// Rotating zip backup of a folder under "archive/<name><n>.zip": empty, or
// the user's words for a backup that was not written.
std::string backup(const std::string& folder, const char* name, const char* section, int limit) {
  TIniFile& user = *userIni();
  int n = static_cast<int>(config::Settings(&user).number(section, "ZIPNUM", 0));
  if (n > limit || n < 0) n = 0;
  const std::string zip = "archive\\" + std::string(name) + std::to_string(n) + ".zip";
  platform::removeName(platform::hostPath(zip));
  platform::makeFolders(platform::hostPath("archive\\"));
  const std::vector<std::string> files = filesOf(folder);
  const util::Packed packed = util::packFiles(files, zip);
  user.SetString(section, "ZIPNUM", std::to_string(n + 1));
  if (packed.written || files.empty()) return {};
  return config::text(
      12471, {zip, packed.refusedName.empty() ? config::text(98708)
                                              : config::text(12472, {packed.refusedName, packed.rights})});
}

// The live status records of one order, looked up before the order moves;
// false with the user's words when another program's index rebuild cut the
// lookup short: the order then stays live with its status.
bool statusRecords(const std::string& ordNumb, std::vector<long>& records, std::string& why) {
  records.clear();
  DBF_Table* live = dbfTable("OrdStatus");
  if (!live || !live->aStruc) return true;
  live->fetchArray(data::DbfKeyRange(ordNumb), 1, {"ORDNUMB"});
  why = live->cWalkError;
  records = live->aRecNo;
  return why.empty();
}

// Moves the status records of one order into the archive status table.
void moveStatus(const std::string& ordNumb, const std::vector<long>& records) {
  DBF_Table* live = dbfTable("OrdStatus");
  DBF_Table* arch = dbfTable("OrdStatusArch");
  if (!live || !arch || !live->aStruc) return;
  for (long n : records) {
    RecordPtr from = live->fetchRecord(n);
    if (!from || !platform::equalsExact(from->get("ORDNUMB").text(), ordNumb)) continue;
    RecordPtr to = arch->Record();
    for (const auto& f : *live->aStruc) to->set(f.name, from->get(f.name));
    if (!arch->insert(to)) continue;
    // A status record locked elsewhere stays live.
    if (live->tryLock(n)) live->Delete(n);
  }
}

// Orders that stayed live because a lookup of theirs was cut short, and the
// words of the first such lookup.
struct CutShort {
  std::string orders;
  std::string why;
  void add(const std::string& ordNumb, const std::string& words) {
    orders += (orders.empty() ? "" : ", ") + platform::allTrim(ordNumb);
    if (why.empty()) why = words;
  }
  bool any() const { return !orders.empty(); }
  std::string text() const { return config::text(98740, {orders, why}); }
};

}  // namespace

void setDbfOrderMover(DbfOrderMover m) { mover() = std::move(m); }

namespace {
ArchiveStepHook& stepHook() {
  static ArchiveStepHook h;
  return h;
}
}  // namespace

void setArchiveStepHook(ArchiveStepHook hook) { stepHook() = std::move(hook); }

void archiveStep(const std::string& step, const std::string& ordNumb) {
  if (stepHook()) stepHook()(step, ordNumb);
}

bool ARCHIVE_ORDER_DBF(const ArchiveOptions& o) {
  const TIniFile& lens = *pub().oLensIni;
  TIniFile& user = *userIni();
  const long months = static_cast<long>(config::Settings(&user).number("ARCHIVE", "MONTH", 1));
  const long today = dayNumber(platform::today());

  Exclusive exclusive;
  std::unique_ptr<platform::StatusWindow> window;
  if (o.lShow) {
    if (!exclusive.take()) {
      if (o.lMsg) refusedMessage(10368);
      return false;
    }
    window = platform::openStatusWindow();
    window->startLight();
    window->setTitle("Archive");
  }
  const Steps steps(o, window.get());
  auto stop = [&] {
    if (window) window->close();
    return false;
  };

  if (!pub().lPubArchOpen) {
    steps.show(config::text(10347) + " ...");
    OPEN_DBF_TABLE(kLiveList, lens, false, false, true);
  }
  // Folders with the multi-user prefix of the session.
  const std::string order = userLocalFolder() + lens.GetString("PATH", "ORDER");
  const std::string archive = archiveFolder(lens);
  if (!platform::fileExists(archive + "Order_header.dbf")) {
    if (o.lShow) {
      window->close();
      platform::showMessage("Archive folder is missing");
    }
    return false;
  }
  const auto tell = [&](const std::string& words) {
    platform::runtimeLog("Archive: " + words);
    if (o.lLogMode && o.oLog)
      o.oLog(words, 1, "ORDER");
    else if (o.lShow || o.lMsg)
      platform::showMessage(words, {}, platform::MessageIcon::Exclamation);
  };
  // Orders to move: those marked for it, and finished ones past the age.
  data::RecordRows rows;
  std::vector<std::string> numbers;
  archiveStep("lookup");
  if (DBF_Table* head = dbfTable("OrdHead")) {
    const data::RecordRows all = head->fetchArray({}, {}, {"ENTRYDATE", "RECSTAT", "REFERENCE", "ORDNUMB"});
    for (size_t i = 0; i < all.size(); ++i) {
      const std::string recStat = all[i][1].text();
      const platform::Date entry = data::toDate(all[i][0].date());
      const long age = entry.empty() ? 0 : dayNumber(entry + static_cast<int>(months * 30));
      const bool finished = !platform::allTrim(recStat).empty() &&
                            platform::containsText("DELV#ORDM#ORDR", platform::allTrim(recStat),
                                                   platform::EmptyNeedle::NotContained);
      if (!platform::equalsExact(platform::allTrim(recStat), "ARCH") && !(finished && age <= today)) continue;
      rows.push_back(all[i]);
      numbers.push_back(all[i][3].text());
    }
  }
  if (const std::string layout = mover().layoutProblem ? mover().layoutProblem(numbers) : std::string();
      !layout.empty()) {
    if (window) window->close();
    tell(layout);
    return false;
  }

  steps.show(config::text(10369) + " ...");
  archiveStep("backup");
  if (lens.getLogical("SAVEORDER", "ZIP", true)) {
    // A backup not written is told; the orders still move, as before.
    for (const std::string& words :
         {backup(order, "OrderSave", "SAVEORDER", 99), backup(archive, "OrderArch", "ARCHIVE", 9)})
      if (!words.empty()) tell(words);
  }

  steps.show(config::text(10370) + " ...");
  CutShort cut;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& number = numbers[i];
    steps.order(10371, rows[i][2].text(), number);
    std::vector<long> status;
    std::string why;
    if (!mover().archive) break;  // no order storage to move them
    archiveStep("order", number);
    if (!statusRecords(number, status, why) || !mover().archive(number, why)) {
      platform::runtimeLog("Archive: order " + platform::allTrim(number) + " stays live");
      // Every order that stays is told: a run that moved less than it was asked is not done.
      cut.add(number, why.empty() ? config::text(99086) : why);
      continue;
    }
    archiveStep("status", number);
    moveStatus(number, status);
  }

  if (user.getLogical("ARCHIVE", "AUTODELETE", false)) {
    const long delMonths = static_cast<long>(config::Settings(&user).number("ARCHIVE", "DELMONTH", 12));
    steps.show(config::text(10372) + " ...");
    if (DBF_Table* head = dbfTable("OrdHeadArch")) {
      const data::RecordRows rows = head->fetchArray({}, {}, {"ENTRYDATE", "REFERENCE", "ORDNUMB"});
      const std::vector<long> records = head->aRecNo;
      for (size_t i = 0; i < rows.size(); ++i) {
        const platform::Date entry = data::toDate(rows[i][0].date());
        // An empty entry date counts as the earliest, as its day number is 0.
        const long age = entry.empty() ? 0 : dayNumber(entry + static_cast<int>(delMonths * 30));
        if (age > today) continue;
        steps.order(10373, rows[i][1].text(), rows[i][2].text());
        if (mover().removeArchived) mover().removeArchived(records[i]);
      }
    }
  }

  archiveStep("pack");
  // A write without changes to each twin, so that its files are current.
  for (const Twin& t : kTwins) {
    DBF_Table* table = dbfTable(t.name);
    if (!table) continue;
    if (const long first = table->firstRecord(); first > 0)
      if (RecordPtr r = table->fetchRecord(first)) table->update(r, table->nRecNo);
  }
  for (const Twin& t : kTwins) {
    steps.show(config::text(10374) + t.label, 4);
    DBF_Table* table = dbfTable(t.name);
    if (!table || !table->pack(o.lMsg)) return stop();
  }

  steps.show(config::text(10346) + " ...");
  CLOSE_DBF_TABLE(kArchiveList);
  pub().lPubArchOpen = false;
  archiveStep("memo");
  for (const ArchiveMemo& m : kMemos) {
    steps.show(config::text(10375) + m.label, 4);
    compactMemo(m.area, m.file, m.copy, archive);
  }
  steps.show(config::text(10376) + " ...");
  archiveStep("reopen");
  OPEN_DBF_TABLE(kLiveList, lens, false, true, true);
  // A run that left orders behind is not done: the next one is due at once.
  if (!cut.any())
    user.SetString("ARCHIVE", "DATE", platform::todayDtos() + " " + platform::currentTimeText());

  if (o.lShow) {
    exclusive.giveBack();
    steps.show(config::text(10377) + " ...");
    ReorgOptions reorg;
    reorg.lMsg = o.lMsg;
    reorg.lForceDbt = true;
    reorg.oStatus = window.get();
    REORG_ORDER_DBF(reorg);
    window->close();
  } else if (o.lLogMode) {
    steps.show(config::text(10377) + " ...");
    ReorgOptions reorg;
    reorg.lMsg = o.lMsg;
    reorg.lForceDbt = true;
    reorg.lLogMode = true;
    reorg.oLog = o.oLog;
    REORG_ORDER_DBF(reorg);
  }
  if (!cut.any()) return true;
  tell(cut.text());
  return false;
}

bool AUTOARCHIVE_ORDER_DBF() {
  TIniFile& user = *userIni();
  const long cycle = static_cast<long>(config::Settings(&user).number("ARCHIVE", "CYCLE", 7));
  const std::string last = user.GetString("ARCHIVE", "DATE").substr(0, 10);
  const platform::Date lastDate =
      platform::allTrim(last).empty() ? platform::Date() : platform::Date::fromDtos(last.substr(0, 8));
  if (!lastDate.empty() && dayNumber(lastDate) + cycle > dayNumber(platform::today())) return true;
  ArchiveOptions o;
  o.lMsg = false;
  ARCHIVE_ORDER_DBF(o);
  return true;
}

}  // namespace orv::tables
