// The page-layout print object on a recording device: page starts, fonts,
// the kinds of items, lists over continuation pages, texts and barcodes.
// End-to-end pages through the PDF printer are in XG_PrintPdfTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassRegistry.h"
#include "print/XG_Print.h"
#include "support/CallByName.h"
#include "support/TempDir.h"
#include "uisupport/RecordingSpace.h"

namespace orv::print {
namespace {

using platform::Value;

// A printer that writes its page starts into the calls of its recording space.
class RecordingDevice : public PrintDevice {
 public:
  // The space has the size of the printable area given by paperSize: 2050 - 50 = 2000 wide and
  // 2920 - 50 = 2870 high. The wiping box of later pages is compared with these numbers.
  RecordingDevice() : space(std::make_shared<test::RecordingSpace>(2000, 2870)) {}
  std::vector<double> paperSize() const override { return {2100, 2970, 50, 50, 2050, 2920}; }
  bool startDoc(std::string_view name) override {
    space->note("startDoc " + std::string(name));
    open = true;
    return true;
  }
  // Noted in either case, but it succeeds only while a document is open.
  bool newPage() override {
    space->note("newPage");
    return open;
  }
  bool endDoc() override {
    space->note("endDoc");
    open = false;
    return true;
  }
  bool isPrinting() const override { return open; }
  // Hands out the same space each time, so a second job on this device writes into the same list
  // of calls.
  std::shared_ptr<ui::PresentationSpace> openSpace() override { return space; }

  // Shared ownership lets a test read the calls after the job has given up its page.
  std::shared_ptr<test::RecordingSpace> space;
  bool open = false;
};

Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }
Value pt(double x, double y) { return arr({x, y}); }

// Keeps the calls that begin with the prefix, in their order. The blank at the end of a prefix
// matters: "line " leaves out the lineAttrs calls, which "line" would take in.
std::vector<std::string> matching(const std::vector<std::string>& calls, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

class XG_PrintTest : public testing::Test {
 protected:
  // The log hook goes in before the job exists, so lines logged during construction are caught
  // too. The final clear drops the calls recorded up to then, and each test starts from an empty
  // list.
  void SetUp() override {
    previousLog = platform::setRuntimeLogHook([this](std::string_view l) { log.emplace_back(l); });
    savedCodePage = pub().nPubCodePage;
    pub().nPubCodePage = 0;  // fonts by compound name
    device = std::make_shared<RecordingDevice>();
    job = std::make_shared<XG_Print>(device);
    // A plain pointer is enough because the device member keeps the space alive, even after the
    // job has released its own oPS.
    ps = device->space.get();
    ps->clear();
  }
  // Both settings outlive the fixture. The hook also holds this, so it has to go before the object
  // does.
  void TearDown() override {
    platform::setRuntimeLogHook(previousLog);
    pub().nPubCodePage = savedCodePage;
  }
  const std::vector<std::string>& calls() const { return ps->calls(); }
  std::vector<std::string> strings() const { return matching(calls(), "string "); }
  // Rows of one-column texts "r1", "r2" ...
  static Value rows(int n) {
    platform::Array a;
    for (int i = 1; i <= n; ++i) a.push_back(arr({"r" + std::to_string(i)}));
    return Value::newArray(std::move(a));
  }

  std::vector<std::string> log;
  platform::RuntimeLogHook previousLog;
  int savedCodePage = 0;
  std::shared_ptr<RecordingDevice> device;
  std::shared_ptr<XG_Print> job;
  test::RecordingSpace* ps = nullptr;
};

// The first page comes with startDoc and needs neither newPage nor wiping. Each later page calls
// newPage and then fills the whole area with colour 0. The name "Order 17" on the second page has
// no effect because the document is already open.
TEST_F(XG_PrintTest, FirstPageStartsTheDocumentLaterPagesAreWiped) {
  job->printPage();
  job->printPage(Value(), false, "Order 17");
  job->printPage();
  const std::vector<std::string> expected = {
      "startDoc Quorvane Print Job", "newPage", "areaAttrs {0,NIL,NIL,NIL,NIL}",
      "box {0, 0} {2000, 2870} 1",   "newPage", "areaAttrs {0,NIL,NIL,NIL,NIL}",
      "box {0, 0} {2000, 2870} 1",
  };
  EXPECT_EQ(calls(), expected);
  EXPECT_EQ(job->pageCount(), 3);

  // A name that is empty or all blanks falls back to the default title.
  for (const char* name : {"", "   "}) {
    auto other = std::make_shared<RecordingDevice>();
    XG_Print(other).printPage(Value(), false, name);
    EXPECT_EQ(matching(other->space->calls(), "startDoc"),
              std::vector<std::string>{"startDoc Quorvane Print Job"})
        << "\"" << name << "\"";
  }
  auto named = std::make_shared<RecordingDevice>();
  XG_Print(named).printPage(Value(), false, "Order 17");
  EXPECT_EQ(matching(named->space->calls(), "startDoc"), std::vector<std::string>{"startDoc Order 17"});
}

TEST_F(XG_PrintTest, KindsAreMatchedExactly) {
  struct Case {
    Value kind;
    Value text;
    size_t strings;
  };
  // For VAR the text is a one-based index into the page data, which here holds a string and a NIL.
  // NIL and an index past the end draw nothing. DAT needs no text, as it prints the date.
  const Case cases[] = {
      {"FIX", "Fixed", 1}, {"fix", "Fixed", 0},  {"FIX ", "Fixed", 0},
      {"PAG", "Page", 0},  {"FIX", Value(), 0},  {"XYZ", "Other", 0},
      {Value(), "Nil", 0}, {"VAR", 1.0, 1},      {"VAR", 2.0, 0},  // data entry 2 is NIL
      {"VAR", 9.0, 0},                                             // beyond the data
      {"DAT", Value(), 1}, {"PAGE", "Seite", 1},
  };
  for (const Case& c : cases) {
    // Items stay in the job after a page, so without the reset the earlier cases would be printed
    // and counted again.
    job->resetItem();
    job->addText(c.text, pt(100, 200), c.kind, "10.Arial");
    ps->clear();
    job->printPage(arr({"from data", Value()}));
    EXPECT_EQ(strings().size(), c.strings) << test::shown(c.kind) << " " << test::shown(c.text);
  }
}

TEST_F(XG_PrintTest, TextsOfEachKind) {
  // DAT prints the current date, so the clock is held at a known day.
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 18), 10, 0);
  platform::setDateFormat("dd.mm.yyyy");
  job->addText("Fixed", pt(100, 2550), "FIX");
  job->addText(1.0, pt(100, 2500), "VAR");
  job->addText(Value(), pt(100, 2450), "DAT");
  job->addPageNo("Seite", pt(1700, 120));
  job->printPage(arr({"Order 4711"}));
  // The page number takes three places after a separating blank, which puts three blanks between
  // "Seite" and 1.
  const std::vector<std::string> expected = {
      "string {100, 2550} \"Fixed\"",
      "string {100, 2500} \"Order 4711\"",
      "string {100, 2450} \"18.12.2026\"",
      "string {1700, 120} \"Seite   1\"",
  };
  EXPECT_EQ(strings(), expected);
}

