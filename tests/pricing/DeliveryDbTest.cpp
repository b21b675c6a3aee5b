// Addresses of a priced order and the customer's delivery data.
#include "pricing/PricingDbTest.h"

namespace orv::pricing {
namespace {

class Delivery : public test::PricingDbTest {
 protected:
  void SetUp() override {
    PricingDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    exec(
        "INSERT INTO sales_customer (CustNumb, Name1, City, Country, MainGroup, SubGroup, CustRef1, "
        "CustRef2, "
        "Carrier, ShipCost, Phone) VALUES "
        "('100', 'Optik Eins', 'Bern', 'CH', 'M1', 'S1', '200', '', NULL, NULL, '031'), "
        "('200', 'Lager', 'Thun', 'CH', 'M9', 'S9', NULL, NULL, 'UPS', 7.5, '033'), "
        "('300', 'Drei', 'Ulm', NULL, 'M1', 'S1', NULL, NULL, NULL, NULL, NULL)");
    exec(
        "INSERT INTO sales_custgroup (MainGroup, SubGroup, GroupType, Carrier, ShipCost, Logistic) VALUES "
        "('M1', 'S1', 'S', NULL, NULL, 'SHIPPINGCOST#SEP#YES'), ('M1', '', 'G', 'GLS', 12, NULL)");
    exec(
        "INSERT INTO system_item (keytype1, valtype1, defaultKey, valtype2, valtype3, value1, value2) VALUES "
        "('COUNTRY', 'CH', 'AT', NULL, NULL, NULL, 'CARRIER#SEP#POST'), "
        "('CARRIERCOST', 'C1', NULL, 'POST', 'AT', '4.20', NULL)");
  }
};

TEST_F(Delivery, AddressesFillTheThreeMemos) {
  auto h = boundHeader();
  h->cCustNumb = "100";
  h->getAdresses();
  EXPECT_EQ(h->cDelvAdr, "100");
  EXPECT_EQ(h->cInvAdr, "100");
  EXPECT_EQ(h->oMemoCust.getString("NAME1"), "Optik Eins");
  EXPECT_EQ(h->oMemoInv.getString("CITY"), "Bern");

  pub().oTableIni->SetString("SALES_CUSTOMER", "EXTENDED", "YES");
  auto x = boundHeader();
  x->cCustNumb = "100";
  x->cDelvAdr = "100";
  x->cInvAdr = "555";  // not a customer: the memo stays empty, the number stands
  x->getAdresses();
  EXPECT_EQ(x->cDelvAdr, "200");  // the stored reference replaces the customer's own number
  EXPECT_EQ(x->oMemoDelv.getString("CITY"), "Thun");
  EXPECT_EQ(x->oMemoDelv.getString("PHONE"), "");  // type "G" fills the base tags only
  EXPECT_EQ(x->cInvAdr, "555");
  EXPECT_EQ(x->oMemoInv.getText(), "");

  // Another type fills nothing; a start column reads consecutive columns.
  const data::RecordRows rows = {{data::RecordValue("x"), data::RecordValue("A"), data::RecordValue(12.5)}};
  config::Memofield memo;
  EXPECT_EQ(x->fillAdress(memo, rows, "Q"), "");
  x->fillAdress(memo, rows, "D", 1, 2);
  EXPECT_EQ(memo.getString("CUSTNUMB"), "A");
  EXPECT_EQ(memo.getString("NAME1"), "12.5");
  EXPECT_EQ(memo.getString("FAX"), "");
}

TEST_F(Delivery, CountryCarrierAndShippingCostBySource) {
  struct Case {
    const char* cust;
    bool systemItems;
    const char *country, *carrier;
    double ship;
  };
  const Case cases[] = {
      {"100", true, "CH", "GLS", 0},  // the subgroup says SHIPPINGCOST: its empty cost is taken
      {"200", true, "CH", "UPS", 7.5},
      {"300", true, "AT", "GLS", 0},  // no country: the system default; the main group's carrier
      {"300", false, "DE", "GLS", 0},
  };
  for (const Case& c : cases) {
    pub().oTableIni->SetString("SYSTEM", "SYSTEM_ITEM", c.systemItems ? "" : "NO");
    auto h = boundHeader();
    EXPECT_TRUE(h->getDeliveryInfo(c.cust)) << c.cust;
    EXPECT_EQ(h->cCountry, c.country) << c.cust;
    EXPECT_EQ(h->cCarrier, c.carrier) << c.cust;
    EXPECT_DOUBLE_EQ(h->nShipCost, c.ship) << c.cust;
  }
  exec("UPDATE sales_custgroup SET Logistic = NULL, Carrier = NULL WHERE GroupType = 'G' OR GroupType = 'S'");
  exec("UPDATE sales_customer SET Country = 'AT' WHERE CustNumb = '300'");
  pub().oTableIni->SetString("SYSTEM", "SYSTEM_ITEM", "");
  auto h = boundHeader();
  ASSERT_TRUE(h->getDeliveryInfo("300"));
  EXPECT_EQ(h->cCarrier, "");  // no carrier anywhere, and no default for AT
  lens().SetString("CARRIER", "DEFAULT_AT", "DPD");
  ASSERT_TRUE(h->getDeliveryInfo("300"));
  EXPECT_EQ(h->cCarrier, "DPD");
  h->oMemoSpec.setString("CARRIERSPEC", "POST");
  ASSERT_TRUE(h->getDeliveryInfo("300"));
  EXPECT_DOUBLE_EQ(h->nShipCost, 12);  // the main group's cost comes before the system's

  exec("UPDATE sales_custgroup SET ShipCost = NULL");
  ASSERT_TRUE(h->getDeliveryInfo("300"));
  EXPECT_DOUBLE_EQ(h->nShipCost, 4.2);  // the carrier cost of the system table
  h->lDispPrice = true;
  h->nDispPrice = 990;
  ASSERT_TRUE(h->getDeliveryInfo("300"));
  EXPECT_DOUBLE_EQ(h->nShipCost, 990);  // the order's own dispatch price wins

  auto none = boundHeader();
  none->cCountry = "XX";
  lens().SetString("COUNTRY", "DEFAULT", "FR");
  EXPECT_FALSE(none->getDeliveryInfo("999"));
  EXPECT_EQ(none->cCountry, "FR");
}

TEST_F(Delivery, ReferenceCustomersBecomeDeliveryAndInvoiceAddress) {
  auto h = boundHeader();
  h->cDelvAdr = "100";
  ASSERT_TRUE(h->getDeliveryInfo("100"));
  EXPECT_EQ(h->cDelvAdr, "200");
  EXPECT_EQ(h->oMemoDelv.getString("NAME1"), "Lager");
  EXPECT_NE(h->cDelvAdress.find("Thun"), std::string::npos);
  EXPECT_EQ(h->cInvAdr, "");  // no second reference

  auto own = boundHeader();
  own->cDelvAdr = "300";  // an address chosen on the order stays
  ASSERT_TRUE(own->getDeliveryInfo("100"));
  EXPECT_EQ(own->cDelvAdr, "300");
}

TEST_F(Delivery, ShippingCostOncePerCustomerAndDay) {
  exec(
      "INSERT INTO price_delnote_header (OrdNumb, CustNumb, ShipCost, DelvDate) VALUES "
      "('A1', '100', 5, '2026-12-18')");
  auto h = boundHeader();
  h->cCustNumb = "100";
  h->dDelvDate = platform::Date::fromYmd(2026, 12, 18);
  h->cOrdNumb = "A1";
  h->nShipCost = 5;
  h->checkShipCost();
  EXPECT_DOUBLE_EQ(h->nShipCost, 5);  // its own note does not count
  h->cOrdNumb = "A2";
  h->checkShipCost();
  EXPECT_DOUBLE_EQ(h->nShipCost, 0);
}

}  // namespace
}  // namespace orv::pricing
