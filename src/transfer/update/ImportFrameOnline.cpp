// The frame data from the maker's server: one frame archive in the SOAP
// answer, or named there for an FTP fetch, tested whole and imported in the
// catalogue import's frame mode.
#include <filesystem>

#include "catalogue/zu6/Zu6DbfImport.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "transfer/Communication.h"
#include "transfer/FetchFileFromFtp.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/UpdateText.h"

namespace orv::transfer::update {

using config::text;
using platform::Value;

namespace {
constexpr const char* kTempFile = "ZU6FRAME.TEMP";
}  // namespace

bool IMPORTFRAMEONLINE(const Value& connected, const Value& comm, const Value& supplier, bool message) {
  OnlineRun run("PRICELISTUPDATE");
  const bool diagnose = config::lensSettings().logical("UPDATE", "DIAGNOSE", false);
  if (!run.takeExclusive()) return false;
  run.openStatus();
  if (!run.dialUp(connected.logical())) return false;
  run.status(10329);
  Communication& c = run.connect(comm);

  if (run.cMode == "FTP" && run.ownConnection()) {
    if (!c.Connect(run.cServer)) return run.failMessage(c.cError);
    run.status(10353);
    if (!c.Login()) return run.failMessage(c.cError);
  }
  // The frame data come only as the SOAP service's answer; any other mode
  // has nothing to import and says so.
  if (run.cMode != "SOAP") return run.fail(text(10136));

  setDownloadVariables(c, run, "ZU6", supplier.isText() ? supplier.text() : "", {{"FTPMODE", "YES"}});
  run.status(10335);
  const ServiceAnswer answer = askService(c, "FRAMEUPDATE");
  if (answer.kind == ServiceAnswer::Kind::Fault) return run.fail(answer.fault);
  if (answer.kind != ServiceAnswer::Kind::Response || !usableUpdateText(answer.text))
    return run.fail(text(10136));
  const UpdateText frame = parseUpdateText(answer.text, true, true);
  if (frame.records.empty()) return run.fail(text(10136));
  const UpdateRecord& r = frame.records.front();
  if (frame.ftp && !isSafeLocalName(r.data)) return run.fail(text(7364) + ": " + r.data);
  run.status(10336);
  run.closeTransfer();

  if (frame.ftp) {
    Value ftp;
    if (!FETCHFILEFROMFTP(ftp, frame.ftpAccess, true, true, run.statusValue(), run.commIniValue(), r.data))
      return false;
    const bool copied =
        platform::copyToPlainFile(platform::hostPath(r.data), platform::hostPath(kTempFile)).error == 0;
    removeLocalFiles({r.data});
    if (!copied) return run.fail(std::string(kTempFile) + ": " + text(7364));
  } else if (platform::writeFileAtomically(platform::hostPath(kTempFile), r.data)) {
    return run.fail(std::string(kTempFile) + ": " + text(7364));
  }
  auto dropTemp = [&] {
    if (!diagnose) removeLocalFiles({kTempFile});
  };
  if (!wholeArchive(kTempFile)) {
    dropTemp();
    return run.fail(std::string(kTempFile) + ": " + text(90101));
  }
  catalogue::zu6::Zu6ImportOptions o;
  o.cArchive = kTempFile;
  o.oStatus = run.window();
  o.lMsg = message;
  o.lFrameOnly = true;
  if (!catalogue::zu6::IMP_DBF_ZU6(o).lDone) {
    dropTemp();
    return false;
  }
  run.mark("FRAME", r.version);
  // Without a file list the key keeps what it had.
  if (answer.hasFileList)
    run.mark("FRAMEFILE", answer.files.empty() ? "" : platform::allTrim(answer.files.front()));
  run.mark("FRAMUPDATE", OnlineRun::stamp(), true);
  run.mark("CHECKFRAME", "***", true);
  if (run.lLocal && pub().oUserIni) pub().oUserIni->writeString("UPDATE", "FRAMUSER", run.userName());
  dropTemp();
  return true;
}

}  // namespace orv::transfer::update
