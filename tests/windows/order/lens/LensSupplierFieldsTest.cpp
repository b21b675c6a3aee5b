// The customer, delivery-date and priority fields of setSupplierDesign: the
// searches of SQL storage with the typed value bound and escaped, the
// display line, the places by order-number mode, the delivery date tied to
// the logistics page, and the fields taken off with DBF storage.
#include <gtest/gtest.h>

#include "LensPanelFixture.h"
#include "ui/Colors.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignSearchSLE.h"

namespace orv::windows::order {
namespace {

using test::at;
using test::designIni;
using test::PanelPage;
using test::visible;

// Puts extra after the [MEROVANT] keys, so a text without a section header adds keys to that
// section, while one starting with [CONFIGURATION] opens a new one. Keys meant for [MEROVANT] must
// therefore come before any header in extra.
std::string sqlIni(const std::string& design, const std::string& extra = "") {
  return "[MEROVANT]\r\nTYPE=" + design + "\r\nDATAACCESS=SQL\r\nMODE=CUSTOMER\r\n" + extra;
}

// Checks that wildcard characters in the typed value lose their meaning. For MYSQL, MSSQL and ORA,
// a typed %, _ or ! gets a ! in front, and only the added % signs work as wildcards: "50%!"
// searched as contained text becomes %, then 50!%!!, then %. ACCESS puts the character in brackets
// instead, so its statement has no ESCAPE clause.
TEST(LensCustomerSearch, TheTypedValueMatchesOnlyItself) {
  struct Case {
    bool byName, contains;
    const char* value;
    const char* server;
    const char* pattern;
    bool escapeClause;
  };
  const Case cases[] = {
      {false, false, "12", "MYSQL", "12%", true},
      {false, false, "1'2", "MYSQL", "1'2%", true},  // a quote is a plain character of the value
      {false, false, "%", "MYSQL", "!%%", true},     // never the whole table
      {true, false, "A_B", "MSSQL", "A!_B%", true},
      {true, true, "AB", "MYSQL", "%AB%", true},
      {true, true, "50%!", "ORA", "%50!%!!%", true},
      {true, false, "A%", "ACCESS", "A[%]%", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.server);
    const Lens::CustomerSearch s = Lens::customerSearch(c.byName, c.contains, c.value, c.server);
    EXPECT_EQ(s.values, std::vector<std::string>{c.pattern});
    // The typed value may reach the database only as a bound value, so the statement must not
    // contain it. The plain values "12" and "AB" are exempt from this check, which leaves it to
    // the values with a quote or a wildcard.
    EXPECT_EQ(s.statement.find(c.value) == std::string::npos || std::string(c.value) == "12" ||
                  std::string(c.value) == "AB",
              true);
    EXPECT_EQ(s.statement.find("ESCAPE '!'") != std::string::npos, c.escapeClause);
    EXPECT_NE(s.statement.find(c.byName ? "ORDER BY name1, city" : "ORDER BY custnumb"), std::string::npos);
  }
}

// None of these characters is a wildcard, so the 304 characters must come back unchanged between
// two % signs, neither cut nor filtered. The statement has to stay free of them, shown by the
// control byte and by a run of x.
TEST(LensCustomerSearch, ControlCharactersAndLongValuesStayValues) {
  const std::string value = std::string("A\x01\t'") + std::string(300, 'x');
  const Lens::CustomerSearch s = Lens::customerSearch(true, true, value, "MYSQL");
  EXPECT_EQ(s.values, std::vector<std::string>{"%" + value + "%"});
  EXPECT_EQ(s.statement.find('\x01'), std::string::npos);
  EXPECT_EQ(s.statement.find("xxx"), std::string::npos);
}

TEST(LensSupplierFields, WithoutADatabaseTheSearchFindsNothing) {
  PanelPage t(sqlIni("VQR"));
  auto& p = t.page();
  // The connection is dropped after the page is built, so only the search itself meets the missing
  // database. It must end with an empty result list.
  pub().oSQLConnection.reset();
  p.CustName->setData("Optik");
  p.CustName->search();
  EXPECT_TRUE(p.CustName->aSearch.empty());
}

// Replaces the fetch of both search fields with a recorder, so the test sees the statement and the
// bound values as the field hands them over, and no database answers.
TEST(LensSupplierFields, SearchesGoBoundThroughTheField) {
  for (const char* edition : {"JOZ", "VQR"}) {
    SCOPED_TRACE(edition);
    PanelPage t(sqlIni("VQR", std::string("[CONFIGURATION]\r\nTYPE=") + edition + "\r\n"));
    std::vector<ui::XG_DesignSearchSLE::Bound> asked;
    // Set before pageOfHeight is called, so the recorders are in place on the page that call
    // returns.
    t.beforeCreate = [&](Order&, Lens& page) {
      for (ui::XG_DesignSearchSLE* f : {page.CustName, page.CustNumbS})
        f->fetch = [&](const ui::XG_DesignSearchSLE::Bound& b, long) {
          asked.push_back(b);
          return data::RecordRows{};
        };
    };
    auto& p = t.pageOfHeight(719);
    p.CustName->setData("o'b%");
    p.CustName->search();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].statement.find("o'b"), std::string::npos);
    ASSERT_EQ(asked[0].values.size(), 1u);
    // The typed text is bound in upper case with its own % escaped. Edition JOZ searches names for
    // contained text and VQR from the start, so "o'b%" gives %O'B!%% in JOZ and O'B!%% in VQR.
    EXPECT_EQ(asked[0].values[0].text(), std::string(edition) == "JOZ" ? "%O'B!%%" : "O'B!%%");
    // The leading blank is dropped from the bound value, and the statement trims custnumb on its
    // side too, so numbers stored with blanks in front still match "12%".
    p.CustNumbS->setData(" 12");
    p.CustNumbS->search();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].values[0].text(), "12%");
    EXPECT_NE(asked[1].statement.find("LTRIM(custnumb) LIKE ?"), std::string::npos);
  }
}

