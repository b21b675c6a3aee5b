/*
 * Checks how a label's text becomes a number and a number becomes text: reading takes the leading
 * number and reports blank or absent labels as empty, writing rounds to the given decimals and
 * turns values that are not finite into zero.
 */
#include <gtest/gtest.h>

#include <limits>

#include "optics/Labels.h"
#include "optics/TestLens.h"

namespace orv::optics {
namespace {

using test::Value;

TEST(Labels, ReadAsLeadingNumberAndWrittenWithoutNaN) {
  struct Read {
    Value label;
    bool empty;
    double number;
  };
  for (const Read& r : {Read{" 12.5abc", false, 12.5}, Read{"abc", false, 0}, Read{"   ", true, 0},
                        Read{Value(), true, 0}, Read{"-0.75", false, -0.75}}) {
    const Label got = readLabel(test::sideWith({{"SPH", r.label}}), "sph");
    EXPECT_EQ(got.empty, r.empty) << r.label.text();
    EXPECT_EQ(got.number, r.number) << r.label.text();
  }
  EXPECT_TRUE(readLabel(test::sideWith({}), "NO_SUCH_LABEL").empty);
  EXPECT_TRUE(readLabel(Value(), "SPH").empty);

  EXPECT_EQ(labelText(4.606079, 8, 2), "4.61");
  // Two decimals round this to zero, which must not keep the minus sign.
  EXPECT_EQ(labelText(-0.004, 8, 2), "0.00");
  EXPECT_EQ(labelFixed(1.5, 6, 2), "  1.50");
  EXPECT_EQ(labelText(std::numeric_limits<double>::quiet_NaN(), 8, 2), "0.00");
  EXPECT_EQ(labelText(std::numeric_limits<double>::infinity(), 8, 2), "0.00");
}

}  // namespace
}  // namespace orv::optics
