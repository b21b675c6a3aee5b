// The delivery note beside the price record, and its export to the ERP
// interface table.
#include <filesystem>
#include <memory>

#include "config/VQ_Language.h"
#include "data/RecordValue.h"
#include "platform/Date.h"
#include "pricing/PriceComponent.h"
#include "pricing/PricingDbTest.h"

namespace orv::pricing {
namespace {

using platform::Value;

// Writes delivery notes with and without the price record, exports them to the ERP table and reads
// them back by different keys. Most tests start from priced(), which fills a header by hand, then
// call one of the write methods and check the stored rows or load them into a second header. A
// write is all or nothing: when one line fails, the tables must look as they did before the call.
// New and classic pricing keep their lines in different places, price lines on one side and slot
// arrays on the other, and both are covered.
class DeliveryNote : public test::PricingDbTest {
 protected:
  // Both sides ordered on the extended column set; the left lens carries the
  // given description; one frame line.
  std::shared_ptr<Price_Header> priced(const std::string& leftDescr = "Left lens") {
    // Set before the header is made, as in the other tests that choose a pricing type.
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
    // The frame row is kept in the right side's component, yet its note line is stored under side
    // B.
    auto& rows = h->oSideR->oPriceComp->aRowsH;
    rows.resize(1);
    rows[0].code = {"FRM", "20", "M1"};
    rows[0].addCode = {"", "", "F"};
    rows[0].price[kNetPrice] = 4000;
    h->oSideR->oPriceComp->cFrameNumb = "FR-9";
    return h;
  }
  // For queries that return a single number: reads the first column of the first row.
  double count(const std::string& sql) { return db_->query(sql)[0][0].number(); }
};

TEST_F(DeliveryNote, WrittenWithThePriceRecordAndStampedIntoIt) {
  // With this setting write_SQL_Price also writes the note; without it a test has to call
  // write_SQL_DelvNote itself.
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
  // One frame line and one lens for each eye; sorted by side they come as B, L, R.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0][0].text(), "B");
  EXPECT_EQ(lines[0][3].text(), "FR-9");
  EXPECT_EQ(lines[2][2].text(), "LENS-R");
  EXPECT_EQ(db_->query("SELECT DelvNumb FROM price_header")[0][0].text(), "H-4711");

  h->cDelvNumb = "D-77";  // a held number stays on a rewrite
  ASSERT_EQ(h->write_SQL_Price(), 0);
  EXPECT_EQ(db_->query("SELECT DelvNumb FROM price_delnote_header")[0][0].text(), "D-77");
  // The second write replaces the lines of the first: still 3, not 6.
  EXPECT_EQ(count("SELECT COUNT(*) FROM price_delnote_component"), 3);
}

TEST_F(DeliveryNote, AFailingNoteLineUndoesPriceRecordAndNote) {
  lens().SetString("PRICING", "WRITEDELIVERYNOTE", "YES");
  // This description has 15 characters and the column is cut to 12 below, while Right lens has 10.
  // The failure therefore comes at a line of the note, after the price record has been accepted.
  auto h = priced("Left lens, long");
  // The price lines fit, the left note line does not.
  exec("ALTER TABLE price_delnote_component MODIFY CompDescr varchar(12)");
  EXPECT_NE(h->write_SQL_Price(), 0);
  // Price record and note stand or fall together, so not even the header rows may remain.
  for (const char* t : {"price_header", "price_component", "price_delnote_header", "price_delnote_component"})
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

TEST_F(DeliveryNote, ErpExportReplacesUntakenRowsAndFlagsResends) {
  auto h = priced();
  h->cDelvNumb = "4711";
  ASSERT_EQ(h->write_ERP_Table(), 0);
  auto rows =
      db_->query("SELECT DLNID, PCSTAT, DLNRESEND, DLNRILE, CUSNAM1, IDENT FROM erp_delnote ORDER BY IDENT");
  // Two rows for two lenses: the frame line is not exported.
  ASSERT_EQ(rows.size(), 2u);
  // The note number is padded with blanks on the left to twelve places.
  EXPECT_EQ(rows[0][0].text(), "        4711");
  EXPECT_EQ(rows[0][1].text(), "SE");
  EXPECT_EQ(rows[0][2].text(), "0");
  EXPECT_EQ(rows[1][3].text(), "L");
  EXPECT_EQ(rows[0][4].text(), "Optik Eins");
  EXPECT_NE(rows[0][5].text(), rows[1][5].text());

  ASSERT_EQ(h->write_ERP_Table(), 0);  // the rows still at SE are replaced
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote"), 2);

  // OK stands for rows that were taken over. The next export must leave those two alone and add
  // two new ones at SE marked as resent, where rows still at SE were simply replaced.
  exec("UPDATE erp_delnote SET PCSTAT = 'OK'");
  ASSERT_EQ(h->write_ERP_Table(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote WHERE PCSTAT = 'OK'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote WHERE PCSTAT = 'SE' AND DLNRESEND = '1'"), 2);

  // A description of 150 characters makes the export fail. By then the old SE rows may already
  // have been replaced, so the failure has to bring them back.
  auto bad = priced(std::string(150, 'x'));
  bad->cDelvNumb = "4711";
  EXPECT_NE(bad->write_ERP_Table(), 0);
  // Nothing of the failed export, and the untaken rows of the last one are still there.
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote WHERE PCSTAT = 'SE'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM erp_delnote WHERE PCSTAT = 'IN'"), 0);
}

// Each ERP line is billed net price 1 times the price factor; only the lens
// slot carries the side and a quantity, on the classic and the new pricing.
TEST_F(DeliveryNote, ErpLinesBillNetPriceOneAndCountOneLensPerSide) {
  struct Slot {
    // Counts from 1, as slot() does; the classic arrays below use slot - 1.
    std::size_t slot;
    const char* code;
    double list, net, net1;
  };
  // Right: the lens and two options; left: an option without a lens.
  const std::vector<Slot> right{
      {1, "LENS-R", 5000, 4500, 4000}, {2, "AR", 2000, 1800, 1700}, {3, "UV", 1000, 900, 800}};
  // An option alone shows that the side letter and the quantity belong to the lens slot and not to
  // the first line of a side.
  const std::vector<Slot> left{{2, "HC", 600, 500, 400}};
  struct Row {
    const char* code;
    double sum, list;
    const char* side;
    double quantity;
  };
  // The sum is net price 1 times 1.5: 4000 gives 6000 for the lens and 400 gives 600 for HC. Using
  // the net price of 500 would give 750, so a mix-up of the two shows. The list price is scaled in
  // the same way, 5000 to 7500.
  const std::vector<Row> want{{"LENS-R", 6000, 7500, "R", 1},
                              {"AR", 2550, 3000, "", 0},
                              {"UV", 1200, 1500, "", 0},
                              {"HC", 600, 900, "", 0}};
  for (const bool newPricing : {true, false}) {
    SCOPED_TRACE(newPricing ? "new pricing" : "classic pricing");
    // Both runs use the same note number, so the rows of the first must be gone before the second
    // is counted.
    exec("DELETE FROM erp_delnote");
    lens().SetString("CONFIGURATION", "PRICINGTYPE", newPricing ? "NEW" : "OLD");
    auto h = boundHeader();
    h->cDelvNumb = "4711";
    h->nPriceFact = 1.5;
    for (auto* side : {h->oSideR.get(), h->oSideL.get()}) {
      side->lOrder = true;
      // Four slots hold the highest slot number used, 3, and leave empty ones that must not
      // produce a row.
      side->aCode = std::make_shared<platform::Array>(4);
      side->aProd = std::make_shared<platform::Array>(4);
      side->aPrice = std::make_shared<platform::Array>(4);
      for (const Slot& s : side == h->oSideR.get() ? right : left) {
        if (newPricing) {
          PriceLine& l = side->oPriceComp->slot(s.slot);
          l.code = {s.code, "04"};
          l.price[kListPrice] = s.list;
          l.price[kNetPrice] = s.net;
          l.price[kNetPrice1] = s.net1;
        } else {
          (*side->aCode)[s.slot - 1] = Value::newArray({s.code, "04"});
          (*side->aPrice)[s.slot - 1] = Value::newArray({s.list, 0.0, s.net, s.net1, 0.0});
        }
      }
    }
    ASSERT_EQ(h->write_ERP_Table(), 0);
    auto rows =
        db_->query("SELECT DLNPRIP, DLNPSUM, DLNPLIST, DLNRILE, DLNQTY FROM erp_delnote ORDER BY IDENT");
    ASSERT_EQ(rows.size(), want.size());
    // Rows are compared by position, which relies on IDENT rising from the right side to the left
    // and within a side by slot.
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(want[i].code);
      EXPECT_EQ(rows[i][0].text(), want[i].code);
      EXPECT_DOUBLE_EQ(rows[i][1].number(), want[i].sum);
      EXPECT_DOUBLE_EQ(rows[i][2].number(), want[i].list);
      EXPECT_EQ(rows[i][3].text(), want[i].side);
      EXPECT_DOUBLE_EQ(rows[i][4].number(), want[i].quantity);
    }
  }
}

TEST_F(DeliveryNote, ReadBackByEveryKindOfKey) {
  lens().SetString("PRICING", "WRITEDELIVERYNOTE", "YES");
  auto h = priced();
  PriceLine& ar = h->oSideR->oPriceComp->slot(3);  // slot 2 stays empty
  ar.code = {"AR", "04"};
  ar.prod = "Anti-reflex";
  ar.list = {"OWN", "LOWN"};
  ar.price[kListPrice] = 2000;
  ar.price[kNetPrice] = 1800;
  ar.disc = {{"CUS", "D-C", 2000, 10, 200, 1800}};
  h->oSideR->nSphere = -2.25;
  // Turns the refraction into the text stored with the lens line, so it must follow the change of
  // nSphere and precede the write; the read gets the sphere back from it.
  h->oSideR->cInfoRef = h->oSideR->fillRefraction(h->oSideR->oInfoRef);
  ASSERT_EQ(h->write_SQL_Price(), 0) << h->cErrorText;
  // A credit note refers to another order; its lines are those of its own number.
  exec("UPDATE price_delnote_header SET RecType = 'CRNO', OrdNumbRef = '                9000'");

  const struct {
    const char* name;
    Value key;
  } keys[] = {
      {"order number", Value("4711")},
      {"order number, kind E", Value::newArray({"E", " 4711 "})},
      {"delivery-note number", Value::newArray({"D", "H-4711"})},
      {"host order number", Value::newArray({"H", "H-4711"})},
      {"credit note", Value::newArray({"C", "9000"})},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    auto r = boundHeader();
    r->oSideR->oPriceComp->slot(5).code = {"OLD", "04"};  // nothing of an earlier read stays
    ASSERT_EQ(r->read_SQL_DelvNote(k.key), 0);
    EXPECT_EQ(r->cOrdNumb, priceKey("4711"));
    EXPECT_EQ(r->cDelvNumb, "H-4711");
    const PriceComponent& c = *r->oSideR->oPriceComp;
    ASSERT_GE(c.aSlots.size(), 5u);
    EXPECT_EQ(c.aSlots[0].code[0], "LENS-R");
    // The empty slot comes back empty, so AR is found at index 2 again and not at 1.
    EXPECT_FALSE(c.aSlots[1].filled());
    EXPECT_EQ(c.aSlots[2].prod, "Anti-reflex");
    EXPECT_DOUBLE_EQ(c.aSlots[2].price[kNetPrice], 1800);
    EXPECT_EQ(c.aSlots[2].list, (std::vector<std::string>{"OWN", "LOWN"}));
    ASSERT_EQ(c.aSlots[2].disc.size(), 1u);  // found by the note's order number
    EXPECT_EQ(c.aSlots[2].disc[0].cCode, "D-C");
    EXPECT_FALSE(c.aSlots[4].filled());
    EXPECT_DOUBLE_EQ(r->oSideR->nSphere, -2.25);  // from the lens line's refraction
    EXPECT_TRUE(r->oSideL->lOrder);
    EXPECT_EQ(r->oSideL->oPriceComp->aSlots[0].prod, "Left lens");
    ASSERT_EQ(c.aRowsH.size(), 1u);
    EXPECT_EQ(c.cFrameNumb, "FR-9");
  }

  auto none = boundHeader();
  none->cCustNumb = "KEEP";
  // The quotes are part of the key text, so it matches no note. A miss returns -1 and leaves the
  // header's fields as they were.
  EXPECT_EQ(none->read_SQL_DelvNote(Value::newArray({"D", "nope' OR '1'='1"})), -1);
  EXPECT_EQ(none->cCustNumb, "KEEP");
  // The second argument reads the archive alone, and lArchive is set even when nothing is found
  // there.
  EXPECT_EQ(none->read_SQL_DelvNote(Value("4711"), true), -1);  // nothing in the archive yet
  EXPECT_TRUE(none->lArchive);

  // Archived: found only with the fallback, lines and discounts from the archive.
  for (const char* t : {"price_delnote_header", "price_component", "price_discount"})
    exec(std::string("INSERT INTO archive_") + t + " SELECT * FROM " + t);
  // Copied on its own because the archive table has a shorter name than the live one.
  exec("INSERT INTO archive_price_delnote_comp SELECT * FROM price_delnote_component");
  for (const char* t :
       {"price_delnote_header", "price_delnote_component", "price_component", "price_discount"})
    exec(std::string("DELETE FROM ") + t);
  auto archived = boundHeader();
  EXPECT_EQ(archived->read_SQL_DelvNote(Value("4711")), -1);
  EXPECT_FALSE(archived->lArchive);
  // The third argument allows the archive once the live tables have no match; the call above
  // without it returned -1.
  ASSERT_EQ(archived->read_SQL_DelvNote(Value("4711"), false, true), 0);
  EXPECT_TRUE(archived->lArchive);
  const PriceComponent& c = *archived->oSideR->oPriceComp;
  ASSERT_GE(c.aSlots.size(), 3u);
  EXPECT_EQ(c.aSlots[2].list, (std::vector<std::string>{"OWN", "LOWN"}));
  EXPECT_EQ(c.aSlots[2].disc.size(), 1u);
}

TEST_F(DeliveryNote, AKeyTwoNotesShareIsRefusedNamingBoth) {
  // The expected message is a text from this file, so it has to be in the work folder before
  // setLang looks for the language.
  std::filesystem::copy_file(std::filesystem::path(ORV_SHIPPED_TEXTS) / "LANG_en.INI",
                             work.path() / "LANG_en.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->setLang("en");
  lens().SetString("PRICING", "WRITEDELIVERYNOTE", "YES");
  // Two orders with one host number: both notes take it as their number.
  for (const char* n : {"4712", "4711"}) {
    auto h = priced();
    h->cOrdNumb = n;
    h->cOrdNumbH = "H-1";
    ASSERT_EQ(h->write_SQL_Price(), 0) << h->cErrorText;
  }
  // Either kind of key matches two notes. The result is -2, different from the -1 for no match,
  // and nothing is loaded. The message names 4711 first although 4712 was written first.
  for (const Value& key : {Value::newArray({"D", "H-1"}), Value::newArray({"H", " H-1"})}) {
    auto r = boundHeader();
    r->cCustNumb = "KEEP";
    EXPECT_EQ(r->read_SQL_DelvNote(key), -2);
    EXPECT_EQ(
        r->cErrorText,
        "The delivery-note key H-1 belongs to the notes of the orders 4711 and 4712: no note was loaded.");
    EXPECT_EQ(r->cCustNumb, "KEEP");
  }
  // The order number is one note, whatever it shares.
  auto r = boundHeader();
  ASSERT_EQ(r->read_SQL_DelvNote(Value("4712")), 0);
  EXPECT_EQ(r->cOrdNumb, priceKey("4712"));
  // Takes the language off pub() again, so it does not outlast the test that set it.
  pub().oLang.reset();
}

TEST_F(DeliveryNote, ClassicLinesReadIntoTheirSlots) {
  auto h = boundHeader();
  h->cOrdNumb = "4712";
  h->cOrdNumbH = "H-4712";
  Price_Side& r = *h->oSideR;
  r.lOrder = true;
  (*r.aCode)[0] = Value::newArray({"LENS-R", "01"});
  (*r.aCode)[2] = Value::newArray({"AR", "04"});
  // The arrays need three slots before index 2 can be assigned; slot 1 stays nil as the gap to be
  // kept.
  r.aProd = std::make_shared<platform::Array>(3);
  r.aPrice = std::make_shared<platform::Array>(3);
  (*r.aProd)[0] = Value("Right lens");
  (*r.aPrice)[0] = Value::newArray({10000.0, 0.0, 9000.0, 9000.0, 0.0});
  (*r.aProd)[2] = Value("Anti-reflex");
  (*r.aPrice)[2] = Value::newArray({2000.0, 0.0, 1800.0, 1800.0, 0.0});
  r.cPGSph = "07";
  r.nCylinder = -0.5;
  // Comes after the group and the cylinder are set, because both are expected back from the stored
  // line.
  r.cInfoRef = r.fillRefraction(r.oInfoRef);
  ASSERT_EQ(h->write_SQL_DelvNote(), 0) << h->cErrorText;

  auto back = boundHeader();
  (*back->oSideR->aCode)[6] = Value::newArray({"OLD", "04"});
  ASSERT_EQ(back->read_SQL_DelvNote(Value("4712")), 0);
  const Price_Side& s = *back->oSideR;
  EXPECT_TRUE(s.lOrder);
  // lOrder follows the lines that were read: the note has none for the left side.
  EXPECT_FALSE(back->oSideL->lOrder);
  EXPECT_EQ((*(*s.aCode)[2].array())[0].text(), "AR");
  EXPECT_TRUE((*s.aCode)[1].isNil());
  EXPECT_TRUE((*s.aCode)[6].isNil());
  EXPECT_EQ((*s.aProd)[2].text(), "Anti-reflex");
  // Position 2 of the classic price array is the net price, 9000, beside the list price of 10000
  // in position 0.
  EXPECT_DOUBLE_EQ((*(*s.aPrice)[0].array())[2].number(), 9000);
  EXPECT_EQ(s.cPGSph, "07");
  EXPECT_DOUBLE_EQ(s.nCylinder, -0.5);
}

}  // namespace
}  // namespace orv::pricing
