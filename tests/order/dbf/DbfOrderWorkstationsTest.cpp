// Several workstations (processes) store, load and delete orders in one DBF
// order folder at once, with one USER.INI for all or one each, and killed at
// random moments: no number twice, every order with its own sides and
// components, nothing gone that its owner did not delete, every header
// found by each index after a kill. ORV_DBF_WORKSTATION_SAVES and
// ORV_DBF_WORKSTATION_ROUNDS make the runs longer
// (scripts/dbf-workstations.sh). Also: new orders stored with their status
// events as the order window stores them, and index files built on a folder
// without them, deleted, and rebuilt by a reindex while others save.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "config/VQ_Language.h"
#include "data/dbf/DbfPause.h"
#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/dbf/OrderDbfLocks.h"
#include "order/flow/RefusalText.h"
#include "order/flow/ShippedLanguages.h"
#include "order/flow/StatusEvent.h"
#include "platform/CodePage.h"
#include "platform/FieldCheck.h"
#include "platform/FileLock.h"
#include "platform/HeldWait.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/FileWriter.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"
#include "production/status/Status_Single.h"
#include "support/ChildProcess.h"
#include "support/FolderReads.h"
#include "support/LockHolder.h"
#include "support/RecordingMessageSink.h"
#include "tables/OldValuesJournal.h"

namespace orv::test {
namespace {

constexpr const char* kArchiveTables = "ORDHEADARCH;ORDPROPARCH;ORDCOMPARCH;ORDSHAPEARCH;ORDSTATUSARCH";

int fromEnvironment(const char* name, int dflt) {
  const char* v = std::getenv(name);
  return v && std::atoi(v) > 0 ? std::atoi(v) : dflt;
}

double circ(int w, int k) { return k % 9000 + (w % 100) / 100.0; }

// The order of workstation w, save k: every record says whose it is.
std::shared_ptr<Order_Header> workOrder(int w, int k) {
  auto o = storedOrder("B", "0");
  o->cOrdNumb.clear();
  const std::string tag = "W" + std::to_string(w) + "-" + std::to_string(k);
  o->cReference = tag;
  for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->cRemark = tag + s->cRL;
    s->oFormSide->nCirc = circ(w, k);
    for (size_t i = 0; i < s->aCode->size(); ++i)
      if (auto slot = (*s->aCode)[i]; slot.isArray() && !slot.array()->empty())
        (*slot.array())[2] = Value(tag + s->cRL + std::to_string(i));
  }
  return o;
}

// The status event of the order window's save.
struct SaveEvent {
  production::Status_Single status;
  order::flow::SaveStatusEvent event{status};
  SaveEvent() {
    status.clear();
    status.cStatus = "PREP";
    status.cStatUser = "WS";
    status.cStatType = "ST";
  }
};

// That event, stopped (SIGSTOP) as it begins: the order's store written and
// its records let go. Once it goes on, after goneOn, it is booked, or
// refused.
class StoppedEvent final : public order::OrderStatusEvent {
 public:
  StoppedEvent(bool booked, std::function<void()> goneOn) : booked_(booked), goneOn_(std::move(goneOn)) {}
  bool intoDbf(const std::string& ordNumb, const platform::Date& date, const std::string& time) override {
    test::stopHere();
    goneOn_();
    return booked_ && save_.event.intoDbf(ordNumb, date, time);
  }
  bool intoSql(const std::string&, const std::shared_ptr<data::SQL_Connection>&) override { return false; }

 private:
  bool booked_;
  std::function<void()> goneOn_;
  SaveEvent save_;
};

// A new order (or with existing, a re-save) stored as the order window's
// save stores it: with its status event (or the one given), under one
// journal.
bool storeWithEvent(Order_Header& o, bool existing = false, order::OrderStatusEvent* event = nullptr) {
  SaveEvent save;
  return order::dbfOrderStorage().saveWithEvent(
             o, existing ? order::SaveOptions::overStored() : order::SaveOptions{},
             event ? *event : save.event, {}) == 0;
}

// What a load of order tag must give; empty when it does.
std::string mismatch(const Order_Header& o, int w, int k) {
  const std::string tag = "W" + std::to_string(w) + "-" + std::to_string(k);
  if (platform::allTrim(o.cReference) != tag) return "header " + o.cReference;
  for (const Order_Side* s : {o.oSideR.get(), o.oSideL.get()}) {
    if (!s->lOrder || platform::allTrim(s->cRemark) != tag + s->cRL) return "side " + s->cRemark;
    if (std::abs(s->oFormSide->nCirc - circ(w, k)) > 0.001) return "shape of another order";
    const size_t want = s->cRL == "R" ? 20 : 3;
    size_t n = 0;
    for (size_t i = 0; i < s->aCode->size(); ++i) {
      const Value slot = (*s->aCode)[i];
      if (!slot.isArray() || slot.array()->size() < 3 ||
          platform::allTrim(slot.array()->at(0).text()).empty())
        continue;
      if (platform::allTrim(slot.array()->at(2).text()) != tag + s->cRL + std::to_string(i))
        return "component " + slot.array()->at(2).text();
      ++n;
    }
    if (n != want) return std::to_string(n) + " components on " + s->cRL;
  }
  return {};
}

class Workstations : public DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    // Every process opens the tables of its own after the fork.
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kArchiveTables));
  }

  static std::string userIni(int w, bool shared) {
    return shared ? "USER.INI" : "USER" + std::to_string(w) + ".INI";
  }

  // A workstation: saves orders, loads each back, deletes every seventh of
  // its own; logs "S number k" once stored, "X number k" before a delete
  // and "D number k" once deleted.
  // Exits 0, or 1 when a load showed another order's records.
  int workstation(int w, bool shared, int saves, bool withEvent = false) {
    pubValues->oUserIni = std::make_shared<config::TIniFile>(userIni(w, shared));
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    std::ofstream log("ws" + std::to_string(w) + ".log", std::ios::app);
    std::ofstream faults("ws" + std::to_string(w) + ".faults", std::ios::app);
    int bad = 0;
    for (int k = 0; k < saves; ++k) {
      auto o = workOrder(w, k);
      if (!(withEvent ? storeWithEvent(*o) : o->write_DBF_Order())) {
        faults << "store " << k << ": " << o->nError << " " << o->cError << "\n" << std::flush;
        ++bad;
        continue;
      }
      log << "S " << platform::allTrim(o->cOrdNumb) << " " << k << "\n" << std::flush;
      auto back = fresh();
      if (!back->read_DBF_Order(o->cOrdNumb)) {
        faults << "load " << k << " " << o->cOrdNumb << ": " << back->nError << "\n" << std::flush;
        ++bad;
      } else if (std::string why = mismatch(*back, w, k); !why.empty()) {
        faults << "mixed " << k << " " << o->cOrdNumb << ": " << why << "\n" << std::flush;
        ++bad;
      }
      if (k % 7 == 3) {
        log << "X " << platform::allTrim(o->cOrdNumb) << " " << k << "\n" << std::flush;
        if (fresh()->delete_DBF_Order(o->cOrdNumb))
          log << "D " << platform::allTrim(o->cOrdNumb) << " " << k << "\n" << std::flush;
        else
          faults << "delete " << k << "\n" << std::flush;
      }
    }
    return bad == 0 ? 0 : 1;
  }

  pid_t startChild(const std::function<int()>& work) {
    return static_cast<pid_t>(orv::test::forkRunning(work));
  }
  pid_t start(int w, bool shared, int saves, bool withEvent = false) {
    return startChild([=, this] { return workstation(w, shared, saves, withEvent); });
  }

  // By workstation and save: the number it was stored under. Numbers of
  // deleted orders may be drawn again.
  struct Logged {
    std::map<std::pair<int, int>, std::string> live, deleted;
    int stored = 0;
  };
  Logged readLogs(int workstations) {
    Logged l;
    for (int w = 0; w < workstations; ++w) {
      std::ifstream in(dir_ / ("ws" + std::to_string(w) + ".log"));
      std::string what, number;
      int k = 0;
      while (in >> what >> number >> k) {
        if (what == "S") {
          ++l.stored;
          l.live[{w, k}] = number;
        } else {
          l.live.erase({w, k});  // a kill may come before the delete is done
          if (what == "D") l.deleted[{w, k}] = number;
        }
      }
    }
    return l;
  }
  std::string faults(int workstations) {
    std::string all;
    for (int w = 0; w < workstations; ++w) {
      std::ifstream in(dir_ / ("ws" + std::to_string(w) + ".faults"));
      int shown = 0;
      for (std::string line; std::getline(in, line) && ++shown <= 5;)
        all += "ws" + std::to_string(w) + " " + line + "\n";
    }
    return all;
  }

  // With the tables open again: every record found by each index of its
  // table, every order number once, every stored order (logged or not: a
  // kill may come before the log) loads with its own records, and every
  // order its workstation stored and did not delete is there.
  struct Found {
    int headers = 0, twice = 0, unindexed = 0, mixed = 0, lost = 0;
  };
  Found check(const Logged& logged) {
    Found f;
    for (const char* alias : {"ORDHEAD", "ORDPROP", "ORDCOMP", "ORDSHAPE", "ORDSTATUS"}) {
      platform::dbf::WorkArea& t = *platform::dbf::workAreas().find(alias);
      auto walk = [&](int order) {
        std::set<uint32_t> records;
        t.setOrder(order);
        for (bool more = t.goTop(); more && !t.eof(); more = t.skip()) records.insert(t.recno());
        return records;
      };
      const std::set<uint32_t> all = walk(0);
      for (int order = 1; order <= t.indexCount(); ++order)
        if (walk(order) != all) {
          ++f.unindexed;
          ADD_FAILURE() << alias << " index " << order << " does not find every record";
        }
      t.setOrder(1);
    }
    platform::dbf::WorkArea& head = *platform::dbf::workAreas().find("ORDHEAD");
    std::map<std::string, int> numbers;
    std::vector<std::pair<std::string, std::string>> headers;  // number, reference
    head.setOrder(0);
    for (bool more = head.goTop(); more && !head.eof(); more = head.skip()) {
      headers.emplace_back(head.get("ORDNUMB").text(), platform::allTrim(head.get("REFERENCE").text()));
      ++numbers[head.get("ORDNUMB").text()];
    }
    head.setOrder(1);
    f.headers = static_cast<int>(headers.size());
    for (const auto& [n, times] : numbers)
      if (times > 1) {
        f.twice += times - 1;
        ADD_FAILURE() << "number " << n << " stored " << times << " times";
      }
    for (const auto& [number, reference] : headers) {
      int w = 0, k = 0;
      if (std::sscanf(reference.c_str(), "W%d-%d", &w, &k) != 2) continue;
      auto o = fresh();
      const bool loaded = o->read_DBF_Order(number);
      const std::string why = loaded ? mismatch(*o, w, k) : "does not load";
      if (!why.empty() && numbers[number] == 1) {
        ++f.mixed;
        ADD_FAILURE() << "order " << number << " (" << reference << "): " << why;
      }
    }
    for (const auto& [owner, number] : logged.live) {
      auto o = fresh();
      if (o->read_DBF_Order(number) && mismatch(*o, owner.first, owner.second).empty()) continue;
      ++f.lost;
      ADD_FAILURE() << "order " << number << " of ws" << owner.first << " is gone";
    }
    for (const auto& [owner, number] : logged.deleted) {
      auto o = fresh();
      if (o->read_DBF_Order(number) && mismatch(*o, owner.first, owner.second).empty())
        ADD_FAILURE() << "deleted order " << number << " of ws" << owner.first << " came back";
    }
    return f;
  }

  // The workstations run to their end at once; then their logs and the
  // tables, opened again, are checked.
  void runAll(int workstations, bool shared, int saves, bool withEvent, Logged& logged, Found& f) {
    std::vector<pid_t> pids;
    for (int w = 0; w < workstations; ++w) pids.push_back(start(w, shared, saves, withEvent));
    for (pid_t pid : pids) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    EXPECT_EQ(faults(workstations), "");
    logged = readLogs(workstations);
    EXPECT_EQ(logged.stored, workstations * saves);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    f = check(logged);
  }
};

class DbfOrderWorkstations : public Workstations,
                             public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(DbfOrderWorkstations, NoNumberTwiceAndEveryOrderWithItsOwnRecords) {
  const auto [workstations, shared] = GetParam();
  Logged logged;
  Found f;
  ASSERT_NO_FATAL_FAILURE(
      runAll(workstations, shared, fromEnvironment("ORV_DBF_WORKSTATION_SAVES", 300), false, logged, f));
  EXPECT_EQ(f.headers, static_cast<int>(logged.live.size()));
  EXPECT_EQ(f.twice, 0);
  EXPECT_EQ(f.unindexed, 0);
  EXPECT_EQ(f.mixed, 0);
  EXPECT_EQ(f.lost, 0);
  std::printf("%d orders stored, %zu deleted, %d headers, %d numbers twice, %d orders mixed, %d lost\n",
              logged.stored, logged.deleted.size(), f.headers, f.twice, f.mixed, f.lost);
}

