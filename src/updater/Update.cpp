/*
 * Installs the update archives of the working directory one after the other and then starts the
 * program they name. Updater::run() reads the settings, fetches archives from the server folder in
 * local mode and hands each name to installArchive(), which judges the bytes, compares versions,
 * unpacks into a staging folder and passes the lines of CONTROL.TXT to command(). Commands resolve
 * their names through confined() and note file changes in a Journal, which is rolled back when a
 * line fails. bases_ ties the steps together: run() must set work, update and server first, and
 * installArchive() sets staging before any command reads it.
 */
#include "updater/Update.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/FileRights.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/RuntimeLog.h"
#include "updater/IniText.h"
#include "updater/TextFiles.h"
#include "updater/ZipFile.h"
#include "util/ArchiveSignature.h"
#include "util/InstalledVersion.h"

namespace orv::updater {
namespace fs = std::filesystem;

namespace {

// The casts are needed because isspace is undefined for negative char values. A text of nothing
// but white space ends with b == e and gives an empty string.
std::string trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Only CR LF ends a line; a lone LF stays inside it. Empty lines are dropped, so "A\r\n\r\nB"
// gives "A" and "B", and the first element is the first line that holds text.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    if (end > pos) lines.push_back(text.substr(pos, end - pos));
    // After the last line this lands past text.size() and ends the loop: for "B" alone, end is 1
    // and pos becomes 3.
    pos = end + 2;
  }
  return lines;
}

// Blanks are the sole separator and a run of them counts as one, so "COPY  a b" gives three
// fields. There is no quoting: a file name with a blank in it falls into two fields.
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    if (end > pos) fields.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

// Lets command words match in any case. The YES and NO fields of a command are not passed through
// here and must be upper case.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Compares name by name after links are resolved, not as text: "/a/bc" shares a text prefix with
// "/a/b" but fails at "bc" against "b". The folder itself counts as inside. weakly_canonical
// accepts a path whose end does not exist yet, which a copy target needs; a path that cannot be
// resolved counts as outside.
bool isInside(const fs::path& base, const fs::path& p) {
  std::error_code ec;
  fs::path b = fs::weakly_canonical(base, ec);
  if (ec) return false;
  fs::path c = fs::weakly_canonical(p, ec);
  if (ec) return false;
  auto bi = b.begin(), ci = c.begin();
  for (; bi != b.end(); ++bi, ++ci) {
    if (bi->empty()) continue;  // trailing separator
    if (ci == c.end() || *bi != *ci) return false;
  }
  return true;
}

// A command's file name resolved in its base, or nothing when it could
// leave it (absolute, drive, UNC, "..", or a link pointing out).
std::optional<fs::path> confined(const fs::path& base, std::string_view name) {
  if (name.empty() || !platform::staysInside(name)) return std::nullopt;
  if (name.find(':') != std::string_view::npos) return std::nullopt;
  fs::path p = platform::resolveIn(base, name);
  // The checks above see only the text of the name. This one looks at the disk, where a link
  // inside base could still lead elsewhere.
  if (!isInside(base, p)) return std::nullopt;
  return p;
}

// Every look, removal, rename and copy below is made in the folder the walk
// reaches: a folder of the program or server folder that another user
// swapped for a link leads nowhere.
bool present(const fs::path& p) { return platform::lookAtName(p).what != platform::AtName::Nothing; }

// For files that may well be missing; the answer is dropped. Where a removal has to succeed, as in
// DELETE for the program folder, removeName is called directly and its answer tested.
void removeQuietly(const fs::path& p) { platform::removeName(p); }

// An empty folder removed, as the walk reaches it.
void removeEmptyFolder(const fs::path& p) {
  // The folder is held open and its entry removed relative to it. AT_REMOVEDIR fails on a folder
  // that still has content, so a rollback cannot take files along that the archive did not bring.
  const int folder = platform::openFolderOf(p);
  if (folder < 0) return;
  ::unlinkat(folder, p.filename().c_str(), AT_REMOVEDIR);
  ::close(folder);
}

fs::path signatureOf(const fs::path& archive) { return util::signatureFile(archive); }

