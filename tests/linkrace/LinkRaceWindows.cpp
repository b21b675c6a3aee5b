// The windows' own roads.
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QTimer>
#include <cstdlib>
#include <fstream>

#include "LinkRaceRoads.h"
#include "config/CipherKey.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/ZipFile.h"
#include "data/RecordValue.h"
#include "data/dbf/DBF_Table.h"
#include "formats/fral/FralOrder.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Base64.h"
#include "platform/FileChoice.h"
#include "platform/OutsideLibrary.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/StatusWindow.h"
#include "platform/VQ_Crypt.h"
#include "pricing/PriceLibrary.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "support/RecordingMessageSink.h"
#include "support/SoapTestServer.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Events.h"
#include "ui/Geometry.h"
#include "ui/PrintBitmap.h"
#include "ui/Runtime.h"
#include "ui/Settings.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "windows/calculation/Calculation.h"
#include "windows/individual/IndividualInfoText.h"
#include "windows/individual/layouts/_INDIVIDUALQE2.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"
#include "windows/orderlist/List.h"
#include "windows/shape/BoxShape.h"
#include "windows/shape/FormFixture.h"
#include "windows/support/SupportArchive.h"
#include "windows/support/SystemInfo.h"
#include "windows/update/UpdateInfo.h"

namespace orv::test {

namespace {

// The widgets' application of the row's process, as the program starts it.
void widgetApplication() {
  static int argc = 1;
  static char name[] = "orvessa";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = [] {
    auto* made = new QApplication(argc, argv);
    ui::installRuntime(*made);
    return made;
  }();
  // A box the road shows is told, never waited for.
  static const MessageRecorder boxes;
  (void)app;
}

void settingsOfTheShop() {
  if (pub().oLensIni) return;
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->cLang = "en";
}

// Every entry of an archive, one after the other.
std::string allPacked(const char* archive) {
  config::ZipFile zip;
  std::string taken;
  if (!zip.open(archive, config::ZipFile::Mode::Read)) return taken;
  for (std::int64_t i = 0; i < zip.count(); ++i)
    zip.read(static_cast<std::uint64_t>(i), [&](const char* bytes, std::size_t n) {
      taken.append(bytes, n);
      return true;
    });
  return taken;
}

// A picture of four pixels whose colours spell its row: the shop's "shop",
// the program user's own "priv".
const std::string kPicture =
    "/* XPM */\nstatic const char* picture[] = {\n\"4 1 8 1\",\n\"s c #000001\",\n\"h c #000002\",\n"
    "\"o c #000003\",\n\"p c #000004\",\n\"r c #000005\",\n\"i c #000006\",\n\"v c #000007\",\n"
    "\"a c #000008\",\n\"shop\"};\n";

std::string labelsOf(const QWidget* window) {
  std::string shown;
  for (const QLabel* label : window->findChildren<QLabel*>()) shown += label->text().toStdString() + "\n";
  return shown;
}

// What a window the road opens and waits for shows, taken as it is shown and
// the window then closed. Kept beyond the round: where the road opens none,
// the look comes in a later round.
std::string shown;
void closeWhenShown(std::function<QWidget*()> window) {
  shown.clear();
  QTimer::singleShot(0, [window = std::move(window)] {
    if (QWidget* w = window()) {
      shown = labelsOf(w);
      ui::post(w, ui::ev::Close);
    }
  });
}

QWidget* updateInformation() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->objectName().compare("UPDATEINFO", Qt::CaseInsensitive) == 0)
      return window;
  return nullptr;
}

// The end a status window shows, kept for the round to look at.
std::string statusEnd;
class StatusEnd final : public platform::StatusWindow {
 public:
  void setTitle(std::string_view) override {}
  void setStatus(std::string_view) override {}
  void setError(std::string_view text) override { statusEnd = text; }
  void close() override {}
};

// What the support server took: each upload's archive as it arrived.
std::string uploadsTaken(const SoapTestServer& server) {
  std::string taken;
  for (const SoapRequestSeen& request : server.requests())
    if (const SoapRequestSeen::Variable* data = request.find("DATA"))
      taken += platform::base64Decode(data->bytes).value_or(data->bytes);
  return taken;
}

