// A workstation that hangs (stopped, not dead) in the middle of a re-save
// that changes the order's reference, holding the header's reference index:
// another workstation's saves, loads and start are answered within the
// order tables' wait, in the user's language, and store nothing; once the
// hung one goes on or is killed, the others save as before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config/VQ_Language.h"
#include "order/OrderCompare.h"
#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/OrderRead.h"
#include "order/flow/RefusalText.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
#include "order/flow/ShippedLanguages.h"
#include "order/stored/StoredOrderEdit.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"
#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "tables/DbfTables.h"
#include "tables/OldValuesJournal.h"

namespace orv::order::flow {
namespace {

using orv::order::Order_Header;
using Clock = std::chrono::steady_clock;

// The order tables' wait in seconds. Answered within it: before twice it,
// the engine's own ten seconds that a road without it would wait out.
constexpr double kWait = std::chrono::duration<double>(tables::kOrderTablesWait).count();
constexpr double kWithinTheWait = 2 * kWait;
constexpr const char* kHung = "changed by the hung one";
constexpr const char* kStored = "Ref O'Neil";  // storedOrder's reference

class SaveRoadDbfHung : public orv::test::DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    test::writeShippedLanguages(dir_.path());
    settings(
        "[LANGUAGE]\r\nLANG_GUI=de\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\n[ORDER]\r\nRANGE=1000;1099\r\n"
        "[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    dir_.write("USER.INI", "[USER]\r\nNAME=anna\r\n[ORDER]\r\nNUMBER=1000\r\n");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    for (const char* n : {"1001", "1002"}) ASSERT_TRUE(orv::test::storedOrder("B", n)->write_DBF_Order());
  }
  void TearDown() override {
    if (hung_ > 0) {
      ::kill(hung_, SIGKILL);
      ::waitpid(hung_, nullptr, 0);
    }
    DbfOrderTest::TearDown();
  }

