#include "data/DbfFunctions.h"

#include "data/DbfOpen.h"
#include "platform/FunctionRegistry.h"

namespace orv {

using platform::CallArgs;
using platform::Value;

namespace {
const std::string& textArg(const CallArgs& a, size_t i, const char* fn) {
  if (!a[i].isText())
    throw platform::EvalError(std::string(fn) + ": " + a.parameterName(i) + " must be a text");
  return a[i].text();
}
}  // namespace

void registerDbfFunctions(platform::FunctionRegistry& r) {
  r.add("DBF_OPEN",
        [](CallArgs& a) -> Value {
          return DBF_OPEN(textArg(a, 0, "DBF_OPEN"), textArg(a, 1, "DBF_OPEN"), a[2].logical(),
                          a[3].logical(), static_cast<int>(a[4].number()), a[5].logical());
        },
        {{"cFile"}, {"cAlias"}, {"lExcl", false}, {"lRdOnly", false}, {"nRetry", 10}, {"lMsg", false}});
  r.add("DBF_INDEX",
        [](CallArgs& a) -> Value {
          return DBF_INDEX(textArg(a, 0, "DBF_INDEX"), textArg(a, 1, "DBF_INDEX"), a[2].text(), a[3].text(),
                           a[4].logical(), a[5].logical());
        },
        {{"cAlias"}, {"cIndexFile"}, {"cTag", ""}, {"cKey", ""}, {"lBuild", false}, {"lMsg", false}});
}

}  // namespace orv
