/*
 * Builds the order window, owns the objects of one order and passes requests between its pages.
 * The constructor makes the cleared order objects, and create then reads the page settings, sets
 * up the tracer thread, makes the pages and shows the window. The pages reach each other through
 * the window: its host methods look up the target page, forward the call and give a neutral answer
 * when that page does not exist. The tracer thread and the order's lock are given up in destroy
 * or, at the latest, in the destructor.
 */
#include "windows/order/Order.h"

#include <QCoreApplication>

#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/StartLog.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "pricing/Price_Header.h"
#include "production/order/Order_Control_Header.h"
#include "production/record/Production_Header.h"
#include "production/status/Status_Single.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfRegistry.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/individual/IndividualWindowFunctions.h"
#include "windows/order/OrderSettings.h"
#include "windows/order/lens/Lens.h"
#include "windows/orderlist/List.h"
#include "windows/shape/Form.h"
#include "windows/shape/OrderPage.h"

namespace orv::windows::order {

using config::startLog;

namespace {

// One builder shared by all order windows; being a function static, it exists from its first use,
// whatever the order of static initialisation.
std::function<void(Order&)>& pageBuilder() {
  static std::function<void(Order&)> builder;
  return builder;
}

bool tracerStartsAtCreate(const orv::shape::device::VQ_TracerThread& thread, const std::string& tracerType) {
  return shape::threadPollsTracer(thread.lExtDll, tracerType);
}

}  // namespace

void Order::setPageBuilder(std::function<void(Order&)> builder) { pageBuilder() = std::move(builder); }

// init: the order objects of one order, cleared, and the edit settings.
Order::Order(QWidget* parent, QWidget*, ui::Pos pos, ui::Size size, bool visible)
    : XG_DesignTabGroup(parent, pos, size, false), visible_(visible) {
  // The window is built from one state of its settings files, each looked at once.
  const config::SettingsReadScope settingsOnce;
  setObjectName("oOrderDlg");
  // Padded to the code's width, never cut: a code too long is refused on save,
  // as the imports refuse it.
  cSupp = config::firstSupplierCode(config::lensSettings());
  if (cSupp.size() < config::kSupplierCodeWidth) cSupp = platform::padR(cSupp, 3);
  lAddComp = config::lensSettings().logical("PRODUCT", "ADDCOMPONENT", false);
  startLog(" ORDER: Init Order ");
  oInfo = catalogue::selection::Order_Info::create();
  // Follows the padding above, so the selection information gets the same form of the code as the
  // window.
  oInfo->cSupplier = cSupp;
  oProductR = std::make_shared<catalogue::LensProduct>("R");
  oProductR->clear();
  oProductL = std::make_shared<catalogue::LensProduct>("L");
  oProductL->clear();
  oForm = orv::shape::records::Form_Header::create();
  oForm->clear();
  // Both kinds are held in the same Order_Header pointer, so the rest of the window works with
  // either.
  if (lAddComp)
    oOrder = production::Order_Control_Header::create(nullptr, std::string("ADD"));
  else
    oOrder = orv::order::Order_Header::create();
  oOrder->clear();
  // Status and production objects exist with SQL storage alone, and the price needs SALES as well.
  // Otherwise these pointers stay null and must be tested before use.
  if (sqlStorage()) {
    startLog(" ORDER: SET SQL ");
    oOrder->setSQL();
    oStatus = std::make_shared<production::Status_Single>();
    oStatus->setSQL();
    oProduction = std::make_shared<production::Production_Header>();
    oProduction->setSQL();
    if (config::tableSettings().logical("ORDER_HEADER", "SALES", false)) {
      oPrice = std::make_shared<pricing::Price_Header>();
      oPrice->setSQL();
    }
  }
  oIndividual = orv::individual::Individual_Header::create();
  oIndividual->Clear();
  lLoad = false;
  cType = "ENTRY";
  lComplaint = false;
  lFrameData = false;
  lAllowEdit = config::lensSettings().logical("CONFIGURATION", "ALLOWEDIT", false);
  // Blank entries are skipped and the others trimmed: "A; B;;" gives "A" and "B".
  for (const std::string& status :
       config::SPLITTEXT(config::lensSettings().text("CONFIGURATION", "ALLOWEDITSTATUS"), ";"))
    if (!platform::allTrim(status).empty()) aAllowEditStatus.push_back(platform::allTrim(status));
}

// After destroy the tracer pointer is already null, so stopTracer returns at once here.
Order::~Order() {
  stopTracer();
  releaseLock();
}

Order& Order::create(const std::string& mode, const std::string& type) {
  const config::SettingsReadScope settingsOnce;
  const std::string tracerType = config::userSettings().text("TRACER", "TRACER");
  bool framePage = config::lensSettings().logical("CONFIGURATION", "FRAMEPAGE", true);
  bool frameList = true;

  // The thread object is made in every case, but started here only for a tracer that is polled.
  oTracer = std::make_unique<orv::shape::device::VQ_TracerThread>(pub().oUserIni);
  if (tracerStartsAtCreate(*oTracer, tracerType)) oTracer->start();

  if (config::lensSettings().logical("CONFIGURATION", "FASTORDERENTRY", false)) {
    if (!mode.empty()) cMode = mode;
    if (!type.empty()) cType = type;
  }
  lFrame = false;
  // The drill page needs both settings; FRAME=false switches it off even with DRILLHOLE set. Both
  // count as true when absent.
  lDrill = config::lensSettings().logical("CONFIGURATION", "DRILLHOLE", true) &&
           config::lensSettings().logical("CONFIGURATION", "FRAME", true);
  lSpectacle = config::lensSettings().logical("CONFIGURATION", "SPECTACLE", false);
  lLogistic = config::lensSettings().logical("CONFIGURATION", "LOGISTIC", false);
  lGlazing = config::lensSettings().logical("CONFIGURATION", "GLAZING", false);
  lFormFrame = config::lensSettings().logical("CONFIGURATION", "FORMFROMFRAME", false);

  // Without SQL the frame catalogue is a table file. If the file is missing, the page is dropped;
  // if it cannot be opened or has no records, framePage keeps its setting and just frameList turns
  // false. The tests are in this order because countRecords needs an open table.
  if (!sqlStorage()) {
    if (tables::tableFileExists("PRODFRAME")) {
      data::DBF_Table* frames = tables::dbfTable("prodframe");
      if (!frames || !tables::dbfTableOpen("prodframe") || frames->countRecords() <= 0) frameList = false;
    } else {
      framePage = false;
    }
  }

  // A builder that was set takes over completely: framePage and frameList are not passed to it.
  if (pageBuilder()) {
    pageBuilder()(*this);
  } else {
    createPages(framePage);
    showPages(frameList);
  }
  applyButtonSettings();
  // Every storage mode: the window is on screen once made; its opener shows its shell.
  show();
  return *this;
}

// Ends the tracer thread within a bounded wait and leaves oTracer null whatever the outcome. With
// no thread there is nothing to wait for and the answer is true. False means the old thread may
// still hold its port.
bool Order::stopTracer(bool serveGui) {
  if (!oTracer) return true;
  orv::shape::device::VQ_TracerThread& thread = *oTracer;
  // The thread's reads and waits watch the stop flag, so it leaves its
  // port or socket within one poll; the window keeps painting meanwhile.
  const bool ended =
      shape::endThread({[&thread] { return thread.active(); }, [&thread] { thread.terminate(); },
                        [&thread](int wait) { return thread.synchronize(wait); },
                        [serveGui] {
                          // User input is held back while waiting, so that no click or key can
                          // start another action on the window in the middle of the stop.
                          if (serveGui) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                        }},
                       nTracerWait);
  if (!ended) {
    // The wait is kept in hundredths of a second, so the default of 500 is logged as 5 s.
    platform::runtimeLog("Order window: the tracer thread did not end within " +
                         std::to_string(nTracerWait / 100) + " s");
    // A thread still running must not lose its object: it is left behind.
    static_cast<void>(oTracer.release());
    return false;
  }
  oTracer.reset();
  return true;
}

// Swaps the tracer thread, pumping events during the wait. The new thread is kept even when the
// old one did not end, but is then not started; the result tells the caller which case it was. A
// null thread just stops the old one.
bool Order::replaceTracer(std::unique_ptr<orv::shape::device::VQ_TracerThread> thread, bool start) {
  const bool ended = stopTracer(true);
  oTracer = std::move(thread);
  // A second thread beside one still running would fight it for the port.
  if (start && ended && oTracer) oTracer->start();
  return ended;
}

void Order::destroy() {
  if (destroyed_) return;
  // Set before anything else, so a second call during the stop or before the deferred deletion
  // does nothing.
  destroyed_ = true;
  // The tracer and the lock are given up now and not in the destructor, because deleteLater runs
  // that only once control is back in the event loop.
  stopTracer();
  releaseLock();
  QWidget::hide();
  deleteLater();
}

// These four casts give null when the page does not exist or is of another type, as with pages
// from a page builder. Callers must test the result.
Lens* Order::lens() const { return qobject_cast<Lens*>(oLensDlg); }
shape::PageOperations* Order::formPage() const { return dynamic_cast<shape::PageOperations*>(oFormDlg); }
shape::PageOperations* Order::drillPage() const { return dynamic_cast<shape::PageOperations*>(oDrillDlg); }
shape::PageOperations* Order::framePage() const { return dynamic_cast<shape::PageOperations*>(oFrameDlg); }

bool Order::orderHasShape() const { return oForm && oForm->lForm; }

void Order::DeleteShape() {
  // Reset in a window without a shape page too, since the flag belongs to the window.
  lForm = false;
  if (shape::PageOperations* page = formPage()) page->DeleteShape();
}

void Order::setPriceColumn(int column) {
  // Kept in the window as well as in the lens page, so the column is known without that page. The
  // caption is searched in the lens page, or in the whole window if there is none.
  nPriceCol = column;
  if (Lens* page = lens()) page->nPriceCol = column;
  if (QWidget* caption = ui::findControl(oLensDlg ? oLensDlg : this, "cGesamtPreis"))
    ui::setCaption(caption, column == 1 ? "Preis EK" : "Preis UVP");
}

void Order::focusNewOrder(bool atCustomer) {
  const char* field = "SphereR";
  if (atCustomer) {
    // With a customer already set the focus stays where it is.
    if (lCustomer) return;
    field = "CustNumb";
  } else {
    // The first page must be in front before the focus can go to its field.
    maximize(1);
  }
  if (QWidget* w = ui::findControl(oLensDlg ? oLensDlg : this, field))
    w->setFocus();
  else
    platform::runtimeLog(std::string("Order window: no field ") + field + " for the new order's focus");
}

}  // namespace orv::windows::order