// The count runs over one job of 1000 pages. Numbers are right-aligned in three places, and 1000
// widens the text instead of losing a digit.
TEST_F(XG_PrintTest, PageNumbersFillThreePlacesAndGrowBeyond) {
  job->addPageNo("Page", pt(10, 10));
  std::map<int, std::string> shown;
  for (int page = 1; page <= 1000; ++page) {
    // Cleared for each page so that the single string found belongs to the current page number.
    ps->clear();
    job->printPage();
    const auto s = strings();
    ASSERT_EQ(s.size(), 1u);
    shown[page] = s[0];
  }
  EXPECT_EQ(shown[7], "string {10, 10} \"Page   7\"");
  EXPECT_EQ(shown[999], "string {10, 10} \"Page 999\"");
  EXPECT_EQ(shown[1000], "string {10, 10} \"Page 1000\"");
}

TEST_F(XG_PrintTest, TextAlignmentAngleAndColour) {
  const auto box = ps->textBox("Total");
  // The expected start points are computed from the space's own text box, so the test does not
  // depend on the metrics of the installed font. Corners 0 and 2 lie on opposite sides of the box.
  const double width = box[2].x - box[0].x;
  ps->clear();
  struct Case {
    Value align;
    double startX;
  };
  // R ends the text at x = 1800 and M centres it there. NIL and the lower-case "r" both start at
  // x, as L does.
  const Case cases[] = {
      {"R", 1800 - width}, {"M", 1800 - width / 2}, {"L", 1800}, {Value(), 1800}, {"r", 1800}};
  for (const Case& c : cases) {
    ps->clear();
    job->printText("Total", {1800, 2550}, c.align);
    const auto s = strings();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], "string " + test::shownPoint({c.startX, 2550}) + " \"Total\"") << test::shown(c.align);
  }
  // A colour other than the default, so that the check below can tell restoring the caller's
  // colour from resetting it.
  ps->setColor(5);
  ps->clear();
  job->printText("Turned", {100, 100}, Value(), 90.0, 3.0);
  ASSERT_GE(calls().size(), 3u);
  // The first field is the text colour and the sixth the direction; 90 degrees is the vector
  // {0,100}.
  EXPECT_EQ(calls()[0], "stringAttrs {3,NIL,NIL,NIL,NIL,{0,100},NIL,NIL,NIL,NIL,NIL,NIL}");
  EXPECT_EQ(ps->stringColor(), 5);
  // Direction and colour are put back after the text, otherwise the next text would come out
  // turned.
  EXPECT_EQ(ps->direction(), (ui::PagePoint{1, 0}));
  // An angle of 0 counts as no angle: the attributes are still set, but with NIL in each field.
  for (const Value& angle : {Value(), Value(0.0)}) {
    ps->clear();
    job->printText("Flat", {100, 100}, Value(), angle);
    EXPECT_EQ(calls()[0], "stringAttrs {NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL}");
  }
}

