#include "catalogue/zu6/Zu6DbfImport.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "catalogue/Zu6Set.h"
#include "catalogue/zu6/Zu6DbfRows.h"
#include "catalogue/zu6/Zu6ImportEdition.h"
#include "catalogue/zu6/Zu6ImportRules.h"
#include "catalogue/zu6/Zu6InputCheck.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/MessageSink.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/ProgramVariables.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "util/FixedWidthFile.h"
#include "util/ZipArchive.h"

namespace orv::catalogue::zu6 {

using data::DBF_Table;
using data::DbfIndexEntry;

using util::TESTUNZIP;
using util::UNZIPFILE;
using util::ZIPFILE;

using config::SPLITTEXT;
using config::TIniFile;

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr const char* kImportFolder = "IMPORT\\";
constexpr const char* kPriceFolder = "PRICELIST\\";
// Suppliers whose raw catalogue is kept as a zip in the price-list folder.
constexpr std::string_view kZippedSuppliers = "XUH#VQR#QO #ZV #JUX";

// Without a language table (a run outside the program) the run's refusals
// still say what failed, in English.
std::string text(long number) {
  if (pub().oLang) return pub().oLang->getText(number);
  static const std::map<long, const char*> kEnglish = {
      {10118, "because other users are logged in"},
      {10342, "this supplier is not licensed"},
      {10343, "The catalogue was not imported"},
      {90101, "the archive is damaged and was not imported"},
      {90102, "the file is missing"},
      {90103, "line #LINE# is too short"},
      {90104, "line #LINE#, field #FIELD#: not a number"},
      {90105, "line #LINE#, field #FIELD#: not a valid date"},
      {90121, "line #LINE# ends in CR alone; lines end in CR LF or LF"},
      {90122, "the file ends inside line #LINE#: it was cut short"},
      {90123, "line #LINE# has the same key as line #FIRST#"},
      {90124, "names no supplier (no manufacturer-code line)"},
      {90126, "line #LINE# makes an extension row with the key of #FILE# line #FIRST#"},
  };
  const auto it = kEnglish.find(number);
  return it == kEnglish.end() ? std::string() : it->second;
}

bool importFileExists(std::string_view name) {
  return platform::fileExists(kImportFolder + std::string(name));
}

std::string readWhole(const fs::path& p) { return platform::readPlainFile(p).bytes.value_or(std::string()); }

std::string faultText(const Zu6InputFault& fault) {
  long number = 90102;
  switch (fault.defect) {
    case Zu6Defect::ShortLine:
      number = 90103;
      break;
    case Zu6Defect::BadNumber:
      number = 90104;
      break;
    case Zu6Defect::BadDate:
      number = 90105;
      break;
    case Zu6Defect::LoneCr:
      number = 90121;
      break;
    case Zu6Defect::CutLine:
      number = 90122;
      break;
    case Zu6Defect::SameKey:
      number = fault.firstFile.empty() ? 90123 : 90126;
      break;
    default:
      break;
  }
  std::string detail = platform::strTran(text(number), "#LINE#", std::to_string(fault.line));
  detail = platform::strTran(detail, "#FIELD#", fault.field);
  detail = platform::strTran(detail, "#FIRST#", std::to_string(fault.firstLine));
  detail = platform::strTran(detail, "#FILE#", fault.firstFile);
  return fault.fileName + ": " + detail;
}

// The window of the run: the caller's, or one of its own closed at the end.
class Progress {
 public:
  explicit Progress(platform::StatusWindow* given) : window_(given) {
    if (!window_) {
      own_ = platform::openStatusWindow();
      own_->startLight();
      window_ = own_.get();
    }
  }
  ~Progress() {
    if (own_) own_->close();
  }
  void title(const std::string& t) { window_->setTitle(t); }
  void status(long number) { window_->setStatus(text(number) + " ..."); }
  void status(const std::string& t) { window_->setStatus(t); }