// Copies to a temporary file beside the target and renames it over, so the
// target is either the old file or the whole new one.
bool replaceByCopy(const fs::path& source, const fs::path& target) {
  // The temporary name lies in the target's own folder, so the rename stays on one file system and
  // replaces the target in a single step. A leftover of the same name from an interrupted run is
  // removed first.
  fs::path temp = target;
  temp += ".nivora-tmp";
  platform::removeName(temp);
  // Only a plain file with one name is copied, never what a link points at.
  if (platform::copyToPlainFile(source, temp).error != 0) {
    platform::removeName(temp);
    return false;
  }
  // Done before the rename, so the target does not appear under its name with the temporary file's
  // rights.
  platform::keepRightsOf(temp, target);
  if (platform::renameName(temp, target) != 0) {
    platform::removeName(temp);
    return false;
  }
  return true;
}

// What the commands of one archive changed, to put back when one fails.
class Journal {
 public:
  // The folder is not made here but by keep(), when the first existing file needs a backup.
  explicit Journal(fs::path backupFolder) : folder_(std::move(backupFolder)) {}

  // Keeps the target as it is now; false when it cannot be kept.
  bool keep(const fs::path& target) {
    // The first state kept is the one that counts. If two COPY lines write the same file, a second
    // backup would hold the result of the first line, and a rollback would bring back that instead
    // of the original.
    for (const auto& e : entries_)
      if (e.target == target && e.kind == Kind::File) return true;
    // An entry whose backup stays empty means that the target did not exist; rollback() then
    // removes whatever stands there.
    Entry e{Kind::File, target, {}};
    if (present(target)) {
      // A folder or link cannot be kept as a file copy, so the command that wanted to change it
      // has to fail.
      if (!platform::lookAtName(target).plain()) return false;
      // The number of entries so far serves as the file name. It grows with each entry, also those
      // without a backup, so no name is used twice: after one missing target and one folder the
      // next backup is "2".
      e.backup = folder_ / std::to_string(entries_.size());
      platform::makeFolders(folder_);
      if (platform::copyToPlainFile(target, e.backup).error != 0) return false;
    }
    // Added only after the backup is complete, so rollback() does not restore from a partial copy.
    entries_.push_back(std::move(e));
    return true;
  }
  // To be called only for a folder that the command itself has just made; a folder noted here is
  // removed on rollback if it is empty.
  void madeFolder(const fs::path& folder) { entries_.push_back({Kind::Folder, folder, {}}); }

  void rollback() {
    // Newest first, because later changes build on earlier ones. After MAKEDIR and a COPY into the
    // new folder, the file has to go before the folder is empty enough to be removed. After a
    // RENAME the new name is removed and then the old one restored from its backup.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->kind == Kind::Folder) {
        removeEmptyFolder(it->target);
      } else if (it->backup.empty()) {
        removeQuietly(it->target);
      } else {
        replaceByCopy(it->backup, it->target);
      }
    }
    entries_.clear();
  }

 private:
  enum class Kind { File, Folder };
  struct Entry {
    Kind kind;
    fs::path target;
    fs::path backup;
  };
  fs::path folder_;
  std::vector<Entry> entries_;
};

// Host paths that confined() takes as boundaries. work, update and server are set once by run();
// staging is set anew for each archive and does not hold a usable path before that.
struct Bases {
  fs::path work;     // the program folder
  fs::path update;   // U
  fs::path staging;  // the archive's unpacked entries, inside U
  fs::path server;   // S
};

// Lives for one runUpdate() call and keeps references to its arguments, so these must outlast it.
// The user settings are writable because run() records a failed network update there.
class Updater {
 public:
  Updater(IniText& userIni, const IniText& mainIni, const UpdateHooks& hooks)
      : userIni_(userIni), mainIni_(mainIni), hooks_(hooks) {}

  void run();

