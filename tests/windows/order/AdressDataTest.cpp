// The customer and delivery address window: the ten rows of both columns
// from the address memo, read-only fields, closing by the first bar button
// only (a close for another window does not end it).
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <string>

#include "SmallDialogFixture.h"
#include "config/Memofield.h"
#include "order/Order_Header.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Events.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "windows/order/AdressData.h"
#include "windows/order/OrderWindowFunctions.h"

namespace orv::windows::order {
namespace {

// GoogleTest builds a new fixture object for each test, so each test works with its own env;
// env.owner serves as the owner of the windows opened below.
class AddressWindow : public ::testing::Test {
 protected:
  test::DialogEnv env;
};

TEST_F(AddressWindow, EmptyMemoShowsTenEmptyRowsUnderBothHeadings) {
  const config::Memofield memo;
  ::orv::test::whenShown("ADRESSDATA", [](QWidget* w) {
    auto* d = static_cast<AdressData*>(w);
    EXPECT_EQ(ui::caption(d), "Kundendaten / Adressdaten");
    EXPECT_EQ(ui::currentPos(d), ui::VQ_CENTERWINDOW({900, 500}));
    EXPECT_EQ(ui::caption(d->cKundendaten), "Kundendaten");
    EXPECT_EQ(ui::caption(d->cLieferadresse), "Lieferadresse");
    const char* labels[] = {"Firma: ", "Name: ", "Vorname: ", "Strasse: ", "PLZ: ",
                            "Ort: ",   "Land: ", "Mail: ",    "Telefon: ", "Fax: "};
    // The index i ties everything together: kTags, labels, aCustomer and aDelivery must stay in
    // the same order. A tag names its label control twice, as "c" plus tag for the customer and
    // "cDELV" plus tag for the delivery address.
    for (size_t i = 0; i < 10; ++i) {
      const std::string tag(AdressData::kTags[i]);
      EXPECT_EQ(ui::caption(::orv::test::control(d, "c" + tag)), labels[i]);
      EXPECT_EQ(ui::caption(::orv::test::control(d, "cDELV" + tag)), labels[i]);
      EXPECT_EQ(d->aCustomer[i]->getData(), "");
      EXPECT_EQ(d->aDelivery[i]->getData(), "");
      // Row 0 sits at y 360 and each further row 28 less, so row 9 is at 360 - 9 * 28 = 108. Both
      // columns share the y values and differ only in x, 90 against 420.
      EXPECT_EQ(ui::currentPos(d->aCustomer[i]->oStatic), (ui::Pos{90, 360 - 28 * static_cast<int>(i)}));
      EXPECT_EQ(ui::currentPos(d->aDelivery[i]->oStatic), (ui::Pos{420, 360 - 28 * static_cast<int>(i)}));
    }
    test::DialogEnv::press("oB_PriceInfo01");
  });
  // The call does not return while the window is open, so the handler has to be set beforehand and
  // has to close the window itself.
  OXU_showAdressData(&memo, &env.owner);
}

TEST_F(AddressWindow, ShowsBothColumnsAndKeepsNothingTyped) {
  config::Memofield memo;
  memo.setString("COMPANY", "Optik AG");
  memo.setString("CITY", "Berlin");
  // One memo holds both addresses, the delivery keys with the prefix DELV. COMPANY has no DELV
  // counterpart here, so row 0 of the delivery column must stay empty instead of repeating "Optik
  // AG".
  memo.setString("DELVCITY", "Hamburg");
  memo.setString("DELVFAX", "040");
  const std::string before = memo.getText();
  QWidget other;
  ::orv::test::whenShown("ADRESSDATA", [&other](QWidget* w) {
    auto* d = static_cast<AdressData*>(w);
    EXPECT_EQ(d->aCustomer[0]->getData(), "Optik AG");
    EXPECT_EQ(d->aCustomer[5]->getData(), "Berlin");
    EXPECT_EQ(d->aDelivery[0]->getData(), "");
    EXPECT_EQ(d->aDelivery[5]->getData(), "Hamburg");
    EXPECT_EQ(d->aDelivery[9]->getData(), "040");
    EXPECT_TRUE(d->aCustomer[0]->isReadOnly());
    ::orv::test::type(d->aCustomer[5], "X");
    // The typed "X" is dropped by the read-only field; otherwise the text would have changed from
    // "Berlin".
    EXPECT_EQ(d->aCustomer[5]->getData(), "Berlin");
    // The close is only posted, so the events must be processed before the visibility check, or
    // the check would pass without the close having arrived.
    ui::post(&other, ui::ev::Close);
    ::orv::test::processEvents();
    EXPECT_TRUE(d->isVisible());
    test::DialogEnv::press("oB_PriceInfo01");
  });
  OXU_showAdressData(&memo, &env.owner);
  EXPECT_EQ(memo.getText(), before);
}

TEST_F(AddressWindow, ReachableByNameWithTheOrderOrTheMemoText) {
  platform::FunctionRegistry r;
  registerOrderWindowFunctions(r);
  auto order = std::make_shared<::orv::order::Order_Header>();
  order->oMemoAdress->setString("NAME", "Muster");
  // The first argument may be the order itself or the bare memo text; either way "Muster" has to
  // end up in row 1, the name.
  for (const platform::Value& memo :
       {platform::Value(order), platform::Value(order->oMemoAdress->getText())}) {
    ::orv::test::whenShown("ADRESSDATA", [](QWidget* w) {
      EXPECT_EQ(static_cast<AdressData*>(w)->aCustomer[1]->getData(), "Muster");
      w->close();  // the frame closes it too
    });
    const platform::EvalResult res = r.call("OXU_SHOWADRESSDATA", {memo, platform::Value()});
    EXPECT_TRUE(res.ok()) << res.error;
    EXPECT_TRUE(res.value.isNil());
  }
}

// The picture for the docs: ORV_DIALOGS_PNG_DIR=FOLDER under Xvfb.
TEST_F(AddressWindow, Picture) {
  env.useDefaultFiles();
  config::Memofield memo;
  memo.setString("COMPANY", "Optik AG");
  memo.setString("NAME", "Muster");
  memo.setString("CITY", "Berlin");
  memo.setString("DELVCOMPANY", "Optik AG Lager");
  memo.setString("DELVCITY", "Hamburg");
  // The window is created and shown directly instead of through OXU_showAdressData, so nothing
  // blocks and no handler is needed to close it.
  AdressData d(nullptr, {0, 0}, {900, 500});
  d.create(&memo);
  d.show();
  ::orv::test::processEvents();
  // Without the variable the test still builds and shows the window; just the saving is skipped.
  if (const char* dir = std::getenv("ORV_DIALOGS_PNG_DIR")) {
    EXPECT_TRUE(d.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("adressdata.png")));
  }
}

}  // namespace
}  // namespace orv::windows::order
