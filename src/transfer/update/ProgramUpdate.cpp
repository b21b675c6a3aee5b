/*
 * Brings a new program version onto the station: it fetches update archives, checks them, takes
 * the installers out of the newest and asks the program to end. PROGUPDATEONLINE and
 * PROGUPDATETRACERONLINE prepare an OnlineRun, and ftpRoad or soapRoad fills a Fetched with
 * archive names. installChecked then judges every archive before refreshInstaller unpacks the last
 * one, so the list must run from oldest to newest. Files are put in place through copyWhole, which
 * replaces a target only with a complete copy. The size and hash recorded for each installer are
 * what installerProblem later compares with the file on disk.
 */
#include "transfer/update/ProgramUpdate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/AtomicWrite.h"
#include "platform/Base64.h"
#include "platform/FileRights.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "transfer/Communication.h"
#include "transfer/FetchFileFromFtp.h"
#include "transfer/SoapAnswer.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/UpdateText.h"
#include "util/ArchiveSignature.h"
#include "util/TextUtil.h"
#include "util/ZipArchive.h"

namespace orv::transfer::update {

namespace fs = std::filesystem;
using config::text;
using platform::Value;

namespace {

constexpr const char* kVersionList = "software_version.txt";
// Paired by position with kShared: installer i is offered to the other stations under shared name
// i.
constexpr const char* kInstallers[] = {"Nivora.exe", "Nivorane.exe"};
constexpr const char* kShared[] = {"Nivora2.exe", "Nivorane2.exe"};
// Fresh for every run: the installer is taken only from the archive just
// checked, never from what an earlier run left in IMPORT\ .
constexpr const char* kStaging = "MerovantUpdate.stage";

// A member that cannot be read, or is not text, gives an empty string.
std::string sessionText(std::string_view member) {
  const platform::EvalResult r = platform::getMember(pub().oPubUser, member);
  return r.ok() && r.value.isText() ? r.value.text() : std::string();
}

// "%.0f" prints the converted date as a whole number without an exponent, so it can serve as part
// of a file name.
std::string versionNumber(std::string_view version, std::string_view layout = {}) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", util::CONVERTCHECKDATE(version, layout));
  return buf;
}

// If the version converts to 1234, the stem "MerovantUpdate" gives "MerovantUpdate_1234.zip". All
// roads build their local names here, so the same version gets the same name however it was
// fetched.
std::string archiveName(const std::string& stem, std::string_view version, std::string_view layout = {}) {
  return stem + "_" + versionNumber(version, layout) + ".zip";
}

std::string sigName(std::string_view archive) { return std::string(archive) + ".sig"; }

// Each signature goes together with its archive, so none stays behind to meet a later archive of
// the same name.
void removeArchives(const std::vector<std::string>& names) {
  for (const std::string& n : names) removeLocalFiles({n, sigName(n)});
}

// writeFileAtomically yields an error, which tests as true on failure; the negation makes true
// mean written.
bool writeLocal(const std::string& name, std::string_view bytes) {
  return !platform::writeFileAtomically(platform::hostPath(name), bytes);
}

// Compares without regard to case but hands back the server's own spelling, which the following
// Receive needs. found is left alone when nothing matches.
bool namedIn(const std::vector<std::string>& names, const std::string& wanted, std::string& found) {
  for (const std::string& n : names)
    if (platform::upper(n) == platform::upper(wanted)) {
      found = n;
      return true;
    }
  return false;
}

// What one run fetched: archive names in fetching order; with the FTP
// transfer mode the server's names wait beside them until fetched.
struct Fetched {
  std::vector<std::string> archives;
  // Filled only by the FTP transfer mode; a non-empty value tells PROGUPDATEONLINE that
  // completeFtp must still fetch the files.
  std::string ftpAccess;
  // serverNames[i] is the remote name of archives[i], so the two lists must grow together.
  std::vector<std::string> serverNames;
};

bool ftpRoad(OnlineRun& run, Communication& c, const std::string& stem, const std::string& installed,
             Fetched& f) {
  run.status(10329);
  if (!c.Connect(run.cServer)) return run.failMessage(c.cError);
  run.status(10353);
  if (!c.Login()) return run.failMessage(c.cError);
  // Other editions have no update folder here: the road succeeds with an empty list, which the
  // caller reports as no update.
  if (!run.edition.updatesFromFtpFolder()) return true;
  run.status(10331);
  c.SetWorkingDirectory("data");
  if (!c.Receive(kVersionList)) return run.failMessage(text(10084) + "\r\n" + c.cError);
  run.status(10333);
  c.SetWorkingDirectory("update");
  const std::vector<std::string> names = c.Filelist();
  const double have = util::CONVERTCHECKDATE(installed, "DDMMYY");
  // Fetches one archive with its signature and stores both under the local name. The archive joins
  // the list only when every step has succeeded.
  auto receive = [&](const std::string& server, const std::string& local) {
    // Both names become files in the program folder, so they are tested before anything is
    // received.
    if (!isSafeLocalName(server) || !isSafeLocalName(local))
      return run.failMessage(text(10087) + "\r\n" + server);
    if (auto* w = run.window()) w->setStatus(text(10357) + " " + server + " ...");
    if (!c.Receive(server) || !platform::fileExists(server))
      return run.failMessage(text(10087) + "\r\n" + c.cError);
    std::string sig;
    // A signature is fetched only if the server's file list names one, but a named one that fails
    // to arrive ends the run. Whether an unsigned archive is acceptable is decided later in
    // updateArchiveProblem.
    if (namedIn(names, sigName(server), sig) && !c.Receive(sig))
      return run.failMessage(text(10087) + "\r\n" + c.cError);
    if (server != local) {
      if (!copyWhole(server, local)) return run.failMessage(text(10087) + "\r\n" + local);
      removeLocalFiles({server});
      if (!sig.empty()) {
        if (!copyWhole(sig, sigName(local))) return run.failMessage(text(10087) + "\r\n" + sigName(local));
        removeLocalFiles({sig});
      }
    }
    f.archives.push_back(local);
    return true;
  };
  const std::string list = readLocalFile(kVersionList);
  // "\r\n" must be looked for first: such a list also contains "\r", and splitting on that alone
  // would leave a line feed at the start of each following line.
  const char* eol = list.find("\r\n") != std::string::npos ? "\r\n"
                    : list.find('\r') != std::string::npos ? "\r"
                                                           : "\n";
  for (const std::string& line : config::SPLITTEXT(list, eol)) {
    if (platform::allTrim(line).empty()) continue;
    // Versions equal to or older than the installed one are passed over, so a station several
    // versions behind fetches each newer one in list order.
    if (util::CONVERTCHECKDATE(line, "DDMMYY") <= have) continue;
    std::string dated;
    if (namedIn(names, stem + "_" + line + ".zip", dated)) {
      if (!receive(dated, archiveName(stem, line, "DDMMYY"))) return false;
      continue;
    }
    // Without a dated archive the undated full one is fetched, and the loop stops so that it stays
    // last in the list, where installChecked takes the installer from.
    if (!receive(stem + ".zip", stem + ".zip")) return false;
    break;
  }
  c.SetWorkingDirectory();
  c.SetWorkingDirectory();
  return true;
}

// STREAM and FTP lists name a signature as an entry whose version is the
// archive's version followed by ".sig".
bool isSigEntry(const std::string& version) {
  // The length test keeps a bare ".sig", which has no version before it, from counting as a
  // signature.
  return version.size() > 4 && platform::upper(version.substr(version.size() - 4)) == ".SIG";
}

// tracer: the tracer program's request, without the FTP transfer mode.
bool soapRoad(OnlineRun& run, Communication& c, const std::string& stem, const std::string& installed,
              const std::string& mode, Fetched& f, bool tracer = false) {
  if (auto* w = run.window(); w && !tracer) w->setStatus(text(10358) + ". " + text(10359) + " ...");
  c.SetSOAPVar(Value(installed), mode);
  platform::Array& vars = *c.aSOAPVar;
  // Writes only into a slot that exists and holds a name and value pair; any other slot is
  // silently left as it is.
  auto setValue = [&](std::size_t i, const std::string& v) {
    if (i < vars.size() && vars[i].isArray() && vars[i].array()->size() > 1) (*vars[i].array())[1] = Value(v);
  };
  // In customer mode the first two variables are overwritten with customer number and password, so
  // this relies on the order SetSOAPVar builds.
  if (run.lCustomerMode) {
    setValue(0, run.cCust);
    setValue(1, run.cPass);
  }
  if (!tracer) {
    vars.push_back(Value::newArray({Value("FTPMODE"), Value("YES")}));
    if (platform::fileExists("Nivora.exe"))
      vars.push_back(Value::newArray({Value("NIVORA_EXIST"), Value("YES")}));
  }
  run.status(10335);
  const std::shared_ptr<SoapAnswer> answer = c.ExecuteService("PROGRAMUPDATE");
  // A server not reached (or not verified) is no "no update": the check stays pending.
  if (!answer) return run.fail(c.cError.empty() ? text(10136) : c.cError);
  const ServiceAnswer judged = judgeAnswer(answer, false);
  if (judged.kind == ServiceAnswer::Kind::Fault) return run.fail(judged.fault);
  if (judged.kind != ServiceAnswer::Kind::Response) {
    // An answer that is neither is no update; one without its variable is a fault.
    if (platform::upper(answer->Action).find("RESPONSE") != std::string::npos) return run.fail(text(10136));
    return true;
  }
  const Value tm = answer->GetVar("TransferMode");
  std::string transfer = platform::upper(platform::allTrim(tm.isText() ? tm.text() : std::string()));
  // An answer that names no transfer mode is read as STREAM.
  if (transfer.empty()) transfer = "STREAM";
  const std::string& payload = judged.text;

  if (transfer == "PAYLOAD") {
    const auto attached = answer->getPayload();
    if (!attached) return true;
    std::vector<std::pair<std::string, std::string>> files;  // name, temporary file
    // Collects and tests all attachments before the first is copied, so an unsuitable name ends
    // the run with nothing written.
    for (const Value& e : *attached->List) {
      if (!e.isArray() || e.array()->size() < 3) continue;
      const platform::Array& a = *e.array();
      // An entry holds the name, the temporary file and the kind, in that order. Entries of
      // another shape or kind are skipped, not treated as faults.
      if (a[2].number() != SoapPayload::kFile || !a[0].isText() || !a[1].isText()) continue;
      if (!platform::fileExists(a[1].text())) continue;
      if (!isSafeLocalName(a[0].text())) return run.fail(text(10087) + ": " + a[0].text());
      files.emplace_back(a[0].text(), a[1].text());
    }
    std::vector<std::string> written;
    for (const auto& [name, temp] : files) {
      if (!copyWhole(temp, name)) {
        // All or nothing: when one copy fails, those already made are removed again.
        for (const std::string& w : written) removeLocalFiles({w});
        return run.fail(text(10087) + ": " + name);
      }
      written.push_back(name);
      removeLocalFiles({temp});
      // A signature travels as an attachment of its archive's name + ".sig".
      if (!isSigEntry(name)) f.archives.push_back(name);
    }
    return true;
  }
  // An empty payload is the service's way of having no update; the list stays empty and the caller
  // says so.
  if (platform::allTrim(payload).empty()) return true;
  if (transfer == "STREAM") {
    // The first 200 characters are the list and the rest is one block with all files end to end.
    // The entries "a,1,500;b,501,300" describe bytes 0 to 499 and 500 to 799, so the block must
    // hold at least 800 bytes.
    const std::string block = payload.size() > 200 ? payload.substr(200) : std::string();
    const auto entries = parseStreamList(platform::allTrim(payload.substr(0, 200)), block.size());
    if (!entries) return run.fail(text(10087) + ": " + platform::allTrim(payload.substr(0, 200)));
    std::vector<std::pair<std::string, std::string_view>> files;
    for (const StreamEntry& e : *entries) {
      const bool sig = isSigEntry(e.version);
      // Taking the ending off before the name is built gives the signature its archive's name plus
      // ".sig", which is how sigName looks for it.
      const std::string version = sig ? e.version.substr(0, e.version.size() - 4) : e.version;
      const std::string name = archiveName(stem, version) + (sig ? ".sig" : "");
      // Offsets count from 1, hence the minus one. The view points into block, which must outlive
      // files; parseStreamList has already shown that the range lies inside it.
      files.emplace_back(name, std::string_view(block).substr(e.offset - 1, e.length));
    }
    std::vector<std::string> written;
    for (const auto& [name, bytes] : files) {
      if (!writeLocal(name, bytes)) {
        for (const std::string& w : written) removeLocalFiles({w});
        return run.fail(text(10087) + ": " + name);
      }
      written.push_back(name);
      if (!isSigEntry(name)) f.archives.push_back(name);
    }
    return true;
  }
  if (transfer == "FTP" && !tracer) {
    // Fixed layout: access data from position 5 up to 99, the list from 100 to 299, the server's
    // file names from 300. The min keeps substr from throwing on a payload shorter than five
    // characters.
    f.ftpAccess = platform::allTrim(payload.substr(std::min<std::size_t>(5, payload.size()), 95));
    const std::string list = payload.size() > 100 ? payload.substr(100, 200) : std::string();
    const std::string block = payload.size() > 300 ? payload.substr(300) : std::string();
    const auto entries = parseStreamList(platform::allTrim(list), block.size());
    if (!entries) return run.fail(text(10087) + ": " + platform::allTrim(list));
    for (const StreamEntry& e : *entries) {
      // Here an entry's piece of the block is a file name on the server, not the file's content.
      const std::string server = platform::allTrim(block.substr(e.offset - 1, e.length));
      if (!isSafeLocalName(server)) return run.fail(text(10087) + ": " + server);
      // Signature entries are not collected, because completeFtp derives their names from the
      // archives.
      if (isSigEntry(e.version)) continue;
      f.archives.push_back(archiveName(stem, e.version));
      f.serverNames.push_back(server);
    }
  }
  return true;
}

// The FTP transfer mode's files, each with its signature, on one session.
bool completeFtp(OnlineRun& run, Fetched& f) {
  Value ftp;
  std::vector<std::pair<std::string, std::string>> wanted;  // server name, local name
  for (std::size_t i = 0; i < f.serverNames.size(); ++i) {
    wanted.emplace_back(f.serverNames[i], f.archives[i]);
    // In this mode each archive must have its signature: a failed fetch of either ends the run.
    wanted.emplace_back(sigName(f.serverNames[i]), sigName(f.archives[i]));
  }
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const auto& [server, local] = wanted[i];
    // The two flags are true for the first and the last file only. With two archives there are
    // four files, so the first flag is set at index 0 and the last at index 3, and ftp carries the
    // session between them.
    if (!FETCHFILEFROMFTP(ftp, f.ftpAccess, i == 0, i + 1 == wanted.size(), run.statusValue(),
                          run.commIniValue(), server))
      return false;
    if (server != local) {
      if (!copyWhole(server, local)) return run.fail(text(10087) + ": " + local);
      removeLocalFiles({server});
    }
  }
  return true;
}

