#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/VQ_Crypt.h"

namespace orv::platform {
namespace {

const std::string kKey = "\xA7\xE2\x09\x3D\xB1\x5F\x6C\x48\xE0";

TEST(VQ_Crypt, IndexArithmeticWrapsAt255) {
  struct Case {
    int c, k, add, sub;
  };
  for (const Case& t : {Case{200, 55, 255, 145}, Case{200, 56, 1, 144}, Case{1, 56, 57, 200},
                        Case{56, 56, 112, 0}, Case{0, 0, 0, 0}, Case{255, 1, 1, 254}}) {
    EXPECT_EQ(VQ_CRYPT_ADDTOINDEX(t.c, t.k), t.add) << t.c << "+" << t.k;
    EXPECT_EQ(VQ_CRYPT_GETOFINDEX(t.c, t.k), t.sub) << t.c << "-" << t.k;
  }
}

TEST(VQ_Crypt, VirtualPositionRepeatsTheKey) {
  EXPECT_EQ(VQ_CRYPT_VIRTPOS(7, "abc"), 'a');
  EXPECT_EQ(VQ_CRYPT_VIRTPOS(3, "abc"), 'c');
  EXPECT_EQ(VQ_CRYPT_VIRTPOS(5, "abc"), 'b');
  EXPECT_EQ(VQ_CRYPT_VIRTPOS(1, "\xFF"), 255);
}

TEST(VQ_Crypt, RoundTripsWithoutPadding) {
  // Lengths 1 to 4 remove two, one, none and two padding characters; the
  // last texts are longer than the key.
  for (const std::string& text :
       std::initializer_list<std::string>{"a", "ab", "abc", "abcd", "Kennwort 2024!",
                                          std::string("\x00\x01\xFE \x80 longer than key", 22)}) {
    std::string enc = VQ_CRYPT(text, kKey);
    EXPECT_EQ(enc.find('='), std::string::npos) << enc;
    EXPECT_EQ(enc.size(), (text.size() * 4 + 2) / 3);
    EXPECT_EQ(VQ_CRYPT(enc, kKey, "D"), text);
  }
  EXPECT_EQ(VQ_CRYPT("", kKey, "E"), "");
  EXPECT_EQ(VQ_CRYPT("", kKey, "D"), "");
}

TEST(VQ_Crypt, KnownCipherTexts) {
  // Fixed by the stored format: a -> 0x61+0xA7-255 = 0x09.
  EXPECT_EQ(VQ_CRYPT("a", kKey), "CQ");
  EXPECT_EQ(VQ_CRYPT("abc", "\x01\x01\x01"), "YmNk");  // "bcd"
  EXPECT_EQ(VQ_CRYPT("YmNk", "\x01", "D"), "abc");
}

TEST(VQ_Crypt, OnlyTheKeyPrefixThatTheTextReachesCounts) {
  EXPECT_EQ(VQ_CRYPT("xy", "KEY-ONE"), VQ_CRYPT("xy", "KEY-TWO"));
  EXPECT_NE(VQ_CRYPT("xyzab", "KEY-ONE"), VQ_CRYPT("xyzab", "KEY-TWO"));
}

TEST(VQ_Crypt, Byte255ComesBackAsZero) {
  EXPECT_EQ(VQ_CRYPT(VQ_CRYPT("\xFF", kKey), kKey, "D"), std::string(1, '\0'));
  EXPECT_EQ(VQ_CRYPT(VQ_CRYPT("\xFE", kKey), kKey, "D"), "\xFE");
}

TEST(VQ_Crypt, OtherModesShiftWithoutBase64) {
  EXPECT_EQ(VQ_CRYPT("abc", "\x01", "EX"), "bcd");
  EXPECT_EQ(VQ_CRYPT("bcd", "\x01", "X"), "abc");
}

TEST(VQ_Crypt, OddInputNeverFails) {
  EXPECT_EQ(VQ_CRYPT("abc", "", "E"), "YWJj");      // empty key: no shift
  EXPECT_EQ(VQ_CRYPT("Y W\nJj!", "", "D"), "abc");  // foreign characters skipped
  EXPECT_EQ(VQ_CRYPT("YWJjZ", "", "D"), "abc");     // a lone last character dropped
  EXPECT_EQ(VQ_CRYPT("YWJj==", "", "D"), "abc");    // padding accepted
}

}  // namespace
}  // namespace orv::platform
