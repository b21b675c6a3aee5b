#include "transfer/update/OnlineUpdate.h"

#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "transfer/update/DialUp.h"

namespace orv::transfer::update {

bool CHECKPRICELISTINFO() { return false; }

bool GETPRICELISTINFO() { return false; }

bool IMPORTPRICELISTONLINE(const platform::Value&, const platform::Value&, const platform::Value&, bool) {
  platform::runtimeLog("Online catalogue import is not available; nothing imported");
  return false;
}

bool IMPORTFRAMEONLINE(const platform::Value&, const platform::Value&, const platform::Value&, bool) {
  platform::runtimeLog("Online frame import is not available; nothing imported");
  return false;
}

bool UPDATESALESFRAME() {
  platform::runtimeLog("Sales frame update file found; merging it is not available, the file is kept");
  return false;
}

void registerUpdateFunctions(platform::FunctionRegistry& r) {
  r.bind("CHECKPRICELISTINFO", &CHECKPRICELISTINFO);
  r.bind("GETPRICELISTINFO", &GETPRICELISTINFO);
  r.bind("IMPORTPRICELISTONLINE", &IMPORTPRICELISTONLINE, {"xFirst", "xSecond", "xThird", {"lFlag", false}});
  r.bind("IMPORTFRAMEONLINE", &IMPORTFRAMEONLINE, {"xFirst", "xSecond", "xThird", {"lFlag", false}});
  r.bind("UPDATESALESFRAME", &UPDATESALESFRAME);
  registerDialUpFunctions(r);
}

}  // namespace orv::transfer::update
