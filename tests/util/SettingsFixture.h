#pragma once
// A working folder PROG beside SYSTEM with MEROVANT.INI, USER.INI and SHELL.INI as the
// program-wide settings objects; the program-wide values are replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/TempDir.h"

namespace orv::test {

class SettingsFixture : public ::testing::Test {
 protected:
  SettingsFixture() : cwd(makeFolders(dir)) {
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pubValues->oUserIni);
    pubValues->oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  }
  config::TIniFile& lens() { return *pubValues->oLensIni; }
  config::TIniFile& user() { return *pubValues->oUserIni; }
  config::TIniFile& shell() { return *pubValues->oShellIni; }

  static std::filesystem::path makeFolders(const TempDir& d) {
    std::filesystem::create_directories(d / "SYSTEM");
    std::filesystem::create_directories(d / "PROG");
    return d / "PROG";
  }
  std::filesystem::path prog() const { return dir / "PROG"; }

  TempDir dir;
  ScopedCwd cwd;
  ScopedPub pubValues;
};

}  // namespace orv::test
