#include "windows/settings/CustomerSettings.h"

#include <memory>
#include <string>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::windows::settings {

using config::TIniFile;

bool SETSPECIALINI() {
  if (!config::lensSettings().logical("CONFIGURATION", "SPECIALINI", false)) return false;
  const std::shared_ptr<TIniFile> userIni = config::sharedSettings(&PubValues::oUserIni);
  // Written by the customer page in the file's code page; file names are program text.
  const std::string name =
      config::textFromSettingsFile(config::Settings(userIni).text("CUSTOMER", "SPECIAL"));
  if (name.empty()) return false;
  const std::string file = "SPECIAL_" + name + ".INI";
  // The name comes from the settings and becomes a file name: no folders.
  if (!platform::isPlainFileName(file)) {
    platform::runtimeLog("Special settings: \"" + name + "\" is no plain file name; not used");
    return false;
  }
  if (!platform::fileExists(file)) return false;
  // The whole chain is made first and laid in one step, so a reader on the
  // session thread sees either the old layering or the new one.
  auto special = std::make_shared<TIniFile>(file, userIni);
  auto over = [&special](const char* name) { return std::make_shared<TIniFile>(name, special); };
  auto lens = over("MEROVANT.INI"), shell = over("SHELL.INI"), ind = over("INDIVIDUAL.INI"),
       frame = over("FRAME.INI"), price = over("PRICE.INI"), iface = over("INTERFACE.INI"),
       table = over("TABLE.INI"), sales = over("SALES.INI");
  config::replaceSettings([&](PubValues& p) {
    p.oSpecialIni = std::move(special);
    p.oLensIni = std::move(lens);
    p.oShellIni = std::move(shell);
    p.oIndIni = std::move(ind);
    p.oFrameIni = std::move(frame);
    p.oPriceIni = std::move(price);
    p.oInterfaceIni = std::move(iface);
    p.oTableIni = std::move(table);
    p.oSalesIni = std::move(sales);
  });
  return true;
}

void registerSettingsFunctions(platform::FunctionRegistry& r) { r.bind("SETSPECIALINI", &SETSPECIALINI); }

}  // namespace orv::windows::settings