 private:
  platform::StatusWindow* window_;
  std::unique_ptr<platform::StatusWindow> own_;
};

// The head as rows of the head table: key, value, position label.
platform::Array headRows(const Zu6Header& header) {
  platform::Array rows;
  for (const Zu6HeaderEntry& e : header)
    rows.push_back(Value::newArray({Value(e.name), Value(e.value), Value(e.label)}));
  return rows;
}

std::vector<std::string> trimmedFirstFields(const platform::Array* rows) {
  std::vector<std::string> out;
  if (!rows) return out;
  for (const Value& r : *rows)
    if (r.isArray() && !r.array()->empty()) out.push_back(platform::allTrim((*r.array())[0].text()));
  return out;
}

// Edition XUH carries a range value in column 113 of each range line, behind
// the standard fields: it becomes one more field of every range record.
void addRangeValues(Zu6Set& set) {
  for (size_t i = 0; i < set.files.size(); ++i) {
    if (set.files[i].record != Zu6Record::LensRange || !set.present[i]) continue;
    std::string text;
    for (const auto& e : fs::directory_iterator(platform::hostPath(kImportFolder)))
      if (platform::equalsNoCase(e.path().filename().string(), set.files[i].fileName))
        text = readWhole(e.path());
    const std::vector<std::string_view> lines = util::textLines(text);
    for (size_t n = 0; n < set.rows[i].size(); ++n) {
      const std::string_view line = n < lines.size() ? lines[n] : std::string_view();
      if (set.rows[i][n].isArray())
        set.rows[i][n].array()->push_back(Value(line.size() > 112 ? std::string(line.substr(112, 1)) : ""));
    }
  }
}

fs::path memoOf(const fs::path& dbf) {
  fs::path memo = dbf;
  std::string ext = dbf.extension().string();
  if (ext.empty()) return memo.replace_extension(".DBT");
  ext.back() = ext.back() == 'f' ? 't' : 'T';
  return memo.replace_extension(ext);
}

// Copies of the table and memo files of the listed open tables, kept until
// the run ends; restore() puts them back over the live files (the tables
// closed) and removes the indexes, which the next open builds anew.
class TableBackup {
 public:
  explicit TableBackup(const std::string& list) : folder_(platform::hostPath(kImportFolder) / "backup") {
    std::error_code ec;
    platform::removeTree(folder_);
    made_ = platform::makeFolders(folder_) == 0;
    for (const std::string& name : SPLITTEXT(list)) {
      DBF_Table* t = tables::dbfTable(name);
      if (!made_ || !t || !t->aStruc) continue;
      t->commit();
      const fs::path dbf = platform::hostPath(t->cPath + t->cFileName);
      for (const fs::path& live : {dbf, memoOf(dbf)}) {
        if (!fs::exists(live, ec)) continue;
        const fs::path copy = folder_ / (name + "_" + live.filename().string());
        if (platform::copyToPlainFile(live, copy).error != 0) made_ = false;
        files_.push_back({live, copy});
      }
      for (const DbfIndexEntry& e : t->aIndName) indexes_.push_back(platform::hostPath(t->cPath + e.cFile));
    }
  }
  ~TableBackup() { platform::removeTree(folder_); }
  bool made() const { return made_; }
  void restore() {
    for (const auto& [live, copy] : files_)
      if (const int err = platform::copyToPlainFile(copy, live).error; err != 0)
        platform::runtimeLog("ZU6 import: " + live.string() + " not restored: " + std::strerror(err));
    for (const fs::path& index : indexes_) platform::removeName(index);
  }

 private:
  fs::path folder_;
  bool made_ = false;
  std::vector<std::pair<fs::path, fs::path>> files_;
  std::vector<fs::path> indexes_;
};

}  // namespace

std::string importTableList(bool frameOnly, bool frameDelivered) {
  std::string list =
      frameOnly ? "HEAD;PRODFRAME;PACKAGE"
                : "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";
  // The tables stand where the registry opens them, in a first start's
  // data folder in the folder itself.
  const TIniFile& lens = *pub().oLensIni;
  if (!frameOnly && frameDelivered && tables::tableFileExists(lens, "PRODFRAME"))
    list += ";PRODFRAME;PACKAGE";
  if (tables::tableFileExists(lens, "BASECURVE")) list += ";BASECURVE";
  return list;
}