// Nivora.exe becomes the key NIVORA.EXE. recordInstaller and installerProblem both use it, so the
// record is found whatever the spelling of the path.
std::string installerKey(const fs::path& file) { return platform::upper(file.filename().string()); }

// What the hand-over checks before it starts the installer.
void recordInstaller(const fs::path& file) {
  if (!pub().oUserIni) return;
  const auto bytes = util::readWholeFile(file, util::kMaxSignedArchive);
  if (!bytes) return;
  // The record has the form size;hash, which installerProblem splits at the semicolon.
  pub().oUserIni->writeString("UPDATE", installerKey(file),
                              std::to_string(bytes->size()) + ";" + util::sha256Hex(*bytes));
}

// Each installer of the staged archive replaces the program folder's copy;
// an old one is kept aside and put back when a later step fails.
bool takeInstallers(const fs::path& staged, std::string& why) {
  // Each step in the folder the walk reaches: a folder of the path another
  // user swapped for a link moves nothing of what it leads to.
  const auto present = [](const fs::path& p) {
    return platform::lookAtName(p).what != platform::AtName::Nothing;
  };
  std::vector<std::string> placed;
  // Undoes the installers already exchanged. One that had no predecessor has no .old file, so its
  // new copy is just removed.
  auto putBack = [&] {
    for (const std::string& name : placed) {
      const fs::path target = platform::hostPath(name);
      const fs::path old = target.string() + ".old";
      platform::removeName(target);
      if (present(old)) platform::renameName(old, target);
    }
  };
  for (const char* name : kInstallers) {
    const fs::path from = staged / name;
    // An archive need not contain both installers; a name it does not hold leaves the program
    // folder's copy as it was.
    if (!platform::lookAtName(from).plain()) continue;
    const fs::path target = platform::hostPath(name);
    const fs::path old = target.string() + ".old";
    // A leftover .old must go first, or the way back could restore a copy from an earlier run as
    // if it were the current one.
    platform::removeName(old);
    // The copy lands beside the target as .new, so the exchange itself consists of two renames and
    // no half-written installer ever bears the final name.
    if (!copyWhole(from.string(), std::string(name) + ".new")) {
      why = name;
      putBack();
      return false;
    }
    const fs::path fresh = platform::hostPath(std::string(name) + ".new");
    // Must happen while the target is still in place, since its rights are the model for the new
    // file.
    platform::keepRightsOf(fresh, target);
    int err = present(target) ? platform::renameName(target, old) : 0;
    if (err == 0) err = platform::renameName(fresh, target);
    // This installer is put right here, because it is not in placed yet; putBack then deals with
    // those before it.
    if (err != 0) {
      removeLocalFiles({std::string(name) + ".new"});
      if (present(old)) platform::renameName(old, target);
      why = name;
      putBack();
      return false;
    }
    placed.push_back(name);
    // Recorded only after the rename, so that size and hash are read from the file in its final
    // place.
    recordInstaller(target);
  }
  // The old copies go only after every installer is in place, because until then putBack may need
  // them.
  for (const std::string& name : placed) platform::removeName(platform::hostPath(name).string() + ".old");
  return true;
}