// The order window's save: each new order goes in with its status event
// under one journal, the number drawn inside it.
TEST_P(DbfOrderWorkstations, NewOrdersWithTheirEventsNoNumberTwiceAndEveryOrderWithItsEvent) {
  const auto [workstations, shared] = GetParam();
  Logged logged;
  Found f;
  ASSERT_NO_FATAL_FAILURE(
      runAll(workstations, shared, fromEnvironment("ORV_DBF_WORKSTATION_SAVES", 300) / 2, true, logged, f));
  EXPECT_EQ(f.headers, static_cast<int>(logged.live.size()));
  EXPECT_EQ(f.twice + f.unindexed + f.mixed + f.lost, 0);
  // Each stored order has its event; numbers of deleted orders drawn again
  // have one for each time.
  std::map<std::string, int> events;
  platform::dbf::WorkArea& status = *platform::dbf::workAreas().find("ORDSTATUS");
  status.setOrder(0);
  for (bool more = status.goTop(); more && !status.eof(); more = status.skip())
    ++events[platform::allTrim(status.get("ORDNUMB").text())];
  status.setOrder(1);
  for (const auto& [owner, number] : logged.live)
    EXPECT_GE(events[number], 1) << "order " << number << " of ws" << owner.first << " has no event";
}

TEST_P(DbfOrderWorkstations, KilledAtRandomNoNumberTwiceAndEveryHeaderIndexed) {
  const auto [workstations, shared] = GetParam();
  const int rounds = fromEnvironment("ORV_DBF_WORKSTATION_ROUNDS", 6);
  std::mt19937 random(static_cast<unsigned>(::getpid()));
  int done = 0, stored = 0, headers = 0, twice = 0, mixed = 0;
  for (int round = 0; round < rounds; ++round) {
    std::vector<pid_t> pids;
    for (int w = 0; w < workstations; ++w) pids.push_back(start(w + round * workstations, shared, 1000000));
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + random() % 120));
    for (pid_t pid : pids) {
      ::kill(pid, SIGKILL);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    }
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(faults((round + 1) * workstations), "") << "round " << round;
    const Logged logged = readLogs((round + 1) * workstations);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    const Found f = check(logged);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    EXPECT_EQ(f.twice, 0) << "round " << round;
    EXPECT_EQ(f.unindexed, 0) << "round " << round;
    ++done;
    stored = logged.stored;
    headers = f.headers;
    twice += f.twice;
    mixed += f.mixed + f.lost;
    if (HasFailure()) break;
  }
  std::printf("%d rounds, %d orders stored, %d headers, %d numbers twice, %d orders mixed or lost\n", done,
              stored, headers, twice, mixed);
}

// Index files built, deleted and rebuilt while other workstations save:
// every user of a replaced file goes over to the new one before its next
// key write or seek, and of several openers without the file only one
// builds it.
class DbfIndexFilesReplaced : public Workstations {
 protected:
  // The live order folder's index files, as a user deleting them would.
  void removeIndexFiles() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir_ / "ORDER"))
      if (platform::upper(e.path().extension().string()) == ".NTX") files.push_back(e.path());
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) fs::remove(f);
  }
  int savesLogged(int w) {
    std::ifstream in(dir_ / ("ws" + std::to_string(w) + ".log"));
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind("S ", 0) == 0;
    return n;
  }
  // Until each of the workstations has stored n orders (or a while has passed).
  void waitForSaves(int workstations, int n) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int w = 0; w < workstations; ++w)
      while (savesLogged(w) < n && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A workstation that opens the order tables shared and reindexes each of
  // them, rounds times; "reindex.faults" says what failed.
  pid_t startReindex(int rounds) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int rc = 0;
      try {
        std::ofstream faults("reindex.faults", std::ios::app);
        if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) ::_exit(2);
        for (int r = 0; r < rounds; ++r)
          for (const char* alias : {"ORDHEAD", "ORDPROP", "ORDCOMP", "ORDSHAPE", "ORDSTATUS"}) {
            platform::dbf::WorkArea& t = *platform::dbf::workAreas().find(alias);
            if (!t.reindex()) {
              faults << alias << ": " << t.error() << "\n" << std::flush;
              rc = 1;
            }
          }
      } catch (...) {
        rc = 99;
      }
      ::_exit(rc);
    }
    return pid;
  }
  void finish(const std::vector<pid_t>& pids) {
    for (pid_t pid : pids) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
  }
  // Every save stored, every record in every index, every order loads with
  // its own records, no number twice.
  void expectEveryOrderFound(int workstations, int stored) {
    EXPECT_EQ(faults(workstations), "");
    const Logged logged = readLogs(workstations);
    EXPECT_EQ(logged.stored, stored);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    const Found f = check(logged);
    EXPECT_EQ(f.headers, static_cast<int>(logged.live.size()));
    EXPECT_EQ(f.twice, 0);
    EXPECT_EQ(f.unindexed, 0);
    EXPECT_EQ(f.mixed, 0);
    EXPECT_EQ(f.lost, 0);
  }
};

// A new installation's first start, and again with the orders stored so far.
TEST_F(DbfIndexFilesReplaced, FourWorkstationsStartingOnAFolderWithoutIndexFiles) {
  const int saves = 50;
  for (int round = 0; round < 3 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    removeIndexFiles();
    std::vector<pid_t> pids;
    for (int w = 0; w < 4; ++w) pids.push_back(start(4 * round + w, true, saves));
    finish(pids);
    expectEveryOrderFound(4 * (round + 1), 4 * (round + 1) * saves);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
  }
}

TEST_F(DbfIndexFilesReplaced, IndexFilesDeletedWhileSavingAndBuiltByTheNextWorkstation) {
  const int saves = 80;
  std::vector<pid_t> pids{start(0, true, saves), start(1, true, saves)};
  waitForSaves(2, 10);
  removeIndexFiles();
  waitForSaves(2, 20);
  pids.push_back(start(2, true, saves));
  finish(pids);
  expectEveryOrderFound(3, 3 * saves);
}

TEST_F(DbfIndexFilesReplaced, ASharedReindexWhileSaving) {
  const int saves = 80;
  std::vector<pid_t> pids{start(0, true, saves), start(1, true, saves), start(2, true, saves)};
  waitForSaves(3, 10);
  pids.push_back(startReindex(4));
  finish(pids);
  std::ifstream in(dir_ / "reindex.faults");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");
  expectEveryOrderFound(3, 3 * saves);
}

// A workstation re-saves its orders with a new reference and new spheres
// while another deletes the index files, builds them by opening the tables
// and rebuilds them shared: a re-save the tables refuse leaves the stored
// order as it was before, and one they take stores it whole.
class DbfResaveWhileIndexesReplaced : public DbfIndexFilesReplaced {
 protected:
  // What re-save k of order i stores; round 0 is the first store.
  static std::string reference(int i, int k) { return "Q" + std::to_string(i) + "-" + std::to_string(k); }
  static double sphere(int k, double sign) { return sign * (0.25 * (k % 40) + 0.5); }
  static std::string state(const Order_Header& o) {
    return platform::allTrim(o.cReference) + " " + platform::numberToText(o.oSideR->nSphere, 6, 2) + " " +
           platform::numberToText(o.oSideL->nSphere, 6, 2);
  }
  static std::string expected(int i, int k) {
    return reference(i, k) + " " + platform::numberToText(sphere(k, 1), 6, 2) + " " +
           platform::numberToText(sphere(k, -1), 6, 2);
  }
  // The stored order, loaded again; a load may meet an index being built.
  std::string loadedState(const std::string& number) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      auto o = fresh();
      if (o->read_DBF_Order(number)) return state(*o);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return "does not load";
  }
  // Stores `orders` orders ("ready" then), then re-saves each `rounds` times; "resave.log"
  // gets "S i k number" for each store taken and "R i k nError" for each
  // refusal, "resave.faults" each stored order that is neither the last
  // stored nor the new one.
  int resaver(int orders, int rounds) {
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    std::ofstream log("resave.log", std::ios::app);
    std::ofstream faults("resave.faults", std::ios::app);
    std::vector<std::string> numbers;
    for (int i = 0; i < orders; ++i) {
      auto o = storedOrder("B", "0");
      o->cOrdNumb.clear();
      o->cReference = reference(i, 0);
      o->oSideR->nSphere = sphere(0, 1);
      o->oSideL->nSphere = sphere(0, -1);
      if (!o->write_DBF_Order()) return 3;
      numbers.push_back(o->cOrdNumb);
      log << "S " << i << " 0 " << platform::allTrim(o->cOrdNumb) << "\n" << std::flush;
    }
    std::ofstream("ready").put('x');
    std::vector<int> last(static_cast<size_t>(orders), 0);
    for (int k = 1; k <= rounds; ++k)
      for (int i = 0; i < orders; ++i) {
        const std::string& number = numbers[static_cast<size_t>(i)];
        auto o = fresh();
        if (!o->read_DBF_Order(number)) continue;  // an index being built; the next round
        o->cReference = reference(i, k);
        o->oSideR->nSphere = sphere(k, 1);
        o->oSideL->nSphere = sphere(k, -1);
        const bool stored = o->update_DBF_Order();
        const std::string want = expected(i, stored ? k : last[static_cast<size_t>(i)]);
        if (stored) {
          last[static_cast<size_t>(i)] = k;
          log << "S " << i << " " << k << " " << platform::allTrim(number) << "\n" << std::flush;
        } else {
          log << "R " << i << " " << k << " " << o->nError << "\n" << std::flush;
        }
        if (const std::string now = loadedState(number); now != want)
          faults << (stored ? "stored " : "refused ") << i << " " << k << ": " << now << ", not " << want
                 << "\n"
                 << std::flush;
      }
    return 0;
  }
  // Until "stop" appears: deletes the live index files, opens the tables
  // (which builds them) and rebuilds them shared.
  int replacer() {
    namespace fs = std::filesystem;
    std::ofstream faults("replace.faults", std::ios::app);
    while (!fs::exists("stop")) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator("ORDER", ec))
        if (platform::upper(e.path().extension().string()) == ".NTX") fs::remove(e.path(), ec);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) {
        faults << "open\n" << std::flush;
        continue;
      }
      for (const char* alias : {"ORDHEAD", "ORDPROP", "ORDCOMP"}) {
        platform::dbf::WorkArea& t = *platform::dbf::workAreas().find(alias);
        if (!t.reindex()) faults << alias << ": " << t.error() << "\n" << std::flush;
      }
      tables::CLOSE_DBF_TABLE(kOrderTables);
    }
    return 0;
  }
};

TEST_F(DbfResaveWhileIndexesReplaced, ARefusedResaveLeavesTheStoredOrderAsItWas) {
  const int orders = 3, rounds = fromEnvironment("ORV_DBF_RESAVE_ROUNDS", 150);
  const pid_t saver = startChild([&] { return resaver(orders, rounds); });
  // The orders are there and the tables open before their indexes go.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(dir_ / "ready") && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const pid_t other = startChild([&] { return replacer(); });
  finish({saver});
  std::ofstream(dir_ / "stop").put('x');
  finish({other});
  auto read = [&](const char* name) {
    std::ifstream in(dir_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read("resave.faults"), "");
  // After the run every order is the one its last taken store left.
  std::map<int, std::pair<int, std::string>> last;  // order: round, number
  int refused = 0, taken = 0;
  std::istringstream log(read("resave.log"));
  for (std::string what, number; log >> what;) {
    int i = 0, k = 0;
    log >> i >> k >> number;
    if (what == "S") {
      ++taken;
      last[i] = {k, number};
    } else {
      ++refused;
    }
  }
  ASSERT_EQ(last.size(), static_cast<size_t>(orders));
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  for (const auto& [i, at] : last) EXPECT_EQ(loadedState(at.second), expected(i, at.first)) << "order " << i;
  std::printf("%d re-saves taken, %d refused\n", taken - orders, refused);
}

// Workstations that open their order tables while the index files are
// deleted (by another workstation's reorganisation, which deletes them
// before it builds them, or by hand) and each store one order before they
// close them again: no table comes up without an index of its list, and
// every store is taken.
class DbfOpenWhileIndexesGo : public DbfIndexFilesReplaced {
 protected:
  // Opens the tables, stores one order and closes them, `tries` times;
  // "ws<w>.log" gets "S number k" for each store taken, "ws<w>.faults" the
  // refusals with their nError and cError.
  int opener(int w, int tries) {
    pubValues->oUserIni = std::make_shared<config::TIniFile>(userIni(w, true));
    std::ofstream log("ws" + std::to_string(w) + ".log", std::ios::app);
    std::ofstream faults("ws" + std::to_string(w) + ".faults", std::ios::app);
    for (int k = 0; k < tries; ++k) {
      if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
      auto o = workOrder(w, k);
      if (o->write_DBF_Order())
        log << "S " << platform::allTrim(o->cOrdNumb) << " " << k << "\n" << std::flush;
      else
        faults << "store " << k << ": " << o->nError << " \"" << o->cError << "\"\n" << std::flush;
      tables::CLOSE_DBF_TABLE(kOrderTables);
    }
    return 0;
  }
  // Until "stop" appears: the reorganisation's last step (the index files
  // deleted, the tables opened, which builds them), or the files deleted
  // alone.
  int remover(bool rebuild) {
    namespace fs = std::filesystem;
    while (!fs::exists("stop")) {
      if (rebuild) {
        tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni, false, true);
        tables::CLOSE_DBF_TABLE(kOrderTables);
      } else {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("ORDER", ec))
          if (platform::upper(e.path().extension().string()) == ".NTX") fs::remove(e.path(), ec);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(rebuild ? 1 : 2));
    }
    return 0;
  }
  void run(bool rebuild) {
    const int openers = 3, tries = fromEnvironment("ORV_DBF_OPEN_TRIES", 60);
    const pid_t other = startChild([&] { return remover(rebuild); });
    std::vector<pid_t> pids;
    for (int w = 0; w < openers; ++w) pids.push_back(startChild([&, w] { return opener(w, tries); }));
    finish(pids);
    std::ofstream(dir_ / "stop").put('x');
    finish({other});
    // A store may meet another workstation's build of an index and be
    // refused for its lock, saying so; none for want of an index, and none
    // without a word.
    int refused = 0;
    for (int w = 0; w < openers; ++w) {
      std::ifstream in(dir_ / ("ws" + std::to_string(w) + ".faults"));
      for (std::string line; std::getline(in, line); ++refused)
        if (line.find("\"\"") != std::string::npos || line.find("missing") != std::string::npos ||
            line.find("could not be opened") != std::string::npos)
          ADD_FAILURE() << "ws" << w << " " << line;
    }
    const Logged logged = readLogs(openers);
    EXPECT_EQ(logged.stored + refused, openers * tries);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    const Found f = check(logged);
    EXPECT_EQ(f.headers, static_cast<int>(logged.live.size()));
    EXPECT_EQ(f.twice + f.unindexed + f.mixed + f.lost, 0);
    std::printf("%d stores taken, %d refused for a lock\n", logged.stored, refused);
  }
};

