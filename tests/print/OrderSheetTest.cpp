// The standard order sheet: its set-up from settings made here, its page
// items, and whole jobs printed through the PDF printer and read back with
// poppler-utils and zbarimg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/DefaultSettings.h"
#include "config/Memofield.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Value.h"
#include "print/PdfReadBack.h"
#include "print/PrintFunctions.h"
#include "print/PrintOrder.h"
#include "print/RecordingGraphic.h"
#include "print/XG_Print.h"
#include "print/sheets/PrintOrderVqr.h"
#include "print/sheets/SheetBarcode.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/ShapeRecordFixture.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "ui/PrinterList.h"
#include "util/ValueDump.h"

namespace orv::print {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Lengths are in tenths of a millimetre. Page items count from the corner of the printable area,
// while words and pixels read back from the PDF count from the paper's edge, so read-back checks
// add this border to an item's position.
constexpr double kBorder = 50;
constexpr double kW = 2000, kH = 2870;  // the PDF printer's printable area

Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }
// Numbers go through the recorder's own formatter, so expected strings and recorded ones round
// alike.
std::string num(double v) { return test::RecordingGraphic::num(v); }

// The page items as "TAB n x,y" and "FIX text x,y font".
std::vector<std::string> items(const Value& job) {
  std::vector<std::string> out;
  // The job must hold an open XG_Print: the cast gives null for anything else and the loop reads
  // through it at once. sheetItems() therefore tests isObject() before it calls this.
  auto page = std::dynamic_pointer_cast<XG_Print>(job.object());
  for (const Value& item : *page->aItem) {
    // An item holds its kind, then a table number or a text, then the position pair, and for a
    // text the font as fourth element. The font is read only in the branch for texts.
    const platform::Array& i = *item.array();
    const platform::Array& pos = *i[2].array();
    const std::string at = num(pos[0].number()) + "," + num(pos[1].number());
    if (i[0].text() == "TAB")
      out.push_back("TAB " + num(i[1].number()) + " " + at);
    else
      out.push_back(i[0].text() + " " + i[1].text() + " " + at + " " + i[3].text());
  }
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& want) {
  for (const std::string& s : list)
    if (s == want) return true;
  return false;
}

