#include <gtest/gtest.h>

#include "util/PasswordHash.h"

namespace orv::util {
namespace {

TEST(PasswordHash, VerifiesOnlyTheSamePasswordAndSaltsEachHash) {
  const std::string stored = hashPassword("secret1", 1000);
  ASSERT_TRUE(isPasswordHash(stored));
  EXPECT_EQ(stored.find("secret1"), std::string::npos);
  EXPECT_TRUE(verifyPassword("secret1", stored));
  for (const char* wrong : {"secret2", "Secret1", "secret1 ", "", "secret"})
    EXPECT_FALSE(verifyPassword(wrong, stored)) << wrong;
  EXPECT_NE(hashPassword("secret1", 1000), stored);  // a fresh salt every time
}

TEST(PasswordHash, MalformedStoredTextsNeverMatch) {
  const std::string good = hashPassword("abcdef", 1000);
  const size_t last = good.rfind('$');
  std::string flipped = good;
  flipped.back() = flipped.back() == '0' ? '1' : '0';
  for (const std::string& stored : {
           std::string("abcdef"),                            // a plain text is no hash
           std::string("$pbkdf2-sha256$"),                   // marker alone
           std::string("$pbkdf2-sha256$x$00$00"),            // iterations not a number
           std::string("$pbkdf2-sha256$0$00$00"),            // no iterations
           std::string("$pbkdf2-sha256$99999999999$00$00"),  // beyond any sane cost
           good.substr(0, last),                             // hash cut off
           good.substr(0, good.size() - 1),                  // odd hex length
           good.substr(0, last + 1) + std::string(64, 'g'),  // not hex
           flipped,                                          // one bit wrong
       })
    EXPECT_FALSE(verifyPassword("abcdef", stored)) << stored;
}

TEST(PasswordHash, ConstantTimeEquality) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"", "", true}, {"abc", "abc", true}, {"abc", "abd", false}, {"abc", "ab", false}, {"", "a", false}};
  for (const Case& c : cases) EXPECT_EQ(equalsConstantTime(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace orv::util