TEST_F(DbfOpenWhileIndexesGo, AReorganisationBuildingTheIndexesAnew) { run(true); }

TEST_F(DbfOpenWhileIndexesGo, IndexFilesDeletedByHand) { run(false); }

// Re-saves of stored orders killed at random moments and at chosen steps:
// the journal of a change its writer did not finish is taken back by the
// next process that opens the order tables or loads an order, so every
// order reads as exactly one store, header and sides, the old or the new.
// ORV_DBF_RESAVE_KILL_ROUNDS makes the random run longer.
class DbfResaveKilled : public Workstations {
 protected:
  static constexpr int kOrders = 4;
  // What store `id` writes: its tag in the header and in every side and
  // component record, spheres, component counts and a shape (or none) of
  // its own, so that a change cut short shows in any of them.
  static std::string tag(int id) { return "T" + std::to_string(id); }
  static double sphereOf(int id, double sign) { return sign * 0.25 * (id % 97 + 1); }
  static int componentsOf(int id, const std::string& rl) { return rl == "R" ? 20 - id % 4 : 1 + id % 3; }
  static bool shapedOf(int id) { return id % 3 != 1; }
  static double circOf(int id) { return 100 + id % 5000; }
  // A workstation of its own tables re-saving order i as store id, killed
  // as it writes the header record; its wait status.
  int killedReSave(int i, int id) {
    const std::string number = numbers_[static_cast<size_t>(i)];
    const pid_t pid = startChild([&] {
      tables::CLOSE_DBF_TABLE(kOrderTables);
      if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
      auto o = fresh();
      if (!o->read_DBF_Order(number)) return 3;
      stamp(*o, i, id);
      platform::dbf::workAreas().find("ORDHEAD")->setStepProbe([](std::string_view step) {
        if (step == "record written") ::kill(::getpid(), SIGKILL);
      });
      o->update_DBF_Order();
      return 4;  // not killed
    });
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
  static void stamp(Order_Header& o, int i, int id) {
    const std::string t = tag(id);
    o.cReference = "O" + std::to_string(i) + " " + t;
    o.oForm->lForm = shapedOf(id);
    o.oForm->cTracerTyp = "TRCFMT";
    o.oForm->nDbl = 18;
    for (Order_Side* s : {o.oSideR.get(), o.oSideL.get()}) {
      s->lOrder = true;
      s->cRemark = t + s->cRL;
      s->nSphere = sphereOf(id, s->cRL == "R" ? 1 : -1);
      s->oFormSide->nPD = 31.5;
      s->oFormSide->nHeight = 22;
      s->oFormSide->aBox = Value::newArray({50.5, 40}).array();
      s->oFormSide->nCirc = circOf(id);
      const size_t n = static_cast<size_t>(componentsOf(id, s->cRL));
      for (size_t c = 0; c < s->aCode->size(); ++c)
        (*s->aCode)[c] =
            c < n ? Value::newArray({Value("C" + std::to_string(c + 1) + s->cRL), Value(c == 0 ? "01" : "03"),
                                     Value(t + s->cRL + std::to_string(c))})
                  : Value();
    }
  }
  // The store order i reads as, or -1 and why not one.
  static int storeOf(const Order_Header& o, int i, std::string& why) {
    why.clear();
    const std::string ref = platform::allTrim(o.cReference);
    const std::string head = "O" + std::to_string(i) + " T";
    if (ref.rfind(head, 0) != 0) {
      why = "header \"" + ref + "\"";
      return -1;
    }
    const int id = std::atoi(ref.c_str() + head.size());
    const std::string t = tag(id);
    if (o.oForm->lForm != shapedOf(id)) why = "the shape of another store than the header's " + t;
    for (const Order_Side* s : {o.oSideR.get(), o.oSideL.get()}) {
      if (!why.empty()) break;
      const std::string side = "side " + s->cRL + ": ";
      if (!s->lOrder || platform::allTrim(s->cRemark) != t + s->cRL)
        why = side + "remark " + s->cRemark + ", header " + t;
      else if (std::abs(s->nSphere - sphereOf(id, s->cRL == "R" ? 1 : -1)) > 0.001)
        why = side + "sphere " + std::to_string(s->nSphere) + " of another store than the header's " + t;
      else if (shapedOf(id) && std::abs(s->oFormSide->nCirc - circOf(id)) > 0.001)
        why = side + "shape of another store than the header's " + t;
      int n = 0;
      for (size_t c = 0; c < s->aCode->size() && why.empty(); ++c) {
        const Value slot = (*s->aCode)[c];
        if (!slot.isArray() || slot.array()->size() < 3 ||
            platform::allTrim(slot.array()->at(0).text()).empty())
          continue;
        if (platform::allTrim(slot.array()->at(2).text()) != t + s->cRL + std::to_string(c))
          why = side + "component " + slot.array()->at(2).text() + ", header " + t;
        ++n;
      }
      if (why.empty() && n != componentsOf(id, s->cRL))
        why = side + std::to_string(n) + " components, store " + t + " has " +
              std::to_string(componentsOf(id, s->cRL));
    }
    return why.empty() ? id : -1;
  }
  // Stores the orders (store 0), tables closed again.
  void storeOrders() {
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    for (int i = 0; i < kOrders; ++i) {
      auto o = storedOrder("B", "0");
      o->cOrdNumb.clear();
      stamp(*o, i, 0);
      ASSERT_TRUE(o->write_DBF_Order()) << o->cError;
      numbers_.push_back(o->cOrdNumb);
      stores_.push_back(0);
    }
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
  }
  // The live records of order i under "number + side" in a side table.
  long records(const char* alias, int i, const std::string& rl) {
    data::DBF_Table& t = table(alias);
    return static_cast<long>(
        t.fetchArray(data::DbfKeyRange(platform::padL(platform::allTrim(numbers_[i]), 10) + rl), 1,
                     {"ORDNUMB"})
            .size());
  }
  // With the tables open: each order reads as one store, one of `allowed`
  // for it, and has no record past that store's; no journal is left.
  // Remembers the stores read.
  int expectEveryOrderWhole(const std::vector<std::set<int>>& allowed) {
    int mixed = 0;
    for (int i = 0; i < kOrders; ++i) {
      auto o = fresh();
      const bool loaded = o->read_DBF_Order(numbers_[i]);
      std::string why = "does not load (" + std::to_string(o->nError) + ")";
      const int id = loaded ? storeOf(*o, i, why) : -1;
      if (id < 0) {
        ++mixed;
        ADD_FAILURE() << "order " << platform::allTrim(numbers_[i]) << " is mixed: " << why;
        continue;
      }
      EXPECT_TRUE(allowed[i].count(id)) << "order " << i << " reads as store " << id << ", never begun";
      for (const std::string rl : {"R", "L"}) {
        EXPECT_EQ(records("ORDPROP", i, rl), 1) << "order " << i << rl;
        EXPECT_EQ(records("ORDSHAPE", i, rl), shapedOf(id) ? 1 : 0) << "order " << i << rl;
        EXPECT_EQ(records("ORDCOMP", i, rl), componentsOf(id, rl)) << "order " << i << rl;
      }
      stores_[i] = id;
    }
    EXPECT_EQ(journals(), 0);
    return mixed;
  }
  // Per order, the store it read as last.
  std::vector<std::set<int>> storesRead() const {
    std::vector<std::set<int>> read(kOrders);
    for (int k = 0; k < kOrders; ++k) read[static_cast<size_t>(k)].insert(stores_[static_cast<size_t>(k)]);
    return read;
  }
  // The journals of changes not yet ended or taken back (a writer killed
  // while it wrote its first journal leaves a temporary file, which changed
  // nothing; one that begins with a NUL byte is a writer's, kept for its
  // next change).
  static bool holdsJournal(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char first = 0;
    return file.extension() == ".JNL" && in.get(first) && first != '\0';
  }
  int journals() {
    std::error_code ec;
    int n = 0;
    for (std::filesystem::directory_iterator it(dir_ / "ORDER" / "JOURNAL", ec), end; !ec && it != end;
         it.increment(ec))
      n += holdsJournal(it->path());
    return n;
  }
  // Re-saves the orders in turn, each with a new store number of its own
  // (first + k), every other one as the order window saves it (with its
  // status event), until killed; "resave<w>.log" gets "B i id" before each
  // re-save and "S i id" after one taken.
  int resaver(int w, int first) {
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    std::ofstream log("resave" + std::to_string(w) + ".log", std::ios::app);
    for (int k = 0;; ++k) {
      const int i = (k + w) % kOrders;
      auto o = fresh();
      if (!o->read_DBF_Order(numbers_[static_cast<size_t>(i)])) continue;
      stamp(*o, i, first + k);
      log << "B " << i << " " << first + k << "\n" << std::flush;
      if (k % 2 ? storeWithEvent(*o, true) : o->update_DBF_Order())
        log << "S " << i << " " << first + k << "\n" << std::flush;
    }
  }
  // Per order, the stores it may read as after a round: the one it read
  // as before, or any begun since.
  std::vector<std::set<int>> begun(int resavers, int& taken) {
    std::vector<std::set<int>> allowed(kOrders);
    for (int i = 0; i < kOrders; ++i) allowed[i].insert(stores_[i]);
    for (int w = 0; w < resavers; ++w) {
      std::ifstream in(dir_ / ("resave" + std::to_string(w) + ".log"));
      std::string what;
      int i = 0, id = 0;
      while (in >> what >> i >> id) {
        if (i >= 0 && i < kOrders) allowed[i].insert(id);
        taken += what == "S";
      }
      std::filesystem::remove(dir_ / ("resave" + std::to_string(w) + ".log"));
    }
    return allowed;
  }
  // Rounds of `resavers` processes re-saving the same orders, killed at a
  // random moment; after each, the tables opened as a new process opens them.
  void killRounds(int resavers, int rounds) {
    ASSERT_NO_FATAL_FAILURE(storeOrders());
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    int done = 0, mixed = 0, taken = 0;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
      std::vector<pid_t> pids;
      for (int w = 0; w < resavers; ++w)
        pids.push_back(startChild([&, w] { return resaver(w, 1000 * (round * resavers + w + 1)); }));
      std::this_thread::sleep_for(std::chrono::milliseconds(10 + random() % 90));
      for (pid_t pid : pids) {
        ::kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
      }
      for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
      const auto allowed = begun(resavers, taken);
      ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
      mixed += expectEveryOrderWhole(allowed);
      EXPECT_EQ(check({}).unindexed, 0) << "round " << round;
      ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
      ++done;
    }
    std::printf("%d rounds of %d re-savers killed, %d re-saves taken, %d orders mixed\n", done, resavers,
                taken, mixed);
    EXPECT_GT(taken, 0);
  }

