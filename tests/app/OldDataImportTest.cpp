// The one-time take-over of the older program's data folder: orders with new
// numbers and their old numbers, individual shapes into the shape table, the
// zip archive, a stop and its resumption, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/LifecycleTest.h"
#include "app/OlderShapeTable.h"
#include "app/startup/LifecycleFunctions.h"
#include "platform/dbf/WorkAreas.h"
#include "util/ZipArchive.h"

namespace orv::test {
namespace {

using app::lifecycle::IMPORTDATEN;
using platform::Value;
using platform::dbf::DbfStatus;
using platform::dbf::FieldInfo;
namespace fs = std::filesystem;

// Every test starts from the same folder: three order records of which the second is cancelled,
// two status records that give the others their old numbers, and four shapes of which two qualify.
// Results such as 5000:777 and "Shape one|TBLNAT|CDEF" follow from these rows, so a changed row
// here changes what most tests expect.
class OldDataImport : public LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    lens("5000;5999");
    fs::create_directories(dir_ / "DATEN");
    // K1 meets its status record by equal text. The third commission has seventeen characters, and
    // its status record holds the first ten, a blank and then the four after the eleventh:
    // ABCDEFGHIJXKLMNOP becomes ABCDEFGHIJ KLMN. That pair covers the search by the shortened
    // form.
    table("DATEN/14.ODA",
          {{"DO_FLAG", 'C', 1, 0}, {"AKDNR", 'N', 8, 0}, {"AKOMM", 'C', 20, 0}, {"ATIME", 'C', 8, 0}},
          {{Value(" "), Value(4711.0), Value("K1"), Value("10:00:00")},
           {Value("L"), Value(4711.0), Value("CANCELLED"), Value("10:00:00")},
           {Value(" "), Value(4712.0), Value("ABCDEFGHIJXKLMNOP"), Value("11:00:00")}});
    table("DATEN/15.ODA", {{"AKOMM", 'C', 20, 0}, {"SYSNUMM", 'N', 10, 0}},
          {{Value("K1"), Value(777.0)}, {Value("ABCDEFGHIJ KLMN"), Value(888.0)}});
    // FBEGR and FANZR cut the form out of PERMSHAP.HEX, with the start counted from 0. S1 takes 4
    // characters from 2, which is CDEF, and S4 takes 3 from 0, which is ABC. S3 asks for 50 from 5
    // and runs past the end, while S2 has the status X instead of I.
    table("DATEN/Permshap.dbf", olderShapeFields(),
          {{Value("S1"), Value(" I"), Value(4.0), Value(2.0), Value("Shape one"), Value("TBL2D"), Value("M"),
            Value(""), Value("18"), Value("0050 0040"), Value("15000")},
           {Value("S2"), Value(" X"), Value(4.0), Value(0.0), Value("Not individual"), Value("ABC"),
            Value(""), Value(""), Value(""), Value(""), Value("")},
           {Value("S3"), Value(" I"), Value(50.0), Value(5.0), Value("Outside"), Value("ABC"), Value(""),
            Value(""), Value(""), Value(""), Value("")},
           {Value("S4"), Value(" I"), Value(3.0), Value(0.0), Value("Shape four"), Value("AB3DOX"), Value(""),
            Value(""), Value(""), Value(""), Value("")}});
    {
      // The shape table comes with its index.
      auto& areas = platform::dbf::workAreas();
      ASSERT_EQ(areas.open(dir_ / "DATEN" / "Permshap.dbf", "psmake"), DbfStatus::Ok);
      // The index can only be made while the table is open under its alias, hence the open before
      // and the close after it. It also accounts for PERMSHAP.NTX in the archive's list.
      ASSERT_TRUE(areas.find("psmake")->createIndex(dir_ / "DATEN" / "Permshap.ntx", "PS", "akomm"));
      areas.close("psmake");
    }
    // Ten characters are enough for S1 and S4 and too few for S3; a longer text here could let S3
    // through.
    dir_.write("DATEN/PERMSHAP.HEX", "ABCDEFGHIJ");
    dir_.write("DATEN/Packform.opt", "");
    // The local shape table as the first start makes it.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("FRAME", *pubValues->oLensIni));
  }
  // Passes the whole settings text each time, so a test can call it again after SetUp to change
  // just the number range or the supplier list.
  void lens(const std::string& range, const std::string& suppliers = "ABCD") {
    settings("[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n[ORDER]\nRANGE=" +
             range + "\n[PRODUCT]\nSUPPLIER=" + suppliers + "\n");
  }
  // Has to stay void, because a failing ASSERT leaves the function with a plain return. Such a
  // failure ends this helper alone, and the caller goes on with its next line.
  void table(const std::string& name, const std::vector<FieldInfo>& fields,
             const std::vector<std::vector<Value>>& rows) {
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dir_ / name, fields, &error)) << error;
    auto& areas = platform::dbf::workAreas();
    ASSERT_EQ(areas.open(dir_ / name, "fill"), DbfStatus::Ok);
    for (const auto& row : rows) {
      std::vector<std::pair<int, Value>> values;
      // Values go in by position, counted from 0, so each row must list them in the order of the
      // field list.
      for (size_t i = 0; i < row.size(); ++i) values.emplace_back(static_cast<int>(i), row[i]);
      ASSERT_EQ(areas.find("fill")->appendRecord(values), DbfStatus::Ok);
    }
    // The alias "fill" is used anew for every table, and the take-over needs to open and later
    // remove the file itself.
    areas.close("fill");
  }
  // The stored orders by their old number (ordnumbx), as "number:old".
  std::vector<std::string> orders() {
    std::vector<std::string> out;
    // Works on the open area and moves its record pointer to the end, so a test that looks at
    // single fields afterwards must call goTop first.
    auto* head = platform::dbf::workAreas().find("ORDHEAD");
    for (head->goTop(); !head->eof(); head->skip(1))
      out.push_back(platform::allTrim(head->get("ordnumb").text()) + ":" +
                    platform::allTrim(head->get("ordnumbx").text()));
    return out;
  }
  // Gives "reference|type|form" for each record. Only the reference is trimmed; type and form are
  // compared as stored, so stray padding in them would show.
  std::vector<std::string> shapes() {
    std::vector<std::string> out;
    auto* f = platform::dbf::workAreas().find("frame");
    for (f->goTop(); !f->eof(); f->skip(1))
      out.push_back(platform::allTrim(f->get("FREFERENCE").text()) + "|" + f->get("TRCTYPE").text() + "|" +
                    f->get("FORM").text());
    return out;
  }
  // Only the last call counts, and it must have been the one that ends exclusive use. An empty
  // list gives false, so a run that never asked for exclusive use does not pass.
  bool exclusiveGivenBack() const { return !user_->aExclusivCalls.empty() && !user_->aExclusivCalls.back(); }
};

