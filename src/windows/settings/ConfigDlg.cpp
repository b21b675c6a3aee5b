/*
 * Runs the settings window from building its pages to saving them. create() makes the pages first,
 * then lists the offered ones in the tree and opens the start page. A tree item carries a page
 * key, which page() resolves through pages_, so a page can exist, be shown and be saved without
 * being listed. SaveConfiguration() saves in a fixed order and stops at a refusal that counts,
 * where refused() brings that page into view. The multi-user page comes last because a changed
 * set-up ends the program.
 */
#include "windows/settings/ConfigDlg.h"

#include <QTreeWidget>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "windows/settings/ConfigArchive.h"
#include "windows/settings/ConfigCustomer.h"
#include "windows/settings/ConfigDefault.h"
#include "windows/settings/ConfigGeneral.h"
#include "windows/settings/ConfigInterface.h"
#include "windows/settings/ConfigMultiUser.h"
#include "windows/settings/ConfigOrder.h"
#include "windows/settings/ConfigPrice.h"
#include "windows/settings/ConfigPrinter.h"
#include "windows/settings/ConfigServer.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

using platform::Value;

constexpr ui::Size kSize{722, 460};
// The page key is kept in the item's data, so finding a page does not depend on the translated
// caption.
constexpr int kKeyRole = Qt::UserRole;
// Pages start 190 from the left; the general page, 420 wide, ends at 610. The bar takes the last
// 100 of the drawing area, so wider pages need a wider kSize.
constexpr ui::Pos kPagePos{190, 0};

config::Settings lens() { return config::lensSettings(); }
std::string configuration(const char* key) { return lens().text("CONFIGURATION", key); }
bool sqlData() {
  return config::storageFor(config::StoragePurpose::Installation) == config::StorageMode::Sql;
}

std::string text(int number) { return ui::langText(number); }

}  // namespace

ConfigDlg::ConfigDlg(QWidget* /*parent: the desktop*/, QWidget* owner)
    : _CONFIG(owner, ui::VQ_CENTERWINDOW(kSize), kSize) {
  ui::setCaption(this, ui::langText(7159));
  setWindowIcon(ui::icon(ui::kIconProgram));
  setFixedSize(size());
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  // Connected before the tree is filled, which is why create() and refused() block the tree's
  // signals while they change it. The item is null when nothing is current, and HandleSelection()
  // then leaves the view alone.
  QObject::connect(oConfigMenu, &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem* item, QTreeWidgetItem*) { HandleSelection(item); });
  ui::onHelpRequest(oExpertMode, [this] { HandleExpertMode(); });
  lPrinterSales = lens().logical("CONFIGURATION", "PRINTERSALES", false);
}

bool ConfigDlg::salesCondition() const {
  // Nothing in the program sets the sales module flag yet; unset it reads false.
  constexpr bool salesModule = false;
  // While the flag is false the first half is false too, so the result is lPrinterSales, read once
  // in the constructor.
  return (sqlData() && salesModule) || lPrinterSales;
}

ConfigPage* ConfigDlg::makePage(const std::string& key, int width, int caption) {
  const ui::Size size{width, 455};
  ConfigPage* page = nullptr;
  // A factory for the key takes precedence over the classes below. If there is none, or it returns
  // null, the chain goes on, and PendingPage at its end ensures that a page exists for the calls
  // that follow.
  if (const ConfigPageFactory factory = configPageFactory(key)) page = factory(oWin, kPagePos, size);
  // oCustomer is set here alone. If a factory supplies the customer page it stays null, so other
  // code must test it or use page("CUSTOMER").
  if (!page && key == "CUSTOMER") page = oCustomer = new ConfigCustomer(oWin, kPagePos, size);
  if (!page && key == "ARCHIVE") page = new ConfigArchive(oWin, kPagePos, size);
  if (!page && key == "DEFAULT") page = new ConfigDefault(oWin, kPagePos, size);
  if (!page && key == "PRICE") page = new ConfigPrice(oWin, kPagePos, size);
  if (!page && key == "GENERAL") page = new ConfigGeneral(oWin, kPagePos, size);
  if (!page && key == "ORDER") page = new ConfigOrder(oWin, kPagePos, size);
  if (!page && key == "SALESPRINT") page = new ConfigPrinter(oWin, kPagePos, size);
  if (!page && key == "MULTIUSER") page = new ConfigMultiUser(oWin, kPagePos, size);
  if (!page && key == "SERVER") page = new ConfigServer(oWin, kPagePos, size);
  if (!page && key == "INTERFACE") page = new ConfigInterface(oWin, kPagePos, size);
  // Caption 0 means no language text, and the key itself is shown instead.
  if (!page) page = new PendingPage(oWin, kPagePos, size, caption ? text(caption) : key);
  if (page->pageWidget()->objectName().isEmpty())
    page->pageWidget()->setObjectName(QString::fromStdString("Config" + key));
  page->create();
  // Must follow create(), because the pages load their fields there.
  page->noteShownFields();
  ui::setBackground(page->pageWidget(), ui::shellColor("COLOR", "BACKGROUND"));
  aConfDlg.push_back(page);
  pages_[key] = page;
  return page;
}

