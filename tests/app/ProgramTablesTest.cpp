#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup/ProgramStart.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class ProgramTablesTest : public DbfTest {
 protected:
  ScopedPub pubValues;
};

TEST_F(ProgramTablesTest, AFreshDataFolderGetsItsTablesOpenedAtStartAndClosedAtTheEnd) {
  dir_.write("MEROVANT.INI",
             "[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\n[PRODUCT]\nSUPPLIER=ABC;XY\n"
             "[MEROVANT]\nMODE=CUSTOMER\n");
  pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");

  app::openProgramTables();
  EXPECT_TRUE(fs::exists(dir_ / "ORDER" / "ORDER_HEADER.DBF"));
  EXPECT_TRUE(fs::exists(dir_ / "PRODUCT" / "ZU6_LENSTYPE.DBF"));
  EXPECT_TRUE(fs::exists(dir_ / "SALES" / "SALES_CUSTOMER.DBF"));
  for (const char* alias : {"LENSTYPE", "ORDHEAD", "FRAME", "CUSTOMER", "PRODFRAME", "PACKAGE"})
    EXPECT_TRUE(tables::dbfTableOpen(alias)) << alias;
  EXPECT_EQ(pubValues->aPubSupp, (std::vector<std::string>{"ABC", "XY"}));
  EXPECT_EQ(pubValues->cPubArchOrd, "ORDERARCHIVE\\");
  EXPECT_TRUE(messages_->texts().empty());

  app::closeProgramTables();
  for (const char* alias : {"LENSTYPE", "ORDHEAD", "CUSTOMER", "PACKAGE"})
    EXPECT_EQ(tables::dbfTable(alias), nullptr) << alias;
  EXPECT_EQ(platform::dbf::workAreas().select("ORDHEAD"), nullptr);
}

}  // namespace
}  // namespace orv::test
