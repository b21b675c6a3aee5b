// The outside lab program's status of a customer's orders, read from its
// dBase tables AUFSUMME and STATUS made here as that program keeps them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfPause.h"
#include "platform/FileLock.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "production/status/Status_Multi.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using data::DBF_Table;
using platform::Date;
using production::Status_Multi;

struct Row {
  double akdnr;
  double asatz;
  std::string status, akomm;
  Date statdate;
  std::string stattime, aporto, apriori;
  double sysnumm;
  std::string statbs;
  Date ausdat;
};

class StatusOutsideLabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd = std::make_unique<ScopedCwd>(work.path());
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    fs::create_directories(dataDir);
    pub().oLensIni->writeString("PATH", "DATA", dataDir.string());
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dataDir / "AUFSUMME.DBF",
                                           {{"akdnr", 'N', 7},
                                            {"adate", 'D', 8},
                                            {"agltr", 'C', 2},
                                            {"akomm", 'C', 20},
                                            {"asatz", 'N', 1},
                                            {"status", 'C', 4},
                                            {"statdate", 'D', 8},
                                            {"stattime", 'C', 8},
                                            {"aporto", 'C', 10},
                                            {"apriori", 'C', 10},
                                            {"sysnumm", 'N', 6},
                                            {"statbs", 'C', 10},
                                            {"ausdat", 'D', 8}},
                                           &error))
        << error;
    DBF_Table da(dataDir.string() + "/", "AUFSUMME.DBF", "da0",
                 {{"AUFSUMME.NTX", "AUFSUMME", true, "STR(akdnr,7)+DTOS(adate)+agltr+akomm"}}, false, false,
                 0, false);
    ASSERT_TRUE(da.aStruc);
    const Date d = Date::fromYmd(2023, 5, 1);
    const Row rows[] = {
        {123, 1, "ORDR", "first", d, "10:00:00", "", "", 4711, "230517", Date::fromYmd(2023, 6, 1)},
        {123, 1, "PROD", "second", d + 1, "11:00:00", "AP-2", "PR-2", 4712, "000000",
         Date::fromYmd(2023, 6, 2)},
        {123, 2, "ORDR", "kind two", d, "12:00:00", "", "", 1, "", {}},
        {123, 1, "ST", "plain ST", d, "12:00:00", "", "", 2, "", {}},
        {123, 1, "STOP", "stop", d, "12:00:00", "", "", 3, "", {}},
        {1234, 1, "ORDR", "other customer", d, "13:00:00", "", "", 5, "", {}},
        {12, 1, "ORDR", "other customer", d, "13:00:00", "", "", 6, "", {}},
    };
    for (const Row& x : rows) {
      auto r = da.Record();
      r->set("akdnr", x.akdnr);
      r->set("adate", data::RecordValue(data::RecordDate{2023, 1, 1}));
      r->set("akomm", x.akomm);
      r->set("asatz", x.asatz);
      r->set("status", x.status);
      if (!x.statdate.empty()) r->set("statdate", data::RecordValue(data::toRecordDate(x.statdate)));
      r->set("stattime", x.stattime);
      r->set("aporto", x.aporto);
      r->set("apriori", x.apriori);
      r->set("sysnumm", x.sysnumm);
      r->set("statbs", x.statbs);
      if (!x.ausdat.empty()) r->set("ausdat", data::RecordValue(data::toRecordDate(x.ausdat)));
      ASSERT_TRUE(da.insert(r));
    }
    da.close();
    makeStatus(dataDir, "data group");
  }
  void TearDown() override { cwd.reset(); }
  // The failures are read as the user reads them.
  void englishWords() {
    fs::copy_file(fs::path(ORV_SHIPPED_TEXTS) / "LANG_en.INI", work.path() / "LANG_en.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang("en");
  }

  void makeStatus(const fs::path& folder, const std::string& group) {
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(folder / "STATUS.DBF", {{"status", 'C', 4}, {"stgruppe", 'C', 20}},
                                           &error))
        << error;
    DBF_Table st(folder.string() + "/", "STATUS.DBF", "st0", {{"STATUS.NTX", "STATUS", true, "status"}},
                 false, false, 0, false);
    ASSERT_TRUE(st.aStruc);
    auto r = st.Record();
    r->set("status", std::string("ORDR"));
    r->set("stgruppe", group);
    ASSERT_TRUE(st.insert(r));
    st.close();
  }

  // Reference|status|date|time|text|outside number|delivery of each event.
  std::vector<std::string> read(const std::string& customer, const std::string& edition = "WOQ") {
    Status_Multi list;
    std::vector<std::string> out;
    list.getStatus_OW(customer, edition);
    for (const auto& e : list.events())
      out.push_back(platform::allTrim(e->cReference) + "|" + platform::allTrim(e->cStatus) + "|" +
                    (e->dStatDate.empty() ? "" : e->dStatDate.dtos()) + "|" + e->cStatTime + "|[" +
                    e->cStatText + "]|" + platform::allTrim(e->cOrdNumbX) + "|" +
                    (e->dDelvDate.empty() ? "" : e->dDelvDate.dtos()) + "|" + e->cSide);
    return out;
  }

  TempDir work;
  std::unique_ptr<ScopedCwd> cwd;
  ScopedPub pub_;
  fs::path dataDir = work.path() / "data";
};

