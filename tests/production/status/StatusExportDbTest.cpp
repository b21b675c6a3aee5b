// The status export to a host on the test server: edition JEZ calls the
// routines of a host schema on the program's own database, edition XAF a
// stored procedure of a host database of its own. Stand-in routines note
// their arguments in a table of the host database.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "production/ProductionDbTest.h"
#include "production/status/StatusSql.h"
#include "production/status/Status_Single.h"

namespace orv::test {
namespace {

using platform::Date;
using production::Status_Single;

class StatusExportTest : public ProductionDbTest {
 protected:
  void SetUp() override {
    ProductionDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    host_ = dbName_ + "_host";
    admin_->exec("DROP DATABASE IF EXISTS " + host_);
    ASSERT_TRUE(admin_->exec("CREATE DATABASE " + host_ + " CHARACTER SET latin1")) << admin_->diag().message;
    hostExec("CREATE TABLE " + host_ + ".calls (n INT AUTO_INCREMENT PRIMARY KEY, args VARCHAR(1000))");
    hostExec(
        "CREATE FUNCTION " + host_ +
        ".SET_STATUS(a VARCHAR(40), b VARCHAR(60), c DATE) RETURNS INT MODIFIES SQL DATA BEGIN INSERT INTO " +
        host_ +
        ".calls (args) VALUES (CONCAT_WS('|', 'SET_STATUS', a, b, DATE_FORMAT(c, '%Y%m%d'))); RETURN 1; END");
    hostExec("CREATE PROCEDURE " + host_ + ".set_status_lps(line VARCHAR(500)) BEGIN INSERT INTO " + host_ +
             ".calls (args) VALUES (CONCAT('lps|', line)); END");
    std::string params, values;
    for (int i = 1; i <= 11; ++i) {
      params += std::string(i > 1 ? ", " : "") + "p" + std::to_string(i) + " VARCHAR(60)";
      values += std::string(i > 1 ? ", " : "") + "p" + std::to_string(i);
    }
    hostExec("CREATE PROCEDURE " + host_ + ".up_update_status(" + params + ") BEGIN INSERT INTO " + host_ +
             ".calls (args) VALUES (CONCAT_WS('|', " + values + ")); END");
    for (const char* k : {"DRIVER", "SERVER", "PORT", "USER", "PASS"})
      settings_->set("SQL_HOST", k, settings_->getString("SQL", k));
    settings_->set("SQL_HOST", "DATABASE", host_);
    settings_->set("SQL_HOST", "PROMPT", "NO");
    lens().writeString("STATUS", "HOSTSCHEMA", host_);

    exec("INSERT INTO order_header (OrdNumb, OrdNumbH, Status) VALUES ('" + key("1001") +
         "', ' 881001', 'NEW')");
    for (const char* s : {"R", "L"}) {
      exec("INSERT INTO order_lensproperties (OrdNumb, Side, OrdNumbS) VALUES ('" + key("1001") + "', '" + s +
           "', 'S-" + s + "')");
      exec("INSERT INTO production_data (OrdNumb, Side, LSupplier, LLensCode) VALUES ('" + key("1001") +
           "', '" + s + "', 'SUP', 'LC" + s + "')");
      exec(std::string("INSERT INTO calculation_lens (supplier, lenscode, LaserNo) VALUES ('SUP', 'LC") + s +
           "', " + (*s == 'R' ? "41" : "42") + ")");
    }
    exec(
        "INSERT INTO production_device (Device, Type, Model, ModelId, Descript) VALUES "
        "('GEN1', ' GEN ', 'G-400 ', ' 17', 'Generator one'), ('G''X', 'T', 'M', 'I', 'D')");
  }
  void TearDown() override {
    production::closeStatusHostConnection();
    if (admin_ && !host_.empty()) admin_->exec("DROP DATABASE IF EXISTS " + host_);
    ProductionDbTest::TearDown();
  }
  void hostExec(const std::string& sql) {
    ASSERT_TRUE(admin_->exec(sql)) << sql << ": " << admin_->diag().message;
  }
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const data::RecordRow& r : admin_->query("SELECT args FROM " + host_ + ".calls ORDER BY n"))
      out.push_back(r[0].text());
    admin_->exec("DELETE FROM " + host_ + ".calls");
    return out;
  }
  std::shared_ptr<Status_Single> event(const std::string& edition) {
    lens().writeString("CONFIGURATION", "TYPE", edition);
    auto e = std::make_shared<Status_Single>();
    e->setSQL();
    e->clear();
    e->cOrdNumb = "1001";
    e->cOrdNumbH = " 88 ";
    e->cStatus = "SURF";
    e->cAlias2 = "A2";
    e->cDevice = "GEN1";
    e->dStatDate = Date::fromYmd(2026, 3, 5);
    e->cStatTime = "09:08:07";
    return e;
  }
  std::string host_;
};

const std::string kLine = "lps|A2;20260305;090807;88;B" + std::string(18, ';');

