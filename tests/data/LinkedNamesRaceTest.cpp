// The files the program keeps by a fixed name in the data folder (the SQL
// statement log, START.LOG, the remark texts), while another user of the
// shop, who may write that folder too, swaps the name for a link to a file
// of the program user's own again and again: nothing is read from that
// file, and nothing in it changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "config/RemarkFile.h"
#include "config/StartLog.h"
#include "data/sql/SqlLogFile.h"
#include "support/ShopUsers.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

TEST(LinkedNamesRace, ANameSwappedForALinkToTheUsersOwnFileIsNeverReadNorWrittenThrough) {
  const std::optional<ShopUsers> users = shopUsers();
  if (!users) GTEST_SKIP() << "needs root to make the shop's system users";
  const char* asked = std::getenv("ORV_SWAP_ROUNDS");
  const int rounds = asked != nullptr ? std::atoi(asked) : 500;
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  // The shop's data folder, which both users may write; the program user's
  // own file beside it.
  const fs::path data = dir.path() / "data", own = dir.path() / "own" / "NOTES.TXT";
  fs::create_directories(data);
  makeShopFolder(data, users->first.uid, users->shop, 0664);
  fs::create_directory(own.parent_path());
  ASSERT_EQ(::chown(own.parent_path().c_str(), users->first.uid, users->first.gid), 0);

  struct Road {
    const char* name;
    bool reads;
    // A round of the program: 1 where it reached the file at the name, 0
    // where not, -1 where it read the program user's own file.
    std::function<int()> round;
  };
  const Road roads[] = {
      {"LOG", false,
       [] {
         data::appendSqlLog("LOG", "SELECT 1\r\n");
         return 0;
       }},
      {"START.LOG", false,
       [] {
         static bool replace = false;
         replace = !replace;
         config::writeStartLogLine(" start", replace);
         return 0;
       }},
      {"Remark_en.txt", true,
       [] {
         int seen = 0;
         for (const auto& line : config::readRemarkFile("en"))
           for (const std::string& field : line) {
             if (field == "private") return -1;
             if (field == "shop") seen = 1;
           }
         return seen;
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const fs::path at = data / road.name;
    // Each road judged on its own.
    std::ofstream(own, std::ios::trunc) << "private;line\r\n";
    ASSERT_EQ(::chown(own.c_str(), users->first.uid, users->first.gid), 0);
    // The other user puts a plain file of the shop's at the name, then a
    // link to the program user's file over it, again and again, until it
    // is stopped.
    const pid_t swapper = ::fork();
    if (swapper == 0) {
      ::alarm(300);
      const ActingAs second(users->second);
      const fs::path plain = data / ".plain", link = data / ".link";
      std::error_code ec;
      for (;;) {
        std::ofstream(plain, std::ios::trunc) << "shop;line\r\n";
        fs::rename(plain, at, ec);
        std::this_thread::yield();
        fs::remove(link, ec);
        fs::create_symlink(own, link, ec);
        fs::rename(link, at, ec);
        std::this_thread::yield();
      }
    }
    const int answer = asUser(users->first, [&] {
      if (::chdir(data.c_str()) != 0) return 9;
      int reached = 0;
      for (int r = 0; r < rounds; ++r) {
        const int got = road.round();
        if (got < 0) return 3;
        reached += got;
      }
      // A read that never met the shop's own file proves nothing.
      return reached == 0 && road.reads ? 4 : 0;
    });
    ::kill(swapper, SIGKILL);
    ASSERT_EQ(::waitpid(swapper, nullptr, 0), swapper);
    EXPECT_EQ(answer, 0) << "3: the program user's own file read through the link, 4: the shop's never read";
    EXPECT_EQ(fileText(own), "private;line\r\n") << "written through the link";
    std::error_code ec;
    fs::remove(at, ec);
  }
}

}  // namespace
}  // namespace orv::test
