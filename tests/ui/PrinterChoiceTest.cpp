#include <gtest/gtest.h>

#include <memory>

#include "config/TIniFile.h"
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

}  // namespace
}  // namespace orv::ui
