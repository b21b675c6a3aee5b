#include "app/startup/LifecycleFunctions.h"

#include "platform/FunctionRegistry.h"

namespace orv::app::lifecycle {

void registerLifecycleFunctions(platform::FunctionRegistry& r) {
  r.bind("CHECKQUIT", &CHECKQUIT);
  r.bind("WRITELOGFILES", &WRITELOGFILES, {"lAsked"});
  r.bind("EXPORTORDERS", &EXPORTORDERS);
  r.bind("IMPORTDATEN", &IMPORTDATEN);
  r.bind("CHECKPRICELISTQOD", &CHECKPRICELISTQOD);
}

}  // namespace orv::app::lifecycle