 private:
  // The hooks may be unset, and calling an empty std::function throws, hence the test. keep is
  // handed on to the hook as it is; command progress passes false, refusals and results leave it
  // true.
  void say(const std::string& text, bool keep = true) {
    if (hooks_.status) hooks_.status(text, keep);
  }
  void wait(int ms) {
    if (hooks_.delay) hooks_.delay(ms);
  }
  // False when the archive was refused or failed (it is kept as .failed).
  bool installArchive(const std::string& name);
  void failArchive(const std::string& name, const std::string& why);
  // False when the line failed and the archive's changes must be undone.
  bool command(const std::string& line, Journal& journal);
  // f2 is the bare name of an unpacked file in staging, f3 the target below base, which may
  // contain folders.
  bool copy(const fs::path& base, const std::string& f2, const std::string& f3, Journal& journal);
  bool start(const std::string& name);
  // Starts the restart name's program and says whether it started.
  void restart();
  // The host file of a program to start: a bare name, mapped or found in
  // one of the folders.
  std::optional<std::string> program(const std::string& name, std::initializer_list<fs::path> folders);

  IniText& userIni_;
  const IniText& mainIni_;
  const UpdateHooks& hooks_;
  // Set when MULTIUSER is on and MULTITYPE is exactly "LOCAL". It makes run() fetch archives from
  // the server folder and lets commands act there too.
  bool localMode_ = false;
  std::string updatePath_;
  // First line of the CONTROL.TXT read last, without ".exe". It stays set when that archive's
  // commands fail, so the program can be started again even if nothing was installed.
  std::string restartName_;
  // Without a key every archive is refused, unless unsigned ones are allowed.
  std::string publicKey_;
  bool allowUnsigned_ = false;
  Bases bases_;
};

void Updater::run() {
  say("Start program update\r\n");
  const std::string programFile = mainIni_.value("UPDATE", "PROGRAMFILE", "MerovantUpdate");
  updatePath_ = mainIni_.value("UPDATE", "UPDATEPATH", "IMPORT\\");
  publicKey_ = trimmed(mainIni_.value("UPDATE", "PUBLICKEY", ""));
  allowUnsigned_ = mainIni_.flag("UPDATE", "ALLOWUNSIGNED", false);
  const bool multiUser = userIni_.flag("USER", "MULTIUSER", false);
  const std::string multiType = userIni_.value("USER", "MULTITYPE", "");
  const std::string serverPath = userIni_.value("USER", "SERVERPATH", "");
  localMode_ = multiUser && multiType == "LOCAL";

  std::error_code ec;
  bases_.work = fs::current_path(ec);
  // An empty UPDATEPATH makes the program folder the update folder as well, so staging and backups
  // then lie there.
  bases_.update = updatePath_.empty() ? bases_.work : platform::hostPath(updatePath_);
  bases_.server = platform::hostPath(serverPath);
  // With the default name this gives "MerovantUpdate*.zip", used for the server folder and the
  // working directory alike.
  const std::string pattern = programFile + "*.zip";

  bool install = true;
  if (localMode_) {
    std::vector<std::string> serverNames;
    listFiles(serverPath, pattern, serverNames);
    for (const auto& name : serverNames) {
      if (!platform::isPlainFileName(name)) continue;
      fs::path local = bases_.work / name;
      // Only archives missing here are fetched; one already present is left as it is, and its
      // signature is not fetched either.
      if (!present(local)) {
        replaceByCopy(bases_.server / name, local);
        fs::path signature = signatureOf(local);
        if (!present(signature) && present(signatureOf(bases_.server / name)))
          replaceByCopy(signatureOf(bases_.server / name), signature);
      }
      // The second look is how a failed copy is noticed, as the answer of replaceByCopy is not
      // used above. One missing archive clears install, which stops the whole run before any
      // archive is touched, and the setting is saved at once.
      if (!present(local)) {
        say("Update installation via network not possible!\n");
        userIni_.setValue("UPDATE", "PROGUPDATENET", "NO");
        userIni_.save();
        install = false;
      }
    }
  }

  say("Searching update files ...\r\n");
  std::vector<std::string> names;
  // Has to follow the fetching above, so that archives copied from the server are in the list. The
  // empty folder name stands for the working directory.
  listFiles("", pattern, names);
  if (names.empty()) {
    say("No update file(s) found -- ERROR.\r\n");
    if (hooks_.nothingFound) hooks_.nothingFound();
  }
  if (names.empty() || !install) {
    removeQuietly("PROG.VER");
    removeQuietly("CURR.VER");
    return;
  }
  wait(3000);
  // listFiles sorts ignoring case; this sort goes by byte value. For names alike up to a version
  // of equal length it puts the older one first, which matters because of the newer-than check:
  // with "_2025" installed before "_2024", the latter would be refused.
  std::stable_sort(names.begin(), names.end());
  int installed = 0;
  // A refused archive does not stop the ones after it; each is judged on its own against the
  // version recorded by then.
  for (const auto& name : names) installed += installArchive(name) ? 1 : 0;

  // The main program reads these at its start, so they go before it runs.
  const auto dropVersionFiles = [&] {
    removeQuietly(bases_.work / "PROG.VER");
    removeQuietly(bases_.work / "CURR.VER");
  };
  if (installed == 0) {
    // The refusals are in the window above; it stays open for them.
    say("\r\nNo update was installed: every update archive was refused.\r\n");
    dropVersionFiles();
    // The name is empty when no archive got as far as having its CONTROL.TXT read. The window is
    // left open here, unlike after a successful update.
    if (!restartName_.empty()) restart();
    if (hooks_.nothingInstalled) hooks_.nothingInstalled();
    return;
  }
  say("\r\nUpdate complete. \r\n The program will be restartet.\r\n");
  dropVersionFiles();
  restart();
  wait(3000);
  if (hooks_.closeWindow) hooks_.closeWindow();
}

