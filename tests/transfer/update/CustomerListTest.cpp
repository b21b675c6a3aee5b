// The customer table reloaded from the server's list: a complete list
// replaces the table, anything else leaves it as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DbfPause.h"
#include "platform/Base64.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/WorkAreas.h"
#include "support/LockHolder.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingStatusWindow.h"
#include "support/ShopUsers.h"
#include "support/SoapTestServer.h"
#include "support/TempDir.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "transfer/update/OnlineUpdate.h"

namespace orv::transfer::update {
namespace {

namespace fs = std::filesystem;
namespace dbf = platform::dbf;
using platform::Value;

// Reloads a real customer table in a temporary shop folder from answers of a local SOAP server.
// The table starts with the records OLD1 and OLD2, so a test can tell an untouched table from a
// replaced one by its content. Tests set the answer first, then call GETCUSTOMERLIST and look at
// the table, the messages and the status window.
class CustomerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(soap.port().empty()) << soap.log();
    dbf::setHideDeleted(true);
    values->oLang = std::make_shared<config::VQ_Language>();
    dir.write("MEROVANT.INI", "[PATH]\r\nSALES=SALES\\\r\n[MEROVANT]\r\nMODE=CUSTOMER\r\n");
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    comm = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
    comm->SetString("COMM INFO", "MODE", "SOAP");
    comm->SetString("COMM INFO", "TIMEOUT", "10");
    // The address carries the path of answer.xml, so a test changes the server's next answer just
    // by writing that file again.
    comm->SetString("COMM INFO", "SERVER01", soap.url("answer") + "?f=" + (dir / "answer.xml").string(),
                    true);
    // The factory has to hand over a window of its own each time, while the tests read the texts
    // afterwards. Forward therefore passes them on to the fixture's recorder, which outlives every
    // window made here.
    platform::installStatusWindowFactory([this](const platform::StatusWindowOptions&) {
      struct Forward final : platform::StatusWindow {
        explicit Forward(test::RecordingStatusWindow& r) : r(r) {}
        void setTitle(std::string_view) override {}
        void setStatus(std::string_view t) override { r.setStatus(t); }
        void setError(std::string_view t) override { r.setError(t); }
        void close() override { r.close(); }
        test::RecordingStatusWindow& r;
      };
      return std::make_unique<Forward>(status);
    });
    tables::createMissingTables(*values->oLensIni);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("CUSTOMER", *values->oLensIni));
    dbf::WorkArea* t = dbf::workAreas().find("CUSTOMER");
    ASSERT_TRUE(t);
    // Just the customer number is filled, so customers() shows these two as "OLD1||||" and
    // "OLD2||||".
    for (const char* n : {"OLD1", "OLD2"}) {
      ASSERT_EQ(t->appendRecord({{t->fieldIndex("CUSTNUMB"), Value(n)}}), dbf::DbfStatus::Ok);
    }
    t->commit();
  }
  // The window factory holds a pointer to this fixture, so it is taken out before the fixture
  // goes. Otherwise a later window would write into a destroyed recorder.
  void TearDown() override {
    tables::CLOSE_DBF_TABLE("CUSTOMER");
    dbf::workAreas().closeAll();
    platform::installStatusWindowFactory(nullptr);
  }
  // The list travels as Base64 text in the first element of the answer. An empty list gives an
  // empty DATA element, which still counts as a complete list.
  void respond(const std::string& list) {
    dir.write("answer.xml", "<m:GetCustomerListResponse xmlns:m=\"urn:test\"><DATA>" +
                                platform::base64Encode(list) + "</DATA></m:GetCustomerListResponse>");
  }
  // number|password|name|city|type of each record, trimmed.
  std::vector<std::string> customers() {
    std::vector<std::string> out;
    dbf::WorkArea* t = dbf::workAreas().find("CUSTOMER");
    // A table that is not open gives a line of its own, so it can't pass for an empty one.
    if (!t) return {"not open"};
    for (bool more = t->goTop(); more && !t->eof(); more = t->skip()) {
      std::string line;
      // The bar is put in once the line has text: number 1005 with type A and nothing between
      // gives "1005||||A". A record without a number would lose its leading bar.
      for (const char* f : {"CUSTNUMB", "PASSWORD1", "NAME1", "CITY", "CUSTTYPE"})
        line += (line.empty() ? "" : "|") + platform::allTrim(t->get(f).text());
      out.push_back(line);
    }
    return out;
  }

  // The order of the members matters: the working folder is entered after the temporary folder
  // exists and, as members go in reverse order, is left before that folder is removed.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub values;
  test::MessageRecorder messages;
  test::RecordingStatusWindow status;
  data::ScopedDbfPause pause{[](int) {}};
  test::SoapTestServer soap;
  std::shared_ptr<config::TIniFile> comm;
};

