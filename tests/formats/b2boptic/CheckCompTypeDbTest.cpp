// XMLCHECKCOMPTYPE on SQL data: the catalogue's component type of an option
// replaces the one in the side's code list, and the coating follows it.
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "formats/b2boptic/B2bLensElement.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

using namespace orv;
using platform::Value;

namespace {

class CheckCompType : public test::DbTest {
 protected:
  test::TempDir dir_;
  // Declared after dir_ because its initialiser takes dir_.path(). It is also destroyed first, so
  // the working directory is let go before the folder itself is.
  test::ScopedCwd cwd_{dir_.path()};
};

TEST_F(CheckCompType, CatalogueTypeReplacesTheCodeListsType) {
  ASSERT_TRUE(
      db_->exec("CREATE TABLE zu6_option (SUPPCODE CHAR(3), OPTCODE CHAR(6), DESCR CHAR(40), "
                "MINERAL CHAR(1), PLASTIC CHAR(1), POLYCARB CHAR(1), TRIVEX CHAR(1), COAT CHAR(1), "
                "TINT CHAR(1), HARD CHAR(1), CLEAN CHAR(1), UV CHAR(1))"))
      << db_->diag().message;
  // HC0001 is flagged HARD with COAT at '0', while the side's code list below gives it type 03.
  // The two sources disagree on purpose, so the result shows which one was used.
  ASSERT_TRUE(
      db_->exec("INSERT INTO zu6_option VALUES "
                "('LUM', 'HC0001', 'Hard coat', '0', '1', '1', '1', '0', '0', '1', '0', '0')"))
      << db_->diag().message;
  dir_.write("MEROVANT.INI", "[CONFIGURATION]\nDATAACCESS=SQL\n");
  dir_.write("INTERFACE.INI", "[EXPORT]\nXMLCHECKCOMPTYPE=YES\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");

  auto order = order::Order_Header::create();
  order->init();
  order->clear();
  order->cSupplier = "LUM";
  order->oConnection = connect();
  order::Order_Side& side = *order->oSideR;
  side.lOrder = true;
  side.nDM1 = 65;
  (*side.aCode)[0] = Value::newArray({Value("SV15"), Value("01"), Value("")});
  (*side.aCode)[1] = Value::newArray({Value("HC0001"), Value("03"), Value("")});
  // Reads the second code row afresh at each call, so it sees what writing has changed in the
  // order itself.
  const auto type = [&] { return (*(*side.aCode)[1].array())[1].text(); };

  formats::b2boptic::LensElementCall call;
  // The run without settings has to come first: the second run stores 04 in aCode, and 03 could
  // not be seen after that.
  call.lReadProduct = false;
  EXPECT_NE(formats::b2boptic::write_XML_B2B(side, call).find(R"(<coating coatingType="ANTIREFLEX">)"),
            std::string::npos);
  EXPECT_EQ(type(), "03");

  // Same order, now with a section and settings. The type goes from 03 to 04 and the coating from
  // ANTIREFLEX to HARD.
  call.cSection = "EXPORT";
  call.oIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  EXPECT_NE(formats::b2boptic::write_XML_B2B(side, call).find(R"(<coating coatingType="HARD">)"),
            std::string::npos);
  EXPECT_EQ(type(), "04");
}

}  // namespace
