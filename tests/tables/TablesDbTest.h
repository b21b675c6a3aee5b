#pragma once
// The tables suites on the test server: an import folder of the test's own
// as key IMPORT of section PATH, the program's connection to the test's
// database, and message boxes recorded.
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

namespace orv::test {

class TablesDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::filesystem::create_directories(work.path() / "IMPORT");
    cwd = std::make_unique<ScopedCwd>(work.path());
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oLensIni->SetString("PATH", "IMPORT", "IMPORT\\");
    pub().oSQLConnection = connect();
    messages = std::make_shared<RecordingMessageSink>();
    sink = std::make_unique<platform::ScopedMessageSink>(messages);
  }
  void TearDown() override {
    sink.reset();
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    cwd.reset();
    DbTest::TearDown();
  }

  std::filesystem::path imported(std::string_view name) const { return work.path() / "IMPORT" / name; }
  std::vector<std::string> tableNames() {
    std::vector<std::string> out;
    for (const data::RecordRow& r :
         db_->query("SELECT table_name FROM information_schema.tables WHERE table_schema = '" + dbName_ +
                    "' ORDER BY table_name"))
      out.push_back(data::lower(r[0].text()));
    return out;
  }

  TempDir work;
  std::unique_ptr<ScopedCwd> cwd;
  std::shared_ptr<RecordingMessageSink> messages;
  std::unique_ptr<platform::ScopedMessageSink> sink;
};

}  // namespace orv::test
