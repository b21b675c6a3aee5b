#pragma once
// The side conditions of one routing rule, tested on one side of an order.
#include <string>
#include <vector>

#include "order/routing/RoutingSupport.h"
#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Side;
}

namespace orv::order::routing {

// A rule's side values as read from the settings: lists with untrimmed
// entries, an empty list restricting nothing.
struct SideRule {
  std::vector<std::string> aStockRX, aMaterialGroup, aLensCode, aLensCodeExcl, aDiameterRange, aSphereRange,
      aCylinderRange, aAddition;
  std::string cForcedBaseCurve;
  std::vector<std::string> aOptCode, aOptCodeExcl, aGnlCompType, aCompTypeIgnore, aGnlCompTypeExcl, aLDS;
};

// True when the side meets the rule. Side values and the calculation type
// end the test at the first failure; the component tests report every
// failure and go on. The production side is read by member name (cMaterial,
// cCalcType): production records belong to an area built after this one.
bool checkRoutingRulesSide(RoutingLog& log, const Order_Side& orderSide,
                           const platform::Value& productionSide, const SideRule& rule);

}  // namespace orv::order::routing