TEST_F(OldDataImport, OrdersAndIndividualShapesAreTakenOverAndTheFolderArchived) {
  // Lies beside the data folder, not in it, and is still expected in the archive and gone
  // afterwards.
  dir_.write("APPL.INI", "[X]\n");
  EXPECT_TRUE(IMPORTDATEN());

  // The cancelled record takes no number; the third is found by its shortened commission.
  EXPECT_EQ(orders(), (std::vector<std::string>{"5000:777", "5001:888"}));
  // orders() left the pointer behind the last record, so it is set back to order 5000, the one
  // made from K1.
  auto* head = platform::dbf::workAreas().find("ORDHEAD");
  head->goTop();
  EXPECT_EQ(platform::allTrim(head->get("reference").text()), "K1");
  EXPECT_EQ(platform::allTrim(head->get("ordtype").text()), "R");
  EXPECT_EQ(platform::allTrim(head->get("entryfile").text()), "ODA");

  // Not individual and outside the HEX file: not taken over.
  EXPECT_EQ(shapes(), (std::vector<std::string>{"Shape one|TBLNAT|CDEF", "Shape four|AB3VCA|ABC"}));
  auto* f = platform::dbf::workAreas().find("frame");
  f->goTop();
  EXPECT_EQ(f->get("RECTYPE").text(), "F ");
  EXPECT_EQ(f->get("FTYPE").text(), "I ");
  // The supplier ABCD of the settings arrives as its first three characters.
  EXPECT_EQ(f->get("SUPPCODE").text(), "ABC");
  EXPECT_DOUBLE_EQ(f->get("DBL").number(), 18);
  // FBOXR holds both box sizes in one text: "0050 0040" gives 50 across and 40 down.
  EXPECT_DOUBLE_EQ(f->get("HBOX").number(), 50);
  EXPECT_DOUBLE_EQ(f->get("VBOX").number(), 40);
  // FUMFANGR counts in hundredths, so "15000" becomes 150.
  EXPECT_DOUBLE_EQ(f->get("CIRC").number(), 150);
  // A shape whose form lies outside the HEX file is passed over with a log line that names it, and
  // the take-over still succeeds.
  EXPECT_TRUE(logged("Outside"));

  std::vector<std::string> entries = util::VIEWZIP("Archive\\Daten.zip");
  // The archive may hold the names in any order and in the folder's mixed spelling, so they are
  // brought to capitals and sorted before the comparison. 15.ODX is not laid down by SetUp; it
  // comes into being during the take-over.
  for (std::string& e : entries) e = platform::upper(e);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"14.ODA", "15.ODA", "15.ODX", "APPL.INI", "PACKFORM.OPT",
                                               "PERMSHAP.DBF", "PERMSHAP.HEX", "PERMSHAP.NTX"}));
  EXPECT_TRUE(util::TESTUNZIP("Archive\\Daten.zip"));
  EXPECT_FALSE(fs::exists(dir_ / "DATEN"));
  EXPECT_FALSE(fs::exists(dir_ / "APPL.INI"));
  EXPECT_TRUE(exclusiveGivenBack());
}

