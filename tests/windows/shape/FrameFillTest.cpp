// The frame page reading its catalogue and filling its list for real: from
// a dBase frame table with its lens combinations, from the SQL sales tables
// at once, and page by page with the filters bound into the statement.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "catalogue/Zu6Tables.h"
#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/Frame.h"
#include "windows/shape/ShapeFakes.h"

namespace orv::windows::shape {
namespace {

using data::RecordValue;
using platform::padL;

// Runs the real frame page against catalogues the tests write themselves, dBase tables on disk or
// a SQL test database, and compares the lists it shows. Page writes the settings files and
// publishes them through pub(), then make() builds a Frame on a Host whose read_ flag records
// whether the catalogue was read. Settings go to disk when a Page is constructed, so a test that
// extends lens has to construct a new Page before make(). The dBase fixture opens its tables once
// those settings stand; the SQL fixture adds a connection and a sink that collects messages.
class Host : public fakes::ShapeHost {
 public:
  bool hasFramePage() const override { return true; }
  bool takesSpectacles() const override { return true; }
  void setFrameDataRead(bool read) override { read_ = read; }
  bool frameDataLoaded() const override { return read_; }
  std::string orderSupplier() const override { return supplier; }
  bool read_ = false;
  std::string supplier = "AB";
};

// The page's model column, row by row.
std::vector<std::string> models(const Frame& page) {
  std::vector<std::string> out;
  // Cells count from zero, so the model is cell 1. A list with one blank row gives Models{""}, not
  // an empty vector, and the tests compare against that.
  for (const ui::browse::Row& row : page.aFrameB) out.push_back(row.size() > 1 ? row[1].text() : "");
  return out;
}
using Models = std::vector<std::string>;

struct Page {
  Page(test::UiFixture& fixture, const std::string& lens) {
    // The defaults come first, so that the test's own MEROVANT.INI and USER.INI written below are
    // what stands in the folder.
    config::writeDefaultSettings(fixture.dir.path());
    fixture.dir.write("MEROVANT.INI", lens);
    fixture.dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    // Takes the user settings as its second argument, so oUserIni has to be set before this line.
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  Frame& make() {
    page = std::make_unique<Frame>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{1034, 661}, false);
    // The host has to be in place before create(): with paging on, create() already reads the
    // first page and reports it through setFrameDataRead().
    page->oOrderDlg = &host;
    page->create();
    return *page;
  }
  // Declared before page, so the page is destroyed first and its pointer to the host stays valid
  // until then.
  Host host;
  std::unique_ptr<Frame> page;
};

// ---- dBase catalogue ---------------------------------------------------------------

class DbfFramePage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writing this file brings the PRODUCT folder into being, where the [PATH] setting sends the
    // tables.
    fixture.dir.write("PRODUCT/.keep", "");
    // Comes before the table calls, because they dereference the pub().oLensIni that Page sets.
    page = std::make_unique<Page>(fixture, lens);
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME;PACKAGE", *pub().oLensIni));
  }
  void TearDown() override {
    // The page goes first, while the tables it reads are still open.
    page.reset();
    tables::CLOSE_DBF_TABLE("PRODFRAME;PACKAGE");
  }
  // Inserts one record with the named fields set and the others as Record() leaves them. It
  // returns nothing because ASSERT_TRUE needs a void function.
  void put(const char* alias, const std::vector<std::pair<const char*, RecordValue>>& fields) {
    data::DBF_Table& t = *tables::dbfTable(alias);
    data::RecordPtr r = t.Record();
    for (const auto& [name, value] : fields) r->set(name, value);
    ASSERT_TRUE(t.insert(r));
  }
  // Two frames, the first of them combined with the lens 1234.
  void fitsAndOther() {
    frame("F100", "SUN", "Fits");
    frame("F200", "SUN", "Other");
    // FRAMENUMB is padded to 20 just as frame() pads FRAMENO. The combination finds its frame by
    // equal text, so a bare F100 on one side would not match.
    put("PACKAGE", {{"SUPPCODE", "AB"},
                    {"RECTYPE", "F "},
                    {"LENSCODE", "1234"},
                    {"FRSUPPCODE", "AB"},
                    {"FRAMENUMB", padL("F100", 20)}});
  }
  void frame(const std::string& number, const std::string& supplier, const std::string& model,
             const std::string& type1 = "", const std::string& type2 = "") {
    put("PRODFRAME", {{"SUPPCODE", "AB"},
                      {"FRAMENO", padL(number, 20)},
                      {"FSUPPLIER", supplier},
                      {"MODELCODE", model},
                      {"FTYPE1", type1},
                      {"FTYPE2", type2}});
  }

