#include "catalogue/zu6/Zu6SqlImport.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "catalogue/Zu6Set.h"
#include "catalogue/zu6/Zu6ImportEdition.h"
#include "catalogue/zu6/Zu6InputCheck.h"
#include "catalogue/zu6/Zu6RuleSupport.h"
#include "catalogue/zu6/Zu6SalesFill.h"
#include "catalogue/zu6/Zu6SqlFill.h"
#include "catalogue/zu6/Zu6SqlRules.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlTransaction.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "util/ZipArchive.h"

namespace orv::catalogue::zu6 {
using util::UNZIPFILE;

using data::RecordPtr;
using data::SQL_Connection;
using data::SQL_Update;
using data::SqlWhere;

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr const char* kImportFolder = "IMPORT\\";

Zu6Rows rowsOf(const platform::Array& records) {
  Zu6Rows out;
  out.reserve(records.size());
  for (const Value& r : records) {
    std::vector<std::string> row;
    if (r.isArray())
      for (size_t i = 1; i <= r.array()->size(); ++i) row.push_back(field(r, i));
    out.push_back(std::move(row));
  }
  return out;
}

std::string threeChars(const std::string& code) {
  return platform::padR(platform::upper(platform::allTrim(code)), 3).substr(0, 3);
}

// "FILE, line n, field F: what is wrong".
std::string faultWords(const Zu6InputFault& fault) {
  if (fault.defect == Zu6Defect::MissingHead) return fault.fileName + ": the file is missing";
  std::string where = fault.fileName + ", line " + std::to_string(fault.line);
  if (!fault.field.empty()) where += ", field " + fault.field;
  switch (fault.defect) {
    case Zu6Defect::ShortLine:
      return where + ": too short";
    case Zu6Defect::BadDate:
      return where + ": not a valid date";
    case Zu6Defect::LoneCr:
      return where + ": ends in CR alone; lines end in CR LF or LF";
    case Zu6Defect::CutLine:
      return where + ": the file ends inside it, it was cut short";
    case Zu6Defect::SameKey:
      return where +
             (fault.firstFile.empty()
                  ? ": the same key as line "
                  : ": makes an extension row with the key of " + fault.firstFile + " line ") +
             std::to_string(fault.firstLine);
    default:
      return where + ": not a number";
  }
}

class Status {
 public:
  Status(platform::StatusWindow* given, bool show) : window_(given), show_(show) {
    if (!window_ && show_) {
      own_ = platform::openStatusWindow();
      own_->startLight();
      window_ = own_.get();
    }
  }
  void operator()(const std::string& text) {
    if (show_ && window_) window_->setStatus(text);
  }
  // The window the row lines of an incremental fill go to.
  platform::StatusWindow* window() const { return window_; }
  void close() {
    if (show_ && window_) window_->close();
  }

