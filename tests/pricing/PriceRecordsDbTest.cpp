// Storing a price record: header, side and frame-model lines, discounts, the
// transaction around them, and the delivery and invoice stamps.
#include "data/RecordValue.h"
#include "data/sql/SqlTransaction.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "pricing/PriceComponent.h"
#include "pricing/PricingDbTest.h"

namespace orv::pricing {
namespace {

using platform::Value;

// Stores price records in a database and checks the outcome with direct queries, so a write is
// judged without relying on the code that reads records back. Callers may pass a short order
// number, but the tables hold it right-aligned to twenty characters, so 4711 is preceded by
// sixteen blanks. The PRICINGTYPE setting decides which column set is written and has to be in
// place before a header is built. Later cases cover failed and undone transactions, stamping,
// deletion, and the check that an order's components have prices in a list.
class PriceRecords : public test::PricingDbTest {
 protected:
  // Right side ordered, lens in slot 1 and an option in slot 3, one frame
  // line and a frame-pack line that is not stored between two stored ones.
  std::shared_ptr<Price_Header> priced(const std::string& ordNumb, double lensNet) {
    auto h = boundHeader();
    h->cOrdNumb = ordNumb;
    h->cCustNumb = "100";
    h->cSide = "R";
    // With a lens net of 9000 the header total is 11000, the figure later cases look for. The
    // frame line's 4000 is not part of it.
    h->nPriceSum = lensNet + 2000;
    h->cVATCust = "V1";
    Price_Side& r = *h->oSideR;
    r.lOrder = true;
    r.cPGSph = "S1";
    PriceComponent& c = *r.oPriceComp;
    c.cFrameNumb = "FR-9";
    c.cFSupplier = "FSU";
    PriceLine& lens = c.slot(1);
    lens.code = {"LENS01", "01"};
    lens.list = {"100", "STD"};
    lens.price = {10000, 0, lensNet, lensNet, 0, 10000, 0, lensNet, lensNet, 0};
    // At a lens net of 9000 this reads: 10000, 10 percent, 1000 off, 9000 left.
    lens.disc = {{"FOR", "FORCED", 10000, 10, 10000 - lensNet, lensNet}};
    PriceLine& opt = c.slot(3);
    opt.code = {"AR1", "04"};
    opt.list = {"100", "STD"};
    opt.price = {2000, 0, 2000, 2000, 0, 2000, 0, 2000, 2000, 0};
    c.aRowsH.resize(3);
    c.aRowsH[0].code = {"FRM", "20", "MOD1"};
    c.aRowsH[0].addCode = {"FC", "55", "F"};
    c.aRowsH[0].price[kNetPrice] = 4000;
    c.aRowsH[1].omitted = true;
    c.aRowsH[2].code = {"PCK", "21", "MOD1"};
    c.aRowsH[2].addCode = {"PC", "56", "P"};
    // The second discount starts from what the first leaves: 1000 less 50 is 950, and 1 percent of
    // that is 9.5, leaving 940.5. The half is there to show whether amounts get rounded on the way
    // to the table.
    c.aRowsH[2].disc = {{"SID", "S5", 1000, 5, 50, 950}, {"SID", "S6", 950, 1, 9.5, 940.5}};
    return h;
  }
  data::RecordRows rows(const std::string& sql) { return db_->query(sql); }
};

TEST_F(PriceRecords, ExtendedColumnSetStoresSidesAndFrameModelLines) {
  // Must precede priced(), because the header reads this setting when it is created.
  lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
  auto h = priced("4711", 9000);
  ASSERT_EQ(h->write_SQL_Price(), 0);
  const std::string key = std::string(16, ' ') + "4711";
  // Writing also changes the object: its order number is now in key form.
  EXPECT_EQ(h->cOrdNumb, key);

  auto head = rows("SELECT OrdNumb, Price, PriceUser, CurrFact, Special FROM price_header");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0][0].text(), key);  // the header carries the key form of its lines
  EXPECT_DOUBLE_EQ(head[0][1].number(), 11000);
  EXPECT_EQ(head[0][2].text(), "CONTROL");
  // The special text has a SHIPCOST entry although priced() sets none.
  EXPECT_NE(head[0][4].text().find("SHIPCOST"), std::string::npos);