  // Another process re-saves order 1001 with a new reference and a new
  // right-side remark and stops itself once the header is written, before
  // the sides.
  void hang() {
    stopIn("ORDHEAD", "record written", [this] {
      auto o = fresh();
      if (!o->read_DBF_Order(platform::padL("1001", 10))) return false;
      o->cReference = kHung;
      o->oSideR->cRemark = kHung;
      return o->update_DBF_Order();
    });
  }
  // Another process books a status of order 1001 and stops itself once its
  // status record is appended, before its key: it holds the status index.
  void hangBooking() {
    stopIn("ORDSTATUS", "records appended", [] {
      production::Status_Multi list;
      list.read_Status_String("1001;;LAB9;20261219;09:31;in the lab;;\r\n");
      list.write_DBF_Status();
      return list.events().size() == 1 && list.events()[0]->nError == 0;
    });
  }
  // Another program (one of Clipper's kind) stops inside its write of an
  // index of the order tables, holding the lock byte the index's header
  // names.
  void holdIndex(const std::string& ntx) {
    hung_ = ::fork();
    if (hung_ == 0) {
      const int fd = ::open(file(ntx.c_str()).c_str(), O_RDWR);
      unsigned char signature = 0;
      if (fd < 0 || ::pread(fd, &signature, 1, 0) != 1) ::_exit(2);
      struct flock byte {};
      byte.l_type = F_WRLCK;
      byte.l_whence = SEEK_SET;
      byte.l_start = (signature & 0x10) ? 0xFFFFFFFF : 1000000000;
      byte.l_len = 1;
      if (::fcntl(fd, F_SETLKW, &byte) != 0) ::_exit(3);
      orv::test::stopHere();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(hung_, &status, WUNTRACED), hung_);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  }
  void stopIn(const char* alias, std::string_view at, const std::function<bool()>& work) {
    hung_ = ::fork();
    if (hung_ == 0) {
      tables::CLOSE_DBF_TABLE(orv::test::kOrderTables);  // its own descriptors, so its own locks
      if (!tables::OPEN_DBF_TABLE(orv::test::kOrderTables, *pubValues->oLensIni)) ::_exit(2);
      platform::dbf::workAreas().find(alias)->setStepProbe([at](std::string_view step) {
        if (step == at) orv::test::stopHere();
      });
      ::_exit(work() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(hung_, &status, WUNTRACED), hung_);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  }
  // The hung process goes on to its end, or is killed.
  void end(bool resume) {
    ::kill(hung_, resume ? SIGCONT : SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(hung_, &status, 0), hung_);
    hung_ = -1;
    if (resume) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    }
  }

  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const std::string& text : messages->texts()) out.push_back(platform::oemToUtf8(text));
    return out;
  }
  std::shared_ptr<Order_Header> loaded(const std::string& number) {
    auto o = fresh();
    EXPECT_TRUE(o->read_DBF_Order(platform::padL(number, 10)));
    return o;
  }
  // The window's save: a re-save of a loaded order (with the reference
  // given, or as stored), or without one a new order.
  bool save(std::shared_ptr<Order_Header> o, const std::string& reference = {}) {
    test::PartsStandIn window(orv::test::storedOrder("B", "0"));
    if (o) {
      window.window.lLoad = true;
      window.window.cType = "EDIT";
    } else {
      o = fresh();
    }
    if (!reference.empty()) window.entering = [reference](Order_Header& e) { e.cReference = reference; };
    OrderStore store;
    return saveOrder(store, *o, window, {});
  }
  // The order window's load, and what it is told when it is refused.
  std::string load(const std::string& number) {
    auto o = fresh();
    const WindowLoad loaded = loadForWindow(orderStorage(), *o, platform::padL(number, 10), false, true);
    if (loaded.found) return "loaded " + platform::allTrim(o->cReference);
    return platform::oemToUtf8(refusalText(orderStorage().refusalCause(*o)));
  }
  // A status answer as a lab sends it (number;reference;code;...), booked
  // as the send books it; what the send's summary is told of it.
  std::string book(const std::string& line) {
    production::Status_Multi list;
    list.read_Status_String(line + "\r\n");
    list.write_DBF_Status();
    if (list.events().size() != 1) return "events: " + std::to_string(list.events().size());
    const auto& e = *list.events()[0];
    return e.nError == 0 ? "booked" : platform::oemToUtf8(e.cError);
  }
  // A supplier's answer with a delivery date, for order 1002.
  std::string answer(const std::string& code) {
    auto o = fresh();
    const platform::Date day = platform::Date::fromYmd(2026, 12, 20);
    const platform::Array a{platform::Value(1002),    platform::Value(code),       platform::Value(day),
                            platform::Value("09:31"), platform::Value("answered"), platform::Value(77),
                            platform::Value(day)};
    return o->write_DBF_SuppStat("1002", std::nullopt, a) ? "booked" : platform::oemToUtf8(o->cError);
  }
  // An order's header status and its status records, in file order: no
  // index is needed.
  std::string statusOf(const std::string& number) {
    std::string out;
    for (const char* alias : {"ORDHEAD", "ORDSTATUS"})
      for (const data::RecordRow& r : table(alias).fetchArray({}, data::DbfOrder(0), {"ORDNUMB", "STATUS"}))
        if (platform::allTrim(r[0].text()) == number) out += platform::allTrim(r[1].text()) + "|";
    return out;
  }
  std::string statusOf1002() { return statusOf("1002"); }
  // The live records of an order in every order table, in file order.
  size_t recordsOf(const std::string& number) {
    size_t n = 0;
    for (const char* alias : {"ORDHEAD", "ORDPROP", "ORDCOMP", "ORDSHAPE", "ORDSTATUS"})
      for (const data::RecordRow& r : table(alias).fetchArray({}, data::DbfOrder(0), {"ORDNUMB"}))
        n += platform::allTrim(r[0].text()) == number;
    return n;
  }
  // With the tables open: the live orders' numbers and references, and
  // every header found by each index of the header table.
  std::set<std::string> orders() {
    // As the list reads them: a dead writer's change taken back first.
    tables::settleOldValuesJournals(table("ORDHEAD"));
    std::set<std::string> out;
    for (const data::RecordRow& r :
         table("ORDHEAD").fetchArray({}, data::DbfOrder(0), {"ORDNUMB", "REFERENCE"}))
      out.insert(platform::allTrim(r[0].text()) + " " + platform::allTrim(r[1].text()));
    platform::dbf::WorkArea& head = *platform::dbf::workAreas().find("ORDHEAD");
    for (int order = 0; order <= head.indexCount(); ++order) {
      size_t n = 0;
      head.setOrder(order);
      for (bool more = head.goTop(); more && !head.eof(); more = head.skip()) ++n;
      EXPECT_EQ(n, out.size()) << "index " << order;
    }
    head.setOrder(1);
    return out;
  }

  orv::test::MessageRecorder messages;
  pid_t hung_ = -1;
};