 private:
  platform::StatusWindow* window_;
  bool show_;
  std::unique_ptr<platform::StatusWindow> own_;
};

class Silent final : public platform::StatusWindow {
 public:
  void setTitle(std::string_view) override {}
  void setStatus(std::string_view) override {}
  void close() override {}
};

// Steps that write the catalogue; false at the first statement that fails.
bool writeCatalogue(Zu6Set& set, const Zu6SqlImportOptions& o, const std::shared_ptr<SQL_Connection>& conn,
                    Status& status) {
  const bool addToFirst = addsToFirstCatalogueFile(config::edition());
  // Rows derived from a delivered file replace those of the last import (a
  // second import would otherwise meet its own keys); they go before the
  // extension file is written, so the rows it delivers stay.
  {
    SQL_Update ext("zu6_extension", conn);
    for (size_t i = 0; i < set.files.size(); ++i) {
      const char* codetype = set.files[i].record == Zu6Record::OrderOptions       ? "OOP"
                             : set.files[i].record == Zu6Record::CodeSubstitution ? "CDS"
                             : set.files[i].record == Zu6Record::ProductGroup     ? "GRZ"
                                                                                  : nullptr;
      if (codetype && set.present[i] &&
          !ext.Delete(SqlWhere::pairs({{"suppcode", o.cSupplier}, {"codetype", codetype}})))
        return false;
    }
  }
  // Frames and packages come with the frame import; these files are not
  // taken from a price list.
  const size_t catalogueFiles = std::min<size_t>(set.files.size(), 15);
  for (size_t i = 0; i < catalogueFiles; ++i) {
    const Zu6FileEntry& f = set.files[i];
    if (!set.present[i] || f.alias.empty()) continue;
    const bool incremental = o.lIncremental || (addToFirst && i == 0);
    Zu6Rows rows;
    if (f.alias == "HEAD") {
      // Every known header field gets its row, delivered or not.
      for (const Zu6HeaderEntry& h : set.header) rows.push_back({h.name, h.value, h.label});
    } else {
      status("Fill " + f.sqlTable + " ...");
      rows = rowsOf(set.rows[i]);
    }
    const bool ok = incremental ? FILLSQLINCREMENTAL(f.sqlTable, rows, f.fields, o.cSupplier,
                                                     f.alias == "HEAD" ? std::vector<int>{1} : f.keys,
                                                     status.window(), !(addToFirst && i == 0), conn)
                                : FILLSQLFROMARRAY(f.sqlTable, rows, f.fields, o.cSupplier, conn);
    if (!ok) return false;
  }

  status("Fill Extension ...");
  static const platform::Array kNone;
  auto rowsFor = [&](Zu6Record r) -> platform::Array& {
    platform::Array* rows = set.rowsOf(r);
    return rows ? *rows : const_cast<platform::Array&>(kNone);
  };
  platform::Array& groups = rowsFor(Zu6Record::ProductGroup);
  platform::Array& exts = rowsFor(Zu6Record::Extension);
  if (set.rowsOf(Zu6Record::ProductGroup) && set.rowsOf(Zu6Record::Extension)) numberGroups(groups, exts);

  SQL_Update ext("zu6_extension", conn);
  auto insert = [&](const char* codetype, const std::string& code, const std::string& codetype2,
                    const std::string& code2, const std::string& text) {
    RecordPtr rec = ext.Record();
    rec->set("suppcode", o.cSupplier);
    rec->set("codetype", codetype);
    rec->set("code", code);
    rec->set("codetype2", codetype2);
    rec->set("code2", code2);
    rec->set("text", text);
    return ext.insert(rec);
  };
  for (const Value& r : rowsFor(Zu6Record::OrderOptions))
    if (!insert("OOP", field(r, 2), field(r, 1), field(r, 3), field(r, 4))) return false;
  for (const Value& r : rowsFor(Zu6Record::CodeSubstitution))
    if (!insert("CDS", field(r, 2), field(r, 3), field(r, 4), field(r, 5) + field(r, 6))) return false;
  for (const Value& r : groups)
    if (!insert("GRZ", field(r, 4), field(r, 1), field(r, 2), field(r, 3))) return false;
  status("Fill Individual  ...");
  return true;
}

}  // namespace