  auto comp = rows(
      "SELECT Side, Position, CompCode, RecType, FrameNo, FSupplier, VATRate, NetPrice, PGSph, Diam3 "
      "FROM price_component ORDER BY Side, Position");
  ASSERT_EQ(comp.size(), 4u);
  struct Want {
    const char *side, *pos, *code, *rec, *frame, *vat;
  };
  // Frame-model lines are stored under side B, which sorts ahead of R, so they come first here.
  // They alone carry the customer's VAT code, and the frame number appears just on the FRM line.
  const Want want[] = {
      {"B", "001", "FRM", "F", "FR-9", "V1"},
      {"B", "002", "PCK", "P", "", "V1"},  // the line not stored takes no position
      {"R", "001", "LENS01", "L", "", ""},
      {"R", "003", "AR1", "O", "", ""},  // a side line keeps its slot
  };
  for (std::size_t i = 0; i < comp.size(); ++i) {
    EXPECT_EQ(comp[i][0].text(), want[i].side) << i;
    EXPECT_EQ(comp[i][1].text(), want[i].pos) << i;
    EXPECT_EQ(comp[i][2].text(), want[i].code) << i;
    EXPECT_EQ(comp[i][3].text(), want[i].rec) << i;
    EXPECT_EQ(comp[i][4].text(), want[i].frame) << i;
    // The supplier is expected exactly where a frame number is, so its value is derived from that
    // column.
    EXPECT_EQ(comp[i][5].text(), want[i].frame[0] ? "FSU" : "") << i;
    EXPECT_EQ(comp[i][6].text(), want[i].vat) << i;
    EXPECT_EQ(comp[i][9].text(), "") << i;  // only edition KVB stores the third diameter
  }
  EXPECT_EQ(comp[2][8].text(), "S1");

  auto disc =
      rows("SELECT Side, Position, DiscPos, DiscCode, Price FROM price_discount ORDER BY Side, DiscPos");
  ASSERT_EQ(disc.size(), 3u);
  // A discount carries the stored position of its line: 002 for the pack line, although that line
  // is third in aRowsH.
  EXPECT_EQ(disc[0][1].text(), "002");
  // DiscPos numbers the discounts within one line, so S6 is the second.
  EXPECT_EQ(disc[1][2].text(), "002");
  EXPECT_DOUBLE_EQ(disc[1][4].number(), 940.5);  // amounts keep their fraction of a hundredth
  EXPECT_EQ(disc[2][0].text(), "R");
  EXPECT_EQ(disc[2][3].text(), "FORCED");

  // Written again: the earlier rows are replaced, not added to.
  ASSERT_EQ(priced("4711", 8000)->write_SQL_Price(), 0);
  // 8000 for the lens plus 2000 for the option.
  EXPECT_EQ(rows("SELECT Price FROM price_header")[0][0].number(), 10000);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM price_component")[0][0].number(), 4);
}

TEST_F(PriceRecords, ReadBackGivesTheSameLines) {
  lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
  auto h = priced("4711", 9000);
  ASSERT_EQ(h->write_SQL_Price(), 0);
  const std::string key = std::string(16, ' ') + "4711";
  // Inserted by hand in key form, since the reference is read from the order's own table and has
  // to match the padded number.
  exec("INSERT INTO order_header (OrdNumb, Reference) VALUES ('" + key + "', 'REF-1')");
  // The sphere, axis and prism base come back from this table, as priced() sets none of them. Axis
  // 90 and base 5 are given without leading zeros to show that reading pads them to three digits.
  exec(
      "INSERT INTO order_lensproperties (OrdNumb, OrdNumbS, Side, Sphere, Cylinder, Axis, Diam1, Prism1, "
      "PrBase1) "
      "VALUES ('" +
      key + "', '" + key + "', 'R', -2.25, -0.5, '90', '65', 1, '5')");
  // A line past the twentieth slot still has a place.
  exec("INSERT INTO price_component (OrdNumb, Side, Position, CompCode, CompType, NetPrice) VALUES ('" + key +
       "', 'R', '025', 'EXTRA', '09', 1)");

  // A new header, so whatever it holds after the read came from the database.
  auto back = boundHeader();
  ASSERT_EQ(back->read_SQL_Price("4711"), 0);
  EXPECT_EQ(back->cReference, "REF-1");
  EXPECT_DOUBLE_EQ(back->nPriceSum, 11000);
  const Price_Side& r = *back->oSideR;
  ASSERT_TRUE(r.lOrder);
  EXPECT_FALSE(back->oSideL->lOrder);
  EXPECT_DOUBLE_EQ(r.nSphere, -2.25);
  EXPECT_EQ(r.cAxis, "090");
  EXPECT_EQ(r.cBase1, "005");
  const PriceComponent& want = *h->oSideR->oPriceComp;
  const PriceComponent& got = *r.oPriceComp;
  for (std::size_t i : {1u, 3u}) {
    EXPECT_EQ(got.findSlot(i)->code, want.findSlot(i)->code) << i;
    EXPECT_EQ(got.findSlot(i)->price, want.findSlot(i)->price) << i;
    EXPECT_EQ(got.findSlot(i)->disc, want.findSlot(i)->disc) << i;
    EXPECT_EQ(got.findSlot(i)->list, want.findSlot(i)->list) << i;
  }
  // The gap between the two stored lines comes back as an empty slot, not as a missing one.
  EXPECT_FALSE(got.findSlot(2)->filled());
  ASSERT_NE(got.findSlot(25), nullptr);
  EXPECT_EQ(got.findSlot(25)->code[0], "EXTRA");
  ASSERT_EQ(got.aRowsH.size(), 2u);  // the line that was not stored is not read back
  // Index 1 here matches index 2 of the original, because the omitted line between them was never
  // stored.
  EXPECT_EQ(got.aRowsH[1].disc, want.aRowsH[2].disc);
  EXPECT_EQ(got.cFrameNumb, "FR-9");

  EXPECT_EQ(boundHeader()->read_SQL_Price("4712"), -1);
  EXPECT_EQ(boundHeader()->read_SQL_Price("4711", "H"), -1);  // no such host order number
}

