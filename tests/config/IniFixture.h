#pragma once
// A program folder "PROG" (the working directory) beside "SYSTEM", in a
// fresh temporary folder, with the program-wide values replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/Pub.h"
#include "support/TempDir.h"

namespace orv::test {

class IniFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "PROG");
    std::filesystem::create_directories(dir.path() / "SYSTEM");
    cwd = std::make_unique<ScopedCwd>(dir.path() / "PROG");
  }
  void TearDown() override { cwd.reset(); }

  void prog(std::string_view name, std::string_view bytes) { dir.write("PROG/" + std::string(name), bytes); }
  void system(std::string_view name, std::string_view bytes) {
    dir.write("SYSTEM/" + std::string(name), bytes);
  }
  std::string progFile(std::string_view name) { return dir.read("PROG/" + std::string(name)); }

  TempDir dir;
  ScopedPub pubValues;
  std::unique_ptr<ScopedCwd> cwd;
};

}  // namespace orv::test
