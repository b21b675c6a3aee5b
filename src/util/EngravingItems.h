#pragma once
// The item codes that may be chosen for a lens's engraving (laser) and
// cliché texts.
#include <memory>

#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util {

// The ITEMnn entries of section ENGRAVING (GETLASERTEXT) or CLICHETEXT
// (GETCLICHETEXT) of the production settings, each a list of its ";" pieces;
// without entries the built-in codes as texts (with the three LINDGRP codes
// when LOGISTIC of section MATERIAL is YES). The production settings are
// PRODUCTION.INI unless the caller hands its own object.
platform::Array GETLASERTEXT(std::shared_ptr<config::TIniFile> prodIni = nullptr);
platform::Array GETCLICHETEXT(std::shared_ptr<config::TIniFile> prodIni = nullptr);

// Registers the functions above by name.
void registerEngravingFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util
