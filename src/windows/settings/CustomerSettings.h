#pragma once
// A customer's special settings file "SPECIAL_<name>.INI", laid over the
// user's settings in place of "SPECIAL.INI".
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::windows::settings {

// False when key SPECIALINI of section CONFIGURATION of oLensIni is not
// "YES", when key SPECIAL of section CUSTOMER of oUserIni is empty or no
// plain file name part, or when the file does not exist. Otherwise
// oSpecialIni is that file over oUserIni, and oLensIni, oShellIni, oIndIni,
// oFrameIni, oPriceIni, oInterfaceIni, oTableIni and oSalesIni are laid anew
// over it; true.
bool SETSPECIALINI();

void registerSettingsFunctions(platform::FunctionRegistry& r);

}  // namespace orv::windows::settings
