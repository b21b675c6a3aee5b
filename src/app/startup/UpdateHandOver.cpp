#include "app/startup/UpdateHandOver.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "app/startup/Main.h"
#include "app/startup/UserThread.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/FileRights.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/MessageBoxes.h"
#include "util/ArchiveSignature.h"
#include "util/FileArchive.h"
#include "util/InstalledVersion.h"
#include "util/ZipArchive.h"

namespace fs = std::filesystem;

namespace orv::app {

using config::TIniFile;

namespace {

constexpr const char* kArchive = "MerovantUpdate.zip";
constexpr const char* kInstaller = "Nivora.exe";
constexpr const char* kInstaller2 = "Nivorane.exe";
constexpr const char* kVersionFile = "ProgUpdate.txt";
// Where the archive is unpacked before its files move into place, and where
// the files it replaces wait until all moved.
constexpr const char* kUnpackFolder = "MerovantUpdate.unpack";
constexpr const char* kAsideFolder = "MerovantUpdate.replaced";
// The one copy of the archive's bytes that were checked; everything after the
// check reads this copy, never the archive again.
constexpr const char* kCheckedFolder = "MerovantUpdate.checked";

UpdateIntegrityCheck& integrityCheck() {
  static UpdateIntegrityCheck check;
  return check;
}

void log(const std::string& line) { platform::runtimeLog("Update hand-over: " + line); }

// Tells the user and writes the log line.
void report(const std::string& message) {
  log(message);
  ui::VQ_MSGBOX(message);
}

std::shared_ptr<UserThread> session() {
  const platform::Value& v = pub().oPubUser;
  return v.isObject() ? std::dynamic_pointer_cast<UserThread>(v.object()) : nullptr;
}

bool localWorkstation() {
  const auto user = session();
  return user && user->lMulti && user->cType == "LOCAL";
}

// The settings object through which per-user marks are written.
TIniFile* userSettings() {
  PubValues& p = pub();
  if (localWorkstation() && p.oUserAdd) return p.oUserAdd.get();
  return p.oUserIni.get();
}

void markProgramChecked() {
  TIniFile* ini = userSettings();
  if (!ini || !ini->writeString("UPDATE", "CHECKPROGRAM", "***")) log("CHECKPROGRAM could not be written");
}

std::optional<std::string> integrityProblem(const fs::path& file) {
  const UpdateIntegrityCheck& check = integrityCheck();
  return check ? check(file) : std::nullopt;
}

size_t fileEntries(const std::string& archive) { return util::VIEWZIP(archive).size(); }

// Moves every file of the unpacked folder over its namesake in the working
// folder. An old file is kept aside until all moved; on a failure the moved
// ones go back and the old ones return.
bool moveIntoPlace(const fs::path& unpacked, const fs::path& aside, std::string& why) {
  if (const int err = platform::makeFolders(aside); err != 0) {
    why = "cannot make " + aside.string() + ": " + std::strerror(err);
    return false;
  }
  std::error_code ec;
  struct Moved {
    fs::path target, kept;
  };
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(unpacked, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  if (ec) {
    why = "cannot read " + unpacked.string() + ": " + ec.message();
    return false;
  }
  std::vector<Moved> moved;
  bool ok = true;
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    const fs::path target = platform::hostPath(name);
    Moved m{target, {}};
    platform::keepRightsOf(file, target);
    if (fs::exists(fs::symlink_status(target))) {
      m.kept = aside / name;
      if (const int err = platform::renameName(target, m.kept); err != 0) {
        why = "cannot replace " + target.string() + ": " + std::strerror(err);
        ok = false;
        break;
      }
    }
    if (const int err = platform::renameName(file, target); err != 0) {
      why = "cannot move " + name + " into place: " + std::strerror(err);
      if (!m.kept.empty()) platform::renameName(m.kept, target);
      ok = false;
      break;
    }
    moved.push_back(m);
  }
  if (!ok) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      platform::renameName(it->target, unpacked / it->target.filename());
      if (!it->kept.empty()) platform::renameName(it->kept, it->target);
    }
  }
  return ok;
}

