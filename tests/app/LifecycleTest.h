#pragma once
// The quit and take-over suites: the DBF order tables of the order storage
// suites, the settings files USER.INI and INTERFACE.INI, a user session that
// grants or refuses exclusive use, and the program log lines recorded.
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/ImportedOrders.h"
#include "platform/RuntimeLog.h"

namespace orv::test {

class LifecycleTest : public DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    platform::clearImportedOrders();
    user_ = session(false, "SERVER", "");
    userIni("[INTERFACE]\nDELETEORDER=NO\n");
    interfaceIni("");
    saved_ = platform::setRuntimeLogHook([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    platform::setRuntimeLogHook(saved_);
    platform::clearImportedOrders();
    DbfOrderTest::TearDown();
  }
  void userIni(const std::string& text) {
    dir_.write("USER.INI", text);
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  void interfaceIni(const std::string& text) {
    dir_.write("INTERFACE.INI", text);
    pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  }
  // Stores an order with the given number, status, entry date and reference.
  void store(const std::string& number, const std::string& recStat, platform::Date entry = {},
             const std::string& reference = "Ref") {
    auto o = storedOrder("B", number);
    o->cRecStat = recStat;
    o->dEntryDate = entry;
    o->cReference = reference;
    ASSERT_TRUE(o->write_DBF_Order()) << number;
  }
  long headers() { return table("ORDHEAD").countRecords(); }
  bool logged(const std::string& part) const {
    for (const std::string& l : log_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<SessionStub> user_;
  std::vector<std::string> log_;
  platform::RuntimeLogHook saved_;
};

}  // namespace orv::test
