// The server version check after start and sending, and the start-up
// reminder of what an earlier check found: per kind (program, product data,
// price list, frame data) a pending mark, a notice or the information
// window, and the download as the AUTO keys say.
#include <filesystem>
#include <system_error>

#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/AtomicWrite.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "transfer/Communication.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/ServerVersions.h"
#include "util/TextUtil.h"

namespace orv::transfer::update {

using config::text;
using platform::Value;

namespace {

// The values index both kKinds and the autoValue arrays, and CHECKPRICELISTINFO walks them from
// kProgram to kFrame, so their order must stay that of the table rows.
enum KindId { kProgram, kProduct, kPrice, kFrame };

// One row holds everything that differs between the kinds, so both checks below run the same steps
// for each. mark and autoKey are keys of the UPDATE section; stampKey is used only by the reminder
// of a LOCAL station.
struct Kind {
  const char* mark;
  const char* autoKey;
  const char* stampKey;
  long first, yes, message;  // notices: first + "." CR LF + yes or message
  const char* infoPrefix;    // information file: prefix + language + ".txt"
  const char* newsFile;
  const char* download;
};

// Rows stand in KindId order. Price list and frame data have null for the information and news
// files and therefore use plain notices only.
constexpr Kind kKinds[] = {
    {"CHECKPROGRAM", "AUTOPROGRAM", "PROGRAM", 10121, 10123, 10120, "software_info_", "info_program.txt",
     "PROGUPDATEONLINE"},
    {"CHECKPRODUCT", "AUTOPRODUCT", "PRODUCT", 10122, 10123, 10109, "database_info_", "info_zu6.txt",
     "IMPORTPRICELISTONLINE"},
    {"CHECKPRICE", "AUTOPRICE", "PRICE", 10122, 10123, 10109, nullptr, nullptr, "LOADPRICEDESIGNONLINE"},
    {"CHECKFRAME", "AUTOFRAME", "FRAME", 10299, 10123, 10300, nullptr, nullptr, "IMPORTFRAMEONLINE"},
};

// Editions (CONFIGURATION TYPE) whose price list is looked for online: any
// part of the list counts, and so does the empty code.
constexpr std::string_view kLooksForPriceList = "XUH#QOD";

std::string lens(std::string_view section, std::string_view key) {
  return config::lensSettings().text(section, key);
}

// A kind without a prefix gives an empty name. With cLang "D" the program row gives
// "software_info_D.txt"; without a language object it gives "software_info_.txt".
std::string infoFile(const Kind& k) {
  return k.infoPrefix ? k.infoPrefix + (pub().oLang ? pub().oLang->cLang : std::string()) + ".txt" : "";
}

// For the program row, yes shows text 10121, a full stop, a line break and text 10123; otherwise
// the second line is text 10120.
void notice(const Kind& k, bool yes) {
  platform::showMessage(text(k.first) + ".\r\n" + text(yes ? k.yes : k.message));
}

// The question window with a file's text; its answer, true without a window.
bool askWithFile(const std::string& file, bool automatic) {
  const Value answer = callNamed("SHOWINFORMATION", {Value(), Value(automatic), Value(readLocalFile(file))});
  return answer.isLogical() ? answer.logical() : true;
}

// A null name or a file that is not there shows nothing, so callers need not test which kinds have
// news.
void showNews(const char* file) {
  if (file && platform::fileExists(file))
    callNamed("SHOWINFORMATION", {Value(), Value(false), Value(readLocalFile(file)), Value(true)});
}

// The layout must fit the way the stamp was written, because the result is compared directly with
// the server's number.
double localNumber(const std::string& stamp, bool ddmmyy) {
  return util::CONVERTCHECKDATE(stamp, ddmmyy ? "DDMMYY" : "");
}

}  // namespace

// Returns true once the server has answered and the comparison is done, even when nothing newer
// was found. False means that no check took place: switched off, wrong occasion, no connection or
// no usable answer.
bool GETPRICELISTINFO(const Value& online, const Value& comm, const Value& send) {
  const bool lOnline = online.logical();
  const bool lSend = send.logical();
  OnlineRun run("INFO");
  std::string autoValue[4];
  for (int k = 0; k < 4; ++k) autoValue[k] = lens("UPDATE", kKinds[k].autoKey);
  const std::vector<std::string>& suppliers = pub().aPubSupp;
  // An empty SUPPPRICE means that the price list is looked for at the same suppliers as the
  // product data.
  std::vector<std::string> priceSuppliers = config::SPLITTEXT(lens("PRODUCT", "SUPPPRICE"), ";");
  if (priceSuppliers.empty()) priceSuppliers = suppliers;
  const std::string& edition = run.edition.configuration();
  const bool priceWanted = config::lensSettings().logical("CONFIGURATION", "PRICELIST", false) &&
                           (edition.empty() || config::editionWithin(kLooksForPriceList, edition));
  // AUTOFRAME has no default: when empty, the frame data is not even asked for. With "NO" it is
  // still asked for and marked, but neither a notice nor a download follows.
  const bool frameWanted = !autoValue[kFrame].empty();
  // This layout applies to program and product stamps only; price and frame stamps below are
  // converted with the default one.
  const bool ddmmyy = run.edition.updatesFromFtpFolder() && run.cMode == "FTP";

  // Local stamps; a LOCAL station reads its own product and program stamps,
  // else those of the program folder's MEROVANT.INI.
  const bool several = suppliers.size() > 1;
  // For own stamps on a LOCAL station the user's additional INI comes first, and an empty value
  // there falls through to MEROVANT.INI. In every other case the lens settings answer.
  auto stamp = [&](const std::string& key, bool own) {
    if (own && run.lLocal) {
      std::string mine = pub().oUserAdd ? pub().oUserAdd->GetString("UPDATE", key) : "";
      if (!mine.empty()) return mine;
      return config::TIniFile("MEROVANT.INI").GetString("UPDATE", key);
    }
    return lens("UPDATE", key);
  };
  const double localProgram = localNumber(stamp("PROGRAM", true), ddmmyy);
  const double localProduct = localNumber(stamp("PRODUCT", true), ddmmyy);
  const double localPrice = localNumber(stamp("PRICE", false), false);
  const double localFrame = localNumber(stamp("FRAME", false), false);
  std::vector<double> localProducts, localPrices;
  // These lists are filled only with more than one supplier, and entry i belongs to supplier code
  // i. A code " A1 " is trimmed and read from the key PRODUCT_A1. With one supplier the single
  // stamps above are enough.
  if (several) {
    for (const std::string& code : suppliers)
      localProducts.push_back(localNumber(stamp("PRODUCT_" + platform::allTrim(code), true), ddmmyy));
    for (const std::string& code : priceSuppliers)
      localPrices.push_back(localNumber(stamp("PRICE_" + platform::allTrim(code), false), false));
  }

  // The check is dropped only when all three keys say NO; AUTOFRAME has no say here. It comes
  // before dialling, so a switched-off check opens no connection.
  if (autoValue[kProgram] == "NO" && autoValue[kProduct] == "NO" && autoValue[kPrice] == "NO") return false;
  const std::string occasions = lens("UPDATE", "CHECK");
  // CHECK is searched as plain text, so "START;SEND" allows both occasions and an empty value
  // allows neither.
  if (occasions.find(lSend ? "SEND" : "START") == std::string::npos) return false;
  if (!run.dialUp(lOnline, true)) return false;
  run.applyDefaultAccount();
  Communication& c = run.connect(comm);

  ServerVersions server;
  VersionQuery q;
  q.comm = &c;
  q.mode = run.cMode;
  q.own = run.ownConnection();
  q.server = run.cServer;
  q.customer = run.cCust;
  q.password = run.cPass;
  q.customerMode = run.lCustomerMode;
  q.price = priceWanted;
  q.frame = frameWanted;
  q.suppliers = suppliers.size();
  q.commIni = run.commIni();
  // Leaving here skips the LASTCHECK entry further down, so that entry records only checks the
  // server answered.
  if (!queryServerVersions(q, server)) return false;

  const Value commValue = run.commValue();
  // A stamp the server did not send is never newer, and an equal one is not newer either.
  auto isNewer = [](const std::optional<ServerStamp>& s, double local) { return s && s->number > local; };

  // Program.
  if (isNewer(server.program, localProgram)) {
    const Kind& k = kKinds[kProgram];
    const std::string& mode = autoValue[kProgram];
    // The mark is set before the user is asked, so it does not depend on the answer or on the
    // download succeeding.
    run.mark(k.mark, server.program->text);
    platform::writeFileAtomically(platform::hostPath("PROG.VER"), server.program->text);
    // After sending, an automatic program update does not start by itself. With "YES", lSend set
    // and no information file, start stays false and the branch below shows the notice with text
    // 10120 instead.
    bool start = mode == "YES" && !lSend;
    bool informed = false;
    if (platform::fileExists(infoFile(k)) && (mode == "YES" || mode == "MESSAGE")) {
      // The answer replaces start, so under "MESSAGE" too the user can start the download from the
      // window. informed then suppresses the plain notice and the news.
      start = askWithFile(infoFile(k), mode == "YES" && !lSend);
      informed = true;
    }
    if (start) {
      if (!informed) {
        notice(k, true);
        showNews(k.newsFile);
      }
      callNamed(k.download, {Value(true), commValue});
    } else if ((mode == "MESSAGE" || (lSend && mode == "YES")) && !informed) {
      notice(k, false);
      showNews(k.newsFile);
    }
  }

  // Product data and price list: one supplier against the single stamp,
  // several against the server's entry of each.
  std::string productSuppliers, priceText;
  bool productList = false, priceListRan = false;
  // Decides whether a kind is newer and sets its marks. With one supplier the single stamp decides
  // and supplierText stays untouched; otherwise supplierText collects the codes of the newer
  // suppliers. listRan reports that the list was compared, even when nothing in it was newer. With
  // no suppliers, locals is empty and nothing counts as newer.
  auto compare = [&](const Kind& k, const std::optional<ServerStamp>& single, double local,
                     const std::vector<std::optional<ServerStamp>>& entries, bool list,
                     const std::vector<std::string>& codes, const std::vector<double>& locals,
                     const char* supplKey, std::string& supplierText, bool nonZeroOnly, bool& listRan) {
    bool newer = false;
    if (suppliers.size() == 1) {
      // With nonZeroOnly, used for the price list, a server number of 0 counts as no entry at all.
      if (!nonZeroOnly || (single && single->number != 0)) newer = isNewer(single, local);
      if (newer) run.mark(k.mark, single->text);
    } else if (list && !(nonZeroOnly && entries.empty())) {
      listRan = true;
      supplierText.clear();
      // Codes, local stamps and server entries match by position. If the server sent fewer entries
      // than there are codes, the remaining suppliers are passed over.
      for (std::size_t i = 0; i < codes.size() && i < locals.size(); ++i) {
        if (i >= entries.size() || !isNewer(entries[i], locals[i])) continue;
        newer = true;
        run.mark(k.mark, entries[i]->text);
        // With codes A, B and C and newer entries for A and C this builds "A;C;", and the pop_back
        // below leaves "A;C". newer guarantees that there is a separator to take off.
        supplierText += platform::allTrim(codes[i]) + ";";
      }
      if (newer) {
        supplierText.pop_back();
        run.mark(supplKey, supplierText);
      }
    }
    return newer;
  };
  const bool productNewer =
      compare(kKinds[kProduct], server.product, localProduct, server.productEntries, server.productList,
              suppliers, localProducts, "CHECKPRODSUPPL", productSuppliers, false, productList);
  // With a single supplier the download gets an empty Value instead of a list.
  auto supplierArg = [&](const std::string& t) { return several ? Value(t) : Value(); };
  if (productNewer) {
    const Kind& k = kKinds[kProduct];
    const std::string& mode = autoValue[kProduct];
    // Unlike the program, product data set to "YES" also starts after sending.
    bool start = mode == "YES";
    bool informed = false;
    if (platform::fileExists(infoFile(k)) && (mode == "YES" || mode == "MESSAGE")) {
      start = askWithFile(infoFile(k), mode == "YES");
      informed = true;
    }
    if (start) {
      if (!informed) {
        notice(k, true);
        showNews(k.newsFile);
      }
      callNamed(k.download, {Value(true), commValue, supplierArg(productSuppliers)});
    } else if (mode == "MESSAGE" && !informed) {
      notice(k, false);
      showNews(k.newsFile);
    }
  }
  // priceWanted is tested first: when it is false the comparison does not run, no price mark is
  // set and priceListRan stays false for the frame data below.
  if (priceWanted && compare(kKinds[kPrice], server.price, localPrice, server.priceEntries, server.priceList,
                             priceSuppliers, localPrices, "CHECKPRICESUPPL", priceText, true, priceListRan)) {
    const Kind& k = kKinds[kPrice];
    if (autoValue[kPrice] == "YES") {
      notice(k, true);
      callNamed(k.download, {Value(true), commValue, supplierArg(priceText)});
    } else if (autoValue[kPrice] == "MESSAGE") {
      notice(k, false);
    }
  }
  if (frameWanted && server.frame && server.frame->number != 0 && isNewer(server.frame, localFrame)) {
    const Kind& k = kKinds[kFrame];
    run.mark(k.mark, server.frame->text);
    // The frame download takes the supplier list of the price comparison if that ran, even when it
    // is empty because nothing was newer; else that of the product comparison, else none.
    const Value supplierText = priceListRan  ? Value(priceText)
                               : productList ? Value(productSuppliers)
                                             : Value();
    if (autoValue[kFrame] == "YES") {
      notice(k, true);
      callNamed(k.download, {Value(true), commValue, supplierText});
    } else if (autoValue[kFrame] == "MESSAGE") {
      notice(k, false);
    }
  }

  removeLocalFiles({"database_version.txt", "software_version.txt"});
  run.mark("LASTCHECK", OnlineRun::stamp());
  run.closeTransfer();
  // These are the files showNews reads, so they may go only after the program and product steps.
  removeLocalFiles({"info_program.txt", "info_zu6.txt"});
  return true;
}

// Works from marks and INI stamps without asking the server. The result is true when a mark was
// pending, or when the program was found older than the central stamp; other kinds found by that
// comparison are reminded of but do not change the result.
bool CHECKPRICELISTINFO(bool messageOnly) {
  std::string autoValue[4];
  for (int k = 0; k < 4; ++k) autoValue[k] = lens("UPDATE", kKinds[k].autoKey);
  const std::string supplier = lens("UPDATE", "CHECKPRODSUPPL");
  if (autoValue[kProgram] == "NO" && autoValue[kProduct] == "NO" && autoValue[kPrice] == "NO") return false;

  const OnlineRun settings("INFO");
  std::unique_ptr<config::TIniFile> central, fallback;
  // Only a LOCAL station has a central USER.INI to compare with. If cPath cannot be read, the bare
  // name USER.INI is opened.
  if (settings.lLocal) {
    const platform::EvalResult path = platform::getMember(pub().oPubUser, "cPath");
    central =
        std::make_unique<config::TIniFile>((path.ok() ? path.value.text() : std::string()) + "USER.INI");
    fallback = std::make_unique<config::TIniFile>("MEROVANT.INI");
  }
  // Reads through fallback, which exists only on a LOCAL station, so it may be called only after
  // lLocal has been tested.
  auto ownStamp = [&](const char* key) {
    const std::string mine = pub().oUserAdd ? pub().oUserAdd->GetString("UPDATE", key) : "";
    return mine.empty() ? fallback->GetString("UPDATE", key) : mine;
  };

  bool result = false;
  // Kept across the loop: a window opened by the reminder before it makes a pending price list
  // leave out its own "MESSAGE" notice.
  bool informed = false;
  // Program and product data: the information window when its file is
  // there, else a notice; the answer of the window decides the download.
  auto remindWithInfo = [&](int id, bool messageOnlyProgram) {
    const Kind& k = kKinds[id];
    const std::string& mode = autoValue[id];
    bool start = mode == "YES" && !messageOnlyProgram;
    informed = false;
    if (platform::fileExists(infoFile(k)) && (mode == "YES" || mode == "MESSAGE")) {
      start = askWithFile(infoFile(k), mode == "YES");
      informed = true;
    }
    // messageOnlyProgram holds the download back whatever the window answered, and turns an
    // automatic update into a notice when no window was shown.
    if (start && !messageOnlyProgram) {
      if (!informed) notice(k, true);
      if (id == kProgram)
        callNamed(k.download, {Value(false)});
      else
        callNamed(k.download, {Value(false), Value(), Value(supplier)});
    } else if ((mode == "MESSAGE" || (messageOnlyProgram && mode == "YES")) && !informed) {
      notice(k, false);
    }
  };
  for (int id = kProgram; id <= kFrame; ++id) {
    const Kind& k = kKinds[id];
    const std::string mark = config::userSettings().text("UPDATE", k.mark, "", config::Read::Trim);
    // "***" means nothing is pending; the program download writes it when the server had no
    // archive to offer.
    const bool pending = !mark.empty() && mark != "***";
    bool compared = false;
    if (!pending) {
      if (!settings.lLocal) continue;
      const std::string centralStamp = central->GetString("UPDATE", k.stampKey);
      // Only an own stamp older than the central one goes on; equal or newer ends this kind's
      // turn.
      if (!(util::CONVERTCHECKDATE(ownStamp(k.stampKey)) < util::CONVERTCHECKDATE(centralStamp))) continue;
      // The central stamp becomes the mark, in the same form as one left by a server check.
      if (pub().oUserAdd) pub().oUserAdd->writeString("UPDATE", k.mark, centralStamp);
      if (id == kProgram) platform::writeFileAtomically(platform::hostPath("PROG.VER"), centralStamp);
      compared = true;
    }
    switch (id) {
      case kProgram:
        // messageOnly restrains only an update found by the comparison just made; one with a
        // pending mark may still start.
        remindWithInfo(id, compared && messageOnly);
        result = true;
        break;
      case kProduct:
        remindWithInfo(id, false);
        if (!compared) result = true;
        break;
      case kPrice:
        // After a comparison the price list gives its own notice, even if a window was shown for
        // an earlier kind.
        if (compared) informed = false;
        if (autoValue[id] == "YES") {
          notice(k, true);
          callNamed(k.download, {Value(false), Value(), Value(supplier)});
        } else if (autoValue[id] == "MESSAGE" && !informed) {
          notice(k, false);
        }
        if (!compared) result = true;
        break;
      case kFrame:
        if (autoValue[id] == "YES") {
          // The pending mark's notice is the program's own German text.
          platform::showMessage(compared
                                    ? text(k.first) + ".\r\n" + text(k.yes)
                                    : "Es stehen neue Fassungen auf dem Server bereit.\r\n" + text(k.yes));
          callNamed(k.download, {Value(false), Value(), Value(supplier)});
        } else if (autoValue[id] == "MESSAGE") {
          notice(k, false);
        }
        if (!compared) result = true;
        break;
    }
  }
  return result;
}

}  // namespace orv::transfer::update
