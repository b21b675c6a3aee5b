// Archivers in processes of their own, as workstations sharing one archive
// folder are: copies archived in one second all keep their names, also
// with equal numbers and equal process ids (each in its own PID namespace,
// as on two machines), and archivers killed on the way leave nothing that
// the next one does not take away.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/ZipFile.h"
#include "platform/Clock.h"
#include "platform/PlainFile.h"
#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "util/FileArchive.h"
#include "util/ZipArchive.h"

namespace fs = std::filesystem;
using namespace orv;
using orv::test::ScopedCwd;
using orv::test::TempDir;

namespace {

// One archiver process and what it printed.
struct Archiver {
  std::string tag;
  long pid = -1;
  fs::path out;
};

Archiver start(const TempDir& dir, const std::string& tag, int copies, const std::string& number,
               const std::string& second, std::size_t noise = 0, bool ownPidNamespace = false) {
  std::vector<std::string> args{ORV_ARCHIVER, dir.path().string(),  tag, std::to_string(copies), number,
                                second,       std::to_string(noise)};
  if (ownPidNamespace) args.insert(args.begin(), {"/usr/bin/unshare", "-p", "-f"});
  Archiver a;
  a.tag = tag;
  a.out = dir / ("out_" + tag + ".txt");
  a.pid = orv::test::spawnLogged(args, a.out);
  return a;
}

int exitCode(long pid) {
  int status = 0;
  if (::waitpid(static_cast<pid_t>(pid), &status, 0) != static_cast<pid_t>(pid)) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The copies the archiver reported archived ("<tag> <i>"), and the process
// id it reported.
struct Report {
  std::set<std::string> copies;
  std::string pid;
};
Report printed(const Archiver& a) {
  Report r;
  std::istringstream in(orv::test::fileText(a.out));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("pid ", 0) == 0) r.pid = line.substr(4);
    if (line.rfind(a.tag + " ", 0) == 0) r.copies.insert(line);
  }
  return r;
}

// The first line of each entry (the copy's "<tag> <i>"), counted.
std::map<std::string, int> copiesIn(const fs::path& archive) {
  std::map<std::string, int> copies;
  config::ZipFile z;
  if (!z.open(archive, config::ZipFile::Mode::Read)) return copies;
  for (std::int64_t i = 0; i < z.count(); ++i) {
    std::string head;
    z.read(static_cast<std::uint64_t>(i), [&head](const char* b, std::size_t n) {
      head.append(b, n);
      return head.find('\n') == std::string::npos;
    });
    ++copies[head.substr(0, head.find('\n'))];
  }
  return copies;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

void go(const TempDir& dir) { dir.write("GO", ""); }

void makeOld(const fs::path& file) {
  const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

}  // namespace

// Workstations archiving their sends in the same second, all starting their
// numbers at the same value: every copy reaches the archive, none replaces
// another, and only the archive is left in the folder.
TEST(ArchiveWorkstations, CopiesOfOneSecondAllKeepTheirNamesWhateverTheirNumbers) {
  TempDir dir;
  constexpr int kArchivers = 4, kCopies = 12;
  std::vector<Archiver> archivers;
  for (int a = 0; a < kArchivers; ++a)
    archivers.push_back(start(dir, "W" + std::to_string(a), kCopies, "7", "20261230120000"));
  go(dir);
  std::map<std::string, int> expected;
  for (const Archiver& a : archivers) {
    ASSERT_EQ(exitCode(a.pid), 0) << orv::test::fileText(a.out);
    for (const std::string& copy : printed(a).copies) expected[copy] = 1;
  }
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kArchivers * kCopies));
  EXPECT_EQ(copiesIn(dir / "ARCHIVE" / "EDI202612.zip"), expected);
  EXPECT_EQ(namesIn(dir / "ARCHIVE"), std::set<std::string>{"EDI202612.zip"});
  ScopedCwd cwd(dir.path());
  EXPECT_TRUE(util::TESTUNZIP("ARCHIVE\\EDI202612.zip"));
}

