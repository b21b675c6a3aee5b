#include "data/DataFunctions.h"

#include <cmath>

#include "data/DbfFunctions.h"
#include "data/SqlDialect.h"
#include "data/SqlTableList.h"
#include "data/ValueConvert.h"
#include "platform/FunctionRegistry.h"

namespace orv {

using platform::CallArgs;
using platform::Value;

namespace {

// A missing server type means the program-wide one (cPubServerType).
ServerType serverArg(const Value& v) { return v.isText() ? ServerType(v.text()) : std::nullopt; }

std::string textArg(const Value& v) { return v.isText() ? v.text() : std::string(); }

using TextFn = std::string (*)(std::string_view, ServerType);

void addTextFunction(platform::FunctionRegistry& r, const char* name, TextFn fn, const char* arg) {
  r.add(name, [fn](CallArgs& a) { return Value(fn(textArg(a[0]), serverArg(a[1]))); },
        {{arg, Value("")}, {"cServerType", Value()}});
}

}  // namespace

void registerDataFunctions(platform::FunctionRegistry& r) {
  addTextFunction(r, "CTODSQL", CTODSQL, "cDate");
  addTextFunction(r, "GETDAYFROMDATE_SQL", GETDAYFROMDATE_SQL, "cExpr");
  addTextFunction(r, "GETMONTHFROMDATE_SQL", GETMONTHFROMDATE_SQL, "cExpr");
  addTextFunction(r, "GETYEARFROMDATE_SQL", GETYEARFROMDATE_SQL, "cExpr");
  addTextFunction(r, "TRIM_SQL", TRIM_SQL, "cExpr");
  addTextFunction(r, "SUBSTR_SQL", SUBSTR_SQL, "cArgs");
  addTextFunction(r, "CASTCLOB_SQL", CASTCLOB_SQL, "cExpr");
  addTextFunction(r, "ESCAPEFIELDLIST_SQL", ESCAPEFIELDLIST_SQL, "cFieldList");
  addTextFunction(r, "EMPTYC", EMPTYC, "cText");
  r.add("CONCAT_SQL",
        [](CallArgs& a) {
          std::vector<std::string> parts;
          if (a[0].isArray())
            for (const Value& p : *a[0].array()) parts.push_back(p.isText() ? p.text() : std::string());
          return Value(CONCAT_SQL(parts, serverArg(a[1])));
        },
        {{"aParts", Value()}, {"cServerType", Value()}});
  r.add("DTOCSQL", [](CallArgs& a) { return Value(DTOCSQL(toSqlValue(a[0]), serverArg(a[1]))); },
        {{"xValue", Value()}, {"cServerType", Value()}});
  r.add("DTODSQL", [](CallArgs& a) { return toValue(SqlValue(DTODSQL(toSqlValue(a[0]), serverArg(a[1])))); },
        {{"xValue", Value()}, {"cServerType", Value()}});
  r.add("ISODTOCSQL", [](CallArgs& a) { return Value(ISODTOCSQL(textArg(a[0]), textArg(a[1]))); },
        {{"cDate", Value("")}, {"cFormat", Value("ISO")}});
  r.add("GETCURRDATE_SQL", [](CallArgs& a) { return Value(GETCURRDATE_SQL(serverArg(a[0]))); },
        {{"cServerType", Value()}});
  r.add("CREATEMAXSELECT",
        [](CallArgs& a) {
          double n = a[1].isNumber() ? std::trunc(a[1].number()) : 0;
          return Value(CREATEMAXSELECT(textArg(a[0]), static_cast<long>(n), textArg(a[2])));
        },
        {{"cStmt", Value("")}, {"nMaxRows", Value(0)}, {"cServerType", Value()}});
  registerTableListFunctions(r);
  registerDbfFunctions(r);
  r.add("CONVERTDATE", [](CallArgs& a) { return toValue(SqlValue(CONVERTDATE(textArg(a[0])))); },
        {{"cDate", Value("")}});
}

}  // namespace orv
