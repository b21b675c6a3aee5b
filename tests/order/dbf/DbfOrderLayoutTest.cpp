// The judgement of a DBF order table's fields by what they keep of the
// values the program writes, field kind by field kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "order/dbf/OrderDbfLayout.h"
#include "tables/DbfFirstStart.h"

namespace orv {
namespace {

using platform::dbf::FieldInfo;

TEST(DbfOrderLayout, ANumberFieldPassesOnlyWithEveryWholeDigitAndDecimalOfItsKind) {
  struct Case {
    FieldInfo sphere;  // for the program's N(6,2)
    bool keeps;
  };
  const Case cases[] = {
      {{"SPHERE", 'N', 6, 2}, true},  {{"SPHERE", 'F', 6, 2}, true},  {{"SPHERE", 'N', 7, 3}, true},
      {{"SPHERE", 'F', 9, 4}, true},  {{"SPHERE", 'N', 5, 2}, false}, {{"SPHERE", 'F', 5, 2}, false},
      {{"SPHERE", 'N', 6, 1}, false}, {{"SPHERE", 'N', 6, 3}, false}, {{"SPHERE", 'C', 6, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.sphere.type) + "(" + std::to_string(c.sphere.length) + "," +
                 std::to_string(c.sphere.decimals) + ")");
    std::vector<FieldInfo> fields = *tables::ownTableFields("ORDPROP");
    for (FieldInfo& f : fields)
      if (f.name == "SPHERE") f = c.sphere;
    EXPECT_EQ(order::orderdbf::fieldsProblem("ORDPROP", fields).empty(), c.keeps);
  }
}

}  // namespace
}  // namespace orv
