/*
 * Computes a supplier's retail prices from the purchase prices in PRICE1 and writes them into the
 * edition's price column. retailFactors condenses the stored parameters into factors and fixed
 * amounts, calculateRetailPrices walks the lens and option tables with them, and CALCULATEPRICE
 * does the arithmetic and rounding for each row. Table prices are digit texts in hundredths, while
 * the stored amounts are whole currency units and are multiplied by 100 on use. RetailRun carries
 * counts and failures from the walk to the log and the closing message. Where the settings ask for
 * it, a complete run ends with the export and conversion of a price list.
 */
#include "pricing/retail/RetailPrices.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "catalogue/Zu6Dictionary.h"
#include "catalogue/zu6/Zu6DbfRows.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/WalkWatch.h"
#include "platform/FileRights.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "pricing/retail/RetailEdition.h"
#include "pricing/retail/RetailParameters.h"
#include "tables/DbfTables.h"
#include "util/ZipArchive.h"

namespace orv::pricing::retail {

namespace fs = std::filesystem;
using config::TIniFile;
using data::DBF_Table;
using platform::Value;

namespace {

constexpr std::string_view kConverter = "PRICELIST\\sf62xml.exe";
// These are all eight codes lensClass can build. calculateRetailPrices uses its search result
// without testing for the end, so a new letter there needs its entries here.
constexpr std::array<const char*, 8> kClasses = {"MES", "MMS", "NES", "NMS", "MEI", "MMI", "NEI", "NMI"};

// Texts of the closing message beyond text 10030.
constexpr long kTextLocked = 97501;
constexpr long kTextUnreadable = 97502;
constexpr long kTextNoTables = 97503;
constexpr long kTextExportFailed = 97504;
constexpr long kTextCutShort = 98739;

// A stored parameter in its two readings: the first takes plain numbers
// only, the second deciphers.
struct Reading {
  std::string stored;
  bool enciphered = false;
  double first = 0;
  // A plain value has no other reading, so it returns the first one again.
  double second() const { return enciphered ? platform::leadingNumber(DECRYPTPARVALUE(stored)) : first; }
};

Reading readParameter(const TIniFile* user, const std::string& section, std::string_view key) {
  Reading r;
  if (user) r.stored = platform::allTrim(user->GetString(section, key));
  r.enciphered = isEnciphered(r.stored);
  // An enciphered value keeps first at 0, and that 0 is what makes single and pair turn to the
  // second reading.
  if (!r.enciphered) r.first = platform::leadingNumber(r.stored);
  return r;
}

double single(const TIniFile* user, const std::string& section, std::string_view key) {
  const Reading r = readParameter(user, section, key);
  return r.first == 0 ? r.second() : r.first;
}

// Both values of a pair are deciphered only when both read 0 at first.
std::pair<double, double> pair(const TIniFile* user, const std::string& section, std::string_view a,
                               std::string_view b) {
  const Reading ra = readParameter(user, section, a), rb = readParameter(user, section, b);
  // One plain value is enough to keep the pair in its first reading: a plain 8 beside an
  // enciphered 5 gives {8, 0}.
  if (ra.first == 0 && rb.first == 0) return {ra.second(), rb.second()};
  return {ra.first, rb.first};
}

bool allDigits(std::string_view t) {
  return !t.empty() &&
         std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Prices are stored with leading zeros: 12950, which is 129.50, becomes "0012950".
std::string priceText(std::int64_t price) { return platform::padL(std::to_string(price), 7, '0'); }

std::string text(const DBF_Table& t, std::string_view field) {
  const Value v = const_cast<DBF_Table&>(t).fieldGet(field);
  return v.isText() ? v.text() : std::string();
}

// Writes the retail price of the current row under its lock; counts a row
// it must leave.
class RowWriter {
 public:
  RowWriter(DBF_Table& table, const char* field, RetailRun& run)
      : table_(table), field_(table.fieldIndex(field)), run_(run) {}
  // False when the row was kept.
  template <class Price>
  bool write(Price price) {
    // The number is kept so that the unlock names the same record as the lock.
    const long record = table_.recNo();
    if (!table_.tryLock(record)) {
      ++run_.locked;
      return false;
    }
    // Read only once the lock is held, so the retail price is worked out from the purchase price
    // the row has at the time of writing.
    const std::string purchase = platform::allTrim(text(table_, "PRICE1"));
    bool written = false;
    // The digit test keeps blanks and signs from std::stoll, and seven digits keep the number well
    // within its range.
    if (allDigits(purchase) && purchase.size() <= 7) {
      const std::int64_t retail = price(std::stoll(purchase));
      if (retail >= 0 && retail <= kMaxPrice) written = table_.fieldPut(field_, Value(priceText(retail)));
    }
    // Counts an unusable purchase price, a result outside 0 to kMaxPrice and a failed write alike;
    // in each case the old retail price stays.
    if (!written) ++run_.unreadable;
    table_.unlock(record);
    return written;
  }

 private:
  DBF_Table& table_;
  int field_;
  RetailRun& run_;
};

// The code becomes part of the archive and XML names, so separators and ".." are refused to keep
// those files in PRICELIST. An empty code passes and gives "_ZU6.zip".
bool isFileNamePart(const std::string& code) {
  return code.find_first_of("/\\:*?\"<>|") == std::string::npos && code.find("..") == std::string::npos;
}

void logRun(const std::string& supplier, const RetailRun& run) {
  config::VQ_Log log(config::lensSettings().text("PATH", "LOG", "LOG\\"), "RetailPrice", "DAILY", false);
  log.create(1);
  if (!run.tablesOpen) {
    log.write("retail prices \"" + supplier + "\": the ZU6 work areas are not open, nothing written");
    return;
  }
  log.write("retail prices \"" + supplier + "\": " + std::to_string(run.lensRows) + " lens rows, " +
            std::to_string(run.optionRows) + " option rows written; " + std::to_string(run.locked) +
            " locked, " + std::to_string(run.unreadable) + " out of range kept");
  if (run.exportAsked && !run.failure.empty())
    log.write("retail prices \"" + supplier + "\": " + run.failure);
  if (!run.cutShort.empty()) log.write("retail prices \"" + supplier + "\": " + run.cutShort);
}

}  // namespace

// Runs the converter in a working folder of its own and moves the XML into PRICELIST only after it
// ended with code 0 and left the expected file. On failure why holds the reason and an existing
// XML is not replaced.
bool convertPriceList(const std::string& supplier, std::string& why) {
  const fs::path folder = fs::absolute(platform::hostPath("PRICELIST\\"));
  static std::atomic<int> runs{0};
  // The process number separates programs running at once, the counter the calls within one
  // program.
  const fs::path work = folder / (".sf62xml-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  std::error_code ec;
  // Process numbers come round again, so a folder of that name may be left from an earlier run;
  // its old XML must not pass for the new one.
  platform::removeTree(work);
  if (platform::makeFolders(work) != 0) {
    why = "cannot make the converter's folder";
    return false;
  }
  const fs::path archive = fs::absolute(platform::hostPath("PRICELIST\\" + supplier + "_ZU6.zip"));
  platform::LaunchOptions options;
  options.wait = true;
  options.workingFolder = work;
  const platform::LaunchResult result =
      platform::currentLauncher()->run(kConverter, {archive.string()}, options);
  bool ok = false;
  // The exit code is looked at only after a finished run; before that it says nothing about the
  // conversion.
  if (!result.ok() || result.status != platform::LaunchStatus::Finished) {
    why = "the converter did not run: " + result.error;
  } else if (result.exitCode != 0) {
    why = "the converter ended with code " + std::to_string(result.exitCode);
  } else {
    const fs::path made = platform::resolveIn(work, supplier + "_zu6.xml");
    if (!fs::is_regular_file(made, ec)) {
      why = "the converter left no " + supplier + "_zu6.xml";
    } else {
      const fs::path target = platform::hostPath("PRICELIST\\" + supplier + "_zu6.xml");
      platform::keepRightsOf(made, target);
      if (const int err = platform::renameName(made, target); err != 0)
        why = "cannot replace PRICELIST\\" + supplier + "_zu6.xml: " + std::strerror(err);
      else
        ok = true;
    }
  }
  // Reached by every outcome from the launch on, so a failed conversion leaves its folder behind
  // no more than a successful one.
  platform::removeTree(work);
  return ok;
}

// Looks for the step whose start is at or below the purchase price while the next start is above
// it. With starts 0 and 5000, 4999 uses the first step and 5000 the second. Steps must rise by
// start; a price below the first start comes back unchanged.
std::int64_t CALCULATEPRICE(std::int64_t purchase, const std::vector<PriceStep>& steps) {
  std::vector<PriceStep> table = steps;
  // Closes the last step: 10000000 is the first number beyond seven digits, and the loop can look
  // at table[i + 1] without running over the end.
  table.push_back({10000000, 0, 0, 1});
  for (std::size_t i = 0; i + 1 < table.size(); ++i) {
    const PriceStep& row = table[i];
    if (row.start > purchase || table[i + 1].start <= purchase) continue;
    // Six decimals are far below a hundredth and hide the binary noise of
    // the product before the rounding decides.
    const double n = platform::roundHalfAway(row.factor * static_cast<double>(purchase) + row.fixed, 6);
    // One above the limit makes RowWriter leave the row and count it, instead of casting a value
    // that fits no integer.
    if (!std::isfinite(n)) return kMaxPrice + 1;
    switch (row.rounding) {
      case 1:
        return static_cast<std::int64_t>(platform::roundHalfAway(n, 0));
      case 2:
        // To the nearest ten: 1234 gives 1230 and 1235 gives 1240.
        return static_cast<std::int64_t>(platform::roundHalfAway(n / 10, 0)) * 10;
      default: {
        const double step = row.rounding == 3 ? 50 : 100;
        double m = n / step;
        // A positive amount between two steps goes up, an exact multiple stays: with step 50, 1200
        // stays and 1201 becomes 1250; with step 100, 1201 becomes 1300.
        if (m != std::trunc(m)) m = std::trunc(m) + 1;
        return static_cast<std::int64_t>(m) * static_cast<std::int64_t>(step);
      }
    }
  }
  return purchase;
}

// Each letter has one matching value and a fallback: "1", "0", "I" give "MEI", while three blank
// fields give "NMS".
std::string lensClass(std::string_view type, std::string_view lgroup, std::string_view type1) {
  std::string code;
  code += type == "1" ? 'M' : 'N';
  code += lgroup == "0" ? 'E' : 'M';
  code += type1 == "I" ? 'I' : 'S';
  return code;
}

RetailFactors retailFactors(const std::string& supplier) {
  const TIniFile* user = pub().oUserIni.get();
  const std::string section = parameterSection(supplier);
  const double A = single(user, section, "AUFSCHLAG");
  const double P = single(user, section, "PERSONALKOSTEN");
  const double V = single(user, section, "MEHRWERTSTEUER");
  const double R = single(user, section, "RABATT");
  const double G = single(user, section, "GRENZELOGISTIKZUSCH");
  const double K = single(user, section, "KREDITKARTENKOMM");
  const double I = single(user, section, "INDEX");
  const double Io = single(user, section, "INDEXOPT");
  const double Z = single(user, section, "RISIKOZUSCHLAG");
  const Reading D = readParameter(user, section, "RUNDUNG");
  const Reading X = readParameter(user, section, "AKTIONABZUG");
  const auto [L1, L2] = pair(user, section, "LOGISTIKZUSCHLAG1", "LOGISTIKZUSCHLAG2");
  const auto [Be, Bm] = pair(user, section, "ESZEITBERATUNG", "MSZEITBERATUNG");
  const auto [Ae, Am] = pair(user, section, "ESZEITATELIER", "MSZEITATELIER");
  const auto [Ie, Im] = pair(user, section, "ESZEITINDIVIDUAL", "MSZEITINDIVIDUAL");

  // Percentages become multipliers: V = 8 gives v = 1.08, R = 10 gives r = 0.9 and Z = 5 gives z =
  // 0.05.
  const double k = (K + 100) / 100, z = Z / 100, v = (V + 100) / 100, r = (100 - R) / 100;
  RetailFactors f;
  f.logistics1 = L1 * (I + z) * k * v;
  f.logistics2 = L2 * (I + z) * k * v;
  // P is an hourly rate and the times are minutes: P = 120 and Ae = 15 give 30 before the
  // surcharges. The risk share z is added to these two amounts but not to the four below.
  const double ae = P / 60 * Ae * k * v * (1 + z), am = P / 60 * Am * k * v * (1 + z);
  const double be = P / 60 * Be * k * v, bm = P / 60 * Bm * k * v;
  const double ie = P / 60 * Ie * k * v, im = P / 60 * Im * k * v;
  for (std::size_t i = 0; i < kClasses.size(); ++i) {
    ClassValues& c = f.classes[i];
    c.code = kClasses[i];
    // The discount r lowers the index only, not the risk share. With I = 2, Z = 5, R = 10, K = 0
    // and V = 8, an M class gets (1.8 + 0.05) * 1.08 = 1.998 and an N class 2.05 * 1.08 = 2.214.
    c.factor = (c.code[0] == 'M' ? r * I + z : I + z) * k * v;
    const bool single = c.code[1] == 'E';
    c.time = single ? ae + be : am + bm;
    if (c.code[2] == 'I') c.time += single ? ie : im;
    // Added last, so the markup A is not raised by k and v.
    c.time += A;
  }
  f.limit = G;
  f.optionFactor = (config::edition().retailOptionIndex() ? Io : I) * k * v;
  // The deduction and the rounding are taken in their plain reading only; saveParameters writes
  // RUNDUNG unenciphered. A rounding other than 1 to 3 acts in CALCULATEPRICE like 4.
  f.promotion = X.first;
  f.rounding = static_cast<int>(D.first);
  if (user)
    for (const std::string& lens : user->getComponents(supplier + "PRICCALCAKTION", "TYP", 3))
      if (!platform::allTrim(lens).empty()) f.promotionLenses.push_back(platform::allTrim(lens));
  return f;
}

// Walks the lens types with their price rows, then the option prices, and returns what happened
// instead of reporting it. All three work areas must be open, or no row is touched. An empty
// supplier stands for every supplier.
RetailRun calculateRetailPrices(const std::string& supplier) {
  RetailRun run;
  const auto types = DBF_Table::attach("LENSTYPE");
  const auto prices = DBF_Table::attach("LENSPRICE");
  const auto options = DBF_Table::attach("OPTPRICE");
  if (!types || !prices || !options) {
    run.tablesOpen = false;
    return run;
  }
  // Created before the first table is walked, so that its verdict after the commits covers both
  // walks.
  const data::WalkWatch watch;
  // Read once, so all rows of the run are priced with the same parameters.
  const RetailFactors f = retailFactors(supplier);
  const config::Edition installed = config::edition();
  const char* column = retailPriceInPrice2(installed) ? "PRICE2" : "PRICE5";
  const std::string wanted = platform::allTrim(supplier);

  types->clearFilter();
  bool inScope = true;
  if (wanted.empty()) {
    types->setOrder(0);
    types->goTop();
  } else {
    types->setOrder(1);
    // Places the table on the supplier's first row. The loop stops at the first row with another
    // code, which relies on order 1 keeping a supplier's rows together.
    inScope = types->seekKey(Value(supplier));
  }
  prices->setOrder(1);
  prices->goTop();
  RowWriter lensWriter(*prices, column, run);
  while (inScope && !types->eof()) {
    const std::string supp = text(*types, "SUPPCODE");
    if (!wanted.empty() && platform::allTrim(supp) != wanted) break;
    // Built from the untrimmed fields, as is the comparison in the inner loop; trimming just one
    // side would make the keys differ.
    const std::string key = supp + text(*types, "LENSCODE");
    if (prices->seekKey(Value(key))) {
      const std::string cls = lensClass(text(*types, "TYPE"), text(*types, "LGROUP"), text(*types, "TYPE1"));
      const ClassValues& values = *std::find_if(f.classes.begin(), f.classes.end(),
                                                [&](const ClassValues& c) { return c.code == cls; });
      const std::string lens = platform::allTrim(text(*types, "LENSCODE"));
      const bool promoted =
          std::find(f.promotionLenses.begin(), f.promotionLenses.end(), lens) != f.promotionLenses.end();
      // A deduction of 15 gives 0.85; one above 100 gives 0 and not a negative price.
      const double q = promoted ? std::max(0.0, 1 - f.promotion / 100) : 1;
      const bool typeOne = text(*types, "TYPE") == "1";
      // Several price rows can share one lens key, and each is priced from its own PRICE1.
      while (!prices->eof() && text(*prices, "SUPPCODE") + text(*prices, "LENSCODE") == key) {
        if (lensWriter.write([&](std::int64_t p) {
              double fixed = values.time * q * 100;
              // Only lenses whose TYPE is not "1" bear logistics. With a limit of 50, a purchase
              // price of 4999 takes logistics1 and one of exactly 5000 takes logistics2.
              if (!typeOne)
                fixed += (static_cast<double>(p) < f.limit * 100 ? f.logistics1 : f.logistics2) * q * 100;
              // q is in both the factor and the fixed amount, so the deduction applies to the
              // whole price before rounding. The single step starts at 0 and so fits any price
              // RowWriter passes.
              return CALCULATEPRICE(p, {{0, values.factor * q, fixed, f.rounding}});
            }))
          ++run.lensRows;
        // Moves on even when the row was kept; a locked row would otherwise hold the loop forever.
        prices->skip();
      }
    }
    types->skip();
  }
  // The walk over all suppliers switched to order 0; the shared work area is given back in order
  // 1.
  types->setOrder(1);

  options->setOrder(1);
  options->goTop();
  inScope = wanted.empty() || options->seekKey(Value(supplier));
  RowWriter optionWriter(*options, column, run);
  while (inScope && !options->eof()) {
    if (!wanted.empty() && platform::allTrim(text(*options, "SUPPCODE")) != wanted) break;
    if (optionWriter.write([&](std::int64_t p) {
          // Options get neither a fixed amount nor the promotion deduction.
          return CALCULATEPRICE(p, {{0, f.optionFactor, 0, f.rounding}});
        }))
      ++run.optionRows;
    options->skip();
  }
  // Both tables are committed before the export below reads the prices.
  prices->commit();
  options->commit();
  // A table read short left rows at their old price: no price list is made of them.
  if (watch.failed()) {
    run.cutShort = watch.error();
    return run;
  }

  const bool priceLists = config::lensSettings().logical("CONFIGURATION", "PRICELIST", false);
  if (priceLists && exportsPriceFiles(installed) &&
      config::priceSettings().text("PRICELIST", "TYPE", "QUORVANE") != "QUORVANE") {
    // Set before the first attempt, so that the log and the closing message can name a failure at
    // any later stage.
    run.exportAsked = true;
    if (!isFileNamePart(supplier))
      run.failure = "the supplier code is no file name";
    else if ((run.exported = exportPriceFiles(supplier, &run.failure)))
      run.converted = convertPriceList(supplier, run.failure);
  }
  return run;
}

// Starts with the general outcome and adds a line for each kind of kept row that occurred and for
// a failed export. A run without open tables gets its own text alone.
std::string closingMessage(const RetailRun& run) {
  if (!run.tablesOpen) return config::text(kTextNoTables);
  std::string message =
      run.cutShort.empty() ? config::text(10030) : config::text(kTextCutShort, {run.cutShort});
  auto line = [&](long number, long count) {
    message += "\n" + config::text(number, {config::LangParam::Named{"COUNT", std::to_string(count)}});
  };
  if (run.locked) line(kTextLocked, run.locked);
  if (run.unreadable) line(kTextUnreadable, run.unreadable);
  if (run.exportAsked && !run.converted)
    message += "\n" + config::text(kTextExportFailed, {config::LangParam::Named{"REASON", run.failure}});
  return message;
}

bool CALCPRICECH(const std::string& supplier) {
  const RetailRun run = calculateRetailPrices(supplier);
  logRun(supplier, run);
  platform::showMessage(closingMessage(run));
  // True says only that the run ended; locked rows and failures show in the message and the log.
  return true;
}

bool exportPriceFiles(const std::string& supplier, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // Tested here as well because EXPORTPRICES comes straight to this function with the caller's
  // code.
  if (!isFileNamePart(supplier)) return fail("the supplier code is no file name");
  const auto files =
      catalogue::zu6DataFiles(catalogue::zu6LayoutOf("6.3"), catalogue::zu6FrameSettingsFromIni());
  DBF_Table* lens = tables::dbfTable("LENSPRICE");
  DBF_Table* options = tables::dbfTable("OPTPRICE");
  // The size test covers the use of files[11] below.
  if (!lens || !options || !lens->aStruc || !options->aStruc || files.size() < 12)
    return fail("the ZU6 price tables are not open");
  platform::makeFolders(platform::hostPath("PRICELIST\\"));
  // Both data files must be complete before they are packed; a failure here leaves the archive
  // unwritten.
  if (!catalogue::zu6::FILL_DBF_FILE(*lens, "PRICELIST\\LensPrice.dat", files[2].fields) ||
      !catalogue::zu6::FILL_DBF_FILE(*options, "PRICELIST\\OptionsPrice.dat", files[11].fields))
    return fail("cannot write the price files in PRICELIST\\");
  if (!util::ZIPFILE(std::vector<std::string>{"PRICELIST\\LensPrice.dat", "PRICELIST\\OptionsPrice.dat"},
                     "PRICELIST\\" + supplier + "_ZU6.zip"))
    return fail("cannot write PRICELIST\\" + supplier + "_ZU6.zip");
  return true;
}

// The result and the reason are dropped; a caller that needs them uses exportPriceFiles.
void EXPORTPRICES(const std::string& supplier) { exportPriceFiles(supplier); }

bool CALCALLPRICECH() {
  std::vector<std::vector<std::string>> list;
  if (pub().oPriceIni) list = pub().oPriceIni->getComponentArray("SUPPLIER", "LIST");
  // Without a supplier list there is still one run, with an empty code, which prices all rows at
  // once.
  if (list.empty()) list.push_back({"", ""});
  // The first part of an entry is the supplier code. Each entry is a full run with its own log
  // lines and closing message.
  for (const auto& entry : list) CALCPRICECH(entry.empty() ? std::string() : entry.front());
  return true;
}

}  // namespace orv::pricing::retail
