#pragma once
// A working folder of its own with a MEROVANT.INI of the test's lines.
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/TempDir.h"

namespace orv::test {

class RoutingSettings {
 public:
  RoutingSettings() : cwd_(dir.path()) {}
  // The whole [ROUTING] section, lines as written.
  void routing(const std::string& lines) {
    dir.write("MEROVANT.INI", "[ROUTING]\r\n" + lines);
    pub_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  }
  TempDir dir;

 private:
  ScopedCwd cwd_;
  ScopedPub pub_;
};

}  // namespace orv::test
