// Every function of the data layer called by name with its arguments in
// their documented order; the server type is never the program's, so a
// dropped one shows too.
#include <gtest/gtest.h>

#include "data/DataFunctions.h"
#include "data/ValueConvert.h"
#include "data/sql/SqlDialect.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"

namespace orv::data {
namespace {

using platform::Date;
using platform::Value;

TEST(DataFunctions, EachByName) {
  ScopedPub pubValues;
  pub().cPubServerType = "MYSQL";
  platform::FunctionRegistry r;
  registerDataFunctions(r);
  const Value day = Date::fromYmd(2024, 3, 5);
  const RecordValue sqlDay = toRecordValue(day);
  orv::test::runNamedCalls(
      r, {
             {"CTODSQL", {"20240229", "ORA"}, CTODSQL("20240229", "ORA")},
             {"GETDAYFROMDATE_SQL", {"d", "ORA"}, GETDAYFROMDATE_SQL("d", "ORA")},
             {"GETMONTHFROMDATE_SQL", {"d", "ORA"}, GETMONTHFROMDATE_SQL("d", "ORA")},
             {"GETYEARFROMDATE_SQL", {"d", "ORA"}, GETYEARFROMDATE_SQL("d", "ORA")},
             {"TRIM_SQL", {"x", "MSSQL"}, "ltrim(rtrim(x))"},
             {"SUBSTR_SQL", {"x,1,2", "ORA"}, SUBSTR_SQL("x,1,2", "ORA")},
             {"CASTCLOB_SQL", {"x", "ORA"}, CASTCLOB_SQL("x", "ORA")},
             {"ESCAPEFIELDLIST_SQL", {"a,b", "MSSQL"}, ESCAPEFIELDLIST_SQL("a,b", "MSSQL")},
             {"EMPTYC", {"x", "ORA"}, EMPTYC("x", "ORA")},
             {"CONCAT_SQL", {Value::newArray({"a", "b"}), "MSSQL"}, "a+b"},
             {"DTOCSQL", {day, "ORA"}, DTOCSQL(sqlDay, "ORA")},
             {"DTODSQL",
              {"20240305", "ORA"},
              orv::test::shown(toValue(RecordValue(DTODSQL(RecordValue("20240305"), "ORA"))))},
             {"ISODTOCSQL", {"2024-03-05", "ISO"}, ISODTOCSQL("2024-03-05", "ISO")},
             {"GETCURRDATE_SQL", {"ORA"}, GETCURRDATE_SQL("ORA")},
             {"CREATEMAXSELECT", {"SELECT a FROM t", 5, "MSSQL"}, "SELECT TOP 5 a FROM t"},
             {"CONVERTDATE", {"2024-02-29"}, "20240229"},
         });
  // Each differs from the program's type, or the table above would not see a dropped argument.
  for (const char* type : {"ORA", "MSSQL"}) EXPECT_NE(GETCURRDATE_SQL(type), GETCURRDATE_SQL(std::nullopt));
}

}  // namespace
}  // namespace orv::data