// Two machines may run their programs under one process id; here each
// archiver has process id 1 in a PID namespace of its own, and numbers its
// copies from it as sends did.
TEST(ArchiveWorkstations, ArchiversWithEqualProcessIdsKeepEveryCopy) {
  if (::geteuid() != 0) GTEST_SKIP() << "PID namespaces (unshare -p -f) need root";
  const orv::test::ToolOutput probe = orv::test::runTool("unshare", {"-p", "-f", "true"});
  if (!probe.ok()) GTEST_SKIP() << "unshare -p -f is not available here: " << probe.err;
  TempDir dir;
  constexpr int kCopies = 5;
  std::vector<Archiver> archivers;
  for (const char* tag : {"A", "B"})
    archivers.push_back(start(dir, tag, kCopies, "pid", "20261230120000", 0, true));
  go(dir);
  std::map<std::string, int> expected;
  for (const Archiver& a : archivers) {
    ASSERT_EQ(exitCode(a.pid), 0) << orv::test::fileText(a.out);
    const Report r = printed(a);
    EXPECT_EQ(r.pid, "1");
    for (const std::string& copy : r.copies) expected[copy] = 1;
  }
  ASSERT_EQ(expected.size(), 2u * kCopies);
  EXPECT_EQ(copiesIn(dir / "ARCHIVE" / "EDI202612.zip"), expected);
  EXPECT_EQ(namesIn(dir / "ARCHIVE"), std::set<std::string>{"EDI202612.zip"});
}

// Archivers killed at random moments: before the month's first archive was
// written (an empty archive and the library's temporary copy), while they
// rewrite it (the temporary copy, a partial month), between their copy and
// its packing (the staged copy). The next archiver takes all of it away,
// and no copy an archiver reported archived is lost.
TEST(ArchiveWorkstations, ArchiversKilledOnTheWayLeaveNothingForGood) {
  TempDir dir;
  const fs::path folder = dir / "ARCHIVE";
  const std::string month = platform::localNow().date.dtos().substr(0, 6);
  const fs::path archive = folder / ("EDI" + month + ".zip");
  constexpr std::size_t kNoise = 1 << 20;  // makes each packing take a while
  std::mt19937 random(std::random_device{}());
  // Killed some time after it has started, however long starting took.
  const auto kill = [&](const Archiver& a, int lowMs, int highMs) {
    for (int waited = 0; printed(a).pid.empty() && waited < 5000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution(lowMs, highMs)(random)));
    ::kill(static_cast<pid_t>(a.pid), SIGKILL);
    exitCode(a.pid);
  };
  const auto leftovers = [&] {
    std::set<std::string> left = namesIn(folder);
    left.erase(archive.filename().string());
    return left;
  };
  go(dir);

  // Killed while packing the month's first copy.
  bool emptyArchive = false;
  for (int attempt = 0; attempt < 40 && !emptyArchive; ++attempt) {
    fs::remove_all(folder);
    kill(start(dir, "first", 1, "0", "-", kNoise), 0, 30);
    std::error_code ec;
    emptyArchive = fs::exists(archive) && fs::file_size(archive, ec) == 0 && !leftovers().empty();
  }
  ASSERT_TRUE(emptyArchive) << "no archiver caught before its first archive was written";

  std::map<std::string, int> reported;
  int rewrites = 0, staged = 0;
  for (int round = 0; round < 30; ++round) {
    const Archiver a = start(dir, "R" + std::to_string(round), 50, "0", "-", kNoise);
    kill(a, 0, 80);
    for (const std::string& copy : printed(a).copies) reported[copy] = 1;
    for (const std::string& name : leftovers()) {
      rewrites += name.rfind(archive.filename().string() + ".", 0) == 0;
      staged += name.rfind(".EDI.dat.tmp", 0) == 0;
    }
  }
  EXPECT_GT(rewrites, 0) << "no archiver caught while it rewrote the archive";
  EXPECT_GT(staged, 0) << "no archiver caught between its copy and its packing";

  // A staged copy is taken for a killed archiver's only when it is some
  // seconds old, so that none is taken away as it is made.
  for (const std::string& name : leftovers()) makeOld(folder / name);
  const Archiver last = start(dir, "last", 1, "0", "-");
  ASSERT_EQ(exitCode(last.pid), 0) << orv::test::fileText(last.out);
  reported["last 0"] = 1;

  EXPECT_EQ(leftovers(), std::set<std::string>{});
  ScopedCwd cwd(dir.path());
  EXPECT_TRUE(util::TESTUNZIP("ARCHIVE\\" + archive.filename().string()));
  const std::map<std::string, int> kept = copiesIn(archive);
  for (const auto& [copy, count] : reported) EXPECT_EQ(kept.count(copy) ? kept.at(copy) : 0, 1) << copy;
  for (const auto& [copy, count] : kept) EXPECT_EQ(count, 1) << copy;
}

