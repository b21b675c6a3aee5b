/*
 * Finds the PDF template for a supplier, produces its form data on one of three roads and has the
 * desktop open the result. SHOWPRICELISTPDF checks the names and the template, asks about coding
 * in mode 1 and then picks the road from the settings; the other entry points go straight to one
 * road. The two converter roads first see to an XML price list and then run the outside converter.
 * A road that fails shows a message and opens nothing.
 */
#include "pricing/retail/PriceListPdf.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "pricing/retail/PdfFields.h"
#include "pricing/retail/PriceListForm.h"
#include "pricing/retail/RetailPrices.h"

namespace orv::pricing::retail {

namespace fs = std::filesystem;
using platform::Value;

namespace {

// Numbers of the message texts fetched through config::text.
constexpr long kTextCodedQuestion = 10200;
constexpr long kTextTitle = 10029;
constexpr long kTextNoTemplate = 10201;
constexpr long kTextRefusedName = 97505;
constexpr long kTextNoFormData = 97506;

// Ends in a backslash, so file names are appended directly.
const std::string kFolder = "PRICELIST\\";

// Only a value that is not text takes the default; an empty text stays empty.
std::string textOr(const Value& v, const std::string& dflt) { return v.isText() ? v.text() : dflt; }

std::string defaultTemplate() { return config::priceSettings().text("PRICELIST", "TEMPLATE"); }
std::string defaultSupplier() { return config::firstSupplierCode(config::lensSettings()); }
// NIL means column 2; a fraction is cut off, so 1.9 reads as 1.
int modeOf(const Value& mode) { return mode.isNil() ? 2 : static_cast<int>(mode.number()); }

// Both names become parts of file names and converter arguments.
bool namesAccepted(std::initializer_list<std::string> names) {
  // Stops at the first refused name, so the user sees one message even if both are bad.
  for (const std::string& name : names)
    if (!isPriceListName(name)) {
      platform::showMessage(config::text(kTextRefusedName, {config::LangParam::Named{"NAME", name}}));
      return false;
    }
  return true;
}

void noFormData(const std::string& form, const std::string& why) {
  platform::showMessage(config::text(
      kTextNoFormData,
      {config::LangParam::Named{"NAME", kFolder + form + ".xfdf"}, config::LangParam::Named{"REASON", why}}));
}

// The name of an existing file of PRICELIST\ as the disk spells it, so that
// "AB_zu6.XML" reaches a converter that opens names exactly.
std::string onDisk(const std::string& name) { return platform::hostPath(kFolder + name).filename().string(); }

// Expects the form data to be complete on disk, so every road calls it last.
void openFormData(const std::string& form) {
  platform::currentLauncher()->openDocument(kFolder + form + ".xfdf");
}

// An existing XML price list is used as it is, whatever its age; one is made only when the file is
// missing.
void ensureXmlPriceList(const std::string& supplier) {
  if (platform::fileExists(kFolder + supplier + "_zu6.xml")) return;
  std::string why;
  convertPriceList(supplier, why);  // a failure shows as missing form data below
}

// Runs the form converter; true when it finished and left the form data.
// An older form data file is removed first so that it is never shown as new.
bool convertForm(const std::string& form, const std::string& supplier) {
  const fs::path data = platform::hostPath(kFolder + form + ".xfdf");
  std::error_code ec;
  platform::removeName(data);
  platform::LaunchOptions options;
  // The checks below need a finished run: without waiting, the form data might not be there yet.
  options.wait = true;
  // Made absolute, so the converter's folder does not depend on how a relative path is resolved at
  // its start.
  options.workingFolder = fs::absolute(platform::hostPath(kFolder), ec);
  options.timeout = formConverterTimeout();
  const platform::LaunchResult result = platform::currentLauncher()->run(
      kFormConverter, {onDisk(supplier + "_zu6.XML"), onDisk(form + ".pdf"), "25", "_", "x"}, options);
  // Covers a converter that could not be started as well as one that ran out of time; only a
  // timeout gets its own wording.
  if (!result.ok() || result.status != platform::LaunchStatus::Finished) {
    platform::removeName(data);  // what a stopped run left
    noFormData(form, result.timedOut ? "the form converter did not end in time" : result.error);
    return false;
  }
  // A run can finish without writing anything. As the old file was removed at the start, a file
  // found here comes from this run.
  if (!platform::fileExists(kFolder + form + ".xfdf")) {
    noFormData(form, "the form converter wrote none");
    return false;
  }
  return true;
}

// Stores the answer under the section and key that GETORDERPRICE reads in mode 1, so it has to run
// before that. Any answer but Yes is stored as false, and without user settings the answer is
// dropped.
void askCoding() {
  const platform::MessageAnswer answer =
      platform::confirm(config::text(kTextCodedQuestion) + "?", config::text(kTextTitle),
                        platform::MessageButtons::YesNo, platform::MessageIcon::Exclamation, 1);
  if (config::TIniFile* user = pub().oUserIni.get())
    user->setLogical("PRICELIST", "EKCODED", answer == platform::MessageAnswer::Yes);
}

// The field names come from the template itself; GETPDFFIELDS adds ".pdf", so the path is passed
// without it. An empty why after a failure means that the write failed, not a catalogue table.
void formDataRoad(const std::string& form, const std::string& supplier, int mode) {
  std::string why;
  if (!GETORDERPRICE(form, kFolder, GETPDFFIELDS(kFolder + form), supplier, mode, &why)) {
    noFormData(form, why.empty() ? "the file could not be written" : why);
    return;
  }
  openFormData(form);
}

// The order is fixed: the converter needs the XML list, the pricing needs the field names in the
// converter's output, and opening needs the priced file. convertForm has already shown its message
// when it returns false.
void workaroundRoad(const std::string& form, const std::string& supplier) {
  ensureXmlPriceList(supplier);
  if (!convertForm(form, supplier)) return;
  std::string why;
  if (!GETORDERPRICEWORKAROUND(form, kFolder, &why)) {
    noFormData(form, why.empty() ? "the file could not be written" : why);
    return;
  }
  openFormData(form);
}

// The converter's own values are shown unchanged here.
void converterRoad(const std::string& form, const std::string& supplier) {
  ensureXmlPriceList(supplier);
  if (convertForm(form, supplier)) openFormData(form);
}

}  // namespace

// The ranges are spelled out, so accented letters, blanks, colons and path separators are refused
// whatever the locale. Single points are allowed: "A.B" passes, "A..B" does not.
bool isPriceListName(std::string_view name) {
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-' || c == '.' || c == '+'))
      return false;
  return name.find("..") == std::string_view::npos;
}

// Fractions count, so 0.5 gives 500 ms; 0 or a negative number gives 300000 ms.
std::chrono::milliseconds formConverterTimeout() {
  const double seconds = config::priceSettings().number("PRICELIST", "CONVERTERTIMEOUT", 300);
  return std::chrono::milliseconds(static_cast<long long>((seconds > 0 ? seconds : 300) * 1000));
}

Value SHOWPRICELISTPDF(const Value& templateName, const Value& supplierGiven, const Value& modeGiven) {
  // An empty template name falls back to the configured one, but an empty supplier text is kept,
  // since textOr replaces only values that are not text.
  const std::string name =
      templateName.isText() && !templateName.text().empty() ? templateName.text() : defaultTemplate();
  const std::string supplier = textOr(supplierGiven, defaultSupplier());
  const int mode = modeOf(modeGiven);
  // Checked before the names are joined into a path: supplier "AB" and template "List" give
  // "PRICELIST\AB_List.pdf".
  if (!namesAccepted({supplier, name})) return Value(false);
  const std::string form = supplier + "_" + name;
  // Tested before the coding question, so the user is not asked about a list that cannot be shown.
  if (!platform::fileExists(kFolder + form + ".pdf")) {
    platform::showMessage(config::text(kTextNoTemplate) + ": " + kFolder + form + ".pdf");
    return Value(false);
  }
  // Asked on every road; only the form-data road reads the answer.
  if (mode == 1) askCoding();
  // Read after the question. WORKAROUND counts only when TYPE is set to something other than
  // "QUORVANE"; a missing TYPE takes the form-data road.
  const config::Settings prices = config::priceSettings();
  if (prices.text("PRICELIST", "TYPE", "QUORVANE") == "QUORVANE")
    formDataRoad(form, supplier, mode);
  else if (prices.logical("PRICELIST", "WORKAROUND", false))
    workaroundRoad(form, supplier);
  else
    converterRoad(form, supplier);
  return {};
}

// The form name is used whole, without the supplier in front. The template's existence is not
// tested here.
void SHOWPRICELISTPDFQUORVANE(const Value& formGiven, const Value& supplierGiven, const Value& mode) {
  const std::string form = textOr(formGiven, defaultTemplate());
  const std::string supplier = textOr(supplierGiven, defaultSupplier());
  if (namesAccepted({form, supplier})) formDataRoad(form, supplier, modeOf(mode));
}

// The mode is accepted but not used, since this road always prices from column 2.
void SHOWPRICELISTPDFWORKAROUND(const Value& formGiven, const Value& supplierGiven, const Value&) {
  const std::string form = textOr(formGiven, defaultTemplate());
  const std::string supplier = textOr(supplierGiven, defaultSupplier());
  if (namesAccepted({form, supplier})) workaroundRoad(form, supplier);
}

// Supplier and mode are left NIL, so the defaults of SHOWPRICELISTPDF apply.
void SHOWPRICELISTPDF2() { SHOWPRICELISTPDF(Value(std::string("Sample2"))); }

}  // namespace orv::pricing::retail