namespace orv::windows::order {

// ---- the order window as the lens page sees it -------------------------------

void Order::standIn(const std::string& what) {
  // insert reports true the first time a text is added, so repeated calls do not fill the log.
  if (standInsSaid_.insert(what).second) platform::runtimeLog("Order window: no page answers " + what);
}

bool Order::offers(Offer what) const {
  switch (what) {
    case Offer::FramePage:
      return lFrame;
    case Offer::DrillPage:
      return lDrill;
    case Offer::Spectacle:
      return lSpectacle;
    case Offer::Glazing:
      return lGlazing;
    case Offer::Logistic:
      return lLogistic;
    case Offer::AddComponents:
      return lAddComp;
  }
  // Reached for a value outside the enumeration, which counts as not offered.
  return false;
}

QWidget* Order::neighbourPage(Page page) const {
  switch (page) {
    case Page::Shape:
      return oFormDlg;
    case Page::Drill:
      return oDrillDlg;
    case Page::Frame:
      return oFrameDlg;
    case Page::Logistic:
      return oLogDlg;
  }
  return nullptr;
}

QWidget* Order::pageTab(Page page) const {
  if (page == Page::Shape) return oFormTab;
  if (page == Page::Drill) return oDrillTab;
  if (page == Page::Frame) return oFrameTab;
  return nullptr;
}

QWidget* Order::namedControl(std::string_view name) const {
  // The const_cast is there because the search takes a non-const widget; this method changes
  // nothing itself.
  return ui::findControl(const_cast<Order*>(this), name);
}

namespace {

// Runs the operation when the page answers it; false when it does not.
bool runPageOperation(QWidget* target, PageOperation operation) {
  auto* page = dynamic_cast<shape::PageOperations*>(target);
  switch (operation) {
    case PageOperation::FillObjects:
      if (page) page->FillObjects();
      return page;
    case PageOperation::HandleProduct:
      if (page) page->HandleProduct();
      return page;
    case PageOperation::LoadData:
      if (page) page->LoadData();
      return page;
    case PageOperation::HandleEFTyp:
      // This operation belongs to shape::Form and not to the general page interface, hence the
      // separate cast.
      if (auto* form = dynamic_cast<shape::Form*>(target)) {
        form->HandleEFTyp();
        return true;
      }
      return false;
    case PageOperation::FillBrowser:
      return false;  // the frame page keeps no list of its own to fill
  }
  return false;
}

}  // namespace

// The names serve the log text in callPage; runPageOperation decides by the enumeration value.
const char* pageOperationName(PageOperation operation) {
  switch (operation) {
    case PageOperation::FillObjects:
      return "FillObjects";
    case PageOperation::HandleProduct:
      return "HandleProduct";
    case PageOperation::LoadData:
      return "LoadData";
    case PageOperation::HandleEFTyp:
      return "HandleEFTyp";
    case PageOperation::FillBrowser:
      return "fillBrowser";
  }
  return "";
}

void Order::callPage(Page page, PageOperation operation) {
  QWidget* target = neighbourPage(page);
  // A page that does not exist is passed over silently; a page that exists but cannot do the
  // operation is logged.
  if (!target || runPageOperation(target, operation)) return;
  standIn(std::string(pageOperationName(operation)) + " of the page " + target->objectName().toStdString());
}

void Order::setIndividualDialog() { windows::individual::SETINDDLG(*this); }

bool& Order::individualChecked() {
  // The caller gets a reference, so there must be a variable to refer to without a lens page. This
  // one is shared by all such windows and keeps what is written to it.
  static bool noPage = false;
  Lens* page = lens();
  return page ? page->lIndCheck : noPage;
}

bool Order::eyeCodeMode() {
  Lens* page = lens();
  return page && page->dAravore;
}

void Order::shapeTakesProducts() {
  // The shape record's sides read the window's own product objects, so the
  // shape rules see what the lens page chose.
  if (!oForm) return;
  // Shares the products instead of copying them, so later changes to them show in the shape
  // record. setShapeRecord and replaceShapeRecord do not make this link, so a new record needs
  // this call.
  if (oForm->oSideR) oForm->oSideR->oProduct = oProductR;
  if (oForm->oSideL) oForm->oSideL->oProduct = oProductL;
}

bool Order::lensMinDM(const std::string& side, double diameter) {
  Lens* page = lens();
  // Without a lens page nothing objects to the diameter, so the answer is true.
  return !page || page->setMinDM(side, diameter);
}

QWidget* Order::drillTab() { return oDrillTab; }

void Order::lensCentration(bool enable) {
  if (Lens* page = lens()) page->CentEndis(enable);
}

void Order::lensCtoChanged(const std::string& side) {
  // Hands the page its own current flags for both eyes; side names the one that changed.
  if (Lens* page = lens()) page->setUVHardCleanL(page->lCTOR, page->lCTOL, side);
}

void Order::showPage(const std::string& page) { maximize(page); }

std::string Order::lensProductCheck() const {
  const Lens* page = lens();
  return page ? page->cProductCheck : std::string();
}

void Order::lensShowCompPrice(const std::string& kinds) {
  if (Lens* page = lens()) page->showCompPrice(kinds);
}

void Order::lensSetSpectacle() {
  if (Lens* page = lens()) page->setSpectacle();
}

// The flag is a dynamic property of the shape page; one that was not set reads as false.
bool Order::frameFromCatalogue() const { return oFormDlg && oFormDlg->property("lLoadFrame").toBool(); }

std::string Order::catalogueFrame() const {
  const shape::PageOperations* page = framePage();
  return page ? page->frameNumber() : std::string();
}

bool Order::replacementPrice() const {
  const auto* box = ui::findControl<ui::XG_DesignRadioBox>(oFrameDlg, "lReplace");
  return box && box->getData();
}

void Order::saveFrame(orv::order::Order_Header& order) {
  // Asks for lFrame as well as the page, unlike deleteFrame, so a window that offers no frame page
  // writes no frame data into the order.
  if (shape::PageOperations* page = lFrame ? framePage() : nullptr) page->saveData(order);
}

void Order::deleteFrame() {
  if (shape::PageOperations* page = framePage()) page->DeleteFrame();
}

void Order::showListWait(bool on) {
  // oList turns null when the list window is deleted, and the cast then gives null, so a closed
  // list is simply skipped.
  if (auto* list = dynamic_cast<orderlist::List*>(oList.data())) list->showWait(on);
}

}  // namespace orv::windows::order
