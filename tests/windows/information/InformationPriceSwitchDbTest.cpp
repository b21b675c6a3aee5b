// The price page of the information window over an order stored in either
// store and priced from the sample catalogue of a first start: a level
// picked on the price switch by mouse or by arrow key is on the page at
// once; a fictive side comes back fictive and is shown at no price.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6Sample.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "order/dbf/OrderStoragesFixture.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "windows/information/Information.h"
#include "windows/information/layouts/_INFOPRICE.h"

namespace orv::test {
namespace {

using windows::information::Information;

constexpr const char* kCatalogue =
    "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";

template <class Storage>
class PriceSwitch : public OrderStorages<Storage> {
 protected:
  void SetUp() override {
    // The settings a first start writes, read by the fixture's set-up.
    ASSERT_TRUE(config::writeDefaultSettings(this->work.path()));
    OrderStorages<Storage>::SetUp();
    if (this->IsSkipped() || this->HasFatalFailure()) return;
    config::TIniFile& lens = this->lens();
    lens.SetString("MEROVANT", "DATAACCESS",
                   Storage::storage().mode() == config::StorageMode::Dbf ? "DBASE" : "SQL");
    // Levels to switch between: no single price level, the switch offered.
    lens.SetString("CONFIGURATION", "PRICE", "");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oUserIni->SetString("PRICE", "SWITCH", "YES");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang("de");
    tables::createMissingTables(lens, catalogue::zu6TableFields);
    pub().aPubSupp = {catalogue::zu6::sample::kSupplier};
    ASSERT_TRUE(catalogue::zu6::sample::importSampleCatalogue());
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kCatalogue, lens));
    // The sample prices two levels; the third gets a price of its own.
    data::DBF_Table& prices = *tables::dbfTable("LENSPRICE");
    std::vector<long> rows;
    prices.eachRow({}, {}, {"LENSCODE"}, [&rows](const data::RecordRow& r, long n) {
      if (platform::allTrim(r[0].text()) == "SV15") rows.push_back(n);
      return true;
    });
    ASSERT_FALSE(rows.empty());
    for (long n : rows) {
      data::RecordPtr r = prices.fetchRecord(n);
      r->set("PRICE3", std::string("0001234"));
      ASSERT_TRUE(prices.update(r, n));
    }
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(kCatalogue);
    OrderStorages<Storage>::TearDown();
  }

  // An order of the sample's single-vision lens on both sides, stored.
  std::string storedPricedOrder(bool fictiveRight = false) {
    auto o = storedOrder("B", "1001");
    o->cSupplier = catalogue::zu6::sample::kSupplier;
    for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      s->nSphere = -1;
      s->nCylinder = 0;
      s->nAddition = 0;
      s->nPrism1 = 0;
      s->nDM1 = 65;
      s->nDM2 = 0;
      s->aCode = std::make_shared<platform::Array>(Order_Side::kSlots);
      (*s->aCode)[0] = Value::newArray({Value("SV15"), Value("01"), Value("")});
    }
    o->oSideR->lFictiv = fictiveRight;
    EXPECT_TRUE(Storage::save(*o)) << o->cError;
    return platform::allTrim(o->cOrdNumb);
  }
  // The window over the stored order, on its price page.
  std::unique_ptr<Information> view(const std::string& number) {
    host.resize(908, 220);
    auto v = std::make_unique<Information>(&host, ui::Pos{0, 0}, ui::Size{908, 220});
    v->create();
    host.show();
    v->show();
    v->changeShowMode("P");
    v->showOrder(number, false);
    return v;
  }
  QWidget host;
};

TYPED_TEST_SUITE(PriceSwitch, Storages);

// What the first row and the sum show, and what the order's lens costs at
// the level.
double shown(QWidget* page, const char* field) {
  const auto* l = qobject_cast<const QLabel*>(ui::findControl(page, field));
  return l ? platform::leadingNumber(platform::allTrim(ui::caption(l))) : -1;
}
double lensPrice(const Order_Header& o, int level) {
  const Value& row = (*o.oSideR->aPrice)[0];
  return (*row.array())[level - 1].number();
}

