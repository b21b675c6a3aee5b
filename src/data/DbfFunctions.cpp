#include "data/DbfFunctions.h"

#include "data/DbfOpen.h"
#include "platform/FunctionRegistry.h"

namespace orv {

void registerDbfFunctions(platform::FunctionRegistry& r) {
  using platform::Param;
  // A table or alias that is no text is a caller's error, not an empty name.
  r.bind("DBF_OPEN", &DBF_OPEN,
         {Param("cFile").strict(),
          Param("cAlias").strict(),
          {"lExcl", false},
          {"lRdOnly", false},
          {"nRetry", 10},
          {"lMsg", false}});
  r.bind("DBF_INDEX", &DBF_INDEX,
         {Param("cAlias").strict(),
          Param("cIndexFile").strict(),
          {"cTag", ""},
          {"cKey", ""},
          {"lBuild", false},
          {"lMsg", false}});
}

}  // namespace orv
