// The data folder as the user named it at the start ($PWD, as the start
// script leaves it): reached through a link another user placed in a sticky
// folder every user may write, the start is refused in words naming the
// link and its owner; through the user's own link there, it starts.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/startup/DataFolderCheck.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

std::optional<uid_t> uidOf(const char* name) {
  const passwd* pw = ::getpwnam(name);
  return pw != nullptr ? std::optional<uid_t>(pw->pw_uid) : std::nullopt;
}

TEST(DataFolderCheck, ALinkAnotherUserPlacedInAStickyFolderRefusesTheStart) {
  const auto shop = uidOf("orvshop2"), other = uidOf("orvother");
  if (::geteuid() != 0 || !shop || !other) GTEST_SKIP() << "needs root and the users orvshop2 and orvother";
  struct Case {
    const char* name;
    uid_t linkOwner;
    bool refused;
  };
  const Case cases[] = {{"another user's link", *other, true}, {"the user's own link", *shop, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path sticky = dir / "tmp", real = dir / "real", link = sticky / "shop";
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    fs::create_directory(real);
    ASSERT_EQ(::chown(real.c_str(), *shop, *shop), 0);
    fs::create_directory_symlink(real, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    const long pid = forkRunningAs(*shop, [&] {
      // As the start script leaves it: changed into the folder by the
      // path named.
      if (::chdir(link.c_str()) != 0 || ::setenv("PWD", link.c_str(), 1) != 0) return 3;
      ::setenv("LANGUAGE", "en", 1);
      const std::string words = app::dataFolderRefusal();
      if (words.empty()) return 1;
      return words.find(link.string()) != std::string::npos && words.find("orvother") != std::string::npos &&
                     words.find("does not start") != std::string::npos
                 ? 0
                 : 2;
    });
    EXPECT_EQ(exitCodeOf(pid), c.refused ? 0 : 1);
  }
}

}  // namespace
}  // namespace orv::test
