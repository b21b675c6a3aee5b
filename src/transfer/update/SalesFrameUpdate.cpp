// A delivered sales frame table replaces the current one, carrying over the
// frames the users saved themselves. The delivery is never written to: the
// merge goes into a new table beside it, so a run that stops half-way
// leaves every file usable and the next start simply runs again.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/FileRights.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "transfer/update/OnlineUpdate.h"
#include "util/ZipArchive.h"

namespace orv::transfer::update {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFields[] = {
    "RECTYPE", "FTYPE", "SUPPCODE", "FRAMENO", "TRCTYPE",   "FREFERENCE", "DBL",        "HBOX",   "VBOX",
    "CIRC",    "CORR1", "CORR2",    "ETYP",    "FTYP",      "BEVP",       "BEVM",       "GDEPTH", "GWIDTH",
    "FPINB",   "PINB",  "POLISH",   "FRCV",    "FACEFORMA", "PANTO",      "FBLOCKFLAG", "DRILL",  "FORM"};

void log(const std::string& line) { platform::runtimeLog("Sales frame update: " + line); }

fs::path memoOf(const fs::path& table) { return fs::path(table).replace_extension(".DBT"); }

bool moveFile(const fs::path& from, const fs::path& to) {
  const int err = platform::renameName(from, to);
  if (err != 0 && err != ENOENT) log(from.string() + " not moved: " + std::strerror(err));
  return err == 0 || err == ENOENT;
}

void removeQuietly(const fs::path& p) { platform::removeName(p); }

// The delivery's records and the user frames of the current table in a new
// table; its record count when complete, -1 otherwise.
long mergeInto(data::DBF_Table& update, data::DBF_Table& current, const fs::path& merged) {
  if (!update.exportTo(platform::programPath(merged))) return -1;
  data::DBF_Table target("", platform::programPath(merged), "sfn", {}, true, false, 1, false);
  if (!target.aStruc) return -1;
  const long expected = target.recordCount();
  long users = 0;
  bool ok = true;
  current.goTop();
  for (; ok && !current.eof(); current.skip()) {
    if (platform::allTrim(current.fieldGet("FTYPE").text()) != "U") continue;
    std::vector<std::pair<int, platform::Value>> values;
    for (const char* field : kFields) {
      const int to = target.fieldIndex(field);
      if (to >= 0 && current.fieldIndex(field) >= 0) values.emplace_back(to, current.fieldGet(field));
    }
    ok = target.appendValues(values);
    ++users;
  }
  ok = ok && target.commit() && target.recordCount() == expected + users;
  target.close();
  return ok ? expected + users : -1;
}

bool holdsRecords(const fs::path& table, long count) {
  data::DBF_Table check("", platform::programPath(table), "sfcheck", {}, false, true, 1, false);
  const bool ok = check.aStruc && check.recordCount() == count;
  check.close();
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
  data::DBF_Table updateTable("", platform::programPath(update), "sfu", {}, true, false, 10, false);
  data::DBF_Table currentTable("", platform::programPath(current), "sf", {}, true, false, 10, false);
  if (!updateTable.aStruc || !currentTable.aStruc) {
    updateTable.close();
    currentTable.close();
    log("the sales frame tables are in use; the update waits for the next start");
    return false;
  }
  const fs::path folder = current.parent_path();
  const fs::path merged = folder / "SALES_FRAME_NEW.DBF";
  removeQuietly(merged);
  removeQuietly(memoOf(merged));
  const long count = mergeInto(updateTable, currentTable, merged);
  updateTable.close();
  currentTable.close();
  auto dropMerged = [&] {
    removeQuietly(merged);
    removeQuietly(memoOf(merged));
  };
  if (count < 0) {
    log("the merged table could not be written");
    dropMerged();
    return false;
  }

  // The shop's other users open the merged table as they did the old one.
  platform::keepRightsOf(merged, current);
  platform::keepRightsOf(memoOf(merged), memoOf(current));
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
  // Moved into the backup folder, which only this user may change, a link
  // another user put at the table's name would be followed when packed.
  auto movedPlain = [&](const fs::path& kept) {
    const platform::NameLook look = platform::lookAtName(kept);
    if (look.what == platform::AtName::Nothing || look.plain()) return true;
    log(kept.string() + " is no plain file; the update waits for the next start");
    return false;
  };
  bool ok = platform::makeFolders(backup) == 0;
  ok = ok && move(current, oldTable) && move(memoOf(current), oldMemo) && movedPlain(oldTable) &&
       movedPlain(oldMemo) && move(merged, current) && move(memoOf(merged), memoOf(current)) &&
       holdsRecords(current, count);
  if (ok) {
    const std::string archiveFolder = prefix + "ARCHIVE\\";
    platform::makeFolders(platform::hostPath(archiveFolder));
    std::vector<std::string> old = {platform::programPath(oldTable)};
    if (fs::exists(oldMemo, ec)) old.push_back(platform::programPath(oldMemo));
    ok = util::ZIPFILE(old, archiveFolder + "SFU" + platform::todayDtos().substr(0, 6) + ".zip");
    if (!ok) log("the old table could not be archived");
  }
  // The delivery goes last: while it is there the next start runs again.
  for (const fs::path& p : {update, memoOf(update)}) {
    if (!ok) break;
    if (const int err = platform::removeName(p); err != 0 && err != ENOENT) {
      log(p.string() + " not deleted: " + std::strerror(err));
      ok = false;
    }
  }
  if (!ok) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) moveFile(it->second, it->first);
    dropMerged();
    platform::removeEmptyFolder(backup);
    return false;
  }
  platform::removeTree(backup);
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
