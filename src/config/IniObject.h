#pragma once
// A settings file handed to code that reaches it by name (the calculation
// settings that the lens optics receive as an argument): GetString answers
// as the TIniFile beneath does.
#include <memory>

#include "config/TIniFile.h"
#include "platform/ClassInfo.h"
#include "platform/Object.h"
#include "platform/Value.h"

namespace orv::config {

class IniObject : public platform::Object {
  ORV_OBJECT(IniObject)
 public:
  IniObject() = default;
  explicit IniObject(std::shared_ptr<TIniFile> file) : ini(std::move(file)) {}

  // (section, key, default): the text; the default when there is no file.
  platform::Value GetString(platform::CallArgs& args);

  std::shared_ptr<TIniFile> ini;
};

// The file as a value for arguments by name.
platform::Value iniValue(std::shared_ptr<TIniFile> file);

}  // namespace orv::config
