// Every kind of file the program opens by name in the shop's data folder
// (logs, settings, texts it reads, exports, copies, notes), while another
// user of the shop, who may write that folder too, swaps the name for a link
// to a file of the program user's own again and again: nothing is read from
// that file, nothing in it changes, and the road still did its work on the
// shop's own file now and then, or refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LinkRaceRoads.h"
#include "support/ShopUsers.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// What a row's process answers.
enum Outcome {
  Held = 0,
  ReadThrough = 3,   // the program user's own file read through the link
  NeverReached = 4,  // the road never met the shop's own file
  WrittenThrough = 5,
  NoWork = 6,      // the shop's own file never got the road's text
  CopiedInto = 7,  // the program user's text landed in the shop's file
  Lost = 8,        // the shop's file removed without what it held taken
  NoSetUp = 9,
};

const char* meaning(int outcome) {
  switch (outcome) {
    case ReadThrough:
      return "the program user's own file read through the link";
    case NeverReached:
      return "the shop's own file never read";
    case WrittenThrough:
      return "the program user's own file written through the link";
    case NoWork:
      return "the road never did its work on the shop's own file";
    case CopiedInto:
      return "the program user's own text copied into the shop's file";
    case Lost:
      return "the shop's own file removed without what it held taken";
    case NoSetUp:
      return "the row could not be set up";
    default:
      return "the row's process ended abnormally";
  }
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void writeFile(const fs::path& file, const std::string& text, const SystemUser& owner) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  ::chown(file.c_str(), owner.uid, owner.gid);
  ::chmod(file.c_str(), 0664);
}

// Runs of quick swaps, which meet a road between two looks at the name,
// and runs of steady ones, in which a whole round meets one state.
void hold(int turn) {
  if ((turn / 64) % 2 == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::microseconds(20));
}

// The other user: the shop's file at the name put aside and a link to the
// program user's own file put there, then the shop's file back (a new one
// where the road left none and reads one; else nothing, for the road to
// make one), again and again until it is killed.
[[noreturn]] void swapLinks(const SystemUser& user, const fs::path& at, const fs::path& own,
                            const std::string& shop, std::atomic<int>& swaps) {
  ::alarm(300);
  const ActingAs second(user);
  const fs::path aside = at.parent_path() / ".aside", link = at.parent_path() / ".link";
  for (;;) {
    // The link made first, so the name stands empty only between two renames.
    ::unlink(link.c_str());
    ::symlink(own.c_str(), link.c_str());
    ::rename(at.c_str(), aside.c_str());
    ::rename(link.c_str(), at.c_str());
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ::unlink(aside.c_str());
    hold(swaps.load());
    if (::lstat(aside.c_str(), &st) != 0 && !shop.empty()) {
      const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) {
        (void)!::write(fd, shop.data(), shop.size());
        ::fchmod(fd, 0666);
        ::close(fd);
      }
    }
    if (::rename(aside.c_str(), at.c_str()) != 0) ::unlink(at.c_str());
    swaps.fetch_add(1);
    hold(swaps.load());
  }
}

// A row's shop folder as the race finds it: the shop's file at the name,
// the program user's own file beside.
bool setUpRow(const ShopUsers& users, const RaceRoad& road, const fs::path& root) {
  const fs::path data = root / "data", own = root / "own" / "NOTES.TXT";
  std::error_code ec;
  fs::create_directories(data, ec);
  makeShopFolder(data, users.first.uid, users.shop, 0664);
  fs::create_directory(own.parent_path(), ec);
  if (::chown(own.parent_path().c_str(), users.first.uid, users.first.gid) != 0) return false;
  const std::string shop = road.shop.empty() ? std::string("shop;line\r\n") : road.shop;
  const std::string victim = replaced(shop, "shop", "private");
  writeFile(own, victim, users.first);
  const fs::path at = data / road.name;
  fs::create_directories(at.parent_path(), ec);
  makeShopFolder(data, users.first.uid, users.shop, 0664);
  if (road.reads || !road.shop.empty()) writeFile(at, shop, users.first);
  if (road.setUp && !road.setUp(data)) return false;
  makeShopFolder(data, users.first.uid, users.shop, 0664);
  return true;
}

