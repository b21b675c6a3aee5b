/*
 * Checks how a device name becomes a printer and what a print job leaves on disk, in message boxes
 * and in the printer's error fields. Scoped objects replace process-wide state such as the
 * installed printers, the current folder, pub(), the clock and the log hook, so they must be in
 * place before forDevice or startDoc runs. The tests then drive startDoc, newPage and endDoc and
 * read the PDF back. That reading comes after endDoc or the printer's destruction, because only
 * then is the file finished.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "print/PdfReadBack.h"
#include "print/Printer.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "ui/PrinterList.h"

namespace orv::print {
namespace {

// Collects what the runtime logs for the scope.
class LogLines {
 public:
  // The hook writes into lines through this, so lines has to stay declared before saved_: members
  // are built in declaration order, and the hook is installed while saved_ is initialised. The
  // call returns the previous hook, which the destructor puts back.
  LogLines() : saved_(platform::setRuntimeLogHook([this](std::string_view l) { lines.emplace_back(l); })) {}
  ~LogLines() { platform::setRuntimeLogHook(saved_); }
  std::vector<std::string> lines;

 private:
  platform::RuntimeLogHook saved_;
};

// A name is matched without regard to case, and the printer reports the installed spelling:
// "office" gives "Office". An unknown name such as "Gone" still yields a printer, the default
// "Lab", but leaves one log line that contains the name asked for.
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
    // Built anew for each case, so the line count below belongs to a single forDevice call.
    LogLines log;
    const auto printer = Printer::forDevice(c.asked);
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->devName(), c.chosen);
    EXPECT_FALSE(printer->isPdf());
    ASSERT_EQ(log.lines.size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_NE(log.lines[0].find(c.asked), std::string::npos) << log.lines[0];
    }
  }
}

// The "pdf:" prefix is resolved without the installed list, so a file can be printed on a machine
// where other names give a null printer.
TEST(Printer, NoPrinterInstalledGivesNoneButAPdfFileStillPrints) {
  ui::ScopedPrinterList none({});
  EXPECT_EQ(Printer::forDevice(""), nullptr);
  EXPECT_EQ(Printer::forDevice("Office"), nullptr);
  test::TempDir dir;
  const auto pdf = Printer::forDevice("pdf:" + (dir / "out.pdf").string());
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(pdf->isPdf());
}

TEST(Printer, ThePdfFilePrinterWritesEachDocumentIntoThePrintFolderAndSaysWhere) {
  // The PDF file printer is offered only when the machine has none of its own; with "Office"
  // installed the list stays as it is.
  EXPECT_EQ(ui::offeredPrinters({}).names, std::vector<std::string>{ui::kPdfFilePrinter});
  EXPECT_EQ(ui::offeredPrinters({{"Office"}, "Office"}).names, std::vector<std::string>{"Office"});
  ui::ScopedPrinterList machineWithoutPrinters(ui::offeredPrinters({}));
  test::TempDir dir;
  // The INI names and the print folder are relative, so they resolve inside the temporary folder
  // only while this is the current one.
  test::ScopedCwd cwd(dir.path());
  ScopedPub fresh;
  dir.write("MEROVANT.INI", "[PATH]\nPRINT=OUT\\PDF\\\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  dir.write("LANG.INI", "[LANG]\n0012402=Cannot write #1# (#2#)\n0012406=Printed to #1#\n");
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->oLangIni = std::make_shared<config::TIniFile>("LANG.INI");
  test::MessageRecorder boxes;
  // The file name carries the date and time, so a fixed clock makes it predictable and puts both
  // documents into the same second, which forces the "-2" suffix.
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 19), 9, 30, 15};

  std::vector<std::filesystem::path> files;
  for (int n = 0; n < 2; ++n) {
    const auto printer = Printer::forDevice("");  // the default: the only one there is
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->devName(), ui::kPdfFilePrinter);
    // The blank and the slash are dropped for the file name: "Order 12/7" becomes "Order127".
    ASSERT_TRUE(printer->startDoc("Order 12/7")) << printer->cError;
    ASSERT_TRUE(printer->endDoc());
    ASSERT_EQ(boxes->texts().size(), static_cast<size_t>(n + 1));
    const std::string said = boxes->texts().back();
    EXPECT_EQ(boxes->boxes().back().icon, platform::MessageIcon::Asterisk);
    ASSERT_EQ(said.rfind("Printed to ", 0), 0u) << said;
    // "Printed to " is 11 characters long, so the rest is the path; the assertion above makes sure
    // the prefix is there.
    files.emplace_back(said.substr(11));
    EXPECT_EQ(test::pdfPages(files.back()).count, 1);
  }
  // The folder is made; a second document of the same second gets its own file.
  EXPECT_EQ(files[0], dir / "OUT" / "PDF" / "Order127-20261219-093015.pdf");
  EXPECT_EQ(files[1], dir / "OUT" / "PDF" / "Order127-20261219-093015-2.pdf");

  // A print folder that cannot be written is named, and nothing is printed.
  boxes->clear();
  // A plain file takes the folder's name, so the folder cannot be created.
  dir.write("BLOCKED", "a file where the folder would be");
  pub().oLensIni->SetString("PATH", "PRINT", "BLOCKED\\");
  // "Gone" is not installed, so this falls back to the default, which is again the PDF file
  // printer.
  const auto printer = Printer::forDevice("Gone");
  ASSERT_TRUE(printer);
  EXPECT_FALSE(printer->startDoc("Order"));
  EXPECT_FALSE(printer->isPrinting());
  ASSERT_EQ(boxes->texts().size(), 1u);
  // The folder is named without the trailing backslash of the setting; the text after the bracket
  // is left unchecked.
  EXPECT_EQ(boxes->texts()[0].rfind("Cannot write " + (dir / "BLOCKED").string() + " (", 0), 0u)
      << boxes->texts()[0];
  EXPECT_EQ(printer->cError, boxes->texts()[0]);
}

// A print folder and a document named with umlauts (program text, OEM): the
// PDF file on disk carries the letters the user reads, and the box names it
// in the program's text.
TEST(Printer, ThePdfFileKeepsTheUmlautsOfItsFolderAndDocument) {
  ui::ScopedPrinterList machineWithoutPrinters(ui::offeredPrinters({}));
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  ScopedPub fresh;
  dir.write("MEROVANT.INI", "[PATH]\nPRINT=Auftr\x84ge\\\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  dir.write("LANG.INI", "[LANG]\n0012406=Printed to #1#\n");
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->oLangIni = std::make_shared<config::TIniFile>("LANG.INI");
  test::MessageRecorder boxes;
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 19), 9, 30, 15};
  const auto printer = Printer::forDevice("");
  ASSERT_TRUE(printer);
  ASSERT_TRUE(printer->startDoc("M\x81ller-Wei\xe1 7")) << printer->cError;  // "Müller-Weiß 7"
  ASSERT_TRUE(printer->endDoc());
  const std::filesystem::path file = dir / "Auftr\u00e4ge" / "M\u00fcller-Wei\u00df7-20261219-093015.pdf";
  EXPECT_EQ(test::pdfPages(file).count, 1);
  // The literal is split before the 7 because a hex escape takes in all hex digits that follow, so
  // "\xe17" would be read as one character.
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{"Printed to " + dir.path().string() +
                                                     "/Auftr\x84ge/M\x81ller-Wei\xe1"
                                                     "7-20261219-093015.pdf"});
}

TEST(Printer, PdfFileHasItsPagesAndPaperSize) {
  test::TempDir dir;
  const auto file = dir / "three.pdf";
  const auto printer = Printer::forDevice("PDF:" + file.string());
  ASSERT_TRUE(printer);
  // Units are tenths of a millimetre: A4 is 2100 by 2970, and a margin of 50 leaves the printable
  // area from 50,50 to 2050,2920.
  EXPECT_EQ(printer->paperSize(), (std::vector<double>{2100, 2970, 50, 50, 2050, 2920}));
  EXPECT_FALSE(printer->newPage());  // no document yet
  ASSERT_TRUE(printer->startDoc("Three pages"));
  // A second startDoc is refused and leaves the open document untouched, as the title read back
  // below shows. startDoc opens page one, so two newPage calls make three pages.
  EXPECT_FALSE(printer->startDoc("again"));
  EXPECT_TRUE(printer->newPage());
  EXPECT_TRUE(printer->newPage());
  ASSERT_TRUE(printer->endDoc());
  EXPECT_FALSE(printer->endDoc());
  const test::PdfPages pages = test::pdfPages(file);
  EXPECT_EQ(pages.count, 3);
  EXPECT_EQ(pages.title, "Three pages");
  // PDF sizes are in points of 1/72 inch, so rounding can shift them: 595 points are 2099.03
  // tenths of a millimetre, still within 1.
  EXPECT_NEAR(pages.width, 2100, 1);
  EXPECT_NEAR(pages.height, 2970, 1);
}

TEST(Printer, DestroyFinishesAnOpenDocument) {
  test::TempDir dir;
  const auto file = dir / "left.pdf";
  {
    // The inner block ends the printer's life without endDoc; its destructor has to close the file
    // before the pages are counted.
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
    // pdfFile hands back a printer even for a bad path; the failure appears at startDoc, in its
    // result, nError and cError.
    const auto printer = Printer::pdfFile(path.string());
    // root may write anywhere; the missing folder and the folder itself fail for everyone
    if (path.parent_path() == dir / "locked" && ::geteuid() == 0) continue;
    EXPECT_FALSE(printer->startDoc());
    EXPECT_NE(printer->nError, 0);
    EXPECT_FALSE(printer->cError.empty());
    EXPECT_FALSE(printer->isPrinting());
    // Asks for a regular file rather than for existence, since the last path is a folder that does
    // exist.
    EXPECT_FALSE(std::filesystem::is_regular_file(path));
  }
  EXPECT_FALSE(Printer::pdfFile("")->startDoc());
  // Write permission returns before dir is destroyed, as the contents of a folder cannot be
  // removed without it.
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace orv::print