const std::string kNotSaved = "Der Auftrag konnte nicht gespeichert werden.\r\n";
std::string held(const std::string& ntx) {
  return "Ein anderer Arbeitsplatz hält gerade die Indexdatei ORDER\\" + ntx +
         " der Auftragstabellen. Bitte gleich noch einmal versuchen.";
}
// Held by the hung one, whose journal names the order it is storing.
std::string heldByTheHungOne(const std::string& ntx) {
  return "Ein anderer Arbeitsplatz hält die Indexdatei ORDER\\" + ntx +
         " der Auftragstabellen, während er den Auftrag 1001 speichert, und ist binnen 5 Sekunden nicht "
         "fertig "
         "geworden: das Programm dort ist vielleicht angehalten oder hängt. Bitte gleich noch einmal "
         "versuchen; "
         "bleibt es so, beenden Sie das Programm an jenem Arbeitsplatz.";
}
const std::string kIndexHeld = heldByTheHungOne("ORDER_HEADREF.NTX");
const std::string kUnchanged = "\r\nDer gespeicherte Auftrag ist unverändert.";

TEST_F(SaveRoadDbfHung, TheOthersAreAnsweredWithinTheWaitAndStoreNothing) {
  struct Case {
    const char* name;
    bool restart;  // the tables opened again while the hung one holds the index
    std::function<std::string()> act;
    std::string told;  // the boxes, or what a load is told
  };
  // Loaded in a window before the start below.
  const std::shared_ptr<Order_Header> early = loaded("1002");
  const Case cases[] = {
      {"a re-save keeping the reference", false, [&] { return save(loaded("1002")) ? "saved" : "refused"; },
       "saved"},
      {"a re-save changing the reference", false,
       [&] { return save(loaded("1002"), "other") ? "saved" : "refused"; },
       kNotSaved + kIndexHeld + kUnchanged},
      {"a new order", false, [&] { return save(nullptr) ? "saved" : "refused"; }, kNotSaved + kIndexHeld},
      {"a load", false, [&] { return load("1002"); }, "loaded Ref O'Neil"},
      {"an edit of a stored order changing the reference", false,
       [&] {
         stored::StoredOrderEdit edit(orderStorage());
         std::string told;
         if (!edit.open("1002", told)) return told;
         edit.order()->cReference = "other";
         production::Status_Single status;
         status.clear();
         status.cStatus = "E";
         return edit.store(status, "", told) ? std::string("saved") : platform::oemToUtf8(told);
       },
       "Der Auftrag 1002 wurde nicht gespeichert.\r\n" + kIndexHeld + kUnchanged},
      {"a start", true, [&] { return std::string("opened"); },
       "Die Indexdatei ORDER\\ORDER_HEADREF.NTX kann nicht geöffnet werden: Ein anderer Arbeitsplatz hält "
       "die "
       "Indexdatei ORDER\\ORDER_HEADREF.NTX, während er den Auftrag 1001 speichert: das Programm dort ist "
       "vielleicht angehalten oder hängt. Bitte gleich noch einmal versuchen; bleibt es so, beenden Sie das "
       "Programm an jenem Arbeitsplatz."},
      {"a load after it", false, [&] { return load("1002"); }, kIndexHeld},
      {"a re-save after it", false, [&] { return save(early) ? "saved" : "refused"; },
       kNotSaved + kIndexHeld},
      {"a new order after it", false, [&] { return save(nullptr) ? "saved" : "refused"; },
       kNotSaved + kIndexHeld},
  };
  ASSERT_NO_FATAL_FAILURE(hang());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages->clear();
    const auto start = Clock::now();
    if (c.restart) {
      ASSERT_TRUE(tables::CLOSE_DBF_TABLE(orv::test::kOrderTables));
      tables::OPEN_DBF_TABLE(orv::test::kOrderTables, *pubValues->oLensIni);
    }
    const std::string done = c.act();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(seconds, kWithinTheWait);
    std::string told = done;
    if (!boxes().empty()) {
      told.clear();
      for (const std::string& box : boxes()) told += (told.empty() ? "" : " | ") + box;
    }
    EXPECT_EQ(told, c.told);
  }
  ASSERT_NO_FATAL_FAILURE(end(true));
  // Nothing of the refused saves; the hung re-save whole once it went on.
  EXPECT_EQ(orders(), (std::set<std::string>{std::string("1001 ") + kHung, std::string("1002 ") + kStored}));
}