TEST_F(PriceRecords, ClassicColumnSetWritesTheSideArraysBySlot) {
  // PRICINGTYPE is not set to NEW here, so the lines are taken from the side's own arrays rather
  // than from the price component's slots.
  auto h = boundHeader();
  h->cOrdNumb = "77";
  Price_Side& l = *h->oSideL;
  l.lOrder = true;
  (*l.aCode)[0] = Value::newArray({Value("LENS01"), Value("01"), Value("")});
  (*l.aCode)[2] = Value::newArray({Value("TNT"), Value("02"), Value("")});
  // Codes, prices and descriptions belong together by index, so all three arrays leave index 1
  // empty. Index 2 becomes position 003, and the gap produces no row.
  l.aPrice = std::make_shared<platform::Array>(3);
  (*l.aPrice)[0] = Value::newArray({5000, 0, 5000, 5000, 5000});
  (*l.aPrice)[2] = Value::newArray({700, 0, 700, 700, 700});
  l.aProd = std::make_shared<platform::Array>(platform::Array{Value("Lens"), Value(), Value("Tint")});
  ASSERT_EQ(h->write_SQL_Price(), 0);
  auto comp = rows("SELECT Position, CompCode, CompDescr, NetPrice FROM price_component ORDER BY Position");
  ASSERT_EQ(comp.size(), 2u);
  EXPECT_EQ(comp[1][0].text(), "003");
  EXPECT_EQ(comp[1][2].text(), "Tint");  // the description of its own slot
  EXPECT_DOUBLE_EQ(comp[1][3].number(), 700);
}

TEST_F(PriceRecords, AFailureMidStoreLeavesTheEarlierRecord) {
  lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
  ASSERT_EQ(priced("4711", 9000)->write_SQL_Price(), 0);
  // Bound now, so their table objects still name the column dropped below.
  auto h = priced("4711", 5000);
  auto fresh = priced("4712", 9000);
  // Without this column a discount line can no longer be inserted, so the store fails part way
  // through.
  exec("ALTER TABLE price_discount DROP COLUMN DiscType");
  EXPECT_NE(h->write_SQL_Price(), 0);
  // The failed write would have put 7000 here. Seeing 11000 together with the original four
  // components and three discounts shows that both the new rows and the removal of the old ones
  // were undone.
  EXPECT_DOUBLE_EQ(rows("SELECT Price FROM price_header")[0][0].number(), 11000);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM price_component")[0][0].number(), 4);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM price_discount")[0][0].number(), 3);

  // An order with no earlier record must leave nothing behind. The pattern starts with a wildcard
  // because stored numbers have leading blanks.
  EXPECT_NE(fresh->write_SQL_Price(), 0);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM price_header WHERE OrdNumb LIKE '%4712'")[0][0].number(), 0);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM price_component WHERE OrdNumb LIKE '%4712'")[0][0].number(), 0);
}

// A caller's transaction already undone (a step before failed): the price
// record and its note will not count, so neither write may report success.
TEST_F(PriceRecords, AWriteThatCannotCommitIsNoSuccess) {
  // Turned on before the header is created, so that the delivery note is really attempted below.
  lens().SetString("PRICING", "WRITEDELIVERYNOTE", "YES");
  auto h = priced("4711", 9000);
  // Stays open around both writes, which therefore run inside a transaction they do not own. The
  // inner one is rolled back and leaves its scope first, so the outer one is already lost when the
  // writes begin.
  data::SqlTransaction outer(pub().oSQLConnection.get());
  {
    data::SqlTransaction failedStep(pub().oSQLConnection.get());
    failedStep.rollback();
  }
  EXPECT_NE(h->write_SQL_Price(), 0);
  EXPECT_NE(h->write_SQL_DelvNote(), 0);
  // Ended before the counts and the final write, which needs a transaction of its own that can
  // commit.
  outer.rollback();
  for (const char* t : {"price_header", "price_component", "price_delnote_header"})
    EXPECT_EQ(rows(std::string("SELECT COUNT(*) FROM ") + t)[0][0].number(), 0) << t;
  EXPECT_EQ(priced("4712", 9000)->write_SQL_Price(), 0) << "the connection works again afterwards";
}