void Updater::restart() {
  // Searches the program folder alone, as staging has been removed by now. When no program is
  // found, the && below keeps the launcher from being asked, and the message says that nothing
  // started.
  auto p = program(restartName_ + ".exe", {bases_.work});
  bool started = p && platform::currentLauncher()->run(*p, {}, {}).ok();
  say("Process >" + restartName_ + (started ? "< has Started." : "< has not Started."));
}

// The new ending takes the archive out of the search pattern: "X_1.zip.failed" no longer ends in
// ".zip", so the next run does not try it again. An older .failed file of the same name makes room
// first.
void Updater::failArchive(const std::string& name, const std::string& why) {
  fs::path archive = bases_.work / name;
  fs::path failed = archive;
  failed += ".failed";
  removeQuietly(failed);
  platform::renameName(archive, failed);
  // The signature stays beside it under the same rule, to be checked by hand.
  if (present(signatureOf(archive))) {
    removeQuietly(signatureOf(failed));
    platform::renameName(signatureOf(archive), signatureOf(failed));
  }
  say("\r\n" + why + " - nothing installed, kept as " + name + ".failed\r\n");
}

// The order matters: signature, version form and installed version are settled before anything is
// unpacked, and the archive is tested whole before the first command runs. Each failure goes
// through failArchive(), so the archive does not stay under its old name for the next run.
bool Updater::installArchive(const std::string& name) {
  say("Unzip " + name + "...");
  std::error_code ec;
  // A CONTROL.TXT left from an earlier run must never be carried out.
  removeQuietly(platform::resolveIn(bases_.update, "CONTROL.TXT"));
  // Read once: the bytes judged here are the bytes unpacked below.
  const auto data = util::readWholeFile(bases_.work / name, util::kMaxSignedArchive);
  if (!data) {
    failArchive(name, "Archive unreadable or too large");
    return false;
  }
  const util::ArchiveVerdict verdict =
      util::judgeArchive(*data, bases_.work / name, publicKey_, allowUnsigned_);
  if (!verdict.install) {
    failArchive(name, verdict.reason);
    return false;
  }
  // The version is the signed one; the name, which anybody can change, only
  // for an unsigned archive of a test installation.
  const auto named = archiveVersion(name);
  // For a signed archive the file name has no say, so renaming an old archive does not make it
  // newer.
  const std::optional<std::string> version = verdict.unsigned_ ? named : std::optional(verdict.version);
  // Only a version of the two forms is judged and recorded.
  if (version && !util::isVersionForm(*version)) {
    failArchive(name,
                "Version " + *version + " of the archive name is " + util::versionFormProblem(*version));
    return false;
  }
  // Checked in every mode, so an old archive never replaces a newer program.
  const util::InstalledVersion recorded = util::installedVersion(bases_.work);
  // An unreadable record is treated as a refusal, not as "nothing installed", since otherwise a
  // damaged record would let an older archive through.
  if (!recorded.unreadable.empty()) {
    failArchive(name, "Installed version unknown: " + recorded.unreadable);
    return false;
  }
  if (!recorded.passedOver.empty())
    platform::runtimeLog(recorded.passedOver + "; it counts as no installed version");
  const int64_t installed = recorded.version;
  // Zero means that no version is recorded; then an archive is accepted even without a version of
  // its own. With one recorded, an archive that cannot be compared is refused.
  if (installed > 0 && !version) {
    failArchive(name, "No version in the archive name, installed version " + std::to_string(installed));
    return false;
  }
  if (installed > 0 && !util::newerVersion(versionNumber(*version), installed)) {
    const std::string alias = named && *named != *version ? " (its name says " + *named + ")" : std::string();
    failArchive(name, "Zip contains old Version " + *version + alias + ", installed version " +
                          std::to_string(installed));
    return false;
  }
  // Logged right away but shown only after unpacking, so that it does not break into the "Unzip
  // ..." line, which "Done" completes.
  const std::string unsignedWarning =
      verdict.unsigned_
          ? "Unsigned archive " + name + " accepted: UPDATE/ALLOWUNSIGNED is set (test installation only)"
          : std::string();
  if (verdict.unsigned_) platform::runtimeLog(unsignedWarning);
  bases_.staging = bases_.update / ".nivora-staging";
  // Emptied before use, because a file left by an interrupted run could otherwise serve as the
  // source of a COPY.
  platform::removeTree(bases_.staging);
  if (const int err = platform::makeFolders(bases_.staging); err != 0)
    ec.assign(err, std::generic_category());

  ZipFile zip;
  const std::string stagingPath = platform::programPath(bases_.staging) + "\\";
  // fromRawData does not copy, so data has to outlive the use of bytes in zip. It does: it is
  // declared earlier in this function and so destroyed later.
  const QByteArray bytes = QByteArray::fromRawData(data->data(), static_cast<int>(data->size()));
  bool ok = !ec && zip.testData(bytes);
  zip.closeIfOpen();
  // Both flags are false: entries land side by side in staging without their folders, and folder
  // entries are passed over. That fits copy(), which accepts only a bare name as its source.
  ok = ok && zip.extractData(bytes, stagingPath, false, false);
  if (!ok) {
    say("Done - Error:" + std::to_string(zip.error()) + " Error2:" + std::to_string(zip.zipError()));
    platform::removeTree(bases_.staging);
    failArchive(name, zip.error() == ZipError::kEntryRefused ? "Archive refused: " + zip.refusal()
                                                             : std::string("Archive damaged"));
    return false;
  }
  say("Done\r\n");
  if (!unsignedWarning.empty()) say(unsignedWarning + "\r\n");
  say("Using " + updatePath_ + "CONTROL.TXT\r\n");
  std::string control;
  readTextFile(platform::programPath(platform::resolveIn(bases_.staging, "CONTROL.TXT")), control);
  auto lines = splitLines(control);
  // The first line is not a command but the name to restart. Without any line, the name from an
  // earlier archive stays.
  if (!lines.empty()) restartName_ = lines.front();

  Journal journal(bases_.update / ".nivora-kept");
  // Backup names start again at "0" for each archive, so the remains of an earlier run are cleared
  // before the first keep().
  platform::removeTree(bases_.update / ".nivora-kept");
  bool commandsOk = true;
  // Starts at 1 to pass over the restart name and stops at the first line that fails.
  for (size_t i = 1; i < lines.size() && commandsOk; ++i) commandsOk = command(lines[i], journal);
  // Must run before the folder below is removed, as that holds the backups.
  if (!commandsOk) journal.rollback();
  platform::removeTree(bases_.update / ".nivora-kept");
  platform::removeTree(bases_.staging);
  for (const char* leftover : {"Nivora.exe", "Nivorane.exe", "CONTROL.TXT"})
    removeQuietly(platform::resolveIn(bases_.update, leftover));
  if (!commandsOk) {
    failArchive(name, "A command failed, its changes are undone");
    return false;
  }
  // The archive goes only after its commands have succeeded; one that failed is kept by
  // failArchive() above.
  removeQuietly(bases_.work / name);
  removeQuietly(signatureOf(bases_.work / name));
  if (version) {
    removeQuietly(bases_.work / "Progupdate.txt");
    writeTextFile("Progupdate.txt", *version);
    // Kept beyond this run: later archives, and later runs, must be newer.
    if (!util::recordInstalledVersion(bases_.work, *version))
      say("The installed version " + *version + " could not be recorded in " + util::kInstalledVersionFile +
          "\r\n");
  }
  return true;
}