// The vector is 100 × cosine and 100 × sine, cut to whole numbers: 45 degrees gives 70.7 and
// therefore 70, not 71. Negative angles turn the other way, so -90 equals 270.
TEST_F(XG_PrintTest, DirectionOfAnAngle) {
  const std::pair<double, const char*> cases[] = {
      {0, "{100,0}"},    {90, "{0,100}"}, {180, "{-100,0}"},
      {270, "{0,-100}"}, {45, "{70,70}"}, {-90, "{0,-100}"},
  };
  for (const auto& [angle, expected] : cases)
    EXPECT_EQ(test::shown(XG_Print::getGraAsAngle(angle)), expected) << angle;
}

TEST_F(XG_PrintTest, FontsAreMadeOnceAndSetOnlyWhenTheNameChanges) {
  job->addText("a", pt(0, 0), "FIX", "10.Arial");
  job->addText("b", pt(0, 0), "FIX", "10.Arial");
  job->addText("c", pt(0, 0), "FIX");
  job->addText("d", pt(0, 0), "FIX", "12.Arial Fett");
  job->addText("e", pt(0, 0), "FIX", "10.Arial");
  job->printPage();
  job->printPage();
  // Page 1: 10, default, 12 bold, 10; page 2 starts with 10 still set.
  const auto fonts = matching(calls(), "font ");
  // Page 1 sets four fonts, as the second text repeats the first one's name. Page 2 begins with
  // "10.Arial" still set and needs three more.
  EXPECT_EQ(fonts.size(), 7u);
  // Each name is loaded once. The default font stands first although the first item asks for
  // another one.
  EXPECT_EQ(job->aFont, (std::vector<std::string>{"8.Arial", "10.Arial", "12.Arial Fett"}));
  // This name is what the next font request is compared with, and it carries over from page to
  // page.
  EXPECT_EQ(job->cOldFont.text(), "10.Arial");
}

// An item sets the attributes it was given and puts them back afterwards. The first line has none
// and makes no attribute call at all. The box with mode 2 draws without area attributes although a
// colour is passed; modes 3 and 1 set them before the box and reset them after it.
TEST_F(XG_PrintTest, LinesBoxesAndBitmapsSetTheirOwnAttributesOnly) {
  job->addLine(pt(0, 0), pt(100, 0));
  job->addLine(pt(0, 10), pt(100, 10), 2.0);
  job->addBox(pt(0, 0), pt(50, 50), 2.0, 4.0);
  job->addBox(pt(0, 0), pt(50, 50), 3.0, 4.0, 9.0);
  job->addBox(pt(0, 0), pt(50, 50), 1.0);
  // The position is the image's upper left corner: with a height of 130 it reaches from 2700 down
  // to 2570. The two bitmaps after it draw nothing and log one line each.
  job->addBitMap(5.0, pt(100, 2700));
  job->addBitMap(4711.0, pt(100, 2700));
  job->addBitMap("missing.bmp", pt(100, 2700));
  job->printPage();
  const std::vector<std::string> expected = {
      "startDoc Quorvane Print Job",
      "line {0, 0} {100, 0}",
      "lineAttrs {NIL,NIL,NIL,2,NIL}",
      "line {0, 10} {100, 10}",
      "lineAttrs {-1,0,1,0,0}",
      "box {0, 0} {50, 50} 2",
      "areaAttrs {4,NIL,NIL,NIL,9}",
      "box {0, 0} {50, 50} 3",
      "areaAttrs {-1,0,0,0,0}",
      "areaAttrs {NIL,NIL,NIL,NIL,NIL}",
      "box {0, 0} {50, 50} 1",
      "areaAttrs {-1,0,0,0,0}",
      "image 240x130 {100, 2570} {340, 2700}",
  };
  EXPECT_EQ(calls(), expected);
  EXPECT_EQ(log.size(), 2u);  // the two bitmaps that do not load
}