// The shapes take the installation's first supplier as every reader takes
// it from the list: trimmed, in capitals, empty entries passed over.
class OldDataImportSupplier : public OldDataImport,
                              public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(OldDataImportSupplier, TheShapesTakeTheFirstSupplierOfTheList) {
  lens("5000;5999", GetParam().first);
  EXPECT_TRUE(IMPORTDATEN());
  // Must come before the loop: with an empty table the loop would check nothing and the test would
  // pass.
  ASSERT_EQ(shapes().size(), 2u);
  auto* f = platform::dbf::workAreas().find("frame");
  for (f->goTop(); !f->eof(); f->skip(1))
    EXPECT_EQ(platform::allTrim(f->get("SUPPCODE").text()), GetParam().second);
}

// " lum ;ABCD" gives LUM by trimming and capitals, ";;xy;ABCD" skips two empty entries and gives
// XY, and ABCD is cut to ABC.
INSTANTIATE_TEST_SUITE_P(Lists, OldDataImportSupplier,
                         ::testing::Values(std::pair{"ABCD", "ABC"}, std::pair{" lum ;ABCD", "LUM"},
                                           std::pair{";;xy;ABCD", "XY"}));

// The older program's table with its cancel mark in a wider field.
TEST_F(OldDataImport, ACancelMarkInAWiderFieldStillLeavesTheOrderOut) {
  // In a field of two characters the mark is stored as "L" and a blank, so it has to be recognised
  // without regard to the field's width. The rows are otherwise those of SetUp, and so is the
  // result.
  fs::remove(dir_ / "DATEN" / "14.ODA");
  table("DATEN/14.ODA",
        {{"DO_FLAG", 'C', 2, 0}, {"AKDNR", 'N', 8, 0}, {"AKOMM", 'C', 20, 0}, {"ATIME", 'C', 8, 0}},
        {{Value(" "), Value(4711.0), Value("K1"), Value("10:00:00")},
         {Value("L"), Value(4711.0), Value("CANCELLED"), Value("10:00:00")},
         {Value(" "), Value(4712.0), Value("ABCDEFGHIJXKLMNOP"), Value("11:00:00")}});
  EXPECT_TRUE(IMPORTDATEN());
  EXPECT_EQ(orders(), (std::vector<std::string>{"5000:777", "5001:888"}));
}

TEST_F(OldDataImport, AStopForWantOfNumbersIsResumedWithoutStoringTwice) {
  dir_.write("DATEN/other.txt", "kept");
  // A range with a single number: K1 takes 5000, the cancelled record takes none, and the third
  // record finds the range used up.
  lens("5000;5000");
  EXPECT_FALSE(IMPORTDATEN());
  EXPECT_EQ(orders(), (std::vector<std::string>{"5000:777"}));
  EXPECT_EQ(messages_->texts().back(), "No Ordernumber available\r\nOrder can not be saved");
  EXPECT_TRUE(fs::exists(dir_ / "DATEN" / "14.ODA"));
  EXPECT_TRUE(exclusiveGivenBack());

  lens("5000;5999");
  // Without this the call left by the first run could satisfy the check at the end.
  user_->aExclusivCalls.clear();
  // The second run must pass over K1, which already has its number, and go on with the record that
  // failed; otherwise 777 would appear twice.
  EXPECT_TRUE(IMPORTDATEN());
  // The counter went past the old range's end when it ran out.
  EXPECT_EQ(orders(), (std::vector<std::string>{"5000:777", "5002:888"}));
  EXPECT_EQ(shapes().size(), 2u);
  // A file of the folder that is not the older program's stays, and with it the folder.
  EXPECT_EQ(dir_.read("DATEN/other.txt"), "kept");
  EXPECT_FALSE(fs::exists(dir_ / "DATEN" / "14.ODA"));
  EXPECT_TRUE(exclusiveGivenBack());
}

