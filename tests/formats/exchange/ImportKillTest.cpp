// An import killed in the middle of a file of a few hundred orders (a
// crash, a power cut, a kill), then the next run: every order of the file
// is stored exactly once, none lost, on DBF and on SQL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "data/sql/SQL_Connection.h"
#include "formats/exchange/ImportProduction.h"
#include "formats/exchange/ImportProgress.h"
#include "formats/exchange/ImportRun.h"
#include "formats/exchange/ImportSqlFixture.h"
#include "order/OrderStorage.h"
#include "platform/Text.h"
#include "platform/dbf/WorkArea.h"
#include "tables/DbfTables.h"

namespace orv::test {
namespace {

constexpr int kOrders = 300;

int fromEnvironment(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

std::string reference(int round, int k) { return "K" + std::to_string(round) + "-" + std::to_string(k); }

// The rounds of one storage: each a new file whose import a process of its
// own starts and is killed in, then the file imported again here.
template <class Base>
class KilledImports : public Base {
 protected:
  // In the child: handles of its own, and where it dies.
  virtual void ownHandles(std::mt19937& random) = 0;
  // In the test before the child starts and after it died.
  virtual void beforeChild() {}
  virtual void afterChild() = 0;

  // How many times each reference is stored.
  std::map<std::string, int> storedReferences() {
    std::vector<order::ListedOrder> rows;
    std::string error;
    EXPECT_TRUE(order::orderStorage().list({"REFERENCE", "ORDNUMB"}, false, rows, error)) << error;
    std::map<std::string, int> seen;
    for (const order::ListedOrder& r : rows) ++seen[platform::allTrim(r.fields[0].text())];
    return seen;
  }

  // The import run of the interface, as the order list starts it.
  void runImport() {
    formats::exchange::ImportRunCall call;
    call.interface = "KILLED";
    platform::Value last;
    formats::exchange::runOrderImport(call, last);
  }

  void killRounds(int rounds) {
    this->dir_.write(
        "INTERFACE.INI",
        "[KILLED]\r\nIMPORTPATH=IN\\\r\nIMPORTFILE=*.csv\r\nIMPORTTYPE=CSVGLO\r\nARCHPATH=ARCH\\\r\n");
    this->pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    std::filesystem::create_directories(this->dir_ / "IN");
    std::filesystem::create_directories(this->dir_ / "ARCH");
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    int cutShort = 0;
    for (int round = 0; round < rounds && !this->HasFailure(); ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      std::string lines;
      for (int k = 0; k < kOrders; ++k) lines += csvLine(reference(round, k), "SV15") + "\r\n";
      const std::string file = "IN/in" + std::to_string(round) + ".csv";
      this->dir_.write(file, lines);
      beforeChild();
      const unsigned seed = static_cast<unsigned>(random());
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        std::mt19937 own(seed);
        ownHandles(own);
        runImport();
        ::_exit(0);
      }
      killAtRandom(pid, random);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      childEnded(WIFEXITED(status));
      afterChild();
      std::map<std::string, int> before = storedReferences();
      int partly = 0;
      for (int k = 0; k < kOrders; ++k) partly += before[reference(round, k)] > 0;
      cutShort += partly > 0 && partly < kOrders;

      runImport();
      EXPECT_FALSE(std::filesystem::exists(this->dir_ / file)) << "not archived:\n" << this->logText();
      std::map<std::string, int> after = storedReferences();
      int twice = 0, lost = 0;
      for (int k = 0; k < kOrders; ++k) {
        twice += after[reference(round, k)] > 1;
        lost += after[reference(round, k)] == 0;
      }
      EXPECT_EQ(twice, 0) << partly << " orders stored before the kill";
      EXPECT_EQ(lost, 0) << partly << " orders stored before the kill";
    }
    // Otherwise the rounds proved nothing.
    EXPECT_GT(cutShort, 0);
  }
  // The DBF child kills itself; one that outlived its whole file ends.
  virtual void killAtRandom(pid_t /*pid*/, std::mt19937& /*random*/) {}
  virtual void childEnded(bool /*finished*/) {}
};

// The record a run leaves until it has archived the file, read by the next
// run: what the tables still hold of it is not stored again, an order
// removed since is, and another text under the same name is all new.
class ImportRecord : public ImportFixture {};

TEST_F(ImportRecord, TheNextRunGoesOnFromTheRecordOfTheSameText) {
  const auto keptRecord = [&](const std::string& text) {
    dir_.write("in.csv", text);
    return formats::exchange::importOrderFile({"in.csv", "CSVGLO", nullptr, {}, "TESTIF", true}, lists);
  };
  const std::string text =
      csvLine("A1", "SV15") + "\r\n" + csvLine("A2", "SV15") + "\r\n" + csvLine("A3", "SV15") + "\r\n";
  ASSERT_EQ(keptRecord(text).stored, 3);
  const std::string second = platform::padL("1002", 10);
  ASSERT_TRUE(stored(second));
  ASSERT_EQ(platform::allTrim(stored(second)->cReference), "A2");
  auto removed = order::Order_Header::create();
  removed->clear();
  ASSERT_TRUE(removed->delete_DBF_Order(second)) << removed->cError;
  // A2 stored anew; A1 and A3 kept.
  EXPECT_EQ(keptRecord(text).stored, 3);
  EXPECT_NE(
      logText().find("File in.csv: 2 order(s) of it, stored by a run that stopped, are not stored again"),
      std::string::npos)
      << logText();
  // Another file of that name.
  ASSERT_EQ(keptRecord(csvLine("B1", "SV15") + "\r\n").stored, 1);
  std::map<std::string, int> seen;
  std::vector<order::ListedOrder> rows;
  std::string error;
  ASSERT_TRUE(order::orderStorage().list({"REFERENCE"}, false, rows, error)) << error;
  for (const order::ListedOrder& r : rows) ++seen[platform::allTrim(r.fields[0].text())];
  EXPECT_EQ(seen, (std::map<std::string, int>{{"A1", 1}, {"A2", 1}, {"A3", 1}, {"B1", 1}}));
}

// The intents of the next orders go with the first one's, under its entry
// stamp; an order entered earlier than that stamp (a clock set back) gets a
// line of its own. A run that lost every stored line, as a power cut may,
// finds each order by its intent.
TEST_F(ImportRecord, IntentsWrittenAheadFindTheOrdersOfARunThatLostItsStoredLines) {
  const std::vector<std::string> times = {"10:00:05", "10:00:03", "10:00:07"};
  std::size_t call = 0;
  formats::exchange::ImportProduction own = formats::exchange::replaceImportProduction({});
  formats::exchange::ImportProduction stamped = own;
  stamped.setAddData = [&](order::Order_Header& o, const formats::exchange::ImportAddData& data) {
    own.setAddData(o, data);
    o.dEntryDate = platform::Date::fromDtos("20270101");
    o.cEntryTime = times[call++ % times.size()];
  };
  formats::exchange::replaceImportProduction(stamped);
  struct PutBack {
    formats::exchange::ImportProduction p;
    ~PutBack() { formats::exchange::replaceImportProduction(p); }
  } putBack{own};

  const std::string text =
      csvLine("A1", "SV15") + "\r\n" + csvLine("A2", "SV15") + "\r\n" + csvLine("A3", "SV15") + "\r\n";
  dir_.write("in.csv", text);
  const auto keptRecord = [&] {
    call = 0;
    return formats::exchange::importOrderFile({"in.csv", "CSVGLO", nullptr, {}, "TESTIF", true}, lists);
  };
  ASSERT_EQ(keptRecord().stored, 3);
  std::filesystem::path record;
  for (const auto& f : std::filesystem::directory_iterator(dir_ / "IMPORT"))
    if (f.path().filename().string().starts_with("RUN")) record = f.path();
  ASSERT_FALSE(record.empty());
  std::vector<std::string> intents;
  std::string kept;
  {
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("intent")) intents.push_back(line);
      if (!line.starts_with("stored")) kept += line + "\n";
    }
  }
  EXPECT_EQ(intents, (std::vector<std::string>{"intent 0 20270101 10:00:05", "intent 1 20270101 10:00:05",
                                               "intent 2 20270101 10:00:05", "intent 1 20270101 10:00:03"}));
  std::ofstream(record, std::ios::binary | std::ios::trunc) << kept;

