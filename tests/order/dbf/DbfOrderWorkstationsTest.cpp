// Several workstations (processes) store, load and delete orders in one DBF
// order folder at once, with one USER.INI for all or one each, and killed at
// random moments: no number twice, every order with its own sides and
// components, nothing gone that its owner did not delete, every header
// found by each index after a kill. ORV_DBF_WORKSTATION_SAVES and
// ORV_DBF_WORKSTATION_ROUNDS make the runs longer
// (scripts/dbf-workstations.sh). Also: new orders stored with their status
// events as the order window stores them, and index files built on a folder
// without them, deleted, and rebuilt by a reindex while others save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/StatusEvent.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"
#include "production/status/Status_Single.h"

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

// A new order stored as the order window's save stores it: with its status
// event, under one journal.
bool storeWithEvent(Order_Header& o) {
  production::Status_Single status;
  status.clear();
  status.cStatus = "PREP";
  status.cStatUser = "WS";
  status.cStatType = "ST";
  order::flow::SaveStatusEvent event(status);
  return order::dbfOrderStorage().saveWithEvent(o, order::SaveOptions{}, event, {}) == 0;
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

  // A process running work; it exits with work's answer (99 when it threw).
  template <class Work>
  pid_t startChild(Work work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int rc = 99;
      try {
        rc = work();
      } catch (...) {
      }
      ::_exit(rc);
    }
    return pid;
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

INSTANTIATE_TEST_SUITE_P(Processes, DbfOrderWorkstations,
                         ::testing::Combine(::testing::Values(2, 4), ::testing::Bool()),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "SharedUserIni" : "OwnUserIni");
                         });

}  // namespace
}  // namespace orv::test
