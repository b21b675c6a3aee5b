#pragma once
// A working folder with MEROVANT.INI, PRICE.INI and TABLE.INI as the
// program-wide settings, and a price header with both sides cleared.
#include <gtest/gtest.h>

#include <memory>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "pricing/Price_Header.h"
#include "support/TempDir.h"

namespace orv::test {

class PricingFixture : public ::testing::Test {
 protected:
  PricingFixture() : cwd(dir.path()) {
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pubValues->oPriceIni = std::make_shared<config::TIniFile>("PRICE.INI");
    pubValues->oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
  }
  config::TIniFile& lens() { return *pubValues->oLensIni; }
  config::TIniFile& price() { return *pubValues->oPriceIni; }

  // A header whose sides are cleared; settings must be in place first.
  std::shared_ptr<pricing::Price_Header> header() {
    auto h = std::make_shared<pricing::Price_Header>();
    h->clear();
    return h;
  }

  TempDir dir;
  ScopedCwd cwd;
  ScopedPub pubValues;
};

}  // namespace orv::test
