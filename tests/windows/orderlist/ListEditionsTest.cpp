// The order list's decisions by edition: editions as rows, each decision a
// column, so that a code moved to the wrong key or rule shows.
#include <gtest/gtest.h>

#include <string>

#include "config/Edition.h"
#include "windows/orderlist/ListEditions.h"

namespace orv::windows::orderlist {
namespace {

struct EditionRow {
  const char* type;           // MEROVANT TYPE
  const char* configuration;  // CONFIGURATION TYPE
  const char* check;          // PRODUCT CHECK
  bool preparedToOrdered, supplierNames, chosenOrders;
};

TEST(ListEditions, DecisionsByEdition) {
  const EditionRow rows[] = {
      {"", "", "", false, false, false},
      {"KIWCH", "", "", false, false, false},  // the status choice goes by CONFIGURATION TYPE
      {"", "KIWCH", "", true, false, false},
      {"", "KIW", "", false, false, false},
      {"QOD", "QOD", "", false, false, false},  // the supplier names go by PRODUCT CHECK
      {"", "", "QOD", false, true, false},
      {"", "", "QO", false, false, false},
      {"WOX", "", "", false, false, true},
      {"", "WOX", "WOX", false, false, false},
  };
  for (const EditionRow& r : rows) {
    const config::Edition e(r.type, r.configuration, r.check);
    const std::string row = std::string(r.type) + "/" + r.configuration + "/" + r.check;
    EXPECT_EQ(changesPreparedToOrdered(e), r.preparedToOrdered) << row;
    EXPECT_EQ(rowsNameSuppliers(e), r.supplierNames) << row;
    EXPECT_EQ(sendsChosenOrders(e), r.chosenOrders) << row;
  }
}

}  // namespace
}  // namespace orv::windows::orderlist