// A load of the order the hung one is re-saving: it waits, and reads the
// whole new order once the hung one goes on, the whole old one once it is
// killed, or is told why after the wait; never the new header with the old
// sides.
TEST_F(SaveRoadDbfHung, ALoadOfItsOrderWaitsAndReadsOneStoreWhole) {
  struct Case {
    const char* name;
    int signal;  // sent a second into the load, or none
    std::string told;
  };
  const std::string whole = std::string("loaded ") + kHung + " / " + kHung;
  const std::string old =
      std::string("loaded ") + kStored + " / " + platform::allTrim(loaded("1001")->oSideR->cRemark);
  const Case cases[] = {
      {"it goes on", SIGCONT, whole},
      {"it is killed", SIGKILL, old},
      {"it stays", 0,
       "Ein anderer Arbeitsplatz speichert gerade diesen Auftrag. Bitte gleich noch einmal versuchen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(hang());
    std::thread later;
    if (c.signal)
      later = std::thread([&, pid = hung_] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ::kill(pid, c.signal);
      });
    const auto start = Clock::now();
    auto o = fresh();
    const WindowLoad read = loadForWindow(orderStorage(), *o, platform::padL("1001", 10), false, true);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (later.joinable()) later.join();
    EXPECT_EQ(read.found ? "loaded " + platform::allTrim(o->cReference) + " / " +
                               platform::allTrim(o->oSideR->cRemark)
                         : platform::oemToUtf8(refusalText(orderStorage().refusalCause(*o))),
              c.told);
    EXPECT_GE(seconds, c.signal ? 0.9 : kWait - 0.1);
    // Ended by the signal before the wait ran out, or by the wait.
    EXPECT_LT(seconds, c.signal ? kWait - 0.1 : kWithinTheWait);
    ASSERT_NO_FATAL_FAILURE(end(c.signal != SIGKILL));
    // Back to the stored order for the next case.
    if (c.signal == SIGCONT) {
      auto back = loaded("1001");
      back->cReference = kStored;
      back->oSideR->cRemark = old.substr(old.find(" / ") + 3);
      ASSERT_TRUE(back->update_DBF_Order()) << back->cError;
    }
  }
}