// Gives each test a temporary folder with its own settings file, a PDF printer writing to
// sheet.pdf, and one order for both sides. Tests change the order or the settings, print, and then
// look at the page items, the recorded drawing or the finished PDF.
class StandardSheet : public testing::Test {
 protected:
  void SetUp() override {
    pub().nPubCodePage = 0;
    pub().oLang = std::make_shared<config::VQ_Language>();
    setIni("");
    order->clear();
    // The blanks around the number are deliberate: titles and barcodes are expected without them,
    // as in "Orvessa-4711".
    order->cOrdNumbH = " 4711 ";
    order->cOrdNumb = " 4711 ";
    order->cCustNumb = "4711";
    order->cReference = "Ref A";
    // Right product first, then left; drill-hole texts, markers and comparison codes are passed in
    // the same order of sides.
    products = arr({Value(std::make_shared<catalogue::LensProduct>("R")),
                    Value(std::make_shared<catalogue::LensProduct>("L"))});
  }
  void setIni(const std::string& more) {
    // The extra text lands directly behind DEVNAME, so keys given without a section, such as
    // BORDERLEFT or SCALEFORM, belong to [PRINTER]. Other keys need their own section line. Each
    // call replaces the whole file, so nothing carries over from an earlier case.
    dir.write("MEROVANT.INI", "[PRINTER]\r\nDEVNAME=PDF:" + file.string() + "\r\n" + more);
    // The settings are read again from the new file; the bare name works because the test runs
    // inside the temporary folder.
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  // The job goes in and out: nil before the first sheet, the page object while the document stays
  // open, and nil again after the last sheet. Kind "C" takes a pair of order and comparison
  // instead of the order alone.
  bool print(Value& job, bool first = true, bool last = true, const std::string& kind = "O") {
    const Value o = kind == "C" ? arr({Value(order), Value()}) : Value(order);
    return PrintOrder_VQR(o, kind, products, job, first, last);
  }
  // The items of one sheet kept open, then the job ended.
  std::vector<std::string> sheetItems(const std::string& kind = "O") {
    // The last flag stays false because a finished job is set to nil and its items could no longer
    // be read. stopPrint() then closes the document by hand. EXPECT is used since gtest's ASSERT
    // macros cannot return from a function with a result.
    Value job;
    EXPECT_TRUE(print(job, true, false, kind));
    if (!job.isObject()) return {};
    std::vector<std::string> out = items(job);
    std::dynamic_pointer_cast<XG_Print>(job.object())->stopPrint();
    return out;
  }
  // Both sides ordered with a diameter of 65, and a traced ellipse with half axes 25 and 20 mm and
  // a bridge of 18 mm. A drill hole is {x1, y1, x2, y2} in mm from the lens centre; a second point
  // of 0, 0 means a round hole, otherwise it is a slot, here from 12 to 15 mm.
  void twoSidesWithShape() {
    for (order::Order_Side* s : {order->oSideR.get(), order->oSideL.get()}) {
      s->lOrder = true;
      s->nDM1 = 65;
    }
    auto& f = *order->oForm;
    f.lForm = true;
    f.cTracerTyp = "ARRNAT";
    f.cTracerHex = test::ellipseTracerText(25, 20);
    f.nDbl = 18;
    f.oSideR->aDrillhole = arr({arr({10.0, 5.0, 0.0, 0.0}), arr({12.0, 4.0, 15.0, 4.0})}).array();
    f.oSideL->aDrillhole = arr({arr({-10.0, 5.0, 0.0, 0.0})}).array();
  }

  // Members are built in this order and destroyed in reverse. The folder must stay first, since
  // the working directory and the PDF path are taken from it.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  fs::path file = dir.path() / "sheet.pdf";
  ScopedPub values;
  ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
  std::shared_ptr<order::Order_Header> order = order::Order_Header::create();
  Value products;
};

TEST_F(StandardSheet, PlacementFollowsBordersShapeAndEdition) {
  // Both borders 0: X 100, Y = H - 230.
  const double y = kH - 230;
  // With the default border X is 100 and Y is 2640; the headline stands 66 to the right of X,
  // hence 166, and the product table lies 670 below Y at 1970.
  const std::vector<std::string> plain = sheetItems();
  ASSERT_GE(plain.size(), 6u);
  EXPECT_EQ(plain[0], "FIX L_7145 166," + num(y) + " 12.Arial Fett");
  EXPECT_EQ(plain[1], "TAB 1 160," + num(y - 50));
  EXPECT_EQ(plain[2], "TAB 2 100," + num(y - 250));
  EXPECT_EQ(plain[3], "TAB 4 100," + num(y - 480));
  EXPECT_EQ(plain[4], "TAB 5 1080," + num(y - 480));
  EXPECT_EQ(plain[5], "TAB 3 160," + num(y - 670));
  ASSERT_EQ(plain.size(), 7u);  // no shape: no shape table
  // Only the start of the footer text is compared, because more text follows the caption; its
  // place and font are looked up separately.
  EXPECT_EQ(plain[6].substr(0, 10), "FIX L_7216");
  EXPECT_NE(plain[6].find(" 160,100 7.Arial"), std::string::npos) << plain[6];

  // The wanted items must be present and the absent ones missing; other items are allowed, so a
  // case names only what its settings change.
  struct Case {
    std::string ini;
    bool shape;
    std::string kind;
    std::vector<std::string> want, absent;
  };
  // The top of the shape block is 2640 - 1250 = 1390. The drill-hole table follows 650 lower at
  // 740. On a calculation sheet the result table comes to 665, or 540 when the edging table pushes
  // it 125 down.
  const double s = y - 1250;
  const std::vector<Case> cases = {
      // Left border 50, top 0: X 50, Y = H - 80.
      {"BORDERLEFT=50\r\n",
       false,
       "O",
       {"FIX L_7145 116," + num(kH - 80) + " 12.Arial Fett", "TAB 2 50," + num(kH - 80 - 250)},
       {}},
      {"[PRODUCT]\r\nCHECK=QOD\r\n", false, "O", {"TAB 5 900," + num(y - 480)}, {}},
      {"", true, "O", {"TAB 6 80," + num(s)}, {"TAB 10 160," + num(s - 650)}},
      {"[CONFIGURATION]\r\nFRAME=YES\r\n",
       true,
       "O",
       {"TAB 6 80," + num(s), "TAB 10 160," + num(s - 650)},
       {}},
      // YAX: the shape 1050 below Y.
      {"[CONFIGURATION]\r\nTYPE=YAX\r\n", true, "O", {"TAB 6 80," + num(y - 1050)}, {}},
      // A calculation sheet without drill-hole rows: the result table right under the shape.
      {"",
       false,
       "C",
       {"FIX L_137 166," + num(y) + " 12.Arial Fett", "TAB 9 100," + num(y - 1250 - 725)},
       {}},
      // The edging table moves what follows 125 lower, not the shape.
      {"[CONFIGURATION]\r\nFRAME=YES\r\n",
       true,
       "C",
       {"TAB 6 80," + num(s), "TAB 9 100," + num(y - 125 - 1250 - 725)},
       {}},
      {"[MEROVANT]\r\nTYPE=QUZ\r\n", false, "O", {"TAB 11 1500,500"}, {}},
      {"[CONFIGURATION]\r\nTYPE=QUZ\r\n[MEROVANT]\r\nTYPE=VQR\r\n", false, "O", {}, {"TAB 11 1500,500"}},
  };
  for (const Case& c : cases) {
    setIni(c.ini);
    // Set anew for every case because the order is shared and would keep the shape of the case
    // before.
    order->oForm->lForm = c.shape;
    const std::vector<std::string> got = sheetItems(c.kind);
    for (const std::string& w : c.want) EXPECT_TRUE(contains(got, w)) << c.ini << " " << c.kind << ": " << w;
    for (const std::string& w : c.absent) EXPECT_FALSE(contains(got, w)) << c.ini << ": " << w;
    if (c.kind == "C") {
      EXPECT_EQ(got.size(), c.shape ? 10u : 8u) << c.ini;  // no drill-hole caption or tables
    }
  }
  // The six-row tables of the KIW family push the products and the shape
  // down, except the shape of YAX; QO5's fourth row the products only.
  order->oForm->lForm = true;
  // Normally the products stand at y - 670 and the shape at y - 1250. KIW moves them 150 and 100
  // down, to 1820 and 1290; QO5 moves the products 50 down, to 1920, and leaves the shape at 1390.
  for (const auto& [type, ini, products, shape] :
       std::vector<std::tuple<std::string, std::string, double, double>>{
           {"KIW", "", y - 820, y - 1350},
           {"KIW", "[CONFIGURATION]\r\nTYPE=YAX\r\n", y - 820, y - 1050},
           {"QO5", "", y - 720, y - 1250}}) {
    setIni(ini);
    order->oIndividual->cType = type;
    const std::vector<std::string> got = sheetItems();
    EXPECT_TRUE(contains(got, "TAB 3 160," + num(products))) << type << ini;
    EXPECT_TRUE(contains(got, "TAB 6 80," + num(shape))) << type << ini;
  }
  // Type and shape are reset so that the footer checks below run on the plain sheet again.
  order->oIndividual->cType = "";
  order->oForm->lForm = false;

  // YAX has no footer.
  setIni("[CONFIGURATION]\r\nTYPE=YAX\r\n");
  for (const std::string& i : sheetItems()) EXPECT_EQ(i.find("L_7216"), std::string::npos) << i;
  // JEV leaves the program out of the footer even when the version is known.
  setIni("[CONFIGURATION]\r\nTYPE=JEV\r\n");
  EXPECT_EQ(sheetItems().back().substr(0, 10), "FIX L_7216");
}

TEST_F(StandardSheet, HeadlineOfARoutedOrder) {
  order->oMemoSpecial->setLogical("INTERFACE_ROUTE_YIV", true);
  // The trailing blank belongs to the comparison: it marks the end of the text, so a longer word
  // or caption number beginning the same way would fail.
  EXPECT_EQ(sheetItems()[0].substr(0, 15), "FIX Bestellung ");
  // The calculation sheet keeps its own.
  EXPECT_EQ(sheetItems("C")[0].substr(0, 10), "FIX L_137 ");
}

TEST_F(StandardSheet, OneSheetReadsBackWithHeadlineFooterAndDrawing) {
  twoSidesWithShape();
  // The recorder must exist before the sheet is printed, as it collects the drawing calls made
  // during that print.
  test::RecordedDrawing drawing;
  Value job;
  ASSERT_TRUE(print(job));
  // A nil job shows that the document was closed, which has to happen before the PDF can be read
  // back below.
  EXPECT_TRUE(job.isNil());
  const test::PdfPages pages = test::pdfPages(file);
  EXPECT_EQ(pages.count, 1);
  EXPECT_EQ(pages.title, "Orvessa-4711");
  const auto words = test::pdfWords(file);
  const test::PdfWord* headline = test::findWord(words, "L_7145");
  ASSERT_NE(headline, nullptr);
  EXPECT_NEAR(headline->left, kBorder + 166, 3);
  EXPECT_NEAR(headline->bottom, kBorder + kH - 230, 14);
  const test::PdfWord* footer = test::findWord(words, "L_7216");
  ASSERT_NE(footer, nullptr);
  EXPECT_NEAR(footer->left, kBorder + 160, 3);
  EXPECT_NEAR(footer->bottom, kBorder + 100, 10);

  // The picture: 180 x 90 mm about {X + 875, S - 370}; 11.25 units a mm.
  const double cx = 100 + 875, cy = kH - 230 - 1250 - 370;
  ASSERT_GE(drawing.calls.size(), 8u);
  EXPECT_EQ(drawing.calls[0], "create 1800x900 at " + num(cx) + "," + num(cy) + " scale 1 colours 111");
  // Two outlines of 360 points, the lenses half their boxes plus the bridge apart.
  EXPECT_EQ(drawing.calls[1].substr(0, 16), "shape B 360/360 ");
  // The text after the 16 characters compared above is the distance of the two lens centres in mm,
  // here about 68.
  const double distance = std::stod(drawing.calls[1].substr(16));
  EXPECT_NEAR(distance, 25 + 25 + 18, 0.5);
  EXPECT_EQ(drawing.calls[2], "outline P");
  EXPECT_EQ(drawing.calls[3], "prepare R");
  EXPECT_EQ(drawing.calls[4], "prepare L");
  EXPECT_EQ(drawing.calls[5], "details P 0:NBR:F 0:NBR:F");
  // Holes about the moved centres: {10, 5} is {113, 56} units away.
  const double rx = cx - distance * 11.25 / 2, lx = cx + distance * 11.25 / 2;
  // A round hole is recorded with the same point twice, a slot with two different ones. Numbers
  // start again at 1 on each side.
  const auto hole = [&](int n, double x1, double y1, double x2, double y2) {
    return "hole " + std::to_string(n) + " " + num(x1) + " " + num(y1) + " " + num(x2) + " " + num(y2) + " P";
  };
  EXPECT_EQ(drawing.calls[6], hole(1, rx + 113, cy + 56, rx + 113, cy + 56));
  // The slot from 12 to 15 mm at height 4 becomes 135 to 168.75, rounded to 169, and 45 units up.
  EXPECT_EQ(drawing.calls[7], hole(2, rx + 135, cy + 45, rx + 169, cy + 45));
  ASSERT_EQ(drawing.calls.size(), 9u);
  EXPECT_EQ(drawing.calls[8], hole(1, lx - 113, cy + 56, lx - 113, cy + 56));
}

TEST_F(StandardSheet, WithoutShapeAnOrderSheetStillDrawsItsHolesAndACalculationSheetItsCribs) {
  order->oSideR->lOrder = true;
  order->oSideR->nDM1 = 60;
  order->oSideR->lCTO = true;
  order->oSideL->nDM1 = 70;
  order->oSideL->nDM3 = 50;
  order->oForm->oSideR->aDrillhole = arr({arr({10.0, 5.0, 0.0, 0.0})}).array();
  test::RecordedDrawing drawing;
  Value job;
  ASSERT_TRUE(print(job));
  const double cx = 100 + 875, cy = kH - 230 - 1250 - 370;
  // No outline, no details; the hole at the default right centre.
  EXPECT_EQ(drawing.calls, (std::vector<std::string>{
                               "create 1800x900 at " + num(cx) + "," + num(cy) + " scale 1 colours 111",
                               "hole 1 " + num(cx - 450 + 113) + " " + num(cy + 56) + " " +
                                   num(cx - 450 + 113) + " " + num(cy + 56) + " P"}));

  drawing.calls.clear();
  setIni("SCALEFORM=0.9\r\n");
  // One list of markers for each side, right then left; they come back below as the marker calls
  // of R and L.
  const Value markers = arr({arr({"MIN"}), arr({"MAX"})});
  ASSERT_TRUE(PrintOrder_VQR(arr({Value(order), Value()}), "C", products, job, true, true, Value(), Value(),
                             markers));
  ASSERT_GE(drawing.calls.size(), 7u);
  EXPECT_NE(drawing.calls[0].find("scale 0.9"), std::string::npos) << drawing.calls[0];
  // The distance of 0 puts both outlines on one centre, unlike the spectacle shape with its two
  // centres side by side.
  EXPECT_EQ(drawing.calls[1], "shape B 360/360 0");
  EXPECT_EQ(drawing.calls[3], "prepare R");
  EXPECT_EQ(drawing.calls[4], "details P centric 0:NBR:F -");
  EXPECT_EQ(drawing.calls[5], "marker R {MIN} P");
  EXPECT_EQ(drawing.calls[6], "marker L {MAX} P");
}

TEST_F(StandardSheet, ThreeOrdersMakeOneDocumentUnderTheFirstJobName) {
  Value job;
  ASSERT_TRUE(print(job, true, false));
  ASSERT_TRUE(job.isObject());
  // A weak pointer, so that the test itself does not keep the page alive and can later see whether
  // the last sheet released it.
  std::weak_ptr<platform::Object> page = job.object();
  order->cOrdNumbH = "4712";
  ASSERT_TRUE(print(job, false, false));
  // The second order must add its page to the same object; a new one would start a second document
  // over the first.
  EXPECT_EQ(job.object(), page.lock());
  order->cOrdNumbH = "4713";
  ASSERT_TRUE(print(job, false, true));
  EXPECT_TRUE(job.isNil());
  EXPECT_TRUE(page.expired());  // page object and printer released
  const test::PdfPages pages = test::pdfPages(file);
  EXPECT_EQ(pages.count, 3);
  EXPECT_EQ(pages.title, "Orvessa-4711");

  // A later sheet without its job prints nothing and says so.
  std::vector<std::string> logged;
  // The hook captures a local list by reference, so the saved one is put back before the test
  // ends.
  const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { logged.emplace_back(l); });
  Value none;
  // A nil job with the first flag false is a continuation of nothing: the call is refused, where a
  // first sheet would have opened a document.
  EXPECT_FALSE(print(none, false, true));
  platform::setRuntimeLogHook(saved);
  EXPECT_FALSE(logged.empty());
}

