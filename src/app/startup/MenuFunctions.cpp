#include "app/startup/MenuFunctions.h"

#include "platform/FunctionRegistry.h"
#include "platform/Object.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"

namespace orv::app {

bool CHECKQUIT() { return true; }

bool IMPORTDATEN() {
  platform::runtimeLog("The older program's orders cannot be imported yet; DATEN is left as it is");
  if (pub().oPubUser.isObject())
    platform::callMethod(pub().oPubUser, "setExclusiv", {platform::Value(false)});
  return false;
}

void CHECKPRICELISTQOD() {}

void registerMenuFunctions(platform::FunctionRegistry& r) {
  r.bind("CHECKQUIT", &CHECKQUIT);
  r.bind("IMPORTDATEN", &IMPORTDATEN);
  r.bind("CHECKPRICELISTQOD", &CHECKPRICELISTQOD);
}

}  // namespace orv::app
