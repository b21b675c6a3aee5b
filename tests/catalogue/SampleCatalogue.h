#pragma once
// The sample ZU6 catalogue imported into the DBF tables of a temporary
// product folder, the tables open as the program opens them at start-up.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6DbfImport.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "platform/Pub.h"
#include "support/RecordingStatusWindow.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "util/ZipArchive.h"

namespace orv::test {

class SampleDbfCatalogue : public DbfTest {
 protected:
  static constexpr const char* kTables =
      "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";

  void SetUp() override {
    DbfTest::SetUp();
    dir_.write("MEROVANT.INI", "[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nSUPPLIER=LUM\n");
    pubValues->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    pubValues->aPubSupp = {"LUM"};
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pubValues->oLensIni));
    std::filesystem::create_directories(dir_ / "src");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(ORV_ZU6_SAMPLE)) {
      const std::string name = e.path().filename().string();
      std::filesystem::copy_file(e.path(), dir_ / "src" / name);
      files.push_back("src\\" + name);
    }
    ASSERT_TRUE(ZIPFILE(files, "sample.zip"));
    RecordingStatusWindow status;
    catalogue::zu6::Zu6ImportOptions o;
    o.cArchive = "sample.zip";
    o.oStatus = &status;
    o.lMsg = false;
    ASSERT_TRUE(catalogue::zu6::IMP_DBF_ZU6(o).lDone);
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(std::string(kTables) + ";PRODFRAME;PACKAGE");
    DbfTest::TearDown();
  }
  // Adds a row of the named fields to a catalogue table.
  void addRow(const char* alias, const std::vector<std::pair<const char*, const char*>>& fields) {
    DBF_Table& t = *tables::dbfTable(alias);
    RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    ASSERT_TRUE(t.insert(r));
  }
  void setting(const char* section, const char* key, const char* value) {
    pubValues->oLensIni->SetString(section, key, value);
  }

  ScopedPub pubValues;
};

}  // namespace orv::test