// What the next archiver takes away, and what it leaves: the library's
// temporary copies of its archive, and of another whose lock no packer
// holds (with that archive when it has no bytes); staged copies of its kind
// no archiver holds that are some seconds old. Not what a live packer or
// archiver holds, a young staged copy, another kind's, a loose copy (whose
// name the new copy leaves alone) or anyone else's file.
TEST(ArchiveWorkstations, TheNextArchiverTakesAwayWhatKilledOnesLeftAndOnlyThat) {
  TempDir dir;
  ScopedCwd cwd(dir.path());
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 30), 12, 0, 0};
  const struct {
    const char* name;
    bool old, held, stays;
  } planted[] = {
      {"EDI202612.zip", false, false, true},                // empty: killed before its first archive
      {"EDI202612.zip.a1B2c3", false, false, false},        // its rewrite killed
      {"EDI202611.zip", false, false, false},               // last month's, empty
      {"EDI202611.zip.Zz9yX8", false, false, false},        // and its rewrite killed
      {"EDI202610.zip", false, true, true},                 // a packer still at it
      {"EDI202610.zip.q1w2e3", false, false, true},         // its rewrite
      {".EDI.dat.tmp999999-0badcafe", true, false, false},  // an archiver killed before packing
      {".EDI.dat.tmp999998-00c0ffee", true, true, true},    // an archiver still at it
      {".EDI.dat.tmp999997-0000beef", false, false, true},  // just made
      {".VCA.dat.tmp999999-0badcafe", true, false, true},   // another kind's, for its archiver
      {"EDI_20261230_120000_000.dat", true, false, true},   // a loose copy
      {"EDI202612.zip.bak", true, false, true},             // no temporary copy's name
      {"EDI202612.zip.a1B2c3.txt", true, false, true},      // nor this
  };
  std::vector<std::unique_ptr<orv::test::LockHolder>> holders;
  std::set<std::string> staying;
  for (const auto& p : planted) {
    dir.write(std::string("ARCHIVE/") + p.name, std::string_view(p.name).ends_with(".zip") ? "" : "left");
    if (p.old) makeOld(dir / "ARCHIVE" / p.name);
    if (p.held)
      holders.push_back(
          std::make_unique<orv::test::LockHolder>(dir / "ARCHIVE" / p.name, platform::LockMode::Exclusive));
    if (p.stays) staying.insert(p.name);
  }
  dir.write("SEND.TXT", "sent");
  util::ArchiveOptions o;
  o.folder = "ARCHIVE\\";
  o.keep = false;
  o.deleteFile = false;
  const util::ArchivedCopy copy = util::archiveFile("EDI", "SEND.TXT", o);
  EXPECT_EQ(copy.problem, "");
  EXPECT_EQ(copy.name, "EDI_20261230_120000_001.dat");
  EXPECT_EQ(namesIn(dir / "ARCHIVE"), staying);
  EXPECT_EQ(util::VIEWZIP("ARCHIVE\\EDI202612.zip"), std::vector<std::string>{"EDI_20261230_120000_001.dat"});
}

