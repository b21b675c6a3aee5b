// The secrets kept out of a support archive's copies: which INI keys count
// as secret, the redacted INI text with connection strings masked inside,
// and the password field of a customer table made with the project's engine.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../data/DbfTestSupport.h"
#include "data/dbf/DBF_Table.h"
#include "platform/dbf/DbfTypes.h"
#include "transfer/SupportRedaction.h"

namespace orv::transfer {
namespace {

TEST(SupportRedactionKeys, SecretKeysByNameAndSection) {
  struct Case {
    const char* section;
    const char* key;
    bool secret;
  };
  const Case cases[] = {
      {"CUSTOMER", "PASSWORD", true}, {"X", " proxy_pwd ", true},  {"X", "USERNAME", true},
      {"SQL", "USER", true},          {"SQL", "SERVER", true},     {"PROXY", "IP", true},
      {"proxy", "ip", true},          {"OTHER", "IP", false},      {"COMM", "SERVER01", true},
      {"COMM", "SERVER1", false},     {"COMM", "SERVERXY", false}, {"COMM", "SERVICE", false},
      {"ORDER", "NUMBER", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isSecretIniKey(c.section, c.key), c.secret) << c.section << " " << c.key;
}

TEST(SupportRedactionText, ValuesGoAndEverythingElseStays) {
  EXPECT_EQ(redactIniText("[SQL]\r\nUSER=sa\r\nPASSWORD=\r\n; PWD=kept in a comment\r\nCONNECT=DSN=orders;"
                          "UID=acc;PWD=pw;DATABASE=db\r\nTIMEOUT=5\nSERVER=db.lab"),
            "[SQL]\r\nUSER=***\r\nPASSWORD=\r\n; PWD=kept in a comment\r\nCONNECT=DSN=orders;"
            "UID=***;PWD=***;DATABASE=db\r\nTIMEOUT=5\nSERVER=***");
  EXPECT_EQ(redactIniText(""), "");
}

class SupportRedactionTable : public ::orv::test::DbfTest {};

TEST_F(SupportRedactionTable, PasswordFieldIsBlankedInEveryRecord) {
  std::string error;
  ASSERT_TRUE(platform::dbf::createTable(
      dir_.path() / "CUSTOMER.DBF",
      {{"CUSTNUMB", 'C', 10, 0}, {"Password1", 'C', 12, 0}, {"CITY", 'C', 8, 0}}, &error))
      << error;
  {
    data::DBF_Table t("", "CUSTOMER.DBF", "MK_REDACT", {}, true, false, 0, false);
    ASSERT_TRUE(t.aStruc.has_value());
    for (const char* number : {"K1", "K2"}) {
      auto r = t.Record();
      r->set("CUSTNUMB", number);
      r->set("PASSWORD1", std::string("secret-") + number);
      r->set("CITY", "Graz");
      ASSERT_TRUE(t.insert(r));
    }
    t.close();
  }
  std::ifstream in(dir_.path() / "CUSTOMER.DBF", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(bytes.find("secret-K2"), std::string::npos);
  const std::size_t size = bytes.size();
  ASSERT_TRUE(blankDbfField(bytes, "PASSWORD1"));
  EXPECT_EQ(bytes.size(), size);
  EXPECT_EQ(bytes.find("secret-"), std::string::npos);
  EXPECT_NE(bytes.find("K2"), std::string::npos) << "the other fields stay";
  EXPECT_NE(bytes.find("Graz"), std::string::npos);

  std::string other = bytes;
  EXPECT_FALSE(blankDbfField(other, "PASSWORD2")) << "no such field";
  std::string shortBytes = bytes.substr(0, 20);
  EXPECT_FALSE(blankDbfField(shortBytes, "PASSWORD1")) << "no table";
}

}  // namespace
}  // namespace orv::transfer
