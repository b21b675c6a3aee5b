/*
 * Picks the settings file for a user's own values: one way asks the session's user, the other the
 * MULTIUSER key, and both fall back to oUserIni when oUserAdd is not there.
 */
#include "config/UserTarget.h"

#include "config/Settings.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"

namespace orv::config {

bool localMultiUser() {
  const platform::Value& user = pub().oPubUser;
  // Before a user object exists the answer is false, which leads to oUserIni.
  if (!user.isObject()) return false;
  const auto multi = platform::getMember(user, "lMulti");
  const auto type = platform::getMember(user, "cType");
  return multi.ok() && multi.value.logical() && type.ok() && type.value.isText() &&
         platform::allTrim(type.value.text()) == "LOCAL";
}

std::shared_ptr<TIniFile> ownUserSettings() {
  if (localMultiUser())
    if (std::shared_ptr<TIniFile> own = sharedSettings(&PubValues::oUserAdd)) return own;
  return sharedSettings(&PubValues::oUserIni);
}

std::shared_ptr<TIniFile> workstationSettings() {
  if (userSettings().logical("USER", "MULTIUSER", false))
    if (std::shared_ptr<TIniFile> own = sharedSettings(&PubValues::oUserAdd)) return own;
  return sharedSettings(&PubValues::oUserIni);
}

}  // namespace orv::config