// Columns are laid side by side from x = 100, so the third one ends at 100 + 100 + 400 + 200 =
// 800. A title aligned to the right ends 30 units inside that edge.
TEST_F(XG_PrintTest, HeadingsPlaceTitlesByTheirColumns) {
  const Value columns =
      arr({arr({"Pos", 100.0, "L"}), arr({"Text", 400.0, "M"}), arr({"Price", 200.0, "R"})});
  job->addHead(pt(100, 2400), columns);
  job->printPage();
  const auto box = ps->textBox("Price");
  const std::vector<std::string> s = strings();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], "string {100, 2400} \"Pos\"");
  EXPECT_EQ(s[2],
            "string " + test::shownPoint({100 + 700 - 30 - (box[2].x - box[0].x), 2400}) + " \"Price\"");
}

// Rows per page are height / pitch: 100 / 10 = 10 for the first list and 50 / 10 = 5 for the
// second, while the third has no height and never breaks. One printPage call goes on until the
// longest list is done, here three pages.
TEST_F(XG_PrintTest, ListsContinueOnPagesOfTheirOwn) {
  // 25 rows, 10 to a page; a second list breaks too; a third finishes on page 1.
  const Value col = arr({arr({"Row", 300.0, "L"})});
  job->addText("Header", pt(100, 2700), "FIX");
  job->addList(1.0, pt(100, 2000), col, 10.0, 100.0);
  job->addList(2.0, pt(800, 2000), col, 10.0, 50.0);
  job->addList(3.0, pt(1400, 2000), col, 10.0, Value());
  job->printPage(arr({rows(25), rows(12), rows(40)}));
  EXPECT_EQ(job->pageCount(), 3);
  // Two and not three, because the first page comes with startDoc.
  EXPECT_EQ(matching(calls(), "newPage").size(), 2u);
  // Each page repeats the header; rows per page: list 1 10/10/5, list 2 5/5/2, list 3 40/0/0.
  const auto s = strings();
  EXPECT_EQ(std::count(s.begin(), s.end(), "string {100, 2700} \"Header\""), 3);
  // Three headers and each row exactly once: a finished list must not start over on the pages the
  // others still need.
  EXPECT_EQ(s.size(), 3u + 25 + 12 + 40);
  const auto& items = *job->aItem;
  // Field 7 of a list item holds the next row to print, so after 25 rows it is 26. The header text
  // is item 0, which makes the first list item 1.
  EXPECT_EQ((*items[1].array())[7].number(), 26);
  EXPECT_EQ((*items[2].array())[7].number(), 13);
  EXPECT_EQ((*items[3].array())[7].number(), 41);
  // Row 11 opens page 2 one pitch below the list's y.
  EXPECT_NE(std::find(s.begin(), s.end(), "string {100, 1990} \"r11\""), s.end());
  // Row n sits n pitches below the list's y: 2000 - 40 × 10 = 1600.
  EXPECT_NE(std::find(s.begin(), s.end(), "string {1400, 1600} \"r40\""), s.end());

  // The next page without continuation starts every list at its first row.
  ps->clear();
  job->resetItem();
  job->addList(1.0, pt(100, 2000), col, 10.0, 100.0);
  job->printPage(arr({rows(3)}));
  EXPECT_EQ(strings().front(), "string {100, 1990} \"r1\"");
}

TEST_F(XG_PrintTest, ListEdgeCases) {
  const Value col = arr({arr({"Row", 300.0, "L"})});
  struct Case {
    const char* name;
    Value data;
    Value maxHeight;
    int pages;
  };
  // A height smaller than the pitch still lets one row through on each page, otherwise the job
  // would never end. Ten rows of pitch 10 fill a height of 100 exactly, and a new page follows
  // only if rows are left. Data that holds no list still gives one page.
  const Case cases[] = {
      {"height below one pitch: a row per page", arr({rows(4)}), 5.0, 4},
      {"last row reaches the height: no further page", arr({rows(10)}), 100.0, 1},
      {"no height: never breaks", arr({rows(500)}), Value(), 1},
      {"absent list", arr({}), 100.0, 1},
      {"no data at all", Value(), 100.0, 1},
      {"list not an array", arr({"text"}), 100.0, 1},
  };
  for (const Case& c : cases) {
    // Each case has its own device and job, so the page count starts at zero.
    auto device2 = std::make_shared<RecordingDevice>();
    XG_Print p(device2);
    p.addList(1.0, pt(100, 2000), col, 10.0, c.maxHeight);
    p.printPage(c.data);
    EXPECT_EQ(p.pageCount(), c.pages) << c.name;
  }
}