  EXPECT_EQ(keptRecord().stored, 3);
  EXPECT_NE(
      logText().find("File in.csv: 3 order(s) of it, stored by a run that stopped, are not stored again"),
      std::string::npos)
      << logText();
  std::map<std::string, int> seen;
  std::vector<order::ListedOrder> rows;
  std::string error;
  ASSERT_TRUE(order::orderStorage().list({"REFERENCE"}, false, rows, error)) << error;
  for (const order::ListedOrder& r : rows) ++seen[platform::allTrim(r.fields[0].text())];
  EXPECT_EQ(seen, (std::map<std::string, int>{{"A1", 1}, {"A2", 1}, {"A3", 1}}));
}

// DBF: the child dies at a random write of a random order table, so also
// between an order's header and its sides.
class KilledDbfImports : public KilledImports<ImportFixture> {
 protected:
  static constexpr const char* kTables[] = {"ORDHEAD", "ORDPROP", "ORDCOMP", "ORDSTATUS"};
  void ownHandles(std::mt19937& random) override {
    // Its own descriptors, and so its own locks.
    tables::CLOSE_DBF_TABLE(kOrderTables);
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) ::_exit(2);
    if (!tableWriteKills_) return;
    const char* alias = kTables[random() % std::size(kTables)];
    const int at = 1 + static_cast<int>(random() % kOrders);
    platform::dbf::workAreas().find(alias)->setStepProbe([at, written = 0](std::string_view step) mutable {
      if ((step == "record written" || step == "records appended") && ++written == at)
        ::kill(::getpid(), SIGKILL);
    });
  }
  void afterChild() override {
    // Opened anew, as the next run's program opens them.
    tables::CLOSE_DBF_TABLE(kOrderTables);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  }
  bool tableWriteKills_ = true;
};