  // The refusals in the words the user reads.
  void inEnglish() {
    order::flow::test::writeShippedLanguages(dir_.path());
    settings(
        "[LANGUAGE]\r\nLANG_GUI=en\r\n[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\n"
        "ARCHORD=ARCH\\\r\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
  }
  // What work answers in a workstation of its own tables; with another
  // user, one who is not root, whom no file mode stops (tests run as root).
  std::string answer(const std::function<std::string()>& work, bool anotherUser = false) {
    const pid_t pid = startChild([&] {
      if (anotherUser && ::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 98;
      tables::CLOSE_DBF_TABLE(kOrderTables);
      const std::string answer =
          tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni) ? work() : std::string("not opened");
      std::ofstream(dir_ / "answer") << answer;
      return 0;
    });
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(dir_ / "answer");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The production's status LAB1 booked for the order: "booked", or why not.
  static std::string bookLab1(const std::string& number) {
    production::Status_Single status;
    status.clear();
    status.cOrdNumb = number;
    status.cStatus = "LAB1";
    status.cStatUser = "WS";
    return status.write_DBF_Status() ? std::string("booked") : status.cError;
  }
  // Order i's header status and status records, and the store it loads as
  // (or why it does not).
  std::string statusAndStore(int i) {
    const std::string number = numbers_[static_cast<size_t>(i)];
    data::DBF_Table& head = table("ORDHEAD");
    std::string out = head.seek(platform::padL(platform::allTrim(number), 10), 1)
                          ? platform::allTrim(head.fetchRecord(head.nRecNo)->get("STATUS").text())
                          : std::string("no header");
    data::DBF_Table& st = table("ORDSTATUS");
    for (const long r : order::orderdbf::statusRecordsOf(st, number))
      out += " " + platform::allTrim(st.fetchRecord(r)->get("STATUS").text());
    auto o = fresh();
    std::string why;
    if (!o->read_DBF_Order(number)) return out + "; " + order::flow::refusalText(o->refusalCause);
    const int store = storeOf(*o, i, why);
    return out + "; " + (store >= 0 ? "store " + std::to_string(store) : why);
  }

  // A workstation of its own tables doing work, stopped (SIGSTOP) at the
  // first step at of the table alias; its process.
  pid_t stoppedIn(const char* alias, std::string_view at, const std::function<void()>& work) {
    return stoppedWorkstation([&] {
      platform::dbf::workAreas().find(alias)->setStepProbe([at, once = true](std::string_view step) mutable {
        if (once && step.starts_with(at)) test::stopHere();
        once = once && !step.starts_with(at);
      });
      work();
      return 4;  // not stopped
    });
  }
  // A workstation of its own tables running work, which stops itself
  // (SIGSTOP) on its way; back once it stopped. Once it goes on, it exits
  // with work's answer.
  pid_t stoppedWorkstation(const std::function<int()>& work) {
    const pid_t pid = startChild([&] {
      tables::CLOSE_DBF_TABLE(kOrderTables);
      if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
      return work();
    });
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    EXPECT_TRUE(WIFSTOPPED(status)) << "status " << status;
    return pid;
  }
  // Work, stopped (SIGSTOP) between the byte of its change in CHANGES and
  // its journal: 0 when it was taken.
  static int stopsBeforeItsJournal(const std::function<bool()>& work) {
    tables::setJournalStepProbe([](std::string_view step) {
      if (step == "marked") test::stopHere();
    });
    return work() ? 0 : 4;
  }
  // A workstation of its own tables re-saving the order number with change
  // made, stopped (SIGSTOP) between its byte in CHANGES and its journal;
  // once it goes on, it exits 0 when the re-save was taken.
  pid_t stoppedBeforeItsJournal(const std::string& number, const std::function<void(Order_Header&)>& change) {
    return stoppedWorkstation([&] {
      auto o = fresh();
      if (!o->read_DBF_Order(number)) return 3;
      change(*o);
      return stopsBeforeItsJournal([&] { return o->update_DBF_Order(); });
    });
  }
  // What work answers in a workstation that opened its tables before stop
  // started a process that stopped itself: once work finds that process's
  // journal of its order at work (or ends first), the stopped process is
  // killed, and work goes on. With resume, it goes on instead (and is waited
  // for once work ends: it exits 0); watch, where given, installs what tells
  // (tell()) that work waits for it.
  enum class Then { Kill, Resume };
  using Watch = std::function<void(const std::function<void()>& tell)>;
  std::string answerKilling(const std::function<pid_t()>& stop, const std::function<std::string()>& work,
                            Then then = Then::Kill, const Watch& watch = {}) {
    int up[2], down[2];
    EXPECT_EQ(::pipe(up), 0);
    EXPECT_EQ(::pipe(down), 0);
    const pid_t pid = startChild([&] {
      ::close(up[0]);
      ::close(down[1]);
      tables::CLOSE_DBF_TABLE(kOrderTables);
      if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
      char c = 'o';
      if (::write(up[1], &c, 1) != 1 || ::read(down[0], &c, 1) != 1) return 3;
      bool told = false;
      const std::function<void()> tell = [&] {
        if (told) return;
        told = true;
        if (::write(up[1], &c, 1) != 1 || ::read(down[0], &c, 1) != 1) ::_exit(3);
      };
      if (watch)
        watch(tell);
      else
        tables::setJournalStepProbe([&](std::string_view step) {
          if (step == "writer at work") tell();
        });
      std::ofstream(dir_ / "answer") << work();
      return 0;
    });
    ::close(up[1]);
    ::close(down[0]);
    char c = 0;
    EXPECT_EQ(::read(up[0], &c, 1), 1);
    const pid_t stopped = stop();
    EXPECT_EQ(::write(down[1], "g", 1), 1);
    const bool waiting = ::read(up[0], &c, 1) == 1;
    if (then == Then::Resume) {
      ::kill(stopped, SIGCONT);
    } else {
      ::kill(stopped, SIGKILL);
      ::waitpid(stopped, nullptr, 0);
    }
    if (waiting) {
      EXPECT_EQ(::write(down[1], "k", 1), 1);
    }
    ::close(up[0]);
    ::close(down[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    if (then == Then::Resume) {
      EXPECT_EQ(::waitpid(stopped, &status, 0), stopped);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stopped process: status " << status;
    }
    std::ifstream in(dir_ / "answer");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // A re-saver of order i as store id stopped once it wrote the header
  // record, which it holds locked, its journal up.
  pid_t stoppedReSave(int i, int id) {
    return stoppedIn("ORDHEAD", "record written", [&] {
      auto o = fresh();
      if (!o->read_DBF_Order(numbers_[static_cast<size_t>(i)])) return;
      stamp(*o, i, id);
      o->update_DBF_Order();
    });
  }
  // What the next opener finds of order i: its statusAndStore and its send
  // state; no journal is left.
  std::string afterTheNextOpener(int i) {
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return "not opened";
    data::DBF_Table& head = table("ORDHEAD");
    std::string out = statusAndStore(i) + "; ";
    out += head.seek(platform::padL(platform::allTrim(numbers_[static_cast<size_t>(i)]), 10), 1)
               ? platform::allTrim(head.fetchRecord(head.nRecNo)->get("RECSTAT").text())
               : std::string("no header");
    EXPECT_EQ(journals(), 0);
    EXPECT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    return out;
  }
  // A supplier's answer LAB2 with a delivery date, and the send's stamp, of
  // the order: "booked", or why not.
  std::string supplierLab2(const std::string& number) {
    auto o = fresh();
    return o->write_DBF_SuppStat(
               number, std::nullopt,
               {Value(), Value("LAB2"), Value(platform::Date::fromDtos("20261231")), Value("18:30:00"),
                Value("answer"), Value(), Value(platform::Date::fromDtos("20270104"))})
               ? std::string("booked")
               : o->cError;
  }
  std::string sendStamp(const std::string& number) {
    auto o = fresh();
    o->cOrdNumb = number;
    order::StatusChange sent;
    sent.recStat = "ORDR";
    sent.sendDate = platform::Date::fromDtos("20270102");
    sent.sendTime = "10:00:00";
    return order::dbfOrderStorage().setStatus(*o, sent, order::OrderKey::of(number)) == 0
               ? std::string("booked")
               : o->cError;
  }

  // Each booking of an order, and what the next opener finds of the order
  // once it stands on the store before (afterTheNextOpener).
  struct Booking {
    const char* what;
    std::function<std::string(const std::string&)> book;
    std::string after;
  };
  std::vector<Booking> bookingsOnTheStoreBefore() {
    return {
        {"the production's status", bookLab1, "LAB1 LAB1; store 0; PREP"},
        {"a supplier's answer", [this](const std::string& n) { return supplierLab2(n); },
         "LAB2 LAB2; store 0; PREP"},
        {"the send's stamp", [this](const std::string& n) { return sendStamp(n); }, "NEW; store 0; ORDR"},
    };
  }

  // The stopped writer pid of order i as store id goes on and exits 0;
  // every order then reads whole, i as that store, the others as store 0.
  void goesOnToStore(pid_t pid, int i, int id) {
    ::kill(pid, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::vector<std::set<int>> allowed(kOrders, std::set<int>{0});
    allowed[static_cast<size_t>(i)] = {id};
    EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
  }

  // The header record of order i.
  long headerRecord(int i) {
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 0;
    data::DBF_Table& head = table("ORDHEAD");
    const long n = head.seek(platform::padL(platform::allTrim(numbers_[static_cast<size_t>(i)]), 10), 1)
                       ? head.nRecNo
                       : 0;
    EXPECT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    return n;
  }

  // Loads of orders ks, each as the store it reads as (or why not), and
  // whether it read before the order tables' wait could have run out.
  std::string quickLoads(std::initializer_list<int> ks) {
    std::string out;
    for (int k : ks) {
      auto o = fresh();
      const auto start = std::chrono::steady_clock::now();
      std::string why;
      const int store = o->read_DBF_Order(numbers_[static_cast<size_t>(k)]) ? storeOf(*o, k, why) : -1;
      const bool quick = std::chrono::steady_clock::now() - start < tables::kOrderTablesWait;
      out +=
          (store >= 0 ? "store " + std::to_string(store) : why + order::flow::refusalText(o->refusalCause)) +
          (quick ? "; " : " slowly; ");
    }
    return out;
  }

  // The bytes of CHANGES an earlier version of the program locks (shared)
  // while it puts up a journal of the order number, and its loads lock
  // (exclusive) for that order: all bytes below 2^40, and 2^40 plus the
  // 32-bit FNV-1a hash of the trimmed number modulo 65,536.
  static constexpr off_t kEarlierOrderBytes = off_t{1} << 40;
  static platform::LockRange earlierSlot(const std::string& number) {
    std::uint32_t h = 2166136261u;
    for (const char c : platform::allTrim(number)) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return {kEarlierOrderBytes + static_cast<off_t>(h % 65536), 1};
  }
  int openChanges() {
    std::filesystem::create_directories(dir_ / "ORDER" / "JOURNAL");
    return ::open((dir_ / "ORDER" / "JOURNAL" / "CHANGES").c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC,
                  0666);
  }
  // A workstation of an earlier version re-saving the order number with
  // change made, stopped (SIGSTOP) between its byte in CHANGES and its
  // journal, the marker locked as that version locks it; once it goes on,
  // the change is stored, and it exits 0 when that was taken.
  pid_t earlierStoppedBeforeItsJournal(const std::string& number,
                                       const std::function<void(Order_Header&)>& change) {
    return stoppedWorkstation([&] {
      auto o = fresh();
      if (!o->read_DBF_Order(number)) return 3;
      change(*o);
      const int fd = openChanges();
      const auto shared = [fd](platform::LockRange range) {
        return platform::FileLock::lockDescriptor(fd, platform::LockMode::Shared, std::chrono::seconds(10),
                                                  range);
      };
      const platform::FileLock all = shared({0, kEarlierOrderBytes});
      const platform::FileLock slot = shared(earlierSlot(number));
      if (!all || !slot || ::write(fd, "x", 1) != 1) return 5;
      test::stopHere();
      return o->update_DBF_Order() ? 0 : 4;
    });
  }

  std::vector<std::string> numbers_;
  std::vector<int> stores_;
};

TEST_F(DbfResaveKilled, OneResaverKilledAtRandomEveryOrderReadsAsOneStore) {
  killRounds(1, fromEnvironment("ORV_DBF_RESAVE_KILL_ROUNDS", 40));
}

TEST_F(DbfResaveKilled, TwoResaversKilledAtRandomEveryOrderReadsAsOneStore) {
  killRounds(2, fromEnvironment("ORV_DBF_RESAVE_KILL_ROUNDS", 40));
}

// A re-saver killed at a chosen step of its re-save (the n-th record
// written or appended to a table whose keys change), and one killed while
// it takes back a refused re-save: the order reads as the store before,
// for a process that opens the tables afterwards and for one that had them
// open already and only loads.
TEST_F(DbfResaveKilled, KilledAtAStepTheOrderReadsAsTheStoreBefore) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  struct Case {
    int before, after;  // the stores (see stamp)
    const char* alias;
    int write;
    bool refused;  // the left side's diameter does not fit: the re-save is taken back
    bool openBefore;
  };
  const Case cases[] = {
      {3, 4, "ORDHEAD", 1, false, false},   // the header written, no side
      {3, 4, "ORDHEAD", 1, false, true},    //
      {4, 5, "ORDSHAPE", 1, false, false},  // the right lens, its shape appended
      {7, 8, "ORDCOMP", 1, false, true},    // the right shape and lens, components appended
      {7, 8, "ORDSHAPE", 2, false, false},  // the right side, the left lens
      {7, 8, "ORDCOMP", 4, false, false},   // all but the left side's last component
      {3, 4, "ORDHEAD", 2, true, false},    // taking back the refused re-save
      {7, 8, "ORDSHAPE", 1, true, true},    //
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alias) + " write " + std::to_string(c.write) + (c.refused ? " refused" : "") +
                 (c.openBefore ? " open before" : ""));
    const int i = n++ % kOrders;
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    {
      auto o = fresh();
      ASSERT_TRUE(o->read_DBF_Order(numbers_[static_cast<size_t>(i)]));
      stamp(*o, i, c.before);
      ASSERT_TRUE(o->update_DBF_Order()) << o->cError;
      stores_[static_cast<size_t>(i)] = c.before;
    }
    if (!c.openBefore) {
      ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    }
    const pid_t pid = startChild([&] {
      // Its own descriptors, and so its own locks.
      tables::CLOSE_DBF_TABLE(kOrderTables);
      if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
      auto o = fresh();
      if (!o->read_DBF_Order(numbers_[static_cast<size_t>(i)])) return 3;
      stamp(*o, i, c.after);
      if (c.refused) o->oSideL->nDM1 = 100;
      int written = 0;
      platform::dbf::workAreas().find(c.alias)->setStepProbe([&](std::string_view step) {
        if ((step == "record written" || step == "records appended") && ++written == c.write)
          ::kill(::getpid(), SIGKILL);
      });
      const platform::FieldCheck check;
      o->update_DBF_Order();
      return 4;  // not killed
    });
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(journals(), 1);
    if (!c.openBefore) {
      ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    }
    std::vector<std::set<int>> allowed = storesRead();
    EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
    EXPECT_EQ(check({}).unindexed, 0);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
  }
}

// A re-saver that finds a dead writer's change of its order under its locks
// takes it back and then holds the records as the take-back left them: a
// component the dead writer had deleted, given back, is in the re-saver's
// own journal, so that, killed in turn after it deleted it again, it leaves
// the order as the store before both.
TEST_F(DbfResaveKilled, AResaverKilledAfterTakingBackADeadWritersChangeLeavesTheStoreBefore) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  const int i = 2;
  const std::string number = numbers_[static_cast<size_t>(i)];
  // The store before has 20 right components, the dead writer's 19, the
  // re-saver's 18.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  {
    auto o = fresh();
    ASSERT_TRUE(o->read_DBF_Order(number));
    stamp(*o, i, 8);
    ASSERT_TRUE(o->update_DBF_Order()) << o->cError;
    stores_[static_cast<size_t>(i)] = 8;
  }
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
  // Each killed as it writes the left side's record of ORDPROP, its right
  // side written; the re-saver counts from its take-back on.
  const auto killedAtTheLeftSide = [](bool afterTakeBack) {
    auto counted = std::make_shared<int>(afterTakeBack ? -1 : 0);
    if (afterTakeBack)
      tables::setJournalStepProbe([counted](std::string_view step) {
        if (step == "taken back") *counted = 0;
      });
    platform::dbf::workAreas().find("ORDPROP")->setStepProbe([counted](std::string_view step) {
      if (*counted >= 0 && step.starts_with("record written") && ++*counted == 2) ::kill(::getpid(), SIGKILL);
    });
  };
  // The re-saver has read the order before the other writer began.
  const pid_t resaver = stoppedWorkstation([&] {
    auto o = fresh();
    if (!o->read_DBF_Order(number)) return 3;
    stamp(*o, i, 10);
    test::stopHere();
    killedAtTheLeftSide(true);
    o->update_DBF_Order();
    return 4;  // not killed
  });
  const pid_t dead = startChild([&] {
    tables::CLOSE_DBF_TABLE(kOrderTables);
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    auto o = fresh();
    if (!o->read_DBF_Order(number)) return 3;
    stamp(*o, i, 9);
    killedAtTheLeftSide(false);
    o->update_DBF_Order();
    return 4;  // not killed
  });
  int status = 0;
  ASSERT_EQ(::waitpid(dead, &status, 0), dead);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(journals(), 1);
  ::kill(resaver, SIGCONT);
  ASSERT_EQ(::waitpid(resaver, &status, 0), resaver);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(journals(), 1);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  std::vector<std::set<int>> allowed = storesRead();
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
}

// A re-save with its status event killed just after the event wrote over
// the order's status record: the order and its status record both read as
// the store before.
TEST_F(DbfResaveKilled, KilledAfterItsStatusEventTheStatusRecordReadsAsBefore) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  const auto resave = [](Order_Header& o, const char* code) {
    production::Status_Single status;
    status.clear();
    status.cStatus = code;
    status.cStatUser = "WS";
    status.cStatType = "ST";
    order::flow::SaveStatusEvent event(status);
    return order::dbfOrderStorage().saveWithEvent(o, order::SaveOptions::overStored(), event, {}) == 0;
  };
  const auto statusOf = [&](const std::string& number) {
    data::DBF_Table& st = table("ORDSTATUS");
    const std::vector<long> records = order::orderdbf::statusRecordsOf(st, number);
    if (records.size() != 1) return "records: " + std::to_string(records.size());
    return platform::allTrim(st.fetchRecord(records[0])->get("STATUS").text());
  };
  const int i = 1;
  const std::string number = numbers_[static_cast<size_t>(i)];
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  {
    auto o = fresh();
    ASSERT_TRUE(o->read_DBF_Order(number));
    stamp(*o, i, 3);
    ASSERT_TRUE(resave(*o, "PREP")) << o->cError;
    stores_[static_cast<size_t>(i)] = 3;
  }
  ASSERT_EQ(statusOf(number), "PREP");
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
  const pid_t pid = startChild([&] {
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    auto o = fresh();
    if (!o->read_DBF_Order(number)) return 3;
    stamp(*o, i, 4);
    platform::dbf::workAreas().find("ORDSTATUS")->setStepProbe([](std::string_view step) {
      if (step == "record written") ::kill(::getpid(), SIGKILL);
    });
    resave(*o, "SENT");
    return 4;  // not killed
  });
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(journals(), 1);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  std::vector<std::set<int>> allowed = storesRead();
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
  EXPECT_EQ(statusOf(number), "PREP");
  EXPECT_EQ(journals(), 0);
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
}

