// Each case's input is an array literal {aFields, aRows} in the program's
// expression language; the output is the file ARRAYTOFILE writes from it
// (OEM code page 850 to ANSI 1252).
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/runtime/Expression.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "util/FixedWidthFile.h"

using namespace orv;
using namespace orv::util;
using platform::Value;

namespace {

class ArrayToFileGolden : public ::testing::TestWithParam<test::GoldenCase> {};

}  // namespace

TEST_P(ArrayToFileGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  platform::setActiveCodePages(850, 1252);
  const platform::EvalResult input = platform::Expression::run(c.readInput());
  ASSERT_TRUE(input.ok()) << input.error;
  ASSERT_TRUE(input.value.isArray() && input.value.array()->size() == 2) << "input must be {aFields, aRows}";
  const Value& fields = input.value.array()->at(0);
  const Value& rows = input.value.array()->at(1);
  ASSERT_TRUE(fields.isArray() && rows.isArray());

  test::TempDir dir;
  const std::string file = (dir / "OUT.TXT").string();
  ASSERT_TRUE(ARRAYTOFILE(*rows.array(), file, *fields.array()));
  EXPECT_TRUE(test::matchesGolden(dir.read("OUT.TXT"), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayToFileGolden,
                         ::testing::ValuesIn(test::goldenCases("util", "arraytofile")), test::goldenCaseName);
