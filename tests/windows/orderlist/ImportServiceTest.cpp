// Two workstations on one shared session table: while one holds the
// service "IMPORT", the other's ImportOrder is refused with the holder's
// name and touches nothing; once it is given back the import runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "app/startup/UserThread.h"
#include "config/VQ_Language.h"
#include "formats/exchange/ImportFixture.h"
#include "platform/Text.h"
#include "windows/orderlist/ImportOrder.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using platform::Value;

class ImportService : public ImportFixture {
 protected:
  void SetUp() override {
    ImportFixture::SetUp();
    app::registerUserThreadClass();
    setting("USER", "NAMETYPE", "INIFILE");
    dir_.write("LANG_en.INI", "[LANG]\r\n0010110=No import now\r\n0010111=#1# imports\r\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    dir_.write("INTERFACE.INI",
               "[CSV]\r\nIMPORTPATH=IN\\\r\nIMPORTFILE=*.csv\r\nIMPORTTYPE=CSVGLO\r\nSINGLE=YES\r\n");
    pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    fs::create_directories(dir_ / "IN");
    dir_.write("IN/a.csv", csvLine("A1", "SV15"));
  }

 public:
  std::shared_ptr<app::UserThread> sessionOf(const char* name) {
    pubValues->oUserIni->SetString("USER", "NAME", name);
    auto s = std::make_shared<app::UserThread>();
    s->start();
    s->heartbeatNow();
    return s;
  }

 protected:
  Value import() {
    Value last;
    return windows::orderlist::ImportOrder(Value("csv"), last, Value(), Value(), nullptr);
  }
};

// The other workstation, on a thread of its own as its session's table
// belongs to the thread that opened it: holds "IMPORT" until told to give it
// back, then logs off.
struct OtherStation {
  std::promise<bool> held, giveBack;
  std::thread thread;
  ~OtherStation() {
    if (!thread.joinable()) return;
    giveBack.set_value(true);
    thread.join();
  }
  explicit OtherStation(std::shared_ptr<app::UserThread>& slot, ImportService& fixture) {
    thread = std::thread([this, &slot, &fixture] {
      slot = fixture.sessionOf("berta");
      held.set_value(slot->setService("IMPORT", true));
      giveBack.get_future().wait();
      slot->setService("IMPORT", false);
      slot->terminate();
      slot->synchronize(0);
      slot.reset();
    });
  }
};

TEST_F(ImportService, AnImportRunningElsewhereRefusesTheSecondWorkstation) {
  std::shared_ptr<app::UserThread> berta;
  OtherStation other(berta, *this);
  ASSERT_TRUE(other.held.get_future().get());
  auto anna = sessionOf("anna");
  pubValues->oPubUser = Value(std::static_pointer_cast<platform::Object>(anna));

  const Value refused = import();
  ASSERT_TRUE(refused.isLogical());
  EXPECT_FALSE(refused.logical());
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"No import now.\r\nberta imports."}));
  EXPECT_TRUE(fs::exists(dir_ / "IN" / "a.csv"));
  EXPECT_EQ(count("ORDHEAD"), 0);

  // Given back: the run goes through and leaves the service free.
  other.giveBack.set_value(true);
  other.thread.join();
  EXPECT_EQ(import().number(), 1);
  EXPECT_FALSE(fs::exists(dir_ / "IN" / "a.csv"));

  pubValues->oPubUser = Value();
  anna->terminate();
  anna->synchronize(0);
}

}  // namespace
}  // namespace orv::test
