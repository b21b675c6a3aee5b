#include "util/sql/UtilSqlFunctions.h"

#include "platform/FunctionRegistry.h"
#include "platform/Object.h"
#include "util/sql/CsvExport.h"
#include "util/sql/CustomerImport.h"
#include "util/sql/FrameSuppliers.h"
#include "util/sql/ItemLists.h"
#include "util/sql/KeepAlive.h"
#include "util/sql/OrderNumber.h"
#include "util/sql/ReportExport.h"
#include "util/sql/StatusCalendar.h"
#include "util/sql/UniqueKey.h"

namespace orv {

using platform::Array;
using platform::CallArgs;
using platform::Value;

void registerUtilSqlFunctions(platform::FunctionRegistry& r) {
  r.add("GETORDERNUMBER",
        [](CallArgs& a) {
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
        },
        {{"nNumber"},
         {"cMode", ""},
         {"lCheck", false},
         {"oConnection"},
         {"lHost", false},
         {"cStore", ""},
         {"lSide", false},
         {"lTemp", false}});

  r.add("CREATEUNIQUEKEY",
        [](CallArgs& a) {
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
        },
        {{"aValues"}, {"cStatement"}, {"aPositions"}, {"lBlank", false}, {"oConnection"}});

  r.add("FILLARRAYFROMITEM",
        [](CallArgs& a) { return Value::newArray(FILLARRAYFROMITEM(a[0].text(), a[1].logical())); },
        {{"cKeyType"}, {"lHide", true}, {"oConnection"}});
  r.add("FILLINFOFROMITEM",
        [](CallArgs& a) {
          std::vector<std::string> types;
          if (a[0].isArray())
            for (const Value& v : *a[0].array()) types.push_back(v.text());
          return Value::newArray(FILLINFOFROMITEM(types));
        },
        {{"aKeyTypes"}, {"oConnection"}});
  r.add("GETINFOARRAY",
        [](CallArgs& a) {
          static const Array none;
          return Value::newArray(GETINFOARRAY(a[0].isArray() ? *a[0].array() : none, a[1].text()));
        },
        {{"aInfo"}, {"cKeyType"}});
  r.add("FILLCBFROMTABLE",
        [](CallArgs& a) {
          Array rows;
          bool filled = FILLCBFROMTABLE(a[0].text(), a[1], &rows, a[3].logical(), nullptr, a[5].logical());
          a.assign(2, Value::newArray(std::move(rows)));
          return Value(filled);
        },
        {{"cKeyType"}, {"oCombo"}, {"aRows"}, {"lHide", true}, {"oConnection"}, {"lAll", false}});

  r.add("CHECKSTATUSALIAS", [](CallArgs& a) { return Value(CHECKSTATUSALIAS(a[0].text(), a[1].text())); },
        {{"cStatus"}, {"cAlias"}, {"oConnection"}, {"oStatement"}});
  r.add("FillSystemCalendar",
        [](CallArgs& a) {
          Value window = a[0];
          std::function<void()> close;
          if (window.isObject()) close = [window] { platform::callMethod(window, "CloseForm"); };
          FillSystemCalendar(close, nullptr, a[2].text());
          return Value();
        },
        {{"oWindow"}, {"oConnection"}, {"cYear", ""}});

  r.add("VQR_GETCUSTOMER",
        [](CallArgs& a) {
          Value logObject = a[0], context = a[1];
          ImportLog log = [logObject, context](const std::string& text, int level) {
            if (logObject.isObject())
              platform::callMethod(logObject, "Log", {Value(text), Value(level), context});
          };
          return Value(VQR_GETCUSTOMER(log, a[2].text(), a[3].text()));
        },
        {{"oLog"}, {"xContext"}, {"cFolder", ""}, {"cMask"}});
  r.add("LOADFSUPPLIER", [](CallArgs&) {
    Array rows;
    for (const auto& [code, name] : LOADFSUPPLIER()) rows.push_back(Value::newArray({code, name}));
    return Value::newArray(std::move(rows));
  });

  r.add("CSVEXPORT",
        [](CallArgs& a) {
          return Value(CSVEXPORT(a[0].text(), a[1].text(), !a[2].isLogical() || a[2].logical(), a[3].text(),
                                 a[4].text()));
        },
        {{"cKind"}, {"cSection", "REPORT"}, {"lDistinct", true}, {"cSupplier", ""}, {"cLensCode", ""}});

  r.add("VQR_EXECUTEREPORT", [](CallArgs& a) { return Value(VQR_EXECUTEREPORT(a[0].text())); },
        {{"cAction", ""}, {"oConnection", {}}});

  r.add("SQLKEEPALIVE",
        [](CallArgs& a) {
          SQLKEEPALIVE(a[0].text());
          return Value();
        },
        {{"cStatement"}, {"oConnection"}});
}

}  // namespace orv
