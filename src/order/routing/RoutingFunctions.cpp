/*
 * Binds the routing checks to names in a function registry, for callers that hold loosely typed
 * Values. Each binding turns its Values into what the C++ check takes: logs and statements are
 * used through the methods they offer, orders, sides and customers are cast, production records
 * are known by their registered class name. An order, side or production record of the wrong class
 * gets a negative answer here and does not reach the check.
 */
#include "order/routing/RoutingFunctions.h"

#include "data/sql/SQL_Select.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/routing/RoutingDayLimit.h"
#include "order/routing/RoutingRules.h"
#include "order/routing/RoutingSide.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::order::routing {

using platform::Value;

namespace {

// Any object offering Log(text, level); lines to anything else are dropped.
class ObjectLog : public RoutingLog {
 public:
  explicit ObjectLog(Value object) : object_(std::move(object)) {}
  // The outcome of the call is not looked at, so an error reported in it leaves the routing answer
  // as it is.
  void Log(const std::string& text, int level) override {
    if (object_.isObject()) platform::callMethod(object_, "Log", {Value(text), Value(level)});
  }

 private:
  Value object_;
};

template <class T>
std::shared_ptr<T> objectAs(const Value& v) {
  // Null stands both for a value that is no object and for an object of another class, so callers
  // need a single test.
  return v.isObject() ? std::dynamic_pointer_cast<T>(v.object()) : nullptr;
}

// Production records belong to an area built after routing: their class is
// known by its registered name, and an object of another class is refused.
bool isObjectOf(const Value& v, std::string_view className) {
  // As long as no class is registered under the name, every value is refused.
  const platform::ClassInfo* cls = platform::classes().find(className);
  return cls && v.isObject() && v.object() && v.object()->classInfo().isKindOf(*cls);
}

// The header's class is tested first, so members are asked only of a real Production_Header. Both
// production sides must be there, even when the order has only one side ordered.
bool hasProductionSides(const Value& production) {
  return isObjectOf(production, "Production_Header") &&
         isObjectOf(platform::getMember(production, "oSideR").value, "Production_Side") &&
         isObjectOf(platform::getMember(production, "oSideL").value, "Production_Side");
}

// Numbers stay numbers; a value of any other kind goes over as its text.
Value toValue(const data::RecordValue& v) {
  if (v.isNumber()) return Value(v.number());
  return Value(v.text());
}

// The statement object by name: an object offering fetchArray is asked
// through it (statement, max rows, retry, raw, values); any other value that
// is not NIL stands for a statement on the program's connection.
RoutingQuery queryByName(const Value& select) {
  // An empty query is a valid answer, and the checks treat it differently: a rule's JOBLIMITDAY is
  // then skipped, while a weekday limit above 0 refuses the target.
  if (select.isNil()) return {};
  if (select.isObject()) {
    // select is captured by copy, so the query does not hang on the caller's variable.
    return [select](const std::string& statement, const std::vector<data::RecordValue>& params) {
      platform::Array values;
      for (const auto& p : params) values.push_back(toValue(p));
      const platform::EvalResult r = platform::callMethod(
          select, "fetchArray",
          {Value(statement), Value(0), Value(false), Value(false), Value::newArray(values)});
      data::RecordRows rows;
      // A failed call and a result that is no array both become zero rows, which the caller can't
      // tell from a statement that found nothing.
      if (!r.ok() || !r.value.isArray()) return rows;
      for (const Value& row : *r.value.array()) {
        data::RecordRow out;
        // A row that is no array is kept as a row without columns, so the number of rows stays
        // that of the result.
        if (row.isArray())
          for (const Value& c : *row.array())
            out.push_back(c.isNumber() ? data::RecordValue(c.number()) : data::RecordValue(c.text()));
        rows.push_back(std::move(out));
      }
      return rows;
    };
  }
  // Copies of the returned function share this one statement object, which lives as long as the
  // last of them.
  auto statement = std::make_shared<data::SQL_Select>();
  return [statement](const std::string& text, const std::vector<data::RecordValue>& params) {
    return statement->fetchArray(text, 0, false, false, params);
  };
}

}  // namespace

