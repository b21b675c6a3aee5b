// Two workstations have the order tables open and have each stored an
// order when another program, which heeds no lock, changes a file of the
// tables: it builds an index anew by another key (as another engine's
// INDEX ON over a shared open does), renames a copy over a table or its
// memo file, or rewrites a table in place with longer records. Then each
// workstation saves a new order, loads and re-saves its own, and lists
// the orders: each road is exact, or refused in words naming the file,
// never another order's or another side's values. A third workstation
// started after the change stores and loads exactly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/RefusalText.h"
#include "order/flow/ShippedLanguages.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/WorkArea.h"
#include "support/ChildProcess.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
namespace dbf = platform::dbf;

// The order of workstation w, save k: each side and component says whose
// it is, the sides' spheres differ.
std::shared_ptr<Order_Header> tagged(int w, int k) {
  auto o = storedOrder("B", "0");
  o->cOrdNumb.clear();
  const std::string tag = "W" + std::to_string(w) + "-" + std::to_string(k);
  o->cReference = tag;
  for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->cRemark = tag + s->cRL;
    s->nSphere = s->cRL == "R" ? 1.25 + w : -2.5 - k;
    for (size_t i = 0; i < s->aCode->size(); ++i)
      if (auto slot = (*s->aCode)[i]; slot.isArray() && !slot.array()->empty())
        (*slot.array())[2] = Value(tag + s->cRL + std::to_string(i));
  }
  return o;
}

// Empty when the loaded order is the one tagged w, k.
std::string mismatch(const Order_Header& o, int w, int k) {
  const auto want = tagged(w, k);
  if (platform::allTrim(o.cReference) != platform::allTrim(want->cReference)) return "header " + o.cReference;
  for (const Order_Side* s : {o.oSideR.get(), o.oSideL.get()}) {
    const Order_Side& ws = s->cRL == "R" ? *want->oSideR : *want->oSideL;
    if (!s->lOrder || platform::allTrim(s->cRemark) != ws.cRemark) return "side " + s->cRemark;
    if (std::abs(s->nSphere - ws.nSphere) > 0.001)
      return "sphere " + std::to_string(s->nSphere) + " on " + s->cRL;
    size_t n = 0;
    for (size_t i = 0; i < s->aCode->size(); ++i) {
      const Value slot = (*s->aCode)[i];
      if (!slot.isArray() || slot.array()->size() < 3 ||
          platform::allTrim(slot.array()->at(0).text()).empty())
        continue;
      if (platform::allTrim(slot.array()->at(2).text()) != ws.cRemark + std::to_string(i))
        return "component " + slot.array()->at(2).text();
      ++n;
    }
    if (n != (s->cRL == "R" ? 20u : 3u)) return std::to_string(n) + " components on " + s->cRL;
  }
  return {};
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool putBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);  // in place: the same file
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bool(out.flush());
}

// What the other program does to the files of the order folder.
struct Change {
  const char* name;
  const char* file;  // the file the refusals name
  std::function<bool(const fs::path& folder)> make;
};

// The index built anew, shared, by our own engine as another program would.
bool indexAnew(const fs::path& folder, const char* table, const char* ntx, const char* key, bool unique) {
  dbf::OpenOptions shared;
  auto t = dbf::WorkArea::open(folder / table, "OTHER", shared, nullptr, nullptr);
  return t && t->createIndex(folder / ntx, "", key, unique);
}

// A copy renamed over the file, as a copy made elsewhere is put in.
bool renamedIn(const fs::path& folder, const char* file) {
  std::error_code ec;
  fs::copy_file(folder / file, folder / "COPY.TMP", fs::copy_options::overwrite_existing, ec);
  return !ec && ::rename((folder / "COPY.TMP").c_str(), (folder / file).c_str()) == 0;
}

// The table rewritten in place with its first text field of the given
// name four characters longer, every record moved along.
bool widenedInPlace(const fs::path& folder, const char* table, const char* field) {
  const std::string old = bytesOf(folder / table);
  dbf::DbfLayout l;
  std::string why;
  if (!dbf::parseDbfHeader(old, &l, &why)) return false;
  std::vector<dbf::FieldInfo> fields = l.fields;
  size_t at = 0;
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == field) {
      at = static_cast<size_t>(l.offsets[i] + fields[i].length);
      fields[i].length += 4;
    }
  if (at == 0) return false;
  std::string bytes = dbf::makeDbfHeader(fields, l.version, l.count);
  for (uint32_t r = 0; r < l.count; ++r) {
    std::string rec = old.substr(l.headerLength + size_t(r) * l.recordLength, l.recordLength);
    rec.insert(at, 4, ' ');
    bytes += rec;
  }
  return putBytes(folder / table, bytes + '\x1A');
}