// The order list over DBF order tables the program's first start made, one
// order in them.
windows::orderlist::List* orderList() {
  widgetApplication();
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  windows::orderlist::registerOrderListFunctions(platform::functions());
  formats::fral::registerFralMethods();
  tables::createMissingTables(*pub().oLensIni);
  if (!tables::OPEN_DBF_TABLE("ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS", *pub().oLensIni)) return nullptr;
  data::DBF_Table* head = tables::dbfTable("OrdHead");
  const data::RecordPtr record = head->Record();
  record->set("ORDNUMB", data::RecordValue("      1003"));
  record->set("RECSTAT", data::RecordValue("PREP"));
  record->set("RECTYPE", data::RecordValue("N"));
  record->set("REFERENCE", data::RecordValue("Race"));
  record->set("ENTRYDATE", data::RecordValue(data::RecordDate::make(2026, 12, 3)));
  record->set("SUPPCODE", data::RecordValue("QO"));
  if (!head->insert(record)) return nullptr;
  ui::VQ_ShellDialog* shell = ui::CREATESHELLWINDOW("", "LIST");
  if (!shell) return nullptr;
  auto* list =
      new windows::orderlist::List(shell->oMain, nullptr, {0, 0}, ui::currentSize(shell->oMain), false);
  list->oShell = shell;
  list->create();
  list->show();
  return list;
}

// A calculation window's page that shows nothing.
class BlankPage : public QWidget, public windows::calculation::CalculationPage {
 public:
  using QWidget::QWidget;
};

// The calculation window with an order of both eyes loaded, its service the
// loopback server's.
windows::calculation::Calculation* calculationByService(const SoapTestServer& server) {
  widgetApplication();
  settingsOfTheShop();
  pub().oLensIni->SetString("CUSTOMER", "PASSWORD", "secret", true);
  // Each round's warning of a password over http, told once is enough.
  platform::setRuntimeLogHook([](std::string_view) {});
  config::TIniFile comm("COMMUNICATION.INI");
  comm.SetString("COMM CALCULATION", "SERVICE", "Calculate");
  comm.SetString("COMM CALCULATION", "SERVER01", server.url("calculation?l3d=POINTS"), true);
  windows::calculation::Calculation::setPageBuilder([](windows::calculation::Calculation& c) {
    c.oCalcDlg = new BlankPage(c.oCalcTab);
    c.oFormDlg = new BlankPage(c.oFormTab);
    for (const char* name : {"oLensTypR2", "oOrdNumb"})
      (new ui::XG_DesignSLE(c.oCalcDlg, {0, 0}, {40, 20}))->setObjectName(name);
  });
  auto* host = new QWidget;
  auto* window = new windows::calculation::Calculation(host, nullptr, {4, 1}, {600, 400});
  window->create();
  host->show();
  window->show();
  const auto order = order::Order_Header::create();
  order->clear();
  order->cOrdNumb = "      1001";
  order->cSupplier = "LUM";
  for (order::Order_Side* side : {order->oSideR.get(), order->oSideL.get()}) {
    side->lOrder = true;
    side->nDM1 = 70;
    side->nDM3 = 60;
  }
  return window->LoadOrder({}, platform::Value(order)) ? window : nullptr;
}

}  // namespace

