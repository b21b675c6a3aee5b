#include "support/ShopUsers.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "support/RunTool.h"

namespace orv::test {

namespace fs = std::filesystem;

namespace {

std::optional<gid_t> groupOf(const std::string& name) {
  if (const struct group* g = ::getgrnam(name.c_str())) return g->gr_gid;
  return std::nullopt;
}

// The user as the system knows it now; nothing while it is not whole: its
// own group, and the shop's group holding it exactly where it is of the shop.
std::optional<SystemUser> wholeUser(const std::string& name, std::optional<gid_t> shop, bool ofShop) {
  const struct passwd* p = ::getpwnam(name.c_str());
  if (!p || !shop || !::getgrgid(p->pw_gid)) return std::nullopt;
  SystemUser u{name, p->pw_uid, p->pw_gid, {}};
  int n = 0;
  ::getgrouplist(name.c_str(), u.gid, nullptr, &n);
  u.groups.resize(static_cast<size_t>(n));
  if (::getgrouplist(name.c_str(), u.gid, u.groups.data(), &n) < 0) return std::nullopt;
  u.groups.resize(static_cast<size_t>(n));
  const bool inShop = std::find(u.groups.begin(), u.groups.end(), *shop) != u.groups.end();
  if (inShop != ofShop) return std::nullopt;
  return u;
}

std::optional<ShopUsers> wholeUsers(const ShopNames& names) {
  const std::optional<gid_t> shop = groupOf(names.group);
  const std::optional<SystemUser> first = wholeUser(names.first, shop, true),
                                  second = wholeUser(names.second, shop, true),
                                  outsider = wholeUser(names.outsider, shop, false);
  if (!first || !second || !outsider) return std::nullopt;
  return ShopUsers{*shop, *first, *second, *outsider};
}

// Under the lock: what is missing made, a user made before its group held
// it (a making cut short) put into the group.
void complete(const ShopNames& names) {
  if (!groupOf(names.group)) runTool("groupadd", {"-f", names.group});
  for (const auto& [name, ofShop] :
       {std::pair{names.first, true}, std::pair{names.second, true}, std::pair{names.outsider, false}}) {
    if (!::getpwnam(name.c_str())) {
      std::vector<std::string> args = {"-M", "-U", "-s", "/usr/sbin/nologin"};
      if (ofShop) args.insert(args.end(), {"-G", names.group});
      args.push_back(name);
      runTool("useradd", args);
    } else if (ofShop && !wholeUser(name, groupOf(names.group), true)) {
      runTool("usermod", {"-a", "-G", names.group, name});
    }
  }
}

// One lock of the machine around every making: test processes run at once
// (ctest -j) and the system's tools refuse a second writer of its user files.
class MakersLock {
 public:
  MakersLock() {
    const char* at =
        ::access("/run/lock", W_OK) == 0 ? "/run/lock/orv-shop-users.lock" : "/tmp/orv-shop-users.lock";
    fd_ = ::open(at, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~MakersLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  MakersLock(const MakersLock&) = delete;
  MakersLock& operator=(const MakersLock&) = delete;

 private:
  int fd_ = -1;
};

void become(const SystemUser& u) {
  if (::setgroups(u.groups.size(), u.groups.data()) != 0 || ::setresgid(u.gid, u.gid, u.gid) != 0 ||
      ::setresuid(u.uid, u.uid, u.uid) != 0)
    std::_Exit(98);
  ::umask(022);
}

}  // namespace

std::optional<ShopUsers> shopUsers(const ShopNames& names) {
  if (::geteuid() != 0) return std::nullopt;
  // Whole already: no lock, no tool.
  if (std::optional<ShopUsers> users = wholeUsers(names)) return users;
  const MakersLock lock;
  complete(names);
  return wholeUsers(names);
}

std::optional<ShopUsers> shopUsers() {
  static std::mutex once;
  static std::optional<ShopUsers> made;
  const std::lock_guard<std::mutex> hold(once);
  if (!made) made = shopUsers(ShopNames{});
  return made;
}

ActingAs::ActingAs(const SystemUser& user) {
  const int n = ::getgroups(0, nullptr);
  groups_.resize(static_cast<size_t>(n > 0 ? n : 0));
  if (n > 0) ::getgroups(n, groups_.data());
  // The saved ids stay root's, so the scope's end can take them back.
  ::setgroups(user.groups.size(), user.groups.data());
  ::setresgid(user.gid, user.gid, 0);
  ::setresuid(user.uid, user.uid, 0);
  umask_ = ::umask(022);
}

ActingAs::~ActingAs() {
  ::setresuid(0, 0, 0);
  ::setresgid(0, 0, 0);
  ::setgroups(groups_.size(), groups_.data());
  ::umask(umask_);
}

int asUser(const SystemUser& user, const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::alarm(120);  // a child that hangs ends
    become(user);
    int answer = 99;
    try {
      answer = work();
    } catch (...) {
    }
    std::_Exit(answer);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void makeShopFolder(const fs::path& folder, uid_t owner, gid_t group, mode_t mode, bool setgid) {
  const auto take = [&](const fs::path& p, mode_t m) {
    (void)::lchown(p.c_str(), owner, group);
    (void)::chmod(p.c_str(), m);
  };
  const mode_t folders = setgid ? 02775 : 0775;
  take(folder, folders);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec)) continue;
    take(it->path(), it->is_directory(ec) ? folders : mode);
  }
}

}  // namespace orv::test
