/*
 * Checks the import of an order manager's tracer settings into the user's own ini file.
 * JQX_IMPORTTRACERCONF reads the [TRACER] section of JexaOrderL.ini in the folder named and writes
 * the translated keys through oUserIni, which the fixture sets up in a temporary folder. One test
 * compares the written keys, the other lets a tracer thread read them.
 */
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "formats/exchange/JqxTracerSettings.h"
#include "platform/Pub.h"
#include "shape/device/VQ_TracerThread.h"
#include "support/TempDir.h"

namespace orv::formats::exchange {
namespace {

class JqxTracerSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // KEEP and OLD are markers: they show afterwards whether the import wrote a key or left it
    // alone.
    dir_.write("USER.INI", "[TRACER]\r\nCOMSOFT=KEEP\r\nCOMHARD=KEEP\r\nCOMDTR=KEEP\r\nTRACER=OLD\r\n");
    pub_->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  std::string user(const char* key) { return pub_->oUserIni->GetString("TRACER", key); }

  test::TempDir dir_;
  test::ScopedCwd cwd_{dir_.path()};
  ScopedPub pub_;
};

TEST_F(JqxTracerSettings, TheOrderManagersCodesBecomeTheTracerKeys) {
  // In the first case parity 2 becomes E, stop length 0 becomes 1, and flow control 2 switches on
  // COMHARD and COMDTR. FLOWCTRL=4 leaves all three flow keys as they were, whereas an unknown TYP
  // such as 99 empties TRACER.
  const struct {
    const char* source;  // [TRACER] of JexaOrderL.ini
    const char *port, *speed, *data, *parity, *stop, *soft, *hard, *dtr, *tracer, *desc;
  } cases[] = {
      {"COMPORT=2\nRATE=19200\nCHARLENGTH=7\nPARITY=2\nSTOPLENGTH=0\nFLOWCTRL=2\nTYP=50\n", "2", "19200", "7",
       "E", "1", "NO", "YES", "YES", "WCONAT", "Weco Trace II"},
      {"", "1", "9600", "8", "N", "1", "NO", "NO", "NO", "", ""},  // all defaults
      {"PARITY=1\nSTOPLENGTH=2\nFLOWCTRL=3\nTYP=31\n", "1", "9600", "8", "N", "2", "YES", "NO", "NO",
       "QAMVCA", "Varnolt Voz"},
      {"FLOWCTRL=1\nTYP=32\n", "1", "9600", "8", "N", "1", "NO", "NO", "YES", "QAMNAT", "Varnolt Voz"},
      {"FLOWCTRL=4\nTYP=52\n", "1", "9600", "8", "N", "1", "KEEP", "KEEP", "KEEP", "NDKNAT",
       "Nidek LT series"},
      {"TYP=99\n", "1", "9600", "8", "N", "1", "NO", "NO", "NO", "", ""},
  };
  for (const auto& c : cases) {
    // Without the markers put back, the FLOWCTRL=4 case would find the YES or NO of the case
    // before it.
    dir_.write("USER.INI", "[TRACER]\r\nCOMSOFT=KEEP\r\nCOMHARD=KEEP\r\nCOMDTR=KEEP\r\nTRACER=OLD\r\n");
    dir_.write("om/JexaOrderL.ini", std::string("[TRACER]\n") + c.source);
    EXPECT_TRUE(JQX_IMPORTTRACERCONF("om\\"));
    const char* const keys[] = {"PORT",    "SPEED",   "DATA",   "PARITY", "STOP",
                                "COMSOFT", "COMHARD", "COMDTR", "TRACER", "DESC"};
    const char* const want[] = {c.port, c.speed, c.data, c.parity, c.stop,
                                c.soft, c.hard,  c.dtr,  c.tracer, c.desc};
    for (size_t i = 0; i < std::size(keys); ++i)
      EXPECT_EQ(user(keys[i]), want[i]) << keys[i] << " of " << c.source;
  }
}

// The section written is what the next tracer thread reads.
TEST_F(JqxTracerSettings, ATracerThreadReadsTheSectionBack) {
  dir_.write("om/JexaOrderL.ini", "[TRACER]\nCOMPORT=3\nTYP=42\n");
  EXPECT_TRUE(JQX_IMPORTTRACERCONF("om\\"));
  shape::device::VQ_TracerThread t(pub_->oUserIni);
  // TYP 42 arrives as the tracer's name, and making the object does not yet start it.
  EXPECT_EQ(t.GetTracerTyp(), "XIQNAT");
  EXPECT_FALSE(t.active());
}

}  // namespace
}  // namespace orv::formats::exchange
