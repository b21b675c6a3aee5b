// A link in a folder every user may write (/tmp and its kind) is followed
// only where nobody else can have put it there: in a sticky folder, where
// only a name's owner may replace it, a link of this user's own or of the
// system's; in a folder without the sticky bit, none.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PlainFile.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

TEST(StickyLink, OnlyTheUsersOwnOrTheSystemsLinkInAStickyFolderIsFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of several owners need root";
  constexpr uid_t kProgram = 4242, kOther = 4343;
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  const fs::path target = dir.path() / "target", common = dir.path() / "common";
  fs::create_directory(target);
  std::ofstream(target / "F.TXT") << "reached";
  fs::permissions(target, fs::perms::all);
  fs::permissions(target / "F.TXT", fs::perms::all);
  fs::create_directory(common);
  struct Case {
    mode_t folder;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {01777, kProgram, true},  {01777, 0, true},  {01777, kOther, false},
      {00777, kProgram, false}, {00777, 0, false}, {00777, kOther, false},
  };
  for (const Case& c : cases) {
    char folder[8];
    std::snprintf(folder, sizeof folder, "%04o", static_cast<unsigned>(c.folder));
    SCOPED_TRACE(std::string("folder ") + folder + ", link of uid " + std::to_string(c.linkOwner));
    ASSERT_EQ(::chmod(common.c_str(), c.folder), 0);
    // The link as a folder on the way and as the file's own name.
    fs::create_directory_symlink(target, common / "DATA");
    fs::create_symlink(target / "F.TXT", common / "F.TXT");
    for (const char* link : {"DATA", "F.TXT"})
      ASSERT_EQ(::lchown((common / link).c_str(), c.linkOwner, c.linkOwner), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kProgram) != 0 || ::setuid(kProgram) != 0) ::_exit(9);
      int code = 0;
      for (const fs::path& path : {common / "DATA" / "F.TXT", common / "F.TXT"}) {
        const platform::WalkedOpen opened = platform::openWalked(path, O_RDONLY);
        if (opened.ok()) ::close(opened.fd);
        code = code * 4 + (opened.ok() ? 1 : opened.error == ELOOP ? 2 : 3);
      }
      ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // One digit (base 4) per path: 1 followed, 2 refused as a link.
    EXPECT_EQ(WEXITSTATUS(status), c.followed ? 1 * 4 + 1 : 2 * 4 + 2);
    fs::remove(common / "DATA");
    fs::remove(common / "F.TXT");
  }
}

}  // namespace
}  // namespace orv::test