// Unpacks the checked archive into a fresh staging folder and takes its
// installers. The staging folder is gone afterwards.
bool refreshInstaller(const std::string& archive, std::string& why) {
  const fs::path staged = platform::hostPath(kStaging);
  platform::removeTree(staged);
  // Fresh: nothing left of an earlier run, nor another's name in its place.
  if (platform::lookAtName(staged).what != platform::AtName::Nothing || platform::makeFolders(staged) != 0) {
    why = kStaging;
    return false;
  }
  // The number of unpacked files must equal the number the archive lists. If 5 are listed and 4
  // come out, nothing is taken over and the archive is named as the reason.
  const std::size_t expected = util::VIEWZIP(archive).size();
  const bool unpacked = util::UNZIPFILE(archive, std::string(kStaging) + "\\").size() == expected;
  const bool ok = unpacked ? takeInstallers(staged, why) : (why = archive, false);
  platform::removeTree(staged);
  return ok;
}

std::string sharedFolder() { return sessionText("cPath"); }

// folder is put directly before "IMPORT\", so it must end with a separator.
bool hasAny(const std::string& folder, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(),
                     [&](const char* n) { return platform::fileExists(folder + "IMPORT\\" + n); });
}

// Finds archives by prefix without regard to case. Names ending in ".zip.sig" drop out because the
// last four characters must be ".zip", and a folder that cannot be read gives an empty list.
std::vector<std::string> sharedArchives(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> out;
  std::error_code ec;
  const std::string want = platform::upper(prefix);
  for (const fs::directory_entry& e : fs::directory_iterator(platform::hostPath(folder), ec)) {
    const std::string n = platform::programText(e.path().filename());
    const std::string u = platform::upper(n);
    if (e.is_regular_file() && u.rfind(want, 0) == 0 && u.size() > 4 && u.substr(u.size() - 4) == ".ZIP")
      out.push_back(n);
  }
  // Sorted by name, so among numbers of equal length the newest version comes last, where the
  // takeover expects it.
  std::sort(out.begin(), out.end());
  return out;
}

