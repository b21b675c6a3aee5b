#pragma once
// The server call object: one connection to the maker's server in one mode
// ("FTP" or "SOAP"), with its settings from "COMMUNICATION.INI" and the
// proxy of "USER.INI". In mode "FTP" it holds one FTP session that stays
// open across calls until Disconnect.
//
// Settings of section COMMUNICATION: USERNAME and PASSWORD (enciphered),
// FTPMODE ("PAS": passive transfers), FTPS ("YES": explicit TLS required, the
// certificate and host name verified), CAFILE (certificates to trust instead
// of the system's), TIMEOUT (seconds for connecting, each answer and a
// stalled transfer; default 60) and TRACE ("YES": the FTP dialogue goes to
// the log "FTP" of the log folder, the password masked).
//
// SOAP services (docs/soap.md): section "COMM " + service gives SERVICE (the
// method), TIMEOUT (seconds, sending and receiving) and SERVER01..SERVER99
// (enciphered); NAMESPACE, SOAPACTION and MAXANSWER (megabytes an answer may
// have) are read from the service's section, else from COMMUNICATION.
// Section SUPPORT gives URL, PREFIX and PORT of the support route.
//
// One object per thread: its FTP client is one libcurl handle, which must
// not be used by two threads at once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"
#include "transfer/HttpPost.h"

namespace orv::config {
class TIniFile;
class VQ_Log;
}  // namespace orv::config

namespace orv::transfer {

class FtpClient;
struct FtpResult;
struct FtpDigest;
enum class FtpSizing;
class SoapAnswer;

class Communication : public platform::Object {
  ORV_OBJECT(Communication)

 public:
  Communication();
  ~Communication() override;

  // new(mode, settings): never fails; without settings it opens
  // "COMMUNICATION.INI" (with SPECIAL.INI as overlay when the program has it).
  static std::shared_ptr<Communication> create(std::string_view mode,
                                               std::shared_ptr<config::TIniFile> commIni = nullptr);
  Communication& init(std::string_view mode, std::shared_ptr<config::TIniFile> commIni = nullptr);

  // A non-empty transfer mode replaces cFTPMode.
  bool Connect(std::string_view server, std::string_view transferMode = "");
  bool Disconnect();
  // Without a user or password: cUser, cPass.
  bool Login(std::optional<std::string> user = std::nullopt,
             std::optional<std::string> password = std::nullopt);
  // deleteFirst: the server's file of that name is deleted before the upload.
  // The file goes up under a temporary name of its own and takes its name
  // once whole; on a server that does not rename it goes up under its name
  // (docs/transfer.md). Where the server holds a file of that name already
  // it is not replaced: false, and cError says so. What a cut upload left
  // is deleted where the server lets us, else cError names it. True only
  // once the whole file stands under its name.
  bool Send(std::string_view file, bool deleteFirst = false);
  // Into the working folder under the same (bare) name; deleteAfter deletes
  // the server's file once it is here.
  bool Receive(std::string_view file, bool deleteAfter = false);
  bool Rename(std::string_view from, std::string_view to);
  std::vector<std::string> Filelist(const std::vector<std::string>& filter = {});
  bool SetWorkingDirectory(std::string_view folder = "");
  std::string GetWorkingDirectory() const;
  bool SendCommand(std::string_view command);
  // The names matching any of the patterns ("*" any run of characters,
  // letter case ignored); all names when there are no patterns.
  static std::vector<std::string> FilterList(const std::vector<std::string>& names,
                                             const std::vector<std::string>& patterns);

  // Runs one SOAP service; nothing when no server gave an answer (or there
  // is no service or no variable: nError -998). diagnostic writes
  // "request.xml" and "response.xml" into the working folder, passwords
  // masked.
  std::shared_ptr<SoapAnswer> ExecuteService(std::string_view service,
                                             const platform::ArrayPtr& variables = nullptr,
                                             std::string_view action = "", bool diagnostic = false,
                                             std::vector<std::string> servers = {});
  // Rebuilds aSOAPVar: the standard request variables, or the short list of
  // the shop program type (key SHOPCODE of section SOAP of MEROVANT.INI).
  void SetSOAPVar(const platform::Value& format = {}, std::string_view transferMode = "STREAM",
                  std::string_view programType = "VQR");

  // Members in the program's order.
  std::shared_ptr<FtpClient> oConnection;
  std::shared_ptr<config::TIniFile> oCommIni;
  std::string cMode;
  std::string cProxyIP;
  double nProxyPort = 0;
  std::string cProxyUser;
  std::string cProxyPass;
  std::string cUser;
  std::string cPass;
  std::string cFTPMode;
  std::string cError;
  double nError = 0;
  platform::ArrayPtr aSOAPVar;
  // FTP transport settings.
  bool lFTPS = false;
  std::string cCAFile;
  double nTimeout = 60;
  // MAXDOWNLOADMB: a download stops past this size, in MB (default 512).
  double nMaxDownloadMB = 512;
  bool lTrace = false;
  // The last service call: the method it ran, whether it ended with that
  // method's answer, the server last tried (for messages, without
  // password), what became of its request, its HTTP status and its time-out
  // in seconds.
  std::string cMethod;
  bool lAnswered = false;
  std::string cServer;
  HttpFailure eFailure = HttpFailure::None;
  long nStatus = 0;
  long nSeconds = 0;

