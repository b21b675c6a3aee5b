// A delivered sales frame table replaces the current one, carrying over the
// frames the users saved themselves. The delivery is never written to: the
// merge goes into a new table beside it, so a run that stops half-way
// leaves every file usable and the next start simply runs again.
#include <filesystem>
#include <system_error>

#include "config/TIniFile.h"
#include "data/dbf/DbfOpen.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Paths.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "transfer/update/OnlineUpdate.h"
#include "util/ZipArchive.h"

namespace orv::transfer::update {

namespace fs = std::filesystem;
namespace dbf = platform::dbf;

namespace {

constexpr const char* kFields[] = {
    "RECTYPE", "FTYPE", "SUPPCODE", "FRAMENO", "TRCTYPE",   "FREFERENCE", "DBL",        "HBOX",   "VBOX",
    "CIRC",    "CORR1", "CORR2",    "ETYP",    "FTYP",      "BEVP",       "BEVM",       "GDEPTH", "GWIDTH",
    "FPINB",   "PINB",  "POLISH",   "FRCV",    "FACEFORMA", "PANTO",      "FBLOCKFLAG", "DRILL",  "FORM"};

void log(const std::string& line) { platform::runtimeLog("Sales frame update: " + line); }

fs::path memoOf(const fs::path& table) { return fs::path(table).replace_extension(".DBT"); }

bool moveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return true;
  fs::rename(from, to, ec);
  if (ec) log(from.string() + " not moved: " + ec.message());
  return !ec;
}

void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// The delivery's records and the user frames of the current table in a new
// table; its record count when complete, -1 otherwise.
long mergeInto(const fs::path& merged) {
  dbf::WorkArea* update = dbf::workAreas().find("sfu");
  dbf::WorkArea* current = dbf::workAreas().find("sf");
  if (!update || !current || !update->copyTo(merged)) return -1;
  if (dbf::workAreas().open(merged, "sfn", {.exclusive = true}) != dbf::DbfStatus::Ok) return -1;
  dbf::WorkArea* target = dbf::workAreas().find("sfn");
  const long expected = target->recordCount();
  std::vector<std::vector<std::pair<int, platform::Value>>> frames;
  for (bool more = current->goTop(); more && !current->eof(); more = current->skip()) {
    if (platform::allTrim(current->get("FTYPE").text()) != "U") continue;
    std::vector<std::pair<int, platform::Value>> values;
    for (const char* field : kFields) {
      const int to = target->fieldIndex(field);
      if (to >= 0 && current->fieldIndex(field) >= 0) values.emplace_back(to, current->get(field));
    }
    frames.push_back(std::move(values));
  }
  uint32_t first = 0;
  const bool appended = frames.empty() || target->appendRecords(frames, &first) == dbf::DbfStatus::Ok;
  const bool ok = appended && target->commit() && target->recordCount() == expected + frames.size();
  const long count = ok ? static_cast<long>(target->recordCount()) : -1;
  dbf::workAreas().close("sfn");
  return count;
}

bool holdsRecords(const fs::path& table, long count) {
  if (dbf::workAreas().open(table, "sfcheck", {.readOnly = true}) != dbf::DbfStatus::Ok) return false;
  const bool ok = dbf::workAreas().find("sfcheck")->recordCount() == static_cast<uint32_t>(count);
  dbf::workAreas().close("sfcheck");
  return ok;
}

}  // namespace

bool UPDATESALESFRAME() {
  const config::TIniFile user("USER.INI");
  const std::string prefix = user.getLogical("USER", "MULTIUSER", false)
                                 ? user.GetString("USER", "SERVERPATH", "SSIBMCOYT")
                                 : std::string();
  const fs::path update = platform::hostPath(prefix + "SALES\\SALES_FRAME_UPDATE.DBF");
  const fs::path current = platform::hostPath(prefix + "SALES\\SALES_FRAME.DBF");
  std::error_code ec;
  if (!fs::is_regular_file(update, ec) || !fs::is_regular_file(current, ec)) return false;

  // Both alone: a workstation that has either open keeps it until the next start.
  if (!data::DBF_OPEN(update.string(), "sfu", true, false, 10, false)) return false;
  if (!data::DBF_OPEN(current.string(), "sf", true, false, 10, false)) {
    dbf::workAreas().close("sfu");
    log("the sales frame table is in use; the update waits for the next start");
    return false;
  }
  const fs::path folder = current.parent_path();
  const fs::path merged = folder / "SALES_FRAME_NEW.DBF";
  removeQuietly(merged);
  removeQuietly(memoOf(merged));
  const long count = mergeInto(merged);
  dbf::workAreas().close("sfu");
  dbf::workAreas().close("sf");
  auto dropMerged = [&] {
    removeQuietly(merged);
    removeQuietly(memoOf(merged));
  };
  if (count < 0) {
    log("the merged table could not be written");
    dropMerged();
    return false;
  }

  // The old table to a backup folder under its own names, the merged one in
  // its place; on any failure every move is undone in reverse.
  const fs::path backup = folder / "SFUBACKUP";
  const fs::path oldTable = backup / current.filename();
  const fs::path oldMemo = backup / memoOf(current).filename();
  std::vector<std::pair<fs::path, fs::path>> moved;
  auto move = [&](const fs::path& from, const fs::path& to) {
    if (!fs::exists(from, ec)) return true;
    if (!moveFile(from, to)) return false;
    moved.emplace_back(from, to);
    return true;
  };
  bool ok = fs::create_directories(backup, ec) || fs::is_directory(backup, ec);
  ok = ok && move(current, oldTable) && move(memoOf(current), oldMemo) && move(merged, current) &&
       move(memoOf(merged), memoOf(current)) && holdsRecords(current, count);
  if (ok) {
    const std::string archiveFolder = prefix + "ARCHIVE\\";
    fs::create_directories(platform::hostPath(archiveFolder), ec);
    std::vector<std::string> old = {platform::programPath(oldTable)};
    if (fs::exists(oldMemo, ec)) old.push_back(platform::programPath(oldMemo));
    ok = util::ZIPFILE(old, archiveFolder + "SFU" + platform::todayDtos().substr(0, 6) + ".zip");
    if (!ok) log("the old table could not be archived");
  }
  // The delivery goes last: while it is there the next start runs again.
  for (const fs::path& p : {update, memoOf(update)}) {
    if (!ok) break;
    fs::remove(p, ec);
    if (ec) {
      log(p.string() + " not deleted: " + ec.message());
      ok = false;
    }
  }
  if (!ok) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) moveFile(it->second, it->first);
    dropMerged();
    fs::remove(backup, ec);
    return false;
  }
  fs::remove_all(backup, ec);
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = platform::upper(e.path().filename().string());
    if (name.rfind("SALES_", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".NTX")
      removeQuietly(e.path());
  }
  // The local copy the start-up test found on a multi-user workstation.
  if (!prefix.empty() && platform::fileExists("SALES\\SALES_FRAME_UPDATE.DBF")) {
    removeQuietly(platform::hostPath("SALES\\SALES_FRAME_UPDATE.DBF"));
    removeQuietly(platform::hostPath("SALES\\SALES_FRAME_UPDATE.DBT"));
  }
  return true;
}

}  // namespace orv::transfer::update