QTreeWidgetItem* ConfigDlg::addItem(const std::string& caption, const std::string& key) {
  // Constructing the item with the tree as parent appends it at the end; HandleExpertMode() relies
  // on this to find the server item.
  auto* item = new QTreeWidgetItem(oConfigMenu, QStringList(ui::toQString(caption)));
  item->setData(0, kKeyRole, QString::fromStdString(key));
  return item;
}

void ConfigDlg::fillTree() {
  const config::Edition edition = config::edition(lens());
  addItem(text(7101), "GENERAL");
  if (!sqlData()) addItem(text(7062), "CUSTOMER");
  addItem(text(67), "TRACER");
  const std::string price = configuration("PRICE");
  // The first matching case wins. With PRICE "SIMPLE" in an edition that does not always offer
  // prices, the second case fails, and the order page is listed alone if one of the status
  // switches is on. An empty PRICE is neither "NO" nor "SIMPLE" and can pass the second case.
  if (alwaysOffersPricePage(edition)) {
    addItem(text(7102), "PRICE");
    addItem(text(7103), "ORDER");
  } else if (price != "NO" && price != "SIMPLE" && !sqlData() &&
             !lens().logical("CONFIGURATION", "PRICELIST", false)) {
    if (!orderPageWithoutPricePage(edition)) addItem(text(7102), "PRICE");
    addItem(text(7103), "ORDER");
  } else if (offersOrderStatusPage(edition) || lens().logical("ORDER", "CONFIGRECSTAT", false) ||
             lens().logical("CONFIG", "ORDERSTATUS", false)) {
    addItem(text(7103), "ORDER");
  }
  if (!withoutDefaultOrderPage(edition) && lens().logical("CONFIG", "DEFAULTORDER", true))
    addItem(text(7223) + " " + text(7099), "DEFAULT");
  if (!sqlData() && lens().logical("CONFIG", "INTERFACE", true)) addItem(text(7075), "INTERFACE");
  if (lens().logical("CONFIGURATION", "MULTIUSER", true)) addItem(text(7079), "MULTIUSER");
  if (salesCondition()) addItem(text(7070) + " " + text(7270), "SALESPRINT");
  // The folder and file name are simply joined, so cPubArchOrd must end with a separator.
  if (lens().logical("CONFIGURATION", "ARCHIVE", false) &&
      platform::fileExists(pub().cPubArchOrd + "Order_Header.dbf"))
    addItem(text(10240), "ARCHIVE");
}