// The names beside each lambda stand in the order of its parameters, and a pair also carries the
// default value. A parameter added to a lambda needs its name at the same place in the list.
void registerRoutingFunctions(platform::FunctionRegistry& r) {
  r.bind("checkRoutingRules",
         [](const Value& log, const Value& order, const Value& production, const Value& customer,
            const Value& select, bool branchDefault, const std::string& edition) -> Value {
           const auto o = objectAs<Order_Header>(order);
           // checkRoutingRules reads lOrder of both sides without a null test, so an order lacking
           // a side is turned away here. The answer keeps the shape of a real result: the branch
           // flag, then the target, here empty.
           if (!o || !o->oSideR || !o->oSideL || !hasProductionSides(production))
             return Value::newArray({false, ""});
           ObjectLog sink(log);
           // A customer that is NIL or of another class becomes null, which switches off the group
           // tests but does not refuse the order.
           const auto c = objectAs<Customer>(customer);
           const RoutingResult res =
               checkRoutingRules(sink, *o, production, c.get(), queryByName(select), branchDefault, edition);
           return Value::newArray({res.branch, res.target});
         },
         {"oLog",
          "oOrder",
          "oProduction",
          {"oCustomer", Value()},
          {"oSQLSelect", Value()},
          {"lBranchDefault", false},
          {"cEdition", ""}});

  r.bind("checkRoutingRulesSide",
         [](const Value& log, const Value& orderSide, const Value& productionSide,
            std::vector<std::string> stockRX, std::vector<std::string> material,
            std::vector<std::string> lensCode, std::vector<std::string> lensCodeExcl,
            std::vector<std::string> diameter, std::vector<std::string> sphere,
            std::vector<std::string> cylinder, std::vector<std::string> addition,
            const std::string& forcedBaseCurve, std::vector<std::string> optCode,
            std::vector<std::string> optCodeExcl, std::vector<std::string> compType,
            std::vector<std::string> compTypeIgnore, std::vector<std::string> compTypeExcl,
            std::vector<std::string> lds) {
           const auto o = objectAs<Order_Side>(orderSide);
           if (!o || !isObjectOf(productionSide, "Production_Side")) return false;
           ObjectLog sink(log);
           // The values go to SideRule's members by position. Nearly all are string lists, so two
           // swapped ones would still compile and be tested against the wrong property.
           const SideRule rule{std::move(stockRX),        std::move(material),     std::move(lensCode),
                               std::move(lensCodeExcl),   std::move(diameter),     std::move(sphere),
                               std::move(cylinder),       std::move(addition),     forcedBaseCurve,
                               std::move(optCode),        std::move(optCodeExcl),  std::move(compType),
                               std::move(compTypeIgnore), std::move(compTypeExcl), std::move(lds)};
           return checkRoutingRulesSide(sink, *o, productionSide, rule);
         },
         {"oLog", "oOrderSide", "oProductionSide", "aStockRX", "aMaterialGroup", "aLensCode", "aLensCodeExcl",
          "aDiameterRange", "aSphereRange", "aCylinderRange", "aAddition", "cForcedBaseCurve", "aOptCode",
          "aOptCodeExcl", "aGnlCompType", "aCompTypeIgnore", "aGnlCompTypeExcl", "aLDS"});

  r.bind("checkRoutingEntryDayLimit",
         [](const Value& select, const std::string& target, platform::Date date) {
           // The statement may be left out; a target that no list names passes even so.
           return checkRoutingEntryDayLimit(queryByName(select), target, date);
         },
         {{"oSQLSelect", Value()}, "cTarget", "dDate"});
}

}  // namespace orv::order::routing
