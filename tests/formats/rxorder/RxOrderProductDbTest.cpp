// The segment and centration lines from the KVB lens product of the SQL
// catalogue: one product with segment offsets and a centring rule beginning
// with "p", one without segment offsets whose rule begins with "P".
#include <gtest/gtest.h>

#include "EdiTestOrder.h"
#include "formats/rxorder/RxOrder.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "tables/TablesDbTest.h"

namespace orv::test {
namespace {

class RxOrderProduct : public TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    exec("SET SESSION sql_mode = ''");
    pub().oLensIni->SetString("CONFIGURATION", "DATAACCESS", "SQL");
    // Entry 1 single vision, 2 bifocal, 3 progressive.
    pub().oLensIni->SetString("SHAPE", "CENTERING", "Py;ph;py");
    exec(
        "INSERT INTO zu6_lenstype (suppcode, lenscode, descr, lgroup) VALUES "
        "('KVB', 'BF_D', 'Bifocal', '2'), ('KVB', 'SV1', 'Single vision', '0'), "
        "('KVB', 'O''K', 'Quoted', '2')");
    // Hundredths of a millimetre: optical centre 1.0, segment 3.5.
    exec(
        "INSERT INTO zu6_lensgeo (suppcode, lenscode, farx, fary, segnearx, segneary) VALUES "
        "('KVB', 'BF_D', 100, 0, 350, 200), ('KVB', 'SV1', 150, 0, 0, 0), ('KVB', 'O''K', 0, 0, 120, 0)");
  }
  void exec(const std::string& sql) { ASSERT_TRUE(db_->exec(sql)) << db_->diag().message << "\n" << sql; }

  std::string centration(const std::string& lens) {
    auto order = formats::edifact::test::buildOrder("F lForm=T\nR lOrder=T\ncode R " + lens + " 01 " + lens +
                                                    "\nR nPD=32\nR nDH=21.5\n")
                     .order;
    order->oConnection = pub().oSQLConnection;
    const std::string text = formats::rxorder::rxOrderLens(*order->oSideR);
    const auto from = text.find("      <segmentTop"), to = text.find("      <tint>");
    return text.substr(from, to - from);
  }
};

TEST_F(RxOrderProduct, SegmentInsetAndDistancesFollowTheProduct) {
  EXPECT_EQ(centration("BF_D"),
            "      <segmentTop datum=\"BR\">21.50</segmentTop>\r\n"
            "      <segmentInset>2.50</segmentInset>\r\n"
            "      <pupilHeight datum=\"\"></pupilHeight>\r\n"
            "      <pdDist>32.00</pdDist>\r\n"
            "      <pdNear>29.50</pdNear>\r\n");
  // "P" in capitals is not the pupil rule: the inset goes to the distance value.
  EXPECT_EQ(centration("SV1"),
            "      <segmentTop datum=\"BR\">21.50</segmentTop>\r\n"
            "      <segmentInset>1.50</segmentInset>\r\n"
            "      <pupilHeight datum=\"\"></pupilHeight>\r\n"
            "      <pdDist>33.50</pdDist>\r\n"
            "      <pdNear>32.00</pdNear>\r\n");
  // A code with a quote reaches the catalogue as a value.
  EXPECT_NE(centration("O'K").find("<segmentInset>1.20</segmentInset>"), std::string::npos);
  // Not in the catalogue: the cleared product's offsets.
  EXPECT_NE(centration("NONE").find("<segmentInset>0.00</segmentInset>"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
