#include "util/EngravingItems.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::util {
using config::TIniFile;

namespace {

constexpr const char* kBefore[] = {"ADD",     "ADD1.1",   "ADD10",  "ADD100", "DEG",
                                   "DEG1.1",  "DEG10",    "DEG100", "INSET",  "INSET1.1",
                                   "INSET10", "INSET100", "LIND",   "LIND2",  "LIND3"};
constexpr const char* kLogistic[] = {"LINDGRP", "LINDGRP2", "LINDGRP3"};
constexpr const char* kAfter[] = {"INSADD",   "INSADD1.1", "INSADD10", "INSADD100", "MBASE",
                                  "MBASE100", "INITIAL",   "YEAR",     "JOBNUMBER", "FH",
                                  "CORRLEN",  "FIXTEXT",   "FIXTAG"};

platform::Array items(const char* section, std::shared_ptr<TIniFile> prodIni) {
  if (!prodIni) prodIni = std::make_shared<TIniFile>("PRODUCTION.INI");
  platform::Array out;
  for (const auto& pieces : prodIni->getComponentArray(section, "ITEM"))
    out.push_back(platform::Value::newArray(platform::Array(pieces.begin(), pieces.end())));
  if (!out.empty()) return out;
  for (const char* c : kBefore) out.emplace_back(c);
  const config::Settings lens = config::lensSettings();
  if (lens.logical("MATERIAL", "LOGISTIC", false))
    for (const char* c : kLogistic) out.emplace_back(c);
  for (const char* c : kAfter) out.emplace_back(c);
  return out;
}

}  // namespace

platform::Array GETLASERTEXT(std::shared_ptr<TIniFile> prodIni) {
  return items("ENGRAVING", std::move(prodIni));
}
platform::Array GETCLICHETEXT(std::shared_ptr<TIniFile> prodIni) {
  return items("CLICHETEXT", std::move(prodIni));
}

void registerEngravingFunctions(platform::FunctionRegistry& r) {
  r.bind("GETLASERTEXT", [] { return GETLASERTEXT(); });
  r.bind("GETCLICHETEXT", [] { return GETCLICHETEXT(); });
}

}  // namespace orv::util