// After the hung workstation goes on, or is killed (its change taken back
// from its journal), the others save as before and the tables are whole.
TEST_F(SaveRoadDbfHung, OnceItGoesOnOrIsKilledTheOthersSaveAgain) {
  for (const bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "went on" : "killed");
    ASSERT_NO_FATAL_FAILURE(hang());
    messages->clear();
    EXPECT_FALSE(save(loaded("1002"), "other"));
    ASSERT_NO_FATAL_FAILURE(end(resume));
    const std::set<std::string> before = orders();
    EXPECT_TRUE(before.count(std::string("1001 ") + (resume ? kHung : kStored)))
        << ::testing::PrintToString(before);
    messages->clear();
    const std::string reference = resume ? "after it went on" : "after its death";
    EXPECT_TRUE(save(loaded("1002"), reference));
    EXPECT_TRUE(save(nullptr));
    EXPECT_EQ(boxes(), std::vector<std::string>{});
    const std::set<std::string> after = orders();
    EXPECT_TRUE(after.count("1002 " + reference)) << ::testing::PrintToString(after);
    EXPECT_EQ(after.size(), before.size() + 1);
    // Back to the stored reference for the next round.
    ASSERT_TRUE(save(loaded("1001"), kStored));
  }
}

// With the tables open before it hung, every road that meets an index the
// hung one holds says so within the wait and books nothing; a road past
// them goes on: a load, a lab's status answers as the send books them, a
// supplier's answer.
TEST_F(SaveRoadDbfHung, ARoadThatMeetsAHeldIndexSaysSoAndBooksNothing) {
  const std::string headHeld = held("ORDER_HEADREF.NTX");
  const std::string numbersHeld =
      "Ein anderer Arbeitsplatz hält gerade die Indexdatei ORDER\\ORDER_HEADER.NTX der Auftragstabellen. "
      "Bitte gleich noch einmal versuchen.";
  const std::string statusHeld =
      "Ein anderer Arbeitsplatz hält gerade die Indexdatei ORDER\\ORDER_STATUS.NTX der Auftragstabellen. "
      "Bitte gleich noch einmal versuchen.";
  struct Hang {
    const char* name;
    std::function<void()> start;
  };
  const Hang hangs[] = {
      {"a re-save holding the reference index", [this] { hang(); }},
      {"a new order holding the header's indexes",
       [this] {
         stopIn("ORDHEAD", "records appended",
                [] { return orv::test::storedOrder("B", "0")->write_DBF_Order(); });
       }},
      {"a status booking holding the status index", [this] { hangBooking(); }},
  };
  struct Case {
    const char* name;
    std::function<std::string()> act;
    std::string told[3];  // by the hang above
  };
  const Case cases[] = {
      // The load reads the status text from the status table.
      {"a load", [&] { return load("1002"); }, {"loaded Ref O'Neil", numbersHeld, statusHeld}},
      {"a status by number",
       [&] { return book("1002;;LAB1;20261219;09:31;in work;;"); },
       {"booked", numbersHeld, statusHeld}},
      {"a status by reference",
       [&] { return book("    ;Ref O'Neil;LAB1;20261219;09:31;in work;;"); },
       {kIndexHeld, headHeld,
        "Die Referenz Ref O'Neil gehört zu den Aufträgen 1001 und 1002: der Status sagt nicht, zu welchem er "
        "gehört."}},
      {"a supplier's answer", [&] { return answer("AB"); }, {"booked", numbersHeld, statusHeld}},
  };
  for (size_t h = 0; h < std::size(hangs); ++h) {
    SCOPED_TRACE(hangs[h].name);
    ASSERT_NO_FATAL_FAILURE(hangs[h].start());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      messages->clear();
      const std::string before = statusOf1002();
      const auto start = Clock::now();
      const std::string told = c.act();
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      EXPECT_LT(seconds, kWithinTheWait);
      EXPECT_EQ(told, c.told[h]);
      EXPECT_EQ(boxes(), std::vector<std::string>{});
      // Booked whole, or nothing of it.
      if (told == "booked")
        EXPECT_NE(statusOf1002(), before);
      else
        EXPECT_EQ(statusOf1002(), before);
    }
    ASSERT_NO_FATAL_FAILURE(end(false));
  }
}

