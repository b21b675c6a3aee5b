#include "support/ShopUsers.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "support/RunTool.h"

namespace orv::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kShop = "orvshop";

std::optional<gid_t> groupOf(const std::string& name) {
  if (const struct group* g = ::getgrnam(name.c_str())) return g->gr_gid;
  return std::nullopt;
}

// The user, made when missing (another test process may make it at the same time).
std::optional<SystemUser> user(const std::string& name, bool ofShop) {
  if (!::getpwnam(name.c_str())) {
    std::vector<std::string> args = {"-M", "-U", "-s", "/usr/sbin/nologin"};
    if (ofShop) args.insert(args.end(), {"-G", kShop});
    args.push_back(name);
    runTool("useradd", args);
  }
  const struct passwd* p = ::getpwnam(name.c_str());
  if (!p) return std::nullopt;
  SystemUser u{name, p->pw_uid, p->pw_gid, {}};
  int n = 0;
  ::getgrouplist(name.c_str(), u.gid, nullptr, &n);
  u.groups.resize(static_cast<size_t>(n));
  if (::getgrouplist(name.c_str(), u.gid, u.groups.data(), &n) < 0) return std::nullopt;
  u.groups.resize(static_cast<size_t>(n));
  return u;
}

void become(const SystemUser& u) {
  if (::setgroups(u.groups.size(), u.groups.data()) != 0 || ::setresgid(u.gid, u.gid, u.gid) != 0 ||
      ::setresuid(u.uid, u.uid, u.uid) != 0)
    std::_Exit(98);
  ::umask(022);
}

}  // namespace

std::optional<ShopUsers> shopUsers() {
  if (::geteuid() != 0) return std::nullopt;
  if (!groupOf(kShop)) runTool("groupadd", {"-f", kShop});
  const std::optional<gid_t> shop = groupOf(kShop);
  const std::optional<SystemUser> first = user("orvshop1", true), second = user("orvshop2", true),
                                  outsider = user("orvother", false);
  if (!shop || !first || !second || !outsider) return std::nullopt;
  return ShopUsers{*shop, *first, *second, *outsider};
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
