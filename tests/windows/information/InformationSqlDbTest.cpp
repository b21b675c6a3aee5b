// The view in an installation that keeps its orders in SQL: showOrder reads
// the order from the test server's order tables, not from DBF tables.
#include <gtest/gtest.h>

#include <QWidget>

#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderDbTest.h"
#include "platform/Text.h"
#include "ui/Text.h"
#include "windows/information/Information.h"

namespace orv::windows::information {
namespace {

class InformationSqlDb : public ::orv::test::OrderDbTest {};

TEST_F(InformationSqlDb, ShowsAnOrderOfTheSqlTables) {
  if (IsSkipped()) return;
  lens().SetString("MEROVANT", "DATAACCESS", "SQL");
  auto stored = order::Order_Header::create();
  stored->clear();
  stored->setSQL();
  stored->cSupplier = "ABC";
  stored->cReference = "Sql order";
  stored->oSideL->lOrder = true;
  stored->oSideL->nSphere = -1.5;
  stored->oSideL->nPD = 32;
  ASSERT_EQ(stored->write_SQL_Order(), 0) << stored->cError;
  const std::string number = platform::allTrim(stored->cOrdNumb);
  ASSERT_FALSE(number.empty());

  pub().oLang = std::make_shared<config::VQ_Language>();
  QWidget host;
  Information view(&host, {0, 0}, {908, 220});
  view.create();
  view.showOrder(number, false);
  ASSERT_TRUE(view.oOrder);
  EXPECT_EQ(ui::caption(view.oMain->SPHEREL), "-1.50");
  EXPECT_EQ(ui::caption(view.oMain->PDL), " 32.0");
  EXPECT_EQ(ui::caption(view.oMain->SPHERER), "");
  EXPECT_EQ(ui::caption(view.oMain->REFERENCE), "Sql order");
  EXPECT_TRUE(view.oLensProd == view.oLensProdL);
  // The archive tables do not hold it.
  view.showOrder(number, true);
  EXPECT_FALSE(view.oOrder);
  EXPECT_EQ(ui::caption(view.oMain->REFERENCE), "");
}

}  // namespace
}  // namespace orv::windows::information
