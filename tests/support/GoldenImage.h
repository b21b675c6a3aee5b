#pragma once
// Golden pictures: a drawing compared with a stored PNG within a tolerance,
// since anti-aliasing and font rasterising move single pixels between
// machines. The case folder follows Golden.h: tests/<area>/cases/<case>/
// holds expected.png. On a mismatch the actual picture and a difference
// picture (differing pixels red over a pale copy) go into the build folder,
// their paths in the message. With ORV_UPDATE_GOLDEN=1 in the environment the
// expected files are written instead of compared (check them before a commit).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/Golden.h"

namespace orv::test {

struct ImageTolerance {
  int channel = 64;      // a pixel differs when one channel differs by more
  double share = 0.004;  // the picture differs when more pixels than this share differ
};

inline bool updatingGolden() {
  const char* v = std::getenv("ORV_UPDATE_GOLDEN");
  return v && std::string_view(v) == "1";
}

inline ::testing::AssertionResult matchesGoldenImage(const QImage& actualImage, std::string_view area,
                                                     std::string_view caseName, ImageTolerance t = {}) {
  namespace fs = std::filesystem;
  const QImage actual = actualImage.convertToFormat(QImage::Format_RGB32);
  const fs::path expectedFile = goldenCaseFolder(area, caseName) / "expected.png";
  if (updatingGolden()) {
    std::error_code ec;
    fs::create_directories(expectedFile.parent_path(), ec);
    if (!actual.save(QString::fromStdString(expectedFile.string()), "PNG"))
      return ::testing::AssertionFailure() << "could not write " << expectedFile;
    return ::testing::AssertionSuccess() << "rewrote " << expectedFile;
  }
  const fs::path actualFile = goldenActualPath(expectedFile.parent_path() / "actual.png");
  const fs::path diffFile = goldenActualPath(expectedFile.parent_path() / "difference.png");
  const auto keepActual = [&] {
    std::error_code ec;
    fs::create_directories(actualFile.parent_path(), ec);
    actual.save(QString::fromStdString(actualFile.string()), "PNG");
  };
  const QImage expected =
      QImage(QString::fromStdString(expectedFile.string())).convertToFormat(QImage::Format_RGB32);
  if (expected.isNull()) {
    keepActual();
    return ::testing::AssertionFailure()
           << "no picture " << expectedFile << "; the actual one is " << actualFile;
  }
  if (expected.size() != actual.size()) {
    keepActual();
    return ::testing::AssertionFailure()
           << "size " << actual.width() << "x" << actual.height() << " instead of " << expected.width() << "x"
           << expected.height() << "; see " << actualFile;
  }
  QImage diff(actual.size(), QImage::Format_RGB32);
  long differing = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QColor a = actual.pixelColor(x, y), e = expected.pixelColor(x, y);
      const bool off = std::abs(a.red() - e.red()) > t.channel ||
                       std::abs(a.green() - e.green()) > t.channel ||
                       std::abs(a.blue() - e.blue()) > t.channel;
      if (off) ++differing;
      const int pale = 191 + qGray(e.rgb()) / 4;
      diff.setPixelColor(x, y, off ? QColor(255, 0, 0) : QColor(pale, pale, pale));
    }
  }
  const double share =
      static_cast<double>(differing) / (static_cast<double>(actual.width()) * actual.height());
  if (share <= t.share) return ::testing::AssertionSuccess();
  keepActual();
  diff.save(QString::fromStdString(diffFile.string()), "PNG");
  return ::testing::AssertionFailure()
         << differing << " pixels differ (" << share * 100 << "%, allowed " << t.share * 100 << "%); actual "
         << actualFile << ", difference " << diffFile;
}

}  // namespace orv::test
