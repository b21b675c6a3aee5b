#include "transfer/Communication.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "config/IniObject.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "platform/AtomicWrite.h"
#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "transfer/FtpClient.h"
#include "transfer/HttpPost.h"
#include "transfer/SoapAnswer.h"
#include "transfer/SoapEnvelope.h"
#include "util/ArchiveSignature.h"
#include "util/VersionText.h"

namespace orv::transfer {

namespace fs = std::filesystem;
using config::TIniFile;
using platform::CallArgs;
using platform::Value;

namespace {

constexpr std::string_view kSection = "COMMUNICATION";
constexpr int kWrongMode = -999;
// libcurl's codes for a local file that cannot be written or read, and for
// a call without a connection.
constexpr int kWriteError = 23;
constexpr int kReadError = 26;
constexpr int kNotConnected = 7;
// libcurl's code for a remote file that is there already, and the words
// for an upload that found one of its name the receiver has not taken.
constexpr int kFileExists = 73;
constexpr long kHeldText = 98840;
constexpr long kHeldOtherCaseText = 98841;
// libcurl's code for a transfer that did not bring the whole file, and the
// words for an upload the server kept fewer, or more, bytes of.
constexpr int kPartialFile = 18;
constexpr long kCutText = 98842;
constexpr long kGrownText = 98843;
// The words for a rename whose answer was lost, where the file the name
// holds now cannot be told from another of the same size.
constexpr long kRenameUntoldText = 99241;
// The note of a part on its way, in the log folder: a run killed before
// its rename leaves it for the next one.
constexpr std::string_view kPartNotePrefix = "FTPPART.";
// The same note once its run renames the part: no other workstation takes
// such a part, and this one takes it back only after its run is over.
constexpr std::string_view kMovingNotePrefix = "FTPMOVE.";
// The words for an upload whose part another workstation took for a
// leftover, and how long a part of a run nothing tells of is watched for
// growing before it counts as one.
constexpr long kPartTakenText = 99242;
constexpr auto kGrowthWait = std::chrono::seconds(3);
constexpr int kNoService = -998;
// libcurl's codes for a call that cannot be made as asked and for an answer
// that is not what a SOAP server sends.
constexpr int kBadArgument = 43;
constexpr int kBadAnswer = 8;

// Defaults of the SOAP settings; each is a key of COMMUNICATION.INI.
constexpr std::string_view kDefaultNameSpace = "urn:MerovantServer";
constexpr double kDefaultMaxAnswerMB = 256;
constexpr std::string_view kDefaultSupportUrl = "https://support.merovant.com/soap/";
constexpr std::string_view kDefaultSupportPrefix = "support.merovant.com";
constexpr std::string_view kDefaultSupportPort = "34999";
constexpr std::string_view kDefaultShopCode = "VQS";

std::vector<std::string> textsOf(const Value& v) {
  std::vector<std::string> out;
  if (v.isText()) out.push_back(v.text());
  if (v.isArray())
    for (const Value& e : *v.array())
      if (e.isText()) out.push_back(e.text());
  return out;
}

Value arrayOf(const std::vector<std::string>& texts) {
  platform::Array a;
  for (const auto& t : texts) a.emplace_back(t);
  return Value::newArray(std::move(a));
}

std::shared_ptr<TIniFile> iniOf(const Value& v) {
  if (!v.isObject()) return nullptr;
  auto o = std::dynamic_pointer_cast<config::IniObject>(v.object());
  return o ? o->ini : nullptr;
}

// "*" matches any run of characters, letter case ignored.
bool matches(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  auto same = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (p < pattern.size() && same(pattern[p], name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A new empty file beside the target, so the finished download is renamed
// into place on the same file system.
std::FILE* openTemporary(const fs::path& folder, fs::path& made) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, ".ftp-%016llx.part", static_cast<unsigned long long>(random()));
    made = folder / name;
    const platform::PlainOpen opened = platform::openPlainFile(made, O_WRONLY | O_CREAT | O_EXCL);
    if (opened.ok()) {
      std::FILE* f = ::fdopen(opened.fd, "wb");
      if (!f) {
        ::close(opened.fd);
        platform::removeName(made);
      }
      return f;
    }
    if (opened.found.error != EEXIST) break;
  }
  return nullptr;
}

// This workstation's host name, whole.
std::string workstationName() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = 0;
  return host;
}

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The fields of /proc/<process>/stat after the program's name, which may
// hold blanks and brackets itself: field 3 first.
std::vector<std::string> statFields(const std::string& process) {
  const std::string line = firstLine("/proc/" + process + "/stat");
  std::vector<std::string> fields;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return fields;
  std::istringstream rest(line.substr(close + 1));
  for (std::string f; rest >> f;) fields.push_back(f);
  return fields;
}

// Seconds since 1970 at which a process started that many clock ticks
// after the boot; 0 where the system does not tell.
std::int64_t startedAt(const std::string& ticks) {
  std::ifstream in("/proc/stat");
  std::int64_t boot = 0;
  for (std::string key; in >> key;)
    if (key == "btime") {
      in >> boot;
      break;
    }
  const long perSecond = ::sysconf(_SC_CLK_TCK);
  if (boot <= 0 || perSecond <= 0) return 0;
  return boot + std::strtoll(ticks.c_str(), nullptr, 10) / perSecond;
}

// The space of this process's numbers, as /proc names it ("pid:[...]").
std::string numberSpace() {
  char link[64] = {};
  const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
  return n > 0 ? std::string(link, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

// A process number alone does not name a run: another process may take it
// once the run is gone, and another machine has its own.
Communication::RunIdentity Communication::ownRun() {
  RunIdentity run;
  run.boot = firstLine("/proc/sys/kernel/random/boot_id");
  // The number as /proc shows it, so that a later look there finds it.
  const std::string line = firstLine("/proc/self/stat");
  run.pid = std::strtol(line.c_str(), nullptr, 10);
  const std::vector<std::string> fields = statFields("self");
  if (fields.size() > 19) run.start = fields[19];  // field 22: its start, in ticks since the boot
  if (run.pid <= 0 || run.start.empty()) {
    run.pid = ::getpid();
    run.start.clear();
  }
  run.space = numberSpace();
  return run;
}

Communication::RunLook Communication::lookAtRun(const RunIdentity& run) {
  if (run.pid <= 0) return RunLook::Live;
  // Another boot's numbers are none of this table's: the machine started
  // anew, or another machine cloned from this one wrote the note.
  const std::string boot = firstLine("/proc/sys/kernel/random/boot_id");
  if (!run.boot.empty() && !boot.empty() && run.boot != boot) return RunLook::Untold;
  // Only in the run's own table does a number no process has tell that it is over.
  const std::string space = numberSpace();
  const bool own = !run.boot.empty() && run.boot == boot && !run.space.empty() && run.space == space;
  const RunLook gone = own ? RunLook::Over : RunLook::Untold;
  const std::vector<std::string> fields = statFields(std::to_string(run.pid));
  if (fields.size() > 19) {
    const bool taken = !run.start.empty() ? fields[19] != run.start  // another process took the number
                                          : run.notedAt > 0 && startedAt(fields[19]) > run.notedAt + 2;
    return taken ? gone : RunLook::Live;
  }
  if (!fs::exists("/proc/self/stat") && !(::kill(static_cast<pid_t>(run.pid), 0) != 0 && errno == ESRCH))
    return RunLook::Live;
  return gone;
}

bool isSafeLocalName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  if (!platform::isPlainFileName(name)) return false;
  // Device names stay devices with any extension ("NUL.txt", "com1.zip").
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (auto& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$"};
  for (const char* d : kDevices)
    if (stem == d) return false;
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' &&
      stem[3] <= '9')
    return false;
  return true;
}

const platform::ClassInfo& Communication::staticClassInfo() {
  using C = Communication;
  using Fn = std::function<Value(C&, CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<C>("Communication")
          .property("oConnection", [](const C& c) { return c.oConnection ? Value(c.oConnection) : Value(); })
          .property(
              "oCommIni", [](const C& c) { return c.oCommIni ? config::iniValue(c.oCommIni) : Value(); },
              [](C& c, const Value& v) { c.oCommIni = iniOf(v); })
          .member("cMode", &C::cMode)
          .member("cProxyIP", &C::cProxyIP)
          .member("nProxyPort", &C::nProxyPort)
          .member("cProxyUser", &C::cProxyUser)
          .member("cProxyPass", &C::cProxyPass, platform::kSecret)
          .member("cUser", &C::cUser)
          .member("cPass", &C::cPass, platform::kSecret)
          .member("cFTPMode", &C::cFTPMode)
          .member("cError", &C::cError)
          .member("nError", &C::nError)
          .member("aSOAPVar", &C::aSOAPVar)
          .member("lFTPS", &C::lFTPS)
          .member("cCAFile", &C::cCAFile)
          .member("nTimeout", &C::nTimeout)
          .member("lTrace", &C::lTrace)
          .method("init", Fn([](C& c, CallArgs& a) {
                    c.init(a[0].isText() ? a[0].text() : std::string(), iniOf(a[1]));
                    return Value(std::static_pointer_cast<platform::Object>(c.shared_from_this()));
                  }),
                  {{"cMode", Value()}, {"oCommIni", Value()}})
          // The second argument is not used: the transfer mode comes third.
          .method("Connect", Fn([](C& c, CallArgs& a) { return Value(c.Connect(a[0].text(), a[2].text())); }),
                  {{"cServer", ""}, {"xUnused", Value()}, {"cFTPMode", ""}})
          .method("Disconnect", Fn([](C& c, CallArgs&) { return Value(c.Disconnect()); }))
          .method("Login", Fn([](C& c, CallArgs& a) {
                    std::optional<std::string> user, pass;
                    if (a[0].isText()) user = a[0].text();
                    if (a[1].isText()) pass = a[1].text();
                    return Value(c.Login(user, pass));
                  }),
                  {{"cUser", Value()}, {"cPass", Value()}})
          .method("Send", Fn([](C& c, CallArgs& a) { return Value(c.Send(a[0].text(), a[1].logical())); }),
                  {{"cFile", ""}, {"lDelete", false}})
          .method("Receive",
                  Fn([](C& c, CallArgs& a) { return Value(c.Receive(a[0].text(), a[1].logical())); }),
                  {{"cFile", ""}, {"lDelete", false}})
          .method("Rename", Fn([](C& c, CallArgs& a) { return Value(c.Rename(a[0].text(), a[1].text())); }),
                  {{"cOldName", ""}, {"cNewName", ""}})
          .method("Filelist", Fn([](C& c, CallArgs& a) { return arrayOf(c.Filelist(textsOf(a[0]))); }),
                  {{"aFilter", Value()}})
          .method("SetWorkingDirectory",
                  Fn([](C& c, CallArgs& a) { return Value(c.SetWorkingDirectory(a[0].text())); }),
                  {{"cDirectory", ""}})
          .method("GetWorkingDirectory", Fn([](C& c, CallArgs&) { return Value(c.GetWorkingDirectory()); }))
          .method("SendCommand", Fn([](C& c, CallArgs& a) { return Value(c.SendCommand(a[0].text())); }),
                  {{"cCommand", ""}})
          .method("FilterList",
                  Fn([](C&, CallArgs& a) { return arrayOf(FilterList(textsOf(a[0]), textsOf(a[1]))); }),
                  {{"aList", Value()}, {"aFilter", Value()}})
          .method("ExecuteService", Fn([](C& c, CallArgs& a) {
                    auto answer = c.ExecuteService(a[0].text(), a[1].isArray() ? a[1].array() : nullptr,
                                                   a[2].text(), a[3].logical(), textsOf(a[4]));
                    return answer ? Value(answer) : Value();
                  }),
                  {{"cService", ""},
                   {"aVars", Value()},
                   {"cAction", ""},
                   {"lDiag", false},
                   {"aServers", Value()}})
          .method("SetSOAPVar", Fn([](C& c, CallArgs& a) {
                    c.SetSOAPVar(a[0], a[1].text(), a[2].text());
                    return Value();
                  }),
                  {{"cFormat", Value()}, {"cTransferMode", "STREAM"}, {"cProgType", "VQR"}})
          .method("initClass", Fn([](C&, CallArgs&) { return Value(); }))
          .build();
  return info;
}

Communication::Communication() : aSOAPVar(std::make_shared<platform::Array>()) {}

Communication::~Communication() = default;

std::shared_ptr<Communication> Communication::create(std::string_view mode,
                                                     std::shared_ptr<TIniFile> commIni) {
  auto c = std::make_shared<Communication>();
  c->init(mode, std::move(commIni));
  return c;
}

Communication& Communication::init(std::string_view mode, std::shared_ptr<TIniFile> commIni) {
  cMode = mode;
  oCommIni =
      commIni ? std::move(commIni) : std::make_shared<TIniFile>("COMMUNICATION.INI", pub().oSpecialIni);
  cUser = oCommIni->GetString(kSection, "USERNAME", "", true);
  cPass = oCommIni->GetString(kSection, "PASSWORD", "", true);
  cFTPMode = oCommIni->GetString(kSection, "FTPMODE", "PAS");
  lFTPS = oCommIni->getLogical(kSection, "FTPS", false);
  cCAFile = oCommIni->GetString(kSection, "CAFILE", "");
  const double timeout = config::settingNumber(oCommIni->GetString(kSection, "TIMEOUT", "60")).value_or(0);
  nTimeout = timeout >= 1 ? timeout : 60;
  const double maxMB =
      config::settingNumber(oCommIni->GetString(kSection, "MAXDOWNLOADMB", "512")).value_or(0);
  nMaxDownloadMB = maxMB >= 1 ? maxMB : 512;
  lTrace = oCommIni->getLogical(kSection, "TRACE", false);
  if (const TIniFile* user = pub().oUserIni.get()) {
    cProxyIP = user->GetString("PROXY", "IP");
    nProxyPort = config::settingNumber(user->GetString("PROXY", "PORT")).value_or(0);
    cProxyUser = user->GetString("PROXY", "USERNAME", "", true);
    cProxyPass = user->GetString("PROXY", "PASSWORD", "", true);
  }
  oConnection = cMode == "FTP" ? std::make_shared<FtpClient>() : nullptr;
  return *this;
}

bool Communication::isFtp() {
  if (cMode == "FTP" && oConnection) return true;
  fail(kWrongMode, "Unkown connection mode: " + cMode);
  return false;
}

bool Communication::fail(int code, std::string text) {
  nError = code;
  cError = std::move(text);
  trace(cError);
  return false;
}

std::shared_ptr<config::VQ_Log> Communication::traceLog() {
  if (!lTrace) return nullptr;
  if (!log_) {
    const config::Settings lens = config::lensSettings();
    const std::string folder = lens.text("PATH", "LOG", "LOG\\");
    platform::makeFolders(platform::hostPath(folder));
    log_ = std::make_shared<config::VQ_Log>(folder, "FTP", "DAILY", false);
    log_->create(1);
  }
  return log_;
}

void Communication::trace(std::string_view line) {
  if (auto log = traceLog()) log->write(line);
}

bool Communication::Connect(std::string_view server, std::string_view transferMode) {
  if (!isFtp()) return false;
  if (!transferMode.empty()) cFTPMode = transferMode;
  FtpOptions options;
  options.passive = cFTPMode.empty() || cFTPMode == "PAS";
  options.tls = lFTPS;
  options.caFile = cCAFile.empty() ? std::string() : platform::hostPath(cCAFile).string();
  options.timeoutSeconds = static_cast<long>(nTimeout);
  options.maxDownloadBytes = static_cast<std::uint64_t>(nMaxDownloadMB * 1024 * 1024);
  // The client holds the log itself: it may answer the server's goodbye
  // after this object is gone.
  if (auto log = traceLog()) options.trace = [log](std::string_view line) { log->write(line); };
  renamesRefused_ = partProbed_ = false;
  sizing_ = FtpSizing::Unknown;
  server_ = server;
  const FtpResult r = oConnection->connect(server, options);
  if (!r.ok()) return fail(r.code, "Connection error: " + r.text);
  return true;
}

bool Communication::Disconnect() {
  if (cMode == "FTP" && oConnection) oConnection->close();
  return true;
}

bool Communication::Login(std::optional<std::string> user, std::optional<std::string> password) {
  if (!isFtp()) return false;
  const FtpResult r = oConnection->login(user ? *user : cUser, password ? *password : cPass);
  if (!r.ok()) return fail(r.code, "Connection error: " + r.text);
  return true;
}

bool Communication::Send(std::string_view file, bool deleteFirst) {
  if (!isFtp()) return false;
  const size_t cut = file.find_last_of("\\/");
  const std::string name(cut == std::string_view::npos ? file : file.substr(cut + 1));
  if (deleteFirst) {
    const FtpResult r = oConnection->remove(name);
    if (!r.ok()) return fail(r.code, "Delete error: " + r.text);
  }
  const fs::path local = platform::hostPath(file);
  std::error_code ec;
  if (!fs::is_regular_file(local, ec)) {
    const FtpResult none = FtpClient::failure(kReadError);
    return fail(none.code, "Upload error: " + none.text);
  }
  // What an upload of this workstation killed before its rename left here.
  takeBackLeftoverParts();
  if (!renamesRefused_) {
    // Under a name no other upload has until it is whole, so that a cut
    // upload never stands under the file's name and two uploads of one name
    // never share (and delete) one part.
    const RunIdentity run = ownRun();
    const std::string tag = partTag(run);
    const std::string partial = name + "." + tag + ".part";
    PartNote note(*this, partial, tag, run);
    const FtpResult r = uploadPart(local, partial);
    if (!r.ok()) return failUpload(r, partial);
    if (!renamesRefused_) {
      // A server (or a proxy) that ends the data channel early may still
      // answer that the transfer is complete.
      if (!arrivedWhole(r, partial)) return failCut(name, partial);
      // A part another workstation took for a leftover (it removed the
      // note first) was deleted or emptied, or is about to be.
      if (!note.letGo()) return fail(kPartialFile, config::text(kPartTakenText, {name, partial}));
      // A rename replaces a file the receiver has not taken yet.
      if (!mayTake(name)) return failHeld(name, partial);
      const FtpResult moved = oConnection->rename(partial, name);
      if (moved.ok()) return true;
      // A server may rename and then fail its answer (421 as it closes): our
      // part is gone and the name holds what was sent.
      const bool partGone = oConnection->holds(partial, sizing_) == FtpPresence::Absent;
      if (partGone && holdsWhatWasSent(name)) {
        // Another workstation's file of the same size may have taken the
        // name while the server dropped our part: only its bytes tell.
        const Sameness same = holdsOwnBytes(local, name);
        if (same == Sameness::Same) {
          trace("Upload: the server renamed " + partial + " to " + name + " but answered " + moved.text);
          return true;
        }
        if (same == Sameness::Other) return failHeld(name, {});
        trace("Upload: the server answered " + moved.text + " to the rename of " + partial + " to " + name +
              ", and the file it holds under the name could not be read back");
        return fail(kPartialFile, config::text(kRenameUntoldText, {name}));
      }
      // A server that does not rename gets the file under its name directly;
      // nothing but our own part is deleted.
      trace("Upload: the server did not rename " + partial + " to " + name + " (" + moved.text +
            "); the file goes up under its name");
      if (!partGone) dropPart(partial);
      renamesRefused_ = true;
    }
  }
  if (!mayTake(name)) return failHeld(name, {});
  const FtpResult r = oConnection->upload(local, name);
  if (!r.ok()) return failUpload(r, name);
  // The name was free, so what stands under it now is this upload's own.
  if (!arrivedWhole(r, name)) return failCut(name, name);
  return true;
}

bool Communication::arrivedWhole(const FtpResult& upload, const std::string& written) {
  sentBytes_ = upload.sent;
  if (sizing_ == FtpSizing::SizesNothing) return true;
  const FtpSize kept = oConnection->size(written);
  if (kept.kind == FtpSize::Unread) {
    // An answer that cannot be read tells nothing of this upload, and
    // nothing of the server's sizing: the next upload is sized again.
    trace("Upload: the server's answer to SIZE " + written +
          " could not be read; whether this upload arrived whole cannot be told");
    return true;
  }
  if (kept.kind != FtpSize::Sized) {
    // It does not size what it was just given: no upload of the session can
    // be told whole.
    sizing_ = FtpSizing::SizesNothing;
    trace("Upload: the server does not size " + written +
          "; whether the uploads of this session arrived whole cannot be told");
    return true;
  }
  sizing_ = FtpSizing::SizesFiles;
  keptBytes_ = kept.bytes;
  return kept.bytes == sentBytes_;
}

bool Communication::failCut(const std::string& name, const std::string& written) {
  std::string text = config::text(keptBytes_ > sentBytes_ ? kGrownText : kCutText,
                                  {name, std::to_string(keptBytes_), std::to_string(sentBytes_)});
  trace("Upload: the server holds " + std::to_string(keptBytes_) + " bytes of " + written + ", " +
        std::to_string(sentBytes_) + " were sent");
  // A part is emptied where it cannot go; under the file's name nothing is
  // left that the receiver could take for a file.
  const bool gone = written == name ? oConnection->remove(written).ok() : dropPart(written);
  if (!gone) text += " (the partial file " + written + " stays on the server)";
  return fail(kPartialFile, text);
}

FtpResult Communication::uploadPart(const fs::path& local, const std::string& partial) {
  if (partProbed_) return oConnection->upload(local, partial);
  partProbed_ = true;
  FtpResult empty = oConnection->upload("/dev/null", partial);
  if (!empty.ok()) return empty;
  FtpResult r = oConnection->upload(local, partial);
  if (r.ok() || r.opened) return r;
  // A server that does not store over a name takes a part back only by
  // its delete; one that does neither gets no part, and the file goes up
  // under its name (the empty part stays).
  if (oConnection->remove(partial).ok()) return oConnection->upload(local, partial);
  trace("Upload: the server neither stores over nor deletes " + partial +
        " (it stays, empty); the files go up under their names");
  renamesRefused_ = true;
  return {};
}

bool Communication::holdsWhatWasSent(const std::string& name) {
  const FtpSize kept = oConnection->size(name);
  if (kept.kind == FtpSize::Sized) return kept.bytes == sentBytes_;
  return oConnection->holds(name, sizing_) == FtpPresence::Held;
}

Communication::Sameness Communication::holdsOwnBytes(const fs::path& local, const std::string& name) {
  // The server's digest of the whole file where it gives one, else its bytes.
  if (const std::optional<FtpDigest> digest = oConnection->sha256(name)) {
    if (const std::optional<std::string> bytes = platform::readPlainFile(local).bytes)
      if (const Sameness told = byDigest(*digest, *bytes); told != Sameness::Untold) return told;
  }
  std::FILE* back = std::tmpfile();
  if (!back) return Sameness::Untold;
  const bool read = oConnection->download(name, back).ok() && std::fflush(back) == 0;
  Sameness same = Sameness::Untold;
  if (read) {
    const std::optional<std::string> ours = platform::readPlainFile(local).bytes;
    std::rewind(back);
    same = ours ? Sameness::Same : Sameness::Untold;
    char b[8192];
    for (std::size_t at = 0, n = 1; n > 0 && same == Sameness::Same; at += n) {
      n = std::min(sizeof b, ours->size() - at);
      if (std::fread(b, 1, sizeof b, back) != n || std::memcmp(ours->data() + at, b, n) != 0)
        same = Sameness::Other;
    }
  }
  std::fclose(back);
  return same;
}

Communication::Sameness Communication::byDigest(const FtpDigest& digest, std::string_view bytes) {
  // Only a digest of the whole file tells: a range from the start to the
  // size covers it, whatever the server's rule for the last number; one
  // that ends a byte short covers it where the last number is the last
  // byte, else all but that byte (then it tells only where it differs from
  // both). Any other range ("0-99") is no digest of the file.
  const std::uint64_t size = bytes.size();
  if (digest.first != 0) return Sameness::Untold;
  if (digest.last == size) return digest.hex == util::sha256Hex(bytes) ? Sameness::Same : Sameness::Other;
  if (digest.last + 1 != size) return Sameness::Untold;
  if (digest.hex == util::sha256Hex(bytes)) return Sameness::Same;
  return digest.hex == util::sha256Hex(bytes.substr(0, bytes.size() - 1)) ? Sameness::Untold
                                                                          : Sameness::Other;
}

bool Communication::mayTake(const std::string& name) {
  const FtpPresence found = oConnection->holds(name, sizing_);
  if (found == FtpPresence::Untold)
    trace("Upload: the server could not tell whether it holds " + name +
          " already (neither its size nor its listing told); the upload goes on");
  return found != FtpPresence::Held;
}

bool Communication::dropPart(const std::string& partial) {
  // Where the delete is refused it is emptied, so no second whole copy
  // waits for the receiver.
  if (oConnection->remove(partial).ok() || oConnection->upload("/dev/null", partial).ok()) return true;
  trace("Upload: " + partial + " stays on the server");
  return false;
}

bool Communication::failHeld(const std::string& name, const std::string& partial) {
  // A server that ignores letter case takes the file it holds for ours.
  const std::string& held = oConnection->heldName();
  std::string text = held.empty() || held == name ? config::text(kHeldText, {name})
                                                  : config::text(kHeldOtherCaseText, {held, name});
  if (!partial.empty() && !dropPart(partial))
    text += " (the partial file " + partial + " stays on the server)";
  return fail(kFileExists, text);
}

std::string Communication::partTag(const RunIdentity& run) {
  // Unique to this workstation and run, read as a whole: a digest of the
  // full host name (two names alike in their first characters still
  // differ), the machine's boot, the process and its start, and a random
  // number for each upload. The host's start is shown for whoever reads the
  // server's folder; the length stays within what FTP servers take.
  const std::string host = workstationName();
  std::random_device seed;
  const std::string digest =
      util::sha256Hex(host + "\n" + run.boot + "\n" + std::to_string(run.pid) + "\n" + run.start + "\n" +
                      std::to_string(seed()) + "-" + std::to_string(seed()))
          .substr(0, 16);
  std::string shown;
  for (const char c : host) {
    if (shown.size() == 16) break;
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') shown += c;
  }
  return (shown.empty() ? "ws" : shown) + "-" + digest;
}

fs::path Communication::partNotes() {
  return platform::hostPath(config::lensSettings().text("PATH", "LOG", "LOG\\"));
}

Communication::PartNote::PartNote(Communication& comm, const std::string& partial, const std::string& tag,
                                  const RunIdentity& run) {
  // Server, folder and part, then whose run it is: the whole host name, the
  // machine's boot, the process and its start.
  platform::makeFolders(partNotes());
  path_ = partNotes() / (std::string(kPartNotePrefix) + tag);
  const std::string note = comm.server_ + "\n" + comm.oConnection->folder() + "\n" + partial + "\n" +
                           workstationName() + "\n" + run.boot + "\n" + std::to_string(run.pid) + "\n" +
                           run.start + "\n" + run.space + "\n";
  if (platform::writePlainFile(path_, note, platform::Into::Anew).error != 0) path_.clear();
}

Communication::PartNote::~PartNote() {
  if (!path_.empty()) platform::removeName(path_);
}

bool Communication::PartNote::letGo() {
  if (path_.empty()) return true;
  // Renamed, not removed: a run killed during the rename still leaves a
  // note of its part.
  const fs::path moving = path_.parent_path() / (std::string(kMovingNotePrefix) +
                                                 path_.filename().string().substr(kPartNotePrefix.size()));
  int err = platform::renameName(path_, moving);
  if (err == 0) {
    path_ = moving;
    return true;
  }
  if (err != ENOENT) err = platform::removeName(path_);
  path_.clear();
  return err == 0 || err != ENOENT;
}

void Communication::takeBackLeftoverParts() {
  // Only the notes of this workstation's runs that are over: another
  // workstation's note (its host name differs anywhere) and a run still
  // uploading keep their parts.
  const std::string host = workstationName();
  struct Watched {
    fs::path note;
    std::string part;
    std::uint64_t bytes;
  };
  std::vector<Watched> watched;
  std::error_code ec;
  for (fs::directory_iterator it(partNotes(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    const bool moving = file.starts_with(kMovingNotePrefix);
    if (!moving && !file.starts_with(kPartNotePrefix)) continue;
    const std::string tag = file.substr(moving ? kMovingNotePrefix.size() : kPartNotePrefix.size());
    const platform::PlainRead read = platform::readPlainFile(it->path(), 4096);
    if (!read.bytes) continue;
    std::istringstream lines(*read.bytes);
    std::string server, folder, part, noted, pid;
    RunIdentity run;
    if (!std::getline(lines, server) || !std::getline(lines, folder) || !std::getline(lines, part) ||
        server != server_ || folder != oConnection->folder() || !FtpClient::isCommandSafe(part))
      continue;
    if (std::getline(lines, noted)) {
      if (noted != host || !std::getline(lines, run.boot) || !std::getline(lines, pid) ||
          !std::getline(lines, run.start))
        continue;
      std::getline(lines, run.space);  // not in an earlier build's note
      run.pid = std::strtol(pid.c_str(), nullptr, 10);
    } else {
      // An earlier release's note, "<host>-<process>-<number>": its host
      // name is whole only where it was short and plain.
      const size_t dash = tag.rfind('-', tag.rfind('-') - 1);
      if (dash == std::string::npos || tag.substr(0, dash) != host || host.size() >= 16) continue;
      run.pid = std::strtol(tag.c_str() + dash + 1, nullptr, 10);
      struct stat st {};
      if (::stat(it->path().c_str(), &st) == 0) run.notedAt = st.st_mtime;
    }
    const RunLook look = lookAtRun(run);
    if (look == RunLook::Live || (moving && look != RunLook::Over)) continue;
    // A note names only a part of its own tag, never another file.
    if (!part.ends_with("." + tag + ".part")) continue;
    if (look == RunLook::Over) {
      // Claimed by its note's removal: another workstation's look at it ends there.
      if (platform::removeName(it->path()) == 0) takeBack(part);
      continue;
    }
    // A clone's live upload grows on the server; a leftover does not.
    const FtpSize size = oConnection->size(part);
    if (size.kind == FtpSize::Sized) {
      watched.push_back({it->path(), part, size.bytes});
    } else if (oConnection->holds(part, sizing_) == FtpPresence::Absent) {
      platform::removeName(it->path());  // renamed into place, or taken by the receiver
    } else {
      trace("Upload: whether " + part +
            " is a broken-off upload's cannot be told (the server does not size it); it stays");
    }
  }
  if (watched.empty()) return;
  std::this_thread::sleep_for(kGrowthWait);
  for (const Watched& w : watched) {
    const FtpSize now = oConnection->size(w.part);
    if (now.kind == FtpSize::Sized && now.bytes != w.bytes) continue;  // on its way
    if (platform::removeName(w.note) == 0) takeBack(w.part);
  }
}

void Communication::takeBack(const std::string& part) {
  const std::string folder = oConnection->folder();
  // A part the run renamed into place, or the receiver took, is gone.
  if (oConnection->remove(part).ok() || oConnection->holds(part, sizing_) == FtpPresence::Absent) {
    trace("Upload: " + part +
          ", which a broken-off upload of this workstation left, is gone from the server");
  } else if (oConnection->upload("/dev/null", part).ok()) {
    platform::runtimeLog("Upload: " + part + ", which a broken-off upload of this workstation left in " +
                         folder + " on " + server_ + ", was emptied (the server refused its delete)");
  } else {
    platform::runtimeLog("Upload: " + part + ", which a broken-off upload of this workstation left in " +
                         folder + " on " + server_ +
                         ", stays there: the server neither deletes nor empties it");
  }
}

bool Communication::failUpload(const FtpResult& r, const std::string& written) {
  // What the cut upload left is ours, and goes where the server lets us.
  std::string text = "Upload error: " + r.text;
  if (r.opened && !oConnection->remove(written).ok())
    text += "; the partial file " + written + " stays on the server";
  return fail(r.code, text);
}

bool Communication::Receive(std::string_view file, bool deleteAfter) {
  if (!isFtp()) return false;
  if (!isSafeLocalName(file)) return fail(kWriteError, "Download error: file name not allowed");
  const fs::path target = platform::hostPath(file);
  fs::path temporary;
  std::FILE* out =
      openTemporary(target.parent_path().empty() ? fs::path(".") : target.parent_path(), temporary);
  if (!out) return fail(kWriteError, "Download error: " + FtpClient::failure(kWriteError).text);
  FtpResult r = oConnection->download(file, out);
  if (std::fclose(out) != 0 && r.ok()) r = FtpClient::failure(kWriteError);
  if (r.ok() && platform::renameName(temporary, target) != 0) r = FtpClient::failure(kWriteError);
  if (!r.ok()) {
    // Neither the partial download nor an older file of that name stays to
    // be taken for what was asked.
    platform::removeName(temporary);
    platform::removeName(target);
    return fail(r.code, "Download error: " + r.text);
  }
  if (deleteAfter) {
    const FtpResult d = oConnection->remove(file);
    if (!d.ok()) return fail(d.code, "Delete error: " + d.text);
  }
  return true;
}

bool Communication::Rename(std::string_view from, std::string_view to) {
  if (!isFtp()) return false;
  const FtpResult r = oConnection->rename(from, to);
  if (!r.ok()) return fail(r.code, r.text);
  return true;
}

std::vector<std::string> Communication::Filelist(const std::vector<std::string>& filter) {
  if (!isFtp()) return {};
  std::vector<std::string> names;
  const FtpResult r = oConnection->list(names);
  std::vector<std::string> kept = FilterList(names, filter);
  if (kept.empty()) fail(r.code, "List directory error: " + r.text);
  return kept;
}

bool Communication::SetWorkingDirectory(std::string_view folder) {
  // No mode test: without an FTP client the call fails as unconnected.
  const FtpResult r = oConnection ? oConnection->changeFolder(folder) : FtpClient::failure(kNotConnected);
  if (!r.ok()) return fail(r.code, "Directory error: " + r.text);
  return true;
}

std::string Communication::GetWorkingDirectory() const { return oConnection ? oConnection->folder() : ""; }

bool Communication::SendCommand(std::string_view command) {
  if (!isFtp()) return false;
  const FtpResult r = oConnection->command({std::string(command)});
  if (!r.ok()) return fail(r.code, r.text);
  return true;
}

std::vector<std::string> Communication::FilterList(const std::vector<std::string>& names,
                                                   const std::vector<std::string>& patterns) {
  if (patterns.empty()) return names;
  std::vector<std::string> out;
  for (const auto& n : names)
    for (const auto& p : patterns)
      if (matches(n, p)) {
        out.push_back(n);
        break;
      }
  return out;
}

void Communication::SetSOAPVar(const Value& format, std::string_view transferMode,
                               std::string_view programType) {
  auto version = [](std::string_view name, std::string_view fallback) {
    const auto v = util::versionEntry(name);
    return v && !v->empty() ? *v : std::string(fallback);
  };
  const TIniFile* user = pub().oUserIni.get();
  const TIniFile* lens = pub().oLensIni.get();
  auto userKey = [user](std::string_view key, bool enciphered) {
    return user ? user->GetString("CUSTOMER", key, "", enciphered) : std::string();
  };
  auto lensKey = [lens](std::string_view section, std::string_view key) {
    return lens ? lens->GetString(section, key) : std::string();
  };
  const std::string shopCode =
      lens ? lens->GetString("SOAP", "SHOPCODE", kDefaultShopCode) : std::string(kDefaultShopCode);
  platform::Array vars;
  auto add = [&vars](std::string_view name, Value value) {
    vars.push_back(Value::newArray({Value(name), std::move(value)}));
  };
  add("UID", userKey("NUMBER", false));
  add("PWD", userKey("PASSWORD", true));
  if (!shopCode.empty() && programType == shopCode) {
    add("SHOP", programType);
    add("CLIENT", version("ProductName", "Merovant"));
    add("VERSION", version("FileVersion", "0.8a"));
    add("FORMAT", format);
    add("DATA", "");
  } else {
    add("CLIENT", version("ProductName", "Merovant"));
    add("VERSION", version("FileVersion", "0.8a"));
    add("PARTNER", lensKey("PRODUCT", "SUPPLIER"));
    add("FORMAT", format);
    add("DATA", "");
    add("TRANSFERMODE", transferMode);
    add("SALES_AGENCY_UID", oCommIni ? oCommIni->GetString("SALES_AGENCY", "USERNAME", "", true) : "");
    add("SALES_AGENCY_PWD", oCommIni ? oCommIni->GetString("SALES_AGENCY", "PASSWORD", "", true) : "");
    add("PRODUCTVERSION", version("ProductVersion", "Unknown"));
    add("SERVICE", lensKey("SOAP", "SUBSERVICE_NAME"));
    add("ENCODED", lensKey("SOAP", "ENCODED"));
  }
  aSOAPVar = std::make_shared<platform::Array>(std::move(vars));
}

std::shared_ptr<SoapAnswer> Communication::ExecuteService(std::string_view service,
                                                          const platform::ArrayPtr& variables,
                                                          std::string_view action, bool diagnostic,
                                                          std::vector<std::string> servers) {
  // The variables are copied at the start: the caller's list may change.
  const platform::Array list =
      variables && !variables->empty() ? *variables : (aSOAPVar ? *aSOAPVar : platform::Array());
  if (service.empty() || list.empty()) {
    fail(kNoService, "No service specified");
    return nullptr;
  }
  if (!oCommIni) oCommIni = std::make_shared<TIniFile>("COMMUNICATION.INI", pub().oSpecialIni);
  const std::string section = "COMM " + std::string(service);
  auto setting = [&](std::string_view key, std::string_view fallback) {
    return oCommIni->GetString(section, key, oCommIni->GetString(kSection, key, fallback));
  };
  const std::string upperService = platform::upperAscii(service);
  std::string method = action.empty() ? oCommIni->GetString(section, "SERVICE") : std::string(action);
  double timeout = config::settingNumber(oCommIni->GetString(section, "TIMEOUT")).value_or(0);
  if (timeout <= 0) timeout = upperService == "PROGRAMUPDATE" ? 600 : 300;
  nError = 0;
  cError.clear();
  lAnswered = false;
  cServer.clear();
  eFailure = HttpFailure::None;
  nStatus = 0;
  nSeconds = static_cast<long>(timeout);

  const std::string supportUrl = oCommIni->GetString("SUPPORT", "URL", kDefaultSupportUrl);
  if (upperService == "SUPPORTVQR") {
    method = "Send2Support";
    servers = {supportUrl};
  } else {
    if (servers.empty())
      for (int n = 1; n <= 99; ++n) {
        char key[12];
        std::snprintf(key, sizeof key, "SERVER%02d", n);
        if (std::string s = oCommIni->GetString(section, key, "", true); !s.empty())
          servers.push_back(std::move(s));
      }
    const std::string prefix = oCommIni->GetString("SUPPORT", "PREFIX", kDefaultSupportPrefix);
    const std::string port = oCommIni->GetString("SUPPORT", "PORT", kDefaultSupportPort);
    if (upperService == "SUPPORT" && !servers.empty() &&
        ((!prefix.empty() && servers.front().find(prefix) != std::string::npos) ||
         (!port.empty() && servers.front().find(port) != std::string::npos))) {
      method = "Send2Support";
      servers = {supportUrl};
    }
  }

  cMethod = method;
  // With no server nothing is sent, and that is no error.
  if (servers.empty()) return nullptr;
  if (method.empty()) {
    fail(kBadArgument, "Request error: no method for the service " + std::string(service));
    return nullptr;
  }

  SoapVariables vars;
  bool hasUid = false, hasPwd = false;
  for (const Value& entry : list)
    if (entry.isArray() && !entry.array()->empty()) {
      const Value& name = entry.array()->front();
      hasUid = hasUid || (name.isText() && name.text() == "UID");
      hasPwd = hasPwd || (name.isText() && name.text() == "PWD");
    }
  if (!hasUid) vars.emplace_back("UID", cUser);
  if (!hasPwd) vars.emplace_back("PWD", cPass);
  for (const Value& entry : list)
    if (entry.isArray() && entry.array()->size() >= 2)
      vars.emplace_back((*entry.array())[0].text(), (*entry.array())[1]);

  const std::string nameSpace = setting("NAMESPACE", kDefaultNameSpace);
  std::string error;
  HttpRequest request;
  request.body = soapRequest(method, nameSpace, vars, error);
  if (!error.empty()) {
    fail(kBadArgument, "Request error: " + error);
    return nullptr;
  }
  if (diagnostic) {
    SoapVariables shown = vars;
    for (auto& [name, value] : shown)
      if (isPasswordVariable(name) && !value.isEmpty()) value = Value("********");
    std::string ignored;
    platform::writeFileAtomically(platform::hostPath("request.xml"),
                                  soapRequest(method, nameSpace, shown, ignored));
  }
  for (const auto& [name, value] : vars)
    if (isPasswordVariable(name) && !value.isEmpty()) request.passwordInBody = true;
  request.headers = {"Content-Type: text/xml; charset=utf-8",
                     "SOAPAction: \"" + setting("SOAPACTION", nameSpace + "#") + method + "\"", "Expect:"};
  request.proxyHost = cProxyIP;
  request.proxyPort = static_cast<long>(nProxyPort);
  request.proxyUser = cProxyUser;
  request.proxyPassword = cProxyPass;
  request.caFile = cCAFile.empty() ? std::string() : platform::hostPath(cCAFile).string();
  request.connectTimeout = static_cast<long>(timeout);
  request.idleTimeout = static_cast<long>(timeout);
  double maxMB = config::settingNumber(setting("MAXANSWER", "")).value_or(0);
  if (maxMB <= 0) maxMB = kDefaultMaxAnswerMB;
  const auto maxBytes = static_cast<std::size_t>(maxMB * 1024 * 1024);
  request.maxAnswerBytes = maxBytes;
  std::error_code ec;
  const std::string attachments = platform::programPath(fs::temp_directory_path(ec));

  const std::string wanted = platform::upperAscii(method + "Response");
  std::shared_ptr<SoapAnswer> last;
  for (const std::string& server : servers) {
    request.url = server;
    const std::string where = "SOAP " + method + " at " + urlForDisplay(server) + ": ";
    const HttpAnswer reply = httpPost(request);
    cServer = urlForDisplay(server);
    eFailure = reply.failure;
    nStatus = reply.status;
    if (!reply.ok()) {
      nError = reply.code;
      cError = (reply.tooLarge ? "Answer error: " : "Connection error: ") + reply.error;
      trace(where + cError);
      continue;
    }
    SoapReading reading = readSoapAnswer(reply.contentType, reply.body, maxBytes, attachments);
    if (diagnostic)
      platform::writeFileAtomically(platform::hostPath("response.xml"),
                                    maskPasswords(reading.xml.empty() ? reply.body : reading.xml));
    if (!reading.answer) {
      eFailure = HttpFailure::Unreadable;
      nError = kBadAnswer;
      cError = "Answer error: " + reading.error + " (HTTP status " + std::to_string(reply.status) + ")";
      trace(where + cError);
      continue;
    }
    // Attachments of an answer that is passed over are not left behind.
    if (last) last->getPayload()->removeFiles();
    last = std::move(reading.answer);
    nError = 0;
    cError.clear();
    trace(where + "answer " + last->Action);
    lAnswered = platform::upperAscii(last->Action) == wanted;
    if (lAnswered) break;
  }
  return last;
}

}  // namespace orv::transfer