Zu6ImportResult IMP_DBF_ZU6(const Zu6ImportOptions& o) {
  Zu6ImportResult result;
  const TIniFile& lens = *pub().oLensIni;
  bool priceCopy = lens.getLogical("CONFIGURATION", "PRICELIST", false);
  const std::string priceType = config::priceSettings().text("PRICELIST", "TYPE", "QUORVANE");

  Progress progress(o.oStatus);
  progress.title(text(7026));
  progress.status(10337);

  const Zu6FrameSettings frame = zu6FrameSettingsFromIni();
  const std::vector<Zu6FileEntry> files = zu6DataFiles(zu6LayoutOf(o.cVersion), frame);
  platform::makeFolders(platform::hostPath(kImportFolder));
  for (const Zu6FileEntry& f : files) platform::removeName(platform::hostPath(kImportFolder + f.fileName));

  progress.status(10338);
  // A damaged archive would leave a half-unpacked folder: it is refused
  // before anything is taken from it.
  if (!platform::fileExists(o.cArchive) || !TESTUNZIP(o.cArchive)) {
    platform::showMessage(o.cArchive + ": " + text(90101));
    return result;
  }
  UNZIPFILE(o.cArchive, kImportFolder);
  progress.status(10339);
  if (importFileExists("Individual.ini")) {
    platform::removeName(platform::hostPath("Individual.ini"));
    platform::copyToPlainFile(platform::hostPath(std::string(kImportFolder) + "Individual.ini"),
                              platform::hostPath("Individual.ini"));
    platform::removeName(platform::hostPath(std::string(kImportFolder) + "Individual.ini"));
  }

  const bool frameTable = tables::tableFileExists(lens, "PRODFRAME");
  if (o.lFrameOnly && !frameTable) {
    platform::showMessage("Frame import not possible. Database is not installed");
    return result;
  }
  const std::string list = importTableList(o.lFrameOnly, importFileExists("Frame.dat"));

  // Checked before the first table is touched, so a broken delivery leaves
  // the old catalogue as it was.
  if (const Zu6InputFault fault = checkZu6Files(platform::hostPath(kImportFolder), files);
      fault.defect != Zu6Defect::None) {
    platform::showMessage(faultText(fault) + ". " + text(10343) + "!");
    return result;
  }
  Zu6Set set = readZu6Set(platform::hostPath(kImportFolder), o.cVersion, frame);
  if (readsRangeValues(config::edition(config::Settings(&lens)))) addRangeValues(set);
  // The raw files of this run only go to the price-list folder and its zip.
  std::vector<std::string> copied;
  if (priceCopy && priceType != "QUORVANE") {
    platform::makeFolders(platform::hostPath(kPriceFolder));
    for (size_t i = 0; i < set.files.size(); ++i) {
      if (!set.present[i]) continue;
      const std::string target = kPriceFolder + set.files[i].fileName;
      if (platform::copyToPlainFile(platform::hostPath(kImportFolder + set.files[i].fileName),
                                    platform::hostPath(target))
              .error == 0)
        copied.push_back(target);
    }
  }
  if (importFileExists("CodeSubstitution.dat"))
    result.cCodeSubstitution =
        readWhole(platform::hostPath(std::string(kImportFolder) + "CodeSubstitution.dat"));

  progress.status(10340);
  progress.status(10341);
  const std::string maker =
      set.header.size() > kZu6HeaderManufacturer ? set.header[kZu6HeaderManufacturer].value : "";
  if (platform::allTrim(maker).empty()) {
    platform::showMessage("HEAD.DAT: " + text(90124) + ". " + text(10343) + "!");
    return result;
  }
  // A code the tables cannot key refuses its own catalogue, no other.
  if (const std::string fault = config::supplierCodeFault(config::lensSettings(), pub().aPubSupp, maker);
      !fault.empty()) {
    platform::showMessage(fault + " " + text(10343) + "!");
    return result;
  }
  const std::string licensed = config::listedSupplier(pub().aPubSupp, maker);
  if (licensed.empty()) {
    platform::showMessage(platform::allTrim(maker) + ": " + text(10342) + "! " + text(10343) + "!");
    return result;
  }
  result.cSupplier = licensed;
  if (kZippedSuppliers.find(result.cSupplier) == std::string_view::npos) priceCopy = false;
  progress.title(text(10344) + " " + result.cSupplier);

  if (platform::allTrim(set.header[kZu6HeaderVersion].value) == "6.9.1") {
    progress.status(text(10345) + " 6.9.1 -> 6.9.3 ...");
    convertZu6From691(set);
  }
  // A table holds one row per key: a catalogue that gives one key twice is
  // refused, as the SQL import refuses it.
  if (const Zu6InputFault same = findSameKey(set.files, set.rows); same.defect != Zu6Defect::None) {
    platform::showMessage(faultText(same) + ". " + text(10343) + "!");
    return result;
  }

  progress.status(10346);
  if (o.lReopen) tables::CLOSE_DBF_TABLE(list);
  progress.status(10347);
  // The run replaces rows in place: it must hold every table alone, or
  // another workstation would read half a catalogue.
  const tables::DbfOpenResult opened = tables::openDbfTables(list, lens, {.lExclusive = true});
  if (!opened.aFailed.empty()) {
    tables::CLOSE_DBF_TABLE(list);
    if (o.lReopen) tables::OPEN_DBF_TABLE(list, lens);
    platform::showMessage(text(10118) + ": " + opened.aFailed.front());
    return result;
  }

  Zu6DeliveredCodes codes;
  if (config::edition().hasSpecialPriceList() && lens.GetString("PRODUCT", "UPDATE") == "SPECIAL" &&
      result.cSupplier == "QO") {
    codes.lensCodes = trimmedFirstFields(set.rowsOf(Zu6Record::LensType));
    codes.optionCodes = trimmedFirstFields(set.rowsOf(Zu6Record::Options));
    codes.colourCodes = trimmedFirstFields(set.rowsOf(Zu6Record::OptionsColor));
  }

  // The files of every table as they were, so a load that fails half-way
  // can put the old catalogue back.
  TableBackup backup(list);
  if (!backup.made()) {
    tables::CLOSE_DBF_TABLE(list);
    if (o.lReopen) tables::OPEN_DBF_TABLE(list, lens);
    platform::showMessage(result.cSupplier + ": " + text(10343) + "!");
    return result;
  }
  bool loaded = true;

  progress.status(10348);
  const std::vector<std::string> listed = SPLITTEXT(list);
  auto inList = [&](const std::string& alias) {
    for (const std::string& a : listed)
      if (platform::equalsNoCase(a, alias)) return true;
    return false;
  };
  for (size_t i = 0; i < set.files.size(); ++i) {
    const Zu6FileEntry& f = set.files[i];
    if (f.alias.empty() || !inList(f.alias)) continue;
    DBF_Table* table = tables::dbfTable(f.alias);
    if (!table) continue;
    if (!set.present[i]) {
      DELETERECORDS(*table, "SUPPCODE", platform::padR(result.cSupplier, 3));
      continue;
    }
    // The head table takes the completed standard head, not the raw lines.
    const platform::Array head = f.alias == "HEAD" ? headRows(set.header) : platform::Array();
    const platform::Array& rows = f.alias == "HEAD" ? head : set.rows[i];
    if (!FILL_ARRAY_DBF(*table, rows, f.fields, result.cSupplier, codes)) {
      platform::runtimeLog("ZU6 import: not every row of " + f.fileName + " was stored");
      loaded = false;
      break;
    }
  }
  if (!loaded) {
    // Half a catalogue is worse than the old one: the tables go back.
    tables::CLOSE_DBF_TABLE(list);
    backup.restore();
    if (o.lReopen) tables::OPEN_DBF_TABLE(list, lens, false, true);
    platform::showMessage(result.cSupplier + ": " + text(10343) + "!");
    result.cSupplier.clear();
    return result;
  }

  if (!o.lFrameOnly) {
    progress.status(10349);
    Zu6RuleInput rules;
    rules.set = &set;
    rules.supplier = result.cSupplier;
    rules.dpt100 = lens.GetString("PRODUCT", "DPT100", "DPT100");
    rules.dpt125 = lens.GetString("PRODUCT", "DPT125", "DPT125");
    rules.check = config::edition(config::Settings(&lens)).productCheck();
    rules.status = [&](long number) { progress.status(number); };
    rules.show = [&](const std::string& line) { progress.status(line); };
    rules.extension = set.rowsOf(Zu6Record::Extension) && !set.rowsOf(Zu6Record::Extension)->empty();
    rules.zuwOrderOptions = lens.getLogical("PRODUCT", "ZUW_OO", false);
    rules.filterDesc = lens.getLogical("PRODUCT", "FILTERDESC", true);
    DBF_Table* lenstype = tables::dbfTable("LENSTYPE");
    DBF_Table* ext = tables::dbfTable("EXT");
    if (lenstype && ext) {
      applyZu6RulesI(rules, *lenstype, *ext);
      applyZu6SupplierRules(rules, *lenstype, *ext);
    }
  }

  tables::CLOSE_DBF_TABLE(list);
  if (o.lReopen) tables::OPEN_DBF_TABLE(list, lens);
  // An open order window's frame page reloads its frames from the new tables.
  if (platform::programVariables().get("oB_Frame01").isObject()) pub().lPubFrameLoad = true;

  if (priceCopy && priceType != "QUORVANE" && !copied.empty())
    ZIPFILE(copied, kPriceFolder + result.cSupplier + "_ZU6.zip");
  if (o.lMsg) platform::showMessage(text(7151));
  result.lDone = true;
  return result;
}

}  // namespace orv::catalogue::zu6
