#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/RuntimeLog.h"
#include "print/PdfReadBack.h"
#include "print/Printer.h"
#include "support/TempDir.h"
#include "ui/PrinterList.h"

namespace orv::print {
namespace {

// Collects what the runtime logs for the scope.
class LogLines {
 public:
  LogLines() : saved_(platform::setRuntimeLogHook([this](std::string_view l) { lines.emplace_back(l); })) {}
  ~LogLines() { platform::setRuntimeLogHook(saved_); }
  std::vector<std::string> lines;

 private:
  platform::RuntimeLogHook saved_;
};

TEST(Printer, DeviceNamesChooseFromTheInstalledList) {
  ui::ScopedPrinterList installed({{"Office", "Lab"}, "Lab"});
  struct Case {
    std::string asked;
    std::string chosen;
    bool logged;
  };
  const Case cases[] = {
      {"", "Lab", false},
      {"Office", "Office", false},
      {"office", "Office", false},
      {"Gone", "Lab", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("asked \"" + c.asked + "\"");
    LogLines log;
    const auto printer = Printer::forDevice(c.asked);
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->devName(), c.chosen);
    EXPECT_FALSE(printer->isPdf());
    ASSERT_EQ(log.lines.size(), c.logged ? 1u : 0u);
    if (c.logged) EXPECT_NE(log.lines[0].find(c.asked), std::string::npos) << log.lines[0];
  }
}

TEST(Printer, NoPrinterInstalledGivesNoneButAPdfFileStillPrints) {
  ui::ScopedPrinterList none({});
  EXPECT_EQ(Printer::forDevice(""), nullptr);
  EXPECT_EQ(Printer::forDevice("Office"), nullptr);
  test::TempDir dir;
  const auto pdf = Printer::forDevice("pdf:" + (dir / "out.pdf").string());
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(pdf->isPdf());
}

TEST(Printer, PdfFileHasItsPagesAndPaperSize) {
  test::TempDir dir;
  const auto file = dir / "three.pdf";
  const auto printer = Printer::forDevice("PDF:" + file.string());
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->paperSize(), (std::vector<double>{2100, 2970, 50, 50, 2050, 2920}));
  EXPECT_FALSE(printer->newPage());  // no document yet
  ASSERT_TRUE(printer->startDoc("Three pages"));
  EXPECT_FALSE(printer->startDoc("again"));
  EXPECT_TRUE(printer->newPage());
  EXPECT_TRUE(printer->newPage());
  ASSERT_TRUE(printer->endDoc());
  EXPECT_FALSE(printer->endDoc());
  const test::PdfPages pages = test::pdfPages(file);
  EXPECT_EQ(pages.count, 3);
  EXPECT_EQ(pages.title, "Three pages");
  EXPECT_NEAR(pages.width, 2100, 1);
  EXPECT_NEAR(pages.height, 2970, 1);
}

TEST(Printer, DestroyFinishesAnOpenDocument) {
  test::TempDir dir;
  const auto file = dir / "left.pdf";
  {
    const auto printer = Printer::pdfFile(file.string());
    ASSERT_TRUE(printer->startDoc());
    printer->newPage();
  }
  EXPECT_EQ(test::pdfPages(file).count, 2);
}

TEST(Printer, UnwritablePdfPathFailsWithoutAFile) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "locked");
  std::filesystem::permissions(dir / "locked",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::vector<std::filesystem::path> bad = {dir / "missing" / "out.pdf", dir / "locked" / "out.pdf",
                                                  dir.path()};
  for (const auto& path : bad) {
    SCOPED_TRACE(path.string());
    const auto printer = Printer::pdfFile(path.string());
    // root may write anywhere; the missing folder and the folder itself fail for everyone
    if (path.parent_path() == dir / "locked" && ::geteuid() == 0) continue;
    EXPECT_FALSE(printer->startDoc());
    EXPECT_NE(printer->nError, 0);
    EXPECT_FALSE(printer->cError.empty());
    EXPECT_FALSE(printer->isPrinting());
    EXPECT_FALSE(std::filesystem::is_regular_file(path));
  }
  EXPECT_FALSE(Printer::pdfFile("")->startDoc());
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace orv::print
