/*
 * Checks the registry that SET_DBF_TABLE builds from the settings: which tables it lists, in which
 * order, and with which folder, file and index keys. The result depends on more than the object
 * passed in, since the session in oPubUser, the edition in oLensIni and the presence of a base
 * curve file change it too. Tests therefore set this shared state first and build a new registry
 * for each case. No table is opened here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tables/DbfRegistry.h"
#include "tables/DbfTablesTestSupport.h"

namespace orv::test {
using config::TIniFile;

using data::DbfIndexEntry;

namespace {

using tables::DbfRegistry;
using tables::SET_DBF_TABLE;

// Returns a reference into the registry passed in, which must outlive it. An unknown alias fails
// the test and yields a static empty entry, so the caller can go on without a null pointer.
const tables::DbfTableEntry& entry(const DbfRegistry& r, const std::string& alias) {
  const tables::DbfTableEntry* e = tables::findEntry(r, alias);
  EXPECT_NE(e, nullptr) << alias;
  static const tables::DbfTableEntry none;
  return e ? *e : none;
}

std::vector<std::string> tags(const tables::DbfTableEntry& e) {
  std::vector<std::string> out;
  for (const DbfIndexEntry& i : e.aIndex) out.push_back(i.cTag);
  return out;
}

class DbfRegistryTest : public DbfTablesTest {};

TEST_F(DbfRegistryTest, FixedEntriesInOrderWithTheirFilesAndIndexes) {
  // Empty settings show the bare defaults: no folder, no edition and no base curve table.
  settings("");
  const DbfRegistry r = SET_DBF_TABLE(*pubValues->oLensIni);
  std::vector<std::string> aliases;
  for (const auto& e : r) aliases.push_back(e.cAlias);
  EXPECT_EQ(aliases,
            (std::vector<std::string>{"LENSTYPE",  "LENSRANGE", "LENSPRICE", "LENSGEO", "OPTION",  "OPTPRICE",
                                      "COLOR",     "COMBI",     "HEAD",      "INFO",    "EXT",     "TRANS",
                                      "PRODFRAME", "PACKAGE",   "ORDHEAD",   "ORDPROP", "ORDCOMP", "ORDSHAPE",
                                      "ORDSTATUS", "FRAME",     "CUSTOMER"}));
  // Without folder keys every file lies in the working folder.
  for (const auto& e : r) {
    EXPECT_EQ(e.cFolder, "") << e.cAlias;
    // A freshly built registry asks for no index rebuild.
    for (const DbfIndexEntry& i : e.aIndex) EXPECT_FALSE(i.lRebuild) << e.cAlias << " " << i.cTag;
  }
  const auto& frame = entry(r, "PRODFRAME");
  EXPECT_EQ(frame.cFile, "ZU6_FRAME.DBF");
  EXPECT_EQ(tags(frame), (std::vector<std::string>{"FRAMENO", "REFER", "FREXT", "FRITE", "MODEL"}));
  EXPECT_EQ(frame.aIndex[4].cFile, "ZU6_FRAME_MOD.NTX");
  EXPECT_EQ(frame.aIndex[4].cKey, "fsupplier+modelcode");
  // File names cannot be derived from the alias: COMBI stands for ZU6_COMBINATION.DBF and
  // PRODFRAME for ZU6_FRAME.DBF.
  EXPECT_EQ(entry(r, "COMBI").cFile, "ZU6_COMBINATION.DBF");
  EXPECT_EQ(entry(r, "OPTION").aIndex[0].cTag, "CODE");
  EXPECT_EQ(tags(entry(r, "COLOR")), (std::vector<std::string>{"COLCODE", "OPTCODE"}));
  EXPECT_EQ(entry(r, "CUSTOMER").aIndex[1].cKey, "name1");
  EXPECT_EQ(entry(r, "ORDSTATUS").aIndex[0].cFile, "ORDER_STATUS.NTX");
}

// Which folders the multi-user local mode puts below the user's folder.
TEST_F(DbfRegistryTest, FoldersAndTheMultiUserPrefix) {
  struct Case {
    const char* name;
    bool user;  // a session object exists
    bool multi;
    const char* type;
    // The folder expected for one table of each group, the customer table apart from the frame
    // table although both use the SALES key.
    const char *lenstype, *ordhead, *frame, *customer;
  };
  const Case cases[] = {
      {"no session", false, false, "", "PRODUCT\\", "ORDER\\", "SALES\\", "SALES\\"},
      {"local", true, true, "LOCAL", "PRODUCT\\", "U1\\ORDER\\", "U1\\SALES\\", "SALES\\"},
      {"single user", true, false, "LOCAL", "PRODUCT\\", "ORDER\\", "SALES\\", "SALES\\"},
      {"server", true, true, "SERVER", "PRODUCT\\", "ORDER\\", "SALES\\", "SALES\\"},
      {"lower case", true, true, "local", "PRODUCT\\", "ORDER\\", "SALES\\", "SALES\\"},
      {"trailing blank", true, true, "LOCAL ", "PRODUCT\\", "ORDER\\", "SALES\\", "SALES\\"},
  };
  settings("[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\n");
  for (const Case& c : cases) {
    pubValues->oPubUser = platform::Value();
    if (c.user) session(c.multi, c.type, "U1\\");
    const DbfRegistry r = SET_DBF_TABLE(*pubValues->oLensIni);
    EXPECT_EQ(entry(r, "LENSTYPE").cFolder, c.lenstype) << c.name;
    EXPECT_EQ(entry(r, "ORDHEAD").cFolder, c.ordhead) << c.name;
    EXPECT_EQ(entry(r, "FRAME").cFolder, c.frame) << c.name;
    EXPECT_EQ(entry(r, "CUSTOMER").cFolder, c.customer) << c.name;
    EXPECT_EQ(tables::archiveFolder(*pubValues->oLensIni),
              c.user && std::string(c.ordhead).starts_with("U1") ? "U1\\ORDERARCHIVE\\" : "ORDERARCHIVE\\")
        << c.name;
  }
  // Something other than an object in the session variable: no prefix.
  pubValues->oPubUser = platform::Value("LOCAL");
  EXPECT_EQ(entry(SET_DBF_TABLE(*pubValues->oLensIni), "ORDHEAD").cFolder, "ORDER\\");
}

TEST_F(DbfRegistryTest, EditionSwitchAndBaseCurveTable) {
  struct Case {
    const char* edition;
    bool baseCurve;
    std::vector<std::string> ordheadTags;
    const char* lenspriceKey;
    size_t entries;
  };
  // QOD is matched with its case and adds the tag CONS to ORDHEAD. A base curve table raises the
  // count from 21 to 22 and lengthens the price key by validfrom+validto.
  const Case cases[] = {
      {"", false, {"NUMBER", "REFER"}, "suppcode+Lenscode+Diam+Elliptic+pgsph+pgtor", 21},
      {"QOD", false, {"NUMBER", "REFER", "CONS"}, "suppcode+Lenscode+Diam+Elliptic+pgsph+pgtor", 21},
      {"qod", false, {"NUMBER", "REFER"}, "suppcode+Lenscode+Diam+Elliptic+pgsph+pgtor", 21},
      {"", true, {"NUMBER", "REFER"}, "suppcode+Lenscode+Diam+Elliptic+pgsph+pgtor+validfrom+validto", 22},
  };
  for (const Case& c : cases) {
    settings(std::string("[MEROVANT]\nTYPE=") + c.edition + "\n[PATH]\nPRODUCT=P\\\n");
    std::filesystem::create_directories(dir_ / "P");
    // The cases share one folder, so a file left by an earlier case is removed first. An empty
    // file is enough to count as present.
    std::filesystem::remove(dir_ / "P" / "ZU6_BASECURVE.DBF");
    if (c.baseCurve) dir_.write("P/ZU6_BASECURVE.DBF", "");
    // The folders come from the object passed in, the edition from oLensIni.
    TIniFile other("OTHER.INI");
    // The temporary registry lasts until the end of the statement, which is enough because tags
    // copies the names out of the entry.
    EXPECT_EQ(tags(entry(SET_DBF_TABLE(other), "ORDHEAD")), c.ordheadTags) << c.edition;
    const DbfRegistry fromLens = SET_DBF_TABLE(*pubValues->oLensIni);
    EXPECT_EQ(fromLens.size(), c.entries) << c.edition;
    EXPECT_EQ(entry(fromLens, "LENSPRICE").aIndex[0].cKey, c.lenspriceKey) << c.edition;
    if (c.entries == 22) {
      EXPECT_EQ(fromLens.back().cAlias, "BASECURVE");
      EXPECT_EQ(fromLens.back().cFolder, "P\\");
    }
  }
}

}  // namespace
}  // namespace orv::test
