#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/ComPort.h"
#include "platform/RuntimeThread.h"
#include "platform/SocatPty.h"
#include "platform/TcpServer.h"
#include "shape/device/DeviceFixture.h"
#include "shape/device/SerialPrimitives.h"
#include "support/TempDir.h"

namespace orv::shape::device {
namespace {

using platform::COM_CLOSE;

class ComRead : public ::testing::Test {
 protected:
  TestClockWaits waits_;
  test::TempDir dir_;
  test::SocatPty pty_{dir_.path()};
  void SetUp() override {
    if (!pty_.ready()) GTEST_SKIP() << "socat is not installed";
    int code = 0;
    std::string text;
    ASSERT_TRUE(VQ_COMINIT(1, 9600, "N", 8, 1, false, false, false, code, text)) << text;
    EXPECT_EQ(code, 0);
  }
  void TearDown() override { COM_CLOSE(1); }
  void device(const std::string& bytes) {
    pty_.send(bytes);
    ASSERT_TRUE(test::SocatPty::arrived(1, static_cast<int>(bytes.size())));
  }
};

TEST_F(ComRead, StartEndSkipAndCount) {
  struct Case {
    const char* wire;
    const char *start, *end, *skip;
    int count;
    std::string expected;
  } cases[] = {
      {"abcdef", "", "", "", 4, "abcd"},
      {"xx\x06yy", "\x06", "", "", 1, "\x06"},  // ACK alone, whatever came before
      {"qqRabcdefg", "R", "", "", 5, "Rabcd"},
      {"ab\rcd", "", "\r", "", 0, "ab\r"},
      {"a\nb\nc\r", "", "\r", "\n", 0, "abc\r"},  // skipped but counted
      {"a\nbcd", "", "", "\n", 3, "ab"},
  };
  for (const auto& c : cases) {
    platform::COM_FLUSH(1);
    device(c.wire);
    EXPECT_EQ(VQ_COMREAD(1, c.start, c.end, c.skip, c.count, 5), c.expected) << c.wire;
  }
}

TEST_F(ComRead, ATimeoutGivesWhatCameAndPort0Nothing) {
  device("abc");
  const long long before = clockSeconds();
  EXPECT_EQ(VQ_COMREAD(1, "", "", "", 129, 30), "abc");
  const long long spent = clockSeconds() - before;
  EXPECT_GE(spent, 30);
  EXPECT_LE(spent, 31);
  EXPECT_EQ(VQ_COMREAD(1, "\x06", "", "", 1, 2), "");
  EXPECT_EQ(VQ_COMREAD(0, "", "", "", 1, 2), "");
}

TEST_F(ComRead, AStopRequestDropsWhatWasCollected) {
  device("abc");
  std::atomic<bool> stop{false};
  EXPECT_EQ(VQ_COMREAD(1, "", "", "", 3, 5, &stop), "abc");
  device("abc");
  stop = true;
  EXPECT_EQ(VQ_COMREAD(1, "", "", "", 0, 5, &stop), "");
}

// DTR and DSR exist on no pty: a port that reports DSR as told.
struct FakeLines {
  int opens = 0, closes = 0;
  bool dsr = false, initOk = true, openOk = true;
};

class FakePort : public platform::ComPort {
 public:
  explicit FakePort(FakeLines& l) : l_(l) { ++l_.opens; }
  ~FakePort() override { ++l_.closes; }
  bool init(int, std::string_view, int, int) override { return l_.initOk; }
  void setSoft(bool) override {}
  void setHard(bool, bool) override {}
  void setDtr(bool) override {}
  bool dsr() override { return l_.dsr; }
  void flushReceive() override {}
  void flushSend() override {}
  int count() override { return 0; }
  std::string read(int) override { return {}; }
  int write(std::string_view b) override { return l_.dsr ? static_cast<int>(b.size()) : 0; }

 private:
  FakeLines& l_;
};

TEST(ComInit, CodesAndTexts) {
  TestClockWaits waits;
  struct Case {
    bool openOk, initOk, dsr, dtr;
    bool ok;
    int code;
    const char* text;
    int opens;
    long long waited;
  } cases[] = {
      {true, true, false, false, true, 0, "", 1, 500},
      {true, true, true, true, true, 0, "", 1, 500},
      {false, true, true, true, false, -1, "Could not open COM-Port 2", 0, 0},
      {true, false, true, true, false, -2, "Could not initialise COM-Port 2", 1, 0},
      {true, true, false, true, false, -4, "No DSR-Signal from device", 2, 1500},
  };
  for (const auto& c : cases) {
    FakeLines lines;
    lines.openOk = c.openOk;
    lines.initOk = c.initOk;
    lines.dsr = c.dsr;
    platform::installComPortFactory([&](int) -> std::unique_ptr<platform::ComPort> {
      if (!lines.openOk) return nullptr;
      return std::make_unique<FakePort>(lines);
    });
    const long long before = waits.waited();
    int code = 99;
    std::string text = "x";
    EXPECT_EQ(VQ_COMINIT(2, 9600, "N", 8, 1, false, true, c.dtr, code, text), c.ok) << c.text;
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(lines.opens, c.opens) << c.text;
    EXPECT_EQ(platform::comIsOpen(2), c.ok);
    EXPECT_EQ(waits.waited() - before, c.waited) << c.text;
    COM_CLOSE(2);
  }
  platform::installComPortFactory(nullptr);
}

// A connection that hands out scripted pieces; each receive moves the clock.
class ScriptedConnection : public platform::SocketConnection {
 public:
  ScriptedConnection(std::string wire, platform::TestClock& clock, int msPerByte = 0)
      : wire_(std::move(wire)), clock_(clock), msPerByte_(msPerByte) {}
  std::optional<std::string> Recv(int n) override {
    if (wire_.empty()) return std::nullopt;
    std::string piece = wire_.substr(0, static_cast<size_t>(n));
    wire_.erase(0, piece.size());
    asked_ += n;
    clock_.advance(std::chrono::milliseconds(msPerByte_ * static_cast<int>(piece.size())));
    return piece;
  }
  bool Send(std::string_view) override { return true; }
  void setReceiveTimeout(int) override {}
  std::string peerAddress() const override { return "127.0.0.1"; }
  int asked_ = 0;

