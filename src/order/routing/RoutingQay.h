#pragma once
// The fixed routing rule of edition QAY: customer, every lens and every
// option on the rule's constant lists, and a coating or hard coat on every
// ordered side.
#include <string>
#include <unordered_set>
#include <vector>

#include "order/routing/RoutingSupport.h"

namespace orv::order {
class Order_Header;
}

namespace orv::order::routing {

struct QayLists {
  std::unordered_set<std::string> customers, lenses, options;
};

// The lists built from the data files of order/routing/data.
const QayLists& qayLists();

// True when the rule holds; every failing check logs its own line (level 5).
bool checkRoutingRules_QAY(RoutingLog& log, const Order_Header& order, const QayLists& lists = qayLists());

namespace qaydata {
const std::vector<std::string>& customers();
const std::vector<std::string>& lenses();
const std::vector<std::string>& options();
}  // namespace qaydata

}  // namespace orv::order::routing
