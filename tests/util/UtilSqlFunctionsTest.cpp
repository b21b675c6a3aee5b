// Every SQL-backed utility called by name with its arguments in their
// documented order, on the program's connection: each row's result (or
// effect) changes when two arguments trade places or one is left out.
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/sql/SQL_Connection.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "util/sql/UtilSqlFunctions.h"

using namespace orv;
using namespace orv::util::sql;
using orv::config::TIniFile;
using orv::config::VQ_Language;
using orv::test::byRef;
using orv::test::shown;
using platform::Value;
using Values = std::vector<Value>;

namespace {

Value list(std::initializer_list<Value> items) { return Value::newArray(items); }

}  // namespace

class UtilSqlFunctions : public orv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* t :
         {"order_header (OrdNumb DECIMAL(20,0), OrdNumbH DECIMAL(20,0))",
          "temp_order_header (OrdNumb DECIMAL(20,0))", "order_lensproperties (OrdNumbS DECIMAL(20,0))",
          "codes (a VARCHAR(10), b VARCHAR(10))", "pings (n INT)",
          "system_item (keytype1 VARCHAR(10), valtype1 VARCHAR(10), value1 VARCHAR(20), sort INT, showval "
          "VARCHAR(1), langnumber INT, defaultKey VARCHAR(10))",
          "system_language (langnumber INT, langcode VARCHAR(2), langtext VARCHAR(20))",
          "system_status (Type CHAR(2), Status VARCHAR(10), Alias1 VARCHAR(20), Alias2 VARCHAR(20))",
          "system_calendar (CalDate DATE PRIMARY KEY, CalYear INT, CalMonth INT, CalDay INT, CalWeekDay "
          "CHAR(3), "
          "CalWeek INT, CalType CHAR(3), CalDesc VARCHAR(40), CalType2 CHAR(3))",
          "sales_customer (CustNumb VARCHAR(10) PRIMARY KEY, Name1 VARCHAR(30), NameSh1 VARCHAR(10), Street "
          "VARCHAR(30), ZipCode VARCHAR(10), City VARCHAR(30), Country VARCHAR(3), District VARCHAR(30), "
          "Region "
          "VARCHAR(30), Language VARCHAR(3), EDIActive VARCHAR(1), Password1 VARCHAR(30), Currency "
          "VARCHAR(3), "
          "Branch VARCHAR(10), CustType VARCHAR(1), Partner VARCHAR(3), Phone VARCHAR(20))",
          "calculation_lens (Supplier VARCHAR(5), LensCode VARCHAR(10), MatCode VARCHAR(5))",
          "calculation_material (MatCode VARCHAR(5), Index1 DECIMAL(5,3))",
          "calculation_basepower (Supplier VARCHAR(5), LensCode VARCHAR(10), Base INT)"})
      ASSERT_TRUE(db_->exec(std::string("CREATE TABLE ") + t)) << db_->diag().message;
    for (const char* rows :
         {"order_header (OrdNumb, OrdNumbH) VALUES (10, 500)", "temp_order_header VALUES (70)",
          "order_lensproperties VALUES (300)", "codes VALUES ('AB','7'),('AB','0')",
          "system_item VALUES ('COL','R','Red',1,'1',0,''),('COL','X','Hidden',2,'0',0,'')",
          "system_status VALUES ('ST','SHIP','shipped','Versand')",
          "calculation_lens VALUES ('','L1','M1'),('S1','L2','M1')",
          "calculation_material VALUES ('M1',1.6)"})
      ASSERT_TRUE(db_->exec(std::string("INSERT INTO ") + rows)) << db_->diag().message;
    std::filesystem::create_directories(dir.path() / "PROG");
    cwd = std::make_unique<orv::test::ScopedCwd>(dir.path() / "PROG");
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oTableIni = std::make_shared<TIniFile>("TABLE.INI");
    pub().oSalesIni = std::make_shared<TIniFile>("SALES.INI");
    pub().oLang = std::make_shared<VQ_Language>();
    pub().oLang->cLang = "de";
    pub()
        .oLensIni->SetString("ORDER", "RANGE", "1;1000")
        .SetString("ORDER", "RANGESIDE", "200;400")
        .SetString("ORDER", "RANGEHOST", "1;9999")
        .SetString("PATH", "LOG", (dir.path() / "").string())
        .SetString("REPORT", "FIELD001", "calculation_lens.LensCode;Code")
        .SetString("SHORT", "FIELD001", "calculation_lens.LensCode;Code")
        .SetString("SHORT", "FIELD002", "calculation_lens.Supplier;Supplier");
    pub().oSalesIni->SetString("FSUPPLIER", "ITEM01", "S1;Sales one");
    pub().oSQLConnection = connect();
    registerUtilSqlFunctions(registry);
  }
  void TearDown() override {
    cwd.reset();
    DbTest::TearDown();
  }
  std::string count(const char* table) {
    return shown(Value(db_->query(std::string("SELECT COUNT(*) FROM ") + table)[0][0].number()));
  }

  orv::test::TempDir dir;
  std::unique_ptr<orv::test::ScopedCwd> cwd;
  platform::FunctionRegistry registry;
  orv::test::MessageRecorder boxes;
};

TEST_F(UtilSqlFunctions, EachByName) {
  dir.write("PROG/in/CUST1.TXT", "4711;Optik;OPT\r\n");
  auto withRef = [](std::size_t i) {
    return [i](const Value& r, const Values& a) { return shown(r) + " " + shown(a[i]); };
  };
  const Value info = list({list({"COL", list({list({"R", "Red"})})})});
  orv::test::runNamedCalls(
      registry,
      {
          // The side range, searched in the order table (not the temporary one).
          {"GETORDERNUMBER",
           {byRef(Value()), "TABLE", false, Value(), false, "", true, false},
           ".T. 301",
           withRef(0)},
          // Position 3 of the joined values varies.
          {"CREATEUNIQUEKEY",
           {list({"AB", "7"}), "SELECT a FROM codes WHERE a = ? AND b = ?", list({3}), false, Value()},
           "{AB,1}"},
          {"FILLARRAYFROMITEM", {"COL", false, Value()}, "{{R,Red,1,1,NIL,},{X,Hidden,2,0,NIL,}}"},
          {"FILLINFOFROMITEM", {list({"COL"}), Value()}, "{{COL,{{R,Red,1,1,NIL,},{X,Hidden,2,0,NIL,}}}}"},
          {"GETINFOARRAY", {info, "COL"}, "{{R,Red}}"},
          {"FILLCBFROMTABLE",
           {"COL", Value(), byRef(Value()), true, Value(), true},
           ".T. {{ALL,<alle>,NIL,NIL,NIL,NIL},{R,Red,1,1,NIL,}}",
           withRef(2)},
          {"CHECKSTATUSALIAS", {"Versand", "2", Value(), Value()}, "SHIP"},
          {"FillSystemCalendar",
           {Value(), Value(), "2020"},
           "NIL 366",
           [this](const Value& r, const Values&) { return shown(r) + " " + count("system_calendar"); }},
          {"VQR_GETCUSTOMER", {Value(), Value(), "in\\", "CUST*.TXT"}, "1"},
          {"LOADFSUPPLIER", {}, "{{S1,Sales one}}"},
          {"CSVEXPORT", {"LENSBLANK", "SHORT", true, "S1", "%"}, "Code;Supplier;\r\nL2;S1;\r\n"},
          {"SQLKEEPALIVE",
           {"INSERT INTO pings VALUES (1)", Value()},
           "NIL 1",
           [this](const Value& r, const Values&) { return shown(r) + " " + count("pings"); }},
      });
}
