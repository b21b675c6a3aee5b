// The product-data download: the catalogue archives from the maker's server
// by SOAP (in the answer, or named there for an FTP fetch) or, for the KIW
// edition, from the customer's FTP folder, each tested whole and imported.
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

constexpr const char* kTempFile = "ZU6.TEMP";

std::string lens(std::string_view section, std::string_view key, std::string_view dflt = "") {
  return config::lensSettings().text(section, key, dflt);
}

// One archive, tested whole first, into the catalogue; false when it could
// not be read or the import did not finish.
bool importArchive(OnlineRun& run, const std::string& file, bool message, const std::string& version,
                   std::string* substitution = nullptr) {
  if (!wholeArchive(file)) return run.fail(file + ": " + text(90101));
  catalogue::zu6::Zu6ImportOptions o;
  o.cArchive = file;
  o.oStatus = run.window();
  o.lMsg = message;
  o.cVersion = version;
  const catalogue::zu6::Zu6ImportResult r = catalogue::zu6::IMP_DBF_ZU6(o);
  if (substitution) *substitution = r.cCodeSubstitution;
  return r.lDone;
}

// Every name the server chose for a local file passes the one rule before
// anything is fetched.
bool namesAreSafe(OnlineRun& run, const UpdateText& records) {
  for (const UpdateRecord& r : records.records) {
    if (!r.supplier.empty() && !plainSupplierCode(r.supplier))
      return run.fail(text(7364) + ": " + r.supplier);
    if (records.ftp && !isSafeLocalName(r.data)) return run.fail(text(7364) + ": " + r.data);
  }
  return true;
}

}  // namespace

bool IMPORTPRICELISTONLINE(const Value& connected, const Value& comm, const Value& supplier, bool message) {
  OnlineRun run("PRICELISTUPDATE");
  const std::string cVers = lens("PRODUCT", "VERS", "6.9.3");
  if (!run.takeExclusive()) return false;
  run.applyDefaultAccount();
  run.openStatus();
  if (!run.dialUp(connected.logical())) return false;
  run.status(10329);
  Communication& c = run.connect(comm);

  OnlineRun::KiwFetch kiw;
  bool kiwPath = false;
  ServiceAnswer answer;
  UpdateText records;
  if (run.cMode == "FTP") {
    // A caller's session is already logged in; the steps run on it.
    if (run.ownConnection()) {
      if (!c.Connect(run.cServer)) return run.failMessage(c.cError);
      run.status(10330);
      if (!c.Login()) return run.failMessage(c.cError);
    }
    // Only the KIW edition has its catalogue in an FTP folder: anything
    // else would mark a catalogue as installed that never came.
    if (!run.edition.updatesFromFtpFolder()) return run.fail(text(10136));
    if (!run.fetchKiw(c, run.ownConnection(), kiw)) return false;
    run.mark("PRODDIR", kiw.folder);
    kiwPath = true;
  } else if (run.cMode == "SOAP") {
    std::vector<std::pair<std::string, std::string>> extra;
    if (run.edition.hasSpecialPriceList() && lens("PRODUCT", "UPDATE") == "SPECIAL")
      extra.emplace_back("SPECIAL", "YES");
    extra.emplace_back("FTPMODE", "YES");
    setDownloadVariables(c, run, "ZU6", supplier.isText() ? supplier.text() : "", extra);
    run.status(10335);
    answer = askService(c, "PRICELISTUPDATE");
    if (answer.kind == ServiceAnswer::Kind::Fault) return run.fail(answer.fault);
    if (answer.kind != ServiceAnswer::Kind::Response || !usableUpdateText(answer.text))
      return run.fail(text(10136));
    records = parseUpdateText(answer.text);
    if (!namesAreSafe(run, records)) return false;
  } else {
    return run.fail(text(10136));
  }
  run.status(10336);
  run.closeTransfer();

  std::string cFile = kTempFile;
  if (kiwPath) {
    cFile = kiw.file;
    if (!importArchive(run, cFile, true, cVers)) return false;
    run.mark("PRODUCT", kiw.version, true);
  } else {
    Value ftp;
    // A run that stops between two files closes the file session it opened.
    struct CloseSession {
      Value& ftp;
      ~CloseSession() {
        if (ftp.isObject())
          if (auto c = std::dynamic_pointer_cast<Communication>(ftp.object())) c->Disconnect();
      }
    } closeSession{ftp};
    const std::size_t n = records.records.size();
    for (std::size_t i = 0; i < n; ++i) {
      const UpdateRecord& r = records.records[i];
      if (records.ftp) {
        if (!FETCHFILEFROMFTP(ftp, records.ftpAccess, i == 0, i + 1 == n, run.statusValue(),
                              run.commIniValue(), r.data))
          return false;
        const bool copied =
            platform::copyToPlainFile(platform::hostPath(r.data), platform::hostPath(kTempFile)).error == 0;
        removeLocalFiles({r.data});
        if (!copied) return run.fail(text(7364) + ": " + kTempFile);
      } else if (platform::writeFileAtomically(platform::hostPath(kTempFile), r.data)) {
        return run.fail(text(7364) + ": " + kTempFile);
      }
      std::string substitution;
      if (!importArchive(run, kTempFile, i + 1 == n && message, cVers, &substitution)) return false;
      if (run.edition.changesPriceCodesOnImport()) CHANGEPRICECODES(r.supplier, substitution);
      const std::string suffix = r.supplier.empty() ? "" : "_" + r.supplier;
      run.mark("PRODUCT" + suffix, r.version);
      // Without a file list the file keys have no source and stay as they are.
      if (answer.hasFileList)
        run.mark("PRODFILE" + suffix, i < answer.files.size() ? platform::allTrim(answer.files[i]) : "");
    }
  }

  const std::string when = OnlineRun::stamp();
  run.mark("PRODUPDATE", when, true);
  run.mark("CHECKPRODUCT", "***", true);
  if (run.lLocal && pub().oUserIni) pub().oUserIni->writeString("UPDATE", "PRODUSER", run.userName());
  if (!config::lensSettings().logical("UPDATE", "DIAGNOSE", false))
    removeLocalFiles({"database_version.txt", "database.txt", cFile});
  return true;
}

}  // namespace orv::transfer::update