// Everything fetched or taken over is checked before it is used; a refusal
// deletes it all.
bool checkAll(OnlineRun& run, const std::vector<std::string>& archives) {
  for (const std::string& a : archives)
    if (const auto problem = updateArchiveProblem(a)) {
      platform::runtimeLog("Program update: " + a + " refused: " + *problem);
      removeArchives(archives);
      return run.fail(a + ": " + *problem);
    }
  return true;
}

// Checks every archive, then takes the installers from the one fetched last:
// the newest, as a full archive comes after the dated ones.
bool installChecked(OnlineRun& run, const std::vector<std::string>& archives) {
  // archives must not be empty, since the last entry is read below; both callers return earlier
  // when nothing was fetched.
  if (!checkAll(run, archives)) return false;
  std::string why;
  if (refreshInstaller(archives.back(), why)) return true;
  removeArchives(archives);
  return run.fail(text(10087) + ": " + why);
}

void finish() {
  // The update flag is set before the message and the exit flag after it, so the user has seen the
  // message before the program is told to end.
  pub().lPubProgUpdate = true;
  platform::showMessage(text(10088));
  pub().lPubExit = true;
}

}  // namespace

// An empty result means that the file matches its record, or that no record with a semicolon
// exists. The size is compared before the hash, so a file cut short is reported with both sizes.
std::optional<std::string> installerProblem(const fs::path& file) {
  const std::string kept = config::userSettings().text("UPDATE", installerKey(file), "", config::Read::Trim);
  const std::size_t cut = kept.find(';');
  if (cut == std::string::npos) return std::nullopt;
  const auto bytes = util::readWholeFile(file, util::kMaxSignedArchive);
  if (!bytes) return file.filename().string() + " cannot be read";
  if (std::to_string(bytes->size()) != kept.substr(0, cut))
    return file.filename().string() + " has " + std::to_string(bytes->size()) +
           " bytes, the update brought " + kept.substr(0, cut);
  if (util::sha256Hex(*bytes) != kept.substr(cut + 1))
    return file.filename().string() + " is not the file the update brought";
  return std::nullopt;
}

