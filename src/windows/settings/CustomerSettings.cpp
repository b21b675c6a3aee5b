#include "windows/settings/CustomerSettings.h"

#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::windows::settings {

using config::TIniFile;

bool SETSPECIALINI() {
  PubValues& p = pub();
  if (!p.oLensIni || !p.oLensIni->getLogical("CONFIGURATION", "SPECIALINI", false)) return false;
  const std::string name = p.oUserIni ? p.oUserIni->GetString("CUSTOMER", "SPECIAL") : std::string();
  if (name.empty()) return false;
  const std::string file = "SPECIAL_" + name + ".INI";
  // The name comes from the settings and becomes a file name: no folders.
  if (!platform::isPlainFileName(file)) {
    platform::runtimeLog("Special settings: \"" + name + "\" is no plain file name; not used");
    return false;
  }
  if (!platform::fileExists(file)) return false;
  p.oSpecialIni = std::make_shared<TIniFile>(file, p.oUserIni);
  p.oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", p.oSpecialIni);
  p.oShellIni = std::make_shared<TIniFile>("SHELL.INI", p.oSpecialIni);
  p.oIndIni = std::make_shared<TIniFile>("INDIVIDUAL.INI", p.oSpecialIni);
  p.oFrameIni = std::make_shared<TIniFile>("FRAME.INI", p.oSpecialIni);
  p.oPriceIni = std::make_shared<TIniFile>("PRICE.INI", p.oSpecialIni);
  p.oInterfaceIni = std::make_shared<TIniFile>("INTERFACE.INI", p.oSpecialIni);
  p.oTableIni = std::make_shared<TIniFile>("TABLE.INI", p.oSpecialIni);
  p.oSalesIni = std::make_shared<TIniFile>("SALES.INI", p.oSpecialIni);
  return true;
}

void registerSettingsFunctions(platform::FunctionRegistry& r) { r.bind("SETSPECIALINI", &SETSPECIALINI); }

}  // namespace orv::windows::settings
