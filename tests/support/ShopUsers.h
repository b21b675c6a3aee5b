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

// The names they are made by: the shop's group, its two users, the outsider.
struct ShopNames {
  std::string group = "orvshop";
  std::string first = "orvshop1", second = "orvshop2";
  std::string outsider = "orvother";
};

// Nothing where this process cannot make or be them (not root). They are
// made once, whole, under one lock of the machine (test processes ask at
// the same time), and met only whole: each user of its own group, and of
// the shop's group where it belongs to the shop.
std::optional<ShopUsers> shopUsers();
std::optional<ShopUsers> shopUsers(const ShopNames& names);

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
