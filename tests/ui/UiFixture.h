#pragma once
// A working folder with settings files and fresh program-wide values, for
// tests of designed windows.
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/TempDir.h"
#include "ui/Geometry.h"

namespace orv::test {

class UiFixture {
 public:
  explicit UiFixture(const std::string& shellIni = "") : cwd_(dir.path()) {
    writeShell(shellIni);
    ui::setFrameBorders({0, 0});
    ui::setDesktopSize({1280, 1024});
  }
  ~UiFixture() { ui::setDesktopSize({}); }

  void writeShell(const std::string& text) {
    dir.write("SHELL.INI", text);
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  }

  TempDir dir;

 private:
  ScopedCwd cwd_;
  ScopedPub values_;
};

}  // namespace orv::test