// One malformed entry rejects the whole list, so callers never work with a part of it. An accepted
// entry can be cut from a block of blockSize bytes without a further test.
std::optional<std::vector<StreamEntry>> parseStreamList(std::string_view list, std::size_t blockSize) {
  std::vector<StreamEntry> out;
  for (const std::string& entry : config::SPLITTEXT(list, ";", true)) {
    const std::vector<std::string> fields = config::SPLITTEXT(entry, ",", true);
    if (fields.size() < 3) return std::nullopt;
    StreamEntry e{platform::allTrim(fields[0])};
    auto number = [](const std::string& text, std::size_t& value) {
      const std::string t = platform::allTrim(text);
      // from_chars stops at the first character that is no digit, so the end test is needed to
      // refuse "12x". A minus sign or a value too large for size_t fails as well.
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
      return ec == std::errc() && end == t.data() + t.size() && !t.empty();
    };
    if (e.version.empty() || !number(fields[1], e.offset) || !number(fields[2], e.length))
      return std::nullopt;
    // Written with subtractions so that huge numbers cannot overflow a sum. For a block of 800,
    // offset 501 with length 300 just fits and length 301 is refused; testing offset against 1
    // first keeps offset - 1 from wrapping.
    if (e.offset < 1 || e.length == 0 || e.offset - 1 > blockSize || e.length > blockSize - (e.offset - 1))
      return std::nullopt;
    out.push_back(e);
  }
  return out;
}