TEST_F(CustomerListTest, TheWholeListReplacesTheTable) {
  const std::string longName(60, 'N');
  // A line needs three parts to count: 1003 has two and is dropped, as is the blank line, while
  // "1005;;" has three and stays although two are empty. 1002 lacks the city, which stays blank.
  // The name of 60 characters is cut to 40 and the fifth part "extra" is ignored. Each record kept
  // gets type A.
  respond("1001;pw1;Optik Alpha;Bern\r\n1002;pw2;Beta\r\n1003;x\r\n\r\n1004;p;" + longName +
          ";Zug;extra\r\n1005;;\r\n");
  EXPECT_TRUE(GETCUSTOMERLIST());
  EXPECT_EQ(customers(),
            (std::vector<std::string>{"1001|pw1|Optik Alpha|Bern|A", "1002|pw2|Beta||A",
                                      "1004|p|" + longName.substr(0, 40) + "|Zug|A", "1005||||A"}));
  EXPECT_EQ(messages->texts(), (std::vector<std::string>{"L_10367"}));
  // Open shared again, as start-up left it, with its indexes.
  EXPECT_FALSE(dbf::workAreas().find("CUSTOMER")->exclusive());
  EXPECT_TRUE(fs::exists(dir / "SALES" / "SALES_CUSTOMER.NTX"));
  EXPECT_FALSE(fs::exists(dir / "SALES" / "SALES_CUSTOMER_NEW.DBF"));
  // The table holds passwords, so users outside the owner and group must not be able to read it.
  EXPECT_EQ(fs::status(dir / "SALES" / "SALES_CUSTOMER.DBF").permissions() & fs::perms::others_read,
            fs::perms::none);
  // The requests are taken before the second reload below, which would add another one.
  const auto seen = soap.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GetCustomerList");
  EXPECT_EQ(seen[0].find("FORMAT")->bytes, "CUSTOMERLIST");

  // A complete list without customers is a success that empties the table, unlike a failed answer,
  // which keeps the old records.
  respond("");
  EXPECT_TRUE(GETCUSTOMERLIST());
  EXPECT_TRUE(customers().empty());
}