TEST_F(StatusOutsideLabTest, RowsOfTheCustomerBecomeEventsByEdition) {
  const std::string pad = std::string(16, ' ');
  EXPECT_EQ(read("123"), (std::vector<std::string>{
                             "first|ORDR|20230501|10:00:00|[data group          ]|004711|20230601|B",
                             "second|PROD|20230502|11:00:00|[PROD" + pad + "]|004712|20230602|B",
                         }));
  EXPECT_EQ(read("123", "KWE")[1], "second|PROD|20230502|11:00:00|[PROD" + pad + "]|AP-2|20230602|B");
  EXPECT_EQ(read("123", "YOB")[1], "second|PROD|20230502|11:00:00|[PROD" + pad + "]|PR-2|20230602|B");
  // XUH: a delivery date from statbs; "000000" falls back to ausdat.
  EXPECT_EQ(read("123", "XUH")[0], "first|ORDR|20230501|10:00:00|[data group          ]|004711|20230517|B");
  EXPECT_EQ(read("123", "XUH")[1], "second|PROD|20230502|11:00:00|[PROD" + pad + "]|004712|20230602|B");
  EXPECT_TRUE(read("999").empty());
  EXPECT_EQ(read("12").size(), 1u);
}

TEST_F(StatusOutsideLabTest, TheStatusTableOfTheWorkingFolderWins) {
  makeStatus(work.path(), "work group");
  EXPECT_EQ(read("123")[0], "first|ORDR|20230501|10:00:00|[work group          ]|004711|20230601|B");
  fs::remove(work.path() / "STATUS.DBF");
  fs::remove(dataDir / "STATUS.DBF");
  EXPECT_EQ(read("123")[0],
            "first|ORDR|20230501|10:00:00|[ORDR" + std::string(16, ' ') + "]|004711|20230601|B");
}

TEST_F(StatusOutsideLabTest, MissingOrLockedTablesGiveAnEmptyListAndLeaveNothingOpen) {
  // A customer without rows closes both tables: the next call opens them again.
  EXPECT_TRUE(read("999").empty());
  EXPECT_EQ(read("123").size(), 2u);
  {
    LockHolder held(dataDir / "AUFSUMME.DBF", platform::LockMode::Exclusive, LockHolder::Kind::WholeFile);
    ASSERT_TRUE(held.holding());
    EXPECT_TRUE(read("123").empty());
  }
  {
    LockHolder held(dataDir / "STATUS.DBF", platform::LockMode::Exclusive, LockHolder::Kind::WholeFile);
    ASSERT_TRUE(held.holding());
    EXPECT_TRUE(read("123").empty());
  }
  EXPECT_EQ(read("123").size(), 2u);
  fs::remove(dataDir / "AUFSUMME.NTX");
  EXPECT_TRUE(read("123").empty());
  EXPECT_FALSE(fs::exists(dataDir / "AUFSUMME.NTX"));
  fs::remove(dataDir / "AUFSUMME.DBF");
  EXPECT_TRUE(read("123").empty());
}