  std::string lens = "[PATH]\r\nPRODUCT=PRODUCT\\\r\n[PRODUCT]\r\nFRAMETABLE=NEW\r\n";
  test::UiFixture fixture;
  std::unique_ptr<Page> page;
};

TEST_F(DbfFramePage, ReadsTheTableAndFiltersBySupplier) {
  frame("F1", "SUN", "Beta");
  frame("F2", "MOO", "Alpha");
  frame("F3", "SUN", "Gamma");
  Frame& p = page->make();
  p.fillBrowser();
  EXPECT_EQ(models(p), Models{""}) << "not read yet: nothing changes";
  // Reads the table and fills the list in one go; no further fillBrowser() is needed for the rows
  // to appear.
  p.getFrameData();
  EXPECT_TRUE(page->host.read_);
  EXPECT_EQ(models(p), (Models{"Beta", "Alpha", "Gamma"}));
  EXPECT_FALSE(p.lEmpty);
  EXPECT_EQ(p.aKeyB.size(), 3u);
  // Three entries for two suppliers: SUN occurs in two frames but is listed once, and entry 1
  // stands for no supplier filter.
  ASSERT_EQ(p.CBSupplier->count(), 3);
  p.CBSupplier->setData(2);  // SUN, the first supplier read
  p.fillBrowser();
  EXPECT_EQ(models(p), (Models{"Beta", "Gamma"}));
  EXPECT_EQ(p.aSuppB, (std::vector<std::string>{"SUN", "SUN"}));
  EXPECT_EQ(p.oBrow->nPointer, 1);
  // No frame of that supplier left: one empty row, no frame shown.
  p.aSupp.assign(p.aSupp.size(), "XXX");
  // aSupp has the supplier of the frames read, aSuppB that of the frames shown. The filter
  // compares with aSupp, so overwriting it leaves SUN without a match.
  p.fillBrowser();
  EXPECT_TRUE(p.lEmpty);
  EXPECT_EQ(models(p), Models{""});
  // The blank row has no key, so aFrameB is one longer than aKeyB here. Check lEmpty before using
  // a row number on the parallel lists.
  EXPECT_TRUE(p.aKeyB.empty());
}

TEST_F(DbfFramePage, FrameFilterWithNoBoxTickedKeepsFramesWithoutType) {
  lens += "[CONFIGURATION]\r\nFRAMEFILTER=YES\r\n";
  // SetUp() has already written the old settings, so a fresh Page puts the extended ones on disk.
  // The tables opened in SetUp() stay open.
  page = std::make_unique<Page>(fixture, lens);
  frame("F1", "SUN", "Typed", "MA", "RX");
  frame("F2", "SUN", "Untyped");
  frame("F3", "SUN", "Female", "FE", "SU");
  Frame& p = page->make();
  for (ui::XG_DesignRadioBox* box :
       {p.lMale, p.lFemale, p.lChild, p.lRefraction, p.lSun, p.lSport, p.lOffice, p.lReader})
    box->setData(false);
  p.getFrameData();
  EXPECT_EQ(models(p), Models{"Untyped"});
  p.lMale->setData(true);
  p.lRefraction->setData(true);
  p.fillBrowser();
  // Typed carries MA and RX and passes with the two boxes ticked; Female carries FE and SU and
  // drops out. Untyped stays whatever is ticked.
  EXPECT_EQ(models(p), (Models{"Typed", "Untyped"}));
}

TEST_F(DbfFramePage, LensCombinationFilterKeepsTheFramesOfTheRightLens) {
  fitsAndOther();
  Frame& p = page->make();
  p.getFrameData();
  // Without an argument the call flips the filter and refills the list: on here, off again at the
  // second call below.
  p.changeFilter();
  EXPECT_EQ(models(p), (Models{"Fits", "Other"})) << "no lens code yet";
  page->host.productR = std::make_shared<catalogue::LensProduct>();
  page->host.productR->cLensCode = "1234";
  p.fillBrowser();
  EXPECT_EQ(models(p), Models{"Fits"});
  p.changeFilter();
  EXPECT_EQ(models(p), (Models{"Fits", "Other"}));
}

// Another program empties an index to rebuild it and leaves it so: the page
// says so, naming the table, and lists no frame of a half read.
class DbfFramePageCutShort : public DbfFramePage {
 protected:
  void emptyIndex(const char* alias) {
    const data::DBF_Table& t = *tables::dbfTable(alias);
    // Cuts the first index file to zero bytes while this process still has the table open, which
    // is the state another program's rebuild would leave.
    std::filesystem::resize_file(fixture.dir.path() / "PRODUCT" / t.aIndName.at(0).cFile, 0);
  }
};

