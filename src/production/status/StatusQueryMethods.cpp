// The status list's exports, the outside lab's status and the status
// queries, called by name.
#include "data/sql/SQL_Connection.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassInfo.h"
#include "production/status/Status_Multi.h"

namespace orv::production {
using platform::CallArgs;
using platform::Value;

namespace {

using M = Status_Multi;

// A value of another type reads as empty text, so the methods below can't tell a wrongly typed
// argument from an empty one.
std::string text(const Value& v) { return v.isText() ? v.text() : std::string(); }
bool flag(const Value& v) { return v.isLogical() && v.logical(); }
// An entry that is not text stays in the list as an empty string, so count and positions match the
// caller's array; a value that is no array gives an empty list.
std::vector<std::string> texts(const Value& v) {
  std::vector<std::string> out;
  if (v.isArray())
    for (const Value& x : *v.array()) out.push_back(text(x));
  return out;
}
// Null both for a value that is no object and for an object of another class; the status methods
// are handed that null as it is.
std::shared_ptr<data::SQL_Connection> connection(const Value& v) {
  return v.isObject() ? std::dynamic_pointer_cast<data::SQL_Connection>(v.object()) : nullptr;
}
// A null array becomes a default Value, which keeps it distinct from an array without entries.
Value list(const platform::ArrayPtr& a) { return a ? Value(a) : Value(); }

void bind(const char* name, std::function<Value(M&, CallArgs&)> fn, std::vector<platform::Parameter> params) {
  platform::extendClass<M>(name, std::move(fn), std::move(params));
}

// Reads eight arguments in a row beginning at first, in the order of kPeriod. With first = 1 the
// start date is a[1] and the excluded user a[8].
M::Period period(CallArgs& a, std::size_t first) {
  M::Period p;
  p.fromDate = a[first].date();
  p.fromTime = text(a[first + 1]);
  p.toDate = a[first + 2].date();
  p.toTime = text(a[first + 3]);
  p.customers = texts(a[first + 4]);
  p.groups = texts(a[first + 5]);
  p.statuses = texts(a[first + 6]);
  p.excludedUser = text(a[first + 7]);
  return p;
}

// The connection takes index 0, which is why period() is called with 1. Moving an entry here
// shifts what period() reads.
const std::vector<platform::Parameter> kPeriod{{"oConnection", {}}, {"dFrom", {}},   {"cFromTime", {}},
                                               {"dTo", {}},         {"cToTime", {}}, {"aCustomer", {}},
                                               {"aMainGroup", {}},  {"aStatus", {}}, {"cUser", {}}};

}  // namespace

void registerStatusQueryMethods() {
  bind("write_Status_Lunmark", [](M& m, CallArgs& a) { return Value(m.write_Status_Lunmark(text(a[0]))); },
       {{"cFile", {}}});
  bind("write_Status_CSV", [](M& m, CallArgs&) { return Value(m.write_Status_CSV()); }, {});
  bind("write_Status_CSV_new",
       [](M& m, CallArgs& a) {
         // Only a separator that is not text becomes ";"; an empty text is passed on as empty.
         return Value(m.write_Status_CSV_new(a[0].isText() ? a[0].text() : ";", flag(a[1])));
       },
       {{"cSep", {}}, {"lSwap", false}});
  bind("write_ProdStatus_CSV",
       [](M& m, CallArgs& a) {
         return Value(m.write_ProdStatus_CSV(a[0].isText() ? a[0].text() : ";", flag(a[1])));
       },
       {{"cSep", {}}, {"lSwap", false}});
  bind("getStatus_OW", [](M& m, CallArgs& a) { return list(m.getStatus_OW(text(a[0]), text(a[1]))); },
       {{"cCustNumb", {}}, {"cType", {}}});
  bind("getStatus_Customer",
       [](M& m, CallArgs& a) {
         return list(m.getStatus_Customer(text(a[0]), connection(a[1]), static_cast<int>(a[2].number()),
                                          text(a[3]), text(a[4])));
       },
       {{"cCustNumb", {}}, {"oConnection", {}}, {"nDays", {}}, {"cCustNumbX", {}}, {"cOrderList", {}}});
  // A copy, so that kPeriod keeps its nine entries for getProdStatus_perPeriod; the added flag
  // lands at index 9.
  std::vector<platform::Parameter> withL = kPeriod;
  withL.push_back({"lNoTypeL", false});
  bind(
      "getStatus_perPeriod",
      [](M& m, CallArgs& a) {
        M::Period p = period(a, 1);
        // Read here and not in period(), because the production status call shares that function
        // and has no argument at index 9.
        p.withoutTypeL = flag(a[9]);
        return list(m.getStatus_perPeriod(p, connection(a[0])));
      },
      withL);
  bind(
      "getProdStatus_perPeriod",
      [](M& m, CallArgs& a) { return list(m.getProdStatus_perPeriod(period(a, 1), connection(a[0]))); },
      kPeriod);
  bind("getOrder_History",
       [](M& m, CallArgs& a) { return list(m.getOrder_History(text(a[0]), connection(a[1]), flag(a[2]))); },
       {{"cOrdNumb", {}}, {"oConnection", {}}, {"lArchive", false}});
  bind("getProduction_History",
       [](M& m, CallArgs& a) {
         return list(m.getProduction_History(text(a[0]), connection(a[1]), flag(a[2]), text(a[3])));
       },
       {{"cOrdNumb", {}}, {"oConnection", {}}, {"lArchive", false}, {"cSort", {}}});
}

}  // namespace orv::production
