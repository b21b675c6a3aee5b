#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include "config/TIniFile.h"
#include "platform/ComPort.h"
#include "platform/SocatPty.h"
#include "platform/StatusWindow.h"
#include "platform/TcpServer.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/device/DeviceFixture.h"
#include "shape/device/SerialPrimitives.h"
#include "shape/device/TracerLibFixture.h"
#include "shape/device/TracerSeams.h"
#include "shape/device/VQ_TracerThread.h"
#include "support/TempDir.h"

namespace orv::shape::device {
namespace {

namespace fs = std::filesystem;

// Long enough to count as a shape: the tests below put the limit at 100 characters, with 99
// rejected and 100 accepted.
const std::string kShape(120, 'S');

// A working folder with USER.INI; the log goes there too.
class TracerThreadTest : public ::testing::Test {
 protected:
  TestClockWaits waits_;
  test::TempDir dir_;
  // Must stay declared after dir_: it is built from that folder's path and, members being
  // destroyed in reverse order, is gone before the folder object.
  test::ScopedCwd cwd_{dir_.path()};

  // Runs after the test body's locals are destroyed, so no tracer thread of the test is left that
  // could still call a dialogue being removed here.
  ~TracerThreadTest() override {
    // Every dialogue a test set, so none serves the next test.
    for (const char* typ : {"", "NDKNAT", "VCA", "XIQNAT"}) setSerialDialogue(typ, nullptr);
    for (const char* typ : {"", "NDKLAN"}) setNetworkDialogue(typ, nullptr);
    installDigitiserHost(nullptr);
    platform::installComPortFactory(nullptr);
  }
  // Writes USER.INI anew on each call and opens it by its relative name, which works because cwd_
  // is built from the same folder. With {{"TRACER", "VCA"}} and level "3" the text is LOG=3 under
  // [CONFIGURATION] and TRACER=VCA under [TRACER], lines ending in CR LF.
  std::shared_ptr<config::TIniFile> ini(std::initializer_list<std::pair<const char*, std::string>> tracer,
                                        std::string logLevel = "") {
    std::string text = "[CONFIGURATION]\r\nLOG=" + logLevel + "\r\n[TRACER]\r\n";
    for (const auto& [k, v] : tracer) text += std::string(k) + "=" + v + "\r\n";
    dir_.write("USER.INI", text);
    return std::make_shared<config::TIniFile>("USER.INI");
  }
  // Reads in binary so the CR LF endings that some tests search for survive. A log that does not
  // exist yet reads as an empty string, which lets tests poll it right after the start.
  std::string log() const {
    std::ifstream in(dir_ / "Tracer.log", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Ends a running thread as the order window does.
  static void stop(VQ_TracerThread& t) {
    t.terminate();
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // statement.
    ASSERT_TRUE(t.synchronize(3000));
  }
};

TEST_F(TracerThreadTest, TheConfiguredTypeIsPadded) {
  // Surrounding blanks are dropped first. Up to six characters are then filled to six, so "VCA"
  // gains three blanks and an empty setting becomes six; a longer name is filled or cut to nine,
  // so "NDKNATX" gains two blanks and "ABCDEFGHIJ" loses its J.
  struct Case {
    const char* configured;
    const char* typ;
  } cases[] = {{"VCA", "VCA   "},
               {" NDKNAT ", "NDKNAT"},
               {"NDKNATX", "NDKNATX  "},
               {"ABCDEFGHIJ", "ABCDEFGHI"},
               {"", "      "}};
  for (const auto& c : cases) {
    VQ_TracerThread t(ini({{"TRACER", c.configured}}));
    EXPECT_EQ(t.GetTracerTyp(), c.typ) << c.configured;
  }
  // A type handed to the constructor wins over the one in the settings and skips the padding
  // above.
  VQ_TracerThread given(ini({{"TRACER", "VCA"}}), "XY");
  EXPECT_EQ(given.GetTracerTyp(), "XY");  // taken unchanged
}

TEST_F(TracerThreadTest, NeverStartedItOpensNothingAndGivesTheTracerTable) {
  platform::functions().bind("GETALLTRACER",
                             [] { return platform::Value::newArray({platform::Value("NDKNAT")}); });
  {
    // The inner scope ends the object's life before the checks below, so they cover the
    // constructor, GetAllTracer and the destructor together.
    VQ_TracerThread t(ini({{"TRACER", "NDKNAT"}, {"PORT", "1"}}));
    const platform::Value table = t.GetAllTracer();
    ASSERT_TRUE(table.isArray());
    EXPECT_EQ(table.array()->size(), 1u);
  }
  EXPECT_FALSE(fs::exists(dir_ / "Tracer.log"));
  EXPECT_FALSE(platform::comIsOpen(1));
}

TEST_F(TracerThreadTest, LogLevelFromTheSettingAndTheMarkerFiles) {
  struct Case {
    // The rows show how the sources combine. DOCU.YES lifts a lower setting to 3, and DIAG.YES
    // lifts to 4 where DOCU.YES has not already done the lifting: empty with both files gives 3,
    // "3" with both gives 4. A higher setting such as "5" stays.
    const char* configured;
    bool docu, diag;
    int level;
  } cases[] = {{"", true, true, 3},   {"3", true, true, 4}, {"", false, true, 4},
               {"", false, false, 0}, {"5", true, true, 5}, {"2", true, false, 3}};
  for (const auto& c : cases) {
    // Marker files of the previous row would otherwise raise this row's level; removing a file
    // that is not there is no error.
    fs::remove(dir_ / "DOCU.YES");
    fs::remove(dir_ / "DIAG.YES");
    if (c.docu) dir_.write("DOCU.YES", "");
    if (c.diag) dir_.write("DIAG.YES", "");
    VQ_TracerThread t(ini({{"TRACER", "NDKNAT"}}, c.configured));
    auto traced = t.oTraced();
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(traced->wait(3000));  // the one reception without a dialogue
    EXPECT_EQ(t.log().nLevel, c.level) << c.configured << c.docu << c.diag;
    stop(t);
  }
  EXPECT_NE(log().find("NDKNAT\r\n"), std::string::npos);
  EXPECT_NE(log().find("COM-Port not opened"), std::string::npos);
}

TEST_F(TracerThreadTest, StartFailures) {
  // Keeps its port occupied for the whole test, so the tracer's own server on the same number
  // cannot start and the "server" row ends with -1.
  platform::TcpServer holder({});
  struct Case {
    const char* name;
    std::string typ, port, extra;
    int error;
    std::string text;
  } cases[] = {
      {"server", "NDKLAN", std::to_string(holder.port()), "", -1,
       "Could not start the server on port " + std::to_string(holder.port())},
      {"open", "NDKNAT", "1", "", -2, "Could not open COM-Port 1"},
      {"line", "NDKNAT", "1", "badspeed", -3, "Could not initialise COM-Port 1"},
      {"dsr", "NDKNAT", "1", "dtr", -4, "No DSR-Signal from device"},
  };
  // Counts Port objects built, that is, how many times the thread asked the factory for a port and
  // got one.
  int opens = 0;
  for (const auto& c : cases) {
    opens = 0;
    if (c.name == std::string("open")) {
      // A factory that returns null stands for a port that cannot be opened, which must give -2.
      platform::installComPortFactory([](int) { return nullptr; });
    } else {
      // A port without DSR that accepts 9600 baud only.
      struct Port : platform::ComPort {
        explicit Port(int& n) { ++n; }
        // The "badspeed" row sets SPEED=1234, so init returns false here and the start ends with
        // -3; the "dtr" row passes with 9600 and fails later on dsr.
        bool init(int baud, std::string_view, int, int) override { return baud == 9600; }
        void setSoft(bool) override {}
        void setHard(bool, bool) override {}
        void setDtr(bool) override {}
        bool dsr() override { return false; }
        void flushReceive() override {}
        void flushSend() override {}
        int count() override { return 0; }
        std::string read(int) override { return {}; }
        int write(std::string_view) override { return 0; }
      };
      platform::installComPortFactory([&opens](int) { return std::make_unique<Port>(opens); });
    }
    // The extra column picks the one setting that makes a row fail. Log level 1 is enough for the
    // ERROR lines checked below.
    VQ_TracerThread t(ini({{"TRACER", c.typ},
                           {"PORT", c.port},
                           {"SPEED", c.extra == "badspeed" ? "1234" : "9600"},
                           {"COMDTR", c.extra == "dtr" ? "YES" : "NO"}},
                          "1"));
    auto traced = t.oTraced();
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.synchronize(3000)) << c.name;  // ends on its own
    // wait(0) does not block: a failed start must already have raised the signal when the thread
    // ends, or whoever waits for a shape would hang.
    EXPECT_TRUE(traced->wait(0)) << c.name;
    EXPECT_EQ(t.nError, c.error) << c.name;
    EXPECT_EQ(t.cError, c.text) << c.name;
    EXPECT_NE(log().find("ERROR - " + c.text + "\r\n"), std::string::npos) << c.name;
    EXPECT_FALSE(platform::comIsOpen(1)) << c.name;
    if (c.error == -4) {
      // A missing DSR is not final at the first attempt: the port is opened a second time before
      // the thread gives up with -4.
      EXPECT_EQ(opens, 2);
    }
  }
  EXPECT_NE(log().find("ERROR code: "), std::string::npos);
}

TEST_F(TracerThreadTest, DropFiles) {
  VQ_TracerThread t(ini({{"TRACER", "NDKNAT"}}));
  // A .vca file is taken as raw bytes and turned into two hex digits each, so 50 bytes give
  // exactly the 100 characters a shape needs. The .dat file below is taken as text, unchanged.
  dir_.write("NDKNAT.vca", std::string(50, '\x1F'));
  dir_.write("NDKNAT.dat", kShape);
  // Its answer would replace the shape with a run of R if a reception ran while a drop file is
  // present.
  setSerialDialogue("NDKNAT", [](VQ_TracerThread&, std::string_view) { return std::string(200, 'R'); });
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(traced->wait(3000));
  std::string hex;
  for (int i = 0; i < 50; ++i) hex += "1F";
  EXPECT_EQ(t.GetTracerString(), hex);  // the .vca file first
  // Signalled again every cycle while the file is there.
  ASSERT_TRUE(traced->wait(3000));
  fs::remove(dir_ / "NDKNAT.vca");
  // Polls the string and not just the signal, since a signal from the .vca cycles may still arrive
  // after that file is removed.
  for (int i = 0; i < 300 && t.GetTracerString() != kShape; ++i) traced->wait(10);
  EXPECT_EQ(t.GetTracerString(), kShape);  // the .dat file next, before any reception
  fs::remove(dir_ / "NDKNAT.dat");
  stop(t);
  EXPECT_EQ(t.GetTracerString(), "");  // cleared at the end
}

TEST_F(TracerThreadTest, DropFilesAreNamedByThePaddedType) {
  VQ_TracerThread t(ini({{"TRACER", "VCA"}}));
  // The three blanks belong to the name: the thread looks for the padded type, not for "VCA.dat".
  dir_.write("VCA   .dat", kShape);
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(traced->wait(3000));
  EXPECT_EQ(t.GetTracerString(), kShape);
  EXPECT_EQ(t.mode(), 2);
  stop(t);
}

TEST_F(TracerThreadTest, ShortLargeAndVanishingDropFiles) {
  VQ_TracerThread t(ini({{"TRACER", "NDKLAN"}, {"PORT", "0"}}, "1"));
  dir_.write("NDKLAN.vca", std::string(49, 'x'));  // 98 characters: no shape
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  // Measures by the waits counted in waits_ and not by a clock of its own, so the thread has gone
  // through further cycles with the short file present before the shape is checked to be empty.
  const long long before = waits_.waited();
  while (waits_.waited() - before < 1000) traced->wait(1);
  EXPECT_EQ(t.GetTracerString(), "");
  fs::remove(dir_ / "NDKLAN.vca");
  {
    // Written aside and moved in whole, so the thread never sees it half written.
    std::ofstream big(dir_ / "big.tmp", std::ios::binary);
    // One byte over the limit, the smallest size that must be refused.
    big << std::string(kMaxDropFile + 1, 'x');
  }
  fs::rename(dir_ / "big.tmp", dir_ / "NDKLAN.dat");
  // Bounded polling: a thread that never writes the line makes the check below fail and does not
  // hang the test.
  for (int i = 0; i < 300 && log().find("refused") == std::string::npos; ++i) traced->wait(1);
  EXPECT_NE(log().find("ERROR - Drop file NDKLAN.dat refused"), std::string::npos);
  EXPECT_EQ(t.GetTracerString(), "");
  fs::remove(dir_ / "NDKLAN.dat");
  stop(t);
}

// Another user's link at the drop file's name leads to a large file of the
// program user's own: the thread neither reads it nor tells its size.
TEST_F(TracerThreadTest, ALinkAtTheDropFileNameIsNeitherReadNorMeasured) {
  // An unusual size above the limit, so its digits in the log would show that the link had been
  // followed and its target measured.
  const long long size = kMaxDropFile + 7;
  {
    std::ofstream own(dir_ / "own.bin", std::ios::binary);
    own << std::string(static_cast<size_t>(size), 'x');
  }
  fs::create_symlink(dir_ / "own.bin", dir_ / "NDKLAN.dat");
  VQ_TracerThread t(ini({{"TRACER", "NDKLAN"}, {"PORT", "0"}}, "1"));
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  for (int i = 0; i < 300 && log().find("Drop file NDKLAN.dat") == std::string::npos; ++i) traced->wait(1);
  stop(t);
  // The text differs from the "refused" of an oversized file. Following the link would reach a
  // file over the limit and give that other message.
  EXPECT_NE(log().find("Drop file NDKLAN.dat could not be read"), std::string::npos) << log();
  EXPECT_EQ(log().find(std::to_string(size)), std::string::npos) << log();
}

class SerialReception : public TracerThreadTest {
 protected:
  test::SocatPty pty_{dir_.path()};
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so a machine without socat reports these
    // tests as skipped and not as failed.
    if (!pty_.ready()) GTEST_SKIP() << "socat is not installed";
  }
  std::shared_ptr<config::TIniFile> serialIni(const char* typ) {
    return ini(
        {{"TRACER", typ}, {"PORT", "1"}, {"SPEED", "9600"}, {"PARITY", "N"}, {"DATA", "8"}, {"STOP", "1"}},
        "3");
  }
};

// A line dialogue: STX ... ETX.
std::string lineDialogue(VQ_TracerThread& t, std::string_view) {
  // Returns the bytes between STX and ETX without the two marks. Passing the stop flag lets
  // terminate end a read that is still waiting for the device.
  return VQ_COMREAD(t.port(), "\x02", "\x03", "\x02\x03", 0, 30, &t.stopFlag());
}

// Raised on the tracer thread and waited for on the test's thread. A local static may be reached
// first from either one, as C++ guarantees its initialisation runs once.
platform::Signal& reading() {
  static platform::Signal s;
  return s;
}

// The same, telling the test when it waits for the device.
std::string readingLine(VQ_TracerThread& t, std::string_view phase) {
  // Must come before the read: the test sends its bytes after this signal, and anything sent
  // before the port was opened and flushed would be lost.
  reading().signal();
  return lineDialogue(t, phase);
}

TEST_F(SerialReception, SingleReceptionAndRestart) {
  setSerialDialogue("NDKNAT", readingLine);
  VQ_TracerThread t(serialIni("NDKNAT"));
  // The second run reuses the same object, so stop has to leave it able to start again with the
  // port closed in between.
  for (int run = 0; run < 2; ++run) {
    auto traced = t.oTraced();
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(reading().wait(3000));  // the port is open and flushed
    // Bytes ahead of the STX must be dropped, so "junk" may not appear in the shape.
    pty_.send("junk\x02" + kShape + "\x03");
    ASSERT_TRUE(traced->wait(3000)) << run;
    EXPECT_EQ(t.GetTracerString(), kShape);
    EXPECT_EQ(t.mode(), 1);
    stop(t);
    EXPECT_FALSE(platform::comIsOpen(1));
  }
}

TEST_F(SerialReception, AShortAnswerKeepsTheShapeAndStillSignals) {
  setSerialDialogue("NDKNAT", readingLine);
  VQ_TracerThread t(serialIni("NDKNAT"));
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(reading().wait(3000));
  // 99 characters are one short of a shape. The signal still comes, so a waiting caller learns
  // that the reception is over, but the string stays as it was, here empty.
  pty_.send("\x02" + std::string(99, 'x') + "\x03");
  ASSERT_TRUE(traced->wait(3000));
  EXPECT_EQ(t.GetTracerString(), "");
  stop(t);
}

TEST_F(SerialReception, ContinuousReception) {
  setSerialDialogue("VCA", lineDialogue);
  VQ_TracerThread t(serialIni("VCA"));
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  // The port is set up (DTR pause, flush) before the loop's first pause ends.
  while (waits_.waited() < 600) traced->wait(1);
  // Two different shapes without a restart: in mode 2 the thread goes back to reading after each
  // one, whereas NDKNAT above reports mode 1.
  for (char c : {'A', 'B'}) {
    const std::string shape(150, c);
    pty_.send("\x02" + shape + "\x03");
    ASSERT_TRUE(traced->wait(3000)) << c;
    EXPECT_EQ(t.GetTracerString(), shape);
  }
  EXPECT_EQ(t.mode(), 2);
  stop(t);
  EXPECT_NE(log().find("Bytes received: "), std::string::npos);
}

TEST_F(SerialReception, TerminateEndsAPendingReadWithoutASignal) {
  setSerialDialogue("NDKNAT", readingLine);
  VQ_TracerThread t(serialIni("NDKNAT"));
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(reading().wait(3000));
  // Nothing was sent, so the dialogue is still inside its read; stop succeeds within its limit
  // only if the stop flag breaks that read.
  stop(t);
  EXPECT_FALSE(traced->wait(0));
  EXPECT_EQ(t.GetTracerString(), "");
}

TEST_F(SerialReception, XiqUploadsInTwoPhasesWithStatus) {
  struct Recorder : platform::StatusWindow {
    std::vector<std::string> lines;
    void setTitle(std::string_view) override {}
    void setStatus(std::string_view t) override { lines.emplace_back(t); }
    void close() override {}
  };
  auto status = std::make_shared<Recorder>();
  for (int second : {1000, 999}) {
    // The dialogue is called once per phase. A second part of 1000 characters is accepted and put
    // behind 1024 zeros, 2024 in all; 999 is one too few and leaves no shape.
    setSerialDialogue("XIQNAT", [second](VQ_TracerThread&, std::string_view phase) {
      return phase == "UPLOAD1" ? std::string("x") : std::string(static_cast<size_t>(second), '7');
    });
    VQ_TracerThread t(serialIni("XIQNAT"));
    t.SetStatusDlg(status);
    auto traced = t.oTraced();
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(traced->wait(3000));
    if (second == 1000)
      EXPECT_EQ(t.GetTracerString(), std::string(1024, '0') + std::string(1000, '7'));
    else
      EXPECT_EQ(t.GetTracerString(), "");
    stop(t);
  }
  // Two runs with two status lines each, the rejected upload included. Read after stop, when the
  // thread no longer appends.
  EXPECT_EQ(status->lines.size(), 4u);
}

class NetworkReception : public TracerThreadTest {
 protected:
  // The probe server takes a free port and gives it up on return, leaving the number for the
  // tracer's server.
  static int freePort() {
    platform::TcpServer probe({});
    return probe.port();
  }
  // One whole connection per call: it closes when c goes out of scope, right after the bytes are
  // sent.
  static void send(int port, const std::string& bytes) {
    auto c = platform::connectTcp("127.0.0.1", port);
    ASSERT_TRUE(c);
    c->Send(bytes);
  }
};

TEST_F(NetworkReception, TwoConnectionsInTurnAndAPeerGoneMidMessage) {
  setNetworkDialogue("NDKLAN",
                     [](VQ_TracerThread&, platform::SocketConnection& c) { return VQ_LANREAD(c, "VCA"); });
  const int port = freePort();
  VQ_TracerThread t(ini({{"TRACER", "NDKLAN"}, {"PORT", std::to_string(port)}}));
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  // The server comes up in the thread's start.
  for (int i = 0; i < 300 && !platform::connectTcp("127.0.0.1", port); ++i) traced->wait(1);
  ASSERT_TRUE(traced->wait(3000));  // the probe was an empty reception
  EXPECT_EQ(t.GetTracerString(), "");
  EXPECT_EQ(t.mode(), 2);
  for (char c : {'1', '2'}) {
    const std::string shape(130, c);
    // Unlike the serial dialogue, this one keeps the frame bytes: 130 characters arrive as 132.
    send(port, "\x1C" + shape + "\x1D");
    ASSERT_TRUE(traced->wait(3000)) << c;
    EXPECT_EQ(t.GetTracerString(), "\x1C" + shape + "\x1D");
  }
  send(port, "\x1C" + std::string(130, 'z'));  // gone before the end byte
  ASSERT_TRUE(traced->wait(3000));
  // The broken message raised a signal too, but the last complete shape must remain.
  EXPECT_EQ(t.GetTracerString(), "\x1C" + std::string(130, '2') + "\x1D");
  stop(t);
  EXPECT_EQ(platform::connectTcp("127.0.0.1", port), nullptr);  // server closed
}

TEST_F(NetworkReception, ASecondConnectionWaitsForTheFirstReception) {
  // Declared before the thread object because the dialogue captures them by reference; locals are
  // destroyed in reverse order, so the thread goes first.
  platform::Signal firstIn, releaseFirst;
  std::atomic<int> inside{0}, most{0};
  std::atomic<int> calls{0};
  setNetworkDialogue("NDKLAN", [&](VQ_TracerThread&, platform::SocketConnection& c) {
    const int n = ++inside;
    most = std::max(most.load(), n);
    const std::string got = VQ_LANREAD(c, "VCA");
    // Holds the first reception open while the test connects and sends a second time. The wait is
    // bounded, so a failed assertion in the test cannot block the thread for good.
    if (++calls == 1) {
      firstIn.signal();
      releaseFirst.wait(1000);
    }
    --inside;
    return got;
  });
  const int port = freePort();
  VQ_TracerThread t(ini({{"TRACER", "NDKLAN"}, {"PORT", std::to_string(port)}}));
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  std::unique_ptr<platform::SocketConnection> first;
  for (int i = 0; i < 300 && !(first = platform::connectTcp("127.0.0.1", port)); ++i) traced->wait(1);
  ASSERT_TRUE(first);
  first->Send("\x1C" + std::string(130, 'a') + "\x1D");
  ASSERT_TRUE(firstIn.wait(3000));
  auto second = platform::connectTcp("127.0.0.1", port);
  ASSERT_TRUE(second);
  second->Send("\x1C" + std::string(130, 'b') + "\x1D");
  releaseFirst.signal();
  const std::string last = "\x1C" + std::string(130, 'b') + "\x1D";
  // The first reception signals as well, so the loop looks for the second shape itself.
  for (int i = 0; i < 300 && t.GetTracerString() != last; ++i) traced->wait(1);
  EXPECT_EQ(t.GetTracerString(), last);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(most, 1);  // never two receptions at once
  stop(t);
}

TEST_F(NetworkReception, OnlyTheConfiguredPeerIsServed) {
  bool served = false;
  setNetworkDialogue("NDKLAN", [&](VQ_TracerThread&, platform::SocketConnection&) {
    served = true;
    return kShape;
  });
  const int port = freePort();
  VQ_TracerThread t(ini({{"TRACER", "NDKLAN"}, {"PORT", std::to_string(port)}, {"IP", "10.1.2.3"}}, "1"));
  ASSERT_TRUE(t.start());
  auto traced = t.oTraced();
  for (int i = 0; i < 300 && log().find("refused") == std::string::npos; ++i) {
    if (auto c = platform::connectTcp("127.0.0.1", port)) c->Recv(1);
    traced->wait(1);
  }
  EXPECT_NE(
      log().find("ERROR - Connection refused from 127.0.0.1 (not the configured tracer TRACER/IP=10.1.2.3; "
                 "TRACER/IP=127.0.0.1 admits it)"),
      std::string::npos)
      << log();
  EXPECT_FALSE(served);
  EXPECT_EQ(t.GetTracerString(), "");
  stop(t);
}

// Idle peers that fill the port are bounded by the read timeout; the refusal
// names the key that keeps strangers from taking the places.
TEST_F(NetworkReception, APortFilledByIdlePeersNamesTheTracerAddressKey) {
  setNetworkDialogue("NDKLAN",
                     [&](VQ_TracerThread&, platform::SocketConnection& c) { return c.Recv(1).value_or(""); });
  for (const bool withIp : {false, true}) {
    SCOPED_TRACE(withIp);
    // The refusal line of the first run would otherwise satisfy the search in the second.
    fs::remove(dir_ / "Tracer.log");
    const int port = freePort();
    VQ_TracerThread t(ini({{"TRACER", "NDKLAN"},
                           {"PORT", std::to_string(port)},
                           {"MAXCONNECTIONS", "1"},
                           {"READTIMEOUT", "5"},
                           {"IP", withIp ? "127.0.0.1" : ""}},
                          "1"));
    ASSERT_TRUE(t.start());
    auto traced = t.oTraced();
    std::unique_ptr<platform::SocketConnection> idle;
    // The peer that gets through is kept and sends nothing. With MAXCONNECTIONS=1 it takes the
    // only place, so the connections that follow are refused.
    for (int i = 0; i < 300 && !(idle = platform::connectTcp("127.0.0.1", port)); ++i) traced->wait(1);
    ASSERT_TRUE(idle);
    for (int i = 0; i < 300 && log().find("too many connections") == std::string::npos; ++i) {
      if (auto c = platform::connectTcp("127.0.0.1", port)) c->Recv(1);
      traced->wait(1);
    }
    const std::string line =
        "(too many connections: 1 are served at once, a silent one for up to 5 s "
        "(TRACER/READTIMEOUT); " +
        std::string(withIp ? "" : "TRACER/IP names the one tracer to serve, ") +
        "TRACER/MAXCONNECTIONS admits more)";
    EXPECT_NE(log().find("ERROR - Connection refused from 127.0.0.1 " + line), std::string::npos) << log();
    idle.reset();
    stop(t);
  }
}

class LibraryReception : public TracerThreadTest {
 protected:
  StandInTracerLib lib_;
  void SetUp() override {
    dir_.write("VQTRACERLIB.DLL", "");
    dir_.write("XBTBASE4.DLL", "");
  }
};

TEST_F(LibraryReception, StartReceiveAndEnd) {
  // Open succeeds, read succeeds, and the raw record is 60 bytes long, which makes 120 hex
  // characters.
  lib_.setup(1, 1, 60);
  VQ_TracerThread t(ini({{"TRACER", "NDKNAT"},
                         {"PORT", "12"},
                         {"SPEED", "9600"},
                         {"PARITY", "U"},
                         {"DATA", "8"},
                         {"STOP", "1"},
                         {"COMSOFT", "YES"}},
                        "4"));
  // Decided in the constructor, before any start.
  EXPECT_TRUE(t.lExtDll);
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(traced->wait(3000));
  std::string hex;
  for (int i = 0; i < 60; ++i) {
    static const char d[] = "0123456789ABCDEF";
    hex += d[i >> 4];
    hex += d[i & 15];
  }
  EXPECT_EQ(t.GetTracerString(), hex);
  EXPECT_EQ(t.mode(), 1);
  stop(t);
  // Zero after the end means each load was matched by an unload.
  EXPECT_EQ(tracerLibraryLoads(), 0);
  const std::string j = lib_.journal();
  // Searched as one block, so the order counts too: every line setting reaches the library before
  // VQOpen. The port number is right-aligned in ten places, parity U goes out as 1 and COMSOFT=YES
  // as flow control 2.
  EXPECT_NE(j.find("VQLoadDll [NDKNAT]\nVQSetSerComPort 7 [COM        12]\nVQSetSerBaudRate 7 9600\n"
                   "VQSetSerDataBits 7 8\nVQSetSerStopBits 7 1\nVQSetSerFlowControl 7 2\nVQSetSerParity 7 1\n"
                   "VQOpen 7\n"),
            std::string::npos)
      << j;
  EXPECT_EQ(j.find("VQSetIPFilter"), std::string::npos);
  EXPECT_NE(j.find("VQClose 7\nVQUnloadDll 7\n"), std::string::npos) << j;
  EXPECT_NE(log().find("Open 1 | lDllOpen .T."), std::string::npos);
}

TEST_F(LibraryReception, ContinuousForVcaAndXq3AndNoShapeBelow50Bytes) {
  for (const char* typ : {"VCA", "XQ3NAT"}) {
    lib_.setup(1, 1, 49);
    VQ_TracerThread t(ini({{"TRACER", typ}, {"IP", "10.0.0.5"}}));
    auto traced = t.oTraced();
    ASSERT_TRUE(t.start());
    const long long before = waits_.waited();
    while (waits_.waited() - before < 1000) traced->wait(1);
    // A short record raises no signal on this path, in contrast to a short serial answer.
    EXPECT_FALSE(traced->wait(0));  // 98 characters are no shape
    EXPECT_EQ(t.mode(), 2) << typ;
    stop(t);
    const std::string j = lib_.journal();
    size_t reads = 0;
    // Stepping one past each hit keeps find from returning the same place again.
    for (size_t at = 0; (at = j.find("VQReadTracer", at)) != std::string::npos; ++at) ++reads;
    EXPECT_GT(reads, 1u) << typ;  // asked again each cycle
    EXPECT_NE(j.find("VQSetIPFilter 7 [10.0.0.5] []"), std::string::npos);
  }
}

TEST_F(LibraryReception, OpenFailure) {
  // An open result of 0 makes the thread fetch the library's error text, which becomes cError
  // unchanged.
  lib_.setup(0, 0, 0, "Tracer not found");
  VQ_TracerThread t(ini({{"TRACER", "NDKNAT"}}, "1"));
  auto traced = t.oTraced();
  ASSERT_TRUE(t.start());
  ASSERT_TRUE(t.synchronize(3000));
  EXPECT_TRUE(traced->wait(0));
  EXPECT_EQ(t.nError, -2);
  EXPECT_EQ(t.cError, "Tracer not found");
  EXPECT_NE(log().find("ERROR - Tracer not found\r\n"), std::string::npos);
  EXPECT_EQ(lib_.journal().find("VQClose"), std::string::npos);  // never opened
  EXPECT_EQ(tracerLibraryLoads(), 0);
  // A tableau type whose link did not open is no error.
  VQ_TracerThread tableau(ini({{"TRACER", "TBLNAT"}}, "1"));
  ASSERT_TRUE(tableau.start());
  // False means the thread is still running after the wait: the same failed open does not end a
  // tableau type.
  EXPECT_FALSE(tableau.synchronize(50));
  EXPECT_EQ(tableau.nError, 0);
  stop(tableau);
}

TEST_F(LibraryReception, WcoNeverUsesTheLibrary) {
  // Both library files are present here too, so it is the type alone that rules the library out.
  VQ_TracerThread t(ini({{"TRACER", "WCONAT"}}));
  EXPECT_FALSE(t.lExtDll);
  ASSERT_TRUE(t.start());
  stop(t);
  EXPECT_EQ(t.mode(), 2);
  EXPECT_EQ(lib_.journal(), "");
}

struct FakeDigitiser : DigitiserHost {
  // The -1 is a value run is not given, so a host that was not called shows up in the check.
  int outSize = -1;
  DigitiserResult run(VQ_TracerThread& t, int size) override {
    outSize = size;
    // What the window reads at opening, then the deleted and saved shape.
    seen = t.GetTracerString();
    t.DeleteShape();  // never waits for the reception lock
    t.SetTracerString(kShape);
    DigitiserResult r;
    r.drillholeR = {platform::Value::newArray({platform::Value(1.5), platform::Value(2.0)})};
    return r;
  }
  std::string seen;
};

TEST_F(TracerThreadTest, DigitiserReception) {
  for (const char* typ : {"TBLNAT", "TBL360"}) {
    auto host = std::make_shared<FakeDigitiser>();
    installDigitiserHost(host);
    VQ_TracerThread t(ini({{"TRACER", typ}}));
    // Set before the start and must survive it, because the digitiser window opens with the stored
    // shape.
    t.SetTracerString("stored");
    auto traced = t.oTraced();
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(traced->wait(3000));
    EXPECT_EQ(host->seen, "stored");
    EXPECT_EQ(host->outSize, std::string(typ) == "TBL360" ? 360 : 0);
    EXPECT_EQ(t.GetTracerString(), kShape);
    EXPECT_EQ(t.getDrillhole("R").size(), 1u);
    // The side letter is matched exactly: lower case or empty gives no drillholes, not an error.
    EXPECT_TRUE(t.getDrillhole("r").empty());
    EXPECT_TRUE(t.getDrillhole("").empty());
    stop(t);
    // The tableau shape stays for the next editing run.
    EXPECT_EQ(t.GetTracerString(), std::string(typ) == "TBLNAT" ? kShape : "");
  }
}

TEST(VcaAnalyseFormat, TakesTheFirstKnownFormatLabel) {
  struct Case {
    const char* vca;
    const char *trc, *z;
  } cases[] = {
      {"TRCFMT=2;400\r\nTRCFMT=1;360;E\r\nZFMT=3;x\r\n", "1;360;E", "3;x"},
      {"TRCFMT=4;400\r\n", "keep", "keep"},
      {"TRCFMT=1;400", "", "keep"},  // no CR behind it
  };
  for (const auto& c : cases) {
    // The preset tells an untouched output from an emptied one. An unknown format leaves "keep",
    // while a known label without a closing CR clears it. In the first row format 2 is passed over
    // and the text from the format digit up to the CR is taken.
    std::string trc = "keep", z = "keep";
    // The return value is true in all rows, so it does not tell whether a label was found.
    EXPECT_TRUE(VQ_TracerThread::VCA_AnalyseFormat(c.vca, trc, z));
    EXPECT_EQ(trc, c.trc) << c.vca;
    EXPECT_EQ(z, c.z) << c.vca;
  }
}

}  // namespace
}  // namespace orv::shape::device
