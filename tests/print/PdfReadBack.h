/*
 * Runs pdfinfo, pdftotext and pdftoppm on a finished PDF and turns their output into page data,
 * word boxes and a pixel image that tests can compare with what they drew. A tool that fails is
 * reported as a non-fatal gtest failure, so the readers still return, with whatever could be
 * parsed or their defaults.
 */
#pragma once
// Reading a printed PDF back with poppler-utils, in the print code's units:
// 0.1 mm, measured on the paper from its lower-left corner, y upwards.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunTool.h"

namespace orv::test {

// An inch is 72 PDF points or 254 units, so a point is about 3.53 units and a width of 595 points
// becomes about 2099.
constexpr double kUnitsPerPdfPoint = 254.0 / 72.0;

struct PdfWord {
  std::string text;
  double left = 0, bottom = 0, right = 0, top = 0;
};

// A field keeps its default of 0 or empty text when pdfinfo's output has no matching line.
struct PdfPages {
  int count = 0;
  double width = 0, height = 0;  // of the first page
  std::string title;
};

inline PdfPages pdfPages(const std::filesystem::path& file) {
  const ToolOutput info = runTool("pdfinfo", {file.string()});
  EXPECT_TRUE(info.ok()) << info.err;
  PdfPages pages;
  const QString text = QString::fromStdString(info.out);
  // The multiline option lets ^ match at the start of each line and not just at the start of the
  // whole output.
  const auto count = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(text);
  if (count.hasMatch()) pages.count = count.captured(1).toInt();
  const auto title = QRegularExpression("^Title:\\s+(.*)$", QRegularExpression::MultilineOption).match(text);
  if (title.hasMatch()) pages.title = title.captured(1).toStdString();
  const auto size =
      QRegularExpression("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts", QRegularExpression::MultilineOption)
          .match(text);
  if (size.hasMatch()) {
    pages.width = size.captured(1).toDouble() * kUnitsPerPdfPoint;
    pages.height = size.captured(2).toDouble() * kUnitsPerPdfPoint;
  }
  return pages;
}

// The words of one page (1 the first) with their boxes.
inline std::vector<PdfWord> pdfWords(const std::filesystem::path& file, int page = 1) {
  const std::string p = std::to_string(page);
  const ToolOutput out = runTool("pdftotext", {"-bbox", "-f", p, "-l", p, file.string(), "-"});
  EXPECT_TRUE(out.ok()) << out.err;
  const QString html = QString::fromUtf8(out.out.data(), static_cast<int>(out.out.size()));
  const auto pageMatch = QRegularExpression("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"").match(html);
  // Needed to turn the y axis round. Without a page element it stays 0, and the words' y values
  // come out negative.
  const double height = pageMatch.hasMatch() ? pageMatch.captured(2).toDouble() : 0;
  std::vector<PdfWord> words;
  QRegularExpression word(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    PdfWord w;
    w.text = m.captured(5).toStdString();
    w.left = m.captured(1).toDouble() * kUnitsPerPdfPoint;
    w.right = m.captured(3).toDouble() * kUnitsPerPdfPoint;
    // pdftotext measures y downwards from the top edge, so yMin is the top of the word. On a page
    // 842 points high, yMin 100 gives 742 points, or about 2618 units from the bottom.
    w.top = (height - m.captured(2).toDouble()) * kUnitsPerPdfPoint;
    w.bottom = (height - m.captured(4).toDouble()) * kUnitsPerPdfPoint;
    words.push_back(w);
  }
  return words;
}

// Compares the whole word, case included, and gives the first match or null. The pointer refers
// into the given vector and is valid only while that lives unchanged.
inline const PdfWord* findWord(const std::vector<PdfWord>& words, const std::string& text) {
  for (const auto& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

// A page rendered at one pixel per 0.1 mm, so pixel() takes paper units.
class PdfRaster {
 public:
  PdfRaster(const std::filesystem::path& file, int page = 1) {
    const std::string p = std::to_string(page);
    // 254 dots per inch make one pixel per unit. Anti-aliasing is off so that edges are not
    // blended into in-between colours. With no output name given, pdftoppm writes the picture to
    // standard output.
    const ToolOutput out =
        runTool("pdftoppm", {"-r", "254", "-f", p, "-l", p, "-aa", "no", "-aaVector", "no", file.string()});
    EXPECT_TRUE(out.ok()) << out.err;
    image_ =
        QImage::fromData(reinterpret_cast<const uchar*>(out.out.data()), static_cast<int>(out.out.size()));
    EXPECT_FALSE(image_.isNull()) << "pdftoppm gave no picture";
  }
  // The colour of the pixel whose lower-left corner is at paper point (x, y).
  QColor pixel(int x, int y) const {
    // Image rows count down from the top: with 2970 rows, y 0 is row 2969. Points off the page, or
    // in an image that failed to load, give transparent, which isWhite() does not take for white.
    const int row = image_.height() - 1 - y;
    if (x < 0 || row < 0 || x >= image_.width() || row >= image_.height()) return Qt::transparent;
    return image_.pixelColor(x, row);
  }
  bool isWhite(int x, int y) const { return pixel(x, y) == QColor(Qt::white); }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace orv::test
