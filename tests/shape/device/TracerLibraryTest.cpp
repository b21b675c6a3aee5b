#include <gtest/gtest.h>

#include "platform/runtime/FunctionRegistry.h"
#include "shape/device/TracerLibFixture.h"
#include "shape/device/TracerLibrary.h"
#include "shape/device/VQ_TracerThread.h"
#include "support/TempDir.h"

namespace orv::shape::device {
namespace {

TEST(TracerLibrary, CallsReachTheExportsAndTheLoadIsCounted) {
  StandInTracerLib lib;
  ASSERT_TRUE(lib.ready());
  lib.setup(1, 1, 5);
  const int h = VQLOADDLL("NDKNAT");
  EXPECT_EQ(h, 7);
  // A second load gives the same handle and raises the count to 2, so the library goes at the
  // second unload, not the first.
  EXPECT_EQ(VQLOADDLL("NDKNAT"), 7);
  EXPECT_EQ(tracerLibraryLoads(), 2);
  EXPECT_EQ(VQOPEN(h), 1);
  EXPECT_EQ(VQREADTRACER(h), 1);
  std::string empty;
  EXPECT_EQ(VQGETRAW(h, empty, 0), 5);
  EXPECT_EQ(empty, "");  // asking for the size writes nothing
  std::string buffer(5, ' ');
  EXPECT_EQ(VQGETRAW(h, buffer, 5), 5);
  // The length 5 is needed because the first byte is NUL; without it the expected text would be
  // empty.
  EXPECT_EQ(buffer, std::string("\0\1\2\3\4", 5));
  VQSETSERCOMPORT(h, "COM        12");
  EXPECT_EQ(VQGETSERBAUDRATE(h), 9600);
  std::string port(10, ' ');
  VQGETSERCOMPORT(h, port, 10);
  // The ten blanks are cut down to the four characters of the name, whereas VQGETERRORSTRING
  // leaves its buffer at full length.
  EXPECT_EQ(port, "COM1");
  EXPECT_EQ(VQGETERRORCODE(), 42);
  VQUNLOADDLL(h);
  EXPECT_EQ(tracerLibraryLoads(), 1);
  VQUNLOADDLL(h);
  EXPECT_EQ(tracerLibraryLoads(), 0);
  const std::string j = lib.journal();
  EXPECT_NE(j.find("VQLoadDll [NDKNAT]\n"), std::string::npos);
  EXPECT_NE(j.find("VQGetRaw 7 0\nVQGetRaw 7 5\n"), std::string::npos);
  EXPECT_EQ(j.find("not terminated"), std::string::npos);
  EXPECT_NE(j.find("VQSetSerComPort 7 [COM        12]"), std::string::npos);
}

TEST(TracerLibrary, AMissingExportOrLibraryIsANeutralFailure) {
  {
    StandInTracerLib lib;
    EXPECT_EQ(VQGETREASONCODE(), 0);  // the stand-in has no such export
    EXPECT_EQ(VQSETTRACER(1, 2), 0);
  }
  test::TempDir empty;
  platform::libraryLoader().setFolder(empty.path());
  EXPECT_EQ(VQLOADDLL("NDKNAT"), 0);
  EXPECT_EQ(tracerLibraryLoads(), 0);
  EXPECT_NE(VQOPEN(7), 1);
  EXPECT_NE(VQREADTRACER(7), 1);
  std::string buffer(4, ' ');
  EXPECT_EQ(VQGETRAW(7, buffer, 4), 0);
}

TEST(TracerLibrary, TheErrorTextKeepsTheBlanksBehindIt) {
  StandInTracerLib lib;
  lib.setup(0, 0, 0, "Tracer not found");
  std::string buffer(500, ' ');
  VQGETERRORSTRING(7, buffer, 500);
  // The text has 16 characters, and 16 + 484 makes up the 500 of the buffer.
  EXPECT_EQ(buffer, "Tracer not found" + std::string(484, ' '));
}

TEST(TracerLibrary, ReachableByName) {
  platform::FunctionRegistry r;
  registerTracerDeviceFunctions(r);
  for (const char* name : {"VQ_COMINIT",       "VQ_COMREAD",
                           "VQ_LANREAD",       "VQLOADDLL",
                           "VQUNLOADDLL",      "VQOPEN",
                           "VQCLOSE",          "VQGETVCA",
                           "VQGETRAW",         "VQREADTRACER",
                           "VQSETTRACER",      "VQSETREADTIMEOUT",
                           "VQGETREADTIMEOUT", "VQGETSERCOMPORT",
                           "VQGETSERBAUDRATE", "VQGETSERFLOWCONTROL",
                           "VQGETSERPARITY",   "VQGETSERDATABITS",
                           "VQGETSERSTOPBITS", "VQSETSERCOMPORT",
                           "VQSETSERBAUDRATE", "VQSETSERFLOWCONTROL",
                           "VQSETSERPARITY",   "VQSETSERDATABITS",
                           "VQSETSERSTOPBITS", "VQSETIPFILTER",
                           "VQGETERRORSTRING", "VQGETERRORCODE",
                           "VQGETREASONCODE"})
    EXPECT_TRUE(r.exists(name)) << name;
  StandInTracerLib lib;
  auto result = r.call("VQGETERRORCODE");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.value.number(), 42);
  EXPECT_EQ(r.call("VQ_COMREAD", {platform::Value(0), platform::Value(""), platform::Value(""),
                                  platform::Value(""), platform::Value(1), platform::Value(1)})
                .value.text(),
            "");
}

}  // namespace
}  // namespace orv::shape::device
