#include "catalogue/zu6/Zu6Sample.h"

#include <filesystem>
#include <functional>

#include "catalogue/Zu6Dictionary.h"
#include "catalogue/Zu6Line.h"
#include "catalogue/zu6/Zu6DbfImport.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "data/sql/SQL_Select.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "util/ZipArchive.h"

namespace orv::catalogue::zu6::sample {
using util::ZIPFILE;

namespace {

// Outside IMPORT\, which the import empties and unpacks into.
constexpr const char* kFolder = "SAMPLEZU6\\";

// The sample's frames stand in the layout of an ordinary edition without a
// FRAMETABLE setting; the import reads the layout the settings name, so the
// lines are laid out anew for it, field by field.
std::string framesForReader(std::string_view ansi) {
  const Zu6Fields from = zu6Dictionary(Zu6Layout::Base, {})[Zu6Record::Frame];
  const Zu6Fields to = zu6Dictionary(Zu6Layout::Base, zu6FrameSettingsFromIni())[Zu6Record::Frame];
  platform::Array rows;
  for (const platform::Value& read : readZu6Text(platform::ansiToOem(ansi), from)) {
    platform::Array row(to.size());
    for (std::size_t j = 0; j < to.size(); ++j)
      for (std::size_t i = 0; i < from.size() && i < read.array()->size(); ++i)
        if (from[i].name == to[j].name) row[j] = (*read.array())[i];
    rows.push_back(platform::Value::newArray(std::move(row)));
  }
  return platform::oemToAnsi(writeZu6Text(rows, to));
}

bool writeFiles(std::vector<std::string>& written) {
  if (platform::makeFolders(platform::hostPath(kFolder)) != 0) return false;
  for (const EmbeddedFile& f : files()) {
    const std::string name = kFolder + std::string(f.name);
    const std::string bytes = f.name == "FRAME.DAT" ? framesForReader(f.bytes) : std::string(f.bytes);
    if (platform::writePlainFile(platform::hostPath(name), bytes, platform::Into::Whole).error != 0)
      return false;
    written.push_back(name);
  }
  return true;
}

// Writes the sample as an archive outside the import folder and hands it to
// the import; the archive and its folder are gone afterwards.
bool importArchive(const std::function<bool(const std::string&)>& import) {
  std::vector<std::string> written;
  const std::string archive = std::string(kFolder) + "SAMPLE.ZIP";
  const bool done = writeFiles(written) && ZIPFILE(written, archive) && import(archive);
  platform::removeTree(platform::hostPath(kFolder));
  if (!done) platform::runtimeLog("First start: the sample catalogue was not imported");
  return done;
}

}  // namespace

bool importSampleCatalogue() {
  // The import takes only listed suppliers; the sample alone is let in for
  // this run without changing the installation's list (whose faults are the
  // shop's catalogues' concern, not the sample's).
  std::vector<std::string>& suppliers = pub().aPubSupp;
  const std::vector<std::string> listed = suppliers;
  suppliers = {kSupplier};
  const bool done = importArchive([](const std::string& archive) {
    Zu6ImportOptions options;
    options.cArchive = archive;
    options.lMsg = false;
    options.lReopen = false;
    return IMP_DBF_ZU6(options).lDone;
  });
  suppliers = listed;
  return done;
}

bool importSampleCatalogueSql(std::shared_ptr<data::SQL_Connection> conn) {
  return importArchive([&](const std::string& archive) {
    Zu6SqlImportOptions options;
    options.cArchive = archive;
    options.cSupplier = kSupplier;
    options.oConnection = conn;
    options.lMsg = false;
    return IMP_SQL_ZU6(options);
  });
}

bool sqlCatalogueHasLensTypes(const std::shared_ptr<data::SQL_Connection>& conn) {
  data::SQL_Select select(conn);
  return select.checkExistence("SELECT suppcode FROM zu6_lenstype");
}

}  // namespace orv::catalogue::zu6::sample