ConfigDlg& ConfigDlg::create() {
  _CONFIG::create();
  // Comes before show(), since Qt applies a window's modality when the window is shown.
  setModalState(true);
  if (pub().nPubCodePage != 0) oConfigMenu->setFont(ui::pubFont(ui::PubFont::Arial8));
  oGeneral = makePage("GENERAL", 420, 7101);
  // The general page is the one on view when no start page is named.
  oGeneral->show();
  // Made even where fillTree() does not list it, because SaveConfiguration() uses page("CUSTOMER")
  // without a null test.
  makePage("CUSTOMER", 400, 7062);
  oTracer = makePage("TRACER", 400, 67);
  oPrice = makePage("PRICE", 400, 7102);
  oOrder = makePage("ORDER", 400, 7103);
  oDefault = makePage("DEFAULT", 400, 7099);
  oMulti = makePage("MULTIUSER", 400, 7079);
  oInterface = makePage("INTERFACE", 400, 7075);
  oServer = makePage("SERVER", 400, 0);
  // Elsewhere oSalesPrint stays null, so it is tested before saving.
  if (salesCondition()) oSalesPrint = makePage("SALESPRINT", 400, 7270);
  oArchive = makePage("ARCHIVE", 400, 10240);
  {
    // Marking items while the tree fills would switch pages.
    const QSignalBlocker quiet(oConfigMenu);
    fillTree();
  }
  const ui::Size area = ui::drawingArea(oWin);
  // The bar overlaps the area's edges by one pixel at the top, right and bottom. In an area of 700
  // by 400 it spans 601 to 701 across and -1 to 401 down.
  oControl = new ui::VQ_Controlbar(oWin, {area.w - 100 + 1, -1}, {100, area.h + 2}, "CONFIG");
  oControl->setObjectName("oControl");
  oControl->createButtons();
  oConfigMenu->setFocus();
  show();
  // The caller must set cType before create(). Case and outer blanks do not matter: " customer "
  // opens the customer page, and an unknown name the general page.
  const std::string start = platform::upper(platform::allTrim(cType));
  cOpenPage = start == "CUSTOMER" || start == "ARCHIVE" || start == "SERVER" ? start : "GENERAL";
  if (cOpenPage == "SERVER") {
    // A start that cannot reach its database opens here, with or without
    // the expert mode: the connection can only be corrected on this page.
    oExpertMode->setData(true);
    // Adds the server item before the search below looks for it, and sets lExpert, without which
    // the server page would not be saved.
    HandleExpertMode();
  } else if (!lens().logical("CONFIGURATION", "EXPERTMODE", false)) {
    oExpertMode->hide();
    cExpertMode->hide();
  }
  if (cOpenPage != "GENERAL") {
    // The item is only marked here, and showPage() below does the switching. It works without a
    // match too: with SQL data the customer page is not listed, yet it can be the start page.
    const QSignalBlocker quiet(oConfigMenu);
    for (int i = 0; i < oConfigMenu->topLevelItemCount(); ++i)
      if (oConfigMenu->topLevelItem(i)->data(0, kKeyRole).toString().toStdString() == cOpenPage)
        oConfigMenu->setCurrentItem(oConfigMenu->topLevelItem(i));
    showPage(page(cOpenPage));
  }
  return *this;
}

ConfigPage* ConfigDlg::page(const std::string& key) const {
  // A lookup with find leaves the map unchanged for an unknown key, where operator[] would insert
  // a null page.
  const auto it = pages_.find(key);
  return it == pages_.end() ? nullptr : it->second;
}

void ConfigDlg::showPage(ConfigPage* shown) {
  for (ConfigPage* p : aConfDlg) p->hide();
  if (!shown) return;
  shown->show();
  // The cast compares the ConfigPage part of the object, as ConfigPage is the second base of
  // ConfigCustomer and may lie at another address.
  if (oCustomer && shown == static_cast<ConfigPage*>(oCustomer))
    oCustomer->oCustNo->setFocus(Qt::OtherFocusReason);
  else if (shown == oArchive && cOpenPage == "ARCHIVE")
    shown->pageWidget()->setFocus(Qt::OtherFocusReason);
}

void ConfigDlg::HandleSelection(QTreeWidgetItem* item) {
  if (item) showPage(page(item->data(0, kKeyRole).toString().toStdString()));
}

void ConfigDlg::HandleExpertMode() {
  // Expects one call per change of the box: ticked, it appends the server item; unticked, it
  // removes the last item, which is the server item because nothing else is added after
  // fillTree(). takeTopLevelItem hands the item to the caller, hence the delete.
  lExpert = oExpertMode->getData();
  if (lExpert)
    addItem("Server", "SERVER");
  else if (const int n = oConfigMenu->topLevelItemCount())
    delete oConfigMenu->takeTopLevelItem(n - 1);
}

