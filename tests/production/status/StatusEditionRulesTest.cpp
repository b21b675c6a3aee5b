// Which editions each decision of order status holds for, one row per
// edition (CONFIGURATION TYPE): a code moved to the wrong list shows as its row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "production/status/StatusEditionRules.h"

using namespace orv;
using namespace orv::production;

namespace {

TEST(StatusEditionRules, EachEditionHoldsItsOwnDecisions) {
  struct Row {
    const char* edition;
    std::set<std::string> holds;
  };
  const Row rows[] = {
      {"", {}},
      {"XAJ", {"needsReference"}},
      {"QOD", {"byHostNumber"}},
      {"XUH", {"byAlias", "statbs"}},
      {"WUB", {"processedOnly"}},
      {"JQX", {"processedOnly"}},
      {"ZEQ", {"hostFromMemo"}},
      {"KWE", {"statusWords", "aporto"}},
      {"ZAK", {"commas"}},
      {"OXU", {"secondReference"}},
      {"YOB", {"apriori"}},
      {"XAF", {"host"}},
      {"XA", {}},
  };
  using Decision = bool (*)(const config::Edition&);
  const std::pair<const char*, Decision> decisions[] = {
      {"needsReference", outsideNumberNeedsReference},
      {"byHostNumber", findsOrdersByHostNumber},
      {"byAlias", customerStatusByAlias},
      {"processedOnly", listsProcessedOrdersOnly},
      {"hostFromMemo", hostNumberFromMemo},
      {"statusWords", writesStatusWords},
      {"commas", commaSeparatedStatusCsv},
      {"secondReference", statusCsvWithSecondReference},
      {"aporto", outsideNumberFromAporto},
      {"apriori", outsideNumberFromApriori},
      {"statbs", deliveryDateFromStatbs},
      {"host", statusReachesHost},
  };
  for (const Row& row : rows) {
    const config::Edition edition(std::string(), std::string(row.edition), "");
    for (const auto& [name, decides] : decisions)
      EXPECT_EQ(decides(edition), row.holds.count(name) == 1) << name << " for " << row.edition;
  }
}

}  // namespace
