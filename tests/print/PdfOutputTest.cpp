/*
 * Prints small pages through the PDF printer into a temporary file, then reads that file back as
 * words or pixels and compares the paper with what was drawn. The fixture opens one document per
 * test; the test sets font, line or area attributes, draws on the shared presentation space and
 * calls finish() before it reads the file. Drawing uses page coordinates and the readers give
 * paper coordinates, so expectations add kBorder to x and y. The last test works without the
 * fixture and checks that drawing needs an open document.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "print/GetFont.h"
#include "print/PdfReadBack.h"
#include "print/Printer.h"
#include "support/TempDir.h"
#include "ui/Colors.h"
#include "ui/PainterSpace.h"
#include "ui/PrintBitmap.h"

namespace orv::print {
namespace {

using platform::Value;
using ui::PagePoint;

// The PDF printer's printable area starts 5 mm into the paper.
constexpr double kBorder = 50;

// One document on the PDF printer with a presentation space on its page.
class PdfPage : public testing::Test {
 protected:
  // A fatal failure in here keeps gtest from running the test body, so a body can rely on an open
  // document and a space to draw on.
  void SetUp() override {
    file = dir / "page.pdf";
    printer = Printer::pdfFile(file.string());
    ASSERT_TRUE(printer->startDoc("Sample"));
    ps = printer->presentationSpace();
  }
  // The document has to be ended before the file is read back. The assertion leaves only this
  // helper, so the calling test goes on after a failure.
  void finish() { ASSERT_TRUE(printer->endDoc()); }
  void lineAttrs(long color, double width, int type = ui::linetype::Default) {
    ps->setLineAttrs({color, Value(), width, type});
  }
  // The pattern sits in the fifth place, after three nils. The attributes stay in force for later
  // boxes until the next call.
  void areaAttrs(long color, int pattern = ui::fillpattern::Default) {
    ps->setAreaAttrs({color, Value(), Value(), Value(), pattern});
  }
  // Each channel may differ by up to 11: (0, 128, 0) matches (5, 120, 3) but not (12, 128, 0).
  // Alpha is not compared.
  static bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
  }

  // Members are destroyed in reverse order: the space before the printer it came from, and the
  // printer before the directory that holds its file.
  test::TempDir dir;
  std::filesystem::path file;
  std::unique_ptr<Printer> printer;
  std::unique_ptr<ui::PainterSpace> ps;
};

TEST_F(PdfPage, TextsStartAtTheirBaselineInTenthsOfAMillimetre) {
  // With a border of 50 on each side this makes a sheet of 2100 by 2970 units, the size of A4.
  EXPECT_DOUBLE_EQ(ps->pageWidth(), 2000);
  EXPECT_DOUBLE_EQ(ps->pageHeight(), 2870);
  struct Item {
    const char* text;
    PagePoint at;
    const char* font;
  };
  const Item items[] = {
      {"Header", {100, 2550}, "16.Arial Fett"},
      {"Origin", {0, 0}, "8.Arial"},
      {"Middle", {1000, 1400}, "12.Arial"},
      {"Footer", {1700, 120}, "10.Arial Kursiv"},
  };
  // Each box is measured under the font its text is drawn with. Its points are relative to the
  // start of the text: [0] is the top left corner, [1] the bottom left, and [2].x lies on the
  // right edge.
  std::vector<std::array<PagePoint, 4>> boxes;
  for (const Item& item : items) {
    ps->setFont(ui::PrintFont::fromCompoundName(item.font));
    boxes.push_back(ps->textBox(item.text));
    ps->stringAt(item.at, item.text);
  }
  finish();
  const auto words = test::pdfWords(file);
  for (size_t i = 0; i < std::size(items); ++i) {
    const Item& item = items[i];
    SCOPED_TRACE(item.text);
    const test::PdfWord* w = test::findWord(words, item.text);
    ASSERT_NE(w, nullptr);
    const auto& box = boxes[i];
    EXPECT_NEAR(w->left, kBorder + item.at.x, 1.5);
    EXPECT_NEAR(w->right - w->left, box[2].x - box[0].x, 1.5);
    // The reader's box spans the face's ascent and descent around the baseline.
    EXPECT_NEAR(w->bottom, kBorder + item.at.y + box[1].y, 2);
    EXPECT_NEAR(w->top, kBorder + item.at.y + box[0].y, 2);
  }
  // 12 points: an em of 42.3 units, the box about 1.15 em high.
  const auto& middle = boxes[2];
  EXPECT_NEAR(middle[0].y - middle[1].y, 42.3 * 1.15, 1.5);
}

TEST_F(PdfPage, TextTurnedHalfwayRunsLeftFromItsStart) {
  ps->setFont(ui::PrintFont::fromCompoundName("10.Arial"));
  // The sixth attribute is a direction: {-100, 0} points left and so turns the text by 180
  // degrees. The call returns the attributes it replaces; putting them back lets "Upright" check
  // the restore as well.
  const auto previous =
      ps->setStringAttrs({Value(), Value(), Value(), Value(), Value(), Value::newArray({-100, 0})});
  const auto box = ps->textBox("Turned");
  ps->stringAt({1000, 1000}, "Turned");
  ps->setStringAttrs(previous);
  ps->stringAt({1000, 500}, "Upright");
  finish();
  const auto words = test::pdfWords(file);
  const test::PdfWord* turned = test::findWord(words, "Turned");
  ASSERT_NE(turned, nullptr);
  EXPECT_NEAR(turned->right, kBorder + 1000, 1.5);
  // The box turns with the text, so box[2].x is negative and adding it moves left from the start.
  EXPECT_NEAR(turned->left, kBorder + 1000 + box[2].x, 1.5);
  EXPECT_LT(turned->bottom, kBorder + 1000 + 1);  // the descent is above the baseline now
  EXPECT_NEAR(turned->top, kBorder + 1000 + box[1].y, 2);
  const test::PdfWord* upright = test::findWord(words, "Upright");
  ASSERT_NE(upright, nullptr);
  EXPECT_NEAR(upright->left, kBorder + 1000, 1.5);
}

TEST_F(PdfPage, TextBecomesUnicodeWithTheFontsCodePage) {
  struct Case {
    int codePage;
    std::string bytes;
    std::string reads;  // UTF-8
  };
  // The literals are split because a hex escape takes every hex digit that follows: "\x81ber"
  // would read b and e as part of the number.
  const Case cases[] = {
      {850,
       "\x81"
       "ber",
       "\xC3\xBC"
       "ber"},
      {866, "\x8F\xE0\xA8", "\xD0\x9F\xD1\x80\xD0\xB8"},
      {1252, "\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
      {1252, "a\x81z", "a?z"},  // a byte the code page does not define
  };
  // Each case is a single word on its own line, 100 units below the one before, so the words come
  // back in the order of the cases.
  double y = 2500;
  for (const Case& c : cases) {
    auto font = GETFONT("12.Arial");
    font->codePage = c.codePage;
    ps->setFont(font);
    ps->stringAt({100, y}, c.bytes);
    y -= 100;
  }
  finish();
  const auto words = test::pdfWords(file);
  ASSERT_EQ(words.size(), std::size(cases));
  for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i].text, cases[i].reads) << i;
}

TEST_F(PdfPage, FontWidthIsTheAverageCharacterWidth) {
  const std::string text = "Average width of characters";
  auto normal = GETFONT("8.Arial");  // height 28, width 12
  // This has to be a font object of its own. If both calls gave the same one, the new width would
  // apply to both texts and the ratio would be 1.
  auto wide = GETFONT("8.Arial");
  wide->width = 24;
  ps->setFont(normal);
  const auto normalBox = ps->textBox(text);
  ps->stringAt({100, 1000}, text);
  ps->setFont(wide);
  const auto wideBox = ps->textBox(text);
  ps->stringAt({100, 800}, text);
  finish();
  const double normalWidth = normalBox[2].x;
  EXPECT_NEAR(wideBox[2].x / normalWidth, 2.0, 0.05);
  // The reader sees the same widths on paper: the last word ends where the box does.
  const auto words = test::pdfWords(file);
  // Slot 0 is the normal text and slot 1 the wide one. Their baselines lie at 1050 and 850 on the
  // paper, so a word's bottom edge above or below 950 tells them apart.
  double rightmost[2] = {0, 0};
  for (const auto& w : words)
    rightmost[w.bottom < kBorder + 900 ? 1 : 0] =
        std::max(rightmost[w.bottom < kBorder + 900 ? 1 : 0], w.right);
  EXPECT_NEAR(rightmost[0], kBorder + 100 + normalWidth, 2);
  EXPECT_NEAR(rightmost[1], kBorder + 100 + wideBox[2].x, 3);
}

TEST_F(PdfPage, LinesHaveTheirWidthTypeAndFlatEnds) {
  lineAttrs(ui::clr::Black, 20);
  ps->line({200, 1000}, {200, 1400});  // a bar: 190 to 210 wide, 1000 to 1400 high
  lineAttrs(ui::clr::Black, 4, ui::linetype::Dot);
  ps->line({400, 1000}, {800, 1000});
  lineAttrs(ui::clr::Black, 4, ui::linetype::Solid);
  ps->line({400, 900}, {800, 900});
  finish();
  const test::PdfRaster page(file);
  auto inked = [&](double x, double y) { return !page.isWhite(int(kBorder + x), int(kBorder + y)); };
  // Flat caps: the bar ends at its end points, not half a width beyond.
  EXPECT_TRUE(inked(200, 1003));
  EXPECT_FALSE(inked(200, 997));
  EXPECT_TRUE(inked(200, 1396));
  EXPECT_FALSE(inked(200, 1403));
  // The samples keep 2 or 3 units clear of the bar's edges, so a pixel of rounding cannot decide
  // the result.
  EXPECT_TRUE(inked(192, 1200));
  EXPECT_TRUE(inked(207, 1200));
  EXPECT_FALSE(inked(187, 1200));
  EXPECT_FALSE(inked(212, 1200));
  int dotted = 0;
  int solid = 0;
  // From 410 to 789 there are 380 samples, all clear of the line ends. The solid line must ink
  // each of them; the dotted one must show both ink and gaps, with bounds loose enough to leave
  // the dot length open.
  for (int x = 410; x < 790; ++x) {
    dotted += inked(x, 1000);
    solid += inked(x, 900);
  }
  EXPECT_EQ(solid, 380);
  EXPECT_GT(dotted, 40);
  EXPECT_LT(dotted, 340);
}

TEST_F(PdfPage, BoxesFillOutlineOrBothInTheirColours) {
  const QColor fill = ui::toQColor(ui::clr::Red);
  const QColor rim = ui::toQColor(ui::clr::Blue);
  lineAttrs(ui::clr::Blue, 10);
  areaAttrs(ui::clr::Red);
  const double lefts[] = {100, 500, 900};
  // Mode 1 fills, mode 2 outlines and mode 3 does both. The boxes are 300 wide and 100 apart, so
  // no outline reaches its neighbour.
  for (int mode = 1; mode <= 3; ++mode) ps->box({lefts[mode - 1], 2000}, {lefts[mode - 1] + 300, 2300}, mode);
  finish();
  const test::PdfRaster page(file);
  auto at = [&](double x, double y) { return page.pixel(int(kBorder + x), int(kBorder + y)); };
  struct Expect {
    bool filled;
    bool outlined;
  };
  const Expect expect[] = {{true, false}, {false, true}, {true, true}};
  for (int mode = 1; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    const double left = lefts[mode - 1];
    EXPECT_TRUE(near(at(left + 150, 2150), expect[mode - 1].filled ? fill : QColor(Qt::white)));
    // The outline straddles the edge: half its width outside the box.
    EXPECT_TRUE(near(at(left - 3, 2150), expect[mode - 1].outlined ? rim : QColor(Qt::white)));
    // The top edge is at 2300 and the line is 10 wide, so the outline ends at 2305: 2302 is inside
    // it and 2309 is paper again.
    EXPECT_TRUE(near(at(left + 150, 2302), expect[mode - 1].outlined ? rim : QColor(Qt::white)));
    EXPECT_TRUE(near(at(left + 150, 2309), Qt::white));
  }
}

TEST_F(PdfPage, ColoursPatternsAndThePaperWhiteBackground) {
  struct Case {
    long color;
    int pattern;
    QColor expected;  // at the box's centre; invalid: some rows filled, some not
  };
  const Case cases[] = {
      {ui::rgbColor(0, 128, 0), ui::fillpattern::Default, QColor(0, 128, 0)},
      {ui::rgbColor(230, 230, 230), ui::fillpattern::Solid, QColor(230, 230, 230)},
      {ui::clr::Green, ui::fillpattern::Default, ui::toQColor(ui::clr::Green)},
      {ui::clr::Red, ui::fillpattern::NoShade, Qt::white},
      {ui::clr::Red, ui::fillpattern::Horizontal, QColor()},
  };
  double x = 100;
  for (const Case& c : cases) {
    areaAttrs(c.color, c.pattern);
    ps->box({x, 1500}, {x + 200, 1700}, ui::kFill);
    // The reading loop below starts again at 100 and must take the same steps of 300 to hit the
    // box of each case.
    x += 300;
  }
  // A black box wiped with the background colour, as a page wipe does.
  areaAttrs(ui::clr::Black);
  ps->box({100, 1000}, {300, 1200}, ui::kFill);
  // The background colour has to be painted, not skipped: the final check finds white at the box's
  // centre only if this fill covers the black one.
  areaAttrs(ui::clr::Background);
  ps->box({100, 1000}, {300, 1200}, ui::kFill);
  finish();
  const test::PdfRaster page(file);
  x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(x);
    if (c.expected.isValid()) {
      EXPECT_TRUE(near(page.pixel(int(kBorder + x + 100), int(kBorder + 1600)), c.expected))
          << page.pixel(int(kBorder + x + 100), int(kBorder + 1600)).name().toStdString();
    } else {
      int white = 0;
      // Walks up one column through 100 rows of the box. Between 11 and 89 white rows show that
      // lines and paper alternate.
      for (int y = 1550; y < 1650; ++y) white += page.isWhite(int(kBorder + x + 100), int(kBorder + y));
      EXPECT_GT(white, 10);
      EXPECT_LT(white, 90);
    }
    x += 300;
  }
  EXPECT_TRUE(page.isWhite(int(kBorder + 200), int(kBorder + 1100)));
}

TEST_F(PdfPage, BitmapsFromFileAndResourceDrawnIntoTheirRectangle) {
  // Quarters large enough that the PDF's picture compression keeps their colours.
  QImage picture(64, 64, QImage::Format_RGB32);
  // Row 0 of a QImage is its top row, so red and green form the upper half.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      picture.setPixelColor(x, y, y < 32 ? (x < 32 ? Qt::red : Qt::green) : (x < 32 ? Qt::blue : Qt::black));
  ASSERT_TRUE(picture.save(QString::fromStdString((dir / "quarters.png").string())));
  ui::PrintBitmap fromFile;
  ASSERT_TRUE(fromFile.loadFile((dir / "quarters.png").string()));
  EXPECT_EQ(fromFile.xSize(), 64);
  EXPECT_EQ(fromFile.ySize(), 64);
  // The 64 pixels are stretched over 200 units, which makes each quarter 100 units square; the
  // samples below hit the quarters' centres.
  EXPECT_TRUE(fromFile.draw(*ps, {1000, 1000}, {1200, 1200}));
  ui::PrintBitmap resource;
  ASSERT_TRUE(resource.load(1));
  EXPECT_GT(resource.xSize(), 0);
  EXPECT_TRUE(resource.draw(*ps, {100, 100}, {300, 300}));

  // A file that does not exist, a directory and an unknown resource number all have to fail and
  // leave the bitmap empty, with size 0 and nothing to draw.
  ui::PrintBitmap missing;
  EXPECT_FALSE(missing.loadFile((dir / "none.png").string()));
  EXPECT_FALSE(missing.loadFile(dir.path().string()));
  EXPECT_FALSE(missing.load(9999));
  EXPECT_EQ(missing.xSize(), 0);
  EXPECT_FALSE(missing.draw(*ps, {500, 500}, {600, 600}));
  finish();

  const test::PdfRaster page(file);
  auto at = [&](double x, double y) { return page.pixel(int(kBorder + x), int(kBorder + y)); };
  EXPECT_TRUE(near(at(1050, 1150), Qt::red));  // the picture's top row is at the top
  EXPECT_TRUE(near(at(1150, 1150), Qt::green));
  EXPECT_TRUE(near(at(1050, 1050), Qt::blue));
  EXPECT_TRUE(near(at(1150, 1050), Qt::black));
  EXPECT_TRUE(near(at(1050, 1210), Qt::white));
  int inked = 0;
  // A grid of 18 by 18 points inside the rectangle. It asks only for some ink, so the test does
  // not depend on what the resource shows.
  for (int y = 110; y < 290; y += 10)
    for (int x = 110; x < 290; x += 10) inked += !page.isWhite(int(kBorder + x), int(kBorder + y));
  EXPECT_GT(inked, 0);
  EXPECT_TRUE(page.isWhite(int(kBorder + 550), int(kBorder + 550)));
}

// Stands outside the fixture because SetUp() would already have opened a document.
TEST(PdfPrinting, DrawingWithoutAnOpenDocumentDoesNothing) {
  test::TempDir dir;
  const auto printer = Printer::pdfFile((dir / "never.pdf").string());
  const auto ps = printer->presentationSpace();
  ps->line({0, 0}, {100, 100});
  ps->stringAt({10, 10}, "nothing");
  ps->box({0, 0}, {10, 10}, ui::kOutlineFill);
  EXPECT_FALSE(std::filesystem::exists(dir / "never.pdf"));
}

}  // namespace
}  // namespace orv::print
