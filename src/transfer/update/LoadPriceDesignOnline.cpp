// The price-list designs of the installation's suppliers from the maker's
// server: PDF files in the SOAP answer, or for the KIW edition an archive
// from the customer's FTP folder.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/FileRights.h"
#include "platform/MessageSink.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "transfer/Communication.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/UpdateText.h"

namespace orv::transfer::update {

namespace fs = std::filesystem;
using config::text;
using platform::Value;

namespace {

constexpr const char* kFolder = "PRICELIST\\";

struct Design {
  const UpdateRecord* record;
  std::string code;  // the record's supplier, else the installation's first
  std::string file;  // the bare file name in PRICELIST\ .
  std::size_t index;
};

// The supplier codes must be the installation's own and the names plain,
// since they become files.
bool designsOf(OnlineRun& run, const UpdateText& records, const std::string& templ,
               std::vector<Design>& out) {
  const std::vector<std::string>& suppliers = pub().aPubSupp;
  for (std::size_t i = 0; i < records.records.size(); ++i) {
    const UpdateRecord& r = records.records[i];
    const std::string code = r.supplier.empty() && !suppliers.empty() ? suppliers.front() : r.supplier;
    const bool known = std::find(suppliers.begin(), suppliers.end(), code) != suppliers.end();
    const std::string file = code + "_" + templ + ".pdf";
    if (!plainSupplierCode(code) || !known || !isSafeLocalName(file))
      return run.fail(text(7364) + ": " + file);
    out.push_back({&r, code, file, i});
  }
  return true;
}

// One file per name: a later record that names the file of an earlier one
// (a blank code and the first supplier's own) replaces it.
std::vector<const Design*> filesOf(const std::vector<Design>& designs) {
  std::vector<const Design*> files;
  for (const Design& d : designs) {
    auto same = std::find_if(files.begin(), files.end(),
                             [&](const Design* f) { return platform::equalsNoCase(f->file, d.file); });
    if (same == files.end())
      files.push_back(&d);
    else
      *same = &d;
  }
  return files;
}

// All designs written beside their places first, then moved in, the old
// ones set aside until every new one is in place: a failed write or move
// leaves the old designs and no new file.
bool writeDesigns(OnlineRun& run, const std::vector<Design>& designs) {
  const std::vector<const Design*> files = filesOf(designs);
  if (files.empty()) return true;
  std::error_code ec;
  const fs::path folder = platform::hostPath(kFolder);
  platform::makeFolders(folder);
  std::vector<fs::path> staged, placed, kept;
  auto undo = [&] {
    for (const fs::path& p : staged) platform::removeName(p);
    for (const fs::path& p : placed) platform::removeName(p);
    for (const fs::path& p : kept) platform::renameName(fs::path(p).concat(".old"), p);
  };
  // An error without a number of the system says only what failed.
  auto failed = [&](const std::string& file, const std::error_code& error) {
    const std::string why = error ? error.message() : text(7364);
    undo();
    return run.fail(std::string(kFolder) + file + ": " + why);
  };
  for (const Design* d : files) {
    const fs::path part = folder / (d->file + ".part");
    staged.push_back(part);
    if (platform::writePlainFile(part, d->record->data, platform::Into::Whole).error != 0)
      return failed(d->file, {});
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path target = folder / files[i]->file;
    platform::keepRightsOf(staged[i], target);
    if (fs::exists(target, ec)) {
      if (const int err = platform::renameName(target, fs::path(target).concat(".old")); err != 0)
        return failed(files[i]->file, std::error_code(err, std::generic_category()));
      kept.push_back(target);
    }
    if (const int err = platform::renameName(staged[i], target); err != 0)
      return failed(files[i]->file, std::error_code(err, std::generic_category()));
    placed.push_back(target);
  }
  for (const fs::path& p : kept) platform::removeName(fs::path(p).concat(".old"));
  return true;
}

}  // namespace

bool LOADPRICEDESIGNONLINE(const Value& connected, const Value& comm, const Value& supplier) {
  OnlineRun run("PRICEDESIGN");
  const std::string templ = config::priceSettings().text("PRICELIST", "TEMPLATE");
  const bool kiw = run.edition.updatesFromFtpFolder();
  if (!run.takeExclusive()) return false;
  run.openStatus();
  if (!run.dialUp(connected.logical())) return false;
  run.status(10328);
  Communication& c = run.connect(comm);

  OnlineRun::KiwFetch fetched;
  ServiceAnswer answer;
  std::vector<Design> designs;
  UpdateText records;
  if (run.cMode == "FTP") {
    // A caller's session is already logged in; the steps run on it.
    if (run.ownConnection()) {
      if (!c.Connect(run.cServer)) return run.failMessage(c.cError);
      run.status(10353);
      if (!c.Login()) return run.failMessage(c.cError);
    }
    // Only the KIW edition has its design in an FTP folder: anything else
    // would mark designs as installed that never came.
    if (!kiw) return run.fail(text(10136));
    if (!run.fetchKiw(c, run.ownConnection(), fetched)) return false;
  } else if (run.cMode == "SOAP") {
    setDownloadVariables(c, run, "PRICE", supplier.isText() ? supplier.text() : "");
    run.status(10335);
    answer = askService(c, "PRICEDESIGN");
    if (answer.kind == ServiceAnswer::Kind::Fault) return run.fail(answer.fault);
    // The KIW edition keeps no design of an answer: for it nothing came.
    if (answer.kind != ServiceAnswer::Kind::Response || !usableUpdateText(answer.text) || kiw)
      return run.fail(text(10136));
    records = parseUpdateText(answer.text, false);
    if (!designsOf(run, records, templ, designs)) return false;
  } else {
    return run.fail(text(10136));
  }
  run.status(10335);
  run.closeTransfer();

  if (kiw) {
    if (!fetched.folder.empty()) run.mark("PRODDIR", fetched.folder);
    run.mark("PRICE", fetched.version, true);
  } else {
    if (!writeDesigns(run, designs)) return false;
    for (const Design& d : designs) {
      const std::string suffix = d.record->supplier.empty() ? "" : "_" + d.code;
      run.mark("PRICE" + suffix, d.record->version);
      // Without a list the price-file keys have no source and stay as they are.
      if (answer.hasFileList)
        run.mark("PRICEFILE" + suffix,
                 d.index < answer.files.size() ? platform::allTrim(answer.files[d.index]) : "");
    }
  }
  run.mark("PRICEUPDATE", OnlineRun::stamp(), true);
  run.mark("CHECKPRICE", "***", true);
  if (run.lLocal && pub().oUserIni) pub().oUserIni->writeString("UPDATE", "PRICEUSER", run.userName());
  platform::showMessage(text(7151));
  return true;
}

}  // namespace orv::transfer::update