class DbfChangedWhileRunning : public DbfOrderTest, public testing::WithParamInterface<Change> {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    // The refusals in the words the user reads.
    closeWithShippedWords();
  }

  static pid_t startChild(const std::function<int()>& work) {
    return static_cast<pid_t>(orv::test::forkRunning(work));
  }
  static int finish(pid_t pid) { return orv::test::exitCodeOf(pid); }
  static bool waitFor(const fs::path& file) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(file))
      if (std::chrono::steady_clock::now() > until)
        return false;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
  }

  // Workstation w: stores order k = 0, says "ready<w>", and once "changed"
  // is there takes every road; "ws<w>.txt" gets a line per road.
  int workstation(int w, bool before) {
    const order::OrderStorage& storage = order::dbfOrderStorage();
    if (!tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni)) return 2;
    std::ofstream out("ws" + std::to_string(w) + ".txt");
    // Each order the workstation was told stored: number, tag, reference.
    std::ofstream stored("ws" + std::to_string(w) + ".stored");
    auto told = [&](const Order_Header& o, int k) {
      stored << platform::allTrim(o.cOrdNumb) << " " << w << " " << k << " "
             << platform::allTrim(o.cReference) << "\n"
             << std::flush;
    };
    auto words = [&](const Order_Header& o) {
      const std::string said = order::flow::refusalText(storage.refusalCause(o));
      return said.empty() ? o.cError : said;
    };
    auto own = tagged(w, 0);
    if (before) {
      if (storage.save(*own) != 0) return 3;
      told(*own, 0);
      std::ofstream("ready" + std::to_string(w)).put('x');
      if (!waitFor("changed")) return 4;
    } else if (const std::string why = storage.tablesProblemAtStart(); !why.empty()) {
      out << "start " << why << "\n";  // the start's own check of the tables
      return 0;
    } else if (storage.save(*own) != 0) {
      out << "save " << words(*own) << "\n";
      return 0;
    } else {
      told(*own, 0);
    }
    auto added = tagged(w, 1);
    const int saved = storage.save(*added);
    out << "save " << (saved == 0 ? "stored" : words(*added)) << "\n";
    if (saved == 0) {
      told(*added, 1);
      auto back = fresh();
      const int rc = storage.load(*back, {added->cOrdNumb});
      out << "saved-load "
          << (rc == 0 ? (mismatch(*back, w, 1).empty() ? "exact" : mismatch(*back, w, 1)) : words(*back))
          << "\n";
    }
    auto loaded = fresh();
    const int rc = storage.load(*loaded, {own->cOrdNumb});
    const std::string found = rc == 0 ? mismatch(*loaded, w, 0) : std::string();
    out << "load " << (rc == 0 ? (found.empty() ? "exact" : found) : words(*loaded)) << "\n";
    auto again = rc == 0 && found.empty() ? loaded : tagged(w, 0);
    again->cOrdNumb = own->cOrdNumb;
    again->cReference = "W" + std::to_string(w) + "-2";
    const int resaved = storage.save(*again, order::SaveOptions::overStored());
    out << "re-save " << (resaved == 0 ? "stored" : words(*again)) << "\n";
    if (resaved == 0) {
      told(*again, 0);
      auto back = fresh();
      const int backRc = storage.load(*back, {own->cOrdNumb});
      // The new reference, and otherwise the order as stored first.
      const bool reference = platform::allTrim(back->cReference) == again->cReference;
      back->cReference = own->cReference;
      const bool exact = reference && mismatch(*back, w, 0).empty();
      out << "re-saved-load " << (backRc == 0 ? (exact ? "exact" : "other values") : words(*back)) << "\n";
    }
    std::vector<order::ListedOrder> rows;
    std::string error;
    const bool listed = storage.list({"ORDNUMB", "REFERENCE"}, false, rows, error);
    bool mine = false;
    for (const auto& row : rows)
      mine = mine || platform::allTrim(row.fields[0].text()) == platform::allTrim(own->cOrdNumb);
    out << "list " << (listed ? (mine ? "exact" : "without its order") : error) << "\n";
    return 0;
  }
};

