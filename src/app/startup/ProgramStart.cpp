/*
 * Carries out the start and end steps that touch several areas: it fills the function registry,
 * keeps the program log, maps outside libraries, looks for a running copy, and makes and opens the
 * tables. Reports from the runtime and the settings layer reach the log through one shared
 * function, which holds back lines whose words need the language table until pub().oLang is set.
 * The log is opened first, settled once the settings can be read, and closed at the end. The table
 * steps work on the shared values in pub() and need oLensIni to be set.
 */
#include "app/startup/ProgramStart.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/entry/EntryFunctions.h"
#include "app/menu/MenuEntryFunctions.h"
#include "app/startup/LifecycleFunctions.h"
#include "app/startup/SqlStart.h"
#include "app/startup/UserThread.h"
#include "catalogue/CatalogueFunctions.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/selection/SelectionFunctions.h"
#include "catalogue/zu6/Zu6Functions.h"
#include "catalogue/zu6/Zu6Sample.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "data/DataFunctions.h"
#include "formats/aufs/AufsOrder.h"
#include "formats/b2boptic/B2bOpticFunctions.h"
#include "formats/edifact/EdifactFunctions.h"
#include "formats/exchange/ExchangeFunctions.h"
#include "formats/fral/FralOrder.h"
#include "formats/mdm5/Mdm5Order.h"
#include "formats/mo1/Mo1Order.h"
#include "formats/rxorder/RxOrder.h"
#include "formats/vca/VcaFunctions.h"
#include "formats/xiq/XiqOrder.h"
#include "individual/IndividualFunctions.h"
#include "optics/OpticsFunctions.h"
#include "order/OrderFunctions.h"
#include "order/flow/SaveRoad.h"
#include "order/routing/RoutingFunctions.h"
#include "platform/OutsideLibrary.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/VersionResource.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/PricingFunctions.h"
#include "pricing/retail/RetailFunctions.h"
#include "print/PrintFunctions.h"
#include "production/ProductionFunctions.h"
#include "shape/device/TracerDialogues.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/geometry/GeometryFunctions.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/TracerFunctions.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/TablesFunctions.h"
#include "transfer/TransferFunctions.h"
#include "transfer/update/OnlineUpdate.h"
#include "ui/UiFunctions.h"
#include "ui/browse/BrowseFunctions.h"
#include "ui/drawing/DesignDetail.h"
#include "util/StartupChecks.h"
#include "util/UtilFunctions.h"
#include "util/VersionText.h"
#include "util/sql/UtilSqlFunctions.h"
#include "windows/customer/SearchCust.h"
#include "windows/individual/IndividualWindowFunctions.h"
#include "windows/order/OrderWindowFunctions.h"
#include "windows/orderlist/ImportOrder.h"
#include "windows/orderlist/List.h"
#include "windows/retail/PricCalcCH.h"
#include "windows/settings/CustomerSettings.h"
#include "windows/shape/Form.h"
#include "windows/update/UpdateInfo.h"

namespace fs = std::filesystem;

