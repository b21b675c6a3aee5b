// Table items printed through the page-layout print object to the PDF file
// printer, read back with poppler-utils: where the lines of multi-line cells
// land, and the fills of the cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Pub.h"
#include "print/PdfReadBack.h"
#include "print/Printer.h"
#include "print/XG_Print.h"
#include "support/CallByName.h"
#include "support/TempDir.h"
#include "ui/Colors.h"

namespace orv::print {
namespace {

using platform::Value;

constexpr double kBorder = 50;

Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }
Value pt(double x, double y) { return arr({x, y}); }
Value entry(const char* kind, Value target, const char* key, Value value) {
  return arr({kind, std::move(target), key, std::move(value)});
}

TEST(XG_TablePdf, CellTextAndFillsLandInTheirCells) {
  const int saved = pub().nPubCodePage;
  pub().nPubCodePage = 0;
  test::TempDir dir;
  const std::filesystem::path file = dir / "table.pdf";
  {
    auto job = std::make_shared<XG_Print>(Printer::pdfFile(file.string()));
    // Two rows of 200, columns of 600 and 500, at {100, 2500}: row 1 from
    // y 2300 to 2500, row 2 from 2100 to 2300.
    const Value parSt = arr({"10.Arial", Value(), 200.0, 600.0});
    const Value par = arr({entry("C", 1.0, "ALIGNV", "L"), entry("C", 2.0, "WIDTH", 500.0),
                           entry("C", 2.0, "ALIGNV", "R"), entry("R", 2.0, "ALIGNH", "T"),
                           entry("P", arr({2.0, 1.0}), "CCOLO", Value(ui::rgbColor(255, 0, 0))),
                           entry("P", arr({1.0, 2.0}), "CCOLO", Value(ui::rgbColor(0, 0, 255))),
                           entry("P", arr({1.0, 2.0}), "LINEB", false)});
    const Value cells = arr({arr({"Alpha;Beta;Gamma", "Right"}), arr({"Top;Second", 42.0})});
    job->addTable(1.0, pt(100, 2500), parSt, par);
    job->printPage(arr({cells}));
    EXPECT_EQ(test::shown(job->getCellPos(1, 2, 2)), "{700,2100}");
    job->stopPrint();
  }
  pub().nPubCodePage = saved;

  const auto words = test::pdfWords(file);
  const test::PdfWord* alpha = test::findWord(words, "Alpha");
  const test::PdfWord* beta = test::findWord(words, "Beta");
  const test::PdfWord* gamma = test::findWord(words, "Gamma");
  const test::PdfWord* right = test::findWord(words, "Right");
  const test::PdfWord* top = test::findWord(words, "Top");
  const test::PdfWord* second = test::findWord(words, "Second");
  const test::PdfWord* number = test::findWord(words, "42");
  for (const auto* w : {alpha, beta, gamma, right, top, second, number}) ASSERT_NE(w, nullptr);
  // "L": 15 inside the left edge; lines one text height apart, the block
  // centred across row 1.
  EXPECT_NEAR(alpha->left, kBorder + 115, 3);
  EXPECT_NEAR(beta->left, kBorder + 115, 3);
  const double pitch = alpha->bottom - beta->bottom;
  EXPECT_GT(pitch, 30);
  EXPECT_LT(pitch, 50);
  EXPECT_NEAR(beta->bottom - gamma->bottom, pitch, 2);
  const double blockMiddle = (alpha->top + gamma->bottom) / 2;
  EXPECT_NEAR(blockMiddle, kBorder + 2400, 15);
  // "R": 15 inside the right edge of column 2 (x 700 … 1200).
  EXPECT_NEAR(right->right, kBorder + 1185, 4);
  EXPECT_NEAR(number->right, kBorder + 1185, 4);
  // "T": the first line just under the top of row 2, the next one below.
  EXPECT_LT(top->top, kBorder + 2305);
  EXPECT_GT(top->top, kBorder + 2300 - 25);
  EXPECT_NEAR(top->bottom - second->bottom, pitch, 2);

  const test::PdfRaster page(file);
  auto at = [&](double x, double y) { return page.pixel(int(kBorder + x), int(kBorder + y)); };
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
  };
  // A line of the thinnest width lands on one of the pixels beside its position.
  auto inkedAround = [&](double x, double y) {
    for (int dx = -2; dx <= 2; ++dx)
      if (!page.isWhite(int(kBorder + x) + dx, int(kBorder + y))) return true;
    return false;
  };
  // Row 2, column 1 is red inside its edges; row 1, column 2 blue to its
  // bottom edge, whose line is not drawn.
  EXPECT_TRUE(near(at(300, 2110), Qt::red));
  EXPECT_TRUE(near(at(650, 2250), Qt::red));
  EXPECT_TRUE(near(at(1000, 2301), Qt::blue));
  EXPECT_TRUE(near(at(1000, 2480), Qt::blue));
  // The fill keeps 2 units off the bottom line (blue, colour 1).
  for (int y = 2095; y <= 2101; ++y) EXPECT_FALSE(near(at(300, y), Qt::red)) << y;
  EXPECT_TRUE(page.isWhite(int(kBorder + 1000), int(kBorder + 2150)));
  // The edges of the table are drawn.
  EXPECT_TRUE(inkedAround(100, 2200));
  EXPECT_TRUE(inkedAround(1200, 2200));
  EXPECT_FALSE(inkedAround(400, 2350));
}

}  // namespace
}  // namespace orv::print
