// Whole jobs of the page-layout print object through the PDF printer, read
// back by poppler-utils and zbarimg.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "print/PdfReadBack.h"
#include "print/Printer.h"
#include "print/XG_Print.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

namespace orv::print {
namespace {

using platform::Value;

constexpr double kBorder = 50;

Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }
Value pt(double x, double y) { return arr({x, y}); }

class XG_PrintPdf : public testing::Test {
 protected:
  void SetUp() override {
    saved = pub().nPubCodePage;
    pub().nPubCodePage = 0;
    file = dir / "job.pdf";
    job = std::make_shared<XG_Print>(Printer::pdfFile(file.string()));
  }
  void TearDown() override { pub().nPubCodePage = saved; }

  int saved = 0;
  test::TempDir dir;
  std::filesystem::path file;
  std::shared_ptr<XG_Print> job;
};

TEST_F(XG_PrintPdf, ContinuedListPrintsItsPagesWithBandsAndPositions) {
  platform::Array rows;
  for (int i = 1; i <= 120; ++i)
    rows.push_back(arr({"r" + std::to_string(i), std::to_string(i * 3) + ".00"}));
  const Value columns = arr({arr({"Row", 400.0, "L"}), arr({"Amount", 300.0, "R"})});
  job->addText("Statement", pt(100, 2750), "FIX", "12.Arial Fett");
  job->addHead(pt(100, 2450), columns, "10.Arial Fett");
  job->addList(1.0, pt(100, 2400), columns, 40.0, 2000.0, "10.Arial", true);
  job->addPageNo("Page", pt(1700, 60));
  job->printPage(arr({Value::newArray(rows)}), false, "Statement job");
  EXPECT_EQ(job->pageCount(), 3);  // 50, 50 and 20 rows
  // A caller draws on the page between two prints; the next page is clean.
  job->oPS->setAreaAttrs({Value(-1), Value(), Value(), Value(), Value()});
  job->oPS->box({1000, 100}, {1200, 300}, ui::kFill);
  job->resetItem();
  job->addText("Last page", pt(100, 2750), "FIX");
  job->printPage();
  job->stopPrint();

  const test::PdfPages pages = test::pdfPages(file);
  EXPECT_EQ(pages.count, 4);
  EXPECT_EQ(pages.title, "Statement job");

  const auto page2 = test::pdfWords(file, 2);
  for (const char* word : {"Statement", "Row", "Amount", "r51", "r100", "153.00", "2"})
    EXPECT_NE(test::findWord(page2, word), nullptr) << word;
  EXPECT_EQ(test::findWord(page2, "r50"), nullptr);
  EXPECT_EQ(test::findWord(page2, "r101"), nullptr);
  // Row 51 opens page 2 one pitch below the list's y; its amount ends 3 mm
  // inside the column's right edge.
  const test::PdfWord* r51 = test::findWord(page2, "r51");
  ASSERT_NE(r51, nullptr);
  EXPECT_NEAR(r51->left, kBorder + 100, 2);
  EXPECT_NEAR(r51->bottom, kBorder + 2360, 12);
  const test::PdfWord* amount = test::findWord(page2, "153.00");
  ASSERT_NE(amount, nullptr);
  EXPECT_NEAR(amount->right, kBorder + 100 + 700 - 30, 2);
  const auto page3 = test::pdfWords(file, 3);
  EXPECT_NE(test::findWord(page3, "r120"), nullptr);
  EXPECT_NE(test::findWord(page3, "3"), nullptr);

  // Bands: light grey under rows 1, 3 ... of each page, white between.
  const test::PdfRaster raster(file, 2);
  const QColor band = raster.pixel(static_cast<int>(kBorder + 90), static_cast<int>(kBorder + 2360 - 5));
  EXPECT_EQ(band, QColor(230, 230, 230));
  EXPECT_TRUE(raster.isWhite(static_cast<int>(kBorder + 90), static_cast<int>(kBorder + 2320 - 5)));
  // The caller's black box of page 3 is not on page 4.
  const test::PdfRaster before(file, 3);
  EXPECT_FALSE(before.isWhite(static_cast<int>(kBorder + 1100), static_cast<int>(kBorder + 200)));
  const test::PdfRaster after(file, 4);
  EXPECT_TRUE(after.isWhite(static_cast<int>(kBorder + 1100), static_cast<int>(kBorder + 200)));
}

TEST_F(XG_PrintPdf, BarcodeListCellScansBack) {
  dir.write("LABEL.INI",
            "[LABELS]\nORDER_TYPE=CODE128\nORDER_LEN=8\nORDER_WIDTH=100\nORDER_HEIGHT=150\nORDER_TEXTFONT=10."
            "Arial\n");
  const test::ScopedCwd cwd(dir.path());  // settings files are program paths
  auto ini = std::make_shared<config::TIniFile>("LABEL.INI");
  job->addList(1.0, pt(200, 2500), arr({arr({"Code", 1000.0, "L", "BCD_ORDER"})}), 400.0);
  job->printPage(arr({arr({arr({"4711"})})}), false, "", ini, "LABELS");
  job->stopPrint();

  const auto words = test::pdfWords(file);
  EXPECT_NE(test::findWord(words, "4"), nullptr);  // "0 0 0 0 4 7 1 1 " under the bars
  // The bars from y 2100 to 2250, rendered at 600 dpi with a quiet zone.
  const double pixelsPerUnit = 600 / 254.0;
  const auto px = [&](double units) { return std::to_string(static_cast<long>(units * pixelsPerUnit)); };
  const std::string png = (dir / "code").string();
  const test::ToolOutput render = test::runTool(
      "pdftoppm", {"-r", "600", "-gray", "-png", "-singlefile", "-x", px(kBorder + 100), "-y",
                   px(2970 - (kBorder + 2260)), "-W", px(1000), "-H", px(170), file.string(), png});
  ASSERT_TRUE(render.ok()) << render.err;
  const test::ToolOutput scan = test::runTool("zbarimg", {"--raw", "-q", png + ".png"});
  EXPECT_EQ(scan.exitCode, 0) << scan.err;
  EXPECT_EQ(scan.out, "00004711\n");
}

}  // namespace
}  // namespace orv::print
