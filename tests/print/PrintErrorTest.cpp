// The error protocol printed through the PDF printer and read back: page
// frame, lines per page, page numbers and the no-printer message.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "print/PdfReadBack.h"
#include "print/PrintError.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "ui/PrinterList.h"

namespace orv::print {
namespace {

namespace fs = std::filesystem;
using platform::Value;

// Prints lists of error entries with PRINTERROR into a PDF in a temporary folder, reads the words
// back, and checks where they landed, how many pages came out and what happens with no entries or
// no printer. The fixture writes the settings file that sends the printer to that PDF, so a test
// needing other borders calls setPrinter before it prints. Positions read back include the page
// border, so kBorder is added to the expected coordinates.
constexpr double kBorder = 50;
constexpr double kPageHeight = 2870;  // the PDF printer's printable area

// Entries are numbered from 1, so the number tells the page: with 48 lines a page, E49 must open
// page 2.
Value errorList(int count) {
  platform::Array list;
  for (int i = 1; i <= count; ++i)
    list.push_back(Value::newArray({Value("E" + std::to_string(i)), Value("fault" + std::to_string(i))}));
  return Value::newArray(list);
}

class PrintErrorPdf : public testing::Test {
 protected:
  void SetUp() override {
    pub().nPubCodePage = 0;
    setPrinter("");
  }
  // The file is rewritten whole and loaded afresh, so a second call drops the borders of the
  // first. The given lines belong to [PRINTER] because they follow that section's own key
  // directly.
  void setPrinter(const std::string& borders) {
    const fs::path ini = dir.path() / "MEROVANT.INI";
    std::FILE* f = std::fopen(ini.c_str(), "wb");
    const std::string text = "[PRINTER]\r\nDEVNAME=PDF:" + file.string() + "\r\n" + borders;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  fs::path file = dir.path() / "errors.pdf";
  ScopedPub values;
  ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 19), 9, 5, 7};
};

TEST_F(PrintErrorPdf, OneEntryPrintsTitlePageNumberLineAndFooterAtTheDefaultFrame) {
  ASSERT_TRUE(PRINTERROR(errorList(1)));
  EXPECT_EQ(test::pdfPages(file).count, 1);
  const auto words = test::pdfWords(file);
  // Without borders the top line is at 2870 - 150 = 2720 and the entry 100 lower, at 2620. An x of
  // 0 in the table below means that the left edge is not checked.
  const double y0 = kPageHeight - 150;
  struct Expected {
    const char* word;
    double x, y;
  };
  for (const Expected& e :
       {Expected{"ERROR", 100, y0}, Expected{"page", 1800, y0}, Expected{"1", 0, y0},
        Expected{"E1", 100, y0 - 100}, Expected{"fault1", 0, y0 - 100}, Expected{"For", 100, 100}}) {
    const test::PdfWord* w = test::findWord(words, e.word);
    ASSERT_NE(w, nullptr) << e.word;
    if (e.x > 0) {
      EXPECT_NEAR(w->left, kBorder + e.x, 3) << e.word;
    }
    EXPECT_NEAR(w->bottom, kBorder + e.y, 14) << e.word;
  }
  EXPECT_NE(test::findWord(words, "-"), nullptr);  // "E1  -  fault1"
  EXPECT_NE(test::findWord(words, platform::dateToText(platform::today())), nullptr);
  EXPECT_NE(test::findWord(words, "09:05:07"), nullptr);
}

TEST_F(PrintErrorPdf, ALongListSpillsOverPagesAndEachPageCountsItsLinesAgain) {
  // (2720 - 300) / 50: 48 lines a page on this printer.
  EXPECT_EQ(errorLinesPerPage(kPageHeight - 150), 48);
  ASSERT_TRUE(PRINTERROR(errorList(48)));
  EXPECT_EQ(test::pdfPages(file).count, 1);

  // 97 entries make 48 + 48 + 1 lines, hence three pages, with E49 to E96 on the second.
  ASSERT_TRUE(PRINTERROR(errorList(97)));
  EXPECT_EQ(test::pdfPages(file).count, 3);
  const auto page2 = test::pdfWords(file, 2);
  const test::PdfWord* first = test::findWord(page2, "E49");
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->bottom, kBorder + kPageHeight - 150 - 100, 14);
  EXPECT_NE(test::findWord(page2, "E96"), nullptr);
  EXPECT_EQ(test::findWord(page2, "E48"), nullptr);
  EXPECT_EQ(test::findWord(page2, "E97"), nullptr);
  EXPECT_NE(test::findWord(page2, "2"), nullptr);
  const auto page3 = test::pdfWords(file, 3);
  EXPECT_NE(test::findWord(page3, "E97"), nullptr);
  EXPECT_NE(test::findWord(page3, "3"), nullptr);
}

TEST_F(PrintErrorPdf, OneBorderSetMovesTheFrameToTheBorders) {
  setPrinter("BORDERLEFT=200\r\n");
  // One set border switches off both defaults: the left edge is 200, and the missing top border
  // counts as 0, so the entry sits at 2870 - 100 = 2770 and not at 2620.
  ASSERT_TRUE(PRINTERROR(errorList(1)));
  const test::PdfWord* entry = test::findWord(test::pdfWords(file), "E1");
  ASSERT_NE(entry, nullptr);
  EXPECT_NEAR(entry->left, kBorder + 200, 3);
  EXPECT_NEAR(entry->bottom, kBorder + kPageHeight - 100, 14);
}

TEST_F(PrintErrorPdf, BordersWithoutRoomForALineStillPrintOneLineAPage) {
  setPrinter("BORDERLEFT=100\r\nBORDERTOP=2600\r\n");  // y0 = 270: no whole line fits
  // (270 - 300) / 50 is below one line, so the result is held at 1 and three entries take three
  // pages.
  EXPECT_EQ(errorLinesPerPage(270), 1);
  ASSERT_TRUE(PRINTERROR(errorList(3)));
  EXPECT_EQ(test::pdfPages(file).count, 3);
}

TEST_F(PrintErrorPdf, EmptyListPrintsNothingAndNoPrinterShowsTheMessage) {
  test::MessageRecorder boxes;
  // Nil and an empty array both count as success without starting a job, so neither a file nor a
  // message appears.
  EXPECT_TRUE(PRINTERROR(Value()));
  EXPECT_TRUE(PRINTERROR(Value::newArray({})));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(boxes->boxes().empty());

  ui::ScopedPrinterList none{{}};
  EXPECT_FALSE(PRINTERROR(errorList(2)));
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_EQ(boxes->boxes()[0].text, "No printer installed!");
  EXPECT_EQ(boxes->boxes()[0].title, "ERROR");
}

}  // namespace
}  // namespace orv::print
