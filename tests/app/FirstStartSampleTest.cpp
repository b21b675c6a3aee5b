// The first start of a DBF installation imports the built-in sample
// catalogue whole under every edition code and setting the catalogue reader
// tells apart, and the sample's frame is found by its number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FirstStartSampleCases.h"
#include "app/startup/ProgramStart.h"
#include "catalogue/zu6/Zu6Sample.h"
#include "config/TIniFile.h"
#include "data/DbfTestSupport.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameCls.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class FirstStartSample : public DbfTest {
 protected:
  ScopedPub pubValues;
};

// Rows of the table the supplier has.
std::size_t rowsOf(const char* alias, const std::string& supplier) {
  data::DBF_Table* t = tables::dbfTable(alias);
  if (!t) return 0;
  std::size_t n = 0;
  for (const data::RecordRow& r : t->fetchArray())
    if (!r.empty() && platform::allTrim(r[0].text()) == supplier) ++n;
  return n;
}

TEST_F(FirstStartSample, EveryEditionAndFrameSettingImportsTheWholeSampleAndFindsItsFrame) {
  for (const SampleStartCase& c : sampleStartCases()) {
    SCOPED_TRACE(c.what);
    // A fresh data folder of its own for each first start.
    const fs::path folder = dir_ / c.folderName();
    fs::create_directories(folder);
    ScopedCwd cwd(folder);
    {
      config::TIniFile ini("MEROVANT.INI");
      ini.SetString("PATH", "PRODUCT", "PRODUCT\\");
      ini.SetString("PRODUCT", "SUPPLIER", "ABC");
      for (const SampleSetting& s : c.settings) ini.SetString(s.section, s.key, s.value);
    }
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");

    app::openProgramTables();
    for (const std::string& text : messages_->texts()) ADD_FAILURE() << "message: " << text;
    messages_->clear();
    for (const SampleTable& t : sampleTables())
      EXPECT_EQ(rowsOf(t.alias, "LUM"), sampleLines(t.file)) << t.alias;

    auto frame = shape::records::FrameCls::create(nullptr);
    // The number as an import or a record gives it, left-aligned.
    const bool found = frame->read_Frame("LUM", "LF-1001");
    EXPECT_TRUE(found) << frame->cError;
    if (found) {
      EXPECT_EQ(platform::allTrim(frame->oFrameRec->get("FREFERENCE").text()), "Lumora Frame 1");
      // Fields behind those whose widths differ by layout stand in place.
      EXPECT_EQ(platform::allTrim(frame->oFrameRec->get("MODELCODE").text()), c.modelCode);
      EXPECT_EQ(platform::allTrim(frame->oFrameRec->get("COLORTEXT").text()), "Black");
      EXPECT_DOUBLE_EQ(frame->oFrameRec->get("DBL").number(), 18);
      EXPECT_DOUBLE_EQ(frame->oFrameRec->get("CIRCR").number(), 142.5);
    }
    EXPECT_TRUE(frame->read_Frame_Combi("LUM", "LF-1001", "SV15"));
    app::closeProgramTables();
  }
}

}  // namespace
}  // namespace orv::test