 private:
  bool isFtp();
  bool fail(int code, std::string text);
  void trace(std::string_view line);
  std::shared_ptr<config::VQ_Log> traceLog();
  // A run of a process: the machine's boot, the process number and its
  // start (ticks since the boot), and the process numbers' space (a
  // container has one of its own), each empty where the system does not tell.
  struct RunIdentity {
    std::string boot;
    long pid = 0;
    std::string start;
    std::string space;
    // Where no start was noted: when the note was written (seconds since
    // 1970), before which its run had started.
    std::int64_t notedAt = 0;
  };
  // What names a part of that run of this workstation, new for each
  // upload: <host>-<digest>, the upload's name + "." + it + ".part".
  static std::string partTag(const RunIdentity& run);
  static RunIdentity ownRun();
  // What this workstation's process table tells of that run: it is going,
  // it is over (the table is the run's own, and no process has the number
  // or another took it: it started at another tick, or after the note was
  // written), or it cannot tell (another boot's or another space's numbers:
  // the machine started anew, or it is a clone of this one, whose process
  // is no process here).
  enum class RunLook { Live, Over, Untold };
  static RunLook lookAtRun(const RunIdentity& run);
  // The folder of the notes of parts on their way.
  static std::filesystem::path partNotes();
  // A part's note (server, folder, part name, and whose run it is) for as
  // long as its upload runs; a run killed meanwhile leaves it for
  // takeBackLeftoverParts.
  class PartNote {
   public:
    PartNote(Communication& comm, const std::string& partial, const std::string& tag, const RunIdentity& run);
    ~PartNote();
    // Marks the note as the part's rename's before the rename: false where
    // another workstation removed it, taking the part for a leftover.
    bool letGo();
    PartNote(const PartNote&) = delete;
    PartNote& operator=(const PartNote&) = delete;

   private:
    std::filesystem::path path_;
  };
  // Deletes (else empties, else names in the log) the parts in the current
  // folder that this workstation's runs which are over left before their
  // rename; a note of another host name, or of a run still going, stays. A
  // run the process table cannot tell of left its part only where the part
  // does not grow on the server over a wait. A part is claimed by removing
  // its note first, so that its upload, finding its note gone, is not told
  // sent.
  void takeBackLeftoverParts();
  // Deletes, else empties, the part a run that is over left, its note claimed.
  void takeBack(const std::string& part);
  // Takes back what the upload wrote under that name, only where the
  // server opened the transfer: a refused STOR wrote nothing, and the name
  // may be a file of someone else's.
  bool failUpload(const FtpResult& r, const std::string& written);
  // False when the server holds a file of that name (not ours to replace);
  // true also when it cannot tell, which goes to the trace.
  bool mayTake(const std::string& name);
  // After a rename that failed: the name holds the size sent (or, where the
  // server sizes nothing, a file at all).
  bool holdsWhatWasSent(const std::string& name);
  // Whether the file the server holds under name has local's bytes, read
  // back; Untold where the server does not let it be read.
  enum class Sameness { Same, Other, Untold };
  Sameness holdsOwnBytes(const std::filesystem::path& local, const std::string& name);
  // What the server's digest says of the file whose bytes were sent.
  static Sameness byDigest(const FtpDigest& digest, std::string_view bytes);
  // Whether the server holds as many bytes under written as the upload
  // read (the file may have changed since), by its SIZE; true where the
  // server sizes nothing (it cannot be told).
  bool arrivedWhole(const FtpResult& upload, const std::string& written);
  // Takes back what an upload the server kept only in part wrote.
  bool failCut(const std::string& name, const std::string& written);
  // The file under its part name. The session's first part goes up empty
  // first: a server that will not store over it can take a part back only
  // by its delete, and on one that does neither no part is used (the
  // result is then ok, renamesRefused_ set and nothing uploaded).
  FtpResult uploadPart(const std::filesystem::path& local, const std::string& partial);
  // Deletes our part, or empties it; false when it stays whole.
  bool dropPart(const std::string& partial);
  bool failHeld(const std::string& name, const std::string& partial);

  // The connected server did not rename an upload into place, or could
  // not take a part back: the later uploads of the session go up under
  // their names.
  bool renamesRefused_ = false;
  bool partProbed_ = false;
  FtpSizing sizing_{};                           // what the server showed of its SIZE, Unknown at first
  std::uint64_t sentBytes_ = 0, keptBytes_ = 0;  // of the last upload arrivedWhole looked at
  std::shared_ptr<config::VQ_Log> log_;
  std::string server_;  // as Connect was given it
};

// True when name is a bare local file name that cannot reach outside the
// working folder or a device: no "/", "\", ":", "..", control characters,
// no DOS device name, not over-long.
bool isSafeLocalName(std::string_view name);

}  // namespace orv::transfer