 private:
  std::string wire_;
  platform::TestClock& clock_;
  int msPerByte_;
};

std::string ndkHead(int length) {
  std::string h = "HEADxxx";
  h += static_cast<char>(length & 0xFF);
  h += static_cast<char>(length >> 8);
  return h;
}

std::string ldcsHead(unsigned a, unsigned b) {
  std::string h(64, 'h');
  for (int i = 0; i < 4; ++i) {
    h[16 + i] = static_cast<char>((a >> (8 * i)) & 0xFF);
    h[36 + i] = static_cast<char>((b >> (8 * i)) & 0xFF);
  }
  return h;
}

TEST(LanRead, Framings) {
  TestClockWaits waits;
  const std::string fs = "\x1C", gs = "\x1D";
  const std::string ndk = ndkHead(0x7E) + std::string(129, 'b');
  struct Case {
    const char* name;
    std::string wire, mode;
    int length;
    std::string expected;
  } cases[] = {
      {"ndk", ndk + "rest", "NDK", 0, ndk},
      {"ndk short body", ndkHead(10) + "abc", "NDK", 0, ""},
      {"ldcs head only", ldcsHead(0, 0) + "zz", "LDCS", 0, ldcsHead(0, 0)},
      {"ldcs body", ldcsHead(2, 3) + "12345", "LDCS", 0, ldcsHead(2, 3) + "12345"},
      {"ldcs too large", ldcsHead(16u << 20, 1), "LDCS", 0, ""},
      {"vca", "ab" + fs + "xyz" + gs + "q", "VCA", 0, fs + "xyz" + gs},
      {"vca peer gone", "ab" + fs + "xy", "VCA", 0, ""},
      {"mnk",
       "z\x02"
       "abc\rq",
       "MNK", 0,
       "\x02"
       "abc\r"},
      {"loh", "Lx1\x04z", "LOH", 0, "Lx1\x04"},
      {"std", "abcdef", "STD", 4, "abcd"},
      {"std short", "ab", "STD", 4, ""},
      {"std length 0", "ab", "STD", 0, ""},
      {"std_byte short", "ab", "STD_BYTE", 4, "ab"},
      {"other mode", "ab", "XYZ", 4, ""},
  };
  for (const auto& c : cases) {
    ScriptedConnection conn(c.wire, waits.clock());
    EXPECT_EQ(VQ_LANREAD(conn, c.mode, c.length), c.expected) << c.name;
  }
  ScriptedConnection none("abc", waits.clock());
  VQ_LANREAD(none, "STD", 0);
  VQ_LANREAD(none, "XYZ", 3);
  EXPECT_EQ(none.asked_, 0);  // read nothing
}

TEST(LanRead, ByteWiseTimeoutsCountFromTheOpeningByte) {
  TestClockWaits waits;
  // One second per byte, a timeout of 3 seconds.
  ScriptedConnection vca(
      "a\x1C"
      "bcdefgh",
      waits.clock(), 1000);
  // The loop ends after the first byte taken later than the deadline.
  EXPECT_EQ(VQ_LANREAD(vca, "VCA", 0, false, 3),
            "\x1C"
            "bcde");
  // LOH: a first byte that is no digit and none of R, L, D, G restarts nothing.
  ScriptedConnection loh("xabcdef", waits.clock(), 1000);
  EXPECT_EQ(VQ_LANREAD(loh, "LOH", 0, false, 3), "xabc");
  ScriptedConnection lohDigit("1abcdef", waits.clock(), 1000);
  EXPECT_EQ(VQ_LANREAD(lohDigit, "LOH", 0, false, 3), "1abcd");  // counted from the 1
}

TEST(LanRead, OverALoopbackSocket) {
  platform::TcpServer server({});
  std::string got;
  platform::Signal done;
  server.setHandler([&](platform::SocketConnection& c) {
    got = VQ_LANREAD(c, "NDK");
    done.signal();
  });
  ASSERT_TRUE(server.start());
  auto client = platform::connectTcp("127.0.0.1", server.port());
  ASSERT_TRUE(client);
  const std::string message = ndkHead(3) + "abcdef";
  client->Send(message.substr(0, 5));
  client->Send(message.substr(5));
  ASSERT_TRUE(done.wait(3000));
  EXPECT_EQ(got, message);
  server.stop();
}

}  // namespace
}  // namespace orv::shape::device
