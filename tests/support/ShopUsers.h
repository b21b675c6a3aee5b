#pragma once
// The system users of a shop that share one data folder: two of the shop's
// group and one outside it, as other processes of the program meet them
// (their own groups, umask 022). Made with groupadd and useradd where
// missing, which only root may.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::test {

struct SystemUser {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;              // its own group
  std::vector<gid_t> groups;  // every group it is of
};

struct ShopUsers {
  gid_t shop = 0;  // the shop's group
  SystemUser first, second;
  SystemUser outsider;  // of no group of the shop
};

// Nothing where this process cannot make or be them (not root).
std::optional<ShopUsers> shopUsers();

// The whole process (every thread) acting as user while the object lives:
// its groups, group and user (real and effective) and umask 022; root's
// again afterwards. For a road the test runs in its own process.
class ActingAs {
 public:
  explicit ActingAs(const SystemUser& user);
  ~ActingAs();
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;

 private:
  std::vector<gid_t> groups_;
  mode_t umask_ = 022;
};

// work in a process of its own as user (umask 022): its answer, -1 when it
// did not end normally.
int asUser(const SystemUser& user, const std::function<int()>& work);

// The folder and everything in it the shop's: owner and group given, each
// folder 2775 (setgid, so new files take the group) or 0775, each file mode.
void makeShopFolder(const std::filesystem::path& folder, uid_t owner, gid_t group, mode_t mode,
                    bool setgid = true);

}  // namespace orv::test
