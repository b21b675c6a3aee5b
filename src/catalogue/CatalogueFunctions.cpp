#include "catalogue/CatalogueFunctions.h"

#include <string>
#include <vector>

#include "catalogue/Zu6Dictionary.h"
#include "platform/FunctionRegistry.h"

namespace orv::catalogue {

using platform::CallArgs;
using platform::Value;

namespace {

std::string versionArg(const Value& v) { return v.isText() ? v.text() : std::string(kZu6DefaultVersion); }

// GETSF6ARRAY([@aHead], [cVersion]) -> the data-file table.
Value getSf6Array(CallArgs& a) {
  Zu6Header header;
  const auto layout = zu6LayoutOf(versionArg(a[1]));
  Value table = toValue(zu6DataFiles(layout, zu6FrameSettingsFromIni(), &header));
  a.assign(0, toValue(header));
  return table;
}

// SETARRAYS(@aHead, @aLensType ... @aOONames, [cVersion]) -> .T.; the lists
// in the dictionary's record order, the version as argument 22.
constexpr std::size_t kSetArraysOutputs = 1 + kZu6RecordCount;

Value setArrays(CallArgs& a) {
  const Zu6Dictionary d =
      zu6Dictionary(zu6LayoutOf(versionArg(a[kSetArraysOutputs])), zu6FrameSettingsFromIni());
  a.assign(0, toValue(d.header));
  for (std::size_t i = 0; i < kZu6RecordCount; ++i) a.assign(i + 1, toValue(d.lists[i]));
  return Value(true);
}

}  // namespace

void registerCatalogueFunctions(platform::FunctionRegistry& r) {
  r.add("GETSF6ARRAY", getSf6Array,
        {{"aHead", Value()}, {"cVersion", Value(std::string(kZu6DefaultVersion))}});
  std::vector<platform::Parameter> params;
  for (const char* name :
       {"aHead",    "aLensType", "aLensRange",  "aLensPrice", "aLensGeo",   "aOptions",   "aCombi",
        "aColor",   "aOptPrice", "aHeadFields", "aExt",       "aGroup",     "aInfo",      "aOrdOpt",
        "aCodeSub", "aTrans",    "aDefFrame",   "aDefPack",   "aDefBasCur", "aDefOORang", "aDefOOName"})
    params.push_back({name, Value()});
  params.push_back({"cVersion", Value(std::string(kZu6DefaultVersion))});
  r.add("SETARRAYS", setArrays, std::move(params));
}

}  // namespace orv::catalogue
