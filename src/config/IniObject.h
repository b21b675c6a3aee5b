#pragma once
// A settings file handed to code that reaches it by name (the calculation
// settings that the lens optics receive as an argument): GetString,
// getLogical and getComponentArray answer as the TIniFile beneath does.
#include <memory>

#include "config/TIniFile.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::config {

class IniObject : public platform::Object {
  ORV_OBJECT(IniObject)
 public:
  IniObject() = default;
  explicit IniObject(std::shared_ptr<TIniFile> file) : ini(std::move(file)) {}

  // (section, key, default): the text; the default when there is no file.
  platform::Value GetString(platform::CallArgs& args);
  // (section, key, default): exactly "YES" or "NO", else the default (true when not given).
  platform::Value getLogical(platform::CallArgs& args);
  // (section, key, separator, digits): the numbered keys' values split, an array of text arrays.
  platform::Value getComponentArray(platform::CallArgs& args);

  std::shared_ptr<TIniFile> ini;
};

// The file as a value for arguments by name.
platform::Value iniValue(std::shared_ptr<TIniFile> file);

}  // namespace orv::config