// Reads the archive once, judges its signature and its signed version
// (newer than the installed one) and leaves the judged bytes in a folder of
// the program's own; the program name of that copy, or nothing with why set.
std::optional<std::string> checkedCopy(const fs::path& archive, std::string& version, std::string& why) {
  const auto data = util::readWholeFile(archive, util::kMaxSignedArchive);
  if (!data) {
    why = "the archive cannot be read whole";
    return std::nullopt;
  }
  const std::string key = config::lensSettings().text("UPDATE", "PUBLICKEY", "", config::Read::Trim);
  const bool allowUnsigned =
      config::lensSettings().text("UPDATE", "ALLOWUNSIGNED", "", config::Read::Trim) == "YES";
  const util::ArchiveVerdict verdict = util::judgeArchive(*data, archive, key, allowUnsigned);
  if (!verdict.install) {
    why = verdict.reason;
    if (!key.empty()) why += " (" + util::signatureFile(archive).filename().string() + ")";
    return std::nullopt;
  }
  // An unsigned archive of a test installation has no version it could show.
  version = verdict.version;
  const util::InstalledVersion recorded = util::installedVersion(archive.parent_path());
  if (!recorded.unreadable.empty()) {
    why = "the installed version is unknown: " + recorded.unreadable;
    return std::nullopt;
  }
  if (!recorded.passedOver.empty()) log(recorded.passedOver + "; it counts as no installed version");
  const int64_t installed = recorded.version;
  if (installed > 0 && version.empty()) {
    why = "it shows no version, and version " + std::to_string(installed) + " is installed";
    return std::nullopt;
  }
  if (installed > 0 && !util::newerVersion(util::versionValue(version), installed)) {
    why =
        "it holds version " + version + ", not newer than the installed version " + std::to_string(installed);
    return std::nullopt;
  }
  if (verdict.unsigned_)
    log("the unsigned archive " + std::string(kArchive) +
        " is taken over because UPDATE/ALLOWUNSIGNED is set (test installation only)");
  const fs::path folder = platform::hostPath(kCheckedFolder);
  platform::removeTree(folder);
  // A folder of the program's own: nobody else may put anything there.
  if (const int err = platform::makeFolders(folder, 0700); err != 0) {
    why = "cannot make the folder " + folder.string() + ": " + std::strerror(err);
    return std::nullopt;
  }
  const fs::path copy = folder / kArchive;
  if (platform::writePlainFile(copy, *data, platform::Into::Whole).error != 0) {
    why = "cannot write " + copy.string();
    platform::removeTree(folder);
    return std::nullopt;
  }
  return std::string(kCheckedFolder) + "\\" + kArchive;
}

// Unpacks the archive completely into a folder of its own, then moves the
// files into place; the archive stays unless everything arrived.
bool unpackChecked(const std::string& checked, std::string& why);

bool unpackArchive(std::string& why) {
  const fs::path archive = platform::hostPath(kArchive);
  if (const auto problem = integrityProblem(archive)) {
    why = "the archive does not match its integrity data: " + *problem;
    return false;
  }
  std::string version;
  const auto checked = checkedCopy(archive, version, why);
  if (!checked) return false;
  const bool ok = unpackChecked(*checked, why);
  platform::removeTree(platform::hostPath(kCheckedFolder));
  if (ok) {
    if (!version.empty() && !util::recordInstalledVersion(archive.parent_path(), version))
      log("the installed version " + version + " could not be recorded in " + util::kInstalledVersionFile);
    if (const int err = platform::removeName(archive); err != 0 && err != ENOENT)
      log("the archive could not be deleted after unpacking: " + std::string(std::strerror(err)));
    platform::removeName(util::signatureFile(archive));
  }
  return ok;
}

bool unpackChecked(const std::string& checked, std::string& why) {
  if (const auto problem = util::archiveContentProblem(checked)) {
    why = *problem;
    return false;
  }
  const fs::path unpacked = platform::hostPath(kUnpackFolder);
  const fs::path aside = platform::hostPath(kAsideFolder);
  std::error_code ec;
  if (!fs::is_empty(aside, ec) && fs::exists(aside)) {
    why = "files of an earlier update still wait in " + aside.string();
    return false;
  }
  platform::removeTree(unpacked);
  if (const int err = platform::makeFolders(unpacked); err != 0) {
    why = "cannot make the folder " + unpacked.string() + ": " + std::strerror(err);
    return false;
  }
  const size_t expected = fileEntries(checked);
  const size_t got = util::UNZIPFILE(checked, std::string(kUnpackFolder) + "\\").size();
  bool ok = got == expected;
  if (!ok)
    why = "only " + std::to_string(got) + " of " + std::to_string(expected) + " files could be unpacked";
  else
    ok = moveIntoPlace(unpacked, aside, why);
  platform::removeTree(unpacked);
  if (!ok) {
    // Old files that could not be put back stay where they wait.
    if (const int err = platform::removeName(aside); err != 0 && err != ENOENT)
      log("files that were replaced wait in " + aside.string());
    return false;
  }
  platform::removeTree(aside);
  return true;
}

}  // namespace

void setUpdateIntegrityCheck(UpdateIntegrityCheck check) { integrityCheck() = std::move(check); }

void mapInstaller() {
  std::vector<std::string> command;
  if (pub().oLensIni)
    command = platform::splitCommandWords(config::lensSettings().text("UPDATE", "INSTALLER"));
  if (command.empty()) {
    const fs::path beside = platform::programFolder() / "nivora";
    std::error_code ec;
    if (fs::is_regular_file(beside, ec)) command = {beside.string()};
  }
  if (command.empty()) return;
  platform::mapProgram("Nivora.Exe", command);
  platform::mapProgram("Nivorane.Exe", command);
}