std::optional<std::string> Updater::program(const std::string& name,
                                            std::initializer_list<fs::path> folders) {
  // A blank is refused along with any path, so the name cannot carry arguments or a folder.
  if (!platform::isPlainFileName(name) || name.find(' ') != std::string::npos) return std::nullopt;
  // For a mapped program the bare name is returned instead of a path, and the launcher gets that
  // name.
  if (!platform::mappedProgram(name).empty()) return name;
  // The first folder that has the file wins; start() lists the program folder before staging, so
  // an installed program is preferred to an unpacked one of the same name.
  for (const auto& folder : folders) {
    auto p = confined(folder, name);
    std::error_code ec;
    if (p && fs::is_regular_file(*p, ec)) return p->string();
  }
  return std::nullopt;
}

// Returns true even when the program is refused or does not start: a START line does not undo the
// archive.
bool Updater::start(const std::string& name) {
  say("Start shell command " + name + "\r\n", false);
  auto p = program(name, {bases_.work, bases_.staging});
  if (!p) {
    say("Refused to start " + name + ": not a program of the program or update folder\r\n");
    return true;
  }
  if (!platform::currentLauncher()->run(*p, {}, {}).ok()) say("Process >" + name + "< has not Started.\r\n");
  return true;
}

// The target is kept before it is replaced. If the backup fails, nothing has been changed and the
// caller refuses the line.
bool Updater::copy(const fs::path& base, const std::string& f2, const std::string& f3, Journal& journal) {
  auto source = platform::isPlainFileName(f2) ? confined(bases_.staging, f2) : std::nullopt;
  auto target = confined(base, f3);
  if (!source || !target) return false;
  if (!journal.keep(*target)) return false;
  return replaceByCopy(*source, *target);
}