TEST_F(PriceRecords, StampsAndDeletionUseTheKeyForm) {
  ASSERT_EQ(priced("4711", 9000)->write_SQL_Price(), 0);
  exec("INSERT INTO price_delnote_header (OrdNumb) VALUES ('                4711')");
  auto h = boundHeader();
  const auto day = platform::Date::fromYmd(2026, 12, 18);
  // The blanks around the number are removed before it is padded to key form, so " 4711 " still
  // finds the record.
  EXPECT_EQ(h->set_SQL_HeaderData("DELIVERY", "D-1", day, "10:11:12", std::string(" 4711 ")), 0);
  // No order number is passed, yet order 4711 is stamped. This header has met that number just in
  // the call above, so the two calls must keep their order.
  EXPECT_EQ(h->set_SQL_HeaderData("INVOICE", "I-1", day, "13:14:15"), 0);
  // An unknown kind is accepted with 0, and the checks below find its X in neither number column.
  EXPECT_EQ(h->set_SQL_HeaderData("OTHER", "X", day, "00:00:00"), 0);
  auto head = rows("SELECT DelvNumb, DelvDate, DelvTime, InvNumb FROM price_header");
  EXPECT_EQ(head[0][0].text(), "D-1");
  EXPECT_EQ(head[0][1].date(), (data::RecordDate{2026, 12, 18}));
  EXPECT_EQ(head[0][2].text(), "10:11:12");
  EXPECT_EQ(head[0][3].text(), "I-1");
  // The invoice stamp reaches the delivery note row as well as the price header.
  EXPECT_EQ(rows("SELECT InvNumb FROM price_delnote_header")[0][0].text(), "I-1");
  // No record has this number, which is reported as -2 rather than as success.
  EXPECT_EQ(h->set_SQL_HeaderData("DELIVERY", "D-2", day, "", std::string("999")), -2);

  EXPECT_EQ(h->delete_SQL_Price("4711"), 0);
  // Deleting also leaves the key form of the number in the header.
  EXPECT_EQ(h->cOrdNumb, std::string(16, ' ') + "4711");
  for (const char* t : {"price_header", "price_component", "price_discount", "price_delnote_header"})
    EXPECT_EQ(rows(std::string("SELECT COUNT(*) FROM ") + t)[0][0].number(), 0) << t;
}

}  // namespace
}  // namespace orv::pricing

namespace orv::pricing {
namespace {

class ComponentCheck : public test::PricingDbTest {};

TEST_F(ComponentCheck, EveryComponentNeedsAPriceInTheList) {
  exec("INSERT INTO order_header (OrdNumb) VALUES ('A1'), ('A2'), ('A3')");
  exec(
      "INSERT INTO order_component (OrdNumb, Side, Position, CompCode) VALUES "
      "('A1', 'R', '001', 'LENS01'), ('A1', 'R', '002', 'AR1 '), ('A2', 'L', '001', 'LENS01'), "
      "('A2', 'L', '002', 'TNT9')");
  // TNT9 does have a price, but in another list, so order A2 fails because of the list and not
  // because the code is unknown.
  exec(
      "INSERT INTO sales_price (PriceNumb, ListNumb, CompCode) VALUES (1, 'STD', 'LENS01'), (2, 'STD', "
      "'AR1'), "
      "(3, 'OTHER', 'TNT9')");
  auto h = boundHeader();
  // Prices are looked up under STD, while the error text names the list by cListCode, LSTD.
  h->cPriceList = "STD";
  h->cListCode = "LSTD";
  EXPECT_TRUE(h->check_SQL_Component("A1")) << h->cErrorText;  // a code with trailing blanks matches
  EXPECT_TRUE(h->check_SQL_Component("A3"));                   // no components
  EXPECT_FALSE(h->check_SQL_Component("A2"));
  EXPECT_EQ(h->cErrorSide, "L");
  EXPECT_EQ(h->cErrorText, "L: TNT9 not found in pricelist LSTD");

  // Makes the lookup itself fail. Order A1 passed before, so the false below can come only from
  // the failed statement, and the text is cleared first so that the message from A2 cannot satisfy
  // the last check.
  exec("DROP TABLE sales_price");
  h->cErrorText.clear();
  EXPECT_FALSE(h->check_SQL_Component("A1"));  // a failed statement is no pass
  EXPECT_NE(h->cErrorText, "");
}

}  // namespace
}  // namespace orv::pricing
