/*
 * Runs VQ_PRINTERCONFIGURATION against a replaced printer list and checks the message shown and
 * the DEVNAME entry left in the user settings. The function gets only a section name; the settings
 * objects reach it through ScopedPub, and their INI files are named relative to a temporary
 * working directory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "ui/PrinterChoice.h"
#include "ui/PrinterList.h"

namespace orv::ui {
using config::TIniFile;

namespace {

TEST(PrinterChoice, NoPrinterClearsTheSetting) {
  ScopedPrinterList none({});
  test::TempDir tmp;
  // Locals are destroyed in reverse order, so the working directory scope ends before tmp does.
  test::ScopedCwd cwd(tmp.path());
  ScopedPub values;
  values->oUserIni = std::make_shared<TIniFile>("USER.INI");
  values->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", values->oUserIni);
  values->oUserIni->SetString("LABEL", "DEVNAME", "Old printer");
  test::MessageRecorder boxes;
  VQ_PRINTERCONFIGURATION("LABEL");
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_EQ(boxes->boxes()[0].text, "No printer installed!");
  EXPECT_EQ(boxes->boxes()[0].title, "ERROR");
  EXPECT_EQ(values->oUserIni->GetString("LABEL", "DEVNAME", "?"), "");
}

TEST(PrinterChoice, OnlyThePdfFilePrinterIsTakenWithoutADialog) {
  ScopedPrinterList onlyFiles(offeredPrinters({}));
  // Keeps the previous dialog for the end of the test; here being asked at all counts as a
  // failure.
  const PrintSetupDialog saved = setPrintSetupDialog([](const std::string&) -> std::optional<std::string> {
    ADD_FAILURE() << "a print dialog was opened";
    return std::nullopt;
  });
  test::TempDir tmp;
  test::ScopedCwd cwd(tmp.path());
  ScopedPub values;
  tmp.write("MEROVANT.INI", "[PATH]\nPRINT=OUT\\\n");
  tmp.write("LANG.INI", "[LANG]\n0012408=PDF files go to #1#\n");
  values->oUserIni = std::make_shared<TIniFile>("USER.INI");
  values->oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", values->oUserIni);
  values->oLang = std::make_shared<config::VQ_Language>();
  values->oLang->oLangIni = std::make_shared<TIniFile>("LANG.INI");
  values->oUserIni->SetString("PRINTER", "DEVNAME", "Old printer");
  test::MessageRecorder boxes;
  VQ_PRINTERCONFIGURATION("PRINTER");
  // The #1# of the language text is filled with the full path of PRINT, without its trailing
  // backslash.
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{"PDF files go to " + (tmp / "OUT").string()});
  EXPECT_EQ(values->oUserIni->GetString("PRINTER", "DEVNAME"), kPdfFilePrinter);
  // The checks above are EXPECTs, which do not leave the test, so a failed one still reaches this
  // restore.
  setPrintSetupDialog(saved);
}

}  // namespace
}  // namespace orv::ui