TEST_F(DbfFramePageCutShort, TheCatalogueStaysAsItWasAndIsReadAgainAtTheNextVisit) {
  frame("F1", "SUN", "Beta");
  frame("F2", "MOO", "Alpha");
  Frame& p = page->make();
  p.getFrameData();
  ASSERT_EQ(models(p), (Models{"Beta", "Alpha"}));
  // Stages the next visit by marking the catalogue as unread.
  page->host.read_ = false;
  emptyIndex("PRODFRAME");
  ::orv::test::MessageRecorder boxes;
  {
    // The walk waits for the rebuild no longer than this.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    p.getFrameData();
  }
  EXPECT_FALSE(page->host.read_) << "read again at the next visit";
  EXPECT_EQ(models(p), (Models{"Beta", "Alpha"})) << "the list stays as it was";
  ASSERT_EQ(boxes->texts().size(), 1u);
  // The box names the table ZU6_FRAME, not the alias PRODFRAME under which the test opened it.
  EXPECT_NE(boxes->texts()[0].find("ZU6_FRAME"), std::string::npos) << boxes->texts()[0];
}

TEST_F(DbfFramePageCutShort, TheLensCombinationsUnreadListNoFrame) {
  fitsAndOther();
  Frame& p = page->make();
  p.getFrameData();
  p.changeFilter();
  page->host.productR = std::make_shared<catalogue::LensProduct>();
  page->host.productR->cLensCode = "1234";
  // Emptied after changeFilter(), whose refill had no lens code yet, so the fillBrowser() below is
  // the first to need the combinations.
  emptyIndex("PACKAGE");
  ::orv::test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    p.fillBrowser();
  }
  // A failed catalogue read keeps the old rows, but unread combinations clear the list: frames
  // left standing would pass for fitting ones.
  EXPECT_TRUE(p.lEmpty);
  EXPECT_EQ(models(p), Models{""});
  ASSERT_EQ(boxes->texts().size(), 1u) << "one box, not one per frame";
  EXPECT_NE(boxes->texts()[0].find("PACKAGE"), std::string::npos) << boxes->texts()[0];
}

// ---- SQL catalogue -------------------------------------------------------------------

class SqlFramePage : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // After a skip or a failure nothing below is built, yet TearDown() still runs; it therefore
    // has to cope with a null page, sink and connection.
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    fixture = std::make_unique<test::UiFixture>();
    page = std::make_unique<Page>(*fixture, lens);
    pub().oSQLConnection = connect();
    messages = std::make_shared<test::RecordingMessageSink>();
    sink = std::make_unique<platform::ScopedMessageSink>(messages);
  }
  void TearDown() override {
    // The page goes before the connection it reads through, and the fixture's folder after both.
    page.reset();
    sink.reset();
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    fixture.reset();
    DbTest::TearDown();
  }
  void frames(int count, const std::string& supplier = "SUN") {
    // The seq_1_to_N table yields the rows without a loop. Row 7 for SUN becomes frame SUN00007
    // with model M00007; numbering restarts for a second supplier, so models repeat between
    // suppliers.
    ASSERT_TRUE(db_->exec(
        "INSERT INTO sales_frame (FrameNo, FSupplier, ModelCode, PatLength, Dbl, FTyp, ETyp) "
        "SELECT CONCAT('" +
        supplier + "', LPAD(seq, 5, '0')), '" + supplier +
        "', CONCAT('M', LPAD(seq, 5, '0')), 50, 18, '1', '1' FROM seq_1_to_" + std::to_string(count)));
  }
  bool ready() const { return !IsSkipped() && !HasFatalFailure(); }

  std::string lens = "[MEROVANT]\r\nDATAACCESS=SQL\r\n";
  std::unique_ptr<test::UiFixture> fixture;
  std::unique_ptr<Page> page;
  std::shared_ptr<test::RecordingMessageSink> messages;
  std::unique_ptr<platform::ScopedMessageSink> sink;
};

TEST_F(SqlFramePage, LoadedCatalogueAndAFailedReadThatIsTriedAgain) {
  if (!ready()) return;
  frames(3);
  Frame& p = page->make();
  p.getFrameData();
  EXPECT_TRUE(page->host.read_);
  EXPECT_EQ(models(p), (Models{"M00001", "M00002", "M00003"}));
  // The column value 50 is shown with one decimal.
  EXPECT_EQ(p.aFrameB[0][2].text(), "50.0");
  EXPECT_EQ(p.aFrameB[0][3].text(), "18.0");
  EXPECT_TRUE(messages->texts().empty());

  page->host.read_ = false;
  // Dropping the table makes the next read fail at the server while the page still shows the three
  // rows from before.
  ASSERT_TRUE(db_->exec("DROP TABLE sales_frame"));
  p.getFrameData();
  EXPECT_FALSE(page->host.read_) << "read again at the next visit";
  EXPECT_EQ(models(p), (Models{"M00001", "M00002", "M00003"})) << "the list stays as it was";
  EXPECT_EQ(messages->texts().size(), 1u);
}