// A re-saver killed between the header and the sides leaves its journal; a
// workstation that had the tables open before books a status of that order
// (the production's status, a supplier's answer) before anyone opens them
// again: the booking stands after the next opener, its header status and
// its status record, and the order reads as the store before the re-save.
TEST_F(DbfResaveKilled, AStatusBookedAfterADeadWriterIsNotTakenBack) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  const auto production = [](const std::string& number, const char* code) {
    production::Status_Single status;
    status.clear();
    status.cOrdNumb = number;
    status.cStatus = code;
    status.cStatUser = "WS";
    return status.write_DBF_Status();
  };
  const auto supplier = [this](const std::string& number, const char* code) {
    auto o = fresh();
    return o->write_DBF_SuppStat(
        number, std::nullopt,
        {Value(), Value(code), Value(platform::Date::fromDtos("20261231")), Value("18:30:00"),
         Value("answer"), Value(), Value(platform::Date::fromDtos("20270104"))});
  };
  const struct Case {
    const char* what;
    std::function<bool(const std::string&, const char*)> book;
  } cases[] = {{"the production's status", production}, {"a supplier's answer", supplier}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string number = numbers_[static_cast<size_t>(i)];
    // Open before the re-saver dies, and not opened again.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    const int status = killedReSave(i, 9);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    ASSERT_EQ(journals(), 1);
    ASSERT_TRUE(c.book(number, "LAB1"));
    // The next opener.
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    EXPECT_EQ(journals(), 0);
    data::DBF_Table& head = table("ORDHEAD");
    ASSERT_TRUE(head.seek(platform::padL(platform::allTrim(number), 10), 1));
    EXPECT_EQ(platform::allTrim(head.fetchRecord(head.nRecNo)->get("STATUS").text()), "LAB1");
    data::DBF_Table& st = table("ORDSTATUS");
    const std::vector<long> records = order::orderdbf::statusRecordsOf(st, number);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(platform::allTrim(st.fetchRecord(records[0])->get("STATUS").text()), "LAB1");
    std::vector<std::set<int>> allowed = storesRead();
    EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    ++i;
  }
}

// A re-saver killed while a booking of its order (the production's status,
// a supplier's answer, the send's stamp) waits for the header record it
// holds: the booking is stored on the order as the take-back of the dead
// writer's journal leaves it, so the next opener keeps it, and the order
// reads as the store before the re-save.
TEST_F(DbfResaveKilled, ABookingWaitingForAKilledResaverStandsOnTheStoreBefore) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  int i = 0;
  for (const Booking& c : bookingsOnTheStoreBefore()) {
    SCOPED_TRACE(c.what);
    const std::string number = numbers_[static_cast<size_t>(i)];
    EXPECT_EQ(answerKilling([&] { return stoppedReSave(i, 9); }, [&] { return c.book(number); }), "booked");
    // The next opener.
    EXPECT_EQ(afterTheNextOpener(i), c.after);
    ++i;
  }
}

// An opener killed after it took a dead writer's change back, before its
// journal went: it let go of none of the order's records meanwhile, and a
// booking made beside it stands for the next opener, which finds nothing
// left to take back.
TEST_F(DbfResaveKilled, AnOpenerKilledBeforeItsJournalWentLetsNoBookingBeUndone) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  const int i = 1;
  const std::string number = numbers_[static_cast<size_t>(i)];
  const int status = killedReSave(i, 9);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  const pid_t opener = startChild([&] {
    tables::CLOSE_DBF_TABLE(kOrderTables);
    tables::setJournalStepProbe([](std::string_view step) {
      if (step == "taken back") test::stopHere();
    });
    return tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni) ? 0 : 2;
  });
  int stopped = 0;
  ASSERT_EQ(::waitpid(opener, &stopped, WUNTRACED), opener);
  ASSERT_TRUE(WIFSTOPPED(stopped)) << "status " << stopped;
  EXPECT_EQ(answer([&] {
              data::DBF_Table& head = table("ORDHEAD");
              if (!head.seek(platform::padL(platform::allTrim(number), 10), 1))
                return std::string("no header");
              return std::string(head.tryLock(head.nRecNo) ? "free" : "locked");
            }),
            "locked");
  EXPECT_EQ(answerKilling([&] { return opener; }, [&] { return bookLab1(number); }), "booked");
  EXPECT_EQ(afterTheNextOpener(i), "LAB1 LAB1; store 0; PREP");
}

// A deleter killed after it marked the header, while a booking of the
// order by its number looks for it: the booking finds the order the
// deleter's journal gives back and books it, instead of saying that no
// order was found.
TEST_F(DbfResaveKilled, ABookingBesideAKilledDeleterBooksTheOrderItGivesBack) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  int i = 0;
  for (const Booking& c : bookingsOnTheStoreBefore()) {
    SCOPED_TRACE(c.what);
    const std::string number = numbers_[static_cast<size_t>(i)];
    const auto deleter = [&] {
      return stoppedIn("ORDHEAD", "record written", [&] { fresh()->delete_DBF_Order(number); });
    };
    EXPECT_EQ(answerKilling(deleter, [&] { return c.book(number); }), "booked");
    EXPECT_EQ(afterTheNextOpener(i), c.after);
    ++i;
  }
}

// A re-saver stopped between its re-save and its status event (as the
// order window saves), its journal up and the order's records let go,
// while a booking of the order holds the header: the booking lets go of
// the header and waits for the writer, which books its event (or has it
// refused and takes its re-save back); the booking then stands on the
// store the writer leaves.
TEST_F(DbfResaveKilled, ABookingWaitsForALiveWriterWithoutTheHeaderAndStandsOnWhatItLeaves) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  const struct Case {
    const char* what;
    bool eventBooked;
    std::function<std::string(const std::string&)> book;
    std::string after;  // afterTheNextOpener
  } cases[] = {
      {"the production's status, the event refused", false, bookLab1, "LAB1 LAB1; store 0; PREP"},
      {"a supplier's answer, the event refused", false,
       [this](const std::string& n) { return supplierLab2(n); }, "LAB2 LAB2; store 0; PREP"},
      {"the send's stamp, the event refused", false, [this](const std::string& n) { return sendStamp(n); },
       "NEW; store 0; ORDR"},
      {"the production's status, the event booked", true, bookLab1, "LAB1 LAB1; store 9; PREP"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string number = numbers_[static_cast<size_t>(i)];
    const long header = headerRecord(i);
    // Its event goes on once the booking let go of the header (or the
    // order tables' wait is over).
    const auto writer = [&] {
      return stoppedWorkstation([&] {
        auto o = fresh();
        if (!o->read_DBF_Order(number)) return 3;
        stamp(*o, i, 9);
        StoppedEvent event(c.eventBooked, [&] {
          const auto until = std::chrono::steady_clock::now() + tables::kOrderTablesWait;
          while (!platform::FileLock::tryLock(file("ORDER_HEADER.DBF"), platform::LockMode::Exclusive,
                                              {platform::dbf::kLockBase + header, 1}) &&
                 std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        return storeWithEvent(*o, true, &event) == c.eventBooked ? 0 : 4;
      });
    };
    // Told once the booking holds the header and finds the writer at work.
    const Watch holdingTheHeader = [&](const std::function<void()>& tell) {
      tables::setJournalStepProbe([&, tell](std::string_view step) {
        if (step == "writer at work" && table("ORDHEAD").isLocked(header)) tell();
      });
    };
    EXPECT_EQ(answerKilling(
                  writer, [&] { return c.book(number); }, Then::Resume, holdingTheHeader),
              "booked");
    EXPECT_EQ(afterTheNextOpener(i), c.after);
    ++i;
  }
}

// A booking that found the order waits for its header while another
// workstation deletes the order: once it has the header, it finds the
// order gone and says so, and books nothing on the deleted header.
TEST_F(DbfResaveKilled, ABookingThatFoundAnOrderDeletedWhileItWaitedForItsHeaderSaysItIsGone) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  inEnglish();
  const auto gone = [this](size_t k) {
    return "Another workstation deleted the order " + platform::allTrim(numbers_[k]) +
           " meanwhile: nothing of this change was stored.";
  };
  const struct Case {
    const char* what;
    std::function<std::string(const std::string&)> book;
    std::string answer;
  } cases[] = {
      {"the production's status", bookLab1, gone(0)},
      {"a supplier's answer", [this](const std::string& n) { return supplierLab2(n); }, gone(1)},
      {"the send's stamp", [this](const std::string& n) { return sendStamp(n); }, gone(2)},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string number = numbers_[static_cast<size_t>(i)];
    const auto deleter = [&] {
      return stoppedWorkstation(
          [&] { return stopsBeforeItsJournal([&] { return fresh()->delete_DBF_Order(number); }); });
    };
    // Told at the booking's first wait for a record another holds.
    const Watch waitingForALock = [](const std::function<void()>& tell) {
      static std::optional<data::ScopedDbfPause> pause;
      pause.emplace([tell](int hundredths) {
        tell();
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * hundredths));
      });
    };
    EXPECT_EQ(answerKilling(
                  deleter, [&] { return c.book(number); }, Then::Resume, waitingForALock),
              c.answer);
    // Nor a status record of it.
    EXPECT_EQ(afterTheNextOpener(i), "no header; ; no header");
    ++i;
  }
}

