// The walk where a sandbox's filter refuses the kernel's one-call walk
// (openat2 answered ENOSYS or EPERM, as seccomp filters of containers do):
// it goes folder by folder with the same guarantees.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>

#include "platform/PlainFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// This process's openat2 answered with error from now on.
bool refuseOpenat2(int error) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST(WalkWithoutOneCall, ASandboxRefusingTheCallKeepsEveryGuarantee) {
  TempDir dir;
  const fs::path shared = dir / "shared", away = dir / "away", mine = dir / "mine";
  for (const fs::path& f : {shared, away, mine, shared / "REAL"}) fs::create_directory(f);
  fs::permissions(shared, fs::perms::all);
  std::ofstream(away / "SEND.VCA") << "private";
  std::ofstream(shared / "REAL" / "SEND.VCA") << "shop";
  fs::create_directory_symlink(away, shared / "OUT");
  fs::create_directory_symlink(shared, mine / "data");
  // The kernel's call is known to be there before the filter comes.
  const int before = platform::openWalkedFd(shared / "REAL" / "SEND.VCA", O_RDONLY);
  ASSERT_GE(before, 0);
  ::close(before);
  for (const int answer : {ENOSYS, EPERM}) {
    SCOPED_TRACE(answer);
    const long pid = forkRunning([&] {
      if (!refuseOpenat2(answer)) return 9;
      const auto opens = [](const fs::path& p) {
        const int fd = platform::openWalkedFd(p, O_RDONLY);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
      };
      if (!opens(shared / "REAL" / "SEND.VCA")) return 1;
      if (!opens(mine / "data" / "REAL" / "SEND.VCA")) return 2;  // the shop's own link
      if (platform::openWalked(shared / "OUT" / "SEND.VCA", O_RDONLY).error != ELOOP) return 3;
      if (platform::makeFolders(shared / "REAL" / "NEW") != 0) return 4;
      return 0;
    });
    EXPECT_EQ(exitCodeOf(pid), 0);
  }
}

}  // namespace
}  // namespace orv::test