TEST_F(XG_PrintTest, ZebraBandsStartOnEveryPage) {
  const Value cols = arr({arr({"A", 300.0, "L"}), arr({"B", 200.0, "R"})});
  // A height of 120 at pitch 40 holds three rows, so five rows split into 3 and 2. The last
  // argument switches the bands on.
  job->addList(1.0, pt(100, 2000), cols, 40.0, 120.0, Value(), true);
  platform::Array data;
  for (int i = 0; i < 5; ++i) data.push_back(arr({"a", "b"}));
  job->printPage(arr({Value::newArray(data)}));
  // Pages of 3 and 2 rows: bands on rows 1 and 3, then on row 1 of page 2.
  const auto bands = matching(calls(), "box {80,");
  // Row 1 has its text at 2000 - 40 = 1960, and its band runs from 10 below to 30 above it.
  // Across, it goes from 20 left of the list to 5 past the columns: 100 + 300 + 200 + 5 = 605. The
  // alternation starts afresh on page 2, so row 4 gets a band there.
  const std::vector<std::string> expected = {
      "box {80, 1950} {605, 1990} 1",
      "box {80, 1870} {605, 1910} 1",
      "box {80, 1950} {605, 1990} 1",
  };
  EXPECT_EQ(bands, expected);
  EXPECT_EQ(matching(calls(), "areaAttrs {31909606,").size(), 3u);

  ps->clear();
  // A second job on the same device records into the same space, hence the clear just before.
  XG_Print plain(device);
  // The text "YES" is not a logical true and switches no bands on.
  plain.addList(1.0, pt(100, 2000), arr({arr({"A", 300.0, "L"})}), 40.0, Value(), Value(), "YES");
  plain.printPage(arr({Value::newArray(data)}));
  EXPECT_TRUE(matching(calls(), "box {80,").empty());
}

// ---- Barcodes ---------------------------------------------------------------

class XG_PrintBarcodeTest : public XG_PrintTest {
 protected:
  // The base class goes first, as it creates the device and the job. The working directory has to
  // change before the settings file is written and opened by its bare name.
  void SetUp() override {
    XG_PrintTest::SetUp();
    // Settings files are program paths: the test's folder is the program's.
    cwd = std::make_unique<test::ScopedCwd>(dir.path());
    dir.write("LAYOUT.INI", "");
    ini = std::make_shared<config::TIniFile>("LAYOUT.INI");
    set("_TYPE", "2OF5");
    set("_LEN", "10");
    set("_WIDTH", "100");
    set("_HEIGHT", "80");
  }
  void set(const std::string& key, const std::string& value) {
    // The keys carry the name ORDER in front. The tests pass that name to printBarcode directly,
    // or as the BCD_ORDER field of a list column.
    ini->SetString("LABELS", "ORDER" + key, value);
  }
  // The bars' x extent from the clearing boxes the block mode draws.
  std::string clearing() const {
    // The first box of a barcode is the strip just below the bars. An empty result means that no
    // bars were drawn.
    const auto boxes = matching(calls(), "box ");
    return boxes.empty() ? std::string() : boxes.front();
  }

  test::TempDir dir;
  // Declared after dir and so destroyed before it: the process leaves the folder before the folder
  // is removed.
  std::unique_ptr<test::ScopedCwd> cwd;
  std::shared_ptr<config::TIniFile> ini;
};