// Each road exact, or refused in words that name the file and what
// another program did to it.
void expectExactOrNamed(const fs::path& report, const char* file) {
  std::ifstream in(report);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    const bool exact = line.ends_with(" exact") || line.ends_with(" stored");
    const bool named = line.find(std::string(" ") + file) != std::string::npos &&
                       line.find("Another program") != std::string::npos;
    EXPECT_TRUE(exact || named) << report.filename() << ": " << line;
  }
  EXPECT_GT(lines, 0) << report.filename();
}

TEST_P(DbfChangedWhileRunning, EveryRoadOnBothWorkstationsIsExactOrNamesTheFile) {
  const Change& c = GetParam();
  const pid_t a = startChild([this] { return workstation(0, true); });
  const pid_t b = startChild([this] { return workstation(1, true); });
  ASSERT_TRUE(waitFor(dir_ / "ready0") && waitFor(dir_ / "ready1"));
  const int changed = finish(startChild([&] { return c.make(dir_ / "ORDER") ? 0 : 1; }));
  ASSERT_EQ(changed, 0);
  std::ofstream(dir_ / "changed").put('x');
  EXPECT_EQ(finish(a), 0);
  EXPECT_EQ(finish(b), 0);
  for (const char* report : {"ws0.txt", "ws1.txt"}) {
    std::ifstream in(dir_ / report);
    std::printf("%s:\n%s", report, std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    expectExactOrNamed(dir_ / report, c.file);
  }
  // A workstation started after the change: the start's own check, then
  // every road.
  EXPECT_EQ(finish(startChild([this] { return workstation(2, false); })), 0);
  std::ifstream third(dir_ / "ws2.txt");
  std::printf("ws2.txt:\n%s", std::string(std::istreambuf_iterator<char>(third), {}).c_str());
  expectExactOrNamed(dir_ / "ws2.txt", c.file);
  // Every order a workstation was told stored is there for the others, as
  // it was last stored.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
  std::map<std::string, std::tuple<int, int, std::string>> last;
  for (const char* file : {"ws0.stored", "ws1.stored", "ws2.stored"}) {
    std::ifstream in(dir_ / file);
    std::string number, reference;
    for (int w = 0, k = 0; in >> number >> w >> k >> reference;) last[number] = {w, k, reference};
  }
  EXPECT_GE(last.size(), 3u);
  for (const auto& [number, tag] : last) {
    const auto& [w, k, reference] = tag;
    auto o = fresh();
    ASSERT_EQ(order::dbfOrderStorage().load(*o, {number}), 0) << "order " << number << " told stored is gone";
    EXPECT_EQ(platform::allTrim(o->cReference), reference) << "order " << number;
    o->cReference = "W" + std::to_string(w) + "-" + std::to_string(k);
    EXPECT_EQ(mismatch(*o, w, k), "") << "order " << number;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DbfChangedWhileRunning,
    testing::Values(Change{"SidesIndexOfAnotherKey", "ORDER_LENSPROPERTIES.NTX",
                           [](const fs::path& f) {
                             return indexAnew(f, "ORDER_LENSPROPERTIES.DBF", "ORDER_LENSPROPERTIES.NTX",
                                              "ordnumb+IIF(side='R','L','R')", false);
                           }},
                    Change{"HeaderIndexMadeUnique", "ORDER_HEADER.NTX",
                           [](const fs::path& f) {
                             return indexAnew(f, "ORDER_HEADER.DBF", "ORDER_HEADER.NTX", "ordnumb", true);
                           }},
                    Change{"SidesTableRenamedIn", "ORDER_LENSPROPERTIES.DBF",
                           [](const fs::path& f) { return renamedIn(f, "ORDER_LENSPROPERTIES.DBF"); }},
                    Change{"SidesMemoRenamedIn", "ORDER_LENSPROPERTIES.DBT",
                           [](const fs::path& f) { return renamedIn(f, "ORDER_LENSPROPERTIES.DBT"); }},
                    Change{"ComponentTableRewrittenWithLongerRecords", "ORDER_COMPONENT.DBF",
                           [](const fs::path& f) {
                             return widenedInPlace(f, "ORDER_COMPONENT.DBF", "COMPCODEEX");
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::test
