#pragma once
// What the dBase table tests share: a folder that is the working folder, a
// message recorder, the pauses between attempts recorded instead of waited
// for, deleted records hidden as start-up sets it, and a holder that keeps a
// table busy from another thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "data/dbf/DbfPause.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"

namespace orv::test {

class DbfTest : public ::testing::Test {
 protected:
  DbfTest()
      : cwd_(dir_.path()), pause_([this](int hundredths) {
          pauses_.push_back(hundredths);
          if (onPause_) onPause_(static_cast<int>(pauses_.size()));
        }) {}

  void SetUp() override {
    hideSaved_ = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
  }
  void TearDown() override {
    platform::dbf::workAreas().closeAll();
    platform::dbf::setHideDeleted(hideSaved_);
    orv::pub().oLang.reset();
  }

  // The program's texts in a shipped language, as the user reads them.
  void useShippedLanguage(const std::string& code) {
    const std::string name = "LANG_" + code + ".INI";
    ASSERT_TRUE(config::writeDefaultSettings(dir_ / "shipped"));
    std::filesystem::copy_file(dir_ / "shipped" / name, dir_ / name,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(dir_ / "shipped");
    orv::pub().oLang = std::make_shared<config::VQ_Language>();
    orv::pub().oLang->setLang(code);
  }

  // CUST.DBF: CUSTNUMB C6, NAME C20, AMOUNT N8.2, BIRTH D, ACTIVE L, NOTES M.
  void makeCustomers(const std::string& file = "CUST.DBF") {
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dir_ / file,
                                           {{"CUSTNUMB", 'C', 6, 0},
                                            {"NAME", 'C', 20, 0},
                                            {"AMOUNT", 'N', 8, 2},
                                            {"BIRTH", 'D', 8, 0},
                                            {"ACTIVE", 'L', 1, 0},
                                            {"NOTES", 'M', 10, 0}},
                                           &error))
        << error;
  }

  TempDir dir_;
  ScopedCwd cwd_;
  MessageRecorder messages_;
  std::vector<int> pauses_;
  // Called after each recorded pause with the number of pauses so far.
  std::function<void(int)> onPause_;
  data::ScopedDbfPause pause_;
  bool hideSaved_ = false;
};

// Opens a table in a thread of its own (its own work areas, descriptors and
// locks, as another workstation would) and runs a step there; the table
// stays open, with whatever the step locked, until the holder is released.
class DbfHolder {
 public:
  // step returns false when it could not take what it should hold.
  DbfHolder(std::string file, bool exclusive, std::function<bool(platform::dbf::WorkArea&)> step = {}) {
    std::promise<bool> ready;
    std::future<bool> readyResult = ready.get_future();
    thread_ = std::thread([this, file, exclusive, step, &ready] {
      auto& areas = platform::dbf::workAreas();
      platform::dbf::OpenOptions o;
      o.exclusive = exclusive;
      bool ok = areas.open(file, "HOLDER", o) == platform::dbf::DbfStatus::Ok;
      if (ok && step) ok = step(*areas.selected());
      ready.set_value(ok);
      release_.get_future().wait();
      areas.closeAll();
    });
    ok_ = readyResult.get();
  }
  ~DbfHolder() { release(); }
  bool ok() const { return ok_; }
  void release() {
    if (!thread_.joinable()) return;
    release_.set_value();
    thread_.join();
  }

 private:
  std::promise<void> release_;
  std::thread thread_;
  bool ok_ = false;
};

}  // namespace orv::test
