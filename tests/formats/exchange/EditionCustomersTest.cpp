#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "SchemaTables.h"
#include "formats/exchange/EditionCustomers.h"
#include "support/Loopback.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

namespace orv::formats::exchange {
namespace {

namespace fs = std::filesystem;
using data::RecordValue;

TEST(JqxCsvField, QuotesAreStrippedDownToTwoCharacters) {
  const struct {
    const char *in, *out;
  } cases[] = {{"\"Optik M\xFC\"", "Optik M\x81"},  // and from ANSI to OEM
               {"\"\"", "\"\""},
               {"\"a\"", "a\""},
               {"\"\"\"long text\"\"", "long text"},
               {"plain", "plain"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(JQX_GETCSVFIELD(c.in), c.out) << c.in;
}

TEST(RandomPassword, FreshEveryTimeAndReadable) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string p = randomPassword();
    EXPECT_EQ(p.size(), 12u);
    EXPECT_EQ(p.find_first_of("0O1lI"), std::string::npos) << p;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 50u);
}

class EditionCustomers : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(test::createSchemaTables(connect(), {"sales_customer"}));
    log_ = [this](const std::string& text, int level) {
      lines_.push_back(std::to_string(level) + " " + text);
    };
  }
  std::string customer(const std::string& number, const std::string& columns) {
    const data::RecordRows r =
        db_->query("SELECT " + columns + " FROM sales_customer WHERE CustNumb = '" + number + "'");
    if (r.empty()) return "<none>";
    std::string s;
    for (const RecordValue& v : r[0]) s += (v.isNil() ? "NIL" : v.text()) + "|";
    return s;
  }
  long count() { return static_cast<long>(db_->query("SELECT CustNumb FROM sales_customer").size()); }
  std::string all() const {
    std::string s;
    for (const auto& l : lines_) s += l + "\n";
    return s;
  }

  test::TempDir dir_;
  test::ScopedCwd cwd_{dir_.path()};
  std::vector<std::string> lines_;
  util::sql::CustomerImportLog log_;
};

TEST_F(EditionCustomers, JqxAddsAndUpdatesByNumber) {
  dir_.write("in/KUNDEN.CSV",
             "a;4711;\"Optik M\xFCller\";geheim\r\n\r\nb;815;O'Brien \\\\ \"x\";pw2\nc;815;x;y\r\nd;815;Last "
             "name wins;pw3\r\n");
  EXPECT_EQ(JQX_GETCUSTOMER(log_, "in\\", "KUNDEN.CSV"), 3);  // a bare LF ends no line
  // The name went through OEM; the server holds it in ANSI again.
  EXPECT_EQ(customer("      4711", "Name1, CustType, Partner, Password1, EDIActive"),
            "Optik M\xFCller|A|   |geheim|1|");
  EXPECT_EQ(customer("       815", "Name1, Password1"), "Last name wins|pw3|");
  EXPECT_FALSE(fs::exists(dir_ / "in/KUNDEN.CSV"));
  EXPECT_EQ(lines_[0], "3 Select customers");
  EXPECT_EQ(lines_[1], "3 Customers 3");
  EXPECT_EQ(lines_[2], "4 Import Customer a");

  ASSERT_TRUE(
      db_->exec("UPDATE sales_customer SET EDIActive = '0', City = 'Kiel' WHERE CustNumb = '      4711'"));
  dir_.write("in/KUNDEN.CSV", "a;4711;Neu;pw\r\n");
  EXPECT_EQ(JQX_GETCUSTOMER(log_, "in\\", "KUNDEN.CSV"), 1);
  EXPECT_EQ(customer("      4711", "Name1, Password1, EDIActive, City"), "Neu|pw|0|Kiel|");
}

// A name as long as the file gives it (up to 200 characters) is stored whole.
TEST_F(EditionCustomers, JqxKeepsALongNameWhole) {
  const std::string name = "Augenoptik und Hoerakustik " + std::string(150, 'N');
  dir_.write("in/K.CSV", "a;77;" + name + ";pw\r\n");
  EXPECT_EQ(JQX_GETCUSTOMER(log_, "in\\", "K.CSV"), 1);
  EXPECT_EQ(customer("        77", "Name1"), name + "|");
  EXPECT_FALSE(fs::exists(dir_ / "in/K.CSV")) << all();
}