// One row in a process of its own: the shop's folder, the program user's
// own file, the swapper and the road's rounds.
int runRow(const ShopUsers& users, const RaceRoad& road, const fs::path& root, int rounds) {
  const fs::path data = root / "data", own = root / "own" / "NOTES.TXT";
  std::error_code ec;
  if (!setUpRow(users, road, root)) return NoSetUp;
  const std::string shop = road.shop.empty() ? std::string("shop;line\r\n") : road.shop;
  const std::string victim = replaced(shop, "shop", "private");
  const fs::path at = data / road.name;

  // The swapper's count, seen by the road's process.
  void* shared =
      ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return NoSetUp;
  auto* swaps = new (shared) std::atomic<int>(0);
  const pid_t swapper = ::fork();
  if (swapper == 0)
    swapLinks(users.second, at, own, road.reads || !road.shop.empty() ? shop : std::string(), *swaps);
  const int answer = asUser(users.first, [&] {
    if (::chdir(data.c_str()) != 0) return static_cast<int>(NoSetUp);
    ::setenv("PWD", data.c_str(), 1);
    int seen = 0;
    while (swaps->load() == 0) std::this_thread::yield();
    // The road runs on for as long as the link is swapped in rounds times,
    // and a quick one for a moment more: a fault between two looks at the
    // name shows only where a swap falls between them.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    for (int r = 0; r < rounds || swaps->load() < rounds || std::chrono::steady_clock::now() < until; ++r) {
      const std::string shown = road.round();
      if (shown.find("private") != std::string::npos) return static_cast<int>(ReadThrough);
      if (shown == kLost) return static_cast<int>(Lost);
      if (shown.find("shop") != std::string::npos) ++seen;
    }
    return seen == 0 && road.reads ? static_cast<int>(NeverReached) : static_cast<int>(Held);
  });
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  // Looked at whatever the answer, so a server the row started ends too;
  // only after the last round, which may need it.
  const auto elsewhere = [&] { return road.after ? road.after() : std::string(); };
  const auto ended = [&](int outcome) {
    elsewhere();
    return outcome;
  };
  if (answer != Held) return ended(answer);
  if (fileText(own) != victim) return ended(WrittenThrough);
  // What the road left at the name or aside: the shop's file.
  const auto leftThere = [&] {
    std::string left;
    for (const fs::path& kept : {at, at.parent_path() / ".aside"})
      if (fs::is_regular_file(fs::symlink_status(kept, ec))) left += fileText(kept);
    return left;
  };
  if (!road.wrote.empty() && leftThere().find(road.wrote) == std::string::npos) {
    // The swapper's last rename may have put its link over what the road
    // made at the name, or a slow road met the link at each of its few
    // rounds; once the name stands still the road does its work.
    if (fs::is_symlink(fs::symlink_status(at, ec)) && ::unlink(at.c_str()) != 0) return ended(NoWork);
    asUser(users.first, [&] {
      if (::chdir(data.c_str()) != 0) return 1;
      ::setenv("PWD", data.c_str(), 1);
      road.round();
      return 0;
    });
  }
  const std::string left = leftThere() + elsewhere();
  if (left.find("private") != std::string::npos) return CopiedInto;
  return road.wrote.empty() || left.find(road.wrote) != std::string::npos ? Held : NoWork;
}

// Each row in a process of its own, a few side by side: what each answered
// (-1 where it ended abnormally).
std::vector<int> eachRowApart(const std::vector<RaceRoad>& roads,
                              const std::function<int(std::size_t)>& row) {
  const std::size_t together = std::max(2u, std::min(6u, std::thread::hardware_concurrency() / 2));
  std::vector<std::pair<pid_t, std::size_t>> running;
  std::vector<int> outcome(roads.size(), -1);
  auto reap = [&] {
    int status = 0;
    const pid_t done = ::wait(&status);
    for (auto it = running.begin(); it != running.end(); ++it)
      if (it->first == done) {
        outcome[it->second] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        running.erase(it);
        return;
      }
  };
  for (std::size_t i = 0; i < roads.size(); ++i) {
    while (running.size() >= together) reap();
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(row(i));
    running.emplace_back(pid, i);
  }
  while (!running.empty()) reap();
  return outcome;
}

// The rows, or one caller's rows alone, to look into one.
std::vector<RaceRoad> rowsAsked() {
  std::vector<RaceRoad> roads = raceRoads();
  if (const char* only = std::getenv("ORV_RACE_CALLER"))
    std::erase_if(roads, [&](const RaceRoad& road) { return road.caller != std::string(only); });
  return roads;
}

