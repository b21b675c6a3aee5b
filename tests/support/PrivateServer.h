#pragma once
// A MariaDB server of one test's own, for tests that kill or restart their
// server: the shared test server that other tests use in parallel is never
// touched. Started with scripts/test-db.sh in a temporary folder named by
// the label; every wait is bounded, and the server is stopped with the
// object.
#include <chrono>
#include <string>

#include "support/TempDir.h"

namespace orv::test {

class PrivateServer {
 public:
  // serverOptions go to the server's command line (relative paths are
  // inside its data folder).
  explicit PrivateServer(std::string label, std::string serverOptions = "");
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  // Starts the server, or starts it again after a kill (on a new port).
  bool start(std::chrono::seconds limit = std::chrono::seconds(60));
  // kill -9, as a crash or a power cut would; returns when the process is gone.
  bool killHard(std::chrono::seconds limit = std::chrono::seconds(20));
  bool running() const;

  const std::string& port() const { return port_; }
  // What the start script and the server wrote, for failure messages.
  std::string log() const;

 private:
  bool runScript(const char* command, std::chrono::seconds limit);
  long pid() const;

  TempDir root_;
  std::string label_;
  std::string options_;
  std::string port_;
};

}  // namespace orv::test
