#pragma once
// The statements of the status queries, by server type. Every value from
// outside is bound ("?"); a sort direction enters only as ASC or DESC.
#include <optional>
#include <string>
#include <vector>

#include "data/sql/SqlBound.h"
#include "data/sql/SqlDialect.h"
#include "platform/Date.h"
#include "production/status/Status_Multi.h"

namespace orv::production {

// Which orders of a customer the current-status query reads.
struct CustomerSelection {
  std::string custNumb;                // compared as passed
  std::optional<std::string> alias;    // a second customer number (right-aligned in 10)
  std::string custNumbX;               // outside customer number; empty: any
  std::vector<std::string> orderList;  // "outside order;customer" entries (with custNumbX only)
  bool processedOnly = false;          // procflag "R"
  platform::Date since;                // empty: no date bound
  bool special = false;                // the Special memo as column 10
};

data::SqlBound customerStatusStatement(const data::SqlServerType& server, const CustomerSelection& s);
// The period's order status rows, not yet merged per order and status.
data::SqlBound periodStatusStatement(const data::SqlServerType& server, const Status_Multi::Period& p,
                                     bool reference1);
data::SqlBound periodProdStatusStatement(const data::SqlServerType& server, const Status_Multi::Period& p);
data::SqlBound orderHistoryStatement(const data::SqlServerType& server, const std::string& ordNumb,
                                     bool archive, const std::string& direction, bool bookNumb);
data::SqlBound productionHistoryStatement(const data::SqlServerType& server, const std::string& ordNumb,
                                          bool archive, const std::string& direction, bool bookNumb,
                                          bool statReason);

// "DESC" for a text that says so (any case, blanks around), else "ASC".
std::string sortDirection(const std::string& text);

}  // namespace orv::production