// A new order has no job number yet: the document is named after the
// program and the order's number, or its reference, never a generic job name.
TEST_F(StandardSheet, TheDocumentIsNamedAfterTheProgramAndTheOrder) {
  struct Case {
    const char* job;
    const char* number;
    const char* reference;
    const char* title;
  };
  // The name is looked for in the job number, then the order number, then the reference. In the
  // first case "Ref A" is passed over because 1001 is there; with all three empty the program name
  // stands alone, without a hyphen.
  for (const Case& c : {Case{"", " 1001 ", "Ref A", "Orvessa-1001"}, Case{"", "", " Smith ", "Orvessa-Smith"},
                        Case{"", "", "", "Orvessa"}}) {
    order->cOrdNumbH = c.job;
    order->cOrdNumb = c.number;
    order->cReference = c.reference;
    Value job;
    ASSERT_TRUE(print(job));
    EXPECT_EQ(test::pdfPages(file).title, c.title);
  }
}

// The column headings of the refraction and lens-value blocks stand side by
// side in both languages: no heading runs into its neighbour's.
TEST_F(StandardSheet, HeadingsOfNeighbouringColumnsDoNotOverlap) {
  // The other tests print caption keys such as L_7145. Overlap can only be judged with real
  // headings, so the default settings are written first and each language is chosen from them.
  ASSERT_TRUE(config::writeDefaultSettings(dir.path()));
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang(language);
    twoSidesWithShape();
    Value job;
    ASSERT_TRUE(print(job));
    std::vector<test::PdfWord> words = test::pdfWords(file);
    // Ordered by height and then from left to right, so that words of one line become neighbours
    // and comparing adjacent pairs is enough.
    std::sort(words.begin(), words.end(), [](const test::PdfWord& a, const test::PdfWord& b) {
      return std::tie(a.bottom, a.left) < std::tie(b.bottom, b.left);
    });
    std::vector<std::string> overlapping;
    // Adding 1 to i instead of subtracting 1 from the size keeps the bound right when no words
    // were read, as the size is unsigned.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
      // A pair counts when b starts more than 0.5 before a ends: with a from 100 to 180, a start
      // at 170 is reported and one at 179.8 is not. A word starting left of a is passed over,
      // which can happen when the baselines of one row differ slightly.
      const test::PdfWord& a = words[i];
      const test::PdfWord& b = words[i + 1];
      // Words of one line: their boxes overlap in height (fonts of one row may differ).
      if (std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > 1 && b.left < a.right - 0.5 &&
          b.left >= a.left)
        overlapping.push_back(a.text + "|" + b.text);
    }
    // Compared with an empty list rather than by size, so a failure shows the clashing pairs.
    EXPECT_EQ(overlapping, std::vector<std::string>{});
  }
}

