// The lens page's price views: the catalogue prices in the price window,
// and the routes of the sales view chosen by the settings and the price
// library's presence (the library with its test hook, the price viewer with
// a refused user name, the own sales pricing), and the price information
// window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "LensEntryFixture.h"
#include "LensFixture.h"
#include "config/LanguageText.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/OutsideLibrary.h"
#include "pricing/PriceLibrary.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"
#include "shape/records/Form_Header.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "ui/Controls.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/prices/PriceInfo.h"
#include "windows/prices/ProdPrice.h"

namespace orv::windows::order {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBars =
    "[COLOR]\r\nBACKGROUND=220;220;220\r\n"
    "[PRICEBUTTON]\r\nBUTTON=1\r\nBUTTON01={52,53,54};Close;0;40;\r\n"
    "[PRICEINFOBUTTON]\r\nBUTTON=1\r\nBUTTON01={52,53,54};Close;0;400;\r\n";

void press(const char* name) {
  auto* b = ui::publicControl<ui::XG_DesignButton>(name);
  ASSERT_NE(b, nullptr) << name;
  ::orv::test::click(b);
}

TEST(LensPriceViews, CatalogueViewShowsThePriceWindow) {
  test::LensEnv env(test::editionIni(""), "", kBars);
  auto& p = env.page();
  env.order->cSupp = "LUM";
  test::fillRight(p);
  bool shown = false;
  ::orv::test::whenShown("PRODPRICE", [&](QWidget* w) {
    shown = true;
    // The window prices the page saved into a new order of the supplier.
    const auto& order = static_cast<prices::ProdPrice*>(w)->oOrder;
    EXPECT_EQ(order->cSupplier, "LUM");
    ASSERT_TRUE(order->oSideR);
    EXPECT_EQ(order->oSideR->nSphere, 1.0);
    press("oB_Price01");
  });
  EXPECT_TRUE(p.showPrice());
  EXPECT_TRUE(shown);
  // A page the entry check refuses gets its message and no window.
  p.SphereR->setData("");
  ::orv::test::MessageRecorder boxes;
  EXPECT_FALSE(p.showPrice());
  EXPECT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(ui::modalLoopDepth(), 0);
}

TEST(LensPriceViews, PriceButtonOpensTheCatalogueView) {
  test::LensEnv env(test::editionIni(""), "", kBars);
  env.page();
  ui::XG_DesignButton button(nullptr, {0, 0}, {34, 34});
  ui::setPublic("oB_Lens02", &button);
  env.order->create();  // with its own lens page
  ASSERT_NE(env.order->lens(), nullptr);
  test::fillRight(*env.order->lens());
  bool shown = false;
  ::orv::test::whenShown("PRODPRICE", [&](QWidget*) {
    shown = true;
    press("oB_Price01");
  });
  button.show();
  ::orv::test::click(&button);
  EXPECT_TRUE(shown);
}

TEST(LensPriceViews, LibraryTestHookRunsBeforeTheEntryCheckAndShowsNothing) {
  test::LensEnv env(test::editionIni(""), "", kBars);
  auto& p = env.page();
  env.fixture.dir.write("Ostravel.dll", "");
  env.fixture.dir.write("TESTXUHIN.CSV", "a;b\r\n");
  env.fixture.dir.write("TESTXUHOUT.CSV", "old");
  ::orv::test::MessageRecorder boxes;
  EXPECT_TRUE(p.showPriceSales());  // the empty page would fail the entry check with a message
  EXPECT_FALSE(fs::exists(env.fixture.dir / "TESTXUHOUT.CSV"));
  EXPECT_TRUE(boxes->texts().empty());
  EXPECT_FALSE(p.showPriceSalesQT());
}

TEST(LensPriceViews, LibraryFailureShowsItsErrorTextUntrimmed) {
  test::LensEnv env(test::editionIni(""), "", kBars);
  auto& p = env.page();
  env.fixture.dir.write("Ostravel.dll", "");  // the marker only: no library can be loaded
  ::orv::test::MessageRecorder boxes;
  EXPECT_TRUE(p.showPriceSales());  // the library route, whatever it answers
  // Its own entry check refuses the empty page before the library is asked.
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(boxes->texts()[0].find("OSTRAVEL.DLL"), std::string::npos);
  boxes->clear();
  test::fillRight(p);
  EXPECT_TRUE(p.showPriceSales());
  ASSERT_EQ(boxes->texts().size(), 1u);
  const std::string shown = boxes->texts()[0];
  EXPECT_EQ(shown.size(), pricing::kPriceErrorSize);
  EXPECT_EQ(shown.rfind("OSTRAVEL.DLL is not installed", 0), 0u) << shown;
  EXPECT_EQ(ui::modalLoopDepth(), 0);
}

// The window's frame page: what its save puts into the order.
class BridgePage : public test::RecordingPage {
 public:
  using RecordingPage::RecordingPage;
  void saveData(orv::order::Order_Header& o) override {
    if (!o.oForm) return;
    o.oForm->lForm = true;
    o.oForm->nDbl = bridge;
  }
  double bridge = 0;
};

// An order whose b2bOptic document is refused (a value no document may
// hold) asks the library for no price: the user is told which value it
// was, and no document lies in the log folder.
TEST(LensPriceViews, ARefusedDocumentAsksForNoPrice) {
  test::LensEnv env(test::editionIni(""), "", kBars);
  auto& p = env.page();
  BridgePage frame("FRAME", nullptr, {0, 0}, {400, 300});
  frame.bridge = 1e18;
  env.order->oFrameDlg = &frame;
  env.order->lFrame = true;
  env.fixture.dir.write("Ostravel.dll", "");
  test::fillRight(p);
  ::orv::test::MessageRecorder boxes;
  EXPECT_TRUE(p.showPriceSales());
  env.order->oFrameDlg = nullptr;
  ASSERT_EQ(boxes->texts().size(), 1u);
  const std::string shown = boxes->texts()[0];
  EXPECT_EQ(shown.find("OSTRAVEL.DLL"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1e+18 is no number to send"), std::string::npos) << shown;
  EXPECT_EQ(shown.rfind(config::text(98503, {config::LangParam::Named{"REASON", ""}}), 0), 0u) << shown;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(env.fixture.dir / "LOG", ec))
    EXPECT_NE(e.path().filename().string().rfind("TestIn_", 0), 0u) << e.path();
}

#ifdef ORV_PRICE_STANDIN
TEST(LensPriceViews, LibraryRouteShowsThePriceInformation) {
  test::LensEnv env(test::editionIni(""), "", kBars);
  // The stand-in as the price library of a program folder, for this test only.
  struct ProgramFolder {
    ProgramFolder() : previous(platform::libraryLoader().folder()) {
      fs::copy_file(ORV_PRICE_STANDIN, dir / "libostravel.so");
      platform::libraryLoader().setFolder(dir.path());
      platform::libraryLoader().mapLibrary(pricing::kPriceLibrary, "libostravel.so");
    }
    ~ProgramFolder() {
      platform::libraryLoader().clearMappings();
      platform::libraryLoader().setFolder(previous);
    }
    ::orv::test::TempDir dir;
    fs::path previous;
  } program;
  auto& p = env.page();
  test::fillRight(p);
  p.Reference->setData("  REF 7 ");
  env.fixture.dir.write("Ostravel.dll", "");
  ::orv::test::MessageRecorder boxes;
  bool shown = false;
  ::orv::test::whenShown("PRICEINFO", [&](QWidget* w) {
    shown = true;
    EXPECT_EQ(ui::currentSize(w).w > 0, true);
    press("oB_PriceInfo01");
  });
  EXPECT_TRUE(p.showPriceSales());
  EXPECT_TRUE(shown);
  EXPECT_TRUE(boxes->texts().empty());
  // The order went in as b2bOptic XML and came back in the answer;
  // both files lie in the log folder, one pair per workstation.
  bool in = false, out = false;
  for (const auto& e : fs::directory_iterator(env.fixture.dir / "LOG")) {
    const std::string name = e.path().filename().string();
    if (name.rfind("TestIn_", 0) == 0) in = true;
    if (name.rfind("TestOut_", 0) == 0) {
      out = true;
      const std::string text = env.fixture.dir.read("LOG/" + name);
      EXPECT_NE(text.find("<priced context="), std::string::npos);
      EXPECT_NE(text.find("<b2bOptic>"), std::string::npos) << text;
      EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    }
  }
  EXPECT_TRUE(in);
  EXPECT_TRUE(out);
  EXPECT_FALSE(fs::exists(env.fixture.dir / "TestIn.xml"));
}
#endif

TEST(LensPriceViews, ViewerRouteRefusesAUserNameThatLeavesTheFolder) {
  for (const char* name : {"..\\X", "a/b", "../up"}) {
    SCOPED_TRACE(name);
    test::LensEnv env(test::editionIni("", "") + "[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n",
                      std::string("[USER]\r\nNAME=") + name + "\r\n", kBars);
    auto& p = env.page();
    test::fillRight(p);
    env.fixture.dir.write("Ostravel.dll", "");  // not used with the viewer
    ::orv::test::MessageRecorder boxes;
    ::orv::test::LaunchRecorder launches;
    EXPECT_FALSE(p.showPriceSales());
    EXPECT_EQ(boxes->texts().size(), 1u);
    EXPECT_TRUE(launches->launches().empty());
  }
}

TEST(LensPriceViews, SalesPricingErrorIsShownWithoutAWindow) {
  test::LensEnv env(test::editionIni(""), "", kBars);
  auto& p = env.page();
  test::fillRight(p);
  ::orv::test::MessageRecorder boxes;
  EXPECT_FALSE(p.showPriceSales());
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(boxes->texts()[0].rfind("ERROR: ", 0), 0u) << boxes->texts()[0];
  EXPECT_EQ(ui::modalLoopDepth(), 0);
}

TEST(PriceInfo, ShowsTheLinesSumsAndAddressesAndClosesByItsFirstButton) {
  test::LensEnv env(test::editionIni(""), "[LANGUAGE]\r\nLANG_GUI=en\r\n", kBars);
  auto order = ::orv::order::Order_Header::create();
  auto price = std::make_shared<pricing::Price_Header>();
  price->cOrdNumb = "4711";
  price->cCustAdress = "Optik Muster";
  price->nPriceSum = 123.5;
  price->cCurrency = "EUR";
  ::orv::test::whenShown("PRICEINFO", [](QWidget* w) {
    auto* info = static_cast<prices::PriceInfo*>(w);
    EXPECT_EQ(ui::caption(info->CCUSTADRESS), "Optik Muster");
    ASSERT_GT(info->LBPRICELINES->count(), 0);
    const std::string total =
        ui::fromQString(info->LBPRICELINES->item(info->LBPRICELINES->count() - 1)->text());
    EXPECT_NE(total.find("123.50 EUR"), std::string::npos) << total;
    EXPECT_NE(ui::caption(info->CPRICEINFO).find("4711"), std::string::npos);
    EXPECT_EQ(ui::currentPos(w), (ui::Pos{100, 40}));
    press("oB_PriceInfo01");
  });
  prices::SHOWPRICEINFO(order, price, nullptr, {980, 760});
  EXPECT_EQ(ui::modalLoopDepth(), 0);
}

}  // namespace
}  // namespace orv::windows::order

namespace orv::windows::order {
namespace {

// ORV_PRICE_INFO_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(PriceInfo, Picture) {
  test::LensEnv env("[LANGUAGE]\r\nLANG_GUI=en\r\n" + test::editionIni(""), "", kBars);
  auto order = ::orv::order::Order_Header::create();
  auto price = std::make_shared<pricing::Price_Header>();
  price->cOrdNumb = "100001";
  price->cReference = "Smith";
  price->cCustAdress = "Optik Muster\nHauptstrasse 1\n8010 Graz";
  price->cDelvAdress = "Optik Muster\nLager\n8010 Graz";
  price->cInvAdress = "Optik Muster GmbH\nPostfach 12\n8010 Graz";
  price->nPriceSum = 245.8;
  price->cCurrency = "EUR";
  ::orv::test::whenShown("PRICEINFO", [](QWidget* w) {
    if (const char* out = std::getenv("ORV_PRICE_INFO_PNG")) {
      ::orv::test::processEvents();
      EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(out)));
    }
    press("oB_PriceInfo01");
  });
  prices::SHOWPRICEINFO(order, price, nullptr, {980, 760});
}

}  // namespace
}  // namespace orv::windows::order