TEST_F(XG_PrintBarcodeTest, BarAreaWidthOffsetAndText) {
  // 10 digits of interleaved 2 of 5: 4 + 5 × 14 + 4 = 78 modules.
  struct Case {
    const char* width;
    const char* minWidth;
    double moduleWidth;
  };
  // A _WIDTH of 50 gives 500 units, and 500 / 78 is 6 whole units per module. A _MINWIDTH of 400
  // brings the width of 100 down from 10 to 400 / 78 = 5. Text that is not a number counts as 0,
  // and then no bars are drawn.
  const Case cases[] = {{"100", nullptr, 10}, {"50", nullptr, 6}, {"100", "400", 5}, {"100", "abc", 0}};
  for (const Case& c : cases) {
    set("_WIDTH", c.width);
    set("_MINWIDTH", c.minWidth ? c.minWidth : "");
    // The key has to be absent for the default to apply; the empty value written just before is
    // not the same as no key.
    if (!c.minWidth) ini->DeleteKey("LABELS", "ORDER_MINWIDTH");
    ps->clear();
    // A new array for each call, because printBarcode moves the position it is given.
    const Value pos = pt(100, 500);
    job->printBarcode(ini, "LABELS", pos, "4711", "ORDER");
    // One unit past the last module, as in the block mode of the barcode class: ten units per
    // module end at 100 + 780 + 1 = 881.
    const double right = 100 + 78 * c.moduleWidth + 1;
    if (c.moduleWidth > 0)
      EXPECT_EQ(clearing(), "box {100, 495} " + test::shownPoint({right, 500}) + " 3") << c.width;
    else
      EXPECT_EQ(clearing(), "") << "a zero width draws no bars";
    // The text is written all the same.
    EXPECT_EQ(strings(), std::vector<std::string>{"string {130, 470} \"0 0 0 0 0 0 4 7 1 1 \""}) << c.width;
  }
  set("_MINWIDTH", "850");
  set("_OFFSET", "100");
  set("_TEXTOFFSET", "20");
  ps->clear();
  const Value pos = pt(100, 500);
  job->printBarcode(ini, "LABELS", pos, "4711", "ORDER");
  // The offset is added to the caller's own array, so passing the same array twice would shift the
  // second barcode again.
  EXPECT_EQ(test::shown(pos), "{200,500}");
  // A whole number is the same order number as its text.
  const std::vector<std::string> asText = calls();
  // "4711" and 4711.0 have to produce identical calls. Both are filled with zeros to the ten
  // places of _LEN and written with a blank after each digit.
  ps->clear();
  job->printBarcode(ini, "LABELS", pt(100, 500), 4711.0, "ORDER");
  EXPECT_EQ(calls(), asText);
  EXPECT_EQ(clearing(), "box {200, 495} {981, 500} 3");
  // _TEXTOFFSET counts in both directions from the shifted position: 200 + 20 = 220 and 500 - 20 =
  // 480.
  EXPECT_EQ(strings(), std::vector<std::string>{"string {220, 480} \"0 0 0 0 0 0 4 7 1 1 \""});
}

TEST_F(XG_PrintBarcodeTest, TextSwitchesAndRotation) {
  set("_PRINTTEXT", "NO");
  job->printBarcode(ini, "LABELS", pt(100, 500), "4711", "ORDER");
  EXPECT_TRUE(strings().empty());
  EXPECT_FALSE(matching(calls(), "line ").empty());

  set("_PRINTTEXT", "maybe");  // neither YES nor NO: the default, printed
  set("_ROTATE", "YES");
  set("_TEXTFONT", "10.Arial Fett");
  ps->clear();
  job->printBarcode(ini, "LABELS", pt(100, 500), "4711", "ORDER");
  // Asserted because end() - 4 on a shorter list would point before its start.
  ASSERT_GE(calls().size(), 4u);
  // The text comes after the bars, so the last four calls are its font, the turned direction, the
  // string and the direction set back.
  const std::vector<std::string> tail(calls().end() - 4, calls().end());
  const std::vector<std::string> expected = {
      "font Arial 35.277777778/0 bold",
      "stringAttrs {NIL,NIL,NIL,NIL,NIL,{-100,0},NIL,NIL,NIL,NIL,NIL,NIL}",
      "string {860, 470} \"0 0 0 0 0 0 4 7 1 1 \"",
      "stringAttrs {NIL,NIL,NIL,NIL,NIL,{1,0},NIL,NIL,NIL,NIL,NIL,NIL}",
  };
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(ps->direction(), (ui::PagePoint{1, 0}));

  // Bars too narrow: no bars, and the turned text goes by the module count
  // the size array then holds (78), as the layout print control places it.
  set("_WIDTH", "5");
  ps->clear();
  job->printBarcode(ini, "LABELS", pt(100, 500), "4711", "ORDER");
  EXPECT_TRUE(matching(calls(), "line ").empty());
  // The turned text starts 90 units before the right end of the bar area: 100 + 78 - 90 = 88 here,
  // and 100 + 850 - 90 = 860 in the case above.
  EXPECT_EQ(strings(), std::vector<std::string>{"string {88, 470} \"0 0 0 0 0 0 4 7 1 1 \""});
}