// Fields are the word, one or two names, then two switches. "COPY a.dll lib\a.dll NO YES" copies
// the unpacked a.dll unless the target exists (NO) and, in local mode, does the same in the server
// folder first (YES). The program folder part follows in either case, unless the server part has
// failed.
bool Updater::command(const std::string& line, Journal& journal) {
  auto f = splitFields(line);
  // A line without an argument is passed over and does not fail the archive.
  if (f.size() < 2) return true;
  const std::string word = upper(f[0]);
  auto refuse = [&] {
    say("Refused: " + line + "\r\n");
    return false;
  };
  bool startedOnServer = false;

  // The switch is the fifth field for each word, so a DELETE or START line needs filler fields
  // before it to act on the server.
  if (f.size() >= 5 && localMode_ && f[4] == "YES") {
    if (word == "COPY") {
      auto target = confined(bases_.server, f[2]);
      if (!target) return refuse();
      if (!(f[3] == "NO" && present(*target))) {
        say("Copy file to server " + f[1] + "\r\n", false);
        if (!copy(bases_.server, f[1], f[2], journal)) return refuse();
      }
    } else if (word == "DELETE") {
      say("Delete file " + userIni_.value("USER", "SERVERPATH", "") + f[1] + "\r\n", false);
      auto target = confined(bases_.server, f[1]);
      if (!target || !journal.keep(*target)) return refuse();
      removeQuietly(*target);
    } else if (word == "RENAME") {
      auto from = confined(bases_.server, f[1]);
      auto to = confined(bases_.server, f[2]);
      if (!from || !to) return refuse();
      // On the server a missing source or an existing target just skips the rename. In the program
      // folder below, an existing target fails the archive.
      if (present(*from) && !present(*to)) {
        // Both names are kept: the old one so that a rollback can restore it, the new one, still
        // missing, so that it gets removed.
        if (!journal.keep(*from) || !journal.keep(*to)) return refuse();
        if (platform::renameName(*from, *to) != 0) return refuse();
      }
    } else if (word == "MAKEDIR") {
      say("Make directory server " + userIni_.value("USER", "SERVERPATH", "") + f[1] + "\r\n", false);
      auto dir = platform::isPlainFileName(f[1]) ? confined(bases_.server, f[1]) : std::nullopt;
      if (!dir) return refuse();
      // Noted only when it was made here; a folder that existed before must survive a rollback.
      if (!present(*dir) && platform::makeFolders(*dir) == 0) journal.madeFolder(*dir);
    } else if (word == "START") {
      // Keeps the program folder part below from starting the same program a second time.
      startedOnServer = true;
      start(f[1]);
    }
  }

  if (word == "COPY" && f.size() >= 3) {
    auto target = confined(bases_.work, f[2]);
    if (!target) return refuse();
    // With NO an existing target is left alone and the line counts as done.
    if (f.size() >= 4 && f[3] == "NO" && present(*target)) {
      say("Delete file " + f[1] + "\r\n", false);
      return true;
    }
    say("Copy file " + f[1] + "\r\n", false);
    if (!copy(bases_.work, f[1], f[2], journal)) return refuse();
  } else if (word == "DELETE") {
    say("Delete file " + f[1] + "\r\n", false);
    auto target = confined(bases_.work, f[1]);
    if (!target) return refuse();
    // Deleting a file that is not there counts as done.
    if (present(*target)) {
      if (!platform::lookAtName(*target).plain() || !journal.keep(*target) ||
          platform::removeName(*target) != 0)
        return refuse();
    }
  } else if (word == "RENAME" && f.size() >= 3) {
    auto from = confined(bases_.work, f[1]);
    auto to = confined(bases_.work, f[2]);
    if (!from || !to) return refuse();
    if (present(*from)) {
      if (present(*to) || !journal.keep(*from) || !journal.keep(*to)) return refuse();
      if (platform::renameName(*from, *to) != 0) return refuse();
    }
  } else if (word == "MAKEDIR") {
    say("Make directory " + f[1] + "\r\n", false);
    auto dir = platform::isPlainFileName(f[1]) ? confined(bases_.work, f[1]) : std::nullopt;
    if (!dir) return refuse();
    // A missing folder is made and noted for rollback. If it exists already, or making it failed,
    // the second look decides: a folder there is accepted without a note, anything else fails the
    // line.
    const platform::AtName there = platform::lookAtName(*dir).what;
    if (there == platform::AtName::Nothing && platform::makeFolders(*dir) == 0)
      journal.madeFolder(*dir);
    else if (platform::lookAtName(*dir).what != platform::AtName::Folder)
      return refuse();
  } else if (word == "START" && !startedOnServer) {
    start(f[1]);
  }
  return true;
}

}  // namespace

std::optional<std::string> archiveVersion(std::string_view name) {
  size_t us = name.rfind('_');
  // The last test keeps the unsigned length below from wrapping: in "a_zip" the text after "_"
  // starts at 2, beyond 5 - 4 = 1. The last four characters are taken as the extension without
  // being compared.
  if (us == std::string_view::npos || name.size() < 4 || us + 1 > name.size() - 4) return std::nullopt;
  std::string v(name.substr(us + 1, name.size() - 4 - us - 1));
  // Cuts one group of four zeros at most: "2024010100000" becomes "202401010", and zeros before
  // that group stay.
  if (v.size() >= 4 && v.compare(v.size() - 4, 4, "0000") == 0) v.resize(v.size() - 4);
  return v;
}

int64_t versionNumber(std::string_view text) { return util::versionValue(text); }

void runUpdate(IniText& userIni, const IniText& mainIni, const UpdateHooks& hooks) {
  Updater(userIni, mainIni, hooks).run();
}

}  // namespace orv::updater
