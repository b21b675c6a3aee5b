#include "data/dbf/DbfFunctions.h"

#include "data/dbf/DbfOpen.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::data {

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

}  // namespace orv::data