// A refused or failed row keeps the file; the rows that could be read are
// written (the next run repeats them safely).
TEST_F(EditionCustomers, JqxKeepsTheFileOfARefusedRow) {
  const std::string longPassword(31, 'p');
  dir_.write("in/K.CSV",
             "a;12345678901;Too long;pw\r\nb;1;Short\r\nc;2;Good;pw\r\nd;;No number;pw\r\ne;3;Long;" +
                 longPassword + "\r\n");
  EXPECT_EQ(JQX_GETCUSTOMER(log_, "in\\", "K.CSV"), 5);
  EXPECT_TRUE(fs::exists(dir_ / "in/K.CSV"));
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(customer("         1", "Name1, Password1"), "Short||");
  EXPECT_EQ(customer("1234567890", "Name1"), "<none>");  // never cut
  const std::string log = all();
  EXPECT_NE(log.find("1 Customer refused: customer number 12345678901 is longer than 10 characters"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("1 Customer refused: no customer number in \"d\""), std::string::npos) << log;
  // A password the column cannot hold is named by its length, never logged.
  EXPECT_NE(log.find("1 Customer refused: customer 3: Password1 has 31 characters, its column 30"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find(longPassword), std::string::npos) << log;
  EXPECT_NE(log.find("1 Customer file kept: K.CSV"), std::string::npos) << log;
}

TEST_F(EditionCustomers, ZeqStartingValuesAndARandomPassword) {
  dir_.write("in/ZEQ1.TXT", "123;Optiker am Markt\r\nabc\r\n00123;" + std::string(40, 'N') + "\r\n");
  dir_.write("in/zeq2.txt", "456;  Zwei  ;ignored\r\n");
  EXPECT_EQ(ZEQ_GETCUSTOMER(log_, "in\\", "ZEQ*.TXT"), 4);
  EXPECT_EQ(customer("       123", "Name1, CustType, EDIActive, EdgeMatrix"),
            std::string(30, 'N') +
                "|A|0| 0.00; 0.00; 0.00; 0.00# 0.00; 0.00; 0.00; 0.00# 0.00; 0.00; 0.00; "
                "0.00# 0.00; 0.00; 0.00; 0.00# 0.00; 0.00; 0.00; 0.00# 0.00; 0.00; 0.00; 0.00|");
  EXPECT_EQ(customer("         0", "Name1"), "|");  // not numeric: number 0
  EXPECT_EQ(customer("       456", "Name1, Partner"), "Zwei|   |");
  const data::RecordRows pw = db_->query("SELECT Password1 FROM sales_customer ORDER BY CustNumb");
  ASSERT_EQ(pw.size(), 3u);
  std::set<std::string> passwords;
  for (const auto& r : pw) {
    EXPECT_EQ(r[0].text().size(), 12u);
    passwords.insert(r[0].text());
    EXPECT_EQ(all().find(r[0].text()), std::string::npos) << "a password was logged";
  }
  EXPECT_EQ(passwords.size(), 3u);
  EXPECT_FALSE(fs::exists(dir_ / "in/ZEQ1.TXT"));
  EXPECT_EQ(lines_[2], "4 Import Customer        123");

  // A known customer: only the name changes.
  ASSERT_TRUE(db_->exec(
      "UPDATE sales_customer SET Password1 = 'kept', EDIActive = '1' WHERE CustNumb = '       456'"));
  dir_.write("in/ZEQ3.TXT", "456;Neu\r\n99999999999;Too long\r\n");
  EXPECT_EQ(ZEQ_GETCUSTOMER(log_, "in\\", "ZEQ*.TXT"), 2);
  EXPECT_EQ(customer("       456", "Name1, Password1, EDIActive, Partner"), "Neu|kept|1|   |");
  EXPECT_TRUE(fs::exists(dir_ / "in/ZEQ3.TXT"));
  EXPECT_NE(all().find("1 Customer refused: customer number 99999999999 is longer than 10 characters"),
            std::string::npos);
}

TEST_F(EditionCustomers, NoFileAndNoServer) {
  EXPECT_EQ(JQX_GETCUSTOMER(log_, "in\\", "K.CSV"), 0);
  EXPECT_EQ(ZEQ_GETCUSTOMER(log_, "in\\", "*.TXT"), 0);
  EXPECT_EQ(lines_, (std::vector<std::string>{"1 No customer file", "1 No customer file"}));
  dir_.write("in/K.CSV", "a;1;x;y\r\n");
  settings_->set("SQL", "PORT", test::closedPort());
  EXPECT_EQ(JQX_GETCUSTOMER(log_, "in\\", "K.CSV"), 0);
  EXPECT_EQ(lines_.back(), "1 No SQL Connection VQR");
  EXPECT_TRUE(fs::exists(dir_ / "in/K.CSV"));
}

}  // namespace
}  // namespace orv::formats::exchange