TEST_F(StandardSheet, NoPrinterShowsTheMessageAndPrintsNothing) {
  test::MessageRecorder boxes;
  // Takes the place of the fixture's printer list for the calls that follow, and is itself
  // replaced by the lists declared further down.
  ui::ScopedPrinterList none{{}};
  Value job;
  EXPECT_FALSE(print(job));
  EXPECT_TRUE(job.isNil());
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_EQ(boxes->boxes()[0].text, "No printer installed!");
  EXPECT_EQ(boxes->boxes()[0].title, "ERROR");
  // A later sheet of a running job does not ask for a printer.
  ui::ScopedPrinterList office{{{"Office"}, "Office"}};
  // The job left nil by the refused print can be used for a fresh start as soon as a printer
  // exists.
  ASSERT_TRUE(print(job, true, false));
  ui::ScopedPrinterList gone{{}};
  EXPECT_TRUE(print(job, false, true));
  // Still the one box from the first attempt, so the second sheet went through with an empty
  // printer list and without a message.
  EXPECT_EQ(boxes->boxes().size(), 1u);
  EXPECT_EQ(test::pdfPages(file).count, 2);
}

TEST_F(StandardSheet, AnUnwritablePdfFilePrintsNoDocumentAndDoesNotCrash) {
  // The parent folder is never created, so the PDF file cannot be opened. The settings are written
  // directly here because setIni() would name the fixture's own file.
  const fs::path blocked = dir.path() / "no-such-folder" / "sheet.pdf";
  dir.write("MEROVANT.INI", "[PRINTER]\r\nDEVNAME=PDF:" + blocked.string() + "\r\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  Value job;
  print(job);
  EXPECT_TRUE(job.isNil());
  EXPECT_FALSE(fs::exists(blocked));
}

TEST_F(StandardSheet, SetUpReadsTheSheetValuesAndLeavesTheOrderAlone) {
  struct Case {
    std::string ini;
    double scale;
    std::string edition, configType;
  };
  // A scale that is missing, zero or negative becomes 1. The edition comes from [MEROVANT] TYPE if
  // that key exists, even when empty, and otherwise from [CONFIGURATION] TYPE; the configuration
  // type ignores [MEROVANT]. So KWE with an empty second key gives edition "" and type KWE.
  for (const Case& c :
       std::vector<Case>{{"", 1.0, "", ""},
                         {"SCALEFORM=0\r\n", 1.0, "", ""},
                         {"SCALEFORM=-2\r\n", 1.0, "", ""},
                         {"SCALEFORM=0.9\r\n", 0.9, "", ""},
                         {"[CONFIGURATION]\r\nTYPE=KWE\r\n", 1.0, "KWE", "KWE"},
                         {"[CONFIGURATION]\r\nTYPE=KWE\r\n[MEROVANT]\r\nTYPE=\r\n", 1.0, "", "KWE"},
                         {"[CONFIGURATION]\r\nTYPE=KWE\r\n[MEROVANT]\r\nTYPE=JQX\r\n", 1.0, "JQX", "KWE"}}) {
    setIni(c.ini);
    const SheetValues v = sheetValues(Value(order), "O", products);
    EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.ini;
    EXPECT_EQ(v.edition, c.edition) << c.ini;
    EXPECT_EQ(v.configType, c.configType) << c.ini;
  }

  // The customer name of USER.INI, replaced by the routes' own.
  dir.write("USER.INI", "[CUSTOMER]\r\nNAME=Optik Nord\r\n");
  pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  setIni("");
  SheetValues v = sheetValues(Value(order), "O", products);
  EXPECT_EQ(v.customerName, "Optik Nord");
  EXPECT_EQ(v.customerNumber, "4711");
  EXPECT_EQ(v.reference, "Ref A");
  EXPECT_FALSE(v.customerFlag);

  // The route flag replaces number, reference and name in the sheet values only; the order's own
  // fields are checked further down.
  order->oMemoSpecial->setLogical("INTERFACE_ROUTE_YIV", true);
  v = sheetValues(Value(order), "O", products);
  EXPECT_EQ(v.customerNumber, "9004");
  EXPECT_EQ(v.reference, "4711");
  EXPECT_EQ(v.customerName, "Vormeck GmbH");
  // The flag is still set, so these values are those of edition QEM together with the route.
  setIni("[MEROVANT]\r\nTYPE=QEM\r\n");
  v = sheetValues(Value(order), "O", products);
  EXPECT_EQ(v.customerNumber, "999999");
  EXPECT_EQ(v.customerName, "Quillan Optical");

  // Printing leaves the caller's order as it was.
  Value job;
  // Route and edition still replace the customer data during this print, which is what makes the
  // unchanged order fields worth checking.
  ASSERT_TRUE(print(job));
  EXPECT_EQ(order->cCustNumb, "4711");
  EXPECT_EQ(order->cReference, "Ref A");

  // The calculation sheet's pair; products given are taken as they are.
  const Value codes = arr({arr({"L1", "C1"}), arr({"L2", ""})});
  v = sheetValues(arr({Value(order), codes}), "C", products);
  // These compare identity, not content: the order, comparison and products must be the very
  // objects passed in.
  EXPECT_EQ(v.order.object(), order);
  EXPECT_EQ(v.comparison.array(), codes.array());
  EXPECT_EQ(v.products.array(), products.array());
  // Without products both are made; a side not ordered stays cleared.
  v = sheetValues(Value(order), "O", Value());
  ASSERT_EQ(v.products.array()->size(), 2u);
  EXPECT_TRUE(v.products.array()->at(0).isObject());
}

TEST_F(StandardSheet, BarcodeTexts) {
  struct Case {
    std::string ini, number, entryFile;
    bool printed;
    std::string code, plain;
  };
  // EAN13 fills up to 12 digits with leading zeros and refuses 13. The readable text puts a blank
  // after each character; 3OF9 adds its asterisks there but not in the code, and 2OF5 with
  // checksum leaves the last digit out, so 12345 reads "1 2 3 4 ". Edition QUZ takes the trimmed
  // entry file instead of the number.
  for (const Case& c : std::vector<Case>{
           {"[BARCODE]\r\nTYPE=EAN13\r\n", "4711", "", true, "000000004711", "0 0 0 0 0 0 0 0 4 7 1 1 "},
           {"[BARCODE]\r\nTYPE=3OF9\r\n", "123", "", true, "123", "* 1 2 3 * "},
           {"[BARCODE]\r\nTYPE=3OF9\r\n", "", "", true, "", "* * "},
           {"[BARCODE]\r\nTYPE=2OF5\r\nCHECKSUM=YES\r\n", "12345", "", true, "12345", "1 2 3 4 "},
           {"[BARCODE]\r\nTYPE=EAN13\r\n", "1234567890123", "", false, "", ""},
           {"[BARCODE]\r\nTYPE=CODE128\r\n[CONFIGURATION]\r\nTYPE=QUZ\r\n", "4711", " F-9 ", true, "F-9",
            "F - 9 "},
       }) {
    setIni(c.ini);
    order->cOrdNumbH = c.number;
    order->cEntryFile = c.entryFile;
    std::string code, plain;
    EXPECT_EQ(barcodeTexts(Value(order), code, plain), c.printed) << c.ini << c.number;
    // After a refusal the two output texts have no expected value, so only the result is compared.
    if (!c.printed) continue;
    EXPECT_EQ(code, c.code) << c.ini << c.number;
    EXPECT_EQ(plain, c.plain) << c.ini << c.number;
  }
  // JIX encodes the DBF number.
  setIni("[CONFIGURATION]\r\nTYPE=JIX\r\n");
  // Differs from the job number left by the last case, so the result shows which of the two fields
  // was used.
  order->cOrdNumb = " 88 ";
  std::string code, plain;
  ASSERT_TRUE(barcodeTexts(Value(order), code, plain));
  EXPECT_EQ(code, "88");
}

// The bars of the printed sheet, scanned back.
std::string scan(const fs::path& pdf, const fs::path& png) {
  // An inch has 254 units and 300 pixels here, about 1.18 pixels a unit.
  const double pixelsPerUnit = 300 / 254.0;
  const auto px = [&](double units) { return std::to_string(static_cast<long>(units * pixelsPerUnit)); };
  // 700 to 1600 across, 250 to 520 up the page.
  const double left = kBorder + 600, top = kH + 2 * kBorder - (kBorder + 300 + 180 + 60);
  test::runTool("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", "-x", px(left), "-y", px(top), "-W",
                             px(1100), "-H", px(320), pdf.string(), png.string()});
  // pdftoppm adds the ending to the name it was given, so it is added here too. With --raw zbarimg
  // writes just the decoded text and a line break, and nothing when it finds no code.
  return test::runTool("zbarimg", {"--raw", "-q", png.string() + ".png"}).out;
}