TEST_F(XG_PrintBarcodeTest, FontIsSetAgainAfterABarcodeText) {
  // A list row: barcode cell, then a text cell in the list's font.
  const Value cols = arr({arr({"Code", 1000.0, "L", "BCD_ORDER"}), arr({"Text", 300.0, "L"})});
  job->addList(1.0, pt(100, 2000), cols, 150.0, Value(), "10.Arial");
  // Uses the list's font name on purpose. If that name still counted as current after the barcode
  // text, setting it would be skipped and this text would come out in the barcode's font.
  job->addText("After", pt(100, 100), "FIX", "10.Arial");
  job->printPage(arr({arr({arr({"4711", "first"}), arr({"4712", "second"})})}), false, "", ini, "LABELS");
  // The list's font, the barcode text's font in each row, and the list's
  // font set again for the text item after the list.
  const auto fonts = matching(calls(), "font ");
  ASSERT_EQ(fonts.size(), 4u);
  EXPECT_EQ(fonts.back(), fonts.front());
  EXPECT_NE(fonts[1], fonts.front());
  EXPECT_EQ(strings().back(), "string {100, 100} \"After\"");
  EXPECT_EQ(job->cOldFont.text(), "10.Arial");
}

TEST_F(XG_PrintBarcodeTest, WithoutSettingsBarcodeCellsStayEmptyWithOneLogLine) {
  const Value cols = arr({arr({"Code", 1000.0, "L", "BCD_ORDER"}), arr({"Text", 300.0, "L"})});
  job->addList(1.0, pt(100, 2000), cols, 150.0);
  const Value data = arr({arr({arr({"4711", "first"}), arr({"4712", "second"})})});
  // No settings object is passed. Two pages with two barcode cells each make four empty cells but
  // a single log line, while the text cells beside them are printed as usual.
  job->printPage(data);
  job->printPage(data);
  EXPECT_TRUE(matching(calls(), "line ").empty());
  EXPECT_EQ(strings().size(), 4u);
  EXPECT_EQ(log.size(), 1u);
}

// ---- Object ------------------------------------------------------------------

TEST_F(XG_PrintTest, PrintAllEndsTheJobAndReleasesThePage) {
  job->addText("x", pt(0, 0), "FIX");
  // NIL data still prints one page, whereas the empty array below prints none and so never opens a
  // document that would have to be ended.
  job->printAll(Value());
  EXPECT_EQ(job->pageCount(), 1);
  EXPECT_EQ(matching(calls(), "endDoc").size(), 1u);
  EXPECT_EQ(job->oPS, nullptr);

  auto other = std::make_shared<RecordingDevice>();
  XG_Print empty(other);
  empty.printAll(Value::newArray({}));
  EXPECT_EQ(empty.pageCount(), 0);
  EXPECT_TRUE(matching(other->space->calls(), "startDoc").empty());
  EXPECT_TRUE(matching(other->space->calls(), "endDoc").empty());
  EXPECT_EQ(empty.oPS, nullptr);

  auto kept = std::make_shared<RecordingDevice>();
  XG_Print keep(kept);
  keep.printPage();
  // With false the document is ended but the page object stays with the job; printAll above
  // releases it.
  keep.stopPrint(false);
  EXPECT_NE(keep.oPS, nullptr);
  EXPECT_FALSE(kept->open);
  // A released object prints nothing more and does not fail.
  keep.destroy();
  // After destroy the call returns without drawing, and the page count stays at 1.
  keep.printPage();
  EXPECT_EQ(keep.pageCount(), 1);
}

// Cells are addressed by item, row and column, all counted from 1. The table is the second item,
// so it is reached with 2.
TEST_F(XG_PrintTest, CellGeometryOfPrintedTablesOnly) {
  job->addText("x", pt(0, 0), "FIX");
  job->addTable(1.0, pt(100, 2000));
  // A reference into the job's own item. The two arrays appended by hand are the cell positions
  // and then the cell sizes that the getters read.
  platform::Array& table = *(*job->aItem)[1].array();
  table.push_back(arr({arr({pt(100, 1985), pt(150, 1985)})}));
  table.push_back(arr({arr({pt(50, 15), pt(60, 15)})}));
  EXPECT_EQ(test::shown(job->getCellPos(2, 1, 2)), "{150,1985}");
  EXPECT_EQ(test::shown(job->getCellSize(2, 1, 1)), "{50,15}");
  // The getter returns a copy: writing to the result must not move the stored cell.
  Value copy = job->getCellPos(2, 1, 1);
  (*copy.array())[0] = Value(0);
  EXPECT_EQ(test::shown(job->getCellPos(2, 1, 1)), "{100,1985}");
  // In turn: an item past the end, items 0 and -1, an item that is not a table, a row past the
  // end, a column past the end, and row 0. Each gives {0,0} and no error.
  const double outside[][3] = {{3, 1, 1}, {0, 1, 1}, {-1, 1, 1}, {1, 1, 1}, {2, 2, 1}, {2, 1, 3}, {2, 0, 1}};
  for (const auto& o : outside) {
    EXPECT_EQ(test::shown(job->getCellPos(o[0], o[1], o[2])), "{0,0}") << o[0] << "/" << o[1] << "/" << o[2];
    EXPECT_EQ(test::shown(job->getCellSize(o[0], o[1], o[2])), "{0,0}");
  }
}

