// Calls by name, some registered, some not; the scan names only the latter.
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::windows {

void planted(platform::ArgList& args, const platform::Value& order) {
  // The session's method, spelt as registered.
  platform::callMethod(pub().oPubUser, "setExclusiv", {platform::Value(true)});
  platform::callMethod(pub().oPubUser, "SETUPDATE");
  // Misspelt: the session has setExclusiv only.
  platform::callMethod(pub().oPubUser, "setExclusive", {platform::Value(true)});
  // A method some class has, on an object of no fixed class.
  platform::callMethod(order, "write_Fral", {platform::Value("F")});
  // A method no class has.
  platform::callMethod(order, "Order_Reprint");
  platform::functions().call("PRINTORDER", args);
  // platform::functions().call("NOSUCHFUNCTION", args);
  /* platform::functions().call("NOSUCHFUNCTION", args); */
  platform::functions().call("PRINTORDERS", args);
  if (platform::functions().exists("PRINTORDERX")) return;
  platform::getMember(order, "cUserServ");
  platform::setMember(pub().oPubUser, "cUserSrv", platform::Value("A"));
}

}  // namespace orv::windows