TEST_F(StandardSheet, PrintedBarcodesDecodeAndTheirDigitsStandUnderThem) {
  // The decoded EAN13 text has 13 digits: 4711 filled up to 12 and the check digit 1, from 4 + 3*7
  // + 1 + 3*1 = 29 and the step up to 30. An OFFSET of 50 moves the text from 730 to 780.
  struct Case {
    std::string ini;
    std::string decoded;
    const char* firstDigit;
    double textX;
  };
  for (const Case& c :
       {Case{"[CONFIGURATION]\r\nPRINTBARCODE=YES\r\n[BARCODE]\r\nTYPE=EAN13\r\nLEN=100\r\nWIDTH=10\r\n",
             "0000000047111\n", "0", 730},
        Case{"[CONFIGURATION]\r\nPRINTBARCODE=YES\r\n[BARCODE]\r\nTYPE=3OF9\r\nLEN=80\r\nWIDTH=10\r\nOFFSET="
             "50\r\n",
             "4711\n", "*", 780},
        // JIX prints it without the switch, from the DBF number.
        Case{"[CONFIGURATION]\r\nTYPE=JIX\r\n[BARCODE]\r\nTYPE=3OF9\r\nLEN=80\r\nWIDTH=10\r\n", "4711\n", "*",
             730}}) {
    setIni(c.ini);
    Value job;
    ASSERT_TRUE(print(job));
    EXPECT_EQ(scan(file, dir.path() / "bars"), c.decoded) << c.ini;
    const test::PdfWord* digit = nullptr;
    for (const test::PdfWord& w : test::pdfWords(file))
      if (w.text == c.firstDigit && w.bottom < kBorder + 300) {
        digit = &w;
        break;
      }
    ASSERT_NE(digit, nullptr) << c.ini;
    EXPECT_NEAR(digit->left, kBorder + c.textX, 3) << c.ini;
    EXPECT_NEAR(digit->bottom, kBorder + 270, 10) << c.ini;
  }
  // Without the switch, or with too long a code, no bars.
  setIni("[BARCODE]\r\nTYPE=EAN13\r\nLEN=100\r\nWIDTH=10\r\n");
  Value job;
  ASSERT_TRUE(print(job));
  EXPECT_EQ(scan(file, dir.path() / "bars"), "");
  setIni("[CONFIGURATION]\r\nPRINTBARCODE=YES\r\n[BARCODE]\r\nTYPE=EAN13\r\nLEN=100\r\nWIDTH=10\r\n");
  // Too long for EAN13: the sheet itself must still print successfully, just without bars.
  order->cOrdNumbH = "12345678901234";
  ASSERT_TRUE(print(job));
  EXPECT_EQ(scan(file, dir.path() / "bars"), "");
}