// Each writer of a stored order stopped (SIGSTOP) after it found the
// order's header and before it locks it, while another workstation deletes
// the order (and, in some cases, a new order is then stored under the
// number set free): once it goes on, the writer refuses in words that name
// the delete, and nothing of it is written, to the deleted order or to the
// new one.
TEST_F(DbfResaveKilled, AWriterThatFoundAnOrderDeletedBeforeItsLockWritesNothing) {
  inEnglish();
  const auto refusal = [](const Order_Header& o) { return order::flow::refusalText(o.refusalCause); };
  const auto resave = [&](const std::string& number, int i, const std::function<bool(Order_Header&)>& save) {
    auto o = fresh();
    if (!o->read_DBF_Order(number)) return std::string("not loaded");
    stamp(*o, i, 9);
    return save(*o) ? std::string("stored") : refusal(*o);
  };
  const auto plainResave = [&](const std::string& n, int i) {
    return resave(n, i, [](Order_Header& o) { return o.update_DBF_Order(); });
  };
  const struct Case {
    const char* what;
    bool reused;  // a new order stored under the number before the writer goes on
    std::function<std::string(const std::string& number, int i)> write;
  } cases[] = {
      {"a re-save", false, plainResave},
      {"a re-save, the number taken again", true, plainResave},
      {"a re-save with its status event", false,
       [&](const std::string& n, int i) {
         return resave(n, i, [](Order_Header& o) { return storeWithEvent(o, true); });
       }},
      {"the internal remark written from the stored copy", false,
       [&](const std::string& n, int i) {
         return resave(n, i, [&](Order_Header& o) {
           return order::dbfOrderStorage().updateFields(o, {"REMARK"}, order::OrderKey::of(n)) == 0;
         });
       }},
      {"a delete, the number taken again", true,
       [&](const std::string& n, int) {
         auto o = fresh();
         return o->delete_DBF_Order(n) ? std::string("deleted") : refusal(*o);
       }},
      {"the send's stamp", false, [&](const std::string& n, int) { return sendStamp(n); }},
      {"the production's status", false, [](const std::string& n, int) { return bookLab1(n); }},
      {"a supplier's answer", false, [&](const std::string& n, int) { return supplierLab2(n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int i = static_cast<int>(numbers_.size());
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    auto stored = storedOrder("B", "0");
    stored->cOrdNumb.clear();
    stamp(*stored, i, 0);
    ASSERT_TRUE(stored->write_DBF_Order()) << stored->cError;
    const std::string number = stored->cOrdNumb;
    numbers_.push_back(number);
    stores_.push_back(0);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));

    const pid_t writer = stoppedIn("ORDHEAD", "record to be locked",
                                   [&] { std::ofstream(dir_ / "writer") << c.write(number, i); });
    EXPECT_EQ(answer([&] {
                auto o = fresh();
                if (!o->delete_DBF_Order(number)) return "refused: " + o->cError;
                if (!c.reused) return std::string("deleted");
                auto again = storedOrder("B", "0");
                again->cOrdNumb = number;
                stamp(*again, i, 5);
                return std::string(again->write_DBF_Order() && again->cOrdNumb == number
                                       ? "deleted, taken again"
                                       : "not taken again");
              }),
              c.reused ? "deleted, taken again" : "deleted");
    ::kill(writer, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4) << "status " << status;
    std::ifstream in(dir_ / "writer");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "Another workstation deleted the order " + platform::allTrim(number) +
                  " meanwhile: nothing of this change was stored.");

    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    EXPECT_EQ(journals(), 0);
    EXPECT_TRUE(order::orderdbf::statusRecordsOf(table("ORDSTATUS"), number).empty());
    if (c.reused) {
      // The new order under the number, whole: header, sides, shape and components.
      auto o = fresh();
      std::string why = "does not load";
      EXPECT_EQ(o->read_DBF_Order(number) ? storeOf(*o, i, why) : -1, 5) << why;
    } else {
      EXPECT_FALSE(table("ORDHEAD").seek(platform::padL(platform::allTrim(number), 10), 1));
    }
    for (const std::string rl : {"R", "L"}) {
      EXPECT_EQ(records("ORDPROP", i, rl), c.reused ? 1 : 0) << rl;
      EXPECT_EQ(records("ORDSHAPE", i, rl), c.reused && shapedOf(5) ? 1 : 0) << rl;
      EXPECT_EQ(records("ORDCOMP", i, rl), c.reused ? componentsOf(5, rl) : 0) << rl;
    }
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
  }
}

// A re-save with its status event whose header and status tables take no
// more writes from its sides on (the disk full for them): the event is
// refused, and so is taking the re-save back in the process. The re-save's
// journal stays as a dead writer's, and the next opener reads the order as
// the store before, not mixed of both. (The re-save holds the header
// record until the whole order is stored: no other workstation takes it
// in between.)
TEST_F(DbfResaveKilled, AResaveWhoseEventAndTakeBackAreRefusedIsTakenBackFromItsJournal) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  const int i = 3;
  const std::string number = numbers_[static_cast<size_t>(i)];
  const pid_t resaver = startChild([&] {
    tables::CLOSE_DBF_TABLE(kOrderTables);
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    platform::dbf::workAreas().find("ORDPROP")->setStepProbe([once = true](std::string_view step) mutable {
      if (!once || !step.starts_with("record written")) return;
      once = false;
      const auto full = std::make_shared<platform::dbf::WriteFaults>(0, platform::dbf::WriteFault::DiskFull);
      for (const char* alias : {"ORDHEAD", "ORDSTATUS"})
        platform::dbf::workAreas().find(alias)->setWriteFaults(full);
    });
    auto o = fresh();
    if (!o->read_DBF_Order(number)) return 3;
    stamp(*o, i, 9);
    return storeWithEvent(*o, true) ? 0 : 5;
  });
  int status = 0;
  ASSERT_EQ(::waitpid(resaver, &status, 0), resaver);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << "status " << status;
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  EXPECT_EQ(expectEveryOrderWhole(std::vector<std::set<int>>(kOrders, std::set<int>{0})), 0);
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
}

// A dead writer's journal that this user may not write, in an ORDER\JOURNAL
// it may write: the order's load, re-save, delete and booking refuse naming
// that file, not the folder.
TEST_F(DbfResaveKilled, AJournalFileTheUserCannotWriteIsNamed) {
  namespace fs = std::filesystem;
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  inEnglish();
  const int i = 0;
  const std::string number = numbers_[static_cast<size_t>(i)];
  const int status = killedReSave(i, 9);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir_.path()))
    fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms(0666));
  fs::permissions(dir_.path(), fs::perms::all);
  std::string name;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "ORDER" / "JOURNAL"))
    if (holdsJournal(e.path())) {
      name = e.path().filename().string();
      fs::permissions(e.path(), fs::perms(0444));
    }
  ASSERT_FALSE(name.empty());
  const auto refusal = [](const Order_Header& o) { return order::flow::refusalText(o.refusalCause); };
  const std::string seen = answer(
      [&] {
        auto load = fresh();
        auto resave = fresh();
        resave->cOrdNumb = number;
        stamp(*resave, i, 10);
        auto remove = fresh();
        return (load->read_DBF_Order(number) ? std::string("loaded") : refusal(*load)) + "\n" +
               (resave->update_DBF_Order() ? std::string("saved") : refusal(*resave)) + "\n" +
               (remove->delete_DBF_Order(number) ? std::string("deleted") : refusal(*remove)) + "\n" +
               bookLab1(number);
      },
      true);
  const std::string told =
      "A change of this order that was cut short cannot be taken back: the file ORDER\\JOURNAL\\" + name +
      " cannot be written to.";
  EXPECT_EQ(seen, told + "\n" + told + "\n" + told + "\n" + told);
}

// ORDER\JOURNAL that a workstation's user may not change (a read-only
// share, rights taken away): where it may still write the journal itself,
// the first opener takes a dead writer's change back and marks it so, and
// a status booked after it stands for the next opener and its load. Where
// the journal cannot be changed either, nothing takes it back: the order's
// booking and load refuse naming the folder, until a workstation that may
// write there takes it back.
TEST_F(DbfResaveKilled, AJournalFolderTheUserCannotChangeTakesAChangeBackOnce) {
  namespace fs = std::filesystem;
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  inEnglish();
  const fs::path journal = dir_ / "ORDER" / "JOURNAL";
  // Everything writable for the other user but the journals' folder (and,
  // without files, the journals in it).
  const auto rights = [&](bool files) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir_.path()))
      fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms(0666));
    fs::permissions(dir_.path(), fs::perms::all);
    fs::permissions(journal, fs::perms(0555));
    if (!files)
      for (const fs::directory_entry& e : fs::directory_iterator(journal))
        fs::permissions(e.path(), fs::perms(0444));
  };
  const std::string unwritable =
      "A change of this order that was cut short cannot be taken back: the folder ORDER\\JOURNAL cannot be "
      "written to.";
  const struct Case {
    bool files;  // the journal itself may be changed
    std::string booked, next, after;
  } cases[] = {
      {true, "booked", "LAB1 LAB1; store 0", "LAB1 LAB1; store 0"},
      {false, unwritable, "NEW; " + unwritable, "NEW; store 0"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files ? "the journal writable" : "the journal read-only");
    const std::string number = numbers_[static_cast<size_t>(i)];
    const int status = killedReSave(i, 9);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    ASSERT_EQ(journals(), 1);
    rights(c.files);
    // The first opener, then a booking; the next opener and its load.
    EXPECT_EQ(answer([&] { return bookLab1(number); }, true), c.booked);
    EXPECT_EQ(answer([&] { return statusAndStore(i); }, true), c.next);
    // One that may write there takes back what is left, once.
    fs::permissions(journal, fs::perms::all);
    for (const fs::directory_entry& e : fs::directory_iterator(journal))
      fs::permissions(e.path(), fs::perms(0666));
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    EXPECT_EQ(statusAndStore(i), c.after);
    EXPECT_EQ(journals(), 0);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    ++i;
  }
}

// A writer stopped (SIGSTOP) between its byte in CHANGES and its journal:
// loads of every other order read on at once, in a workstation that had
// the tables open and in one that opens them; one of its own order waits
// for it, then says that another workstation is storing it, and reads the
// writer's store once it goes on.
TEST_F(DbfResaveKilled, AWriterStoppedBeforeItsJournalHoldsUpOnlyItsOwnOrder) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  inEnglish();
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  const auto loadsOfTheOthers = [&] { return quickLoads({0, 2, 3}); };
  const std::string whole = "store 0; store 0; store 0; ";
  EXPECT_EQ(loadsOfTheOthers(), whole);
  const pid_t pid = stoppedBeforeItsJournal(numbers_[1], [&](Order_Header& o) { stamp(o, 1, 5); });
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(journals(), 0);
  EXPECT_EQ(loadsOfTheOthers(), whole);
  EXPECT_EQ(answer(loadsOfTheOthers), whole);
  auto own = fresh();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(own->read_DBF_Order(numbers_[1]));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(order::flow::refusalText(own->refusalCause),
            "Another workstation is storing this order at the moment. Please try again in a moment.");
  EXPECT_GE(waited, tables::kOrderTablesWait);
  EXPECT_LT(waited, 2 * tables::kOrderTablesWait);  // not the engine's own ten seconds
  goesOnToStore(pid, 1, 5);
}

// Orders whose numbers share no byte of the marker, though a hash of them
// modulo 65,536 would (7 and 27699): a writer of one stopped between its
// byte and its journal holds up no load of the other.
TEST_F(DbfResaveKilled, AWriterStoppedBeforeItsJournalHoldsUpNoOrderOfAnotherNumber) {
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  for (const char* number : {"7", "27699"}) {
    auto o = storedOrder("B", number);
    ASSERT_TRUE(o->write_DBF_Order()) << o->cError;
    ASSERT_EQ(platform::allTrim(o->cOrdNumb), number);
  }
  const pid_t pid = stoppedBeforeItsJournal("27699", [](Order_Header& o) { o.cReference = "changed"; });
  ASSERT_FALSE(HasFailure());
  int status = 0;
  auto other = fresh();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(other->read_DBF_Order("7")) << other->cError;
  // A wait at the stopped writer would have lasted the whole wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, tables::kOrderTablesWait);
  ::kill(pid, SIGCONT);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
}

// Beside a workstation still running an earlier version of the program (an
// update reaches one workstation after the other), a change of an order
// excludes loads of it both ways. Its writer stopped between its byte in
// CHANGES and its journal: a load of its order waits for it, then says that
// another workstation is storing it, and reads the writer's store once it
// goes on; loads of the other orders read on at once.
TEST_F(DbfResaveKilled, AnEarlierVersionsWriterStoppedBeforeItsJournalHoldsUpLoadsOfItsOrder) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  inEnglish();
  for (int k : {0, 2, 3}) ASSERT_NE(earlierSlot(numbers_[k]).start, earlierSlot(numbers_[1]).start) << k;
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  const pid_t pid = earlierStoppedBeforeItsJournal(numbers_[1], [&](Order_Header& o) { stamp(o, 1, 5); });
  ASSERT_FALSE(HasFailure());
  const std::string whole = "store 0; store 0; store 0; ";
  EXPECT_EQ(quickLoads({0, 2, 3}), whole);
  EXPECT_EQ(answer([&] { return quickLoads({0, 2, 3}); }), whole);
  auto own = fresh();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(own->read_DBF_Order(numbers_[1]));
  EXPECT_GE(std::chrono::steady_clock::now() - start, tables::kOrderTablesWait);
  EXPECT_EQ(order::flow::refusalText(own->refusalCause),
            "Another workstation is storing this order at the moment. Please try again in a moment.");
  goesOnToStore(pid, 1, 5);
}