TEST_F(XG_PrintTest, AJobThatBreaksOffEndsItsDocument) {
  {
    // The guard takes the pointer by reference. Leaving the scope ends the document and clears job
    // itself, which is why it is null afterwards.
    ScopedPrintJob guard(job);
    job->printPage();
  }
  EXPECT_EQ(job, nullptr);
  EXPECT_FALSE(device->open);
  EXPECT_EQ(device->space->calls().back(), "endDoc");

  auto again = std::make_shared<XG_Print>(device);
  {
    ScopedPrintJob guard(again);
    again->printPage();
    // After dismiss the guard leaves both the document and the pointer alone, so the caller has to
    // end the job.
    guard.dismiss();
  }
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(device->open);
}

// Uses the object as a caller by name does, with its item list replaced from outside, and checks
// that the add methods cope with what they find there.
TEST_F(XG_PrintTest, ReachableByNameWithItemsAssignedDirectly) {
  platform::registerClass<XG_Print>();
  const platform::ObjectPtr o = platform::classes().create("XG_Print");
  ASSERT_NE(o, nullptr);
  const Value print(o);
  ASSERT_TRUE(
      platform::callMethod(print, "init", {Value(std::static_pointer_cast<PrintDevice>(device))}).ok());
  const Value page = platform::callMethod(platform::getMember(print, "oPS").value, "setPageSize").value;
  EXPECT_EQ(test::shown(page), "{{2000,2870},12}");
  // With the list set to NIL, addText has to start a new one instead of failing.
  ASSERT_TRUE(platform::setMember(print, "aItem", Value()).ok());
  ASSERT_TRUE(platform::callMethod(print, "addText", {Value("Nil list"), pt(10, 20), Value("FIX")}).ok());
  // Assigning replaces the whole list, so "Nil list" is gone, and the text added next goes behind
  // the assigned item.
  ASSERT_TRUE(platform::setMember(print, "aItem",
                                  arr({arr({"FIX", "By name", pt(10, 20), Value(), Value(), Value(), 1.0})}))
                  .ok());
  ASSERT_TRUE(platform::callMethod(print, "addText", {Value("More"), pt(10, 40), Value("FIX")}).ok());
  device->space->clear();
  const platform::EvalResult r = platform::callMethod(print, "printPage");
  ASSERT_TRUE(r.ok()) << r.error;
  const auto s = matching(device->space->calls(), "string ");
  EXPECT_EQ(s, (std::vector<std::string>{"string {10, 20} \"By name\"", "string {10, 40} \"More\""}));
  // Neither item names a font, so the default is the one font loaded.
  EXPECT_EQ(test::shown(platform::getMember(print, "aFont").value), "{8.Arial}");
  EXPECT_EQ(test::shown(platform::callMethod(print, "getGraAsAngle", {Value(90.0)}).value), "{0,100}");
  const platform::EvalResult stop = platform::callMethod(print, "stopPrint");
  ASSERT_TRUE(stop.ok()) << stop.error;
  // By name, a released page reads as NIL.
  EXPECT_TRUE(platform::getMember(print, "oPS").value.isNil());
}

TEST_F(XG_PrintTest, ItemsWithMissingFieldsDrawNothing) {
  // Assigned directly, so the items skip the add methods and reach the printing with fields too
  // few or of the wrong kind.
  job->aItem = std::make_shared<platform::Array>(platform::Array{
      arr({"FIX", "no position"}),
      arr({"LIN", Value(), arr({pt(0, 0)})}),
      arr({"BOX"}),
      arr({"HEAD", Value(), pt(0, 0)}),
      arr({"LIS", 1.0}),
      Value("not an item"),
      arr({}),
  });
  // The data does hold rows, so the list item draws nothing because of its own absent fields and
  // not for want of data.
  job->printPage(arr({rows(3)}));
  EXPECT_TRUE(strings().empty());
  EXPECT_TRUE(matching(calls(), "line ").empty());
  EXPECT_EQ(job->pageCount(), 1);
  // Bad items are logged and skipped; they neither end the page nor start another one.
  EXPECT_GE(log.size(), 3u);
}

}  // namespace
}  // namespace orv::print
