#include "catalogue/CatalogueFunctions.h"

#include <string>
#include <vector>

#include "catalogue/LensPrice.h"
#include "catalogue/LensProduct.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/OptionProduct.h"
#include "catalogue/OwnPrice.h"
#include "catalogue/PreloadedPrices.h"
#include "catalogue/PrivateLabel.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductInfo.h"
#include "catalogue/ProductTexts.h"
#include "catalogue/Zu6Dictionary.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::catalogue {

using platform::CallArgs;
using platform::Value;

namespace {

std::string versionArg(const Value& v) { return v.isText() ? v.text() : std::string(kZu6DefaultVersion); }

// GETSF6ARRAY([@aHead], [cVersion]) -> the data-file table; the header
// dictionary goes to aHead when it is passed by reference.
Value getSf6Array(Value* head, const std::string& version) {
  Zu6Header header;
  Value table = toValue(zu6DataFiles(zu6LayoutOf(version), zu6FrameSettingsFromIni(), &header));
  *head = toValue(header);
  return table;
}

// SETARRAYS(@aHead, @aLensType ... @aOONames, [cVersion]) -> .T.; the lists
// in the dictionary's record order, the version as argument 22. Raw
// arguments: the 21 output slots are filled in one loop, not spelled out as
// 21 typed parameters.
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
  registerLensProductFunctions(r);
  r.bind("GETSF6ARRAY", &getSf6Array, {"aHead", {"cVersion", std::string(kZu6DefaultVersion)}});
  std::vector<platform::Parameter> params;
  for (const char* name :
       {"aHead",    "aLensType", "aLensRange",  "aLensPrice", "aLensGeo",   "aOptions",   "aCombi",
        "aColor",   "aOptPrice", "aHeadFields", "aExt",       "aGroup",     "aInfo",      "aOrdOpt",
        "aCodeSub", "aTrans",    "aDefFrame",   "aDefPack",   "aDefBasCur", "aDefOORang", "aDefOOName"})
    params.push_back({name, Value()});
  params.push_back({"cVersion", Value(std::string(kZu6DefaultVersion))});
  r.add("SETARRAYS", setArrays, std::move(params));

  r.bind("GETPRODUCTCODE", &GETPRODUCTCODE, {"cKey", "aCode", "cMode"});
  r.bind("GETPRODUCTTEXT", &GETPRODUCTTEXT, {"cKey", "aValues", "aCode"});
  r.bind("CHECKCTOCODE", &CHECKCTOCODE, {"cCode", {"cSupplier", ""}});
  r.bind("GETCTOCODE", &GETCTOCODE, {{"cSupplier", ""}});
  // cError by reference has the words of a look-up its index could not answer.
  r.bind("GETPRODTEXT_DBF_ZU6",
         [](const std::string& supplier, const std::string& code, const std::string& kind, bool& singleVision,
            std::string& material, bool& found, std::string& error) {
           return GETPRODTEXT_DBF_ZU6(supplier, code, kind, singleVision, material, found, &error);
         },
         {"cSupplier",
          "cCode",
          "cKind",
          {"lSingleVision", false},
          {"cMaterial", ""},
          {"lFound", false},
          {"cError", ""}});
  // By name the lookups say no more than found or not.
  r.bind("GETOPTIONPRICE_DBF_ZU6",
         [](const std::string& supplier, const std::string& code, const std::string& lens,
            const std::string& material, bool singleVision, bool spherical, platform::Array& prices) {
           return GETOPTIONPRICE_DBF_ZU6(supplier, code, lens, material, singleVision, spherical, prices);
         },
         {"cSupplier", "cCode", "cLens", "cMaterial", "lSingleVision", "lSpherical", "aPrices"});
  r.bind("DECRYPTPRICE", &DECRYPTPRICE, {"cStored"});
  r.bind("ENCRYPTVALUEPRICE", &ENCRYPTVALUEPRICE, {"nPrice", {"nCount", 123}});
  r.bind("DECRYPTVALUEPRICE", &DECRYPTVALUEPRICE, {"cStored"});
  r.bind("GETLENSPRICE_DBF_ZU6",
         [](const std::string& supplier, const std::string& lens, const std::string& diameter, double sphere,
            double cylinder, double addition, bool& substituted, const platform::Array& groups,
            bool& baseGroup, platform::Array& prices, platform::Array& balance) {
           return GETLENSPRICE_DBF_ZU6(supplier, lens, diameter, sphere, cylinder, addition, substituted,
                                       groups, baseGroup, prices, balance);
         },
         {"cSupplier",
          "cLens",
          "cDiameter",
          "nSphere",
          "nCylinder",
          {"nAddition", 0},
          {"lDiamSubst", false},
          "aCylGroups",
          {"lBaseGroup", false},
          "aPrices",
          "aBalance"});
  registerLensPriceFunctions(r);
  registerOptionPriceFunctions(r);
  registerProductTextFunctions(r);
  registerProductInfoFunctions(r);
  platform::registerClass<OptionProduct>();
  registerPreloadedPriceFunctions(r);
  registerPrivateLabelFunctions(r);
}

}  // namespace orv::catalogue