TEST_F(SqlFramePage, PagesCountTheRowsOfTheWholeStatement) {
  if (!ready()) return;
  frames(1234);
  frames(3, "TUV");
  lens += "[SQL]\r\nPAGING=YES\r\n[SELECTION]\r\nROWPAGE=500\r\n";
  // The paging settings were added after SetUp(), so the Page is built again to write them.
  page = std::make_unique<Page>(*fixture, lens);
  Frame& p = page->make();
  ASSERT_TRUE(p.lPaging);
  EXPECT_TRUE(page->host.read_);
  // From here on this name hides the frames() helper, so rows have to be inserted above.
  const std::string frames = config::text(7322);
  EXPECT_EQ(ui::caption(p.Count), frames + " 1 - 500 / 1237");
  struct Step {
    const char* action;
    const char* count;
    const char* first;
  };
  // The steps build on one another. With 500 rows a page, 1237 rows make two full pages and one of
  // 237, so the last starts at 2 * 500 + 1 = 1001. NXT on the last page and PRV on the first stay
  // where they are.
  const Step steps[] = {{"NXT", " 501 - 1000 / 1237", "M00501"},
                        {"LST", " 1001 - 1237 / 1237", "M01001"},
                        {"NXT", " 1001 - 1237 / 1237", "M01001"},
                        {"FST", " 1 - 500 / 1237", "M00001"},
                        {"PRV", " 1 - 500 / 1237", "M00001"}};
  for (const Step& s : steps) {
    p.fillBrowserNew(s.action);
    EXPECT_EQ(ui::caption(p.Count), frames + s.count) << s.action;
    // Row 1001 is M01001, so the three TUV frames sort behind the SUN frames and not among the low
    // model numbers.
    EXPECT_EQ(models(p).front(), s.first) << s.action;
    EXPECT_EQ(p.aKeyB.size(), p.aFrameB.size());
    EXPECT_EQ(p.aSuppB.size(), p.aFrameB.size()) << "the shown lists stay parallel";
  }
  EXPECT_TRUE(p.aSupp.empty()) << "the all-rows list is not written by a page";

  // A supplier chosen: bound into both the count and the page.
  p.CBSupplier->setKey(platform::Value("TUV"));
  p.fillBrowserNew("INIT");
  EXPECT_EQ(ui::caption(p.Count), frames + " 1 - 3 / 3");
  // A model typed with a quote, a backslash and a wildcard finds nothing and breaks nothing.
  ui::setCaption(p.ModelNumber, "O'\\%");
  p.fillBrowserNew("INIT", "C");
  EXPECT_EQ(ui::caption(p.Count), frames + " 0 - 0 / 0");
  EXPECT_TRUE(p.lEmpty);
  // -1 is what nError holds when the statement ran without an error, so the typed characters
  // reached the server as data.
  EXPECT_EQ(p.oSelect->nError, -1) << p.oSelect->cErrorText;
  // The model kept while a box rebuilds the statement; a part of a model narrows.
  ui::setCaption(p.ModelNumber, "0000");
  p.fillBrowserNew("INIT", "C");
  // TUV is still chosen, so the part 0000 finds its M00001 to M00003.
  EXPECT_EQ(ui::caption(p.Count), frames + " 1 - 3 / 3");
  p.CBSupplier->setData(1);
  p.fillBrowserNew("INIT");
  // Entry 1 lifts the supplier filter: nine SUN models and three TUV models contain 0000, while
  // M00010 does not.
  EXPECT_EQ(ui::caption(p.Count), frames + " 1 - 12 / 12") << "M00001 ... M00009 of both suppliers";
  // A heading click sorts on the server from the first page.
  emit p.oBrow->horizontalHeader()->sectionClicked(1);
  // Sections count from zero, so section 1 is the model column. The first click sorts ascending,
  // this second one descending.
  emit p.oBrow->horizontalHeader()->sectionClicked(1);
  // The two blanks are right: the column's sort entry ends in a blank of its own.
  EXPECT_EQ(p.cStmtSort, " order by 7  desc");
  EXPECT_EQ(models(p).front(), "M00009");
}

}  // namespace
}  // namespace orv::windows::shape