TEST_F(OldDataImport, AnOrderStoredJustBeforeAStopIsNotStoredAgain) {
  // The stop came after order 5000 of the first record was stored, before its progress was.
  dir_.write("DATEN/IMPORT.POS", "ORDERS=0\r\nSHAPES=0\r\nPENDINGORDER=1\r\nPENDINGNUMBER=5000\r\n");
  // The stored order carries the same number and old number as the pending entry, which lets the
  // take-over recognise it as record 1 already done.
  auto o = storedOrder("B", "5000");
  o->cOrdNumbX = platform::padL("777", 20);
  ASSERT_TRUE(o->write_DBF_Order());
  // The counter stands at 5000 as it would after that order, so the next record gets 5001.
  userIni("[INTERFACE]\n[ORDER]\nNUMBER=5000\n");
  EXPECT_TRUE(IMPORTDATEN());
  EXPECT_EQ(orders(), (std::vector<std::string>{"5000:777", "5001:888"}));
}

// Even a missing shape table must leave the orders empty, although shapes are a separate step: all
// three tables have to be proved usable before the first order is written.
TEST_F(OldDataImport, UnusableTablesStopBeforeAnythingIsStored) {
  struct Case {
    const char* name;
    const char* remove;
    const char* why;
  };
  // One spoilt file at a time; the folder is put back in between.
  const Case cases[] = {
      {"status table missing", "15.ODA", "DATEN\\15.ODA cannot be opened"},
      {"shape table missing", "Permshap.dbf", "DATEN\\Permshap.dbf cannot be opened"},
      {"order table missing", "14.ODA", "DATEN\\14.ODA cannot be opened"},
  };
  fs::copy(dir_ / "DATEN", dir_ / "SAVED", fs::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "DATEN");
    fs::copy(dir_ / "SAVED", dir_ / "DATEN", fs::copy_options::recursive);
    fs::remove(dir_ / "DATEN" / c.remove);
    // Cleared for each case, so that the last message checked below belongs to this run.
    messages_->clear();
    user_->aExclusivCalls.clear();
    EXPECT_FALSE(IMPORTDATEN());
    EXPECT_TRUE(exclusiveGivenBack());
    EXPECT_TRUE(orders().empty());
    ASSERT_FALSE(messages_->texts().empty());
    EXPECT_NE(messages_->texts().back().find(c.why), std::string::npos) << messages_->texts().back();
  }
}

TEST_F(OldDataImport, AStatusTableWithoutItsNumberFieldIsRefused) {
  fs::remove(dir_ / "DATEN" / "15.ODA");
  // The table can be opened here but lacks the old number, so the refusal has to come from a look
  // at its fields. The folder stays as it was for a later try.
  table("DATEN/15.ODA", {{"AKOMM", 'C', 20, 0}}, {});
  EXPECT_FALSE(IMPORTDATEN());
  EXPECT_TRUE(orders().empty());
  ASSERT_FALSE(messages_->texts().empty());
  EXPECT_NE(messages_->texts().back().find("has no field sysnumm"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "DATEN" / "14.ODA"));
}

TEST_F(OldDataImport, WithoutTheLocalShapeTableNothingIsStored) {
  // Takes back the last step of SetUp. The table is needed only for shapes, yet its absence must
  // stop the orders too.
  tables::CLOSE_DBF_TABLE("FRAME");
  EXPECT_FALSE(IMPORTDATEN());
  EXPECT_TRUE(orders().empty());
  ASSERT_FALSE(messages_->texts().empty());
  EXPECT_NE(messages_->texts().back().find("local shape table"), std::string::npos);
  EXPECT_TRUE(exclusiveGivenBack());
}

TEST_F(OldDataImport, ABrokenIndexIsBuiltAnew) {
  // Six characters that are no index at all. Both shapes must still arrive, so the take-over may
  // not depend on the file it finds.
  dir_.write("DATEN/Permshap.ntx", "broken");
  EXPECT_TRUE(IMPORTDATEN());
  EXPECT_EQ(shapes().size(), 2u);
}

TEST_F(OldDataImport, AnArchiveThatCannotBeWrittenKeepsEveryFileAndSetsTheTriggerAside) {
  // A folder with content under the archive's own name keeps the zip file from being created
  // there.
  fs::create_directories(dir_ / "Archive" / "Daten.zip" / "in the way");
  EXPECT_TRUE(IMPORTDATEN());
  EXPECT_EQ(orders().size(), 2u);
  // The orders are stored by now, so the run counts as done although the archive failed. Only
  // 14.ODA changes its name; the other files stay under theirs, and the message tells the user the
  // new name.
  EXPECT_FALSE(fs::exists(dir_ / "DATEN" / "14.ODA"));
  EXPECT_TRUE(fs::exists(dir_ / "DATEN" / "14.ODA.KEEP"));
  for (const char* kept : {"15.ODA", "Permshap.dbf", "PERMSHAP.HEX", "Packform.opt"})
    EXPECT_TRUE(fs::exists(dir_ / "DATEN" / kept)) << kept;
  EXPECT_TRUE(logged("could not be written"));
  ASSERT_FALSE(messages_->texts().empty());
  EXPECT_NE(messages_->texts().back().find("14.ODA.KEEP"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
