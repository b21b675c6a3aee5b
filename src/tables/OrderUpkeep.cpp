#include "tables/OrderUpkeep.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "config/LanguageText.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "platform/FileRights.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/Object.h"

namespace orv::tables {
using data::DBF_Table;

namespace fs = std::filesystem;

bool Exclusive::take() {
  const platform::Value& user = pub().oPubUser;
  if (!user.isObject()) return true;
  platform::EvalResult r = platform::callMethod(user, "setExclusiv", {platform::Value(true)});
  held_ = r.ok() && r.value.logical();
  // A run without messages still leaves the reason in the log.
  if (const std::string why = held_ ? std::string() : sessionSurveyProblem(); !why.empty())
    platform::runtimeLog("Exclusive use refused: " + why);
  return held_;
}

std::string sessionSurveyProblem() {
  const platform::EvalResult cut = platform::getMember(pub().oPubUser, "cSurveyError");
  return cut.ok() && cut.value.isText() ? cut.value.text() : std::string();
}

void Exclusive::giveBack() {
  if (!held_) return;
  platform::callMethod(pub().oPubUser, "setExclusiv", {platform::Value(false)});
  held_ = false;
}

namespace {

// The memo file beside a table file: the extension's last letter becomes
// "T" in the case of the table's extension.
fs::path memoOf(const fs::path& dbf) {
  fs::path memo = dbf;
  std::string ext = dbf.extension().string();
  if (!ext.empty()) ext.back() = (ext.back() == 'f') ? 't' : 'T';
  return memo.replace_extension(ext.empty() ? ".DBT" : ext);
}

// The table's folder held open from the copy to the swap: every rename and
// removal lands in that one folder, whatever another user swaps on its path
// meanwhile, so a swap midway neither moves what a link leads to nor
// strands the table under another name.
class TableFolder {
 public:
  explicit TableFolder(const fs::path& dir) : fd_(platform::openWalkedFd(dir, O_PATH | O_DIRECTORY)) {}
  ~TableFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  TableFolder(const TableFolder&) = delete;
  TableFolder& operator=(const TableFolder&) = delete;
  bool held() const { return fd_ >= 0; }
  bool renameIfPresent(const fs::path& from, const fs::path& to) const {
    const std::string name = from.filename().string();
    if (platform::lookAtNameIn(fd_, name.c_str()).what == platform::AtName::Nothing) return true;
    if (::renameat(fd_, name.c_str(), fd_, to.filename().c_str()) == 0) return true;
    platform::runtimeLog("Memo compaction: " + from.string() + " not renamed: " + std::strerror(errno));
    return false;
  }
  void remove(const fs::path& p) const { ::unlinkat(fd_, p.filename().c_str(), 0); }
  bool present(const fs::path& p) const {
    return platform::lookAtNameIn(fd_, p.filename().c_str()).what != platform::AtName::Nothing;
  }
  // The plain file of this user's own with one name at p, held open; -1 for
  // anything else (a link or a file another user of the folder put there).
  int openOwn(const fs::path& p) const {
    const int fd = ::openat(fd_, p.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 &&
        (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  // The file open on made renamed from from to to; where the name from held
  // something else by then, that goes back to from and false.
  bool moveOwn(const fs::path& from, const fs::path& to, int made) const {
    if (!renameIfPresent(from, to) || !present(to)) return false;
    struct stat want {
    }, got{};
    if (::fstat(made, &want) == 0 && ::fstatat(fd_, to.filename().c_str(), &got, AT_SYMLINK_NOFOLLOW) == 0 &&
        got.st_dev == want.st_dev && got.st_ino == want.st_ino)
      return true;
    platform::runtimeLog("Memo compaction: " + from.string() +
                         " was replaced by another user's file; not put in place");
    ::renameat(fd_, to.filename().c_str(), fd_, from.filename().c_str());
    return false;
  }

 private:
  int fd_;
};

// A descriptor closed with its scope.
struct HeldFd {
  int fd = -1;
  ~HeldFd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void refusedMessage(long firstText) {
  std::string msg =
      config::text(firstText) + ",\r\n" + config::text(10118) + ".\r\n\r\n" + config::text(10107) + ":\r\n";
  platform::EvalResult users = platform::getMember(pub().oPubUser, "aUser");
  if (users.ok() && users.value.isArray())
    for (const platform::Value& u : *users.value.array())
      msg += (u.isText() ? u.text() : std::string()) + "\r\n";
  // A survey of the sessions cut short lists nobody: it says why instead.
  if (const std::string why = sessionSurveyProblem(); !why.empty()) msg += why + "\r\n";
  platform::showMessage(msg);
}

std::vector<std::string> filesOf(const std::string& folder) {
  std::vector<std::string> out;
  const fs::path host = folder.empty() ? fs::path(".") : platform::hostPath(folder);
  // Listed as the walk reaches the folder; a link inside is no file of it.
  const int listed = platform::openWalkedFd(host, O_RDONLY | O_DIRECTORY);
  DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (dir == nullptr) {
    if (listed >= 0) ::close(listed);
    return out;
  }
  while (const dirent* e = ::readdir(dir))
    if (const platform::AtName what = platform::lookAtNameIn(::dirfd(dir), e->d_name).what;
        what == platform::AtName::PlainFile || what == platform::AtName::SecondName)
      out.push_back(folder + platform::programText(fs::path(e->d_name)));
  ::closedir(dir);
  return out;
}

// Copies one table beside itself, checks the copy holds as many records as
// the table shows, and swaps the copy in by renaming; on any failure the
// table keeps its files and the copy goes.
bool compactMemo(const char* alias, const char* file, const char* copyName, const std::string& folder) {
  const fs::path live = platform::hostPath(folder + file);
  const fs::path dir = live.parent_path();
  const fs::path copy = dir / (std::string(copyName) + ".dbf");
  const fs::path old = dir / (std::string(copyName) + ".old.dbf");
  const TableFolder held(dir);
  if (!held.held()) {
    platform::runtimeLog(std::string("Memo compaction: the folder of ") + file +
                         " cannot be opened: " + std::strerror(errno) + "; the table is kept");
    return false;
  }
  const auto renameIfPresent = [&](const fs::path& from, const fs::path& to) {
    return held.renameIfPresent(from, to);
  };
  const auto removeQuietly = [&](const fs::path& p) { held.remove(p); };
  auto dropCopy = [&] {
    removeQuietly(copy);
    removeQuietly(memoOf(copy));
  };
  dropCopy();
  long count = -1;
  bool exported = false;
  {
    DBF_Table table(folder, file, alias, {}, false, false, 0, false);
    if (table.aStruc) {
      count = table.countRecords();
      exported = table.exportTo(platform::programPath(copy));
    }
    table.close();
  }
  if (!exported) {
    platform::runtimeLog(std::string("Memo compaction: ") + file + " could not be copied; it is kept");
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
    platform::runtimeLog(std::string("Memo compaction: the copy of ") + file + " holds " +
                         std::to_string(copied) + " records instead of " + std::to_string(count) +
                         "; the table is kept");
    dropCopy();
    return false;
  }
  // Only the files the export made take the table's place, whatever another
  // user of the folder puts at the copy's names meanwhile.
  const bool withMemo = held.present(memoOf(live)) || held.present(memoOf(copy));
  const HeldFd madeTable{held.openOwn(copy)}, madeMemo{withMemo ? held.openOwn(memoOf(copy)) : -1};
  if (madeTable.fd < 0 || (withMemo && madeMemo.fd < 0)) {
    platform::runtimeLog(std::string("Memo compaction: the copy of ") + file +
                         " is no longer the one made; the table is kept");
    dropCopy();
    return false;
  }
  // The copy takes the table's name: the shop's other users must open it as they did.
  if (!platform::keepRightsOf(madeTable.fd, live).mode ||
      (withMemo && !platform::keepRightsOf(madeMemo.fd, memoOf(live)).mode)) {
    platform::runtimeLog(std::string("Memo compaction: the copy of ") + file +
                         " cannot be given the table's rights; the table is kept");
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
  if (!held.moveOwn(copy, live, madeTable.fd) ||
      (withMemo && !held.moveOwn(memoOf(copy), memoOf(live), madeMemo.fd))) {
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

}  // namespace orv::tables
