// The shop's system users of tests/support, asked for by several test
// processes at once (ctest -j): each meets them whole.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "support/RunTool.h"
#include "support/ShopUsers.h"

using namespace orv::test;

namespace {

// Whether the system holds name in group now, asked afresh.
bool ofGroup(const std::string& name, gid_t group) {
  const struct passwd* p = ::getpwnam(name.c_str());
  if (!p) return false;
  int n = 64;
  std::vector<gid_t> groups(static_cast<size_t>(n));
  if (::getgrouplist(name.c_str(), p->pw_gid, groups.data(), &n) < 0) return false;
  groups.resize(static_cast<size_t>(n));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

}  // namespace

// Users of names of this run's own, made by eight processes at the same
// moment, the first already there outside the shop's group (as a making
// cut short leaves it): every process gets them all, each of its group as
// the system has it, the outsider of none.
TEST(ShopUsers, ProcessesAskingAtOnceEachMeetThemWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "making system users needs root";
  const std::string tag = "orvt" + std::to_string(::getpid() % 100000);
  const ShopNames names{tag + "g", tag + "a", tag + "b", tag + "o"};
  const auto remove = [&] {
    for (const std::string& user : {names.first, names.second, names.outsider}) runTool("userdel", {user});
    runTool("groupdel", {names.group});
  };
  remove();
  ASSERT_TRUE(runTool("useradd", {"-M", "-U", "-s", "/usr/sbin/nologin", names.first}).ok());
  auto* start = static_cast<std::atomic<int>*>(
      ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(static_cast<void*>(start), MAP_FAILED);
  new (start) std::atomic<int>(0);
  constexpr int kProcesses = 8;
  std::vector<pid_t> askers;
  for (int i = 0; i < kProcesses; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ++*start;
      while (start->load() < kProcesses) {
      }
      const std::optional<ShopUsers> users = shopUsers(names);
      if (!users) ::_exit(2);
      const bool whole =
          ofGroup(names.first, users->shop) && ofGroup(names.second, users->shop) &&
          !ofGroup(names.outsider, users->shop) &&
          std::count(users->first.groups.begin(), users->first.groups.end(), users->shop) == 1 &&
          std::count(users->second.groups.begin(), users->second.groups.end(), users->shop) == 1;
      ::_exit(whole ? 0 : 3);
    }
    askers.push_back(pid);
  }
  for (const pid_t pid : askers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(WEXITSTATUS(status), 2) << "not all made";
    EXPECT_NE(WEXITSTATUS(status), 3) << "met before they were whole";
  }
  ::munmap(start, sizeof(std::atomic<int>));
  remove();
}
