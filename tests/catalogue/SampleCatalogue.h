#pragma once
// The sample ZU6 catalogue imported into the DBF tables of a temporary
// product folder, the tables open as the program opens them at start-up.
#include <filesystem>
#include <fstream>
#include <map>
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

// Lines a test adds to files of the sample, by file name ("LENSPRICE.DAT").
using CatalogueLines = std::map<std::string, std::vector<std::string>>;

// The sample's files with the added lines, zipped as "sample.zip" in dir
// (the working folder) as a lab's archive comes.
inline bool zipSample(const std::filesystem::path& dir, const CatalogueLines& added) {
  std::filesystem::create_directories(dir / "src");
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(ORV_ZU6_SAMPLE)) {
    const std::string name = e.path().filename().string();
    std::filesystem::copy_file(e.path(), dir / "src" / name);
    if (const auto it = added.find(name); it != added.end()) {
      std::ofstream out(dir / "src" / name, std::ios::binary | std::ios::app);
      for (const std::string& line : it->second) out << line << "\r\n";
    }
    files.push_back("src\\" + name);
  }
  return util::ZIPFILE(files, "sample.zip");
}

class SampleDbfCatalogue : public DbfTest {
 protected:
  static constexpr const char* kTables =
      "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";

  void SetUp() override {
    DbfTest::SetUp();
    dir_.write("MEROVANT.INI", "[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nSUPPLIER=LUM\n");
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pubValues->aPubSupp = {"LUM"};
    tables::createMissingTables(*pubValues->oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kTables, *pubValues->oLensIni));
    ASSERT_TRUE(zipSample(dir_.path(), catalogueLines));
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
    data::DBF_Table& t = *tables::dbfTable(alias);
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    ASSERT_TRUE(t.insert(r));
  }
  void setting(const char* section, const char* key, const char* value) {
    pubValues->oLensIni->SetString(section, key, value);
  }

  ScopedPub pubValues;
  CatalogueLines catalogueLines;  // set before SetUp
};

}  // namespace orv::test
