#include <gtest/gtest.h>

#include "platform/Base64.h"

using namespace orv::platform;

TEST(Base64, PublicTestVectorsBothWays) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(base64Encode(plain), coded);
    EXPECT_EQ(base64Decode(coded), plain);
  }
  const std::string binary("\0\xff\x1b\r\n\x80", 6);
  EXPECT_EQ(base64Decode(base64Encode(binary)), binary);
  EXPECT_EQ(base64Decode("Zm9vYg"), "foob");
  for (const char* bad : {"Zm9v!", "Z", "Zm9vY"}) EXPECT_FALSE(base64Decode(bad)) << bad;
}

TEST(Base64, UnpaddedAndLenientForms) {
  EXPECT_EQ(base64Encode("f", false), "Zg");
  EXPECT_EQ(base64Encode("fo", false), "Zm8");
  EXPECT_EQ(base64Encode("foo", false), "Zm9v");
  // Stored values read as they always were: stray characters skipped, a
  // lone last character dropped, where the strict decoder refuses.
  EXPECT_EQ(base64DecodeLenient("Zm 9v\r\nY!g=="), "foob");
  EXPECT_EQ(base64DecodeLenient("Zm9vY"), "foo");
  EXPECT_EQ(base64DecodeLenient(""), "");
}
