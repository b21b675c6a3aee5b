#pragma once
// The signed-in user of an installation that checks user access (key
// CHECKUSERACCESS of section CONFIGURATION): the surroundings provide it,
// the program makes none. Without one no user name and no right is known.
#include <string>
#include <string_view>

namespace orv::platform {

class UserAccess {
 public:
  virtual ~UserAccess() = default;
  virtual std::string userName() const = 0;
  // Whether the user holds the right ("EDITPRICE" ...).
  virtual bool checkPrivilege(std::string_view right) const = 0;
};

}  // namespace orv::platform
