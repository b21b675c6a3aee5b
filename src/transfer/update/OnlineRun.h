#pragma once
// One run of an online download: the settings it reads, the exclusive use,
// the status window, the dial-up and the server connection. The object is
// the run's scope guard: whatever exit a run takes, it hangs up a dial-up
// this run dialled, disconnects a connection this run made (never the
// caller's), gives back exclusive use and closes the status window; a window
// that shows an error stays until the user closes it.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/Edition.h"
#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}
namespace orv::platform {
class StatusWindow;
}

namespace orv::transfer {
class Communication;
class SendStatusWindow;
}  // namespace orv::transfer

namespace orv::transfer::update {

class OnlineRun {
 public:
  // service: the section "COMM " + service of COMMUNICATION.INI.
  explicit OnlineRun(std::string_view service);
  ~OnlineRun();
  OnlineRun(const OnlineRun&) = delete;
  OnlineRun& operator=(const OnlineRun&) = delete;

  // Exclusive use; a refusal on a single workstation or the SERVER station
  // shows who is logged in and answers false, other stations go on.
  bool takeExclusive();
  // The status window with its running light.
  void openStatus();
  // Dials up or tests the internet unless the caller is connected; quiet
  // shows no error.
  bool dialUp(bool connected, bool quiet = false);
  // The default account of a customer installation without a password:
  // [UPDATE] DEFAULTCUSTOMER and DEFAULTPASSWORD (enciphered) of
  // MEROVANT.INI, never a literal of the program.
  void applyDefaultAccount();
  // The caller's connection, or one of the run's own for the service's MODE.
  Communication& connect(const platform::Value& callerComm);
  // The end of the transfer: the run's own connection closed, its dial-up
  // hung up. Again at the end of the run it does nothing.
  void closeTransfer();

  // A run that hands over to the installer keeps exclusive use to the end.
  void keepExclusive() { exclusive_ = false; }
  // The status window closed on the way to a good end.
  void closeStatus();

  void status(long text);
  // Ends in the status window with this error; the window waits for the user.
  bool fail(std::string_view text);
  // A message box instead; the window is closed at the end.
  bool failMessage(std::string_view text);

  // The KIW road over an FTP session: version file, customer list, the
  // customer's folder and its archive, received into the working folder.
  // login: connect and log in first (the run's own session).
  struct KiwFetch {
    std::string version;  // the version file's content
    std::string folder;   // the customer's folder
    std::string file;     // the archive received
  };
  bool fetchKiw(Communication& comm, bool login, KiwFetch& out);

  // Writes a mark to the target settings; also to USER.INI on a LOCAL station
  // when both is set. False when a file could not be written.
  bool mark(std::string_view key, std::string_view value, bool both = false);
  // The session's user name (cUser of oPubUser).
  std::string userName() const;
  // "date time" in the program's date format.
  static std::string stamp();

  // The status window as an object for functions called by name.
  const platform::Value& statusValue() const { return statusValue_; }
  platform::StatusWindow* window() const;
  const std::shared_ptr<config::TIniFile>& commIni() const { return commIni_; }
  platform::Value commIniValue() const;
  bool ownConnection() const { return own_ != nullptr; }
  // The connection in use as a value for functions called by name.
  platform::Value commValue() const;

  // Settings of the run.
  std::string cCust, cPass, cMode, cServer;
  config::Edition edition;                 // read once for the run
  bool lCustomerMode = false;              // MODE of section MEROVANT is "CUSTOMER"
  bool lLocal = false;                     // multi-user station of type LOCAL
  std::shared_ptr<config::TIniFile> oIni;  // where the marks go

 private:
  std::shared_ptr<config::TIniFile> commIni_;
  std::shared_ptr<SendStatusWindow> statusObject_;
  platform::Value statusValue_;
  std::shared_ptr<Communication> own_;
  std::shared_ptr<Communication> used_;
  platform::Value rasConn_;
  bool dialled_ = false;
  bool exclusive_ = false;
  bool messageShown_ = false;
};

// The refusal of exclusive use: texts 10117, 10118, 10107 and who is
// logged in, one name a line.
void showExclusiveRefusal();

// The request variables of a download: the standard list of format, then
// LANGUAGE, the customer's login in CUSTOMER mode, SUPPLIER when given and
// the extra pairs in their order.
void setDownloadVariables(Communication& comm, const OnlineRun& run, std::string_view format,
                          std::string_view supplier,
                          const std::vector<std::pair<std::string, std::string>>& extra = {});

// The windows and the downloads of other areas, called by name; NIL (and a
// log line) when the function is not there or fails.
platform::Value callNamed(const char* name, std::initializer_list<platform::Value> args);

// An archive of the server read whole: every entry with its check sum, and
// nothing before or after the one archive (the rest of an update text,
// another archive).
bool wholeArchive(std::string_view file);

// Reads a whole file of the working folder; empty when it is not there.
std::string readLocalFile(std::string_view name);
// Removes files of the working folder quietly.
void removeLocalFiles(std::initializer_list<std::string_view> names);

}  // namespace orv::transfer::update