// The shop's system users (two, or two and root), each with its own umask,
// send into one outbox of a setgid shop folder and archive each send into
// the month's archive, and pack the archive run's backup, after each other:
// every user's next send is archived, whoever made the archive and the
// archive folder, and they stay open to the shop's group.
TEST(ArchiveWorkstations, EveryUserOfAShopFolderArchivesItsNextSend) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as the shop's system users needs root";
  struct User {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t umask = 077;
  };
  // getpwnam answers in one buffer: each answer is taken before the next.
  const auto user = [](const char* name, mode_t mask) -> std::optional<User> {
    const passwd* p = ::getpwnam(name);
    if (p == nullptr) return std::nullopt;
    return User{p->pw_uid, p->pw_gid, mask};
  };
  const std::optional<User> one = user("orvshop1", 022), two = user("orvshop2", 077);
  const group* shop = ::getgrnam("orvshop");
  if (!one || !two || shop == nullptr) GTEST_SKIP() << "the shop's system users are missing";
  const User first = *one, second = *two, root{0, 0, 077};
  const gid_t shopGroup = shop->gr_gid;
  struct Case {
    const char* what;
    mode_t folder;
    std::vector<User> users;
  };
  const Case cases[] = {
      {"two users, 2775", 02775, {first, second}},
      {"two users, 2770, the private umask first", 02770, {second, first}},
      {"two users and root, 2770", 02770, {root, first, second}},
  };
  const std::string month = platform::localNow().date.dtos().substr(0, 6);
  // The shop's folder "shop" in dir with its folder inside, root's, of the
  // shop's group, in mode.
  const auto shopFolder = [shopGroup](const TempDir& dir, const char* inside, mode_t mode) {
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path folder = dir / "shop";
    fs::create_directories(folder / inside);
    for (const fs::path& f : {folder, folder / inside})
      if (::chown(f.c_str(), 0, shopGroup) != 0 || ::chmod(f.c_str(), mode) != 0) ADD_FAILURE() << f;
    return folder;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path folder = shopFolder(dir, "OUT", c.folder);
    int sends = 0;
    for (int round = 0; round < 2; ++round)
      for (const User& u : c.users) {
        const std::string order = "order " + std::to_string(++sends) + "\n";
        SCOPED_TRACE("user " + std::to_string(u.uid) + ", send " + std::to_string(sends));
        const pid_t pid = ::fork();
        if (pid == 0) {
          ::umask(u.umask);
          if (u.uid != 0 && (::setgroups(1, &shopGroup) != 0 || ::setgid(u.gid) != 0 || ::setuid(u.uid) != 0))
            ::_exit(9);
          if (::chdir(folder.c_str()) != 0) ::_exit(8);
          if (platform::writePlainFile("OUT/ORDER.VCA", order, platform::Into::Added).error != 0) ::_exit(7);
          util::ArchiveOptions options;
          options.folder = "ARCHIVE\\";
          options.keep = false;
          options.deleteFile = false;
          const util::ArchivedCopy copy = util::archiveFile("VCA", "OUT\\ORDER.VCA", options);
          if (!copy.problem.empty() || copy.archive.empty()) {
            std::fprintf(stderr, "not archived: %s\n", copy.problem.c_str());
            ::_exit(1);
          }
          ::_exit(util::ZIPFILE(std::vector<std::string>{"OUT\\ORDER.VCA"}, "ARCHIVE\\Order0.zip") ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      }
    const fs::path archive = folder / "ARCHIVE" / ("VCA" + month + ".zip");
    config::ZipFile z;
    ASSERT_TRUE(z.open(archive, config::ZipFile::Mode::Read));
    EXPECT_EQ(z.count(), sends);
    for (const fs::path& made : {folder / "ARCHIVE", archive, folder / "ARCHIVE" / "Order0.zip"}) {
      SCOPED_TRACE(made.filename().string());
      struct stat st {};
      ASSERT_EQ(::stat(made.c_str(), &st), 0);
      EXPECT_EQ(st.st_gid, shopGroup);
      EXPECT_EQ(st.st_mode & 0060, 0060u) << std::oct << (st.st_mode & 07777);
    }
  }

  // An archive an earlier release left to its packer alone: the next user's
  // copy stays beside it, and why is told in words, with the archive's rights.
  TempDir dir;
  const fs::path folder = shopFolder(dir, "ARCHIVE", 02770);
  const fs::path archive = folder / "ARCHIVE" / ("VCA" + month + ".zip");
  {
    dir.write("old.dat", "old\n");
    config::ZipFile z;
    ASSERT_TRUE(z.open(archive, config::ZipFile::Mode::Create));
    ASSERT_EQ(z.addFile("old.dat", dir / "old.dat"), config::ZipFile::Added::Ok);
    ASSERT_TRUE(z.close());
  }
  ASSERT_EQ(::chown(archive.c_str(), first.uid, shopGroup), 0);
  ASSERT_EQ(::chmod(archive.c_str(), 0644), 0);
  const fs::path told = folder / "told.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(1, &shopGroup) != 0 || ::setgid(second.gid) != 0 || ::setuid(second.uid) != 0) ::_exit(9);
    if (::chdir(folder.c_str()) != 0) ::_exit(8);
    if (platform::writePlainFile("ORDER.VCA", "order\n", platform::Into::Whole).error != 0) ::_exit(7);
    util::ArchiveOptions options;
    options.folder = "ARCHIVE\\";
    options.keep = false;
    options.deleteFile = false;
    const util::ArchivedCopy copy = util::archiveFile("VCA", "ORDER.VCA", options);
    if (platform::writePlainFile("told.txt", copy.problem, platform::Into::Whole).error != 0) ::_exit(2);
    ::_exit(copy.archive.empty() ? copy.name.empty() ? 3 : 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(orv::test::fileText(told),
            "archive ARCHIVE\\VCA" + month +
                ".zip cannot be written by this user (0644, owner orvshop1, group orvshop): its owner or the "
                "shop's administrator must let the shop's users write it");
}