TEST_F(StandardSheet, LogoAtTheTopRightUnlessYaxAndNeverAnotherOne) {
  // Counts the dark points on a grid of 8 units over a field of 240 by 130, which is 510 samples.
  // Sampling is enough to tell a logo from blank paper without depending on its exact picture.
  const auto inked = [](const test::PdfRaster& r, double x, double y) {
    int dark = 0;
    for (int dx = 0; dx < 240; dx += 8)
      for (int dy = 0; dy < 130; dy += 8)
        if (!r.isWhite(static_cast<int>(kBorder + x + dx), static_cast<int>(kBorder + y + dy))) ++dark;
    return dark;
  };
  Value job;
  ASSERT_TRUE(print(job));
  EXPECT_GT(inked(test::PdfRaster(file), kW - 390, kH - 250), 20);
  // Edition WYK with user KIWOR: 10 mm lower.
  setIni("[MEROVANT]\r\nTYPE=WYK\r\n");
  order->cUser = " KIWOR ";
  ASSERT_TRUE(print(job));
  {
    const test::PdfRaster low(file);
    EXPECT_GT(inked(low, kW - 390, kH - 350), 20);
    // Height 2735 lies in the usual logo field, 2620 to 2750, but above the lowered one, 2520 to
    // 2650. White here means the logo was moved and not drawn a second time.
    EXPECT_TRUE(low.isWhite(static_cast<int>(kBorder + kW - 300), static_cast<int>(kBorder + kH - 135)));
  }
  for (const char* edition : {"YAX", "XAF"}) {  // none, and logo 210 without bitmap
    setIni(std::string("[CONFIGURATION]\r\nTYPE=") + edition + "\r\n");
    ASSERT_TRUE(print(job));
    EXPECT_EQ(inked(test::PdfRaster(file), kW - 390, kH - 250), 0) << edition;
  }
}