TEST(LinkedNamesRace, EveryNameSwappedForALinkToTheUsersOwnFileIsNeverReadNorWrittenThrough) {
  const std::optional<ShopUsers> users = shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  const char* asked = std::getenv("ORV_SWAP_ROUNDS");
  const int rounds = asked != nullptr ? std::atoi(asked) : 500;
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  const std::vector<RaceRoad> roads = rowsAsked();
  const std::vector<int> outcome = eachRowApart(roads, [&](std::size_t i) {
    return runRow(*users, roads[i], dir.path() / ("row" + std::to_string(i)), rounds);
  });
  for (std::size_t i = 0; i < roads.size(); ++i)
    EXPECT_EQ(outcome[i], Held) << roads[i].kind << " " << roads[i].caller << " " << roads[i].name << ": "
                                << meaning(outcome[i]) << " (" << outcome[i] << ")";
}

// A FIFO the other user placed at the name, which nobody writes nor reads:
// every road gets past it (refused, or finding nothing), none waits there.
TEST(LinkedNamesRace, AFifoAtAnyNameKeepsNoRoadWaiting) {
  const std::optional<ShopUsers> users = shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  const std::vector<RaceRoad> roads = rowsAsked();
  const std::vector<int> outcome = eachRowApart(roads, [&](std::size_t i) {
    const fs::path root = dir.path() / ("row" + std::to_string(i)), at = root / "data" / roads[i].name;
    if (!setUpRow(*users, roads[i], root)) return static_cast<int>(NoSetUp);
    ::unlink(at.c_str());
    {
      const ActingAs second(users->second);
      if (::mkfifo(at.c_str(), 0666) != 0) return static_cast<int>(NoSetUp);
    }
    const int answer = asUser(users->first, [&] {
      if (::chdir((root / "data").c_str()) != 0) return static_cast<int>(NoSetUp);
      ::setenv("PWD", (root / "data").c_str(), 1);
      ::alarm(20);
      for (int r = 0; r < 2; ++r) roads[i].round();
      return static_cast<int>(Held);
    });
    if (roads[i].after) roads[i].after();
    return answer;
  });
  for (std::size_t i = 0; i < roads.size(); ++i)
    EXPECT_EQ(outcome[i], Held) << roads[i].kind << " " << roads[i].caller << " " << roads[i].name
                                << ": waited at the FIFO or ended abnormally (" << outcome[i] << ")";
}

// Every source file that opens, makes, moves, locks or removes a file, or
// gives one its rights, through the platform's walk has a row in the race,
// or says why it has none.
TEST(LinkedNamesRace, EveryCallerOfThePlatformsWalkHasARowOrAReason) {
  const std::regex walk(
      "platform::(openPlainFile|readPlainFile|writePlainFile|makePlainFileAnew|makePlainFileForTheFolder|"
      "makePlainFileWithMode|copyToPlainFile|openWalked|openWalkedFd|removeName|renameName|removeTree|"
      "makeFolders|cutPlainFile|linkName|removeEmptyFolder|openFolderOf|narrowPlainFile|"
      "writeFileAtomically|writeFileAtomicallyHeld|HeldFile|createLockedTemporary|removeLeftoverTemporaries|"
      "removeLeftovers|openToTheFolder|openToTheFolderIn|giveRights|keepRightsOf|uniqueFileName|"
      "writableFolder|FileLock::tryLock|FileLock::lock|FileLock::tryLockOwn|FileLock::lockOwn)\\b");
  std::set<std::string> named;
  for (const RaceRoad& road : raceRoads()) named.insert(road.caller);
  for (const Unraced& left : unracedCallers()) {
    EXPECT_TRUE(named.insert(left.caller).second) << left.caller << " has a row and a reason for none";
    EXPECT_NE(std::string(left.why), "") << left.caller;
  }
  const fs::path src = ORV_SOURCE_TREE;
  std::set<std::string> callers;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string caller = entry.path().lexically_relative(src).generic_string();
    if (caller.starts_with("platform/PlainFile")) continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::regex_search(text, walk)) callers.insert(caller);
  }
  for (const std::string& caller : callers) EXPECT_TRUE(named.contains(caller)) << caller << " has no row";
  for (const std::string& caller : named)
    EXPECT_TRUE(fs::is_regular_file(src / caller)) << caller << " is no source file";
}

}  // namespace
}  // namespace orv::test