TEST_F(KilledDbfImports, EveryOrderOfTheFileIsStoredOnce) {
  killRounds(fromEnvironment("ORV_IMPORT_KILL_ROUNDS", 6));
}

// The one point random kills seldom hit: an order stored whole, its stored
// line not yet written. The next run finds it by its intent.
template <class Killed>
class KilledAtTheStoredLine : public Killed {
 protected:
  void ownHandles(std::mt19937& random) override {
    Killed::ownHandles(random);
    const std::size_t at = 1 + random() % (kOrders - 2);
    formats::exchange::setImportStoredProbe([at](std::size_t entry) {
      if (entry == at) ::kill(::getpid(), SIGKILL);
    });
  }
  void killAtRandom(pid_t, std::mt19937&) override {}
};

using KilledDbfImportsAtTheStoredLine = KilledAtTheStoredLine<KilledDbfImports>;
TEST_F(KilledDbfImportsAtTheStoredLine, TheOrderStoredBeforeTheKillIsNotStoredAgain) {
  tableWriteKills_ = false;
  killRounds(2);
}

// SQL: the child is killed after a random time of its import.
class KilledSqlImports : public KilledImports<ImportOnSql> {
 protected:
  void ownHandles(std::mt19937&) override { connectAnew(100); }
  void beforeChild() override {
    // Each process has a connection of its own; none shares the test's.
    pubValues->oSQLConnection->destroy();
    pubValues->oSQLConnection.reset();
  }
  void afterChild() override { connectAnew(-1); }
  void connectAnew(int failure) {
    auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
    if (!connection->connect()) {
      if (failure >= 0) ::_exit(failure);
      FAIL() << connection->ErrorMessage();
    }
    pubValues->oSQLConnection = connection;
  }
  void killAtRandom(pid_t pid, std::mt19937& random) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % span_));
    ::kill(pid, SIGKILL);
  }
  // A child that was done before its kill is killed sooner next time.
  void childEnded(bool finished) override {
    if (finished) span_ = std::max(50u, span_ / 2);
  }
  unsigned span_ = 1500;
};

TEST_F(KilledSqlImports, EveryOrderOfTheFileIsStoredOnce) {
  if (IsSkipped() || HasFatalFailure()) return;
  killRounds(fromEnvironment("ORV_IMPORT_KILL_ROUNDS", 4));
}

using KilledSqlImportsAtTheStoredLine = KilledAtTheStoredLine<KilledSqlImports>;
TEST_F(KilledSqlImportsAtTheStoredLine, TheOrderStoredBeforeTheKillIsNotStoredAgain) {
  if (IsSkipped() || HasFatalFailure()) return;
  killRounds(2);
}

}  // namespace
}  // namespace orv::test