bool startInstaller() {
  const char* name = platform::fileExists(kInstaller)    ? "Nivora.Exe"
                     : platform::fileExists(kInstaller2) ? "Nivorane.Exe"
                                                         : nullptr;
  if (!name) {
    report("The update installer was not found (Nivora.exe, Nivorane.exe); the update is not installed.");
    return false;
  }
  if (const auto problem = integrityProblem(platform::hostPath(name))) {
    report(std::string("The update installer ") + name + " does not match its integrity data (" + *problem +
           "); it is not started.");
    return false;
  }
  mapInstaller();
  platform::LaunchOptions options;
  std::error_code ec;
  options.workingFolder = fs::current_path(ec);
  const platform::LaunchResult r = platform::currentLauncher()->run(name, {}, options);
  if (!r.ok()) {
    report(std::string("The update installer ") + name + " could not be started: " + r.error);
    return false;
  }
  log(std::string("installer ") + name + " started");
  return true;
}

bool takeOverUpdateArchive() {
  if (!platform::fileExists(kArchive)) return false;
  if (platform::confirm(config::text(7138) + "\r\n" + config::text(7139), config::text(7106),
                        platform::MessageButtons::YesNo,
                        platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
    return false;
  const auto user = session();
  if (user && !user->setExclusiv(true)) {
    std::string message =
        config::text(10105) + ".\r\n" + config::text(10106) + ".\r\n\r\n" + config::text(10107) + ":\r\n";
    for (const std::string& other : user->users()) message += other + "\r\n";
    if (const std::string why = user->surveyError(); !why.empty()) message += why + "\r\n";
    ui::VQ_MSGBOX(message);
    return false;
  }
  std::string why;
  if (!unpackArchive(why)) {
    report("The program update in " + std::string(kArchive) + " was not taken over: " + why +
           ". The archive is kept.");
    if (user) user->setExclusiv(false);
    return false;
  }
  // The update files are in place: the installer takes over and the run ends.
  startInstaller();
  return true;
}

void recordProgramUpdate() {
  if (!platform::fileExists(kVersionFile)) return;
  const fs::path file = platform::hostPath(kVersionFile);
  const platform::PlainRead content = platform::readPlainFile(file);
  if (!content.bytes) {
    log(std::string(kVersionFile) + " cannot be read; it is kept");
    return;
  }
  // The version is the first line; what else the file holds is not a version.
  const std::string& whole = *content.bytes;
  std::string version = whole.substr(0, whole.find_first_of("\r\n"));
  std::string clean;
  for (unsigned char c : version)
    if (c >= 32 && c != 127) clean += static_cast<char>(c);
  clean = platform::allTrim(clean);
  if (clean.size() > kMaxVersionLength) clean.resize(kMaxVersionLength);
  std::string_view rest(whole);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
  if (clean != platform::allTrim(rest))
    log(std::string(kVersionFile) + " holds more than a version; recorded \"" + clean + "\"");

  bool written = false;
  if (TIniFile* ini = userSettings())
    written =
        ini->writeString("UPDATE", "PROGRAM", clean) && ini->writeString("UPDATE", "CHECKPROGRAM", "***");
  if (written && localWorkstation() && pub().oUserIni) {
    TIniFile& shared = *pub().oUserIni;
    written =
        shared.writeString("UPDATE", "PROGRAM", clean) &&
        shared.writeString("UPDATE", "PROGUPDATE",
                           platform::dateToText(platform::today()) + " " + platform::currentTimeText()) &&
        shared.writeString("UPDATE", "PROGUSER", session()->cUser);
  }
  if (!written) {
    log("the installed program version could not be recorded; " + std::string(kVersionFile) + " is kept");
    return;
  }
  if (const int err = platform::removeName(file); err != 0 && err != ENOENT)
    log(std::string(kVersionFile) + " could not be deleted: " + std::strerror(err));
}

void handOverAtStart() {
  endSessionThread();
  if (startInstaller()) markProgramChecked();
}

void handOverAtEnd() {
  if (pub().lPubProgUpdate) {
    if (startInstaller()) markProgramChecked();
    return;
  }
  if (!platform::fileExists(kInstaller2)) return;
  if (!platform::fileExists(kInstaller)) {
    const int copied = util::FILECOPYSAVE(kInstaller2, kInstaller);
    if (copied != 0 || !platform::fileExists(kInstaller)) {
      log(std::string(kInstaller2) + " could not be copied to " + kInstaller + " (" + std::to_string(copied) +
          "); it is kept");
      return;
    }
  }
  if (const int err = platform::removeName(platform::hostPath(kInstaller2)); err != 0 && err != ENOENT)
    log(std::string(kInstaller2) + " could not be deleted: " + std::strerror(err));
}

}  // namespace orv::app
