#include "util/sql/UtilSqlFunctions.h"

#include "platform/FunctionRegistry.h"
#include "util/sql/KeepAlive.h"
#include "util/sql/OrderNumber.h"
#include "util/sql/UniqueKey.h"

namespace orv {

using platform::Array;
using platform::CallArgs;
using platform::Value;

void registerUtilSqlFunctions(platform::FunctionRegistry& r) {
  r.add("GETORDERNUMBER", [](CallArgs& a) {
    OrderNumberRequest rq;
    rq.mode = a[1].text();
    rq.check = a[2].logical();
    rq.host = a[4].logical();
    rq.storeNumber = a[5].text();
    rq.side = a[6].logical();
    rq.temporary = a[7].logical();
    double number = a[0].number();
    bool found = GETORDERNUMBER(number, rq);
    if (number != a[0].number() || !a[0].isNumber()) a.assign(0, Value(number));
    return Value(found);
  }, {{"nNumber"}, {"cMode", ""}, {"lCheck", false}, {"oConnection"}, {"lHost", false}, {"cStore", ""},
      {"lSide", false}, {"lTemp", false}});

  r.add("CREATEUNIQUEKEY", [](CallArgs& a) {
    std::vector<std::string> values;
    if (a[0].isArray())
      for (const Value& v : *a[0].array()) values.push_back(v.text());
    std::optional<std::vector<int>> positions;
    if (a[2].isArray() && !a[2].array()->empty()) {
      positions.emplace();
      for (const Value& p : *a[2].array()) positions->push_back(static_cast<int>(p.number()));
    }
    std::vector<std::string> result = CREATEUNIQUEKEY(values, a[1].text(), positions, a[3].logical());
    return Value::newArray(Array(result.begin(), result.end()));
  }, {{"aValues"}, {"cStatement"}, {"aPositions"}, {"lBlank", false}, {"oConnection"}});

  r.add("SQLKEEPALIVE", [](CallArgs& a) {
    SQLKEEPALIVE(a[0].text());
    return Value();
  }, {{"cStatement"}, {"oConnection"}});
}

}  // namespace orv
