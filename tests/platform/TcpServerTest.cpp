/*
 * Runs servers on this machine and connects real clients to them, to check serving, refusing,
 * failing to bind, stopping and timing out. The handlers work beside the test's own thread, so
 * each test waits for a Signal before it takes the next step. Plain variables set by a handler are
 * mostly read after stop() or after the Signal that follows their setting.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/RuntimeThread.h"
#include "platform/TcpServer.h"

namespace orv::platform {
namespace {

TEST(TcpServer, ServesEachConnectionThroughTheHandler) {
  TcpServer server({});
  ASSERT_EQ(server.errorCode(), 0);
  // The default options name no port; the test asks the server which one it got and connects
  // there.
  ASSERT_GT(server.port(), 0);
  std::mutex m;
  std::vector<std::string> got;
  Signal done;
  server.setHandler([&](SocketConnection& c) {
    // Both texts are five bytes long, so that one receive takes each of them whole.
    auto bytes = c.Recv(5);
    c.Send("ok");
    std::lock_guard<std::mutex> lock(m);
    got.push_back(bytes.value_or("-") + "@" + c.peerAddress());
    // Comes after the entry is stored. The client's "ok" is sent earlier and would not prove that.
    done.signal();
  });
  ASSERT_TRUE(server.start());
  for (const char* text : {"first", "secon"}) {
    auto client = connectTcp("127.0.0.1", server.port());
    ASSERT_TRUE(client);
    client->Send(text);
    EXPECT_EQ(client->Recv(2).value_or(""), "ok");
    // Waiting before the next connect fixes the order of the entries in got.
    ASSERT_TRUE(done.wait(3000));
  }
  server.stop();
  EXPECT_EQ(got, (std::vector<std::string>{"first@127.0.0.1", "secon@127.0.0.1"}));
}

TEST(TcpServer, RefusesAPeerOtherThanTheAllowedOne) {
  TcpServerOptions options;
  options.allowedPeer = "10.9.8.7";
  TcpServer server(options);
  bool served = false;
  Signal refused;
  std::string who;
  server.setHandler([&](SocketConnection&) { served = true; });
  server.setRefusalHandler([&](const std::string& peer, const std::string& reason) {
    who = peer + " " + reason;
    refused.signal();
  });
  ASSERT_TRUE(server.start());
  auto client = connectTcp("127.0.0.1", server.port());
  // The connect itself succeeds; the refusal shows only afterwards, as a connection that ends
  // without a byte.
  ASSERT_TRUE(client);
  ASSERT_TRUE(refused.wait(3000));
  EXPECT_FALSE(client->Recv(1).has_value());  // closed at once
  server.stop();
  EXPECT_FALSE(served);
  EXPECT_EQ(who, "127.0.0.1 peer");
}

TEST(TcpServer, APortInUseIsAnErrorWithCodeAndText) {
  TcpServer holder({});
  ASSERT_EQ(holder.errorCode(), 0);
  TcpServerOptions options;
  options.port = holder.port();
  TcpServer second(options);
  // Binding happens on construction, so the error can be read before start(), which then returns
  // false.
  EXPECT_GT(second.errorCode(), 0);
  EXPECT_FALSE(TcpServer::errorText(second.errorCode()).empty());
  EXPECT_FALSE(second.start());
  options.bindAddress = "not an address";
  options.port = 0;
  // An address that cannot be used is reported the same way, even with port 0.
  EXPECT_GT(TcpServer(options).errorCode(), 0);
}

TEST(TcpServer, StopEndsAConnectionWaitingInAReceive) {
  TcpServer server({});
  Signal inHandler;
  bool ended = false;
  server.setHandler([&](SocketConnection& c) {
    inHandler.signal();
    // The client stays connected and sends nothing, so neither data nor a close from its side ends
    // this receive.
    ended = !c.Recv(10).has_value();
  });
  ASSERT_TRUE(server.start());
  auto client = connectTcp("127.0.0.1", server.port());
  ASSERT_TRUE(inHandler.wait(3000));
  server.stop();
  // Relies on stop() returning only after the handler has set ended.
  EXPECT_TRUE(ended);
}

TEST(TcpServer, ConnectionsBeyondTheCapAreRefused) {
  TcpServerOptions options;
  options.maxConnections = 1;
  TcpServer server(options);
  Signal inHandler, release, refused;
  std::string why;
  server.setHandler([&](SocketConnection&) {
    inHandler.signal();
    // Keeps the only place taken until the test has seen the second client refused.
    release.wait(1000);
  });
  server.setRefusalHandler([&](const std::string&, const std::string& reason) {
    why = reason;
    refused.signal();
  });
  ASSERT_TRUE(server.start());
  auto first = connectTcp("127.0.0.1", server.port());
  // The first connection must be in its handler before the second one comes, or the cap would not
  // yet be reached.
  ASSERT_TRUE(inHandler.wait(3000));
  auto second = connectTcp("127.0.0.1", server.port());
  ASSERT_TRUE(refused.wait(3000));
  EXPECT_EQ(why, "busy");
  // Lets the first handler leave its wait before the server is stopped.
  release.signal();
  server.stop();
}

TEST(TcpServer, AReceiveEndsWhenItsTimeoutPasses) {
  // Set by the handler, or for every connection by the server.
  for (const bool byServer : {false, true}) {
    SCOPED_TRACE(byServer ? "server" : "handler");
    TcpServerOptions options;
    if (byServer) options.readTimeoutSeconds = 1;
    TcpServer server(options);
    Signal done;
    bool timedOut = false;
    server.setHandler([&](SocketConnection& c) {
      if (!byServer) c.setReceiveTimeout(1);
      // The client stays open and silent, so a receive without a value means here that the time
      // ran out.
      timedOut = !c.Recv(1).has_value();
      done.signal();
    });
    ASSERT_TRUE(server.start());
    auto client = connectTcp("127.0.0.1", server.port());  // sends nothing
    ASSERT_TRUE(done.wait(1000));
    EXPECT_TRUE(timedOut);
    server.stop();
  }
}

}  // namespace
}  // namespace orv::platform