TEST(LensSupplierFields, SqlCustomerAreaByOrderNumberMode) {
  for (const char* mode : {"NO", "FREEENTRY"}) {
    SCOPED_TRACE(mode);
    PanelPage t(sqlIni("VQR", std::string("[CONFIGURATION]\r\nORDNUMB=") + mode + "\r\n"), "",
                "[COLOR]\r\nBROWSER_HEAD=1;2;3\r\n");
    auto& p = t.page();
    // Mode FREEENTRY moves the number caption, the name caption and the list button 16 pixels
    // down, for example from 616 to 632. The display line and the separator keep their places in
    // both modes.
    const int up = std::string(mode) == "NO" ? 0 : 16;
    EXPECT_EQ(lens::sizeOf(p.CustName), (ui::Size{218, 22}));
    EXPECT_EQ(at(p.StCustName), (ui::Pos{172, 548}));
    EXPECT_EQ(ui::currentSize(p.StCustName), (ui::Size{700, 30}));
    EXPECT_EQ(at(p.cNummer), (ui::Pos{178, 616 + up}));
    EXPECT_EQ(at(p.cName), (ui::Pos{178, 592 + up}));
    EXPECT_EQ(lens::posOf(p.PBCustList), (ui::Pos{400, 616 + up}));
    EXPECT_EQ(at(p.Strich99), (ui::Pos{576, 576}));
    EXPECT_EQ(ui::caption(p.cNummer), ui::langText(7064));
    for (QWidget* c : {static_cast<QWidget*>(p.StCustNumb), static_cast<QWidget*>(p.cKunde),
                       static_cast<QWidget*>(p.CustNumb), static_cast<QWidget*>(p.SendDate)})
      EXPECT_FALSE(visible(c)) << c->objectName().toStdString();
    // The ini sets BROWSER_HEAD to 1;2;3, yet this design keeps the fixed grey. Only the YUF page
    // below takes the configured colour.
    EXPECT_EQ(p.StCustName->palette().color(QPalette::Window), ui::toQColor(ui::clr::PaleGrey));
    EXPECT_TRUE(visible(p.ReqDelv));
  }
  PanelPage yuf(sqlIni("YUF"), "", "[COLOR]\r\nBROWSER_HEAD=1;2;3\r\n");
  EXPECT_EQ(yuf.page().StCustName->palette().color(QPalette::Window), ui::toQColor(ui::rgbColor(1, 2, 3)));
}

TEST(LensSupplierFields, DbfStorageTakesDeliveryDateAndPriorityOff) {
  PanelPage t(designIni("VQR"));
  auto& p = t.page();
  for (QWidget* c : {static_cast<QWidget*>(p.ReqDelv), static_cast<QWidget*>(p.cLieferDatum),
                     static_cast<QWidget*>(p.CHBPriority), static_cast<QWidget*>(p.cPriority)})
    EXPECT_FALSE(visible(c)) << c->objectName().toStdString();
  // Being hidden is not enough: the fields must also hold false and an empty text, so whoever
  // reads them gets no priority and no date.
  EXPECT_FALSE(p.CHBPriority->getData());
  EXPECT_EQ(p.ReqDelv->getData(), "");
}

// The date is copied when the focus leaves ReqDelv, and only if the order has lLogistic set.
// Without it the logistics field stays empty although oLogDlg is set.
TEST(LensSupplierFields, TheDeliveryDateGoesToTheLogisticsPage) {
  for (bool logistic : {true, false}) {
    SCOPED_TRACE(logistic);
    PanelPage t(sqlIni("VQR"));
    QWidget logistics;
    auto* date = new ui::XG_DesignSLE(&logistics, {10, 10}, {80, 22});
    // The page receives only the parent widget through oLogDlg. The field is its child under this
    // object name, which has to stay as it is.
    date->setObjectName("DelvDate");
    t.beforeCreate = [&](Order& order, Lens&) {
      order.lLogistic = logistic;
      order.oLogDlg = &logistics;
    };
    auto& p = t.pageOfHeight(719);
    p.show();
    // Focus changes are delivered only in an active window. Without this check, a missing copy
    // could not be told from a window that never became active.
    ASSERT_TRUE(::orv::test::showActive(&p));
    p.ReqDelv->setData("24.12.2026");
    ::orv::test::focus(p.ReqDelv);
    ::orv::test::processEvents();
    ::orv::test::focus(p.Remark);
    ::orv::test::processEvents();
    EXPECT_EQ(date->getData(), logistic ? "24.12.2026" : "");
  }
}

}  // namespace
}  // namespace orv::windows::order
