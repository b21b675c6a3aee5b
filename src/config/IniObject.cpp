#include "config/IniObject.h"

namespace orv::config {

const platform::ClassInfo& IniObject::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<IniObject>("TIniFile")
          .method("GetString", &IniObject::GetString, {{"cSection", ""}, {"cKey", ""}, {"cDefault", ""}})
          .build();
  return info;
}

platform::Value IniObject::GetString(platform::CallArgs& args) {
  const std::string& fallback = args[2].text();
  if (!ini) return fallback;
  return ini->GetString(args[0].text(), args[1].text(), fallback);
}

platform::Value iniValue(std::shared_ptr<TIniFile> file) {
  return platform::Value(std::make_shared<IniObject>(std::move(file)));
}

}  // namespace orv::config