namespace orv::app {

using production::registerProductionFunctions;

using util::sql::registerUtilSqlFunctions;

using data::registerDataFunctions;

using util::CHECKAPPLICATION;
using util::GETVERSIONINFO;
using util::registerUtilFunctions;

using config::setLogVersionText;
using config::TIniFile;
using config::VQ_Log;

namespace {

constexpr const char* kLogName = "Orvessa";

void makeFolder(const std::string& folder) {
  // An empty name leaves the file system alone. Other names may be in the settings' form, such as
  // "LOG\", so they go through hostPath before the folder is made.
  if (folder.empty()) return;
  platform::makeFolders(platform::hostPath(folder));
}

// Lines with texts kept for the language the start does not know yet (the
// session thread's, before the language table is read) wait for its table
// and are written in its words, in their order, with the next line after.
struct HeldLines {
  // Guards lines and, in routeReportsTo, the writing as well, so reports from different threads
  // neither overtake each other nor mix.
  std::mutex mutex;
  std::vector<std::string> lines;
  // The caller must already hold mutex. It is not recursive, so taking it again in here would lock
  // up the thread.
  void flush(VQ_Log& log) {
    for (const std::string& line : lines) log.write(config::inLanguage(line));
    lines.clear();
  }
};
// One queue serves the hook and closeProgramLog. The hook keeps its own shared_ptr to it, so the
// queue lives as long as the hook, even past the end of this static.
std::shared_ptr<HeldLines>& heldLines() {
  static std::shared_ptr<HeldLines> held = std::make_shared<HeldLines>();
  return held;
}

// The hooks are program-wide and may outlive the log, so they hold it weakly: they neither keep it
// alive nor write into one that is gone. Whoever calls openProgramLog must therefore keep the
// returned pointer, or reports are dropped.
void routeReportsTo(const std::shared_ptr<VQ_Log>& log) {
  std::weak_ptr<VQ_Log> weak = log;
  const auto write = [weak, held = heldLines()](std::string_view line) {
    const auto l = weak.lock();
    if (!l) return;
    std::lock_guard lock(held->mutex);
    // A line waits only while there is no language, and then for one of two reasons: inLanguage
    // would change it, or others are waiting already. Say A needs the language and B does not: A
    // is queued, B is queued behind it, and the first line C after oLang is set writes A, B, C.
    // Without the second reason B would stand before A.
    if (!pub().oLang && (!held->lines.empty() || config::inLanguage(line) != line)) {
      held->lines.emplace_back(line);
      return;
    }
    held->flush(*l);
    l->write(config::inLanguage(line));
  };
  // Both sources get the same function and with it the same queue and lock, which keeps their
  // lines in one common order.
  platform::setRuntimeLogHook(write);
  TIniFile::setLogSink(write);
}

}  // namespace

// The calls that take no registry (tracer dialogues, order format methods, save road, user thread
// class) change state outside the one passed in, so filling a separate registry still affects the
// whole program.
void registerProgramFunctions(platform::FunctionRegistry& registry) {
  registerUtilFunctions(registry);
  registerDataFunctions(registry);
  registerUtilSqlFunctions(registry);
  tables::registerTablesFunctions(registry);
  shape::geometry::registerShapeGeometryFunctions(registry);
  shape::tracer::registerTracerFunctions(registry);
  optics::registerOpticsFunctions(registry);
  shape::records::registerShapeRecordFunctions(registry);
  shape::device::registerTracerDeviceFunctions(registry);
  shape::device::installTracerDialogues();
  catalogue::registerCatalogueFunctions(registry);
  catalogue::zu6::registerCatalogueZu6Functions(registry);
  individual::registerIndividualFunctions(registry);
  order::registerOrderFunctions(registry);
  catalogue::selection::registerLensSelectionFunctions(registry);
  pricing::registerPricingFunctions(registry);
  pricing::retail::registerRetailPricingFunctions(registry);
  formats::edifact::registerEdifactFunctions(registry);
  formats::b2boptic::registerB2bOpticFunctions(registry);
  formats::vca::registerVcaFunctions(registry);
  formats::exchange::registerExchangeFunctions(registry);
  formats::mdm5::registerMdm5Methods();
  formats::aufs::registerAufsMethods();
  formats::mo1::registerMo1Methods();
  formats::fral::registerFralMethods();
  formats::rxorder::registerRxOrderMethods();
  formats::xiq::registerXiqMethods();
  registerProductionFunctions(registry);
  order::routing::registerRoutingFunctions(registry);
  order::flow::registerSaveRoad();
  transfer::registerTransferFunctions(registry);
  transfer::update::registerUpdateFunctions(registry);
  ui::registerUiFunctions(registry);
  ui::browse::registerBrowseFunctions(registry);
  print::registerPrintFunctions(registry);
  ui::drawing::registerDrawingFunctions(registry);
  windows::settings::registerSettingsFunctions(registry);
  windows::orderlist::registerImportOrderFunctions(registry);
  windows::order::registerOrderWindowFunctions(registry);
  windows::update::registerUpdateWindowFunctions(registry);
  windows::individual::registerIndividualWindowFunctions(registry);
  windows::retail::registerRetailWindowFunctions(registry);
  windows::shape::registerShapePageFunctions(registry);
  lifecycle::registerLifecycleFunctions(registry);
  registerEntryFunctions(registry);
  registerMenuEntryFunctions(registry);
  // Last: its placeholders give way to functions registered before.
  windows::orderlist::registerOrderListFunctions(registry);
  windows::customer::registerSearchCustFunctions(registry);
  registerUserThreadClass();
}

void setProgramVersion(const std::vector<std::pair<std::string, std::string>>& pairs) {
  platform::setVersionResource(pairs);
  // The pairs are set before this call because GETVERSIONINFO takes no argument and has to find
  // them in place.
  setLogVersionText(GETVERSIONINFO());
}

std::shared_ptr<VQ_Log> openProgramLog(const std::string& folder) {
  makeFolder(folder);
  auto log = std::make_shared<VQ_Log>(folder, kLogName, "DAILY", true);
  log->create(1);
  // Routed only after create, so the first report finds the log already started.
  routeReportsTo(log);
  return log;
}

void settleProgramLog(VQ_Log& log) {
  const config::Settings lens = config::lensSettings();
  const std::string folder = lens.text("PATH", "LOG", "LOG\\");
  // In the same folder the log stays open and only the archiving runs.
  if (folder == log.cPath) {
    log.checkArchiveLogFiles();
    return;
  }
  // The level is read before destroy and handed to create, so it survives the move. The same
  // object is started again, which is why the hooks' weak pointer stays good and nothing has to be
  // routed anew.
  const int level = log.nLevel;
  log.destroy();
  makeFolder(folder);
  log.init(folder, kLogName, "DAILY", true);
  log.create(level);
}

void closeProgramLog(VQ_Log& log) {
  // The hooks go first so that no new report starts while the log is being ended. Then the held
  // lines are written, and destroy comes last because flush still needs the log.
  platform::setRuntimeLogHook({});
  TIniFile::setLogSink({});
  {
    // A start that ended before its language: what is held, as far as it reads.
    const std::shared_ptr<HeldLines>& held = heldLines();
    std::lock_guard lock(held->mutex);
    held->flush(log);
  }
  log.destroy();
}

void mapOutsideLibraries(const TIniFile& ini) {
  // Built and installed beside the program: a folder whose settings predate it still finds it.
  platform::libraryLoader().mapLibrary("XBTBASE4.DLL", "libOrvCipher.so");
  // An entry with an empty name or file is skipped, so a key left blank in the settings does not
  // replace the mapping made above.
  for (const auto& [name, file] : ini.ReadSection("LIBRARIES"))
    if (!name.empty() && !file.empty()) platform::libraryLoader().mapLibrary(name, file);
}

bool anotherCopyRuns() {
  const PubValues& p = pub();
  const std::string title = p.oShellIni ? p.oShellIni->GetString("MEROVANT", "TITLE") : std::string();
  // This check runs before the test mode is looked at, so a test copy goes through it too and
  // TESTMODE changes only the answer. Without oShellIni the title is empty; without oLensIni there
  // is no exception, and a running copy ends this one.
  if (!CHECKAPPLICATION(title, false)) return false;
  return !(p.oLensIni && p.oLensIni->GetString("USER", "NAMETYPE") == "TESTMODE");
}

void openProgramTables() {
  const TIniFile& ini = *pub().oLensIni;
  // Orders of an SQL installation are in its database; its catalogue is
  // there too and also in DBF, where the price lookup reads it.
  const bool sql = sqlStorageChosen();
  // Only the aliases made in this run come back. On a later start LENSTYPE is no longer among
  // them, so the sample is not imported a second time, even if the table has been emptied since.
  const std::vector<std::string> made = tables::createMissingTables(
      ini, catalogue::zu6TableFields, sql ? tables::dbfTablesOfSqlStorage() : std::vector<std::string>{});
  for (const std::string& alias : made) platform::runtimeLog("New table made for " + alias);
  pub().aPubSupp = config::supplierCodes(config::Settings(&ini));
  // A new catalogue folder gets the sample so the program has lens types to show.
  if (std::find(made.begin(), made.end(), "LENSTYPE") != made.end())
    catalogue::zu6::sample::importSampleCatalogue();
  pub().cPubArchOrd = tables::archiveFolder(ini);
  // Opening comes last, when the missing tables have been made and any sample import is over. The
  // list follows the same sql value as the creation above; the two must not be decided separately.
  tables::OPEN_DBF_TABLE(sql ? tables::sqlStartupTableList(ini) : tables::startupTableList(ini), ini);
}

// Reads oLensIni, so it has to run while the settings are still there.
void closeProgramTables() { tables::closeStartupTables(*pub().oLensIni); }

}  // namespace orv::app