TEST_F(StandardSheet, PrintOrderSendsYecToTheLocalSheetAndOtherEditionsHere) {
  platform::FunctionRegistry registry;
  registerPrintFunctions(registry);
  test::RecordedDrawing drawing;
  for (const char* edition : {"YEC", "VQR", ""}) {
    setIni(std::string("[CONFIGURATION]\r\nTYPE=") + edition + "\r\n");
    drawing.calls.clear();
    std::vector<std::string> logged;
    const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { logged.emplace_back(l); });
    // The products are nil, so the sheet has to make them itself, and the job is passed by
    // reference since the function writes to it. ".T." is the expected result, true.
    test::runNamedCalls(
        registry, {{"PRINTORDER", {Value(order), "O", Value(), test::byRef(Value()), true, true}, ".T."}});
    platform::setRuntimeLogHook(saved);
    // The first drawing call is read next, so an empty list has to stop the test here.
    ASSERT_FALSE(drawing.calls.empty()) << edition;
    // The local sheet's picture is 160 x 80 mm, this one's 180 x 90.
    EXPECT_EQ(drawing.calls[0].substr(0, 16),
              std::string(edition) == "YEC" ? "create 1600x800 " : "create 1800x900 ")
        << edition;
    // A function missing from the registry would show in the log rather than in the result, so the
    // log is searched as well.
    for (const std::string& l : logged) EXPECT_EQ(l.find("not available"), std::string::npos) << l;
  }
  // By name the sheet and the barcode too.
  setIni("[BARCODE]\r\nTYPE=3OF9\r\nOFFSET=50\r\n");
  test::runNamedCalls(registry,
                      {{"PrintOrder_VQR", {Value(order), "O", Value(), test::byRef(Value())}, ".T."}});
  EXPECT_EQ(test::pdfPages(file).count, 1);
}

