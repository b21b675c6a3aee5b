// Reads of a workstation ahead of the file server, on a file system that
// keeps whole seconds (see OneSecondTimes.cc), while another workstation
// changes the file: each read must show the change, also one that keeps
// the file's size and, within the second, its times.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "config/IniFixture.h"
#include "config/ProfileString.h"

namespace orv::config {
namespace {

using OneSecondTimes = test::IniFixture;

std::string read() {
  std::string buffer;
  const unsigned long n = GETPRIVATEPROFILESTRINGA("S", "k", "none", buffer, 10, ".\\K.INI");
  return buffer.substr(0, n);
}

// The other workstation: a process of its own.
bool inOtherProcess(const std::function<bool()>& work) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) _exit(work() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool rewriteInPlace(const std::string& bytes) {
  std::FILE* f = std::fopen("K.INI", "r+b");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

TEST_F(OneSecondTimes, ReadsSeeEachChangeOfAnotherWorkstation) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& digit)> change;
  };
  const Case cases[] = {
      {"rewritten in place, same size",
       [](const std::string& d) { return rewriteInPlace("[S]\r\nk=" + d + "\r\n"); }},
      {"rewritten in place, the second put back",
       [](const std::string& d) {
         struct stat st {};
         if (::stat("K.INI", &st) != 0 || !rewriteInPlace("[S]\r\nk=" + d + "\r\n")) return false;
         const struct timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec, 0}};
         return ::utimensat(AT_FDCWD, "K.INI", times, 0) == 0;
       }},
      {"replaced through the profile functions",
       [](const std::string& d) { return WRITEPRIVATEPROFILESTRINGA("S", "k", d, ".\\K.INI"); }},
  };
  // The replaced clock and times are in force.
  struct stat st {};
  prog("K.INI", "");
  ASSERT_EQ(::stat("K.INI", &st), 0);
  ASSERT_EQ(st.st_mtim.tv_nsec, 0);
  ASSERT_GE(std::time(nullptr), st.st_mtime + 3);
  constexpr int kRounds = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prog("K.INI", "[S]\r\nk=0\r\n");
    ASSERT_EQ(read(), "0");
    ASSERT_EQ(read(), "0");
    int stale = 0;
    for (int round = 1; round <= kRounds; ++round) {
      const std::string digit = std::to_string(1 + round % 9);  // never the first one
      ASSERT_TRUE(inOtherProcess([&] { return c.change(digit); }));
      if (read() != digit) ++stale;
    }
    EXPECT_EQ(stale, 0) << stale << " of " << kRounds << " reads after a change were stale";
  }
}

}  // namespace
}  // namespace orv::config