// Roads beside a held index: a load, a re-save, a status booking, a delete.
constexpr size_t kRoads = 4;
struct HeldCase {
  const char* name;
  // The index another program holds; empty: a workstation's re-save of
  // order 1001 that adds a component, stopped once the record is appended
  // (it holds the indexes of the tables it wrote: lens properties, shape,
  // components; the first met is named).
  std::string index;
  std::string named;         // the index the refusals name
  std::string told[kRoads];  // by each road; empty: refused
};
const std::string kLoaded = "loaded Ref O'Neil";
const HeldCase kHeldCases[] = {
    {"HeaderIndex", "ORDER_HEADER.NTX", "ORDER_HEADER.NTX", {"", "", "", ""}},
    {"ReferenceIndex", "ORDER_HEADREF.NTX", "", {kLoaded, "saved", "booked", "deleted"}},
    {"LensPropertiesIndex", "ORDER_LENSPROPERTIES.NTX", "ORDER_LENSPROPERTIES.NTX", {"", "", "booked", ""}},
    {"ComponentIndex", "ORDER_COMPONENT.NTX", "ORDER_COMPONENT.NTX", {"", "", "booked", ""}},
    {"AWorkstationAddingAComponent", "", "ORDER_LENSPROPERTIES.NTX", {"", "", "booked", ""}},
    {"ComponentTypeIndex", "ORDER_COMPTYPE.NTX", "", {kLoaded, "saved", "booked", "deleted"}},
    {"ShapeIndex", "ORDER_SHAPE.NTX", "ORDER_SHAPE.NTX", {"", "", "booked", ""}},
    {"StatusIndex", "ORDER_STATUS.NTX", "ORDER_STATUS.NTX", {"", "", "", ""}},
};
class HeldIndexRoads : public SaveRoadDbfHung, public ::testing::WithParamInterface<HeldCase> {};

// A workstation or another program (one of Clipper's kind) stopped inside
// its write of an index of the order tables: every road that needs that
// index waits out the order tables' wait and names it, storing nothing and
// giving no part of an order; a road that does not need it goes on. Once
// the holder lets go, the order loads whole and saved as it is loaded keeps
// every record (lens codes, shape).
TEST_P(HeldIndexRoads, AreAnsweredWithinTheWaitAndLoseNothing) {
  // The order list's delete, and what it is told of a refusal.
  auto remove = [this](const std::string& number) {
    auto o = fresh();
    if (orderStorage().remove(*o, OrderKey::of(number)) == 0) return std::string("deleted");
    return platform::oemToUtf8(refusalText(orderStorage().refusalCause(*o)));
  };
  // The window's re-save of order 1002 as it was loaded before the hold.
  std::shared_ptr<Order_Header> early;
  struct Road {
    const char* name;
    std::function<std::string()> act;
    const char* number;  // the order it reads or changes
  };
  const Road roads[kRoads] = {
      {"a load", [&] { return load("1002"); }, "1002"},
      {"a re-save", [&] { return save(early) ? std::string("saved") : boxes().at(0); }, "1002"},
      {"a status booking", [&] { return book("1003;;LAB1;20261219;09:31;in work;;"); }, "1003"},
      {"a delete", [&] { return remove("1003"); }, "1003"},
  };
  const HeldCase& c = GetParam();
  ASSERT_TRUE(orv::test::storedOrder("B", "1003")->write_DBF_Order());
  early = loaded("1002");
  const std::shared_ptr<Order_Header> before = loaded("1002");
  ASSERT_EQ(platform::allTrim((*early->oSideL->aCode)[2].array()->at(0).text()), "C3L");
  ASSERT_TRUE(early->oForm->lForm);
  if (c.index.empty()) {
    ASSERT_NO_FATAL_FAILURE(stopIn("ORDCOMP", "records appended", [this] {
      auto o = fresh();
      if (!o->read_DBF_Order(platform::padL("1001", 10))) return false;
      (*o->oSideL->aCode)[3] =
          platform::Value::newArray({platform::Value("C4L"), platform::Value("03"), platform::Value("EX3")});
      return o->update_DBF_Order();
    }));
  } else {
    ASSERT_NO_FATAL_FAILURE(holdIndex(c.index));
  }
  for (size_t r = 0; r < std::size(roads); ++r) {
    SCOPED_TRACE(roads[r].name);
    messages->clear();
    const size_t records = recordsOf(roads[r].number);
    const std::string status = statusOf(roads[r].number);
    const auto start = Clock::now();
    const std::string told = roads[r].act();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(seconds, kWithinTheWait);
    const bool refused = c.told[r].empty();
    // A workstation stopped in its re-save is named by the order its journal holds.
    std::string wanted = !refused ? c.told[r] : c.index.empty() ? heldByTheHungOne(c.named) : held(c.named);
    if (refused && r == 1) wanted = kNotSaved + wanted + kUnchanged;
    EXPECT_EQ(told, wanted);
    if (refused) {
      EXPECT_GE(seconds, kWait - 0.1);
      EXPECT_EQ(recordsOf(roads[r].number), records);
      EXPECT_EQ(statusOf(roads[r].number), status);
    }
  }
  ASSERT_NO_FATAL_FAILURE(end(true));
  // Nothing lost: the order as it was (or as the re-save that went on
  // stored it) loads whole, and saved as loaded stays so.
  auto after = loaded("1002");
  if (c.told[1].empty()) {
    EXPECT_EQ(orv::test::differences(platform::Value(before), platform::Value(after), {}, true),
              std::vector<std::string>{});
    EXPECT_EQ(platform::allTrim((*after->oSideR->aCode)[19].array()->at(0).text()), "C20R");
    EXPECT_EQ(platform::allTrim((*after->oSideL->aCode)[2].array()->at(0).text()), "C3L");
    EXPECT_TRUE(after->oForm->lForm);
  }
  ASSERT_TRUE(after->update_DBF_Order()) << after->cError;
  EXPECT_EQ(orv::test::differences(platform::Value(after), platform::Value(loaded("1002")), {}, true),
            std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryIndex, HeldIndexRoads, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& i) { return i.param.name; });

