#pragma once
// The choice of an order's production target from the numbered rules of
// section ROUTING, and the daily file of routed jobs.
#include <string>
#include <string_view>

#include "order/routing/RoutingQay.h"
#include "order/routing/RoutingSupport.h"
#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
class Customer;
}  // namespace orv::order
namespace orv::order::routing {

struct RoutingResult {
  bool branch = false;
  std::string target;  // empty: no routing target
};

// customer null switches the group tests off, an empty query the job
// limits' counts. production is the order's production record, whose sides
// are reached by name (oSideR, oSideL). Reads the settings at every call and
// changes nothing on the order, the production record or the customer.
RoutingResult checkRoutingRules(RoutingLog& log, const Order_Header& order, const platform::Value& production,
                                const Customer* customer, const RoutingQuery& query, bool branchDefault,
                                std::string_view edition, const QayLists& qay = qayLists());

// Appends one line to "Log\routing_rules_<yyyymmdd>.log" under a file lock;
// false when the file cannot be written.
bool appendRoutingLogLine(const std::string& line);

}  // namespace orv::order::routing