// Returns the reason for refusing an archive, or nothing when it may be installed. The verdict on
// key and signature comes before the look at the archive's content.
std::optional<std::string> updateArchiveProblem(std::string_view archive) {
  const fs::path path = platform::hostPath(archive);
  const auto data = util::readWholeFile(path, util::kMaxSignedArchive);
  if (!data) return std::string("the archive cannot be read whole");
  const std::string key = config::lensSettings().text("UPDATE", "PUBLICKEY", "", config::Read::Trim);
  // Only the exact value YES counts; an absent entry or another spelling leaves unsigned archives
  // disallowed.
  const bool allowUnsigned =
      config::lensSettings().text("UPDATE", "ALLOWUNSIGNED", "", config::Read::Trim) == "YES";
  const util::ArchiveVerdict verdict = util::judgeArchive(*data, path, key, allowUnsigned);
  if (!verdict.install) return verdict.reason;
  return util::archiveContentProblem(archive);
}

namespace {

// The size of the plain file at path, reached as the walk reaches it.
std::optional<std::uintmax_t> sizeOf(const fs::path& path) {
  const platform::PlainOpen opened = platform::openPlainFile(path, O_RDONLY);
  if (!opened.ok()) return std::nullopt;
  struct stat st {};
  // Asks the open descriptor and not the name, so the size belongs to the very file that was
  // opened.
  const bool seen = ::fstat(opened.fd, &st) == 0;
  ::close(opened.fd);
  if (!seen) return std::nullopt;
  return static_cast<std::uintmax_t>(st.st_size);
}

}  // namespace