// The other program's index emptied by its rebuild, held locked, or missing:
// no list rather than none said to be the customer's, and the words why.
TEST_F(StatusOutsideLabTest, AnIndexThatCannotBeReadGivesNoListAndSaysSo) {
  englishWords();
  const fs::path kept = work.path() / "kept.ntx";
  struct Case {
    const char* index;
    std::function<std::shared_ptr<void>(const fs::path&)> spoil;
    const char* said;
  };
  const Case cases[] = {
      {"AUFSUMME.NTX",
       [](const fs::path& f) {
         fs::resize_file(f, 0);
         return nullptr;
       },
       "cannot be opened: The program's log names the reason."},
      {"STATUS.NTX",
       [](const fs::path& f) {
         fs::resize_file(f, 0);
         return nullptr;
       },
       "cannot be opened: The program's log names the reason."},
      {"STATUS.NTX",
       [](const fs::path& f) {
         return std::make_shared<LockHolder>(f, platform::LockMode::Exclusive,
                                             platform::LockRange{1000000000, 1});
       },
       "cannot be opened: Another workstation holds it at the moment."},
      {"AUFSUMME.NTX",
       [](const fs::path& f) {
         fs::remove(f);
         return nullptr;
       },
       "does not exist."},
  };
  for (const Case& c : cases) {
    const fs::path index = dataDir / c.index;
    fs::copy_file(index, kept, fs::copy_options::overwrite_existing);
    Status_Multi list;
    {
      const std::shared_ptr<void> spoilt = c.spoil(index);
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      list.getStatus_OW("123", "WOQ");
    }
    EXPECT_TRUE(list.events().empty()) << c.index;
    EXPECT_EQ(list.cError.rfind("The outside lab's status of the customer 123 was not read: ", 0), 0u)
        << list.cError;
    EXPECT_NE(list.cError.find(std::string(c.index) + " " + c.said), std::string::npos) << list.cError;
    fs::copy_file(kept, index, fs::copy_options::overwrite_existing);
    EXPECT_EQ(read("123").size(), 2u) << c.index;
  }
}

