#include "catalogue/zu6/Zu6Functions.h"

#include <memory>

#include "catalogue/zu6/Zu6DbfImport.h"
#include "platform/FunctionRegistry.h"
#include "platform/StatusWindow.h"

namespace orv::catalogue::zu6 {

using platform::CallArgs;
using platform::Value;

void registerCatalogueZu6Functions(platform::FunctionRegistry& r) {
  // The supplier code (2) and the code-substitution text (6) come back in
  // the caller's variables when they are passed by reference.
  r.add("IMP_DBF_ZU6",
        [](CallArgs& a) {
          Zu6ImportOptions o;
          o.cArchive = a[0].isText() ? a[0].text() : std::string();
          const std::unique_ptr<platform::StatusWindow> status = platform::statusWindowOf(a[2]);
          o.oStatus = status.get();
          o.lMsg = !a[3].isLogical() || a[3].logical();
          o.lReopen = !a[4].isLogical() || a[4].logical();
          o.lFrameOnly = a[6].isLogical() && a[6].logical();
          if (a[7].isText()) o.cVersion = a[7].text();
          if (Value* code = a.ref(5)) *code = Value("");
          const Zu6ImportResult result = IMP_DBF_ZU6(o);
          if (Value* supplier = a.ref(1)) *supplier = Value(result.cSupplier);
          if (Value* code = a.ref(5)) *code = Value(result.cCodeSubstitution);
          return Value(result.lDone);
        },
        {{"cFile", Value("")},
         {"cSupplier", Value("")},
         {"oStatus", Value()},
         {"lMsg", Value()},
         {"lReopen", Value()},
         {"cCodeSubst", Value("")},
         {"lFrameOnly", Value()},
         {"cVersion", Value()}});
}

}  // namespace orv::catalogue::zu6