// Copies by way of a .part file that is renamed at the end, so the target is either its old self
// or the complete new file. On failure the part is removed and the source is left alone.
bool copyWhole(std::string_view from, std::string_view to) {
  const fs::path source = platform::hostPath(from);
  const fs::path target = platform::hostPath(to);
  const fs::path part = target.string() + ".part";
  std::error_code ec;
  // Taken before copying as the measure for the result. If the size of the part cannot be read,
  // the empty optional equals no size and the copy counts as failed.
  const auto size = fs::file_size(source, ec);
  if (ec) return false;
  // Only a downloaded plain file with one name, never what a link points at;
  // the part and its rename stay in the folders the walk reaches, so a
  // folder of the shared path another user swaps for a link takes nothing.
  const bool copied = platform::copyToPlainFile(source, part).error == 0;
  // A short copy (a full disk) never replaces the target.
  bool whole = copied && sizeOf(part) == size;
  if (whole) {
    // Rights are set before the rename, so the file never stands under its final name with other
    // rights than its predecessor.
    platform::keepRightsOf(part, target);
    whole = platform::renameName(part, target) == 0;
  }
  if (!whole) platform::removeName(part);
  return whole;
}

// Returns true only when an installer step has succeeded and the program is about to end. It first
// looks for an update another station left in the shared folder and otherwise fetches one itself.
bool PROGUPDATEONLINE(const Value& connectedArg, const Value& comm) {
  const bool connected = connectedArg.logical();
  OnlineRun run("PROGRAMUPDATE");
  std::string stem = config::lensSettings().text("UPDATE", "PROGRAMFILE");
  std::string installed = config::lensSettings().text("UPDATE", "PROGRAM");
  // This value is handed to the service as the wished transfer mode; which road is taken depends
  // on run.cMode instead.
  std::string mode = run.commIni()->GetString("COMM PROGRAMUPDATE", "TRANSFERMODE");
  if (mode.empty()) mode = "STREAM";
  // Without the exclusive claim nothing is fetched. keepExclusive is called only on the two
  // successful ways out.
  if (!run.takeExclusive()) return false;
  if (stem.empty()) stem = "MerovantUpdate";

  // network starts as true on a LOCAL station and means that the shared folder takes part. It
  // becomes false when the setting declines or the takeover fails, and then the own download is
  // not copied there either.
  bool network = run.lLocal;
  const std::string shared = network ? sharedFolder() : std::string();
  if (run.lLocal) {
    config::TIniFile localLens("MEROVANT.INI");
    config::TIniFile localUser("USER.INI");
    const std::string own = pub().oUserAdd ? pub().oUserAdd->GetString("UPDATE", "PROGRAM") : std::string();
    // On a LOCAL station the version is its own, not the one in the lens settings; MEROVANT.INI
    // answers when the user's additional INI has none.
    installed = own.empty() ? localLens.GetString("UPDATE", "PROGRAM") : own;
    writeLocal("CURR.VER", installed);
    const std::string announced =
        platform::padL(versionNumber(config::lensSettings().text("UPDATE", "CHECKPROGRAM")), 12);
    const std::vector<std::string> ready = sharedArchives(shared, stem + "_" + announced);
    const std::string net = platform::upper(localUser.GetString("UPDATE", "PROGUPDATENET", "YES"));
    // A missing key counts as YES; any value but these four spellings keeps the station away from
    // the shared folder.
    if (net != "YES" && net != ".T." && net != "TRUE" && net != "1") {
      network = false;
    } else if (!ready.empty() && hasAny(shared, {kShared[0], kShared[1]})) {
      // Another station fetched it: its archives are checked here like a
      // download and the installer comes from the newest of them.
      std::vector<std::string> taken;
      for (const std::string& a : sharedArchives(shared, stem + "_")) {
        // One archive that cannot be copied ends the takeover, because network is tested before
        // any of them is used.
        if (!copyWhole(shared + a, a)) network = false;
        if (platform::fileExists(shared + sigName(a))) copyWhole(shared + sigName(a), sigName(a));
        taken.push_back(a);
      }
      std::string why;
      if (network && !taken.empty()) {
        for (const std::string& a : taken)
          if (const auto problem = updateArchiveProblem(a)) {
            why = a + ": " + *problem;
            break;
          }
        // Reached with an empty why only if every archive passed. Success here ends the function
        // before any connection is opened.
        if (why.empty() && refreshInstaller(taken.back(), why)) {
          run.keepExclusive();
          finish();
          return true;
        }
        platform::runtimeLog("Program update: the shared update is not taken over: " + why);
        removeArchives(taken);
      }
      // From here the run goes on as an ordinary download.
      network = false;
    }
  }

  run.openStatus();
  if (!run.dialUp(connected)) return false;
  run.applyDefaultAccount();
  Communication& c = run.connect(comm);
  removeLocalFiles({"ProgUpdate.txt"});

  Fetched fetched;
  bool ok = true;
  // A caller's FTP session serves as well as one of our own.
  if (run.cMode == "FTP" && (run.ownConnection() || c.cMode == "FTP"))
    ok = ftpRoad(run, c, stem, installed, fetched);
  else if (run.cMode == "SOAP")
    ok = soapRoad(run, c, stem, installed, mode, fetched);
  if (!ok) return false;
  removeLocalFiles({kVersionList});

  // The road succeeded but brought nothing, so the mark is set to "***" and CHECKPRICELISTINFO no
  // longer takes it for pending.
  if (fetched.archives.empty()) {
    platform::showMessage(text(10124));
    if (run.oIni) run.oIni->writeString("UPDATE", "CHECKPROGRAM", "***");
    return false;
  }
  run.status(10336);
  // Closed before completeFtp, which works on an FTP session of its own.
  run.closeTransfer();
  if (!fetched.ftpAccess.empty() && !completeFtp(run, fetched)) return false;
  if (!installChecked(run, fetched.archives)) return false;
  // Only an update this station has installed is passed on. A failed copy does not change the
  // result, since the station's own update is already done.
  if (network && !shared.empty()) {
    platform::makeFolders(platform::hostPath(shared + "IMPORT\\"));
    for (std::size_t i = 0; i < 2; ++i)
      if (platform::fileExists(kInstallers[i])) copyWhole(kInstallers[i], shared + "IMPORT\\" + kShared[i]);
    for (const std::string& a : fetched.archives) {
      copyWhole(a, shared + a);
      if (platform::fileExists(sigName(a))) copyWhole(sigName(a), shared + sigName(a));
      // The only pacing of the shared folder, which has no lock.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  run.closeTransfer();
  run.keepExclusive();
  run.closeStatus();
  finish();
  return true;
}

}  // namespace orv::transfer::update

namespace orv::transfer::update {

// The tracer's way uses SOAP only: no exclusive claim, no shared folder and no FTP transfer mode.
bool PROGUPDATETRACERONLINE(const Value& comm) {
  OnlineRun run("PROGRAMUPDATE");
  const long number = std::lround(config::userSettings().number("CUSTOMER", "NUMBER", 0));
  // The customer number is padded to seven digits: 1234 becomes "0001234", and a negative number
  // becomes "0000000".
  run.cCust = platform::padL(std::to_string(number < 0 ? 0 : number), 7, '0');
  std::string stem = config::lensSettings().text("UPDATE", "PROGRAMFILE");
  if (stem.empty()) stem = "PlimbetUpdate";
  std::string updatePath = config::lensSettings().text("UPDATE", "UPDATEPATH");
  if (updatePath.empty()) updatePath = "IMPORT\\";
  std::string mode = run.commIni()->GetString("COMM PROGRAMUPDATE", "TRANSFERMODE");
  if (mode.empty()) mode = "STREAM";
  run.openStatus();
  Communication& c = run.connect(comm);
  removeLocalFiles({"ProgUpdate.txt"});
  Fetched fetched;
  // The last argument marks the tracer's request. It rules out the FTP transfer mode, so ftpAccess
  // stays empty and completeFtp is not needed.
  if (!soapRoad(run, c, stem, config::lensSettings().text("UPDATE", "PROGRAM"), mode, fetched, true))
    return false;
  removeLocalFiles({kVersionList});
  if (fetched.archives.empty()) {
    platform::showMessage(text(10124));
    if (pub().oUserIni) pub().oUserIni->writeString("UPDATE", "CHECKPROGRAM", "***");
    return false;
  }
  run.status(10336);
  if (!installChecked(run, fetched.archives)) return false;
  const std::string& newest = fetched.archives.back();
  // The update folder comes from the settings: only one inside the program folder.
  if (platform::staysInside(updatePath)) {
    platform::makeFolders(platform::hostPath(updatePath));
    // Besides the installers already taken, the whole content of the newest archive goes into the
    // update folder. This follows installChecked, so nothing is unpacked there from a refused
    // archive.
    util::UNZIPFILE(newest, updatePath);
  } else {
    // A folder outside is only logged; the installers are in place by now and the update still
    // finishes.
    platform::runtimeLog("Program update: UPDATE/UPDATEPATH leaves the program folder: " + updatePath);
  }
  run.closeTransfer();
  run.closeStatus();
  finish();
  return true;
}

}  // namespace orv::transfer::update