// The lab's folder may be one other users write: a link another system
// user puts in place of a table or an index, to one only this user may
// read, gives no list and says what stands there; nothing of it is read.
TEST_F(StatusOutsideLabTest, ATableOrIndexAnotherUserLinksIntoTheLabsFolderIsNamedAndNeverRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kOther = 4242;
  englishWords();
  fs::permissions(work.path(), fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(dataDir, fs::perms::all);
  for (const char* name : {"AUFSUMME.DBF", "AUFSUMME.NTX", "STATUS.DBF", "STATUS.NTX"}) {
    SCOPED_TRACE(name);
    const fs::path at = dataDir / name, secret = work.path() / (std::string("secret-") + name);
    fs::rename(at, secret);
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const pid_t pid = ::fork();
    if (pid == 0)
      ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(kOther) == 0 && ::setuid(kOther) == 0 &&
                      ::symlink(secret.c_str(), at.c_str()) == 0
                  ? 0
                  : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Status_Multi list;
    list.getStatus_OW("123", "WOQ");
    EXPECT_TRUE(list.events().empty());
    EXPECT_NE(
        list.cError.find(std::string(name) + " is a link to another file, not a file of this program, so "
                                             "it is neither read nor moved"),
        std::string::npos)
        << list.cError;
    EXPECT_TRUE(fs::is_symlink(at));
    fs::remove(at);
    fs::rename(secret, at);
    EXPECT_EQ(read("123").size(), 2u);
  }
}

// Another user swapping a link or a FIFO in and out of the lab's table or
// index names while lists are read (after the reader looked at the names,
// before or while the engine opens them): no list shows the linked table's
// rows and none waits at the FIFO; each is the whole list or none with
// words.
TEST_F(StatusOutsideLabTest, ALinkOrFifoSwappedInAfterTheLookIsNeverReadNorWaitedAt) {
  englishWords();
  const std::vector<std::string> whole = read("123");
  ASSERT_EQ(whole.size(), 2u);
  fs::permissions(dataDir, fs::perms::all);
  // The linked table: the lab's rows, each at another time.
  const fs::path secret = work.path() / "secret.dbf";
  std::string bytes;
  {
    std::ifstream in(dataDir / "AUFSUMME.DBF", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const char* time : {"10:00:00", "11:00:00", "12:00:00", "13:00:00"})
    for (std::size_t at = bytes.find(time); at != std::string::npos; at = bytes.find(time, at))
      bytes.replace(at, 8, "66:66:66");
  std::ofstream(secret, std::ios::binary) << bytes;
  struct Swap {
    const char* what;
    const char* name;
    bool fifo;
  };
  const Swap swaps[] = {
      {"a link to another table", "AUFSUMME.DBF", false},
      {"a FIFO for the table", "AUFSUMME.DBF", true},
      {"a FIFO for the index", "AUFSUMME.NTX", true},
      {"a FIFO for the status texts", "STATUS.DBF", true},
  };
  for (const Swap& sw : swaps) {
    SCOPED_TRACE(sw.what);
    const fs::path at = dataDir / sw.name, other = dataDir / "swapped-in";
    if (sw.fifo)
      ASSERT_EQ(::mkfifo(other.c_str(), 0666), 0);
    else
      fs::create_symlink(secret, other);
    std::atomic<bool> stop{false}, done{false};
    std::atomic<int> lists{0}, swapped{0}, foreign{0}, partial{0};
    std::thread swapper([&] {
      while (!stop.load()) {
        if (::renameat2(AT_FDCWD, other.c_str(), AT_FDCWD, at.c_str(), RENAME_EXCHANGE) == 0) ++swapped;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    });
    // So many rounds, however fast the machine: lists made while the swapper swaps.
    constexpr int kLists = 30, kSwaps = 3000;
    std::thread reader([&] {
      while ((lists.load() < kLists || swapped.load() < kSwaps) && !stop.load()) {
        Status_Multi list;
        list.getStatus_OW("123", "WOQ");
        for (const auto& e : list.events())
          if (e->cStatTime == "66:66:66") ++foreign;
        if (!list.events().empty() ? list.events().size() != whole.size() : list.cError.empty()) ++partial;
        ++lists;
      }
      done.store(true);
    });
    // A list waiting at the FIFO waits for good: one that makes no step for
    // ten seconds is let go.
    bool waited = false;
    while (!done.load()) {
      const int seen = lists.load();
      for (int i = 0; i < 1000 && lists.load() == seen && !done.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (done.load() || lists.load() != seen) continue;
      waited = true;
      stop.store(true);
      while (!done.load()) {
        for (const fs::path& p : {at, other})
          if (const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    stop.store(true);
    reader.join();
    swapper.join();
    if (!fs::is_regular_file(fs::symlink_status(at))) fs::rename(other, at);
    fs::remove(other);
    EXPECT_FALSE(waited) << "a list waited at the FIFO";
    EXPECT_EQ(foreign.load(), 0) << "lists showing the linked table's rows, of " << lists.load();
    EXPECT_EQ(partial.load(), 0) << "lists neither whole nor refused in words";
    EXPECT_GE(lists.load(), kLists);
    EXPECT_GE(swapped.load(), kSwaps);
    EXPECT_EQ(read("123"), whole);
  }
}

// The status texts' index emptied by the other program after it was opened
// (while AUFSUMME, held by that program, is waited for): no event goes out
// with its code for a text.
TEST_F(StatusOutsideLabTest, AStatusTextCutShortGivesNoListAndSaysSo) {
  englishWords();
  auto other = std::make_unique<LockHolder>(dataDir / "AUFSUMME.DBF", platform::LockMode::Exclusive,
                                            LockHolder::Kind::WholeFile);
  ASSERT_TRUE(other->holding());
  data::ScopedDbfPause pause([&](int) {
    if (!other) return;
    fs::resize_file(dataDir / "STATUS.NTX", 0);
    other.reset();
  });
  Status_Multi list;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    list.getStatus_OW("123", "WOQ");
  }
  EXPECT_FALSE(other);
  EXPECT_TRUE(list.events().empty());
  EXPECT_EQ(list.cError.rfind("The outside lab's status of the customer 123 was not read: The table ", 0), 0u)
      << list.cError;
  EXPECT_NE(list.cError.find("STATUS.DBF could not be read to its end: "), std::string::npos) << list.cError;
}

}  // namespace
}  // namespace orv::test
