// The delivery note beside the price record, and its export to the ERP
// interface table.
#include "data/RecordValue.h"
#include "platform/Date.h"
#include "pricing/PriceComponent.h"
#include "pricing/PricingDbTest.h"

namespace orv::pricing {
namespace {

class DeliveryNote : public test::PricingDbTest {
 protected:
  // Both sides ordered on the extended column set; the left lens carries the
  // given description; one frame line.
  std::shared_ptr<Price_Header> priced(const std::string& leftDescr = "Left lens") {
    lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
    auto h = boundHeader();
    h->cOrdNumb = "4711";
    h->cOrdNumbH = "H-4711";
    h->cCustNumb = "100";
    h->cCurrency = "EUR";
    h->dEntryDate = platform::Date::fromYmd(2026, 12, 1);
    h->dDelvDate = platform::Date::fromYmd(2026, 12, 24);
    h->oMemoInv.setString("NAME1", "Optik Eins");
    for (auto* side : {h->oSideR.get(), h->oSideL.get()}) {
      side->lOrder = true;
      PriceLine& l = side->oPriceComp->slot(1);
      l.code = {side->cRL == "R" ? "LENS-R" : "LENS-L", "01"};
      l.prod = side->cRL == "R" ? "Right lens" : leftDescr;
      l.price[kListPrice] = 10000;
      l.price[kNetPrice] = 9000;
    }
    auto& rows = h->oSideR->oPriceComp->aRowsH;
    rows.resize(1);
    rows[0].code = {"FRM", "20", "M1"};
    rows[0].addCode = {"", "", "F"};
    rows[0].price[kNetPrice] = 4000;
    h->oSideR->oPriceComp->cFrameNumb = "FR-9";
    return h;
  }
  double count(const std::string& sql) { return db_->query(sql)[0][0].number(); }
};

TEST_F(DeliveryNote, WrittenWithThePriceRecordAndStampedIntoIt) {
  lens().SetString("PRICING", "WRITEDELIVERYNOTE", "YES");
  auto h = priced();
  ASSERT_EQ(h->write_SQL_Price(), 0);
  auto head = db_->query("SELECT DelvNumb, DelvDate, DelvUser FROM price_delnote_header");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0][0].text(), "H-4711");                         // the host order number when none is held
  EXPECT_EQ(head[0][1].date(), (data::RecordDate{2026, 12, 1}));  // the entry date
  EXPECT_EQ(head[0][2].text(), "CONTROL");
  auto lines =
      db_->query("SELECT Side, Position, CompCode, FrameNo FROM price_delnote_component ORDER BY Side");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0][0].text(), "B");
  EXPECT_EQ(lines[0][3].text(), "FR-9");
  EXPECT_EQ(lines[2][2].text(), "LENS-R");
  EXPECT_EQ(db_->query("SELECT DelvNumb FROM price_header")[0][0].text(), "H-4711");

  h->cDelvNumb = "D-77";  // a held number stays on a rewrite
  ASSERT_EQ(h->write_SQL_Price(), 0);
  EXPECT_EQ(db_->query("SELECT DelvNumb FROM price_delnote_header")[0][0].text(), "D-77");
  EXPECT_EQ(count("SELECT COUNT(*) FROM price_delnote_component"), 3);
}

TEST_F(DeliveryNote, AFailingNoteLineUndoesPriceRecordAndNote) {
  lens().SetString("PRICING", "WRITEDELIVERYNOTE", "YES");
  auto h = priced("Left lens, long");
  // The price lines fit, the left note line does not.
  exec("ALTER TABLE price_delnote_component MODIFY CompDescr varchar(12)");
  EXPECT_NE(h->write_SQL_Price(), 0);
  for (const char* t : {"price_header", "price_component", "price_delnote_header", "price_delnote_component"})
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

TEST_F(DeliveryNote, ErpExportReplacesUntakenRowsAndFlagsResends) {
  auto h = priced();
  h->cDelvNumb = "4711";
  ASSERT_EQ(h->write_ERP_Table(), 0);
  auto rows =
      db_->query("SELECT DLNID, PCSTAT, DLNRESEND, DLNRILE, CUSNAM1, IDENT FROM erp_delnote ORDER BY IDENT");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].text(), "        4711");
  EXPECT_EQ(rows[0][1].text(), "SE");
  EXPECT_EQ(rows[0][2].text(), "0");
  EXPECT_EQ(rows[1][3].text(), "L");
  EXPECT_EQ(rows[0][4].text(), "Optik Eins");
  EXPECT_NE(rows[0][5].text(), rows[1][5].text());

  ASSERT_EQ(h->write_ERP_Table(), 0);  // the rows still at SE are replaced
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote"), 2);

  exec("UPDATE erp_delnote SET PCSTAT = 'OK'");
  ASSERT_EQ(h->write_ERP_Table(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote WHERE PCSTAT = 'OK'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote WHERE PCSTAT = 'SE' AND DLNRESEND = '1'"), 2);

  auto bad = priced(std::string(150, 'x'));
  bad->cDelvNumb = "4711";
  EXPECT_NE(bad->write_ERP_Table(), 0);
  // Nothing of the failed export, and the untaken rows of the last one are still there.
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote WHERE PCSTAT = 'SE'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote WHERE PCSTAT = 'IN'"), 0);
}

}  // namespace
}  // namespace orv::pricing
