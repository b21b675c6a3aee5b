#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/FunctionRegistry.h"
#include "pricing/PriceText.h"
#include "pricing/PricingFunctions.h"

using namespace orv::pricing;
using orv::platform::Value;

TEST(PriceText, RemarkAndPrice) {
  EXPECT_EQ(CHECKREMARK("Tel 1234"), "Tel ****");
  EXPECT_EQ(CHECKREMARK("Box 123"), "Box 123");
  EXPECT_EQ(CHECKREMARK(""), "");
  EXPECT_EQ(FORMATPRICE(12345, 6, std::nullopt, 100), "123.45");
  EXPECT_EQ(FORMATPRICE(-500, 6, std::nullopt, 100), "-5.00");
  EXPECT_EQ(FORMATPRICE(12345, 6, 10, 100), "    123.45");
  EXPECT_EQ(FORMATPRICE(12345, 6, std::nullopt, 100, 10), "12.35");  // 12.345 rounds up
  EXPECT_EQ(FORMATPRICE(7, 3, std::nullopt, 1), "7");
  EXPECT_EQ(FORMATPRICE(123456789, 2, std::nullopt, 100), "1234567.89");  // too wide: written whole
}

// Every argument is given in its documented place, so a swapped pair changes the result.
TEST(PriceText, ByName) {
  orv::platform::FunctionRegistry registry;
  registerPricingFunctions(registry);
  struct Case {
    const char* name;
    std::vector<Value> args;
    const char* want;
  };
  const Case cases[] = {
      {"CHECKREMARK", {"Tel 1234"}, "Tel ****"},
      {"FORMATPRICE", {12345, 6, 10, 100, 10}, "     12.35"},
      {"FORMATPRICE", {12345, 6, Value(), 100}, "123.45"},  // no pad, no second divisor
      {"FORMATPRICE", {12345, 6}, "12345"},                 // the divisor defaults to 1
  };
  for (const Case& c : cases) {
    orv::platform::ArgList args;
    for (const Value& v : c.args) args.add(v);
    auto r = registry.call(c.name, args);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
    EXPECT_EQ(r.value.text(), c.want) << c.name;
  }
}

// Widths no field holds, and numbers no integer holds, are evaluation errors,
// never gigabyte texts or undefined conversions.
TEST(PriceText, RefusedWidthsByName) {
  orv::platform::FunctionRegistry registry;
  registerPricingFunctions(registry);
  struct Case {
    std::vector<Value> args;
    const char* error;
  };
  const Case cases[] = {
      {{1, 1e9}, "FORMATPRICE: nWidth must be from -65535 to 65535, not 1000000000"},
      {{1, 6, 1e9}, "FORMATPRICE: nPad must be from -65535 to 65535, not 1000000000"},
      {{1, std::nan("")}, "FORMATPRICE: nWidth is not a number (NaN)"},
  };
  for (const Case& c : cases) {
    orv::platform::ArgList args;
    for (const Value& v : c.args) args.add(v);
    EXPECT_EQ(registry.call("FORMATPRICE", args).error, c.error);
  }
}
