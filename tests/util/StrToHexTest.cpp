// Text as hexadecimal text: two upper-case digits per byte, every byte value.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "util/StrToHex.h"

namespace orv::util {
namespace {

TEST(StrToHex, TwoUpperCaseDigitsPerByte) {
  struct Case {
    std::string text;
    const char* hex;
  };
  const Case cases[] = {
      {"", ""},
      {"AZ09", "415A3039"},
      {"R=1;2\r\n", "523D313B320D0A"},
      {std::string("\0\x7F\x80\xFF", 4), "007F80FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(STRTOHEX(c.text), c.hex);
  }
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string hex = STRTOHEX(all);
  ASSERT_EQ(hex.size(), 512u);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(std::stoi(hex.substr(2 * b, 2), nullptr, 16), b);
}

TEST(StrToHex, ByName) {
  platform::FunctionRegistry registry;
  registerStrToHexFunctions(registry);
  orv::test::runNamedCalls(registry, {{"STRTOHEX", {"TRC"}, "545243"}, {"STRTOHEX", {12}, ""}});
}

}  // namespace
}  // namespace orv::util