// A workstation started while another program holds an index of a side
// or status table: its load says which index, never that the order is not
// there; once the program lets go, the next load opens the table again.
TEST_F(SaveRoadDbfHung, AStartWhileAnIndexIsHeldLoadsNothingAndSaysWhy) {
  for (const char* index :
       {"ORDER_LENSPROPERTIES.NTX", "ORDER_COMPONENT.NTX", "ORDER_SHAPE.NTX", "ORDER_STATUS.NTX"}) {
    SCOPED_TRACE(index);
    ASSERT_NO_FATAL_FAILURE(holdIndex(index));
    ASSERT_TRUE(tables::CLOSE_DBF_TABLE(orv::test::kOrderTables));
    tables::OPEN_DBF_TABLE(orv::test::kOrderTables, *pubValues->oLensIni);
    messages->clear();
    EXPECT_EQ(load("1002"), held(index));
    ASSERT_NO_FATAL_FAILURE(end(true));
    EXPECT_EQ(load("1002"), "loaded Ref O'Neil");
  }
}

// The send's state of an order by its number while another program holds
// the header index: refused within the order tables' wait, naming the
// index, and nothing stamped.
TEST_F(SaveRoadDbfHung, TheSendsStampBesideAHeldHeaderIndexNamesIt) {
  ASSERT_NO_FATAL_FAILURE(holdIndex("ORDER_HEADER.NTX"));
  auto o = fresh();
  o->cOrdNumb = platform::padL("1002", 10);
  StatusChange sent;
  sent.recStat = "ORDR";
  const auto start = Clock::now();
  EXPECT_NE(orderStorage().setStatus(*o, sent, OrderKey::of("1002")), 0);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), kWithinTheWait);
  EXPECT_EQ(platform::oemToUtf8(o->cError), held("ORDER_HEADER.NTX"));
  ASSERT_NO_FATAL_FAILURE(end(true));
  EXPECT_NE(platform::allTrim(loaded("1002")->cRecStat), "ORDR");
}

