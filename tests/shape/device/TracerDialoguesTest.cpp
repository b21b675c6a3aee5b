#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>

#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "platform/ComPort.h"
#include "platform/Pub.h"
#include "platform/SocatPty.h"
#include "platform/TcpServer.h"
#include "shape/device/DeviceFixture.h"
#include "shape/device/SerialPrimitives.h"
#include "shape/device/TracerDialogues.h"
#include "shape/device/TracerScript.h"
#include "shape/device/TracerSeams.h"
#include "shape/device/VQ_TracerThread.h"
#include "support/TempDir.h"

namespace orv::shape::device {
namespace {

namespace fs = std::filesystem;
using test::TracerScript;

const fs::path kCases = ORV_TRACER_CASES;

std::string caseName(const ::testing::TestParamInfo<fs::path>& info) {
  std::string n = info.param.parent_path().filename().string();
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// USER.INI [TRACER] and MEROVANT.INI of a script, in the working folder.
void writeSettings(const test::TempDir& dir, const TracerScript& s, std::string tracer = {}) {
  tracer = "[CONFIGURATION]\r\nLOG=4\r\n[TRACER]\r\n" + tracer;
  for (const auto& [k, v] : s.settings) tracer += k + "=" + v + "\r\n";
  dir.write("USER.INI", tracer);
  dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=" + s.edition + "\r\n");
}

void checkLog(const TracerScript& s, const std::string& log) {
  for (const std::string& l : s.logs) EXPECT_NE(log.find(l), std::string::npos) << "missing log: " << l;
  for (const std::string& l : s.nologs) EXPECT_EQ(log.find(l), std::string::npos) << "unwanted log: " << l;
}

// The device end of the pty as the player's two ends.
test::ScriptEnds ptyEnds(const test::SocatPty& pty, TestClockWaits& waits, std::atomic<bool>& stop) {
  return {[&pty](std::string& b) {
            const std::string got = pty.received();
            if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            b += got;
          },
          [&pty](const std::string& bytes) { pty.send(bytes); },
          [&waits](int seconds) { waits.clock().advance(std::chrono::seconds(seconds)); },
          [&stop] {
            // Long enough for the program to be waiting in its next read.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            stop = true;
          }};
}

// Anything the program sent after the script's last expected byte.
std::string drain(const test::SocatPty& pty, std::string rest) {
  for (int i = 0; i < 30; ++i) {
    rest += pty.received();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return test::hexText(rest);
}

class SerialDialogue : public ::testing::TestWithParam<fs::path> {
 protected:
  TestClockWaits waits_;
  test::TempDir dir_;
  test::ScopedCwd cwd_{dir_.path()};
  ScopedPub pub_;
  test::SocatPty pty_{dir_.path()};
  void SetUp() override {
    if (!pty_.ready()) GTEST_SKIP() << "socat is not installed";
  }
  ~SerialDialogue() override {
    platform::COM_CLOSE(1);
    setSerialDialogue("", nullptr);
    setNetworkDialogue("", nullptr);
  }
  using Dialogue = std::function<std::string(const TracerLine&, const config::TIniFile&)>;
  // Plays a script against a dialogue over the pty's COM1.
  void run(const TracerScript& s, const Dialogue& dialogue) {
    ASSERT_EQ(s.error, "");
    writeSettings(dir_, s);
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    const config::TIniFile ini("USER.INI");
    int code = 0;
    std::string text;
    ASSERT_TRUE(VQ_COMINIT(1, 9600, "N", 8, 1, false, false, false, code, text)) << text;
    config::VQ_Log log("", "Tracer.log", "", false);
    log.create(4);
    std::atomic<bool> stop{false};
    const TracerLine line{1, &stop, &log};
    const auto begin = waits_.clock().now();
    std::string result;
    std::thread program([&] { result = dialogue(line, ini); });
    std::string rest;
    const std::string deviation = test::playScript(s, ptyEnds(pty_, waits_, stop), rest);
    if (!deviation.empty()) stop = true;  // no need to sit out the timeouts
    program.join();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(waits_.clock().now() - begin).count();
    EXPECT_EQ(deviation, "");
    EXPECT_EQ(drain(pty_, rest), "") << "sent beyond the script";
    if (s.result) {
      EXPECT_EQ(result, *s.result);
    }
    if (s.within >= 0) {
      EXPECT_LE(seconds, s.within);
    }
    log.destroy();
    checkLog(s, fileText(dir_ / "Tracer.log"));
  }
};

// Each case folder holds one scripted tracer, written from the device's byte
// tables; the program must send exactly what the script expects.
TEST_P(SerialDialogue, KeepsToTheScriptedTracer) {
  const TracerScript s = test::readTracerScript(GetParam());
  run(s, [&s](const TracerLine& line, const config::TIniFile& ini) {
    return serialDialogue(line, s.type, s.phase, &ini);
  });
}

// An upload that never goes quiet ends at the cap (1 MiB in the program).
TEST_F(SerialDialogue, AnEndlessUploadEndsAtTheCap) {
  dir_.write("script",
             "type XIQNAT\n< \"T\"\n> \"TS\"\n< 41*4001\n= ERROR\n"
             "log ERROR: Upload longer than 4000 bytes refused\n");
  run(test::readTracerScript(dir_ / "script"),
      [](const TracerLine& line, const config::TIniFile&) { return xiqPhase(line, "UPLOAD2", 4000); });
}

std::vector<fs::path> serialCases() {
  std::vector<fs::path> all = test::tracerScripts(kCases), out;
  for (const auto& p : all)
    if (p.parent_path().filename().string().rfind("ndklan-", 0) != 0) out.push_back(p);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, SerialDialogue, ::testing::ValuesIn(serialCases()), caseName);

// The program installs the dialogues; a reception through the thread then
// hands the shape over and fires the signal.
TEST_F(SerialDialogue, AReceptionThroughTheThread) {
  const TracerScript s = test::readTracerScript(kCases / "nidek-good" / "script");
  ASSERT_EQ(s.error, "");
  writeSettings(dir_, s, "TRACER=NDKNAT\r\nPORT=1\r\nSPEED=9600\r\nPARITY=N\r\nDATA=8\r\nSTOP=1\r\n");
  installTracerDialogues();
  VQ_TracerThread t(std::make_shared<config::TIniFile>("USER.INI"));
  auto traced = t.oTraced();
  std::atomic<bool> unused{false};
  ASSERT_TRUE(t.start());
  std::string rest;
  EXPECT_EQ(test::playScript(s, ptyEnds(pty_, waits_, unused), rest), "");
  ASSERT_TRUE(traced->wait(3000));
  EXPECT_EQ(t.GetTracerString(), *s.result);
  t.terminate();
  ASSERT_TRUE(t.synchronize(3000));
  const std::string log = fileText(dir_ / "Tracer.log");
  EXPECT_EQ(log.find("No serial dialogue"), std::string::npos);
  EXPECT_NE(log.find("---> ENQ"), std::string::npos);
}

// The Nidek network tracer as a loopback client of the thread's server. The
// clock moves only when a script says so; the socket's own timeouts are real.
class NetworkDialogue : public ::testing::TestWithParam<fs::path> {
 protected:
  std::shared_ptr<platform::TestClock> clock_ = std::make_shared<platform::TestClock>();
  platform::ScopedClock scoped_{clock_};
  test::TempDir dir_;
  test::ScopedCwd cwd_{dir_.path()};
  NetworkDialogue() {
    installDeviceWait(
        [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 2))); });
    installTracerDialogues();
  }
  ~NetworkDialogue() override {
    installDeviceWait(nullptr);
    setSerialDialogue("", nullptr);
    setNetworkDialogue("", nullptr);
  }
  static int freePort() {
    platform::TcpServer probe({});
    return probe.port();
  }
  std::unique_ptr<VQ_TracerThread> started(const TracerScript& s, int& port) {
    port = freePort();
    writeSettings(dir_, s, "TRACER=NDKLAN\r\nPORT=" + std::to_string(port) + "\r\n");
    auto t = std::make_unique<VQ_TracerThread>(std::make_shared<config::TIniFile>("USER.INI"));
    EXPECT_TRUE(t->start());
    return t;
  }
  static std::unique_ptr<platform::SocketConnection> connect(int port) {
    for (int i = 0; i < 500; ++i) {
      if (auto c = platform::connectTcp("127.0.0.1", port)) return c;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return nullptr;
  }
  // Plays one connection and gives what the thread kept from it.
  std::string play(VQ_TracerThread& t, int port, const TracerScript& s) {
    auto traced = t.oTraced();
    auto c = connect(port);
    EXPECT_TRUE(c);
    if (!c) return {};
    c->setReceiveTimeout(1);
    test::ScriptEnds ends{[&c](std::string& b) {
                            if (auto got = c->Recv(4096)) b += *got;
                          },
                          [&c](const std::string& bytes) { c->Send(bytes); },
                          [this](int seconds) {
                            // Once the program waits for the next block.
                            std::this_thread::sleep_for(std::chrono::milliseconds(100));
                            clock_->advance(std::chrono::seconds(seconds));
                          },
                          [] {}};
    std::string rest;
    EXPECT_EQ(test::playScript(s, ends, rest), "");
    EXPECT_TRUE(traced->wait(1500));
    // The server ends the connection after the reception.
    while (auto more = c->Recv(4096)) {
      if (more->empty()) break;
      rest += *more;
    }
    EXPECT_EQ(test::hexText(rest), "") << "sent beyond the script";
    return t.GetTracerString();
  }
};

TEST_P(NetworkDialogue, KeepsToTheScriptedTracer) {
  const TracerScript s = test::readTracerScript(GetParam());
  ASSERT_EQ(s.error, "");
  int port = 0;
  auto t = started(s, port);
  const std::string kept = play(*t, port, s);
  if (s.result) {
    EXPECT_EQ(kept, *s.result);
  }
  t->terminate();
  ASSERT_TRUE(t->synchronize(3000));
  checkLog(s, fileText(dir_ / "Tracer.log"));
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkDialogue, ::testing::ValuesIn(test::tracerScripts(kCases, "ndklan-")),
                         caseName);

// A later connection starts afresh: its words, its shape.
TEST_F(NetworkDialogue, TwoConnectionsOneAfterTheOther) {
  const TracerScript first = test::readTracerScript(kCases / "ndklan-good" / "script");
  const TracerScript second = test::readTracerScript(kCases / "ndklan-otherwords" / "script");
  ASSERT_EQ(first.error + second.error, "");
  int port = 0;
  auto t = started(first, port);
  EXPECT_EQ(play(*t, port, first), *first.result);
  EXPECT_EQ(play(*t, port, second), *second.result);
  EXPECT_NE(*first.result, *second.result);
  t->terminate();
  ASSERT_TRUE(t->synchronize(3000));
}

TEST(NetworkOptions, TimeoutAndBoundFromTheSettings) {
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  struct Case {
    const char *timeout, *bound;
    int seconds, boundSeconds;
  } cases[] = {{"5", "", 5, 60}, {"", "0", 6, 60}, {"abc", "-3", 6, 60}, {"0.5", "120", 1, 120}};
  for (const Case& c : cases) {
    dir.write("USER.INI", std::string("[TRACER]\r\nTIMEOUT=") + c.timeout +
                              "\r\nCONVERSATIONTIMEOUT=" + c.bound + "\r\n");
    const config::TIniFile ini("USER.INI");
    const NetworkOptions o = networkOptions(&ini);
    EXPECT_EQ(o.timeoutSeconds, c.seconds) << c.timeout;
    EXPECT_EQ(o.conversationSeconds, c.boundSeconds) << c.bound;
  }
}

}  // namespace
}  // namespace orv::shape::device
