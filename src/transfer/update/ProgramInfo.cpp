// The tracer program's version check against the service INFO, and the
// reminder of a pending version without the server.
#include <functional>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/AtomicWrite.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "transfer/Communication.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/ProgramUpdate.h"
#include "transfer/update/UpdateText.h"
#include "util/TextUtil.h"

namespace orv::transfer::update {

using config::text;
using platform::Value;

namespace {

// Anything but non-blank text counts as the start of the program. Given text is returned
// untrimmed, because it becomes part of a settings key.
std::string checkMode(const Value& mode) {
  return mode.isText() && !platform::allTrim(mode.text()).empty() ? mode.text() : std::string("START");
}

// Mode "SEND" reads AUTOUPDATESEND. Without an entry the update is automatic at start and only
// announced on other occasions.
std::string autoUpdate(const std::string& mode) {
  const std::string v = config::lensSettings().text("UPDATE", "AUTOUPDATE" + mode);
  return v.empty() ? (mode == "START" ? "YES" : "MESSAGE") : v;
}

std::string newsFile() {
  return "software_info_" + (pub().oLang ? pub().oLang->cLang : std::string()) + ".txt";
}

// The news or the notice for a pending version; the update when wanted.
// The decline button is hidden whenever the update is automatic.
void offer(const std::string& setting, bool mayStart, const std::function<void()>& start) {
  bool wanted = setting == "YES";
  bool shown = false;
  if ((setting == "YES" || setting == "MESSAGE") && platform::fileExists(newsFile())) {
    const Value answer =
        callNamed("SHOWINFORMATION", {Value(), Value(setting == "YES"), Value(readLocalFile(newsFile()))});
    // A window that gives no yes or no leaves the decision to the setting.
    wanted = answer.isLogical() ? answer.logical() : wanted;
    shown = true;
  }
  // Under "MESSAGE" an accepted window starts the update only if mayStart is set. GETPROGRAMINFO
  // passes false, so there the window informs and nothing starts; CHECKPROGRAMINFO passes true.
  if (wanted && (setting == "YES" || mayStart)) {
    if (!shown) platform::showMessage(text(10121) + ".\r\n" + text(10123));
    start();
  } else if (setting == "MESSAGE" && !shown) {
    platform::showMessage(text(10121) + ".\r\n" + text(10120));
  }
}

}  // namespace

// False means that this occasion is not named in CHECK or that the service gave no usable list.
// True means the versions were compared, whether or not a newer one was found.
bool GETPROGRAMINFO(const Value& callerComm, const Value& modeArg) {
  const std::string check = config::lensSettings().text("UPDATE", "CHECK");
  const double installed = util::CONVERTCHECKDATE(config::lensSettings().text("UPDATE", "PROGRAM"));
  const std::string mode = checkMode(modeArg);
  const std::string setting = autoUpdate(mode);
  if (check.find(mode) == std::string::npos) return false;
  OnlineRun run("INFO");
  Communication& c = run.connect(callerComm);
  // This call comes first because the LANGUAGE pair is appended to the variable list it leaves.
  c.SetSOAPVar(Value("PLIMBET"));
  c.aSOAPVar->push_back(
      Value::newArray({Value("LANGUAGE"), Value(pub().oLang ? pub().oLang->cLang : std::string())}));
  const ServiceAnswer answer = judgeAnswer(c.ExecuteService("INFO"), false);
  // A fault, or an answer that carries no list, checks nothing.
  if (answer.kind != ServiceAnswer::Kind::Response) return false;
  std::string version;
  double server = 0;
  // The list has the form "name,version;name,version". Other names are skipped and the last
  // PLIMBET entry decides; with none, server stays 0.
  for (const std::string& entry : config::SPLITTEXT(answer.text, ";", true)) {
    const std::vector<std::string> fields = config::SPLITTEXT(entry, ",", true);
    if (fields.empty() || fields[0] != "PLIMBET") continue;
    // An entry without a version is no newer one.
    version = fields.size() > 1 ? fields[1] : std::string();
    server = util::CONVERTCHECKDATE(version);
  }
  // Only a strictly newer version counts. Mark and PROG.VER are written before the offer, so
  // CHECKPROGRAMINFO can remind of the version later if the user does not update now.
  if (installed < server) {
    if (pub().oUserIni) pub().oUserIni->writeString("UPDATE", "CHECKPROGRAM", version);
    platform::writeFileAtomically(platform::hostPath("PROG.VER"), version);
    const Value comm = run.commValue();
    offer(setting, false, [&] { PROGUPDATETRACERONLINE(comm); });
  }
  removeLocalFiles({"software_version.txt"});
  if (pub().oUserIni) pub().oUserIni->writeString("UPDATE", "LASTCHECK", OnlineRun::stamp());
  return true;
}

// "NO" returns true without looking for a mark; false means that no version is pending.
bool CHECKPROGRAMINFO(const Value& modeArg) {
  const std::string setting = autoUpdate(checkMode(modeArg));
  if (setting == "NO") return true;
  const std::string pending = config::userSettings().text("UPDATE", "CHECKPROGRAM");
  if (pending.empty() || pending == "***") return false;
  offer(setting, true, [] { PROGUPDATETRACERONLINE(); });
  return true;
}

}  // namespace orv::transfer::update