TYPED_TEST(PriceSwitch, APickedLevelFillsThePageAtOnce) {
  const std::unique_ptr<Information> shownOrder = this->view(this->storedPricedOrder());
  Information& view = *shownOrder;
  ASSERT_TRUE(view.oOrder);
  ui::XG_DesignComboBox* box = view.oProd->CBPRICESWITCH;
  ASSERT_TRUE(box->isVisible());
  ASSERT_EQ(box->getKey().text(), "2");
  const Order_Header& o = *view.oOrder;
  // The levels differ, so a page left at the old one shows.
  ASSERT_NE(lensPrice(o, 2), lensPrice(o, 3));
  ASSERT_NE(lensPrice(o, 3), lensPrice(o, 5));
  EXPECT_DOUBLE_EQ(shown(view.oProd, "Price1R1"), lensPrice(o, 2));

  struct Pick {
    const char* how;
    const char* key;
    std::function<void()> pick;
  };
  const auto byMouse = [box](int entry) {
    return [box, entry] {
      box->showPopup();
      QAbstractItemView* list = box->view();
      // A release too soon after the list opened counts as the opening click.
      QTest::qWait(QApplication::doubleClickInterval() + 50);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualRect(list->model()->index(entry, 0)).center());
    };
  };
  const auto byKey = [box](Qt::Key key) {
    return [box, key] {
      box->setFocus();
      QTest::keyClick(box, key);
    };
  };
  const Pick picks[] = {{"arrow down", "3", byKey(Qt::Key_Down)},
                        {"mouse on the last entry", "5", byMouse(2)},
                        {"arrow up", "3", byKey(Qt::Key_Up)},
                        {"mouse on the first entry", "2", byMouse(0)}};
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.how);
    p.pick();
    QApplication::processEvents();
    ASSERT_EQ(box->getKey().text(), p.key);
    const int level = std::stoi(p.key);
    EXPECT_EQ(view.nPrice, level);
    EXPECT_DOUBLE_EQ(shown(view.oProd, "Price1R1"), lensPrice(o, level));
    EXPECT_DOUBLE_EQ(shown(view.oProd, "Price1L1"), lensPrice(o, level));
    EXPECT_DOUBLE_EQ(shown(view.oProd, "SUM1"), 2 * lensPrice(o, level));
  }
}

// The second add-on of this edition orders a side as fictive: the side is
// kept fictive by the store and the page shows it marked, at no price.
TYPED_TEST(PriceSwitch, AFictiveSideIsShownMarkedAtNoPrice) {
  this->lens().SetString("PRODUCT", "CHECK", "KIW");
  const std::unique_ptr<Information> shownOrder = this->view(this->storedPricedOrder(true));
  Information& view = *shownOrder;
  ASSERT_TRUE(view.oOrder);
  EXPECT_TRUE(view.oOrder->oSideR->lFictiv);
  EXPECT_FALSE(view.oOrder->oSideL->lFictiv);
  const auto text = [&view](const char* field) {
    return ui::caption(qobject_cast<const QLabel*>(ui::findControl(view.oProd, field)));
  };
  EXPECT_NE(text("Prod1R").find("(" + ui::langText(10252) + ")"), std::string::npos) << text("Prod1R");
  EXPECT_EQ(text("Prod1L").find("(" + ui::langText(10252) + ")"), std::string::npos) << text("Prod1L");
  EXPECT_DOUBLE_EQ(shown(view.oProd, "Price1R1"), 0);
  EXPECT_GT(shown(view.oProd, "Price1L1"), 0);
  EXPECT_DOUBLE_EQ(shown(view.oProd, "SUM1"), shown(view.oProd, "Price1L1"));
}

}  // namespace
}  // namespace orv::test