// A workstation stopped while it lists the journals (in a re-save, a load
// or a booking) holds the whole of their marker, as this holder does:
// another's re-save is told within the order tables' wait that another
// workstation holds the journal, and stores nothing; once the holder lets
// go, it saves.
TEST_F(SaveRoadDbfHung, AReSaveBesideAStoppedListingOfTheJournalsNamesTheHeldJournal) {
  ASSERT_TRUE(save(loaded("1001"), "first"));  // the journal's folder there
  const std::shared_ptr<Order_Header> early = loaded("1002");
  const std::string journalHeld =
      "Die Änderung kann vor dem Speichern nicht in ORDER\\JOURNAL festgehalten werden: Ein anderer "
      "Arbeitsplatz hält sie gerade. Bitte gleich noch einmal versuchen.";
  {
    const orv::test::LockHolder listing(file("JOURNAL") / "CHANGES", platform::LockMode::Exclusive);
    for (const char* reference : {"", "other"}) {
      SCOPED_TRACE(reference);
      messages->clear();
      const auto start = Clock::now();
      EXPECT_FALSE(save(early, reference));
      EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), kWithinTheWait);
      EXPECT_EQ(boxes(), std::vector<std::string>{kNotSaved + journalHeld + kUnchanged});
    }
  }
  EXPECT_TRUE(save(early, "other"));
  EXPECT_EQ(orders(), (std::set<std::string>{"1001 first", "1002 other"}));
}

// A re-save, an edit of fields and a save with its status event, each
// refused by its commit while the hung one holds the reference index:
// the order's error, which the roads without a window of their own show,
// names the index and says the stored order is unchanged, in the user's
// language.
TEST_F(SaveRoadDbfHung, ACommitRefusedBesideTheHungOneNamesTheHeldIndex) {
  struct NoEvent final : OrderStatusEvent {
    bool intoDbf(const std::string&, const platform::Date&, const std::string&) override { return true; }
    bool intoSql(const std::string&, const std::shared_ptr<data::SQL_Connection>&) override { return true; }
  };
  struct Road {
    const char* name;
    std::function<std::string(Order_Header&)> act;  // on order 1002 as loaded; its error
  };
  const Road roads[] = {
      {"a re-save",
       [](Order_Header& o) {
         o.cReference = "other";
         return orderStorage().save(o, SaveOptions::overStored()) == 0 ? std::string("saved") : o.cError;
       }},
      {"an edit of its fields",
       [](Order_Header& o) {
         o.cReference = "other";
         return orderStorage().updateFields(o, {"REFERENCE"}, OrderKey::of("1002")) == 0
                    ? std::string("saved")
                    : o.cError;
       }},
      {"a re-save with its status event",
       [](Order_Header& o) {
         o.cReference = "other";
         NoEvent event;
         return orderStorage().saveWithEvent(o, SaveOptions::overStored(), event, {}) == 0
                    ? std::string("saved")
                    : o.cError;
       }},
  };
  struct Language {
    const char* code;
    std::string told;
  };
  const Language languages[] = {
      {"de", kIndexHeld + " Der gespeicherte Auftrag ist unverändert."},
      {"en",
       "Another workstation holds the index file ORDER\\ORDER_HEADREF.NTX of the order tables while it "
       "stores "
       "the order 1001, and has not finished within 5 seconds: the program there may be stopped or hanging. "
       "Please try again in a moment; if it stays so, end the program at that workstation. The stored order "
       "is "
       "unchanged."},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(language.code);
    settings(std::string("[LANGUAGE]\r\nLANG_GUI=") + language.code +
             "\r\n[MEROVANT]\r\nDATAACCESS=DBASE\r\n[ORDER]\r\nRANGE=1000;1099\r\n"
             "[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    for (const Road& road : roads) {
      SCOPED_TRACE(road.name);
      const std::shared_ptr<Order_Header> o = loaded("1002");
      ASSERT_NO_FATAL_FAILURE(hang());
      const size_t records = recordsOf("1002");
      EXPECT_EQ(platform::oemToUtf8(road.act(*o)), language.told);
      EXPECT_EQ(recordsOf("1002"), records);
      ASSERT_NO_FATAL_FAILURE(end(false));
      EXPECT_EQ(platform::allTrim(loaded("1002")->cReference), kStored);
    }
  }
}

}  // namespace
}  // namespace orv::order::flow