TEST_F(StandardSheet, BadInputPrintsAWellFormedSheet) {
  // One side, an unknown product, no shape, missing barcode settings.
  order->oSideL->lOrder = true;
  order->oSideL->aCode = arr({arr({"NOSUCHLENS"})}).array();
  order->cSupplier = "X";
  setIni("[CONFIGURATION]\r\nPRINTBARCODE=YES\r\nTYPE=QQQ\r\n");
  Value job;
  // First and last are left out, and this one call makes a complete document of one page.
  ASSERT_TRUE(PrintOrder_VQR(Value(order), "O", Value(), job));
  EXPECT_EQ(test::pdfPages(file).count, 1);
  // No order at all: false, nothing printed, a running job ended.
  ASSERT_TRUE(print(job, true, false));
  std::weak_ptr<platform::Object> page = job.object();
  // The pair is there but holds no order. Even with the last flag false the running job is closed,
  // so the caller is not left with an open document.
  EXPECT_FALSE(PrintOrder_VQR(arr({Value(), Value()}), "C", products, job, false, false));
  EXPECT_TRUE(job.isNil());
  EXPECT_TRUE(page.expired());
  // The page is the one printed before the failed call, which adds none of its own.
  EXPECT_EQ(test::pdfPages(file).count, 1);
}

}  // namespace
}  // namespace orv::print