// A customer table as an earlier release made it, without the password and
// customer type fields and with a field of the shop's own: the list is
// written in the current layout, the shop's field kept.
// In a shop's shared folder the new list keeps the table's group for the
// shop's other users, its passwords still out of reach of anyone else.
TEST_F(CustomerListTest, TheNewTableInTheShopsSharedFolderStaysTheShopsGroups) {
  const std::optional<test::ShopUsers> users = test::shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  respond("1001;pw1;Optik Alpha;Bern\r\n");
  test::makeShopFolder(dir.path(), users->first.uid, users->shop, 0664, false);
  {
    // The reload runs as the shop's second user, and the block ends that role before the checks
    // below.
    const test::ActingAs second(users->second);
    EXPECT_TRUE(GETCUSTOMERLIST());
  }
  EXPECT_EQ(customers(), (std::vector<std::string>{"1001|pw1|Optik Alpha|Bern|A"}));
  struct stat st {};
  // lstat looks at the name itself, so a link put in the table's place would show its own mode and
  // not that of its target.
  ASSERT_EQ(::lstat((dir / "SALES" / "SALES_CUSTOMER.DBF").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_gid, users->shop);
  const fs::path table = dir / "SALES" / "SALES_CUSTOMER.DBF";
  // Mode and group alone don't prove access, so the first user, who did not write the new file,
  // tries to reach it for reading and writing.
  EXPECT_EQ(test::asUser(users->first, [&] { return ::access(table.c_str(), R_OK | W_OK) == 0 ? 0 : 1; }), 0);
}

TEST_F(CustomerListTest, ATableAnEarlierReleaseMadeIsWrittenInTheCurrentLayout) {
  tables::CLOSE_DBF_TABLE("CUSTOMER");
  std::vector<dbf::FieldInfo> earlier;
  const std::vector<dbf::FieldInfo> own = *tables::ownTableFields("CUSTOMER");
  for (const dbf::FieldInfo& f : own)
    if (f.name != "PASSWORD1" && f.name != "CUSTTYPE") earlier.push_back(f);
  earlier.push_back({"EDIACTIVE", 'C', 1, 0});
  // Both indexes go with the table, so that no index over the old records stays beside the file
  // made anew below.
  for (const char* file : {"SALES_CUSTOMER.DBF", "SALES_CUSTOMER.NTX", "SALES_CUSTNAME.NTX"})
    fs::remove(dir / "SALES" / file);
  std::string error;
  ASSERT_TRUE(dbf::createTable(dir / "SALES" / "SALES_CUSTOMER.DBF", earlier, &error)) << error;
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("CUSTOMER", *values->oLensIni));
  respond("1001;pw1;Optik Alpha;Bern\r\n");
  EXPECT_TRUE(GETCUSTOMERLIST());
  EXPECT_EQ(customers(), (std::vector<std::string>{"1001|pw1|Optik Alpha|Bern|A"}));
  std::vector<std::string> names;
  for (const dbf::FieldInfo& f : dbf::workAreas().find("CUSTOMER")->fields()) names.push_back(f.name);
  // The fields the table already had keep their order, the shop's EDIACTIVE among them, and the
  // two it lacked follow at the end.
  EXPECT_EQ(names, (std::vector<std::string>{"CUSTNUMB", "NAME1", "NAME2", "STREET", "ZIP", "CITY",
                                             "EDIACTIVE", "PASSWORD1", "CUSTTYPE"}));
}

TEST_F(CustomerListTest, AnythingElseLeavesTheTable) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string error;
  };
  // A fault shows the server's own text after "Error: ". An answer of another name, one without
  // any element inside and one whose text is not Base64 share the message L_10136.
  const std::vector<Case> cases = {
      {"fault",
       [&] {
         dir.write("answer.xml", "<SOAP-ENV:Fault><faultstring>Unknown</faultstring></SOAP-ENV:Fault>");
       },
       "Error: Unknown"},
      {"neither", [&] { dir.write("answer.xml", "<m:Other xmlns:m=\"u\"><A>1</A></m:Other>"); }, "L_10136"},
      {"no first variable", [&] { dir.write("answer.xml", "<m:GetCustomerListResponse xmlns:m=\"u\"/>"); },
       "L_10136"},
      {"Base64 error",
       [&] {
         dir.write("answer.xml",
                   "<m:GetCustomerListResponse xmlns:m=\"u\"><D>%%%</D></m:GetCustomerListResponse>");
       },
       "L_10136"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    EXPECT_FALSE(GETCUSTOMERLIST());
    EXPECT_EQ(status.error, c.error);
    EXPECT_EQ(customers(), (std::vector<std::string>{"OLD1||||", "OLD2||||"}));
  }
}

// Another workstation has the table open: it cannot be had alone, and the
// table stays as it was, open shared again.
TEST_F(CustomerListTest, ATableOpenElsewhereIsNotReplaced) {
  respond("1001;pw1;Optik Alpha;Bern\r\n");
  // A shared lock on the one byte at kShareLockOffset stands for the other workstation. The answer
  // prepared above is a good one, so the lock alone makes the reload fail.
  test::LockHolder other(dir / "SALES" / "SALES_CUSTOMER.DBF", platform::LockMode::Shared,
                         {dbf::kShareLockOffset, 1});
  ASSERT_TRUE(other.holding());
  EXPECT_FALSE(GETCUSTOMERLIST());
  EXPECT_EQ(customers().size(), 2u);
  EXPECT_FALSE(dbf::workAreas().find("CUSTOMER")->exclusive());
  const std::vector<std::string> shown = messages->texts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "L_10367"), 0);
  EXPECT_EQ(status.error, "L_10364: L_10118");
}

}  // namespace
}  // namespace orv::transfer::update