bool IMP_SQL_ZU6(const Zu6SqlImportOptions& options) {
  // Supplier codes are three characters: the rows carry no more than those
  // (a longer parameter would not fit the tables' code column).
  Zu6SqlImportOptions o = options;
  o.cSupplier = o.cSupplier.substr(0, 3);
  const std::shared_ptr<SQL_Connection> conn = o.oConnection ? o.oConnection : pub().oSQLConnection;
  Status status(o.oStatus, o.lMsg);
  status("Import Pricelist ...");
  status("Delete Files ...");
  const Zu6FrameSettings frame = zu6FrameSettingsFromIni();
  platform::makeFolders(platform::hostPath(kImportFolder));
  for (const Zu6FileEntry& f : zu6DataFiles(Zu6Layout::Base, frame))
    platform::removeName(platform::hostPath(kImportFolder + f.fileName));

  // A damaged or cut archive is refused before anything is taken from it.
  status("Unzip File ...");
  if (!platform::fileExists(o.cArchive) || !util::TESTUNZIP(o.cArchive)) {
    platform::showMessage("Import of " + o.cArchive + " not possible: the archive is damaged or missing.");
    status.close();
    return false;
  }
  UNZIPFILE(o.cArchive, kImportFolder);
  // A damaged line is refused before a table is touched, as the DBF import
  // does: the supplier's previous rows stay.
  auto refuse = [&](const Zu6InputFault& fault) {
    platform::showMessage("Import of " + o.cArchive + " not possible: " + faultWords(fault) + ".");
    status.close();
    return false;
  };
  if (const Zu6InputFault fault =
          checkZu6Files(platform::hostPath(kImportFolder), zu6DataFiles(Zu6Layout::Base, frame));
      fault.defect != Zu6Defect::None)
    return refuse(fault);
  status("Import File ...");
  Zu6Set set = readZu6Set(platform::hostPath(kImportFolder), kZu6DefaultVersion, frame);
  status("Transform HEAD ...");

  status("Check supplier ...");
  const std::string maker =
      set.header.size() > kZu6HeaderManufacturer ? set.header[kZu6HeaderManufacturer].value : std::string();
  if (platform::allTrim(maker).empty()) {
    platform::showMessage("Import of " + o.cArchive +
                          " not possible: HEAD.DAT names no supplier (no manufacturer-code line).");
    status.close();
    return false;
  }
  if (!options.cSupplier.empty() && threeChars(maker) != threeChars(options.cSupplier)) {
    platform::showMessage("Wrong Supplier in Dataset! Import is not possible!");
    status.close();
    return false;
  }
  if (options.aSuppliers) {
    // In the words of the DBF import: a code the tables cannot key refuses
    // its own catalogue, no other.
    if (const std::string fault =
            config::supplierCodeFault(config::lensSettings(), *options.aSuppliers, maker);
        !fault.empty()) {
      platform::showMessage(fault + " " + config::text(10343) + "!");
      status.close();
      return false;
    }
    o.cSupplier = config::listedSupplier(*options.aSuppliers, maker);
    if (o.cSupplier.empty()) {
      platform::showMessage(platform::allTrim(maker) + ": " + config::text(10342) + "! " +
                            config::text(10343) + "!");
      status.close();
      return false;
    }
  }

  status("Transforming 6.9.1 -> 6.9.3  ...");
  convertZu6From691(set);
  // A table holds one row per key: a catalogue that gives one key twice is
  // refused whole, as the DBF import refuses it.
  if (const Zu6InputFault same = findSameKey(set.files, set.rows); same.defect != Zu6Defect::None)
    return refuse(same);

  bool extensionDelivered = false;
  for (size_t i = 0; i < set.files.size(); ++i)
    if (set.files[i].record == Zu6Record::Extension && set.present[i]) extensionDelivered = true;

  status("Import Data ...");
  {
    data::SqlTransaction catalogue(conn.get());
    if (!catalogue.began()) {
      platform::showMessage("Import of " + o.cArchive + " not possible: no database transaction.");
      status.close();
      return false;
    }
    if (!writeCatalogue(set, o, conn, status)) {
      // The previous catalogue stays whole; the user learns that this one was
      // not taken, once the transaction is closed.
      catalogue.rollback();
      status.close();
      platform::showMessage("Import of " + o.cArchive +
                            " failed; the previous catalogue is unchanged. The SQL log names the statement.");
      return false;
    }
    if (!catalogue.commit()) {
      status.close();
      platform::showMessage(
          "Import of " + o.cArchive +
          " could not be committed; the previous catalogue is unchanged. The SQL log names the "
          "statement.");
      return false;
    }
  }

  // The lens-type rules in a transaction of their own: the catalogue above
  // stays when they fail, and the user is told.
  Zu6SqlRuleInput rules;
  rules.set = &set;
  rules.supplier = o.cSupplier;
  rules.extensionDelivered = extensionDelivered;
  rules.status = [&](const std::string& text) { status(text); };
  rules.connection = conn;
  data::SqlTransaction ruleTransaction(*conn);
  if (!ruleTransaction.began() || !applyZu6SqlRules(rules)) {
    ruleTransaction.rollback();
    status.close();
    platform::showMessage("The lens-type rules of " + o.cArchive +
                          " failed and were undone; the catalogue tables were imported.");
    return false;
  }
  if (!ruleTransaction.commit()) {
    status.close();
    platform::showMessage("The lens-type rules of " + o.cArchive +
                          " could not be committed and were undone; the catalogue tables were imported.");
    return false;
  }

  if (config::lensSettings().logical("PRODUCT", "FILLSALES", false)) {
    // Without a window of the import the derivation would open its own and
    // end with a message: a silent import gives it one that shows nothing.
    Silent silent;
    FILLSALESFROMSF6(status.window() ? status.window() : &silent);
  }

  if (o.lMsg) {
    status.close();
    platform::showMessage(config::text(7151));
  }
  return true;
}

}  // namespace orv::catalogue::zu6
