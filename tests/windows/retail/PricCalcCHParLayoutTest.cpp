/*
 * Checks the control table of the retail parameter page against a fixed number of controls per
 * family, so adding or removing a control there means changing a count here too.
 */
#include <gtest/gtest.h>

#include "ui/LayoutTable.h"
#include "windows/retail/_PricCalcCHPar.h"

namespace orv::windows::retail {
namespace {

TEST(RetailParameterLayout, TableIsSoundWithItsFamilies) {
  ui::FamilyCounts expected{};
  expected[static_cast<int>(ui::Family::Static)] = 44;
  expected[static_cast<int>(ui::Family::Entry)] = 17;
  expected[static_cast<int>(ui::Family::Radio)] = 4;
  expected[static_cast<int>(ui::Family::ComboBox)] = 1;
  EXPECT_EQ(ui::checkLayoutTable(_PricCalcCHPar::controlTable(), expected), std::vector<std::string>{});
}

}  // namespace
}  // namespace orv::windows::retail