// And the other way: this version's writer stopped there holds the byte an
// earlier version's load of its order locks, not those of other orders.
TEST_F(DbfResaveKilled, AWriterStoppedBeforeItsJournalHoldsUpAnEarlierVersionsLoadOfItsOrder) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  ASSERT_NE(earlierSlot(numbers_[0]).start, earlierSlot(numbers_[1]).start);
  const pid_t pid = stoppedBeforeItsJournal(numbers_[1], [&](Order_Header& o) { stamp(o, 1, 5); });
  ASSERT_FALSE(HasFailure());
  const int fd = openChanges();
  const auto earlierLoadLocks = [fd](platform::LockRange range) {
    return platform::FileLock::tryLockDescriptor(fd, platform::LockMode::Exclusive, range).locked();
  };
  EXPECT_FALSE(earlierLoadLocks({}));
  EXPECT_FALSE(earlierLoadLocks(earlierSlot(numbers_[1])));
  EXPECT_TRUE(earlierLoadLocks(earlierSlot(numbers_[0])));
  ::kill(pid, SIGCONT);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(earlierLoadLocks(earlierSlot(numbers_[1])));
  ::close(fd);
}

// A full disk during a change and its take-back: the box of a change
// refused and not wholly taken back, and of a table that did not take the
// order, says that the disk is full, as the log does. While the disk stays
// full, the order's load and booking say at once that its change cannot be
// taken back for that; once there is room, the next load takes it back and
// every order reads as one store.
// A booking (the production's status, a supplier's answer) that the status
// table or the header refuses on a full disk says so in the user's words,
// and the order stays as it was.
TEST_F(DbfResaveKilled, ABookingRefusedOnAFullDiskSaysTheDiskIsFull) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  inEnglish();
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  const std::pair<const char*, std::function<std::string(const std::string&)>> bookings[] = {
      {"LAB1", bookLab1}, {"LAB2", [this](const std::string& n) { return supplierLab2(n); }}};
  for (const auto& [code, book] : bookings) {
    for (const char* alias : {"ORDSTATUS", "ORDHEAD"}) {
      SCOPED_TRACE(std::string(code) + " " + alias);
      platform::dbf::workAreas().find(alias)->setWriteFaults(
          std::make_shared<platform::dbf::WriteFaults>(0, platform::dbf::WriteFault::DiskFull));
      const std::string said = book(numbers_[0]);
      platform::dbf::workAreas().find(alias)->setWriteFaults(nullptr);
      EXPECT_TRUE(said.starts_with("The status event " + std::string(code) +
                                   " of the order was not stored. The order table "))
          << said;
      EXPECT_TRUE(said.ends_with(" did not take the order: The disk is full.")) << said;
      EXPECT_EQ(statusAndStore(0), "NEW; store 0");
    }
  }
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
}

TEST_F(DbfResaveKilled, AFullDiskDuringAChangeAndItsTakeBackIsSaid) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  inEnglish();
  const std::string full = "The disk is full.";
  const std::string seen = answer([&] {
    const char* const aliases[] = {"ORDHEAD", "ORDPROP", "ORDCOMP", "ORDSHAPE", "ORDSTATUS"};
    const auto disk = [&](std::shared_ptr<platform::dbf::WriteFaults> plan) {
      for (const char* alias : aliases) platform::dbf::workAreas().find(alias)->setWriteFaults(plan);
    };
    std::string out, whileFull;
    int halfTakenBack = 0;
    for (long writes = 0; writes < 40; ++writes) {
      for (const bool existing : {true, false}) {
        auto o = existing ? fresh() : storedOrder("B", "0");
        if (existing && !o->read_DBF_Order(numbers_[0])) return "order 0 not loaded: " + o->cError;
        stamp(*o, 0, 100 + static_cast<int>(writes));
        if (!existing) o->cOrdNumb.clear();
        disk(std::make_shared<platform::dbf::WriteFaults>(writes, platform::dbf::WriteFault::DiskFull));
        production::Status_Single status;
        status.clear();
        status.cStatus = "PREP";
        status.cStatUser = "WS";
        order::flow::SaveStatusEvent event(status);
        const order::OrderStorage& storage = order::dbfOrderStorage();
        const order::SaveOptions options = existing ? order::SaveOptions::overStored() : order::SaveOptions{};
        const int rc = writes % 2 ? storage.saveWithEvent(*o, options, event, {}) : storage.save(*o, options);
        const std::string box = rc == 0 ? std::string()
                                        : order::flow::refusedSaveBox({}, storage.refusalCause(*o),
                                                                      storage.refusal(*o, rc, existing), {});
        // Every refusal met the full disk: it says so.
        if (rc != 0 && box.find(full) == std::string::npos) out += "box without the full disk: " + box + "\n";
        if (rc == -4 && halfTakenBack++ == 0) {
          // The disk still full: the load and a booking say why, at once.
          auto back = fresh();
          const auto start = std::chrono::steady_clock::now();
          whileFull = back->read_DBF_Order(numbers_[0]) ? std::string("loaded")
                                                        : order::flow::refusalText(back->refusalCause);
          if (std::chrono::steady_clock::now() - start >= tables::kOrderTablesWait)
            whileFull += " after a wait";
          whileFull += "\n" + bookLab1(numbers_[0]);
        }
        disk(nullptr);
        // Room again: the next load takes back what is left.
        if (existing && !fresh()->read_DBF_Order(numbers_[0])) out += "order 0 not taken back\n";
      }
    }
    return out + whileFull + (halfTakenBack ? "" : "\nno change left half taken back");
  });
  const std::string cannot =
      "A change of this order that was cut short cannot be taken back at the moment: " + full;
  EXPECT_EQ(seen, cannot + "\n" + cannot);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  std::vector<std::set<int>> allowed(kOrders, std::set<int>{0});
  for (int id = 100; id < 140; ++id) allowed[0].insert(id);
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
}

// Loads beside the journal folder read it once, not at each load, and
// re-saves of one workstation make one journal file between them; yet a
// journal another workstation left since, killed midway, is still found by
// the next load, which takes it back. Another workstation's file kept for
// its next change does not count as a journal.
TEST_F(DbfResaveKilled, ALoadReadsTheJournalFolderOnlyAfterAChangeAndFindsADeadWritersJournal) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  namespace fs = std::filesystem;
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  std::set<std::string> journalFiles;
  platform::dbf::workAreas().find("ORDHEAD")->setStepProbe([&](std::string_view step) {
    if (step != "record written") return;
    for (const auto& e : fs::directory_iterator(dir_ / "ORDER" / "JOURNAL"))
      if (e.path().extension() == ".JNL") journalFiles.insert(e.path().filename().string());
  });
  for (int k = 0; k < 3; ++k) {
    auto o = fresh();
    ASSERT_TRUE(o->read_DBF_Order(numbers_[0]));
    stamp(*o, 0, 10 + k);
    ASSERT_TRUE(o->update_DBF_Order()) << o->cError;
    stores_[0] = 10 + k;
  }
  platform::dbf::workAreas().find("ORDHEAD")->setStepProbe(nullptr);
  EXPECT_EQ(journalFiles.size(), 1u) << "a new journal file per re-save";
  const long before = folderReads("JOURNAL");
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(fresh()->read_DBF_Order(numbers_[k % kOrders]));
  EXPECT_EQ(folderReads("JOURNAL") - before, 0) << "the journal folder listed at every load";

  const int status = killedReSave(1, 20);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  ASSERT_EQ(journals(), 1);
  // A forked child names its journal for itself, not as its parent's kept
  // one, which holds none.
  for (const auto& e : fs::directory_iterator(dir_ / "ORDER" / "JOURNAL")) {
    if (holdsJournal(e.path())) {
      EXPECT_FALSE(journalFiles.count(e.path().filename().string()));
    }
  }
  auto o = fresh();
  ASSERT_TRUE(o->read_DBF_Order(numbers_[1]));
  std::string why;
  EXPECT_EQ(storeOf(*o, 1, why), 0) << why;
  EXPECT_EQ(journals(), 0);
  stamp(*o, 1, 13);
  ASSERT_TRUE(o->update_DBF_Order()) << o->cError;
  stores_[1] = 13;

  // The file a live workstation keeps for its next change holds none:
  // loads beside it list the folder once, not at each load.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t live = startChild([&] {
    tables::CLOSE_DBF_TABLE(kOrderTables);
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    auto other = fresh();
    if (!other->read_DBF_Order(numbers_[2])) return 3;
    stamp(*other, 2, 14);
    if (!other->update_DBF_Order() || ::write(ready[1], "x", 1) != 1) return 4;
    ::pause();
    return 0;
  });
  char done = 0;
  ASSERT_EQ(::read(ready[0], &done, 1), 1);
  stores_[2] = 14;
  ASSERT_TRUE(fresh()->read_DBF_Order(numbers_[2]));
  const long listed = folderReads("JOURNAL");
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(fresh()->read_DBF_Order(numbers_[k % kOrders]));
  EXPECT_EQ(folderReads("JOURNAL") - listed, 0) << "another workstation's kept file taken for a journal";
  EXPECT_EQ(journals(), 0);
  ::kill(live, SIGKILL);
  ::waitpid(live, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  std::vector<std::set<int>> allowed = storesRead();
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
}

// A delete killed midway (the header marked, the sides not all): its
// journal keeps the deleted marks only, and the next opener gives them
// back, so the order reads whole as it was stored.
TEST_F(DbfResaveKilled, ADeleteKilledMidwayLeavesTheOrderWhole) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  const struct {
    const char* alias;  // killed at the first record it marks in this table
  } cases[] = {{"ORDPROP"}, {"ORDSHAPE"}, {"ORDCOMP"}};
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alias);
    const std::string number = numbers_[static_cast<size_t>(i)];
    const pid_t pid = startChild([&] {
      if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
      // A mark changes no key.
      platform::dbf::workAreas().find(c.alias)->setStepProbe([](std::string_view step) {
        if (step == "record written, its keys as they were") ::kill(::getpid(), SIGKILL);
      });
      fresh()->delete_DBF_Order(number);
      return 4;  // not killed
    });
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    ASSERT_EQ(journals(), 1);
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    std::vector<std::set<int>> allowed = storesRead();
    EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
    EXPECT_EQ(check({}).unindexed, 0);
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
    ++i;
  }
}

// A writer still at work keeps its journal: another workstation's open
// and load take nothing back; once the writer is killed, the next load does.
TEST_F(DbfResaveKilled, ALiveWritersJournalIsLeftToIt) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  const pid_t pid = startChild([&] {
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    data::DBF_Table& head = table("ORDHEAD");
    if (!head.seek(platform::padL(platform::allTrim(numbers_[1]), 10), 1)) return 3;
    const long n = head.nRecNo;
    if (!head.tryLock(n)) return 4;
    tables::OldValuesJournal journal;
    std::string error;
    if (!journal.begin(head, numbers_[1], {{&head, n}}, {&head}, error)) return 5;
    data::RecordPtr rec = head.Record();
    rec->set("REFERENCE", "O1 T7");
    if (!head.update(rec, n)) return 6;
    std::ofstream("paused").put('x');
    for (;;) ::pause();
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(dir_ / "paused") && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(std::filesystem::exists(dir_ / "paused"));
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  EXPECT_EQ(journals(), 1);
  // A load of another order is not held up; one of this order waits for
  // the writer, then says why, and the writer's change is not taken back.
  auto other = fresh();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(other->read_DBF_Order(numbers_[2]));
  EXPECT_LT(std::chrono::steady_clock::now() - start, tables::kOrderTablesWait);
  auto o = fresh();
  EXPECT_FALSE(o->read_DBF_Order(numbers_[1]));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(o->refusalCause.kind, order::RefusalCause::Kind::BeingStored);
  EXPECT_GE(waited, tables::kOrderTablesWait);
  EXPECT_LT(waited, 2 * tables::kOrderTablesWait);  // not the engine's own ten seconds
  data::DBF_Table& head = table("ORDHEAD");
  ASSERT_TRUE(head.seek(platform::padL(platform::allTrim(numbers_[1]), 10), 1));
  EXPECT_EQ(platform::allTrim(head.fetchRecord(head.nRecNo)->get("REFERENCE").text()), "O1 T7");
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  std::vector<std::set<int>> allowed(kOrders, std::set<int>{0});
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
}

// Workstations loading the orders while others re-save the same ones: each
// load reads one store whole, header and sides, or waits for it, never
// past the order tables' wait. ORV_DBF_RESAVE_READ_SECONDS makes the run
// longer.
TEST_F(DbfResaveKilled, LoadsBesideLiveResaversReadOneStoreWhole) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  constexpr int kResavers = 3, kReaders = 3;
  const auto running = std::chrono::seconds(fromEnvironment("ORV_DBF_RESAVE_READ_SECONDS", 3));
  std::vector<pid_t> resavers;
  for (int w = 0; w < kResavers; ++w)
    resavers.push_back(startChild([&, w] { return resaver(w, 1000 * (w + 1)); }));
  const std::vector<int> rc = runWorkstations(kReaders, [&](int r) {
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    std::ofstream log("reader" + std::to_string(r) + ".log");
    int loads = 0, mixed = 0, refused = 0;
    double slowest = 0;
    const auto until = std::chrono::steady_clock::now() + running;
    // Each order at least once however slow the machine, then on until the time is up.
    for (int k = 0; k < kOrders || std::chrono::steady_clock::now() < until; ++k) {
      const int i = (k + r) % kOrders;
      auto o = fresh();
      const auto start = std::chrono::steady_clock::now();
      const bool loaded = o->read_DBF_Order(numbers_[static_cast<size_t>(i)]);
      slowest =
          std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      std::string why = "refused (" + std::to_string(o->nError) + ") " + o->cError;
      if (!loaded || storeOf(*o, i, why) < 0) {
        ++(loaded ? mixed : refused);
        log << "order " << i << ": " << why << "\n";
      }
      ++loads;
    }
    log << "loads " << loads << " mixed " << mixed << " refused " << refused << " slowest " << slowest
        << "\n";
    // Slow: past the order tables' wait, as far as the engine's own ten seconds.
    const double tooSlow = std::chrono::duration<double>(2 * tables::kOrderTablesWait).count();
    return mixed > 0 ? 1 : refused > 0 ? 3 : slowest >= tooSlow ? 4 : loads > 0 ? 0 : 5;
  });
  for (const pid_t pid : resavers) ::kill(pid, SIGKILL);
  for (const pid_t pid : resavers) ::waitpid(pid, nullptr, 0);
  for (int r = 0; r < kReaders; ++r) {
    std::ifstream in(dir_ / ("reader" + std::to_string(r) + ".log"));
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("reader %d: %s", r, lines.substr(lines.rfind("loads ")).c_str());
    EXPECT_EQ(rc[static_cast<size_t>(r)], 0) << "reader " << r << " (1 mixed, 3 refused, 4 slow):\n" << lines;
  }
  // The re-savers' kills are taken back: every order one store still.
  int taken = 0;
  const auto allowed = begun(kResavers, taken);
  EXPECT_GT(taken, 0);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
}

