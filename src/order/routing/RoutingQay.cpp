/*
 * Tests an order against constant sets of customers, lens codes and option codes. The customer is
 * tested first, then each ordered side goes through checkSide. A failing test only clears the
 * result and the run goes on, so one call logs all the mismatches.
 */
#include "order/routing/RoutingQay.h"

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"

namespace orv::order::routing {

const QayLists& qayLists() {
  // Built at the first call and shared by all later ones.
  static const QayLists lists{
      {qaydata::customers().begin(), qaydata::customers().end()},
      {qaydata::lenses().begin(), qaydata::lenses().end()},
      {qaydata::options().begin(), qaydata::options().end()},
  };
  return lists;
}

namespace {

bool checkSide(RoutingLog& log, const Order_Side& side, const QayLists& lists) {
  bool result = true;
  bool coated = false;
  if (side.aCode) {
    for (const platform::Value& v : *side.aCode) {
      // Entries without a code are passed over; they neither fail the side nor count as its
      // coating.
      if (!v.isArray() || !v.array() || v.array()->empty()) continue;
      const platform::Array& a = *v.array();
      const std::string& code = a[0].text();
      const std::string type = a.size() > 1 ? a[1].text() : std::string();
      const std::string trimmed = platform::allTrim(code);
      // Type "01" is looked up among the lenses; any other type, a missing one included, among the
      // options.
      if (type == "01") {
        if (!lists.lenses.count(trimmed)) {
          log.Log("QAY HXL Lenscode not matching : " + code, 5);
          result = false;
        }
      } else if (!lists.options.count(trimmed)) {
        log.Log("QAY HXL Optioncode not matching : " + code, 5);
        result = false;
      }
      coated = coated || type == "03" || type == "04";
    }
  }
  // One entry of type "03" or "04" is enough. A side without aCode has none and fails here.
  if (!coated) {
    log.Log("QAY HXL Comptype missing : 03/04", 5);
    result = false;
  }
  return result;
}

}  // namespace

bool checkRoutingRules_QAY(RoutingLog& log, const Order_Header& order, const QayLists& lists) {
  bool result = true;
  if (!lists.customers.count(platform::allTrim(order.cCustNumb))) {
    log.Log("QAY HXL CustNumb not matching : " + order.cCustNumb, 5);
    result = false;
  }
  for (const auto& side : {order.oSideR, order.oSideL})
    if (side && side->lOrder && !checkSide(log, *side, lists)) result = false;
  return result;
}

}  // namespace orv::order::routing