TEST_F(StatusExportTest, EditionJezCallsTheHostSchemaRoutines) {
  struct Case {
    const char* what;
    std::function<void(Status_Single&)> set;
    const char* bookTo;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"P", [](Status_Single&) {}, "OP", {"SET_STATUS|88|G-40017|20260305", kLine}},
      {"O only", [](Status_Single&) {}, "O", {kLine}},
      {"no host number", [](Status_Single& e) { e.cOrdNumbH = " "; }, "OP", {}},
      {"no alias", [](Status_Single& e) { e.cAlias2.clear(); }, "P", {"SET_STATUS|88|G-40017|20260305"}},
      {"unknown device", [](Status_Single& e) { e.cDevice = "GEN9"; }, "P", {kLine}},
      {"no device", [](Status_Single& e) { e.cDevice.clear(); }, "P", {kLine}},
      {"quoted device",
       [](Status_Single& e) { e.cDevice = "G'X"; },
       "P",
       {"SET_STATUS|88|MI|20260305", kLine}},
  };
  for (const Case& c : cases) {
    auto e = event("JEZ");
    c.set(*e);
    EXPECT_TRUE(e->exportStatus(c.bookTo));
    // An unknown device is reported; the host is told what is known.
    EXPECT_EQ(e->nError != 0, std::string(c.what) == "unknown device") << c.what << ": " << e->cError;
    EXPECT_EQ(calls(), c.calls) << c.what;
  }
  // Other editions tell no host.
  for (const char* edition : {"", "ZAK", "WOQ"}) {
    auto e = event(edition);
    EXPECT_TRUE(e->exportStatus("OP"));
    EXPECT_TRUE(calls().empty()) << edition;
  }
  // A schema setting that is no plain name never reaches a statement.
  lens().writeString("STATUS", "HOSTSCHEMA", "x;DROP TABLE order_header");
  auto e = event("JEZ");
  EXPECT_TRUE(e->exportStatus("OP"));
  EXPECT_NE(e->nError, 0);
  EXPECT_TRUE(calls().empty());
  // A schema without the routines: an error on the event, no crash.
  lens().writeString("STATUS", "HOSTSCHEMA", dbName_);
  e = event("JEZ");
  EXPECT_TRUE(e->exportStatus("OP"));
  EXPECT_NE(e->nError, 0);
  EXPECT_NE(e->cError.find("SET_STATUS"), std::string::npos) << e->cError;
}

TEST_F(StatusExportTest, EditionXafCallsTheHostProcedure) {
  struct Case {
    const char* what;
    std::function<void(Status_Single&)> set;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"both sides",
       [](Status_Single&) {},
       {"881001|S-R|1001|20260305 09:08:07|B|SURF|GEN|GEN1|G-400|Generator one|41"}},
      {"left",
       [](Status_Single& e) { e.cSide = "L"; },
       {"881001|S-L|1001|20260305 09:08:07|L|SURF|GEN|GEN1|G-400|Generator one|42"}},
      {"no device",
       [](Status_Single& e) { e.cDevice.clear(); },
       {"881001|S-R|1001|20260305 09:08:07|B|SURF|||||41"}},
      {"unknown device",
       [](Status_Single& e) { e.cDevice = "GEN9"; },
       {"881001|S-R|1001|20260305 09:08:07|B|SURF||GEN9|||41"}},
      {"no side",
       [](Status_Single& e) { e.cSide.clear(); },
       {"|||20260305 09:08:07||SURF|GEN|GEN1|G-400|Generator one|0"}},
      {"archive", [](Status_Single& e) { e.lArchive = true; }, {}},
      {"no host number", [](Status_Single& e) { e.cOrdNumbH.clear(); }, {}},
  };
  for (const Case& c : cases) {
    auto e = event("XAF");
    c.set(*e);
    EXPECT_TRUE(e->exportStatus("O"));
    // An unknown device is reported; the host is told what is known.
    EXPECT_EQ(e->nError != 0, std::string(c.what) == "unknown device") << c.what << ": " << e->cError;
    EXPECT_EQ(calls(), c.calls) << c.what;
  }
  // The host without the procedure, then a host that is down.
  hostExec("DROP PROCEDURE " + host_ + ".up_update_status");
  auto e = event("XAF");
  EXPECT_TRUE(e->exportStatus("O"));
  EXPECT_NE(e->nError, 0);
  EXPECT_NE(e->cError.find("up_update_status"), std::string::npos) << e->cError;
  production::closeStatusHostConnection();
  settings_->set("SQL_HOST", "SERVER", "127.0.0.1");
  settings_->set("SQL_HOST", "PORT", "1");
  e = event("XAF");
  EXPECT_TRUE(e->exportStatus("O"));
  EXPECT_NE(e->nError, 0);
}

TEST(StatusExportForms, StatementsOfEachServerType) {
  using production::hostSetStatusStatement;
  EXPECT_EQ(hostSetStatusStatement("vqr_ro", "ORA"), "SELECT vqr_ro.SET_STATUS(?, ?, ?) FROM dual");
  for (const char* t : {"MYSQL", "MSSQL", "ACCESS"})
    EXPECT_EQ(hostSetStatusStatement("vqr_ro", t), "SELECT vqr_ro.SET_STATUS(?, ?, ?)") << t;
  ScopedPub pub;
  EXPECT_EQ(production::hostSchema(), "vqr_ro");
  struct Number {
    const char* text;
    std::optional<double> value;
  };
  for (const Number& n :
       {Number{" 4711 ", 4711}, Number{"12A", 12}, Number{"-3.5", -3.5}, Number{"", std::nullopt},
        Number{"A12", std::nullopt}, Number{"-", std::nullopt}, Number{".5", 0.5}})
    EXPECT_EQ(production::numberIn(n.text), n.value) << n.text;
}

}  // namespace
}  // namespace orv::test