// The journal folder taken away between two changes (by hand, or a
// restore of the data folder): the next change makes it again, and its
// journal and marker are on disk while it writes its records.
TEST_F(DbfResaveKilled, AJournalFolderTakenAwayBetweenChangesIsMadeAgain) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  namespace fs = std::filesystem;
  const fs::path folder = dir_ / "ORDER" / "JOURNAL";
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  int seen = -1;
  platform::dbf::workAreas().find("ORDHEAD")->setStepProbe([&](std::string_view step) {
    if (step == "record written") seen = journals() + (fs::exists(folder / "CHANGES") ? 10 : 0);
  });
  for (int id : {10, 11}) {
    fs::remove_all(folder);
    auto o = fresh();
    ASSERT_TRUE(o->read_DBF_Order(numbers_[0]));
    stamp(*o, 0, id);
    seen = -1;
    ASSERT_TRUE(o->update_DBF_Order()) << o->cError;
    EXPECT_EQ(seen, 11) << "store " << id;
    stores_[0] = id;
  }
  platform::dbf::workAreas().find("ORDHEAD")->setStepProbe(nullptr);
  std::vector<std::set<int>> allowed = storesRead();
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
}

// A journal cut short by a broken disk (it does not parse), the file a
// dead writer kept for its next change (none) and the temporary file of a
// writer killed while it wrote its journal (no lock on it, a minute old)
// changed nothing: the next open removes them and leaves every order as it
// is; a temporary file just made stays for its writer.
TEST_F(DbfResaveKilled, ADamagedJournalAndAnOldTemporaryGoAndChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  namespace fs = std::filesystem;
  const fs::path folder = dir_ / "ORDER" / "JOURNAL";
  fs::create_directories(folder);
  std::ofstream(folder / "0123456789abcdef.JNL") << "11:ORVJOURNAL1\n10:         2\n5:";
  std::ofstream(folder / "00000000000000ff.JNL") << std::string(
      "\0"
      "1:ORVJOURNAL1\n1:9\n",
      19);
  const fs::path old = folder / ".fedcba9876543210.JNL.tmp4711-0a1b2c3d";
  const fs::path fresh = folder / ".fedcba9876543211.JNL.tmp4711-0a1b2c3e";
  std::ofstream(old) << "11:ORVJOURNAL1\n";
  std::ofstream(fresh) << "11:ORVJOURNAL1\n";
  fs::last_write_time(old, fs::last_write_time(old) - std::chrono::minutes(5));
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  EXPECT_FALSE(fs::exists(folder / "0123456789abcdef.JNL"));
  EXPECT_FALSE(fs::exists(folder / "00000000000000ff.JNL"));
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(expectEveryOrderWhole(std::vector<std::set<int>>(kOrders, std::set<int>{0})), 0);
}

// A re-save the tables refuse midway (a value the left side cannot hold)
// leaves the order as it was, and no journal that a later open would take
// back.
TEST_F(DbfResaveKilled, ARefusedResaveLeavesTheOldOrderWholeAndNoJournal) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  auto o = fresh();
  ASSERT_TRUE(o->read_DBF_Order(numbers_[2]));
  stamp(*o, 2, 5);
  o->oSideL->nDM1 = 100;
  {
    const platform::FieldCheck check;
    EXPECT_FALSE(o->update_DBF_Order());
    EXPECT_TRUE(check.refused());
  }
  EXPECT_EQ(o->nError, -2) << o->cError;
  std::vector<std::set<int>> allowed(kOrders, std::set<int>{0});
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
  ASSERT_TRUE(tables::CLOSE_DBF_TABLE(kOrderTables));
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
  // And one taken stores the order whole, leaving no journal either.
  o = fresh();
  ASSERT_TRUE(o->read_DBF_Order(numbers_[2]));
  stamp(*o, 2, 6);
  ASSERT_TRUE(o->update_DBF_Order()) << o->cError;
  allowed[2] = {6};
  EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
}

// A re-saver of order 1 stopped (SIGSTOP) once it wrote the header,
// holding the order's records, its journal and the header's indexes, with
// loads of orders, status bookings, a supplier's answer, the send's stamps
// and the order list beside it: each is
// told while it waits which order that workstation is storing, and ends in
// words that name what stands in the way, never that the tables are not
// open. Once the writer goes on, each goes through and nothing is lost.
class DbfStoppedResaver : public DbfResaveKilled {
 protected:
  struct Road {
    const char* what;
    std::function<std::string()> road;
    std::string beside;  // told and answered beside the stopped writer
    std::string after;   // answered once it went on
  };
  std::string held() const { return platform::allTrim(numbers_[1]); }
  std::string loadOf(int k) {
    auto o = fresh();
    std::string why;
    if (!o->read_DBF_Order(numbers_[static_cast<size_t>(k)]))
      return order::flow::refusalText(o->refusalCause);
    const int store = storeOf(*o, k, why);
    return store >= 0 ? "store " + std::to_string(store) : why;
  }
  // The order list's rows, or why it shows none.
  static std::string listed() {
    std::vector<order::ListedOrder> rows;
    std::string error;
    if (!order::dbfOrderStorage().list({"ORDNUMB"}, false, rows, error)) return error;
    return std::to_string(rows.size()) + " orders listed";
  }
  // What a road answers, and what its wait was told first.
  static std::string toldAndAnswer(const std::function<std::string()>& road) {
    std::string told;
    platform::dbf::installIndexLockWaitHook([&told](const platform::dbf::IndexLockWait& w) {
      if (!w.ended && told.empty()) told = "the index held by the workstation storing " + w.holder;
    });
    platform::installHeldWaitHook([&told](const platform::HeldWait& w) {
      if (!w.ended && told.empty()) told = w.words.substr(0, w.words.find(':'));
    });
    const std::string answered = road();
    platform::dbf::installIndexLockWaitHook(nullptr);
    platform::installHeldWaitHook(nullptr);
    return "told " + (told.empty() ? std::string("nothing") : told) + "; " + answered;
  }
  // The roads, each beside the stopped writer (in a workstation that had
  // the tables open before, or in one that opens them beside it), then
  // again once it went on.
  void besideAndAfter(const std::vector<Road>& roads, bool opensBeside) {
    ASSERT_NO_FATAL_FAILURE(storeOrders());
    inEnglish();
    if (!opensBeside) {
      ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    }
    const pid_t pid = stoppedReSave(1, 9);
    ASSERT_FALSE(HasFailure());
    const auto each = [&] {
      std::string answers;
      for (const Road& r : roads) answers += std::string(r.what) + ": " + toldAndAnswer(r.road) + "\n";
      return answers;
    };
    std::string expected;
    for (const Road& r : roads) expected += std::string(r.what) + ": " + r.beside + "\n";
    EXPECT_EQ(opensBeside ? answer(each) : each(), expected);
    ::kill(pid, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (opensBeside) {
      ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    }
    for (const Road& r : roads) EXPECT_EQ(r.road(), r.after) << r.what;
    std::vector<std::set<int>> allowed(kOrders, std::set<int>{0});
    allowed[1] = {9};
    EXPECT_EQ(expectEveryOrderWhole(allowed), 0);
  }
};

// With the tables open before the writer stopped, only the roads of its
// order wait for it; the others go on at once.
TEST_F(DbfStoppedResaver, WithTheTablesOpenTheRoadsOfItsOrderAreToldWhichOrderItIsStoring) {
  const std::string waiting = "told Waiting for another workstation, which is storing the order 2; ";
  const std::string storing =
      "Another workstation is storing this order at the moment. Please try again in a moment.";
  besideAndAfter(
      {
          {"a load of another order", [&] { return loadOf(0); }, "told nothing; store 0", "store 0"},
          {"a load of its order", [&] { return loadOf(1); }, waiting + storing, "store 9"},
          {"the production's status of its order", [&] { return bookLab1(numbers_[1]); },
           waiting + "The order 2 is in use at another workstation: its status LAB1 was not booked.",
           "booked"},
          {"the production's status of another order", [&] { return bookLab1(numbers_[2]); },
           "told nothing; booked", "booked"},
          {"the send's stamp of its order", [&] { return sendStamp(numbers_[1]); }, waiting + storing,
           "booked"},
          {"the send's stamp of another order", [&] { return sendStamp(numbers_[3]); },
           "told nothing; booked", "booked"},
          {"a supplier's answer of its order", [&] { return supplierLab2(numbers_[1]); },
           waiting + "The order 2 is in use at another workstation: its status LAB2 was not booked.",
           "booked"},
          {"the order list", listed, "told nothing; 4 orders listed", "4 orders listed"},
      },
      false);
  ASSERT_EQ(held(), "2");
  // The supplier's answer came after the production's status.
  EXPECT_EQ(statusAndStore(1), "LAB2 LAB2; store 9");
  EXPECT_EQ(statusAndStore(2), "LAB1 LAB1; store 0");
}

// A workstation that opens the tables beside it meets the header's index
// the writer holds on every road, of any order.
TEST_F(DbfStoppedResaver, OpeningTheTablesEveryRoadIsToldWhichOrderHoldsTheIndex) {
  const std::string held =
      "told the index held by the workstation storing 2; Another workstation holds the index file "
      "ORDER\\ORDER_HEADREF.NTX of the order tables while it stores the order 2, and has not finished within "
      "5 "
      "seconds: the program there may be stopped or hanging. Please try again in a moment; if it stays so, "
      "end "
      "the program at that workstation.";
  besideAndAfter(
      {
          {"a load of another order", [&] { return loadOf(0); }, held, "store 0"},
          {"the production's status of another order", [&] { return bookLab1(numbers_[2]); }, held, "booked"},
          {"the send's stamp of its order", [&] { return sendStamp(numbers_[1]); }, held, "booked"},
          {"a supplier's answer of another order", [&] { return supplierLab2(numbers_[3]); }, held, "booked"},
          {"the order list", listed, held, "4 orders listed"},
      },
      true);
  EXPECT_EQ(statusAndStore(2), "LAB1 LAB1; store 0");
}

// A workstation that opens the tables beside it, as its start does, is
// told in its own language which index it could not open, which order the
// workstation holding it is storing, and what may be wrong there.
TEST_F(DbfStoppedResaver, TheOpenBesideItNamesTheOrderThatWorkstationIsStoringInTheUsersLanguage) {
  ASSERT_NO_FATAL_FAILURE(storeOrders());
  inEnglish();
  const pid_t pid = stoppedReSave(1, 9);
  ASSERT_FALSE(HasFailure());
  struct Case {
    const char* lang;
    const char* told;
  };
  const Case cases[] = {
      {"en",
       "The index file ORDER\\ORDER_HEADREF.NTX cannot be opened: Another workstation holds the index file "
       "ORDER\\ORDER_HEADREF.NTX while it stores the order 2: the program there may be stopped or hanging. "
       "Please try again in a moment; if it stays so, end the program at that workstation."},
      {"de",
       "Die Indexdatei ORDER\\ORDER_HEADREF.NTX kann nicht ge\xC3\xB6"
       "ffnet werden: Ein anderer Arbeitsplatz h\xC3\xA4lt die Indexdatei ORDER\\ORDER_HEADREF.NTX, "
       "w\xC3\xA4hrend er den Auftrag 2 speichert: das Programm dort ist vielleicht angehalten oder "
       "h\xC3\xA4ngt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    const pid_t opener = startChild([&] {
      pubValues->oLensIni->SetString("LANGUAGE", "LANG_GUI", c.lang);
      pubValues->oLang = std::make_shared<config::VQ_Language>();
      test::MessageRecorder boxes;
      tables::CLOSE_DBF_TABLE(kOrderTables);
      tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni);
      std::string told;
      for (const std::string& t : boxes->texts()) told += platform::oemToUtf8(t) + "\n";
      std::ofstream(dir_ / "told") << told;
      return 0;
    });
    int status = 0;
    ASSERT_EQ(::waitpid(opener, &status, 0), opener);
    std::ifstream in(dir_ / "told");
    const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
  }
  ::kill(pid, SIGCONT);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
}

INSTANTIATE_TEST_SUITE_P(Processes, DbfOrderWorkstations,
                         ::testing::Combine(::testing::Values(2, 4), ::testing::Bool()),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "SharedUserIni" : "OwnUserIni");
                         });

}  // namespace
}  // namespace orv::test
