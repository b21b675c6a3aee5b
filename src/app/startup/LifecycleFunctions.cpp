/*
 * Binds the lifecycle functions to fixed names, through which other code reaches them, as APPQUIT
 * does with CHECKQUIT.
 */
#include "app/startup/LifecycleFunctions.h"

#include "platform/runtime/FunctionRegistry.h"

namespace orv::app::lifecycle {

void registerLifecycleFunctions(platform::FunctionRegistry& r) {
  r.bind("CHECKQUIT", &CHECKQUIT);
  r.bind("WRITELOGFILES", &WRITELOGFILES, {"lAsked"});
  r.bind("EXPORTORDERS", &EXPORTORDERS);
  r.bind("IMPORTDATEN", &IMPORTDATEN);
  r.bind("CHECKPRICELISTQOD", &CHECKPRICELISTQOD);
}

}  // namespace orv::app::lifecycle
