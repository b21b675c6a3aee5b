#pragma once
// A relay to the test's database server that loses the answer of a commit,
// as a connection that drops at that moment does: the first commit after an
// insert into the table named reaches the server, which commits, and the
// client's link is cut before the answer. Connect through port().
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace orv::test {

class CommitCutter {
 public:
  CommitCutter(const std::string& host, const std::string& port, const std::string& table);
  ~CommitCutter();
  CommitCutter(const CommitCutter&) = delete;
  CommitCutter& operator=(const CommitCutter&) = delete;
  // Empty when the relay did not start.
  const std::string& port() const { return port_; }

 private:
  TempDir dir_;
  long pid_ = -1;
  std::string port_;
};

}  // namespace orv::test