std::vector<RaceRoad> windowRaceRoads() {
  std::vector<RaceRoad> roads;
  // A picture a print form names, loaded for a table cell or an item.
  roads.push_back({"read", "ui/PrintBitmap.cpp", "LOGO.XPM", kPicture, true, "", {}, [] {
                     ui::PrintBitmap bitmap;
                     if (!bitmap.loadFile("LOGO.XPM")) return std::string();
                     const QRgb first = bitmap.image().pixel(0, 0) & 0xffffff;
                     return std::string(first == 1 ? "shop" : first == 4 ? "private" : "");
                   }});

  // The support archive: the error log packed as it stands, and the
  // description written anew.
  roads.push_back(
      {"read", "windows/support/SupportArchive.cpp", "ORVERROR.LOG", "shop error\r\n", true, "", {}, [] {
         settingsOfTheShop();
         windows::support::buildSupportArchive({});
         return allPacked("Support.zip");
       }});
  roads.push_back(
      {"written", "windows/support/SupportArchive.cpp", "Information.log", "", false, "Pricelist", {}, [] {
         settingsOfTheShop();
         windows::support::buildSupportArchive({});
         return std::string();
       }});

  // The update's information text, shown in its window.
  roads.push_back({"read",
                   "windows/update/UpdateInfo.cpp",
                   "SOFTWARE_INFO_en.TXT",
                   "W: 400\r\nH1 Version 9\r\nNP shop line\r\n",
                   true,
                   "",
                   {},
                   [] {
                     widgetApplication();
                     settingsOfTheShop();
                     closeWhenShown(updateInformation);
                     windows::update::SHOWUPDATEINFO("PROG");
                     return shown;
                   }});

  // A design file of the newer calculation library's answer, read into the
  // production record.
  roads.push_back({"read", "windows/calculation/CalcRoutes.cpp", "ff/00004711_R.in", "shop design", true, "",
                   [](const std::filesystem::path& data) {
                     std::filesystem::copy_file(ORV_STANDIN_CALC, data / "MarduvinQT.dll");
                     std::ofstream(data / "MARDUVIN.INI", std::ios::binary) << "[PATH]\r\nFREEFORM=ff\r\n";
                     std::ofstream(data / "LDS.INI", std::ios::binary)
                         << "[FF]\r\nLDS_INPUT=#ORDNUMBH#_#SIDE#.in\r\n";
                     return true;
                   },
                   [] {
                     static windows::calculation::Calculation* window = [] {
                       widgetApplication();
                       settingsOfTheShop();
                       ::setenv("ORV_CALC_ANSWER", "STATUS=0\r\n", 1);
                       platform::libraryLoader().setFolder(".");
                       return new windows::calculation::Calculation(nullptr, nullptr, {0, 0}, {100, 100});
                     }();
                     const auto copy = order::Order_Header::create();
                     copy->clear();
                     copy->cOrdNumbH = "4711";
                     copy->oSideR->lOrder = true;
                     production::Production_Header production;
                     production.clear();
                     const auto vca = formats::vca::VCA_Header::create(std::string("R"));
                     vca->setOrder(*copy);
                     vca->oSideR->labels["VQ_XCALC"] = "FF";
                     if (!window->calcQT(*copy, production, *vca).calculated) return std::string();
                     return platform::VQ_CRYPT(production.oSideR->cLDS_In, config::cipherKeyText(), "D");
                   }});

  // The info text of an individual entry page's button, shown in its pop-up.
  roads.push_back({"read",
                   "windows/individual/IndividualInfoText.cpp",
                   "InfoText_en.txt",
                   "INFO_01\r\nshop title\r\n\r\nshop body\r\n",
                   true,
                   "",
                   {},
                   [] {
                     static windows::individual::_INDIVIDUALQE2* page = [] {
                       widgetApplication();
                       settingsOfTheShop();
                       auto* made = new windows::individual::_INDIVIDUALQE2;
                       made->create();
                       made->show();
                       return made;
                     }();
                     static QWidget* holder = new QWidget(page->oWin);
                     closeWhenShown([] { return page->findChild<QLabel*>("InfoFrame"); });
                     windows::individual::showIndText(page, "INFO_01", holder);
                     return shown;
                   }});

  // The price library's test input, read by the lens page's sales view.
  roads.push_back({"read", "windows/order/lens/LensPrices.cpp", "TESTXUHIN.CSV", "shop;price\r\n", true, "",
                   [](const std::filesystem::path& data) {
                     std::filesystem::copy_file(ORV_STANDIN_PRICE, data / "Ostravel.dll");
                     return true;
                   },
                   [] {
                     static windows::order::Lens* page = [] {
                       widgetApplication();
                       settingsOfTheShop();
                       platform::libraryLoader().setFolder(".");
                       auto* order = new windows::order::Order(nullptr, nullptr, {0, 0}, {919, 719});
                       auto* made = new windows::order::Lens(nullptr, nullptr, {0, 0}, {919, 719}, false);
                       made->oOrderDlg = order;
                       made->nBGCol = 0;
                       made->create();
                       return made;
                     }();
                     // Held, so the library keeps what the page's run gave it.
                     static const platform::OutsideLibrary held =
                         platform::openLibrary(pricing::kPriceLibrary);
                     page->showPriceSales();
                     std::string input;
                     const int handle = pricing::CREATEPRICE("RACE");
                     pricing::GETPRICEERRORTEXT(handle, input);
                     pricing::DELETEPRICE(handle);
                     return input;
                   }});

  // An order of the order list exported: its file made anew at each export.
  roads.push_back({"written", "windows/orderlist/ListActions.cpp", "Race.ini", "", false, "Race",
                   [](const std::filesystem::path& data) {
                     if (!config::writeDefaultSettings(data)) return false;
                     std::ofstream(data / "MEROVANT.INI", std::ios::binary)
                         << "[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\n";
                     return true;
                   },
                   [] {
                     static windows::orderlist::List* list = orderList();
                     if (!list) return std::string();
                     list->oBrow->nPointer = 1;
                     list->ExportOrder("FRAL");
                     return std::string();
                   }});

  // A shape file the user picks on the shape page.
  std::string shape;
  config::hexToBytes(windows::shape::boxShapeHex(), shape);
  roads.push_back(
      {"read", "windows/shape/FormCapture.cpp", "SHAPE.VCA", shape + "JOB=shop\r\n", true, "",
       [](const std::filesystem::path& data) {
         std::ofstream(data / "MEROVANT.INI", std::ios::binary) << "[FILEIMPORT]\r\nIMPORT=YES\r\n";
         return true;
       },
       [] {
         static windows::shape::FakeHost* host = [] {
           widgetApplication();
           settingsOfTheShop();
           platform::installFileChooser(
               [](const platform::FileChoiceRequest&) { return std::optional<std::string>("SHAPE.VCA"); });
           auto* made = new windows::shape::FakeHost;
           made->order = order::Order_Header::create();
           return made;
         }();
         static windows::shape::Form* page = [] {
           auto* made = new windows::shape::Form(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{897, 698}, false);
           made->oOrderDlg = host;
           made->nBGCol = 0;
           made->create();
           return made;
         }();
         host->record = orv::shape::records::Form_Header::create();
         page->GetShape();
         std::string taken;
         config::hexToBytes(host->record->cTracerHex, taken);
         return taken;
       }});
  // The viewer's 3D file of the calculation service's answer, removed and
  // written anew at each calculation.
  static std::unique_ptr<SoapTestServer> calculation;
  roads.push_back(
      {"written", "windows/calculation/CalcRoutes.cpp", "lens1.l3d", "", false, "POINTS",
       [](const std::filesystem::path& data) {
         calculation = std::make_unique<SoapTestServer>();
         std::ofstream(data / "Vistreme.ini", std::ios::binary) << "[GLASS1]\r\nfilename=lens1.l3d\r\n";
         std::ofstream(data / "MEROVANT.INI", std::ios::binary)
             << "[MEROVANT]\r\nTYPE=ORV\r\n[CUSTOMER]\r\nNUMBER=5005\r\n[CALCULATION]\r\nCANCELWAIT=1\r\n";
         return !calculation->port().empty();
       },
       [] {
         static windows::calculation::Calculation* window = calculationByService(*calculation);
         if (window) window->CalcOrder();
         return std::string();
       },
       [] {
         calculation.reset();
         return std::string();
       }});

  // The support archive made and uploaded from the hotline window: what
  // the server took is what was read.
  static std::unique_ptr<SoapTestServer> support;
  roads.push_back({"read", "windows/support/SystemInfo.cpp", "Support.zip", "", true, "",
                   [](const std::filesystem::path& data) {
                     support = std::make_unique<SoapTestServer>();
                     std::ofstream(data / "MEROVANT.INI", std::ios::binary) << "[MEROVANT]\r\nTYPE=VQR\r\n";
                     std::ofstream(data / "COMMUNICATION.INI", std::ios::binary)
                         << "[SUPPORT]\r\nURL=" << support->url("ok/support") << "\r\n";
                     return !support->port().empty();
                   },
                   [] {
                     static windows::support::SystemInfo* hotline = [] {
                       widgetApplication();
                       settingsOfTheShop();
                       platform::installStatusWindowFactory([](const platform::StatusWindowOptions&) {
                         return std::make_unique<StatusEnd>();
                       });
                       auto* made = new windows::support::SystemInfo;
                       made->cSupportType = "VQR";
                       return made;
                     }();
                     statusEnd.clear();
                     hotline->Send2Support();
                     return std::string(statusEnd == ui::langText(10147) ? "shop" : "");
                   },
                   [] {
                     const std::string taken = uploadsTaken(*support);
                     support.reset();
                     return taken;
                   }});
  return roads;
}

}  // namespace orv::test