bool ConfigDlg::endForChangedMultiUser() {
  const Value& user = pub().oPubUser;
  // USER.INI is opened afresh to compare what it now holds with what the running session uses, so
  // this must run after the multi-user page is saved.
  const config::TIniFile ownFile("USER.INI");
  const config::Settings own(&ownFile);
  const auto member = [&user](const char* name) { return platform::getMember(user, name).value; };
  // A member that is not text counts as different and so leads to the program's end.
  const auto same = [](const Value& v, const std::string& s) { return v.isText() && v.text() == s; };
  if (!same(member("cType"), own.text("USER", "MULTITYPE", "SERVER")) ||
      !same(member("cPath"), own.text("USER", "SERVERPATH"))) {
    ui::VQ_MSGBOX(text(10160) + ".\r\n" + text(10161) + ".", {}, this);
    // The close is queued and takes effect once control is back in the event loop, after the
    // session thread has been told to end and waited for.
    ui::post(this, ui::ev::Close);
    platform::callMethod(user, "terminate");
    // Waits at most ten seconds on the GUI thread; the program ends anyway.
    if (!platform::callMethod(user, "synchronize", {Value(1000)}).value.logical())
      platform::runtimeLog("Settings: the session thread did not end within 10 s; the program ends anyway");
    pub().lPubExit = true;
    return true;
  }
  // The set-up is unchanged but the session has no user number yet, so it is set up in place. Both
  // members are set before setUser is called, and false lets the save finish normally.
  if (config::userSettings().logical("USER", "MULTIUSER", false) && member("nUser").number() == 0) {
    platform::setMember(user, "lMulti", Value(true));
    platform::setMember(user, "cType", Value("SERVER"));
    platform::callMethod(user, "setUser");
  }
  return false;
}

bool ConfigDlg::refused(ConfigPage* refusing) {
  // The page that refused comes into view, so the field it focused is seen.
  const QSignalBlocker quiet(oConfigMenu);
  QTreeWidgetItem* marked = nullptr;
  for (int i = 0; i < oConfigMenu->topLevelItemCount(); ++i)
    if (page(oConfigMenu->topLevelItem(i)->data(0, kKeyRole).toString().toStdString()) == refusing)
      marked = oConfigMenu->topLevelItem(i);
  // For a page that is not listed, marked is null and the tree shows no current item.
  oConfigMenu->setCurrentItem(marked);
  // The refusing page is left out, since hiding it could take the focus from the field it has just
  // chosen.
  for (ConfigPage* p : aConfDlg)
    if (p != refusing) p->hide();
  refusing->show();
  if (QWidget* field = refusing->pageWidget()->focusWidget()) field->setFocus(Qt::OtherFocusReason);
  return false;
}

// Nothing is rolled back: when a later page refuses, the pages before it have already been saved.
// Results that are not tested here do not hold the window open.
bool ConfigDlg::SaveConfiguration() {
  const config::Edition edition = config::edition(lens());
  oGeneral->SaveConfiguration();
  if (!oTracer->SaveConfiguration()) return refused(oTracer);
  if (configuration("PRICE") != "NO" || alwaysOffersPricePage(edition)) oPrice->SaveConfiguration();
  oOrder->SaveConfiguration();
  oDefault->SaveConfiguration();
  oInterface->SaveConfiguration();
  if (lExpert) oServer->SaveConfiguration();
  if (oSalesPrint && salesCondition()) oSalesPrint->SaveConfiguration();
  // Opened for the connection at start, the window does not insist on the
  // customer's data: the start asks for it next while it is missing.
  const bool customerAsked =
      cOpenPage != "SERVER" || (oCustomer && !platform::allTrim(oCustomer->oCustNo->getData()).empty());
  // Opened on the customer page, the window keeps what it asked on every
  // storage: the orders carry that number, and the start would ask again.
  const bool customerSaved = !sqlData() || cOpenPage == "CUSTOMER";
  // With SQL data and a start on "SERVER" the customer page is skipped. With file data and the
  // same start it is saved only once a number is entered, and it may then refuse.
  if (customerSaved && customerAsked) {
    lRet = page("CUSTOMER")->SaveConfiguration();
    if (!lRet) return refused(page("CUSTOMER"));
  } else {
    lRet = true;
  }
  if (lens().logical("CONFIGURATION", "ARCHIVE", false)) oArchive->SaveConfiguration();
  if (!oMulti->SaveConfiguration()) return refused(oMulti);
  // Returns at once because endForChangedMultiUser() has already posted the close.
  if (pub().oPubUser.isObject() && endForChangedMultiUser()) return true;
  if (lRet) ui::post(this, ui::ev::Close);
  return lRet;
}

void ConfigDlg::setModalState(bool modal) { ui::setModal(this, modal); }

void ConfigDlg::destroy() {
  hide();
  // Deletion waits for the event loop, so a handler of this window can still finish after calling
  // this.
  deleteLater();
}

}  // namespace orv::windows::settings
